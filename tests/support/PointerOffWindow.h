#pragma once
// Keeping the pointer away from a test's window, so that a picture shows no hover look the
// test did not ask for: the display's pointer (under Xvfb it starts in the middle of the
// screen, over a centred window) and JUCE's own idea of it, which the clicks a test gives the
// window's peer move as well.

#include <juce_gui_basics/juce_gui_basics.h>

namespace malvor::test
{
/** A point of the desktop outside the area: the corner of the screens farthest from it. */
inline juce::Point<int> pointOutside (juce::Rectangle<int> area)
{
    const auto screens = juce::Desktop::getInstance().getDisplays().getTotalBounds (false);
    juce::Point<int> best = screens.getTopLeft();
    double farthest = -1.0;
    for (const auto corner : { screens.getTopLeft(), screens.getTopRight() - juce::Point<int> (1, 0),
                               screens.getBottomLeft() - juce::Point<int> (0, 1), screens.getBottomRight() - juce::Point<int> (1, 1) })
    {
        if (area.contains (corner))
            continue;
        const auto distance = (double) corner.getDistanceFrom (area.getCentre());
        if (distance > farthest)
        {
            farthest = distance;
            best = corner;
        }
    }
    return best;
}

/** Tells the window's peer that the pointer is at the desktop point with no button held:
    what it showed under the pointer gets its mouse exit. */
inline void tellPeerPointerIsAt (juce::Component& window, juce::Point<int> screenPoint)
{
    if (auto* peer = window.getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (screenPoint.toFloat()), {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
}

/** Shows the window with the display's pointer moved outside it first. The pointer stays where
    an earlier test of the display left it: over the window, a row or slot would take a hover
    look the pictures do not ask for, or lose one they set, to the window's late enter and
    leave events. */
inline void showAwayFromPointer (juce::Component& window)
{
    juce::Desktop::setMousePosition (pointOutside (window.getBounds()));
    if (! window.isOnDesktop())
        window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
}

/** Moves the display's pointer and JUCE's idea of it to a point outside the window. */
inline void movePointerOff (juce::Component& window)
{
    const auto away = pointOutside (window.getScreenBounds());
    juce::Desktop::setMousePosition (away);
    tellPeerPointerIsAt (window, away);
}
} // namespace malvor::test
