/*
 * Declares the whole-number kind of property value, which can be built from a document element or
 * directly in code. The limits belong to each definition and not to this type, so one registered
 * instance serves properties with different ranges.
 */
#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
/** "intProperty": values are signed 64-bit integers, clamped to "min".."max". */
class PropertyTypeInt64 : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::intProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    static void initFunctions (PropertyDefinition& definition);
    // Looks the type up in the factory, so the factory must exist by the time this is called.
    static std::shared_ptr<PropertyDefinition> createDefinition (juce::int64 defaultValue, juce::int64 minimum, juce::int64 maximum);
};

inline const PropertyFactory::Initializer propertyTypeInt64Initializer {
    PropertyTypeKeys::intProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeInt64>(); }
};
} // namespace velmo::mvc
