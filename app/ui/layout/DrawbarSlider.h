#pragma once

#include "velmo_layout/Sliders.h"

namespace velmo::malvor::common::layout
{
/** The "drawbarSlider" layout widget: a vertical organ drawbar, without a text box, that
    does not jump to the mouse. Its travel is inverted: the minimum sits at the top and the
    maximum at the bottom, so pulling the drawbar down raises the value.

    It is drawn as a dark rounded slot, a coloured region from the top down to the thumb's
    centre and a wide rounded thumb, whose top position lies thumbTopInset below the slot's
    top. A value change raises "valueChange". It owns one DrawbarSliderLookAndFeel, made at
    each style application and released before the slider. Style: thumbHeight 28,
    thumbTopInset 0, backgroundCornerRadius 8, activeCornerRadius 6; backgroundColour,
    activeRegionColour, thumbColour. Message thread only. */
class DrawbarSlider final : public velmo::layout::StyledSlider
{
public:
    /** Draws a DrawbarSlider (any other slider is left undrawn); keeps nothing. */
    class DrawbarSliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
        /** 0: the slot is the whole widget. */
        int getSliderThumbRadius (juce::Slider& slider) override;
    };

    explicit DrawbarSlider (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DrawbarSlider() override;

    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;
    /** Raises "mouseDoubleClick" (a panel resets the drawbar to its default). */
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    /** value = min + (max - min) * (1 - proportion); the minimum for an empty range. */
    double proportionOfLengthToValue (double proportion) override;
    /** proportion = 1 - (value - min) / (max - min); 1 (the top) for an empty range. */
    double valueToProportionOfLength (double value) override;

    /** The thumb's centre for a slot from y, h high, and the slider position p (pixels):
        y + inset + thumbHeight / 2 + max (h - inset - thumbHeight, 0) * r, r = (p - y) / h in
        0..1 (0 when h < 1), the inset thumbTopInset kept to 0..max (h - thumbHeight, 0). */
    static float thumbCentre (const velmo::layout::ComponentStyle* style, float y, float h, float position);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarSlider)
};
} // namespace velmo::malvor::common::layout
