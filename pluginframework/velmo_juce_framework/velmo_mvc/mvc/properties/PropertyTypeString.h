/*
 * Declares the text kind of property value, together with a shortcut for making such a definition
 * in code. Unlike whole numbers it has no limits to pass, so a default is all the shortcut needs.
 */
#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
/** "stringProperty": values are strings. */
class PropertyTypeString : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::stringProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    static void initFunctions (PropertyDefinition& definition);
    static std::shared_ptr<PropertyDefinition> createDefinition (const juce::String& defaultValue);
};

// The key here has to match getTypeIdentifier, since createDefinition finds the type by it.
inline const PropertyFactory::Initializer propertyTypeStringInitializer {
    PropertyTypeKeys::stringProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeString>(); }
};
} // namespace velmo::mvc
