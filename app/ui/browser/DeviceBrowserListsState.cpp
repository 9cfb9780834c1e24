/*
 * Feeds a two-part device browser: a navigation column with one row per category, and a multi list
 * beside it with the contents of the selected category. The lists pull what they show through the
 * data-source calls, which look up the selected category's kind and read the matching part of the
 * browser state. Clicks and expand or collapse requests come back through the state-source calls
 * and are written to that same browser state, grid or model nodes. Plugins nest one level deeper
 * than the rest: groups in the multi list, plugins as sublists, models as rows. The constructor
 * attaches this object to the column as its source, and the destructor detaches it from the lists
 * it can reach.
 */
#include "app/ui/browser/DeviceBrowserListsState.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/CategoryListHeaderCell.h"
#include "app/ui/layout/ModelListCell.h"
#include "app/ui/layout/SkeletonListCell.h"
#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common
{
namespace
{
    using velmo::layout::CollapsableList;
    using velmo::layout::ListCell;
    using velmo::layout::MultiList;
    using velmo::layout::NavigationList;

    // A null node or an absent property gives an empty string, so callers can pass the result of a
    // failed lookup straight in.
    juce::String textOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    // False stands for a null node and an absent property as well as a stored false. Callers that
    // negate the result therefore treat missing data as true: a heading whose node is null is
    // flagged as open.
    bool boolOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) && static_cast<bool> (node->get (property));
    }

    // Gives 0 for a null node or an absent property, which callers can't tell from a stored 0.
    int intOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? static_cast<int> (node->get (property)) : 0;
    }

    // Writes to existing properties and drops the value otherwise, so a node never gains a
    // property here that its model did not define.
    void setIfPresent (mvc::ModelNode* node, const juce::String& property, const juce::var& value)
    {
        if (node != nullptr && node->hasProperty (property))
            node->set (property, value);
    }

    // Fits the drawable into a width by height box at the origin, keeping its proportions and
    // centring it. A null drawable is passed on as null.
    std::unique_ptr<juce::Drawable> sizedDrawable (const juce::String& name, int width, int height)
    {
        auto drawable = velmo::layout::getDrawable (name);
        if (drawable != nullptr)
            drawable->setTransformToFit (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), juce::RectanglePlacement::centred);
        return drawable;
    }

    /** A folder or group heading: its colours per state as (background, text). */
    std::unique_ptr<layout::CategoryListCell> makeHeading (const IndexPath& path, int height, const juce::String& text,
                                                           std::array<std::pair<juce::Colour, juce::Colour>, 3> colours)
    {
        // The array position is the state number, so the three pairs must come in the order 0, 1,
        // 2. In the collapsible headings below, state 2 is the one switched on while the heading's
        // content is open.
        auto cell = std::make_unique<layout::CategoryListCell> (path, 216, height, 14.3f);
        cell->setText (text);
        for (size_t state = 0; state < colours.size(); ++state)
            cell->setStateColours (state, colours[state].first, colours[state].second);
        cell->setContentOffset (8, 8);
        cell->setWantsKeyboardFocus (false);
        cell->setMouseClickGrabsKeyboardFocus (false);
        return cell;
    }
} // namespace

// The list may be null, in which case the object works without a column. It is held as a plain
// pointer and not deleted here.
DeviceBrowserListsState::DeviceBrowserListsState (DeviceBrowserState& state, velmo::layout::AnimationManager& animationManager,
                                                  const velmo::layout::ColourPalette& skinPalette, NavigationList* list)
    : browserState (state), animations (animationManager), palette (skinPalette), navigationList (list)
{
    // Maps a device type to the name of the image used for dragging it. As emplace() leaves an
    // existing key alone, the first image would win if a type were listed twice.
    dragImageNames.max_load_factor (1.0f);
    for (const auto& [type, image] : { std::pair { "Amp", "ampDragged" }, { "ComboAmp", "comboAmpDragged" }, { "AmpCab", "ampCabDragged" },
                                       { "Cab", "cabDragged" }, { "Pedal", "pedalDragged" }, { "Fuzz", "fuzzDragged" },
                                       { "Compressor", "compressorDragged" }, { "Overdrive", "overdriveDragged" } })
        dragImageNames.emplace (type, image);

    if (navigationList != nullptr)
    {
        // Both sources are set before rebuild(), so that the column has something to ask for its
        // rows when it builds them.
        navigationList->setDataSource (this);
        navigationList->setStateSource (this);
        navigationList->rebuild();
        navigationList->setScrollOnDragEnabled (true);
    }
}

