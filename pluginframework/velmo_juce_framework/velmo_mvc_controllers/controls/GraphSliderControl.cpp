/*
 * Keeps the handle of a graph slider and a numeric property in step. The constructor installs the
 * functions that write a value to the widget and read it back; connect() then registers as
 * listener, sets the axis and handle ranges, and shows the current value. Slider callbacks pass
 * drags and changes on to the base class, and a reset request goes to the property's node.
 */
#include "velmo_mvc_controllers/controls/GraphSliderControl.h"

#include <cmath>

namespace velmo::mvc
{
namespace
{
    float floatAttribute (const PropertyDefinition& property, const juce::Identifier& name)
    {
        // A missing attribute counts as 0, so a property with only a "max" of 10 gets the range 0
        // to 10.
        return property.hasAttribute (name) ? static_cast<float> (property.getAttribute (name)) : 0.0f;
    }

    /** Takes the range of the property the reference names, and the scale kind, into the axis;
        an empty or unresolved reference leaves the axis as it was. */
    void applyAxis (velmo::layout::Graph::Axis& axis, ModelNode* root, const juce::String& reference, int scale)
    {
        if (reference.isEmpty() || root == nullptr)
            return;
        const auto resolved = root->resolvePropertyPath (reference);
        if (! resolved || resolved->definition == nullptr)
            return;
        axis.min = floatAttribute (*resolved->definition, "min");
        axis.max = floatAttribute (*resolved->definition, "max");
        axis.scale = scale;
    }
} // namespace

GraphSliderControl::GraphSliderControl (std::shared_ptr<const GraphSliderControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    // Capturing this means textConversion is looked up at each call, so the assignment at the end
    // of the constructor takes effect. The writer must not outlive the control.
    widgetValueWriter = [this] (velmo::layout::GraphSlider& slider, juce::var value)
    {
        const auto f = static_cast<float> (value);
        const auto current = slider.getValue();
        if (f != current || std::isnan (f) || std::isnan (current))
        {
            // jmax keeps the upper limit from falling below the lower, which jlimit requires. In a
            // range of 0 to 10 a value of 12 puts the handle at 10, while the text below is still
            // made from 12.
            slider.setValue (juce::jlimit (slider.minimum, juce::jmax (slider.minimum, slider.maximum), f));
            slider.updatePosition();
        }
        // Without a conversion of its own the property's value is shown as it is.
        slider.valueText = textConversion != nullptr ? textConversion->getTextForValue (propertyDefinition.get(), value) : value.toString();
        slider.repaint();
    };
    widgetValueReader = [] (velmo::layout::GraphSlider& slider) { return juce::var (static_cast<double> (slider.getValue())); };

    // The handle always speaks the property's own text, whatever the declaration names.
    if (propertyDefinition != nullptr)
        textConversion = propertyDefinition->textConversion;
}

GraphSliderControl::~GraphSliderControl()
{
    // The base destructor can no longer reach this class's disconnect(), so the listener is
    // removed here.
    detachFromWidget();
}

void GraphSliderControl::connect()
{
    WidgetControlBase::connect();
    if (widget == nullptr)
        return;

    widget->addListener (this);

    auto* root = getOwner().getManager().getApplicationModel().get();
    applyAxis (axisMapping.x, root, widgetDefinition->xAxisProperty, widgetDefinition->xAxisScale);
    applyAxis (axisMapping.y, root, widgetDefinition->yAxisProperty, widgetDefinition->yAxisScale);
    // An axis whose reference doesn't resolve keeps what axisMapping held, including ranges from
    // an earlier connect().
    widget->mapping = axisMapping;

    if (hasProperty())
    {
        // The writer clamps to these bounds, so they must be in place before updateWidget() shows
        // the value.
        widget->minimum = floatAttribute (*propertyDefinition, "min");
        widget->maximum = floatAttribute (*propertyDefinition, "max");
        updateWidget();
    }
}

void GraphSliderControl::disconnect()
{
    detachFromWidget();
    WidgetControlBase::disconnect();
}

void GraphSliderControl::graphSliderResetRequested()
{
    if (hasProperty())
        node->resetProperty (propertyName, nullptr);
}

void GraphSliderControl::detachFromWidget()
{
    if (widget != nullptr)
        widget->removeListener (this);
}
} // namespace velmo::mvc
