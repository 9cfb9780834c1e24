// Easing curves: the 24 Bezier curves against an independent solve of their control
// points, the Elastic and Bounce formulas, clamping, and the table's keys.
#include "velmo_layout/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace velmo::layout;

struct BezierCase
{
    const char* name;
    double (*curve) (double);
    double at30, at70; // Y where X is 0.3 and 0.7, solved to 1e-12 outside this program
};

const BezierCase bezierCases[] = {
    { "easeInBack", &easeInBack, -0.094363, 0.143740 },
    { "easeInCirc", &easeInCirc, 0.046586, 0.249689 },
    { "easeInCubic", &easeInCubic, 0.051887, 0.363568 },
    { "easeInExpo", &easeInExpo, 0.017223, 0.093858 },
    { "easeInSquare", &easeInSquare, 0.099976, 0.518043 },
    { "easeInQuart", &easeInQuart, 0.021181, 0.194385 },
    { "easeInQuint", &easeInQuint, 0.023293, 0.142291 },
    { "easeInSine", &easeInSine, 0.102676, 0.565242 },
    { "easeOutBack", &easeOutBack, 0.921687, 1.083088 },
    { "easeOutCirc", &easeOutCirc, 0.878593, 0.988960 },
    { "easeOutCubic", &easeOutCubic, 0.677848, 0.963806 },
    { "easeOutExpo", &easeOutExpo, 0.893955, 0.996758 },
    { "easeOutSquare", &easeOutSquare, 0.531068, 0.912707 },
    { "easeOutQuart", &easeOutQuart, 0.762064, 0.977234 },
    { "easeOutQuint", &easeOutQuint, 0.843011, 0.995043 },
    { "easeOutSine", &easeOutSine, 0.460810, 0.915512 },
    { "easeInOutBack", &easeInOutBack, -0.049317, 1.069261 },
    { "easeInOutCirc", &easeInOutCirc, 0.121048, 0.896495 },
    { "easeInOutCubic", &easeInOutCubic, 0.131505, 0.890894 },
    { "easeInOutExpo", &easeInOutExpo, 0.047395, 0.952605 },
    { "easeInOutSquare", &easeInOutSquare, 0.187266, 0.825352 },
    { "easeInOutQuart", &easeInOutQuart, 0.086046, 0.930383 },
    { "easeInOutQuint", &easeInOutQuint, 0.068683, 0.946082 },
    { "easeInOutSine", &easeInOutSine, 0.193460, 0.810161 },
};

TEST (EasingCurves, BezierCurvesFollowTheirControlPointsAndClampTheirInput)
{
    for (const auto& c : bezierCases)
    {
        SCOPED_TRACE (c.name);
        // A bisection to 1e-4 in x leaves at most a few 1e-4 in y on the steepest curve.
        EXPECT_NEAR (c.curve (0.3), c.at30, 2e-3);
        EXPECT_NEAR (c.curve (0.7), c.at70, 2e-3);
        EXPECT_EQ (c.curve (-0.5), c.curve (0.0));
        EXPECT_EQ (c.curve (1.5), c.curve (1.0));
        // Near, not at, the ends: a steep end stops the bisection a little short.
        EXPECT_NEAR (c.curve (0.0), 0.0, 5e-3);
        EXPECT_NEAR (c.curve (1.0), 1.0, 5e-3);
    }
}

TEST (EasingCurves, BezierEdgeValues)
{
    // X(0.5) is exactly 0.5 for these two: no bisection step, Y(0.5).
    EXPECT_EQ (easeInOutExpo (0.5), 0.5);
    EXPECT_DOUBLE_EQ (easeInOutCubic (0.5), 0.516875);
    // Not exactly 0 and 1 at the ends.
    EXPECT_NEAR (easeInBack (0.0), -0.0000256, 0.000005);
    EXPECT_NE (easeInBack (0.0), 0.0);
    EXPECT_NEAR (easeInBack (1.0), 0.99965, 0.00005);
    // NaN ends the loop at once and gives Y(0.5).
    EXPECT_DOUBLE_EQ (easeInOutCubic (std::numeric_limits<double>::quiet_NaN()), 0.516875);
}

