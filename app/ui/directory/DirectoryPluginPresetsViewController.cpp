/*
 * Shows the plug-in presets of the folder whose key the browser model holds in
 * "selectedPluginItem", and loads, drags, edits, deletes or converts them. The key is resolved to
 * a folder node anew when it is needed, so the list, the user-presets area and the menu follow the
 * model. Connecting to the model adds observers that move from the old folder to the new one, with
 * currentPluginItemKey remembering which folder is being observed. Row callbacks carry an index
 * into cellModels instead of an item. Desktop files, dropped or chosen, meet in one hand-over that
 * opens the converter window and notifies it.
 */
#include "app/ui/directory/DirectoryPluginPresetsViewController.h"

#include "app/directory/DirectoryUtils.h"
#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/GridStateController.h"
#include "app/state/LoadPresetTask.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/DirectoryPresetEditWindowViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/directory/PresetCellController.h"
#include "app/ui/directory/PresetSectionRows.h"
#include "app/ui/directory/PresetWindowViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DragAndDropTargetView.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/focus/FocusManager.h"

namespace velmo::malvor::common
{
using velmo::IndexPath;
using velmo::layout::NavigationList;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;

namespace
{
bool isSaved (const ModelNode* item) { return DirectorySectionViewControllerBase::flagOf (item, "isSaved"); }
bool altHeld() { return DirectorySectionViewControllerBase::getModifiers().isAltDown(); }

// The static is built at first use and shared by the whole process, so a folder set once holds for
// later instances of the section too. A default-constructed File stands for "not set".
juce::File& hostPresetsFolder()
{
    static juce::File folder;
    return folder;
}

// Gives null both before the view is loaded and when the tree has no such component of type T, so
// callers test the result before they use it.
template <typename T>
std::shared_ptr<T> findIn (velmo::mvc::ViewController& controller, const char* name)
{
    return controller.isViewLoaded() ? controller.getView()->getTree()->getComponent<T> (name) : nullptr;
}

/** The "<plug-in>/User" part of a plug-in folder key; empty outside a user tree. */
juce::String userTreeOf (const juce::String& folderKey)
{
    const auto relative = DirectoryUtils::getPluginRelativePath (folderKey);
    const auto plugin = relative.upToFirstOccurrenceOf ("/", false, false);
    const auto rest = relative.fromFirstOccurrenceOf ("/", false, false);
    // For the relative path "Synth/User/Live" plugin is "Synth" and rest is "User/Live", which
    // gives "Synth/User". "Synth/UserBank" gives an empty result, because rest must be "User"
    // itself or go on with a slash. A path without a slash leaves rest empty and fails as well.
    if (plugin.isEmpty() || ! (rest == "User" || rest.startsWith ("User/")))
        return {};
    return plugin + "/User";
}
} // namespace

//==============================================================================
DirectoryPluginPresetsViewController::~DirectoryPluginPresetsViewController() = default;

void DirectoryPluginPresetsViewController::setHostPresetsFolder (const juce::File& folder) { hostPresetsFolder() = folder; }

juce::File DirectoryPluginPresetsViewController::getHostPresetsFolder()
{
    // Setting an empty File brings the default root back, since an empty File compares equal to
    // juce::File().
    return hostPresetsFolder() != juce::File() ? hostPresetsFolder() : juce::File (DirectoryUtils::hostPresetsRoot);
}

//==============================================================================
// What the section shows.
bool DirectoryPluginPresetsViewController::acceptsItem (const std::shared_ptr<ModelNode>& item) { return flagOf (item.get(), "isPlugin"); }

juce::StringArray DirectoryPluginPresetsViewController::getObservedItemProperties()
{
    return { "name", "author", "instrument", "date", "isSaved", "key", "isFavorite" };
}

// Null stands for an empty path and for a model without a directory alike; callers treat both as
// "no folder".
std::shared_ptr<ModelNode> DirectoryPluginPresetsViewController::findFolderForPath (const juce::String& path)
{
    auto directory = getMainSubModel ("directory");
    if (directory == nullptr || path.isEmpty())
        return nullptr;
    return DirectoryTraverser::findFolderByKey (directory.get(), path);
}

// A selected key outside treePrefix gives null before the directory is searched, so the section
// shows no rows for it.
std::shared_ptr<ModelNode> DirectoryPluginPresetsViewController::getSelectedPluginFolder()
{
    auto browser = getDirectoryBrowserModel();
    const auto path = textOf (browser.get(), "selectedPluginItem");
    return path.startsWith (treePrefix) ? findFolderForPath (path) : nullptr;
}

DirectorySectionViewControllerBase::Items DirectoryPluginPresetsViewController::getItemModels()
{
    if (auto list = getObservedListModel())
        return list->getItems();
    return {};
}

// The cast turns a folder node that is not a list into null, so callers need one test for "no
// folder" and "a folder without items".
std::shared_ptr<ListModelNode> DirectoryPluginPresetsViewController::getObservedListModel()
{
    return std::dynamic_pointer_cast<ListModelNode> (getSelectedPluginFolder());
}

IFileTypeInfoProvider* DirectoryPluginPresetsViewController::getDirectoryQueries()
{
    auto* directory = getDirectoryState();
    return directory != nullptr ? directory->getPluginPresetsInfoProvider() : nullptr;
}

void DirectoryPluginPresetsViewController::updateEmptyState()
{
    auto version = getMainSubModel ("version");
    if (auto label = findIn<velmo::layout::TextLabel> (*this, "directoryEmptyStateHeader"))
        label->setText ("Plugin Presets", juce::dontSendNotification);
    if (auto label = findIn<velmo::layout::TextLabel> (*this, "directoryEmptyStateContent"))
        label->setText (replaceDeviceName ("This is where you can find Plugin Presets.", version.get()), juce::dontSendNotification);
}

bool DirectoryPluginPresetsViewController::isUserPresetsFolderSelected()
{
    return textOf (getDirectoryBrowserModel().get(), "selectedPluginItem").contains ("/User");
}

// An unresolved folder does not count as empty: with a null list this is false, the empty-state
// views stay hidden and the list header stays visible.
bool DirectoryPluginPresetsViewController::isSelectedFolderEmpty()
{
    auto list = getObservedListModel();
    return list != nullptr && list->getNumItems() == 0;
}

// Two independent conditions, user tree and empty folder, decide the visibility of the parts. An
// empty user folder shows the wizard and the empty image but neither the empty-state text nor the
// list header; an empty folder outside the user tree shows the text and the image, without the
// wizard. Call this after a change of either condition, as the selection and item observers do.
void DirectoryPluginPresetsViewController::updateUserPresetsView()
{
    if (! isViewLoaded())
        return;
    const bool user = isUserPresetsFolderSelected();
    const auto path = textOf (getDirectoryBrowserModel().get(), "selectedPluginItem");
    if (user)
    {
        if (auto title = findIn<velmo::layout::TextLabel> (*this, "userPresetsWizardTitle"))
            title->setText (DirectoryUtils::getPluginFolderNameFromTreePath (path) + " User Presets", juce::dontSendNotification);
        if (auto slots = findIn<velmo::layout::TextLabel> (*this, "slotsLabel"))
            updateSlotsAvailableLabel (*slots, findFolderForPath (path));
    }
    setComponentVisible ("userPresetsWizardView", user);
    // The list follows the user-presets area: right under the header while that area is hidden,
    // so that a short list starts at its top.
    if (getComponent ("directoryEntryBrowserNoBanks") != nullptr)
        getView()->setNodeBounds ("directoryEntryBrowserNoBanks", user ? listBoundsBelowUserPresets : listBoundsBelowHeader);
    setComponentVisible ("editButton", user);
    setComponentVisible ("deleteButton", user);
    // Changing a child's visibility does not make JUCE lay out its parent, so the header is told
    // to place its buttons again by hand.
    if (auto header = getComponent ("directoryItemListHeader"))
        header->resized();
    const bool empty = isSelectedFolderEmpty();
    setComponentVisible ("emptyDirectoryStateView", ! user && empty);
    setComponentVisible ("sectionEmptyImage", empty);
    setComponentVisible ("directoryItemListHeader", ! empty);
    if (auto container = getComponent ("pluginPresetsMainViewFlexContainer"))
    {
        // The container is laid out only now, after the visibility of its parts is settled; done
        // earlier it would arrange them by their former state.
        container->resized();
        container->setVisible (true);
    }
}

//==============================================================================
// Loading.
void DirectoryPluginPresetsViewController::registerActions()
{
    DirectorySectionViewControllerBase::registerActions();
    // Both action names lead to the same file chooser, so a view definition may use either one.
    registerActionForNames ({ "browseForUserPresets", "addFiles" }, [this] (const ActionArguments&) { browseForUserPresets(); });
}

void DirectoryPluginPresetsViewController::viewDidLoad()
{
    DirectorySectionViewControllerBase::viewDidLoad();
    using Observer = velmo::mvc::NotificationObserver;
    addNotificationObserver (Observer (this).forNotification ("currentPresetDidChangeNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { rebuildListTrigger.trigger (*this); }));
}

void DirectoryPluginPresetsViewController::viewDidUnload()
{
    // The notification callback captures this and rebuilds rows, so it is removed before the base
    // class takes the view down.
    removeAllNotificationObservers();
    DirectorySectionViewControllerBase::viewDidUnload();
}

void DirectoryPluginPresetsViewController::viewWillAppear()
{
    DirectorySectionViewControllerBase::viewWillAppear();
    setupUserPresetsDragAndDrop();
    // The zone's own tooltip is read, has its device name replaced and is written back. On a later
    // appearance the text read is the one already replaced.
    if (auto zone = findIn<velmo::layout::DragAndDropFileTarget> (*this, "dragAndDropUserPresetsFiles"))
        zone->setTooltip (replaceDeviceName (zone->getTooltip(), getMainSubModel ("version").get()));
}

// Keeps the folder observers in step with the selection. The early observer runs while
// currentPluginItemKey still names the old folder and drops its observers; follow then stores the
// new key and observes the new folder. If the key were overwritten first, the old folder could no
// longer be found by it and its observers would stay registered.
void DirectoryPluginPresetsViewController::connectToModel()
{
    DirectorySectionViewControllerBase::connectToModel();
    auto browser = getDirectoryBrowserModel();
    if (browser != nullptr)
    {
        // The folder observed so far goes before the section reconnects to the new one.
        ModelObservation early = ModelObservation::ofProperties (*browser, { "selectedPluginItem" }, [this]
        {
            // The key is empty until a folder has been selected, and a folder deleted meanwhile is
            // no longer found; in both cases there is nothing to remove.
            if (currentPluginItemKey.isNotEmpty())
                if (auto folder = findFolderForPath (currentPluginItemKey))
                    removeModelObservers (folder.get());
        });
        early.eventMask = velmo::mvc::ModelObserverSpec::willChangeLate;
        registerPropertyObserver (early);
        const auto follow = [this]
        {
            currentPluginItemKey = textOf (getDirectoryBrowserModel().get(), "selectedPluginItem");
            if (auto folder = findFolderForPath (currentPluginItemKey))
            {
                // An item added or removed can turn the folder empty or end its emptiness, which
                // decides the visibility of the header and the empty image. The rows themselves
                // are not rebuilt by these callbacks.
                ModelObservation items;
                items.node = folder;
                items.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
                items.onItemAdded = [this] (int) { updateUserPresetsView(); };
                items.onItemRemoved = [this] (int) { updateUserPresetsView(); };
                registerNodeObserver (items, true);
            }
            updateUserPresetsView();
        };
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedPluginItem" }, [this, follow]
        {
            reloadSection();
            follow();
        }));
        // The property observer reports changes only, so a folder already selected when the
        // section connects has to be picked up by this direct call.
        follow();
    }
    observeDragTargetVisibility ("pluginPresetsDragTarget");
}

//==============================================================================
// Cells.
std::unique_ptr<velmo::layout::ListCell> DirectoryPluginPresetsViewController::getCell (NavigationList&, const IndexPath& path)
{
    auto cell = makeRowCell (path, "directoryPresetCellView.xml", 780, 48);
    if (cell == nullptr)
        return nullptr;
    const auto index = (size_t) path.second;
    // The row layout carries labels this section does not show. Looking each one up with
    // hasComponent first lets a layout without one of them pass.
    for (auto* hidden : { "bankLabel", "authorLabel", "dateLabel" })
        if (auto* tree = cell->getLayoutTree(); tree != nullptr && tree->isLoaded() && tree->hasComponent (hidden))
            if (auto component = tree->findComponent (hidden))
                component->setVisible (false);
    cell->setDoubleClickEnabled (true);
    const auto item = cellModels[index].item;
    // Whether a row can be dragged depends on the item's own folder key, not on the folder
    // selected in the browser.
    installCellCallbacks (*cell, index, textOf (item.get(), "folderKey").contains ("/User"));
    // The controller is given a raw pointer, while ownership of the cell goes to the caller with
    // the return value.
    keepCellController (index, std::make_shared<PresetCellController> (cell.get(), item, this, (juce::uint64) index));
    return cell;
}

void DirectoryPluginPresetsViewController::installCellCallbacks (layout::DirectoryCell& cell, size_t index, bool draggable)
{
    // The item is looked up when a callback fires, not when the cell is made. After the rows have
    // been reloaded the index gives the item now at that place, or null if the list has become
    // shorter.
    const auto entry = [this, index]() -> std::shared_ptr<ModelNode> { return index < cellModels.size() ? cellModels[index].item : nullptr; };
    cell.onDoubleClick = [this, entry] (const velmo::layout::ListCell&, const juce::MouseEvent&)
    {
        // An unsaved item opens the grid after loading; a saved one loads without changing the
        // view.
        if (auto item = entry())
            loadItem (item, ! isSaved (item.get()));
    };
    installMenuAndFocusCallbacks (cell, index, 1);
    if (! draggable)
    {
        // The early return leaves such a row without drag callbacks, so whatever sets up a drag
        // below may rely on the item lying in a user tree.
        cell.canDrag = [] (const layout::DirectoryCell&) { return false; };
        return;
    }

    cell.canDrag = [] (const layout::DirectoryCell&) { return true; };
    cell.onDragStarted = [this, entry] (const velmo::layout::ListCell& dragged, const juce::MouseEvent&)
    {
        const auto item = entry();
        if (auto directory = getMainSubModel ("directory"))
        {
            // Source plug-in and folder type describe one drag, so they are written in one
            // transaction and applied together by perform.
            velmo::mvc::ModelTransaction transaction;
            directory->set ("dragSourcePlugin", DirectoryUtils::getPluginFolderName (textOf (item.get(), "folderKey")), &transaction);
            directory->set ("dragSourceFolderType", juce::String ("localUser"), &transaction);
            transaction.perform();
        }
        setDragAndDropActive();
        if (auto* browser = getEntryBrowser())
            browser->setDragSourceIndexPath (dragged.getIndexPath());
        // JUCE sends drag events only while the mouse moves. The auto-repeat makes them come about
        // every 30 ms even when it rests, so the drag position keeps being reported.
        juce::Component::beginDragAutoRepeat (30);
    };
    cell.onDragMoved = [this] (const velmo::layout::ListCell&, const juce::MouseEvent& event)
    {
        // IndexPath serves here as a plain pair of integers: a pointer at x 400, y 300 on the
        // screen is stored as (400, 300).
        if (auto directory = getMainSubModel ("directory"))
            directory->set ("dragPosition", IndexPath { (juce::int64) event.getScreenX(), (juce::int64) event.getScreenY() }.toVar());
    };
    cell.onDragEnded = [this] (const velmo::layout::ListCell&, const juce::MouseEvent&) { endDragAndDropTrigger.trigger (*this); };
    cell.dragDescriptionFunction = [this, entry] (const velmo::layout::ListCell& dragged)
    {
        return describeRowDrag (entry(), dragged.getIndexPath(), "Plugin Presets", getSelectedPluginFolder());
    };
    cell.dragImageFunction = [this] (const velmo::layout::ListCell&, juce::var description) { return createDragImage (description); };
}

juce::Image DirectoryPluginPresetsViewController::createDragImage (const juce::var& description)
{
    return drawRowDragImage (description, [] (const DirectoryDragAndDropData&)
    {
        // Alt is read when the image is drawn, to label it. The drop reads the key again, so what
        // counts in the end is whether Alt is down at that moment.
        const bool copy = altHeld();
        return RowDragAction { copy ? "Copy" : "Move", 864, ! copy };
    });
}

//==============================================================================
// Drops.
void DirectoryPluginPresetsViewController::performSetupDragAndDropTarget()
{
    auto target = findIn<layout::DragAndDropTargetView> (*this, "pluginPresetsDragTarget");
    if (target == nullptr)
        return;
    // The target takes whatever is dragged over it; performDragAndDrop sorts out foreign
    // descriptions and folders that do not fit.
    target->isInterestedCallback = [] (const layout::DragAndDropTargetView&, const juce::var&) { return true; };
    target->itemDroppedCallback = [this] (const layout::DragAndDropTargetView&, const juce::var& description)
    { performDragAndDrop (textOf (getDirectoryBrowserModel().get(), "selectedPluginItem"), description); };
}

void DirectoryPluginPresetsViewController::performDragAndDrop (const juce::String& path, const juce::var& description)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    // A folder is looked up only if the description was readable, so the single null test below
    // covers both, and data may be dereferenced after it.
    auto folder = data != nullptr ? findFolderForPath (path) : nullptr;
    if (folder == nullptr)
        return;
    // Plug-in presets only move within their own plug-in's user tree: a factory tree takes
    // none, and another plug-in's presets would not load there.
    const auto source = data->sourceFolder != nullptr ? textOf (data->sourceFolder.get(), "folderKey") : textOf (data->item.get(), "folderKey");
    // Dragging from "A/User/Live" to "A/User/Old" compares "A/User" with "A/User" and goes on. A
    // target in "A/Factory" gives an empty tree and one in "B/User" a different tree, and both end
    // in the log. When the description has no source folder, the item's own folder key takes its
    // place.
    const auto targetTree = userTreeOf (textOf (folder.get(), "folderKey"));
    if (targetTree.isEmpty() || targetTree != userTreeOf (source))
    {
        VELMO_LOG_INFO ("Plugin presets: a drop on " << path.quoted() << " outside the dragged presets' user tree is ignored");
        return;
    }
    // Method 1 belongs to Alt and the "Copy" label of the drag image, 2 to the "Move" label; keep
    // the two places in agreement.
    if (auto* consumed = getSectionClipboard (1))
        consumed->pasteWithMethod (folder, altHeld() ? 1 : 2);
}