DeviceBrowserListsState::~DeviceBrowserListsState()
{
    if (navigationList == nullptr)
        return;
    // The column and the multi list beside it may outlive this object.
    navigationList->setDataSource (nullptr);
    navigationList->setStateSource (nullptr);
    // The cast also yields null when there is no detail component, so a column that has none yet
    // needs no extra check.
    if (auto* multiList = dynamic_cast<MultiList*> (navigationList->getDetailComponent()))
    {
        multiList->setDataSource (nullptr);
        multiList->setStateSource (nullptr);
        // A std::function rather than a plain lambda, because the body calls itself for nested
        // lists. It captures itself by reference, which holds as long as it is used inside this
        // block. The recursion is what reaches the plugin sublists, since each was given this
        // object as its source in createSublist().
        const std::function<void (CollapsableList&)> detach = [&detach] (CollapsableList& list)
        {
            list.setDataSource (nullptr);
            list.setStateSource (nullptr);
            for (const auto& sublist : list.getSublists())
                if (auto* nested = dynamic_cast<CollapsableList*> (sublist.get()))
                    detach (*nested);
        };
        // The multi list may have no list at a given position, so each pointer is checked before
        // it is detached.
        for (size_t i = 0; i < multiList->getNumLists(); ++i)
            if (auto* list = multiList->getList (i))
                detach (*list);
    }
}

// Derives the kind from the exact, case-sensitive name of the selected category. Nothing is
// cached, so a list created earlier is answered according to the category selected at the time of
// the call. Renaming one of these categories makes it Kind::ordinary and sends it down the
// subcategory path.
DeviceBrowserListsState::Kind DeviceBrowserListsState::getKind() const
{
    const auto category = browserState.getSelectedCategory();
    if (category == nullptr)
        return Kind::none;
    const auto name = textOf (category.get(), "name");
    if (name == "VELMO CAPTURE")
        return Kind::capture;
    if (name == "PLUGINS")
        return Kind::plugins;
    if (name == "CAB")
        return Kind::cab;
    if (name == "MORPH")
        return Kind::morph;
    return Kind::ordinary;
}

// Tells a plugin group from a plugin by its parent: createList() gives a group the multi list as
// parent, createSublist() gives a plugin the group's list. The answer is meant for Kind::plugins,
// since createList() sets no parent for the other kinds.
bool DeviceBrowserListsState::isPluginGroupList (const CollapsableList& list) const
{
    return dynamic_cast<const MultiList*> (list.getParentList()) != nullptr;
}

// Puts the hover mark back on the selected device. If the grid has no selected device property, 0
// is written.
void DeviceBrowserListsState::resetHover()
{
    auto* grid = browserState.getGridModel();
    setIfPresent (grid, "hoverDevice", intOf (grid, "selectedDevice"));
}

//==============================================================================
size_t DeviceBrowserListsState::getNumRows (NavigationList&, size_t)
{
    // A negative category count is clamped, as the cast to size_t would otherwise turn it into a
    // huge number of rows.
    const auto repository = browserState.getRepository();
    return repository != nullptr ? (size_t) juce::jmax (0, repository->getNumCategories()) : 0;
}

std::unique_ptr<ListCell> DeviceBrowserListsState::getCell (NavigationList& list, const IndexPath& path)
{
    const auto repository = browserState.getRepository();
    const auto row = path.second;
    // Rows outside the current count are refused before the loop below, which would otherwise add
    // records for categories that don't exist.
    if (repository == nullptr || row < 0 || row >= (juce::int64) getNumRows (list, 0))
        return nullptr;
    // Records are made in row order, so that each row keeps its own from its first request on.
    while ((juce::int64) categoryCellRecords.size() <= row)
        categoryCellRecords.push_back (
            std::make_unique<DeviceCellController> (repository->getCategory ((int) categoryCellRecords.size()), &palette));
    // If row 3 is asked for first, the loop makes records 0 to 3 and the cell comes from the last
    // one. A later request for row 1 adds no record and uses the one already there.
    return categoryCellRecords[(size_t) row]->createCell (path);
}

