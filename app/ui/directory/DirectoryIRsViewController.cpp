/*
 * Shows the impulse response section of the directory. The folder named by the browser model's
 * "selectedIRItem" decides the rows, the header texts, the wording of a drag and where a paste or
 * import goes. A change of that property reloads the section, while items entering or leaving the
 * local root folder only refresh the header. Files from the chooser and from the drop zone meet in
 * handOverAudioFiles, which opens a modal window and then sends the paths with a folder key.
 * Dropped rows are taken from clipboard 1 and end either in a cloud download or in a paste. The
 * models are looked up again in each method and may be null, in which case the methods here mostly
 * do nothing.
 */
#include "app/ui/directory/DirectoryIRsViewController.h"

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/AuditionIrOnGridTask.h"
#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionCloudTransferState.h"
#include "app/state/DirectorySectionLimitsState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/IRCellController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DragAndDropTargetView.h"
#include "app/ui/shell/MainViewController.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
using velmo::IndexPath;
using velmo::layout::NavigationList;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;

namespace
{
const juce::String irsTreeRoot { "/treeRoot/IMPULSE RESPONSES/" };
// Serves as the import key when no folder gives one, and tells getDragAction that a row comes from
// the library root. showDeleteIRsModal compares with the same text written out, so the two must
// change together.
const juce::String localIrRoot { "local_ir_root" };
// Used for the text of the slots label alone. The checks for room ask the limits state, so a new
// number here changes what is displayed and not what is admitted.
constexpr int cloudIrLimit = 2048;

// Reads the keys at the moment of the call. The drag image and the drop each ask for themselves,
// so pressing or releasing Alt in between changes the outcome.
bool altHeld() { return DirectorySectionViewControllerBase::getModifiers().isAltDown(); }

// Gives null while the view is not loaded, so callers need one null check for both an unloaded
// view and an absent component.
template <typename T>
std::shared_ptr<T> findIn (velmo::mvc::ViewController& controller, const char* name)
{
    return controller.isViewLoaded() ? controller.getView()->getTree()->getComponent<T> (name) : nullptr;
}
} // namespace

//==============================================================================
DirectoryIRsViewController::~DirectoryIRsViewController() = default;

//==============================================================================
// The folder and what it lists.
std::shared_ptr<ModelNode> DirectoryIRsViewController::getSelectedIRFolder() { return findSelectedFolder ("selectedIRItem", irsTreeRoot); }

std::shared_ptr<ModelNode> DirectoryIRsViewController::getCurrentFolder() { return getSelectedIRFolder(); }

bool DirectoryIRsViewController::isSelectedFolderLocalUser() { return currentFolderTypeIs ("localUser"); }
bool DirectoryIRsViewController::isCloudFolder() { return currentFolderTypeIs ("cloud"); }

// Resolved from the selected folder on each call, so the rows follow "selectedIRItem" without a
// folder being remembered here.
DirectorySectionViewControllerBase::Items DirectoryIRsViewController::getItemModels() { return resolveFolderItems (getSelectedIRFolder()); }

juce::StringArray DirectoryIRsViewController::getObservedItemProperties() { return { "name", "date", "key", "isFavorite" }; }

juce::String DirectoryIRsViewController::getSortModePropertyName() { return "sortModeIRs"; }

// The pointer is borrowed from the directory state and is null without one. Callers test it before
// using it as the key to a section's limits or transfer state.
IFileTypeInfoProvider* DirectoryIRsViewController::getDirectoryQueries()
{
    auto* directory = getDirectoryState();
    return directory != nullptr ? directory->getIRsInfoProvider() : nullptr;
}

// Asks whether one more IR fits into the local root folder, whichever folder is selected, because
// local slots are counted at the root. An absent state or root counts as not full.
bool DirectoryIRsViewController::isFolderFull()
{
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    if (directory == nullptr || queries == nullptr)
        return false;
    auto root = directory->getLocalIRsRootFolder();
    return root != nullptr && ! directory->getLimitsState().getSection (*queries).canFolderHold (root, 1);
}

