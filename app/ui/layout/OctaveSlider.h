#pragma once

#include "velmo_layout/Sliders.h"

namespace velmo::malvor::common::layout
{
/** The "octaveSlider" layout widget: a short horizontal slider of a few fixed positions (the
    style's numSteps, five by default; the range is 0 to numSteps - 1), drawn as a thin track
    with a dot per position and a round thumb. The stretch from the centre (the value
    minOctaveValue) to the thumb is highlighted, with the centre dot and, two positions out,
    the dot between. The wheel never changes it; a value change raises "valueChange" and a
    double click "mouseDoubleClick" (the panel puts the default back).

    It owns one OctaveSliderLookAndFeel, made at each style application and released before
    the slider. Style: trackHeight 2, numSteps 5, stepCircleSize 4, minOctaveValue 2;
    trackColour, octaveActiveColour, thumbFillColour, thumbOverColour, thumbNormalColour.
    Message thread only. */
class OctaveSlider final : public velmo::layout::StyledSlider
{
public:
    /** Draws an OctaveSlider (any other slider is left undrawn) and keeps what it drew last. */
    class OctaveSliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        static constexpr float thumbDiameter = 16.0f, thumbOutline = 2.0f;

        /** The values of the last drawing pass. */
        struct Drawing
        {
            juce::Rectangle<float> area;
            float trackHeight = 0.0f;
            int numSteps = 0;
            float stepSpacing = 0.0f;
            float stepDotSize = 0.0f;
            int octaveOffset = 0;
            bool active = false;
        };

        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
        void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                                    float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
        /** 10: the track is inset by that much at both ends. */
        int getSliderThumbRadius (juce::Slider& slider) override;

        const Drawing& getLastDrawing() const noexcept { return last; }

    private:
        Drawing last;
    };

    explicit OctaveSlider (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~OctaveSlider() override;

    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;

    /** Raises "mouseDoubleClick". */
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    /** Ignored: the wheel never changes the octave. */
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    /** The style's step count (5 without one), at least 1. */
    int getNumSteps() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveSlider)
};
} // namespace velmo::malvor::common::layout
