/*
 * Shows the favourites or recents of one file kind as a flat list, and turns clicks and menu
 * choices into load, audition and locate requests. The browser model drives it: the tree path
 * gives the kind, a mode text gives favourites or recents, and together they pick the list that
 * getObservedListModel returns. getItemModels resolves that list's references, and getCell wraps
 * each row in a cell with a controller for its kind. Reloading reads the mode before anything
 * else, since the list, the empty texts and multiple selection depend on it. Actions look rows up
 * again by position when they run, so a row that has gone gives null and does nothing.
 */
#include "app/ui/directory/DirectorRecentFavoritesViewController.h"

#include "app/directory/DirectoryItem.h"
#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/AuditionCaptureOnGridTask.h"
#include "app/state/AuditionIrOnGridTask.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/GridStateController.h"
#include "app/state/LoadPresetTask.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/CaptureCellController.h"
#include "app/ui/directory/DirectoryMediaWindows.h"
#include "app/ui/directory/IRCellController.h"
#include "app/ui/directory/PresetSectionRows.h"
#include "app/ui/directory/PresetsReferencesCellController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/shell/ModelObservation.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <algorithm>

namespace velmo::malvor::common
{
using velmo::IndexPath;
using velmo::layout::NavigationList;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;
using DirectoryMediaWindows::flagOf;
using DirectoryMediaWindows::textOf;

namespace
{
// The values double as indices into the empty-state texts and the cell view files, so those tables
// must keep this order, and a further kind needs an entry in both.
enum FileKind
{
    presetsKind = 0,
    irsKind = 1,
    capturesKind = 2
};

DirectoryStateController* directoryState() { return DirectoryMediaWindows::directoryState(); }

/** A plug-in preset's name becomes part of a path on the unit: no folder separators, no "..". */
bool isSafeFileName (const juce::String& name) { return name.isNotEmpty() && ! name.containsChar ('/') && ! name.contains (".."); }

// Leaves the locating to whoever receives the notification: the payload carries both the item and
// its kind, so the receiver needs nothing from this list. A null item, as cellItem gives for a row
// that no longer exists, sends nothing.
void postShowInDirectory (velmo::mvc::ViewController& sender, std::shared_ptr<ModelNode> item, int fileType)
{
    if (item == nullptr)
        return;
    velmo::mvc::Notification show;
    show.setName ("performShowInDirectoryNotification").setData (juce::var (new DirectoryItem::NotificationData (std::move (item), fileType)));
    sender.sendNotification (show);
}
} // namespace

DirectorRecentFavoritesViewController::DirectorRecentFavoritesViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                              const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : DirectorySectionViewControllerBase (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

DirectorRecentFavoritesViewController::DirectorRecentFavoritesViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                              const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : DirectorySectionViewControllerBase (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
}

DirectorRecentFavoritesViewController::~DirectorRecentFavoritesViewController() = default;

//==============================================================================
int DirectorRecentFavoritesViewController::getSelectedFileType()
{
    auto browser = getDirectoryBrowserModel();
    const auto path = browser != nullptr ? browser->get ("selectedRecentFavoritesItem").toString() : juce::String();
    // Only the part after the last slash counts: "A/B/Impulse Responses" gives "Impulse Responses"
    // and so kind 1. A path without a slash is compared whole.
    const auto kind = path.containsChar ('/') ? path.fromLastOccurrenceOf ("/", false, false) : path;
    if (kind == "Velmo Captures")
        return capturesKind;
    if (kind == "Impulse Responses")
        return irsKind;
    // Presets are the fallback, so an absent browser model, an empty path or an unknown last
    // element gives 0. The result therefore stays within 0 to 2, which getCell relies on when it
    // indexes its view files.
    return presetsKind;
}

// The mode is kept in favoritesMode rather than read on demand, so a change in the model has no
// effect here until this runs. Without a browser model the text is empty and the mode stays as it
// was, which is favourites at the start.
void DirectorRecentFavoritesViewController::readFavoritesMode()
{
    auto browser = getDirectoryBrowserModel();
    const auto mode = browser != nullptr ? browser->get ("selectedRecentFavoritesMode").toString() : juce::String();
    if (mode == "recent")
        favoritesMode = false;
    else if (mode == "favorites")
        favoritesMode = true;
}

IFileTypeInfoProvider* DirectorRecentFavoritesViewController::getDirectoryQueries()
{
    auto* directory = directoryState();
    if (directory == nullptr)
        return nullptr;
    // The provider follows the selected kind and is handed to the directory state to choose among
    // its reference lists. The default branch serves presets, the same fallback as
    // getSelectedFileType.
    switch (getSelectedFileType())
    {
        case capturesKind: return directory->getVCsInfoProvider();
        case irsKind: return directory->getIRsInfoProvider();
        default: return directory->getPresetsInfoProvider();
    }
}

// No file type is claimed, not even the three this section can list.
bool DirectorRecentFavoritesViewController::handlesItemType (int) { return false; }

juce::StringArray DirectorRecentFavoritesViewController::getObservedItemProperties()
{
    return { "name", "author", "instrument", "date", "isSaved", "folder", "isFavorite" };
}

juce::String DirectorRecentFavoritesViewController::getSortModePropertyName() { return "sortModeReferences"; }

// One call combines both choices: the kind selects the provider, the mode selects the favourites
// or the recents folder for it. Null means that the directory state or the provider is not there,
// and getItemModels then gives an empty list.
std::shared_ptr<ListModelNode> DirectorRecentFavoritesViewController::getObservedListModel()
{
    auto* directory = directoryState();
    auto* queries = getDirectoryQueries();
    if (directory == nullptr || queries == nullptr)
        return nullptr;
    return favoritesMode ? directory->getFavoritesFolder (*queries) : directory->getRecentsFolder (*queries);
}

// The folder shown and the list observed are the same node, so the two cannot drift apart when the
// kind or the mode changes.
std::shared_ptr<ModelNode> DirectorRecentFavoritesViewController::getCurrentFolder() { return getObservedListModel(); }

DirectorySectionViewControllerBase::Items DirectorRecentFavoritesViewController::getItemModels()
{
    auto list = getObservedListModel();
    auto* directory = directoryState();
    if (list == nullptr)
        return {};
    // Each entry is replaced in this local collection by what the directory state resolves it to,
    // in place, so the order and the number of entries stay those of the reference list. Without a
    // directory state the entries would stay unresolved.
    auto items = list->getItems();
    if (directory != nullptr)
        for (auto& item : items)
            item = directory->resolveReference (item);
    return items;
}

void DirectorRecentFavoritesViewController::updateEmptyState()
{
    // Rows follow FileKind; column 0 is the favourites text and column 1 the recents text.
    // Captures in recent mode thus read contents[2][1].
    static const char* const contents[3][2] = {
        { "Add Presets to your Favorites by clicking the heart icon.", "Once you've opened some Presets, they will show up here." },
        { "Add Impulse Responses to your Favorites by clicking the heart icon.", "Once you've used some Impulse Responses, they will show up here." },
        { "Add Velmo Captures to your Favorites by clicking the heart icon.", "Once you've used some Velmo Captures, they will show up here." },
    };
    const int kind = getSelectedFileType();
    setEmptyStateTexts (favoritesMode ? "Favorites" : "Recent", kind >= 0 && kind < 3 ? contents[kind][favoritesMode ? 0 : 1] : "");
}

void DirectorRecentFavoritesViewController::reloadSection()
{
    // The mode comes first because the empty texts and the base reload both depend on it; read
    // later, they would still describe the previous mode.
    readFavoritesMode();
    // Selected paths are positions in the list shown so far. Kept across a change of kind or mode,
    // they would point at unrelated items.
    clearSelectedPaths();
    // The empty-state texts belong to the view, so they are left alone until it is loaded.
    if (isViewLoaded())
        updateEmptyState();
    DirectorySectionViewControllerBase::reloadSection();
}

void DirectorRecentFavoritesViewController::viewWillAppear()
{
    DirectorySectionViewControllerBase::viewWillAppear();
    readFavoritesMode();
}

void DirectorRecentFavoritesViewController::viewDidAppear()
{
    DirectorySectionViewControllerBase::viewDidAppear();
    // The header's select-all checkbox: the library screen loads this section without it.
    for (const auto& child : getChildControllers())
        if (child != nullptr && ! child->isViewAttached())
            loadAndAttachChild (child, {}, false);
    velmo::mvc::Notification appeared;
    appeared.setName ("recentFavoritesDidAppearNotification");
    sendNotification (appeared);
}

void DirectorRecentFavoritesViewController::connectToModel()
{
    DirectorySectionViewControllerBase::connectToModel();
    // A change of "availableModes" refreshes the list through a trigger instead of directly.
    // Changes that arrive before the view is loaded are dropped.
    if (auto* main = getMainModel())
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "availableModes" }, [this]
        {
            if (isViewLoaded())
                updateListTrigger.trigger (*this);
        }));
}

