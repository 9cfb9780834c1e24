#include "velmo_layout/Meters.h"

#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::layout
{
BaseMeter::BaseMeter (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "BaseMeter");
}

BaseMeter::~BaseMeter() = default;

void BaseMeter::setValue (float newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    repaint();
}

float BaseMeter::normalise (float v) const noexcept
{
    if (maximum <= minimum || v <= minimum || ! std::isfinite (v))
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (juce::jmin (v, maximum) - minimum) / (maximum - minimum));
}

DualPropertyMeter::DualPropertyMeter (const Factory::BuilderCallbackArgs& args) : BaseMeter (args)
{
    setLayoutComponentId (*this, "DualPropertyMeter");
}

DualPropertyMeter::~DualPropertyMeter() = default;

void DualPropertyMeter::setSecondValue (float newValue, float proportion)
{
    secondProportion = proportion;
    if (newValue == secondValue)
        return;
    secondValue = newValue;
    repaint();
}
} // namespace velmo::layout
