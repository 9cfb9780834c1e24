#pragma once

#include "app/ui/gigview/GigviewModePanelViewController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::program
{
class ColBypass;
class Model;
class Program;
class StompMode;
} // namespace velmo::malvor::program

namespace velmo::malvor::common::layout::gigview
{
class EmptySlot;
class StompSlot;
} // namespace velmo::malvor::common::layout::gigview

namespace velmo::malvor::common
{
/** The gig view's stomps: one tile per footswitch of the selected page (and half) showing the
    blocks the preset assigns to it in stomp mode: none (the "Empty" tile, on which a block
    dragged from the grid can be dropped), one, or several ("Multiple (n)"), with up to three
    block icons, the footswitch's label and an on/off look that follows the blocks in the
    grid's selected scene (their bypass, a secondary stomp parameter, a freeze). On a unit
    with two pages a strip per footswitch summarises the same footswitch on the other page.

    A click presses the footswitch on the unit (a momentary one on mouse down and up, a
    latching one press and release on mouse up); the selector switches a footswitch between
    momentary and latching, the trash icon clears it, the label can be edited; hovering a
    tile tells the grid which footswitch is under the mouse ("hoverGigviewStomp").
    Nothing here writes the bypasses: the unit switches the stomp and reports back.
    Message thread. */
class GigviewStompPanelViewController final : public GigviewModePanelViewController
{
public:
    static constexpr const char* defaultChildType = "gigviewStompPanelViewController";
    static constexpr const char* defaultChildDefinition = "gigviewStompPanelViewController.xml";

    /** A stomp tile's three colours: A the tile while off, B while on, C the name while on. */
    struct StompColours
    {
        juce::Colour a, b, c;
    };

    /** What a capture block shows: its name, the kind of gear captured and the capture's
        version. */
    struct CaptureInfo
    {
        juce::String name;
        juce::String type = "Default";
        int version = 1;
    };

    /** The stomp panel's own colours of the block categories (palette indices A, B, C). */
    struct CategoryRow
    {
        const char* name;
        int a, b, c;
    };
    static const std::vector<CategoryRow>& categoryRows();

    GigviewStompPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile);
    GigviewStompPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                     const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GigviewStompPanelViewController() override;

    /** The stomp-modes notification, multiple selection, the tiles and their states. */
    void viewDidLoad() override;
    /** Drops the notification observers and reports no footswitch under the mouse. */
    void viewDidUnload() override;
    /** The page (the base's), "presetLoaded" and "selectedScene", then the preset. */
    void connectToModel() override;
    void disconnectFromModel() override;
    std::unique_ptr<Slot> createSlot (const Editor& editor, size_t position) override;
    /** The new page: the preset's observers anew, the tiles and their states. */
    void rebuildEditor() override;
    /** "gigviewPagesVisible". */
    bool arePagesVisible (const Editor& editor) const override;
    /** "gigviewSelectedPage": on page II the strips lie above the tiles and show page I. */
    int getSelectedPage (const Editor& editor) const override;
    std::unique_ptr<PageSlot> createPageSlot (const Editor& editor, size_t position) override;

    /** Takes the loaded preset (once), sets the range and follows the blocks, their bypasses,
        mutes and stomp parameters, and the labels and behaviours of the footswitches shown. */
    void connectToPresetModels();
    /** Removes every observer connectToPresetModels registered and drops the preset. */
    void disconnectFromPresetModels();
    /** The on/off state of every tile and strip shown. */
    void refreshSlotStates();

