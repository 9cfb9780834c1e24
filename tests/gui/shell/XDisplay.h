#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>

namespace malvor::test
{
/** A small connection of our own to the X server the tests run under (Xlib kept out of the
    tests, whose names clash with its macros). */
class XDisplay
{
public:
    using WindowId = std::uint64_t;

    XDisplay();
    ~XDisplay();

    bool isOpen() const noexcept { return display != nullptr; }

    /** A mapped top-level window with this title (and this process id, when not 0). Windows
        of other tests that close during the look-up are passed over. */
    std::optional<WindowId> findWindow (const juce::String& title, int processId = 0) const;

    struct Description
    {
        juce::String title;
        int processId = 0;
    };

    /** The title and process of a mapped window; nothing for a window that is unmapped or gone. */
    std::optional<Description> describe (WindowId window) const;
    /** A small mapped window of this connection, for the tests of the helpers themselves. */
    WindowId createWindow (const juce::String& title) const;
    void destroyWindow (WindowId window) const;
    juce::Rectangle<int> getGeometry (WindowId window) const;
    void moveAndResize (WindowId window, juce::Rectangle<int> bounds) const;
    /** What a window manager's close button sends: a WM_DELETE_WINDOW client message. */
    void sendDeleteWindow (WindowId window) const;
    /** The window's pixels as they are on the screen. */
    juce::Image grab (WindowId window) const;
    /** The window's pixels once what the message loop holds and every window's pending repaint
        have reached the screen: grabbed until two pictures in a row agree (after two seconds,
        the last one). When the display's pointer is off the window, the program is told so
        first, so that the place a test clicked last shows no hover look; a pointer the test
        put over the window stays. Call on the message thread. */
    juce::Image grabSettled (WindowId window) const;
    /** Where the display's pointer is, in screen pixels. */
    juce::Point<int> getPointerPosition() const;

private:
    void* display = nullptr;
    JUCE_DECLARE_NON_COPYABLE (XDisplay)
};
} // namespace malvor::test
