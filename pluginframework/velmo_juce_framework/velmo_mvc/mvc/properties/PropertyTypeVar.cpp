/*
 * Lets values of any kind through unchanged, except when they pass through text.
 */
#include "velmo_mvc/mvc/properties/PropertyTypeVar.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{

PropertyBuildResult PropertyTypeVar::buildFromData (juce::ValueTree element) const
{
    return buildWithDefault (element, initFunctions);
}

void PropertyTypeVar::initFunctions (PropertyDefinition& definition)
{
    definition.validator = [] (juce::var&) { return true; };
}

void PropertyTypeVar::sanitiseValue (juce::var&) const {}

juce::String PropertyTypeVar::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    return value.toString();
}

juce::var PropertyTypeVar::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    return text;
}
} // namespace velmo::mvc
