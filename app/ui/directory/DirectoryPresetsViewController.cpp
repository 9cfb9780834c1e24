/*
 * Shows the presets of the selected folder or setlist, either as banks of slots or as one flat
 * list, and turns clicks, drags, menu entries and commands into load, paste, swap, upload,
 * download, rename and delete requests. The base class supplies rows in cellModels; getCell gives
 * a row its cell and a PresetCellController at the same flat index, so the three lists are read
 * side by side. Folder and bank layout are derived on demand from the models and kept for the
 * length of one list rebuild or LookupScope. Copy and paste work on section clipboard 0, drags and
 * placing a selection on clipboard 1; the active role has to be set before the slot window opens.
 * Hovering a drag writes the slot to "draggedPresetIndexPath", from which the drag image and
 * highlight are worked out again.
 */
#include "app/ui/directory/DirectoryPresetsViewController.h"

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionCloudTransferState.h"
#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/GridStateController.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/LoadPresetTask.h"
#include "app/state/MainStateController.h"
#include "app/state/UploadPresetTask.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/PresetCellController.h"
#include "app/ui/directory/PresetSectionRows.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DragAndDropTargetView.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/directory/PresetWindowViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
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
using velmo::mvc::ModelObserverSpec;
using Dialog = velmo::mvc::ViewController;

namespace
{
constexpr auto lateEvent = ModelObserverSpec::didChangeLate;
// Stands for "no slot under the pointer" in "draggedPresetIndexPath". It is written when a drag
// leaves a cell or ends, and is compared with before a path is turned into an index; with 8 rows
// per bank it would otherwise come out as -1 - 8 = -9.
const IndexPath noPath { -1, -1 };

// One source for the whole process, shared by every presets section. As a function static it is
// made on first use, and the reference lets setPointerSource replace it in place.
DirectoryPresetsViewController::PointerSource& pointerSource()
{
    static DirectoryPresetsViewController::PointerSource source;
    return source;
}

// A replaced source must give screen coordinates as the desktop does, because
// autoScrollWhileDragging compares the result with the screen bounds of the scroll zones.
juce::Point<float> pointerPosition()
{
    if (pointerSource())
        return pointerSource()();
    return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
}

// A null item and a missing property both count as false, so callers can pass the get() of an
// empty pointer, for example when no slot is hovered.
bool flag (const ModelNode* item, const char* name) { return item != nullptr && item->hasProperty (name) && item->get<bool> (name); }
bool isSaved (const ModelNode* item) { return flag (item, "isSaved"); }
bool isCloudOrDownloaded (const ModelNode* item) { return flag (item, "isCloud") || flag (item, "isDownloads"); }
bool altHeld() { return DirectorySectionViewControllerBase::getModifiers().isAltDown(); }
bool shiftHeld() { return DirectorySectionViewControllerBase::getModifiers().isShiftDown(); }

// Gives 0 when the model or the property is absent. The callers treat 0 as "not known":
// visibleRangeChanged falls back to bank 0 and getNumSections skips its trimming.
int readInt (const std::shared_ptr<ModelNode>& node, const char* name)
{
    return node != nullptr && node->hasProperty (name) ? (int) node->get (name) : 0;
}

// Looked up afresh on each call, so that dialog callbacks that run much later need not hold a
// pointer to the state. Null while there is no main state controller.
DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

void closeDialog (Dialog& dialog) { dialog.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); }

using KeySpec = velmo::mvc::GenericDialogViewController::KeyPressSpec;

// Modal or not, the window is asked for under the same name, so both ways lead to the same child.
// No type is set here; getOrCreatePresetWindow fills it in when it is empty.
velmo::mvc::ModalWrapperControllerOptions slotWindowOptions (bool modal)
{
    auto options = velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition ("directoryPresetWindowViewController.xml").withName (
        "presetSlotSelectionWindow");
    return modal ? options.asModal() : options;
}

// Null while the controller's view is not loaded, as well as when the tree has no such component,
// so each use tests the result. It takes any view controller because the dialogs' appear callbacks
// search the dialog's view and not this section's.
template <typename T>
std::shared_ptr<T> findIn (velmo::mvc::ViewController& controller, const char* name)
{
    return controller.isViewLoaded() ? controller.getView()->getTree()->getComponent<T> (name) : nullptr;
}
} // namespace

