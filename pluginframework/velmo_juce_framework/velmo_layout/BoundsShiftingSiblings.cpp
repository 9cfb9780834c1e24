/*
 * Resizes or moves one component and keeps a layout tree in step with it. For a component found by
 * name in a loaded tree, the new size goes into the node's bounds text first; then the component
 * and the later siblings of its flow are moved, unless the tree has already done so. A component
 * without such a node just gets its bounds. An animation comes last, because it replays a change
 * that is already complete.
 */
#include "velmo_layout/BoundsShiftingSiblings.h"

#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Tree.h"

namespace velmo::layout
{
namespace
{
/** The node's bounds text with the width and height given in pixels. */
juce::String withSize (const BoundsSpec& bounds, int width, int height)
{
    // Items 2 and 3 are replaced as width and height, so the x and y entries keep their text and a
    // stacked position stays stacked.
    auto sized = bounds;
    sized.items[2] = { "w", "px", (double) width, false };
    sized.items[3] = { "h", "px", (double) height, false };
    return sized.toString();
}

/** Moves the siblings after the node that are stacked in an axis by that axis' change. */
void shiftFollowingSiblings (const Tree::Node& node, int dx, int dy)
{
    const auto* parent = node.parent;
    if (parent == nullptr)
        return;
    bool after = false;
    for (const auto& sibling : parent->children)
    {
        // Siblings up to and including the node keep their place; the flag turns on for those
        // behind it.
        if (sibling.get() == &node)
        {
            after = true;
            continue;
        }
        if (! after || sibling->component == nullptr || sibling->nodeComponent == nullptr)
            continue;
        // The axes are judged apart: with dx 20 and dy 5, a sibling stacked in x alone moves by
        // (20, 0).
        const int moveX = sibling->nodeComponent->usesStackedX() ? dx : 0;
        const int moveY = sibling->nodeComponent->usesStackedY() ? dy : 0;
        if (moveX != 0 || moveY != 0)
            sibling->component->setTopLeftPosition (sibling->component->getPosition().translated (moveX, moveY));
    }
}
} // namespace

void setBoundsShiftingSiblings (juce::Component& component, int x, int y, int width, int height, bool animate, int durationMs)
{
    // Taken before the tree is told of the new size, since that may already lay the component out;
    // the shifts and the animation both need the old bounds.
    const auto before = component.getBounds();
    const juce::Rectangle<int> wanted (x, y, juce::jmax (0, width), juce::jmax (0, height));

    auto* node = dynamic_cast<NodeComponent*> (&component);
    auto* tree = node != nullptr ? node->getTree() : nullptr;
    const auto* treeNode = tree != nullptr && tree->isLoaded() && component.getName().isNotEmpty() ? tree->findNode (component.getName()) : nullptr;
    const bool stacked = treeNode != nullptr && (node->usesStackedX() || node->usesStackedY());

    if (stacked && wanted.getWidth() == before.getWidth() && wanted.getHeight() == before.getHeight() && wanted.getPosition() == before.getPosition())
        return;

    if (stacked)
    {
        // The bounds text keeps the size for later passes; an attached tree lays the flow out
        // again at once, a detached one is moved here.
        tree->setNodeBounds (component.getName(), withSize (tree->getNodeBounds (component.getName()), wanted.getWidth(), wanted.getHeight()));
        // If the tree's own layout has already given the component its new size, this is skipped,
        // so the siblings are not shifted a second time.
        if (component.getWidth() != wanted.getWidth() || component.getHeight() != wanted.getHeight())
        {
            component.setSize (wanted.getWidth(), wanted.getHeight());
            // The shift is the growth in a stacked axis: from 100 to 130 wide moves the followers
            // by 30, and shrinking gives a negative shift.
            shiftFollowingSiblings (*treeNode, node->usesStackedX() ? wanted.getWidth() - before.getWidth() : 0,
                                    node->usesStackedY() ? wanted.getHeight() - before.getHeight() : 0);
        }
        if (component.getPosition() != wanted.getPosition())
            component.setTopLeftPosition (wanted.getPosition());
    }
    else
    {
        if (treeNode != nullptr)
            tree->setNodeBounds (component.getName(), withSize (tree->getNodeBounds (component.getName()), wanted.getWidth(), wanted.getHeight()));
        component.setBounds (wanted);
    }

    if (animate && durationMs > 0 && before != wanted)
    {
        // Back to the old bounds so that the animator has a start to glide from; the bounds text
        // keeps the final size.
        component.setBounds (before);
        juce::Desktop::getInstance().getAnimator().animateComponent (&component, wanted, component.getAlpha(), durationMs, false, 1.0, 1.0);
    }
}
} // namespace velmo::layout