// Builds the multi list for the category selected now. The caller owns the result; this object
// remains its source, which is why the destructor looks it up again through the column.
std::unique_ptr<juce::Component> DeviceBrowserListsState::createDetailComponent (NavigationList& list, juce::int64, juce::int64)
{
    auto multiList = std::make_unique<MultiList> (animations, (size_t) -1);
    multiList->setParentList (&list);
    // Captures can be several folders deep, so the page is set to the current folder's level
    // before the list is built.
    if (getKind() == Kind::capture)
        multiList->setPage (getCaptureLevel(), false);
    multiList->setWantsKeyboardFocus (false);
    multiList->setMouseClickGrabsKeyboardFocus (false);
    multiList->setViewportWantsKeyboardFocus (false);
    multiList->setColour (velmo::layout::List::backgroundColourId, colour ("N30"));
    multiList->setDataSource (this);
    multiList->setStateSource (this);
    multiList->rebuild();
    return multiList;
}

void DeviceBrowserListsState::cellMouseEntered (NavigationList&, juce::int64, juce::int64 row)
{
    setIfPresent (browserState.getGridModel(), "hoverDevice", (int) row);
}

// Ends the auditions that don't fit the clicked row, then selects the device. Row 2 lets a capture
// audition go on and row 14 lets an IR audition go on.
void DeviceBrowserListsState::cellClicked (NavigationList&, juce::int64, juce::int64 row)
{
    auto* grid = browserState.getGrid();
    if (grid == nullptr)
        return;
    if (grid->isAuditioningCapture())
    {
        // With both auditions running, a click on row 2 stops the IR one and keeps the capture
        // one. Any other row stops the capture audition here and leaves the IR one to the check
        // below.
        if (row == 2)
        {
            if (grid->isAuditioningIr())
                grid->disableIrAuditioning();
        }
        else
        {
            grid->disableCaptureAuditioning();
        }
    }
    // Asked afresh because the block above may have changed the state, and because an IR audition
    // can also run without a capture one.
    if (grid->isAuditioningIr() && row != 14)
        grid->disableIrAuditioning();
    // Comes last, so that the auditions are ended before the selection moves.
    grid->setSelectedDevice ((int) row);
}

// Turns a click on a model or capture row into a selection for the current slot. Without a
// selected slot nothing happens, and open menus stay up.
void DeviceBrowserListsState::cellActivated (CollapsableList&, juce::int64 section, juce::int64 row, bool strong)
{
    if (getKind() == Kind::capture && row < browserState.getCapturesList().getNumSubfolders ((int) section))
        return; // opening a subfolder is the folder view's
    const auto slotModel = browserState.getSelectedSlotModel();
    if (slotModel == nullptr)
        return;
    // An empty slot has nothing to compare against or return to, so a plain click is treated there
    // like a strong one.
    applyCellSelection ({ section, row }, strong || slotModel->isEmpty());
    juce::PopupMenu::dismissAllActiveMenus();
}

// Decides between starting, committing and cancelling an audition. A key marks a capture; an empty
// key marks a plain model. The path (-1, -1) means no cell and is ignored, as is a path that
// yields no model.
void DeviceBrowserListsState::applyCellSelection (const IndexPath& indexPath, bool force)
{
    auto* grid = browserState.getGrid();
    if (grid == nullptr || indexPath == IndexPath { -1, -1 })
        return;
    const auto [model, key] = browserState.getModelAtIndexPath (indexPath);
    if (model == nullptr)
        return;

    // During an audition an unforced choice has three outcomes. Choosing what the audition would
    // replace cancels it. Choosing something that is not a new target, such as the same row again,
    // sets it in the selected slot. A new target falls through and is auditioned in turn.
    if (! force && grid->isAuditioning())
    {
        if (key.isEmpty() ? grid->isModelToReplace (model.get()) : grid->isCaptureToReplace (key))
        {
            grid->cancelModelAuditioning();
            return;
        }
        if (! grid->isNewAuditionTarget (model.get(), key))
        {
            grid->setModelAtSelectedSlot (model.get(), key);
            saveScrollPosition();
            return;
        }
    }
    // A forced choice skips the comparisons above, so a running audition has to be cancelled here
    // before the next one starts.
    if (force && grid->isAuditioning())
        grid->cancelModelAuditioning();
    grid->auditionModel (model.get(), key, nullptr);
    saveScrollPosition();
}

