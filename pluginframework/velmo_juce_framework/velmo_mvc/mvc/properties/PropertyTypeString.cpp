/*
 * Holds text values, with conversion to and from text being the identity for strings. Definitions
 * come from a document element or from createDefinition, and both end up with the same validator
 * from initFunctions.
 */
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{

PropertyBuildResult PropertyTypeString::buildFromData (juce::ValueTree element) const
{
    return buildWithDefault (element, initFunctions);
}

void PropertyTypeString::initFunctions (PropertyDefinition& definition)
{
    // No length or content rule applies: every value is kept unchanged.
    definition.validator = [] (juce::var&) { return true; };
}

void PropertyTypeString::sanitiseValue (juce::var& value) const
{
    // Other kinds take their text form, so the number 12 becomes "12".
    if (! value.isString())
        value = value.toString();
}

juce::String PropertyTypeString::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    return value.toString();
}

juce::var PropertyTypeString::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    return text;
}

std::shared_ptr<PropertyDefinition> PropertyTypeString::createDefinition (const juce::String& defaultValue)
{
    auto definition = std::make_shared<PropertyDefinition>();
    // The type must be registered under this key for the definition to get it.
    definition->type = PropertyFactory::getInstance()->getPropertyType (PropertyTypeKeys::stringProperty);
    definition->attributes.set (PropertyAttributes::defaultValue, defaultValue);
    initFunctions (*definition);
    return definition;
}
} // namespace velmo::mvc