//==============================================================================
DirectoryPresetsViewController::DirectoryPresetsViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : DirectorySectionViewControllerBase (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

DirectoryPresetsViewController::DirectoryPresetsViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : DirectorySectionViewControllerBase (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
}

DirectoryPresetsViewController::~DirectoryPresetsViewController()
{
    // A scroll still running jumps to its end first.
    scrollAnimation.finish();
}

// Affects all presets sections at once. An empty function brings back the real mouse position,
// since pointerPosition tests the source before it calls it.
void DirectoryPresetsViewController::setPointerSource (PointerSource source) { pointerSource() = std::move (source); }

//==============================================================================
// What the section shows.
bool DirectoryPresetsViewController::acceptsItem (const std::shared_ptr<ModelNode>& item) { return ! flag (item.get(), "isPlugin"); }

juce::StringArray DirectoryPresetsViewController::getObservedItemProperties()
{
    return { "name", "author", "instrument", "date", "isSaved", "key", "isFavorite" };
}

// Cloud and downloads keep a sort mode of their own. Every other case shares "sortModePresets":
// user folders, the factory folder, setlists and also no folder at all, whose type is an empty
// string.
juce::String DirectoryPresetsViewController::getSortModePropertyName()
{
    const auto type = getCurrentFolderType();
    if (type == "cloud")
        return "sortModePresetsNoBanks";
    if (type == "downloads")
        return "sortModePresetsDownloads";
    return "sortModePresets";
}

// Holds each name that getSortModePropertyName can return. A folder kind that gets a sort mode of
// its own needs its property in both places.
juce::StringArray DirectoryPresetsViewController::getSortModePropertyNames()
{
    return { "sortModePresets", "sortModePresetsNoBanks", "sortModePresetsDownloads" };
}

// Only the outermost scope takes a new number, so nested scopes share one set of answers. If
// getCell runs inside visibleRangeChanged, the depth goes from 1 to 2 and the number stays as it
// is.
DirectoryPresetsViewController::LookupScope::LookupScope (DirectoryPresetsViewController& section) : owner (section)
{
    if (owner.lookupScopeDepth++ == 0)
        ++owner.lookupScopeNumber;
}

DirectoryPresetsViewController::LookupScope::~LookupScope() { --owner.lookupScopeDepth; }

// The store of answers that hold for the running rebuild or scope, or null when neither is active,
// because outside them the folder and the modes may change between two calls.
DirectoryPresetsViewController::RebuildLookups* DirectoryPresetsViewController::getRebuildLookups()
{
    if (! isInListRebuild() && lookupScopeDepth == 0)
        return nullptr;
    // A rebuild begun inside a scope reads afresh, and so does the scope after it.
    if (rebuildLookups.rebuild != getListRebuildNumber() || rebuildLookups.scope != lookupScopeNumber)
    {
        // Replacing the whole struct drops every kept answer together, so a folder from one pass
        // can't be mixed with a row count from another. The two numbers stamped afterwards let the
        // next call recognise the store as current.
        rebuildLookups = {};
        rebuildLookups.rebuild = getListRebuildNumber();
        rebuildLookups.scope = lookupScopeNumber;
    }
    return &rebuildLookups;
}

std::shared_ptr<ModelNode> DirectoryPresetsViewController::getCurrentFolder()
{
    // The way to the folder for all the code here: its type, its items, the observed list and the
    // drag data. Calling findCurrentFolder directly would repeat the library search for each cell.
    return keptLookup (&RebuildLookups::folder, [this] { return findCurrentFolder(); });
}

// An empty string when no folder is found. Then none of the folder tests below is true, and the
// section behaves as it does for a user folder without limits on pasting.
juce::String DirectoryPresetsViewController::getCurrentFolderType()
{
    auto folder = getCurrentFolder();
    return folder != nullptr ? folder->get ("folderType").toString() : juce::String();
}

std::shared_ptr<ModelNode> DirectoryPresetsViewController::findCurrentFolder()
{
    auto browser = getDirectoryBrowserModel();
    auto directory = getMainSubModel ("directory");
    if (browser == nullptr || directory == nullptr)
        return nullptr;
    // A path names a folder list or a setlist, never both. The setlist is asked for first: both
    // look-ups answer from the traverser's cache once found, but a folder look-up that finds
    // nothing walks the whole library, and the list asks for the folder many times a rebuild.
    const auto key = browser->get ("selectedPresetItem").toString();
    if (auto setlist = DirectoryTraverser::findFolderItemsByKey (directory.get(), key))
        return setlist;
    return DirectoryTraverser::findFolderByKey (directory.get(), key);
}

// Works for folder lists and setlists alike, as long as the node is a collection. No folder, or a
// node of another class, gives an empty list and not an error.
DirectorySectionViewControllerBase::Items DirectoryPresetsViewController::getItemModels()
{
    if (auto collection = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (getCurrentFolder()))
        return collection->getItems();
    return {};
}

// Asks for a narrower class than getItemModels: a collection that is not a ListModelNode still
// gives its items there but yields null here.
std::shared_ptr<ListModelNode> DirectoryPresetsViewController::getObservedListModel()
{
    return std::dynamic_pointer_cast<ListModelNode> (getCurrentFolder());
}

bool DirectoryPresetsViewController::isCloudFolder() { return getCurrentFolderType() == "cloud"; }

bool DirectoryPresetsViewController::isDownloadsFolder() { return getCurrentFolderType() == "downloads"; }

bool DirectoryPresetsViewController::isFactoryFolder() { return getCurrentFolderType() == "localFactory"; }

// True only when the limits say that one more preset does not fit. The question is put to the
// presets model as a whole and not to the folder on show. If the state, the provider or the model
// is missing the answer is false, so placeSelection carries on.
bool DirectoryPresetsViewController::isFolderFull()
{
    auto* directory = directoryState();
    if (directory == nullptr || directory->getPresetsInfoProvider() == nullptr)
        return false;
    auto presets = directory->getPresetsModel();
    return presets != nullptr && ! directory->getLimitsState().getSection (*directory->getPresetsInfoProvider()).canFolderHold (presets, 1);
}

// The provider is also the key under which the shared clipboards state and cloud transfer state
// find the part that belongs to presets.
IFileTypeInfoProvider* DirectoryPresetsViewController::getDirectoryQueries()
{
    auto* directory = directoryState();
    return directory != nullptr ? directory->getPresetsInfoProvider() : nullptr;
}

// Sets the texts by folder kind without looking at whether the list is empty. User folders, the
// factory folder, setlists and a missing folder all get the first pair. Nothing is set before the
// view is loaded.
void DirectoryPresetsViewController::updateEmptyState()
{
    if (! isViewLoaded())
        return;
    juce::String header { "No Presets" };
    juce::String content { "Presets you create on DEVICE_NAME will show up here. You can also move downloaded Presets to My Presets, or any new Setlist." };
    if (isCloudFolder())
    {
        header = "No Cloud Presets";
        content = "Create your own Presets on DEVICE_NAME and upload them to the Cloud. To share your uploaded Presets with the community, make "
                  "them public by tapping on the lock icon.";
    }
    else if (isDownloadsFolder())
    {
        header = "No Downloaded Presets";
        content = "Your downloaded Presets will show up here. To use them on DEVICE_NAME, open the Directory and go to the Downloads folder.";
    }
    setEmptyStateTexts (header, content);
}

//==============================================================================
// Loading.
void DirectoryPresetsViewController::viewDidLoad()
{
    // A setlist shows one header per bank: only those near the view are made.
    for (const char* name : { "directoryEntryBrowser", "directoryEntryBrowserNoBanks" })
        if (auto* browser = dynamic_cast<layout::DirectoryEntryBrowser*> (getComponent (name).get()))
            browser->getList().setMakesHeadersOnlyNearView (true);
    DirectorySectionViewControllerBase::viewDidLoad();
    using Observer = velmo::mvc::NotificationObserver;
    // The mark has to be taken off before the change: markCurrentPreset finds its row through the
    // current preset, and afterwards that lookup would lead to the new one and leave the old row
    // marked.
    addNotificationObserver (Observer (this).forNotification ("currentPresetWillChangeNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { markCurrentPreset (false); }));
    addNotificationObserver (Observer (this).forNotification ("currentPresetDidChangeNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&)
        {
            // Marking has an effect only in the downloads folder, while the rebuild is triggered
            // for every folder kind.
            markCurrentPreset (true);
            rebuildListTrigger.trigger (*this);
        }));
}

// The observers are added in viewDidLoad. If they stayed, loading the view again would add a
// second set and each notification would be handled twice.
void DirectoryPresetsViewController::viewDidUnload() { removeAllNotificationObservers(); }

void DirectoryPresetsViewController::viewWillDisappear()
{
    // A scroll still running jumps to its end first.
    scrollAnimation.finish();
}

// Finds the row by identity of the model and switches the indicator on the controller at the same
// index. Controllers are made cell by cell, so the list can be shorter than cellModels or have
// empty places; the loop bound covers the first case and the failed cast the second.
void DirectoryPresetsViewController::markCurrentPreset (bool active)
{
    if (! isDownloadsFolder())
        return;
    auto* directory = directoryState();
    auto current = directory != nullptr ? directory->getCurrentPresetStateController().getCurrentPresetModel() : nullptr;
    if (current == nullptr)
        return;
    for (size_t i = 0; i < cellModels.size() && i < cellControllers.size(); ++i)
        if (cellModels[i].item == current)
        {
            if (auto controller = std::dynamic_pointer_cast<PresetCellController> (cellControllers[i]))
                controller->updateActiveIndicator (active);
            return;
        }
}

void DirectoryPresetsViewController::connectToModel()
{
    DirectorySectionViewControllerBase::connectToModel();
    auto* main = getMainModel();
    if (main == nullptr)
        return;
    // The gig view modes decide whether banks are shown in halves (isHalved), so a change of them
    // alters both the number of sections and the rows in each.
    registerPropertyObserver (ModelObservation::ofProperties (*main, { "availableModes" }, [this] { rebuildListTrigger.trigger (*this); }));
    // Handles only the end of a drag. The drop zone is shown from elsewhere: when a drag of
    // several presets starts, or when the folder changes during a drag.
    registerPropertyObserver (ModelObservation::ofProperties (*main, { "dragAndDropActive" }, [this]
    {
        auto* model = getMainModel();
        if (model != nullptr && ! model->get<bool> ("dragAndDropActive"))
            setDragTargetVisible (false);
    }));
    if (auto browser = getDirectoryBrowserModel())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedPresetItem" }, [this]
        {
            // The section is reloaded for the new folder first; then the drop zone is decided for
            // a drag that was carried into it.
            reloadSection();
            auto* model = getMainModel();
            auto browserModel = getDirectoryBrowserModel();
            const bool dragging = model != nullptr && model->get<bool> ("dragAndDropActive");
            // In the cloud folder the zone is the only place to drop on, as its cells refuse
            // drags, so it appears for one preset too. In other folders it appears only for
            // several, since a single preset is dropped on a slot.
            setDragTargetVisible (dragging && (isCloudFolder() || (browserModel != nullptr && browserModel->get<bool> ("multiDrag"))));
        }));
}

//==============================================================================
// The bank layout.
bool DirectoryPresetsViewController::usesBanks()
{
    // Kept like the other layout answers because sections, rows, flat indexes and cell widths all
    // depend on it. They must agree within one pass, or a path would lead to the wrong entry.
    return keptLookup (&RebuildLookups::banks, [this] { return usesBankView(); });
}

// When a mode with a preset is available each bank is shown as two sections of half the size. With
// 8 footswitches and 32 banks that makes 64 sections of 4 rows in place of 32 of 8: 256 slots
// either way.
bool DirectoryPresetsViewController::isHalved()
{
    return keptLookup (&RebuildLookups::halved, [this]
    {
        auto* main = getMainState();
        auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
        return modes != nullptr && modes->hasAvailableModeWithPreset();
    });
}

// One row per footswitch, or half of them when banks are halved: 8 give 4. The result is 0 while
// the "scenes" model or its count is missing, and callers that divide by it must test for that.
int DirectoryPresetsViewController::getRowsPerSection()
{
    return keptLookup (&RebuildLookups::rowsPerSection, [this]
    {
        const int footswitches = readInt (getMainSubModel ("scenes"), "numFootswitches");
        return isHalved() ? footswitches / 2 : footswitches;
    });
}

size_t DirectoryPresetsViewController::getNumSections (NavigationList&)
{
    // Without banks the whole list is one section, and getNumRows puts every entry into it.
    if (! usesBanks())
        return 1;
    const int banks = readInt (getMainSubModel ("gridDevice"), "numBanks");
    // The lower limit of 0 comes before the cast, because a negative count turned into size_t
    // would become a huge number of sections.
    const auto sections = (size_t) juce::jmax (0, isHalved() ? banks * 2 : banks);
    // Only the banks the folder's entries reach: a folder holding fewer presets than the unit
    // has slots (the factory folder without factory content holds none) shows no wall of
    // empty bank headers, and an empty one its empty state.
    const int rows = getRowsPerSection();
    if (rows <= 0)
        return sections;
    // Rounds up, so a partly filled bank still gets its section. With 8 rows, 20 entries give (20
    // + 7) / 8 = 3 sections, 16 give 2 and none give 0. The unit's own number of banks stays the
    // upper limit.
    return juce::jmin (sections, (cellModels.size() + (size_t) rows - 1) / (size_t) rows);
}

// In the bank layout each section has the full number of rows, also the last one. With 20 entries
// and 8 rows the third bank spans indexes 16 to 23, and getCell returns null for 20 to 23.
size_t DirectoryPresetsViewController::getNumRows (NavigationList&, size_t)
{
    return usesBanks() ? (size_t) juce::jmax (0, getRowsPerSection()) : cellModels.size();
}

// Turns section and row into the index used by cellModels, cells and cellControllers. With 8 rows,
// { 2, 3 } gives 3 + 2 * 8 = 19. It expects the path of a row: a header's path has row -1 and
// would land on the last slot of the bank before. Without banks the row is the index. The result
// may lie outside the list, so callers check both ends.
juce::int64 DirectoryPresetsViewController::getFlatIndex (const IndexPath& path)
{
    return usesBanks() ? path.second + path.first * (juce::int64) getRowsPerSection() : path.second;
}

void DirectoryPresetsViewController::visibleRangeChanged (NavigationList& list, const IndexPath& first, const IndexPath& centre, const IndexPath& last)
{
    // Scrolling happens outside a list rebuild, so the scope is what keeps the folder and layout
    // answers for all the rows handled below, including those the base class handles.
    const LookupScope scope (*this);
    // Without a bank button size there is no bank to name: bank 0.
    const int perButton = readInt (getMainSubModel ("gridDevice"), "numPresetBanksPerBankButton");
    // Finds the bank button that covers the middle of the view. The halving below undoes the
    // doubled sections: with 4 banks per button and halved banks, section 18 gives 18 / 4 = 4 and
    // then 4 / 2 = 2, the same as its bank 9 gives with 9 / 4 = 2.
    int bank = perButton > 0 ? (int) (centre.first / perButton) : 0;
    if (isHalved())
        bank /= 2;
    if (auto browser = getDirectoryBrowserModel(); browser != nullptr && browser->hasProperty ("selectedBank"))
        browser->set<int> ("selectedBank", juce::jmax (0, bank));
    DirectorySectionViewControllerBase::visibleRangeChanged (list, first, centre, last);
}

std::unique_ptr<velmo::layout::ListCell> DirectoryPresetsViewController::getSectionHeader (NavigationList&, size_t section)
{
    auto* layer = getView() != nullptr ? getView()->getAnimationLayer().first : nullptr;
    auto* factory = getManager().getLayoutFactory();
    // Headers exist only in the bank layout. Without a view or a layout factory there is nothing
    // to build one with, and null tells the list there is no header.
    if (! usesBanks() || layer == nullptr || factory == nullptr)
        return nullptr;
    // Row -1 marks the cell as the header of its section. scrollToBank asks the list for the
    // position of the same path.
    auto header = std::make_unique<layout::DirectoryCell> (IndexPath { (juce::int64) section, -1 }, 768, 34, *layer);
    header->loadLayout ("directorySectionHeaderCellView.xml", *factory, juce::Identifier (getPath()), getInterpreter());
    // Every state gets the same fill, so the header keeps its look whatever state the cell is in.
    for (auto& colours : header->stateColours)
        colours.fill = layout::paletteColour (4);
    if (auto* tree = header->getLayoutTree())
    {
        // The first header has no bank above it, so its separating line is hidden.
        if (section == 0)
            if (auto line = tree->getComponent<juce::Component> ("line"))
                line->setVisible (false);
        // Counts the sections shown, from 1. With halved banks each half therefore has a number of
        // its own.
        if (auto label = tree->getComponent<velmo::layout::TextLabel> ("header"))
            label->setText ("BANK " + juce::String ((int) section + 1), juce::dontSendNotification);
    }
    header->attachLayout();
    header->applySkin();
    header->updateLayout();
    return header;
}

std::unique_ptr<velmo::layout::ListCell> DirectoryPresetsViewController::getCell (NavigationList&, const IndexPath& path)
{
    // Making a cell asks for the layout several times; the scope lets these questions share one
    // answer when the list makes cells outside a rebuild.
    const LookupScope scope (*this);
    const auto index = getFlatIndex (path);
    auto* layer = getView() != nullptr ? getView()->getAnimationLayer().first : nullptr;
    auto* factory = getManager().getLayoutFactory();
    // Rows past the last entry are normal in the last bank and get no cell. The test must come
    // before the lists are grown, or a wrong index would stretch them.
    if (index < 0 || index >= (juce::int64) cellModels.size() || layer == nullptr || factory == nullptr)
        return nullptr;

    auto cell = std::make_unique<layout::DirectoryCell> (path, usesBanks() ? 732 : 780, 48, *layer);
    cell->loadLayout ("directoryPresetCellView.xml", *factory, juce::Identifier (getPath()), getInterpreter());
    // Cells are made in whatever order the list asks for them, so the list of pointers grows to
    // the index needed and may have empty places before it. It only notes the address; the cell
    // itself goes to the caller with the return value.
    if (cells.size() <= (size_t) index)
        cells.resize ((size_t) index + 1);
    cells[(size_t) index] = cell.get();
    cell->setDoubleClickEnabled (true);
    installCellCallbacks (*cell, index);

    // The controllers sit at their cells' places; the row is filled once it is shown
    // (visibleRangeChanged).
    if (cellControllers.size() <= (size_t) index)
        cellControllers.resize ((size_t) index + 1);
    // Replaces a controller left at this place by an earlier cell, so that the controller and the
    // cell at one index belong together.
    cellControllers[(size_t) index] = std::make_shared<PresetCellController> (cell.get(), cellModels[(size_t) index].item, this, (juce::uint64) index);
    return cell;
}

// Compares models by identity and not by name or slot. Null when the item is not in the list,
// which callers pass on to the focus manager as it is.
layout::DirectoryCell* DirectoryPresetsViewController::findCellOfItem (const std::shared_ptr<ModelNode>& item) const
{
    for (size_t i = 0; i < cellModels.size(); ++i)
        if (cellModels[i].item == item)
            return getCellAt (i);
    return nullptr;
}

//==============================================================================
// The cells' callbacks.
void DirectoryPresetsViewController::installCellCallbacks (layout::DirectoryCell& cell, juce::int64 flatIndex)
{
    const auto index = (size_t) flatIndex;
    // The item is looked up when an event arrives, not when the cell is made, so a callback works
    // with the entry now at this index. If the list has become shorter meanwhile, the result is
    // null.
    const auto entry = [this, index]() -> std::shared_ptr<ModelNode> { return index < cellModels.size() ? cellModels[index].item : nullptr; };

    cell.onDoubleClick = [this, entry] (const velmo::layout::ListCell&, const juce::MouseEvent&)
    {
        auto item = entry();
        if (item == nullptr)
            return;
        // Both kinds of slot are loaded; an unsaved one also brings up the grid, as there is a
        // preset to be built there.
        loadItem (item);
        if (! isSaved (item.get()))
            showGridAfterLoad();
    };
    cell.canDrag = [this, entry] (const layout::DirectoryCell&)
    {
        auto* main = getMainModel();
        // While a drag is active every cell answers yes. Otherwise only a saved preset can start
        // one, as an empty slot has nothing to carry.
        if (main != nullptr && main->get<bool> ("dragAndDropActive"))
            return true;
        auto item = entry();
        return item == nullptr || isSaved (item.get());
    };
    cell.onDragStarted = [this] (const velmo::layout::ListCell& dragged, const juce::MouseEvent&)
    {
        // Written at the start because the user may change the folder during the drag. Setlists,
        // and whatever is not cloud, downloads or factory, count as "localUser".
        if (auto directory = getMainSubModel ("directory"))
            directory->set ("dragSourceFolderType", isCloudFolder()       ? "cloud"
                                                    : isDownloadsFolder() ? "downloads"
                                                    : isFactoryFolder()   ? "localFactory"
                                                                          : "localUser");
        setDragAndDropActive();
        if (auto* browser = getEntryBrowser())
            browser->setDragSourceIndexPath (dragged.getIndexPath());
        // Repeats the drag events every 30 milliseconds even while the mouse rests. Without this,
        // scrolling would stop as soon as the pointer stood still in a scroll zone.
        juce::Component::beginDragAutoRepeat (30);
    };
    cell.onDragMoved = [this] (const velmo::layout::ListCell&, const juce::MouseEvent& event) { autoScrollWhileDragging (event); };
    cell.dragDescriptionFunction = [this, entry] (const velmo::layout::ListCell& dragged) -> juce::var
    {
        auto item = entry();
        if (item == nullptr)
            return {};
        // Finds out whether the dragged row itself belongs to the selection. A row outside it is
        // dragged alone, however many others are selected.
        bool selected = false;
        if (auto selection = getDirectoryBrowserSelectedPaths())
            for (const auto& path : selection->getItems())
                selected = selected || (path != nullptr && readIndexPath (*path, "path") == dragged.getIndexPath());
        int savedCount = 0;
        for (const auto& target : getTargetCellModels (item))
            savedCount += isSaved (target.get()) ? 1 : 0;
        // Several presets are carried when the row is selected and the saved ones do not number
        // exactly one. Three saved rows give a drag of "3 Presets"; one saved row among selected
        // empty slots is dragged as a single preset under its own name.
        const bool multi = selected && savedCount != 1;
        if (auto browser = getDirectoryBrowserModel(); browser != nullptr && browser->hasProperty ("multiDrag"))
            browser->set<bool> ("multiDrag", multi);
        if (! multi)
            return DirectoryDragAndDropData::create (item, item->get ("name").toString(), false, getCurrentFolder());
        // A drag of several presets fills clipboard 1 now, because performDragAndDrop later takes
        // its items from the active clipboard. A single preset travels in the drag data and
        // reaches the clipboard only when it is dropped.
        setActiveSourceRole (1);
        if (auto* consumed = getSectionClipboard (1))
            consumed->dragItems (getSelectedCellModels(), getSelectedFolderKey());
        // Several presets can't land on single cells, so the zone is the target. It is not shown
        // over the factory folder or for cloud and downloaded sources, which have to be carried to
        // another folder first.
        if (! isFactoryFolder() && ! isCloudOrDownloaded (item.get()))
            setDragTargetVisible (true);
        // The count must stay the first word of this text: getDropZoneText cuts it out at the
        // first space to write its own line.
        return DirectoryDragAndDropData::create (item, juce::String (savedCount) + " Presets", true, getCurrentFolder());
    };
    cell.dragImageFunction = [this] (const velmo::layout::ListCell&, juce::var description) { return createDragImage (description); };
    cell.onDragEnded = [this] (const velmo::layout::ListCell&, const juce::MouseEvent&)
    {
        // The marks are cleared before the end of the drag is triggered, so that no hovered slot
        // or drop text is carried over into the next drag.
        if (auto directory = getMainSubModel ("directory"))
            directory->set ("draggedPresetIndexPath", noPath.toVar());
        setDragLabel ("Drag here");
        if (auto* browser = getEntryBrowser())
            browser->resetDragState();
        endDragAndDropTrigger.trigger (*this);
    };
    cell.isInterestedInDrag = [this, entry] (const layout::DirectoryCell&, const juce::var& description)
    {
        auto* data = DirectoryDragAndDropData::fromVar (description);
        // A cell refuses its own preset and any drag of several. The folder test below then leaves
        // out the factory, downloads and cloud folders, whose slots can't be written by a drop.
        if (data == nullptr || data->item == entry() || data->multiDrag != 0)
            return false;
        return ! isFactoryFolder() && ! isDownloadsFolder() && ! isCloudFolder();
    };
    const auto highlight = [entry] (layout::DirectoryCell& target, const DirectoryDragAndDropData& data)
    {
        auto item = entry();
        // Marks drops that would replace a saved preset: with Option held, or from a factory,
        // cloud or downloaded source. A plain local drag onto a saved slot swaps the two, so it
        // gets the ordinary highlight. The state is redrawn at once, as a key may change while the
        // pointer stands still.
        const bool overwrites = isSaved (item.get()) && (altHeld() || flag (data.item.get(), "isFactory") || isCloudOrDownloaded (data.item.get()))
                                && data.multiDrag == 0;
        target.stateColours[1].fill = layout::paletteColour (overwrites ? 40 : 5);
        target.stateChanged();
    };
    cell.onItemDragEnter = [this, highlight] (const layout::DirectoryCell& target, const juce::var& description)
    {
        auto* data = DirectoryDragAndDropData::fromVar (description);
        if (data == nullptr)
            return;
        // The slot has to be stored before the indicator is refreshed: the drag image is drawn
        // again there, and getDragAction reads the target from this property.
        if (auto directory = getMainSubModel ("directory"))
            directory->set ("draggedPresetIndexPath", target.getIndexPath().toVar());
        highlight (const_cast<layout::DirectoryCell&> (target), *data);
        if (data->multiDrag == 0)
            refreshDropIndicator (*data);
    };
    cell.onDragModifiersChanged = [this, highlight] (layout::DirectoryCell&, const juce::var& description)
    {
        auto* data = DirectoryDragAndDropData::fromVar (description);
        auto directory = getMainSubModel ("directory");
        if (data == nullptr || directory == nullptr)
            return;
        // Uses the stored path and not the cell passed in, because the slot under the pointer is
        // the one whose highlight depends on the keys. Empty slots are left alone, as no key
        // changes their highlight.
        const auto path = readIndexPath (*directory, "draggedPresetIndexPath");
        const auto index = getFlatIndex (path);
        if (path != noPath && index >= 0)
            if (auto* hovered = getCellAt ((size_t) index); hovered != nullptr && isSaved (cellModels[(size_t) index].item.get()))
                highlight (*hovered, *data);
        // Option turns "move" into "paste" in the zone's text, so the label is written again. In
        // the cloud folder it says "Drop to upload" whichever keys are held.
        if (data->multiDrag != 0 && ! isCloudFolder())
            setDragLabel (getDropZoneText (*data));
    };
    cell.onItemDragExit = [this] (const layout::DirectoryCell& target, const juce::var& description)
    {
        auto& cellToReset = const_cast<layout::DirectoryCell&> (target);
        cellToReset.stateColours[1].fill = layout::paletteColour (4);
        cellToReset.stateChanged();
        // Cleared before the refresh, so the image is drawn without a target and loses its action
        // word when a single preset leaves a slot.
        if (auto directory = getMainSubModel ("directory"))
            directory->set ("draggedPresetIndexPath", noPath.toVar());
        if (auto* data = DirectoryDragAndDropData::fromVar (description); data != nullptr && data->multiDrag == 0)
            refreshDropIndicator (*data);
    };
    cell.onItemDropped = [this, index] (const layout::DirectoryCell& target, const juce::var& description)
    {
        auto* data = DirectoryDragAndDropData::fromVar (description);
        if (data == nullptr || index >= cellModels.size())
            return;
        // In bank order a row is a real slot and the preset goes straight to it. In any other
        // order the row's place says nothing about a slot, so the code below fills clipboard 1 and
        // lets the user choose one in the slot window.
        if (getSortMode() == "Banks")
        {
            // A copy and not a reference: the drop can change the presets, and with them
            // cellModels, while dropOntoPresetCell is still at work.
            const auto info = cellModels[index];
            dropOntoPresetCell (info, description);
            auto& cellToReset = const_cast<layout::DirectoryCell&> (target);
            cellToReset.stateColours[1].fill = layout::paletteColour (4);
            cellToReset.stateChanged();
            return;
        }
        setActiveSourceRole (1);
        if (auto* consumed = getSectionClipboard (1))
        {
            consumed->dragItems ({ data->item }, getSelectedFolderKey());
            // Method 1 copies and 2 moves, as the button texts in showOverwritePresetsModal show.
            // Factory and cloud presets are copied whatever keys are held, because the original
            // stays where it is.
            consumed->setPasteMethod (altHeld() || flag (data->item.get(), "isFactory") || flag (data->item.get(), "isCloud") ? 1 : 2);
        }
        openSlotWindow (true, 1, 0);
    };
    // A right click on the row opens its menu (the list's own area opens the selection's).
    installMenuAndFocusCallbacks (cell, index, 0);
}

void DirectoryPresetsViewController::refreshDropIndicator (const DirectoryDragAndDropData& data)
{
    auto directory = getMainSubModel ("directory");
    // Picks the browser without banks for cloud and downloaded presets, for any sort order other
    // than "Banks" and when the directory model is missing; otherwise the one with banks.
    const bool flat = isCloudOrDownloaded (data.item.get()) || directory == nullptr || directory->get ("sortModePresets").toString() != "Banks";
    auto* browser = dynamic_cast<layout::DirectoryEntryBrowser*> (getComponent (flat ? "directoryEntryBrowserNoBanks" : "directoryEntryBrowser").get());
    if (browser == nullptr)
        return;
    browser->refreshDropIndicator();
    // The dragged row draws the image again for the slot now under the pointer.
    auto* source = dynamic_cast<layout::DirectoryCell*> (browser->getList().findCell (browser->getDragSourceIndexPath()));
    // The list may have no cell for the source row, for instance after it was scrolled away or the
    // folder changed. The first cell then draws the image in its place, which works because the
    // image is made from the drag description and not from the row.
    if (source == nullptr)
        source = getCellAt (0);
    if (source != nullptr)
        source->refreshDragImage();
}

// Works out the word and colour drawn on the drag image. Later blocks replace what earlier ones
// chose: first swap or move, then a factory source or Option, then a cloud or downloaded source,
// last a drag of several. A factory preset over a saved slot ends as "Copy and Overwrite" in
// colour 23, a cloud preset over an empty slot as "Download" in 26, and several local presets with
// Option held as "Copy" in 26.
DirectoryPresetsViewController::DragAction DirectoryPresetsViewController::getDragAction (const DirectoryDragAndDropData& data)
{
    const auto* source = data.item.get();
    std::shared_ptr<ModelNode> target;
    if (auto directory = getMainSubModel ("directory"))
    {
        const auto path = readIndexPath (*directory, "draggedPresetIndexPath");
        // No hovered slot gives -1, and the range test keeps a path from a longer list from
        // reading past the end. In both cases the target stays null and counts as not occupied.
        const auto index = path != noPath ? getFlatIndex (path) : -1;
        if (index >= 0 && index < (juce::int64) cellModels.size())
            target = cellModels[(size_t) index].item;
    }
    const bool occupied = isSaved (target.get());
    const bool factory = flag (source, "isFactory"), fromCloud = isCloudOrDownloaded (source), alt = altHeld();
    DragAction action;
    action.word = occupied ? "Swap" : "Move";
    if (factory || alt)
    {
        if (factory && occupied)
            action.word = fromCloud ? "Download and Overwrite" : "Copy and Overwrite";
        else if (occupied)
            action.word = shiftHeld() ? "Move and Overwrite" : "Swap/Copy and Overwrite";
        else
            action.word = "Copy";
        action.colour = occupied ? 23 : 26;
    }
    if (fromCloud)
    {
        action.word = occupied ? "Overwrite" : "Download";
        action.colour = occupied ? 23 : 26;
    }
    if (data.multiDrag != 0)
    {
        action.word = fromCloud ? "Download" : (alt || factory ? "Copy" : "Move");
        action.colour = 26;
    }
    // A drag of several presets shows its word wherever it is. A single one shows it only over a
    // slot in bank order, since elsewhere the slot is not known before the slot window is
    // answered.
    action.drawn = data.multiDrag != 0 || (target != nullptr && getSortMode() == "Banks");
    // Only for a plain "Move": with Option held the word is already "Copy", over a saved slot it
    // is "Swap", and a download is no move at all.
    action.optionHint = action.drawn && action.word == "Move" && ! fromCloud;
    return action;
}

juce::Image DirectoryPresetsViewController::createDragImage (const juce::var& description)
{
    juce::Image image (juce::Image::ARGB, 700, 64, true);
    auto* data = DirectoryDragAndDropData::fromVar (description);
    // A description from some other kind of drag gives a transparent image of the full size and
    // not a null one.
    if (data == nullptr)
        return image;
    juce::Graphics g (image);
    g.setColour (layout::paletteColour (0).withAlpha (0.5f));
    g.fillRoundedRectangle (0.0f, 0.0f, 700.0f, 64.0f, 8.0f);
    g.setFont (velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (33.8f));
    g.setColour (layout::paletteColour (13));
    g.drawFittedText (data->text, { 16, 0, 556, 64 }, juce::Justification::centredLeft, 1, 1.0f);

    // Evaluated for each drawing, so the word follows the slot and the keys at that moment.
    // Without a word the image holds just the name on its background.
    const auto action = getDragAction (*data);
    if (! action.drawn)
        return image;
    g.setColour (layout::paletteColour (action.colour));
    g.drawFittedText (action.word, { 0, 0, 684, 64 }, juce::Justification::centredRight, 1, 1.0f);
    if (action.optionHint)
    {
        g.setColour (layout::paletteColour (9));
        // The hint ends at x = 605 and the action word at 684, which leaves 79 pixels for "Move",
        // the one word the hint appears with.
        g.drawFittedText ("Hold Option to Copy", { 0, 0, 605, 64 }, juce::Justification::centredRight, 1, 1.0f);
    }
    return image;
}

void DirectoryPresetsViewController::autoScrollWhileDragging (const juce::MouseEvent&)
{
    auto* list = getList();
    auto up = getComponent ("scrollUpView"), down = getComponent ("scrollDownView");
    if (list == nullptr)
        return;
    const auto mouse = pointerPosition();
    // A hidden zone doesn't scroll even with the pointer in its bounds, and a missing one is
    // skipped.
    const auto inside = [&mouse] (const std::shared_ptr<juce::Component>& zone)
    {
        return zone != nullptr && zone->isVisible() && zone->getScreenBounds().toFloat().contains (mouse);
    };
    double delta = 0.0;
    // The speed grows with the depth in the zone. A pointer 20 pixels above the bottom of the
    // upper zone gives 1.2 * -20 = -24 and scrolls up; 20 pixels below the top of the lower zone
    // gives +24. Outside both zones the change is 0 and the position is set to what it was.
    if (inside (up))
        delta = 1.2 * (mouse.y - (float) up->getScreenBounds().getBottom());
    else if (inside (down))
        delta = 1.2 * std::abs (mouse.y - (float) down->getScreenY());
    const auto position = list->getViewPosition();
    list->setViewPosition ({ position.x, (int) (position.y + delta) });
}

void DirectoryPresetsViewController::scrollToBank (int bank, bool animated)
{
    auto* list = getList();
    if (list == nullptr)
        return;
    // Row -1 is the bank's header, so the bank comes into view with its title and not with its
    // first preset.
    const auto goal = list->getCellPosition (bank, -1);
    if (! animated)
    {
        list->setViewPosition (goal);
        return;
    }
    // A scroll still running jumps to its end first.
    scrollAnimation.finish();
    // The animation manager belongs to the layout factory. Without a factory an animated scroll
    // doesn't take place; the jump above needs none.
    auto* factory = getManager().getLayoutFactory();
    if (factory == nullptr)
        return;
    // The guard follows the entry browser. Once that is deleted the function below gives null in
    // place of the list pointer, so a running scroll stops using it.
    juce::Component::SafePointer<juce::Component> guard (getEntryBrowser());
    scrollAnimation.start (factory->getAnimationManager(), *list, goal, [guard, list] { return guard != nullptr ? list : nullptr; });
}

//==============================================================================
// The drop zone.
juce::String DirectoryPresetsViewController::getDropZoneText (const DirectoryDragAndDropData& data)
{
    // For drags of several, whose text starts with the count: "3 Presets" becomes "Drop to move 3
    // items". Cloud and downloaded sources say "download" whatever the keys; Option or a factory
    // source says "paste".
    const auto* item = data.item.get();
    const juce::String verb = isCloudOrDownloaded (item) ? "download " : (! altHeld() && ! flag (item, "isFactory") ? "move " : "paste ");
    return "Drop to " + verb + data.text.upToFirstOccurrenceOf (" ", false, false) + " items";
}

void DirectoryPresetsViewController::setDragTargetVisible (bool visible) { setComponentVisible ("presetsDragTarget", visible); }

void DirectoryPresetsViewController::setDragLabel (const juce::String& text)
{
    if (auto label = findIn<velmo::layout::TextLabel> (*this, "dragAndDropLabel"))
        label->setText (text, juce::dontSendNotification);
}

void DirectoryPresetsViewController::performSetupDragAndDropTarget()
{
    auto target = findIn<layout::DragAndDropTargetView> (*this, "presetsDragTarget");
    if (target == nullptr)
        return;
    // Accepts any drag, because showing or hiding the zone already decides when it can be used.
    // The drop handler itself ignores foreign descriptions.
    target->isInterestedCallback = [] (const layout::DragAndDropTargetView&, const juce::var&) { return true; };
    target->itemDragEnterCallback = [this] (const layout::DragAndDropTargetView&, const juce::var& description)
    {
        if (isCloudFolder())
            setDragLabel ("Drop to upload");
        else if (auto* data = DirectoryDragAndDropData::fromVar (description); data != nullptr && data->multiDrag != 0)
            setDragLabel (getDropZoneText (*data));
    };
    target->itemDragExitCallback = [this] (const layout::DragAndDropTargetView&, const juce::var&) { setDragLabel ("Drag here"); };
    target->itemDroppedCallback = [this] (const layout::DragAndDropTargetView&, const juce::var& description)
    {
        auto browser = getDirectoryBrowserModel();
        // The target folder is read at the moment of the drop, since it may have changed after the
        // drag began or after these callbacks were set.
        performDragAndDrop (browser != nullptr ? browser->get ("selectedPresetItem").toString() : juce::String(), description);
    };
}

//==============================================================================
// Clipboards and windows.
DirectoryClipboardsState::Clipboard* DirectoryPresetsViewController::getActiveClipboard()
{
    // Gives the clipboard of the role set last with setActiveSourceRole, so the role has to be set
    // first. It stays owned by the clipboards state. Null without a directory state or provider.
    auto* directory = directoryState();
    auto* queries = getDirectoryQueries();
    return directory != nullptr && queries != nullptr ? &directory->getClipboardsState().getActiveClipboard (*queries) : nullptr;
}

// Role 0 is the clipboard of copy, cut and paste, role 1 that of drags and of placing a selection.
// Keeping them apart lets a drag leave the presets the user copied earlier untouched. The role is
// shared state, so an action sets it anew before it opens the slot window.
void DirectoryPresetsViewController::setActiveSourceRole (int role)
{
    if (auto* directory = directoryState())
        directory->getClipboardsState().setActiveSourceRole (role);
}

std::shared_ptr<velmo::mvc::ViewController> DirectoryPresetsViewController::getOrCreatePresetWindow (velmo::mvc::ModalWrapperControllerOptions options)
{
    // Fills in only what the caller left open, so the options from slotWindowOptions keep their
    // own definition and just receive the type.
    if (options.type.isEmpty())
        options.type = PresetWindowViewController::defaultChildType;
    if (! options.hasDefinition() && options.definition == nullptr)
        options = options.withDefinition (PresetWindowViewController::defaultChildDefinition);
    // Only the slot window itself takes the paste settings; a window of another class under
    // that name is not used.
    auto window = PresetWindowViewController::fromChild (getOrCreateChild (options));
    if (window == nullptr)
        VELMO_LOG_ERROR ("Presets: the preset slot window could not be made");
    return window;
}

void DirectoryPresetsViewController::openSlotWindow (bool modal, int itemsToPaste, int purpose)
{
    // Creates or finds the window first and then hands it the number of presets. The purpose is 0
    // from pastes and drops, and 2 from placing a selection and from the menu's download and save
    // entries. If no window of the right class can be had, nothing is opened.
    if (auto window = std::dynamic_pointer_cast<PresetWindowViewController> (getOrCreatePresetWindow (slotWindowOptions (modal))))
        window->prepare (itemsToPaste, purpose);
}

// Empty slots can be part of a selection but must not reach the clipboard, where they would count
// as presets to paste.
DirectorySectionViewControllerBase::Items DirectoryPresetsViewController::getSavedSelectedModels() const
{
    Items saved;
    for (const auto& item : getSelectedCellModels())
        if (isSaved (item.get()))
            saved.push_back (item);
    return saved;
}

void DirectoryPresetsViewController::loadItem (const std::shared_ptr<ModelNode>& item)
{
    if (auto* main = getMainState(); main != nullptr && item != nullptr)
        LoadPresetTask (*main, item).execute();
}

void DirectoryPresetsViewController::showGridAfterLoad()
{
    if (auto* main = getMainState(); main != nullptr && main->getGridStateController() != nullptr)
        main->getGridStateController()->showGrid();
}

// An empty list starts no task. pasteItems relies on this when everything copied was a factory
// preset and has been left out.
void DirectoryPresetsViewController::uploadItems (const Items& items)
{
    if (auto* main = getMainState(); main != nullptr && ! items.empty())
        UploadPresetTask (*main, items).execute();
}

std::shared_ptr<ModelNode> DirectoryPresetsViewController::findNextSavedItem (const std::shared_ptr<ModelNode>& item) const
{
    return PresetSectionRows::findNextSavedItem (cellModels, item);
}

//==============================================================================
// Item actions.
void DirectoryPresetsViewController::activateItem (const juce::var& payload)
{
    auto selection = getDirectoryBrowserSelectedPaths();
    auto* list = getList();
    // Acts on exactly one selected row; with several it would not be clear which preset to load.
    if (selection == nullptr || selection->getNumItems() != 1 || list == nullptr)
        return;
    const auto path = readIndexPath (*selection->getItems().front(), "path");
    const auto index = getFlatIndex (path);
    if (index < 0 || index >= (juce::int64) cellModels.size())
        return;
    loadItem (cellModels[(size_t) index].item);
    // Payload 1 also brings up the grid after loading; any other value leaves the directory in
    // view.
    if ((int) payload == 1)
        showGridAfterLoad();
}

void DirectoryPresetsViewController::openEditWindow (std::shared_ptr<ModelNode> browser, std::shared_ptr<ModelNode> item)
{
    // The model has to be set before the window is made, because the window fills its name,
    // instrument and date from this property.
    if (browser != nullptr && browser->hasProperty ("metadataEditorCurrentModel"))
        browser->set ("metadataEditorCurrentModel", velmo::mvc::PropertyTypeModel::makeValue (item));
    getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition ("directoryPresetEditWindowViewController.xml").withName (
        "editPresetsView"));
}