// Stores the multi list's vertical position on the selected slot, so each slot carries its own.
// Nothing is stored when there is no slot, no multi list or no such property on the slot.
void DeviceBrowserListsState::saveScrollPosition()
{
    auto* multiList = navigationList != nullptr ? dynamic_cast<MultiList*> (navigationList->getDetailComponent()) : nullptr;
    if (const auto slot = browserState.getSelectedGridSlot(); slot != nullptr && multiList != nullptr)
        setIfPresent (slot.get(), "scrollPosition", multiList->getViewPosition().y);
}

// Counts the steps from the current folder up to the root and turns them into a page number. The
// root (0 steps) and its direct children (1) both give level 0; 2 steps give level 1 and 3 give
// level 2. No current folder also gives 0.
int DeviceBrowserListsState::getCaptureLevel() const
{
    int depth = 0;
    for (const auto* c = browserState.getCapturesList().getCurrent(); c != nullptr && c->parent != nullptr; c = c->parent)
        ++depth;
    return depth < 2 ? 0 : depth - 1;
}

//==============================================================================
std::unique_ptr<ListCell> DeviceBrowserListsState::createHeader (MultiList&)
{
    // Without a selected category there is no heading, and null says so.
    const auto category = browserState.getSelectedCategory();
    if (category == nullptr)
        return nullptr;
    auto header = std::make_unique<layout::CategoryListHeaderCell> (IndexPath { -1, category->getIndex() }, 216, 34);
    header->setContentOffset (8, 8);
    header->setText (textOf (category.get(), "name"));
    header->setTextColour (colour ("N100"));
    return header;
}

// One list per capture section, plugin group or subcategory, depending on the kind. The default
// branch can use the category unchecked, because getKind() returns Kind::none when it is null.
size_t DeviceBrowserListsState::getNumLists (MultiList&)
{
    const auto category = browserState.getSelectedCategory();
    switch (getKind())
    {
        case Kind::none: return 0;
        case Kind::capture: return (size_t) juce::jmax (0, browserState.getCapturesList().getNumSections());
        case Kind::plugins: return browserState.getPluginsList().getGroups().size();
        default: return (size_t) juce::jmax (0, category->getNumSubCategories());
    }
}

// An ordinary category gets the 32 pixel space when it has several subcategories to tell apart;
// with one or none the space is 0.
int DeviceBrowserListsState::getHeaderSpacing (MultiList&)
{
    switch (getKind())
    {
        case Kind::none:
        case Kind::plugins: return 0;
        case Kind::capture: return 60;
        default: return browserState.getSelectedCategory()->getNumSubCategories() > 1 ? 32 : 0;
    }
}

std::unique_ptr<ListCell> DeviceBrowserListsState::createPlaceholder (MultiList&, long, size_t index)
{
    auto cell = std::make_unique<layout::SkeletonListCell> (IndexPath { 0, (juce::int64) index }, 216, 34);
    cell->setContentOffset (4, 8);
    cell->setBackgroundInsets (8, 1);
    cell->setBackgroundColour (colour ("N30"));
    cell->setBarColour (colour ("N34"));
    // Varies the bars so that the placeholders look like names of different length: indices 0 and
    // 1 get 172, index 2 gets 122, and the pattern repeats with 122 at index 5.
    cell->setBarWidth ((index + 1) % 3 == 0 ? 122 : 172);
    return cell;
}

