#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"

#include "velmo_mvc/mvc/properties/NumericRange.h"
#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <limits>

namespace velmo::mvc
{
namespace
{
    double readDoubleAttribute (const juce::ValueTree& element, const juce::Identifier& name, double fallback)
    {
        return element.hasProperty (name) ? static_cast<double> (element[name]) : fallback;
    }
} // namespace

PropertyBuildResult PropertyTypeDouble::buildFromData (juce::ValueTree element) const
{
    return buildDefinition (element, [this] (const juce::ValueTree& e, std::shared_ptr<PropertyDefinition> definition)
    {
        if (auto pointsElement = e.getChildWithName (PropertyAttributes::textCurvePoints); pointsElement.isValid())
        {
            juce::Array<juce::var> points;
            for (const auto& point : pointsElement)
                if (point.hasType (PropertyAttributes::curvePoint))
                    points.add (juce::Array<juce::var> { point[PropertyAttributes::value], point[PropertyAttributes::ui] });
            definition->attributes.set (PropertyAttributes::textCurvePoints, points);
        }

        convertValue (e[PropertyAttributes::defaultValue], definition);
        auto& attributes = definition->attributes;
        attributes.set (PropertyAttributes::min, readDoubleAttribute (e, PropertyAttributes::min, std::numeric_limits<double>::lowest()));
        attributes.set (PropertyAttributes::max, readDoubleAttribute (e, PropertyAttributes::max, std::numeric_limits<double>::max()));
        attributes.set (PropertyAttributes::step, readDoubleAttribute (e, PropertyAttributes::step, 0.0));
        attributes.set (PropertyAttributes::skew, readDoubleAttribute (e, PropertyAttributes::skew, 1.0));
        initFunctions (*definition);
        return true;
    });
}

void PropertyTypeDouble::sanitiseValue (juce::var& value) const
{
    if (! value.isDouble())
        value = static_cast<double> (value);
}

juce::String PropertyTypeDouble::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    return juce::String (static_cast<double> (value));
}

juce::var PropertyTypeDouble::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    return text.getDoubleValue();
}

void PropertyTypeDouble::initFunctions (PropertyDefinition& definition)
{
    const NumericRange range { static_cast<double> (definition.getAttribute (PropertyAttributes::min)),
                               static_cast<double> (definition.getAttribute (PropertyAttributes::max)),
                               static_cast<double> (definition.getAttribute (PropertyAttributes::step)),
                               static_cast<double> (definition.getAttribute (PropertyAttributes::skew)) };

    definition.validator = NumericRangeValidator { range };
    definition.toNormalised = [range] (const juce::var& value) { return range.convertTo0to1 (static_cast<double> (value)); };
    definition.fromNormalised = [range] (double position) { return juce::var (range.convertFrom0to1 (position)); };
}

std::shared_ptr<PropertyDefinition> PropertyTypeDouble::createDefinition (double defaultValue, double minimum, double maximum, double skew)
{
    auto definition = std::make_shared<PropertyDefinition>();
    definition->type = PropertyFactory::getInstance()->getPropertyType (PropertyTypeKeys::doubleProperty);
    definition->attributes.set (PropertyAttributes::defaultValue, defaultValue);
    definition->attributes.set (PropertyAttributes::min, minimum);
    definition->attributes.set (PropertyAttributes::max, maximum);
    definition->attributes.set (PropertyAttributes::skew, skew);
    initFunctions (*definition);
    return definition;
}
} // namespace velmo::mvc
