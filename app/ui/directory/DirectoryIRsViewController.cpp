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
const juce::String localIrRoot { "local_ir_root" };
constexpr int cloudIrLimit = 2048;

bool flag (const ModelNode* node, const char* name) { return node != nullptr && node->hasProperty (name) && node->get<bool> (name); }
juce::String text (const ModelNode* node, const char* name) { return node != nullptr && node->hasProperty (name) ? node->get (name).toString() : juce::String(); }
bool altHeld() { return DirectorySectionViewControllerBase::getModifiers().isAltDown(); }

DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

template <typename T>
std::shared_ptr<T> findIn (velmo::mvc::ViewController& controller, const char* name)
{
    return controller.isViewLoaded() ? controller.getView()->getTree()->getComponent<T> (name) : nullptr;
}
} // namespace

//==============================================================================
DirectoryIRsViewController::DirectoryIRsViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                        const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : DirectorySectionViewControllerBase (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

DirectoryIRsViewController::DirectoryIRsViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                        const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : DirectorySectionViewControllerBase (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
}

DirectoryIRsViewController::~DirectoryIRsViewController() = default;

//==============================================================================
// The folder and what it lists.
std::shared_ptr<ModelNode> DirectoryIRsViewController::getSelectedIRFolder()
{
    auto browser = getDirectoryBrowserModel();
    auto directory = getMainSubModel ("directory");
    if (browser == nullptr || directory == nullptr)
        return nullptr;
    const auto key = text (browser.get(), "selectedIRItem");
    if (! key.startsWith (irsTreeRoot))
        return nullptr;
    return DirectoryTraverser::findFolderByKey (directory.get(), key);
}

std::shared_ptr<ModelNode> DirectoryIRsViewController::getCurrentFolder() { return getSelectedIRFolder(); }

std::shared_ptr<ListModelNode> DirectoryIRsViewController::getObservedListModel()
{
    return std::dynamic_pointer_cast<ListModelNode> (getSelectedIRFolder());
}

bool DirectoryIRsViewController::folderTypeIs (const char* type)
{
    auto folder = getSelectedIRFolder();
    return folder != nullptr && text (folder.get(), "folderType") == type;
}

bool DirectoryIRsViewController::isSelectedFolderLocalUser() { return folderTypeIs ("localUser"); }
bool DirectoryIRsViewController::isCloudFolder() { return folderTypeIs ("cloud"); }

DirectorySectionViewControllerBase::Items DirectoryIRsViewController::getItemModels()
{
    auto folder = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (getSelectedIRFolder());
    auto* directory = directoryState();
    if (folder == nullptr)
        return {};
    auto items = folder->getItems();
    if (directory != nullptr)
        for (auto& item : items)
            item = directory->resolveReference (item);
    return items;
}

juce::StringArray DirectoryIRsViewController::getObservedItemProperties() { return { "name", "date", "key", "isFavorite" }; }

juce::String DirectoryIRsViewController::getSortModePropertyName() { return "sortModeIRs"; }

IFileTypeInfoProvider* DirectoryIRsViewController::getDirectoryQueries()
{
    auto* directory = directoryState();
    return directory != nullptr ? directory->getIRsInfoProvider() : nullptr;
}

bool DirectoryIRsViewController::isFolderFull()
{
    auto* directory = directoryState();
    auto* queries = getDirectoryQueries();
    if (directory == nullptr || queries == nullptr)
        return false;
    auto root = directory->getLocalIRsRootFolder();
    return root != nullptr && ! directory->getLimitsState().getSection (*queries).canFolderHold (root, 1);
}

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

void DirectoryIRsViewController::viewWillAppear()
{
    DirectorySectionViewControllerBase::viewWillAppear();
    setDropZoneState (0);
    setupIRDragAndDrop();
    updateDropTargetTooltip();
}

void DirectoryIRsViewController::connectToModel()
{
    DirectorySectionViewControllerBase::connectToModel();
    auto* main = getMainModel();
    if (main == nullptr)
        return;
    registerPropertyObserver (ModelObservation::ofProperties (*main, { "dragAndDropActive" }, [this]
    {
        auto* model = getMainModel();
        setComponentVisible ("irsDragTarget", model != nullptr && model->get<bool> ("dragAndDropActive"));
    }));
    if (auto browser = getDirectoryBrowserModel())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedIRItem" }, [this] { reloadSection(); }));
    if (auto* directory = directoryState())
        if (auto root = directory->getLocalIRsRootFolder())
        {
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
        target->setTooltip (cloud ? "Upload Impulse Responses directly to the Cloud to sync IRs across multiple Pentar Malvor devices. Once "
                                    "downloaded to a device, the Impulse Responses will be available via IR Loader and Cab blocks."
                                  : replaceDeviceName ("Impulse Responses you add here will be available on your DEVICE_NAME. Double-click "
                                                       "an IR to load it onto The Grid.",
                                                       version.get()));
    }
    setDropZoneState (0);
}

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
    if (auto* directory = directoryState())
        setSlotsAvailableText (*label, directory->getLocalIRsRootFolder());
}

