#pragma once
// What the window tests of this folder share: the area of a picture's pixels that pass a
// test, keeping pictures for a person to look at, and stepping the interface clock while
// the message loop delivers what each step posts.

#include "framework/layout_animation/ManualClock.h"
#include "gui/shell/WindowPictures.h"
#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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

/** The area of the pixels that pass, inside the region only. */
inline juce::Rectangle<int> areaIn (const juce::Image& picture, juce::Rectangle<int> region, const std::function<bool (juce::Colour)>& passes)
{
    return areaWhere (picture.getClippedImage (region), passes).translated (region.getX(), region.getY());
}

/** Moves the clock to that time after the start in steps of 10 ms, letting the message loop
    deliver what each step posted, then what the last one posted. */
inline void stepClockTo (ManualClock& clock, double start, double ms)
{
    while (clock.now < start + ms)
    {
        clock.advance (juce::jmin (10.0, start + ms - clock.now));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    drainMessageQueue();
}
} // namespace malvor::test
