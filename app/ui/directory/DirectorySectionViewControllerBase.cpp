/*
 * Keeps one folder of library items on screen as a list: the items are fetched, filtered and
 * sorted into cellModels, and the list then asks for rows, which are made from cellModels by
 * position. Model observers and notifications lead back to the same chain, mostly through queued
 * calls: header, cell models, per-item observers, list, selection. The selection itself lives in
 * the browser model as index paths, so code that reorders the rows has to clear it or translate it
 * through the items. A reveal request switches the sidebar first and stays pending until the rows
 * it needs are there. cellModels, cells and cellControllers share one index, and a list rebuild is
 * what brings the three back in step.
 */
#include "app/ui/directory/DirectorySectionViewControllerBase.h"

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/DirectoryBrowserState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/IGlobalSpinnerStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/state/UpdateModelsFavoriteStateTask.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/directory/GlobalCheckboxViewController.h"
#include "app/ui/directory/PresetSectionRows.h"
#include "app/ui/directory/MalvorNewDownloadsPollThread.h"
#include "velmo_core/gui/NativeFileChooser.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "velmo_core/data/FontResources.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/MalvorAddRemoveToFavoritesMenuItem.h"
#include "app/ui/shell/MainViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/NaturalSortKey.h"
#include "app/directory/DirectoryItem.h"
#include "velmo_layout/DragAndDropFileTarget.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectorySectionLimitsState.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/focus/FocusManager.h"

#include <algorithm>
#include <map>

namespace velmo::malvor::common
{
using velmo::IndexPath;
using velmo::layout::NavigationList;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;
using velmo::mvc::ModelObserverSpec;

namespace
{
constexpr auto lateEvent = ModelObserverSpec::didChangeLate;

// One source shared by all sections, held in a function-local static so that it exists from its
// first use. While it is empty, getModifiers asks JUCE for the keys really held down.
DirectorySectionViewControllerBase::ModifierSource& modifierSource()
{
    static DirectorySectionViewControllerBase::ModifierSource source;
    return source;
}

// Shared by all sections like the modifier source. While it is empty, makeFileChooser falls back
// to the native dialog.
DirectorySectionViewControllerBase::FileChooserFactory& fileChooserFactory()
{
    static DirectorySectionViewControllerBase::FileChooserFactory factory;
    return factory;
}

/** Section first, then row, both compared as unsigned numbers. */
bool isBefore (const IndexPath& a, const IndexPath& b)
{
    const auto as = static_cast<juce::uint64> (a.first), bs = static_cast<juce::uint64> (b.first);
    // The unsigned comparison puts negative numbers last: a section of -1 becomes the largest
    // 64-bit value, so an unset path sorts after each real one instead of before row 0.
    if (as != bs)
        return as < bs;
    return static_cast<juce::uint64> (a.second) < static_cast<juce::uint64> (b.second);
}

// A run of cells with both ends included. It relies on start not lying after end, which between
// establishes, so make ranges through it and not by hand.
struct PathRange
{
    IndexPath start, end;

    // The ends may come in either order: between {0,6} and {0,2} gives start {0,2} and end {0,6},
    // so a range drawn upwards holds the same cells as one drawn downwards.
    static PathRange between (const IndexPath& a, const IndexPath& b) { return isBefore (b, a) ? PathRange { b, a } : PathRange { a, b }; }
    bool contains (const IndexPath& p) const { return ! isBefore (p, start) && ! isBefore (end, p); }
};

using PathKey = std::pair<juce::int64, juce::int64>;

// Walks the selection for the entry at this path; null means the cell is not selected. Entries
// without a path property read as the default path and so do not match a real cell.
std::shared_ptr<ModelNode> findEntry (const ListModelNode& selection, const IndexPath& path)
{
    for (const auto& entry : selection.getItems())
        if (entry != nullptr && DirectorySectionViewControllerBase::readIndexPath (*entry, "path") == path)
            return entry;
    return nullptr;
}

// A snapshot of the selection keyed by path, so that a walk over the whole list looks each cell up
// quickly instead of searching the selection again. The map holds the entries themselves, which
// lets the caller remove them from the selection while it still reads the map.
std::map<PathKey, std::shared_ptr<ModelNode>> entriesByPath (const ListModelNode& selection)
{
    std::map<PathKey, std::shared_ptr<ModelNode>> entries;
    for (const auto& entry : selection.getItems())
        if (entry != nullptr)
        {
            const auto path = DirectorySectionViewControllerBase::readIndexPath (*entry, "path");
            // emplace keeps the first entry if two have the same path.
            entries.emplace (PathKey { path.first, path.second }, entry);
        }
    return entries;
}

// The focus group that giveFocusBackToEntryBrowser returns to after a header button has been used.
const juce::Identifier entryBrowserGroup ("directoryEntryBrowser");
} // namespace

//==============================================================================
DirectorySectionViewControllerBase::DirectorySectionViewControllerBase (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                        const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse),
      captureFilterPropertyNames ({ "captureFilterAmp", "captureFilterComboAmp", "captureFilterAmpCab", "captureFilterCab",
                                    "captureFilterPedal", "captureFilterOverdrive", "captureFilterFuzz", "captureFilterCompressor",
                                    "captureFilterDefault", "captureFilterOwn" })
{
    itemIndexByModel.max_load_factor (1.0f);
}

// Sets up the same state as the constructor above and also hands a definition on to the base. The
// list of filter properties is written out in both, and isFilterActive reads the one the object
// was built with, so a new filter has to be added to both.
DirectorySectionViewControllerBase::DirectorySectionViewControllerBase (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                        const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse)),
      captureFilterPropertyNames ({ "captureFilterAmp", "captureFilterComboAmp", "captureFilterAmpCab", "captureFilterCab",
                                    "captureFilterPedal", "captureFilterOverdrive", "captureFilterFuzz", "captureFilterCompressor",
                                    "captureFilterDefault", "captureFilterOwn" })
{
    itemIndexByModel.max_load_factor (1.0f);
}

DirectorySectionViewControllerBase::~DirectorySectionViewControllerBase()
{
    // Queued calls name this controller: none may run once it has gone.
    cancelAsyncCalls();
    // viewWillUnload drops the poll too; this covers a section that is destroyed without having
    // been unloaded.
    newDownloadsPollThread.reset();
}

//==============================================================================
// Model access.
MainStateController* DirectorySectionViewControllerBase::getMainState() { return getMainStateController(); }

ModelNode* DirectorySectionViewControllerBase::getMainModel()
{
    auto* main = getMainState();
    return main != nullptr ? main->getMainModel() : nullptr;
}

// Null when the main state, its model or the named part is absent. Callers test the result instead
// of assuming that the models are complete.
std::shared_ptr<ModelNode> DirectorySectionViewControllerBase::getMainSubModel (const char* name)
{
    auto* model = getMainModel();
    return model != nullptr ? model->getSubModel (name) : nullptr;
}

std::shared_ptr<ModelNode> DirectorySectionViewControllerBase::getDirectoryBrowserModel() { return getMainSubModel ("directoryBrowser"); }

std::shared_ptr<ListModelNode> DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths()
{
    auto browser = getDirectoryBrowserModel();
    return browser != nullptr ? browser->getSubModel<ListModelNode> ("selectedPaths") : nullptr;
}

bool DirectorySectionViewControllerBase::isBulkOperationRunning()
{
    auto* model = getMainModel();
    return model != nullptr && model->get<bool> ("isBulkOpRunning");
}

void DirectorySectionViewControllerBase::clearSelectedPaths()
{
    if (auto selection = getDirectoryBrowserSelectedPaths())
        selection->clearListItems (nullptr);
}

// A node without the property gives the default path, which callers treat as addressing no cell.
IndexPath DirectorySectionViewControllerBase::readIndexPath (const ModelNode& node, const juce::String& property)
{
    if (! node.hasProperty (property))
        return {};
    return IndexPath::fromVar (node.get (property));
}

// Only an explicit false counts as unsaved. Items that have no isSaved property at all count as
// saved, a rule that sorting, the header buttons and fillEditedModels repeat.
bool DirectorySectionViewControllerBase::isUnsavedSlot (const ModelNode& item)
{
    return item.hasProperty ("isSaved") && ! item.get<bool> ("isSaved");
}

// Builds one entry for the selectedPaths list. With isEmpty unset the template's own value stays,
// which is the case for lists whose data source is not a section. Null when the template cannot be
// created, so callers test the result before adding it.
std::shared_ptr<ModelNode> DirectorySectionViewControllerBase::makeSelectionEntry (const IndexPath& path, std::optional<bool> isEmpty)
{
    auto entry = velmo::mvc::ModelFactory::getInstance()->createModel ("indexPathSelectionModel.xml");
    if (entry == nullptr)
        return nullptr;
    entry->set ("path", path.toVar());
    if (isEmpty.has_value())
        entry->set<bool> ("isEmpty", *isEmpty);
    return entry;
}

// -1 stands for no queries object; getItemKindName answers an empty text for it.
int DirectorySectionViewControllerBase::getFileType()
{
    auto* queries = getDirectoryQueries();
    return queries != nullptr ? queries->getFileType() : -1;
}

//==============================================================================
// Base behaviour of the virtual operations.
bool DirectorySectionViewControllerBase::handlesItemType (int fileType)
{
    auto* queries = getDirectoryQueries();
    return queries != nullptr && queries->getFileType() == fileType;
}

bool DirectorySectionViewControllerBase::acceptsItem (const std::shared_ptr<ModelNode>&) { return true; }
// Decides how updateHeaderButtonsEnabled recognises a factory folder: false goes by the folder's
// folderType, true by the last part of the sidebar path.
bool DirectorySectionViewControllerBase::usesFactoryFolderPath() { return false; }
// The properties whose change re-sorts the list, observed in connectToModel. By default that is
// the one property getSortMode reads.
juce::StringArray DirectorySectionViewControllerBase::getSortModePropertyNames() { return juce::StringArray (getSortModePropertyName()); }
// Null when the current folder is not a list model; updateListObserver then observes nothing.
std::shared_ptr<ListModelNode> DirectorySectionViewControllerBase::getObservedListModel()
{
    return std::dynamic_pointer_cast<ListModelNode> (getCurrentFolder());
}
void DirectorySectionViewControllerBase::activateItem (const juce::var&) {}
void DirectorySectionViewControllerBase::performShowContextMenu (juce::Component*, int) {}
void DirectorySectionViewControllerBase::performDragAndDrop (const juce::String&, const juce::var&) {}

// One switched-on filter is enough. A property the browser model does not have counts as off.
bool DirectorySectionViewControllerBase::isFilterActive()
{
    auto browser = getDirectoryBrowserModel();
    if (browser == nullptr)
        return false;
    for (const auto& name : captureFilterPropertyNames)
        if (browser->hasProperty (name) && browser->get<bool> (name))
            return true;
    return false;
}

// Refills cellModels and the item-to-row map together, since property changes, transfers and
// re-sorting find their row through the map. If an item occurs twice, the map keeps its last row.
// The rows on screen are not touched here: until rebuildList runs, cells and cellControllers still
// describe the former order.
void DirectorySectionViewControllerBase::rebuildCellModels()
{
    itemIndexByModel.clear();
    cellModels = sortCellModels (getItemModels());
    for (size_t i = 0; i < cellModels.size(); ++i)
        itemIndexByModel[cellModels[i].item] = (int) i;
}

// Empty without a directory model or a sort property; getSortKey then has no key and the items
// keep their given order.
juce::String DirectorySectionViewControllerBase::getSortMode()
{
    auto directory = getMainSubModel ("directory");
    const auto name = getSortModePropertyName();
    if (directory == nullptr || name.isEmpty() || ! directory->hasProperty (name))
        return {};
    return directory->get (name).toString();
}

bool DirectorySectionViewControllerBase::isSortedDescending()
{
    auto directory = getMainSubModel ("directory");
    return directory != nullptr && directory->hasProperty ("sortModeIsDescending") && directory->get<bool> ("sortModeIsDescending");
}

// Drops null items, and unsaved slots outside the Banks mode, then orders the rest by the key of
// the sort mode. Three cases keep the order the items came in: the recents, the Banks mode, and a
// mode whose key is unknown or not present on the items. Each CellInfo remembers the item's
// position in the unsorted input.
std::vector<DirectorySectionViewControllerBase::CellInfo> DirectorySectionViewControllerBase::sortCellModels (const Items& items)
{
    const auto mode = getSortMode();
    const bool banks = mode == "Banks";

    std::vector<CellInfo> kept;
    kept.reserve (items.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        if (item == nullptr)
            continue;
        // In Banks mode unsaved slots stay in as rows of their own, so that a bank shows its gaps.
        // Other modes leave them out: of items A, unsaved, B, they keep A and B with the input
        // positions 0 and 2.
        if (banks || ! item->hasProperty ("isSaved") || item->get<bool> ("isSaved"))
            kept.push_back ({ (int) i, item });
    }
    if (kept.empty())
        return kept;

    // The recents keep the order of use, most recent first.
    if (auto* main = getMainState())
        if (auto* directory = main->getDirectoryStateController())
            if (directory->getBrowserState().getSelectedSidebarSection() == 1)
                if (auto browser = getDirectoryBrowserModel();
                    browser != nullptr && browser->hasProperty ("selectedRecentFavoritesMode")
                    && browser->get ("selectedRecentFavoritesMode").toString() == "recent")
                    return kept;

    if (banks)
        return kept;

    const auto key = getSortKey (mode);
    // The first kept item speaks for the whole list: if it lacks the property, nothing is sorted.
    // Later items without the property are sorted with an empty text.
    if (key.property.isEmpty() || ! kept.front().item->hasProperty (key.property))
        return kept;

    const bool descending = isSortedDescending();
    // Key and name, by position in kept, each decoded once for the many comparisons. Sorting
    // by name, equal keys are equal names: the name is not needed again.
    const bool byName = key.property == "name";
    std::vector<std::pair<velmo::NaturalSortKey, velmo::NaturalSortKey>> texts;
    texts.reserve (kept.size());
    for (auto& info : kept)
    {
        auto& item = *info.item;
        texts.emplace_back (velmo::NaturalSortKey (item.hasProperty (key.property) ? item.get (key.property).toString() : juce::String()),
                            velmo::NaturalSortKey (! byName && item.hasProperty ("name") ? item.get ("name").toString() : juce::String()));
    }
    // Positions are sorted instead of the items, so that the prepared texts can stay where they
    // are and be found by the same index.
    std::vector<size_t> order (kept.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so items the comparison cannot tell apart keep their incoming order.
    std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b)
    {
        const auto& [keyA, nameA] = texts[a];
        const auto& [keyB, nameB] = texts[b];
        // Equal keys compare as zero either way: only a zero needs the equality asked.
        const int result = key.natural ? velmo::NaturalSortKey::compareNatural (keyA, keyB) : velmo::NaturalSortKey::compare (keyA, keyB);
        // Equal keys fall back to the name, ascending whatever the direction. Sorted descending by
        // gain, items of gain 7, 5 and 5, the last two named B and A, come out as 7, then A, then
        // B.
        if (result == 0 && keyA == keyB)
            return ! byName && velmo::NaturalSortKey::compare (nameA, nameB) < 0;
        // Turning the sign test round, instead of reversing the finished list, keeps ties in the
        // same order in both directions.
        return descending ? result > 0 : result < 0;
    });
    std::vector<CellInfo> sorted;
    sorted.reserve (kept.size());
    // Each position occurs once in order, so moving out of kept takes each element a single time.
    for (auto i : order)
        sorted.push_back (std::move (kept[i]));
    return sorted;
}

