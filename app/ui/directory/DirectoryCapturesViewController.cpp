/*
 * Drives the captures section of the directory: it lists the selected folder's captures through
 * the filter and sort order, and handles auditioning, clipboard, transfers and dragging. A new
 * folder selection reloads the section, and rebuildCellModels then supplies the rows that
 * getNumRows and getCell serve. Copy and paste work through section clipboard 0 on the upload
 * path, while moves and drops use section clipboard 1. The type of the folder decides whether a
 * paste or drop becomes an upload, a download or a paste between folders. Missing state objects or
 * folders make most actions return without effect.
 */
#include "app/ui/directory/DirectoryCapturesViewController.h"

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/AuditionCaptureOnGridTask.h"
#include "app/state/CloudStateController.h"
#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionCloudTransferState.h"
#include "app/state/DirectorySectionLimitsState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/state/UploadCapturesTask.h"
#include "app/ui/directory/CaptureCellController.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DragAndDropTargetView.h"
#include "app/ui/shell/MainViewController.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
using velmo::IndexPath;
using velmo::layout::NavigationList;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;

namespace
{
const juce::String capturesTreeRoot { "/treeRoot/VELMO CAPTURES/" };
// Compared as a whole path in getFactoryFolderMode, so it has no trailing slash and does not match
// subfolders.
const juce::String firstFactoryFolder { "/treeRoot/VELMO CAPTURES/LIBRARY/1_f" };

// A null node or a missing property reads as 0, which the filter takes as no chosen version.
int integer (const ModelNode* node, const char* name) { return node != nullptr && node->hasProperty (name) ? (int) node->get (name) : 0; }
bool altHeld() { return DirectorySectionViewControllerBase::getModifiers().isAltDown(); }

// Gives null until the view is loaded, so callers must check the result before they use it.
template <typename T>
std::shared_ptr<T> findIn (velmo::mvc::ViewController& controller, const char* name)
{
    return controller.isViewLoaded() ? controller.getView()->getTree()->getComponent<T> (name) : nullptr;
}
} // namespace

//==============================================================================
DirectoryCapturesViewController::~DirectoryCapturesViewController() = default;

//==============================================================================
// The folder and what it lists.
std::shared_ptr<ModelNode> DirectoryCapturesViewController::getSelectedCapturesFolder() { return findSelectedFolder ("selectedCaptureItem", capturesTreeRoot); }

// Gives the shared section code the same folder that the capture methods here use, so both sides
// agree on the current folder.
std::shared_ptr<ModelNode> DirectoryCapturesViewController::getCurrentFolder() { return getSelectedCapturesFolder(); }

bool DirectoryCapturesViewController::isSelectedFolderLocalUser() { return currentFolderTypeIs ("localUser"); }
bool DirectoryCapturesViewController::isSelectedFolderLocalFactory() { return currentFolderTypeIs ("localFactory"); }
bool DirectoryCapturesViewController::isCloudFolder() { return currentFolderTypeIs ("cloud"); }
bool DirectoryCapturesViewController::isDownloadsFolder() { return currentFolderTypeIs ("downloads"); }

DirectorySectionViewControllerBase::Items DirectoryCapturesViewController::getItemModels() { return resolveFolderItems (getSelectedCapturesFolder()); }

// "version", "type" and "author" are the properties passesFilter reads, and the list also covers
// what can be shown or sorted. A property newly used by the filter belongs here as well.
juce::StringArray DirectoryCapturesViewController::getObservedItemProperties()
{
    return { "name", "author", "instrument", "date", "type", "gain", "key", "version", "isFavorite" };
}

juce::String DirectoryCapturesViewController::getSortModePropertyName()
{
    // Downloads keep a sort mode of their own, so sorting there leaves the order of the other
    // capture folders alone.
    return isDownloadsFolder() ? "sortModeCapturesDownloads" : "sortModeCaptures";
}

// Must name both properties that getSortModePropertyName can return.
juce::StringArray DirectoryCapturesViewController::getSortModePropertyNames() { return { "sortModeCaptures", "sortModeCapturesDownloads" }; }

