/*
 * One-shot timer that, half a second after construction on Linux, opens a second X connection and
 * sends the window a client message through it.
 */
#include "velmo_application/StartUpWake.h"

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

namespace velmo::application
{
StartUpWake::StartUpWake (juce::Component& w) : window (w)
{
#if JUCE_LINUX
    startTimer (500);
#endif
}

StartUpWake::~StartUpWake()
{
    stopTimer();
}

void StartUpWake::timerCallback()
{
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
    // With an empty event mask the server delivers to the client that created the window, so
    // JUCE's own connection gets the data.
    XSendEvent (connection, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay (connection);
#endif
}
} // namespace velmo::application