// Translates the sort mode into the property to compare and whether digits in it are compared as
// numbers. Modes not listed, Banks and the empty mode among them, give an empty property, which
// sortCellModels takes as leaving the order alone.
DirectorySectionViewControllerBase::SortKey DirectorySectionViewControllerBase::getSortKey (const juce::String& mode)
{
    if (mode == "Name")
        return { "name", true };
    if (mode == "Date")
        return { "date", true };
    if (mode == "Author")
        return { "author", true };
    if (mode == "Gain")
        return { "gain", true };
    if (mode == "Instrument")
        return { "instrument", false };
    if (mode == "Type")
        return { "type", false };
    return {};
}

// An action on a selected item applies to the whole selection; on an item outside it, to that item
// alone. With A and B selected, a right click on A yields A and B, and one on C yields C.
DirectorySectionViewControllerBase::Items DirectorySectionViewControllerBase::getTargetCellModels (const std::shared_ptr<ModelNode>& model) const
{
    if (model == nullptr)
        return {};
    auto selected = getSelectedCellModels();
    if (std::find (selected.begin(), selected.end(), model) != selected.end())
        return selected;
    return { model };
}

//==============================================================================
// Index paths.
juce::int64 DirectorySectionViewControllerBase::getItemIndex (NavigationList& list, juce::int64 sectionCount, juce::int64 row)
{
    juce::int64 index = 0;
    for (juce::int64 s = 0; s < sectionCount; ++s)
        index += (juce::int64) getNumRows (list, (size_t) s);
    return index + row;
}

// The inverse of getItemIndex: walks the sections until the index falls inside one. With four rows
// per section, index 9 is not below 4 or 8 but is below 12, so it gives {2, 1}. An index past the
// last row gives the default path.
IndexPath DirectorySectionViewControllerBase::getIndexPathForItemIndex (NavigationList& list, juce::int64 index)
{
    const auto sections = getNumSections (list);
    juce::int64 before = 0;
    for (size_t s = 0; s < sections; ++s)
    {
        const auto rows = (juce::int64) getNumRows (list, s);
        if ((juce::int32) index < (juce::int32) (before + rows))
            return { (juce::int64) s, index - before };
        before += rows;
    }
    return {};
}

bool DirectorySectionViewControllerBase::isEmptySlotAt (NavigationList& list, const IndexPath& position) const
{
    if (position.first < 0 || position.second < 0)
        return false;
    // The data source methods are not const, though reading the row count is the only thing done
    // through this reference.
    auto& self = const_cast<DirectorySectionViewControllerBase&> (*this);
    // The position is the section's own row count times the section number, plus the row, so it
    // holds for sections of equal length: with four rows each, {2, 1} is 4 * 2 + 1 = 9.
    const auto index = (juce::int64) self.getNumRows (list, (size_t) position.first) * position.first + position.second;
    if (index < 0 || index >= (juce::int64) cellModels.size() || cellModels[(size_t) index].item == nullptr)
        return false;
    return isUnsavedSlot (*cellModels[(size_t) index].item);
}

// The key that goes with copied, cut and dragged items as their source, and by which a modal
// recognises that its folder has been deleted. Empty when there is no folder or it has no key.
juce::String DirectorySectionViewControllerBase::getSelectedFolderKey()
{
    auto folder = getCurrentFolder();
    if (folder == nullptr || ! folder->hasProperty ("folderKey"))
        return {};
    return folder->get ("folderKey").toString();
}

//==============================================================================
// Selection rules.
void DirectorySectionViewControllerBase::setModifierSource (ModifierSource source) { modifierSource() = std::move (source); }

juce::ModifierKeys DirectorySectionViewControllerBase::getModifiers()
{
    if (const auto& source = modifierSource())
        return source();
    return juce::ModifierKeys::getCurrentModifiers();
}

// Applies a mouse click to the selection list. Command, or toggle, flips the clicked cell; Shift
// stretches the range from the anchor; a plain click leaves the clicked cell alone selected. The
// anchor and the range end belong to the caller and carry the state from one click to the next, so
// the same pair has to be passed each time.
void DirectorySectionViewControllerBase::performCellSelection (NavigationList& list, NavigationList::DataSource& source, IndexPath clicked,
                                                               std::shared_ptr<ListModelNode> selection, IndexPath& anchor, IndexPath& rangeEnd,
                                                               bool toggle)
{
    // A popup click works on the selection as it is.
    if (list.wasPopupMenuClick() || selection == nullptr)
        return;

    // The data source need not be a section. For another one, multiple selection is taken as
    // allowed and the entries are made without an isEmpty value.
    auto* section = dynamic_cast<DirectorySectionViewControllerBase*> (&source);
    const auto emptyAt = [&] (const IndexPath& path) -> std::optional<bool>
    {
        if (section == nullptr)
            return std::nullopt;
        return section->isEmptySlotAt (list, path);
    };
    const auto append = [&] (const IndexPath& path)
    {
        if (auto entry = makeSelectionEntry (path, emptyAt (path)))
            selection->addListItem (entry, nullptr);
    };

    // Both ranges are worked out before the anchor is changed below. The range goes from the
    // anchor to this click, and previous goes from the anchor to the last Shift click.
    const auto range = PathRange::between (anchor, clicked);
    // A default range end means that no Shift click came since the last plain or toggling click,
    // so there is no former range to shrink.
    const bool hasPrevious = rangeEnd != IndexPath {};
    const auto previous = PathRange::between (anchor, rangeEnd);
    const auto modifiers = getModifiers();

    if (section == nullptr || section->allowsMultipleSelection())
    {
        if (modifiers.isCommandDown() || toggle)
        {
            if (auto entry = findEntry (*selection, clicked))
            {
                selection->removeListItem (entry, nullptr);
                // With something still selected, the next Shift range starts at the cell just
                // taken out; once the selection is empty it starts at the first cell again.
                anchor = selection->getNumItems() > 0 ? clicked : IndexPath { 0, 0 };
            }
            else
            {
                append (clicked);
                anchor = clicked;
            }
            // A toggled cell ends the current Shift range. Were the old end kept, the next Shift
            // click would remove cells of a range that no longer applies.
            rangeEnd = {};
            return;
        }

        // Walks each cell of the list once, adding unselected cells inside the new range and
        // removing those that were part of the former range alone. With the anchor at row 2 and
        // the range reaching row 6, a Shift click on row 4 removes rows 5 and 6. Cells selected
        // outside the former range stay selected.
        if (modifiers.isShiftDown())
        {
            const auto entries = entriesByPath (*selection);
            const auto sections = source.getNumSections (list);
            for (size_t s = 0; s < sections; ++s)
            {
                const auto rows = source.getNumRows (list, s);
                for (size_t r = 0; r < rows; ++r)
                {
                    const IndexPath cell { (juce::int64) s, (juce::int64) r };
                    const auto found = entries.find ({ cell.first, cell.second });
                    const bool selected = found != entries.end();
                    if (range.contains (cell))
                    {
                        if (! selected)
                            append (cell);
                    }
                    else if (selected && hasPrevious && previous.contains (cell))
                    {
                        selection->removeListItem (found->second, nullptr);
                    }
                }
            }
            // The anchor stays where it is, so that a further Shift click pivots around the same
            // cell.
            rangeEnd = clicked;
            return;
        }
    }

    // Reached by a plain click, and by a click with modifiers or toggle in a section that allows a
    // single selection only.
    selection->clearListItems (nullptr);
    anchor = clicked;
    rangeEnd = {};
    append (clicked);
}

// Applies an arrow key step. Without extend, or in a section limited to one item, the new cell
// becomes the whole selection and the new anchor. The list has already worked out both paths; here
// the selection model is brought to match.
void DirectorySectionViewControllerBase::performKeyboardSelection (NavigationList& list, NavigationList::DataSource& source, IndexPath newPath,
                                                                   IndexPath previousPath, std::shared_ptr<ListModelNode> selection,
                                                                   IndexPath& anchor, IndexPath& rangeEnd, bool extend)
{
    if (selection == nullptr)
        return;

    auto* section = dynamic_cast<DirectorySectionViewControllerBase*> (&source);
    const bool multiple = section == nullptr || section->allowsMultipleSelection();
    const auto append = [&] (const IndexPath& path)
    {
        std::optional<bool> isEmpty;
        if (section != nullptr)
            isEmpty = section->isEmptySlotAt (list, path);
        if (auto entry = makeSelectionEntry (path, isEmpty))
            selection->addListItem (entry, nullptr);
    };

    if (extend && multiple)
    {
        // Stepping onto an unselected cell grows the selection; stepping back onto a selected one
        // shrinks it. With rows 2 to 4 selected, moving from 4 to 3 finds 3 selected and so takes
        // 4 out.
        if (findEntry (*selection, newPath) == nullptr)
            append (newPath);
        else if (auto previous = findEntry (*selection, previousPath))
            selection->removeListItem (previous, nullptr);
        return;
    }

    selection->clearListItems (nullptr);
    anchor = newPath;
    rangeEnd = {};
    append (newPath);
}

// The header checkbox: with anything selected, even a part of the list, it clears the selection,
// and with nothing selected it selects each row. Sections with single selection can only clear.
void DirectorySectionViewControllerBase::selectAllOrNone()
{
    auto selection = getDirectoryBrowserSelectedPaths();
    if (selection == nullptr)
        return;

    if (selection->getNumItems() > 0)
    {
        selection->clearListItems (nullptr);
        return;
    }

    auto* list = getList();
    if (! allowsMultipleSelection() || cellModels.empty() || list == nullptr)
        return;

    for (size_t i = 0; i < cellModels.size(); ++i)
    {
        const auto& item = cellModels[i].item;
        // Unsaved slots are entered too, marked as empty; updateSelection later leaves them out of
        // what the list shows as selected.
        if (auto entry = makeSelectionEntry (getIndexPathForItemIndex (*list, (juce::int64) i), item != nullptr && isUnsavedSlot (*item)))
            selection->addListItem (entry, nullptr);
    }
}

//==============================================================================
// The list's notifications.
void DirectorySectionViewControllerBase::cellClicked (NavigationList& list, juce::int64 section, juce::int64 row)
{
    if (! isViewLoaded())
        return;
    performCellSelection (list, *this, { section, row }, getDirectoryBrowserSelectedPaths(), selectionAnchor, selectionRangeEnd, false);
}

// Two separate jobs: the selection model follows when the path really changed, and the focus moves
// to the new row in either case.
void DirectorySectionViewControllerBase::selectionMovedByKeyboard (NavigationList& list, const IndexPath& newPath, const IndexPath& previousPath,
                                                                   bool extend)
{
    if (newPath != previousPath)
        performKeyboardSelection (list, *this, newPath, previousPath, getDirectoryBrowserSelectedPaths(), selectionAnchor, selectionRangeEnd,
                                  extend);

    if (newPath.first < 0 || newPath.second < 0)
        return;
    // Counts the way isEmptySlotAt does, with the new section's row count standing for the
    // sections before it.
    const auto index = (juce::int64) getNumRows (list, (size_t) newPath.first) * newPath.first + newPath.second;
    if (index < 0 || index >= (juce::int64) cells.size())
        return;
    // The row may have been deleted by the list since it was made; the held pointer then gives
    // null and the focus stays where it is.
    if (auto* cell = cells[(size_t) index].getComponent())
        if (auto* focus = getManager().getFocusManager())
            focus->requestFocusForComponent (cell, 1);
}

// Stores the scroll offset on the folder itself, so that each folder with a lastScrollPosition
// property comes back where it was left. The visibleRangeChanged method calls this for each
// change.
void DirectorySectionViewControllerBase::saveScrollPosition (NavigationList& list)
{
    // During a rebuild the offset is not one the user chose. Storing it would overwrite the value
    // that restoreScrollPosition reads right after the rebuild.
    if (isRebuildingList)
        return;
    if (auto folder = getCurrentFolder(); folder != nullptr && folder->hasProperty ("lastScrollPosition"))
        folder->set<int> ("lastScrollPosition", list.getViewPosition().y);
}

