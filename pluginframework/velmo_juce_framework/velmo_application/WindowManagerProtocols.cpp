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
    display = connection;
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
