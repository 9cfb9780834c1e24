#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::application
{
/** JUCE reads X events only when its connection has new data; events the X library took in
    during one of JUCE's own round trips at start-up wait in its queue until the next one
    arrives (with no window manager and no input, possibly never). Shortly after the window is
    made this sends it one event of no meaning, so that a close request made during start-up
    is seen. Owned by the window; does nothing off X11. */
class StartUpWake : private juce::Timer
{
public:
    explicit StartUpWake (juce::Component& window);
    ~StartUpWake() override;

private:
    void timerCallback() override;

    juce::Component& window;
    JUCE_DECLARE_NON_COPYABLE (StartUpWake)
};
} // namespace velmo::application