IFileTypeInfoProvider* DirectoryCapturesViewController::getDirectoryQueries()
{
    auto* directory = getDirectoryState();
    return directory != nullptr ? directory->getVCsInfoProvider() : nullptr;
}

bool DirectoryCapturesViewController::isFolderFull()
{
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    if (directory == nullptr || queries == nullptr)
        return false;
    // Room is measured at the root of the local captures, not in the selected folder, and the
    // question is whether one more capture fits. A missing root or missing state counts as not
    // full.
    auto root = directory->getLocalVCsRootFolder();
    return root != nullptr && ! directory->getLimitsState().getSection (*queries).canFolderHold (root, 1);
}

void DirectoryCapturesViewController::updateEmptyState()
{
    if (! isViewLoaded())
        return;
    // These texts serve local user and factory folders; the cloud and downloads branches replace
    // both of them.
    juce::String header { "No Velmo Captures" };
    juce::String content { "Velmo Captures you create on DEVICE_NAME will show up here." };
    if (isCloudFolder())
    {
        header = "No Cloud Captures";
        content = "Create your own Velmo Captures on DEVICE_NAME and upload them to the Cloud. To share your uploaded Velmo Captures with the "
                  "community, make them public by tapping on the lock icon.";
    }
    else if (isDownloadsFolder())
    {
        header = "No Downloaded Velmo Captures";
        content = "Your downloaded Velmo Captures will show up here. To use them on DEVICE_NAME, open the Directory and go to the Downloads folder.";
    }
    setEmptyStateTexts (header, content);
}

//==============================================================================
// The model connection.
void DirectoryCapturesViewController::connectToModel()
{
    // The base class connects first, and the main model is checked before the observers of this
    // section are added.
    DirectorySectionViewControllerBase::connectToModel();
    if (getMainModel() == nullptr)
        return;
    observeDragTargetVisibility ("capturesDragTarget");
    if (auto browser = getDirectoryBrowserModel())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedCaptureItem" }, [this] { reloadSection(); }));
}

//==============================================================================
// The filter.
int DirectoryCapturesViewController::getFactoryFolderMode()
{
    // Answers 0 outside the factory folders, 3 in a factory subfolder, 1 for exactly
    // ".../LIBRARY/1_f" and 2 for another factory folder such as ".../LIBRARY/2_f".
    // buildCaptureFilter passes the number to applyCategoryKind.
    auto browser = getDirectoryBrowserModel();
    if (! flagOf (browser.get(), "selectedCaptureItemIsFactory"))
        return 0;
    if (flagOf (browser.get(), "selectedCaptureItemIsFactorySubfolder"))
        return 3;
    return textOf (browser.get(), "selectedCaptureItem") == firstFactoryFolder ? 1 : 2;
}

SearchCaptureFilter DirectoryCapturesViewController::buildCaptureFilter()
{
    // The filter is built afresh from the applied properties on each call, so it follows the model
    // without a cached copy. Pending values of the filter window play no part here.
    SearchCaptureFilter filter (getMainModel());
    auto browser = getDirectoryBrowserModel();
    const auto* b = browser.get();
    filter.version = integer (b, "captureFilterVersion");
    filter.amp = flagOf (b, "captureFilterAmp");
    filter.combo = flagOf (b, "captureFilterComboAmp");
    filter.ampCab = flagOf (b, "captureFilterAmpCab");
    filter.cab = flagOf (b, "captureFilterCab");
    filter.pedal = flagOf (b, "captureFilterPedal");
    filter.fuzz = flagOf (b, "captureFilterFuzz");
    filter.compressor = flagOf (b, "captureFilterCompressor");
    filter.overdrive = flagOf (b, "captureFilterOverdrive");
    filter.defaultType = flagOf (b, "captureFilterDefault");
    // The own-captures switch has no field of its own: it fills the text that passesFilter
    // compares with the author. Without the main state or its cloud controller the text is left as
    // constructed.
    if (flagOf (b, "captureFilterOwn"))
        if (auto* main = getMainState(); main != nullptr && main->getCloudStateController() != nullptr)
            filter.text = main->getCloudStateController()->getCredentialsString();
    // Comes last because it adjusts the filter for the factory folder after the user's choices
    // have been copied in.
    filter.applyCategoryKind (getFactoryFolderMode());
    return filter;
}

