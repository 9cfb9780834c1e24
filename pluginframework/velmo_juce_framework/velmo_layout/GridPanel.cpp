/*
 * Lets the user reorder a line of child components by dragging their handles, with a juce::FlexBox
 * as the single record of the order. A style change schedules rebuildItems, which turns the
 * reorderable children into flex items, slots and handles. A press on a handle then picks the
 * dragged child, each drag step may swap it with another item and lay the line out again, and the
 * release triggers the stateChange action and snaps the child into its slot. The flex items and
 * slots share one index, so whatever changes the items must rebuild the slots. The layoutSuspended
 * flag keeps the panel from reacting to moves it makes itself.
 */
#include "velmo_layout/GridPanel.h"
#include "velmo_core/utils/ShutdownHeld.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Style.h"

#include <optional>

namespace velmo::layout
{
namespace
{
// Transparent black when no style is set, so the painter can ask for both handle colours without
// checking.
juce::Colour colourOf (const ComponentStyle* style, const char* name)
{
    return style != nullptr ? style->getColour (name) : juce::Colours::transparentBlack;
}

/** The cursor of a drag. JUCE 7.0.5 makes its X11 dragging hand from an embedded GIF whose
    decoder reads before its buffer (undefined behaviour the sanitizer stops at), so on
    Linux the panel draws a closed hand of its own. */
struct DraggingCursor
{
    /** Made on first use; released with JUCE's own objects, before the window system goes. */
    std::optional<juce::MouseCursor> cursor;
};

juce::MouseCursor draggingCursor()
{
#if JUCE_LINUX
    auto& held = velmo::ShutdownHeld<DraggingCursor>::get();
    if (! held.cursor.has_value())
    {
        juce::Image image (juce::Image::ARGB, 16, 16, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (2.0f, 4.0f, 12.0f, 10.0f, 3.0f);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (2.5f, 4.5f, 11.0f, 9.0f, 3.0f, 1.0f);
        for (int finger = 0; finger < 3; ++finger)
            g.drawVerticalLine (5 + 3 * finger, 5.0f, 8.0f);
        // The hotspot 8, 8 is the middle of the 16 by 16 image, so the hand is centred on the
        // pointer.
        held.cursor.emplace (image, 8, 8);
    }
    return *held.cursor;
#else
    return juce::MouseCursor::DraggingHandCursor;
#endif
}
} // namespace

GridPanel::GridPanel (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setInterceptsMouseClicks (true, true);
}

// Children may be destroyed after this object, and a listener left on them would then be called on
// a panel that is gone.
GridPanel::~GridPanel()
{
    for (auto& [name, handle] : handles)
        if (handle.component != nullptr)
            handle.component->removeComponentListener (this);
}

float GridPanel::onDragAlpha() const
{
    const auto* style = getComponentStyle();
    return style != nullptr ? static_cast<float> (style->getStringProperty ("onDragAlpha", "0.4").getDoubleValue()) : 0.4f;
}

// mouseDrag swaps the flex items as it goes, so the new order can already be read here when
// mouseUp triggers stateChange.
std::vector<juce::Component*> GridPanel::getItemComponents() const
{
    std::vector<juce::Component*> result;
    for (const auto& item : flexBox.items)
        result.push_back (item.associatedComponent);
    return result;
}

void GridPanel::styleApplied (bool)
{
    const auto* style = getComponentStyle();
    shrinkDragged = getBoolProperty (style, "shrinkDragged", true);
    draggedIsTransperant = getBoolProperty (style, "draggedIsTransperant", false);
    isHorizontal = getBoolProperty (style, "isHorizontal", true);
    overlapPercentageThreshold = style != nullptr
                                     ? static_cast<float> (style->getStringProperty ("overlapPercentageThreshold", "0.5").getDoubleValue())
                                     : 0.5f;
    auto handleName = style != nullptr ? style->getString ("dragHandle") : juce::String();
    if (handleName.isEmpty())
        handleName = "dragHandle.svg";
    handleDrawable = getDrawable (handleName);
    // The tree styles a node before its children and lays them out afterwards: the rebuild
    // waits until both have happened, so that it sees the children's styles and bounds.
    juce::Component::SafePointer<GridPanel> self (this);
    // The panel may be deleted before the message arrives, hence the SafePointer. A rebuild during
    // a drag would clear the items and slots that draggedIndex points into, so it is skipped then.
    juce::MessageManager::callAsync ([self] {
        if (self != nullptr && self->dragged == nullptr)
            self->rebuildItems();
    });
}

// Undoes bufferItemsForDrag. The references are weak because a child can be deleted between the
// press and the release.
void GridPanel::unbufferItems()
{
    for (auto& weak : bufferedForDrag)
        if (auto* c = weak.get())
            c->setBufferedToImage (false);
    bufferedForDrag.clear();
}

// Refreshes the slots from the bounds of the last layout, in item order. Rounding goes outwards,
// so an item spanning 10.4 to 20.2 gets the slot 10 to 21.
void GridPanel::rebuildSlots()
{
    slots.clear();
    for (const auto& item : flexBox.items)
        slots.push_back (item.currentBounds.getSmallestIntegerContainer());
}

// Starts from nothing each time: listeners come off while the old handles still name their
// components, then the children are collected, sorted and laid out. Children that are not tree
// components, or whose style lacks "isReordable", stay where they are and take no part in the
// drag.
void GridPanel::rebuildItems()
{
    unbufferItems();
    for (auto& [name, handle] : handles)
        if (handle.component != nullptr)
            handle.component->removeComponentListener (this);
    slots.clear();
    flexBox.items.clear();
    handles.clear();
    itemsBounds = {};

    for (auto* child : getChildren())
    {
        auto* node = dynamic_cast<velmo::mvc::TreeComponent<juce::Component>*> (child);
        if (node == nullptr || ! getBoolProperty (node->getComponentStyle(), "isReordable", false))
            continue;
        // The child itself lets the mouse through, so a press on it reaches the panel and its
        // handles, while the child's own children still get their clicks.
        child->setInterceptsMouseClicks (false, true);
        juce::FlexItem item (*child);
        // Equal minimum and maximum pin the size, so the layout moves the items without stretching
        // or shrinking them.
        item.minWidth = item.maxWidth = static_cast<float> (child->getWidth());
        item.minHeight = item.maxHeight = static_cast<float> (child->getHeight());
        flexBox.items.add (item);
        // The line covers the union of the children's bounds. Two children at x 0 to 40 and 60 to
        // 100 give a width of 100, and spaceBetween then keeps the gap of 20 between them.
        // Children without a size are left out of the union but still become items.
        if (child->getWidth() > 0 && child->getHeight() > 0)
            itemsBounds = itemsBounds.isEmpty() ? child->getBounds() : itemsBounds.getUnion (child->getBounds());
    }

    flexBox.flexDirection = isHorizontal ? juce::FlexBox::Direction::row : juce::FlexBox::Direction::column;
    flexBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    flexBox.alignContent = juce::FlexBox::AlignContent::stretch;
    flexBox.alignItems = juce::FlexBox::AlignItems::stretch;
    flexBox.justifyContent = juce::FlexBox::JustifyContent::spaceBetween;

    const bool row = isHorizontal;
    // The order comes from the positions, since toFront in mouseDrag changes the child order.
    // Children at the same coordinate keep their child order because the sort is stable.
    std::stable_sort (flexBox.items.begin(), flexBox.items.end(), [row] (const juce::FlexItem& a, const juce::FlexItem& b) {
        return row ? a.associatedComponent->getX() < b.associatedComponent->getX()
                   : a.associatedComponent->getY() < b.associatedComponent->getY();
    });

    flexBox.performLayout (itemsBounds);

    for (const auto& item : flexBox.items)
    {
        auto* child = item.associatedComponent;
        slots.push_back (item.currentBounds.getSmallestIntegerContainer());
        handles.try_emplace (child->getName(), Handle { {}, child });
        // Listening starts only after the layout above, so its moves do not come back through
        // componentMovedOrResized.
        child->addComponentListener (this);
    }
    updateDragHandles();
    layoutSuspended = false;
}

// Puts each handle's top left corner at the middle of its child along the line, and at
// dragHandlesDistance across it. A child at x 40, 60 wide, with a distance of 5 and a drawable 12
// wide gets the handle 70, 5, 12, 12. Without a drawable the size is 0, so no handle contains the
// pointer and no drag can start.
void GridPanel::updateDragHandles()
{
    const auto* style = getComponentStyle();
    const int distance = style != nullptr ? style->getStringProperty ("dragHandlesDistance", "0").getIntValue() : 0;
    const int size = handleDrawable != nullptr ? juce::roundToInt (handleDrawable->getDrawableBounds().getWidth()) : 0;
    for (auto& [name, handle] : handles)
    {
        const auto* c = handle.component;
        if (isHorizontal)
            handle.bounds = { c->getX() + c->getWidth() / 2, distance, size, size };
        else
            handle.bounds = { distance, c->getY() + c->getHeight() / 2, size, size };
    }
}

// The margin of 2 pixels covers edges drawn just outside the rounded bounds.
void GridPanel::repaintHandles()
{
    for (const auto& [name, handle] : handles)
        repaint (handle.bounds.expanded (2));
}

void GridPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto position = e.getEventRelativeTo (this).getPosition();
    for (const auto& [name, handle] : handles)
        if (handle.bounds.contains (position))
        {
            setMouseCursor (juce::MouseCursor::PointingHandCursor);
            return;
        }
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

// Caches the children as images so that moving and fading them need not repaint their contents.
// Only children without a cached image are switched and remembered, so unbufferItems leaves a
// child's own buffering alone.
void GridPanel::bufferItemsForDrag()
{
    for (const auto& [name, handle] : handles)
        if (handle.component != nullptr && handle.component->getCachedComponentImage() == nullptr)
        {
            handle.component->setBufferedToImage (true);
            bufferedForDrag.emplace_back (handle.component);
        }
}

// Starts a drag if the press hits a handle; elsewhere it changes nothing, and the right button
// only asks for the popup menu. Either the dragged child or all the others are faded, depending on
// draggedIsTransperant.
void GridPanel::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        triggerAction (Action::mousePopupMenu);
        return;
    }
    const auto position = e.getEventRelativeTo (this).getPosition();
    for (int index = 0; index < flexBox.items.size(); ++index)
    {
        auto* child = flexBox.items.getReference (index).associatedComponent;
        const auto found = handles.find (child->getName());
        if (found == handles.end() || ! found->second.bounds.contains (position))
            continue;
        // Must come before the transform and the moves of the drag, which would otherwise make
        // componentMovedOrResized lay the line out under the pointer.
        layoutSuspended = true;
        setMouseCursor (draggingCursor());
        // Offsets in the child's untransformed coordinates: its scale must not skew the drag.
        grabOffset = e.getEventRelativeTo (this).position - child->getPosition().toFloat();
        smoothedMouse = grabOffset;
        dragged = child;
        draggedIndex = index;
        const auto centre = child->getLocalBounds().toFloat().getCentre();
        // A child 100 wide is drawn 90 or 104 wide; its getBounds stays at 100, so the slot
        // arithmetic is not affected.
        const float scale = shrinkDragged ? 0.9f : 1.04f;
        child->setTransform (juce::AffineTransform::scale (scale, scale, centre.x, centre.y));
        if (draggedIsTransperant)
            child->setAlpha (onDragAlpha());
        break;
    }
    if (dragged == nullptr)
        return;
    bufferItemsForDrag();
    repaintHandles();
    if (! draggedIsTransperant)
        for (const auto& [name, handle] : handles)
            if (handle.component != dragged)
                handle.component->setAlpha (onDragAlpha());
}

