// The shapes the painters place, computed by the plain geometry functions: knob radii of
// the "parameterKnob" style, dots or arcs by interval, film-strip frames, two-tone centres,
// voice stepping, the image handle and the thumbs.
#include "SlidersFixture.h"

#include <cmath>

namespace
{
using namespace velmo::layout;
namespace G = velmo::layout::SliderGeometry;

using KnobStyleGeometry = malvor::test::SlidersFixture;

// The style is cloned first and the raw pointer handed to knobShape, so the copy must stay alive
// for all the calls. The shape's side is the smaller of width and height: 60 by 40 gives 40. A
// null style is accepted and yields zero sizes instead of a crash.
TEST_F (KnobStyleGeometry, ParameterKnobOnAFortyPixelKnob)
{
    // The local variable hides the fixture's method of the same name from its own initialiser
    // onwards, so the call needs this-> to reach the method.
    const auto style = this->style (malvor::test::parameterKnobStyle);
    ASSERT_NE (style, nullptr);
    const auto copy = style->clone();
    const auto k = G::knobShape (copy.get(), 40.0f, 40.0f);
    EXPECT_FLOAT_EQ (k.side, 40.0f);
    EXPECT_FLOAT_EQ (k.backgroundDiameter, 26.0f);
    // These three radii and lengths are not exact in binary floating point, so they get a
    // tolerance, while the whole numbers are compared as floats directly.
    EXPECT_NEAR (k.trackRadius, 17.4f, 1e-4);
    EXPECT_NEAR (k.valueRadius, 17.4f, 1e-4);
    EXPECT_NEAR (k.thumbLength, 14.8f, 1e-4);
    EXPECT_FLOAT_EQ (G::knobShape (copy.get(), 60.0f, 40.0f).side, 40.0f) << "the smaller side";
    EXPECT_FLOAT_EQ (G::knobShape (nullptr, 40.0f, 40.0f).backgroundDiameter, 0.0f) << "no style: zero-sized shapes";
}

// knobSteps answers two questions in one optional: whether the knob is stepped at all, and into
// how many steps. A stepped knob has one dot more than steps, so 0 to 1 by 0.25 is 4 steps and 5
// dots. The limit lies at 32 steps: 32 still gives dots, 33 falls back to arcs.
TEST (SliderGeometry, DotsOrArcsByInterval)
{
    const struct
    {
        double minimum, maximum, interval;
        // No value means arcs, which is different from 0.0: the empty range 5 to 5 is still
        // stepped, with zero steps.
        std::optional<double> steps;
    } cases[] = {
        { 0, 32, 0, std::nullopt },   // no interval: arcs
        { 0, 32, 1, 32.0 },           // 33 dots
        { 0, 33, 1, std::nullopt },   // too many steps: arcs
        { 0, 1, 0.25, 4.0 },          // 5 dots
        { 5, 5, 1, 0.0 },             // an empty range is stepped with no step
        { 0, 10, -1, std::nullopt },  // a negative interval is no interval
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.minimum) + ".." + juce::String (c.maximum) + " / " + juce::String (c.interval));
        EXPECT_EQ (G::knobSteps (c.minimum, c.maximum, c.interval), c.steps);
    }
}

TEST (SliderGeometry, FilmStripFrames)
{
    // Without a given count, frames are taken as square: 6400 / 64 = 100. A given count wins over
    // that, and a strip with no width or no height has no frames even when a count is given.
    EXPECT_EQ (G::filmStripFrameCount (64, 6400, 0), 100) << "square frames";
    EXPECT_EQ (G::filmStripFrameCount (64, 6400, 50), 50);
    EXPECT_EQ (G::filmStripFrameCount (0, 6400, 0), 0);
    EXPECT_EQ (G::filmStripFrameCount (64, 0, 10), 0);

    juce::Image strip (juce::Image::ARGB, 64, 6400, true);
    const FilmStrip film (strip, 100, false);
    const struct
    {
        float position;
        bool interpolate;
        // Half of the last index 99 is 49.5: the plain lookup gives 50, the interpolated one gives
        // 49, the frame below. Position 1.0 must stay at 99, as index 100 would lie past the
        // strip, and -0.5 is held at 0.
        int frame;
    } cases[] = {
        { 1.0f, false, 99 }, { 1.0f, true, 99 }, { 0.5f, false, 50 }, { 0.5f, true, 49 },
        { 0.0f, false, 0 },  { 0.0f, true, 0 },  { 0.999f, false, 99 }, { -0.5f, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.position) + (c.interpolate ? " interpolated" : ""));
        EXPECT_EQ (film.getFrameIndex (c.interpolate, c.position), c.frame);
    }
    // A frame is an image with its own origin, so even the last one starts at 0, 0. Its height is
    // 6400 / 100 = 64.
    EXPECT_EQ (film.getFrame (99).getBounds(), juce::Rectangle<int> (0, 0, 64, 64));
}