// Gives rows their layout only when they come near the visible part: a row made by the list is an
// empty cell until this attaches its layout, skins it and initialises its controller. Rows set up
// once are skipped afterwards, which keeps long folders quick to open.
void DirectorySectionViewControllerBase::visibleRangeChanged (NavigationList& list, const IndexPath& first, const IndexPath&, const IndexPath& last)
{
    saveScrollPosition (list);

    const auto firstSection = juce::jmax ((juce::int64) 0, first.first);
    const auto rows = (juce::int64) getNumRows (list, (size_t) firstSection);
    firstVisibleItem = rows * first.first + juce::jmax ((juce::int64) 0, first.second);
    lastVisibleItem = rows * last.first + juce::jmax ((juce::int64) 0, last.second);
    // Keeps the first item from lying after the last, so that the window of rows below starts no
    // later than the visible end.
    if (firstVisibleItem > lastVisibleItem)
        firstVisibleItem = lastVisibleItem;

    const int count = (int) cellControllers.size();
    // Eight rows are prepared on either side of the visible ones, so that a short scroll meets
    // finished rows. Items 20 to 30 visible out of 100 give begin 12 and end 38, that is rows 12
    // to 37.
    const int begin = juce::jlimit (0, count, (int) juce::jmax ((juce::int64) 0, firstVisibleItem - 8));
    // The first 16 rows are covered at the least: with items 0 to 5 visible the end is 16, not 13.
    // The limit to count keeps shorter lists in bounds.
    const int end = juce::jlimit (0, count, (int) juce::jmax ((juce::int64) 16, lastVisibleItem + 8));

    for (int i = begin; i < end; ++i)
    {
        auto* cell = i < (int) cells.size() ? dynamic_cast<layout::DirectoryCell*> (cells[(size_t) i].getComponent()) : nullptr;
        if (cell == nullptr || cell->isLayoutAttached())
            continue;
        // The row is set up hidden: while it shows, each component it moves asks the window
        // system whether the window is minimised. It is repainted whole when shown again.
        const bool hide = cell->isVisible() && ! cell->hasKeyboardFocus (true);
        // A row that holds the keyboard focus is not hidden, as JUCE takes the focus away from a
        // component that is hidden. The safe pointer turns null if the setup below should delete
        // the cell, and the row is then not shown again.
        const juce::Component::SafePointer<juce::Component> shown (cell);
        if (hide)
            cell->setVisible (false);
        // The order matters: the skin and the layout pass work on the components that attaching
        // brings in, and the controller is initialised last, on a finished row.
        cell->attachLayout();
        cell->applySkin();
        cell->updateLayout();
        if (auto& controller = cellControllers[(size_t) i])
            controller->initialize();
        if (hide && shown != nullptr)
            shown->setVisible (true);
    }
}

// Arrow keys are ignored while the global spinner is shown, so the selection cannot move under a
// running operation. Without a spinner controller they work.
bool DirectorySectionViewControllerBase::handlesKeyboardNavigation (NavigationList&)
{
    auto* main = getMainState();
    auto* spinner = main != nullptr ? main->getGlobalSpinnerStateController() : nullptr;
    return spinner == nullptr || ! spinner->isSpinnerShown();
}

//==============================================================================
// The global checkboxes.
void DirectorySectionViewControllerBase::setGlobalCheckboxItemCount (velmo::mvc::ViewController& parentController, int count)
{
    for (const char* name : { "globalCheckboxViewController", "globalCheckboxViewControllerCloud", "globalCheckboxViewControllerDownloads",
                              "globalCheckboxViewControllerPresets", "globalCheckboxViewControllerCaptures", "globalCheckboxViewControllerIRs" })
    {
        auto found = parentController.findDescendant (name);
        if (found == nullptr)
            continue;
        auto* checkbox = dynamic_cast<GlobalCheckboxViewController*> (found.get());
        if (checkbox == nullptr)
        {
            VELMO_LOG_ERROR ("CANNOT CAST CONTROLLER TO TYPE " << name);
            continue;
        }
        // The count is stored even if the checkbox has no view yet; its display is refreshed at
        // once only if it has one.
        checkbox->totalItemCount = count;
        if (checkbox->isViewLoaded())
            checkbox->updateCheckbox();
    }
}

//==============================================================================
// Model connection.
void DirectorySectionViewControllerBase::connectToModel()
{
    auto* main = getMainModel();
    if (main == nullptr)
        return;

    // 1: a bulk operation ended.
    registerPropertyObserver (ModelObservation::ofProperties (*main, { "isBulkOpRunning" }, [this]
    {
        // The property changes at both ends of an operation; the start is ignored here.
        if (isBulkOperationRunning())
            return;
        if (listUpdateDeferred)
        {
            // Cleared before the update is queued. The flag was set by updateList when it put off
            // rebuilding a long list in the middle of the operation.
            listUpdateDeferred = false;
            updateListTrigger.trigger (*this);
        }
        // itemPropertyChanged skips these two refreshes while an operation runs, so they are made
        // up for once at its end.
        updateSelectionTrigger.trigger (*this);
        updateHeaderButtonsEnabledTrigger.trigger (*this);
    }));

    auto browser = getDirectoryBrowserModel();
    // 2: the selection.
    if (auto selection = getDirectoryBrowserSelectedPaths())
    {
        const auto changed = [this] (int)
        {
            updateSelectionTrigger.trigger (*this);
            updateHeaderButtonsEnabledTrigger.trigger (*this);
        };
        observeModel (selection, ModelObserverSpec (lateEvent, changed, changed, {}), 0);
    }

    // 3: what the browser shows.
    if (browser != nullptr)
    {
        // Only properties the browser model really has are observed.
        juce::StringArray shown;
        for (const char* name : { "selectedSidebarItem", "selectedSearchItem", "selectedRecentFavoritesItem", "selectedRecentFavoritesMode",
                                  "selectedCaptureItem", "selectedIRItem", "searchText" })
            if (browser->hasProperty (name))
                shown.add (name);
        registerPropertyObserver (ModelObservation::ofProperties (*browser, shown, [this]
        {
            velmo::mvc::Notification changed;
            changed.setName ("selectedItemChangedNotification");
            sendNotification (changed);
            reloadSection();
        }));
    }

    // 4 and 5: the sort settings.
    if (auto directory = getMainSubModel ("directory"))
    {
        std::vector<ModelObserverSpec> sortObservers;
        // A change of direction keeps the same items selected, whereas a change of the sort mode
        // below drops the selection.
        sortObservers.emplace_back ("sortModeIsDescending", lateEvent, [this] { resortKeepingSelection(); });
        sortObservers.emplace_back (getSortModePropertyNames(), lateEvent, [this]
        {
            clearSelectedPaths();
            // The header goes first: it also decides which of the two entry browsers is visible,
            // and rebuildList fills the visible one.
            updateListHeader();
            rebuildCellModels();
            rebuildList();
        });
        observeModelWithSpecs (directory, sortObservers, 0);
    }

    // 6 and 7: the account and the new downloads.
    if (auto cloud = getMainSubModel ("cloud"))
    {
        std::vector<ModelObserverSpec> cloudObservers;
        cloudObservers.emplace_back ("loggedIn", lateEvent, [this] { rebuildAfterSettingsChange (true); });
        // The model is held weakly, so that an observer attached to it does not keep it alive.
        cloudObservers.emplace_back ("downloadsRefreshLedShouldBeLit", lateEvent, [this, weakCloud = std::weak_ptr<ModelNode> (cloud)]
        {
            const auto model = weakCloud.lock();
            const bool lit = model != nullptr && model->get<bool> ("downloadsRefreshLedShouldBeLit");
            if (auto led = std::dynamic_pointer_cast<velmo::layout::DrawableLed> (getComponent ("newDownloadsAvailable")))
                led->setState (lit);
        });
        observeModelWithSpecs (cloud, cloudObservers, 0);
    }

    // 8: the retained clipboard, on which the paste button depends.
    auto* mainState = getMainState();
    auto* queries = getDirectoryQueries();
    if (mainState != nullptr && mainState->getDirectoryStateController() != nullptr && queries != nullptr)
    {
        auto& clipboard = mainState->getDirectoryStateController()->getClipboardsState().getClipboard (*queries, 0);
        // Role 0 is the clipboard of copy, cut and paste. Drags use role 1, which has no bearing
        // on the paste button.
        if (auto copied = clipboard.getCopiedItems())
        {
            const auto changed = [this] (int) { updateHeaderButtonsEnabledTrigger.trigger (*this); };
            observeModel (copied, ModelObserverSpec (lateEvent, changed, changed, {}), 0);
        }
    }

    // 9: a drop on a tree row.
    addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification ("performDragAndDropNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload)
        {
            // A payload of another type is ignored.
            if (auto* data = dynamic_cast<DirectoryBrowserViewController::DragAndDropNotificationData*> (payload.getObject()))
                performDragAndDrop (data->targetItemPath, data->dragSourceDescription);
        }));

    sectionConnectToModel();
}

// Attaches the observers that belong to the items shown now. It adds without removing, so callers
// that run it again first take the former ones off, as reloadSection and updateList do; otherwise
// a change would be answered twice.
void DirectorySectionViewControllerBase::sectionConnectToModel()
{
    // The observed items are kept as a list of their own, since by the time they have to be
    // released the current folder may already be another one.
    observedItemModels = getItemModels();
    const auto properties = getObservedItemProperties();
    // The item is captured weakly, so that its own observer does not keep it alive.
    if (! properties.isEmpty())
        for (const auto& item : observedItemModels)
            if (item != nullptr)
                observeModel (item, ModelObserverSpec (properties, lateEvent, [this, weak = std::weak_ptr<ModelNode> (item)]
                {
                    if (const auto changed = weak.lock())
                        itemPropertyChanged (changed);
                }), 0);

    auto directory = getMainSubModel ("directory");
    auto transfers = directory != nullptr ? directory->getSubModel<ListModelNode> ("cloudTransferState") : nullptr;
    if (transfers == nullptr)
        return;

    if (isCloudFolder() || isDownloadsFolder())
    {
        // 11 and 12: a new transfer, and the state of each.
        observeModel (transfers, ModelObserverSpec (lateEvent, [this, weak = std::weak_ptr<ListModelNode> (transfers)] (int index)
        {
            // The new transfer gets its state observer before the list is rebuilt; transfers
            // present already are hooked up by the loop below.
            if (const auto list = weak.lock())
                observeTransfer (list->getListItem (index));
            rebuildList();
        }, {}, {}), 0);
        for (const auto& transfer : transfers->getItems())
            observeTransfer (transfer);
    }

    // 13: an upload started.
    observeModel (transfers, ModelObserverSpec ("isUploading", lateEvent, [this, weak = std::weak_ptr<ListModelNode> (transfers)]
    {
        if (const auto list = weak.lock(); list != nullptr && list->get<bool> ("isUploading"))
            showUploadInProgress();
    }), 0);
}

void DirectorySectionViewControllerBase::observeTransfer (const std::shared_ptr<ModelNode>& transfer)
{
    if (transfer != nullptr)
        observeModel (transfer, ModelObserverSpec ("state", lateEvent, [this, raw = transfer.get()] { transferStateChanged (raw); }), 0);
}

// Takes this controller's observers off the transfer list and each of its entries. It has to run
// while the entries are still in the list, which is why it answers the notification sent before
// the transfer state is cleared.
void DirectorySectionViewControllerBase::disconnectFromCloudTransferState()
{
    auto directory = getMainSubModel ("directory");
    auto transfers = directory != nullptr ? directory->getSubModel<ListModelNode> ("cloudTransferState") : nullptr;
    if (transfers == nullptr)
        return;
    removeModelObservers (transfers.get());
    for (const auto& transfer : transfers->getItems())
        if (transfer != nullptr)
            removeModelObservers (transfer.get());
}

// Moves the list observer to the current folder. The observed list is remembered, because after a
// folder change getObservedListModel already answers the new one and the old one could not be
// found to be released.
void DirectorySectionViewControllerBase::updateListObserver()
{
    if (observedListModel != nullptr)
        removeModelObservers (observedListModel.get());
    observedListModel.reset();

    auto list = getObservedListModel();
    if (list == nullptr)
        return;
    observedListModel = list;
    observeModel (list, ModelObserverSpec (lateEvent, [this] (int) { updateListTrigger.trigger (*this); }, [this] (int)
    {
        // Selected paths are positions, so after this change they could point at other items.
        clearSelectedPaths();
        updateListTrigger.trigger (*this);
    }, {}), 0);
}

// Refreshes as little as the change allows: normally just the row of the item. In Banks mode a
// change may alter which item stands in which slot, so there the order is worked out anew and
// compared first.
void DirectorySectionViewControllerBase::itemPropertyChanged (const std::shared_ptr<ModelNode>& item)
{
    if (! isBulkOperationRunning())
    {
        updateSelectionTrigger.trigger (*this);
        updateHeaderButtonsEnabledTrigger.trigger (*this);
    }

    // An item without a row, for example an unsaved slot outside the Banks mode, gets index -1,
    // which refreshCell ignores.
    const auto found = itemIndexByModel.find (item);
    const int index = found != itemIndexByModel.end() ? found->second : -1;

    auto directory = getMainSubModel ("directory");
    if (directory != nullptr && directory->get (getSortModePropertyName()).toString() == "Banks")
    {
        const auto before = cellModels;
        rebuildCellModels();
        // A different length or a different item at one position is enough for a rebuild. With
        // equal order the rows stay and no scroll position or focus is disturbed.
        bool moved = before.size() != cellModels.size();
        for (size_t i = 0; ! moved && i < before.size(); ++i)
            moved = before[i].item != cellModels[i].item;
        if (moved)
        {
            rebuildList();
            return;
        }
    }
    // The index found earlier is still right here, because this line is reached only when the
    // order did not change.
    refreshCell (index);
}

// Initialises the row's controller again so that it reads its item afresh. Rows without a
// controller, and an index from before a rebuild that is now out of range, are skipped.
void DirectorySectionViewControllerBase::refreshCell (int index)
{
    if (index >= 0 && index < (int) cellModels.size() && index < (int) cellControllers.size())
        if (auto& controller = cellControllers[(size_t) index])
            controller->initialize();
}

// A transfer names its item by cloud product id, so each observed item with that id is refreshed,
// be it one row or several.
void DirectorySectionViewControllerBase::transferStateChanged (ModelNode* transfer)
{
    if (transfer == nullptr)
        return;
    const auto id = transfer->get ("id").toString();
    for (const auto& item : observedItemModels)
    {
        if (item == nullptr || item->get ("cloudProductId").toString() != id)
            continue;
        if (const auto found = itemIndexByModel.find (item); found != itemIndexByModel.end())
            refreshCell (found->second);
    }
}

