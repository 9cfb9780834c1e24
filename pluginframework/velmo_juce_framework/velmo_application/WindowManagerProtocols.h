#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::application
{
/** Makes sure the X server knows the window manager's protocol names (WM_PROTOCOLS,
    WM_DELETE_WINDOW, WM_TAKE_FOCUS, _NET_WM_PING) before JUCE opens its own connection. JUCE
    only looks them up, so on a server without a window manager they would not exist yet and
    a close request sent later would never be recognised. Held for the program's run: an
    X server resets (and forgets them) when its last client goes. Does nothing off X11. */
class WindowManagerProtocols
{
public:
    WindowManagerProtocols();
    ~WindowManagerProtocols();

    /** JUCE reads X events only when its connection has new data; events the X library took in
        during one of JUCE's own round trips at start-up wait in its queue until the next one
        arrives. Shortly after the window is made this sends it one event of no meaning, so that
        a close request made during start-up is seen. Owned by the window. */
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

private:
    void* display = nullptr;
    JUCE_DECLARE_NON_COPYABLE (WindowManagerProtocols)
};
} // namespace velmo::application
