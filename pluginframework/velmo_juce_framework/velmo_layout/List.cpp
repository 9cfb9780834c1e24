/*
 * Shows long lists of cells while keeping few of them alive: rows are asked of a data source when
 * a layout finds them near the view, and clicks, keys and hovering are passed to a state source. A
 * layout pass walks the rows by an offset table of known or estimated heights, places, makes or
 * drops cells, and at its end merges the new cells into the ordered ones. Dropped cells may be
 * refilled for other rows. A collapsable list sizes itself to its content and tells its parent
 * list, up to the multi list that stacks such lists in a viewport; the navigation list scrolls its
 * own sections. A rebuild must come before any layout has rows to place, and flags such as
 * layingOut keep one pass from starting another.
 */
#include "velmo_layout/List.h"
#include "velmo_layout/PopupClick.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"

#include <cmath>

namespace velmo::layout
{
namespace
{
// A quarter turn in radians: the header arrow's angle when the content is fully shown.
constexpr float halfPi = 1.5707964f;
/** What a collapsable list makes at a rebuild before it knows what is shown: about a screen. */
constexpr int initialSpan = 1080;
// The row part of a section header's index path. Both parts at this value tell
// setSelectedIndexPath to clear the selection.
constexpr juce::int64 none = -1;

// Takes character 13 as well as JUCE's constant, whose value depends on the platform.
bool isReturnKey (const juce::KeyPress& key) { return key.getKeyCode() == 13 || key.getKeyCode() == juce::KeyPress::returnKey; }

/** A list's handling of a cell's mouse callback around the callback the data source gave
    the cell, which runs in between; kept apart so that a refilled cell gets the data source's
    callback back. */
struct JoinedCallback
{
    // `before` and `own` may be empty, `after` must be set. While a spare cell is being refilled,
    // `own` holds the wrapper itself instead of the data source's callback.
    ListCell::MouseCallback before, own, after;

    // The order matters to NavigationList: its `before` notes whether the click was a popup click,
    // so that the note is up to date when the data source's callback and the list's own handling
    // run.
    void operator() (const ListCell& cell, const juce::MouseEvent& e) const
    {
        // Calling an empty std::function throws, so the two optional parts are tested first.
        if (before)
            before (cell, e);
        if (own)
            own (cell, e);
        after (cell, e);
    }
};

// The arguments are in another order than the struct's members: the callback being wrapped comes
// first and the optional early one last.
ListCell::MouseCallback wrapped (ListCell::MouseCallback previous, ListCell::MouseCallback after, ListCell::MouseCallback before = {})
{
    return JoinedCallback { std::move (before), std::move (previous), std::move (after) };
}

/** Puts the list's handling around the callback: back into the wrapper set aside from a
    kept cell (which this list made for the same callback) when there is one, else into a new
    one. A wrapper set aside holds itself in the place of the callback it wraps. */
template <typename After, typename Before = std::nullptr_t>
void rewrap (ListCell::MouseCallback*& shell, ListCell::MouseCallback& callback, After&& after, Before&& before = nullptr)
{
    // A wrapper set aside by takeSpareCell already has this list's `before` and `after`, so the
    // ones passed in are not used on this path.
    if (shell != nullptr)
    {
        // The slot holds the data source's callback and *shell holds the wrapper. Swapping puts
        // the wrapper back in the slot with that callback inside it, which also ends the wrapper's
        // hold on itself, without a new allocation.
        std::swap (callback, *shell);
        shell = nullptr;
        return;
    }
    // A cell fresh from the data source, or a slot that was not wrapped before: the callback, even
    // an empty one, moves into a new wrapper.
    callback = wrapped (std::move (callback), std::forward<After> (after), std::forward<Before> (before));
}

/** Deletes the wrappers set aside and not put back. */
void clearShells (std::array<ListCell::MouseCallback*, 4>& shells)
{
    for (auto& shell : shells)
        if (shell != nullptr)
        {
            // A wrapper set aside owns itself, so dropping the pointer would leak it. Moving it
            // into a local breaks the circle, and it is deleted at the end of the scope, together
            // with the storage that `shell` pointed into.
            const auto wrapper = std::move (*shell);
            shell = nullptr;
        }
}

/** The cell shows a state, the mouse or keyboard holds it, or a click on it is pending. */
bool isHeld (const ListCell& cell, bool knownUnpressedAndUnfocused)
{
    // These checks come first because they need no look at the desktop's mouse or focus state.
    if (cell.isSelected() || cell.isMarked() || cell.isHighlighted() || cell.isPressed() || cell.hasPendingClick())
        return true;
    // The layouts pass true, as they have just made these two checks themselves before giving up
    // the cell.
    if (! knownUnpressedAndUnfocused && (cell.isMouseButtonDown (true) || cell.hasKeyboardFocus (true)))
        return true;
    // A mouse resting on the cell or on one of its children also holds it: refilled for another
    // row, the cell would change under the pointer.
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (auto* under = source.getComponentUnderMouse(); under != nullptr && (under == &cell || cell.isParentOf (under)))
            return true;
    return false;
}

/** Places, in order, the rows before `end` that had a cell before this pass or are the pinned
    one; `next` walks the sorted `made`, and `pinned` becomes `none` once placed. */
template <typename Place>
void placeRowsMadeBefore (size_t end, const std::vector<size_t>& made, size_t& next, size_t& pinned, size_t none, Place&& place)
{
    // With made {2, 5, 9}, pinned 4, end 7 and none 10 this places 2, 4 and 5 and stops at 9.
    // `next` is then left at the 9 and `pinned` is 10, so a later call with a larger end goes on
    // from there.
    for (;;)
    {
        const auto row = juce::jmin (next < made.size() ? made[next] : none, pinned);
        // `none` is the number of rows, which no `end` exceeds, so the loop also stops here once
        // both sources have run out.
        if (row >= end)
            return;
        // Moves past the row before it is placed. A pinned row that also has a cell is passed here
        // too and so is placed once.
        while (next < made.size() && made[next] <= row)
            ++next;
        if (row == pinned)
            pinned = none;
        place (row);
    }
}
} // namespace

//==============================================================================
void List::ContentComponent::childBoundsChanged (juce::Component* child)
{
    // Cells and separators are moved by the layouts themselves. Just a child list changing its
    // bounds, for example when it collapses, asks for a new layout, and a layout empties the
    // callback while it moves the child lists.
    if (callback && dynamic_cast<List*> (child) != nullptr)
        callback();
}

List::List (AnimationManager& manager, size_t index) : animationManager (manager), listIndex (index)
{
    // Both colours start transparent, and paint then leaves out paintLines altogether.
    setColour (backgroundColourId, juce::Colours::transparentBlack);
    setColour (lineColourId, juce::Colours::transparentBlack);
}

List::~List()
{
    // The derived destructors have done this already, because their animation callbacks use
    // members that no longer exist at this point.
    animationsEnabled = false;
    finishAnimation();
    // Wrappers set aside hold themselves, so destroying the array of pointers alone would not free
    // them.
    clearShells (spareShells);
}

void List::finishAnimation()
{
    // The member is emptied before finish() runs. Whatever the animation calls back then sees no
    // current animation, so updateHeight is not held off and a nested finishAnimation does
    // nothing.
    if (auto animation = std::move (currentAnimation))
        animation->finish();
}

// Takes components out of their parents before deleting them, and ends the animation first since
// its callbacks reach the header and the content.
void List::clear()
{
    finishAnimation();
    if (header != nullptr)
        removeChildComponent (header.get());
    header.reset();
    // The subheader's parent differs: a collapsable list puts it into the content, a multi list
    // into itself.
    if (subheader != nullptr && subheader->getParentComponent() != nullptr)
        subheader->getParentComponent()->removeChildComponent (subheader.get());
    subheader.reset();
    // Emptied before the children go, so that no layout is asked for on a half cleared list.
    content.callback = nullptr;
    content.removeAllChildren();
    for (auto* v : { &cells, &separators, &spareCells })
        while (! v->empty())
            v->pop_back();
    // The next rebuild may meet another data source, so whether cells can be refilled has to be
    // found out again.
    refill = Refill::unknown;
    while (! sublists.empty())
        sublists.pop_back();
}

// On true the cell has moved into spareCells and the caller's pointer is null. On false the caller
// still owns it and has to remove it.
bool List::keepSpareCell (std::unique_ptr<ListCell>& cell, int viewHeight, int rowHeight, bool knownUnpressedAndUnfocused)
{
    if (cell == nullptr || refill == Refill::refused || isHeld (*cell, knownUnpressedAndUnfocused))
        return false;
    // Until the data source has accepted a refill, one spare cell is enough to try it. After that
    // about one view of rows is kept: a view of 600 with rows of 40 gives 600 / 40 + 1 = 16. A row
    // height of zero or less counts as 1.
    const auto bound = refill == Refill::unknown ? (size_t) 1 : (size_t) juce::jmax (1, viewHeight / juce::jmax (rowHeight, 1) + 1);
    if (spareCells.size() >= bound)
        return false;
    // The spare stays a child of the content, hidden. Whoever discards it must remove it from
    // there.
    cell->setVisible (false);
    spareCells.push_back (std::move (cell));
    return true;
}

// Hides the content before the first cell is added or removed in a layout, so the changes happen
// in a hidden parent. A content that holds the keyboard focus is left alone, since hiding it would
// take the focus away. Layouts that change no cells never get here.
void List::quietContent()
{
    if (! contentQuiet && content.isVisible() && ! content.hasKeyboardFocus (true))
    {
        contentQuiet = true;
        content.setVisible (false);
    }
}

void List::unquietContent()
{
    // The flag tells a content hidden by quietContent from one hidden for another reason, which
    // must stay hidden.
    if (contentQuiet)
    {
        contentQuiet = false;
        content.setVisible (true);
    }
}

// Refills the spare set aside last for another row. An empty result means that the caller must ask
// getCell for a new cell. On success the wrappers wait in spareShells until rewrap puts them back,
// so the caller has to rewrap the callbacks and then call clearShells.
std::unique_ptr<ListCell> List::takeSpareCell (const IndexPath& path, const std::function<bool (ListCell&)>& refresh)
{
    if (spareCells.empty())
        return {};
    auto cell = std::move (spareCells.back());
    spareCells.pop_back();
    // What a new cell starts with; the data source sets the rest as getCell would. The list's
    // wrappers of the data source's callbacks wait aside for the list to wrap them again.
    const std::array<ListCell::MouseCallback*, 4> slots { &cell->onMouseDown, &cell->onClick, &cell->onDoubleClick, &cell->onMouseEnter };
    // The slots are about to be reused: a wrapper left from an earlier refill would be lost if it
    // were overwritten.
    clearShells (spareShells);
    for (size_t i = 0; i < slots.size(); ++i)
        if (auto* joined = *slots[i] ? slots[i]->target<JoinedCallback>() : nullptr)
        {
            // After the swap the slot has the data source's callback again and the wrapper holds
            // itself through its `own`. The pointer kept below stays good because a
            // JoinedCallback, three std::functions in size, is stored on the heap by the common
            // libraries, so swapping does not move it.
            std::swap (*slots[i], joined->own);
            spareShells[i] = &joined->own;
        }
    cell->setIndexPath (path);
    // From here to the call of refresh the traces of the old row are wiped: highlight, selection,
    // mark and separator would otherwise show on the new one.
    cell->setStateFlag (0, true);
    if (cell->isHighlighted())
        cell->setStateFlag (1, false);
    if (cell->isSelected())
        cell->setStateFlag (2, false);
    cell->setMarked (false);
    cell->separatorBefore = false;
    if (cell->separatorText.isNotEmpty())
        cell->separatorText = {};
    if (cell->separatorIconName.isNotEmpty())
        cell->separatorIconName = {};
    // Success settles the question for this rebuild, which lets keepSpareCell keep a whole view of
    // cells from now on.
    if (refresh (*cell))
    {
        refill = Refill::accepted;
        return cell;
    }
    // The data source declined. The wrappers go back into their slots, so that they no longer own
    // themselves and are deleted with the cell.
    for (size_t i = 0; i < slots.size(); ++i)
        if (spareShells[i] != nullptr)
        {
            std::swap (*slots[i], *spareShells[i]);
            spareShells[i] = nullptr;
        }
    content.removeChildComponent (cell.get());
    // A refusal at the first try counts for the whole rebuild: keepSpareCell then keeps nothing
    // and the waiting spares are deleted. A refusal after an earlier success costs this one cell.
    if (refill == Refill::unknown)
    {
        refill = Refill::refused;
        for (auto& spare : spareCells)
            content.removeChildComponent (spare.get());
        spareCells.clear();
    }
    return {};
}

void List::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));
    const auto line = findColour (lineColourId);
    if (! line.isTransparent())
    {
        g.setColour (line);
        paintLines (g);
    }
}