void DirectoryPresetsViewController::editSelectedItems()
{
    const auto selected = getSelectedCellModels();
    auto browser = getDirectoryBrowserModel();
    // One preset opens the window for its details. Any other number goes to the bulk rename, which
    // itself does nothing when fewer than two presets remain.
    if (selected.size() == 1)
    {
        // The focus goes to the cell's place in the list, whatever slot number it has.
        if (auto* focus = getManager().getFocusManager())
            focus->requestFocus ("directoryPresetEditWindow", findCellOfItem (selected.front()), 1, 0);
        openEditWindow (browser, selected.front());
        return;
    }
    // The list of models is put in the browser model before the dialog opens, so that it is there
    // when the dialog appears.
    if (browser != nullptr)
        fillEditedModels ("editedModels", selected, *browser);
    performEditSelection (getDirectoryBrowserSelectedPaths());
}

void DirectoryPresetsViewController::performEditSelection (std::shared_ptr<ListModelNode> selection)
{
    if (selection == nullptr)
        return;
    // Counts the selected entries that are not marked empty. Three rows with one empty slot give 2
    // and the title "Rename 2 Presets"; two rows with one empty slot give 1 and no dialog.
    int kept = 0;
    for (const auto& entry : selection->getItems())
        kept += entry != nullptr && ! (entry->hasProperty ("isEmpty") && entry->get<bool> ("isEmpty")) ? 1 : 0;
    if (kept < 2)
        return;
    if (auto browser = getDirectoryBrowserModel(); browser != nullptr && browser->hasProperty ("editedFileType"))
        browser->set<int> ("editedFileType", 0);
    auto dialog = DirectoryModals::createDialog (*this, velmo::mvc::ModalWrapperControllerOptions()
                                                            .attachedToRoot()
                                                            .withName ("renamePresetsView")
                                                            .withDefinition ("directoryBulkRenameViewController.xml")
                                                            .withType ("directoryBulkRenameViewController")
                                                            .asModal());
    auto* generic = dynamic_cast<velmo::mvc::GenericDialogViewController*> (dialog.get());
    if (generic == nullptr)
        return;
    // The title and sections are set when the dialog appears, because its components can't be
    // found before its view is loaded. The count is carried by value and stays that of the moment
    // of opening.
    generic->setAppearCallback ([kept] (Dialog& shown)
    {
        if (auto title = findIn<velmo::layout::TextLabel> (shown, "titleLabel"))
            title->setText ("Rename " + juce::String (kept) + " Presets", juce::dontSendNotification);
        // The window has a section for presets and one for captures; only the first belongs to
        // this use.
        for (const auto& [name, visible] : { std::pair { "metadataViewSection", true }, { "presetMetadataView", true }, { "captureMetadataView", false } })
            if (auto component = shown.isViewLoaded() ? shown.getComponent (name) : nullptr)
                component->setVisible (visible);
    });
    generic->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, closeDialog);
    generic->setButtonAction ("cancelButton", closeDialog);
}