//==============================================================================
// Desktop preset files.
bool DirectoryPluginPresetsViewController::acceptsPresetFiles (const juce::StringArray& paths) const
{
    juce::StringArray extensions;
    // Removing the asterisks turns a pattern such as "*.abc" into ".abc", the form with the dot
    // that getFileExtension returns.
    extensions.addTokens (presetFilePatterns.removeCharacters ("*"), presetFilePatternSeparator, "'");
    // A file without an extension yields an empty string, which would match an empty token left by
    // a stray separator; hence the empty tokens go first.
    extensions.removeEmptyStrings();
    if (paths.isEmpty())
        return false;
    for (const auto& path : paths)
        if (! extensions.contains (juce::File (path).getFileExtension(), false))
            return false;
    return true;
}

void DirectoryPluginPresetsViewController::setupUserPresetsDragAndDrop()
{
    auto zone = findIn<velmo::layout::DragAndDropFileTarget> (*this, "dragAndDropUserPresetsFiles");
    if (zone == nullptr)
        return;
    // False brings the zone to the front without giving it the keyboard focus.
    zone->toFront (false);
    installFileDropZone (*zone, [this] (const juce::StringArray& paths) { return acceptsPresetFiles (paths); },
                         [this] (const juce::StringArray& paths) { handOverPresetFiles (paths); });
}

