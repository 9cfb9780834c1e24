/*
 * Turns the place, search text and sort order held in the shared browser model into list rows, and
 * builds the tree that chooses the place. Selecting a tree item writes its path to
 * "selectedIRItem"; the observers from connectToModel then run sortAndFilterIrList, which refills
 * entries and rebuilds the list. Row numbers are indexes into entries, so entries must be complete
 * before the list is rebuilt. Picks go to the owner's state source, and updateCellStates asks it
 * how the rows should look. The tree and the list refer to objects this controller owns or is, so
 * the destructor detaches both.
 */
#include "app/ui/panels/CustomIrBrowserViewController.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
using velmo::mvc::ModelNode;
using layout::DirectoryEntryCell;

// The start of the paths in "selectedIRItem". It has to agree with the root item's uniqueName,
// "treeRoot", set in updateBrowserTreeView, or no place is recognised.
const juce::String treeRootPath { "/treeRoot/" };
const juce::String libraryPath { "/treeRoot/LIBRARY" };
// The tree shows the library right below its root, while the folder lookup is given a path with
// one more level. itemsOfSelectedPlace swaps the two prefixes: "/treeRoot/LIBRARY/Cabs" becomes
// "/treeRoot/IMPULSE RESPONSES/LIBRARY/Cabs".
const juce::String directoryLibraryPath { "/treeRoot/IMPULSE RESPONSES/LIBRARY" };
// Each serves both as the model property to read and as the id of the cell's text element; the
// sort mode is compared with them too, so they must stay lower case.
const juce::Identifier nameKey { "name" }, dateKey { "date" };

constexpr int cellHeight = 34;
constexpr int wideSearchWidth = 576;
constexpr int narrowSearchWidth = 200;
constexpr float cellFontHeight = 16.9f;

juce::Font plexSans (short style)
{
    return velmo::font::FontResources::getInstance()->getWithStyle (style, "IBMPlexSans").withHeight (cellFontHeight);
}

juce::String textOf (const std::shared_ptr<ModelNode>& node, const juce::String& property)
{
    // A null node and a missing property both give an empty text, so callers can pass on whatever
    // a lookup returned.
    return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
}

std::shared_ptr<velmo::mvc::ListModelNode> subfoldersOf (const std::shared_ptr<ModelNode>& folder)
{
    // Null for a null folder; callers test the result before they walk the items.
    return folder != nullptr ? folder->getSubModel<velmo::mvc::ListModelNode> ("subfolders") : nullptr;
}

/** "/main/grid/irBrowserModel", shared by every IR browser. */
std::shared_ptr<ModelNode> findBrowserModel()
{
    auto grid = getCurrentMainModelNode ("grid");
    auto model = grid != nullptr ? grid->getSubModel ("irBrowserModel") : nullptr;
    if (model == nullptr)
        VELMO_LOG_WARN ("IR browser: the grid model has no \"irBrowserModel\"; the browser stays empty");
    return model;
}

DirectoryStateController* directoryState()
{
    // Null while there is no main state controller, so each caller checks the result before using
    // it.
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}
} // namespace

// Both model nodes are looked up once, here, and kept for the controller's life. Either may be
// null, which the methods that use them have to allow for.
CustomIrBrowserViewController::CustomIrBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile),
      directoryModel (getCurrentMainModelNode ("directory")),
      browserModel (findBrowserModel())
{
}

CustomIrBrowserViewController::CustomIrBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile,
                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)),
      directoryModel (getCurrentMainModelNode ("directory")),
      browserModel (findBrowserModel())
{
}

CustomIrBrowserViewController::~CustomIrBrowserViewController()
{
    // The tree view may outlive this controller for a moment: it must not hold our items.
    if (auto* tree = getFolderTree())
    {
        // rootItem is destroyed with the members, after this body has run. The tree does not own
        // its root, so it has to let go of it here or it would keep a pointer to a freed item.
        tree->getTreeView().forgetItems();
        tree->getTreeView().setRootItem (nullptr);
    }
    if (auto* list = getIrList())
    {
        // The list was given this object as both sources in viewDidLoad; clearing them keeps it
        // from calling into a destroyed controller.
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
    }
}

