#pragma once
// Pictures of a test's window: grabbing a component put on the desktop as a titled window,
// once it is on the X display and settled, and keeping pictures for a person to look at.

#include "gui/shell/XDisplay.h"
#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace malvor::test
{
/** With MALVOR_SCREENSHOT_DIR set, keeps the picture there under the name. */
inline void keepPicture (const juce::Image& picture, const char* name)
{
    if (auto* folder = std::getenv ("MALVOR_SCREENSHOT_DIR"))
    {
        const auto file = juce::File (folder).getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
}

/** Puts the content on the desktop as a window of that title (once), finds it on the display
    (once, kept in id) and grabs it when it has settled; a null image when it is not found. */
inline juce::Image grabWindow (juce::Component& content, const char* title, const XDisplay& x, std::optional<XDisplay::WindowId>& id)
{
    content.setName (title);
    if (! content.isOnDesktop())
        content.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    content.setVisible (true);
    if (! id.has_value())
    {
        EXPECT_TRUE (runMessageLoopUntil ([&] { return (id = x.findWindow (title, (int) getpid())).has_value(); }, 5000));
    }
    content.repaint();
    return id.has_value() ? x.grabSettled (*id) : juce::Image();
}
} // namespace malvor::test