TEST (EasingCurves, ElasticCurvesAreExactAtTheEndsAndOvershoot)
{
    for (auto* curve : { &easeInElastic, &easeOutElastic, &easeInOutElastic })
    {
        EXPECT_EQ (curve (0.0), 0.0);
        EXPECT_EQ (curve (1.0), 1.0);
    }
    constexpr double c4 = 2.0 * 3.14159265358979323846 / 3.0;
    EXPECT_DOUBLE_EQ (easeOutElastic (0.1), std::pow (2.0, -1.0) * std::sin ((1.0 - 0.75) * c4) + 1.0);
    EXPECT_DOUBLE_EQ (easeInElastic (0.9), -std::pow (2.0, -1.0) * std::sin ((9.0 - 10.75) * c4));
    // Not clamped: the formula as it stands.
    EXPECT_NE (easeOutElastic (1.2), easeOutElastic (1.0));

    double outBackPeak = 0.0, inBackDip = 0.0, outElasticPeak = 0.0;
    for (int i = 0; i <= 100; ++i)
    {
        const double t = i / 100.0;
        outBackPeak = std::max (outBackPeak, easeOutBack (t));
        inBackDip = std::min (inBackDip, easeInBack (t));
        outElasticPeak = std::max (outElasticPeak, easeOutElastic (t));
    }
    EXPECT_GT (outBackPeak, 1.0);
    EXPECT_LT (inBackDip, 0.0);
    EXPECT_GT (outElasticPeak, 1.0);
}

TEST (EasingCurves, BounceCurvesArePiecewiseAndContinuous)
{
    constexpr double d = 2.75;
    EXPECT_DOUBLE_EQ (easeOutBounce (1.0 / d), 1.0);            // right piece at its left end
    EXPECT_NEAR (easeOutBounce (1.0 / d - 1e-12), 1.0, 1e-9);    // left piece meets it
    EXPECT_DOUBLE_EQ (easeOutBounce (2.0 / d), 1.0);
    EXPECT_DOUBLE_EQ (easeOutBounce (2.5 / d), 1.0);
    EXPECT_DOUBLE_EQ (easeOutBounce (0.2), 7.5625 * 0.04);
    EXPECT_DOUBLE_EQ (easeOutBounce (1.0), 1.0);
    EXPECT_DOUBLE_EQ (easeInBounce (0.3), 1.0 - easeOutBounce (0.7));
    EXPECT_DOUBLE_EQ (easeInOutBounce (0.2), (1.0 - easeOutBounce (0.6)) / 2.0);
    EXPECT_DOUBLE_EQ (easeInOutBounce (0.5), (1.0 + easeOutBounce (0.0)) / 2.0);
    EXPECT_DOUBLE_EQ (easeInOutBounce (0.8), (1.0 + easeOutBounce (0.6)) / 2.0);
    EXPECT_GT (easeOutBounce (1.2), 1.0); // not clamped
}

TEST (EasingCurves, TableHoldsTheThirtyCurvesUnderTheirNumbers)
{
    double (*const byNumber[]) (double) = {
        easeInBack, easeInCirc, easeInCubic, easeInExpo, easeInSquare, easeInQuart, easeInQuint, easeInSine, easeInElastic, easeInBounce,
        easeOutBack, easeOutCirc, easeOutCubic, easeOutExpo, easeOutSquare, easeOutQuart, easeOutQuint, easeOutSine, easeOutElastic, easeOutBounce,
        easeInOutBack, easeInOutCirc, easeInOutCubic, easeInOutExpo, easeInOutSquare, easeInOutQuart, easeInOutQuint, easeInOutSine, easeInOutElastic, easeInOutBounce,
    };
    const auto& table = getEasingTable();
    ASSERT_EQ (table.size(), 30u);
    for (int key = 0; key < 30; ++key)
    {
        SCOPED_TRACE (key);
        const auto found = table.find (static_cast<Animation::EaseType> (key));
        ASSERT_NE (found, table.end());
        for (double t : { 0.13, 0.61 })
            EXPECT_EQ (found->second (t), byNumber[key](t));
    }
    EXPECT_EQ (Animation::easeOutBack, 10);
    EXPECT_EQ (Animation::easeInOutBounce, 29);
    EXPECT_EQ (table.count (Animation::linear), 0u);
    EXPECT_EQ (table.count (static_cast<Animation::EaseType> (31)), 0u);
}
} // namespace