//==============================================================================
void CustomIrBrowserViewController::registerActions()
{
    // The field keeps its place and height; its erase button stays at its right end.
    const auto resizeSource = [this] (const ActionArguments& arguments, int width) {
        auto* source = arguments.source;
        if (source == nullptr)
            return;
        // Read before the resize, because the button moves by the difference: growing from 200 to
        // 576 shifts it right by 376, shrinking back shifts it left by the same. A repeated focus
        // event finds the width unchanged and moves nothing. The button is moved only when it is a
        // child of the field, as its position is then relative to the field.
        const auto oldWidth = source->getWidth();
        source->setBounds (source->getX(), source->getY(), width, source->getHeight());
        if (auto erase = isViewLoaded() ? getComponent ("eraseTextFieldButton") : nullptr; erase != nullptr && erase->getParentComponent() == source)
            erase->setTopLeftPosition (erase->getX() + width - oldWidth, erase->getY());
    };
    registerAction ("irSearchFocusGained", [resizeSource] (const ActionArguments& arguments) { resizeSource (arguments, wideSearchWidth); });
    registerAction ("irSearchFocusLost", [resizeSource] (const ActionArguments& arguments) { resizeSource (arguments, narrowSearchWidth); });
    registerAction ("eraseTextField", [this] (const ActionArguments&) {
        if (auto field = std::dynamic_pointer_cast<juce::TextEditor> (isViewLoaded() ? getComponent ("irSearchField") : nullptr))
        {
            field->giveAwayKeyboardFocus();
            // The text is emptied without notification, so the model does not hear of it from the
            // field; clearSearchString below empties the shared text, whose observer refills the
            // list.
            field->setText ({}, juce::dontSendNotification);
        }
        clearSearchString();
    });
}

void CustomIrBrowserViewController::clearSearchString()
{
    // The property belongs to the shared model, so clearing it empties the search for the other
    // browsers as well.
    if (browserModel != nullptr)
        browserModel->set<juce::String> ("searchString", {});
}

void CustomIrBrowserViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    // The observations below dereference browserModel, so without it nothing is observed.
    if (browserModel == nullptr)
        return;
    // One refill serves a new place as well as a new search or order. Since the model is shared, a
    // change made by another browser arrives here in the same way.
    const auto refill = [this] {
        sortAndFilterIrList();
        updateCellStates();
    };
    registerPropertyObserver (ModelObservation::ofProperties (*browserModel, { "selectedIRItem" }, refill));
    registerPropertyObserver (ModelObservation::ofProperties (*browserModel, { "sortMode", "searchString", "sortModeIsDescending" }, refill));
}

void CustomIrBrowserViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto* list = getIrList())
    {
        list->setScrollBarsShown (true, false);
        list->setScrollBarThickness (8);
        list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, getColour ("N25"));
        list->setTopPadding (0);
        list->setSectionSpacing (0);
        // The sources are set before the first sortAndFilterIrList below, whose rebuild needs them
        // to get rows.
        list->setDataSource (this);
        list->setStateSource (this);
    }
    else
    {
        VELMO_LOG_WARN ("IR browser: the view has no list \"irLoaderBrowser\"");
    }
    sortAndFilterIrList();
}

void CustomIrBrowserViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // The tree is built afresh at each appearance, so it shows the folders as they are now. The
    // new items start unselected, which is why the selection is restored from the model afterwards
    // and not before.
    updateBrowserTreeView();
    selectTreeItemFromModel();
}

//==============================================================================
velmo::layout::NavigationList* CustomIrBrowserViewController::getIrList() const
{
    // Null until the view is loaded, and also when the component is missing or of another type, so
    // every caller has to test the result.
    if (! isViewLoaded())
        return nullptr;
    auto browser = std::dynamic_pointer_cast<layout::DirectoryEntryBrowser> (getComponent ("irLoaderBrowser"));
    return browser != nullptr ? &browser->getList() : nullptr;
}

velmo::layout::TreeView* CustomIrBrowserViewController::getFolderTree() const
{
    if (! isViewLoaded())
        return nullptr;
    return dynamic_cast<velmo::layout::TreeView*> (getComponent ("irFolderBrowser").get());
}

std::shared_ptr<ModelNode> CustomIrBrowserViewController::resolve (const std::shared_ptr<ModelNode>& item) const
{
    auto* directory = directoryState();
    // Favourites and recents hold reference nodes, and name and date are read from the node they
    // refer to. Without a directory controller the item is used as it is.
    return directory != nullptr ? directory->resolveReference (item) : item;
}