//==============================================================================
// The list's data: one section of the cell entries.
size_t DirectorRecentFavoritesViewController::getNumSections (NavigationList&) { return 1; }

std::unique_ptr<velmo::layout::ListCell> DirectorRecentFavoritesViewController::getSectionHeader (NavigationList&, size_t) { return nullptr; }

// Counts the same vector that cellItem reads, so each row the list is told of has an entry.
size_t DirectorRecentFavoritesViewController::getNumRows (NavigationList&, size_t) { return cellModels.size(); }

// The bounds check is what lets delayed actions carry a row number: after the list has shrunk, an
// old position gives null instead of reading past the end. Negative rows give null too.
std::shared_ptr<ModelNode> DirectorRecentFavoritesViewController::cellItem (juce::int64 row) const
{
    return row >= 0 && row < (juce::int64) cellModels.size() ? cellModels[(size_t) row].item : nullptr;
}

// Builds one row in a fixed order: layout first, then the double click, then the controller, which
// is handed a cell whose components already exist. The kind is read once, so view file, action and
// controller class agree within the row. A missing item, view layer or layout factory gives null.
std::unique_ptr<velmo::layout::ListCell> DirectorRecentFavoritesViewController::getCell (NavigationList&, const IndexPath& path)
{
    auto* layer = getView() != nullptr ? getView()->getAnimationLayer().first : nullptr;
    auto* factory = getManager().getLayoutFactory();
    auto item = cellItem (path.second);
    const int kind = getSelectedFileType();
    if (item == nullptr || layer == nullptr || factory == nullptr)
        return nullptr;

    static const char* const views[3] = { "directoryPresetReferencesCellView.xml", "directoryIRCellView.xml", "directoryCaptureCellView.xml" };
    const auto index = (size_t) path.second;
    auto cell = std::make_unique<layout::DirectoryCell> (path, 780, 32, *layer);
    cell->loadLayout (views[kind], *factory, juce::Identifier (getPath()), getInterpreter());
    cell->setDoubleClickEnabled (true);
    auto action = kind == presetsKind ? createPresetCellDoubleClickFunction (path)
                                      : (kind == capturesKind ? createVCCellDoubleClickFunction (path) : createIRCellDoubleClickFunction (path));
    cell->onDoubleClick = [action] (const velmo::layout::ListCell&, const juce::MouseEvent&) { action(); };

    // The list receives ownership of the cell; this vector keeps just a plain pointer to it.
    // Growing to index + 1 lets rows be built in any order: row 5 built first makes six entries,
    // the first five null.
    if (cells.size() <= index)
        cells.resize (index + 1);
    cells[index] = cell.get();
    // Controllers are shared and held here, by row number. Building a row again replaces its
    // controller in this slot, and the former one goes once nothing else holds it.
    if (cellControllers.size() <= index)
        cellControllers.resize (index + 1);
    if (kind == presetsKind)
        cellControllers[index] = std::make_shared<PresetsReferencesCellController> (cell.get(), item, this, (juce::uint64) index);
    else if (kind == capturesKind)
        cellControllers[index] = std::make_shared<CaptureCellController> (cell.get(), item, this, (juce::uint64) index, true);
    else
        cellControllers[index] = std::make_shared<IRCellController> (cell.get(), item, this, (juce::uint64) index, true);
    return cell;
}

