#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
/** Gives a component new bounds. A component of a layout tree that is placed in a flow (its x
    or y stacked after its previous sibling) keeps the new width and height in its bounds text,
    and the siblings stacked after it in that axis move by the change, now and at every later
    layout pass. With animate set (and a positive duration) the component glides to its new
    bounds; the siblings move at once. Message thread. */
void setBoundsShiftingSiblings (juce::Component& component, int x, int y, int width, int height, bool animate = false, int durationMs = 0);
} // namespace velmo::layout