// Carries the selection across a new order by remembering the items and not their paths. In a list
// of ten, the item at row 2 is found at row 7 when the order is exactly reversed, and is selected
// there.
void DirectorySectionViewControllerBase::resortKeepingSelection()
{
    const auto selected = getSelectedCellModels();
    clearSelectedPaths();
    updateListHeader();
    rebuildCellModels();
    rebuildList();

    auto selection = getDirectoryBrowserSelectedPaths();
    auto* list = getList();
    if (selection == nullptr)
        return;
    for (const auto& model : selected)
    {
        const auto found = itemIndexByModel.find (model);
        const int index = found != itemIndexByModel.end() ? found->second : -1;
        // Paths are taken after the rebuild, from the refilled map and the new rows.
        const auto path = list != nullptr ? getIndexPathForItemIndex (*list, index) : IndexPath {};
        if (auto entry = makeSelectionEntry (path, model != nullptr && isUnsavedSlot (*model)))
            selection->addListItem (entry, nullptr);
    }
}

// For changes that may alter which items are shown and not just their order. The selection is
// dropped first, since its positions belong to the former list.
void DirectorySectionViewControllerBase::rebuildAfterSettingsChange (bool updateFilters)
{
    clearSelectedPaths();
    if (updateFilters)
        updateFilterButtons();
    updateListHeader();
    rebuildCellModels();
    rebuildList();
}

//==============================================================================
// Loading and reloading.
void DirectorySectionViewControllerBase::viewDidLoad()
{
    subscribeNotifications();
    clearSelectedPaths();
    updateListObserver();
    rebuildCellModels();
    updateListHeader();
    rebuildList();
    updateHeaderButtonsEnabled();
    performSetupDragAndDropTarget();
    updateFilterButtons();
    restartNewDownloadsPoll();
}

// Switches the section to another folder without loading its view again. Observers of the former
// items and transfers go first, then the new items are fetched and observed. The list and the
// buttons are only queued, so they are drawn once the change that led here has been dealt with.
void DirectorySectionViewControllerBase::reloadSection()
{
    // Calls still queued were meant for the former folder; running them now keeps them from acting
    // on the new one.
    runAsyncCallsNow();
    disconnectFromCloudTransferState();
    for (const auto& item : observedItemModels)
        if (item != nullptr)
            removeModelObservers (item.get());
    updateListObserver();
    if (isViewLoaded())
        updateListHeader();
    rebuildCellModels();
    sectionConnectToModel();
    updateFilterButtons();
    rebuildListTrigger.trigger (*this);
    updateHeaderButtonsEnabledTrigger.trigger (*this);
}

// Undoes what viewDidLoad began. The drag flag lies in the main model, which is not part of this
// view, so it has to be reset here or a drag cut short by the unload would stay marked as active.
void DirectorySectionViewControllerBase::viewWillUnload()
{
    removeAllNotificationObservers();
    pendingReveal.clear();
    cellControllers.clear();
    newDownloadsPollThread.reset();
    endDragAndDrop();
}

void DirectorySectionViewControllerBase::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateFileLimitButtons();
}

// A global checkbox added after the rows were counted learns the count here.
void DirectorySectionViewControllerBase::didAddChild()
{
    setGlobalCheckboxItemCount (*this, (int) cellModels.size());
}

//==============================================================================
// Actions and notifications.
void DirectorySectionViewControllerBase::registerActions()
{
    using Operation = void (DirectorySectionViewControllerBase::*)();
    // An action that runs the section's operation, and one that then gives the focus back to
    // the entry browser.
    const auto runs = [this] (Operation operation) { return [this, operation] (const ActionArguments&) { (this->*operation)(); }; };
    const auto runsAndRefocuses = [this] (Operation operation)
    {
        return [this, operation] (const ActionArguments&)
        {
            (this->*operation)();
            giveFocusBackToEntryBrowser();
        };
    };

    registerAction ("switchAddRemoveToFavorites", runs (&DirectorySectionViewControllerBase::switchAddRemoveToFavorites));
    registerAction ("clickSelectionCheckbox", runs (&DirectorySectionViewControllerBase::selectAllOrNone));
    // The action comes from the header and not from a row, hence the index -1.
    registerAction ("showContextMenu", [this] (const ActionArguments& arguments) { performShowContextMenu (arguments.source, -1); });
    registerAction ("shareSelected", [] (const ActionArguments&) {});
    registerAction ("likeSelected", runs (&DirectorySectionViewControllerBase::likeSelected));
    registerAction ("copySelected", runsAndRefocuses (&DirectorySectionViewControllerBase::copySelectedItems));
    registerAction ("pasteSelected", runsAndRefocuses (&DirectorySectionViewControllerBase::pasteItems));
    registerAction ("moveSelectedToFolder", runs (&DirectorySectionViewControllerBase::moveSelectedToFolder));
    registerAction ("saveSelectedToFolder", runs (&DirectorySectionViewControllerBase::saveSelectedToFolder));
    registerAction ("editSelected", runs (&DirectorySectionViewControllerBase::editSelectedItems));
    registerAction ("cloudUploadSelected", runsAndRefocuses (&DirectorySectionViewControllerBase::uploadSelectedItems));
    registerAction ("downloadSelected", runs (&DirectorySectionViewControllerBase::downloadSelectedItems));
    registerAction ("deleteSelected", runs (&DirectorySectionViewControllerBase::deleteSelectedItems));
    registerAction ("browseToSelected", runs (&DirectorySectionViewControllerBase::browseToSelectedItem));
    registerAction ("showFilterWindow", runs (&DirectorySectionViewControllerBase::showFilterWindow));
    // Holding Alt can turn the paste button into a swap button, so a change of the modifier keys
    // is enough to work the buttons out again.
    registerAction ("modifierKeysChanged", [this] (const ActionArguments&) { updateHeaderButtonsEnabledTrigger.trigger (*this); });
}

// Called from viewDidLoad; viewWillUnload takes the observers off again, so the shortcuts act on a
// section only while its view is loaded.
void DirectorySectionViewControllerBase::subscribeNotifications()
{
    using Observer = velmo::mvc::NotificationObserver;
    using Manager = velmo::mvc::NotificationManager;
    const auto on = [this] (const juce::StringArray& names, std::function<void (const juce::var&)> reaction)
    {
        addNotificationObserver (Observer (this).forNotifications (names).setCallback (
            [reaction] (const Manager&, const juce::var& payload) { reaction (payload); }));
    };

    on ({ "cloudTransferStateWillBeClearedNotification" }, [this] (const juce::var&) { disconnectFromCloudTransferState(); });
    // A bulk operation could ask for the check once per item, so it is passed over until the
    // operation is done.
    on ({ "checkFileLimitsNotification" }, [this] (const juce::var&)
    {
        if (! isBulkOperationRunning())
            updateFileLimitButtons();
    });
    on ({ "captureFilterUpdatedNotification", "localBackupInstallCompletedNotification", "cloudBackupInstallCompletedNotification" },
        [this] (const juce::var&) { rebuildAfterSettingsChange (true); });
    on ({ "copyShortcutKeysPressedNotification" }, [this] (const juce::var&) { copySelectedItems(); });
    on ({ "cutShortcutKeysPressedNotification" }, [this] (const juce::var&) { cutSelectedItems(); });
    on ({ "pasteShortcutKeysPressedNotification" }, [this] (const juce::var&) { pasteItems(); });
    on ({ "backspaceKeyPressedNotification" }, [this] (const juce::var&) { deleteSelectedItems(); });
    on ({ "returnKeyPressedNotification" }, [this] (const juce::var& payload)
    {
        // Return means download in the cloud folder and the section's own activation elsewhere,
        // which gets the notification's payload.
        if (isCloudFolder())
            downloadSelectedItems();
        else
            activateItem (payload);
    });
    on ({ "cloudUploadCompletedNotification" }, [this] (const juce::var&) { showUploadCompletedAnimation(); });
    on ({ "cloudUploadCompletedWithNoActionNotification" }, [this] (const juce::var&) { setComponentVisible ("cloudOperationView", false); });
    on ({ "willUpdateCloudFoldersNotification" }, [this] (const juce::var&) { setComponentVisible ("cloudRefreshingOverlay", true); });
    on ({ "cloudFoldersUpdatedNotification" }, [this] (const juce::var&) { setComponentVisible ("cloudRefreshingOverlay", false); });
}

// The header is set as given, while the device name in the content is filled in from the version
// model. A view without these labels is left alone.
void DirectorySectionViewControllerBase::setEmptyStateTexts (const juce::String& header, const juce::String& content)
{
    if (! isViewLoaded())
        return;
    auto* tree = getView()->getTree();
    auto version = getMainSubModel ("version");
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("directoryEmptyStateHeader"))
        label->setText (header, juce::dontSendNotification);
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("directoryEmptyStateContent"))
        label->setText (replaceDeviceName (content, version.get()), juce::dontSendNotification);
}

// Role 0 is kept for copy, cut and paste, and role 1 holds what a drag is carrying, so that
// dragging does not overwrite a copy. The pointer refers to the directory state's own clipboard
// and is not owned by the caller.
DirectoryClipboardsState::Clipboard* DirectorySectionViewControllerBase::getSectionClipboard (int role)
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto* queries = getDirectoryQueries();
    return directory != nullptr && queries != nullptr ? &directory->getClipboardsState().getClipboard (*queries, role) : nullptr;
}

// Draws the label left, the action word right and, if asked, the hint to its left. At a width of
// 700 the word ends at x 684 and the hint at x 605, which leaves the word 79 pixels before the two
// would touch. The text area is fixed at 556 pixels, whatever the width.
juce::Image DirectorySectionViewControllerBase::drawDragImage (const juce::String& text, const juce::String& word, int width, bool optionHint)
{
    juce::Image image (juce::Image::ARGB, width, 64, true);
    juce::Graphics g (image);
    g.setColour (layout::paletteColour (0).withAlpha (0.5f));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, 64.0f, 8.0f);
    g.setFont (velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (33.8f));
    g.setColour (layout::paletteColour (13));
    g.drawFittedText (text, { 16, 0, 556, 64 }, juce::Justification::centredLeft, 1, 1.0f);
    g.setColour (layout::paletteColour (26));
    g.drawFittedText (word, { 0, 0, width - 16, 64 }, juce::Justification::centredRight, 1, 1.0f);
    if (optionHint)
    {
        g.setColour (layout::paletteColour (9));
        g.drawFittedText ("Hold Option to Copy", { 0, 0, width - 95, 64 }, juce::Justification::centredRight, 1, 1.0f);
    }
    return image;
}

// Publishes a row drag through the directory model, so that views other than this list can follow
// it. The source folder type is asked for when the drag starts and not when the row is made.
void DirectorySectionViewControllerBase::installDragTracking (layout::DirectoryCell& cell, std::function<juce::String()> sourceFolderType)
{
    cell.onDragMoved = [this] (const velmo::layout::ListCell&, const juce::MouseEvent& event)
    {
        const auto position = event.getScreenPosition();
        // The index path serves as a pair of numbers here: first is the screen x, second the
        // screen y.
        if (auto directory = getMainSubModel ("directory"))
            directory->set ("dragPosition", velmo::IndexPath { (juce::int64) position.x, (juce::int64) position.y }.toVar());
    };
    cell.onDragStarted = [this, sourceFolderType = std::move (sourceFolderType)] (const velmo::layout::ListCell& dragged, const juce::MouseEvent&)
    {
        if (auto directory = getMainSubModel ("directory"))
            directory->set ("dragSourceFolderType", sourceFolderType());
        setDragAndDropActive();
        if (auto* browser = getEntryBrowser())
            browser->setDragSourceIndexPath (dragged.getIndexPath());
        // JUCE then repeats the drag event every 30 ms even with the pointer at rest, so
        // dragPosition keeps being reported while the user hovers over a target.
        juce::Component::beginDragAutoRepeat (30);
    };
    // Queued, so that the drag flag is cleared after the current mouse event has been handled and
    // not in the middle of it.
    cell.onDragEnded = [this] (const velmo::layout::ListCell&, const juce::MouseEvent&) { endDragAndDropTrigger.trigger (*this); };
    cell.canDrag = [] (const layout::DirectoryCell&) { return true; };
}

bool DirectorySectionViewControllerBase::isSelectedPath (const velmo::IndexPath& path)
{
    if (auto selection = getDirectoryBrowserSelectedPaths())
        for (const auto& selected : selection->getItems())
            if (selected != nullptr && readIndexPath (*selected, "path") == path)
                return true;
    return false;
}

// Shows the folder's item count against the section's limit: 12 items with a limit of 50 give
// "12/50 slots available". The label keeps its text if the section has no limit or the folder is
// not a collection.
void DirectorySectionViewControllerBase::updateSlotsAvailableLabel (velmo::layout::TextLabel& label, const std::shared_ptr<velmo::mvc::ModelNode>& folder)
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto* queries = getDirectoryQueries();
    auto collection = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (folder);
    if (directory == nullptr || queries == nullptr || collection == nullptr)
        return;
    const auto limit = directory->getLimitsState().getSection (*queries).getMaxItems();
    if (! limit.has_value())
        return;
    label.setText (juce::String ((int) collection->getNumItems()) + "/" + juce::String (*limit) + " slots available", juce::dontSendNotification);
}

// Does nothing for a component the view does not have, so shared code can name parts that only
// some sections contain.
void DirectorySectionViewControllerBase::setComponentVisible (const juce::Identifier& name, bool shouldBeVisible)
{
    if (! isViewLoaded())
        return;
    if (auto component = getComponent (name))
        component->setVisible (shouldBeVisible);
}

void DirectorySectionViewControllerBase::giveFocusBackToEntryBrowser()
{
    if (auto* focus = getManager().getFocusManager())
        focus->refocusGroup (entryBrowserGroup);
}

