/*
 * Turns a vertical slider upside down and paints it as a slot, a coloured region and a thumb. The
 * two conversion overrides mirror the proportion, and the slider base uses them to turn drags into
 * values and values into the pixel position given to the look-and-feel. That position goes through
 * thumbCentre, which fits it to the thumb's height and inset before drawing.
 */
#include "app/ui/layout/DrawbarSlider.h"

namespace velmo::malvor::common::layout
{
namespace
{
    using velmo::layout::styleColour;
    using velmo::layout::styleNumber;

    constexpr float defaultThumbHeight = 28.0f;
} // namespace

DrawbarSlider::DrawbarSlider (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::layout::StyledSlider (args, juce::Slider::LinearVertical)
{
    // A press on the slot leaves the value alone; a drag moves it relative to where it began.
    setSliderSnapsToMousePosition (false);
}

DrawbarSlider::~DrawbarSlider() = default;

std::unique_ptr<juce::LookAndFeel> DrawbarSlider::makeLookAndFeel()
{
    return std::make_unique<DrawbarSliderLookAndFeel>();
}

double DrawbarSlider::proportionOfLengthToValue (double proportion)
{
    const auto min = getMinimum(), max = getMaximum();
    if (! (max > min))
        return min;
    // JUCE puts proportion 1 at the top of a vertical slider. With a range of 0 to 8, proportion
    // 0.75 gives 0 + 8 * 0.25 = 2. This must stay the exact inverse of valueToProportionOfLength,
    // or the thumb would jump during a drag.
    return min + (max - min) * (1.0 - proportion);
}

// A slider whose range holds one value (or none) has nothing to divide by: that value sits
// where the minimum always does, at the top.
double DrawbarSlider::valueToProportionOfLength (double value)
{
    const auto min = getMinimum(), max = getMaximum();
    if (! (max > min))
        return 1.0;
    return 1.0 - (value - min) / (max - min);
}

float DrawbarSlider::thumbCentre (const velmo::layout::ComponentStyle* style, float y, float h, float position)
{
    const auto thumbHeight = styleNumber (style, "thumbHeight", defaultThumbHeight);
    const auto r = h < 1.0f ? 0.0f : juce::jlimit (0.0f, 1.0f, (position - y) / h);
    // The inset gives way before the thumb leaves the slot. For y 0, h 128, thumb 28, inset 10 and
    // position 64, the centre is 10 + 14 + 90 * 0.5 = 69.
    const auto inset = juce::jlimit (0.0f, juce::jmax (h - thumbHeight, 0.0f), styleNumber (style, "thumbTopInset", 0.0f));
    return y + inset + thumbHeight / 2.0f + juce::jmax (h - inset - thumbHeight, 0.0f) * r;
}

//==============================================================================
int DrawbarSlider::DrawbarSliderLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    return 0;
}

void DrawbarSlider::DrawbarSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int xi, int yi, int wi, int hi, float position, float,
                                                                float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The exact type check makes the static_cast below valid.
    if (typeid (slider) != typeid (DrawbarSlider))
        return;
    const auto* style = static_cast<DrawbarSlider&> (slider).getComponentStyle();
    const auto x = (float) xi, y = (float) yi, w = (float) wi, h = (float) hi;

    g.setColour (styleColour (style, "backgroundColour"));
    g.fillRoundedRectangle (x, y, w, h, styleNumber (style, "backgroundCornerRadius", 8.0f));

    const auto thumbHeight = styleNumber (style, "thumbHeight", defaultThumbHeight);
    const auto activeCorner = styleNumber (style, "activeCornerRadius", 6.0f);
    const auto centre = thumbCentre (style, y, h, position);
    if (centre - y > 0.0f)
    {
        g.setColour (styleColour (style, "activeRegionColour"));
        g.fillRoundedRectangle (x, y, w, centre - y, activeCorner);
    }
    g.setColour (styleColour (style, "thumbColour"));
    g.fillRoundedRectangle (x, centre - thumbHeight / 2.0f, w, thumbHeight, activeCorner);
}

void DrawbarSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // The base handler is not called, so the slider's own double-click reset does not run.
    if (isEnabled())
        triggerAction (velmo::layout::Action::mouseDoubleClick);
}
} // namespace velmo::malvor::common::layout
