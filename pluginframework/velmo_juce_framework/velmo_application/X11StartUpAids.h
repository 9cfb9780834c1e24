#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Aids for starting on a bare X server (Xvfb without a window manager), where JUCE 7
// otherwise loses its first window or a close request made during start-up. Both do
// nothing without a display or off X11.
namespace velmo::platform
{
/** A bare X server lacks the window-manager atoms that JUCE 7 sets on new windows without
    checking, and the first window then dies with BadAtom. This creates them before JUCE
    opens its own connection and keeps one connection open for the life of the process,
    because the server forgets its atoms when its last client leaves. Safe to call more
    than once. */
void ensureWindowManagerAtoms();

/** JUCE reads X events only when its connection has new data; events the X library took in
    during one of JUCE's own round trips at start-up wait in its queue until the next one
    arrives (with no window manager and no input, possibly never). After the window is made
    this sends it an event of no meaning at 0.5, 1, 2, 4 and 8 seconds, so that a close request
    made during start-up is seen. Owned by the window. */
class StartUpWake : private juce::Timer
{
public:
    explicit StartUpWake (juce::Component& window);
    ~StartUpWake() override;

private:
    void timerCallback() override;

    static constexpr int firstWakeMs = 500;
    static constexpr int wakeCount = 5;

    juce::Component& window;
    int wakesSent = 0;
    JUCE_DECLARE_NON_COPYABLE (StartUpWake)
};
} // namespace velmo::platform
