/*
 * Carries model nodes inside property values and names them in text by their model definition.
 * Creating a node and finding its name are left to two installed functions, and each is tested
 * before use. A default is kept as a name: initFunctions wraps it in a function that goes back
 * through valueFromString, and so through the installed creator, on every call.
 */
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{
namespace
{
    // A function-local static is built on first use, so it is ready even when static
    // initialisation in another source file asks for it.
    PropertyTypeModel::ModelServices& modelServices()
    {
        static PropertyTypeModel::ModelServices services;
        return services;
    }
} // namespace

void PropertyTypeModel::setModelServices (ModelServices services)
{
    modelServices() = std::move (services);
}

const PropertyTypeModel::ModelServices& PropertyTypeModel::getModelServices()
{
    return modelServices();
}

// The var counts references to the holder, so copies of the value share one holder and one node.
juce::var PropertyTypeModel::makeValue (std::shared_ptr<ModelNode> node)
{
    return juce::var (new VarModelNodeHolder (std::move (node)));
}

PropertyTypeModel::VarModelNodeHolder* PropertyTypeModel::getHolder (const juce::var& value)
{
    // Null both for a value without an object and for an object of another class.
    return dynamic_cast<VarModelNodeHolder*> (value.getObject());
}

std::shared_ptr<ModelNode> PropertyTypeModel::getNode (const juce::var& value)
{
    if (auto* holder = getHolder (value))
        return holder->node;
    return {};
}

juce::String PropertyTypeModel::getDefinitionName (const juce::var& value)
{
    auto node = getNode (value);
    const auto& services = getModelServices();
    if (node == nullptr || ! services.getDefinitionName)
        return {};
    return services.getDefinitionName (node);
}

void PropertyTypeModel::convertValue (const juce::var& rawValue, std::shared_ptr<PropertyDefinition> definition) const
{
    // The default stays the definition name: each reset makes a model of its own from it.
    definition->attributes.set (PropertyAttributes::defaultValue, rawValue.toString());
}

PropertyBuildResult PropertyTypeModel::buildFromData (juce::ValueTree element) const
{
    return buildWithDefault (element, initFunctions);
}

void PropertyTypeModel::sanitiseValue (juce::var& value) const
{
    // A holder without a node is already valid and stays; a bare name is replaced by an empty
    // holder, not looked up.
    if (getHolder (value) == nullptr)
        value = makeValue (nullptr);
}

juce::String PropertyTypeModel::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    return getDefinitionName (value);
}

// Text carries the definition name alone, so reading back what valueToString wrote makes a new
// node and does not restore the old one's contents.
juce::var PropertyTypeModel::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    if (text.isEmpty())
        return makeValue (nullptr);

    const auto& services = getModelServices();
    return makeValue (services.createModel ? services.createModel (text) : nullptr);
}

void PropertyTypeModel::initFunctions (PropertyDefinition& definition)
{
    // Copies the name now, so the default attribute must be set before this runs.
    definition.defaultValueFunction = makeDefaultFunction (definition.getDefaultValue().toString());
    definition.validator = [] (juce::var&) { return true; };
}

std::function<juce::var()> PropertyTypeModel::makeDefaultFunction (juce::String definitionName)
{
    // The type is looked up at each call, not when the function is made, so a definition can be
    // built before the model type is registered.
    return [text = std::move (definitionName)]
    {
        if (auto* factory = PropertyFactory::getInstance())
            if (auto type = factory->getPropertyType (PropertyTypeKeys::modelProperty))
                return type->valueFromString (nullptr, text);
        return makeValue (nullptr);
    };
}
} // namespace velmo::mvc
