#pragma once

// Sliders, knobs, number editors and three-way switches built one at a time, styled from
// one-off skins, moved by synthetic mouse, wheel and key events and drawn into images.
#include "framework/widgets_basic/BasicWidgetsFixture.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/SliderGeometry.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/ThreeWaySwitch.h"

namespace malvor::test
{
/** The embedded skin's "parameterKnob" numbers, with colours of the test's own. */
inline const char* const parameterKnobStyle = R"(<knob name="parameterKnob" backgroundRadius="0.7" backgroundThickness="2.0"
    trackBackgroundRadius="0.51" trackBackgroundThickness="3.0" trackRadius="0.51" trackThickness="3.0" thumbRadius="0.47"
    thumbThickness="2.0" markerSize="4.0" markerPositionY="18.0" shadowOpacity="0.7" shadowRadius="4" shadowOffsetX="0" shadowOffsetY="3">
    <colours normalBackgroundColour="FF404040" innerBackgroundColour="FF202020" innerBackgroundOverColour="FF303030"
             shadowColour="FF000000" trackBackgroundColour="FF0000FF" trackColour="FF00FF00" thumbColour="FFFF0000"
             xAssignedMarkerColour="FFFFFF00" xUnassignedMarkerColour="FF00FFFF"/></knob>)";

/** A linear horizontal slider style: a 6-pixel track, a 14-pixel thumb. */
inline const char* const linearSliderStyle = R"(<slider name="s" vertical="false" trackThickness="6" thumbSize="14" trackStart="0">
    <colours normalBackgroundColour="FF101010" trackBackgroundColour="FF0000FF" trackColour="FF00FF00" normalThumbColour="FFFF0000"
             overThumbColour="FFFF0000" thumbBorderColour="FFFFFFFF" normalTextColour="FFFFFFFF" trackFillColour="FFFFFF00"/></slider>)";

struct SlidersFixture : BasicWidgetsFixture
{
    /** A mouse event at (x, y) of the target, pressed at `down`. */
    static juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> at, juce::Point<float> down,
                                     juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, down, now, 1, at != down);
    }

    /** Presses at `from`, drags to `to` and releases there. */
    template <typename Widget>
    static void drag (Widget& w, juce::Point<float> from, juce::Point<float> to)
    {
        w.mouseDown (mouseAt (w, from, from));
        w.mouseDrag (mouseAt (w, to, from));
        w.mouseUp (mouseAt (w, to, from));
    }

    /** How many pixels of the picture are within a small distance of the colour. */
    static int countPixels (const juce::Image& picture, juce::Colour colour)
    {
        int n = 0;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                n += distance (picture.getPixelAt (x, y), colour) < 12 ? 1 : 0;
        return n;
    }
};
} // namespace malvor::test
