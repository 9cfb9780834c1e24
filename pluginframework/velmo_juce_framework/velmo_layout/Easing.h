#pragma once

#include "velmo_layout/Animation.h"

#include <functional>
#include <unordered_map>

namespace velmo::layout
{
/** The easing curves: linear progress t (0 to 1) to eased progress. Only the Back and
    Elastic curves leave 0..1. The Bezier curves clamp t; Elastic and Bounce do not. */
double easeInBack (double t);
double easeInCirc (double t);
double easeInCubic (double t);
double easeInExpo (double t);
double easeInSquare (double t);
double easeInQuart (double t);
double easeInQuint (double t);
double easeInSine (double t);
double easeInElastic (double t);
double easeInBounce (double t);
double easeOutBack (double t);
double easeOutCirc (double t);
double easeOutCubic (double t);
double easeOutExpo (double t);
double easeOutSquare (double t);
double easeOutQuart (double t);
double easeOutQuint (double t);
double easeOutSine (double t);
double easeOutElastic (double t);
double easeOutBounce (double t);
double easeInOutBack (double t);
double easeInOutCirc (double t);
double easeInOutCubic (double t);
double easeInOutExpo (double t);
double easeInOutSquare (double t);
double easeInOutQuart (double t);
double easeInOutQuint (double t);
double easeInOutSine (double t);
double easeInOutElastic (double t);
double easeInOutBounce (double t);

using EasingTable = std::unordered_map<Animation::EaseType, std::function<double (double)>>;

/** The process-wide table of the 30 curves (keys 0 to 29; `linear` has no entry).
    Built during static initialisation, read only afterwards. */
const EasingTable& getEasingTable();
} // namespace velmo::layout
