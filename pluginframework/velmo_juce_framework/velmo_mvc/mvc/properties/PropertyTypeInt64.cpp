/*
 * Builds whole-number properties and keeps their values inside a pair of limits. Both ways of
 * making a definition, from a document element or from code, first store the limits as attributes
 * and then call initFunctions, which copies them into the validator and the 0 to 1 mappings.
 * Sanitising and text conversion know nothing of the limits; they settle just the kind of the
 * value.
 */
#include "velmo_mvc/mvc/properties/PropertyTypeInt64.h"

#include "velmo_mvc/mvc/properties/IntegerConversions.h"
#include "velmo_mvc/mvc/properties/NumericRange.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <limits>

namespace velmo::mvc
{
namespace
{
    // An absent attribute gives the fallback, so an element without limits accepts the whole
    // 64-bit range.
    juce::int64 readInt64Attribute (const juce::ValueTree& element, const juce::Identifier& name, juce::int64 fallback)
    {
        return element.hasProperty (name) ? toInt64Saturating (element[name]) : fallback;
    }
} // namespace

PropertyBuildResult PropertyTypeInt64::buildFromData (juce::ValueTree element) const
{
    return buildDefinition (element, [this] (const juce::ValueTree& e, std::shared_ptr<PropertyDefinition> definition)
    {
        convertValue (e[PropertyAttributes::defaultValue], definition);
        definition->attributes.set (PropertyAttributes::min,
                                    readInt64Attribute (e, PropertyAttributes::min, std::numeric_limits<juce::int64>::min()));
        definition->attributes.set (PropertyAttributes::max,
                                    readInt64Attribute (e, PropertyAttributes::max, std::numeric_limits<juce::int64>::max()));
        // Has to come after both limits are set, because the functions it installs keep copies and
        // do not look at the attributes again.
        initFunctions (*definition);
        return true;
    });
}

void PropertyTypeInt64::sanitiseValue (juce::var& value) const
{
    if (! value.isInt64())
        value = toInt64Saturating (value);
}

juce::String PropertyTypeInt64::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    return juce::String (toInt64Saturating (value));
}

juce::var PropertyTypeInt64::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    return int64FromText (text);
}

void PropertyTypeInt64::initFunctions (PropertyDefinition& definition)
{
    const auto minimum = toInt64Saturating (definition.getAttribute (PropertyAttributes::min));
    const auto maximum = toInt64Saturating (definition.getAttribute (PropertyAttributes::max));

    // Corrects instead of refusing: with limits 0 and 10, a value of 15 is rewritten to 10 and
    // still reported as kept. A number inside the limits but held as another kind, such as a
    // double, is rewritten as a 64-bit integer.
    definition.validator = [minimum, maximum] (juce::var& value)
    {
        auto v = toInt64Saturating (value);
        if (v < minimum)
            v = minimum;
        else if (v > maximum)
            v = maximum;
        if (! value.isInt64() || static_cast<juce::int64> (value) != v) // already that number: nothing to write
            value = v;
        return true;
    };

    // The mapping works in doubles, which hold whole numbers exactly up to 2^53, so positions
    // within wider limits are approximate.
    const NumericRange range { (double) minimum, (double) maximum, 1.0, 1.0 };
    definition.toNormalised = [range] (const juce::var& value) { return range.convertTo0to1 (static_cast<double> (value)); };
    definition.fromNormalised = [range] (double position) { return juce::var (range.convertFrom0to1 (position)); };
}

std::shared_ptr<PropertyDefinition> PropertyTypeInt64::createDefinition (juce::int64 defaultValue, juce::int64 minimum, juce::int64 maximum)
{
    auto definition = std::make_shared<PropertyDefinition>();
    definition->type = PropertyFactory::getInstance()->getPropertyType (PropertyTypeKeys::intProperty);
    definition->attributes.set (PropertyAttributes::defaultValue, defaultValue);
    definition->attributes.set (PropertyAttributes::min, minimum);
    definition->attributes.set (PropertyAttributes::max, maximum);
    initFunctions (*definition);
    return definition;
}
} // namespace velmo::mvc