//==============================================================================
std::vector<std::shared_ptr<ModelNode>> CustomIrBrowserViewController::itemsOfSelectedPlace() const
{
    auto* directory = directoryState();
    if (browserModel == nullptr || directory == nullptr)
        return {};

    const auto path = textOf (browserModel, "selectedIRItem");
    std::shared_ptr<ModelNode> folder;
    // These two places come from the directory controller and not from the folder lookup. Their
    // names must match the keys that updateBrowserTreeView gives the tree items.
    if (path == treeRootPath + "Favorites")
        folder = directory->getFavoriteIRsFolder();
    else if (path == treeRootPath + "Recent")
        folder = directory->getRecentIRsFolder();
    else
        folder = DirectoryTraverser::findFolderByKey (directoryModel.get(), path.replace (libraryPath, directoryLibraryPath));

    // The folder node itself has to be a list. A path that leads to no folder ends here too, since
    // casting null gives null, and the place then counts as empty.
    auto* list = dynamic_cast<velmo::mvc::ListModelNode*> (folder.get());
    if (list == nullptr)
        return {};
    return list->getItems();
}

void CustomIrBrowserViewController::sortAndFilterIrList()
{
    // Emptied first and filled again below; nothing may index entries with old row numbers in
    // between.
    entries.clear();
    const auto items = itemsOfSelectedPlace();

    const auto searchText = textOf (browserModel, "searchString");
    // Names are matched through "referencedModel", so a favourite or recent is searched by the IR
    // it stands for. The order of the records does not matter, as they are sorted through separate
    // keys below.
    auto records = velmo::mvc::FuzzySearch::scoreModelsThroughProperty (searchText, "referencedModel", items, { nameKey.toString() },
                                                                       velmo::FuzzyMatchOptions { 10, 2, true });

    // "Name" sorts by the names, naturally; "Date" by the time (milliseconds since 1970, 0 when
    // missing) as a number, since its text puts times of fewer digits (before 2001) after later
    // ones; any other mode by the texts of that property.
    auto key = textOf (browserModel, "sortMode").toLowerCase();
    // A missing or empty sort mode means by name. Lower-casing above lets "Date" match the
    // property "date".
    if (key.isEmpty())
        key = nameKey.toString();
    const bool byName = key == nameKey.toString();
    const bool byDate = key == dateKey.toString();
    // Ascending when there is no model or the property is not set, since an empty value converts
    // to false.
    const bool descending = browserModel != nullptr && static_cast<bool> (browserModel->get ("sortModeIsDescending"));

    // What one record is sorted by, fetched once so that the comparisons need not resolve
    // references each time. The record index leads back to the scored item after sorting.
    struct SortKey
    {
        juce::String text;
        juce::int64 number = 0;
        size_t record = 0;
    };
    std::vector<SortKey> keys;
    keys.reserve (records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto item = resolve (records[i].model);
        // Only the member that the comparison reads is filled: number for dates, text for any
        // other mode.
        SortKey sortKey { {}, 0, i };
        if (byDate)
            sortKey.number = item != nullptr && item->hasProperty (key) ? static_cast<juce::int64> (item->get (key)) : 0;
        else
            sortKey.text = textOf (item, key);
        keys.push_back (std::move (sortKey));
    }
    // The natural comparison ignores case and reads digits as numbers, so "Cab 2" comes before
    // "cab 10". Items with equal keys have no guaranteed order among themselves.
    std::sort (keys.begin(), keys.end(), [byName, byDate, descending] (const SortKey& a, const SortKey& b) {
        const int order = byDate ? (a.number < b.number ? -1 : a.number > b.number ? 1 : 0)
                          : byName ? a.text.compareNatural (b.text, false)
                                   : a.text.compare (b.text);
        // Descending tests for greater instead of negating the ascending result: equal keys must
        // give false both ways, or std::sort would have undefined behaviour.
        return descending ? order > 0 : order < 0;
    });

    for (size_t position = 0; position < keys.size(); ++position)
    {
        // The position counts before the filter. With A, B and C sorted and only B matching, the
        // single entry is { 1, B }, while its row is 0. Rows therefore index entries, never
        // position.
        const auto& record = records[keys[position].record];
        if (record.containsSearchText)
            entries.push_back ({ static_cast<int> (position), record.model });
    }
    reloadList();
}

