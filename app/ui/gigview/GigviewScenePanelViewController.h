#pragma once

#include "app/ui/gigview/GigviewModePanelViewController.h"

#include <array>

namespace velmo::malvor::program
{
class Program;
}

namespace velmo::malvor::common
{
/** The gig view's scenes: one tile per footswitch of the selected page (and half) with the
    scene's label, colour, letter and page icon, and on a unit with two pages a strip per
    footswitch naming the scene the same footswitch selects on the other page. The grid's
    selected scene is selected (its tile, or its strip). A click presses and releases the
    footswitch on the unit, which recalls the scene; an edit sends the label and then the
    colour and writes them into the preset; a tile dropped on another swaps the two scenes
    (with Option held over it: copies it onto the other); the swap icon opens the scene swap
    window. Message thread. */
class GigviewScenePanelViewController final : public GigviewModePanelViewController
{
public:
    static constexpr const char* defaultChildType = "gigviewScenePanelViewController";
    static constexpr const char* defaultChildDefinition = "gigviewScenePanelViewController.xml";

    /** A scene colour's two looks: a dark tint (the tile) and the bright colour (selected). */
    struct SceneLook
    {
        juce::Colour dark, bright;
    };

    GigviewScenePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    GigviewScenePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GigviewScenePanelViewController() override;

    /** The editor's state and tiles, then the selection. */
    void viewDidLoad() override;
    /** The page (the base's), "presetLoaded" and "selectedScene", then the preset's scenes. */
    void connectToModel() override;
    void disconnectFromModel() override;
    std::unique_ptr<Slot> createSlot (const Editor& editor, size_t position) override;
    void didRebuildSlot() override { updateSlotSelection(); }
    /** The scenes of the new page: observers, range, tiles and selection anew. */
    void rebuildEditor() override;
    bool arePagesVisible (const Editor& editor) const override;
    /** The selected page: its strips lie above the tiles on page II, below them on page I. */
    int getSelectedPage (const Editor& editor) const override;
    std::unique_ptr<PageSlot> createPageSlot (const Editor& editor, size_t position) override;

    /** Takes the loaded preset (once) and follows the labels and colours of the scenes shown. */
    void connectToPresetModels();
    void disconnectFromPresetModels();
    void updateSlotSelection();
    /** "Default scene" for the preset's default scene, else the footswitch's long name. */
    juce::String getDefaultSceneName (unsigned long scene) const;

    /** The looks of a scene colour code; a code outside the eight scene colours (a preset
        without colours reads 0) gets neutral greys. */
    static SceneLook lookOf (std::uint32_t colour);

    std::shared_ptr<program::Program> getProgram() const noexcept { return program; }

private:
    std::uint32_t colourOf (unsigned long scene) const;
    juce::String labelOf (unsigned long scene) const;
    void openSwapWindow (unsigned long scene);
    /** The label committed in the tile: sent (empty too), then written as the scene's name. */
    void commitLabel (const Slot& slot);
    void commitColour (const Slot& slot);

    std::shared_ptr<program::Program> program;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigviewScenePanelViewController)
};
} // namespace velmo::malvor::common