// The first hook still sees the old value and the second one the new. Setting the value it already
// has calls neither, so no animation or layout is started.
void List::setCollapsed (bool value, bool animated)
{
    if (collapsed == value)
        return;
    collapsedWillChange (animated);
    collapsed = value;
    collapsedDidChange (animated);
}

void List::setAlternateMode (bool mode)
{
    if (alternateMode == mode)
        return;
    alternateModeWillChange();
    alternateMode = mode;
    alternateModeDidChange();
}

void List::setMarkingMode (bool mode)
{
    if (markingMode == mode)
        return;
    markingModeWillChange();
    markingMode = mode;
    markingModeDidChange();
}

void List::setAnimationFactory (std::function<std::shared_ptr<Animation>()> factory)
{
    // The running animation came from the old factory and is brought to its end before that
    // factory is replaced.
    finishAnimation();
    animationFactory = std::move (factory);
}

// True means that an animation was started and will bring the list to its final state. On false
// the caller has to set that state itself, as NavigationList::collapsedDidChange does.
bool List::runAnimation()
{
    if (animationsEnabled && animationFactory)
    {
        currentAnimation = animationFactory();
        animationManager.addAnimation (currentAnimation, {});
        return true;
    }
    finishAnimation();
    return false;
}

// Counts the cells that exist at the moment, not the rows of the data source.
ListCell* List::getCell (size_t index) const { return index < cells.size() ? cells[index].get() : nullptr; }

void List::setLinePosition (int x, int inset)
{
    if (linePosition == juce::Point<int> (x, inset))
        return;
    linePosition = { x, inset };
    repaint();
}

//==============================================================================
CollapsableList::CollapsableList (AnimationManager& manager, size_t index) : List (manager, index)
{
    addAndMakeVisible (content);
    // The animation runs from 0 to 1 in both directions. Each step reads `collapsed` anew, so a
    // paused animation that is resumed after the state was turned round goes the other way.
    setAnimationFactory ([this]() -> std::shared_ptr<Animation> {
        return std::make_shared<VariantAnimation<float>> (
            "collapsableListAlphaAnimation", juce::Range<float> (0.0f, 1.0f), 200.0, Animation::easeInSine,
            [this] (float p) { applyShown (collapsed ? 1.0f - p : p); },
            [this] {
                // The destructor turns animations off before it finishes this one, and the list
                // must not be resized by then.
                if (! animationsEnabled)
                    return;
                // Sets the exact end values first. A collapsing list gets its smaller height here,
                // since updateHeight does nothing while the animation runs.
                applyShown (collapsed ? 0.0f : 1.0f);
                updateHeight();
            });
    });
}

CollapsableList::~CollapsableList()
{
    // Has to happen here and not just in ~List: the animation's callbacks use this class's
    // members, which are gone when the base destructor runs.
    animationsEnabled = false;
    finishAnimation();
}

// `shown` goes from 0, collapsed, to 1, expanded. At 0.5 the arrow stands at about 0.785 radians
// and the content is half opaque.
void CollapsableList::applyShown (float shown)
{
    if (auto* h = dynamic_cast<ListCell*> (header.get()))
        h->setArrowRotation (halfPi * shown);
    content.setAlpha (shown);
}

void CollapsableList::clear()
{
    // This deletes the cells that `rows` points to, so the rows have to be cleared as well before
    // anything reads them.
    List::clear();
    headerHeight = 0;
    contentHeight = 0;
    fixedHeight = 0;
    rowsHeight = 0;
    // Negative means not known: the first cell made sets it.
    typicalHeight = -1;
    rows.clear();
    madeCells.clear();
    madeRows.clear();
    offsets.clear();
    unknownHeights = 0;
    estimatesChanged = false;
    absentRows = 0;
    cellRows.clear();
    separatorRows.clear();
    // Comes last because a change of size runs resized() at once, which must find an empty list.
    setSize (0, 0);
}

// A key other than return gives false and so can be handled elsewhere. The final true passed to
// the state source is what a double click passes too; a single click passes false.
std::function<bool (const ListCell&, const juce::KeyPress&)> CollapsableList::returnKeyHandler()
{
    return [this] (const ListCell& cell, const juce::KeyPress& key) {
        if (! isReturnKey (key))
            return false;
        if (stateSource != nullptr)
            stateSource->cellActivated (*this, cell.getIndexPath().first, cell.getIndexPath().second, true);
        return true;
    };
}

// Fetches header, subheader and sublists, then makes rows from the top until the window is filled.
// The resize near the end runs the first real layout, so rows, heights and sublists must be in
// place before it.
void CollapsableList::rebuild()
{
    clear();
    // Without both sources the list stays empty at size zero. The callbacks set below use
    // stateSource without testing it.
    if (dataSource == nullptr || stateSource == nullptr)
        return;
    int width = 0;
    if (auto cell = dataSource->getHeaderCell (*this))
    {
        headerHeight = cell->getCellHeight();
        width = cell->getCellWidth();
        // The click just asks: the list changes when the state source answers by calling
        // setCollapsed.
        cell->onClick = wrapped (std::move (cell->onClick), [this] (const ListCell&, const juce::MouseEvent&) {
            if (collapsed)
                stateSource->expandRequested (*this);
            else
                stateSource->collapseRequested (*this);
        });
        cell->onKeyPressed = returnKeyHandler();
        cell->onMouseEnter = wrapped (std::move (cell->onMouseEnter), [this] (const ListCell& c, const juce::MouseEvent&) {
            stateSource->cellMouseEntered (*this, c.getIndexPath().first, c.getIndexPath().second);
        });
        addAndMakeVisible (*cell);
        header = std::move (cell);
    }
    if (auto sub = dataSource->createSubheader (*this))
    {
        width = juce::jmax (width, sub->getWidth());
        // contentHeight gathers the parts above the rows here; the rows are added after they have
        // been measured.
        contentHeight += sub->getHeight();
        content.addAndMakeVisible (*sub);
        subheader = std::move (sub);
    }
    const auto numSublists = dataSource->getNumSublists (*this);
    for (size_t i = 0; i < numSublists; ++i)
    {
        auto sub = dataSource->createSublist (*this, i);
        // A missing sublist is skipped, so later ones stand at a lower position in `sublists` than
        // their index in the data source.
        if (sub == nullptr)
            continue;
        width = juce::jmax (width, sub->getWidth());
        contentHeight += sub->getHeight();
        // Set before the collapsed state, whose change makes the sublist notify its parent list.
        sub->setParentList (this);
        sub->setCollapsed (dataSource->isSublistCollapsed (*this, i), false);
        content.addAndMakeVisible (*sub);
        sublists.push_back (std::move (sub));
    }
    // Set after the sublists have been added, so that setting them up does not start layouts
    // through this callback.
    if (! sublists.empty())
        content.callback = [this] { resized(); };
    const auto n = dataSource->getNumCells (*this);
    // Lists of no row or one row are not announced to the data source.
    if (n >= 2)
        dataSource->willCreateCells (*this);
    // The height above the first row: subheader and sublists.
    fixedHeight = contentHeight;
    rows.assign (n, {});
    alternateModeSinceRebuild = false;
    // The first rows, or those near the view when the list is already in a multi list.
    juce::Range<int> window;
    if (findWindow (window) != Window::known)
        window = { 0, initialSpan };
    int y = fixedHeight;
    // Starts at the first row whatever the window's start is; just its end stops the loop. With
    // nothing above the rows, a span of 1080 and rows of 40, the first 27 rows are made.
    for (size_t i = 0; i < n && y < window.getEnd(); ++i)
    {
        auto* cell = makeRowCell (i);
        if (cell == nullptr)
            continue;
        width = juce::jmax (width, cell->getCellWidth());
        // A separator is made 256 wide, so a list that shows one is at least that wide.
        if (rows[i].separator != nullptr)
            width = juce::jmax (width, 256);
        y += cell->getCellHeight() + (rows[i].separator != nullptr ? rows[i].separator->getCellHeight() : 0);
    }
    // The offsets must be known before setSize, which leads into layoutRows.
    measureRows();
    rowsHeight = offsets.getTotal();
    contentHeight = fixedHeight + rowsHeight;
    // The header's height is a start: the change of size runs resized(), and updateHeight then
    // sets the full height.
    setSize (width, headerHeight);
    applyShown (collapsed ? 0.0f : 1.0f);
    updateCurrentCell();
}

// Places header, subheader, sublists and rows from the top, then lets updateHeight fit the list to
// them. That may call setSize and so come back here; it ends when the height no longer differs.
void CollapsableList::resized()
{
    const int w = getWidth();
    if (header != nullptr)
        header->setBounds (0, 0, w, headerHeight);
    int y = 0;
    if (subheader != nullptr)
    {
        subheader->setBounds (0, 0, w, subheader->getHeight());
        y = subheader->getHeight();
    }
    {
        // Moving a sublist reports changed bounds to the content, and the callback would start
        // this method again. The setter puts the callback back at the end of the block.
        const juce::ScopedValueSetter<std::function<void()>> quiet (content.callback, nullptr);
        for (auto& sub : sublists)
        {
            sub->setBounds (0, y, w, sub->getHeight());
            y += sub->getHeight();
        }
    }
    // Reached from inside a row layout, the rows are left to that layout and the heights found
    // last are used.
    if (! layingOut)
    {
        rowsHeight = layoutRows (y);
        contentHeight = fixedHeight + rowsHeight;
    }
    // A collapsed list is just as high as its header, which leaves the content a height of zero.
    content.setBounds (0, headerHeight, w, juce::jmax (0, getHeight() - headerHeight));
    updateHeight();
}

// Gives the row its cell without placing it: the caller has to run a layout, or be one. Null means
// that the data source has no cell for the row.
ListCell* CollapsableList::makeRowCell (size_t row)
{
    auto& entry = rows[row];
    if (entry.cell != nullptr || entry.absent)
        return entry.cell;
    // Owned locally until it is known where the cell belongs: madeCells during a layout, cells
    // outside of one.
    std::unique_ptr<ListCell> cell;
    if (dataSource != nullptr && stateSource != nullptr)
    {
        const IndexPath path { (juce::int64) listIndex, (juce::int64) row };
        // A spare cell is tried first, and getCell is asked when there is none or the data source
        // declines it.
        cell = takeSpareCell (path, [this, &path] (ListCell& spare) { return dataSource->refreshCell (*this, spare, path); });
        if (cell == nullptr)
            cell = dataSource->getCell (*this, path);
    }
    if (cell == nullptr)
    {
        // Remembered until the next rebuild, so the data source is not asked again for this row.
        // Such a row takes no height and is skipped by rowOfIndex.
        entry.absent = true;
        ++absentRows;
        return nullptr;
    }
    // The numbers into spareShells follow the order of the slots in takeSpareCell: mouse down,
    // click, double click, mouse enter.
    rewrap (spareShells[1], cell->onClick, [this] (const ListCell& c, const juce::MouseEvent&) {
        // Letting go of the mouse after dragging the cell must not activate it.
        if (! c.isDragInProgress())
            stateSource->cellActivated (*this, c.getIndexPath().first, c.getIndexPath().second, false);
    });
    rewrap (spareShells[2], cell->onDoubleClick, [this] (const ListCell& c, const juce::MouseEvent&) {
        stateSource->cellActivated (*this, c.getIndexPath().first, c.getIndexPath().second, true);
    });
    rewrap (spareShells[3], cell->onMouseEnter, [this] (const ListCell& c, const juce::MouseEvent&) {
        stateSource->cellMouseEntered (*this, c.getIndexPath().first, c.getIndexPath().second);
    });
    // A wrapper whose slot was not wrapped again still owns itself and would leak.
    clearShells (spareShells);
    cell->onKeyPressed = returnKeyHandler();
    // As the list's mode change would have set it on a cell made at the rebuild.
    if (alternateModeSinceRebuild && cell->alternateMode != alternateMode)
    {
        cell->alternateMode = alternateMode;
        cell->alternateModeChanged();
    }
    // Cells and separators stay in row order. A layout shows the cells it makes once placed
    // (moving a shown cell asks the window system whether the window is minimised) and puts
    // them among the others at its end.
    const auto separatorAt = (size_t) (std::lower_bound (separatorRows.begin(), separatorRows.end(), row) - separatorRows.begin());
    if (layingOut)
    {
        cell->setVisible (false);
        content.addChildComponent (*cell);
    }
    else
    {
        content.addAndMakeVisible (*cell);
    }
    // The flag and the text were set by the data source on the cell; the separator itself belongs
    // to the list and lies above the cell in the same row.
    if (cell->separatorBefore)
    {
        auto separator = std::make_unique<SeparatorCell> (cell->getIndexPath(), 256, 48);
        separator->setContentOffset (18, 4);
        // Clicks go through the separator to what lies beneath.
        separator->setInterceptsMouseClicks (false, false);
        separator->getLabel().setText (cell->separatorText, juce::dontSendNotification);
        if (cell->separatorIconName.isNotEmpty())
            separator->setIcon (getDrawable (cell->separatorIconName), 20, 20);
        content.addAndMakeVisible (*separator);
        // The row just points to the separator. `separators` owns it, and separatorRows has the
        // matching row number at the same position, so both are changed together.
        entry.separator = separator.get();
        separators.insert (separators.begin() + (std::ptrdiff_t) separatorAt, std::move (separator));
        separatorRows.insert (separatorRows.begin() + (std::ptrdiff_t) separatorAt, row);
    }
    if (typicalHeight < 0)
    {
        // The rows not made yet are laid out at this height: measured again at the next layout.
        typicalHeight = cell->getCellHeight();
        estimatesChanged = true;
    }
    // Again just a pointer: the owner is chosen below.
    entry.cell = cell.get();
    // A layout is walking cellRows, so new cells wait aside until mergeMadeCells. Inserting them
    // now would shift the positions being walked.
    if (layingOut)
    {
        madeCells.push_back (std::move (cell));
        madeRows.push_back (row);
    }
    else
    {
        // Both vectors are sorted by row and have to stay parallel, since dropRowCell finds a cell
        // by a binary search of the row numbers.
        const auto cellAt = std::lower_bound (cellRows.begin(), cellRows.end(), row) - cellRows.begin();
        cells.insert (cells.begin() + cellAt, std::move (cell));
        cellRows.insert (cellRows.begin() + cellAt, row);
    }
    // The current row may have had no cell when the index was set, so the cell gets its mark or
    // selection when it is made.
    if (currentIndex != (size_t) -1 && rowOfIndex (currentIndex) == row)
    {
        if (markingMode)
            entry.cell->setMarked (true);
        else
            entry.cell->setStateFlag (2, true);
    }
    return entry.cell;
}

