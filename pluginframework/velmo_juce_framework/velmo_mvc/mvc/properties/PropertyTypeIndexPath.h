/*
 * Declares the index-path kind of property value: anything not already in the binary form is
 * replaced by a default IndexPath, and as text the pair is two parts joined by a comma.
 */
#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
/** "indexPathProperty": values are velmo::IndexPath as 16 bytes of binary data. */
class PropertyTypeIndexPath : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::indexPathProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    static void initFunctions (PropertyDefinition& definition);

};

// Being inline, this is one object for the whole program, however many source files include the
// header.
inline const PropertyFactory::Initializer propertyTypeIndexPathInitializer {
    PropertyTypeKeys::indexPathProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeIndexPath>(); }
};
} // namespace velmo::mvc
