/*
 * Builds one row of slots between two ports, lays it out in resized() and rearranges the block
 * contents while something is dragged over it. The slots keep their place and the contents travel
 * between them; displayOrder holds which content is shown at which slot. A slot's drag callback
 * leads through openRoom to makeRoom, which permutes displayOrder, records the steps in
 * pendingMoves and starts the slides. A drop puts the contents back at their home slots and hands
 * the recorded moves to the grid's state, while a drag exit slides them home and discards the
 * record.
 */
#include "app/ui/layout/grid/Chain.h"

#include "app/ui/layout/grid/Grid.h"
#include "velmo_core/data/FontResources.h"

namespace velmo::layout::grid
{
namespace
{
constexpr double slideMs = 200.0;
// Only the pace of redrawing: progress is read from the clock, so a late tick makes a bigger step
// and not a longer slide. At 200 ms per slide this gives about 20 steps.
constexpr int slideTickMs = 10;
} // namespace

Chain::Chain (velmo::layout::Grid& owner, unsigned long index, bool top, unsigned long numSlots)
    : grid (owner), chainIndex (index), isTopChain (top)
{
    inputPort = std::make_unique<Port> (grid, chainIndex, isTopChain, true);
    outputPort = std::make_unique<Port> (grid, chainIndex, isTopChain, false);
    setInterceptsMouseClicks (true, true);
    addAndMakeVisible (*inputPort);
    addAndMakeVisible (*outputPort);

    // The vectors hold unique_ptrs, so the returned references stay valid when a vector grows in
    // later rounds of the loop.
    const auto makeIcon = [] (std::vector<std::unique_ptr<SlotIcon>>& icons) -> SlotIcon& {
        icons.push_back (std::make_unique<SlotIcon>());
        return *icons.back();
    };
    const auto makeButton = [] (std::vector<std::unique_ptr<juce::DrawableButton>>& buttons) -> juce::DrawableButton& {
        buttons.push_back (std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageStretched));
        return *buttons.back();
    };
    for (unsigned long i = 0; i < numSlots; ++i)
    {
        auto& missing = makeIcon (missingIcons);
        auto& cpuError = makeIcon (cpuErrorIcons);
        missing.setBlackBackground (false);
        cpuError.setBlackBackground (false);
        auto& capture = makeIcon (captureIcons);
        auto& swap = makeIcon (swapIcons);
        auto& source = makeIcon (sidechainSourceIcons);
        auto& sink = makeIcon (sidechainSinkIcons);
        auto& globalBypass = makeButton (globalBypassButtons);
        auto& remove = makeButton (removeButtons);
        stompLetters.push_back (std::make_unique<SlotStompLetter> (grid));
        cpuLabels.push_back (std::make_unique<juce::Label>());
        auto& label = *cpuLabels.back();
        label.setJustificationType (juce::Justification::centred);
        label.setInterceptsMouseClicks (false, false);

        // The decorations are handed over as references to components that the chain owns; they
        // become children of the chain further down, not of the slot.
        const Slot::Decorations decorations { missing, cpuError, capture, swap, source, sink, globalBypass, *stompLetters.back(), remove, label };
        auto slot = std::make_unique<Slot> (grid, decorations, at (static_cast<juce::int64> (i)));
        slot->onSlotDragEnter = [this] (const auto& from, const auto& target, bool right) { onSlotDragEnter (from, target, right); };
        slot->onSlotDragExit = [this] { handleDragExit(); };
        slot->onSlotDropped = [this] (const auto& from, const auto& target) { handleSlotDrop (from, target); };
        // The true asks for a retry: if no room can be opened on the side the drag points to, the
        // other side is tried.
        slot->onDeviceDragEnter = [this] (const auto& target, bool right) { handleDeviceDragEnter (target, right, true); };
        slot->onDeviceDragExit = [this] { handleDragExit(); };
        slot->onDeviceDropped = [this] (const auto& data, const auto& target) { handleModelDrop (data, target); };
        slot->onDragEnded = [this] (const auto&) { handleDragEnded(); };
        auto content = std::make_unique<SlotContent> (grid, chainIndex);
        // Slot and content point at each other, so both links are set together here and again in
        // placeContent. Both are set before the pointers move into the vectors, which does not
        // change the objects' addresses.
        slot->setContent (content.get());
        content->setSlot (*slot);
        addAndMakeVisible (*slot);
        slots.push_back (std::move (slot));
        contents.push_back (std::move (content));
        // The home order 0, 1, 2 and so on. Drags permute displayOrder only, and committedOrder is
        // what it is reset from.
        committedOrder.push_back (i);
    }
    displayOrder = committedOrder;
    // Added in a second pass because later children lie in front: a content sliding across
    // neighbouring slots is then drawn above them all. The decorations follow in a third pass to
    // lie above the contents.
    for (auto& content : contents)
        addAndMakeVisible (*content);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        for (auto* icon : { missingIcons[i].get(), cpuErrorIcons[i].get(), captureIcons[i].get(), swapIcons[i].get(),
                            sidechainSourceIcons[i].get(), sidechainSinkIcons[i].get() })
            addChildComponent (*icon);
        addChildComponent (*globalBypassButtons[i]);
        addChildComponent (*removeButtons[i]);
        addChildComponent (*stompLetters[i]);
        // The decorations were added without being made visible, so the slot now gets to apply its
        // own rules to them.
        slots[i]->applyVisibility();
    }

    if (isTopChain)
    {
        // There is one point at each slot boundary, both ends included, hence <= : 4 slots give
        // points 0 to 4.
        for (unsigned long k = 0; k <= numSlots; ++k)
            insertionPoints.push_back (std::make_unique<SplitMixPoint> (grid, chainIndex, static_cast<juce::int64> (k), true));
    }
    else
    {
        // Before :: the compiler looks up only namespaces and types, so grid::splitHome is the
        // namespace constant even though the class has members called grid and splitHome.
        splitHome = std::make_unique<SplitMixPoint> (grid, chainIndex, grid::splitHome, false);
        mixHome = std::make_unique<SplitMixPoint> (grid, chainIndex, grid::mixHome, false);
    }
    for (auto* point : getPoints())
    {
        point->setWantsKeyboardFocus (false);
        addAndMakeVisible (*point);
    }

    sidechainIcon = std::make_unique<SlotIcon>();
    addChildComponent (*sidechainIcon);
    sidechainIcon->setAlwaysOnTop (true);
}