void DirectoryPresetsViewController::copySelectedItems()
{
    // The message appears only when the clipboard reports that it took the presets, so a selection
    // without anything to copy must not announce success.
    if (auto* retained = getSectionClipboard (0); retained != nullptr && retained->copyItems (getSavedSelectedModels(), getSelectedFolderKey()))
        showCopiedToClipboardToast (*retained);
}

void DirectoryPresetsViewController::cutSelectedItems()
{
    // Factory presets can be copied but not taken out of their folder. Without this test, pasting
    // later would try to move them.
    if (isFactoryFolder())
        return;
    if (auto* retained = getSectionClipboard (0); retained != nullptr && retained->cutItems (getSavedSelectedModels(), getSelectedFolderKey()))
        showCopiedToClipboardToast (*retained);
}

void DirectoryPresetsViewController::moveSelectedToFolder() { placeSelection (false); }

void DirectoryPresetsViewController::downloadSelectedItems() { placeSelection (true); }

void DirectoryPresetsViewController::placeSelection (bool download)
{
    // Tested before the clipboard and its role are touched, so a refused request leaves both as
    // they were and only sends the notification.
    if (isFolderFull())
    {
        velmo::mvc::Notification full;
        full.setName ("createNewPresetNoSpaceNotification");
        sendNotification (full);
        return;
    }
    setActiveSourceRole (1);
    const auto selected = getSelectedCellModels();
    if (auto* consumed = getSectionClipboard (1))
    {
        // A download leaves the original in place and is a copy; moving to another folder is a
        // cut, which takes the preset out of its old slot once it has been pasted.
        if (download)
            consumed->copyItems (selected, getSelectedFolderKey());
        else
            consumed->cutItems (selected, getSelectedFolderKey());
    }
    openSlotWindow (true, (int) selected.size(), 2);
}