// The closure keeps the row number and not the item, so it loads what that row holds when it is
// double-clicked. The weak pointer is tested before this is used, because a cell's callback could
// outlive the section.
std::function<void()> DirectorRecentFavoritesViewController::createPresetCellDoubleClickFunction (const IndexPath& path)
{
    std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
    return [this, alive, row = path.second]
    {
        if (! alive.expired())
            loadPresetReference (cellItem (row));
    };
}

std::function<void()> DirectorRecentFavoritesViewController::createVCCellDoubleClickFunction (const IndexPath& path)
{
    std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
    return [this, alive, row = path.second]
    {
        if (! alive.expired())
            auditionOnGrid (cellItem (row));
    };
}

// Impulse responses can share the capture closure because auditionOnGrid picks the task from the
// selected kind when it runs.
std::function<void()> DirectorRecentFavoritesViewController::createIRCellDoubleClickFunction (const IndexPath& path)
{
    return createVCCellDoubleClickFunction (path);
}

//==============================================================================
// Loading, auditioning, locating.
void DirectorRecentFavoritesViewController::loadPresetReference (const std::shared_ptr<ModelNode>& reference)
{
    auto* main = getMainState();
    if (reference == nullptr || main == nullptr)
        return;
    const auto folderKey = textOf (reference.get(), "folderKey");
    const auto name = textOf (reference.get(), "name");
    // A reference without an "index" property counts as slot 0, which passes the negative check
    // below and is requested from the unit.
    const int index = reference->hasProperty ("index") ? (int) reference->get ("index") : 0;
    const bool isPlugin = flagOf (reference.get(), "isPlugin");
    if (isPlugin && ! isSafeFileName (name))
    {
        VELMO_LOG_WARN ("Recent and favourite presets: the plug-in preset name " << name.quoted() << " would leave its folder; nothing loaded");
        return;
    }
    // A slot position below 0 names no slot: nothing to ask the unit for.
    if (! isPlugin && index < 0)
        return;

    // The spinner is announced after all the early returns, so a refused load shows none. It
    // carries a delay of 1000 ms.
    velmo::mvc::Notification spinner;
    spinner.setName ("showSpinnerNotification").setData (juce::var (new GlobalSpinnerOptions (GlobalSpinnerOptions().withDelayMs (1000))));
    sendNotification (spinner);
    // The unit is addressed in two ways. A plug-in preset goes by file path, so folder key "Lead"
    // and name "Solo" become "Lead/Solo.pb"; any other preset goes by folder key and slot index.
    // The index is known not to be negative here, as -1 would turn into 4294967295 in the unsigned
    // cast.
    if (isPlugin)
        SetlistPositionMessageSender::sendUpdatePluginsSetlist (main->getUsbController(), folderKey + "/" + name + ".pb");
    else
        SetlistPositionMessageSender::sendUpdateSetlist (main->getUsbController(), folderKey, (std::uint32_t) index);
}