void DirectoryPluginPresetsViewController::browseForUserPresets()
{
    // The key only picks the folder the chooser starts in. The destination is read from the
    // selection again when the files are handed over, after the chooser has closed.
    const auto folderKey = textOf (getSelectedPluginFolder().get(), "folderKey");
    IFileChooser::Request request;
    request.title = "Select preset files to load...";
    request.startFolder = DirectoryUtils::getHostPresetFolder (folderKey, getHostPresetsFolder());
    request.patterns = presetFilePatterns;
    request.multiple = true;
    chooseFiles (request, [this] (const juce::StringArray& paths) { handOverPresetFiles (paths); });
}

void DirectoryPluginPresetsViewController::handOverPresetFiles (const juce::StringArray& paths)
{
    // The window has to exist before the notification goes out, because it is the receiver; sent
    // first, the file list would reach nobody.
    getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition (converterDefinition).withName (converterWindowName).asModal());
    setDropZoneState (0);
    // The paths travel as a list: joined into one text, a file name holding ";" would name
    // other files.
    juce::Array<juce::var> files;
    for (const auto& path : paths)
        files.add (path);
    velmo::mvc::Notification notification;
    notification.setName (fileListNotification);
    // The order is fixed: first the list of paths, then the destination's folder key. Files a and
    // b for folder K travel as [[a, b], K]. The receiver ignores a payload of another shape.
    notification.setData (juce::Array<juce::var> { juce::var (files), textOf (getSelectedPluginFolder().get(), "folderKey") });
    sendNotification (notification);
}