// Runs inside a layout. A cell made in the same pass is not in `cells` yet: here it just loses its
// row, and mergeMadeCells then sees that and deletes it.
void CollapsableList::dropRowCell (size_t row, int viewHeight)
{
    auto& entry = rows[row];
    // The cell's place is left empty until the layout ends.
    if (const auto at = std::lower_bound (cellRows.begin(), cellRows.end(), row); at != cellRows.end() && *at == row)
        if (auto& cell = cells[(size_t) (at - cellRows.begin())]; cell.get() == entry.cell)
        {
            // On success the cell has moved to the spares. Either way a null pointer stays in
            // `cells`, so the positions still match cellRows.
            if (! keepSpareCell (cell, viewHeight, typicalHeight, true))
            {
                content.removeChildComponent (cell.get());
                cell.reset();
            }
        }
    // Separators can be erased at once, because the layout does not walk separatorRows.
    if (const auto at = std::lower_bound (separatorRows.begin(), separatorRows.end(), row); at != separatorRows.end() && *at == row)
    {
        const auto index = at - separatorRows.begin();
        content.removeChildComponent (separators[(size_t) index].get());
        separators.erase (separators.begin() + index);
        separatorRows.erase (at);
    }
    entry.cell = nullptr;
    entry.separator = nullptr;
}

void CollapsableList::mergeMadeCells()
{
    // Closes the places of the cells dropped, then puts the new ones (in row order: the layout
    // visits the rows from the top) among them.
    size_t kept = 0;
    // Moves the remaining cells down over the holes: rows {0, hole, 2, 3} become {0, 2, 3}, with
    // cellRows kept in step.
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != nullptr)
        {
            if (kept != i)
            {
                cells[kept] = std::move (cells[i]);
                cellRows[kept] = cellRows[i];
            }
            ++kept;
        }
    cells.resize (kept);
    cellRows.resize (kept);
    // A new cell that its row no longer points to was dropped in the pass that made it.
    for (size_t i = 0; i < madeCells.size(); ++i)
        if (rows[madeRows[i]].cell != madeCells[i].get())
        {
            content.removeChildComponent (madeCells[i].get());
            madeCells[i].reset();
        }
    if (madeCells.empty())
        return;
    const auto oldEnd = cells.size();
    for (size_t i = 0; i < madeCells.size(); ++i)
        if (madeCells[i] != nullptr)
        {
            cells.push_back (std::move (madeCells[i]));
            cellRows.push_back (madeRows[i]);
        }
    madeCells.clear();
    madeRows.clear();
    // Old and new cells are each sorted, so a merge is needed just when the last old row lies
    // below the first new one.
    if (oldEnd > 0 && oldEnd < cells.size() && cellRows[oldEnd - 1] > cellRows[oldEnd])
    {
        // Rows made above cells made before: into their places.
        std::vector<size_t> order (cells.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Merges positions instead of cells, so that cells and row numbers can be put in order
        // alike. Old rows {5, 6} followed by new rows {3, 4} give the order {2, 3, 0, 1}.
        std::inplace_merge (order.begin(), order.begin() + (std::ptrdiff_t) oldEnd, order.end(),
                            [this] (size_t a, size_t b) { return cellRows[a] < cellRows[b]; });
        std::vector<std::unique_ptr<ListCell>> sorted (cells.size());
        std::vector<size_t> sortedRows (cells.size());
        for (size_t i = 0; i < order.size(); ++i)
        {
            sorted[i] = std::move (cells[order[i]]);
            sortedRows[i] = cellRows[order[i]];
        }
        cells = std::move (sorted);
        cellRows = std::move (sortedRows);
    }
}

// Works out which stretch of this list's content is worth having cells for. `window` is written
// when the result is `known` and left alone otherwise.
CollapsableList::Window CollapsableList::findWindow (juce::Range<int>& window) const
{
    // The multi list at the top of the chain of parent lists, if the list is shown in it.
    const List* top = getParentList();
    // Passes over the collapsable lists this one is nested in.
    while (top != nullptr && dynamic_cast<const CollapsableList*> (top) != nullptr)
        top = top->getParentList();
    auto* multi = dynamic_cast<const MultiList*> (top);
    if (multi == nullptr)
    {
        // Shown somewhere else: every row; not placed anywhere yet (the list alone, or inside
        // a list that is not placed): nothing is known.
        const juce::Component* outermost = this;
        // If the outermost component is itself a collapsable list, nothing shows the list yet.
        // Making every row then could be wasted work.
        while (outermost->getParentComponent() != nullptr)
            outermost = outermost->getParentComponent();
        return dynamic_cast<const CollapsableList*> (outermost) != nullptr ? Window::unknown : Window::everything;
    }
    // In a multi list that does not show it yet: what is made stays as it is.
    auto& multiContent = const_cast<MultiList*> (multi)->getContent();
    if (! multiContent.isParentOf (this) || multiContent.getParentComponent() == nullptr)
        return Window::unknown;
    // From where the content is: the viewport tells the content's listeners of a scroll
    // before its own view area follows.
    const auto viewHeight = const_cast<MultiList*> (multi)->getViewport().getMaximumVisibleHeight();
    // A view without a height has no window to work out yet.
    if (viewHeight <= 0)
        return Window::unknown;
    const juce::Rectangle<int> area (0, -multiContent.getY(), 1, viewHeight);
    const auto contentTop = multiContent.getLocalPoint (&content, juce::Point<int>()).y;
    // One view above and one below are added to the visible part, in this content's coordinates.
    // Scrolled by 1000 in a view 600 high, with this content starting at 300, the window is 100 to
    // 1900. Its length is thus three views, which layoutRows relies on.
    window = { area.getY() - area.getHeight() - contentTop, area.getBottom() + area.getHeight() - contentTop };
    return Window::known;
}

// The height with the separator, from the best source there is: the cell itself, the height noted
// at the last layout, then the first made cell's height. Negative when none of them is known.
int CollapsableList::rowHeight (const Row& row) const
{
    if (row.cell != nullptr)
        return row.cell->getCellHeight() + (row.separator != nullptr ? row.separator->getCellHeight() : 0);
    return row.height >= 0 ? row.height : typicalHeight;
}

// Rebuilds the offset table from the top. Absent rows count as zero, and rows of unknown height do
// so for now but are counted, which makes the next layout with a usable window go through every
// row.
void CollapsableList::measureRows()
{
    std::vector<int> heights (rows.size(), 0);
    unknownHeights = 0;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        if (rows[r].absent)
            continue;
        const int height = rowHeight (rows[r]);
        if (height < 0)
            ++unknownHeights;
        else
            heights[r] = height;
    }
    offsets.assign (heights);
    // The table now agrees with the estimates.
    estimatesChanged = false;
}

// `y` is where the first row starts in the content; the result is the height of the rows without
// it. Just the rows in the window and those that already have cells are visited, unless a whole
// pass is needed.
int CollapsableList::layoutRows (int y)
{
    // Keeps resized, updateVisibleRows and getCell from starting a second layout while rows are
    // being made and dropped.
    const juce::ScopedValueSetter<bool> busy (layingOut, true);
    juce::Range<int> window;
    const auto found = findWindow (window);
    const bool windowed = found != Window::everything;
    const bool unknown = found == Window::unknown;
    const int start = y;
    const auto numRows = rows.size();
    // Every row is looked at, from the top, and measured at the end, when the offsets are not
    // known yet or some row's height is not (unless the window is unknown: nothing is made).
    const bool whole = ! unknown && (! windowed || unknownHeights > 0 || offsets.size() != numRows || estimatesChanged);
    // With an unknown window no whole pass is made, but the cells still have to be placed by an up
    // to date table.
    if (! whole && (offsets.size() != numRows || estimatesChanged))
        measureRows();

    // Places the row whose top is y, makes or drops its cell as the window asks; returns the
    // row's bottom.
    const auto place = [&] (size_t r, int y) {
        auto& entry = rows[r];
        const int top = y;
        if (entry.absent)
            return y;
        // Most often: a row made before that stays where it is.
        if (auto* cell = entry.cell; cell != nullptr && entry.separator == nullptr && windowed && ! unknown)
        {
            // Compares the bounds before setting them, so scrolling over rows that stay put costs
            // no component calls beyond the reads.
            const int cellHeight = cell->getCellHeight();
            // A row of height zero counts as one pixel here, so that it can still lie inside the
            // window.
            if (y + juce::jmax (cellHeight, 1) > window.getStart() && y < window.getEnd())
            {
                if (cell->getY() != y || cell->getX() != 0 || cell->getWidth() != cell->getCellWidth() || cell->getHeight() != cellHeight)
                    cell->setBounds (0, y, cell->getCellWidth(), cellHeight);
                entry.height = cellHeight;
                y += juce::jmax (cellHeight, 0);
                // In a short pass the table is corrected row by row; a whole pass measures
                // everything at its end.
                if (! whole)
                    offsets.setHeight (r, y - top);
                return y;
            }
        }
        int height = rowHeight (entry);
        // A row of unknown height counts as near, so it is made and its height learned. That sets
        // typicalHeight, and the rows after it have an estimate.
        const bool near = ! windowed || (! unknown && (height < 0 || (y + juce::jmax (height, 1) > window.getStart() && y < window.getEnd())));
        // With an unknown window a row is neither near nor far: existing cells are moved and none
        // is made or dropped.
        const bool far = windowed && ! unknown && ! near;
        ListCell* made = nullptr;
        if (near && entry.cell == nullptr)
        {
            quietContent();
            if ((made = makeRowCell (r)) == nullptr)
            {
                // The row turned out to have no cell, so the space estimated for it is given back.
                if (! whole)
                    offsets.setHeight (r, 0);
                return y;
            }
            height = rowHeight (entry);
        }
        // Noted before the cell may be dropped below, so the row keeps its exact space, separator
        // included, while it has no cell.
        if (entry.cell != nullptr)
            entry.height = height;
        // The pinned row was made for a caller that is about to use it, so it stays however far
        // away it is.
        if (far && entry.cell != nullptr && r != pinnedRow)
        {
            // A cell that shows a state or that the mouse or keyboard holds stays.
            auto* c = entry.cell;
            if (! c->isSelected() && ! c->isMarked() && ! c->isMouseButtonDown (true) && ! c->hasKeyboardFocus (true))
            {
                quietContent();
                // The window is three views long, so a third of it is the view height that limits
                // the spares.
                dropRowCell (r, window.getLength() / 3);
            }
        }
        // The separator takes the top of the row. Its height is taken off, so that the final
        // addition counts just the cell.
        if (entry.separator != nullptr)
        {
            entry.separator->setBounds (0, y, entry.cell->getCellWidth(), entry.separator->getCellHeight());
            y += entry.separator->getCellHeight();
            height -= entry.separator->getCellHeight();
        }
        if (entry.cell != nullptr)
            entry.cell->setBounds (0, y, entry.cell->getCellWidth(), entry.cell->getCellHeight());
        else if (height < 0)
            height = typicalHeight;
        if (made != nullptr)
            made->setVisible (true);
        y += juce::jmax (height, 0);
        if (! whole)
            offsets.setHeight (r, y - top);
        return y;
    };

    // In row order: the cells made before and the pinned row above the window, the rows near
    // the window (every row while some row's height is unknown), and the cells and pinned row
    // below it. Where the window is unknown nothing is made or dropped: the cells are placed.
    const auto first = unknown ? numRows : whole ? (size_t) 0 : offsets.findRowEndingAfter (window.getStart() - 1 - start);
    // Cells made or dropped meanwhile change madeCells and leave holes in cells: cellRows stays.
    auto pinned = pinnedRow < numRows ? pinnedRow : numRows;
    // Shared by both calls of placeMadeBefore, so the second goes on where the first stopped.
    size_t nextCell = 0;
    const auto placeMadeBefore = [&] (size_t end) {
        placeRowsMadeBefore (end, cellRows, nextCell, pinned, numRows, [&] (size_t r) { place (r, start + offsets.getTop (r)); });
    };
    // With an unknown window `first` is the number of rows, so this places every existing cell and
    // the loop below has nothing to do.
    placeMadeBefore (first);
    auto r = first;
    for (int top = start + offsets.getTop (juce::jmin (first, numRows)); r < numRows && (whole || top < window.getEnd()); ++r)
        top = place (r, top);
    // The loop has placed these rows, so the call below must not place them again.
    while (nextCell < cellRows.size() && cellRows[nextCell] < r)
        ++nextCell;
    // The same for a pinned row that the loop has passed.
    if (pinned < r)
        pinned = numRows;
    placeMadeBefore (numRows);
    mergeMadeCells();

    // The first row made sets the height the rows not made yet are laid out at.
    const bool reposition = estimatesChanged;
    // measureRows clears estimatesChanged, so the flag had to be copied before this.
    if (estimatesChanged || whole)
        measureRows();
    // The cells were placed while the unmade rows above them had another estimate, so their tops
    // are taken again from the new table. Sizes do not change.
    if (reposition)
    {
        for (auto row : cellRows)
        {
            int top = start + offsets.getTop (row);
            if (auto* separator = rows[row].separator)
            {
                separator->setTopLeftPosition (0, top);
                top += separator->getCellHeight();
            }
            rows[row].cell->setTopLeftPosition (0, top);
        }
    }
    unquietContent();
    return offsets.getTotal();
}