void CustomIrBrowserViewController::reloadList()
{
    // The rebuild comes before the states are set, because updateCellStates works on the cells the
    // list holds at that moment.
    if (auto* list = getIrList())
        list->rebuild();
    updateCellStates();
}

size_t CustomIrBrowserViewController::getNumRows (velmo::layout::NavigationList&, size_t section)
{
    return section == 0 ? entries.size() : 0;
}

//==============================================================================
std::unique_ptr<DirectoryEntryCell> CustomIrBrowserViewController::createEntryCell (const velmo::IndexPath& path, int width,
                                                                                   velmo::layout::AnimationLayer& animationLayer) const
{
    auto cell = std::make_unique<DirectoryEntryCell> (path, width, cellHeight, animationLayer);
    cell->setBackgroundInsets (6, 1);
    // The number is the cell state. State 2 is the one updateCellStates switches on for rows the
    // owner calls selected.
    cell->setStateColour (0, getColour ("N30"));
    cell->setStateColour (1, getColour ("N40"));
    cell->setStateColour (2, getColour ("N20"));

    // Name and date meet without overlapping: at a width of 567 the name runs from 4 to 459 and
    // the date from 459 to 567.
    cell->addElement (DirectoryEntryCell::ElementType::Text, nameKey, { 4, 0, width - 112, 32 }, false);
    if (auto* label = cell->getLabel (nameKey))
        label->setJustificationType (juce::Justification::centredLeft);
    setNameColours (*cell);
    cell->setFont (nameKey, plexSans (0));

    cell->addElement (DirectoryEntryCell::ElementType::Text, dateKey, { width - 108, 0, 108, 32 }, false);
    if (auto* label = cell->getLabel (dateKey))
        label->setJustificationType (juce::Justification::centredLeft);
    cell->setTextColourForAllStates (dateKey, getColour ("N80"));
    cell->setFont (dateKey, plexSans (1));
    return cell;
}

void CustomIrBrowserViewController::setNameColours (DirectoryEntryCell& cell) const
{
    cell.setTextColour (nameKey, 0, getColour ("N94"));
    cell.setTextColour (nameKey, 1, getColour ("N94"));
    // Holds only until updateCellStates runs, which replaces the colour for state 2 according to
    // whether the IR is auditioned.
    cell.setTextColour (nameKey, 2, getColour ("comp"));
}

juce::String CustomIrBrowserViewController::formatDate (juce::int64 millisecondsSince1970)
{
    const juce::Time time (millisecondsSince1970);
    return time.getYear() == 1970 ? juce::String ("--") : time.formatted ("%d %b %Y");
}

void CustomIrBrowserViewController::fillEntryCell (DirectoryEntryCell& cell, const std::shared_ptr<ModelNode>& item) const
{
    // Only the displayed texts come from the resolved node; the entry and the callbacks keep the
    // original item, which is what the owner is given.
    const auto resolved = resolve (item);
    cell.setText (nameKey, textOf (resolved, nameKey.toString()));
    setNameColours (cell);
    // A missing date is passed on as 0, the same value the date sort gives it.
    const auto date = resolved != nullptr && resolved->hasProperty (dateKey.toString()) ? resolved->get (dateKey.toString()) : juce::var();
    cell.setText (dateKey, formatDate (date.isVoid() ? 0 : static_cast<juce::int64> (date)));
}

std::unique_ptr<velmo::layout::ListCell> CustomIrBrowserViewController::getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path)
{
    // The sign is tested before the row is converted to size_t, where -1 would become a huge
    // index. With 3 entries, rows 0 to 2 get a cell.
    if (path.first != 0 || path.second < 0 || path.second >= static_cast<juce::int64> (entries.size()))
        return {};
    auto* layer = getAnimationLayer();
    if (layer == nullptr)
        return {};

    const auto item = entries[(size_t) path.second].item;
    auto cell = createEntryCell (path, cellWidth, *layer);
    fillEntryCell (*cell, item);

    // The callbacks hold the item weakly: a cell may outlive a refill of the list.
    const std::weak_ptr<ModelNode> weakItem (item);
    // If the item is gone, lock gives null and reportPick tells the owner nothing.
    cell->onMouseDown = [this, weakItem] (const velmo::layout::ListCell&, const juce::MouseEvent&) { reportPick (weakItem.lock(), false); };
    cell->onKeyPressed = [this, weakItem] (const velmo::layout::ListCell&, const juce::KeyPress& key) {
        // Returning false for other keys marks them as not handled here, so they can go on to
        // other handlers.
        if (key.getKeyCode() != juce::KeyPress::returnKey)
            return false;
        reportPick (weakItem.lock(), false);
        return true;
    };
    cell->setDoubleClickEnabled (true);
    // The mouse-down callback reports as well, so the owner can hear of an IR as tried before it
    // is confirmed.
    cell->onDoubleClick = [this, weakItem] (const velmo::layout::ListCell&, const juce::MouseEvent&) { reportPick (weakItem.lock(), true); };
    return cell;
}

