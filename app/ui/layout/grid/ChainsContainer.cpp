/*
 * Joins two neighbouring chains into one pair and draws the lines that leave the top chain, run
 * along the bottom one and come back. Setters hand new values to the chains and then call
 * updateLines, which turns chain positions and the grid's state into stored line ends and
 * connectors; paint builds its strokes from those. While a split or mix point of the pair is
 * dragged, dragMoved names a drop target in the shared state, itemChanged bends the connectors
 * towards it, and itemDropped asks the state for the move.
 */
#include "app/ui/layout/grid/ChainsContainer.h"

#include "app/ui/layout/grid/Grid.h"

namespace velmo::layout::grid
{
namespace
{
constexpr int longPressMs = 500;
// In pixels. A move of 5 keeps the press alive and a move of 6 ends it, since handleMove tests
// with greater-than.
constexpr int longPressSlop = 5;
} // namespace

// Creates both chains before registering with the state, because itemChanged uses the bottom chain
// without a null check. With first = 4 the top chain gets index 4 and the bottom chain index 5.
ChainsContainer::ChainsContainer (velmo::layout::Grid& owner, unsigned long first, unsigned long slotsPerChain)
    : grid (owner), listenedState (owner.getState()), numSlots (slotsPerChain), firstChain (first)
{
    topChain = std::make_unique<Chain> (grid, firstChain, true, numSlots);
    bottomChain = std::make_unique<Chain> (grid, firstChain + 1, false, numSlots);
    chainByIndex.max_load_factor (1.0f);
    // The map holds bare pointers while the unique_ptr members own the chains, so replacing a
    // chain means updating its entry too.
    chainByIndex[firstChain] = topChain.get();
    chainByIndex[firstChain + 1] = bottomChain.get();
    addAndMakeVisible (*topChain);
    addAndMakeVisible (*bottomChain);
    if (listenedState != nullptr)
    {
        listenedState->draggedPoint.addListener (this);
        listenedState->dropTargetPoint.addListener (this);
    }
}

// Deregisters from the pointer taken at construction rather than from grid.getState(), so that add
// and remove meet the same object. That state must therefore outlive this container.
ChainsContainer::~ChainsContainer()
{
    if (listenedState != nullptr)
    {
        listenedState->draggedPoint.removeListener (this);
        listenedState->dropTargetPoint.removeListener (this);
    }
    // The pending long press goes first, since its callback uses grid and firstChain.
    longPressChecker.reset();
    bottomChain.reset();
    topChain.reset();
}

Chain* ChainsContainer::getChain (unsigned long index) const
{
    const auto found = chainByIndex.find (index);
    return found != chainByIndex.end() ? found->second : nullptr;
}

// The flag has to be stored before updateLines runs, because slotDragInPair reads it to decide
// whether both connectors are previewed.
void ChainsContainer::setDragAndDropActive (bool active)
{
    dragAndDropActive = active;
    for (auto* chain : { topChain.get(), bottomChain.get() })
        for (unsigned long i = 0; i < chain->getNumSlots(); ++i)
            chain->getSlot (static_cast<juce::int64> (i))->setDragInProgress (active);
    updateLines();
}

// An index outside the pair changes neither chain; the lines are merely worked out again with the
// same values.
void ChainsContainer::setChainOccupancy (unsigned long chain, bool hasAnyModel, bool isFull)
{
    if (auto* c = getChain (chain))
        c->setOccupancy (hasAnyModel, isFull);
    updateLines();
}

// A connection alone can create a line: the top line appears once both its ends are connected,
// while the bottom line takes each connected end separately.
void ChainsContainer::setChainInputConnected (unsigned long chain, bool connected)
{
    if (auto* c = getChain (chain))
        c->setInputConnected (connected);
    updateLines();
}

void ChainsContainer::setChainOutputConnected (unsigned long chain, bool connected)
{
    if (auto* c = getChain (chain))
        c->setOutputConnected (connected);
    updateLines();
}

// Both chains receive the same position, so either can be asked for it. A negative value means the
// pair has no split.
void ChainsContainer::setSplitPosition (int position)
{
    topChain->setSplitPosition (position);
    bottomChain->setSplitPosition (position);
    updateLines();
}

void ChainsContainer::setMixPosition (int position)
{
    topChain->setMixPosition (position);
    bottomChain->setMixPosition (position);
    updateLines();
}

// Runs when the dragged or the target point changes. The top line is left alone because none of
// its conditions depend on a point drag.
void ChainsContainer::itemChanged()
{
    bottomChain->updateSplitMixPoints();
    updateBottomLine();
    updateConnectors();
    repaint();
}

// With chainHeight 100 and chainOffset 20 the top chain covers y 0 to 100 and the bottom one 120
// to 220. The lines come last because their ends are derived from these bounds.
void ChainsContainer::resized()
{
    const int chainHeight = grid.styleInt ("chainHeight");
    const int chainOffset = grid.styleInt ("chainOffset");
    topChain->setBounds (0, 0, getWidth(), chainHeight);
    bottomChain->setBounds (0, chainHeight + chainOffset, getWidth(), chainHeight);
    // The lower region starts at the bottom chain's centre line, 170 in that example, and reaches
    // the container's lower edge. dragMoved treats it as a drop area for the home points.
    const int y = bottomChain->getY() + bottomChain->getHeight() / 2;
    lowerRegion = { 0, y, getWidth(), getHeight() - y };
    updateLines();
}

// ---- lines ----

bool ChainsContainer::slotDragInPair() const
{
    const auto* state = grid.getState();
    // A dragged slot counts only while drag and drop is also switched on for this pair.
    if (! dragAndDropActive || state == nullptr || state->draggedSlot.get() == nullptr)
        return false;
    const auto chain = state->draggedSlot.get()->getPosition().first;
    return chain == static_cast<juce::int64> (firstChain) || chain == static_cast<juce::int64> (firstChain + 1);
}

// Tells whether the dragged point started in this pair. Positions are signed, so the unsigned
// chain numbers are cast before comparing.
bool ChainsContainer::pointDragInPair() const
{
    const auto* state = grid.getState();
    if (state == nullptr || state->draggedPoint.get() == nullptr)
        return false;
    const auto chain = state->draggedPoint.get()->getPosition().first;
    return chain == static_cast<juce::int64> (firstChain) || chain == static_cast<juce::int64> (firstChain + 1);
}

// Tells a dragged split from a dragged mix, assuming the point belongs to this pair: the chain
// number is not compared, so callers must have established pointDragInPair first. With the split
// at 2 and the mix at 5, a top point at 2 gives true and one at 5 gives false.
bool ChainsContainer::splitIsDragged() const
{
    const auto* state = grid.getState();
    const auto* dragged = state != nullptr ? state->draggedPoint.get() : nullptr;
    if (dragged == nullptr)
        return false;
    if (dragged == bottomChain->getSplitHome())
        return true;
    return dragged->isTopPoint() && pairHasSplit() && dragged->getPosition().second == topChain->getSplitPosition();
}

// A point's bounds are relative to its chain, so the chain's own position is added. The point must
// have a parent that is a direct child of this container.
juce::Point<int> ChainsContainer::pointCentre (const SplitMixPoint& point) const
{
    return point.getBounds().getCentre() + point.getParentComponent()->getPosition();
}

// The split's home is the left edge of the first bottom slot, at mid height; without slots x falls
// back to 0.
juce::Point<int> ChainsContainer::splitHomePoint() const
{
    const auto* slot = bottomChain->getSlot (0);
    return inContainer (*bottomChain, { slot != nullptr ? slot->getX() : 0, bottomChain->getHeight() / 2 });
}

// Mirror of splitHomePoint, at the right edge of the last slot.
juce::Point<int> ChainsContainer::mixHomePoint() const
{
    const auto* slot = bottomChain->getSlot (static_cast<juce::int64> (numSlots) - 1);
    return inContainer (*bottomChain, { slot != nullptr ? slot->getRight() : 0, bottomChain->getHeight() / 2 });
}

void ChainsContainer::updateLines()
{
    updateTopLine();
    updateBottomLine();
    updateConnectors();
    repaint();
}

void ChainsContainer::updateTopLine()
{
    // While any of these holds the top line is drawn even with unconnected ports; otherwise both
    // ends must be connected.
    const bool shown = pairHasSplit() || pairHasMix() || pointSelected || topChain->getHasAnyModel() || slotDragInPair();
    if (shown || (topChain->getInputConnected() && topChain->getOutputConnected()))
        topLine = { inContainer (*topChain, topChain->getInputAnchor()), inContainer (*topChain, topChain->getOutputAnchor()) };
    else
        topLine = {};
}

// Chooses each end of the bottom line separately: at a home point where a connector joins, or else
// at the chain's own anchor.
void ChainsContainer::updateBottomLine()
{
    // Twice the line step is the reach of a rounded corner. With a step size of 4 and the split
    // home at x 100, the line starts at 108, just where the corner drawn by buildConnectorPath
    // ends.
    const int step = static_cast<int> (2.0f * grid.styleFloat ("lineStepSize"));
    const bool drag = slotDragInPair();
    const auto bottomIn = inContainer (*bottomChain, bottomChain->getInputAnchor());
    const auto bottomOut = inContainer (*bottomChain, bottomChain->getOutputAnchor());
    const auto splitStart = splitHomePoint() + juce::Point<int> (step, 0);
    const auto mixEnd = mixHomePoint() - juce::Point<int> (step, 0);
    std::optional<juce::Point<int>> start, end;

    if (! pointDragInPair())
    {
        if (pairHasSplit() || drag)
            start = splitStart;
        else if (bottomChain->getInputConnected() || pairHasMix() || bottomChain->getHasAnyModel())
            start = bottomIn;
        if (pairHasMix() || drag)
            end = mixEnd;
        else if (bottomChain->getHasAnyModel() || pairHasSplit() || bottomChain->getOutputConnected())
            end = bottomOut;
    }
    else if (splitIsDragged())
    {
        start = splitStart;
        end = pairHasMix() ? mixEnd : bottomOut;
    }
    else
    {
        // While the mix is dragged the line runs right up to its home, which is the end
        // buildConnectorPath uses as long as no mix connector is present.
        start = pairHasSplit() ? splitStart : bottomIn;
        end = mixHomePoint();
    }

    // A single known end, as when only one port is connected, gives a line of zero length, which
    // buildConnectorPath then leaves undrawn.
    if (start && end)
        bottomLine = { *start, *end };
    else if (start || end)
        bottomLine = { start ? *start : *end, start ? *start : *end };
    else
        bottomLine = {};
}

// Rebuilds both connectors from nothing. The one being dragged follows the drop target, while the
// other stays at its stored position; over a home point or no target the dragged one disappears.
void ChainsContainer::updateConnectors()
{
    splitConnector = {};
    mixConnector = {};
    const auto* state = grid.getState();
    const SplitMixPoint* splitTop = nullptr;
    const SplitMixPoint* mixTop = nullptr;
    const auto* target = state != nullptr ? state->dropTargetPoint.get() : nullptr;
    // A negative position means there is no such point and must not reach the chain's lookup.
    const auto insertionAt = [this] (int position) { return position >= 0 ? topChain->getInsertionPoint (position) : nullptr; };
    const auto targetIfInsertion = [&] { return target != nullptr && target->isTopPoint() ? target : nullptr; };
    if (pointDragInPair() && splitIsDragged())
    {
        splitTop = targetIfInsertion();
        mixTop = insertionAt (topChain->getMixPosition());
    }
    else if (pointDragInPair())
    {
        splitTop = insertionAt (topChain->getSplitPosition());
        mixTop = targetIfInsertion();
    }
    else
    {
        splitTop = insertionAt (topChain->getSplitPosition());
        mixTop = insertionAt (topChain->getMixPosition());
    }

    const bool drag = slotDragInPair();
    const int topCentreY = topChain->getY() + topChain->getHeight() / 2;
    // A slot drag shows a connector even without a split, as a straight preview from the home
    // point up to the top chain's centre line.
    if (splitTop != nullptr || drag)
    {
        splitConnector.present = true;
        splitConnector.bottom = splitHomePoint();
        splitConnector.top = splitTop != nullptr ? pointCentre (*splitTop) : juce::Point<int> (splitConnector.bottom.x, topCentreY);
        // Insertion point 0 needs no sideways run to the split home; points further along do. For
        // the mix the matching point is numSlots.
        splitConnector.jog = splitTop != nullptr && splitTop->getPosition().second != 0;
    }
    if (mixTop != nullptr || drag)
    {
        mixConnector.present = true;
        mixConnector.bottom = mixHomePoint();
        mixConnector.top = mixTop != nullptr ? pointCentre (*mixTop) : juce::Point<int> (mixConnector.bottom.x, topCentreY);
        mixConnector.jog = mixTop != nullptr && mixTop->getPosition().second != static_cast<juce::int64> (numSlots);
    }
}

// ---- drawing ----

namespace
{
/** A corner from the run ending 2r before the corner point to the run starting 2r after it. */
void corner (juce::Path& path, juce::Point<float> cornerPoint, juce::Point<float> in, juce::Point<float> out, float r)
{
    // With r = 4, a corner at (100, 50), coming down and leaving left, the run must already have
    // stopped at (100, 42); the curve then ends at (92, 50).
    path.cubicTo (cornerPoint - in * r, cornerPoint + out * r, cornerPoint + out * (2.0f * r));
}
} // namespace

// Builds one continuous path in drawing order: down the split connector, along the bottom line, up
// the mix connector. Each part continues from where the previous one stopped, so the order of the
// calls matters.
juce::Path ChainsContainer::buildConnectorPath() const
{
    juce::Path path;
    const float r = grid.styleFloat ("lineStepSize");
    const auto f = [] (juce::Point<int> p) { return p.toFloat(); };
    const juce::Point<float> down { 0.0f, 1.0f }, up { 0.0f, -1.0f }, left { -1.0f, 0.0f }, right { 1.0f, 0.0f };

    if (splitConnector.present)
    {
        const auto t = f (splitConnector.top), b = f (splitConnector.bottom);
        path.startNewSubPath (t);
        if (t.y < b.y)
        {
            if (splitConnector.jog)
            {
                // The sideways run lies halfway between the ends: from y 30 to y 130 it is at 80.
                const float m = t.y + (b.y - t.y) / 2.0f;
                path.lineTo (t.x, m - 2.0f * r);
                corner (path, { t.x, m }, down, left, r);
                path.lineTo (b.x + 2.0f * r, m);
                corner (path, { b.x, m }, left, down, r);
            }
            path.lineTo (b.x, b.y - 2.0f * r);
            corner (path, b, down, right, r);
        }
    }
    else if (mixConnector.present)
    {
        // Without a split connector nothing has opened the path yet, so it begins at the bottom
        // line's own start.
        path.startNewSubPath (f (bottomLine.first));
    }
    else
    {
        if (bottomLine.second.x > bottomLine.first.x)
        {
            path.startNewSubPath (f (bottomLine.first));
            path.lineTo (f (bottomLine.second));
        }
        return path;
    }

    if (mixConnector.present)
    {
        const auto t = f (mixConnector.top), b = f (mixConnector.bottom);
        if (t.y < b.y)
        {
            // Stops two steps short of the home point to leave room for the corner, whatever end
            // bottomLine has stored.
            path.lineTo (b.x - 2.0f * r, b.y);
            corner (path, b, right, up, r);
            if (mixConnector.jog)
            {
                const float m = t.y + (b.y - t.y) / 2.0f;
                path.lineTo (b.x, m + 2.0f * r);
                corner (path, { b.x, m }, up, left, r);
                path.lineTo (t.x + 2.0f * r, m);
                corner (path, { t.x, m }, left, up, r);
            }
            path.lineTo (t);
        }
        else
        {
            path.lineTo (f (bottomLine.second));
        }
    }
    else
    {
        path.lineTo (f (bottomLine.second));
    }
    return path;
}

// Any dragged point in the grid makes this pair dashed, even one from another pair, whereas a
// dragged slot must belong here.
bool ChainsContainer::isDashed() const
{
    const auto* state = grid.getState();
    return (state != nullptr && state->draggedPoint.get() != nullptr) || slotDragInPair();
}

void ChainsContainer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    g.setColour (grid.styleColour ("lineColour"));
    const float lineWidth = grid.styleFloat ("lineWidth");
    // An absent top line has both ends at the origin and fails this test.
    if (topLine.second.x > topLine.first.x)
        g.drawLine (juce::Line<int> (topLine.first, topLine.second).toFloat(), lineWidth);