void DirectorRecentFavoritesViewController::auditionOnGrid (const std::shared_ptr<ModelNode>& item)
{
    auto* main = getMainState();
    if (item == nullptr || main == nullptr)
        return;
    // With presets selected neither branch applies and the call does nothing; presets are loaded
    // through loadPresetReference or LoadPresetTask instead.
    if (getSelectedFileType() == capturesKind)
        AuditionCaptureOnGridTask (main, item.get()).execute();
    else if (getSelectedFileType() == irsKind)
        AuditionIrOnGridTask (main, item.get()).execute();
}

// Works on the selection, not on a clicked row, and uses just the first item when several are
// selected. Presets go through LoadPresetTask with that item, unlike a double click, which sends a
// setlist message itself.
void DirectorRecentFavoritesViewController::activateItem (const juce::var& payload)
{
    auto* main = getMainState();
    const auto selected = getSelectedCellModels();
    if (main == nullptr || selected.empty() || selected.front() == nullptr)
        return;
    const auto item = selected.front();
    if (getSelectedFileType() == presetsKind)
        LoadPresetTask (*main, item).execute();
    else
        auditionOnGrid (item);
    // A payload of 1 also switches to the grid, after the load or audition has been started. Other
    // values, and an empty payload, which converts to 0, leave the current screen.
    if ((int) payload == 1)
        if (auto* grid = main->getGridStateController())
            grid->showGrid();
}

void DirectorRecentFavoritesViewController::browseToSelectedItem()
{
    const auto selected = getSelectedCellModels();
    // Locating needs one definite target, so an empty or multiple selection is ignored.
    if (selected.size() == 1)
        postShowInDirectory (*this, selected.front(), getSelectedFileType());
}

// Finds the model by name within the folder the reference points to. The plug-in flag is tested
// first and wins over the factory flag; a factory reference ignores its folder key and searches
// the factory root.
std::shared_ptr<ModelNode> DirectorRecentFavoritesViewController::findReferencedModel (const std::shared_ptr<ModelNode>& reference)
{
    auto* directory = directoryState();
    auto* main = getMainModel();
    if (reference == nullptr || directory == nullptr)
        return nullptr;
    const auto name = textOf (reference.get(), "name");
    if (flagOf (reference.get(), "isPlugin"))
        return DirectoryUtils::findPluginPresetByName (main, textOf (reference.get(), "folderKey"), name);
    auto folder = flagOf (reference.get(), "isFactory") ? directory->getFactoryPresetsRootFolder()
                                                        : directory->getPresetsFolder (textOf (reference.get(), "folderKey"));
    if (folder == nullptr)
        return nullptr;
    // The first item with exactly this name is taken, so with equal names in one folder the order
    // of the folder decides.
    for (const auto& item : folder->getItems())
        if (item != nullptr && textOf (item.get(), "name") == name)
            return item;
    return nullptr;
}