// The singular names by file type; the copy toast adds an s for the plural. The numbers match the
// kinds array in showUploadCompletedToast.
juce::String DirectorySectionViewControllerBase::getItemKindName (int fileType)
{
    switch (fileType)
    {
        case 0: return "Preset";
        case 1: return "Impulse Response";
        case 2: return "Velmo Capture";
        default: return {};
    }
}

// One copied item is named, several are counted: a single item called Lead gives "Lead copied to
// clipboard", and three of file type 0 give "3 Presets copied to clipboard". An empty clipboard
// shows nothing.
void DirectorySectionViewControllerBase::showCopiedToClipboardToast (const DirectoryClipboardsState::Clipboard& clipboard)
{
    const int count = clipboard.getNumCopiedItems();
    if (count <= 0)
        return;

    juce::String message;
    if (count == 1)
    {
        auto first = clipboard.getFirstCopiedFileModel();
        message = (first != nullptr ? first->get ("name").toString() : juce::String()) + " copied to clipboard";
    }
    else
    {
        message = juce::String (count) + " " + getItemKindName (getFileType()) + "s copied to clipboard";
    }

    velmo::mvc::ToastMessageBuilder toast;
    toast.withTitle ("Directory").withMessage (message);
    velmo::mvc::Notification notification;
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast)));
    sendNotification (notification);
}

// Prepares the list an edit dialog works on: one entry per saved item, holding the item and its
// present name as the starting value of newName. With no items given, the owner's list is left as
// it is.
void DirectorySectionViewControllerBase::fillEditedModels (const juce::String& listName, const Items& itemModels, ModelNode& owner)
{
    if (itemModels.empty())
        return;
    auto list = owner.getSubModel<ListModelNode> (listName);
    if (list == nullptr)
        return;

    // Entries from an earlier edit are dropped, so that the list holds this call's items and
    // nothing else.
    list->clearListItems (nullptr);
    for (const auto& item : itemModels)
    {
        if (item == nullptr || (item->hasProperty ("isSaved") && ! item->get<bool> ("isSaved")))
            continue;
        auto edited = velmo::mvc::ModelFactory::getInstance()->createModel ("editedFileModel.xml");
        if (edited == nullptr)
            continue;
        edited->set ("fileModel", velmo::mvc::PropertyTypeModel::makeValue (item));
        edited->set<juce::String> ("newName", item->get ("name").toString());
        list->addListItem (edited, nullptr);
    }
}

// False when a part needed is absent; otherwise the clipboard itself decides whether the paste
// succeeded.
bool DirectorySectionViewControllerBase::pasteClipboardIntoFolder (const std::shared_ptr<ModelNode>& folder)
{
    auto* main = getMainState();
    auto* queries = getDirectoryQueries();
    if (folder == nullptr || main == nullptr || main->getDirectoryStateController() == nullptr || queries == nullptr)
        return false;
    return main->getDirectoryStateController()->getClipboardsState().getClipboard (*queries, 0).paste (folder);
}

void DirectorySectionViewControllerBase::setFavoriteStateOfSelection (bool favourite)
{
    if (auto* main = getMainState())
        UpdateModelsFavoriteStateTask (*main, getSelectedCellModels(), favourite, getFileType()).execute();
}

// Likes or unlikes the selection, depending on what the button offers. likeState is true when the
// whole shown selection is favourite, as updateSelection last found it, and the button then offers
// to unlike.
void DirectorySectionViewControllerBase::likeSelected()
{
    auto selection = getDirectoryBrowserSelectedPaths();
    if (selection == nullptr || selection->getNumItems() == 0)
        return;

    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    const bool favouritesView = directory != nullptr && directory->getBrowserState().isSidebarItemSelected (1);
    auto browser = getDirectoryBrowserModel();
    const bool favouritesMode = browser != nullptr && browser->get ("selectedRecentFavoritesMode").toString() == "favorites";

    // In the favourites list the button can only remove. The selection goes with it, as its
    // positions may stand for other rows after items have left the list.
    if (favouritesView && favouritesMode)
    {
        setFavoriteStateOfSelection (false);
        clearSelectedPaths();
    }
    else
    {
        // With likeState false the items become favourites, the button switches to Unlike and
        // likeState turns true; a second click then takes the same items out again. Both are set
        // here at once, without waiting for updateSelection.
        setFavoriteStateOfSelection (! likeState);
        setLikeButtonState (likeState);
        likeState = ! likeState;
    }
    giveFocusBackToEntryBrowser();
}

// Acts on the items the menu was opened for, which addAddRemoveFavoritesMenuItem stored, and not
// on the present selection.
void DirectorySectionViewControllerBase::switchAddRemoveToFavorites()
{
    auto* main = getMainState();
    if (favoritesMenuModels.empty() || main == nullptr)
        return;

    bool favourite = false;
    // One item that is not a favourite makes the whole group favourites: of three with two already
    // marked, all three end up marked. Only a group marked throughout is unmarked.
    for (const auto& model : favoritesMenuModels)
        if (model == nullptr || ! model->hasProperty ("isFavorite") || ! model->get<bool> ("isFavorite"))
            favourite = true;
    UpdateModelsFavoriteStateTask (*main, favoritesMenuModels, favourite, getFileType()).execute();
}

void DirectorySectionViewControllerBase::updateFilterButtons()
{
    if (! isViewLoaded())
        return;
    // The toggle state is set without a notification, because it reports the filter and must not
    // act as a click on the button.
    const bool active = isFilterActive();
    auto view = getView();
    // Only the captures section has the cloud and downloads headers' filter buttons.
    for (const char* name : { "filterButton", "filterButtonCloud", "filterButtonDownloads" })
        if (view->hasComponent (name))
            if (auto* button = dynamic_cast<juce::Button*> (getComponent (name).get()))
                button->setToggleState (active, juce::dontSendNotification);
}

// A full folder is shown by the button's style and does not disable the button. A section without
// these buttons is skipped.
void DirectorySectionViewControllerBase::updateFileLimitButtons()
{
    if (! isViewLoaded())
        return;
    const bool full = isFolderFull();
    auto view = getView();
    if (view->hasComponent ("moveToFolderButtonDownloads"))
        view->setNodeStyleName ("moveToFolderButtonDownloads", full ? "alertYellowButton" : "directoryMoveToFolder");
    if (view->hasComponent ("downloadButtonCloud"))
        view->setNodeStyleName ("downloadButtonCloud", full ? "alertYellowButton" : "directoryDownloadButton");
}

void DirectorySectionViewControllerBase::setLikeButtonState (bool offerLike)
{
    if (! isViewLoaded())
        return;
    if (auto* button = dynamic_cast<velmo::layout::DrawableButton*> (getComponent ("likeButton").get()))
        setLikeButtonState (button, offerLike);
}

// offerLike names what a click would do, not the present state: true gives the heart for items not
// yet favourite, false the unlike icon with the toggle state on.
void DirectorySectionViewControllerBase::applyLikeButtonLook (velmo::layout::DrawableButton& button, bool offerLike)
{
    const char* normal = offerLike ? "directoryHeartOff.svg" : "directoryUnlikeOff.svg";
    const char* lit = offerLike ? "directoryHeartOn.svg" : "directoryUnlikeOn.svg";
    button.setNormalImage (velmo::layout::getDrawable (normal));
    button.setOverImage (velmo::layout::getDrawable (lit));
    button.setDownImage (velmo::layout::getDrawable (lit));
    button.setTooltip (offerLike ? "Like" : "Unlike");
    button.setToggleState (! offerLike, juce::dontSendNotification);
    button.repaint();
}

void DirectorySectionViewControllerBase::setLikeButtonState (velmo::layout::DrawableButton* button, bool offerLike)
{
    if (button == nullptr)
        return;
    if (! button->isMouseOver (false))
    {
        // Drops a look still waiting for the pointer to leave, which would otherwise replace the
        // newer one set here.
        button->onStateChange = nullptr;
        applyLikeButtonLook (*button, offerLike);
        return;
    }
    // The look does not change under the pointer: it follows once the pointer has left.
    juce::Component::SafePointer<velmo::layout::DrawableButton> held (button);
    button->onStateChange = [held, offerLike]
    {
        auto* b = held.getComponent();
        if (b == nullptr || b->getState() == juce::Button::buttonDown || b->isMouseOver (false))
            return;
        b->onStateChange = [] {};
        applyLikeButtonLook (*b, offerLike);
    };
}

// Adds the favourites entry to a context menu, and with it remembers the items that
// switchAddRemoveToFavorites will act on. The menu gets no such entry when the favourites folder,
// the style or the interpreter is absent.
void DirectorySectionViewControllerBase::addAddRemoveFavoritesMenuItem (juce::PopupMenu& menu, const Items& models, bool enabled)
{
    favoritesMenuModels = models;
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto* queries = getDirectoryQueries();
    auto favourites = directory != nullptr && queries != nullptr ? directory->getFavoritesFolder (*queries) : nullptr;
    auto* factory = getManager().getLayoutFactory();
    auto* interpreter = getInterpreter();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    auto style = skin != nullptr ? skin->getStyle ("malvorAddRemoveToFavoritesMenuItem", "gridAddRemoveToFavoritesMenuItem") : nullptr;
    // These tests cover the pointers used below as well: favourites can be set only if directory
    // is, and style only if factory is.
    if (favourites == nullptr || style == nullptr || interpreter == nullptr)
        return;

    // Every chosen item, or the item it stands for, is in the list (true for none).
    const auto allFavourite = [directory, models] (velmo::mvc::ListModelNode& list)
    {
        for (const auto& model : models)
        {
            // Both sides are resolved before the comparison, because the item and the entry in the
            // favourites may be different references to the same thing.
            const auto target = directory->resolveReference (model);
            bool found = false;
            for (const auto& entry : list.getItems())
                if (entry != nullptr && directory->resolveReference (entry) == target)
                {
                    found = true;
                    break;
                }
            if (! found)
                return false;
        }
        return true;
    };
    layout::addMalvorAddRemoveToFavoritesMenuItem (menu, *style, "addRemoveToFavoritesMenuItemView.xml", "Add to Favorites",
                                                   "Remove from Favorites", *factory, favourites, juce::Identifier (getPath()), enabled,
                                                   allFavourite, *interpreter);
}

// The first of two states of the operation view: a spinner while the upload runs, then the
// completed mark that showUploadCompletedAnimation puts in its place.
void DirectorySectionViewControllerBase::showUploadInProgress()
{
    setComponentVisible ("cloudOperationView", true);
    setComponentVisible ("cloudOperationSpinner", true);
    setComponentVisible ("cloudOperationCompleted", false);
}

void DirectorySectionViewControllerBase::showUploadCompletedAnimation()
{
    setComponentVisible ("cloudOperationView", true);
    setComponentVisible ("cloudOperationSpinner", false);
    setComponentVisible ("cloudOperationCompleted", true);
    // The completed mark stays for one second. The view may have been unloaded in the meantime, so
    // this is asked again before it is hidden.
    safeCallAfterDelay (1000, [this]
    {
        if (isViewLoaded())
            setComponentVisible ("cloudOperationView", false);
    });
    showUploadCompletedToast();
}

// Names the uploaded item and offers to show it in the cloud folder. It appears only when exactly
// one item was transferred, since the text and the action are about a single item.
void DirectorySectionViewControllerBase::showUploadCompletedToast()
{
    auto directory = getMainSubModel ("directory");
    auto transfer = directory != nullptr ? directory->getSubModel ("cloudTransferState") : nullptr;
    auto transferred = transfer != nullptr ? transfer->getSubModel<ListModelNode> ("cloudItemsTransferred") : nullptr;
    if (transferred == nullptr || transferred->getItems().size() != 1)
        return;

    const int fileType = transfer->hasProperty ("transferredFileType") ? transfer->get<int> ("transferredFileType") : 0;
    const char* kinds[] { "Presets", "IRs", "Captures" };
    // Checked before it is used as an index into the three names above. A transfer that states no
    // type counts as 0, Presets.
    if (fileType < 0 || fileType > 2)
        return;

    auto element = transferred->getItems().front();
    auto item = element != nullptr && element->hasProperty ("model") ? velmo::mvc::PropertyTypeModel::getNode (element->get ("model")) : nullptr;
    const auto name = item != nullptr && item->hasProperty ("name") ? item->get ("name").toString() : juce::String();

    velmo::mvc::ToastMessageBuilder toast;
    // The toast can outlast both the section and the item, so its action holds them weakly:
    // without the section it does nothing, and without the item it passes null on.
    std::weak_ptr<velmo::mvc::ViewController> weakSelf (weak_from_this());
    std::weak_ptr<ModelNode> weakItem (item);
    toast.withTitle ("Directory")
        .withMessage (name + " uploaded to Cloud " + kinds[fileType] + ".")
        .withAction ({ "Show", "eye.svg", [weakSelf, weakItem, fileType]
                       {
                           auto held = weakSelf.lock();
                           auto* self = dynamic_cast<DirectorySectionViewControllerBase*> (held.get());
                           if (self == nullptr)
                               return;
                           velmo::mvc::Notification show;
                           show.setName ("performShowCloudCounterpartInDirectoryNotification")
                               .setData (juce::var (new DirectoryItem::NotificationData (weakItem.lock(), fileType)));
                           self->sendNotification (show);
                       } });
    velmo::mvc::Notification notification;
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast)));
    sendNotification (notification);
}

//==============================================================================
// The list.
layout::DirectoryEntryBrowser* DirectorySectionViewControllerBase::getEntryBrowser() const
{
    if (! isViewLoaded())
        return nullptr;
    for (const char* name : { "directoryEntryBrowserNoBanks", "directoryEntryBrowser" })
        if (auto* browser = dynamic_cast<layout::DirectoryEntryBrowser*> (getComponent (name).get()); browser != nullptr && browser->isVisible())
            return browser;
    for (const char* name : { "directoryEntryBrowserNoBanks", "directoryEntryBrowser" })
        if (auto* browser = dynamic_cast<layout::DirectoryEntryBrowser*> (getComponent (name).get()))
            return browser;
    return nullptr;
}

NavigationList* DirectorySectionViewControllerBase::getList() const
{
    auto* browser = getEntryBrowser();
    return browser != nullptr ? &browser->getList() : nullptr;
}

