#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace velmo::layout
{
class ComponentStyle;

/** The shapes the slider, knob and switch painters place, as plain functions of sizes and
    values, so that painters and their tests compute them the same way. */
namespace SliderGeometry
{
    /** The s x s thumb of a linear slider: its centre on the axis is the position clamped
        so that the whole thumb stays in the component's length (s/2 when the length is
        shorter than the thumb); across the axis it is the area's centre. */
    juce::Rectangle<float> linearThumb (float position, bool horizontal, juce::Point<float> centre, float thumbSize,
                                        float componentLength);

    /** The radii and lengths a knob's style gives for a knob of the size. */
    struct KnobShape
    {
        float side = 0.0f;               // S: the smaller of width and height
        float backgroundDiameter = 0.0f; // D
        float trackRadius = 0.0f;        // Rb
        float valueRadius = 0.0f;        // Rv
        float thumbLength = 0.0f;        // L
    };
    KnobShape knobShape (const ComponentStyle* style, float width, float height);

    /** The number of steps N when a knob's track is drawn as dots (interval above 0 and at
        most 32 steps over the range), else nothing: the track is an arc. */
    std::optional<double> knobSteps (double minimum, double maximum, double interval);

    /** The frames of a strip of the size: none when either side is 0; "numImages" when
        above 0, else square frames (height / width). */
    int filmStripFrameCount (int imageWidth, int imageHeight, int numImages);

    /** The value a two-tone bar draws at its middle: the range's value at half the travel. */
    double twoToneCentre (double minimum, double maximum, double skew);

    /** The top of an image slider's handle, in whole pixels, kept inside the component. */
    int imageHandleTop (float position, int handleHeight, int componentHeight);
    /** The pixels of a full-range image-slider drag: the travel left beside the handle,
        never below 1. */
    int imageDragDistance (int componentHeight, int handleHeight);

    /** A voice slider's horizontal range and steps. */
    struct VoiceRange
    {
        float minimum = 0.0f, maximum = 100.0f;
        float bottomLimit = 0.0f, topLimit = 100.0f;
        int stepCount = 100;
    };
    /** The horizontal value of a drag at x: mapped over the thumb column, held inside the
        limits, snapped to the steps and kept in the range. An empty range or column gives
        the minimum; a step count of 1 gives one step across the whole range. Always finite. */
    float voiceHorizontalValue (float x, float thumbRadius, float width, const VoiceRange& range);
    /** The thumb centre's x for a horizontal value: the left edge (R) for an empty range. */
    float voiceThumbCentreX (float value, float thumbRadius, float width, const VoiceRange& range);

    /** The thumb of a three-way switch of the size at value 0, 1 or 2 (0 bottom or left). */
    juce::Rectangle<float> threeWayThumb (double value, float width, float height, bool horizontal);
} // namespace SliderGeometry
} // namespace velmo::layout