    const auto path = buildConnectorPath();
    if (path.isEmpty())
        return;
    const juce::PathStrokeType stroke (lineWidth);
    if (isDashed())
    {
        // One unit drawn, three units skipped.
        const float dashes[] { 1.0f, 3.0f };
        juce::Path dashed;
        stroke.createDashedStroke (dashed, path, dashes, 2);
        g.fillPath (dashed);
    }
    else
    {
        g.strokePath (path, stroke);
    }
}

// ---- long press ----

void ChainsContainer::mouseDown (const juce::MouseEvent& e)
{
    const auto* state = grid.getState();
    if (e.mods.isPopupMenu() || pointSelected || state == nullptr || state->isSlotPressActive())
        return;
    // Only a press on the background itself may start the timer.
    if (e.originalComponent != this)
        return;
    pressPosition = e.getPosition();
    longPressChecker = std::make_unique<velmo::layout::MouseEventTaskChecker> (
        [this] {
            // The state is fetched again when the timer fires, not kept from the press.
            if (auto* s = grid.getState())
                s->selectChainSplit (firstChain);
            longPressChecker.reset();
        },
        [] {}, grid.getClock());
    longPressChecker->startTimer (longPressMs);
}

// Ends a pending long press once the pointer leaves the slop radius around the press position.
void ChainsContainer::handleMove (juce::Point<int> p)
{
    if (longPressChecker != nullptr && p.getDistanceFrom (pressPosition) > longPressSlop)
        longPressChecker.reset();
}

