#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::common::layout
{
/** The fade a model row lays over the end of its name: its colour, from transparent at the
    left edge to opaque ten pixels in. Clicks pass through it. Message thread. */
class GradientComponent final : public juce::Component
{
public:
    GradientComponent();
    ~GradientComponent() override;

    void setColour (juce::Colour newColour);
    juce::Colour getColour() const noexcept { return colour; }

    void paint (juce::Graphics& g) override;

private:
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GradientComponent)
};
} // namespace velmo::malvor::common::layout
