#include "velmo_layout/List.h"
#include "velmo_layout/PopupClick.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"

#include <cmath>
#include <unordered_map>

namespace velmo::layout
{
namespace
{
constexpr float halfPi = 1.5707964f;
/** What a collapsable list makes at a rebuild before it knows what is shown: about a screen. */
constexpr int initialSpan = 1080;
constexpr juce::int64 none = -1;

bool isReturnKey (const juce::KeyPress& key) { return key.getKeyCode() == 13 || key.getKeyCode() == juce::KeyPress::returnKey; }

/** A list's handling of a cell's mouse callback around the callback the data source gave
    the cell, which runs in between; kept apart so that a refilled cell gets the data source's
    callback back. */
struct JoinedCallback
{
    ListCell::MouseCallback before, own, after;

    void operator() (const ListCell& cell, const juce::MouseEvent& e) const
    {
        if (before)
            before (cell, e);
        if (own)
            own (cell, e);
        after (cell, e);
    }
};

ListCell::MouseCallback wrapped (ListCell::MouseCallback previous, ListCell::MouseCallback after, ListCell::MouseCallback before = {})
{
    return JoinedCallback { std::move (before), std::move (previous), std::move (after) };
}

/** The callback the data source gave the cell, without the list's handling. */
void unwrap (ListCell::MouseCallback& callback)
{
    if (auto* joined = callback.target<JoinedCallback>())
    {
        auto own = std::move (joined->own);
        callback = std::move (own);
    }
}

/** The cell shows a state, the mouse or keyboard holds it, or a click on it is pending. */
bool isHeld (const ListCell& cell)
{
    if (cell.isSelected() || cell.isMarked() || cell.isHighlighted() || cell.isPressed() || cell.hasPendingClick()
        || cell.isMouseButtonDown (true) || cell.hasKeyboardFocus (true))
        return true;
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (auto* under = source.getComponentUnderMouse(); under != nullptr && (under == &cell || cell.isParentOf (under)))
            return true;
    return false;
}
} // namespace

//==============================================================================
void List::ContentComponent::childBoundsChanged (juce::Component* child)
{
    if (dynamic_cast<List*> (child) != nullptr && callback)
        callback();
}

List::List (AnimationManager& manager, size_t index) : animationManager (manager), listIndex (index)
{
    setColour (backgroundColourId, juce::Colours::transparentBlack);
    setColour (lineColourId, juce::Colours::transparentBlack);
}

List::~List()
{
    animationsEnabled = false;
    finishAnimation();
}

void List::finishAnimation()
{
    if (auto animation = std::move (currentAnimation))
        animation->finish();
}

void List::clear()
{
    finishAnimation();
    if (header != nullptr)
        removeChildComponent (header.get());
    header.reset();
    if (subheader != nullptr && subheader->getParentComponent() != nullptr)
        subheader->getParentComponent()->removeChildComponent (subheader.get());
    subheader.reset();
    content.callback = nullptr;
    content.removeAllChildren();
    for (auto* v : { &cells, &separators, &spareCells })
        while (! v->empty())
            v->pop_back();
    refill = Refill::unknown;
    while (! sublists.empty())
        sublists.pop_back();
}

bool List::keepSpareCell (std::unique_ptr<ListCell>& cell, int viewHeight, int rowHeight)
{
    if (cell == nullptr || refill == Refill::refused || isHeld (*cell))
        return false;
    const auto bound = refill == Refill::unknown ? (size_t) 1 : (size_t) juce::jmax (1, viewHeight / juce::jmax (rowHeight, 1) + 1);
    if (spareCells.size() >= bound)
        return false;
    cell->setVisible (false);
    spareCells.push_back (std::move (cell));
    return true;
}

std::unique_ptr<ListCell> List::takeSpareCell (const IndexPath& path, const std::function<bool (ListCell&)>& refresh)
{
    if (spareCells.empty())
        return {};
    auto cell = std::move (spareCells.back());
    spareCells.pop_back();
    // What a new cell starts with; the data source sets the rest as getCell would.
    for (auto* callback : { &cell->onMouseDown, &cell->onClick, &cell->onDoubleClick, &cell->onMouseEnter })
        unwrap (*callback);
    cell->setIndexPath (path);
    cell->setStateFlag (0, true);
    cell->setStateFlag (1, false);
    cell->setStateFlag (2, false);
    cell->setMarked (false);
    cell->separatorBefore = false;
    cell->separatorText = {};
    cell->separatorIconName = {};
    if (refresh (*cell))
    {
        refill = Refill::accepted;
        return cell;
    }
    content.removeChildComponent (cell.get());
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
    finishAnimation();
    animationFactory = std::move (factory);
}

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
    setAnimationFactory ([this]() -> std::shared_ptr<Animation> {
        return std::make_shared<VariantAnimation<float>> (
            "collapsableListAlphaAnimation", juce::Range<float> (0.0f, 1.0f), 200.0, Animation::easeInSine,
            [this] (float p) { applyShown (collapsed ? 1.0f - p : p); },
            [this] {
                if (! animationsEnabled)
                    return;
                applyShown (collapsed ? 0.0f : 1.0f);
                updateHeight();
            });
    });
}