TEST (SliderGeometry, TwoToneCentres)
{
    const struct
    {
        // Without skew the centre is the plain midpoint, such as (20 + 20000) / 2 = 10010. With
        // skew 0.5 the half-way proportion becomes 0.5 to the power 1 / 0.5 = 0.25, which is 25 on
        // a range of 0 to 100.
        double minimum, maximum, skew, centre;
    } cases[] = {
        { -12, 12, 1.0, 0.0 }, { 0, 100, 1.0, 50.0 }, { 0, 100, 0.5, 25.0 }, { 20, 20000, 1.0, 10010.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (G::twoToneCentre (c.minimum, c.maximum, c.skew), c.centre, 0.01) << c.minimum << ".." << c.maximum << " skew " << c.skew;

    // The centre is where a skewed range puts the middle of the travel.
    juce::NormalisableRange<double> range (0.0, 100.0);
    range.skew = 0.5;
    // JUCE's own conversion serves as an independent reference, so the formula cannot drift from
    // what a skewed slider does.
    EXPECT_NEAR (range.convertFrom0to1 (0.5), G::twoToneCentre (0, 100, 0.5), 0.01);
}

TEST (SliderGeometry, VoiceStepping)
{
    // A 120-pixel slider with a thumb radius of 10: the column runs from x = 10 to 110.
    const G::VoiceRange plain { 0, 100, 0, 100, 100 };
    // The fields are the range's minimum and maximum, the bottom and top limits, and the number of
    // positions. 101 positions over 0 to 100 lie exactly 1 apart, while 100 positions lie 100 / 99
    // apart.
    const G::VoiceRange limited { 0, 100, 20, 80, 101 }; // steps of 1
    const G::VoiceRange empty { 50, 50, 50, 50, 100 };
    const G::VoiceRange oneStep { 0, 100, 0, 100, 1 };
    const G::VoiceRange fiveSteps { 0, 100, 0, 100, 5 };
    const G::VoiceRange unstepped { 0, 100, 0, 100, 0 };
    const struct
    {
        const char* what;
        G::VoiceRange range;
        // With five positions the values lie 25 apart: x = 47 is 37 pixels into the 100-pixel
        // column, and 37 is nearest to 25. At x = 12 the raw value 2 is raised to the bottom limit
        // 20. A width of 20 is used up by the two thumb radii, so the minimum comes back.
        float x, width, value;
    } cases[] = {
        { "middle of the column: nearest of 100 steps", plain, 60.0f, 120.0f, 100.0f / 99.0f * 50.0f },
        { "left of the column", plain, 0.0f, 120.0f, 0.0f },
        { "right of the column", plain, 200.0f, 120.0f, 100.0f },
        { "below the bottom limit", limited, 12.0f, 120.0f, 20.0f },
        { "above the top limit", limited, 105.0f, 120.0f, 80.0f },
        { "empty range", empty, 60.0f, 120.0f, 50.0f },
        { "no column", plain, 60.0f, 20.0f, 0.0f },
        { "one step: the nearer end", oneStep, 70.0f, 120.0f, 100.0f },
        { "one step, left half", oneStep, 40.0f, 120.0f, 0.0f },
        { "five steps", fiveSteps, 47.0f, 120.0f, 25.0f },
        { "no step count: unstepped", unstepped, 47.0f, 120.0f, 37.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const float v = G::voiceHorizontalValue (c.x, 10.0f, c.width, c.range);
        // A single position, an empty range and a column of no width each invite a division by
        // zero, so a finite result is checked separately from the value.
        EXPECT_TRUE (std::isfinite (v));
        EXPECT_NEAR (v, c.value, 1e-3);
    }

    // The thumb: over the whole range, at the left edge for an empty range, always finite.
    EXPECT_FLOAT_EQ (G::voiceThumbCentreX (50.0f, 10.0f, 120.0f, plain), 60.0f);
    // The limits do not move the thumb: 20 on the full range of 0 to 100 is 10 + 20 = 30. Measured
    // from the bottom limit it would sit at 10.
    EXPECT_FLOAT_EQ (G::voiceThumbCentreX (20.0f, 10.0f, 120.0f, limited), 30.0f);
    EXPECT_FLOAT_EQ (G::voiceThumbCentreX (50.0f, 10.0f, 120.0f, empty), 10.0f);
}

TEST (SliderGeometry, ImageHandleAndDragDistance)
{
    // The handle is centred on the position and then kept inside the slider: 5 - 10 = -5 becomes
    // 0, and 97 - 10 = 87 becomes 100 - 20 = 80.
    EXPECT_EQ (G::imageHandleTop (5.0f, 20, 100), 0);
    EXPECT_EQ (G::imageHandleTop (97.0f, 20, 100), 80);
    EXPECT_EQ (G::imageHandleTop (50.0f, 20, 100), 40);
    // The drag distance is the slider's height less the handle's, and at least 1: 20 - 60 would be
    // -40.
    EXPECT_EQ (G::imageDragDistance (100, 20), 80);
    EXPECT_EQ (G::imageDragDistance (20, 20), 1) << "a handle as tall as the slider";
    EXPECT_EQ (G::imageDragDistance (20, 60), 1) << "a handle taller than the slider";
}

TEST (SliderGeometry, Thumbs)
{
    // Linear: the whole thumb stays inside the component.
    const juce::Point<float> centre { 50.0f, 10.0f };
    // The centre is held half a thumb from each end, so 2 becomes 7 and 99 becomes 93, giving left
    // edges 0 and 86. Across the travel the thumb is centred on the given point: 10 - 7 = 3.
    EXPECT_EQ (G::linearThumb (2.0f, true, centre, 14.0f, 100.0f), juce::Rectangle<float> (0.0f, 3.0f, 14.0f, 14.0f));
    EXPECT_EQ (G::linearThumb (99.0f, true, centre, 14.0f, 100.0f), juce::Rectangle<float> (86.0f, 3.0f, 14.0f, 14.0f));
    EXPECT_EQ (G::linearThumb (40.0f, false, centre, 14.0f, 100.0f), juce::Rectangle<float> (43.0f, 33.0f, 14.0f, 14.0f));
    // On a length of 10 the two bounds cross, 7 against 3. The lower one wins, so the thumb starts
    // at 0 and runs over the far end.
    EXPECT_EQ (G::linearThumb (5.0f, true, centre, 14.0f, 10.0f).getCentreX(), 7.0f) << "shorter than the thumb";

    // Three-way: value 1 is (bh - bw) / 2 above the bottom; a square switch never moves.
    EXPECT_EQ (G::threeWayThumb (0, 20, 60, false), juce::Rectangle<float> (0, 40, 20, 20));
    // The travel is 60 - 20 = 40 and each value moves the thumb by half of it. Vertically value 0
    // is at the bottom, so the top edge goes 40, 20, 0; horizontally value 2 is at the right end.
    EXPECT_EQ (G::threeWayThumb (1, 20, 60, false), juce::Rectangle<float> (0, 20, 20, 20));
    EXPECT_EQ (G::threeWayThumb (2, 20, 60, false), juce::Rectangle<float> (0, 0, 20, 20));
    EXPECT_EQ (G::threeWayThumb (2, 60, 20, true), juce::Rectangle<float> (40, 0, 20, 20));
    for (double v : { 0.0, 1.0, 2.0 })
        EXPECT_EQ (G::threeWayThumb (v, 20, 20, false), juce::Rectangle<float> (0, 0, 20, 20));
}
} // namespace