bool DirectoryCapturesViewController::passesFilter (const SearchCaptureFilter& filter, const ModelNode& capture)
{
    // The tests are joined by "and": a capture must match the version, then one of the chosen
    // types if there are any, then the author if a text is set. The author must be equal as a
    // whole, not just contain the text.
    if (! filter.matchesVersion (integer (&capture, "version")))
        return false;
    if (filter.hasTypeFilter() && ! filter.matchesType (textOf (&capture, "type")))
        return false;
    return filter.text.isEmpty() || filter.text == textOf (&capture, "author");
}

void DirectoryCapturesViewController::rebuildCellModels()
{
    // The old indices are dropped first, since items that the filter now hides would otherwise
    // keep a stale row number.
    itemIndexByModel.clear();
    const auto filter = buildCaptureFilter();
    auto items = getItemModels();
    // Filtering comes before sorting, so only the captures that are kept get sorted. Null items
    // are dropped here too, but only while the filter is active.
    if (filter.isActive())
    {
        Items kept;
        for (const auto& item : items)
            if (item != nullptr && passesFilter (filter, *item))
                kept.push_back (item);
        items = std::move (kept);
    }
    cellModels = sortCellModels (items);
    // The index is the position after sorting, the same one the list uses as row, so this must
    // follow sortCellModels. The capture in the third row is stored with 2.
    for (size_t i = 0; i < cellModels.size(); ++i)
        itemIndexByModel[cellModels[i].item] = (int) i;
}

bool DirectoryCapturesViewController::isFilterActive()
{
    // Goes by the finished filter, so what applyCategoryKind did for the current folder counts
    // too, not just the stored properties.
    const auto filter = buildCaptureFilter();
    return filter.version != 0 || filter.hasTypeFilter() || filter.text.isNotEmpty();
}

void DirectoryCapturesViewController::clearFilter()
{
    auto browser = getDirectoryBrowserModel();
    if (browser == nullptr)
        return;
    // The version and the flags are reset in one transaction, so they belong to a single change
    // rather than one change for each property.
    velmo::mvc::ModelTransaction transaction;
    browser->resetProperty ("captureFilterVersion", &transaction);
    for (const auto& name : captureFilterPropertyNames)
        browser->resetProperty (name, &transaction);
    // The changes must be carried out before the notification goes out, so that its receivers read
    // the cleared filter. The name is the one the filter window posts after "Apply".
    transaction.perform();
    velmo::mvc::Notification updated;
    updated.setName ("captureFilterUpdatedNotification");
    sendNotification (updated);
}

void DirectoryCapturesViewController::showFilterWindow() { DirectoryModals::Captures::showFilterCapturesModal (*this); }

//==============================================================================
// Item actions.
void DirectoryCapturesViewController::auditionCapture (const std::shared_ptr<ModelNode>& capture)
{
    // Without the main state or a capture nothing happens. The task gets a raw pointer and runs
    // within this statement, while the caller's shared pointer keeps the capture alive.
    if (auto* main = getMainState(); main != nullptr && capture != nullptr)
        AuditionCaptureOnGridTask (main, capture.get()).execute();
}

void DirectoryCapturesViewController::runUpload (std::vector<DirectoryUtils::FolderModelPair> pairs)
{
    // Pasting, the upload command and drops on the cloud all end here, each with pairs of source
    // folder and capture. The selected paths are read at the moment of the upload.
    if (auto* main = getMainState())
        UploadCapturesTask (main, std::move (pairs), getDirectoryBrowserSelectedPaths()).execute();
}

