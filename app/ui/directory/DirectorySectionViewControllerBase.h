#pragma once

#include "app/directory/DirectoryUtils.h"
#include "app/state/DirectoryClipboardsState.h"
#include "app/ui/directory/CellController.h"
#include "app/ui/directory/DirectorySectionPendingReveal.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_core/gui/IFileChooser.h"
#include "velmo_layout/List.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
class ListModelNode;
}

namespace velmo::layout
{
class DragAndDropFileTarget;
class DrawableButton;
class TextLabel;
}

namespace velmo::malvor::common
{
class DirectoryDragAndDropData;
class DirectoryStateController;
class IFileTypeInfoProvider;
class MainStateController;

namespace layout
{
class DirectoryCell;
class DirectoryEntryBrowser;
}

/** The base of the library's sections (presets, recents and favourites, plug-in presets,
    captures, impulse responses): one folder's items as cells of a navigation list, whose
    data source and state source the section is. The selection lives in the shared list
    "selectedPaths" of the "directoryBrowser" model, one entry (from
    "indexPathSelectionModel.xml") per selected cell, so that it outlives the sections and is
    read by the checkbox, the header buttons and the item actions.

    The base keeps the section current with model observers (all at event 5, none keeping its
    model alive), registers the actions the cells, header buttons and menus invoke, and reacts
    to the keyboard shortcuts and cloud notifications. What a section does not support is a
    virtual operation that does nothing here. Refreshes that bursts of changes cause run
    through coalescing asynchronous triggers; during a bulk operation of the unit
    ("isBulkOpRunning") per-item refreshes wait for its end. Message thread only, except the
    new-downloads poll thread it owns. */
class DirectorySectionViewControllerBase : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                           public velmo::layout::NavigationList::DataSource,
                                           public velmo::layout::NavigationList::StateSource
{
public:
    class MalvorNewDownloadsPollThread;

    using Items = std::vector<std::shared_ptr<velmo::mvc::ModelNode>>;
    using ModifierSource = std::function<juce::ModifierKeys()>;
    using FileChooserFactory = std::function<std::unique_ptr<IFileChooser>()>;

    /** One cell: the item's position in the list getItemModels gave, and the item. */
    struct CellInfo
    {
        int position = 0;
        std::shared_ptr<velmo::mvc::ModelNode> item;
    };

    DirectorySectionViewControllerBase (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile);
    DirectorySectionViewControllerBase (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectorySectionViewControllerBase() override;

    //==============================================================================
    // Operations of the sections, in slot order.
    virtual bool handlesItemType (int fileType);
    virtual bool acceptsItem (const std::shared_ptr<velmo::mvc::ModelNode>& item);
    virtual bool usesFactoryFolderPath();
    virtual juce::StringArray getObservedItemProperties() = 0;
    virtual juce::String getSortModePropertyName() = 0;
    virtual juce::StringArray getSortModePropertyNames();
    virtual Items getItemModels() = 0;
    virtual void willRebuildList() {}
    virtual std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() = 0;
    /** The list whose items the section observes: the current folder's by default. */
    virtual std::shared_ptr<velmo::mvc::ListModelNode> getObservedListModel();
    virtual void activateItem (const juce::var& payload);
    virtual void copySelectedItems() {}
    virtual void cutSelectedItems() {}
    virtual void moveSelectedToFolder() {}
    virtual void saveSelectedToFolder() {}
    virtual void pasteItems() {}
    virtual void deleteSelectedItems() {}
    virtual void downloadSelectedItems() {}
    virtual void uploadSelectedItems() {}
    virtual void editSelectedItems() {}
    virtual void browseToSelectedItem() {}
    virtual void showFilterWindow() {}
    virtual void performSetupDragAndDropTarget() {}
    /** The context menu for the cell (-1: the selection), opened at the component. */
    virtual void performShowContextMenu (juce::Component* component, int cellIndex);
    virtual void performDragAndDrop (const juce::String& dropTargetPath, const juce::var& dragDescription);
    virtual void rebuildCellModels();
    /** The items that become cells, in list order: empty slots only in the bank view; sorted
        by the section's sort mode (ties by name upwards), except the bank view and the
        recents. */
    virtual std::vector<CellInfo> sortCellModels (const Items& items);
    virtual bool isCloudFolder() { return false; }
    virtual bool hasDownloadsFolder() { return false; }
    virtual bool isDownloadsFolder() { return false; }
    virtual bool showsPluginPresets() { return false; }
    virtual bool allowsMultipleSelection() { return true; }
    virtual bool showsListHeader() { return true; }
    virtual void updateEmptyState() {}
    virtual bool isFolderFull() { return false; }

    // The list's notifications.
    void expandRequested (velmo::layout::NavigationList&) override {}
    void collapseRequested (velmo::layout::NavigationList&) override {}
    void cellWillBeSelected (velmo::layout::NavigationList&, juce::int64, juce::int64) override {}
    void cellClicked (velmo::layout::NavigationList& list, juce::int64 section, juce::int64 row) override;
    void cellMouseEntered (velmo::layout::NavigationList&, juce::int64, juce::int64) override {}
    void selectionMovedByKeyboard (velmo::layout::NavigationList& list, const velmo::IndexPath& newPath, const velmo::IndexPath& previousPath,
                                   bool extend) override;
    /** The list reports its first, centre and last visible cells; the section uses the first
        and the last. */
    void visibleRangeChanged (velmo::layout::NavigationList& list, const velmo::IndexPath& first, const velmo::IndexPath& centre,
                              const velmo::IndexPath& last) override;
    bool handlesKeyboardNavigation (velmo::layout::NavigationList& list) override;

    virtual void clearFilter() {}
    virtual void reloadSection();
    virtual void updateListHeader();
    virtual bool isFilterActive();
    virtual IFileTypeInfoProvider* getDirectoryQueries() = 0;

    /** Reveals the item, or its cloud counterpart, on a later loop turn; while one reveal of
        that kind waits, another request is dropped. */
    void triggerShowInDirectory (std::shared_ptr<velmo::mvc::ModelNode> item, bool cloudCounterpart);

    //==============================================================================
    /** The selection rules of a click and of an arrow-key move, for the sections and for any
        other list over "selectedPaths" (a source that is not a section allows multiple
        selection and leaves a new entry's "isEmpty" at its default). */
    static void performCellSelection (velmo::layout::NavigationList& list, velmo::layout::NavigationList::DataSource& source,
                                      velmo::IndexPath clicked, std::shared_ptr<velmo::mvc::ListModelNode> selection, velmo::IndexPath& anchor,
                                      velmo::IndexPath& rangeEnd, bool toggle);
    static void performKeyboardSelection (velmo::layout::NavigationList& list, velmo::layout::NavigationList::DataSource& source,
                                          velmo::IndexPath newPath, velmo::IndexPath previousPath,
                                          std::shared_ptr<velmo::mvc::ListModelNode> selection, velmo::IndexPath& anchor,
                                          velmo::IndexPath& rangeEnd, bool extend);
    /** Where the selection rules read the modifier keys: JUCE's current state unless a test
        gives its own (an empty function puts JUCE's back). */
    static void setModifierSource (ModifierSource source);
    static juce::ModifierKeys getModifiers();
    /** Where the sections' file choosers come from: the native dialog unless a test gives its
        own (an empty function puts the native one back). */
    static void setFileChooserFactory (FileChooserFactory factory);
    /** A file chooser from that factory (the library's windows ask for files through it too). */
    static std::unique_ptr<IFileChooser> makeFileChooser();

    /** Hands the count to each global checkbox below the controller and refreshes the loaded
        ones. */
    static void setGlobalCheckboxItemCount (velmo::mvc::ViewController& parentController, int count);

    //==============================================================================
    // Lookups.
    juce::int64 getItemIndex (velmo::layout::NavigationList& list, juce::int64 sectionCount, juce::int64 row);
    velmo::IndexPath getIndexPathForItemIndex (velmo::layout::NavigationList& list, juce::int64 index);
    bool isEmptySlotAt (velmo::layout::NavigationList& list, const velmo::IndexPath& position) const;
    static std::shared_ptr<velmo::mvc::ListModelNode> getDirectoryBrowserSelectedPaths();
    static std::shared_ptr<velmo::mvc::ModelNode> getDirectoryBrowserModel();
    static DirectoryStateController* getDirectoryState();
    /** An item's bool property, false without it; its text, empty without it. */
    static bool flagOf (const velmo::mvc::ModelNode* node, const char* name);
    static juce::String textOf (const velmo::mvc::ModelNode* node, const char* name);
    juce::String getSelectedFolderKey();
    /** A new selection entry for the cell; without a value "isEmpty" keeps its default. */
    static std::shared_ptr<velmo::mvc::ModelNode> makeSelectionEntry (const velmo::IndexPath& path, std::optional<bool> isEmpty);
    /** The "path" of a selection entry, (-1, -1) when it has none that reads as one. */
    static velmo::IndexPath readIndexPath (const velmo::mvc::ModelNode& node, const juce::String& property);

    /** The directory entry browser in use; null while the view is not loaded. */
    layout::DirectoryEntryBrowser* getEntryBrowser() const;
    velmo::layout::NavigationList* getList() const;

    //==============================================================================
    // The list.
    void rebuildList();
    void updateList();
    void updateSelection();
    void updateHeaderButtonsEnabled();
    void endDragAndDrop();
    Items getSelectedCellModels() const;
    /** What an item's menu applies to: the selection when the item is in it, else the item. */
    Items getTargetCellModels (const std::shared_ptr<velmo::mvc::ModelNode>& model) const;
    /** What a row's context menu applies to: the row alone from its own menu button, else the
        row with the selection it is in. */
    Items getContextMenuTargets (const juce::Component& component, int cellIndex) const;
    /** Opens a row's context menu (-1: the selection): the open count, the row and the overlay
        notice hold while it shows; `show` opens it and calls the given function when it closes. */
    void openContextMenuKeepingCount (int cellIndex, const std::function<void (std::function<void (int)> onClosed)>& show);
    /** The section's sort mode text ("Banks", "Name"...), empty without one. */
    juce::String getSortMode();
    static bool isSortedDescending();

    /** The item property a sort mode compares, and whether it compares naturally (digit runs
        as numbers, case ignored) or character by character. */
    struct SortKey
    {
        juce::String property;
        bool natural = false;
    };
    static SortKey getSortKey (const juce::String& mode);
    void restartNewDownloadsPoll();
    void updateNewDownloadsPollMode (bool isPresets, bool isCaptures);
    MalvorNewDownloadsPollThread* getNewDownloadsPollThread() const noexcept { return newDownloadsPollThread.get(); }

    //==============================================================================
    // Shared operations of the actions.
    void showCopiedToClipboardToast (const DirectoryClipboardsState::Clipboard& clipboard);
    static void fillEditedModels (const juce::String& listName, const Items& itemModels, velmo::mvc::ModelNode& owner);
    bool pasteClipboardIntoFolder (const std::shared_ptr<velmo::mvc::ModelNode>& folder);
    void setFavoriteStateOfSelection (bool favourite);
    void updateFilterButtons();
    void updateFileLimitButtons();
    void setLikeButtonState (bool offerLike);
    /** Gives the button the "Like" look (offerLike) or the "Unlike" one; under the pointer the
        look changes only once the pointer has left. */
    static void setLikeButtonState (velmo::layout::DrawableButton* button, bool offerLike);
    /** Adds the "Add to Favorites" / "Remove from Favorites" item for the models to a context
        menu (nothing without the section's favourites list); choosing it runs
        "switchAddRemoveToFavorites" on them. */
    void addAddRemoveFavoritesMenuItem (juce::PopupMenu& menu, const Items& models, bool enabled);
    void showUploadInProgress();
    void showUploadCompletedAnimation();
    /** "<name> uploaded to Cloud <kind>." with a "Show" action, for exactly one transferred item. */
    void showUploadCompletedToast();
    /** The modal closes itself once the section's current folder is deleted. */
    void observeFolderDeletedForModal (const std::shared_ptr<velmo::mvc::ViewController>& modal);
    /** The modal closes itself once one of the items is deleted. */
    void observeItemDeletedForModal (const std::shared_ptr<velmo::mvc::ViewController>& modal,
                                     const std::vector<DirectoryUtils::FolderModelPair>& pairs);
    /** The selected sidebar section (-1 without a directory) and its selected tree item. */
    static int getSelectedSidebarSection();
    static juce::String getSelectedSidebarItem();
    /** Whether the list is the bank view: below the presets root, sorted by "Banks", outside
        the cloud and the downloads. */
    bool usesBankView();
    /** Writes the empty state's header and content, the unit's name in place of
        "DEVICE_NAME" (no change notification). */
    void setEmptyStateTexts (const juce::String& header, const juce::String& content);
    /** "<count>/<limit> slots available" for the folder from the section's limits; the label is
        left as it is when the section has no limit. */
    void updateSlotsAvailableLabel (velmo::layout::TextLabel& label, const std::shared_ptr<velmo::mvc::ModelNode>& folder);
    /** A library drag's picture (width by 64): the text from the left, the action word at the
        right, "Hold Option to Copy" before it when asked. */
    static juce::Image drawDragImage (const juce::String& text, const juce::String& word, int width, bool optionHint);
    /** A row's drag bookkeeping: the pointer's position while it moves, the models' drag state
        at the start (with the source folder type the function gives), the drag's end; every
        row may be dragged. */
    void installDragTracking (layout::DirectoryCell& cell, std::function<juce::String()> sourceFolderType);
    /** The look of the section's file drop zone: 0 normal, 1 hover, 2 dragging (any other
        state is the normal look). The image takes the skin's "dropZone", "dropZoneHover" or
        "dropZoneDragging" style, the container behind it palette colour 3 while dragging and
        no colour otherwise. Nothing without the section's drop-zone image. */
    void setDropZoneState (int state);
    /** The drop zone's handlers: the hover look under the pointer, the dragging look for a file
        drag the test accepts, the files handed on when dropped. */
    void installFileDropZone (velmo::layout::DragAndDropFileTarget& zone, std::function<bool (const juce::StringArray&)> accepts,
                              std::function<void (const juce::StringArray&)> onDropped);
    int getDropZoneState() const noexcept { return dropZoneState; }
    /** The drop zone's image and the container behind it; none by default. */
    virtual juce::String getDropZoneImageName() { return {}; }
    virtual juce::String getDropZoneContainerName() { return {}; }
    /** What a row's drag picture says: the action word, the picture's width and the option
        hint. */
    struct RowDragAction
    {
        juce::String word;
        int width = 864;
        bool optionHint = false;
    };
    /** The picture for a library drag description: drawDragImage with what the function makes
        of the drag data; a blank 700 by 64 one for any other description. */
    static juce::Image drawRowDragImage (const juce::var& description, const std::function<RowDragAction (const DirectoryDragAndDropData&)>& action);
    /** The drag description of a row's item: the selection with its count and the plural name
        ("3 Impulse Responses") when the row is selected among others, else the item by its
        name. Writes "multiDrag" and puts the dragged items on the consumed clipboard. */
    juce::var describeRowDrag (const std::shared_ptr<velmo::mvc::ModelNode>& item, const velmo::IndexPath& dragged, const juce::String& pluralName,
                               const std::shared_ptr<velmo::mvc::ModelNode>& sourceFolder);
    /** The row made for the cell entry, null once the list let it go. */
    layout::DirectoryCell* getCellAt (size_t index) const;
    /** Whether "selectedPaths" holds the index path. */
    static bool isSelectedPath (const velmo::IndexPath& path);
    /** The section's clipboard of the role (0 retained, 1 consumed); null without a unit. */
    DirectoryClipboardsState::Clipboard* getSectionClipboard (int role);
    /** The name the clipboard toast gives an item of the file type ("Preset", "Impulse
        Response", "Velmo Capture"; empty for any other). */
    static juce::String getItemKindName (int fileType);

    // Model connection.
    void sectionConnectToModel();
    void disconnectFromCloudTransferState();
    void updateListObserver();

    const std::vector<CellInfo>& getCellModels() const noexcept { return cellModels; }
    const velmo::IndexPath& getSelectionAnchor() const noexcept { return selectionAnchor; }
    const velmo::IndexPath& getSelectionRangeEnd() const noexcept { return selectionRangeEnd; }
    juce::int64 getFirstVisibleItem() const noexcept { return firstVisibleItem; }
    juce::int64 getLastVisibleItem() const noexcept { return lastVisibleItem; }
    bool getLikeState() const noexcept { return likeState; }
    bool isListUpdateDeferred() const noexcept { return listUpdateDeferred; }
    bool isRebuilding() const noexcept { return isRebuildingList; }
    /** True while rebuildList runs: what the section reads then (its folder, its layout)
        cannot change under it, so a section may keep such look-ups for that one rebuild. */
    bool isInListRebuild() const noexcept { return listRebuildDepth > 0; }
    /** Counts the rebuilds begun: tells one rebuild's kept look-ups from the next one's. */
    int getListRebuildNumber() const noexcept { return listRebuildNumber; }

    /** The section's file type, -1 without an info provider. */
    int getFileType();

protected:
    void registerActions() override;
    void viewDidLoad() override;
    void viewWillUnload() override;
    void viewDidAppear() override;
    void didAddChild() override;
    void connectToModel() override;

    static MainStateController* getMainState();
    static velmo::mvc::ModelNode* getMainModel();
    static std::shared_ptr<velmo::mvc::ModelNode> getMainSubModel (const char* name);
    static bool isBulkOperationRunning();
    static void clearSelectedPaths();
    static bool isUnsavedSlot (const velmo::mvc::ModelNode& item);

    void subscribeNotifications();
    void giveFocusBackToEntryBrowser();
    void likeSelected();
    void switchAddRemoveToFavorites();
    void selectAllOrNone();
    void itemPropertyChanged (const std::shared_ptr<velmo::mvc::ModelNode>& item);
    void transferStateChanged (velmo::mvc::ModelNode* transfer);
    void observeTransfer (const std::shared_ptr<velmo::mvc::ModelNode>& transfer);
    void resortKeepingSelection();
    void refreshCell (int index);
    void rebuildAfterSettingsChange (bool updateFilters);
    void revealPendingItem();
    void performShowInDirectory (std::shared_ptr<velmo::mvc::ModelNode> item);
    void performShowCloudCounterpartInDirectory (std::shared_ptr<velmo::mvc::ModelNode> item);
    void setComponentVisible (const juce::Identifier& name, bool shouldBeVisible);
    /** The folder the "directoryBrowser" text property names, when it lies below the tree
        root; null otherwise. */
    static std::shared_ptr<velmo::mvc::ModelNode> findSelectedFolder (const char* selectionProperty, const juce::String& treeRoot);
    /** Whether the current folder's "folderType" is the type. */
    bool currentFolderTypeIs (const char* type);
    /** The folder's items, references resolved to the items they stand for. */
    static Items resolveFolderItems (const std::shared_ptr<velmo::mvc::ModelNode>& folder);
    /** A width by height row for the cell entry at the path, with the layout loaded and kept in
        `cells`; null outside the entries or without a view. */
    std::unique_ptr<layout::DirectoryCell> makeRowCell (const velmo::IndexPath& path, const juce::String& layoutFile, int width, int height);
    void keepCellController (size_t index, std::shared_ptr<CellController> controller);
    /** A double click on the row auditions its item, except a cloud one. */
    void installAuditionOnDoubleClick (layout::DirectoryCell& cell, const std::shared_ptr<velmo::mvc::ModelNode>& item,
                                       std::function<void (const std::shared_ptr<velmo::mvc::ModelNode>&)> audition);
    /** A right click on the row opens its menu; focus on it asks the focus manager for the order. */
    void installMenuAndFocusCallbacks (layout::DirectoryCell& cell, size_t index, int focusOrder);
    /** The drop target is shown while a library drag is under way ("dragAndDropActive"). */
    void observeDragTargetVisibility (const juce::Identifier& targetName);
    /** The folder with the key a drop lands in; null when there is none or it is the drag's
        own source folder. */
    std::shared_ptr<velmo::mvc::ModelNode> findDropTargetFolder (const juce::String& folderKey, const DirectoryDragAndDropData& data);
    /** Asks the user for files; a new request replaces the dialog still open. The callback gets
        the chosen paths on the message thread, and runs neither when the user cancels nor once
        the section has gone. */
    void chooseFiles (const IFileChooser::Request& request, std::function<void (const juce::StringArray&)> onChosen);

    // The item sections' shared row, action and menu code (captures, impulse responses).
    using ItemFunction = std::function<void (const std::shared_ptr<velmo::mvc::ModelNode>&)>;
    using CellControllerMaker = std::function<std::shared_ptr<CellController> (layout::DirectoryCell* cell, const std::shared_ptr<velmo::mvc::ModelNode>& item,
                                                                               size_t index)>;
    using ContextMenuFiller = std::function<void (juce::PopupMenu& menu, const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> folder,
                                                  std::shared_ptr<velmo::mvc::ModelNode> directoryBrowser)>;
    /** A 780 wide item row: a double click auditions its item, the section's callbacks are
        installed and the row's controller is kept; null where makeRowCell gives none. */
    std::unique_ptr<layout::DirectoryCell> makeItemRowCell (const velmo::IndexPath& path, const juce::String& layoutFile, int height, ItemFunction audition,
                                                            const std::function<void (layout::DirectoryCell&, size_t)>& installCallbacks,
                                                            const CellControllerMaker& makeController);
    /** A row's drag: the tracking with the source folder type the function gives, the
        description with the plural name and the source folder, the picture the function draws. */
    void installRowDragCallbacks (layout::DirectoryCell& cell, size_t index, std::function<juce::String()> sourceFolderType, const juce::String& pluralName,
                                  std::function<std::shared_ptr<velmo::mvc::ModelNode>()> sourceFolder,
                                  std::function<juce::Image (const juce::var&)> dragImage);
    /** Auditions the item of the one selected row; nothing in the cloud or for any other
        selection. */
    void auditionSingleSelectedItem (const ItemFunction& audition);
    /** The selection onto the retained clipboard, copied or cut, with the clipboard toast. */
    void copySelectionToClipboard (bool cut);
    /** Opens the row's context menu (-1: the selection) at the pointer through
        openContextMenuKeepingCount; the function fills it for the targets, the current folder
        and the "directoryBrowser" model. */
    void openContextMenuAtPointer (juce::Component* component, int cellIndex, ContextMenuFiller fill);

    // Members, in this order.
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::rebuildList> rebuildListTrigger;
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::endDragAndDrop> endDragAndDropTrigger;
    std::vector<CellInfo> cellModels;
    std::unordered_map<std::shared_ptr<velmo::mvc::ModelNode>, int> itemIndexByModel;
    int openContextMenuCount = 0;
    int contextMenuCellIndex = -1;
    Items favoritesMenuModels;
    std::vector<juce::Component::SafePointer<velmo::layout::ListCell>> shownSelection;
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::updateList> updateListTrigger;
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::updateHeaderButtonsEnabled> updateHeaderButtonsEnabledTrigger;
    std::vector<std::shared_ptr<CellController>> cellControllers;
    const std::vector<juce::String> captureFilterPropertyNames;
    std::shared_ptr<MalvorNewDownloadsPollThread> newDownloadsPollThread;
    /** The list owns its cells; an entry reads null once its cell has gone. */
    std::vector<juce::Component::SafePointer<velmo::layout::ListCell>> cells;
    Items observedItemModels;
    std::shared_ptr<velmo::mvc::ListModelNode> observedListModel;
    velmo::IndexPath selectionAnchor { 0, 0 };
    velmo::IndexPath selectionRangeEnd { -1, -1 };
    juce::int64 firstVisibleItem = 0;
    juce::int64 lastVisibleItem = 24;
    bool likeState = false;
    bool isRebuildingList = false;
    int listRebuildDepth = 0;
    int listRebuildNumber = 0;
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::updateSelection> updateSelectionTrigger;
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::performShowInDirectory> performShowInDirectoryTrigger;
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::performShowCloudCounterpartInDirectory>
        performShowCloudCounterpartInDirectoryTrigger;
    velmo::mvc::Controller::AsyncMethod<&DirectorySectionViewControllerBase::revealPendingItem> revealPendingItemTrigger;
    DirectorySectionPendingReveal pendingReveal;
    bool listUpdateDeferred = false;
    std::unique_ptr<IFileChooser> fileChooser;
    int dropZoneState = 0;

private:
    static void applyLikeButtonLook (velmo::layout::DrawableButton& button, bool offerLike);
    /** Each selection entry with a valid path, and the item of its cell (null beyond the cells). */
    std::vector<std::pair<velmo::IndexPath, std::shared_ptr<velmo::mvc::ModelNode>>> getSelectedEntries() const;
    void selectAndRevealItem (int index);
    void restoreScrollPosition();
    void saveScrollPosition (velmo::layout::NavigationList& list);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectorySectionViewControllerBase)
};
} // namespace velmo::malvor::common
