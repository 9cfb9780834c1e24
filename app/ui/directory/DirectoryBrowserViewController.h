#pragma once

#include "app/state/DirectoryClipboardsState.h"
#include "app/ui/directory/BrowserTreeItem.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace velmo::layout
{
class LambdaTreeViewItem;
class TickDriver;
class TreeView;
} // namespace velmo::layout

namespace velmo::mvc
{
class ListModelNode;
class ModelNode;
} // namespace velmo::mvc

namespace velmo::malvor::common
{
class IFileTypeInfoProvider;
class DirectorySectionLimitsState;
class MalvorDialogViewController;

/** The library's sidebar: six tab buttons ("selectedSidebarItem") and a tree whose rows
    follow the library of the tab: numbered setlists, capture and impulse-response folders to
    any depth, plug-in folders, the cloud and downloads folders and the New Setlist or New
    Folder row. A click on a row writes its identifier path ("/treeRoot/PRESETS/My Presets")
    into the tab's selected-item property of the "directoryBrowser" model, which the sections
    follow. Every change the tree shows rebuilds it whole; openness, selection and the captures
    and impulse-response scroll offsets live in the models, so they survive. A rebuild asked
    while one of the tree's own callbacks runs waits until that callback has returned. The tree
    scrolls while a library drag hovers its two scroll zones (a tick of the interface clock
    every 30 ms) and forwards drops on its rows as "performDragAndDropNotification". The cloud
    lists are fetched again when a cloud folder or the search tab needs them; the plug-in tab's
    refresh button asks the unit to list its plug-in folders again. Message thread. */
class DirectoryBrowserViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "directoryBrowserViewController";

    /** The tree row dropped on (its identifier path) and the drag's description. */
    struct DragAndDropNotificationData : juce::ReferenceCountedObject
    {
        DragAndDropNotificationData (juce::String target, juce::var description)
            : targetItemPath (std::move (target)), dragSourceDescription (std::move (description))
        {
        }

        const juce::String targetItemPath;
        const juce::var dragSourceDescription;
    };

    /** Why the cloud lists are looked at again. */
    enum CloudRefreshReason
    {
        noReason = 0,
        irImportClosed = 1,
        userRefresh = 2,
        selectedItemChanged = 3,
        sidebarTabChanged = 4
    };

    /** The auto-scroll direction while a drag hovers a scroll zone. */
    enum AutoScrollMode
    {
        noAutoScroll = 0,
        scrollingDown = 1,
        scrollingUp = 2
    };

    static constexpr int autoScrollIntervalMs = 30;

    /** What the plug-in tab's refresh button offers: a refresh, the wait for the unit's answer,
        or nothing while the account or the internet is out of reach (or the program is
        suspended, which shows as offline). */
    enum class PluginsRefreshState
    {
        ready,
        refreshing,
        loggedOut,
        offline
    };

    /** The longest the plug-in refresh waits for the unit's first plug-in report (interface
        clock); then the button offers a refresh again. */
    static constexpr int pluginsRefreshTimeoutMs = 10000;

    DirectoryBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile);
    DirectoryBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectoryBrowserViewController() override;

    //==============================================================================
    /** Rebuilds the whole tree for the current tab; nothing while the view is not attached.
        Asked from inside one of the tree's callbacks, it runs (with a reselection) once that
        callback has returned. */
    void updateBrowserTreeView();
    /** Selects, with notification, the row of the current tab's stored path ("searchType"
        below "/treeRoot/SEARCH/" on the search tab); nothing when no row has it. */
    void selectCurrentTreeItem();
    /** Deselects the tree's first selected row without notification. */
    void clearTreeSelection();
    /** Sets the tree's view position to the stored offset of the tab (the impulse responses'
        on that tab, the captures' on every other). */
    void updateBrowserScrollPosition();
    /** Replaces a cloud folder selected while the cloud is out of reach by its local folder. */
    void fleeFromCloudFolder();
    /** Shows the search field's child on the search tab and unloads it on the others. */
    void updateSearchFieldChild();
    /** Starts the auto-scroll ticks while a drag hovers a scroll zone, stops them otherwise. */
    void updateDragAutoScroll();
    /** One auto-scroll step: 0.7 px per pixel the pointer is inside the zone. */
    void timerCallback();
    bool isTimerRunning() const;

    PluginsRefreshState getPluginsRefreshState() const;
    /** Shows "refreshPluginsView" on the plug-in tab only, while its tree is at the top, and
        sets its button (enabled only when ready, hidden while refreshing) and
        "refreshPluginsSpinner" (shown while refreshing) from the refresh state. */
    void updateRefreshPluginsControls();
    /** The plug-in tab's scroll listener: the refresh control shows only while the tree's
        visible area starts at its top. */
    void updateRefreshPluginsVisibility (const juce::Viewport& viewport);
    /** Asks the unit to list its plug-in presets again; the spinner runs until the first
        plug-in report arrives or pluginsRefreshTimeoutMs has passed. Nothing unless ready. */
    void refreshPlugins();

    /** Fetches the cloud lists the selection and the reason call for; empties them while the
        cloud is out of reach. */
    void updateCloudFolders (int reason);
    /** The section whose Downloads row is the current tab's selection; null for any other. */
    IFileTypeInfoProvider* getSelectedDownloadsSection();
    void updateRecentFavoritesModeButtons();
    /** One "folderName" observer on every setlist, plug-in user folder, capture and
        impulse-response folder, each folder observed once. */
    void updateListObservers();

    /** The picture with the number drawn over it, centred in (0, 2.5) to (16, 16). */
    static std::unique_ptr<juce::Drawable> createNumberedIcon (int number, const juce::String& svgName);
    /** The names of the supported plug-ins that have a preset folder among the plug-in presets'
        subfolders, once each, in byte order. */
    static juce::StringArray shownPluginNames (const velmo::mvc::ListModelNode& subfolders);
    /** The picture of the SVG document, numbered as createNumberedIcon draws it when the
        number is 0 or more, made once and shared by every row of the tree that shows it
        (the rows only draw their icons). */
    std::shared_ptr<juce::Drawable> sharedIcon (const juce::String& svgName, int number = -1);

    //==============================================================================
    // The more buttons' menus and the folder and setlist dialogs.

    /** What the folder menu offers for one folder row. */
    struct SubfoldersToggleButtonData
    {
        juce::Button* button = nullptr;
        DirectoryClipboardsState::Clipboard* clipboard = nullptr;
        bool canAddItems = false;
        bool canDelete = false;
        bool canDuplicate = false;
        bool canPaste = false;
        bool canBeSavingDestination = false;
        int fileType = 0;
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        bool isTop = false;
        bool isFactory = false;
    };

    /** The menu of a presets collection (0 "My Presets", then the setlists). */
    void showPresetMenu (juce::Button& button, int collectionIndex);
    /** The menu of a capture (2), impulse-response (1) or plug-in presets (0) folder. */
    void showFolderMenu (juce::Button& button, std::shared_ptr<velmo::mvc::ModelNode> folder, int fileType);
    /** Fills the flags from the folder, its section's root key and what the section offers. */
    static void completeFolderMenuData (SubfoldersToggleButtonData& data, const juce::String& rootKey, bool hasSavingDestination,
                                        bool hasItemLimit, const DirectorySectionLimitsState* limits);
    void prepareAndShowToggleButton (SubfoldersToggleButtonData data);

    std::shared_ptr<MalvorDialogViewController> showNewFolderModal (std::shared_ptr<velmo::mvc::ModelNode> parentFolder, int fileType);
    std::shared_ptr<MalvorDialogViewController> showRenameFolderModal (std::shared_ptr<velmo::mvc::ModelNode> folder, int fileType);
    std::shared_ptr<MalvorDialogViewController> showDeleteFolderModal (std::shared_ptr<velmo::mvc::ModelNode> folder, int fileType);
    /** The setlist dialogs take the setlist at the index when they open and act on its key. */
    std::shared_ptr<MalvorDialogViewController> showEditSetlistModal (int collectionIndex);
    std::shared_ptr<MalvorDialogViewController> showDeleteSetlistModal (int collectionIndex);

    //==============================================================================
    bool isCloudAvailable() const;
    bool isDragAndDropActive() const;
    /** A drag of items from the user's own folders. */
    bool isUserDrag() const;
    int getAutoScrollMode() const noexcept { return autoScrollMode; }
    velmo::layout::TreeView* getTreeViewWidget() const;
    /** The row descriptions of the current tab, as a rebuild makes them. */
    std::vector<BrowserTreeItem> makeTreeItems();

    /** Set by the setlist menu's duplicate: the next setlist to arrive is selected. */
    bool selectNewSetlist = false;
    /** The dialog opened last from the tree or its menus. */
    std::shared_ptr<velmo::mvc::ViewController> currentDialog;

protected:
    void registerActions() override;
    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillUnload() override;
    void viewDidUnload() override;

private:
    void rebuildAndSelect();
    void deferredRebuild();
    void addPresetsItems (std::vector<BrowserTreeItem>& items);
    void addCapturesItems (std::vector<BrowserTreeItem>& items);
    void addIRsItems (std::vector<BrowserTreeItem>& items);
    void addPluginItems (std::vector<BrowserTreeItem>& items);
    void addLibraryChildren (BrowserTreeItem& library, const std::shared_ptr<velmo::mvc::ModelNode>& section, int fileType);
    void addFolderChildren (BrowserTreeItem& parent, const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& folders, int fileType);
    void addPluginFolderChildren (BrowserTreeItem& parent, const std::shared_ptr<velmo::mvc::ModelNode>& folder);
    void addTreeViewItem (velmo::layout::TreeView& view, BrowserTreeItem& item, juce::TreeViewItem& parent, int depth, int section);
    void setScrollListener (int section);
    void triggerDownloadAction();
    /** Runs a tree callback; rebuilds asked meanwhile wait until it has returned. */
    void runTreeCallback (const std::function<void()>& callback);
    bool canAddFolderTo (const std::shared_ptr<velmo::mvc::ModelNode>& folder, int fileType);
    bool canAddSetlist();

    velmo::mvc::ModelNode* getMainModel() const;
    std::shared_ptr<velmo::mvc::ModelNode> getMainSubModel (const char* name) const;

    std::unique_ptr<velmo::layout::TickDriver> autoScrollTimer;
    AsyncMethod<&DirectoryBrowserViewController::fleeFromCloudFolder> fleeTrigger;
    AsyncMethod<&DirectoryBrowserViewController::updateBrowserScrollPosition> scrollRestoreTrigger;
    AsyncMethod<&DirectoryBrowserViewController::deferredRebuild> rebuildTrigger;
    std::unique_ptr<velmo::layout::LambdaTreeViewItem> rootItem;
    int autoScrollMode = noAutoScroll;
    void endPluginsRefresh (int round);
    bool isTreeAtTop() const;
    /** The running plug-in refresh's number (0 when none runs); a timeout ends only its own. */
    int pluginsRefreshRound = 0;
    int pluginsRefreshCount = 0;
    int treeCallbackDepth = 0;
    std::vector<velmo::mvc::ModelNode*> folderNameObserved;
    /** The icons the tree's rows share, by number (-1 for a plain picture) and document. */
    std::map<std::pair<int, juce::String>, std::shared_ptr<juce::Drawable>> icons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBrowserViewController)
};
} // namespace velmo::malvor::common
