#include "app/ui/layout/GradientComponent.h"

namespace velmo::malvor::common::layout
{
GradientComponent::GradientComponent()
{
    setInterceptsMouseClicks (false, false);
}

GradientComponent::~GradientComponent() = default;

void GradientComponent::setColour (juce::Colour newColour)
{
    if (colour == newColour)
        return;
    colour = newColour;
    repaint();
}

void GradientComponent::paint (juce::Graphics& g)
{
    const float middle = (float) getHeight() / 2.0f;
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.0f), 0.0f, middle, colour, 10.0f, middle, false));
    g.fillAll();
}
} // namespace velmo::malvor::common::layout
