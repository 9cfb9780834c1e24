#pragma once
// Every test of the application's screens and of the running program fails when the program
// logs that a style, a component, a colour, a document or a picture it names is missing: such a line
// is a defect of the screen, not noise. The guard watches the log itself (not the standard
// error stream), so it works whether or not the test reads the log, and whichever fixture the
// test uses. Windows of subsystems not built yet are excused by the one table in
// KnowinglyAbsentWindows.h; a line that the test itself looks for through LogCapture is
// expected and excused too.

#include <juce_core/juce_core.h>

namespace testing
{
class TestEventListeners;
}

namespace malvor::test
{
class ScreenLogGuard
{
public:
    /** Adds the guard to the run when the executable tests the application's screens or the
        program: test_app_* and test_gui_* (the framework's own tests check such lines on
        purpose and are left alone). TestMain calls it once. */
    static void installFor (const juce::String& executablePath, testing::TestEventListeners& listeners);

    /** Whether the guard checks the tests of this run. */
    static bool isActive() noexcept;

    /** A text the current test expects in the log: guarded lines holding it are no defect.
        LogCapture calls it for every text a test looks for and finds; a fixture that runs an
        interface without some document on purpose says so with it. */
    static void expect (const juce::String& text);

    /** The guarded lines logged since the current test began, excused ones included, as
        "kind: message". */
    static juce::StringArray linesOfThisTest();

    /** The kind of missing thing a logged ERROR message reports ("style", "component",
        "colour", "document", "picture"), or empty text when it reports none of them. */
    static juce::String kindOf (const juce::String& message);
};
} // namespace malvor::test
