#pragma once

#include "app/ui/directory/BankScrollAnimation.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmo::layout
{
class Animation;
}

namespace velmo::mvc
{
struct ModalWrapperControllerOptions;
}

namespace velmo::malvor::common
{
class DirectoryDragAndDropData;

namespace layout
{
class DirectoryCell;
}

/** The library section of the unit's presets: the setlists and folders under "PRESETS", the
    cloud presets and the downloads. Sorted by "Banks" below the presets root it shows one list
    section per bank ("BANK n" headers, the slots of its footswitches, halved when a gig-view
    mode shows presets with scenes or stomps); otherwise one flat list of the saved presets.
    Its cells load, drag and take drops (swap, move, copy, overwrite, download), its context
    menu and header buttons copy, cut, paste, swap, upload, download and delete through the
    directory state's clipboards, tasks and windows. The modifier keys come from the section
    base's source and the pointer from setPointerSource, so tests can give their own. Message
    thread. */
class DirectoryPresetsViewController final : public DirectorySectionViewControllerBase
{
public:
    static constexpr const char* defaultChildType = "directoryPresetsViewController";
    using PointerSource = std::function<juce::Point<float>()>;

    DirectoryPresetsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile);
    DirectoryPresetsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectoryPresetsViewController() override;

    // The section's operations.
    bool acceptsItem (const std::shared_ptr<velmo::mvc::ModelNode>& item) override;
    bool usesFactoryFolderPath() override { return true; }
    juce::StringArray getObservedItemProperties() override;
    juce::String getSortModePropertyName() override;
    juce::StringArray getSortModePropertyNames() override;
    Items getItemModels() override;
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override;
    std::shared_ptr<velmo::mvc::ListModelNode> getObservedListModel() override;
    bool isCloudFolder() override;
    bool isDownloadsFolder() override;
    bool hasDownloadsFolder() override { return true; }
    bool isFolderFull() override;
    void updateEmptyState() override;
    IFileTypeInfoProvider* getDirectoryQueries() override;

    void activateItem (const juce::var& payload) override;
    void editSelectedItems() override;
    void copySelectedItems() override;
    void cutSelectedItems() override;
    void moveSelectedToFolder() override;
    void downloadSelectedItems() override;
    void uploadSelectedItems() override;
    void deleteSelectedItems() override;
    void pasteItems() override;
    void performShowContextMenu (juce::Component* component, int cellIndex) override;
    void performDragAndDrop (const juce::String& dropTargetPath, const juce::var& dragDescription) override;
    void performSetupDragAndDropTarget() override;

    // The list's data.
    size_t getNumSections (velmo::layout::NavigationList& list) override;
    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList& list, size_t section) override;
    size_t getNumRows (velmo::layout::NavigationList& list, size_t section) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;
    void visibleRangeChanged (velmo::layout::NavigationList& list, const velmo::IndexPath& first, const velmo::IndexPath& centre,
                              const velmo::IndexPath& last) override;

    //==============================================================================
    /** Brings the bank's header to the top of the list, at once or over 600 ms. */
    void scrollToBank (int bank, bool animated);
    /** While a cell is dragged over the scroll zones, moves the list 1.2 px per pixel into
        the zone. */
    void autoScrollWhileDragging (const juce::MouseEvent& event);
    /** What a drop would do, as the drag image says it: the word, its palette colour, whether
        it is drawn, and whether "Hold Option to Copy" goes with it. */
    struct DragAction
    {
        juce::String word;
        int colour = 26;
        bool drawn = false;
        bool optionHint = false;
    };
    DragAction getDragAction (const DirectoryDragAndDropData& data);
    /** The image a drag of the description shows: its text and what a drop would do. */
    juce::Image createDragImage (const juce::var& description);

    void showContextMenu (juce::Component& component, int cellIndex, const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> folder,
                          std::shared_ptr<velmo::mvc::ModelNode> browser, const juce::String& sortMode, std::function<void (int)> onClosed);
    /** Fills the menu as showContextMenu does; what tests and the menu share. */
    void fillContextMenu (juce::PopupMenu& menu, int cellIndex, const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> folder,
                          std::shared_ptr<velmo::mvc::ModelNode> browser, const juce::String& sortMode);
    void performEditSelection (std::shared_ptr<velmo::mvc::ListModelNode> selection);
    void openEditWindow (std::shared_ptr<velmo::mvc::ModelNode> browser, std::shared_ptr<velmo::mvc::ModelNode> item);
    /** Asks before the source is pasted over the target's slot: Swap (copies only), Copy or
        Move and Overwrite, Cancel. */
    void showOverwritePresetsModal (DirectoryClipboardsState::Clipboard& clipboard, std::shared_ptr<velmo::mvc::ModelNode> source,
                                    std::shared_ptr<velmo::mvc::ModelNode> target, int pasteMethod);
    void pasteIntoSlots (std::shared_ptr<velmo::mvc::ModelNode> browser, std::shared_ptr<velmo::mvc::ModelNode> folder,
                         const juce::String& sortMode, const std::vector<int>& slots);
    void dropOntoPresetCell (const CellInfo& target, const juce::var& dragDescription);
    std::shared_ptr<velmo::mvc::ModelNode> findNextSavedItem (const std::shared_ptr<velmo::mvc::ModelNode>& item) const;
    /** The preset slot window made for the options (its own definition when they name none);
        null, and an error logged, when the window made is not the slot window. */
    std::shared_ptr<velmo::mvc::ViewController> getOrCreatePresetWindow (velmo::mvc::ModalWrapperControllerOptions options);
    Items getSavedSelectedModels() const;
    bool isFactoryFolder();

    /** Where the drag auto-scroll reads the pointer (screen coordinates): the desktop's
        unless a test gives its own (an empty function puts the desktop's back). */
    static void setPointerSource (PointerSource source);

    /** The cell at the item's place in the list (whatever its slot number); the windows'
        focus requests name it. Null when the item has no cell. */
    layout::DirectoryCell* findCellOfItem (const std::shared_ptr<velmo::mvc::ModelNode>& item) const;
    velmo::layout::Animation* getScrollAnimation() const noexcept { return scrollAnimation.get(); }

