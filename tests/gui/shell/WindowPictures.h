#pragma once
// Pictures of a test's window: the area of a picture's pixels that pass a test, grabbing a
// component put on the desktop as a titled window once it is on the X display and settled,
// and keeping pictures for a person to look at.

#include "gui/shell/XDisplay.h"
#include "support/PointerOffWindow.h"
#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <unistd.h>

namespace malvor::test
{
/** The smallest rectangle holding every pixel that passes; empty when none does. */
inline juce::Rectangle<int> areaWhere (const juce::Image& picture, const std::function<bool (juce::Colour)>& passes)
{
    int left = picture.getWidth(), top = picture.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (passes (picture.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                top = juce::jmin (top, y);
                right = juce::jmax (right, x);
                bottom = juce::jmax (bottom, y);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** Whether each of red, green and blue lies within the tolerance of the ARGB value's. */
inline bool isColourNear (juce::Colour c, juce::uint32 argb, int tolerance = 4)
{
    const juce::Colour e (argb);
    return std::abs (c.getRed() - e.getRed()) <= tolerance && std::abs (c.getGreen() - e.getGreen()) <= tolerance
           && std::abs (c.getBlue() - e.getBlue()) <= tolerance;
}

/** The area of the pixels that pass, inside the region only. */
inline juce::Rectangle<int> areaIn (const juce::Image& picture, juce::Rectangle<int> region, const std::function<bool (juce::Colour)>& passes)
{
    return areaWhere (picture.getClippedImage (region), passes).translated (region.getX(), region.getY());
}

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

/** Puts the content on the desktop as a window of that title (once, with the pointer moved off
    it), finds it on the display (once, kept in id) and grabs it when it has settled; a null
    image when it is not found. */
inline juce::Image grabWindow (juce::Component& content, const char* title, const XDisplay& x, std::optional<XDisplay::WindowId>& id)
{
    content.setName (title);
    if (! content.isOnDesktop())
    {
        content.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        movePointerOff (content);
    }
    content.setVisible (true);
    if (! id.has_value())
    {
        EXPECT_TRUE (runMessageLoopUntil ([&] { return (id = x.findWindow (title, (int) getpid())).has_value(); }, 5000));
    }
    content.repaint();
    return id.has_value() ? x.grabSettled (*id) : juce::Image();
}
} // namespace malvor::test
