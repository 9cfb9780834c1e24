/*
 * Finds an enumeration's constant by hashing its value, so a lookup need not walk the list of
 * values in declaration order.
 */
#include "velmo_mvc/mvc/properties/EnumDefinition.h"

namespace velmo::mvc
{
EnumDefinition::EnumDefinition (const juce::Identifier& enumName) : name (enumName)
{
    valuesByName.max_load_factor (1.0f);
    valuesByValue.max_load_factor (1.0f);
}

EnumBase EnumDefinition::findByValue (const juce::var& value) const
{
    if (auto found = valuesByValue.find (value); found != valuesByValue.end())
        return found->second->constant;
    return {};
}
} // namespace velmo::mvc