// The texts depend on the folder's type at the time of the call, so they need setting again once
// another folder is selected.
void DirectoryIRsViewController::updateEmptyState()
{
    if (! isViewLoaded())
        return;
    if (isCloudFolder())
        setEmptyStateTexts ("No Cloud Impulse Responses", "Impulse Responses you upload to the Cloud will show up here.");
    else
        setEmptyStateTexts ("No Impulse Responses", "Impulse Responses you add here will be available on your DEVICE_NAME.");
}

//==============================================================================
// The model connection and the header.
void DirectoryIRsViewController::registerActions()
{
    DirectorySectionViewControllerBase::registerActions();
    registerAction ("browseForIRs", [this] (const ActionArguments&) { browseForIRs(); });
}

// The base class goes first. The drop zone then starts each appearance in state 0, its normal
// look, gets its callbacks, and has the device name put into its tooltip.
void DirectoryIRsViewController::viewWillAppear()
{
    DirectorySectionViewControllerBase::viewWillAppear();
    setDropZoneState (0);
    setupIRDragAndDrop();
    updateDropTargetTooltip();
}

// Besides what the base class observes, two things are watched: the selected folder, which changes
// the whole list, and the local root's items, which change only the header's count.
void DirectoryIRsViewController::connectToModel()
{
    DirectorySectionViewControllerBase::connectToModel();
    if (getMainModel() == nullptr)
        return;
    observeDragTargetVisibility ("irsDragTarget");
    if (auto browser = getDirectoryBrowserModel())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedIRItem" }, [this] { reloadSection(); }));
    if (auto* directory = getDirectoryState())
        if (auto root = directory->getLocalIRsRootFolder())
        {
            // The root is observed, not the selected folder, because the local slots label is
            // worked out from the root. An IR added while another folder is open therefore still
            // updates the count.
            ModelObservation items;
            items.node = root;
            items.onItemAdded = [this] (int) { updateSectionHeader(); };
            items.onItemRemoved = [this] (int) { updateSectionHeader(); };
            registerNodeObserver (items, false);
        }
}

void DirectoryIRsViewController::updateListHeader()
{
    DirectorySectionViewControllerBase::updateListHeader();
    updateSectionHeader();
}

// Sets every text that differs between the cloud and the local folders, so it must run after a
// folder change as well as after a change in the number of IRs.
void DirectoryIRsViewController::updateSectionHeader()
{
    if (! isViewLoaded())
        return;
    const bool cloud = isCloudFolder();
    if (auto title = findIn<velmo::layout::TextLabel> (*this, "irWizardTitle"))
        title->setText (cloud ? "Cloud Impulse Responses" : "Impulse Responses Library", juce::dontSendNotification);
    updateSlotsLabel();
    if (auto target = findIn<velmo::layout::DragAndDropFileTarget> (*this, "dragAndDropIRAudioFiles"))
    {
        auto* main = getMainModel();
        auto version = main != nullptr ? main->getSubModel ("version") : nullptr;
        // The tooltip is built from the full text each time, so the DEVICE_NAME placeholder is
        // there to be replaced even after the cloud text was shown. The cloud text holds no
        // placeholder and is set as it stands.
        target->setTooltip (cloud ? "Upload Impulse Responses directly to the Cloud to sync IRs across multiple Pentar Malvor devices. Once "
                                    "downloaded to a device, the Impulse Responses will be available via IR Loader and Cab blocks."
                                  : replaceDeviceName ("Impulse Responses you add here will be available on your DEVICE_NAME. Double-click "
                                                       "an IR to load it onto The Grid.",
                                                       version.get()));
    }
    setDropZoneState (0);
}

