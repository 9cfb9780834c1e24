/*
 * Declares the binary kind of property value, for data that has to pass through text form. It
 * keeps no state of its own; conversions work just on the value or text they are given.
 */
#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
/** "memoryBlockProperty": values are binary data, written as Base64 text. */
class PropertyTypeMemoryBlock : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::memoryBlockProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    // Static, so it can be handed to buildWithDefault as a plain function.
    static void initFunctions (PropertyDefinition& definition);

};

inline const PropertyFactory::Initializer propertyTypeMemoryBlockInitializer {
    PropertyTypeKeys::memoryBlockProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeMemoryBlock>(); }
};
} // namespace velmo::mvc