//==============================================================================
// The context menu.
void DirectorRecentFavoritesViewController::performShowContextMenu (juce::Component* component, int cellIndex)
{
    if (component == nullptr)
        return;
    // A negative index means that the menu was opened away from any row: clicked is then null, and
    // fillMenu disables the open, locate and favourites entries.
    auto clicked = cellIndex >= 0 ? cellItem (cellIndex) : nullptr;
    auto targets = getTargetCellModels (clicked);
    // Preset rows are swapped for the presets they refer to, because the menu's conditions read
    // flags of those models. References whose preset is gone drop out, so three targets with one
    // missing leave two.
    if (getSelectedFileType() == presetsKind)
    {
        Items found;
        for (const auto& target : targets)
            if (auto model = findReferencedModel (target))
                found.push_back (model);
        targets = std::move (found);
    }
    // A counter rather than a flag, so that a second menu opened before the first one's callback
    // has run keeps the state alive. The increment here and the decrement in the callback must
    // stay paired, as must the two overlay notifications.
    ++openContextMenuCount;
    contextMenuCellIndex = cellIndex;
    updateSelection();
    PresetSectionRows::postContextMenuOverlay (*this, true);

    std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    // An area of zero size at the mouse position makes the menu open at the pointer instead of
    // along the edge of the component.
    auto options = getDefaultMenuOptions().withTargetComponent (component).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 });
    showMenu (options, "malvorMenu", [this, cellIndex, targets] (juce::PopupMenu& menu) { fillMenu (menu, cellIndex, targets); },
              [this, alive] (int)
              {
                  // The callback can run after the section has been destroyed, so the weak pointer
                  // is checked before any member is touched.
                  if (alive.expired())
                      return;
                  --openContextMenuCount;
                  updateSelection();
                  PresetSectionRows::postContextMenuOverlay (*this, false);
              });
}

void DirectorRecentFavoritesViewController::fillMenu (juce::PopupMenu& menu, int row, const Items& targets)
{
    using DirectoryMediaWindows::guarded;
    using DirectoryMediaWindows::menuItemStyle;
    const int kind = getSelectedFileType();
    const auto n = targets.size();
    bool openEnabled = false, locateEnabled = false, favouritesEnabled = false;
    if (row >= 0)
    {
        if (kind == presetsKind)
        {
            // One saved preset among the targets is enough for the favourites entry, but one from
            // downloads blocks it. Two targets, one saved and none from downloads, give favourites
            // enabled, with open and locate disabled because n is 2.
            const bool anySaved = std::any_of (targets.begin(), targets.end(), [] (const auto& t) { return flagOf (t.get(), "isSaved"); });
            const bool anyDownloads = std::any_of (targets.begin(), targets.end(), [] (const auto& t) { return flagOf (t.get(), "isDownloads"); });
            openEnabled = n == 1 && anySaved;
            locateEnabled = n == 1;
            favouritesEnabled = anySaved && ! anyDownloads;
        }
        else
        {
            // Captures and impulse responses have no saved or downloads condition: one target
            // allows opening and locating, and one or more allow the favourites entry.
            openEnabled = locateEnabled = n == 1;
            favouritesEnabled = n > 0;
        }
    }

    auto clicked = row >= 0 ? cellItem (row) : nullptr;
    auto first = targets.empty() ? nullptr : targets.front();
    layout::addMalvorMenuItem (menu, menuItemStyle (*this, "directoryOpenOnGridMenuItem"), "Open on Grid", false, openEnabled,
                               guarded (*this, [this, kind, clicked, first]
                               {
                                   if (kind == presetsKind)
                                   {
                                       // A preset is loaded from the clicked row's own item, since
                                       // loadPresetReference reads the folder key and index there;
                                       // first is the model found for it. Captures and impulse
                                       // responses are not swapped, so first serves them directly.
                                       loadPresetReference (clicked);
                                       if (auto* main = getMainState(); main != nullptr && main->getGridStateController() != nullptr)
                                           main->getGridStateController()->showGrid();
                                   }
                                   else
                                       auditionOnGrid (first);
                               }));
    menu.addSeparator();
    layout::addMalvorMenuItem (menu, menuItemStyle (*this, "gridMenuItem"), "Locate Item", false, locateEnabled,
                               guarded (*this, [this, kind, clicked] { postShowInDirectory (*this, clicked, kind); }));
    // In recent mode the favourites entry is left out altogether, not just disabled.
    if (favoritesMode)
        addAddRemoveFavoritesMenuItem (menu, targets, favouritesEnabled);
}
} // namespace velmo::malvor::common
