/*
 * Answers queries on a property definition's attributes and tags, and decodes its enumeration
 * entries. The entry list is rebuilt from the attribute on each call, and both searches go through
 * getEnumValues, so they share its order and its handling of malformed entries.
 */
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{
bool PropertyDefinition::hasAttribute (const juce::Identifier& name) const
{
    return attributes.contains (name);
}

juce::var PropertyDefinition::getAttribute (const juce::Identifier& name) const
{
    if (auto* value = attributes.getVarPointer (name))
        return *value;
    return {};
}

juce::var PropertyDefinition::getDefaultValue() const
{
    return getAttribute (PropertyAttributes::defaultValue);
}

bool PropertyDefinition::hasTag (const juce::Identifier& tag) const
{
    return tag.isNull() || tags.count (tag) > 0;
}

std::vector<EnumValueInfo> getEnumValues (std::shared_ptr<const PropertyDefinition> definition)
{
    std::vector<EnumValueInfo> entries;
    if (definition == nullptr)
        return entries;

    // The returned var is a temporary, but its array is reference-counted and still held by the
    // definition's attributes, so the pointer stays valid.
    const auto* list = definition->getAttribute (PropertyAttributes::enumValues).getArray();
    if (list == nullptr)
        return entries;

    entries.reserve ((size_t) list->size());
    for (auto& entry : *list)
    {
        // An entry that is not an array still adds a blank info, which keeps positions in step
        // with the attribute's list. Element 0 is not read: [x, 3, "Three"] gives value 3, text
        // "Three" and no properties.
        EnumValueInfo info;
        if (const auto* parts = entry.getArray())
        {
            // Entries written by hand may be short: read only what is there.
            const auto part = [parts] (int i) { return i < parts->size() ? parts->getReference (i) : juce::var(); };
            info.value = part (1);
            info.displayText = part (2).toString();
            if (auto* object = part (3).getDynamicObject())
                info.properties = object->getProperties();
        }
        entries.push_back (std::move (info));
    }
    return entries;
}

std::optional<EnumValueInfo> findEnumValue (std::shared_ptr<const PropertyDefinition> definition, const juce::var& value)
{
    // juce::var compares across types, so an entry holding the integer 1 also matches the text
    // "1".
    for (auto& entry : getEnumValues (std::move (definition)))
        if (entry.value == value)
            return entry;
    return std::nullopt;
}

int indexOfEnumValue (std::shared_ptr<const PropertyDefinition> definition, const juce::var& value)
{
    const auto entries = getEnumValues (std::move (definition));
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == value)
            return (int) i;
    return -1;
}
} // namespace velmo::mvc
