/*
 * Applies size limits and aspect ratio to the content instead of the framed window. For each check
 * it takes the native frame off, lets JUCE's rule work with limits narrowed to the display, and
 * puts the frame back. The frame and display area come from replaceable functions, and the start
 * and end of a resize are passed on to optional callbacks.
 */
#include "velmo_application/WindowConstrainer.h"

namespace velmo::application
{
WindowDock::WindowConstrainer::WindowConstrainer (juce::Component* hostComponent) : host (hostComponent)
{
    // No value means no host or no native window, and checkBounds then works on the bounds as
    // given. A peer that does not know its frame yet counts as having an empty one.
    getFrameSize = [this]() -> std::optional<juce::BorderSize<int>>
    {
        auto* peer = host != nullptr ? host->getPeer() : nullptr;
        if (peer == nullptr)
            return std::nullopt;
        if (const auto frame = peer->getFrameSizeIfPresent())
            return *frame;
        return juce::BorderSize<int>();
    };
    getUsableArea = [] (juce::Rectangle<int> proposed)
    {
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (proposed.getCentre()))
            return display->userArea;
        // Without a display this is large enough to set no practical limit, and half the integer
        // maximum leaves room for sums.
        return juce::Rectangle<int> (std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2);
    };
}

void WindowDock::WindowConstrainer::checkBounds (juce::Rectangle<int>& bounds,
                                                 const juce::Rectangle<int>& previousBounds,
                                                 const juce::Rectangle<int>& limits, bool isStretchingTop,
                                                 bool isStretchingLeft, bool isStretchingBottom,
                                                 bool isStretchingRight)
{
    auto maxArea = getUsableArea (bounds);
    auto previous = previousBounds;
    const auto frame = getFrameSize();
    if (frame)
    {
        // With a frame of 30 at the top and 2 on each other side, bounds of 804 x 632 become a
        // content size of 800 x 600. The previous bounds and the usable area shrink alike, so that
        // all three compare on the same basis.
        bounds = frame->subtractedFrom (bounds);
        previous = frame->subtractedFrom (previous);
        maxArea.setSize (maxArea.getWidth() - frame->getLeftAndRight(), maxArea.getHeight() - frame->getTopAndBottom());
    }

    // JUCE's rule with the display as a further upper limit; the set limits come back afterwards.
    const auto minW = getMinimumWidth(), minH = getMinimumHeight();
    const auto maxW = getMaximumWidth(), maxH = getMaximumHeight();
    // The smaller limit wins: a maximum width of 2400 on a display with 1916 usable becomes 1916
    // for this check only. Keeping the narrowed value would hold the window small after a move to
    // a larger display.
    setSizeLimits (minW, minH, juce::jmin (maxW, maxArea.getWidth()), juce::jmin (maxH, maxArea.getHeight()));
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, isStretchingTop, isStretchingLeft,
                                                   isStretchingBottom, isStretchingRight);
    setSizeLimits (minW, minH, maxW, maxH);

    if (frame)
        bounds = frame->addedTo (bounds);
}

void WindowDock::WindowConstrainer::resizeStart()
{
    if (onResizeStart)
        onResizeStart();
}

void WindowDock::WindowConstrainer::resizeEnd()
{
    if (onResizeEnd)
        onResizeEnd();
}
} // namespace velmo::application