// Makes the list for one section, group or subcategory; its index is the key by which the later
// calls find that data again. Sources, parent and colours are set before the rebuild, and the
// collapsed state after it.
std::unique_ptr<CollapsableList> DeviceBrowserListsState::createList (MultiList& multiList, long level, size_t index)
{
    const auto kind = getKind();
    auto list = std::make_unique<CollapsableList> (animations, index);
    // Must precede rebuild(): isPluginGroupList() recognises a group by this parent, and without
    // it the list would be taken for a single plugin.
    if (kind == Kind::plugins)
        list->setParentList (&multiList);
    list->setWantsKeyboardFocus (false);
    list->setDataSource (this);
    list->setStateSource (this);

    bool collapsed = false;
    if (kind == Kind::capture)
    {
        const auto& captures = browserState.getCapturesList();
        // The line is drawn for sections that hold at least one subfolder or item; an empty
        // section keeps the list's defaults.
        if (const auto* section = captures.getSection ((int) index);
            section != nullptr && (captures.getNumSubfolders ((int) index) > 0 || ! section->items.empty()))
        {
            list->setColour (velmo::layout::List::lineColourId, colour ("N40"));
            list->setLinePosition (8, 4);
        }
        // Sections can start collapsed on the top page outside library mode. In library mode,
        // where getHeaderCell() returns no heading to open them with, and on deeper pages they
        // start open.
        collapsed = ! captures.isLibraryMode() && level == 0 && captures.isSectionCollapsed ((int) index);
    }
    else if (kind == Kind::plugins)
    {
        const auto& plugins = browserState.getPluginsList();
        // An index past the last group counts as collapsed; the test comes first so that
        // isGroupCollapsed() isn't asked about it.
        collapsed = index >= plugins.getGroups().size() || plugins.isGroupCollapsed ((int) index);
    }
    else if (const auto sub = browserState.getSelectedCategory()->getSubCategory ((int) index))
    {
        collapsed = boolOf (sub.get(), "collapsed");
    }
    list->rebuild();
    list->setCollapsed (collapsed, false);
    return list;
}

//==============================================================================
std::unique_ptr<ListCell> DeviceBrowserListsState::getHeaderCell (CollapsableList& list)
{
    // Capture sections, plugin groups and plugins have headings; other kinds return null. The
    // path's row is -1, a value getCell() refuses for ordinary rows, so a heading can't be
    // mistaken for one.
    const auto kind = getKind();
    const IndexPath path { (juce::int64) list.getListIndex(), -1 };
    const auto transparent = colour ("transparent"), n40 = colour ("N40"), n70 = colour ("N70"), n80 = colour ("N80"),
               n100 = colour ("N100");
    if (kind == Kind::capture)
    {
        const auto& captures = browserState.getCapturesList();
        const auto* section = captures.getSection ((int) list.getListIndex());
        if (captures.isLibraryMode() || section == nullptr)
            return nullptr;
        // Compared with the root itself and not with getCaptureLevel(), which is still 0 for a
        // direct child of the root. Inside any folder the heading gets a left-hand arrow pointing
        // back; at the root it gets a down arrow and the open state.
        const bool deep = captures.getCurrent() != &captures.getRoot();
        auto cell = makeHeading (path, 44, textOf (section->node.get(), "folderName").toUpperCase(),
                                 deep ? std::array { std::pair { n40, n80 }, std::pair { n40, n100 }, std::pair { n40, n80 } }
                                      : std::array { std::pair { transparent, n80 }, std::pair { transparent, n100 }, std::pair { n40, n80 } });
        cell->setBackgroundInsets (8, 4);
        cell->setOutline (n40, 1.0f);
        if (deep)
        {
            cell->setArrowOnLeft (true);
            cell->setArrow (sizedDrawable ("arrowLeft.svg", 5, 9), false);
        }
        else
        {
            cell->setStateFlag (2, ! captures.isSectionCollapsed ((int) list.getListIndex()));
            cell->setArrow (sizedDrawable ("arrowDown.svg", 10, 6), false);
        }
        auto* main = browserState.getMainModel();
        const auto cloud = main != nullptr ? main->getSubModel ("cloud") : nullptr;
        // Greys the downloads heading unless the program is both online and logged in. Missing
        // models or properties read as false, so they grey it too. This has to follow
        // makeHeading(), since it overwrites the colours set there for all three states.
        if (textOf (section->node.get(), "folderType") == "downloads" && (! boolOf (main, "internetAvailable") || ! boolOf (cloud.get(), "loggedIn")))
            for (size_t state = 0; state < 3; ++state)
                cell->setStateColours (state, state == 2 ? n40 : transparent, n70);
        return cell;
    }
    if (kind != Kind::plugins)
        return nullptr;

    const auto& plugins = browserState.getPluginsList();
    // A group heading is lower than a plugin's, 32 against 44, has no outline and carries its
    // arrow after the title. If the group is gone, the heading is made with an empty title.
    if (isPluginGroupList (list))
    {
        const auto* group = plugins.getGroup ((int) list.getListIndex());
        auto cell = makeHeading (path, 32, group != nullptr ? group->title : juce::String(),
                                 { std::pair { transparent, n80 }, std::pair { transparent, n80 }, std::pair { n40, n80 } });
        cell->setBackgroundInsets (0, 4);
        cell->setOutline (transparent, 0.0f);
        cell->setArrowAfterTitle (true);
        cell->setArrowRotates (true);
        cell->setArrow (sizedDrawable ("deviceRightArrow.svg", 6, 4), false);
        cell->setContentOffset (0, 8);
        return cell;
    }
    // Two indices locate a plugin: the parent list's picks the group, the list's own picks the
    // plugin in it. If either fails, plugin stays null and the heading has no text.
    const auto* group = list.getParentList() != nullptr ? plugins.getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
    const auto index = list.getListIndex();
    const auto plugin = group != nullptr && index < group->subCategories.size() ? group->subCategories[index] : nullptr;
    auto cell = makeHeading (path, 44, textOf (plugin.get(), "name").toUpperCase(),
                             { std::pair { transparent, n80 }, std::pair { transparent, n100 }, std::pair { n40, n80 } });
    cell->setBackgroundInsets (8, 4);
    cell->setOutline (n40, 1.0f);
    cell->setStateFlag (2, ! boolOf (plugin.get(), "collapsed"));
    cell->setArrow (sizedDrawable ("arrowDown.svg", 10, 6), false);
    return cell;
}

