#include "app/ui/layout/DrawbarSlider.h"

namespace velmo::malvor::common::layout
{
DrawbarSlider::DrawbarSlider (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::layout::BaseSlider<juce::Slider> (args, juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    setSliderSnapsToMousePosition (false);
}

DrawbarSlider::~DrawbarSlider() = default;

double DrawbarSlider::proportionOfLengthToValue (double proportion)
{
    const auto min = getMinimum(), max = getMaximum();
    if (! (max > min))
        return min;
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
} // namespace velmo::malvor::common::layout
