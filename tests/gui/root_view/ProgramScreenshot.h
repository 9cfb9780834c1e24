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

struct ProgramScreenshot : ConnectionScreensProgram
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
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