// Only plugin groups have sublists, one per plugin. A plugin's own list answers 0, which ends the
// nesting there.
size_t DeviceBrowserListsState::getNumSublists (CollapsableList& list)
{
    if (getKind() != Kind::plugins || ! isPluginGroupList (list))
        return 0;
    const auto* group = browserState.getPluginsList().getGroup ((int) list.getListIndex());
    return group != nullptr ? group->subCategories.size() : 0;
}

std::unique_ptr<CollapsableList> DeviceBrowserListsState::createSublist (CollapsableList& list, size_t index)
{
    if (getKind() != Kind::plugins || ! isPluginGroupList (list))
        return nullptr;
    auto sublist = std::make_unique<CollapsableList> (animations, index);
    // The parent is set before rebuild(), because getNumCells() and makeModelCell() find the
    // plugin's group through it. The collapsed state isn't set here; isSublistCollapsed() supplies
    // it.
    sublist->setParentList (&list);
    sublist->setWantsKeyboardFocus (false);
    sublist->setDataSource (this);
    sublist->setStateSource (this);
    sublist->rebuild();
    return sublist;
}

// Reads the property that expandRequested() and collapseRequested() write for plugins. A missing
// group or plugin counts as open.
bool DeviceBrowserListsState::isSublistCollapsed (CollapsableList& list, size_t index)
{
    if (getKind() != Kind::plugins || ! isPluginGroupList (list))
        return false;
    const auto* group = browserState.getPluginsList().getGroup ((int) list.getListIndex());
    return group != nullptr && index < group->subCategories.size() && boolOf (group->subCategories[index].get(), "collapsed");
}

// Must agree with the cell methods on what a row number means. For captures the subfolders come
// first and the items after them: 2 subfolders and 5 items make 7 rows, with row 2 the first item.
size_t DeviceBrowserListsState::getNumCells (CollapsableList& list)
{
    const auto kind = getKind();
    const int index = (int) list.getListIndex();
    if (kind == Kind::none)
        return 0;
    if (kind == Kind::capture)
    {
        const auto& captures = browserState.getCapturesList();
        const auto* section = captures.getSection (index);
        return section != nullptr ? (size_t) captures.getNumSubfolders (index) + section->items.size() : 0;
    }
    std::shared_ptr<modelRepo::SubCategory> sub;
    if (kind == Kind::plugins)
    {
        // A group has no rows of its own, since its content is the sublists.
        if (isPluginGroupList (list))
            return 0;
        const auto* group = list.getParentList() != nullptr ? browserState.getPluginsList().getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
        if (group != nullptr && (size_t) index < group->subCategories.size())
            sub = group->subCategories[(size_t) index];
    }
    else
    {
        sub = browserState.getSelectedCategory()->getSubCategory (index);
    }
    return sub != nullptr ? (size_t) juce::jmax (0, browserState.getNumSubCategoryRows (sub.get())) : 0;
}

