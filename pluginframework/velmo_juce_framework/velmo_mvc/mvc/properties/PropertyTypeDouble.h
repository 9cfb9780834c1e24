#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
/** "doubleProperty": values are doubles, snapped to "step" and clamped to "min".."max". */
class PropertyTypeDouble : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::doubleProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    static void initFunctions (PropertyDefinition& definition);
    static std::shared_ptr<PropertyDefinition> createDefinition (double defaultValue, double minimum, double maximum, double skew = 1.0);
};

inline const PropertyFactory::Initializer propertyTypeDoubleInitializer {
    PropertyTypeKeys::doubleProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeDouble>(); }
};
} // namespace velmo::mvc