void DirectoryCapturesViewController::sendNoSpaceNotification()
{
    velmo::mvc::Notification full;
    full.setName ("createNewCaptureNoSpaceNotification");
    sendNotification (full);
}

void DirectoryCapturesViewController::activateItem (const juce::var&)
{
    // The argument is not used: the selection decides which capture is auditioned, and the base
    // class calls back with it.
    auditionSingleSelectedItem ([this] (const std::shared_ptr<ModelNode>& item) { auditionCapture (item); });
}

void DirectoryCapturesViewController::copySelectedItems() { copySelectionToClipboard (false); }

void DirectoryCapturesViewController::cutSelectedItems()
{
    // Cutting works in the user's local folders alone. Elsewhere the call does nothing, and does
    // not fall back to a copy.
    if (isSelectedFolderLocalUser())
        copySelectionToClipboard (true);
}

void DirectoryCapturesViewController::moveSelectedToFolder()
{
    auto directory = getMainSubModel ("directory");
    const auto key = textOf (directory.get(), "vcSavingDestination");
    // The selection is taken before the move because the move can change what the folder lists,
    // and the toast needs the count from before.
    const auto selected = getSelectedCellModels();
    // The toast appears only after a successful move; a lack of space has its own notification.
    if (moveItemsToFolder (selected, key))
        showItemsMovedToast (key, (int) selected.size());
}

bool DirectoryCapturesViewController::moveItemsToFolder (const Items& models, const juce::String& folderKey)
{
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    if (models.empty() || directory == nullptr || queries == nullptr)
        return false;
    // The library needs room for every moved capture, not only the first.
    if (! directory->getLimitsState().getSection (*queries).canAddItemsToFolderKey (folderKey, (int) models.size()))
    {
        sendNoSpaceNotification();
        return false;
    }
    auto destination = directory->getVCsFolder (folderKey);
    auto* consumed = getSectionClipboard (1);
    if (destination == nullptr || consumed == nullptr)
        return false;
    // The move is played as a drag: the models and their source folder key go to clipboard 1,
    // which is then pasted at the destination. Both steps must stay in this order. Method 2 is
    // also what a drop without Alt uses.
    consumed->dragItems (models, getSelectedFolderKey());
    return consumed->pasteWithMethod (destination, 2);
}

void DirectoryCapturesViewController::showItemsMovedToast (const juce::String& folderKey, int count)
{
    auto* directory = getDirectoryState();
    auto folder = directory != nullptr ? directory->getVCsFolder (folderKey) : nullptr;
    // A count of 1 gives "1 Velmo Capture moved to " and a count of 3 gives "3 Velmo Captures
    // moved to ", each followed by the folder's name.
    const auto message = juce::String (count) + (count == 1 ? " Velmo Capture moved to " : " Velmo Captures moved to ") + textOf (folder.get(), "folderName");
    velmo::mvc::ToastMessageBuilder toast;
    toast.withTitle ("Directory").withMessage (message);
    velmo::mvc::Notification notification;
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast)));
    sendNotification (notification);
}

void DirectoryCapturesViewController::pasteItems()
{
    // A cloud folder cannot be filled by the clipboard's own paste here: the captures have to go
    // through the upload task instead.
    if (isCloudFolder())
        uploadClipboardToCloud();
    else
        pasteClipboardIntoFolder (getSelectedCapturesFolder());
}

void DirectoryCapturesViewController::uploadClipboardToCloud()
{
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    auto* retained = getSectionClipboard (0);
    if (directory == nullptr || queries == nullptr || retained == nullptr || directory->getActiveDirectoryModel() == nullptr)
        return;
    // The clipboard holds just the key of the source folder, so the folder is looked up again in
    // the active directory. If it is no longer there, nothing is uploaded.
    auto source = DirectoryTraverser::findFolder (retained->getSourceFolderKey(), directory->getActiveDirectoryModel()->getSubModel (queries->getSectionId()));
    if (source == nullptr)
        return;
    std::vector<DirectoryUtils::FolderModelPair> pairs;
    // Factory captures and those already in the cloud are skipped. Of four copied captures with
    // one factory capture among them, three are uploaded.
    for (const auto& model : retained->getCopiedFileModels())
        if (model != nullptr && ! flagOf (model.get(), "isFactory") && ! flagOf (model.get(), "isCloud"))
            pairs.push_back ({ source, model });
    // When each copied capture was skipped, no upload task is started.
    if (! pairs.empty())
        runUpload (std::move (pairs));
}

