/*
 * Creates the window-manager atoms and wakes JUCE's X connection while the program starts. The
 * atoms come from a function-local static whose connection lasts until exit, and the call has to
 * precede JUCE's first window. The wake is a separate timer for one window that sends a blank
 * client message over a short-lived connection and doubles its delay after each attempt.
 */
#include "velmo_application/X11StartUpAids.h"

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

#include <cstdlib>

namespace velmo::platform
{
#if JUCE_LINUX
namespace
{
struct AtomConnection
{
    AtomConnection()
    {
        const char* name = std::getenv ("DISPLAY");
        // The tests run left to right, so an unset or empty DISPLAY means no connection is tried
        // and display stays null for the destructor.
        if (name == nullptr || *name == 0 || (display = XOpenDisplay (nullptr)) == nullptr)
            return;
        // Passing False creates a missing name and merely returns an existing one, so a running
        // window manager's atoms are unaffected.
        for (const auto* atom : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                                  "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS",
                                  "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE",
                                  "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_WINDOW_TYPE_NORMAL",
                                  "_NET_WM_ICON", "_NET_WM_NAME", "UTF8_STRING", "_NET_ACTIVE_WINDOW" })
            XInternAtom (display, atom, False);
        XFlush (display);
    }

    ~AtomConnection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    ::Display* display = nullptr;
};
} // namespace
#endif

void ensureWindowManagerAtoms()
{
#if JUCE_LINUX
    static AtomConnection connection; // opened once, closed at exit
    (void) connection;
#endif
}

StartUpWake::StartUpWake (juce::Component& w) : window (w)
{
#if JUCE_LINUX
    startTimer (firstWakeMs);
#endif
}

StartUpWake::~StartUpWake()
{
    stopTimer();
}

// The delays are 500, 1000, 2000, 4000 and 8000 ms, counted from one call to the next, so the
// calls come about 0.5, 1.5, 3.5, 7.5 and 15.5 seconds after construction. The next delay is set
// before the peer and display checks: an attempt that finds neither is counted but does not end
// the series.
void StartUpWake::timerCallback()
{
    // Start-up can outlast one wake on a loaded machine (the interface is still being built
    // and JUCE is still making round trips), so it wakes a few times, each twice as late.
    if (++wakesSent < wakeCount)
        startTimer (getTimerInterval() * 2);
    else
        stopTimer();
#if JUCE_LINUX
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return;
    auto* connection = XOpenDisplay (nullptr);
    if (connection == nullptr)
        return;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (::Window) peer->getNativeHandle();
    event.xclient.message_type = XInternAtom (connection, "VELMO_WAKE", False);
    event.xclient.format = 32;
    XSendEvent (connection, event.xclient.window, False, NoEventMask, &event);
    // Closing also flushes Xlib's output buffer, so the event is sent without a separate XFlush.
    XCloseDisplay (connection);
#endif
}
} // namespace velmo::platform
