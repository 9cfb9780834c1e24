#pragma once
// Mouse events a panel test hands straight to a component: a press at a point with the
// buttons and modifiers given, and a left click in a component's middle.

#include "support/TestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace malvor::test
{
inline juce::MouseEvent panelMouseEvent (juce::Component& component, juce::Point<float> at, int clicks = 1,
                                         juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, at, now, clicks, false);
}

/** A left click in the component's middle; the messages it posts are then handled. */
inline void clickCentre (juce::Component& component)
{
    const auto at = component.getLocalBounds().getCentre().toFloat();
    component.mouseDown (panelMouseEvent (component, at));
    component.mouseUp (panelMouseEvent (component, at));
    drainMessageQueue();
}
} // namespace malvor::test