CollapsableList::~CollapsableList()
{
    animationsEnabled = false;
    finishAnimation();
}

void CollapsableList::applyShown (float shown)
{
    if (auto* h = dynamic_cast<ListCell*> (header.get()))
        h->setArrowRotation (halfPi * shown);
    content.setAlpha (shown);
}

void CollapsableList::clear()
{
    List::clear();
    headerHeight = 0;
    contentHeight = 0;
    fixedHeight = 0;
    rowsHeight = 0;
    typicalHeight = -1;
    rows.clear();
    absentRows = 0;
    cellRows.clear();
    separatorRows.clear();
    setSize (0, 0);
}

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

void CollapsableList::rebuild()
{
    clear();
    if (dataSource == nullptr || stateSource == nullptr)
        return;
    int width = 0;
    if (auto cell = dataSource->getHeaderCell (*this))
    {
        headerHeight = cell->getCellHeight();
        width = cell->getCellWidth();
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
        contentHeight += sub->getHeight();
        content.addAndMakeVisible (*sub);
        subheader = std::move (sub);
    }
    const auto numSublists = dataSource->getNumSublists (*this);
    for (size_t i = 0; i < numSublists; ++i)
    {
        auto sub = dataSource->createSublist (*this, i);
        if (sub == nullptr)
            continue;
        width = juce::jmax (width, sub->getWidth());
        contentHeight += sub->getHeight();
        sub->setParentList (this);
        sub->setCollapsed (dataSource->isSublistCollapsed (*this, i), false);
        content.addAndMakeVisible (*sub);
        sublists.push_back (std::move (sub));
    }
    if (! sublists.empty())
        content.callback = [this] { resized(); };
    const auto n = dataSource->getNumCells (*this);
    if (n >= 2)
        dataSource->willCreateCells (*this);
    fixedHeight = contentHeight;
    rows.assign (n, {});
    alternateModeSinceRebuild = false;
    // The first rows, or those near the view when the list is already in a multi list.
    juce::Range<int> window;
    if (findWindow (window) != Window::known)
        window = { 0, initialSpan };
    int y = fixedHeight;
    for (size_t i = 0; i < n && y < window.getEnd(); ++i)
    {
        auto* cell = makeRowCell (i);
        if (cell == nullptr)
            continue;
        width = juce::jmax (width, cell->getCellWidth());
        if (rows[i].separator != nullptr)
            width = juce::jmax (width, 256);
        y += cell->getCellHeight() + (rows[i].separator != nullptr ? rows[i].separator->getCellHeight() : 0);
    }
    rowsHeight = 0;
    for (size_t i = 0; i < n; ++i)
        if (! rows[i].absent)
            rowsHeight += rows[i].cell != nullptr ? rows[i].cell->getCellHeight() + (rows[i].separator != nullptr ? rows[i].separator->getCellHeight() : 0)
                                                  : juce::jmax (typicalHeight, 0);
    contentHeight = fixedHeight + rowsHeight;
    setSize (width, headerHeight);
    applyShown (collapsed ? 0.0f : 1.0f);
    updateCurrentCell();
}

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
        const juce::ScopedValueSetter<std::function<void()>> quiet (content.callback, nullptr);
        for (auto& sub : sublists)
        {
            sub->setBounds (0, y, w, sub->getHeight());
            y += sub->getHeight();
        }
    }
    if (! layingOut)
    {
        rowsHeight = layoutRows (y);
        contentHeight = fixedHeight + rowsHeight;
    }
    content.setBounds (0, headerHeight, w, juce::jmax (0, getHeight() - headerHeight));
    updateHeight();
}