// Shows the header that fits the folder, local, cloud or downloads, and switches between the two
// entry browsers. Because getList follows the visible browser, this has to run before rebuildList
// whenever the sort mode or the folder has changed.
void DirectorySectionViewControllerBase::updateListHeader()
{
    if (! isViewLoaded())
        return;
    const bool cloud = isCloudFolder(), downloads = isDownloadsFolder(), local = ! cloud && ! downloads;
    // In sidebar section 2 this header is left as it is; rebuildList makes the same exception.
    if (getSelectedSidebarSection() != 2)
        setComponentVisible ("directoryItemListHeader", showsListHeader() && local);
    setComponentVisible ("directoryItemListHeaderCloud", cloud);
    setComponentVisible ("directoryItemListHeaderDownloads", downloads);
    const bool bankView = usesBankView();
    if (getComponent ("directoryEntryBrowser") != nullptr)
        setComponentVisible ("directoryEntryBrowser", bankView);
    setComponentVisible ("directoryEntryBrowserNoBanks", ! bankView);
}

int DirectorySectionViewControllerBase::getSelectedSidebarSection()
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    return directory != nullptr ? directory->getBrowserState().getSelectedSidebarSection() : -1;
}

juce::String DirectorySectionViewControllerBase::getSelectedSidebarItem()
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    return directory != nullptr ? directory->getBrowserState().getSelectedItemOfCurrentSection() : juce::String();
}

bool DirectorySectionViewControllerBase::usesBankView()
{
    // The bank view shows the presets below the presets root (the root item itself is no
    // folder), outside the cloud and the downloads.
    const auto item = getSelectedSidebarItem();
    return item.startsWith ("/treeRoot/PRESETS/") && item != "/treeRoot/PRESETS/" && getSortMode() == "Banks" && ! isDownloadsFolder()
           && ! isCloudFolder();
}

// Throws the rows away and has the list make new ones from the present cellModels, then restores
// what hangs on them: selection, empty state, headers, scroll position and a pending reveal. It
// does not fetch or sort, so the caller runs rebuildCellModels first when the items have changed.
void DirectorySectionViewControllerBase::rebuildList()
{
    ++listRebuildNumber;
    // Put back on each way out, the early return below included.
    const juce::ScopedValueSetter<int> rebuilding (listRebuildDepth, listRebuildDepth + 1);
    // Done before the early return, so that the checkboxes have the right count even while there
    // is no list.
    setGlobalCheckboxItemCount (*this, (int) cellModels.size());
    auto* list = getList();
    if (! isViewLoaded() || list == nullptr)
        return;

    // The held cells belong to the rows about to go. makeRowCell and keepCellController fill both
    // vectors again while the list makes its rows, so they are emptied before the rebuild and not
    // after it.
    cells.clear();
    shownSelection.clear();
    // The anchor and range end are positions in the former list; a Shift click after the rebuild
    // starts from the first row.
    selectionAnchor = { 0, 0 };
    selectionRangeEnd = {};
    list->setScrollBarsShown (true, false);
    list->setScrollBarThickness (8);
    cellControllers.clear();

    list->setTopPadding (0);
    list->setSectionSpacing (0);
    // Set before rebuild, which asks the data source for its sections and rows.
    list->setDataSource (this);
    list->setStateSource (this);
    list->setScrollOnDragEnabled (false);
    // A section loaded before its screen lays it out makes its rows at that layout, for what it
    // then shows.
    list->setMakesRowsOnlyOnceSized (true);
    list->setMultipleSelectionEnabled (allowsMultipleSelection());
    // Keeps saveScrollPosition from recording offsets reported during the rebuild.
    isRebuildingList = true;
    list->rebuild();
    isRebuildingList = false;
    list->setSelectedIndexPath (-1, -1);

    updateSelection();
    willRebuildList();

    bool isEmpty = true;
    // Stops at the first section that has a row.
    for (size_t s = 0, n = getNumSections (*list); s < n && isEmpty; ++s)
        isEmpty = getNumRows (*list, s) == 0;
    const int sidebarSection = getSelectedSidebarSection();
    // The path begins with a slash, so the first token is empty: "/treeRoot/PRESETS/Mine" splits
    // into an empty text, treeRoot, PRESETS and Mine, and index 2 is the category. JUCE answers an
    // empty string for a shorter path.
    const auto category = juce::StringArray::fromTokens (getSelectedSidebarItem(), "/", {})[2];
    if (sidebarSection != 2)
        setComponentVisible ("emptyDirectoryStateView", isEmpty);
    // An empty impulse response folder shows no column headers above its empty state; the other
    // categories keep theirs.
    const bool hideHeaders = isEmpty && category == "IMPULSE RESPONSES";
    if (sidebarSection != 2)
        setComponentVisible ("directoryItemListHeader", ! hideHeaders && showsListHeader() && ! isCloudFolder() && ! isDownloadsFolder());
    setComponentVisible ("directoryItemListHeaderCloud", ! hideHeaders && isCloudFolder());
    setComponentVisible ("directoryItemListHeaderDownloads", ! hideHeaders && isDownloadsFolder());
    updateEmptyState();
    // The visibility of headers and the empty state has just changed, so the view is laid out
    // again before the scroll position is applied to it.
    if (auto* root = getView() != nullptr ? getView()->getRootNode().get() : nullptr)
        root->resized();
    restoreScrollPosition();
    // A cloud counterpart that was not found yet stays pending, and each rebuild looks for it
    // again.
    if (pendingReveal.mode == 2)
        revealPendingItem();
    updateNewDownloadsPollMode (category == "PRESETS", category == "VELMO CAPTURES");
}

// A folder without a stored position opens at the top.
void DirectorySectionViewControllerBase::restoreScrollPosition()
{
    auto* list = getList();
    auto folder = getCurrentFolder();
    if (list != nullptr && folder != nullptr)
        list->setViewPosition ({ 0, folder->hasProperty ("lastScrollPosition") ? folder->get<int> ("lastScrollPosition") : 0 });
}

// Answers a change in the observed list: the observers are moved to the items there are now, the
// cell models refilled and the rows rebuilt.
void DirectorySectionViewControllerBase::updateList()
{
    disconnectFromCloudTransferState();
    for (const auto& item : observedItemModels)
        if (item != nullptr)
            removeModelObservers (item.get());

    rebuildCellModels();
    sectionConnectToModel();

    // While a bulk operation changes the folder step by step, a list of more than 25 items waits
    // for the end: 25 are still rebuilt at once, 26 are put off. Models and observers are up to
    // date by then in both cases, so only the rows lag behind.
    if (isBulkOperationRunning() && cellModels.size() > 25)
    {
        listUpdateDeferred = true;
        return;
    }
    rebuildList();
}

// Passes the selection model on to the list, marks the rows an open context menu applies to, and
// works out whether the like button likes or unlikes.
void DirectorySectionViewControllerBase::updateSelection()
{
    auto* list = getList();
    if (! isViewLoaded() || list == nullptr)
        return;

    // An unsaved slot is not shown selected; a path beyond the cells still reaches the list.
    bool allFavorite = true;
    std::vector<IndexPath> shown;
    std::vector<juce::int64> shownIndices;
    auto* directory = getMainState() != nullptr ? getMainState()->getDirectoryStateController() : nullptr;
    for (const auto& [path, item] : getSelectedEntries())
    {
        const auto index = getItemIndex (*list, path.first, path.second);
        const bool hasCell = index >= 0 && index < (juce::int64) cells.size() && cells[(size_t) index] != nullptr;
        if (hasCell && item != nullptr)
        {
            // A row may stand for another item, as in the favourites, so the saved and favourite
            // flags are read from the item it refers to, or from the row's own when that cannot be
            // resolved.
            auto resolved = directory != nullptr ? directory->resolveReference (item) : item;
            if (resolved == nullptr)
                resolved = item;
            if (isUnsavedSlot (*resolved))
                continue;
            // Stays true only while each item looked at is a favourite; an item without the
            // property counts as not one.
            allFavorite = allFavorite && resolved->hasProperty ("isFavorite") && resolved->get<bool> ("isFavorite");
        }
        shown.push_back (path);
        shownIndices.push_back (index);
    }

    // Takes back the marks set by the previous call before new ones are given. Rows deleted since
    // then have turned null and are skipped.
    for (auto& held : shownSelection)
        if (auto* cell = held.getComponent())
        {
            cell->setMarked (false);
            cell->setStateFlag (1, false);
            cell->repaint();
        }
    shownSelection.clear();

    if (openContextMenuCount > 0 && contextMenuCellIndex >= 0 && contextMenuCellIndex < (int) cells.size())
        if (auto* menuCell = cells[(size_t) contextMenuCellIndex].getComponent())
        {
            // A menu opened on a selected row applies to the whole selection, so the selected rows
            // are marked. On a row outside it, that row alone is marked and gets state flag 1 to
            // tell it apart from the selected ones.
            if (menuCell->isSelected())
            {
                for (auto index : shownIndices)
                    if (index >= 0 && index < (juce::int64) cells.size())
                        if (auto* cell = cells[(size_t) index].getComponent())
                        {
                            cell->setMarked (true);
                            cell->repaint();
                            shownSelection.emplace_back (cell);
                        }
            }
            else
            {
                menuCell->setStateFlag (1, true);
                menuCell->setMarked (true);
                menuCell->repaint();
                shownSelection.emplace_back (menuCell);
            }
        }

    if (getComponent ("likeButton") != nullptr)
    {
        likeState = allFavorite;
        setLikeButtonState (! allFavorite);
    }
    list->setSelectedIndexPaths (shown);
}

// Works out from the selection, the folder, the account and the clipboard which header buttons can
// be used. It only reads state, so it can be run as often as wanted, and buttons a section does
// not have are skipped.
void DirectorySectionViewControllerBase::updateHeaderButtonsEnabled()
{
    if (! isViewLoaded())
        return;

    const auto selected = getSelectedCellModels();
    const int selectedCount = (int) selected.size();
    int saved = 0;
    bool anyFactory = false;
    for (const auto& item : selected)
    {
        // Unsaved slots count as selected but not as saved. Most buttons need a saved item, and
        // the swap below needs the one selected row to be a saved one.
        if (! item->hasProperty ("isSaved") || item->get<bool> ("isSaved"))
            ++saved;
        anyFactory = anyFactory || (item->hasProperty ("isFactory") && item->get<bool> ("isFactory"));
    }

    const auto path = juce::StringArray::fromTokens (getSelectedSidebarItem(), "/", {});
    const auto category = path[2];
    auto trimmed = path;
    // For "/treeRoot/PRESETS/Mine/" the trailing slash leaves an empty last token; with the empty
    // ones removed the last part is Mine. The category is read from the untrimmed path, where it
    // stands at index 2.
    trimmed.removeEmptyStrings();
    const auto last = trimmed.isEmpty() ? juce::String() : trimmed[trimmed.size() - 1];

    bool factoryFolder = false;
    if (usesFactoryFolderPath())
        factoryFolder = last == "Factory Presets";
    else if (auto folder = getCurrentFolder(); folder != nullptr && folder->hasProperty ("folderType"))
        factoryFolder = folder->get ("folderType").toString() == "localFactory";
    const bool library = last == "LIBRARY";
    auto cloud = getMainSubModel ("cloud");
    const bool loggedIn = cloud != nullptr && cloud->hasProperty ("loggedIn") && cloud->get<bool> ("loggedIn");

    auto* main = getMainState();
    auto* queries = getDirectoryQueries();
    DirectoryClipboardsState::Clipboard* clipboard = main != nullptr && main->getDirectoryStateController() != nullptr && queries != nullptr
                                                         ? &main->getDirectoryStateController()->getClipboardsState().getClipboard (*queries, 0)
                                                         : nullptr;
    const int copied = clipboard != nullptr ? clipboard->getNumCopiedItems() : 0;

    const auto setEnabled = [this] (const char* name, bool enabled)
    {
        if (auto component = getComponent (name))
            component->setEnabled (enabled);
    };

    if (auto* paste = dynamic_cast<juce::Button*> (getComponent ("pasteButton").get()))
    {
        bool canPaste = false;
        if (copied >= 1 && clipboard != nullptr)
        {
            // Outside the cloud the clipboard decides for the current folder. In the cloud folder
            // it depends on the first copied item, which must not be a factory one, and on the
            // section having a downloads folder.
            if (! isCloudFolder())
            {
                canPaste = clipboard->canPaste (getCurrentFolder());
            }
            else if (hasDownloadsFolder())
            {
                auto first = clipboard->getFirstCopiedFileModel();
                canPaste = first == nullptr || ! first->hasProperty ("isFactory") || ! first->get<bool> ("isFactory");
            }
        }
        paste->setEnabled (canPaste);
        paste->setTooltip (canPaste ? "Paste: " + juce::String (copied) + " items" : juce::String ("Paste"));

        // Alt swaps the one copied preset with the one selected slot of the bank view.
        if (category == "PRESETS" && getModifiers().isAltDown() && getSortMode() == "Banks" && copied == 1 && saved == 1
            && selectedCount == 1)
        {
            paste->setEnabled (true);
            paste->setTooltip ("Swap");
        }
    }

    const bool any = saved > 0;
    for (const char* name : { "copyButton", "moveToFolderButtonDownloads", "saveToFolderButton", "likeButton", "unlikeButton" })
        setEnabled (name, any);
    // Uploading needs a login and a saved item, and neither the folder nor a selected item may be
    // a factory one.
    setEnabled ("cloudUploadButton", ! anyFactory && loggedIn && ! factoryFolder && any);
    setEnabled ("shareButton", saved == 1);
    setEnabled ("binocularsButton", saved == 1);
    // For presets and plug-in presets a factory item in the selection does not stand in the way of
    // editing; for the other kinds it does.
    if (category == "PRESETS" || category == "PLUGIN PRESETS")
        setEnabled ("editButton", ! factoryFolder && any);
    else
        setEnabled ("editButton", ! anyFactory && ! factoryFolder && any);
    // A factory item selected in LIBRARY blocks the deletion, while the same item in another
    // folder that is not a factory folder can be deleted from there.
    setEnabled ("deleteButton", (! library || ! anyFactory) && ! factoryFolder && any);
    for (const char* name : { "deleteButtonCloud", "deleteButtonDownloads", "downloadButtonCloud" })
        setEnabled (name, ! anyFactory && ! factoryFolder && any);
}