//==============================================================================
// Item actions.
void DirectoryPluginPresetsViewController::loadItem (const std::shared_ptr<ModelNode>& item, bool showGrid)
{
    auto* main = getMainState();
    if (main == nullptr || item == nullptr)
        return;
    // The load is executed before the grid is shown, and a missing main state or item ends the
    // call before either happens.
    LoadPresetTask (*main, item).execute();
    if (showGrid && main->getGridStateController() != nullptr)
        main->getGridStateController()->showGrid();
}

// Acts only when exactly one row is selected. With payload 1 and the path (0, 3) the fourth row is
// loaded and the grid shown; another payload loads the row and leaves the view as it is.
void DirectoryPluginPresetsViewController::activateItem (const juce::var& payload)
{
    auto selection = getDirectoryBrowserSelectedPaths();
    if (selection == nullptr || selection->getNumItems() != 1)
        return;
    const auto path = readIndexPath (*selection->getItems().front(), "path");
    // The selection is stored in the browser model, apart from cellModels, so its row number may
    // lie outside the present rows and is checked before it is used as an index.
    if (path.second < 0 || path.second >= (juce::int64) cellModels.size())
        return;
    loadItem (cellModels[(size_t) path.second].item, (int) payload == 1);
}

std::shared_ptr<ModelNode> DirectoryPluginPresetsViewController::findNextSavedItem (const std::shared_ptr<ModelNode>& item) const
{
    return PresetSectionRows::findNextSavedItem (cellModels, item);
}

