/*
 * Turns linear progress into eased progress through free functions of one double. Apart from
 * Elastic and Bounce, which are closed formulas, the curves are cubic Beziers with coefficients
 * worked out at compile time: a call clamps t, searches for the curve parameter whose x is t and
 * returns the y there. One table maps the ease types to these functions and is shared by all
 * callers.
 */
#include "velmo_layout/Easing.h"

#include <algorithm>
#include <cmath>

namespace velmo::layout
{
namespace
{
/** A cubic Bezier from (0,0) to (1,1), solved for x by bisection. */
struct Bezier
{
    // Coefficients of x(s) = ax s^3 + bx s^2 + cx s, and the same for y. xAtHalf is x(0.5), the
    // first guess of each solve, stored so that no call has to compute it.
    double ax, bx, cx, ay, by, cy, xAtHalf;

    static constexpr Bezier make (double x1, double y1, double x2, double y2)
    {
        // Taking a as 1 - c - b makes both polynomials 1 at s = 1. For inSquare this gives cx
        // 1.65, bx -1.26, ax 0.61 and xAtHalf 0.58625.
        const double cx = 3.0 * x1, bx = 3.0 * (x2 - x1) - cx, ax = 1.0 - cx - bx;
        const double cy = 3.0 * y1, by = 3.0 * (y2 - y1) - cy, ay = 1.0 - cy - by;
        return { ax, bx, cx, ay, by, cy, ((ax * 0.5 + bx) * 0.5 + cx) * 0.5 };
    }

    double x (double s) const noexcept { return ((ax * s + bx) * s + cx) * s; }
    double y (double s) const noexcept { return ((ay * s + by) * s + cy) * s; }

