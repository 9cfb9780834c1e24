#pragma once
// The program over simulated units with pictures of its window taken from the X display, and
// the areas of a picture's pixels inside a region.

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