void DirectoryPresetsViewController::uploadSelectedItems() { uploadItems (getSelectedCellModels()); }

void DirectoryPresetsViewController::openDeleteModal (const Items& targets, bool withFocusRequest)
{
    auto folder = getCurrentFolder();
    std::vector<DirectoryUtils::FolderModelPair> pairs;
    // Each item is paired with the folder on show. Without targets no pair is made, and the modal
    // and the call to front() below are not reached.
    for (const auto& item : targets)
        pairs.push_back ({ folder, item });
    if (pairs.empty())
        return;
    // The selection command asks for the focus at the first preset's cell; the context menu passes
    // false and leaves it where it is.
    if (auto* focus = getManager().getFocusManager(); focus != nullptr && withFocusRequest)
        focus->requestFocus ("directoryDeleteWindow", findCellOfItem (targets.front()), 1, 0);
    if (auto modal = DirectoryModals::Presets::showDeletePresetsModal (*this, getDirectoryBrowserSelectedPaths(), pairs))
    {
        observeItemDeletedForModal (modal, pairs);
        observeFolderDeletedForModal (modal);
    }
}

void DirectoryPresetsViewController::deleteSelectedItems() { openDeleteModal (getSelectedCellModels(), true); }

void DirectoryPresetsViewController::pasteItems()
{
    // These two folders take no presets from the clipboard. The cloud folder is handled further
    // down, where a paste is an upload.
    if (isDownloadsFolder() || isFactoryFolder())
        return;
    auto* retained = getSectionClipboard (0);
    const int count = retained != nullptr ? retained->getNumCopiedItems() : 0;
    if (count == 0)
        return;
    auto browser = getDirectoryBrowserModel();
    auto selection = getDirectoryBrowserSelectedPaths();
    if (isCloudFolder())
    {
        // Factory presets do not go to the cloud: the paste button leaves them out too.
        Items uploads;
        for (const auto& item : retained->getCopiedFileModels())
            if (item != nullptr && ! flag (item.get(), "isFactory"))
                uploads.push_back (item);
        uploadItems (uploads);
        if (selection != nullptr)
            selection->clearListItems (nullptr);
        return;
    }
    const auto mode = getSortMode();
    auto folder = getCurrentFolder();
    const int selected = selection != nullptr ? selection->getNumItems() : 0;
    // The first selected row decides where a paste goes, and -1 stands for no selection. The range
    // test is needed because the selection can name a row that no longer has an entry.
    const auto firstIndex = selected > 0 ? getFlatIndex (readIndexPath (*selection->getItems().front(), "path")) : -1;
    const bool firstValid = firstIndex >= 0 && firstIndex < (juce::int64) cellModels.size();

    // With Option held, one copied preset and one selected saved slot change places without a
    // question. This holds only in bank order, where the row index is also the slot number passed
    // on. The clipboard is emptied afterwards, so the same swap can't be repeated by another
    // paste.
    if (altHeld() && mode == "Banks" && count == 1 && selected == 1 && firstValid && isSaved (cellModels[(size_t) firstIndex].item.get()))
    {
        retained->swapFirstCopiedItem (folder != nullptr ? folder->get ("folderKey").toString() : juce::String(), (int) firstIndex);
        retained->clear();
        return;
    }
    // Three cases follow. One copied preset on one saved slot asks before it overwrites. A saved
    // slot with more presets or a longer selection leaves the choice to the slot window. An empty
    // first slot is offered as the target by its position.
    if (selected > 0 && firstValid)
    {
        const auto& info = cellModels[(size_t) firstIndex];
        if (isSaved (info.item.get()) && count == 1 && selected == 1)
        {
            if (auto* focus = getManager().getFocusManager())
                focus->requestFocus ("directoryOverwriteWindow", getCellAt ((size_t) firstIndex), 1, 0);
            showOverwritePresetsModal (*retained, retained->getFirstCopiedFileModel(), info.item, retained->getPasteMethod());
        }
        else if (isSaved (info.item.get()))
            pasteIntoSlots (browser, folder, mode, {});
        else
            pasteIntoSlots (browser, folder, mode, { info.position });
        return;
    }
    pasteIntoSlots (browser, folder, mode, {});
}