ListCell* CollapsableList::makeRowCell (size_t row)
{
    auto& entry = rows[row];
    if (entry.cell != nullptr || entry.absent)
        return entry.cell;
    std::unique_ptr<ListCell> cell;
    if (dataSource != nullptr && stateSource != nullptr)
    {
        const IndexPath path { (juce::int64) listIndex, (juce::int64) row };
        cell = takeSpareCell (path, [this, &path] (ListCell& spare) { return dataSource->refreshCell (*this, spare, path); });
        if (cell == nullptr)
            cell = dataSource->getCell (*this, path);
    }
    if (cell == nullptr)
    {
        entry.absent = true;
        ++absentRows;
        return nullptr;
    }
    cell->onClick = wrapped (std::move (cell->onClick), [this] (const ListCell& c, const juce::MouseEvent&) {
        if (! c.isDragInProgress())
            stateSource->cellActivated (*this, c.getIndexPath().first, c.getIndexPath().second, false);
    });
    cell->onDoubleClick = wrapped (std::move (cell->onDoubleClick), [this] (const ListCell& c, const juce::MouseEvent&) {
        stateSource->cellActivated (*this, c.getIndexPath().first, c.getIndexPath().second, true);
    });
    cell->onMouseEnter = wrapped (std::move (cell->onMouseEnter), [this] (const ListCell& c, const juce::MouseEvent&) {
        stateSource->cellMouseEntered (*this, c.getIndexPath().first, c.getIndexPath().second);
    });
    cell->onKeyPressed = returnKeyHandler();
    // As the list's mode change would have set it on a cell made at the rebuild.
    if (alternateModeSinceRebuild && cell->alternateMode != alternateMode)
    {
        cell->alternateMode = alternateMode;
        cell->alternateModeChanged();
    }
    // Cells and separators stay in row order.
    const auto cellAt = (size_t) (std::lower_bound (cellRows.begin(), cellRows.end(), row) - cellRows.begin());
    const auto separatorAt = (size_t) (std::lower_bound (separatorRows.begin(), separatorRows.end(), row) - separatorRows.begin());
    content.addAndMakeVisible (*cell);
    if (cell->separatorBefore)
    {
        auto separator = std::make_unique<SeparatorCell> (cell->getIndexPath(), 256, 48);
        separator->setContentOffset (18, 4);
        separator->setInterceptsMouseClicks (false, false);
        separator->getLabel().setText (cell->separatorText, juce::dontSendNotification);
        if (cell->separatorIconName.isNotEmpty())
            separator->setIcon (getDrawable (cell->separatorIconName), 20, 20);
        content.addAndMakeVisible (*separator);
        entry.separator = separator.get();
        separators.insert (separators.begin() + (std::ptrdiff_t) separatorAt, std::move (separator));
        separatorRows.insert (separatorRows.begin() + (std::ptrdiff_t) separatorAt, row);
    }
    if (typicalHeight < 0)
        typicalHeight = cell->getCellHeight();
    entry.cell = cell.get();
    cells.insert (cells.begin() + (std::ptrdiff_t) cellAt, std::move (cell));
    cellRows.insert (cellRows.begin() + (std::ptrdiff_t) cellAt, row);
    if (currentIndex != (size_t) -1 && rowOfIndex (currentIndex) == row)
    {
        if (markingMode)
            entry.cell->setMarked (true);
        else
            entry.cell->setStateFlag (2, true);
    }
    return entry.cell;
}

void CollapsableList::dropRowCell (size_t row, int viewHeight)
{
    auto& entry = rows[row];
    const auto drop = [this, row, viewHeight] (std::vector<std::unique_ptr<ListCell>>& list, std::vector<size_t>& listRows, bool spare) {
        const auto at = std::lower_bound (listRows.begin(), listRows.end(), row);
        if (at == listRows.end() || *at != row)
            return;
        const auto index = at - listRows.begin();
        auto cell = std::move (list[(size_t) index]);
        list.erase (list.begin() + index);
        listRows.erase (at);
        if (! spare || ! keepSpareCell (cell, viewHeight, typicalHeight))
            content.removeChildComponent (cell.get());
    };
    drop (cells, cellRows, true);
    drop (separators, separatorRows, false);
    entry.cell = nullptr;
    entry.separator = nullptr;
}