    // ---- blocks, icons and colours ----
    /** The footswitch's entries of "stompModes", in list order. */
    std::vector<std::shared_ptr<program::StompMode>> stompModesOf (unsigned long stompIndex) const;
    std::shared_ptr<program::Model> getProgramBlockAt (const velmo::IndexPath& position) const;
    /** The repository model of the block at the position; null without one. */
    modelRepo::Model* getBlockAt (const velmo::IndexPath& position) const;
    /** The picture files of a block's icons and the recolouring they take. */
    struct BlockIconNames
    {
        enum class Recolour
        {
            none,
            filterToDelay, // the reverbs whose secondary stomp is a freeze
            orangeToWhite  // the Sevrin family on the overdrive pictures
        };
        juce::String normal, selected;
        Recolour recolour = Recolour::none;
    };
    BlockIconNames getBlockIconNames (const modelRepo::Model& model, const program::StompMode& entry) const;
    /** The (normal, selected) icons of the block assigned by the entry. */
    std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>> createBlockIcons (const modelRepo::Model& model,
                                                                                                  const program::StompMode& entry) const;
    /** The colours of a category row; a row outside 0 to 18 takes row 18's. */
    static StompColours getCategoryColours (int row);
    /** The colours of a captured kind of gear; an unknown kind takes "Default"'s. */
    static StompColours getCaptureTypeColours (const juce::String& type);
    CaptureInfo getCaptureInfo (const program::Model& block) const;
    /** The row of the model's category (0 when it has none). */
    static int categoryRowOf (const modelRepo::Model& model);
    /** The row whose colours a tile of the model takes: 4 for a bitcrusher, 18 for the Sevrin
        family, else its category's. */
    static int colourRowOf (const modelRepo::Model& model);

    // ---- states and actions ----
    void updateSlotState (unsigned long stompIndex);
    void updatePageSlotState (unsigned long stompIndex);
    /** 0 no change, 1 off, 2 on. */
    int getPageSlotState (unsigned long stompIndex) const;
    bool applySceneBypass (unsigned long stompIndex, const program::StompMode& entry);
    bool isFreezeOn (const program::StompMode& entry) const;
    bool isSecondaryParameterOn (const program::StompMode& entry) const;
    std::shared_ptr<program::ColBypass> getColBypass (const program::StompMode& entry) const;
    static std::shared_ptr<program::StompMode> getFirstStompModeByPosition (const std::vector<std::shared_ptr<program::StompMode>>& entries);

    void toggleMomentary (unsigned long stompIndex);
    void assignDroppedBlock (unsigned long stompIndex, const juce::DragAndDropTarget::SourceDetails& details);
    void onDragEnterEmptySlot (unsigned long stompIndex, const juce::DragAndDropTarget::SourceDetails& details);
    void onDragExitEmptySlot (unsigned long stompIndex);
    void pressFootswitch (unsigned long stompIndex, Slot::SlotSelectionType type);
    void reportHover (unsigned long stompIndex, bool over);
    void clearFootswitch (unsigned long stompIndex, bool madeWithSeveralBlocks);

    /** The grid position a drag from a grid editor slot carries; none for other drags. */
    static std::optional<velmo::IndexPath> gridSourceOf (const juce::DragAndDropTarget::SourceDetails& details);

    std::shared_ptr<program::Program> getProgram() const noexcept { return program; }
    /** The nodes this panel observes for the preset now (for checks of a disconnection). */
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> getObservedPresetNodes() const;

private:
    void connectToChainModelParameters (const std::shared_ptr<program::Model>& block);
    void disconnectFromChainModelParameters (const std::shared_ptr<program::Model>& block);
    /** The value nodes whose "value" the block's tile follows. */
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> stompValueNodesOf (const program::Model& block) const;
    void watch (const std::shared_ptr<velmo::mvc::ModelNode>& node, const juce::StringArray& names, std::uint8_t event, std::function<void()> callback);
    void select (unsigned long stompIndex, bool on);
    layout::gigview::StompSlot* stompSlotAt (unsigned long stompIndex) const;
    layout::gigview::EmptySlot* emptySlotAt (unsigned long stompIndex) const;
    void fillStompSlot (layout::gigview::StompSlot& slot, unsigned long stompIndex, const std::vector<std::shared_ptr<program::StompMode>>& entries);
    int selectedScene() const;
    juce::String labelText (unsigned long stompIndex, const char* property) const;

    std::shared_ptr<program::Program> program;
    std::vector<std::weak_ptr<velmo::mvc::ModelNode>> observedNodes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigviewStompPanelViewController)
};
} // namespace velmo::malvor::common