void DirectoryPresetsViewController::pasteIntoSlots (std::shared_ptr<ModelNode> browser, std::shared_ptr<ModelNode> folder, const juce::String& mode,
                                                     const std::vector<int>& slots)
{
    auto* retained = getSectionClipboard (0);
    if (retained == nullptr || retained->getNumCopiedItems() == 0)
        return;
    // Pastes at once only when one preset meets one known slot in bank order. Two presets on slot
    // { 5 }, or one preset with an empty slot list, go through the slot window.
    if (retained->getNumCopiedItems() == 1 && slots.size() == 1 && mode == "Banks")
    {
        retained->paste (folder, slots);
        return;
    }
    // The target folder is noted and role 0 made active before the window opens. Otherwise it
    // would start from the folder and clipboard of an earlier action.
    if (browser != nullptr)
        browser->set ("selectedPasteItem", browser->get ("selectedPresetItem").toString());
    setActiveSourceRole (0);
    openSlotWindow (true, retained->getNumCopiedItems(), 0);
}

void DirectoryPresetsViewController::showOverwritePresetsModal (DirectoryClipboardsState::Clipboard& clipboard, std::shared_ptr<ModelNode> source,
                                                                std::shared_ptr<ModelNode> target, int method)
{
    if (target == nullptr)
        return;
    auto dialog = DirectoryModals::createDialog (
        *this, velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withName ("deletePresetsView").withView ("directoryOverwriteWindow.xml").asModal());
    if (dialog == nullptr)
        return;
    // A swap is for a copy of another local preset only.
    const bool canSwap = source != nullptr && ! flag (source.get(), "isFactory") && ! isCloudOrDownloaded (source.get()) && method == 1 && source != target;
    // The button actions run after this method has returned, so they hold a pointer to the
    // clipboard, which belongs to the shared clipboards state and not to the dialog.
    auto* board = &clipboard;
    dialog->setAppearCallback ([target, method, canSwap] (Dialog& shown)
    {
        if (auto label = findIn<velmo::layout::TextLabel> (shown, "titleLabel1"))
            label->setText ("Overwrite Preset", juce::dontSendNotification);
        if (auto label = findIn<velmo::layout::TextLabel> (shown, "titleLabel2"))
            label->setText ("ARE YOU SURE?", juce::dontSendNotification);
        if (auto label = findIn<velmo::layout::TextLabel> (shown, "messageLabel"))
            label->setText (juce::String ("You will overwrite selected preset '%p1'.").replace ("%p1", target->get ("name").toString()),
                            juce::dontSendNotification);
        // Method 2 moves the preset out of its old slot, any other method copies it; the button
        // has to say which, as the old slot may be left empty.
        if (auto button = findIn<velmo::layout::TextButton> (shown, "overwriteButton"))
            button->setButtonText (method == 2 ? "Move and Overwrite" : "Copy and Overwrite");
        if (auto button = shown.isViewLoaded() ? shown.getComponent ("swapButton") : nullptr)
        {
            // Hidden as well as disabled, and the action tests the same value again, so a swap
            // can't be started for a factory, cloud or downloaded source.
            button->setVisible (canSwap);
            button->setEnabled (canSwap);
        }
    });
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, closeDialog);
    dialog->setButtonAction ("cancelButton", closeDialog);
    dialog->setButtonAction ("swapButton", [board, source, target, canSwap] (Dialog& shown)
    {
        if (canSwap)
        {
            // Loads the clipboard again with just this source and the source's own folder key. The
            // swap needs to know where the preset comes from, which may be another folder than the
            // one on show.
            board->dragItems ({ source }, source->get ("folderKey").toString());
            board->setPasteMethod (1);
            board->swapFirstCopiedItem (target->get ("folderKey").toString(), (int) target->get ("index"));
        }
        closeDialog (shown);
    });
    dialog->setButtonAction ("overwriteButton", [board, target] (Dialog& shown)
    {
        // The folder and slot are read from the target when the button is pressed. No method is
        // passed, so the paste goes by the one stored in the clipboard, which dropOntoPresetCell
        // sets before it opens this dialog.
        if (auto* directory = directoryState())
            board->paste (directory->getPresetsFolder (target->get ("folderKey").toString()), { (int) target->get ("index") });
        closeDialog (shown);
    });
}