Chain::~Chain()
{
    // The tick callback captures this, so the ticker goes before anything it could touch.
    slideTicker.reset();
    // The labels are owned here but are children of the parent component, so they are taken out of
    // it before they are destroyed.
    for (auto& label : cpuLabels)
        if (auto* parent = label->getParentComponent())
            parent->removeChildComponent (label.get());
}

Slot* Chain::getSlot (juce::int64 index) const
{
    return index >= 0 && index < static_cast<juce::int64> (slots.size()) ? slots[static_cast<size_t> (index)].get() : nullptr;
}

SlotContent* Chain::getContent (juce::int64 index) const
{
    return index >= 0 && index < static_cast<juce::int64> (contents.size()) ? contents[static_cast<size_t> (index)].get() : nullptr;
}

SplitMixPoint* Chain::getInsertionPoint (juce::int64 k) const
{
    return k >= 0 && k < static_cast<juce::int64> (insertionPoints.size()) ? insertionPoints[static_cast<size_t> (k)].get() : nullptr;
}

std::vector<SplitMixPoint*> Chain::getPoints() const
{
    std::vector<SplitMixPoint*> points;
    for (auto& p : insertionPoints)
        points.push_back (p.get());
    if (splitHome != nullptr)
        points.push_back (splitHome.get());
    if (mixHome != nullptr)
        points.push_back (mixHome.get());
    return points;
}

void Chain::parentHierarchyChanged()
{
    // the load labels sit below the slots, partly outside the chain: they live in its parent
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    for (auto& label : cpuLabels)
    {
        // This callback also comes when a component further up is moved; labels already in the
        // right parent are left alone.
        if (label->getParentComponent() == parent)
            continue;
        const bool visible = label->isVisible();
        parent->addChildComponent (*label);
        label->setVisible (visible);
        label->setAlwaysOnTop (true);
    }
}

