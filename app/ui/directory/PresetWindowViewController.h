#pragma once

#include "app/ui/directory/BankScrollAnimation.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/List.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <map>
#include <memory>
#include <vector>

namespace velmo::layout
{
class LambdaTreeViewItem;
class TreeView;
class TickDriver;
class Animation;
}

namespace velmo::mvc
{
class ArrayModelNode;
class ListModelNode;
}

namespace velmo::malvor::common
{
namespace layout
{
class DirectoryEntryCell;
}

/** The library's window that gives each preset waiting on the presets clipboard a slot of
    "My Presets" or a setlist: the tree of target folders, 32 bank buttons and the target's
    slots bank by bank with the preview of where each waiting preset lands. The user picks a
    slot per preset, pastes consecutively from the first chosen slot, or into the first empty
    slots; the paste goes to the clipboard, and the window closes two seconds later (on the
    interface clock), leaving the toast text. Message thread. */
class PresetWindowViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                         public velmo::layout::NavigationList::DataSource,
                                         public velmo::layout::NavigationList::StateSource
{
public:
    static constexpr const char* defaultChildType = "presetWindowViewController";
    static constexpr const char* defaultChildDefinition = "directoryPresetWindowViewController.xml";
    static constexpr const char* windowName = "presetSlotSelectionWindow";
    static constexpr int numBankButtons = 32;
    static constexpr int closeDelayMs = 2000;

    /** One slot cell: the cell now showing it, the preset previewed there, and its lock. */
    struct SlotRecord
    {
        layout::DirectoryEntryCell* cell = nullptr;
        std::shared_ptr<velmo::mvc::ModelNode> fileModel;
        bool isSaved = false;
        bool isLocked = false;
        bool isEmpty = true;
    };

    PresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                const juce::String& viewFile);
    PresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~PresetWindowViewController() override;

    /** The slot window a getOrCreateChild made (inside its modal wrapper); null for another class. */
    static std::shared_ptr<PresetWindowViewController> fromChild (std::shared_ptr<velmo::mvc::ViewController> child);
    /** What an opener sets: the most slots to choose (the presets to place), the purpose
        (0 paste, 1 save, 2 place), then the labels. */
    void prepare (juce::int64 presetsToPlace, int newPurpose);

    void registerActions() override;
    void viewDidLoad() override;
    void viewWillUnload() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    // NavigationList::StateSource and DataSource
    void cellClicked (velmo::layout::NavigationList&, juce::int64 section, juce::int64 row) override;
    size_t getNumSections (velmo::layout::NavigationList&) override { return (size_t) getNumSections(); }
    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList&, size_t section) override;
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return (size_t) getNumRows(); }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path) override;
    void visibleRangeChanged (velmo::layout::NavigationList&, const velmo::IndexPath& first, const velmo::IndexPath& middle,
                              const velmo::IndexPath& last) override;

    /** Stops the close timer and closes the window. */
    void timerCallback();
    bool isTimerRunning() const;

    //==============================================================================
    /** The header and the three texts of the quick options, with the verb of the paste. */
    void updateLabels();
    /** The folder of `selectedPasteItem`, its item observers, the list, the locks, the banner. */
    void loadTargetFolder();
    void rebuildList();
    void updateCell (size_t slot);
    void updateSelection();
    void scrollToBank (int section, bool animated);
    void updateBankButtons();
    void updateFullBanner();

    void updateBrowserTreeView();
    void selectPasteTargetInTree();
    void deselectPasteTargetInTree();
    void refreshFolderKeys();
    bool canAddSetlist() const;

    void performPaste();
    void performConsecutivePaste();
    void pasteToFirstChosenSlot (juce::Component* source);
    void pasteToFirstEmptySlot();
    bool pasteIntoSlots (const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& fileModels, const std::vector<int>& slotIndices);
    void setPasteInProgress (bool inProgress);
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> getCopiedFileModels() const;

    int getNumSections() const;
    int getNumRows() const;

    // What the openers set and the tests read.
    juce::int64 maxSelections = -1;
    int purpose = 0;

    bool isPasteInProgress() const noexcept { return pasteInProgress; }
    bool isConsecutiveMode() const noexcept { return consecutiveMode; }
    int getFullState() const noexcept { return fullState; }
    int getPastedCount() const noexcept { return pastedCount; }
    const std::vector<SlotRecord>& getSlots() const noexcept { return slots; }
    std::shared_ptr<velmo::mvc::ArrayModelNode> getFolderItems() const noexcept { return folderItems; }
    velmo::layout::NavigationList* getSlotList() const;
    velmo::layout::TreeView* getBrowserTree() const;

private:
    static bool hasModeWithPreset();
    std::shared_ptr<velmo::mvc::ListModelNode> pastePaths() const;
    std::shared_ptr<velmo::mvc::ModelNode> copiedFileModel (int index) const;
    int numCopied() const;
    int numChosen() const;
    std::shared_ptr<velmo::mvc::ModelNode> folderItem (size_t slot) const;
    void connectFolder();
    void disconnectFolder();
    SlotRecord& storeSlot (size_t slot, layout::DirectoryEntryCell* cell);
    /** The record's cell while the list still holds it at the slot; null after it went. */
    layout::DirectoryEntryCell* liveCell (size_t slot);
    juce::String freeSlotTooltip() const;
    void queueUpdateSelection();
    void clearPastePaths();
    void setAcceptButtonVisible (bool visible);
    void startPasteWait (int count);
    void pasteIntoChosenSlots();
    void pasteIntoTargets (const std::vector<int>& targets);
    void showNotEnoughSlots();
    /** The verbs, and the paste method of the clipboard the window was opened for. */
    void readClipboard();
    void postPasteToast (const juce::String& folderName);
    void growBanner (int delta);

    std::map<int, juce::String> verbs;
    std::unique_ptr<velmo::layout::LambdaTreeViewItem> treeRoot;
    std::shared_ptr<velmo::mvc::ArrayModelNode> folderItems;
    std::vector<std::pair<std::weak_ptr<velmo::mvc::ModelNode>, unsigned long>> folderObservers;
    std::vector<SlotRecord> slots;
    /** The locks by slot index: a cell made again by scrolling keeps its slot's lock. */
    std::vector<bool> lockedSlots;
    juce::StringArray folderKeys;
    velmo::IndexPath selectionAnchor { 0, 0 };
    velmo::IndexPath selectionExtent { -1, -1 };
    bool updateSelectionPending = false;
    BankScrollAnimation scrollAnimation;
    bool pasteInProgress = false;
    bool consecutiveMode = false;
    juce::int64 firstChosenSlot = -1;
    int fullState = 0;
    int pasteMethod = 0;
    int pastedCount = 0;
    std::unique_ptr<velmo::layout::TickDriver> closeTimer;
    layout::DirectoryEntryCell* cellBeingMade = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetWindowViewController)
};
} // namespace velmo::malvor::common