namespace
{
/** The modal closes itself, once, at the first notification of the name whose array payload
    the test accepts; it is held weakly. */
void closeModalOn (const std::shared_ptr<velmo::mvc::ViewController>& modal, const char* name,
                   std::function<bool (const juce::Array<juce::var>&)> closes)
{
    if (modal == nullptr)
        return;
    // The observer belongs to the modal, so a strong pointer in its callback would keep the modal
    // alive for good.
    std::weak_ptr<velmo::mvc::ViewController> weakModal (modal);
    velmo::mvc::NotificationObserver observer (modal.get()); // the modal's own, so that its removal drops it
    observer.notificationNames = { name };
    observer.callback = [weakModal, closes] (const velmo::mvc::NotificationManager&, const juce::var& payload)
    {
        auto held = weakModal.lock();
        const auto* array = payload.getArray();
        if (held == nullptr || array == nullptr || ! closes (*array))
            return;
        // The observers go before the modal is closed, so that a further notification sent during
        // the closing finds nothing to call.
        held->removeAllNotificationObservers();
        held->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    };
    modal->addNotificationObserver (observer);
}
} // namespace

// The folder key is taken when this is called, so the modal stays tied to the folder it was opened
// for even if another one is selected later.
void DirectorySectionViewControllerBase::observeFolderDeletedForModal (const std::shared_ptr<velmo::mvc::ViewController>& modal)
{
    // The payload is the section's name, then the deleted folder's key.
    closeModalOn (modal, "folderDeletedNotification", [key = getSelectedFolderKey()] (const juce::Array<juce::var>& payload)
    {
        return ! payload.isEmpty() && payload.getLast().toString() == key;
    });
}

// The modal closes as soon as one of its items appears in the payload, also if others of them
// still exist. The pairs are copied, so the caller's vector need not last.
void DirectorySectionViewControllerBase::observeItemDeletedForModal (const std::shared_ptr<velmo::mvc::ViewController>& modal,
                                                                     const std::vector<DirectoryUtils::FolderModelPair>& pairs)
{
    closeModalOn (modal, "itemDeletedNotification", [pairs] (const juce::Array<juce::var>& payload)
    {
        for (const auto& pair : pairs)
        {
            const auto key = pair.item != nullptr && pair.item->hasProperty ("key") ? pair.item->get ("key").toString() : juce::String();
            for (const auto& element : payload)
                if (element.toString() == key)
                    return true;
        }
        return false;
    });
}

// Pairs each selected path with its item. A path beyond the last row stays in with a null item,
// since updateSelection still hands it to the list; getSelectedCellModels leaves such pairs out.
std::vector<std::pair<IndexPath, std::shared_ptr<ModelNode>>> DirectorySectionViewControllerBase::getSelectedEntries() const
{
    std::vector<std::pair<IndexPath, std::shared_ptr<ModelNode>>> entries;
    auto selection = getDirectoryBrowserSelectedPaths();
    auto* list = getList();
    if (selection == nullptr || list == nullptr)
        return entries;

    // An entry without a valid path addresses no cell: the sections are never walked with it.
    auto& self = const_cast<DirectorySectionViewControllerBase&> (*this);
    for (const auto& entry : selection->getItems())
    {
        const auto path = entry != nullptr ? readIndexPath (*entry, "path") : IndexPath {};
        if (path.first < 0 || path.second < 0)
            continue;
        const auto index = self.getItemIndex (*list, path.first, path.second);
        const bool hasCell = index >= 0 && index < (juce::int64) cellModels.size();
        entries.emplace_back (path, hasCell ? cellModels[(size_t) index].item : nullptr);
    }
    return entries;
}

// The items come in the order in which they were selected, which need not be the order of the
// rows.
DirectorySectionViewControllerBase::Items DirectorySectionViewControllerBase::getSelectedCellModels() const
{
    Items models;
    for (const auto& [path, item] : getSelectedEntries())
        if (item != nullptr)
            models.push_back (item);
    return models;
}

// Clearing the flag also hides the drag targets that observeDragTargetVisibility has tied to it.
void DirectorySectionViewControllerBase::endDragAndDrop()
{
    if (auto* model = getMainModel(); model != nullptr && model->hasProperty ("dragAndDropActive"))
        model->set<bool> ("dragAndDropActive", false);
}

//==============================================================================
// Revealing an item.
void DirectorySectionViewControllerBase::triggerShowInDirectory (std::shared_ptr<ModelNode> item, bool cloudCounterpart)
{
    if (cloudCounterpart)
        performShowCloudCounterpartInDirectoryTrigger.triggerOnceFor (*this, this, std::move (item));
    else
        performShowInDirectoryTrigger.triggerOnceFor (*this, this, std::move (item));
}

// Looks up the sidebar entry that holds the item, notes the item as pending and switches there;
// the row is selected later by revealPendingItem. Cloud items go the other way, through the cloud
// folder.
void DirectorySectionViewControllerBase::performShowInDirectory (std::shared_ptr<ModelNode> item)
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (item == nullptr || directory == nullptr)
        return;
    if (item->get<bool> ("isCloud"))
    {
        performShowCloudCounterpartInDirectory (item);
        return;
    }
    const auto selection = directory->getBrowserState().getSelectionForItem (item);
    if (! selection.has_value())
        return;
    pendingReveal.mode = 1;
    pendingReveal.item = item;
    pendingReveal.sidebarPath = selection->path;
    // An active filter could leave the item out of the list, and its row would then not be found.
    clearFilter();
    directory->getBrowserState().applySelection (*selection);
    // Queued, because the switch of the sidebar itself only queues the rebuild of the list: looked
    // for at once, the row could still be missing.
    revealPendingItemTrigger.trigger (*this);
}

// Goes to the section's cloud folder and looks there for the entry with the same product id.
// Nothing happens in a section without a cloud folder.
void DirectorySectionViewControllerBase::performShowCloudCounterpartInDirectory (std::shared_ptr<ModelNode> item)
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto* queries = getDirectoryQueries();
    if (item == nullptr || directory == nullptr || queries == nullptr || ! queries->hasCloudFolder())
        return;
    const auto selection = directory->getBrowserState().getSelectionForFolderKey (queries->getCloudFolderKey(), queries->getSectionId());
    if (! selection.has_value())
        return;
    clearFilter();
    pendingReveal.mode = 2;
    pendingReveal.item = item;
    pendingReveal.sidebarPath = selection->path;
    directory->getBrowserState().applySelection (*selection);
    revealPendingItemTrigger.trigger (*this);
}

// Tries to carry out a noted reveal; without one, or without a view, it does nothing. Mode 1 gets
// one attempt, while mode 2 stays noted after a miss so that rebuildList can try again.
void DirectorySectionViewControllerBase::revealPendingItem()
{
    if (pendingReveal.mode == 0 || ! isViewLoaded())
        return;
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (directory == nullptr)
    {
        pendingReveal.clear();
        return;
    }
    // The sidebar has moved on since the request, so the reveal is given up instead of pulling the
    // user back.
    if (directory->getBrowserState().getSelectedItemOfCurrentSection() != pendingReveal.sidebarPath)
    {
        pendingReveal.clear();
        return;
    }

    const auto pending = directory->resolveReference (pendingReveal.item);
    const auto pendingId = pendingReveal.item != nullptr ? pendingReveal.item->get ("cloudProductId").toString() : juce::String();
    for (size_t i = 0; i < cellModels.size(); ++i)
    {
        const auto resolved = directory->resolveReference (cellModels[i].item);
        // Mode 1 asks for the same item once references are resolved. Mode 2 asks for a different,
        // cloud item with the same product id, and an empty id matches nothing, or items without
        // an id would all be counterparts of one another.
        const bool match = pendingReveal.mode == 1
                               ? resolved == pending
                               : resolved != pending && pendingId.isNotEmpty() && resolved != nullptr && resolved->get<bool> ("isCloud")
                                     && resolved->get ("cloudProductId").toString() == pendingId;
        if (match)
        {
            selectAndRevealItem ((int) i);
            pendingReveal.clear();
            return;
        }
    }
    if (pendingReveal.mode == 1)
        pendingReveal.clear();
}

// Scrolls to the row, makes it the whole selection and lets it flash. The scroll comes first, as
// visibleRangeChanged gives a row its layout when it comes into view.
void DirectorySectionViewControllerBase::selectAndRevealItem (int index)
{
    auto* list = getList();
    auto selection = getDirectoryBrowserSelectedPaths();
    if (list == nullptr || selection == nullptr)
        return;
    const auto path = getIndexPathForItemIndex (*list, index);
    if (path == IndexPath {})
        return;
    list->setViewPosition ({ 0, list->getCellPosition (path.first, path.second).y });
    selection->clearListItems (nullptr);
    if (auto entry = makeSelectionEntry (path, false))
        selection->addListItem (entry, nullptr);
    if (index < (int) cells.size())
        if (auto* cell = dynamic_cast<layout::DirectoryCell*> (cells[(size_t) index].getComponent()))
            cell->startNotifyAnimation();
    // The focus goes to the list, so that the arrow keys carry on from the revealed row.
    list->grabKeyboardFocus();
}

//==============================================================================
// The new-downloads poll.
void DirectorySectionViewControllerBase::restartNewDownloadsPoll()
{
    // The former poll is gone before the new one is made, so this section does not have two at a
    // time.
    newDownloadsPollThread.reset();
    if (auto* main = getMainState())
        newDownloadsPollThread = MalvorNewDownloadsPollThread::create (*main);
}

// Sets what the poll looks for: 1 for presets and 2 for captures, and then only in the downloads
// folder with a user logged in; 0 otherwise. A downloads folder of another category returns early
// and leaves mode, hash and light as they were.
void DirectorySectionViewControllerBase::updateNewDownloadsPollMode (bool isPresets, bool isCaptures)
{
    if (newDownloadsPollThread == nullptr)
        return;
    auto cloud = getMainSubModel ("cloud");
    int mode = 0;
    if (cloud != nullptr && cloud->get<bool> ("loggedIn") && isDownloadsFolder())
    {
        if (isPresets)
            mode = 1;
        else if (isCaptures)
            mode = 2;
        else
            return;
    }
    newDownloadsPollThread->setPollMode (mode);
    // The last hash is forgotten and the light put out, so that what an earlier folder had to
    // report is not shown for this one.
    newDownloadsPollThread->clearLastHash();
    newDownloadsPollThread->writeModelLedShouldBeLit ("downloadsRefreshLedShouldBeLit", false);
}
//==============================================================================
// What the sections of one folder's items share.
DirectoryStateController* DirectorySectionViewControllerBase::getDirectoryState()
{
    auto* main = getMainState();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

// Reads a flag that may be absent: no node, no property and a false value all give false. textOf
// does the same for texts, with the empty string.
bool DirectorySectionViewControllerBase::flagOf (const ModelNode* node, const char* name)
{
    return node != nullptr && node->hasProperty (name) && node->get<bool> (name);
}

juce::String DirectorySectionViewControllerBase::textOf (const ModelNode* node, const char* name)
{
    return node != nullptr && node->hasProperty (name) ? node->get (name).toString() : juce::String();
}

// The folder named by the given browser property, as long as its key lies under the section's own
// tree root. A selection in another section's tree gives null instead of a folder this section
// cannot show.
std::shared_ptr<ModelNode> DirectorySectionViewControllerBase::findSelectedFolder (const char* selectionProperty, const juce::String& treeRoot)
{
    auto browser = getDirectoryBrowserModel();
    auto directory = getMainSubModel ("directory");
    if (browser == nullptr || directory == nullptr)
        return nullptr;
    const auto key = textOf (browser.get(), selectionProperty);
    if (! key.startsWith (treeRoot))
        return nullptr;
    return DirectoryTraverser::findFolderByKey (directory.get(), key);
}

bool DirectorySectionViewControllerBase::currentFolderTypeIs (const char* type)
{
    auto folder = getCurrentFolder();
    return folder != nullptr && textOf (folder.get(), "folderType") == type;
}

// The folder's items with each reference replaced by what it stands for. The replacing is done in
// a copy, so the folder keeps its references.
DirectorySectionViewControllerBase::Items DirectorySectionViewControllerBase::resolveFolderItems (const std::shared_ptr<ModelNode>& folder)
{
    auto collection = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (folder);
    if (collection == nullptr)
        return {};
    auto items = collection->getItems();
    if (auto* directory = getDirectoryState())
        for (auto& item : items)
            item = directory->resolveReference (item);
    return items;
}

layout::DirectoryCell* DirectorySectionViewControllerBase::getCellAt (size_t index) const
{
    return index < cells.size() ? dynamic_cast<layout::DirectoryCell*> (cells[index].getComponent()) : nullptr;
}

// Makes the cell for a row with its layout named but not yet attached; visibleRangeChanged
// attaches it. The list owns the cell and cells only refers to it weakly. The row number alone is
// the index into cellModels, so this suits lists with a single section.
std::unique_ptr<layout::DirectoryCell> DirectorySectionViewControllerBase::makeRowCell (const IndexPath& path, const juce::String& layoutFile, int width,
                                                                                       int height)
{
    auto* layer = getView() != nullptr ? getView()->getAnimationLayer().first : nullptr;
    auto* factory = getManager().getLayoutFactory();
    if (path.second < 0 || path.second >= (juce::int64) cellModels.size() || layer == nullptr || factory == nullptr)
        return nullptr;
    const auto index = (size_t) path.second;
    auto cell = std::make_unique<layout::DirectoryCell> (path, width, height, *layer);
    cell->loadLayout (layoutFile, *factory, juce::Identifier (getPath()), getInterpreter());
    // Rows may be asked for out of order: if row 5 comes first, the vector grows to six entries,
    // and 0 to 4 stay null until their cells are made.
    if (cells.size() <= index)
        cells.resize (index + 1);
    cells[index] = cell.get();
    return cell;
}

// Stores the controller at its row's index, growing the vector as makeRowCell does for cells, so
// that both can be read with the same number.
void DirectorySectionViewControllerBase::keepCellController (size_t index, std::shared_ptr<CellController> controller)
{
    if (cellControllers.size() <= index)
        cellControllers.resize (index + 1);
    cellControllers[index] = std::move (controller);
}

// Double click plays a local item; cloud items are left without it. The item is held weakly, so
// audition receives null if it is gone by then and has to allow for that.
void DirectorySectionViewControllerBase::installAuditionOnDoubleClick (layout::DirectoryCell& cell, const std::shared_ptr<ModelNode>& item,
                                                                      std::function<void (const std::shared_ptr<ModelNode>&)> audition)
{
    if (flagOf (item.get(), "isCloud"))
        return;
    cell.setDoubleClickEnabled (true);
    cell.onDoubleClick = [weakItem = std::weak_ptr<ModelNode> (item), audition = std::move (audition)] (const velmo::layout::ListCell&, const juce::MouseEvent&)
    {
        audition (weakItem.lock());
    };
}

void DirectorySectionViewControllerBase::installMenuAndFocusCallbacks (layout::DirectoryCell& cell, size_t index, int focusOrder)
{
    // The row number is fixed when the cell is made. That is sound because rebuildList replaces
    // the cells, and their callbacks with them, when the order changes.
    cell.onMouseDown = [this, index] (const velmo::layout::ListCell& clicked, const juce::MouseEvent& event)
    {
        if (event.mods.isPopupMenu())
            performShowContextMenu (const_cast<velmo::layout::ListCell*> (&clicked), (int) index);
    };
    cell.onFocusGained = [this, &cell, focusOrder]
    {
        if (auto* focus = getManager().getFocusManager())
            focus->requestFocusForComponent (&cell, focusOrder);
    };
}

// Describes a drag for whoever receives it, and at the same time notes the dragged items on the
// drag clipboard and sets multiDrag. A selected row among several takes the whole selection along
// with a label such as "3 Presets"; another row goes alone under its own name.
juce::var DirectorySectionViewControllerBase::describeRowDrag (const std::shared_ptr<ModelNode>& item, const IndexPath& dragged, const juce::String& pluralName,
                                                              const std::shared_ptr<ModelNode>& sourceFolder)
{
    if (item == nullptr)
        return {};
    const auto targets = getTargetCellModels (item);
    const bool multiple = isSelectedPath (dragged) && targets.size() > 1;
    if (auto browser = getDirectoryBrowserModel(); browser != nullptr && browser->hasProperty ("multiDrag"))
        browser->set<bool> ("multiDrag", multiple);
    if (auto* consumed = getSectionClipboard (1))
        consumed->dragItems (multiple ? getSelectedCellModels() : Items { item }, getSelectedFolderKey());
    const auto label = multiple ? juce::String ((int) targets.size()) + " " + pluralName : textOf (item.get(), "name");
    return DirectoryDragAndDropData::create (item, label, multiple, sourceFolder);
}

// For a description that is not of the library's own kind, an empty image of 700 by 64 is returned
// and action is not asked.
juce::Image DirectorySectionViewControllerBase::drawRowDragImage (const juce::var& description,
                                                                 const std::function<RowDragAction (const DirectoryDragAndDropData&)>& action)
{
    auto* data = DirectoryDragAndDropData::fromVar (description);
    if (data == nullptr)
        return juce::Image (juce::Image::ARGB, 700, 64, true);
    const auto shown = action (*data);
    return drawDragImage (data->text, shown.word, shown.width, shown.optionHint);
}

// Ties the visibility of a drop target to the drag flag in the main model, which
// setDragAndDropActive and endDragAndDrop are there to switch.
void DirectorySectionViewControllerBase::observeDragTargetVisibility (const juce::Identifier& targetName)
{
    if (auto* main = getMainModel())
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "dragAndDropActive" }, [this, targetName]
        {
            auto* model = getMainModel();
            setComponentVisible (targetName, model != nullptr && model->get<bool> ("dragAndDropActive"));
        }));
}