void DirectoryPresetsViewController::dropOntoPresetCell (const CellInfo& targetInfo, const juce::var& description)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    auto* consumed = getSectionClipboard (1);
    const auto& target = targetInfo.item;
    if (data == nullptr || data->item == nullptr || consumed == nullptr || target == nullptr)
        return;
    // Holds its own share of the preset, so it stays alive while the clipboard is changed below.
    const auto source = data->item;
    const bool sourceFactory = flag (source.get(), "isFactory");
    const bool remote = isCloudOrDownloaded (source.get());
    if (isSaved (target.get()))
    {
        // A local preset dropped on a saved slot without Option swaps with it at once. Nothing is
        // lost by that, so no question is asked.
        if (! remote && ! altHeld() && ! sourceFactory)
        {
            consumed->dragItems ({ source }, getSelectedFolderKey());
            consumed->swapFirstCopiedItem (target->get ("folderKey").toString(), (int) target->get ("index"));
            return;
        }
        // Overwriting a saved slot is asked first, also for a cloud or downloaded preset.
        const int method = ! remote && shiftHeld() && ! sourceFactory ? 2 : 1;
        // This point is reached for a cloud, downloaded or factory source or with Option held.
        // Shift therefore moves only together with Option and for a local user preset: Option
        // alone gives 1, Option and Shift give 2, and a factory source gives 1 whatever is held.
        consumed->dragItems ({ source }, getSelectedFolderKey());
        consumed->setPasteMethod (method);
        showOverwritePresetsModal (*consumed, source, target, method);
        return;
    }
    auto folder = getCurrentFolder();
    const int slot = (int) target->get ("index");
    // A cloud preset dropped on an empty slot is fetched straight into that slot and doesn't pass
    // through the clipboard. A downloaded one is already local and takes the way below.
    if (flag (source.get(), "isCloud"))
    {
        if (auto* directory = directoryState(); directory != nullptr && folder != nullptr && getDirectoryQueries() != nullptr)
            directory->getCloudTransferState().getSectionState (*getDirectoryQueries()).downloadModels ({ source }, folder->get ("folderKey").toString(), { slot });
        return;
    }
    // The slot is empty, so nothing can be overwritten and no question is needed. Option copies;
    // otherwise the preset moves.
    consumed->dragItems ({ source }, getSelectedFolderKey());
    consumed->pasteWithMethod (folder, altHeld() ? 1 : 2, { slot });
}

void DirectoryPresetsViewController::performDragAndDrop (const juce::String& path, const juce::var& description)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    if (data == nullptr)
        return;
    const bool multi = data->multiDrag != 0;
    // The cloud folder is recognised by the last part of its path. Dropping there uploads and
    // needs no slot: several presets come from the active clipboard, filled when the drag began,
    // and a single one from the drag data.
    if (path.fromLastOccurrenceOf ("/", false, false) == "Cloud Presets")
    {
        auto* active = getActiveClipboard();
        uploadItems (multi ? (active != nullptr ? active->getCopiedFileModels() : Items {}) : Items { data->item });
        return;
    }
    const int method = altHeld() || flag (data->item.get(), "isFactory") || flag (data->item.get(), "isCloud") ? 1 : 2;
    DirectoryClipboardsState::Clipboard* clipboard = nullptr;
    // The clipboard for several presets was filled and made active at the start of the drag.
    // Filling it again here with data->item would reduce it to the row under the pointer.
    if (multi)
        clipboard = getActiveClipboard();
    else
    {
        setActiveSourceRole (1);
        clipboard = getSectionClipboard (1);
        if (clipboard != nullptr)
            clipboard->dragItems ({ data->item }, getSelectedFolderKey());
    }
    if (clipboard == nullptr)
        return;
    clipboard->setPasteMethod (method);
    // The folder is passed on through the model, since it can differ from the one the drag started
    // in; then the window opens for as many presets as the clipboard holds.
    if (auto browser = getDirectoryBrowserModel())
        browser->set ("selectedPasteItem", path);
    openSlotWindow (true, clipboard->getNumCopiedItems(), 0);
}

