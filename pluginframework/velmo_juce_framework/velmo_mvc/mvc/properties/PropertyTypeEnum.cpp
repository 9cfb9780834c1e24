#include "velmo_mvc/mvc/properties/PropertyTypeEnum.h"

#include "velmo_mvc/mvc/properties/EnumFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::mvc
{
namespace
{
    enum EntryPart { keyPart = 0, valuePart = 1, textPart = 2, propertiesPart = 3 };

    juce::var entryPart (const juce::var& entry, int part)
    {
        if (auto* parts = entry.getArray(); parts != nullptr && part < parts->size())
            return parts->getReference (part);
        return {};
    }

    bool isModelKey (const juce::String& key)
    {
        return key == PropertyTypeKeys::modelProperty.toString();
    }

    /** Whether an entry allows a value: model-typed entries compare the held node's definition
        name with the entry's text, all others compare values. */
    bool entryMatches (const juce::var& entry, const juce::var& value, bool modelTyped)
    {
        if (modelTyped)
            if (auto node = PropertyTypeModel::getNode (value))
                return PropertyTypeModel::getDefinitionName (value) == entryPart (entry, valuePart).toString();
        return entryPart (entry, valuePart) == value;
    }

    juce::var makeEntry (const juce::String& key, const juce::var& value, const juce::String& text, juce::DynamicObject::Ptr properties)
    {
        return juce::Array<juce::var> { key, value, text, juce::var (properties.get()) };
    }

    std::shared_ptr<const PropertyTypeBase> lookUpType (const juce::String& key)
    {
        if (auto* factory = PropertyFactory::getInstance(); factory != nullptr && key.isNotEmpty())
            return factory->getPropertyType (juce::Identifier (key));
        return {};
    }

    /** The type an enumeration's values have; never the enumeration type itself. */
    std::shared_ptr<const PropertyTypeBase> lookUpValueType (const juce::String& key)
    {
        auto type = lookUpType (key);
        if (type == nullptr || type->getTypeIdentifier() == PropertyTypeKeys::enumProperty)
            return {};
        return type;
    }

    /** A default outside the list would be stored by every reset although the validator refuses
        it: refuse it here instead, loudly, and start from the first entry. */
    void replaceUnlistedDefault (PropertyDefinition& definition, const juce::var& rawDefault,
                                 const juce::var& firstValue, const juce::var& firstRaw,
                                 const PropertyTypeBase* valueType, bool hasEntries)
    {
        VELMO_LOG_ERROR ("ENUM PROPERTY DEFAULT NOT AMONG ITS VALUES " << definition.getAttribute (PropertyAttributes::id).toString()
                         << " = " << rawDefault.toString());
        if (! hasEntries)
            return;

        definition.attributes.set (PropertyAttributes::defaultValue, firstValue);
        if (isModelKey (valueType->getTypeIdentifier().toString()))
            definition.defaultValueFunction = PropertyTypeModel::makeDefaultFunction (firstRaw.toString());
    }

    /** The shared part of both fill functions: one raw value per entry, in order. */
    struct RawEntry
    {
        juce::var raw;
        juce::String displayText;
        juce::DynamicObject::Ptr properties;
    };

    void fillEntries (const PropertyTypeBase* valueType, const std::vector<RawEntry>& rawEntries, PropertyDefinition& definition)
    {
        const auto key = valueType->getTypeIdentifier().toString();
        const bool modelTyped = isModelKey (key);
        const auto rawDefault = definition.getDefaultValue();

        juce::Array<juce::var> entries;
        bool defaultMatched = false;
        juce::var firstValue, firstRaw;

        for (const auto& rawEntry : rawEntries)
        {
            const auto value = modelTyped ? rawEntry.raw : valueType->valueFromString (nullptr, rawEntry.raw.toString());

            if (entries.isEmpty())
            {
                firstValue = value;
                firstRaw = rawEntry.raw;
            }

            if (! rawDefault.isVoid() && rawEntry.raw == rawDefault)
            {
                defaultMatched = true;
                definition.attributes.set (PropertyAttributes::defaultValue, value);
                if (modelTyped)
                    definition.defaultValueFunction = PropertyTypeModel::makeDefaultFunction (rawEntry.raw.toString());
            }

            const auto text = rawEntry.displayText.isNotEmpty() ? rawEntry.displayText : value.toString();
            entries.add (makeEntry (key, value, text, rawEntry.properties));
        }

        if (! rawDefault.isVoid() && ! defaultMatched)
            replaceUnlistedDefault (definition, rawDefault, firstValue, firstRaw, valueType, ! entries.isEmpty());

        definition.attributes.set (PropertyAttributes::enumValues, entries);
        definition.attributes.set (PropertyAttributes::type, key);
    }
} // namespace

PropertyBuildResult PropertyTypeEnum::buildFromData (juce::ValueTree element) const
{
    return buildDefinition (element, [] (const juce::ValueTree& e, std::shared_ptr<PropertyDefinition> definition)
    {
        const auto typeName = e[PropertyAttributes::type].toString();
        const auto inlineValues = e.getChildWithName (PropertyAttributes::enumValues);

        if (auto valueType = lookUpType (typeName))
        {
            if (valueType->getTypeIdentifier() == PropertyTypeKeys::enumProperty || ! inlineValues.isValid())
                return false;
            fillFromValueTree (valueType.get(), inlineValues, *definition);
        }
        else
        {
            auto* enums = EnumFactory::getInstance();
            auto enumeration = enums != nullptr && typeName.isNotEmpty() ? enums->getEnumDefinition (juce::Identifier (typeName)) : nullptr;
            if (enumeration == nullptr || enumeration->valueType == nullptr || inlineValues.isValid())
                return false;
            fillFromEnumDefinition (enumeration->valueType.get(), *enumeration, *definition);
        }

        initFunctions (*definition);
        return true;
    });
}

void PropertyTypeEnum::fillFromValueTree (const PropertyTypeBase* valueType, juce::ValueTree enumValues, PropertyDefinition& definition)
{
    std::vector<RawEntry> rawEntries;
    for (const auto& child : enumValues)
    {
        if (! child.hasType (PropertyAttributes::enumValue))
            continue;

        juce::DynamicObject::Ptr properties = new juce::DynamicObject();
        for (int i = 0; i < child.getNumProperties(); ++i)
            properties->setProperty (child.getPropertyName (i), child[child.getPropertyName (i)]);

        const auto name = child.hasProperty (PropertyAttributes::name) ? child[PropertyAttributes::name].toString() : juce::String();
        rawEntries.push_back ({ child[PropertyAttributes::value], name, properties });
    }
    fillEntries (valueType, rawEntries, definition);
}

void PropertyTypeEnum::fillFromEnumDefinition (const PropertyTypeBase* valueType, const EnumDefinition& enumeration, PropertyDefinition& definition)
{
    std::vector<RawEntry> rawEntries;
    for (const auto& info : enumeration.values)
    {
        juce::DynamicObject::Ptr properties = new juce::DynamicObject();
        for (const auto& property : info->properties)
            properties->setProperty (property.name, property.value);
        rawEntries.push_back ({ info->value, info->displayText, properties });
    }
    fillEntries (valueType, rawEntries, definition);
}

void PropertyTypeEnum::initFunctions (PropertyDefinition& definition)
{
    const auto key = definition.getAttribute (PropertyAttributes::type).toString();
    const auto valueType = lookUpType (key);
    const bool modelTyped = isModelKey (key);

    juce::Array<juce::var> entries;
    if (auto* list = definition.getAttribute (PropertyAttributes::enumValues).getArray())
        entries = *list;

    definition.validator = [valueType, entries, modelTyped] (juce::var& value)
    {
        if (valueType != nullptr)
            valueType->sanitiseValue (value);

        for (const auto& entry : entries)
            if (entryMatches (entry, value, modelTyped))
                return true;

        // A model value is named by its definition, not by the holder's address.
        VELMO_LOG_ERROR ("ENUM PROPERTY SET TO UNALLOWED VALUE "
                         << (modelTyped && PropertyTypeModel::getHolder (value) != nullptr ? PropertyTypeModel::getDefinitionName (value)
                                                                                            : value.toString()));
        return false;
    };

    definition.toNormalised = [entries, modelTyped] (const juce::var& value)
    {
        const auto count = entries.size();
        for (int i = 0; i < count; ++i)
            if (entryMatches (entries.getReference (i), value, modelTyped))
                return count > 1 ? (double) i / (double) (count - 1) : 0.0;
        return 0.0;
    };

    definition.fromNormalised = [entries, valueType] (double position) -> juce::var
    {
        const auto count = entries.size();
        if (count == 0 || ! std::isfinite (position))
            return {};

        const auto scaled = (double) (count - 1) * position;
        if (scaled <= -1.0 || scaled >= (double) count)
            return {};

        const auto index = (int) scaled;
        if (index < 0 || index >= count)
            return {};

        const auto& entry = entries.getReference (index);
        if (isModelKey (entryPart (entry, keyPart).toString()) && valueType != nullptr)
            return valueType->valueFromString (nullptr, entryPart (entry, valuePart).toString());
        return entryPart (entry, valuePart);
    };
}

void PropertyTypeEnum::sanitiseValue (juce::var&) const {}

juce::String PropertyTypeEnum::valueToString (std::shared_ptr<const PropertyDefinition> definition, const juce::var& value) const
{
    if (definition == nullptr)
        return {};

    const auto key = definition->getAttribute (PropertyAttributes::type).toString();
    auto valueType = lookUpValueType (key);
    if (valueType == nullptr)
        return {};

    if (auto* entries = definition->getAttribute (PropertyAttributes::enumValues).getArray())
        for (const auto& entry : *entries)
            if (entryMatches (entry, value, isModelKey (key)))
                return valueType->valueToString (nullptr, value);

    return valueType->valueToString (nullptr, definition->getDefaultValue());
}

juce::var PropertyTypeEnum::valueFromString (std::shared_ptr<const PropertyDefinition> definition, const juce::String& text) const
{
    if (definition == nullptr)
        return {};

    const auto key = definition->getAttribute (PropertyAttributes::type).toString();
    auto valueType = lookUpValueType (key);
    if (valueType == nullptr)
        return definition->getDefaultValue();

    const auto read = valueType->valueFromString (nullptr, text);
    const bool modelTyped = isModelKey (key);
    if (auto* entries = definition->getAttribute (PropertyAttributes::enumValues).getArray())
        for (const auto& entry : *entries)
            if (entryMatches (entry, read, modelTyped))
                return modelTyped ? read : entryPart (entry, valuePart);

    return definition->getDefaultValue();
}

std::shared_ptr<PropertyDefinition> PropertyTypeEnum::createDefinition (const juce::var& defaultValue,
                                                                        const juce::String& valueTypeKey,
                                                                        const std::vector<EnumValueInfo>& entries)
{
    auto valueType = lookUpValueType (valueTypeKey);
    if (valueType == nullptr)
        return {};

    juce::ValueTree element (PropertyTypeKeys::enumProperty);
    element.setProperty (PropertyAttributes::id, "__temp", nullptr);
    element.setProperty (PropertyAttributes::defaultValue, valueType->valueToString (nullptr, defaultValue), nullptr);
    element.setProperty (PropertyAttributes::type, valueTypeKey, nullptr);

    juce::ValueTree values (PropertyAttributes::enumValues);
    for (const auto& entry : entries)
    {
        juce::ValueTree child (PropertyAttributes::enumValue);
        for (const auto& property : entry.properties)
            child.setProperty (property.name, property.value.toString(), nullptr);
        child.setProperty (PropertyAttributes::value, valueType->valueToString (nullptr, entry.value), nullptr);
        child.setProperty (PropertyAttributes::name, entry.displayText, nullptr);
        values.appendChild (child, nullptr);
    }
    element.appendChild (values, nullptr);

    auto* factory = PropertyFactory::getInstance();
    auto enumType = factory != nullptr ? factory->getPropertyType (PropertyTypeKeys::enumProperty) : nullptr;
    return enumType != nullptr ? enumType->buildFromData (element).second : nullptr;
}

std::shared_ptr<PropertyDefinition> PropertyTypeEnum::createDefinition (const juce::var& defaultValue,
                                                                        const juce::String& valueTypeKey,
                                                                        const std::vector<juce::var>& values)
{
    std::vector<EnumValueInfo> entries;
    entries.reserve (values.size());
    for (const auto& value : values)
    {
        EnumValueInfo info;
        info.value = value;
        info.displayText = value.toString();
        entries.push_back (std::move (info));
    }
    return createDefinition (defaultValue, valueTypeKey, entries);
}

std::shared_ptr<PropertyDefinition> PropertyTypeEnum::createDefinition (const juce::String& valueTypeKey,
                                                                        const juce::var& defaultValue,
                                                                        const juce::var& allowedValues)
{
    std::vector<juce::var> values;
    if (auto* list = allowedValues.getArray())
        values.assign (list->begin(), list->end());
    return createDefinition (defaultValue, valueTypeKey, values);
}
} // namespace velmo::mvc