void CollapsableList::parentHierarchyChanged()
{
    // Put somewhere to be shown: the rows a layout makes are made now.
    if (layingOut)
        return;
    // The first row without a cell decides. A list whose rows are all made, or known to be absent,
    // needs no new layout here.
    for (const auto& row : rows)
        if (row.cell == nullptr && ! row.absent)
        {
            juce::Range<int> window;
            if (findWindow (window) != Window::unknown)
                resized();
            return;
        }
}

// Called by the multi list when its rows near the view may have changed. It goes through the rows
// alone and leaves header and content bounds as they are.
void CollapsableList::updateVisibleRows()
{
    // Sublists lie above the rows and go first, as a change of their height moves this list's
    // rows.
    for (auto& sub : sublists)
        if (auto* list = dynamic_cast<CollapsableList*> (sub.get()))
            list->updateVisibleRows();
    if (rows.empty() || layingOut)
        return;
    int y = subheader != nullptr ? subheader->getHeight() : 0;
    for (auto& sub : sublists)
        y += sub->getHeight();
    const auto height = layoutRows (y);
    // An unchanged height stops here, so scrolling does not start a layout of the parent lists
    // each time.
    if (height != rowsHeight)
    {
        rowsHeight = height;
        contentHeight = fixedHeight + rowsHeight;
        updateHeight();
    }
}

// An index leaves out absent rows. With five rows of which row 1 is absent, index 1 is row 2.
size_t CollapsableList::rowOfIndex (size_t index) const
{
    // Rows never made count as rows with a cell, as they most often are.
    if (absentRows == 0)
        return index < rows.size() ? index : (size_t) -1;
    size_t count = 0;
    for (size_t r = 0; r < rows.size(); ++r)
        if (! rows[r].absent && count++ == index)
            return r;
    return (size_t) -1;
}

// Makes the cell when there is none yet, which is why the const method works through a non-const
// pointer. A cell outside the window may be dropped by a later layout, so the result should not be
// stored.
ListCell* CollapsableList::getCell (size_t index) const
{
    auto* self = const_cast<CollapsableList*> (this);
    // Making a cell may show that the row is absent, and then the index stands for a later row.
    // Every further turn has marked one more row absent, so the loop ends.
    for (;;)
    {
        const auto row = rowOfIndex (index);
        if (row == (size_t) -1)
            return nullptr;
        if (rows[row].cell != nullptr)
            return rows[row].cell;
        if (layingOut || self->makeRowCell (row) != nullptr)
        {
            if (rows[row].cell != nullptr && ! layingOut)
            {
                // Placing the new cell runs a layout that would drop it again if it is far from
                // the view; pinning prevents that.
                const juce::ScopedValueSetter<size_t> keep (self->pinnedRow, row);
                self->resized();
            }
            return rows[row].cell;
        }
    }
}

ListCell* CollapsableList::findOrMakeCell (const IndexPath& path)
{
    // Searches by the path the cell itself tells, which the data source may have set to something
    // other than its row.
    for (auto& c : cells)
        if (c->getIndexPath() == path)
            return c.get();
    // Beyond this point the path is used as a row number, so it must name this list and an
    // existing row. No cell can be made for a caller in the middle of a layout.
    if (path.first != (juce::int64) listIndex || path.second < 0 || (size_t) path.second >= rows.size() || layingOut)
        return nullptr;
    auto* cell = makeRowCell ((size_t) path.second);
    if (cell != nullptr)
    {
        // The pin lasts until resized() has returned, and so also covers the layouts that the
        // parent lists start on the way.
        const juce::ScopedValueSetter<size_t> keep (pinnedRow, (size_t) path.second);
        resized();
    }
    return cell != nullptr && cell->getIndexPath() == path ? cell : nullptr;
}

// A collapsable parent's resized() ends in its own updateHeight, so the news climbs list by list
// until the multi list stacks its lists again.
void CollapsableList::notifyParent()
{
    if (auto* parent = getParentList())
    {
        if (auto* collapsable = dynamic_cast<CollapsableList*> (parent))
            collapsable->resized();
        else
            parent->updateLayout();
    }
}

void CollapsableList::updateHeight()
{
    // The height is held during the fade. The animation's end callback calls this again.
    if (currentAnimation != nullptr && currentAnimation->isRunning())
        return;
    // A header of 32 over a content of 400 gives 32 collapsed and 432 expanded.
    int height = headerHeight;
    if (! collapsed)
    {
        // Sublists change their height on their own, so their present heights are added up instead
        // of using contentHeight.
        if (sublists.empty())
            height += contentHeight;
        else
        {
            if (subheader != nullptr)
                height += subheader->getHeight();
            for (auto& s : sublists)
                height += s->getHeight();
            height += rowsHeight;
        }
    }
    // setSize leads back here through resized(). The comparison ends that circle.
    if (getHeight() != height)
        setSize (getWidth(), height);
    notifyParent();
}

void CollapsableList::updateLayout() { notifyParent(); }

void CollapsableList::collapsedWillChange (bool animated)
{
    if (animationsEnabled && animated)
    {
        // A change of mind in the middle of a fade: the animation is paused, not finished, and
        // collapsedDidChange resumes it in the other direction.
        if (currentAnimation != nullptr && currentAnimation->isRunning())
        {
            currentAnimation->pause();
            return;
        }
    }
    finishAnimation();
}

void CollapsableList::collapsedDidChange (bool animated)
{
    // On the header the selected state stands for expanded.
    if (auto* h = dynamic_cast<ListCell*> (header.get()))
        h->setStateFlag (2, ! collapsed);
    if (animationsEnabled && animated)
    {
        // An expanding list gets its room before the content fades in; a collapsing one gives it
        // up when the fade is over.
        if (! collapsed)
            updateHeight();
        if (currentAnimation != nullptr && currentAnimation->isPaused())
            currentAnimation->resume();
        else
            runAnimation();
        return;
    }
    applyShown (collapsed ? 0.0f : 1.0f);
    updateHeight();
}

void CollapsableList::alternateModeDidChange()
{
    // Rows made from now on have to be brought into line in makeRowCell, since the loop below
    // reaches just the cells that exist.
    alternateModeSinceRebuild = true;
    // Marking does not outlast alternate mode.
    if (! alternateMode && markingMode)
        setMarkingMode (false);
    for (auto& s : sublists)
        if (auto* sub = dynamic_cast<List*> (s.get()); sub != nullptr && sub->isAlternateMode() != alternateMode)
            sub->setAlternateMode (alternateMode);
    for (auto& c : cells)
        if (c->alternateMode != alternateMode)
        {
            c->alternateMode = alternateMode;
            c->alternateModeChanged();
        }
}

// Looking at existing cells is enough: the layouts do not drop a marked cell, and a refilled one
// is unmarked first.
void CollapsableList::unmarkAll()
{
    for (auto& c : cells)
        if (c->isMarked())
            c->setMarked (false);
}

void CollapsableList::markingModeDidChange()
{
    if (markingMode)
    {
        // The selection is set aside while marking. With index 4 current, entering leaves no
        // current index and leaving brings 4 back.
        savedIndex = currentIndex;
        currentIndex = (size_t) -1;
    }
    else
    {
        currentIndex = savedIndex;
        savedIndex = (size_t) -1;
        unmarkAll();
    }
    updateCurrentCell();
}

// Changes what is shown without telling the state source.
void CollapsableList::setCurrentIndex (size_t index)
{
    if (currentIndex == index)
        return;
    currentIndex = index;
    updateCurrentCell();
}

ListCell* CollapsableList::getCurrentCell() const { return currentIndex == (size_t) -1 ? nullptr : getCell (currentIndex); }

void CollapsableList::updateCurrentCell()
{
    // Fetched before the loops because it may make the cell and run a layout, which changes
    // `cells`.
    auto* current = getCurrentCell();
    if (markingMode)
    {
        unmarkAll();
        if (current != nullptr && ! current->isMarked())
            current->setMarked (true);
        return;
    }
    // The current cell is cleared along with the others and set again below, so one cell at most
    // stays selected here.
    for (auto& c : cells)
        if (c->isSelected())
            c->setStateFlag (2, false);
    if (current != nullptr && ! current->isSelected())
        current->setStateFlag (2, true);
}

void CollapsableList::paintLines (juce::Graphics& g)
{
    // The line is one pixel wide and is shortened at both ends. With a header of 32, an inset of
    // 10 and a content of 400 it runs from 42 for 380 pixels.
    if (contentHeight > 0)
        g.fillRect (linePosition.x, headerHeight + linePosition.y, 1, contentHeight - 2 * linePosition.y);
}