// Null for an unknown folder, and also for the folder the items come from, so that a drop back
// onto it has no effect.
std::shared_ptr<ModelNode> DirectorySectionViewControllerBase::findDropTargetFolder (const juce::String& folderKey, const DirectoryDragAndDropData& data)
{
    auto model = getMainSubModel ("directory");
    auto target = model != nullptr ? DirectoryTraverser::findFolderByKey (model.get(), folderKey) : nullptr;
    if (target == nullptr || (data.sourceFolder != nullptr && textOf (data.sourceFolder.get(), "folderKey") == textOf (target.get(), "folderKey")))
        return nullptr;
    return target;
}

//==============================================================================
// The file drop zone.
void DirectorySectionViewControllerBase::setDropZoneState (int state)
{
    dropZoneState = state;
    const auto imageName = getDropZoneImageName();
    auto image = isViewLoaded() && imageName.isNotEmpty() ? getView()->getTree()->getComponent<velmo::layout::DrawableImage> (imageName) : nullptr;
    if (image == nullptr)
        return;
    // The normal look comes back with state 0, so a zone the pointer left does not keep the
    // hover look.
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    const juce::String styleName = state == 1 ? "dropZoneHover" : state == 2 ? "dropZoneDragging" : "dropZone";
    if (auto style = skin != nullptr ? skin->getStyle ("drawableImage", styleName) : nullptr)
        image->setStyle (*style);
    const auto containerName = getDropZoneContainerName();
    auto container = containerName.isNotEmpty() ? getComponent (containerName) : nullptr;
    auto* node = dynamic_cast<velmo::layout::NodeComponent*> (container.get());
    if (auto* style = node != nullptr ? node->getComponentStyle() : nullptr)
    {
        // Only a file drag fills the container; the other states make it fully transparent again.
        const auto colour = state == 2 ? layout::paletteColour (3) : juce::Colour (0x00000000);
        style->setColour ("backgroundColour", colour);
        style->setColour ("normalBackgroundColour", colour);
        container->repaint();
    }
}

// Connects a zone's events to the three looks. accepts decides whether a drag is of interest, and
// onDropped gets the paths without the drop position.
void DirectorySectionViewControllerBase::installFileDropZone (velmo::layout::DragAndDropFileTarget& zone, std::function<bool (const juce::StringArray&)> accepts,
                                                              std::function<void (const juce::StringArray&)> onDropped)
{
    zone.onMouseEnter = [this] (const juce::MouseEvent&) { setDropZoneState (1); };
    zone.onMouseExit = [this] (const juce::MouseEvent&) { setDropZoneState (0); };
    zone.onIsInterestedInFileDrag = std::move (accepts);
    zone.onFileDragEnter = [this] (const juce::StringArray&, int, int) { setDropZoneState (2); };
    zone.onFileDragMove = {};
    zone.onFileDragExit = [this] (const juce::StringArray&) { setDropZoneState (0); };
    zone.onFilesDropped = [onDropped = std::move (onDropped)] (const juce::StringArray& paths, int, int) { onDropped (paths); };
}

//==============================================================================
// Files from the computer.
void DirectorySectionViewControllerBase::setFileChooserFactory (FileChooserFactory factory) { fileChooserFactory() = std::move (factory); }

std::unique_ptr<IFileChooser> DirectorySectionViewControllerBase::makeFileChooser()
{
    return fileChooserFactory() ? fileChooserFactory()() : std::make_unique<NativeFileChooser>();
}

// Opens a file dialog and hands the chosen paths to onChosen. A second call drops the former
// chooser first. Cancelling gives no files, and onChosen is then not called.
void DirectorySectionViewControllerBase::chooseFiles (const IFileChooser::Request& request, std::function<void (const juce::StringArray&)> onChosen)
{
    fileChooser.reset();
    fileChooser = makeFileChooser();
    if (fileChooser == nullptr)
        return;
    // The dialog may answer after the section has gone.
    fileChooser->launchAsync (request, [alive = std::weak_ptr<bool> (aliveToken), onChosen = std::move (onChosen)] (const juce::Array<juce::File>& files)
    {
        if (alive.expired() || files.isEmpty() || ! onChosen)
            return;
        juce::StringArray paths;
        for (const auto& file : files)
            paths.add (file.getFullPathName());
        onChosen (paths);
    });
}

// The row's own menu button applies to that row alone, even inside a larger selection; a right
// click follows getTargetCellModels and may take the whole selection. An index outside the rows
// gives no targets.
DirectorySectionViewControllerBase::Items DirectorySectionViewControllerBase::getContextMenuTargets (const juce::Component& component, int cellIndex) const
{
    auto item = cellIndex >= 0 && cellIndex < (int) cellModels.size() ? cellModels[(size_t) cellIndex].item : nullptr;
    if (component.getName() == "contextMenuButton")
        return item != nullptr ? Items { item } : Items {};
    return getTargetCellModels (item);
}

// Counts the menu as open for as long as it shows, so that updateSelection can mark the rows it
// applies to, and posts the overlay at both ends. A count is kept, not a flag, because a second
// menu may open before the first reports that it has closed.
void DirectorySectionViewControllerBase::openContextMenuKeepingCount (int cellIndex, const std::function<void (std::function<void (int)> onClosed)>& show)
{
    // Raised before updateSelection is called, which sets marks only while the count is above
    // zero.
    ++openContextMenuCount;
    contextMenuCellIndex = cellIndex;
    updateSelection();
    PresetSectionRows::postContextMenuOverlay (*this, true);
    std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
    show ([this, alive] (int)
    {
        // The menu may close after the section has gone; the members must not be touched then.
        if (alive.expired())
            return;
        --openContextMenuCount;
        updateSelection();
        PresetSectionRows::postContextMenuOverlay (*this, false);
    });
}

//==============================================================================
// The item sections' rows, actions and menu.
std::unique_ptr<layout::DirectoryCell> DirectorySectionViewControllerBase::makeItemRowCell (const IndexPath& path, const juce::String& layoutFile, int height,
                                                                                            ItemFunction audition,
                                                                                            const std::function<void (layout::DirectoryCell&, size_t)>& installCallbacks,
                                                                                            const CellControllerMaker& makeController)
{
    auto cell = makeRowCell (path, layoutFile, 780, height);
    if (cell == nullptr)
        return nullptr;
    const auto index = (size_t) path.second;
    auto item = cellModels[index].item;
    installAuditionOnDoubleClick (*cell, item, std::move (audition));
    installCallbacks (*cell, index);
    keepCellController (index, makeController (cell.get(), item, index));
    return cell;
}

void DirectorySectionViewControllerBase::installRowDragCallbacks (layout::DirectoryCell& cell, size_t index, std::function<juce::String()> sourceFolderType,
                                                                  const juce::String& pluralName, std::function<std::shared_ptr<ModelNode>()> sourceFolder,
                                                                  std::function<juce::Image (const juce::var&)> dragImage)
{
    // The item is looked up by index when the drag starts, and a row that no longer exists gives
    // null, for which describeRowDrag returns an empty description.
    const auto entry = [this, index]() -> std::shared_ptr<ModelNode> { return index < cellModels.size() ? cellModels[index].item : nullptr; };

    installDragTracking (cell, std::move (sourceFolderType));
    cell.dragDescriptionFunction = [this, entry, pluralName, sourceFolder = std::move (sourceFolder)] (const velmo::layout::ListCell& dragged)
    { return describeRowDrag (entry(), dragged.getIndexPath(), pluralName, sourceFolder()); };
    cell.dragImageFunction = [dragImage = std::move (dragImage)] (const velmo::layout::ListCell&, juce::var description) { return dragImage (description); };
}

// Plays the selected item when there is exactly one, outside the cloud folder. The row is used
// directly as the index, so only paths in section 0 are taken.
void DirectorySectionViewControllerBase::auditionSingleSelectedItem (const ItemFunction& audition)
{
    if (isCloudFolder())
        return;
    auto selection = getDirectoryBrowserSelectedPaths();
    if (selection == nullptr || selection->getNumItems() != 1 || selection->getItems().front() == nullptr)
        return;
    const auto path = readIndexPath (*selection->getItems().front(), "path");
    if (path.first != 0 || path.second < 0 || path.second >= (juce::int64) cellModels.size())
        return;
    audition (cellModels[(size_t) path.second].item);
}

// Copies or cuts the selection to the retained clipboard together with the key of the folder it
// came from. The toast follows only if the clipboard reports success.
void DirectorySectionViewControllerBase::copySelectionToClipboard (bool cut)
{
    auto* retained = getSectionClipboard (0);
    if (retained == nullptr)
        return;
    const auto selected = getSelectedCellModels();
    const auto folderKey = getSelectedFolderKey();
    if (cut ? retained->cutItems (selected, folderKey) : retained->copyItems (selected, folderKey))
        showCopiedToClipboardToast (*retained);
}

// Opens a menu at the pointer and lets fill add the entries. The targets are settled before the
// menu opens, because opening it refreshes the selection; the folder and the browser model are
// read once it is about to show.
void DirectorySectionViewControllerBase::openContextMenuAtPointer (juce::Component* component, int cellIndex, ContextMenuFiller fill)
{
    if (component == nullptr)
        return;
    const auto targets = getContextMenuTargets (*component, cellIndex);
    openContextMenuKeepingCount (cellIndex, [this, component, targets, fill = std::move (fill)] (std::function<void (int)> onClosed)
    {
        auto folder = getCurrentFolder();
        auto directoryBrowser = getDirectoryBrowserModel();
        // The target area is a point without size at the pointer, so the menu opens there and not
        // at the edge of the component.
        const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
        auto options =
            getDefaultMenuOptions().withTargetComponent (component).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 }).withItemThatMustBeVisible (1);
        showMenu (options, "malvorMenu", [fill, targets, folder, directoryBrowser] (juce::PopupMenu& menu) { fill (menu, targets, folder, directoryBrowser); },
                  std::move (onClosed));
    });
}
} // namespace velmo::malvor::common