void CustomIrBrowserViewController::reportPick (const std::shared_ptr<ModelNode>& item, bool confirmed)
{
    if (browserStateSource != nullptr && item != nullptr)
        browserStateSource->irSelected (item, confirmed);
    // Done even when nothing was reported, so that the rows match what the owner answers now.
    updateCellStates();
}

void CustomIrBrowserViewController::selectionMovedByKeyboard (velmo::layout::NavigationList&, const velmo::IndexPath& newPath,
                                                              const velmo::IndexPath&, bool shiftHeld)
{
    // A path already reported is not reported again, and moves with shift held are ignored. Only a
    // reported path is remembered, so a move rejected here does not block a later one.
    if (browserStateSource == nullptr || newPath == lastKeyboardIndexPath || shiftHeld)
        return;
    if (newPath.first != 0 || newPath.second < 0 || newPath.second >= static_cast<juce::int64> (entries.size()))
        return;
    browserStateSource->irSelected (entries[(size_t) newPath.second].item, false);
    lastKeyboardIndexPath = newPath;
}

void CustomIrBrowserViewController::updateCellStates()
{
    auto* list = getIrList();
    if (list == nullptr)
        return;
    for (const auto& made : list->getCells())
    {
        auto* cell = dynamic_cast<DirectoryEntryCell*> (made.get());
        if (cell == nullptr)
            continue;
        const auto row = cell->getIndexPath().second;
        // A cell may carry a row that the present entries no longer have; such a cell is left as
        // it is.
        if (row < 0 || row >= static_cast<juce::int64> (entries.size()))
            continue;
        const auto& item = entries[(size_t) row].item;
        cell->setStateFlag (2, browserStateSource != nullptr && browserStateSource->isItemSelected (item));
        const bool auditioned = browserStateSource != nullptr && browserStateSource->isItemAuditioned (item);
        // Font and colour are set for state 2 alone, so auditioning changes how a selected row
        // looks and leaves the other states unchanged. Both branches write both values, which
        // undoes the earlier look when auditioning ends.
        cell->setStateFont (nameKey, 2, plexSans (auditioned ? 4 : 0));
        cell->setTextColour (nameKey, 2, getColour (auditioned ? "N100" : "success"));
    }
}