void DirectoryCapturesViewController::downloadSelectedItems()
{
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    if (directory != nullptr && queries != nullptr)
        directory->getCloudTransferState().getSectionState (*queries).downloadModels (getSelectedCellModels(), {}, {});
    // The selection is cleared after the models have been handed to the download, which reads them
    // from that same selection.
    clearSelectedPaths();
}

void DirectoryCapturesViewController::uploadSelectedItems()
{
    // Each selected capture comes from the folder on display, so one folder serves for all pairs.
    auto folder = getSelectedCapturesFolder();
    std::vector<DirectoryUtils::FolderModelPair> pairs;
    for (const auto& model : getSelectedCellModels())
        pairs.push_back ({ folder, model });
    runUpload (std::move (pairs));
}

//==============================================================================
// The list's data.
size_t DirectoryCapturesViewController::getNumSections (NavigationList&) { return 1; }

// The list has a single section, and a null header leaves it without a heading.
std::unique_ptr<velmo::layout::ListCell> DirectoryCapturesViewController::getSectionHeader (NavigationList&, size_t) { return nullptr; }

// Counts the rows after filtering, so a row index is valid for cellModels only until the next
// rebuildCellModels.
size_t DirectoryCapturesViewController::getNumRows (NavigationList&, size_t) { return cellModels.size(); }

std::unique_ptr<velmo::layout::ListCell> DirectoryCapturesViewController::getCell (NavigationList&, const IndexPath& path)
{
    // The base class builds the row and calls back for the parts that differ for captures:
    // auditioning, the drag callbacks and the cell controller. The callbacks capture this
    // controller, so the cells must not outlive it.
    return makeItemRowCell (
        path, "directoryCaptureCellView.xml", 48, [this] (const std::shared_ptr<ModelNode>& item) { auditionCapture (item); },
        [this] (layout::DirectoryCell& cell, size_t index) { installCellCallbacks (cell, index); },
        [this] (layout::DirectoryCell* cell, const std::shared_ptr<ModelNode>& item, size_t index)
        { return std::make_shared<CaptureCellController> (cell, item, this, (juce::uint64) index, false); });
}

//==============================================================================
// Dragging.
void DirectoryCapturesViewController::installCellCallbacks (layout::DirectoryCell& cell, size_t index)
{
    // The folder type is worked out when the callback runs, not when the cell is made. A folder
    // that is neither cloud, downloads nor factory counts as "localUser".
    installRowDragCallbacks (
        cell, index,
        [this]() -> juce::String
        { return isCloudFolder() ? "cloud" : isDownloadsFolder() ? "downloads" : isSelectedFolderLocalFactory() ? "localFactory" : "localUser"; },
        "Velmo Captures", [this] { return getSelectedCapturesFolder(); }, [this] (const juce::var& description) { return createDragImage (description); });
}

DirectorySectionViewControllerBase::RowDragAction DirectoryCapturesViewController::getDragAction (const DirectoryDragAndDropData& data)
{
    // Drag data without a source folder falls back to the selected one. The temporary shared
    // pointer lives to the end of the statement, long enough for its raw pointer to be read.
    const auto sourceKey = textOf (data.sourceFolder != nullptr ? data.sourceFolder.get() : getSelectedCapturesFolder().get(), "folderKey");
    const bool fromRoot = sourceKey == "local_vc_root";
    bool fromFactory = sourceKey == "1_f" || sourceKey == "2_f";
    RowDragAction action;
    // From a user folder below the root the word is "Move", or "Copy" while Alt is held. From the
    // root or a top factory folder it is "Copy" with or without Alt.
    action.word = fromRoot || fromFactory || altHeld() ? "Copy" : "Move";
    if (flagOf (data.item.get(), "isCloud") || flagOf (data.item.get(), "isDownloads"))
    {
        action.word = "Download";
        // Reuses the flag to pick the smaller width below: a cloud capture gives "Download" at
        // 700, while a move from a user folder gives 864.
        fromFactory = true;
    }
    action.width = fromRoot || fromFactory ? 700 : 864;
    // The hint about the Alt key is wanted only for "Move", the one word that Alt would change.
    action.optionHint = action.word == "Move";
    return action;
}