//==============================================================================
MultiList::MultiList (AnimationManager& manager, size_t index) : List (manager, index)
{
    // The content is a member, so the viewport must not delete it; hence the false.
    viewport.setViewedComponent (&content, false);
    // No bars, but scrolling up and down with the wheel still works.
    viewport.setScrollBarsShown (false, false, true, false);
    // Listens to nested children too, so entering a cell inside the viewport also reaches
    // mouseEnter.
    viewport.addMouseListener (this, true);
    content.addComponentListener (&contentWatcher);
    addAndMakeVisible (viewport);
    overlay.setInterceptsMouseClicks (false, false);
    overlay.setWantsKeyboardFocus (false);
    addChildComponent (overlay);
    // Over everything, catching the clicks meant for the lists beneath.
    busyOverlay.setWantsKeyboardFocus (false);
    addChildComponent (busyOverlay);
    setMouseClickGrabsKeyboardFocus (true);
    setWantsKeyboardFocus (false);
    setAnimationFactory ([this]() -> std::shared_ptr<Animation> {
        return std::make_shared<VariantAnimation<float>> (
            "multiListAnimation", juce::Range<float> (0.0f, 1.0f), 300.0, Animation::easeInSine,
            [this] (float p) {
                // The new page slides in from the side. At a width of 300, going forward, x is
                // 300, 150 and 0 at p 0, 0.5 and 1; going back it runs from -300 to 0.
                const int w = getWidth();
                viewport.setTopLeftPosition (pageDirection <= 0 ? (int) ((float) w * p) - w : w - (int) ((float) w * p), viewport.getY());
                viewport.setAlpha (p);
                // paint uses this to fade the old page's picture.
                progress = p;
                repaint();
            },
            [this] {
                viewport.setAlpha (1.0f);
                viewport.setTopLeftPosition (0, viewport.getY());
            });
    });
}

MultiList::~MultiList()
{
    animationsEnabled = false;
    finishAnimation();
    // The watcher and the viewport are unhooked before the members they refer to are destroyed.
    content.removeComponentListener (&contentWatcher);
    viewport.removeMouseListener (this);
    viewport.setViewedComponent (nullptr, false);
}

void MultiList::showVisibleRows()
{
    // A list whose rows change its height calls updateLayout, which comes back here. The outer
    // loop goes on with the remaining lists, so the inner call can be left out.
    if (showingRows)
        return;
    const juce::ScopedValueSetter<bool> busy (showingRows, true);
    // In order from the top: a list that changes height moves those after it before they work out
    // their own windows.
    for (auto& sub : sublists)
        if (auto* list = dynamic_cast<CollapsableList*> (sub.get()))
            list->updateVisibleRows();
}

// Null also when the list at that place is of another kind.
CollapsableList* MultiList::getList (size_t index) const
{
    return index < sublists.size() ? dynamic_cast<CollapsableList*> (sublists[index].get()) : nullptr;
}

// An index without a list counts as no selection, so it has to be set again after the lists have
// been built.
void MultiList::setSelectedListIndex (size_t index) { selectedListIndex = index < sublists.size() ? index : (size_t) -1; }

CollapsableList* MultiList::getSelectedList() const { return getList (selectedListIndex); }

void MultiList::clear()
{
    List::clear();
}

void MultiList::rebuild()
{
    List::clear();
    // The placeholders are deleted next and must not be children of the overlay any longer.
    overlay.removeAllChildren();
    while (! placeholders.empty())
        placeholders.pop_back();
    if (dataSource != nullptr)
    {
        if (auto cell = dataSource->createHeader (*this))
        {
            cell->onMouseEnter = wrapped (std::move (cell->onMouseEnter), [this] (const ListCell&, const juce::MouseEvent&) {
                if (stateSource != nullptr)
                    stateSource->mouseEntered (*this);
            });
            addAndMakeVisible (*cell);
            header = std::move (cell);
        }
        if (auto sub = dataSource->createSubheader (*this))
        {
            addAndMakeVisible (*sub);
            subheader = std::move (sub);
        }
        for (size_t i = 0; i < dataSource->getNumLists (*this); ++i)
            if (auto list = dataSource->createList (*this, page, i))
            {
                // The parent is set before the list is added: adding runs its
                // parentHierarchyChanged, which follows the chain of parent lists to find the
                // window.
                list->setParentList (this);
                content.addAndMakeVisible (*list);
                sublists.push_back (std::move (list));
            }
        // Set after the lists have been added, so that adding them does not run updateLayout one
        // by one.
        if (header != nullptr || ! sublists.empty())
            content.callback = [this] { updateLayout(); };
        if (showingPlaceholders)
            for (size_t i = 0; i < dataSource->getNumPlaceholders (*this); ++i)
                if (auto cell = dataSource->createPlaceholder (*this, -1, i))
                {
                    overlay.addAndMakeVisible (*cell);
                    placeholders.push_back (std::move (cell));
                }
    }
    resized();
}

// Stacks header, subheader and lists and gives the viewport the rest of the height. Making rows
// comes last, when the positions that decide the windows are final.
void MultiList::resized()
{
    const int w = getWidth(), h = getHeight();
    busyOverlay.setBounds (getLocalBounds());
    // Setting the bounds of content and viewport can move the view, so the scroll position is kept
    // and put back afterwards.
    const auto position = viewport.getViewPosition();
    int y = 0;
    if (header != nullptr)
    {
        const int headerHeight = static_cast<ListCell&> (*header).getCellHeight();
        header->setBounds (0, 0, w, headerHeight);
        y = headerHeight + (dataSource != nullptr ? dataSource->getHeaderSpacing (*this) : 0);
    }
    if (subheader != nullptr)
    {
        subheader->setBounds (0, y, w, subheader->getHeight());
        y += subheader->getHeight();
    }
    if (! sublists.empty())
    {
        const int gap = dataSource != nullptr ? dataSource->getListSpacing (*this) : 0;
        int d = 0;
        // This method stacks the lists itself, and updateLayout must not run for each list it
        // moves.
        const juce::ScopedValueSetter<std::function<void()>> quiet (content.callback, nullptr);
        for (auto& sub : sublists)
        {
            sub->setBounds (sub->getX(), d, juce::jmax (w, 0), sub->getHeight());
            // The gap also follows the last list. Heights 100 and 50 with a gap of 10 give tops 0
            // and 110 and a content of 170.
            d += gap + sub->getHeight();
        }
        content.setBounds (0, 0, w, d);
    }
    y += contentTopOffset;
    viewport.setBounds (0, y, w, h - y);
    viewport.setViewPosition (position);
    if (showingPlaceholders)
    {
        int py = 0;
        for (auto& cell : placeholders)
        {
            cell->setBounds (0, py, cell->getCellWidth(), cell->getCellHeight());
            py += cell->getCellHeight();
        }
        overlay.setBounds (0, y, w, h - y);
    }
    viewport.getVerticalScrollBar().setVisible (isMouseOverOrDragging (true));
    showVisibleRows();
}

// The shorter pass after a list has changed its height: it stacks the lists and resizes the
// content, but leaves header, viewport bounds and list widths alone.
void MultiList::updateLayout()
{
    if (sublists.empty())
        return;
    const int gap = dataSource != nullptr ? dataSource->getListSpacing (*this) : 0;
    const auto position = viewport.getViewPosition();
    int y = 0;
    {
        const juce::ScopedValueSetter<std::function<void()>> quiet (content.callback, nullptr);
        for (auto& sub : sublists)
        {
            sub->setBounds (sub->getX(), y, sub->getWidth(), sub->getHeight());
            y += sub->getHeight() + gap;
        }
    }
    content.setBounds (content.getX(), content.getY(), content.getWidth(), juce::jmax (0, y));
    // The old position is put back just when it still lies inside the content, which may have
    // become shorter.
    if (position.y < y)
        viewport.setViewPosition (position);
    showVisibleRows();
}

void MultiList::alternateModeDidChange()
{
    if (auto* cell = dynamic_cast<ListCell*> (header.get()); cell != nullptr && cell->alternateMode != alternateMode)
    {
        cell->alternateMode = alternateMode;
        cell->alternateModeChanged();
    }
    for (auto& s : sublists)
        if (auto* sub = dynamic_cast<List*> (s.get()); sub != nullptr && sub->isAlternateMode() != alternateMode)
            sub->setAlternateMode (alternateMode);
}

void MultiList::mouseEnter (const juce::MouseEvent&)
{
    if (stateSource != nullptr)
        stateSource->mouseEntered (*this);
    // Asks whether the bar is allowed, which is separate from whether it can be seen at the
    // moment.
    if (viewport.isVerticalScrollBarShown())
        viewport.getVerticalScrollBar().setVisible (true);
}

void MultiList::mouseExit (const juce::MouseEvent&)
{
    if (viewport.isVerticalScrollBarShown())
        viewport.getVerticalScrollBar().setVisible (false);
}

void MultiList::setPage (int newPage, bool animated)
{
    pageDirection = newPage - page;
    if (pageDirection == 0)
        return;
    // Taken before the rebuild deletes the old page's cells; paint shows it behind the new page.
    // It has twice the resolution, for dense screens.
    pageSnapshot = viewport.createComponentSnapshot (viewport.getLocalBounds(), true, 2.0f);
    // Must be set before the rebuild, which passes it to createList.
    page = newPage;
    rebuild();
    if (animated)
    {
        // Puts the new page outside before the first animation step, so that it does not flash up
        // at its final place.
        viewport.setTopLeftPosition (pageDirection > 0 ? getWidth() : -getWidth(), viewport.getY());
        runAnimation();
    }
}

void MultiList::setShowingPlaceholders (bool showing)
{
    if (showingPlaceholders == showing)
        return;
    showingPlaceholders = showing;
    viewport.setEnabled (! showing);
    overlay.setVisible (showing);
    // Makes the placeholders or removes them: rebuild creates them just while they are shown.
    rebuild();
}

void MultiList::setBusy (bool shouldBeBusy)
{
    if (busy == shouldBeBusy)
        return;
    busy = shouldBeBusy;
    setEnabled (! busy);
    busyOverlay.colour = findColour (backgroundColourId).withMultipliedAlpha (0.6f);
    busyOverlay.setBounds (getLocalBounds());
    busyOverlay.setVisible (busy);
    rebuild();
    // The rebuild has added header and subheader on top, so the overlay is raised again. False
    // leaves the keyboard focus where it is.
    busyOverlay.toFront (false);
}

void MultiList::setBackgroundDrawable (std::unique_ptr<juce::Drawable> drawable, juce::Point<int> position, juce::Point<int> size)
{
    backgroundDrawable = std::move (drawable);
    backgroundPosition = position;
    backgroundSize = size;
    repaint();
}

void MultiList::setVerticalScrollBarShown (bool shown)
{
    // With the last two arguments false the content scrolls by wheel just while the bar is shown,
    // unlike after the constructor.
    viewport.setScrollBarsShown (shown, false, false, false);
    viewport.setScrollBarThickness (8);
}

void MultiList::setScrollBarColour (juce::Colour colour)
{
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, colour);
}

void MultiList::setScrollOnDragEnabled (bool enabled)
{
    viewport.setScrollOnDragMode (enabled ? juce::Viewport::ScrollOnDragMode::all : juce::Viewport::ScrollOnDragMode::never);
}

void MultiList::setViewportWantsKeyboardFocus (bool wants)
{
    viewport.setWantsKeyboardFocus (wants);
    viewport.setMouseClickGrabsKeyboardFocus (wants);
}

void MultiList::setContentTopOffset (int offset)
{
    contentTopOffset = offset;
    resized();
}

void MultiList::paint (juce::Graphics& g)
{
    const auto background = findColour (backgroundColourId);
    g.fillAll (background);
    if (backgroundDrawable != nullptr)
        backgroundDrawable->drawWithin (g, juce::Rectangle<int> (backgroundPosition.x, backgroundPosition.y, backgroundSize.x, backgroundSize.y).toFloat(),
                                        juce::RectanglePlacement (36), 1.0f);
    // During a page change the old page's picture is drawn and then covered with the background,
    // which grows more opaque as progress nears 1. The new page is a child component and so
    // appears above both.
    if (currentAnimation != nullptr && currentAnimation->isRunning())
    {
        g.drawImage (pageSnapshot, juce::Rectangle<int> (0, viewport.getY(), viewport.getWidth(), viewport.getHeight()).toFloat(),
                     juce::RectanglePlacement (64));
        g.setColour (background.withMultipliedAlpha (progress));
        g.fillAll();
    }
}

// The index serves twice: as the place in `sublists` and as the section in the cell's path.
void MultiList::scrollToIndexPath (size_t index, juce::int64 row)
{
    if (index >= sublists.size())
    {
        VELMO_LOG_ERROR ("Could not find cell or sublist for index path.");
        return;
    }
    if (auto* list = dynamic_cast<List*> (sublists[index].get()))
        scrollToCell (*list, (juce::int64) index, row);
}

