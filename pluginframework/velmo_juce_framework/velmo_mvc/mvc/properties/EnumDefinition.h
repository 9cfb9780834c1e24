#pragma once

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/VarHash.h"

#include <unordered_map>

namespace velmo::mvc
{
/** One enumeration declared in code: its value type and its constants in declaration order. */
class EnumDefinition
{
public:
    explicit EnumDefinition (const juce::Identifier& enumName);

    /** The constant registered for the value (the later one when two share it), or the
        fully empty constant (empty name, void value, index -1). */
    EnumBase findByValue (const juce::var& value) const;

    juce::Identifier name;
    std::shared_ptr<const PropertyTypeBase> valueType;
    std::vector<std::shared_ptr<EnumValueInfo>> values;
    std::unordered_map<juce::Identifier, std::shared_ptr<EnumValueInfo>, velmo::vlang::IdentifierHash> valuesByName;
    std::unordered_map<juce::var, std::shared_ptr<EnumValueInfo>, VarHash, VarEqual> valuesByValue;

private:
    JUCE_DECLARE_NON_COPYABLE (EnumDefinition)
    JUCE_LEAK_DETECTOR (EnumDefinition)
};
} // namespace velmo::mvc