juce::Image DirectoryCapturesViewController::createDragImage (const juce::var& description)
{
    return drawRowDragImage (description, [this] (const DirectoryDragAndDropData& data) { return getDragAction (data); });
}

//==============================================================================
// Dropping.
void DirectoryCapturesViewController::performSetupDragAndDropTarget()
{
    auto target = findIn<layout::DragAndDropTargetView> (*this, "capturesDragTarget");
    if (target == nullptr)
        return;
    // The downloads folder takes no drops. The test runs for each query, so it follows a change of
    // folder without setting up the target again.
    target->isInterestedCallback = [this] (const layout::DragAndDropTargetView&, const juce::var&) { return ! isDownloadsFolder(); };
    target->itemDroppedCallback = [this] (const layout::DragAndDropTargetView&, const juce::var& description)
    {
        // The target is the folder selected at the moment of the drop, not the one from when the
        // target was set up.
        performDragAndDrop (textOf (getDirectoryBrowserModel().get(), "selectedCaptureItem"), description);
        if (auto* main = getMainModel())
            main->set ("dragAndDropActive", false);
    };
}

void DirectoryCapturesViewController::performDragAndDrop (const juce::String& folderKey, const juce::var& description)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    if (data == nullptr || directory == nullptr || queries == nullptr)
        return;
    // The target is resolved from the key and the drag data together, and a drop without a usable
    // target ends here.
    auto target = findDropTargetFolder (folderKey, *data);
    if (target == nullptr)
        return;
    // The dragged item stands for the whole drag: its flags decide the route, while the captures
    // themselves come from clipboard 1.
    const bool fromRemote = flagOf (data->item.get(), "isCloud") || flagOf (data->item.get(), "isDownloads");
    const auto targetType = textOf (target.get(), "folderType");
    // The space check is for captures that come from the cloud or Downloads into a user folder. It
    // stands before the clipboard is taken, so a refused drop leaves the clipboard as it was.
    if (fromRemote && targetType == "localUser" && ! directory->getLimitsState().getSection (*queries).canFolderHold (target, 1))
    {
        sendNoSpaceNotification();
        return;
    }
    auto* consumed = getSectionClipboard (1);
    if (consumed == nullptr)
        return;
    // The type of the target is tested before the origin of the item, so a drop on a cloud folder
    // goes to the upload whatever was dragged.
    if (targetType == "cloud")
    {
        std::vector<DirectoryUtils::FolderModelPair> pairs;
        for (const auto& model : consumed->takeCopiedFileModels())
            pairs.push_back ({ data->sourceFolder, model });
        runUpload (std::move (pairs));
    }
    else if (flagOf (data->item.get(), "isCloud"))
    {
        // The captures are taken from the clipboard only when the target is writable; otherwise
        // the drop has no effect.
        if (DirectoryClipboardsState::isWritableFolder (target))
            directory->getCloudTransferState().getSectionState (*queries).downloadModels (consumed->takeCopiedFileModels(), textOf (target.get(), "folderKey"), {});
    }
    else
    {
        // Drops between local folders land here, and so do captures from Downloads, since just
        // "isCloud" leads to the branch above. Alt is read at the drop: held it gives method 1,
        // otherwise method 2.
        consumed->pasteWithMethod (target, altHeld() ? 1 : 2);
    }
}
} // namespace velmo::malvor::common
