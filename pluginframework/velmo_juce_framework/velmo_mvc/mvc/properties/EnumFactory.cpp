/*
 * Builds the table of enumerations from registration objects. Their constructors only queue steps
 * that hold names as text; the factory's constructor then runs the queue in order, creating
 * definitions and filling them with constants. Lookups afterwards read the finished table.
 */
#include "velmo_mvc/mvc/properties/EnumFactory.h"

#include "velmo_mvc/mvc/properties/MakeIdentifier.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
JUCE_IMPLEMENT_SINGLETON (EnumFactory)

EnumFactory::EnumInitializer::EnumInitializer (const juce::Identifier& enumName, const juce::Identifier& valueTypeKey)
{
    FactoryRegistrations<EnumFactory>::add ([nameText = enumName.toString(), keyText = valueTypeKey.toString()] (EnumFactory& factory)
    {
        const auto name = makeIdentifier (nameText);
        auto definition = std::make_shared<EnumDefinition> (name);
        // With an empty key or no PropertyFactory instance the value type stays null, and the
        // constants are then stored unsanitised.
        if (keyText.isNotEmpty())
            if (auto* properties = PropertyFactory::getInstance())
                definition->valueType = properties->getPropertyType (juce::Identifier (keyText));
        // Assignment swaps in a fresh definition without constants, so only constants queued after
        // this step end up in it.
        factory.enums[name] = std::move (definition);
    });
}

EnumFactory::EnumValueInitializer::EnumValueInitializer (const juce::Identifier& enumName,
                                                         const juce::Identifier& constantName,
                                                         const EnumBase& constant)
{
    FactoryRegistrations<EnumFactory>::add ([nameText = enumName.toString(), constantText = constantName.toString(), constant] (EnumFactory& factory)
    {
        auto found = factory.enums.find (makeIdentifier (nameText));
        // Steps run in the order they were queued, so a constant queued ahead of its enumeration
        // finds nothing here and is dropped.
        if (found == factory.enums.end())
            return;

        auto& definition = *found->second;
        const auto constantId = makeIdentifier (constantText);
        if (definition.valuesByName.count (constantId) > 0)
            return;

        auto info = std::make_shared<EnumValueInfo>();
        info->value = constant.value;
        info->constant = constant;
        info->displayText = constantText;
        // Only info->value takes the value type's form; the constant and the valuesByValue key
        // keep the value as declared.
        if (definition.valueType != nullptr)
            definition.valueType->sanitiseValue (info->value);

        definition.valuesByName[constantId] = info;
        // Overwrites an earlier entry: if A and then B are both declared with 1, looking up 1
        // gives B, while values still lists both.
        definition.valuesByValue[constant.value] = info;
        definition.values.push_back (std::move (info));
    });
}

EnumFactory::EnumFactory()
{
    enums.max_load_factor (1.0f);
    // The steps are handed this object directly, because getInstance() gives null until
    // construction has finished.
    FactoryRegistrations<EnumFactory>::replay (*this);
}

EnumFactory::~EnumFactory()
{
    clearSingletonInstance();
}

std::shared_ptr<EnumDefinition> EnumFactory::getEnumDefinition (const juce::Identifier& enumName) const
{
    if (enumName.isNull())
        return {};
    if (auto found = enums.find (enumName); found != enums.end())
        return found->second;
    return {};
}

EnumBase EnumFactory::constantForValue (const juce::Identifier& enumName, const juce::var& value)
{
    if (auto* factory = getInstance())
        if (auto definition = factory->getEnumDefinition (enumName))
            if (auto constant = definition->findByValue (value); ! constant.isEmpty())
                return constant;
    // Unlike the empty constant from findByValue, this one keeps the enumeration's name, also when
    // no such enumeration is declared.
    return { enumName, {}, -1 };
}
} // namespace velmo::mvc