//==============================================================================
// Importing audio files.
bool DirectoryIRsViewController::acceptsAudioFiles (const juce::StringArray& paths) const
{
    juce::StringArray extensions;
    extensions.addTokens (irAudioFileWildcard.removeCharacters ("*"), irAudioFileWildcardSeparator, "'");
    if (paths.isEmpty())
        return false;
    for (const auto& path : paths)
    {
        const auto name = juce::File::createFileWithoutCheckingPath (path).getFileName();
        const auto dot = name.lastIndexOfChar ('.');
        const auto extension = dot < 0 ? juce::String() : name.substring (dot);
        if (! extensions.contains (extension, false))
            return false;
    }
    return true;
}

juce::String DirectoryIRsViewController::getImportFolderKey()
{
    const auto key = text (getSelectedIRFolder().get(), "folderKey");
    return key.isEmpty() ? localIrRoot : key;
}

void DirectoryIRsViewController::handOverAudioFiles (const juce::StringArray& paths)
{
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
    juce::Array<juce::var> payload;
    payload.add (juce::var (files));
    payload.add (getImportFolderKey());
    velmo::mvc::Notification notification;
    notification.setName ("irFileListReadyToWorkNotification").setData (juce::var (payload));
    sendNotification (notification);
}

void DirectoryIRsViewController::browseForIRs()
{
    IFileChooser::Request request;
    request.title = "Select IR files to load...";
    request.startFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    request.patterns = irAudioFileWildcard;
    request.multiple = true;
    chooseFiles (request, [this] (const juce::StringArray& paths) { handOverAudioFiles (paths); });
}

void DirectoryIRsViewController::setupIRDragAndDrop()
{
    auto target = findIn<velmo::layout::DragAndDropFileTarget> (*this, "dragAndDropIRAudioFiles");
    if (target == nullptr)
        return;
    target->onMouseEnter = [this] (const juce::MouseEvent&) { setDropZoneState (1); };
    target->onMouseExit = [this] (const juce::MouseEvent&) { setDropZoneState (0); };
    target->onIsInterestedInFileDrag = [this] (const juce::StringArray& paths) { return acceptsAudioFiles (paths); };
    target->onFileDragEnter = [this] (const juce::StringArray&, int, int) { setDropZoneState (2); };
    target->onFileDragMove = {};
    target->onFileDragExit = [this] (const juce::StringArray&) { setDropZoneState (0); };
    target->onFilesDropped = [this] (const juce::StringArray& paths, int, int) { handOverAudioFiles (paths); };
}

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

void DirectoryIRsViewController::activateItem (const juce::var&)
{
    if (isCloudFolder())
        return;
    auto selection = getDirectoryBrowserSelectedPaths();
    if (selection == nullptr || selection->getNumItems() != 1 || selection->getItems().front() == nullptr)
        return;
    const auto path = readIndexPath (*selection->getItems().front(), "path");
    if (path.first != 0 || path.second < 0 || path.second >= (juce::int64) cellModels.size())
        return;
    auditionIr (cellModels[(size_t) path.second].item);
}

void DirectoryIRsViewController::copySelectedItems()
{
    if (auto* retained = getSectionClipboard (0); retained != nullptr && retained->copyItems (getSelectedCellModels(), getSelectedFolderKey()))
        showCopiedToClipboardToast (*retained);
}

void DirectoryIRsViewController::cutSelectedItems()
{
    if (! isSelectedFolderLocalUser())
        return;
    if (auto* retained = getSectionClipboard (0); retained != nullptr && retained->cutItems (getSelectedCellModels(), getSelectedFolderKey()))
        showCopiedToClipboardToast (*retained);
}

void DirectoryIRsViewController::pasteItems() { pasteClipboardIntoFolder (getSelectedIRFolder()); }

