#include "velmo_mvc_controllers/controls/MeterControls.h"

#include <optional>

namespace velmo::mvc
{
namespace
{
    /** The property's "min" or "max"; an absent one reads as 0. */
    float bound (const PropertyDefinition& property, const juce::Identifier& name)
    {
        return static_cast<float> (static_cast<double> (property.getAttribute (name)));
    }

    /** Where the property's current value sits in its range, 0..1 but not clamped; nothing when
        the node lacks the property or its type has no 0..1 mapping (a string, a model). */
    std::optional<float> positionOf (const ModelNode* node, const juce::String& name)
    {
        if (node == nullptr || name.isEmpty())
            return {};
        const auto* info = node->getPropertyInfo (name);
        if (info == nullptr || info->definition == nullptr || ! info->definition->toNormalised)
            return {};
        return static_cast<float> (info->definition->toNormalised (info->getValue()));
    }

    float levelAt (float position, float minimum, float maximum)
    {
        return minimum + (maximum - minimum) * juce::jlimit (0.0f, 1.0f, position);
    }
} // namespace

MeterControl::MeterControl (std::shared_ptr<const MeterControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    // The written value is not used: the property is read again, getter included.
    widgetValueWriter = [this, repaint = widgetDefinition->repaintOnValueChange] (velmo::layout::BaseMeter& meter, juce::var)
    {
        if (const auto position = positionOf (node.get(), propertyName))
            meter.setValue (levelAt (*position, meter.minimum, meter.maximum), repaint);
    };
}

void MeterControl::connect()
{
    WidgetControlBase::connect();
    if (widget != nullptr && propertyDefinition != nullptr)
    {
        widget->minimum = bound (*propertyDefinition, PropertyAttributes::min);
        widget->maximum = bound (*propertyDefinition, PropertyAttributes::max);
        widget->repaint();
    }
    updateWidget();
}

DualPropertyMeterControl::DualPropertyMeterControl (std::shared_ptr<const DualPropertyMeterControlDefinition> definitionToUse,
                                                    ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    widgetValueWriter = [this, repaint = widgetDefinition->repaintOnValueChange] (velmo::layout::DualPropertyMeter& meter, juce::var)
    {
        const auto main = positionOf (node.get(), propertyName);
        if (! main.has_value())
            return;
        meter.setValue (levelAt (*main, meter.minimum, meter.maximum), repaint);

        // The second level never asks for a repaint of its own; its position is kept unclamped.
        if (const auto second = positionOf (node.get(), widgetDefinition->secondaryProperty))
            meter.setSecondValue (levelAt (*second, meter.secondMinimum, meter.secondMaximum), *second, false);
    };
}

void DualPropertyMeterControl::connect()
{
    WidgetControlBase::connect();
    if (widget != nullptr && propertyDefinition != nullptr)
    {
        widget->minimum = bound (*propertyDefinition, PropertyAttributes::min);
        widget->maximum = bound (*propertyDefinition, PropertyAttributes::max);
        widget->repaint();

        if (const auto secondary = widgetDefinition->secondaryProperty; secondary.isNotEmpty() && node != nullptr)
            if (const auto second = node->getPropertyDefinition (secondary))
            {
                widget->secondMinimum = bound (*second, PropertyAttributes::min);
                widget->secondMaximum = bound (*second, PropertyAttributes::max);
                widget->repaint();
            }
    }
    updateWidget();
}
} // namespace velmo::mvc