// Counts two different things. In the cloud it is the items of the selected folder, so 12 of them
// read "12/2048 cloud IRs"; elsewhere the label is worked out from the local root, whichever local
// folder is open. Without a folder that is a collection the label keeps its last text.
void DirectoryIRsViewController::updateSlotsLabel()
{
    auto label = findIn<velmo::layout::TextLabel> (*this, "slotsLabel");
    auto folder = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (getSelectedIRFolder());
    if (label == nullptr || folder == nullptr)
        return;
    if (isCloudFolder())
    {
        label->setText (juce::String ((int) folder->getNumItems()) + "/" + juce::String (cloudIrLimit) + " cloud IRs", juce::dontSendNotification);
        return;
    }
    if (auto* directory = getDirectoryState())
        updateSlotsAvailableLabel (*label, directory->getLocalIRsRootFolder());
}

//==============================================================================
// Importing audio files.
bool DirectoryIRsViewController::acceptsAudioFiles (const juce::StringArray& paths) const
{
    juce::StringArray extensions;
    // Dropping the asterisks turns "*.wav;*.aiff" into ".wav;.aiff", which splits into ".wav" and
    // ".aiff". The dots stay, because the extension cut from each name below starts with its dot.
    extensions.addTokens (irAudioFileWildcard.removeCharacters ("*"), irAudioFileWildcardSeparator, "'");
    if (paths.isEmpty())
        return false;
    // A single unsuitable path refuses the whole set, so a mixed drop is never imported in part.
    for (const auto& path : paths)
    {
        // Only the name is looked at, not the disk. Taking the file name first keeps a dot in a
        // parent folder out of the search: "/takes.old/room" has no extension, while "room.v2.wav"
        // gives ".wav" from its last dot.
        const auto name = juce::File::createFileWithoutCheckingPath (path).getFileName();
        const auto dot = name.lastIndexOfChar ('.');
        const auto extension = dot < 0 ? juce::String() : name.substring (dot);
        if (! extensions.contains (extension, false))
            return false;
    }
    return true;
}

// An empty key stands for no usable selection and falls back to the library root, so the
// notification always carries a destination.
juce::String DirectoryIRsViewController::getImportFolderKey()
{
    const auto key = textOf (getSelectedIRFolder().get(), "folderKey");
    return key.isEmpty() ? localIrRoot : key;
}

void DirectoryIRsViewController::handOverAudioFiles (const juce::StringArray& paths)
{
    // The window is created before the notification goes out, since it is the window that is meant
    // to take the files. Without a root view controller no window opens, yet the notification is
    // still sent.
    if (auto* root = getManager().getRootViewController().get())
        root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                    .attachedToRoot()
                                    .withDefinition ("directoryIRLoadingWindowViewController.xml")
                                    .withName ("directoryIRLoadingWindowView")
                                    .asModal());
    setDropZoneState (0);
    // The paths stay a list: a file name may hold ";" or quotes.
    juce::Array<juce::var> files;
    for (const auto& path : paths)
        files.add (path);
    // The receiver gets two elements by position: the list of paths, then the folder key. Wrapping
    // the list in a var of its own keeps it as one nested element, so two files give [[first,
    // second], key] and not three values in a row.
    juce::Array<juce::var> payload;
    payload.add (juce::var (files));
    payload.add (getImportFolderKey());
    velmo::mvc::Notification notification;
    notification.setName ("irFileListReadyToWorkNotification").setData (juce::var (payload));
    sendNotification (notification);
}

// The chooser filters with the same wildcard from which the drop check derives its extensions, so
// both entrances follow a change to that one constant.
void DirectoryIRsViewController::browseForIRs()
{
    IFileChooser::Request request;
    request.title = "Select IR files to load...";
    request.startFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    request.patterns = irAudioFileWildcard;
    request.multiple = true;
    chooseFiles (request, [this] (const juce::StringArray& paths) { handOverAudioFiles (paths); });
}