std::unique_ptr<ListCell> DeviceBrowserListsState::getCell (CollapsableList& list, const IndexPath& path)
{
    const auto kind = getKind();
    // Refuses negative rows, among them the -1 used for headings.
    if (kind == Kind::none || path.second < 0)
        return nullptr;
    if (kind == Kind::capture)
        return makeCaptureCell ((int) list.getListIndex(), (int) path.second);
    return makeModelCell (list, path);
}

std::unique_ptr<ListCell> DeviceBrowserListsState::makeCaptureCell (int listIndex, int cellIndex) const
{
    const auto& captures = browserState.getCapturesList();
    const auto* section = captures.getSection (listIndex);
    if (section == nullptr)
        return nullptr;
    // Section and row, counted with the subfolders, in the same form that cellActivated() hands to
    // applyCellSelection(). Both sides look models up by it, so the two must keep the same
    // numbering.
    const IndexPath path { listIndex, cellIndex };
    const int subfolders = captures.getNumSubfolders (listIndex);
    if (cellIndex < subfolders)
    {
        const auto folder = captures.getSubfolder (listIndex, cellIndex);
        auto cell = std::make_unique<layout::CategoryListCell> (path, 225, 44, 14.3f);
        cell->setWantsKeyboardFocus (false);
        cell->setMouseClickGrabsKeyboardFocus (false);
        cell->setStateColours (0, colour ("transparent"), colour ("N80"));
        cell->setStateColours (1, colour ("transparent"), colour ("N100"));
        cell->setStateColours (2, colour ("N40"), colour ("N80"));
        cell->setOutline (colour ("N40"), 1.0f);
        cell->setDoubleClickEnabled (false);
        cell->setContentOffset (8, 8);
        cell->setBackgroundInsets (17, 4);
        cell->setArrow (velmo::layout::getDrawable ("arrowRight.svg"), false);
        cell->setText (textOf (folder.get(), "folderName").toUpperCase());
        return cell;
    }
    // The items may have been emptied since the list counted them: a row gone gives no cell.
    const auto item = (size_t) (cellIndex - subfolders);
    // With 2 subfolders, row 4 is item 2. The subtraction can't go below zero, as rows under the
    // subfolder count have returned above.
    if (item >= section->items.size())
        return nullptr;
    auto resolved = section->items[item];
    // An item may be a reference to a node kept elsewhere. If the directory can resolve it, name
    // and pinned state come from the target; if not, the item itself is shown.
    if (auto* directory = browserState.getDirectory(); directory != nullptr)
        if (auto found = directory->resolveReference (resolved))
            resolved = std::move (found);

    const bool inDownloads = textOf (section->node.get(), "folderType") == "downloads";
    auto cell = std::make_unique<layout::ModelListCell> (path, 218, 34, inDownloads ? 0 : 1);
    cell->setWantsKeyboardFocus (false);
    cell->setMouseClickGrabsKeyboardFocus (false);
    cell->setContentOffset (4, 8);
    cell->setStateColours (0, colour ("N30"), colour ("N100"));
    cell->setStateColours (1, colour ("N40"), colour ("N100"));
    cell->setStateColours (2, colour ("N20"), colour ("success"));
    cell->setBackgroundInsets (10, 1);
    cell->setName (textOf (resolved.get(), "name"));
    cell->setPinned (boolOf (resolved.get(), "pinned"));
    cell->setModel (browserState.getModelAtIndexPath (path).first);
    return cell;
}