    double solve (double t) const noexcept
    {
        t = std::clamp (t, 0.0, 1.0); // a NaN stays NaN: the loop below is then not entered
        double lo = 0.0, hi = 1.0, s = 0.5, xs = xAtHalf;
        // lo and hi bracket the answer and each pass halves the gap. inSquare at t 0.5: 0.58625 is
        // too large, so s becomes 0.25; x is then about 0.343, too small, so s becomes 0.375. x(s)
        // climbs no faster than 3 per unit of s, so at most 14 passes reach the tolerance.
        while (std::abs (t - xs) > 0.0001)
        {
            if (t > xs)
                lo = s;
            else
                hi = s;
            s = (lo + hi) / 2.0;
            xs = x (std::clamp (s, 0.0, 1.0));
        }
        // A NaN arrives with s still 0.5 and gives y(0.5). The ends are met within the tolerance,
        // not exactly: t = 0 stops at a small s above 0.
        return y (std::clamp (s, 0.0, 1.0));
    }
};

// Both x values of a curve must stay within 0..1, so that x(s) never falls and the bisection
// closes in on the right s. The y values may leave that range, which is how the Back curves
// overshoot.
constexpr Bezier inBack = Bezier::make (0.6, -0.28, 0.735, 0.045);
constexpr Bezier inCirc = Bezier::make (0.6, 0.04, 0.98, 0.335);
constexpr Bezier inCubic = Bezier::make (0.55, 0.055, 0.675, 0.19);
constexpr Bezier inExpo = Bezier::make (0.95, 0.05, 0.795, 0.035);
constexpr Bezier inSquare = Bezier::make (0.55, 0.085, 0.68, 0.53);
constexpr Bezier inQuart = Bezier::make (0.895, 0.03, 0.685, 0.22);
constexpr Bezier inQuint = Bezier::make (0.755, 0.05, 0.855, 0.06);
constexpr Bezier inSine = Bezier::make (0.47, 0.0, 0.745, 0.715);
constexpr Bezier outBack = Bezier::make (0.175, 0.885, 0.32, 1.275);
constexpr Bezier outCirc = Bezier::make (0.075, 0.82, 0.165, 1.0);
constexpr Bezier outCubic = Bezier::make (0.215, 0.61, 0.355, 1.0);
constexpr Bezier outExpo = Bezier::make (0.19, 1.0, 0.22, 1.0);
constexpr Bezier outSquare = Bezier::make (0.25, 0.46, 0.45, 0.94);
constexpr Bezier outQuart = Bezier::make (0.165, 0.84, 0.44, 1.0);
constexpr Bezier outQuint = Bezier::make (0.23, 1.0, 0.32, 1.0);
constexpr Bezier outSine = Bezier::make (0.39, 0.575, 0.565, 1.0);
constexpr Bezier inOutBack = Bezier::make (0.68, -0.55, 0.265, 1.55);
constexpr Bezier inOutCirc = Bezier::make (0.785, 0.135, 0.15, 0.86);
constexpr Bezier inOutCubic = Bezier::make (0.645, 0.045, 0.355, 1.0);
constexpr Bezier inOutExpo = Bezier::make (1.0, 0.0, 0.0, 1.0);
constexpr Bezier inOutSquare = Bezier::make (0.455, 0.03, 0.515, 0.955);
constexpr Bezier inOutQuart = Bezier::make (0.77, 0.0, 0.175, 1.0);
constexpr Bezier inOutQuint = Bezier::make (0.86, 0.0, 0.07, 1.0);
constexpr Bezier inOutSine = Bezier::make (0.445, 0.05, 0.55, 0.95);

constexpr double pi = 3.14159265358979323846;
// As used below, c4 makes the sine repeat every 0.3 of t, and c5 every 0.225.
constexpr double c4 = (2.0 * pi) / 3.0;
constexpr double c5 = (2.0 * pi) / 4.5;
// bounceN is bounceD squared, so the first arc, bounceN t^2, reaches 1 at t = 1 / bounceD.
constexpr double bounceN = 7.5625;
constexpr double bounceD = 2.75;

const EasingTable& buildEasingTable()
{
    // A function-local static is built on the first call, so another file's static initialiser can
    // ask for the table before this file's globals are set up.
    static const EasingTable table {
        { Animation::easeInBack, &easeInBack },
        { Animation::easeInCirc, &easeInCirc },
        { Animation::easeInCubic, &easeInCubic },
        { Animation::easeInExpo, &easeInExpo },
        { Animation::easeInSquare, &easeInSquare },
        { Animation::easeInQuart, &easeInQuart },
        { Animation::easeInQuint, &easeInQuint },
        { Animation::easeInSine, &easeInSine },
        { Animation::easeInElastic, &easeInElastic },
        { Animation::easeInBounce, &easeInBounce },
        { Animation::easeOutBack, &easeOutBack },
        { Animation::easeOutCirc, &easeOutCirc },
        { Animation::easeOutCubic, &easeOutCubic },
        { Animation::easeOutExpo, &easeOutExpo },
        { Animation::easeOutSquare, &easeOutSquare },
        { Animation::easeOutQuart, &easeOutQuart },
        { Animation::easeOutQuint, &easeOutQuint },
        { Animation::easeOutSine, &easeOutSine },
        { Animation::easeOutElastic, &easeOutElastic },
        { Animation::easeOutBounce, &easeOutBounce },
        { Animation::easeInOutBack, &easeInOutBack },
        { Animation::easeInOutCirc, &easeInOutCirc },
        { Animation::easeInOutCubic, &easeInOutCubic },
        { Animation::easeInOutExpo, &easeInOutExpo },
        { Animation::easeInOutSquare, &easeInOutSquare },
        { Animation::easeInOutQuart, &easeInOutQuart },
        { Animation::easeInOutQuint, &easeInOutQuint },
        { Animation::easeInOutSine, &easeInOutSine },
        { Animation::easeInOutElastic, &easeInOutElastic },
        { Animation::easeInOutBounce, &easeInOutBounce },
    };
    return table;
}

// Filled before main(), so that no first lookup builds it.
[[maybe_unused]] const EasingTable& easingTableAtStartUp = buildEasingTable();
} // namespace

double easeInBack (double t) { return inBack.solve (t); }
double easeInCirc (double t) { return inCirc.solve (t); }
double easeInCubic (double t) { return inCubic.solve (t); }
double easeInExpo (double t) { return inExpo.solve (t); }
double easeInSquare (double t) { return inSquare.solve (t); }
double easeInQuart (double t) { return inQuart.solve (t); }
double easeInQuint (double t) { return inQuint.solve (t); }
double easeInSine (double t) { return inSine.solve (t); }
double easeOutBack (double t) { return outBack.solve (t); }
double easeOutCirc (double t) { return outCirc.solve (t); }
double easeOutCubic (double t) { return outCubic.solve (t); }
double easeOutExpo (double t) { return outExpo.solve (t); }
double easeOutSquare (double t) { return outSquare.solve (t); }
double easeOutQuart (double t) { return outQuart.solve (t); }
double easeOutQuint (double t) { return outQuint.solve (t); }
double easeOutSine (double t) { return outSine.solve (t); }
double easeInOutBack (double t) { return inOutBack.solve (t); }
double easeInOutCirc (double t) { return inOutCirc.solve (t); }
double easeInOutCubic (double t) { return inOutCubic.solve (t); }
double easeInOutExpo (double t) { return inOutExpo.solve (t); }
double easeInOutSquare (double t) { return inOutSquare.solve (t); }
double easeInOutQuart (double t) { return inOutQuart.solve (t); }
double easeInOutQuint (double t) { return inOutQuint.solve (t); }
double easeInOutSine (double t) { return inOutSine.solve (t); }

double easeInElastic (double t)
{
    // The formula alone would start at about -0.0005, so the ends are returned exactly. Beyond
    // them the swing keeps growing: t = 1.1 gives -1.
    if (t == 0.0)
        return 0.0;
    if (t == 1.0)
        return 1.0;
    return -std::pow (2.0, 10.0 * t - 10.0) * std::sin ((10.0 * t - 10.75) * c4);
}

double easeOutElastic (double t)
{
    if (t == 0.0)
        return 0.0;
    if (t == 1.0)
        return 1.0;
    // The swing around 1 dies away as t grows: t = 0.15 gives about 1.35. At t = 1 about 0.0005
    // would be left over, hence the exact return above.
    return std::pow (2.0, -10.0 * t) * std::sin ((10.0 * t - 0.75) * c4) + 1.0;
}

double easeInOutElastic (double t)
{
    if (t == 0.0)
        return 0.0;
    if (t == 1.0)
        return 1.0;
    // At t = 0.5 this is -1, and both formulas below then give 0.5, so the halves join without a
    // jump.
    const double s = std::sin ((20.0 * t - 11.125) * c5);
    if (t < 0.5)
        return -0.5 * std::pow (2.0, 20.0 * t - 10.0) * s;
    return 0.5 * std::pow (2.0, -20.0 * t + 10.0) * s + 1.0;
}

double easeOutBounce (double t)
{
    // Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375. Each
    // later branch first shifts t to the centre of its own arc. For t = 0.5 the second applies: t
    // becomes about -0.045 and the result is 0.015625 + 0.75 = 0.765625.
    if (t < 1.0 / bounceD)
        return bounceN * t * t;
    if (t < 2.0 / bounceD)
    {
        t -= 1.5 / bounceD;
        return bounceN * t * t + 0.75;
    }
    if (t < 2.5 / bounceD)
    {
        t -= 2.25 / bounceD;
        return bounceN * t * t + 0.9375;
    }
    t -= 2.625 / bounceD;
    return bounceN * t * t + 0.984375;
}

// The out curve turned about its centre: t = 0.5 gives 1 - 0.765625 = 0.234375.
double easeInBounce (double t) { return 1.0 - easeOutBounce (1.0 - t); }

double easeInOutBounce (double t)
{
    // Each half runs a whole bounce at double speed and half height: t = 0.25 gives 0.1171875, t =
    // 0.75 gives 0.8828125, and the halves meet at 0.5.
    if (t < 0.5)
        return (1.0 - easeOutBounce (1.0 - 2.0 * t)) / 2.0;
    return (1.0 + easeOutBounce (2.0 * t - 1.0)) / 2.0;
}

const EasingTable& getEasingTable()
{
    return buildEasingTable();
}
} // namespace velmo::layout
