#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{
PropertyBuildResult PropertyTypeBool::buildFromData (juce::ValueTree element) const
{
    return buildWithDefault (element, initFunctions);
}

void PropertyTypeBool::sanitiseValue (juce::var& value) const
{
    if (! value.isBool())
        value = static_cast<bool> (value);
}

juce::String PropertyTypeBool::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    return static_cast<bool> (value) ? "true" : "false";
}

juce::var PropertyTypeBool::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    // A string var's truthiness: a non-zero leading integer, or "true" / "yes" in any case.
    return static_cast<bool> (juce::var (text));
}

void PropertyTypeBool::initFunctions (PropertyDefinition& definition)
{
    definition.validator = [] (juce::var&) { return true; };
    definition.toNormalised = [] (const juce::var& value) { return static_cast<bool> (value) ? 1.0 : 0.0; };
    definition.fromNormalised = [] (double position) { return juce::var (position > 0.5); };
}

std::shared_ptr<PropertyDefinition> PropertyTypeBool::createDefinition (bool defaultValue)
{
    auto definition = std::make_shared<PropertyDefinition>();
    definition->type = PropertyFactory::getInstance()->getPropertyType (PropertyTypeKeys::boolProperty);
    definition->attributes.set (PropertyAttributes::defaultValue, defaultValue);
    initFunctions (*definition);
    return definition;
}
} // namespace velmo::mvc