// Returns the index of the slot the dragged child has entered far enough, measured from its
// leading edge to the slot's near edge. With a slot at x 100 to 200 and a threshold of 0.5, a
// child moving right qualifies once its right edge reaches 150; at 149 the overlap is 49 and it
// does not.
int GridPanel::findSwapTarget (juce::Point<int> probe) const
{
    if (dragged == nullptr)
        return -1;
    const auto child = dragged->getBounds();
    for (int i = 0; i < static_cast<int> (slots.size()); ++i)
    {
        if (i == draggedIndex || ! slots[(size_t) i].contains (probe))
            continue;
        const auto& slot = slots[(size_t) i];
        int overlap = 0;
        if (isHorizontal)
            overlap = direction < 0 ? std::abs (child.getX() - slot.getRight()) : std::abs (slot.getX() - child.getRight());
        else
            overlap = direction < 0 ? std::abs (child.getY() - slot.getBottom()) : std::abs (slot.getY() - child.getBottom());
        const float length = static_cast<float> (isHorizontal ? slot.getWidth() : slot.getHeight());
        if (static_cast<float> (overlap) >= length * overlapPercentageThreshold)
            return i;
    }
    // With no slot reached, the last answer is repeated, so mouseDrag sees no change and swaps
    // nothing.
    return lastTarget != -1 ? lastTarget : draggedIndex;
}

void GridPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (dragged == nullptr)
        return;
    dragged->toFront (false);
    // The child follows the pointer at the distance where it was grabbed, along the line only.
    // Grabbed 20 from its left edge while at x 50, it goes to 50 + (50 - 20) = 80 when the pointer
    // is at 100.
    const auto relative = e.getEventRelativeTo (this).position - dragged->getPosition().toFloat();
    auto position = dragged->getPosition();
    if (isHorizontal)
        position.x = static_cast<int> (static_cast<float> (position.x) + (relative.x - grabOffset.x));
    else
        position.y = static_cast<int> (static_cast<float> (position.y) + (relative.y - grabOffset.y));
    dragged->setTopLeftPosition (position);

    const auto inPanel = e.getEventRelativeTo (this).position;
    // The direction is taken against a smoothed pointer, so a small jerk back does not flip it.
    // With the smoothed value at 100, a pointer at 120 moves it to 105, and a return to 118 still
    // counts as forward.
    direction = (isHorizontal ? inPanel.x > smoothedMouse.x : inPanel.y > smoothedMouse.y) ? 1 : -1;
    const auto b = dragged->getBounds();
    // The middle of the leading edge: a child at x 40, 100 wide, probes x 140 when moving right
    // and x 40 when moving left.
    const auto probe = isHorizontal ? juce::Point<int> (b.getX() + b.getWidth() / 2 + direction * b.getWidth() / 2, b.getY() + b.getHeight() / 2)
                                    : juce::Point<int> (b.getX() + b.getWidth() / 2, b.getY() + b.getHeight() / 2 + direction * b.getHeight() / 2);

    const int target = findSwapTarget (probe);
    // Acts only when the target changes. After a swap, lastTarget and draggedIndex are the same,
    // so the child stays there until it reaches another slot.
    if (target != lastTarget)
    {
        lastTarget = target;
        if (target != -1 && target != draggedIndex)
        {
            std::swap (flexBox.items.getReference (target), flexBox.items.getReference (draggedIndex));
            flexBox.performLayout (itemsBounds);
            // The layout has just put the dragged child into its new slot too, so it is moved back
            // under the pointer.
            dragged->setTopLeftPosition (position);
            rebuildSlots();
            draggedIndex = target;
        }
    }
    smoothedMouse = inPanel * 0.25f + smoothedMouse * 0.75f;
    // Repainted before and after the update, so that both the old and the new places of the
    // handles are redrawn.
    repaintHandles();
    updateDragHandles();
    repaintHandles();
}