void Chain::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const int portWidth = grid.styleInt ("portWidth");
    const int portHeight = grid.styleInt ("portHeight");
    const int slotWidth = grid.styleInt ("slotWidth");
    const int contentSize = grid.styleInt ("slotContentSize");
    const int pointSize = grid.styleInt ("pointSize");
    const int numSlots = static_cast<int> (slots.size());

    const int centreY = height / 2;
    const int portY = centreY - portHeight / 2;
    inputPort->setBounds (0, portY, portWidth, portHeight);
    outputPort->setBounds (width - portWidth, portY, portWidth, portHeight);
    const int inRight = inputPort->getRight();
    // Centres the block of slots between the ports. With the input port ending at 20, the output
    // port starting at 420 and 4 slots of 80, the offset is (420 - 340) / 2 = 40, so the slots run
    // from 60 to 380. Nothing clamps it: it goes negative when the slots are wider than the space.
    slotsOffset = (outputPort->getX() - (numSlots * slotWidth + inRight)) / 2;

    for (int i = 0; i < numSlots; ++i)
    {
        const int x = inRight + slotsOffset + i * slotWidth;
        slots[static_cast<size_t> (i)]->setBounds (x, centreY - slotWidth / 2, slotWidth, slotWidth);
    }
    // Contents follow displayOrder and not their own index, so a gap opened by a drag survives a
    // layout pass. While slides run, their ticks write the content bounds.
    if (! isSliding())
        for (size_t i = 0; i < slots.size(); ++i)
            contents[displayOrder[i]]->setBounds (contentBoundsFor (i));

    const int side = grid.styleInt ("slotSidechainIconSize");
    sidechainIcon->setBounds (inRight - side / 2, inputPort->getY() + portHeight / 2 - side / 2, side, side);
    const int bs = grid.styleInt ("slotButtonSize");
    const int pad = grid.styleInt ("slotButtonPadding");
    const int h = bs / 2;
    const int sideOffset = grid.styleInt ("slotSidechainIconOffset");
    const int labelHeight = grid.styleInt ("slotCpuLabelHeight");
    // The labels are laid out in the parent's coordinates with x and y worked out in the chain's
    // own. The sums agree only while the chains start at x 0 in the parent, the top one at y 0 and
    // the bottom one lower by chainHeight plus chainOffset.
    const int labelOffset = isTopChain ? 0 : grid.styleInt ("chainHeight") + grid.styleInt ("chainOffset");
    const auto labelFont = velmo::font::FontResources::getInstance()->getFont (grid.styleText ("slotCpuFontName"))
                               .withHeight (grid.styleFloat ("slotCpuFontHeight", 11.0f));
    for (int i = 0; i < numSlots; ++i)
    {
        const auto n = static_cast<size_t> (i);
        const int x = inRight + slotsOffset + i * slotWidth;
        const int inset = (slotWidth - contentSize) / 2;
        const int cx = x + inset;
        const int cy = centreY - slotWidth / 2 + inset;
        const int cb = cy + contentSize;
        // Centres a button of size bs on a point pad inside each corner of the content. With cx
        // 70, contentSize 60, pad 4 and bs 16, left is 66 (centre 74) and right is 118 (centre
        // 126).
        const int left = cx + pad - h, right = cx + contentSize - pad - h, top = cy + pad - h, bottom = cb - pad - h;
        stompLetters[n]->setBounds (left, top, bs, bs);
        swapIcons[n]->setBounds (left, top, bs, bs);
        // The missing icon, the cpu error icon and the remove button share the top right corner,
        // as the stomp letter and the swap icon share the top left one.
        missingIcons[n]->setBounds (right, top, bs, bs);
        cpuErrorIcons[n]->setBounds (right, top, bs, bs);
        removeButtons[n]->setBounds (right, top, bs, bs);
        captureIcons[n]->setBounds (left, bottom, bs, bs);
        globalBypassButtons[n]->setBounds (right, bottom, bs, bs);
        sidechainSourceIcons[n]->setBounds (cx + contentSize - sideOffset - side / 2, cy + contentSize / 2 - side / 2, side, side);
        sidechainSinkIcons[n]->setBounds (cx + sideOffset - side / 2, cy + contentSize / 2 - side / 2, side, side);
        cpuLabels[n]->setFont (labelFont);
        cpuLabels[n]->setBorderSize ({});
        cpuLabels[n]->setBounds (cx, cb + labelOffset, contentSize, labelHeight < 1 ? 0 : labelHeight);
    }

    const int py = centreY - pointSize / 2;
    if (isTopChain)
    {
        // Point k is centred on the left edge of slot k, and the last one on the right edge of the
        // last slot. With the slots running from 60 to 380, the centres are 60, 140, 220, 300 and
        // 380.
        for (int k = 0; k <= numSlots; ++k)
            insertionPoints[static_cast<size_t> (k)]->setBounds (inRight - pointSize / 2 + slotsOffset + k * slotWidth, py, pointSize, pointSize);
    }
    else
    {
        // The resting places are kept because updateSplitMixPoints shifts the points away from
        // them and must be able to return without another layout pass.
        splitHomeBounds = { inRight - pointSize / 2, py, pointSize, pointSize };
        mixHomeBounds = { outputPort->getX() - pointSize / 2, py, pointSize, pointSize };
        updateSplitMixPoints();
    }
}