void MultiList::scrollToNestedIndexPath (size_t index, size_t sublistIndex, juce::int64 row)
{
    auto* list = getList (index);
    if (list == nullptr || sublistIndex >= list->getSublists().size())
        return;
    // In a nested list the cells carry the sublist's index as their section.
    if (auto* nested = dynamic_cast<List*> (list->getSublists()[sublistIndex].get()))
        scrollToCell (*nested, (juce::int64) sublistIndex, row);
}

void MultiList::scrollToCell (List& list, juce::int64 section, juce::int64 row)
{
    // A row far from the view has no cell yet; it has to be made and placed before its bounds can
    // be used.
    if (auto* collapsable = dynamic_cast<CollapsableList*> (&list))
        collapsable->findOrMakeCell ({ section, row });
    for (auto& cell : list.getCells())
    {
        if (cell->getIndexPath() != IndexPath { section, row })
            continue;
        const auto bounds = viewport.getLocalArea (cell.get(), cell->getLocalBounds());
        const auto visible = viewport.getLocalBounds();
        const auto position = viewport.getViewPosition();
        // Moves the view as little as needed. In a view 600 high a cell that ends at 650 scrolls
        // it by 50, a cell that starts at -30 scrolls it back by 30, and one fully in view leaves
        // it alone.
        if (bounds.getBottom() > visible.getBottom())
            viewport.setViewPosition (position.x, position.y + bounds.getBottom() - visible.getBottom());
        else if (bounds.getY() < 0)
            viewport.setViewPosition (position.x, position.y + bounds.getY());
        return;
    }
    VELMO_LOG_ERROR ("Could not find cell or sublist for index path.");
}

//==============================================================================
double NavigationList::easing (double p)
{
    // The curve is a cubic Bezier with control points (0.01, 0.5) and (0.43, 1), given as
    // polynomials in t. To get the height at p, the t whose x is p has to be found first.
    p = juce::jlimit (0.0, 1.0, p);
    const auto x = [] (double t) { return ((-0.26 * t + 1.23) * t + 0.03) * t; };
    double lo = 0.0, hi = 1.0, t = 0.5;
    // x grows steadily from 0 to 1, so halving the interval finds t, and the count limits the
    // work. For p = 0.29 the first guess t = 0.5 already fits, and the result is 0.6875.
    for (int i = 0; i < 64 && std::abs (x (t) - p) > 0.0001; ++i)
    {
        if (x (t) < p)
            lo = t;
        else
            hi = t;
        t = (lo + hi) * 0.5;
    }
    t = juce::jlimit (0.0, 1.0, t);
    return (-0.5 * t * t + 1.5) * t;
}

NavigationList::NavigationList (AnimationManager& manager, size_t index) : List (manager, index)
{
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (false, false, true, false);
    viewport.addMouseListener (this, true);
    // Key presses and scrolling happen in the viewport; these two listeners bring them to
    // keyPressed and visibleAreaChanged.
    viewport.addKeyListener (this);
    viewport.addListener (this);
    setWantsKeyboardFocus (false);
    addAndMakeVisible (viewport);
    setAnimationFactory ([this]() -> std::shared_ptr<Animation> {
        return std::make_shared<VariantAnimation<float>> (
            "navigationListAlphaAnimation", juce::Range<float> (0.0f, 1.0f), 200.0, Animation::EasingFunction (&NavigationList::easing),
            [this] (float p) {
                // With widths 60 to 260 the span is 200. At p = 0.25 a collapsing list is 210 wide
                // and an expanding one 110.
                const int m = juce::jmin (widthSpan, (int) ((float) widthSpan * p));
                currentWidth = collapsed ? maximumWidth - m : minimumWidth + m;
                resized();
            },
            [this] {
                currentWidth = collapsed ? minimumWidth : maximumWidth;
                resized();
            });
    });
}

NavigationList::~NavigationList()
{
    // The listeners go first, so that taking the content apart below does not call back into this
    // list.
    viewport.removeListener (this);
    viewport.removeKeyListener (this);
    viewport.removeMouseListener (this);
    animationsEnabled = false;
    finishAnimation();
    detailComponent.reset();
    keptCell.reset();
    viewport.setViewedComponent (nullptr, false);
}

ListCell* NavigationList::findCell (const IndexPath& path) const
{
    // During a layout `cells` can have empty places, hence the test.
    for (auto& c : cells)
        if (c != nullptr && c->getIndexPath() == path)
            return c.get();
    return nullptr;
}

bool NavigationList::isSelectedPath (const IndexPath& path) const
{
    return std::find (selection.begin(), selection.end(), path) != selection.end();
}

// Builds one entry for each header and row without making the rows' cells; the layout started by
// collapsedDidChange makes those near the view.
void NavigationList::rebuild()
{
    if (keptCellPath != IndexPath {})
    {
        // The cell to keep is taken out of `cells` before clear() deletes the rest. It becomes a
        // hidden child of the list itself, as the content is emptied, and lives until it is
        // released or replaced.
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if ((*it)->getIndexPath() == keptCellPath)
            {
                keptCell = std::move (*it);
                cells.erase (it);
                addChildComponent (*keptCell);
                keptCell->setVisible (false);
                break;
            }
        keptCellPath = {};
    }
    clear();
    entries.clear();
    sectionHeights.clear();
    typicalHeight = -1;
    headerHeight = -1;
    const auto numSections = dataSource != nullptr ? dataSource->getNumSections (*this) : 0;
    sectionHeights.assign (numSections, -1);
    sectionStarts.assign (numSections, 0);
    for (size_t s = 0; s < numSections; ++s)
    {
        // Where the section begins in `entries`, which lets findEntry work out a place without
        // searching.
        sectionStarts[s] = entries.size();
        // Section headers are made at once unless they too are made only near the view; rows
        // are made while they are near the view.
        if (headersOnlyNearView)
            entries.push_back ({ IndexPath { (juce::int64) s, none }, -1, true, false, nullptr });
        else if (auto headerCell = dataSource->getSectionHeader (*this, s))
        {
            // The path and height come from the cell itself. A section without a header cell gets
            // no header entry at all.
            Entry entry { headerCell->getIndexPath(), headerCell->getCellHeight(), true, false, headerCell.get() };
            content.addAndMakeVisible (*headerCell);
            cells.push_back (std::move (headerCell));
            // The index the entry is about to get: it has to be noted before the entry is added.
            cellEntries.push_back (entries.size());
            entries.push_back (entry);
        }
        const auto numRows = dataSource->getNumRows (*this, s);
        for (size_t r = 0; r < numRows; ++r)
            entries.push_back ({ IndexPath { (juce::int64) s, (juce::int64) r }, -1, false, false, nullptr });
    }
    collapsedDidChange (false);
    const auto kept = selection;
    // Gives the new cells their selected state and makes a new detail component. With nothing
    // selected this expands a collapsed list.
    setSelectedIndexPaths (kept);
    // Called by hand because the view may not have moved, and the state source still has to learn
    // the visible range of the new cells.
    visibleAreaChanged (viewport, viewport.getViewArea());
}

// The entry has to be an element of `entries`, since its index is worked out from its address.
// This runs inside a layout, which places the cell and moves it from madeCells to `cells`.
ListCell* NavigationList::makeRowCell (Entry& entry)
{
    std::unique_ptr<ListCell> cell;
    if (dataSource != nullptr)
    {
        cell = takeSpareCell (entry.path, [this, &entry] (ListCell& spare) { return dataSource->refreshCell (*this, spare, entry.path); });
        if (cell == nullptr)
            cell = dataSource->getCell (*this, entry.path);
    }
    if (cell == nullptr)
    {
        entry.absent = true;
        return nullptr;
    }
    // Just one of mouse down and click is wrapped, depending on selectOnMouseDown. The popup note
    // is taken before the data source's callback, the click is handled after it.
    rewrap (
        spareShells[selectOnMouseDown ? 0 : 1], selectOnMouseDown ? cell->onMouseDown : cell->onClick,
        [this] (const ListCell& c, const juce::MouseEvent&) { handleClick (c); },
        [this] (const ListCell&, const juce::MouseEvent& e) { lastClickWasPopupMenu = isPopupClick (e.mods); });
    rewrap (spareShells[3], cell->onMouseEnter, [this] (const ListCell& c, const juce::MouseEvent&) {
        if (stateSource != nullptr)
            stateSource->cellMouseEntered (*this, c.getIndexPath().first, c.getIndexPath().second);
    });
    clearShells (spareShells);
    // The row may have been selected while it had no cell.
    if (isSelectedPath (cell->getIndexPath()))
        cell->setStateFlag (2, true);
    entry.height = cell->getCellHeight();
    // The rows not made yet are laid out at the new estimate: measured again after the layout.
    const auto section = (size_t) entry.path.first;
    // The first cell made in a section sets the estimate for its other rows. With a general
    // estimate of 40 and a first row of 56, the section's unmade rows change from 40 to 56 and the
    // cells below have to move.
    if (section < sectionHeights.size() && sectionHeights[section] < 0)
    {
        sectionHeights[section] = entry.height;
        estimatesChanged = estimatesChanged || entry.height != typicalHeight;
    }
    if (typicalHeight < 0)
    {
        typicalHeight = entry.height;
        estimatesChanged = true;
    }
    // Shown once placed (layoutEntries): moving a shown cell asks the window system whether
    // the window is minimised.
    cell->setVisible (false);
    content.addChildComponent (*cell);
    entry.cell = cell.get();
    madeCells.push_back (std::move (cell));
    madeEntries.push_back ((size_t) (&entry - entries.data()));
    return entry.cell;
}

// The counterpart for lists that make their headers near the view. The layout does not drop a
// header cell once it is made.
ListCell* NavigationList::makeHeaderCell (Entry& entry)
{
    auto cell = dataSource != nullptr ? dataSource->getSectionHeader (*this, (size_t) entry.path.first) : nullptr;
    if (cell == nullptr)
    {
        entry.absent = true;
        return nullptr;
    }
    // The cell may tell another path than the one assumed at the rebuild, and findEntry has to
    // find the header by it.
    entry.path = cell->getIndexPath();
    entry.height = cell->getCellHeight();
    if (headerHeight < 0)
    {
        headerHeight = entry.height;
        estimatesChanged = true;
    }
    content.addAndMakeVisible (*cell);
    entry.cell = cell.get();
    madeCells.push_back (std::move (cell));
    madeEntries.push_back ((size_t) (&entry - entries.data()));
    return entry.cell;
}

// From exact to rough: the entry's own height, for a header the first made header's height, for a
// row its section's estimate and then the list's. Negative when nothing is known yet.
int NavigationList::estimateHeight (const Entry& entry) const
{
    if (entry.height >= 0)
        return entry.height;
    if (entry.header)
        return headerHeight;
    const auto section = (size_t) entry.path.first;
    return section < sectionHeights.size() && sectionHeights[section] >= 0 ? sectionHeights[section] : typicalHeight;
}

int NavigationList::spacingBefore (const Entry& entry) const
{
    // The made cell's own path decides whether it is spaced as a header; before there is a cell,
    // the entry does.
    if (entry.cell != nullptr)
        return entry.cell->getIndexPath().second == none ? sectionSpacing : 0;
    return entry.header ? sectionSpacing : 0;
}

void NavigationList::measureEntries()
{
    // A buffer kept between calls, so that measuring does not allocate each time.
    auto& heights = scratchHeights;
    heights.assign (entries.size(), 0);
    unknownHeights = 0;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        if (entry.absent)
            continue;
        if (! entry.header && entry.cell == nullptr)
        {
            // As estimateHeight tells, in short.
            const auto section = (size_t) entry.path.first;
            const int height = entry.height >= 0 ? entry.height
                               : section < sectionHeights.size() && sectionHeights[section] >= 0 ? sectionHeights[section] : typicalHeight;
            if (height < 0)
                ++unknownHeights;
            heights[i] = height;
            continue;
        }
        // A height here includes the spacing above, so the offsets give an entry's top before its
        // spacing.
        const int height = entry.header && entry.cell != nullptr ? entry.cell->getCellHeight() : estimateHeight (entry);
        if (height < 0)
            ++unknownHeights;
        else
            heights[i] = spacingBefore (entry) + height;
    }
    offsets.assign (heights);
    // Lets layoutEntries notice that the spacing has changed and the table no longer fits.
    measuredSpacing = sectionSpacing;
}

