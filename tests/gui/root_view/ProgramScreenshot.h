#pragma once
// The program over simulated units with pictures of its window taken from the X display, the
// areas of a picture's pixels inside a region, and how a switch reads in a picture.

#include "ConnectionScreensSupport.h"
#include "gui/shell/XDisplay.h"

#include <optional>

namespace malvor::test
{
/** Each edge of the area within the tolerance of the expected one. */
inline void expectNear (juce::Rectangle<int> actual, juce::Rectangle<int> expected, int tolerance)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getRight(), expected.getRight(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getBottom(), expected.getBottom(), tolerance) << actual.toString() << " vs " << expected.toString();
}

/** Passes the colour whatever its alpha. */
inline std::function<bool (juce::Colour)> opaquely (juce::Colour wanted)
{
    return [wanted] (juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == wanted; };
}

/** A dialog box of the body colour at the expected place with its 53-px header of the header
    colour across the top (the header's rounded corners show no body colour above it). */
inline void expectDialogBox (const juce::Image& picture, juce::Rectangle<int> box, juce::Colour body, juce::Colour header)
{
    const auto bodyArea = areaIn (picture, box.expanded (20), opaquely (body));
    EXPECT_NEAR (bodyArea.getX(), box.getX(), 2) << bodyArea.toString();
    EXPECT_NEAR (bodyArea.getRight(), box.getRight(), 2) << bodyArea.toString();
    EXPECT_NEAR (bodyArea.getBottom(), box.getBottom(), 2) << bodyArea.toString();
    EXPECT_LE (bodyArea.getY(), box.getY() + 53) << bodyArea.toString();
    expectNear (areaIn (picture, box.expanded (20).withHeight (20 + 60), opaquely (header)), box.withHeight (53), 2);
}

/** A horizontal switch as a picture shows it: which side its knob is on, the knob's and the
    track's colours, whether the knob is one solid disc, and whether a ring of another colour
    runs along the track's edge. */
struct SwitchPicture
{
    bool knobOnRight = false;
    juce::Colour knob, track;
    bool solidKnob = false;
    bool ringed = false;
};

/** The switch in its area of the picture; its knob is a disc of the track's height less a
    sixth at each side, at the left or the right end. */
inline SwitchPicture pictureOfSwitch (const juce::Image& picture, juce::Rectangle<int> area)
{
    const auto at = [&] (int x, int y) { return picture.getPixelAt (area.getX() + x, area.getY() + y); };
    const auto differ = [] (juce::Colour a, juce::Colour b) {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue())) > 12;
    };
    const int w = area.getWidth(), h = area.getHeight(), r = h / 2;
    SwitchPicture seen;
    seen.track = at (w / 2, h / 5);
    seen.ringed = differ (at (w / 2, 1), seen.track);
    seen.knobOnRight = differ (at (w - r, r), seen.track) && ! differ (at (r, r), seen.track);
    const int centre = seen.knobOnRight ? w - r : r;
    seen.knob = at (centre, r);
    seen.solidKnob = differ (seen.knob, seen.track) && ! differ (at (centre - r / 3, r), seen.knob) && ! differ (at (centre + r / 3, r), seen.knob)
                     && ! differ (at (centre, r - r / 3), seen.knob) && ! differ (at (centre, r + r / 3), seen.knob);
    return seen;
}

/** The switch shows off with its knob at the left and on with it at the right, each a solid
    disc with no ring along the track, the two knobs in colours of their own. */
inline void expectSwitchReadsOffThenOn (const SwitchPicture& off, const SwitchPicture& on)
{
    EXPECT_FALSE (off.knobOnRight) << "off: " << off.knob.toString() << " on " << off.track.toString();
    EXPECT_TRUE (on.knobOnRight) << "on: " << on.knob.toString() << " on " << on.track.toString();
    EXPECT_TRUE (off.solidKnob) << off.knob.toString();
    EXPECT_TRUE (on.solidKnob) << on.knob.toString();
    EXPECT_FALSE (off.ringed) << "no ring round the track when off";
    EXPECT_FALSE (on.ringed) << "no ring round the track when on";
    EXPECT_NE (off.knob, on.knob) << "the knobs tell on from off";
}

struct ProgramScreenshot : ConnectionScreensProgram
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
    }

    /** Starts the program and plugs a bootable unit in 4.6 s later, taught more answers first
        when asked; the unit once the main screen shows, else null. */
    std::shared_ptr<SimulatedUnit> startWithUnit (const std::function<void (SimulatedUnit&)>& teach = {})
    {
        startProgram();
        stepTo (4600);
        auto unit = program.plug (pathA);
        if (teach)
            teach (*unit);
        return stepUntil ([&] { return program.isShowingMainScreen(); }, 30000) >= 0.0 ? unit : nullptr;
    }

    /** The window as the display shows it, once the paint has reached the screen. */
    juce::Image grab()
    {
        if (! id.has_value())
        {
            EXPECT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));
        }
        return id.has_value() ? x.grabSettled (*id) : juce::Image();
    }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
};
} // namespace malvor::test