juce::Rectangle<int> Chain::contentBoundsFor (size_t slot) const
{
    const int contentSize = grid.styleInt ("slotContentSize");
    return juce::Rectangle<int> (contentSize, contentSize).withCentre (slots[slot]->getBounds().getCentre());
}

juce::Point<int> Chain::getInputAnchor() const
{
    // Stays in step with resized(), which puts the input port at x 0 with the same portWidth; the
    // output anchor mirrors this from the right edge.
    return { grid.styleInt ("portWidth") + grid.styleInt ("portPadding"), inputPort->getY() + inputPort->getHeight() / 2 };
}

juce::Point<int> Chain::getOutputAnchor() const
{
    return { getWidth() - grid.styleInt ("portPadding") - grid.styleInt ("portWidth"), outputPort->getY() + outputPort->getHeight() / 2 };
}

void Chain::updateSplitMixPoints()
{
    if (isTopChain)
        return;
    const auto* dragged = grid.getState() != nullptr ? grid.getState()->draggedPoint.get() : nullptr;
    // A home point shows while its split or mix is not placed (negative position), or while some
    // point is selected.
    splitHome->setVisible (pointSelected || splitPosition < 0);
    // The point moves inwards by slotsOffset while it is dragged, or while a point is selected and
    // the split sits elsewhere. With an offset of 40 its centre goes from the port edge at 20 to
    // the first slot's edge at 60; the mix point goes the other way, from 420 to 380.
    splitHome->setBounds (((splitPosition >= 0 && pointSelected) || dragged == splitHome.get()) ? splitHomeBounds.translated (slotsOffset, 0)
                                                                                                  : splitHomeBounds);
    mixHome->setVisible (pointSelected || mixPosition < 0);
    mixHome->setBounds (((mixPosition >= 0 && pointSelected) || dragged == mixHome.get()) ? mixHomeBounds.translated (-slotsOffset, 0)
                                                                                          : mixHomeBounds);
}

void Chain::bringPointForward (SplitMixPoint& point)
{
    // The local name hides the member function at() in this method.
    const auto at = point.getPosition().second;
    // With nothing selected, the top points that hold neither the split nor the mix go behind the
    // slots and contents. Reads pointSelected, splitPosition and mixPosition, so callers must
    // update those first.
    if (pointSelected || ! point.isTopPoint() || at == splitPosition || at == mixPosition)
        point.toFront (false);
    else
        point.toBack();
}

void Chain::setSplitPosition (int position)
{
    splitPosition = position;
    for (auto* point : getPoints())
    {
        point->setSplit (position);
        bringPointForward (*point);
    }
    if (! isTopChain)
    {
        // A negative position means there is no split, and the input port then stands on its own.
        inputPort->setStandalone (position < 0);
        updateSplitMixPoints();
    }
}

void Chain::setMixPosition (int position)
{
    mixPosition = position;
    for (auto* point : getPoints())
    {
        point->setMix (position);
        bringPointForward (*point);
    }
    if (! isTopChain)
    {
        outputPort->setStandalone (position < 0);
        updateSplitMixPoints();
    }
}

void Chain::setSelectedPoint (const velmo::IndexPath& position)
{
    // noPosition clears the selection. While a point is selected, long presses on slots and the
    // contents themselves are switched off.
    pointSelected = position != noPosition;
    for (auto& slot : slots)
        slot->setLongPressEnabled (! pointSelected);
    for (auto& content : contents)
        content->setEnabled (! pointSelected);
    for (auto* point : getPoints())
    {
        point->setPointSelected (pointSelected);
        point->setSelected (position == point->getPosition());
        bringPointForward (*point);
    }
    updateSplitMixPoints();
}

void Chain::setAuditioningMode (bool auditioning)
{
    for (auto& content : contents)
        content->setAuditioning (auditioning);
}