void ChainsContainer::mouseMove (const juce::MouseEvent& e)
{
    handleMove (e.getPosition());
}

void ChainsContainer::mouseDrag (const juce::MouseEvent& e)
{
    handleMove (e.getPosition());
}

void ChainsContainer::mouseUp (const juce::MouseEvent&)
{
    longPressChecker.reset();
}

// ---- point drops ----

bool ChainsContainer::isInterestedInDragSource (const SourceDetails&)
{
    // The state decides, not the drag details, so a point is accepted only by the pair it came
    // from.
    return pointDragInPair();
}

void ChainsContainer::itemDragEnter (const SourceDetails& details)
{
    dragMoved (details.localPosition);
}

void ChainsContainer::itemDragMove (const SourceDetails& details)
{
    dragMoved (details.localPosition);
}

// Chooses the drop target for a position in container coordinates: a home point in the lower part,
// otherwise an insertion point on the top chain, or null where neither is allowed.
void ChainsContainer::dragMoved (juce::Point<int> p)
{
    auto* state = grid.getState();
    if (state == nullptr)
        return;
    const int chainHeight = grid.styleInt ("chainHeight");
    const int slotWidth = grid.styleInt ("slotWidth");
    const bool split = splitIsDragged();
    if (p.y >= chainHeight)
    {
        if (split)
        {
            // The column under the first slot also counts as home, even above the lower region.
            // The mix uses the column at its own home.
            const juce::Rectangle<int> zone (0, chainHeight, slotWidth, getHeight() - chainHeight);
            if (lowerRegion.contains (p) || zone.contains (p))
            {
                state->setDropTargetPoint (bottomChain->getSplitHome());
                splitConnector = {};
                repaint();
                return;
            }
        }
        else
        {
            const int left = bottomChain->getMixHome()->getX();
            const juce::Rectangle<int> zone (left, chainHeight, slotWidth, getHeight() - chainHeight);
            if (lowerRegion.contains (p) || zone.contains (p))
            {
                state->setDropTargetPoint (bottomChain->getMixHome());
                mixConnector = {};
                repaint();
                return;
            }
        }
    }

    SplitMixPoint* target = nullptr;
    const int mix = topChain->getMixPosition();
    const int splitAt = topChain->getSplitPosition();
    for (unsigned long k = 0; k <= numSlots && target == nullptr; ++k)
    {
        auto* point = topChain->getInsertionPoint (static_cast<juce::int64> (k));
        const int left = point->getX() + topChain->getX();
        // Each point catches half a slot width to either side: with slotWidth 80 and a left edge
        // at 200, x from 160 to 240. Height is not tested here.
        if (p.x < left - slotWidth / 2 || p.x > left + slotWidth / 2)
            continue;
        const auto ki = static_cast<int> (k);
        // Keeps the split before the mix. With 8 slots and the mix at 5 the split may take 0 to 4;
        // with the split at 2 the mix may take 3 to 8.
        const bool allowed = split ? (k < numSlots && (mix < 0 || ki < mix)) : (k >= 1 && (splitAt < 0 || splitAt < ki));
        if (allowed)
            target = point;
        else
            break;
    }
    state->setDropTargetPoint (target);
}

void ChainsContainer::itemDragExit (const SourceDetails&)
{
    if (auto* state = grid.getState())
        state->setDropTargetPoint (nullptr);
}

void ChainsContainer::itemDropped (const SourceDetails&)
{
    auto* state = grid.getState();
    if (state == nullptr)
        return;
    // Must be read before the dragged point is cleared, because splitIsDragged looks at that
    // point.
    const bool isSplit = splitIsDragged();
    state->setDraggedPoint (nullptr);
    auto* target = state->dropTargetPoint.get();
    if (target == nullptr)
        return; // dropped outside every allowed position: nothing to ask
    // A copy, so the later selection does not depend on the target item, which is cleared next.
    const auto position = target->getPosition();
    state->setDropTargetPoint (nullptr);
    const auto chain = static_cast<unsigned long> (position.first);
    const bool accepted = target->isTopPoint() ? state->moveSplitMixPoint (chain, isSplit, static_cast<int> (position.second))
                                               : state->resetSplitMixPoint (chain, isSplit);
    // The selection moves only when the state accepted the change.
    if (accepted)
        state->selectPoint (position);
}
} // namespace velmo::layout::grid