CollapsableList::Window CollapsableList::findWindow (juce::Range<int>& window) const
{
    // The multi list at the top of the chain of parent lists, if the list is shown in it.
    const List* top = getParentList();
    while (top != nullptr && dynamic_cast<const CollapsableList*> (top) != nullptr)
        top = top->getParentList();
    auto* multi = dynamic_cast<const MultiList*> (top);
    if (multi == nullptr)
    {
        // Shown somewhere else: every row; not placed anywhere yet (the list alone, or inside
        // a list that is not placed): nothing is known.
        const juce::Component* outermost = this;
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
    if (viewHeight <= 0)
        return Window::unknown;
    const juce::Rectangle<int> area (0, -multiContent.getY(), 1, viewHeight);
    const auto contentTop = multiContent.getLocalPoint (&content, juce::Point<int>()).y;
    window = { area.getY() - area.getHeight() - contentTop, area.getBottom() + area.getHeight() - contentTop };
    return Window::known;
}

int CollapsableList::layoutRows (int y)
{
    const juce::ScopedValueSetter<bool> busy (layingOut, true);
    juce::Range<int> window;
    const auto found = findWindow (window);
    const bool windowed = found != Window::everything;
    const bool unknown = found == Window::unknown;
    const int start = y;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        auto& entry = rows[r];
        if (entry.absent)
            continue;
        int height = entry.cell != nullptr ? entry.cell->getCellHeight() + (entry.separator != nullptr ? entry.separator->getCellHeight() : 0)
                                           : typicalHeight;
        const bool near = ! windowed || (! unknown && (height < 0 || (y + juce::jmax (height, 1) > window.getStart() && y < window.getEnd())));
        const bool far = windowed && ! unknown && ! near;
        if (near && entry.cell == nullptr)
        {
            if (makeRowCell (r) == nullptr)
                continue;
            height = entry.cell->getCellHeight() + (entry.separator != nullptr ? entry.separator->getCellHeight() : 0);
        }
        if (far && entry.cell != nullptr && r != pinnedRow)
        {
            // A cell that shows a state or that the mouse or keyboard holds stays.
            auto* c = entry.cell;
            if (! c->isSelected() && ! c->isMarked() && ! c->isMouseButtonDown (true) && ! c->hasKeyboardFocus (true))
                dropRowCell (r, window.getLength() / 3);
        }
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
        y += juce::jmax (height, 0);
    }
    return y - start;
}

void CollapsableList::parentHierarchyChanged()
{
    // Put somewhere to be shown: the rows a layout makes are made now.
    if (layingOut)
        return;
    for (const auto& row : rows)
        if (row.cell == nullptr && ! row.absent)
        {
            juce::Range<int> window;
            if (findWindow (window) != Window::unknown)
                resized();
            return;
        }
}

void CollapsableList::updateVisibleRows()
{
    for (auto& sub : sublists)
        if (auto* list = dynamic_cast<CollapsableList*> (sub.get()))
            list->updateVisibleRows();
    if (rows.empty() || layingOut)
        return;
    int y = subheader != nullptr ? subheader->getHeight() : 0;
    for (auto& sub : sublists)
        y += sub->getHeight();
    const auto height = layoutRows (y);
    if (height != rowsHeight)
    {
        rowsHeight = height;
        contentHeight = fixedHeight + rowsHeight;
        updateHeight();
    }
}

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

ListCell* CollapsableList::getCell (size_t index) const
{
    auto* self = const_cast<CollapsableList*> (this);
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
                const juce::ScopedValueSetter<size_t> keep (self->pinnedRow, row);
                self->resized();
            }
            return rows[row].cell;
        }
    }
}

ListCell* CollapsableList::findOrMakeCell (const IndexPath& path)
{
    for (auto& c : cells)
        if (c->getIndexPath() == path)
            return c.get();
    if (path.first != (juce::int64) listIndex || path.second < 0 || (size_t) path.second >= rows.size() || layingOut)
        return nullptr;
    auto* cell = makeRowCell ((size_t) path.second);
    if (cell != nullptr)
    {
        const juce::ScopedValueSetter<size_t> keep (pinnedRow, (size_t) path.second);
        resized();
    }
    return cell != nullptr && cell->getIndexPath() == path ? cell : nullptr;
}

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
    if (currentAnimation != nullptr && currentAnimation->isRunning())
        return;
    int height = headerHeight;
    if (! collapsed)
    {
        if (sublists.empty())
            height += contentHeight;
        else
        {
            if (subheader != nullptr)
                height += subheader->getHeight();
            for (auto& s : sublists)
                height += s->getHeight();
            for (auto& c : cells)
                height += c->getHeight();
            for (auto& s : separators)
                height += s->getHeight();
            for (auto& row : rows)
                if (row.cell == nullptr && ! row.absent)
                    height += juce::jmax (typicalHeight, 0);
        }
    }
    if (getHeight() != height)
        setSize (getWidth(), height);
    notifyParent();
}