//==============================================================================
void CustomIrBrowserViewController::updateBrowserTreeView()
{
    auto* view = getFolderTree();
    if (view == nullptr)
    {
        VELMO_LOG_WARN ("IR browser: the view has no tree \"irFolderBrowser\"");
        return;
    }
    auto& tree = view->getTreeView();
    // The tree lets go of the old root before the assignment below frees it together with all its
    // sub-items. Swapping these steps would leave the tree pointing at deleted items.
    tree.forgetItems();
    tree.setRootItem (nullptr);
    rootItem = std::make_unique<velmo::layout::LambdaTreeViewItem>();
    // Item paths start with this name; treeRootPath and the library paths depend on it.
    rootItem->uniqueName = "treeRoot";
    tree.setRootItem (rootItem.get());

    const auto place = [] (const juce::String& key, const juce::String& text, const juce::String& icon, bool openable) {
        Item item;
        item.key = key;
        item.text = text;
        // Each item gets drawables of its own, because they are moved into its tree item later.
        // The selected icon's file is named by appending "On": "directoryRecent" uses
        // "directoryRecentOn.svg".
        item.icon = velmo::layout::getDrawable (icon + ".svg");
        item.selectedIcon = velmo::layout::getDrawable (icon + "On.svg");
        item.openable = openable;
        return item;
    };

    std::vector<Item> items;
    items.push_back (place ("Favorites", "Favorites", "directoryLike", false));
    items.push_back (place ("Recent", "Recent", "directoryRecent", false));
    // Must stay the last place added, as the folders below are put into items.back().
    items.push_back (place ("LIBRARY", "IRs Library", "directoryLibrary", false));

    // The library's folders, each with its own below it.
    std::function<void (const std::shared_ptr<ModelNode>&, std::vector<Item>&)> fillFolders;
    // The lambda calls itself through the captured reference, so it needs the named std::function
    // and may not outlive this method. A folder's children are complete before the folder is moved
    // into its parent's list.
    fillFolders = [&] (const std::shared_ptr<ModelNode>& folder, std::vector<Item>& into) {
        if (auto subfolders = subfoldersOf (folder))
            for (const auto& subfolder : subfolders->getItems())
            {
                auto item = place (textOf (subfolder, "folderKey"), textOf (subfolder, "folderName"), "directoryFolder", true);
                fillFolders (subfolder, item.children);
                into.push_back (std::move (item));
            }
    };
    // The library's own folders: those below its root, and its factory and user folders, which
    // the section keeps beside the root (as the library's sidebar shows them).
    if (auto* directory = directoryState())
    {
        const std::shared_ptr<ModelNode> libraryRoot = directory->getLocalIRsRootFolder();
        // A reference into the last element: adding to items while it is in use could move the
        // elements and leave it dangling.
        auto& libraryChildren = items.back().children;
        fillFolders (libraryRoot, libraryChildren);
        // The root is skipped because its subfolders have just been added directly; of the others,
        // only the factory and user folders are taken.
        if (auto beside = subfoldersOf (directory->getIRsModel()))
            for (const auto& folder : beside->getItems())
                if (const auto type = textOf (folder, "folderType"); folder != libraryRoot && (type == "localFactory" || type == "localUser"))
                {
                    auto item = place (textOf (folder, "folderKey"), textOf (folder, "folderName"), "directoryFolder", true);
                    fillFolders (folder, item.children);
                    libraryChildren.push_back (std::move (item));
                }
    }

    for (auto& item : items)
        addTreeItem (*view, item, *rootItem, 0);
}

void CustomIrBrowserViewController::addTreeItem (velmo::layout::TreeView& view, Item& item, juce::TreeViewItem& parent, int depth)
{
    velmo::layout::TreeView::ItemMetadata metadata;
    metadata.name = item.key;
    metadata.text = item.text;
    metadata.level = depth;
    metadata.collapsible = item.openable;
    // An openable folder without subfolders gets no arrow. The top places are not openable, so the
    // library has none either, although it has children.
    metadata.showArrow = item.openable && ! item.children.empty();
    velmo::layout::TreeView::ItemDrawables drawables;
    // The icons are moved out, so an Item can be turned into a tree item only once.
    drawables.normalIcon = std::move (item.icon);
    drawables.selectedIcon = std::move (item.selectedIcon);
    auto node = view.createItem (std::move (metadata), std::move (drawables));

    node->onSelectionChanged = [this] (velmo::layout::LambdaTreeViewItem& self, bool) {
        // The same row in another place is a different IR. Without this reset, moving to row 0 of
        // "Recent" after row 0 of "Favorites" would be taken for a repeat and not reported.
        lastKeyboardIndexPath = { -1, -1 };
        if (browserModel != nullptr)
            browserModel->set<juce::String> ("selectedIRItem", self.getItemIdentifierString());
    };

    // The folders right below a top place are at depth 0 too; every further level is one deeper.
    const bool topPlace = &parent == rootItem.get();
    // For example, the library is at depth 0, a folder in it at 0, a folder inside that one at 1
    // and the next at 2.
    for (auto& child : item.children)
        addTreeItem (view, child, *node, topPlace ? 0 : depth + 1);
    // The parent takes ownership, hence the release. The whole tree thus hangs from rootItem and
    // is freed with it.
    parent.addSubItem (node.release());
}

void CustomIrBrowserViewController::selectTreeItemFromModel()
{
    auto* view = getFolderTree();
    if (view == nullptr || browserModel == nullptr)
        return;
    auto& tree = view->getTreeView();
    // A found item is selected with notification, which runs its onSelectionChanged and writes the
    // path to the model. When nothing matches, the current selection is cleared silently, so the
    // model keeps its path.
    auto* item = tree.findItemFromIdentifierString (textOf (browserModel, "selectedIRItem"));
    if (item != nullptr)
        item->setSelected (true, true, juce::sendNotification);
    else if (auto* selected = tree.getSelectedItem (0))
        selected->setSelected (false, false, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