void DirectoryPluginPresetsViewController::showSaveToSetlistWindow (const Items& models)
{
    auto* directory = getDirectoryState();
    if (directory == nullptr || models.empty())
        return;
    // The clipboard is given its role and the presets before the window is made, so they are in
    // place when the user picks a slot there.
    directory->getClipboardsState().setActiveSourceRole (1);
    if (auto* provider = directory->getPresetsInfoProvider())
        directory->getClipboardsState().getClipboard (*provider, 1).copyItems (models, getSelectedFolderKey());
    const auto options = velmo::mvc::ModalWrapperControllerOptions()
                             .attachedToRoot()
                             .withDefinition ("directoryPresetWindowViewController.xml")
                             .withName ("presetSlotSelectionWindow")
                             .asModal();
    auto* root = getRoot();
    auto presets = root != nullptr ? std::dynamic_pointer_cast<DirectoryPresetsViewController> (root->findDescendant (
                                         juce::Identifier (DirectoryPresetsViewController::defaultChildType)))
                                   : nullptr;
    // If the presets section exists in the controller tree, its slot window is used; otherwise
    // this section makes one as its own child. Both get the same options.
    auto window = PresetWindowViewController::fromChild (presets != nullptr ? presets->getOrCreatePresetWindow (options) : getOrCreateChild (options));
    if (window != nullptr)
        window->prepare ((juce::int64) models.size(), 1);
    else
        VELMO_LOG_ERROR ("Plug-in presets: the preset slot window could not be made");
}