// Builds a model row for plugins and ordinary categories. The subcategory is found through the
// parent's index for plugins and directly by the list's index otherwise. A missing group,
// subcategory or model gives no cell.
std::unique_ptr<ListCell> DeviceBrowserListsState::makeModelCell (const CollapsableList& list, const IndexPath& path) const
{
    const bool plugins = getKind() == Kind::plugins;
    std::shared_ptr<modelRepo::SubCategory> sub;
    if (plugins)
    {
        const auto* group = list.getParentList() != nullptr ? browserState.getPluginsList().getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
        if (group == nullptr || list.getListIndex() >= group->subCategories.size())
            return nullptr;
        sub = group->subCategories[list.getListIndex()];
    }
    else
    {
        sub = browserState.getSelectedCategory()->getSubCategory ((int) list.getListIndex());
    }
    const auto model = sub != nullptr ? browserState.getSubCategoryModel (sub.get(), (int) path.second) : nullptr;
    if (model == nullptr)
        return nullptr;

    auto cell = std::make_unique<layout::ModelListCell> (path, 218, plugins ? 56 : 34, 1);
    cell->setWantsKeyboardFocus (false);
    cell->setMouseClickGrabsKeyboardFocus (false);
    cell->setContentOffset (4, 8);
    cell->setBackgroundInsets (8, 1);
    cell->setStateColours (0, colour ("N30"), colour ("N100"));
    cell->setStateColours (1, colour ("N40"), colour ("N100"));
    cell->setStateColours (2, colour ("N20"), colour ("success"));
    cell->setModel (model);
    cell->setNewModel (boolOf (model.get(), "newModel"));
    cell->setName (DeviceBrowserState::getModelDisplayName (model.get()));
    // Here the pinned property is read as a number, with anything but 0 meaning pinned. A replaced
    // model is shown unpinned whatever the property says.
    cell->setPinned (! model->isReplaced() && intOf (model.get(), "pinned") != 0);
    return cell;
}

//==============================================================================
void DeviceBrowserListsState::setCollapsedOfTopLevelFolders (int openIndex)
{
    // Leaves one top-level folder open and marks the others collapsed: with 3 folders and
    // openIndex 1 the values become true, false, true. An index matching no folder collapses them
    // all.
    const auto& captures = browserState.getCapturesList();
    const auto& children = captures.getRoot().children;
    for (size_t j = 0; j < children.size(); ++j)
        setIfPresent (children[j]->node.get(), "collapsed", (int) j != openIndex);
}

// Records the new state in the model. Opening a top-level capture folder or a plugin closes its
// siblings, while plugin groups open independently of each other. Ordinary categories record
// nothing here.
void DeviceBrowserListsState::expandRequested (CollapsableList& list)
{
    const auto kind = getKind();
    const int index = (int) list.getListIndex();
    if (kind == Kind::capture)
    {
        if (getCaptureLevel() == 0 && ! browserState.getCapturesList().isLibraryMode())
            setCollapsedOfTopLevelFolders (index);
    }
    else if (kind == Kind::plugins)
    {
        auto& plugins = browserState.getPluginsList();
        if (isPluginGroupList (list))
            plugins.setGroupCollapsed (index, false);
        else if (const auto* group = list.getParentList() != nullptr ? plugins.getGroup ((int) list.getParentList()->getListIndex()) : nullptr)
            for (size_t p = 0; p < group->subCategories.size(); ++p)
                setIfPresent (group->subCategories[p].get(), "collapsed", (int) p != index);
    }
}

// The counterpart of expandRequested(), but it touches just the one entry and leaves the siblings
// as they are.
void DeviceBrowserListsState::collapseRequested (CollapsableList& list)
{
    const auto kind = getKind();
    const int index = (int) list.getListIndex();
    if (kind == Kind::capture)
    {
        const auto& children = browserState.getCapturesList().getRoot().children;
        // The cast turns a negative index into a very large one, so this one comparison rejects
        // both ends of the range.
        if (getCaptureLevel() == 0 && (size_t) index < children.size())
            setIfPresent (children[(size_t) index]->node.get(), "collapsed", true);
    }
    else if (kind == Kind::plugins)
    {
        auto& plugins = browserState.getPluginsList();
        if (isPluginGroupList (list))
            plugins.setGroupCollapsed (index, true);
        else if (const auto* group = list.getParentList() != nullptr ? plugins.getGroup ((int) list.getParentList()->getListIndex()) : nullptr;
                 group != nullptr && (size_t) index < group->subCategories.size())
            setIfPresent (group->subCategories[(size_t) index].get(), "collapsed", true);
    }
}
} // namespace velmo::malvor::common