// Needs a loaded view, as the target is looked up in its tree; before that it does nothing. The
// first callback decides whether a drag is accepted, the second receives the files.
void DirectoryIRsViewController::setupIRDragAndDrop()
{
    auto target = findIn<velmo::layout::DragAndDropFileTarget> (*this, "dragAndDropIRAudioFiles");
    if (target == nullptr)
        return;
    installFileDropZone (*target, [this] (const juce::StringArray& paths) { return acceptsAudioFiles (paths); },
                         [this] (const juce::StringArray& paths) { handOverAudioFiles (paths); });
}

// Works on the tooltip the target already has, replacing the placeholder in place.
// updateSectionHeader instead writes the whole text anew.
void DirectoryIRsViewController::updateDropTargetTooltip()
{
    auto target = findIn<velmo::layout::DragAndDropFileTarget> (*this, "dragAndDropIRAudioFiles");
    auto* main = getMainModel();
    if (target == nullptr || main == nullptr)
        return;
    auto version = main->getSubModel ("version");
    target->setTooltip (replaceDeviceName (target->getTooltip(), version.get()));
}

//==============================================================================
// Item actions.
void DirectoryIRsViewController::auditionIr (const std::shared_ptr<ModelNode>& ir)
{
    if (auto* main = getMainState(); main != nullptr && ir != nullptr)
        AuditionIrOnGridTask (main, ir.get()).execute();
}

// The payload is ignored: what is auditioned comes from the selection, and only when it is a
// single item.
void DirectoryIRsViewController::activateItem (const juce::var&)
{
    auditionSingleSelectedItem ([this] (const std::shared_ptr<ModelNode>& item) { auditionIr (item); });
}

void DirectoryIRsViewController::copySelectedItems() { copySelectionToClipboard (false); }

void DirectoryIRsViewController::cutSelectedItems()
{
    // Cutting is limited to user folders, the same condition under which the context menu offers
    // Cut. Elsewhere the command has no effect and the clipboard keeps its contents.
    if (isSelectedFolderLocalUser())
        copySelectionToClipboard (true);
}

void DirectoryIRsViewController::pasteItems() { pasteClipboardIntoFolder (getSelectedIRFolder()); }

// No destination folder is named here, unlike a drop, which passes its target's key. The selection
// is cleared only when the transfer state accepts the models, so a refused download leaves it in
// place for another try.
void DirectoryIRsViewController::downloadSelectedItems()
{
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    if (directory != nullptr && queries != nullptr
        && directory->getCloudTransferState().getSectionState (*queries).downloadModels (getSelectedCellModels(), {}, {}))
        clearSelectedPaths();
}

//==============================================================================
// The list's data.
size_t DirectoryIRsViewController::getNumSections (NavigationList&) { return 1; }

std::unique_ptr<velmo::layout::ListCell> DirectoryIRsViewController::getSectionHeader (NavigationList&, size_t) { return nullptr; }

size_t DirectoryIRsViewController::getNumRows (NavigationList&, size_t) { return cellModels.size(); }

// The shared row builder is given what is particular to an IR row: auditioning the item, the drag
// callbacks of the cell, and the controller that ties the cell to its item and index.
std::unique_ptr<velmo::layout::ListCell> DirectoryIRsViewController::getCell (NavigationList&, const IndexPath& path)
{
    return makeItemRowCell (
        path, "directoryIRCellView.xml", 32, [this] (const std::shared_ptr<ModelNode>& item) { auditionIr (item); },
        [this] (layout::DirectoryCell& cell, size_t index) { installCellCallbacks (cell, index); },
        [this] (layout::DirectoryCell* cell, const std::shared_ptr<ModelNode>& item, size_t index)
        { return std::make_shared<IRCellController> (cell, item, this, (juce::uint64) index, false); });
}

