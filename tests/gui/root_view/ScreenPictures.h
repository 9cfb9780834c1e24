#pragma once
// What the window tests of this folder share: the window pictures, and stepping the
// interface clock while the message loop delivers what each step posts.

#include "framework/layout_animation/ManualClock.h"
#include "gui/shell/WindowPictures.h"
#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace malvor::test
{
/** A grey of about the level, as anti-aliased text on the dark rows draws it at its core. */
inline bool isGreyNear (juce::Colour c, int level)
{
    return std::abs ((int) c.getRed() - level) < 24 && std::abs ((int) c.getGreen() - level) < 24 && std::abs ((int) c.getBlue() - level) < 24
           && std::abs ((int) c.getRed() - (int) c.getBlue()) < 10;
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
