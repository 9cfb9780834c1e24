#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypes.h"

namespace velmo::mvc
{
JUCE_IMPLEMENT_SINGLETON (PropertyFactory)

PropertyFactory::Initializer::Initializer (const juce::Identifier& key, Creator creator)
{
    FactoryRegistrations<PropertyFactory>::add ([keyText = key.toString(), creator] (PropertyFactory& factory)
    {
        factory.types.try_emplace (juce::Identifier (keyText), creator());
    });
}

PropertyFactory::PropertyFactory()
{
    types.max_load_factor (1.0f);
    FactoryRegistrations<PropertyFactory>::replay (*this);
}

PropertyFactory::~PropertyFactory()
{
    clearSingletonInstance();
}

std::shared_ptr<const PropertyTypeBase> PropertyFactory::getPropertyType (const juce::Identifier& key) const
{
    if (key.isNull())
        return {};
    if (auto found = types.find (key); found != types.end())
        return found->second;
    return {};
}

PropertyBuildResult PropertyFactory::createPropertyDefinition (const juce::ValueTree& element)
{
    if (! element.hasProperty (PropertyAttributes::id))
        return {};

    if (element.getType() == PropertyTypeKeys::virtualProperty)
        return { juce::Identifier (element[PropertyAttributes::id].toString()), nullptr };

    auto type = getPropertyType (element.getType());
    if (type == nullptr)
        return {};

    return type->buildFromData (element.createCopy());
}

juce::Array<juce::Identifier> PropertyFactory::getRegisteredKeys() const
{
    juce::Array<juce::Identifier> keys;
    for (auto& [key, type] : types)
        keys.add (key);
    return keys;
}
} // namespace velmo::mvc