// Returns the height of the whole content with the top padding. A pinned entry gets its cell, and
// keeps it during this pass, wherever it lies.
int NavigationList::layoutEntries (const Entry* pinned)
{
    const juce::ScopedValueSetter<bool> busy (layingOut, true);
    const int viewHeight = getHeight();
    const int viewTop = viewport.getViewPositionY();
    // A list without a height has no window. It then makes every row, unless it was told to wait
    // for a size.
    const bool everything = viewHeight <= 0 && ! rowsOnlyOnceSized;
    // One view above and one below the visible part: scrolled to 1000 in a view of 600, from 400
    // to 2200.
    const int windowTop = viewTop - viewHeight, windowBottom = viewTop + 2 * viewHeight;
    const auto numEntries = entries.size();
    // Every entry is looked at, from the top, and measured at the end, when the offsets are not
    // known yet or some entry's height is not.
    const bool whole = everything || unknownHeights > 0 || offsets.size() != numEntries || measuredSpacing != sectionSpacing;
    estimatesChanged = false;

    // Places the entry whose top is y, makes or drops its cell as the window asks; returns the
    // entry's bottom.
    const auto place = [&] (size_t index, int y) {
        auto& entry = entries[index];
        const int top = y;
        const auto finish = [&] (int bottom) {
            // A negative spacing could put the bottom above the top; an entry takes no less than
            // zero height.
            bottom = juce::jmax (bottom, top);
            if (! whole)
                offsets.setHeight (index, bottom - top);
            return bottom;
        };
        // Most often: a row not made, and not near the window, or a row made before that stays
        // where it is.
        if (entry.cell == nullptr && ! entry.header && ! everything && &entry != pinned)
        {
            if (entry.absent)
                return y;
            const int height = estimateHeight (entry);
            // An unknown height falls through to the code below, which makes the cell to learn it.
            if (height >= 0 && ! (y + juce::jmax (height, 1) > windowTop && y < windowBottom))
                return finish (y + height);
        }
        if (auto* cell = entry.cell; cell != nullptr && ! entry.header && entry.height >= 0 && ! everything && &entry != pinned)
        {
            const int cellTop = y + (cell->getIndexPath().second == none ? sectionSpacing : 0);
            if (cellTop + juce::jmax (entry.height, 1) > windowTop && cellTop < windowBottom)
            {
                // Compared first, so that a scroll that leaves the cell in place does not touch
                // the component.
                if (cell->getY() != cellTop || cell->getX() != 0 || cell->getWidth() != cell->getCellWidth() || cell->getHeight() != cell->getCellHeight())
                    cell->setBounds (0, cellTop, cell->getCellWidth(), cell->getCellHeight());
                return finish (cellTop + entry.height);
            }
        }
        if (entry.header && entry.cell == nullptr)
        {
            // A header made only near the view: laid out at the first made header's height.
            if (entry.absent)
                return finish (y);
            const int height = estimateHeight (entry);
            const int headerTop = y + sectionSpacing;
            // Near the window, pinned, or of unknown height: the first header has to be made to
            // learn what the others will probably measure.
            const bool near = everything || &entry == pinned || height < 0 || (headerTop + juce::jmax (height, 1) > windowTop && headerTop < windowBottom);
            if (! near)
                return finish (headerTop + height);
            quietContent();
            if (makeHeaderCell (entry) == nullptr)
                return finish (y);
        }
        // Header cells that exist are placed and kept, near the window or not.
        if (entry.header)
        {
            y += spacingBefore (entry);
            entry.cell->setBounds (0, y, entry.cell->getCellWidth(), entry.cell->getCellHeight());
            return finish (y + entry.cell->getCellHeight());
        }
        if (entry.absent)
            return finish (y);
        int height = estimateHeight (entry);
        const bool near = everything || &entry == pinned || height < 0 || (y + juce::jmax (height, 1) > windowTop && y < windowBottom);
        ListCell* made = nullptr;
        if (near && entry.cell == nullptr)
        {
            quietContent();
            if ((made = makeRowCell (entry)) == nullptr)
                return finish (y);
            // The real height replaces the estimate that brought the row here.
            height = entry.height;
        }
        y += spacingBefore (entry);
        // A cell the mouse is pressing or that has the keyboard focus stays until it is let go.
        const bool keep = everything || &entry == pinned || (y + juce::jmax (height, 1) > windowTop && y < windowBottom)
                          || (entry.cell != nullptr && (entry.cell->isMouseButtonDown (true) || entry.cell->hasKeyboardFocus (true)));
        if (! keep && entry.cell != nullptr)
        {
            quietContent();
            // A cell made before may be kept for another row; any other is deleted below.
            const auto at = std::lower_bound (cellEntries.begin(), cellEntries.end(), index);
            // The search finds cells that existed before this pass. A spare moves out and leaves
            // an empty place, which is closed at the end.
            if (at != cellEntries.end() && *at == index)
                if (auto& owner = cells[(size_t) (at - cellEntries.begin())]; owner.get() == entry.cell)
                    keepSpareCell (owner, viewHeight, height, true);
            // Giving up the pointer is what marks the cell as gone: isGone compares it with the
            // owner below.
            entry.cell = nullptr;
        }
        if (entry.cell != nullptr)
            entry.cell->setBounds (0, y, entry.cell->getCellWidth(), entry.cell->getCellHeight());
        // Shown after its bounds have been set.
        if (made != nullptr)
            made->setVisible (true);
        return finish (y + height);
    };

    // In entry order: the cells made before and the pinned entry above the window, the
    // entries near the window, and the cells and pinned entry below it.
    auto pinnedIndex = pinned != nullptr ? (size_t) (pinned - entries.data()) : numEntries;
    size_t nextCell = 0;
    const auto placeMadeBefore = [&] (size_t end) {
        placeRowsMadeBefore (end, cellEntries, nextCell, pinnedIndex, numEntries,
                             [&] (size_t index) { place (index, topSpace + offsets.getTop (index)); });
    };
    const auto first = whole ? (size_t) 0 : offsets.findRowEndingAfter (windowTop - 1 - topSpace);
    placeMadeBefore (first);
    auto index = first;
    // With a negative spacing a header lies above its entry's top, so the walk goes that much
    // further: a spacing of -10 ends it 10 below the window.
    const int end = windowBottom - juce::jmin (sectionSpacing, 0);
    for (int y = topSpace + offsets.getTop (first); index < numEntries && (whole || y < end); ++index)
        y = place (index, y);
    // Passes over the cells the loop has just placed, as in CollapsableList::layoutRows.
    while (nextCell < cellEntries.size() && cellEntries[nextCell] < index)
        ++nextCell;
    if (pinnedIndex < index)
        pinnedIndex = numEntries;
    placeMadeBefore (numEntries);

    // A row made with a height other than the estimate changes the estimate of its section.
    if (estimatesChanged || whole)
        measureEntries();

    // The cells in list order: headers and made rows, old and new. The layout visits the
    // entries in their order, so the new ones are in order too.
    const auto isGone = [this] (const std::unique_ptr<ListCell>& cell, size_t entryIndex) {
        if (cell == nullptr)
            return true;
        if (entries[entryIndex].cell == cell.get())
            return false;
        content.removeChildComponent (cell.get());
        return true;
    };
    // Closes the empty places and removes the cells that their entries gave up, keeping
    // cellEntries in step.
    size_t kept = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        if (! isGone (cells[i], cellEntries[i]))
        {
            if (kept != i)
            {
                cells[kept] = std::move (cells[i]);
                cellEntries[kept] = cellEntries[i];
            }
            ++kept;
        }
    cells.resize (kept);
    cellEntries.resize (kept);
    for (size_t i = 0; i < madeCells.size(); ++i)
        if (! isGone (madeCells[i], madeEntries[i]))
        {
            cells.push_back (std::move (madeCells[i]));
            cellEntries.push_back (madeEntries[i]);
        }
    // Needed when entries above the older cells were made, as after scrolling up; otherwise adding
    // at the end has kept the order.
    if (kept > 0 && kept < cells.size() && cellEntries[kept - 1] > cellEntries[kept])
    {
        auto& order = scratchEntries;
        order.resize (cells.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::inplace_merge (order.begin(), order.begin() + (std::ptrdiff_t) kept, order.end(),
                            [this] (size_t x, size_t y) { return cellEntries[x] < cellEntries[y]; });
        auto& sorted = scratchCells;
        sorted.resize (cells.size());
        std::vector<size_t> sortedEntries (cells.size());
        for (size_t i = 0; i < order.size(); ++i)
        {
            sorted[i] = std::move (cells[order[i]]);
            sortedEntries[i] = cellEntries[order[i]];
        }
        // The swap keeps the buffer's memory for the next time. What it holds afterwards are
        // moved-from, empty pointers.
        std::swap (cells, sorted);
        cellEntries = std::move (sortedEntries);
        sorted.clear();
    }
    madeCells.clear();
    madeEntries.clear();
    // Cells placed earlier in the pass used the old estimates, so their tops are taken from the
    // table measured just above.
    if (estimatesChanged)
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i]->setTopLeftPosition (0, topSpace + offsets.getTop (cellEntries[i]) + spacingBefore (entries[cellEntries[i]]));
    unquietContent();
    return topSpace + offsets.getTotal();
}

void NavigationList::clear()
{
    List::clear();
    // The entries point to cells that were just deleted and must not outlive them.
    entries.clear();
    sectionHeights.clear();
    sectionStarts.clear();
    madeCells.clear();
    madeEntries.clear();
    cellEntries.clear();
    offsets.clear();
    unknownHeights = 0;
    typicalHeight = -1;
    headerHeight = -1;
}

NavigationList::Entry* NavigationList::findEntry (const IndexPath& path)
{
    // Where a section's header and rows were put at the rebuild; else (a header whose cell
    // tells another path) by looking.
    if (path.first >= 0 && (size_t) path.first < sectionStarts.size() && path.second >= none)
    {
        const auto start = sectionStarts[(size_t) path.first];
        const auto end = (size_t) path.first + 1 < sectionStarts.size() ? sectionStarts[(size_t) path.first + 1] : entries.size();
        const bool hasHeader = start < end && entries[start].header;
        // For a section that starts at 10 and has a header, row 3 is at 10 + 1 + 3 = 14, and the
        // header itself at 10.
        const auto at = path.second == none ? start : start + (hasHeader ? 1u : 0u) + (size_t) path.second;
        // The place is a guess until the path there agrees; otherwise the search below decides.
        if (at < end && entries[at].path == path)
            return &entries[at];
    }
    for (auto& entry : entries)
        if (entry.path == path)
            return &entry;
    return nullptr;
}

// Runs a layout when the cell does not exist yet. Null for an unknown path, a row without a cell,
// or a call from inside a layout. A cell far from the view may go at the next layout, so callers
// use it at once.
ListCell* NavigationList::findOrMakeCell (const IndexPath& path)
{
    if (auto* cell = findCell (path))
        return cell;
    auto* entry = findEntry (path);
    if (entry == nullptr || entry->absent || layingOut)
        return nullptr;
    const auto height = layoutEntries (entry);
    content.setSize (content.getWidth(), juce::jmax (height, 0));
    // Read after the resize, because that can start another layout.
    return entry->cell;
}

void NavigationList::handleClick (const ListCell& cell)
{
    // The end of a drag that scrolled the list is not a click.
    if (viewport.getScrollOnDragMode() != juce::Viewport::ScrollOnDragMode::never && viewport.isCurrentlyScrollingOnDrag())
        return;
    activate (cell.getIndexPath(), cell.isSelected());
}

void NavigationList::activate (const IndexPath& path, bool selected)
{
    // The flag swallows one activation and resets itself.
    if (ignoreNextClick)
    {
        ignoreNextClick = false;
        return;
    }
    cursor = path;
    if (stateSource == nullptr)
        return;
    if (collapsable)
    {
        // In a collapsable list a click on the selected cell turns the collapsed state round and
        // is not reported as a click.
        if (selected)
        {
            if (collapsed)
                stateSource->expandRequested (*this);
            else
                stateSource->collapseRequested (*this);
            return;
        }
        // The state source hears of the coming selection before it is asked to collapse, and of
        // the click after that.
        stateSource->cellWillBeSelected (*this, path.first, path.second);
        if (! collapsed)
            stateSource->collapseRequested (*this);
    }
    stateSource->cellClicked (*this, path.first, path.second);
}

void NavigationList::setSelectedIndexPath (juce::int64 section, juce::int64 row)
{
    // A row of -1 with a real section is a header's path, so both parts have to be -1 to clear.
    if (section == none && row == none)
        setSelectedIndexPaths ({});
    else
        setSelectedIndexPaths ({ IndexPath { section, row } });
}

