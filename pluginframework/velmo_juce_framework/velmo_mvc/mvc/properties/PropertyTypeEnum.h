#pragma once

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
class EnumDefinition;

/** "enumProperty": one of a fixed list of values of another property type (the value type),
    listed inline under "enumValues" or taken from a registered enumeration. */
class PropertyTypeEnum : public PropertyTypeBase
{
public:
    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::enumProperty; }
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition> definition, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition> definition, const juce::String& text) const override;

    static void initFunctions (PropertyDefinition& definition);
    static void fillFromValueTree (const PropertyTypeBase* valueType, juce::ValueTree enumValues, PropertyDefinition& definition);
    static void fillFromEnumDefinition (const PropertyTypeBase* valueType, const EnumDefinition& enumeration, PropertyDefinition& definition);

    /** A definition made in code, read like a document's element. Empty when the value type is
        not registered or is the enumeration type itself. */
    static std::shared_ptr<PropertyDefinition> createDefinition (const juce::var& defaultValue,
                                                                 const juce::String& valueTypeKey,
                                                                 const std::vector<EnumValueInfo>& entries);
    static std::shared_ptr<PropertyDefinition> createDefinition (const juce::var& defaultValue,
                                                                 const juce::String& valueTypeKey,
                                                                 const std::vector<juce::var>& values);
    /** The model layer's form: value-type key, default, and the allowed values as a var list. */
    static std::shared_ptr<PropertyDefinition> createDefinition (const juce::String& valueTypeKey,
                                                                 const juce::var& defaultValue,
                                                                 const juce::var& allowedValues);
};

inline const PropertyFactory::Initializer propertyTypeEnumInitializer {
    PropertyTypeKeys::enumProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeEnum>(); }
};
} // namespace velmo::mvc
