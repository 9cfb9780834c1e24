#include "XDisplay.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
juce::File programFile()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getSiblingFile ("bin")
        .getChildFile ("Pentar Malvor Control");
}

/** Runs the program with its own HOME (kept between starts), as a user would start it. */
class Program
{
public:
    explicit Program (const juce::File& homeFolder) : home (homeFolder) {}

    bool start()
    {
        const juce::String savedHome (std::getenv ("HOME"));
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        const auto started = process.start (juce::StringArray { programFile().getFullPathName() }, 0);
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        return started;
    }

    juce::ChildProcess process;
    juce::File home;
};

/** Presses the window's close button (after a pause when asked) and waits for the program to end. */
bool closeAndWait (const malvor::test::XDisplay& x, malvor::test::XDisplay::WindowId window,
                   juce::ChildProcess& process, int pauseMs)
{
    malvor::test::runMessageLoopUntil ([] { return false; }, pauseMs);
    x.sendDeleteWindow (window);
    return process.waitForProcessToFinish (15000);
}

juce::File logFileIn (const juce::File& home)
{
    return home.getChildFile (".local/state/Brantel/Pentar Malvor Control/logs/pentar-malvor-control.log");
}

int countStartLines (const juce::File& home)
{
    juce::StringArray lines;
    lines.addLines (logFileIn (home).loadFileAsString());
    int n = 0;
    for (const auto& line : lines)
        n += malvor::test::isLogStartedLine (line) ? 1 : 0;
    return n;
}
} // namespace

TEST (Program, StartsShowsItsWindowQuitsOnCloseAndRestoresTheWindow)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE (programFile().existsAsFile()) << programFile().getFullPathName();

    malvor::test::TemporaryFolder home;
    std::optional<malvor::test::XDisplay::WindowId> window;
    const juce::Rectangle<int> moved { 120, 90, 761, 542 }; // the "Small" size: fits every screen

    {
        Program first (home.get());
        ASSERT_TRUE (first.start());
        ASSERT_TRUE (malvor::test::runMessageLoopUntil (
            [&] { return (window = x.findWindow ("Pentar Malvor Control")).has_value(); }, 30000)); // generous: CI builds run beside it
        EXPECT_EQ (x.getGeometry (*window).getWidth(), 1064);
        EXPECT_EQ (x.getGeometry (*window).getHeight(), 758);
        EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return countStartLines (home.get()) == 1; }, 15000));

        // the user moves and resizes the window, then presses its close button
        x.moveAndResize (*window, moved);
        EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return x.getGeometry (*window) == moved; }, 10000));
        ASSERT_TRUE (closeAndWait (x, *window, first.process, 500)); // the program takes in its new bounds first
        EXPECT_EQ (first.process.getExitCode(), 0u);
    }

    {
        Program second (home.get());
        ASSERT_TRUE (second.start());
        ASSERT_TRUE (malvor::test::runMessageLoopUntil (
            [&] { return (window = x.findWindow ("Pentar Malvor Control")).has_value(); }, 30000)); // generous: CI builds run beside it
        EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return x.getGeometry (*window) == moved; }, 10000))
            << x.getGeometry (*window).toString();
        ASSERT_TRUE (closeAndWait (x, *window, second.process, 0)); // pressed while it is still starting up
        EXPECT_EQ (second.process.getExitCode(), 0u);
    }

    EXPECT_EQ (countStartLines (home.get()), 2); // one start block per start
}