void Chain::setSlotFits (juce::int64 slot, bool fits)
{
    if (auto* content = getContent (slot))
        content->setFits (fits);
}

void Chain::setSlotHasModel (juce::int64 slot, bool hasModel)
{
    if (auto* content = getContent (slot))
        content->setHasModel (hasModel);
}

void Chain::setOccupancy (bool anyModel, bool full)
{
    hasAnyModel = anyModel;
    isFull = full;
    // In a full chain makeRoom finds no empty slot for a block or model from elsewhere. A block of
    // this chain can still be moved, because its own place counts as free.
    for (auto& slot : slots)
        slot->setAcceptOwnChainOnly (full);
}

void Chain::updateHover (const juce::MouseEvent& e)
{
    const auto within = [&e] (juce::Component& c) { return c.getLocalBounds().contains (e.getEventRelativeTo (&c).getPosition()); };
    for (size_t i = 0; i < slots.size(); ++i)
    {
        auto& slot = *slots[i];
        // The remove button is a sibling of the slot and not its child, so it is tested separately
        // to keep the slot hovered while the pointer is on it.
        const bool hovered = within (slot) || (removeButtons[i]->isVisible() && within (*removeButtons[i]));
        slot.setHovered (hovered);
        if (hovered)
            if (auto* state = grid.getState())
                state->setHoveredSlot (slot.getPosition());
    }
    if (isTopChain)
    {
        for (auto* point : getPoints())
            point->setHovered (within (*point));
    }
    else
    {
        splitHome->setHovered (within (*splitHome));
        // The icon has the same centre as the resting split point, so it gives way while that
        // point is hovered. The hover flag must be updated first, as it is read here.
        sidechainIcon->setVisible (! splitHome->isHovered() && sidechainSourceActive);
        mixHome->setHovered (within (*mixHome));
    }
    inputPort->setHovered (within (*inputPort));
    outputPort->setHovered (within (*outputPort));
}

// ---- opening room ----

bool Chain::makeRoom (const velmo::IndexPath& target, bool towardsRight, const Predicate& isFree)
{
    // Looks for the nearest free slot k on the chosen side of the target and shifts the contents
    // from the target up to k by one place. If there is none it returns false before changing
    // anything, which lets openRoom try the other side.
    const auto n = static_cast<juce::int64> (slots.size());
    const auto t = target.second;
    const auto free = [&] (juce::int64 k) {
        // Emptiness is judged by the content now shown at slot k, not by the content whose home it
        // is. The predicate is empty for a model dragged in, so then only the contents count.
        return ! contents[displayOrder[static_cast<size_t> (k)]]->hasModel() || (isFree && isFree (at (k)));
    };
    if (towardsRight)
    {
        juce::int64 k = t + 1;
        while (k < n && ! free (k))
            ++k;
        if (k >= n)
            return false;
        // Holds the slot where the free place was found, not the target.
        gapPosition = static_cast<long> (k);
        gapTowardsRight = true;
        // Runs from the free slot back to the target, so the empty content is carried to the
        // target. With target 1 and slot 3 free, the order 0 1 2 3 becomes 0 1 3 2 and then 0 3 1
        // 2, and the moves are 2 to 3, then 1 to 2.
        for (auto c = k - 1; c >= t; --c)
        {
            std::swap (displayOrder[static_cast<size_t> (c)], displayOrder[static_cast<size_t> (c + 1)]);
            addMove (at (c), at (c + 1), false);
        }
    }
    else
    {
        if (t < 1)
            return false;
        juce::int64 k = t - 1;
        while (k >= 0 && ! free (k))
            --k;
        if (k < 0)
            return false;
        gapPosition = static_cast<long> (k);
        gapTowardsRight = false;
        // The mirror image: with target 3 and slot 1 free, the order 0 1 2 3 becomes 0 2 1 3 and
        // then 0 2 3 1, and the moves are 2 to 1, then 3 to 2.
        for (auto c = k; c <= t - 1; ++c)
        {
            std::swap (displayOrder[static_cast<size_t> (c)], displayOrder[static_cast<size_t> (c + 1)]);
            addMove (at (c + 1), at (c), false);
        }
    }
    for (size_t i = 0; i < slots.size(); ++i)
        placeContent (i, displayOrder[i], true);
    return true;
}