void GridPanel::mouseUp (const juce::MouseEvent&)
{
    layoutSuspended = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (dragged == nullptr)
        return;
    // The action can lead to the deletion of the panel or of the dragged child, so both are
    // checked again before use.
    juce::Component::SafePointer<GridPanel> self (this);
    triggerAction (Action::stateChange);
    if (self == nullptr)
        return;
    for (const auto& [name, handle] : handles)
        handle.component->setAlpha (1.0f);
    if (dragged != nullptr)
        dragged->setTransform ({});
    unbufferItems();
    // Moves the dragged child from wherever it was released into its slot; the slots and handles
    // are then derived from the final positions.
    flexBox.performLayout (itemsBounds);
    rebuildSlots();
    updateDragHandles();
    lastTarget = -1;
    draggedIndex = -1;
    dragged = nullptr;
    repaint();
}

// Puts the line back in order when something else moves a child. Size changes are ignored, as the
// items keep the sizes taken by rebuildItems.
void GridPanel::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (layoutSuspended || flexBox.items.isEmpty() || wasResized)
        return;
    layoutSuspended = true; // the layout moves children too
    flexBox.performLayout (itemsBounds);
    rebuildSlots();
    layoutSuspended = false;
}

// Items are removed from the back so that the indices still to be visited stay valid. Nothing is
// laid out again here: the remaining children keep their places, and the slots are rebuilt to
// match the shorter list.
void GridPanel::componentBeingDeleted (juce::Component& component)
{
    for (auto it = handles.begin(); it != handles.end();)
        it = it->second.component == &component ? handles.erase (it) : std::next (it);
    for (int i = flexBox.items.size(); --i >= 0;)
        if (flexBox.items.getReference (i).associatedComponent == &component)
            flexBox.items.remove (i);
    if (dragged == &component)
    {
        dragged = nullptr;
        draggedIndex = -1;
        lastTarget = -1;
        layoutSuspended = false;
    }
    rebuildSlots();
}

std::shared_ptr<StylePainter> GridPanel::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        // The cast below relies on this exact type check; for any other component nothing is
        // drawn.
        if (typeid (component) != typeid (GridPanel))
            return;
        auto& panel = static_cast<GridPanel&> (component);
        if (panel.handleDrawable == nullptr)
            return;
        const auto* style = panel.getComponentStyle();
        const auto original = colourOf (style, "originalDragHandleColour");
        const auto down = colourOf (style, "downDragHandleColour");
        for (const auto& [name, handle] : panel.handles)
        {
            const bool isDragged = handle.component == panel.dragged;
            const float opacity = (panel.dragged == nullptr || isDragged) ? 1.0f : panel.onDragAlpha();
            // One drawable serves all the handles and keeps its recolouring, so each handle first
            // sets the colour it needs. Without the second branch, handles drawn after the dragged
            // one would show its colour as well.
            if (isDragged)
                panel.handleDrawable->replaceColour (original, down);
            else
                panel.handleDrawable->replaceColour (down, original);
            panel.handleDrawable->drawWithin (g, handle.bounds.toFloat(), juce::RectanglePlacement::centred, opacity);
        }
    });
}
} // namespace velmo::layout