void DirectoryPluginPresetsViewController::showEditDetailsWindow (std::shared_ptr<ModelNode> browser, std::shared_ptr<ModelNode> item)
{
    if (browser != nullptr)
    {
        // The item and the flag are written before the window is made, so it finds them in the
        // model while it loads. Without a browser model the window still opens, but nothing is
        // passed to it.
        browser->set ("metadataEditorCurrentModel", velmo::mvc::PropertyTypeModel::makeValue (item));
        browser->set ("metadataEditorChangingPluginPreset", true);
    }
    getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                          .attachedToRoot()
                          .withName (DirectoryPresetEditWindowViewController::windowName)
                          .withDefinition (DirectoryPresetEditWindowViewController::definitionName)
                          .asModal());
}

void DirectoryPluginPresetsViewController::editSelectedItems()
{
    const auto selected = getSelectedCellModels();
    if (selected.empty())
        return;
    // An item without an "index" gives -1, and the focus request then carries no cell. Only the
    // first of several selected items is edited.
    const auto row = selected.front()->hasProperty ("index") ? (int) selected.front()->get ("index") : -1;
    if (auto* focus = getManager().getFocusManager())
        focus->requestFocus ("directoryPresetEditWindow", row >= 0 ? getCellAt ((size_t) row) : nullptr, 1, 0);
    showEditDetailsWindow (getDirectoryBrowserModel(), selected.front());
}

