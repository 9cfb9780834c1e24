#pragma once

#include "velmo_layout/BaseSlider.h"

namespace velmo::malvor::common::layout
{
/** The "drawbarSlider" layout widget: a vertical organ drawbar, without a text box, that
    does not jump to the mouse. Its travel is inverted: the minimum sits at the top and the
    maximum at the bottom, so pulling the drawbar down raises the value. */
class DrawbarSlider final : public velmo::layout::BaseSlider<juce::Slider>
{
public:
    explicit DrawbarSlider (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DrawbarSlider() override;

    /** value = min + (max - min) * (1 - proportion); the minimum for an empty range. */
    double proportionOfLengthToValue (double proportion) override;
    /** proportion = 1 - (value - min) / (max - min); 1 (the top) for an empty range. */
    double valueToProportionOfLength (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawbarSlider)
};
} // namespace velmo::malvor::common::layout