void DirectoryIRsViewController::downloadSelectedItems()
{
    auto* directory = directoryState();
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

std::unique_ptr<velmo::layout::ListCell> DirectoryIRsViewController::getCell (NavigationList&, const IndexPath& path)
{
    auto* layer = getView() != nullptr ? getView()->getAnimationLayer().first : nullptr;
    auto* factory = getManager().getLayoutFactory();
    if (path.second < 0 || path.second >= (juce::int64) cellModels.size() || layer == nullptr || factory == nullptr)
        return nullptr;
    const auto index = (size_t) path.second;
    auto ir = cellModels[index].item;
    auto cell = std::make_unique<layout::DirectoryCell> (path, 780, 32, *layer);
    cell->loadLayout ("directoryIRCellView.xml", *factory, juce::Identifier (getPath()), getInterpreter());
    if (cells.size() <= index)
        cells.resize (index + 1);
    cells[index] = cell.get();
    if (! flag (ir.get(), "isCloud"))
    {
        cell->setDoubleClickEnabled (true);
        std::weak_ptr<ModelNode> weakIr = ir;
        cell->onDoubleClick = [this, weakIr] (const velmo::layout::ListCell&, const juce::MouseEvent&) { auditionIr (weakIr.lock()); };
    }
    installCellCallbacks (*cell, index);
    if (cellControllers.size() <= index)
        cellControllers.resize (index + 1);
    cellControllers[index] = std::make_shared<IRCellController> (cell.get(), ir, this, (juce::uint64) index, false);
    return cell;
}

layout::DirectoryCell* DirectoryIRsViewController::getCellAt (size_t index) const
{
    return index < cells.size() ? dynamic_cast<layout::DirectoryCell*> (cells[index].getComponent()) : nullptr;
}

//==============================================================================
// Dragging.
void DirectoryIRsViewController::installCellCallbacks (layout::DirectoryCell& cell, size_t index)
{
    const auto entry = [this, index]() -> std::shared_ptr<ModelNode> { return index < cellModels.size() ? cellModels[index].item : nullptr; };

    installDragTracking (cell, [this]() -> juce::String { return isCloudFolder() ? "cloud" : "localUser"; });
    cell.dragDescriptionFunction = [this, entry] (const velmo::layout::ListCell& dragged) -> juce::var
    {
        auto ir = entry();
        if (ir == nullptr)
            return {};
        const bool inSelection = isSelectedPath (dragged.getIndexPath());
        const auto targets = getTargetCellModels (ir);
        const bool multiple = inSelection && targets.size() > 1;
        if (auto browser = getDirectoryBrowserModel(); browser != nullptr && browser->hasProperty ("multiDrag"))
            browser->set<bool> ("multiDrag", multiple);
        if (auto* consumed = getSectionClipboard (1))
            consumed->dragItems (multiple ? getSelectedCellModels() : Items { ir }, getSelectedFolderKey());
        const auto label = multiple ? juce::String ((int) targets.size()) + " Impulse Responses" : text (ir.get(), "name");
        return DirectoryDragAndDropData::create (ir, label, multiple, getSelectedIRFolder());
    };
    cell.dragImageFunction = [this] (const velmo::layout::ListCell&, juce::var description) { return createDragImage (description); };
}

DirectoryIRsViewController::DragAction DirectoryIRsViewController::getDragAction (const DirectoryDragAndDropData& data)
{
    const bool fromRoot = text (getSelectedIRFolder().get(), "folderKey") == localIrRoot;
    DragAction action;
    action.word = fromRoot || altHeld() ? "Copy" : "Move";
    if (flag (data.item.get(), "isCloud"))
        action.word = "Download";
    action.width = fromRoot || action.word == "Download" ? 700 : 864;
    action.optionHint = action.word == "Move";
    return action;
}

juce::Image DirectoryIRsViewController::createDragImage (const juce::var& description)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    if (data == nullptr)
        return juce::Image (juce::Image::ARGB, 700, 64, true);
    const auto action = getDragAction (*data);
    return drawDragImage (data->text, action.word, action.width, action.optionHint);
}

//==============================================================================
// Dropping.
void DirectoryIRsViewController::performSetupDragAndDropTarget()
{
    auto target = findIn<layout::DragAndDropTargetView> (*this, "irsDragTarget");
    if (target == nullptr)
        return;
    target->isInterestedCallback = [] (const layout::DragAndDropTargetView&, const juce::var&) { return true; };
    target->itemDroppedCallback = [this] (const layout::DragAndDropTargetView&, const juce::var& description)
    {
        performDragAndDrop (text (getDirectoryBrowserModel().get(), "selectedIRItem"), description);
    };
}

void DirectoryIRsViewController::performDragAndDrop (const juce::String& folderKey, const juce::var& description)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    auto* directory = directoryState();
    auto* queries = getDirectoryQueries();
    auto model = getMainSubModel ("directory");
    if (data == nullptr || directory == nullptr || queries == nullptr || model == nullptr)
        return;
    auto target = DirectoryTraverser::findFolderByKey (model.get(), folderKey);
    if (target == nullptr || (data->sourceFolder != nullptr && text (data->sourceFolder.get(), "folderKey") == text (target.get(), "folderKey")))
        return;
    auto* consumed = getSectionClipboard (1);
    if (consumed == nullptr)
        return;
    if (flag (data->item.get(), "isCloud"))
    {
        if (! DirectoryClipboardsState::isWritableFolder (target))
            return;
        if (! directory->getLimitsState().getSection (*queries).canFolderHold (target, 1))
        {
            velmo::mvc::Notification full;
            full.setName ("downloadImportIRNoSpaceNotification");
            sendNotification (full);
            return;
        }
        if (directory->getCloudTransferState().getSectionState (*queries).downloadModels (consumed->takeCopiedFileModels(),
                                                                                           text (target.get(), "folderKey"), {}))
            clearSelectedPaths();
        return;
    }
    consumed->pasteWithMethod (target, altHeld() ? 1 : 2);
}
} // namespace velmo::malvor::common
