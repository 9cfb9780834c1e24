// The Sevrin graph's curves: the frequency grid, each band's curve against the filter's known
// points, the resultant's power sum and floor, and cutoffs the filter design cannot take.
#include "app/ui/eq/SevrinEqCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using velmo::malvor::common::SevrinEqCurves;

TEST (SevrinEqCurves, TheGridRunsFromTenHertzInThreeDecadesOfAHundredPoints)
{
    const SevrinEqCurves curves;
    ASSERT_EQ (curves.getFrequencies().size(), 300u);
    const std::pair<int, double> points[] = { { 0, 10.0 }, { 100, 100.0 }, { 160, 398.107 }, { 200, 1000.0 }, { 299, 9772.37 } };
    for (const auto& [k, hz] : points)
        EXPECT_NEAR (curves.getFrequencies()[(size_t) k], hz, hz * 1.0e-5) << k;
}

TEST (SevrinEqCurves, EachBandIsTwoFiltersInSeriesShiftedByItsLevel)
{
    struct Case
    {
        int band;
        double cutoff, level;
        int point;
        double expected; // dB
    };
    const juce::Range<double> any { 20.0, 20000.0 };
    const Case cases[] = {
        { 0, 1000.0, 3.0, 200, 3.0 - 6.0208 },  // a low-pass at its cutoff: twice -3.01 dB
        { 0, 1000.0, -7.5, 0, -7.5 },           // far below the cutoff: the level
        { 1, 5000.0, 2.0, 160, 2.0 - 0.0004 },  // the band-pass peaks at 400 Hz, whatever the cutoff
        { 2, 1000.0, -4.0, 200, -4.0 - 6.0208 }, // a high-pass at its cutoff
        { 2, 1000.0, 0.0, 299, 0.0 },           // well above it
    };
    for (const auto& c : cases)
    {
        SevrinEqCurves curves;
        curves.updateBand (c.band, c.cutoff, c.level, any);
        ASSERT_EQ (curves.getBandLevels (c.band).size(), 300u);
        EXPECT_NEAR (curves.getBandLevels (c.band)[(size_t) c.point], c.expected, 0.01) << c.band << " " << c.point;
    }
    SevrinEqCurves curves;
    curves.updateBand (3, 1000.0, 0.0, any);
    EXPECT_TRUE (curves.getBandLevels (3).empty());
}

TEST (SevrinEqCurves, TheResultantSumsTheBandsThatAreOnAndStopsAtTheFloor)
{
    SevrinEqCurves curves;
    const juce::Range<double> any { 20.0, 20000.0 };
    // Low and high at the same cutoff and level meet there at -6.02 dB each: together 0 dB above that.
    curves.updateBand (0, 1000.0, 5.0, any);
    curves.updateBand (1, 0.0, -200.0, any);
    curves.updateBand (2, 1000.0, 5.0, any);

    struct Case
    {
        std::array<bool, 3> on;
        int point;
        double expected;
    };
    const Case cases[] = {
        { { true, false, true }, 200, 5.0 - 6.0208 + 6.0206 },
        { { true, false, false }, 200, 5.0 - 6.0208 },
        { { true, true, false }, 200, 5.0 - 6.0208 }, // a band at or below -100 dB adds nothing
        { { false, false, false }, 200, -100.0 },
        { { false, false, false }, 0, -100.0 },
        { { false, true, false }, 160, -100.0 },
    };
    for (const auto& c : cases)
    {
        curves.updateResultant (c.on);
        ASSERT_EQ (curves.getResultantLevels().size(), 300u);
        EXPECT_NEAR (curves.getResultantLevels()[(size_t) c.point], c.expected, 0.01) << c.on[0] << c.on[1] << c.on[2] << " " << c.point;
    }
    curves.updateResultant ({ false, false, false });
    for (const float y : curves.getResultantLevels())
        ASSERT_EQ (y, -100.0f);
}

TEST (SevrinEqCurves, ACutoffTheDesignCannotTakeIsHeldInTheRangeAndBelowHalfTheSampleRate)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double cutoff;
        juce::Range<double> range;
        double expected;
    };
    const Case cases[] = {
        { 0.0, { 0.0, 30000.0 }, 1.0 },         { 24000.0, { 0.0, 30000.0 }, 23999.0 }, { 30000.0, { 20.0, 20000.0 }, 20000.0 },
        { 5.0, { 20.0, 20000.0 }, 20.0 },       { nan, { 20.0, 20000.0 }, 20.0 },        { 500.0, {}, 500.0 },
        { -3.0, {}, 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (SevrinEqCurves::designCutoff (c.cutoff, c.range), c.expected) << c.cutoff;

    // The curves stay numbers at both edges.
    for (const double edge : { 0.0, 24000.0 })
        for (const int band : { 0, 2 })
        {
            SevrinEqCurves curves;
            curves.updateBand (band, edge, 0.0, { 0.0, 30000.0 });
            for (const float y : curves.getBandLevels (band))
                ASSERT_TRUE (std::isfinite (y) || y < -100.0f) << band << " " << edge;
        }
}