void DirectoryPluginPresetsViewController::openDeleteModal (const Items& targets, bool withFocusRequest)
{
    auto folder = getSelectedPluginFolder();
    std::vector<DirectoryUtils::FolderModelPair> pairs;
    // The targets all come from the selected folder, so each is paired with the same node. The
    // pairs are empty exactly when the targets are, which is why front() can be called further
    // down.
    for (const auto& item : targets)
        pairs.push_back ({ folder, item });
    if (pairs.empty())
        return;
    if (auto* focus = getManager().getFocusManager(); focus != nullptr && withFocusRequest)
    {
        const auto row = targets.front()->hasProperty ("index") ? (int) targets.front()->get ("index") : -1;
        focus->requestFocus ("directoryDeleteWindow", row >= 0 ? getCellAt ((size_t) row) : nullptr, 1, 0);
    }
    // The deletion observers need the modal, so they are attached only when it was made.
    if (auto modal = DirectoryModals::Presets::showDeletePresetsModal (*this, getDirectoryBrowserSelectedPaths(), pairs))
    {
        observeItemDeletedForModal (modal, pairs);
        observeFolderDeletedForModal (modal);
    }
}

// Deleting from the selection asks for focus on the first row's cell; the context menu opens the
// same modal without that request.
void DirectoryPluginPresetsViewController::deleteSelectedItems() { openDeleteModal (getSelectedCellModels(), true); }