protected:
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillDisappear() override;
    void connectToModel() override;

private:
    /** What one list rebuild reads many times (per section and per row), found once; also
        kept while the list makes rows or reports what it shows (a LookupScope). */
    struct RebuildLookups
    {
        int rebuild = -1, scope = -1;
        std::optional<std::shared_ptr<velmo::mvc::ModelNode>> folder;
        std::optional<bool> banks, halved;
        std::optional<int> rowsPerSection;
    };
    /** This rebuild's or scope's look-ups; null outside both (everything is then read afresh). */
    RebuildLookups* getRebuildLookups();
    /** The look-up kept in the slot while there are look-ups to keep, found at most once. */
    template <typename T, typename Find>
    T keptLookup (std::optional<T> RebuildLookups::*slot, Find&& find)
    {
        auto* lookups = getRebuildLookups();
        if (lookups == nullptr)
            return find();
        auto& kept = lookups->*slot;
        if (! kept.has_value())
            kept = find();
        return *kept;
    }
    /** Keeps the look-ups for one call from the list. */
    struct LookupScope
    {
        explicit LookupScope (DirectoryPresetsViewController& section);
        ~LookupScope();
        DirectoryPresetsViewController& owner;
    };
    std::shared_ptr<velmo::mvc::ModelNode> findCurrentFolder();
    juce::String getCurrentFolderType();
    bool usesBanks();
    bool isHalved();
    int getRowsPerSection();
    juce::int64 getFlatIndex (const velmo::IndexPath& path);
    DirectoryClipboardsState::Clipboard* getActiveClipboard();
    void setActiveSourceRole (int role);
    /** Opens the slot window for that many waiting presets: purpose 0 pastes, 2 places. */
    void openSlotWindow (bool modal, int itemsToPaste, int purpose);
    /** A move (cut) or download (copy) of the selection through the slot window. */
    void placeSelection (bool download);
    void showGridAfterLoad();
    void loadItem (const std::shared_ptr<velmo::mvc::ModelNode>& item);
    void uploadItems (const Items& items);
    void setDragTargetVisible (bool visible);
    void setDragLabel (const juce::String& text);
    juce::String getDropZoneText (const class DirectoryDragAndDropData& data);
    void openDeleteModal (const Items& targets, bool withFocusRequest);
    void markCurrentPreset (bool active);
    void installCellCallbacks (layout::DirectoryCell& cell, juce::int64 flatIndex);
    void refreshDropIndicator (const class DirectoryDragAndDropData& data);

    BankScrollAnimation scrollAnimation;
    RebuildLookups rebuildLookups;
    int lookupScopeDepth = 0, lookupScopeNumber = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryPresetsViewController)
};
} // namespace velmo::malvor::common
