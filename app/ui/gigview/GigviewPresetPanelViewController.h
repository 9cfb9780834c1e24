#pragma once

#include "app/ui/gigview/GigviewModePanelViewController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
/** The gig view's presets: the bank of the current preset's folder that holds the current
    preset, one tile per footswitch (name, letter, bank number, colours by position), the
    current preset selected. A click presses and releases the tile's footswitch on the unit,
    which loads the preset; the new current preset then moves the panel to its bank. The tile
    names follow the presets' "name". Presets do not move with the gig view's page, and a
    preset tile is neither dragged nor edited here. Message thread. */
class GigviewPresetPanelViewController final : public GigviewModePanelViewController
{
public:
    static constexpr const char* defaultChildType = "gigviewPresetPanelViewController";
    static constexpr const char* defaultChildDefinition = "gigviewPresetPanelViewController.xml";

    GigviewPresetPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile);
    GigviewPresetPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GigviewPresetPanelViewController() override;

    /** The base's, then the current-preset notifications, then the selection. */
    void viewDidLoad() override;
    void viewDidUnload() override;
    /** connectToPresetModels only: presets do not follow the page. */
    void connectToModel() override;
    void disconnectFromModel() override;
    std::unique_ptr<Slot> createSlot (const Editor& editor, size_t position) override;
    /** 0: the presets of a bank are the same on both pages. */
    unsigned long getPageOffset() const override { return 0; }

    /** The preset at the index of the current preset's folder; null without a folder or
        beyond its last preset. */
    std::shared_ptr<velmo::mvc::ModelNode> getPresetModel (unsigned long index) const;
    /** Shows the bank of the current preset (the first bank when the preset has no place in
        its folder) and follows its presets' names; nothing without a folder or a current
        preset. */
    void connectToPresetModels();
    void disconnectFromPresetModels();
    /** Selects the tile of the current preset when the panel shows it, else none. */
    void updateSlotSelection();

private:
    static std::shared_ptr<velmo::mvc::ArrayModelNode> currentFolder();
    static std::shared_ptr<velmo::mvc::ModelNode> currentPreset();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigviewPresetPanelViewController)
};
} // namespace velmo::malvor::common
