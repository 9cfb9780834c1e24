#include "XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace malvor::test
{
namespace
{
::Display* dpy (void* d) { return static_cast<::Display*> (d); }

int processIdOf (::Display* d, ::Window w)
{
    const auto atom = XInternAtom (d, "_NET_WM_PID", True);
    if (atom == 0)
        return 0;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    int pid = 0;
    if (XGetWindowProperty (d, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data != nullptr && count == 1)
        pid = (int) *reinterpret_cast<unsigned long*> (data);
    if (data != nullptr)
        XFree (data);
    return pid;
}
} // namespace

XDisplay::XDisplay() : display (XOpenDisplay (nullptr)) {}

XDisplay::~XDisplay()
{
    if (display != nullptr)
        XCloseDisplay (dpy (display));
}

std::optional<XDisplay::WindowId> XDisplay::findWindow (const juce::String& title, int processId) const
{
    if (display == nullptr)
        return std::nullopt;
    auto* d = dpy (display);
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    std::optional<WindowId> found;
    if (XQueryTree (d, DefaultRootWindow (d), &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count && ! found; ++i)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes (d, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            XTextProperty name {};
            if (XGetWMName (d, children[i], &name) != 0 && name.value != nullptr)
            {
                // The title is stored as UTF-8 text.
                const juce::String text = juce::String::fromUTF8 ((const char*) name.value, (int) name.nitems);
                if (title == text && (processId == 0 || processIdOf (d, children[i]) == processId))
                    found = (WindowId) children[i];
                XFree (name.value);
            }
        }
        if (children != nullptr)
            XFree (children);
    }
    return found;
}

juce::Rectangle<int> XDisplay::getGeometry (WindowId window) const
{
    auto* d = dpy (display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes (d, (::Window) window, &attributes) == 0)
        return {};
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates (d, (::Window) window, DefaultRootWindow (d), 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

void XDisplay::moveAndResize (WindowId window, juce::Rectangle<int> bounds) const
{
    XMoveResizeWindow (dpy (display), (::Window) window, bounds.getX(), bounds.getY(), (unsigned) bounds.getWidth(),
                       (unsigned) bounds.getHeight());
    XFlush (dpy (display));
}

void XDisplay::sendDeleteWindow (WindowId window) const
{
    auto* d = dpy (display);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (::Window) window;
    event.xclient.message_type = XInternAtom (d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (d, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (d, (::Window) window, False, NoEventMask, &event);
    XFlush (d);
}

juce::Image XDisplay::grab (WindowId window) const
{
    auto* d = dpy (display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes (d, (::Window) window, &attributes) == 0)
        return {};
    auto* image = XGetImage (d, (::Window) window, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height,
                             AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    juce::Image result (juce::Image::RGB, image->width, image->height, false);
    {
        juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
            {
                const auto p = XGetPixel (image, x, y);
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff),
                                                           (juce::uint8) (p & 0xff)));
            }
    }
    XDestroyImage (image);
    return result;
}
} // namespace malvor::test
