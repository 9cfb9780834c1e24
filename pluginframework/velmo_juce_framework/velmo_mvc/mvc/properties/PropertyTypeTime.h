/*
 * Declares the point-in-time kind of property value. The stored number does not depend on a time
 * zone; dates and zones come in just when it is turned to or from text.
 */
#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
/** "timeProperty": values are milliseconds since 1970-01-01 00:00 UTC as 64-bit integers. */
class PropertyTypeTime : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::timeProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    // Takes no limits from the definition, so negative counts, which lie before 1970, are accepted
    // too.
    static void initFunctions (PropertyDefinition& definition);

};

inline const PropertyFactory::Initializer propertyTypeTimeInitializer {
    PropertyTypeKeys::timeProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeTime>(); }
};
} // namespace velmo::mvc
