#pragma once
// The nudge of a modal window's "closeButton" when the user clicks beside a window that does not
// close that way.

#include "velmo_layout/AnimationLayer.h"

#include <memory>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::common
{
/** Starts a "widgetAttentionAnimation" of the window's close button (its y scaled by 1 − v,
    back where it was at the end) and keeps it in the animation; nothing while the one kept
    still runs, or without a loaded view. Message thread. */
void drawAttentionToCloseButton (velmo::mvc::ViewController& window, std::shared_ptr<velmo::layout::WidgetAttentionAnimation>& animation);
} // namespace velmo::malvor::common