void Chain::placeContent (size_t slot, size_t contentIndex, bool animate)
{
    auto& content = *contents[contentIndex];
    const auto target = contentBoundsFor (slot);
    // A content without a model jumps to its place, so just the blocks are seen sliding.
    if (animate && content.hasModel())
        slide (content, target);
    else
        content.setBounds (target);
    content.setSlot (*slots[slot]);
    slots[slot]->setContent (&content);
}

void Chain::addMove (const velmo::IndexPath& from, const velmo::IndexPath& to, bool isDropMove)
{
    pendingMoves.push_back ({ from, to, isDropMove });
}

void Chain::openRoom (const velmo::IndexPath& target, bool towardsRight, bool retry, const Predicate& isFree)
{
    // the end slots can only open room inwards
    const auto last = static_cast<juce::int64> (slots.size()) - 1;
    if (towardsRight && target.second == last)
    {
        makeRoom (target, false, isFree);
        return;
    }
    if (! towardsRight && target.second == 0)
    {
        makeRoom (target, true, isFree);
        return;
    }
    // The second try passes retry as false, which ends the recursion after one change of
    // direction.
    if (! makeRoom (target, towardsRight, isFree) && retry)
        openRoom (target, ! towardsRight, false, isFree);
}

void Chain::handleSlotDragEnter (const velmo::IndexPath& source, const velmo::IndexPath& target, bool towardsRight, bool retry)
{
    // the dragged block's own place counts as free
    openRoom (target, towardsRight, retry, [source] (const velmo::IndexPath& p) { return p == source; });
}

void Chain::onSlotDragEnter (const velmo::IndexPath& source, const velmo::IndexPath& target, bool towardsRight)
{
    // A source in another chain has no content here to mark, and its slot index must not be
    // applied to this chain.
    if (source.first == static_cast<juce::int64> (chainIndex))
        if (auto* content = getContent (source.second))
            content->setDragging (true);
    handleSlotDragEnter (source, target, towardsRight, true);
}

void Chain::handleDeviceDragEnter (const velmo::IndexPath& target, bool towardsRight, bool retry)
{
    openRoom (target, towardsRight, retry, {});
}

void Chain::commitMoves (const std::function<void (const State::Moves&)>& callback)
{
    // The slides must stop first, or a later tick would pull the contents away from the home
    // places set below.
    cancelSlides();
    gapPosition = -1;
    gapTowardsRight = false;
    displayOrder = committedOrder;
    // The components return home at once and without animation: a drop is carried out by the state
    // from the list of moves, not by leaving the components in their shifted places.
    for (size_t i = 0; i < slots.size(); ++i)
        placeContent (i, i, false);
    if (callback)
        callback (pendingMoves);
    // Cleared after the callback, which receives the list by reference.
    pendingMoves.clear();
}

void Chain::handleSlotDrop (const velmo::IndexPath& source, const velmo::IndexPath& target)
{
    if (source.first == static_cast<juce::int64> (chainIndex))
        if (auto* content = getContent (source.second))
            content->setDragging (false);
    const SlotMove own { source, target, false };
    // A matching move that is already recorded is flagged as the drop instead of being listed
    // twice; otherwise the block's own move goes last, after the ones that made room.
    auto found = std::find (pendingMoves.begin(), pendingMoves.end(), own);
    if (found != pendingMoves.end())
        found->isDropMove = true;
    else
        addMove (source, target, true);
    commitMoves ([this, target] (const State::Moves& moves) {
        if (auto* state = grid.getState())
            state->moveSlots (moves, target);
    });
}

void Chain::handleModelDrop (const State::DeviceDragAndDropData& data, const velmo::IndexPath& target)
{
    if (! pendingMoves.empty() && std::none_of (pendingMoves.begin(), pendingMoves.end(), [] (const SlotMove& m) { return m.isDropMove; }))
        pendingMoves.back().isDropMove = true;
    const juce::ReferenceCountedObjectPtr<State::DeviceDragAndDropData> keep (new State::DeviceDragAndDropData (data.modelId, data.key));
    commitMoves ([this, keep, target] (const State::Moves& moves) {
        if (auto* state = grid.getState())
            state->dropDevice (moves, *keep, target);
    });
}

void Chain::handleDragExit()
{
    gapPosition = -1;
    gapTowardsRight = false;
    displayOrder = committedOrder;
    // Unlike commitMoves this animates, so the blocks glide back from wherever they are.
    for (size_t i = 0; i < slots.size(); ++i)
        placeContent (i, i, true);
    pendingMoves.clear();
}

