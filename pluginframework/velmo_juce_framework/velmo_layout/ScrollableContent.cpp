/*
 * Fits the scrolled component to its children: each child change reruns updateSize, which takes
 * the furthest right and bottom edges and keeps the current position.
 */
#include "velmo_layout/ScrollableContent.h"

namespace velmo::layout
{
ScrollableContent::ScrollableContent() : juce::Component ("ScrollableContent") {}

ScrollableContent::~ScrollableContent() = default;

void ScrollableContent::childrenChanged()
{
    updateSize();
}

void ScrollableContent::childBoundsChanged (juce::Component*)
{
    updateSize();
}

void ScrollableContent::updateSize()
{
    notifying = false;
    int width = 0, height = 0;
    for (auto* child : getChildren())
    {
        width = std::max (width, child->getRight());
        height = std::max (height, child->getBottom());
    }
    // Child right edges of 80 and 120 with padding 10 give 130.
    width = std::max (width + padding, 0);
    setBounds (getX(), getY(), width, std::max (height, 0));
    notifying = true;
}
} // namespace velmo::layout