void NavigationList::setSelectedIndexPaths (const std::vector<IndexPath>& paths)
{
    // Just cells that exist need clearing; a row made later looks up the selection in makeRowCell.
    for (const auto& old : selection)
        if (old != IndexPath {})
            if (auto* cell = findCell (old); cell != nullptr && cell->isSelected())
                cell->setStateFlag (2, false);
    if (! selection.empty() && detailComponent != nullptr)
    {
        removeChildComponent (detailComponent.get());
        detailComponent.reset();
    }
    selection = paths;
    // Without multiple selection the first path wins.
    if (! multipleSelection && selection.size() > 1)
        selection.resize (1);
    if (! selection.empty())
    {
        for (auto& cell : cells)
            if (isSelectedPath (cell->getIndexPath()) && ! cell->isSelected())
                cell->setStateFlag (2, true);
        if (dataSource != nullptr)
            if (auto detail = dataSource->createDetailComponent (*this, selection.front().first, selection.front().second))
            {
                addAndMakeVisible (*detail);
                // The detail component stands to the right of the list and is as wide as the list
                // can grow or shrink.
                detail->setBounds (currentWidth, 0, widthSpan, getHeight());
                detailComponent = std::move (detail);
            }
    }
    else if (collapsed)
    {
        // With nothing selected a collapsed list opens at once, by the same hooks as setCollapsed.
        collapsedWillChange (false);
        collapsed = false;
        collapsedDidChange (false);
    }
}

void NavigationList::collapsedDidChange (bool animated)
{
    if (collapsable)
    {
        finishAnimation();
        // When an animation starts, its steps set the width; otherwise the final width is set
        // here.
        if (animated && runAnimation())
            return;
        currentWidth = collapsed ? minimumWidth : maximumWidth;
    }
    else
    {
        currentWidth = maximumWidth;
    }
    resized();
}

void NavigationList::widthChanged()
{
    // The way the animation covers between the two widths, and also the detail component's width.
    widthSpan = maximumWidth - minimumWidth;
    currentWidth = maximumWidth;
    resized();
}

void NavigationList::setMinimumWidth (int width)
{
    if (width == minimumWidth)
        return;
    minimumWidth = width;
    widthChanged();
}

void NavigationList::setMaximumWidth (int width)
{
    if (width == maximumWidth)
        return;
    maximumWidth = width;
    widthChanged();
}

// Changes both limits with one layout, where the two separate setters would run two.
void NavigationList::setWidthRange (int minimum, int maximum)
{
    if (minimum == minimumWidth && maximum == maximumWidth)
        return;
    minimumWidth = minimum;
    maximumWidth = maximum;
    widthChanged();
}

void NavigationList::setTopPadding (int padding)
{
    if (padding == topSpace)
        return;
    // The padding is not part of the offsets, so the table stays valid.
    topSpace = padding;
    resized();
}

void NavigationList::setSectionSpacing (int spacing)
{
    if (spacing == sectionSpacing)
        return;
    // The layout sees that this differs from measuredSpacing and measures every entry again.
    sectionSpacing = spacing;
    resized();
}

void NavigationList::setCollapsable (bool value)
{
    if (collapsable == value)
        return;
    collapsable = value;
    rebuild();
}

void NavigationList::releaseKeptCell()
{
    if (keptCell != nullptr)
        removeChildComponent (keptCell.get());
    keptCell.reset();
    keptCellPath = {};
}

void NavigationList::setScrollBarsShown (bool vertical, bool horizontal)
{
    horizontalAllowed = horizontal;
    // The third argument lets the list scroll up and down even without a vertical bar.
    viewport.setScrollBarsShown (vertical, horizontal, true, false);
}

void NavigationList::setScrollBarsKeptVisible (bool vertical, bool horizontal)
{
    keepVerticalVisible = vertical;
    keepHorizontalVisible = horizontal;
    updateScrollBarVisibility();
}

void NavigationList::updateScrollBarVisibility()
{
    const bool over = isMouseOverOrDragging (true);
    // A bar must be allowed, and then appears while the mouse is over the list or when it is to be
    // kept visible.
    viewport.getVerticalScrollBar().setVisible (viewport.isVerticalScrollBarShown() && (over || keepVerticalVisible));
    viewport.getHorizontalScrollBar().setVisible (viewport.isHorizontalScrollBarShown() && (over || keepHorizontalVisible));
}

void NavigationList::setScrollBarThickness (int thickness) { viewport.setScrollBarThickness (thickness); }

void NavigationList::setScrollOnDragEnabled (bool enabled)
{
    viewport.setScrollOnDragMode (enabled ? juce::Viewport::ScrollOnDragMode::all : juce::Viewport::ScrollOnDragMode::never);
}

void NavigationList::resized()
{
    // Resizing content and viewport may move the view; the position is put back below.
    const auto position = viewport.getViewPosition();
    const int y = layoutEntries (nullptr);
    content.setSize (juce::jmax ((int) currentWidth, 0), juce::jmax (y, 0));
    // With horizontal scrolling the viewport fills the list and a wider content can scroll in it.
    // Otherwise it is exactly as wide as the content, which leaves room for the detail component.
    if (horizontalAllowed)
        viewport.setBounds (getLocalBounds());
    else
        viewport.setBounds (0, 0, content.getWidth(), getHeight());
    viewport.setViewPosition (position);
    if (detailComponent != nullptr)
        detailComponent->setBounds (currentWidth, 0, widthSpan, getHeight());
    updateScrollBarVisibility();
}

void NavigationList::mouseEnter (const juce::MouseEvent&)
{
    if (viewport.isVerticalScrollBarShown())
        viewport.getVerticalScrollBar().setVisible (true);
    if (viewport.isHorizontalScrollBarShown())
        viewport.getHorizontalScrollBar().setVisible (true);
}

void NavigationList::mouseExit (const juce::MouseEvent&)
{
    if (viewport.isVerticalScrollBarShown() && ! keepVerticalVisible)
        viewport.getVerticalScrollBar().setVisible (false);
    if (viewport.isHorizontalScrollBarShown() && ! keepHorizontalVisible)
        viewport.getHorizontalScrollBar().setVisible (false);
}

// Called when the view scrolls: first makes and drops rows for the new window, then tells the
// state source which cells are at the top, middle and bottom.
void NavigationList::visibleAreaChanged (Viewport&, const juce::Rectangle<int>& area)
{
    // A layout can itself cause this call and must not be started again from within.
    if (! layingOut && ! entries.empty())
    {
        const auto height = layoutEntries (nullptr);
        // Resized just on a difference, since a resize can lead back here.
        if (content.getHeight() != juce::jmax (height, 0))
            content.setSize (content.getWidth(), juce::jmax (height, 0));
    }
    if (cells.empty() || stateSource == nullptr)
        return;
    // Gives the first cell that fits, or position 0 when none does. A search is needed because
    // `cells` also has those made above and below the view.
    const auto find = [this] (auto predicate) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (predicate (*cells[i]))
                return i;
        return (size_t) 0;
    };
    const auto first = find ([&] (const ListCell& c) { return c.getBottom() > area.getY(); });
    const auto last = find ([&] (const ListCell& c) { return c.getBottom() >= area.getBottom(); });
    const auto middle = find ([&] (const ListCell& c) { return c.getBottom() >= area.getY() + area.getHeight() / 2; });
    if (first >= cells.size() || last >= cells.size())
    {
        VELMO_LOG_ERROR ("Cells index out of bounds.");
        return;
    }
    stateSource->visibleRangeChanged (*this, cells[first]->getIndexPath(), cells[middle]->getIndexPath(), cells[last]->getIndexPath());
}

// Moves the path in place. With sections of 3 and 2 rows, down goes from {0, 2} to {1, 0} and from
// the very last {1, 1} round to {0, 0}; up goes from {1, 0} to {0, 2} and stays at {0, 0}.
bool NavigationList::step (IndexPath& path, bool down) const
{
    const auto numSections = (juce::int64) dataSource->getNumSections (*const_cast<NavigationList*> (this));
    auto rows = [this] (juce::int64 s) { return (juce::int64) dataSource->getNumRows (*const_cast<NavigationList*> (this), (size_t) s); };
    if (down)
    {
        if (path.second + 1 < rows (path.first))
            path.second++;
        else if (path.first + 1 < numSections)
            path = { path.first + 1, 0 };
        else
            path = { 0, 0 };
    }
    else
    {
        if (path.second > 0)
            path.second--;
        else if (path.first > 0)
            path = { path.first - 1, rows (path.first - 1) - 1 };
        else
            path = { 0, 0 };
    }
    return true;
}

bool NavigationList::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (stateSource == nullptr || dataSource == nullptr || ! dataSource->handlesKeyboardNavigation (*this))
        return false;
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::downKey || code == juce::KeyPress::upKey)
    {
        if (cells.empty())
            return false;
        const bool down = code == juce::KeyPress::downKey;
        (down ? extendUp : extendDown) = false;
        // Where to begin when the keyboard has not been used yet: the first selected row, or the
        // very first row.
        const IndexPath start = selection.empty() ? IndexPath { 0, 0 } : selection.front();
        IndexPath target = cursor != IndexPath {} ? cursor : start;
        // The first press of down lands on the starting row itself; any other press moves one step
        // from it.
        if (cursor != IndexPath {} || ! down)
        {
            if (cursor == IndexPath {} && ! down)
                target = start;
            if (! (target == IndexPath { 0, 0 } && ! down))
                step (target, down);
        }
        // When an earlier press with shift went the same way, the rows already selected are
        // skipped, so the selection grows at its edge.
        if ((down ? extendDown : extendUp) && isSelectedPath (target))
        {
            const auto numSections = (juce::int64) dataSource->getNumSections (*this);
            while (isSelectedPath (target))
            {
                const IndexPath before = target;
                // Stops at the last row, where step would go round to the first and the loop might
                // never find an end.
                if (down && target.first == numSections - 1 && target.second + 1 >= (juce::int64) dataSource->getNumRows (*this, (size_t) target.first))
                    break;
                if (! down && target == IndexPath { 0, 0 })
                    break;
                step (target, down);
                if (target == before)
                    break;
            }
        }
        // The target may lie outside the window, so its cell is made if need be.
        auto* cell = findOrMakeCell (target);
        if (cell == nullptr)
            return false;
        // The focus also holds the cell: a layout does not drop a row that has it.
        cell->grabKeyboardFocus();
        const bool shift = key.getModifiers().isShiftDown();
        (down ? extendDown : extendUp) = shift && ! isSelectedPath (target);
        const auto old = cursor;
        // The selection is not changed here; the state source gets the new and the old position
        // and decides.
        stateSource->selectionMovedByKeyboard (*this, target, old, shift);
        scrollToIndexPath (target.first, target.second);
        // Stored after the call, so during it `cursor` is still the old position.
        cursor = target;
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        // Works on the cell that has the focus, which the arrow keys gave it. The key is still
        // reported as not used.
        if (auto* cell = dynamic_cast<ListCell*> (juce::Component::getCurrentlyFocusedComponent()))
            activate (cell->getIndexPath(), cell->isSelected());
        return false;
    }
    if (code == juce::KeyPress::rightKey)
    {
        if (detailComponent != nullptr)
        {
            detailComponent->grabKeyboardFocus();
            return true;
        }
        return false;
    }
    // Clears the selection, which also closes the detail component and expands a collapsed list.
    if (code == juce::KeyPress::leftKey)
        setSelectedIndexPaths ({});
    return false;
}

void NavigationList::scrollToIndexPath (juce::int64 section, juce::int64 row)
{
    auto* cell = findOrMakeCell ({ section, row });
    if (cell == nullptr)
    {
        VELMO_LOG_ERROR ("Could not find cell for index path.");
        return;
    }
    const auto area = viewport.getViewArea();
    // Cell and view area are both in content coordinates. A cell above the view is aligned with
    // its top, one below it with its bottom, and one fully in view does not scroll.
    if (cell->getY() < area.getY())
        viewport.setViewPosition (area.getX(), cell->getY());
    else if (cell->getBottom() > area.getBottom())
        viewport.setViewPosition (area.getX(), cell->getBottom() - area.getHeight());
}

juce::Point<int> NavigationList::getCellPosition (juce::int64 section, juce::int64 row) const
{
    // Although const, this may make the cell and run a layout, because a row without a cell has
    // just an estimated place. A y of -1 tells that there is no such cell.
    if (auto* cell = const_cast<NavigationList*> (this)->findOrMakeCell ({ section, row }))
        return { 0, cell->getY() };
    VELMO_LOG_ERROR ("Could not find cell for index path");
    return { 0, -1 };
}
} // namespace velmo::layout