void Chain::handleDragEnded()
{
    // Clears all contents because a drag can end outside this chain, where handleSlotDrop here
    // does not run.
    for (auto& content : contents)
        content->setDragging (false);
}

void Chain::setGigviewMode (bool gigview)
{
    for (auto& content : contents)
        content->setGigviewMode (gigview);
}

void Chain::setSidechainSourceActive (bool active)
{
    sidechainSourceActive = active;
    // A top chain has no split home, so there the active flag alone decides.
    sidechainIcon->setVisible (active && (splitHome == nullptr || ! splitHome->isHovered()));
}

void Chain::setSidechainIcon (std::shared_ptr<const juce::Drawable> picture)
{
    sidechainIcon->setDrawable (std::move (picture));
}

void Chain::setIndicatorImage (Indicator kind, const std::shared_ptr<const juce::Drawable>& picture)
{
    const auto setIcons = [&picture] (std::vector<std::unique_ptr<SlotIcon>>& icons) {
        for (auto& icon : icons)
            icon->setDrawable (picture);
    };
    const auto setButtons = [&picture] (std::vector<std::unique_ptr<juce::DrawableButton>>& buttons) {
        const juce::DrawableComposite nothing; // a button needs a picture; without one it draws none
        // setImages keeps its own copy of the drawable, so passing the address of the local empty
        // one is fine.
        for (auto& button : buttons)
            button->setImages (picture != nullptr ? picture.get() : &nothing);
    };
    switch (kind)
    {
        case Indicator::missingModel: setIcons (missingIcons); break;
        case Indicator::cpuError: setIcons (cpuErrorIcons); break;
        case Indicator::capture: setIcons (captureIcons); break;
        case Indicator::swap: setIcons (swapIcons); break;
        case Indicator::sidechainSource: setIcons (sidechainSourceIcons); break;
        case Indicator::sidechainSink: setIcons (sidechainSinkIcons); break;
        case Indicator::globalBypass: setButtons (globalBypassButtons); break;
        case Indicator::remove: setButtons (removeButtons); break;
    }
}

// ---- slides on the grid's clock ----

void Chain::slide (juce::Component& component, juce::Rectangle<int> target)
{
    auto& clock = grid.getClock();
    // A component has at most one slide. A new target replaces the old slide and starts from the
    // current bounds, so a block turned round midway does not jump.
    slides.erase (std::remove_if (slides.begin(), slides.end(), [&component] (const Slide& s) { return s.component.getComponent() == &component; }),
                  slides.end());
    if (component.getBounds() == target)
        return;
    slides.push_back ({ juce::Component::SafePointer<juce::Component> (&component), component.getBounds(), target, clock.getMillisecondCounterHiRes() });
    // The ticker is created on the first slide and then reused; it ticks only while there is
    // something to move.
    if (slideTicker == nullptr)
        slideTicker = clock.createTickDriver ([this] { stepSlides(); });
    if (! slideTicker->isTicking())
        slideTicker->startTicking (slideTickMs);
}

void Chain::stepSlides()
{
    const double now = grid.getClock().getMillisecondCounterHiRes();
    for (auto it = slides.begin(); it != slides.end();)
    {
        auto* c = it->component.getComponent();
        // Clamped to 0 to 1, so a late tick lands exactly on the target. After 50 of 200 ms the
        // progress is 0.25, and an x going from 100 to 180 is at 120.
        const double progress = juce::jlimit (0.0, 1.0, (now - it->startMs) / slideMs);
        if (c != nullptr)
        {
            const auto lerp = [progress] (int a, int b) { return a + juce::roundToInt ((b - a) * progress); };
            // Only the position is interpolated; the target size applies from the first tick.
            c->setBounds (lerp (it->from.getX(), it->to.getX()), lerp (it->from.getY(), it->to.getY()), it->to.getWidth(), it->to.getHeight());
        }
        // Drops a slide that has arrived or whose component has been deleted; erase returns the
        // next element, so the loop advances in both cases.
        it = (c == nullptr || progress >= 1.0) ? slides.erase (it) : it + 1;
    }
    if (slides.empty() && slideTicker != nullptr)
        slideTicker->stopTicking();
}

void Chain::cancelSlides()
{
    // Leaves the components where the last tick put them, so the caller has to place them.
    slides.clear();
    if (slideTicker != nullptr)
        slideTicker->stopTicking();
}
} // namespace velmo::layout::grid
