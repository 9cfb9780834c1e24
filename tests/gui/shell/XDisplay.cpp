/*
 * Finds, describes, moves, closes and photographs X windows by id over a connection of its own.
 * The look-ups run inside a ScopedErrorTrap, which swaps the process-wide X error handler for a
 * counting one, so a window that vanishes midway gives an empty answer. findWindow asks describe
 * about each child of the root window, so traps nest and must end in reverse order. grabSettled
 * repeats grab after painting what the program has pending, until two pictures agree. findWindow
 * and describe answer "nothing" without a display; the other window calls need isOpen() to be true
 * first.
 */
#include "XDisplay.h"

#include "support/PointerOffWindow.h"
#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <utility>

namespace malvor::test
{
namespace
{
::Display* dpy (void* d) { return static_cast<::Display*> (d); }

/** Every test with a window shares the display: a window of another test may close between
    the listing of the top-level windows and a question about one of them. While a look-up
    runs, X errors are noted instead of ending the process (Xlib's default handler exits), and
    the call that met one answers "nothing". */
class ScopedErrorTrap
{
public:
    explicit ScopedErrorTrap (::Display* displayToUse) : display (displayToUse)
    {
        // Requests are buffered, so errors of earlier ones may still be on their way. Syncing
        // first lets them reach the old handler instead of being counted here.
        XSync (display, False);
        errors = 0;
        previous = XSetErrorHandler (&ScopedErrorTrap::note);
    }

    ~ScopedErrorTrap()
    {
        // Brings in the last errors of this scope while the counting handler is still installed;
        // after the next line they would go to the previous handler.
        XSync (display, False);
        XSetErrorHandler (previous);
    }

    /** Whether an error arrived since the last call. */
    bool failed()
    {
        XSync (display, False);
        // Reading also resets the count, so each call answers for the requests made since the one
        // before.
        return std::exchange (errors, 0) != 0;
    }

private:
    static int note (::Display*, XErrorEvent*)
    {
        ++errors;
        return 0;
    }