void CollapsableList::updateLayout() { notifyParent(); }

void CollapsableList::collapsedWillChange (bool animated)
{
    if (animationsEnabled && animated)
    {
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
    if (auto* h = dynamic_cast<ListCell*> (header.get()))
        h->setStateFlag (2, ! collapsed);
    if (animationsEnabled && animated)
    {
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
    alternateModeSinceRebuild = true;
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
    auto* current = getCurrentCell();
    if (markingMode)
    {
        unmarkAll();
        if (current != nullptr && ! current->isMarked())
            current->setMarked (true);
        return;
    }
    for (auto& c : cells)
        if (c->isSelected())
            c->setStateFlag (2, false);
    if (current != nullptr && ! current->isSelected())
        current->setStateFlag (2, true);
}

void CollapsableList::paintLines (juce::Graphics& g)
{
    if (contentHeight > 0)
        g.fillRect (linePosition.x, headerHeight + linePosition.y, 1, contentHeight - 2 * linePosition.y);
}

//==============================================================================
MultiList::MultiList (AnimationManager& manager, size_t index) : List (manager, index)
{
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (false, false, true, false);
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
                const int w = getWidth();
                viewport.setTopLeftPosition (pageDirection <= 0 ? (int) ((float) w * p) - w : w - (int) ((float) w * p), viewport.getY());
                viewport.setAlpha (p);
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
    content.removeComponentListener (&contentWatcher);
    viewport.removeMouseListener (this);
    viewport.setViewedComponent (nullptr, false);
}

void MultiList::showVisibleRows()
{
    if (showingRows)
        return;
    const juce::ScopedValueSetter<bool> busy (showingRows, true);
    for (auto& sub : sublists)
        if (auto* list = dynamic_cast<CollapsableList*> (sub.get()))
            list->updateVisibleRows();
}

CollapsableList* MultiList::getList (size_t index) const
{
    return index < sublists.size() ? dynamic_cast<CollapsableList*> (sublists[index].get()) : nullptr;
}

void MultiList::setSelectedListIndex (size_t index) { selectedListIndex = index < sublists.size() ? index : (size_t) -1; }

CollapsableList* MultiList::getSelectedList() const { return getList (selectedListIndex); }

void MultiList::clear()
{
    List::clear();
}

void MultiList::rebuild()
{
    List::clear();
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
                list->setParentList (this);
                content.addAndMakeVisible (*list);
                sublists.push_back (std::move (list));
            }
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

void MultiList::resized()
{
    const int w = getWidth(), h = getHeight();
    busyOverlay.setBounds (getLocalBounds());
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
        const juce::ScopedValueSetter<std::function<void()>> quiet (content.callback, nullptr);
        for (auto& sub : sublists)
        {
            sub->setBounds (sub->getX(), d, juce::jmax (w, 0), sub->getHeight());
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
    pageSnapshot = viewport.createComponentSnapshot (viewport.getLocalBounds(), true, 2.0f);
    page = newPage;
    rebuild();
    if (animated)
    {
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
    if (currentAnimation != nullptr && currentAnimation->isRunning())
    {
        g.drawImage (pageSnapshot, juce::Rectangle<int> (0, viewport.getY(), viewport.getWidth(), viewport.getHeight()).toFloat(),
                     juce::RectanglePlacement (64));
        g.setColour (background.withMultipliedAlpha (progress));
        g.fillAll();
    }
}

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
    if (auto* nested = dynamic_cast<List*> (list->getSublists()[sublistIndex].get()))
        scrollToCell (*nested, (juce::int64) sublistIndex, row);
}

void MultiList::scrollToCell (List& list, juce::int64 section, juce::int64 row)
{
    if (auto* collapsable = dynamic_cast<CollapsableList*> (&list))
        collapsable->findOrMakeCell ({ section, row });
    for (auto& cell : list.getCells())
    {
        if (cell->getIndexPath() != IndexPath { section, row })
            continue;
        const auto bounds = viewport.getLocalArea (cell.get(), cell->getLocalBounds());
        const auto visible = viewport.getLocalBounds();
        const auto position = viewport.getViewPosition();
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
    p = juce::jlimit (0.0, 1.0, p);
    const auto x = [] (double t) { return ((-0.26 * t + 1.23) * t + 0.03) * t; };
    double lo = 0.0, hi = 1.0, t = 0.5;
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
    viewport.addKeyListener (this);
    viewport.addListener (this);
    setWantsKeyboardFocus (false);
    addAndMakeVisible (viewport);
    setAnimationFactory ([this]() -> std::shared_ptr<Animation> {
        return std::make_shared<VariantAnimation<float>> (
            "navigationListAlphaAnimation", juce::Range<float> (0.0f, 1.0f), 200.0, Animation::EasingFunction (&NavigationList::easing),
            [this] (float p) {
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
    for (auto& c : cells)
        if (c->getIndexPath() == path)
            return c.get();
    return nullptr;
}

bool NavigationList::isSelectedPath (const IndexPath& path) const
{
    return std::find (selection.begin(), selection.end(), path) != selection.end();
}

void NavigationList::rebuild()
{
    if (keptCellPath != IndexPath {})
    {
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
    for (size_t s = 0; s < numSections; ++s)
    {
        // Section headers are made at once unless they too are made only near the view; rows
        // are made while they are near the view.
        if (headersOnlyNearView)
            entries.push_back ({ IndexPath { (juce::int64) s, none }, -1, true, false, nullptr });
        else if (auto headerCell = dataSource->getSectionHeader (*this, s))
        {
            Entry entry { headerCell->getIndexPath(), headerCell->getCellHeight(), true, false, headerCell.get() };
            content.addAndMakeVisible (*headerCell);
            cells.push_back (std::move (headerCell));
            entries.push_back (entry);
        }
        const auto numRows = dataSource->getNumRows (*this, s);
        for (size_t r = 0; r < numRows; ++r)
            entries.push_back ({ IndexPath { (juce::int64) s, (juce::int64) r }, -1, false, false, nullptr });
    }
    collapsedDidChange (false);
    const auto kept = selection;
    setSelectedIndexPaths (kept);
    visibleAreaChanged (viewport, viewport.getViewArea());
}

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
    auto& slot = selectOnMouseDown ? cell->onMouseDown : cell->onClick;
    slot = wrapped (
        std::move (slot), [this] (const ListCell& c, const juce::MouseEvent&) { handleClick (c); },
        [this] (const ListCell&, const juce::MouseEvent& e) { lastClickWasPopupMenu = isPopupClick (e.mods); });
    cell->onMouseEnter = wrapped (std::move (cell->onMouseEnter), [this] (const ListCell& c, const juce::MouseEvent&) {
        if (stateSource != nullptr)
            stateSource->cellMouseEntered (*this, c.getIndexPath().first, c.getIndexPath().second);
    });
    if (isSelectedPath (cell->getIndexPath()))
        cell->setStateFlag (2, true);
    entry.height = cell->getCellHeight();
    const auto section = (size_t) entry.path.first;
    if (section < sectionHeights.size() && sectionHeights[section] < 0)
        sectionHeights[section] = entry.height;
    if (typicalHeight < 0)
        typicalHeight = entry.height;
    // Shown once placed (layoutEntries): moving a shown cell asks the window system whether
    // the window is minimised.
    cell->setVisible (false);
    content.addChildComponent (*cell);
    entry.cell = cell.get();
    madeCells.push_back (std::move (cell));
    return entry.cell;
}

ListCell* NavigationList::makeHeaderCell (Entry& entry)
{
    auto cell = dataSource != nullptr ? dataSource->getSectionHeader (*this, (size_t) entry.path.first) : nullptr;
    if (cell == nullptr)
    {
        entry.absent = true;
        return nullptr;
    }
    entry.path = cell->getIndexPath();
    entry.height = cell->getCellHeight();
    if (headerHeight < 0)
        headerHeight = entry.height;
    content.addAndMakeVisible (*cell);
    entry.cell = cell.get();
    madeCells.push_back (std::move (cell));
    return entry.cell;
}

int NavigationList::layoutEntries (const Entry* pinned)
{
    const juce::ScopedValueSetter<bool> busy (layingOut, true);
    const int viewHeight = getHeight();
    const int viewTop = viewport.getViewPositionY();
    const bool everything = viewHeight <= 0 && ! rowsOnlyOnceSized;
    const int windowTop = viewTop - viewHeight, windowBottom = viewTop + 2 * viewHeight;

    // The owner of each cell made before: a row cell that leaves the range may be kept.
    std::unordered_map<ListCell*, std::unique_ptr<ListCell>*> owners;
    for (auto& cell : cells)
        owners[cell.get()] = &cell;
    std::vector<ListCell*> dropped;
    int y = topSpace;
    for (auto& entry : entries)
    {
        if (entry.header && entry.cell == nullptr)
        {
            // A header made only near the view: laid out at the first made header's height.
            if (entry.absent)
                continue;
            const int height = entry.height >= 0 ? entry.height : headerHeight;
            const int top = y + sectionSpacing;
            const bool near = everything || &entry == pinned || height < 0 || (top + juce::jmax (height, 1) > windowTop && top < windowBottom);
            if (! near)
            {
                y = top + height;
                continue;
            }
            if (makeHeaderCell (entry) == nullptr)
                continue;
        }
        if (entry.header)
        {
            if (entry.cell->getIndexPath().second == none)
                y += sectionSpacing;
            entry.cell->setBounds (0, y, entry.cell->getCellWidth(), entry.cell->getCellHeight());
            y += entry.cell->getCellHeight();
            continue;
        }
        if (entry.absent)
            continue;
        int height = entry.height;
        if (height < 0)
        {
            const auto section = (size_t) entry.path.first;
            height = section < sectionHeights.size() && sectionHeights[section] >= 0 ? sectionHeights[section] : typicalHeight;
        }
        const bool near = everything || &entry == pinned || height < 0 || (y + juce::jmax (height, 1) > windowTop && y < windowBottom);
        ListCell* made = nullptr;
        if (near && entry.cell == nullptr)
        {
            if ((made = makeRowCell (entry)) == nullptr)
                continue;
            height = entry.height;
        }
        if (entry.cell != nullptr && entry.cell->getIndexPath().second == none)
            y += sectionSpacing;
        // A cell the mouse is pressing or that has the keyboard focus stays until it is let go.
        const bool keep = everything || &entry == pinned || (y + juce::jmax (height, 1) > windowTop && y < windowBottom)
                          || (entry.cell != nullptr && (entry.cell->isMouseButtonDown (true) || entry.cell->hasKeyboardFocus (true)));
        if (! keep && entry.cell != nullptr)
        {
            const auto owner = owners.find (entry.cell);
            if (owner == owners.end() || ! keepSpareCell (*owner->second, viewHeight, height))
                dropped.push_back (entry.cell);
            entry.cell = nullptr;
        }
        if (entry.cell != nullptr)
            entry.cell->setBounds (0, y, entry.cell->getCellWidth(), entry.cell->getCellHeight());
        if (made != nullptr)
            made->setVisible (true);
        y += height;
    }

    // The cells in list order: headers and made rows, old and new.
    std::vector<std::unique_ptr<ListCell>> ordered;
    ordered.reserve (cells.size() + madeCells.size());
    for (auto* v : { &cells, &madeCells })
        for (auto& cell : *v)
            if (cell != nullptr && std::find (dropped.begin(), dropped.end(), cell.get()) != dropped.end())
                content.removeChildComponent (cell.get());
    for (auto& cell : madeCells)
        owners[cell.get()] = &cell;
    for (auto& entry : entries)
        if (entry.cell != nullptr)
            if (auto found = owners.find (entry.cell); found != owners.end())
                ordered.push_back (std::move (*found->second));
    madeCells.clear();
    cells = std::move (ordered);
    return y;
}

void NavigationList::clear()
{
    List::clear();
    entries.clear();
    sectionHeights.clear();
    madeCells.clear();
    typicalHeight = -1;
    headerHeight = -1;
}

NavigationList::Entry* NavigationList::findEntry (const IndexPath& path)
{
    for (auto& entry : entries)
        if (entry.path == path)
            return &entry;
    return nullptr;
}

ListCell* NavigationList::findOrMakeCell (const IndexPath& path)
{
    if (auto* cell = findCell (path))
        return cell;
    auto* entry = findEntry (path);
    if (entry == nullptr || entry->absent || layingOut)
        return nullptr;
    const auto height = layoutEntries (entry);
    content.setSize (content.getWidth(), juce::jmax (height, 0));
    return entry->cell;
}

void NavigationList::handleClick (const ListCell& cell)
{
    if (viewport.getScrollOnDragMode() != juce::Viewport::ScrollOnDragMode::never && viewport.isCurrentlyScrollingOnDrag())
        return;
    activate (cell.getIndexPath(), cell.isSelected());
}

void NavigationList::activate (const IndexPath& path, bool selected)
{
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
        if (selected)
        {
            if (collapsed)
                stateSource->expandRequested (*this);
            else
                stateSource->collapseRequested (*this);
            return;
        }
        stateSource->cellWillBeSelected (*this, path.first, path.second);
        if (! collapsed)
            stateSource->collapseRequested (*this);
    }
    stateSource->cellClicked (*this, path.first, path.second);
}

void NavigationList::setSelectedIndexPath (juce::int64 section, juce::int64 row)
{
    if (section == none && row == none)
        setSelectedIndexPaths ({});
    else
        setSelectedIndexPaths ({ IndexPath { section, row } });
}

void NavigationList::setSelectedIndexPaths (const std::vector<IndexPath>& paths)
{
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
                detail->setBounds (currentWidth, 0, widthSpan, getHeight());
                detailComponent = std::move (detail);
            }
    }
    else if (collapsed)
    {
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
    topSpace = padding;
    resized();
}

void NavigationList::setSectionSpacing (int spacing)
{
    if (spacing == sectionSpacing)
        return;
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
    viewport.setScrollBarsShown (vertical, horizontal, true, false);
}

void NavigationList::setScrollBarThickness (int thickness) { viewport.setScrollBarThickness (thickness); }

void NavigationList::setScrollOnDragEnabled (bool enabled)
{
    viewport.setScrollOnDragMode (enabled ? juce::Viewport::ScrollOnDragMode::all : juce::Viewport::ScrollOnDragMode::never);
}

void NavigationList::resized()
{
    const auto position = viewport.getViewPosition();
    const int y = layoutEntries (nullptr);
    content.setSize (juce::jmax ((int) currentWidth, 0), juce::jmax (y, 0));
    if (horizontalAllowed)
        viewport.setBounds (getLocalBounds());
    else
        viewport.setBounds (0, 0, content.getWidth(), getHeight());
    viewport.setViewPosition (position);
    if (detailComponent != nullptr)
        detailComponent->setBounds (currentWidth, 0, widthSpan, getHeight());
    const bool over = isMouseOverOrDragging (true);
    viewport.getVerticalScrollBar().setVisible (viewport.isVerticalScrollBarShown() && (over || keepVerticalVisible));
    viewport.getHorizontalScrollBar().setVisible (viewport.isHorizontalScrollBarShown() && (over || keepHorizontalVisible));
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

void NavigationList::visibleAreaChanged (Viewport&, const juce::Rectangle<int>& area)
{
    if (! layingOut && ! entries.empty())
    {
        const auto height = layoutEntries (nullptr);
        if (content.getHeight() != juce::jmax (height, 0))
            content.setSize (content.getWidth(), juce::jmax (height, 0));
    }
    if (cells.empty() || stateSource == nullptr)
        return;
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
        const IndexPath start = selection.empty() ? IndexPath { 0, 0 } : selection.front();
        IndexPath target = cursor != IndexPath {} ? cursor : start;
        if (cursor != IndexPath {} || ! down)
        {
            if (cursor == IndexPath {} && ! down)
                target = start;
            if (! (target == IndexPath { 0, 0 } && ! down))
                step (target, down);
        }
        if ((down ? extendDown : extendUp) && isSelectedPath (target))
        {
            const auto numSections = (juce::int64) dataSource->getNumSections (*this);
            while (isSelectedPath (target))
            {
                const IndexPath before = target;
                if (down && target.first == numSections - 1 && target.second + 1 >= (juce::int64) dataSource->getNumRows (*this, (size_t) target.first))
                    break;
                if (! down && target == IndexPath { 0, 0 })
                    break;
                step (target, down);
                if (target == before)
                    break;
            }
        }
        auto* cell = findOrMakeCell (target);
        if (cell == nullptr)
            return false;
        cell->grabKeyboardFocus();
        const bool shift = key.getModifiers().isShiftDown();
        (down ? extendDown : extendUp) = shift && ! isSelectedPath (target);
        const auto old = cursor;
        stateSource->selectionMovedByKeyboard (*this, target, old, shift);
        scrollToIndexPath (target.first, target.second);
        cursor = target;
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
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
    if (cell->getY() < area.getY())
        viewport.setViewPosition (area.getX(), cell->getY());
    else if (cell->getBottom() > area.getBottom())
        viewport.setViewPosition (area.getX(), cell->getBottom() - area.getHeight());
}

juce::Point<int> NavigationList::getCellPosition (juce::int64 section, juce::int64 row) const
{
    if (auto* cell = const_cast<NavigationList*> (this)->findOrMakeCell ({ section, row }))
        return { 0, cell->getY() };
    VELMO_LOG_ERROR ("Could not find cell for index path");
    return { 0, -1 };
}
} // namespace velmo::layout
