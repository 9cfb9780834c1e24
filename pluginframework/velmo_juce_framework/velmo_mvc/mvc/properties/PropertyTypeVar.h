/*
 * Declares the unrestricted kind of property value, for properties whose contents may change kind
 * from one write to the next. It neither converts nor rejects a value.
 */
#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
/** "varProperty": values of any kind, left as they are. */
class PropertyTypeVar : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::varProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    // Has to be overridden even with nothing to do, so that void, arrays and objects are not
    // forced into another kind.
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    static void initFunctions (PropertyDefinition& definition);

};

inline const PropertyFactory::Initializer propertyTypeVarInitializer {
    PropertyTypeKeys::varProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeVar>(); }
};
} // namespace velmo::mvc