    ::Display* display;
    XErrorHandler previous = nullptr;
    // Static because Xlib takes a plain function as handler. Nested traps therefore share the
    // count, and a new trap sets it back to zero.
    static inline int errors = 0;
};

// Returns 0 when the window carries no usable process id, which findWindow treats as a mismatch
// unless its caller asked for any process.
int processIdOf (::Display* d, ::Window w)
{
    // True asks for an existing atom only: if no client has ever interned the name, no window can
    // have the property.
    const auto atom = XInternAtom (d, "_NET_WM_PID", True);
    if (atom == 0)
        return 0;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    int pid = 0;
    // Xlib hands over format 32 items as longs, even where a long has 64 bits, hence the cast to
    // unsigned long and not to a 32-bit type.
    if (XGetWindowProperty (d, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data != nullptr && count == 1 && format == 32)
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
    ScopedErrorTrap trap (d);
    if (XQueryTree (d, DefaultRootWindow (d), &root, &parent, &children, &count) != 0)
    {
        // XQueryTree lists the children from the bottom of the stack up, so among several matches
        // the lowest window wins.
        for (unsigned int i = 0; i < count && ! found; ++i)
            if (const auto description = describe ((WindowId) children[i]);
                description.has_value() && description->title == title && (processId == 0 || description->processId == processId))
                found = (WindowId) children[i];
        if (children != nullptr)
            XFree (children);
    }
    // Drops errors noted during the search: a window that closed meanwhile is no reason to discard
    // a match.
    trap.failed();
    return found;
}

std::optional<XDisplay::Description> XDisplay::describe (WindowId window) const
{
    if (display == nullptr)
        return std::nullopt;
    auto* d = dpy (display);
    ScopedErrorTrap trap (d);
    XWindowAttributes attributes;
    // IsViewable also requires the ancestors to be mapped, so a window inside a hidden parent
    // counts as absent.
    if (XGetWindowAttributes (d, (::Window) window, &attributes) == 0 || trap.failed() || attributes.map_state != IsViewable)
        return std::nullopt;
    XTextProperty name {};
    if (XGetWMName (d, (::Window) window, &name) == 0 || trap.failed() || name.value == nullptr)
        return std::nullopt;
    // The title is stored as UTF-8 text.
    Description description { juce::String::fromUTF8 ((const char*) name.value, (int) name.nitems), processIdOf (d, (::Window) window) };
    XFree (name.value);
    if (trap.failed())
        return std::nullopt;
    return description;
}

XDisplay::WindowId XDisplay::createWindow (const juce::String& title) const
{
    auto* d = dpy (display);
    const auto window = XCreateSimpleWindow (d, DefaultRootWindow (d), 0, 0, 40, 30, 0, 0, 0);
    XStoreName (d, window, title.toRawUTF8());
    XMapWindow (d, window);
    // Waits until the server has handled the mapping, so that a look-up straight afterwards sees
    // the window.
    XSync (d, False);
    return (WindowId) window;
}

void XDisplay::destroyWindow (WindowId window) const
{
    XDestroyWindow (dpy (display), (::Window) window);
    XSync (dpy (display), False);
}

juce::Rectangle<int> XDisplay::getGeometry (WindowId window) const
{
    auto* d = dpy (display);
    ScopedErrorTrap trap (d);
    XWindowAttributes attributes;
    if (XGetWindowAttributes (d, (::Window) window, &attributes) == 0 || trap.failed())
        return {};
    int x = 0, y = 0;
    ::Window child;
    // The attributes give a position relative to the parent window. Translating the window's own
    // origin to the root gives screen coordinates, whatever the parent is.
    XTranslateCoordinates (d, (::Window) window, DefaultRootWindow (d), 0, 0, &x, &y, &child);
    if (trap.failed())
        return {};
    return { x, y, attributes.width, attributes.height };
}

void XDisplay::moveAndResize (WindowId window, juce::Rectangle<int> bounds) const
{
    XMoveResizeWindow (dpy (display), (::Window) window, bounds.getX(), bounds.getY(), (unsigned) bounds.getWidth(),
                       (unsigned) bounds.getHeight());
    // Sends the request without waiting for its effect; a caller that needs the new bounds polls
    // getGeometry.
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
    // With an empty event mask the server delivers the event to the client that created the
    // window, which may then close it in its own way.
    XSendEvent (d, (::Window) window, False, NoEventMask, &event);
    XFlush (d);
}

juce::Image XDisplay::grab (WindowId window) const
{
    auto* d = dpy (display);
    ScopedErrorTrap trap (d);
    XWindowAttributes attributes;
    if (XGetWindowAttributes (d, (::Window) window, &attributes) == 0 || trap.failed())
        return {};
    // The server refuses this for a window that is unmapped or reaches off the screen. The trap
    // absorbs that error and the null result becomes an invalid image.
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
                // Takes the pixel as 0xRRGGBB: 0x45f862 gives red 0x45, green 0xf8 and blue 0x62.
                const auto p = XGetPixel (image, x, y);
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff),
                                                           (juce::uint8) (p & 0xff)));
            }
    }
    XDestroyImage (image);
    return result;
}

namespace
{
// Two invalid images count as different, so failed grabs don't pass for a settled window. Only the
// bytes of real pixels are compared, as row padding may differ.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || ! a.isValid())
        return false;
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (a.getWidth() * pa.pixelStride)) != 0)
            return false;
    return true;
}

// Handling messages can invalidate components, so the queue is drained before the peers paint, and
// again for what the painting posted.
void paintPendingNow()
{
    drainMessageQueue();
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();
    drainMessageQueue();
}
} // namespace

juce::Point<int> XDisplay::getPointerPosition() const
{
    auto* d = dpy (display);
    ::Window root, child;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned int buttons = 0;
    XQueryPointer (d, DefaultRootWindow (d), &root, &child, &x, &y, &wx, &wy, &buttons);
    return { x, y };
}

juce::Image XDisplay::grabSettled (WindowId window) const
{
    const auto end = juce::Time::getMillisecondCounter() + 2000u;
    // A click a test gave the window's peer leaves the program believing the pointer is where
    // it clicked; with the display's pointer elsewhere, the program learns where it really is.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A pointer inside the window is left alone, as is a drag in progress, which a move would
    // disturb.
    if (const auto pointer = getPointerPosition(); ! getGeometry (window).contains (pointer) && ! source.isDragging())
        if (auto* under = source.getComponentUnderMouse())
            if (auto* top = under->getTopLevelComponent())
                tellPeerPointerIsAt (*top, pointer);
    paintPendingNow();
    auto picture = grab (window);
    while (juce::Time::getMillisecondCounter() < end)
    {
        paintPendingNow();
        auto next = grab (window);
        // Equal neighbours mean nothing changed between two rounds of painting; otherwise the
        // newer picture becomes the one to compare with.
        if (samePixels (picture, next))
            return next;
        picture = std::move (next);
    }
    return picture;
}
} // namespace malvor::test
