/*
 * Creates the window manager's atoms over a private X connection and holds that connection until
 * the object is destroyed. The nested timer works apart from it: half a second after construction
 * it opens a brief connection of its own and sends its window one client message. Outside Linux
 * builds no connection is opened and the timer is never started.
 */
#include "velmo_application/WindowManagerProtocols.h"

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

namespace velmo::application
{
WindowManagerProtocols::WindowManagerProtocols()
{
#if JUCE_LINUX
    auto* connection = XOpenDisplay (nullptr);
    if (connection == nullptr)
        return; // no X server: JUCE reports that itself
    for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" })
        XInternAtom (connection, name, False);
    XFlush (connection);
    // Stays null when no display could be opened; the destructor checks for that before closing.
    display = connection;
#endif
}

WindowManagerProtocols::StartUpWake::StartUpWake (juce::Component& w) : window (w)
{
#if JUCE_LINUX
    startTimer (500);
#endif
}

WindowManagerProtocols::StartUpWake::~StartUpWake()
{
    stopTimer();
}

void WindowManagerProtocols::StartUpWake::timerCallback()
{
    // Stopping first makes the wake a single shot, whichever return below is taken.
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
    // With an empty event mask the X server delivers to the client that created the window, so
    // JUCE's connection receives this whatever events it selected.
    XSendEvent (connection, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay (connection);
#endif
}

WindowManagerProtocols::~WindowManagerProtocols()
{
#if JUCE_LINUX
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
#endif
}
} // namespace velmo::application