//==============================================================================
// The context menu.
void DirectoryPluginPresetsViewController::performShowContextMenu (juce::Component* component, int cellIndex)
{
    if (component == nullptr)
        return;
    std::shared_ptr<ModelNode> item = cellIndex >= 0 && cellIndex < (int) cellModels.size() ? cellModels[(size_t) cellIndex].item : nullptr;
    // The row's menu button acts on its own item alone, whereas a menu opened elsewhere on the row
    // takes what getTargetCellModels gives for the item. Without a row the targets are empty.
    const auto targets = component->getName() == "contextMenuButton" ? (item != nullptr ? Items { item } : Items {})
                                                                      : (item != nullptr ? getTargetCellModels (item) : Items {});
    openContextMenuKeepingCount (cellIndex, [this, component, targets] (std::function<void (int)> onClosed)
    { showContextMenu (*component, targets, getSelectedPluginFolder(), getDirectoryBrowserModel(), std::move (onClosed)); });
}

void DirectoryPluginPresetsViewController::showContextMenu (juce::Component& component, const Items& targets, std::shared_ptr<ModelNode> folder,
                                                            std::shared_ptr<ModelNode> browser, std::function<void (int)> onClosed)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    // The order matters: withTargetComponent also sets the target area to the component's bounds,
    // and the empty rectangle at the mouse then replaces it. The other way round, the menu would
    // open at the component.
    auto options = getDefaultMenuOptions().withTargetComponent (&component).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 }).withItemThatMustBeVisible (1);
    showMenu (options, "malvorMenu", [this, targets, folder, browser] (juce::PopupMenu& menu) { fillContextMenu (menu, targets, folder, browser); },
              onClosed);
}

void DirectoryPluginPresetsViewController::fillContextMenu (juce::PopupMenu& menu, const Items& targets, std::shared_ptr<ModelNode> folder,
                                                            std::shared_ptr<ModelNode> browser)
{
    Items saved;
    for (const auto& target : targets)
        if (isSaved (target.get()))
            saved.push_back (target);
    // With two targets of which one is saved, single is false and hasSaved true: the first entry
    // reads "Open on Grid", "Edit details" gets false and "Delete" gets true.
    const bool single = targets.size() == 1, hasSaved = ! saved.empty();
    const bool userFolder = textOf (folder.get(), "folderType") == "localUser";

    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    const auto style = [skin] (const char* name) -> std::shared_ptr<const velmo::layout::Style>
    { return skin != nullptr ? skin->getStyle ("malvorMenuItem", name) : nullptr; };
    // The entries capture this as a raw pointer and may be chosen after the controller has gone.
    // The weak pointer is tested first, and the action is dropped if it has expired.
    std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
    const auto guarded = [alive] (std::function<void()> action)
    {
        return [alive, action]
        {
            if (! alive.expired())
                action();
        };
    };
    using layout::addMalvorMenuItem;
    // Only a single unsaved target is called "Create New Preset". The action uses front(), which
    // relies on single being true for exactly one target.
    addMalvorMenuItem (menu, style ("directoryOpenPresetOnGridMenuItem"), ! hasSaved && single ? "Create New Preset" : "Open on Grid", false, single,
                       guarded ([this, targets] { loadItem (targets.front(), true); }));
    menu.addSeparator();
    addMalvorMenuItem (menu, style ("directorySaveToMenuItem"), "Save to Setlist", false, single,
                       guarded ([this, targets] { showSaveToSetlistWindow (targets); }));
    menu.addSeparator();
    addAddRemoveFavoritesMenuItem (menu, saved, hasSaved);
    // Editing and deleting are offered in a "localUser" folder only; for other folders the menu
    // ends with the favourites.
    if (! userFolder)
        return;
    addMalvorMenuItem (menu, style ("gridMenuItem"), "Edit details", false, single && hasSaved,
                       guarded ([this, browser, targets] { showEditDetailsWindow (browser, targets.front()); }));
    addMalvorMenuItem (menu, style ("directoryDeleteMenuItem"), "Delete", false, hasSaved, guarded ([this, targets] { openDeleteModal (targets, false); }));
}
} // namespace velmo::malvor::common