//==============================================================================
// Dragging.
void DirectoryIRsViewController::installCellCallbacks (layout::DirectoryCell& cell, size_t index)
{
    installRowDragCallbacks (
        cell, index, [this]() -> juce::String { return isCloudFolder() ? "cloud" : "localUser"; }, "Impulse Responses",
        [this] { return getSelectedIRFolder(); }, [this] (const juce::var& description) { return createDragImage (description); });
}

// Chooses the words on the drag image. A local IR from a user folder gives "Move" with the Alt
// hint; with Alt held it gives "Copy" without the hint, still 864 wide. From the root it is "Copy"
// at 700.
DirectorySectionViewControllerBase::RowDragAction DirectoryIRsViewController::getDragAction (const DirectoryDragAndDropData& data)
{
    const bool fromRoot = textOf (getSelectedIRFolder().get(), "folderKey") == localIrRoot;
    RowDragAction action;
    action.word = fromRoot || altHeld() ? "Copy" : "Move";
    // Comes after the choice between copy and move because it overrides both: a cloud item reads
    // "Download" whatever Alt or the folder says, and the width and hint below depend on the final
    // word.
    if (flagOf (data.item.get(), "isCloud"))
        action.word = "Download";
    action.width = fromRoot || action.word == "Download" ? 700 : 864;
    action.optionHint = action.word == "Move";
    return action;
}

juce::Image DirectoryIRsViewController::createDragImage (const juce::var& description)
{
    return drawRowDragImage (description, [this] (const DirectoryDragAndDropData& data) { return getDragAction (data); });
}

//==============================================================================
// Dropping.
void DirectoryIRsViewController::performSetupDragAndDropTarget()
{
    auto target = findIn<layout::DragAndDropTargetView> (*this, "irsDragTarget");
    if (target == nullptr)
        return;
    // Interest is shown in every drag; foreign descriptions are sorted out at the drop, where they
    // yield no drag data and performDragAndDrop returns.
    target->isInterestedCallback = [] (const layout::DragAndDropTargetView&, const juce::var&) { return true; };
    target->itemDroppedCallback = [this] (const layout::DragAndDropTargetView&, const juce::var& description)
    {
        // The key is read when the drop happens, so the callback stays right after another folder
        // is selected.
        performDragAndDrop (textOf (getDirectoryBrowserModel().get(), "selectedIRItem"), description);
    };
}

// The key may name a folder other than the open one. All lookups are settled before anything is
// taken from the clipboard, so an early return changes nothing.
void DirectoryIRsViewController::performDragAndDrop (const juce::String& folderKey, const juce::var& description)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    auto* directory = getDirectoryState();
    auto* queries = getDirectoryQueries();
    if (data == nullptr || directory == nullptr || queries == nullptr)
        return;
    auto target = findDropTargetFolder (folderKey, *data);
    if (target == nullptr)
        return;
    // Drags use clipboard 1, while the menu's Copy and Cut use clipboard 0, so dragging a row does
    // not replace what was copied.
    auto* consumed = getSectionClipboard (1);
    if (consumed == nullptr)
        return;
    if (flagOf (data->item.get(), "isCloud"))
    {
        if (! DirectoryClipboardsState::isWritableFolder (target))
            return;
        // Tested before the models are taken from the clipboard, so a full folder ends in the
        // notification alone, with the selection untouched.
        if (! directory->getLimitsState().getSection (*queries).canFolderHold (target, 1))
        {
            velmo::mvc::Notification full;
            full.setName ("downloadImportIRNoSpaceNotification");
            sendNotification (full);
            return;
        }
        if (directory->getCloudTransferState().getSectionState (*queries).downloadModels (consumed->takeCopiedFileModels(),
                                                                                           textOf (target.get(), "folderKey"), {}))
            clearSelectedPaths();
        return;
    }
    // Alt is read again at the drop: held, it picks method 1, otherwise method 2.
    consumed->pasteWithMethod (target, altHeld() ? 1 : 2);
}
} // namespace velmo::malvor::common