//==============================================================================
// The context menu.
void DirectoryPresetsViewController::performShowContextMenu (juce::Component* component, int cellIndex)
{
    if (component == nullptr)
        return;
    // The targets are fixed before the menu opens and carried along by value, so its entries act
    // on the rows that were clicked even if the selection changes meanwhile.
    const auto targets = getContextMenuTargets (*component, cellIndex);
    openContextMenuKeepingCount (cellIndex, [this, component, cellIndex, targets] (std::function<void (int)> onClosed)
    { showContextMenu (*component, cellIndex, targets, getCurrentFolder(), getDirectoryBrowserModel(), getSortMode(), std::move (onClosed)); });
}

void DirectoryPresetsViewController::showContextMenu (juce::Component& component, int cellIndex, const Items& targets, std::shared_ptr<ModelNode> folder,
                                                      std::shared_ptr<ModelNode> browser, const juce::String& sortMode, std::function<void (int)> onClosed)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    // An area without width or height at the pointer makes the menu open there and not at the edge
    // of the row.
    auto options = getDefaultMenuOptions().withTargetComponent (&component).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 });
    showMenu (options, "malvorMenu", [this, cellIndex, targets, folder, browser, sortMode] (juce::PopupMenu& menu)
    { fillContextMenu (menu, cellIndex, targets, folder, browser, sortMode); }, onClosed);
}

void DirectoryPresetsViewController::fillContextMenu (juce::PopupMenu& menu, int cellIndex, const Items& targets, std::shared_ptr<ModelNode> folder,
                                                      std::shared_ptr<ModelNode> browser, const juce::String& sortMode)
{
    const auto kind = folder != nullptr ? folder->get ("folderType").toString() : juce::String();
    const bool inCloud = kind == "cloud", inDownloads = kind == "downloads", inFactory = kind == "localFactory", inUser = kind == "localUser";
    // A folder of another kind, or none, leaves the menu without entries.
    if (! inCloud && ! inDownloads && ! inFactory && ! inUser)
        return;
    Items saved;
    for (const auto& target : targets)
        if (isSaved (target.get()))
            saved.push_back (target);
    const bool hasSaved = ! saved.empty(), single = targets.size() == 1;
    const auto every = [&targets] (const char* name)
    {
        // The test for an empty list is needed because all_of is true for one; a click beside the
        // rows would otherwise count as "all cloud" and enable Download.
        return ! targets.empty() && std::all_of (targets.begin(), targets.end(), [name] (const auto& t) { return flag (t.get(), name); });
    };
    const bool allCloud = inCloud && every ("isCloud"), allDownloads = inDownloads && every ("isDownloads"), allFactory = inFactory && every ("isFactory");
    auto* retained = getSectionClipboard (0);
    const int copied = retained != nullptr ? retained->getNumCopiedItems() : 0;
    const auto folderKey = getSelectedFolderKey();

    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    const auto style = [skin] (const char* name, bool platform = false) -> std::shared_ptr<const velmo::layout::Style>
    {
        if (skin == nullptr)
            return nullptr;
        return platform ? skin->getPlatformStyle ("malvorMenuItem", name) : skin->getStyle ("malvorMenuItem", name);
    };
    using layout::addMalvorMenuItem;
    // The menu can outlive the section. Each action captures the section as a plain pointer, so
    // guarded first checks this weak pointer and does nothing once the section is gone.
    std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
    const auto guarded = [alive] (std::function<void()> action)
    {
        return [alive, action]
        {
            if (! alive.expired())
                action();
        };
    };
    // Follows the order of placeSelection: role, clipboard, window. It uses the menu's targets in
    // place of the selection and always copies, because cloud and downloaded originals stay where
    // they are.
    const auto saveToSetlist = [this, targets, folderKey] (bool modal)
    {
        setActiveSourceRole (1);
        if (auto* consumed = getSectionClipboard (1))
            consumed->copyItems (targets, folderKey);
        openSlotWindow (modal, (int) targets.size(), 2);
    };

    if (inDownloads)
    {
        // Enabled for exactly one target, which is what makes front() valid inside the action.
        addMalvorMenuItem (menu, style ("directoryPreviewMenuItem"), "Preview", false, single, guarded ([this, targets] { loadItem (targets.front()); }));
        addMalvorMenuItem (menu, style ("directorySaveToMenuItem"), "Save to Setlist", false, single && allDownloads,
                           guarded ([saveToSetlist] { saveToSetlist (false); }));
    }
    if (inCloud)
    {
        addMalvorMenuItem (menu, style ("directoryDownloadMenuItem"), "Download", false, allCloud, guarded ([saveToSetlist] { saveToSetlist (true); }));
        menu.addSeparator();
    }
    // A single empty slot offers "Create New Preset"; a saved one, or several targets, show "Open
    // on Grid". With several the entry stays visible but disabled.
    if (inDownloads || inFactory || inUser)
        addMalvorMenuItem (menu, style ("directoryOpenPresetOnGridMenuItem"), single && ! hasSaved ? "Create New Preset" : "Open on Grid", false,
                           single && ! allCloud, guarded ([this, targets]
                           {
                               loadItem (targets.front());
                               showGridAfterLoad();
                           }));
    menu.addSeparator();
    if (inFactory || inUser)
        addAddRemoveFavoritesMenuItem (menu, saved, hasSaved && (allFactory || inUser));
    if (inUser)
        addMalvorMenuItem (menu, style ("gridMenuItem"), "Edit details", false, hasSaved, guarded ([this, targets, saved, browser]
        {
            // The same split as in editSelectedItems: one target opens the details window, more go
            // to the bulk rename, with empty slots already left out of the edited models.
            if (targets.size() == 1)
                openEditWindow (browser, targets.front());
            else if (browser != nullptr)
            {
                fillEditedModels ("editedModels", saved, *browser);
                performEditSelection (getDirectoryBrowserSelectedPaths());
            }
        }));
    menu.addSeparator();
    if (inUser)
    {
        auto cloud = getMainSubModel ("cloud");
        // Stays false when nothing saved is among the targets, so the entry is disabled for empty
        // slots as well as for a user who is not logged in.
        const bool loggedIn = hasSaved && cloud != nullptr && cloud->get<bool> ("loggedIn");
        addMalvorMenuItem (menu, style ("gridMenuItem"), "Upload to Cloud", false, loggedIn, guarded ([this, targets]
        {
            uploadItems (targets);
            clearSelectedPaths();
        }));
        menu.addSeparator();
    }
    if (inFactory || inUser)
        addMalvorMenuItem (menu, style ("directoryCopyMenuItem", true), "Copy", false, hasSaved, guarded ([this, targets, folderKey]
        {
            if (auto* board = getSectionClipboard (0); board != nullptr && board->copyItems (targets, folderKey))
                showCopiedToClipboardToast (*board);
        }));
    if (inUser)
    {
        addMalvorMenuItem (menu, style ("directoryCutMenuItem", true), "Cut", false, hasSaved, guarded ([this, targets, folderKey]
        {
            if (auto* board = getSectionClipboard (0); board != nullptr && board->cutItems (targets, folderKey))
                showCopiedToClipboardToast (*board);
        }));
        addMalvorMenuItem (menu, style ("directoryPasteMenuItem", true), "Paste", false, copied >= 1,
                           guarded ([this, targets, browser, folder, sortMode, cellIndex]
                           {
                               // The clipboard is fetched again when the entry is chosen, because
                               // the one read while the menu was built only decided whether to
                               // enable it.
                               auto* board = getSectionClipboard (0);
                               if (board == nullptr)
                                   return;
                               // Asks first when one copied preset would land on one saved slot.
                               // With no target or a saved first one the slot window decides; an
                               // empty slot is passed on as the target through the clicked cell's
                               // index.
                               if (targets.size() == 1 && isSaved (targets.front().get()) && board->getNumCopiedItems() == 1)
                                   showOverwritePresetsModal (*board, board->getFirstCopiedFileModel(), targets.front(), board->getPasteMethod());
                               else if (targets.empty() || isSaved (targets.front().get()))
                                   pasteIntoSlots (browser, folder, sortMode, {});
                               else
                                   pasteIntoSlots (browser, folder, sortMode, { cellIndex });
                           }));
        // A swap needs one saved target and one copied preset that has not been pasted yet and is
        // not the target itself.
        const bool swapTarget = single && saved.size() == 1 && copied == 1 && retained != nullptr && ! retained->hasBeenPasted()
                                && retained->getFirstCopiedFileModel() != saved.front();
        // Unlike the other entries this one is left out when it can't be used, not greyed. It
        // needs bank order, where the cell index is the slot number, and a copied preset, as a cut
        // one would be moved.
        if (sortMode == "Banks" && retained != nullptr && retained->getPasteMethod() == 1 && swapTarget)
            addMalvorMenuItem (menu, style ("gridMenuItem"), "Swap", false, true, guarded ([this, folder, cellIndex]
            {
                if (auto* board = getSectionClipboard (0))
                {
                    board->swapFirstCopiedItem (folder != nullptr ? folder->get ("folderKey").toString() : juce::String(), cellIndex);
                    board->clear();
                }
            }));
    }
    if (inCloud || inDownloads || inUser)
        menu.addSeparator();
    if (inCloud || inDownloads || inUser)
        addMalvorMenuItem (menu, style ("directoryDeleteMenuItem"), "Delete", false, hasSaved && ! allFactory,
                           guarded ([this, targets] { openDeleteModal (targets, false); }));
}
} // namespace velmo::malvor::common
