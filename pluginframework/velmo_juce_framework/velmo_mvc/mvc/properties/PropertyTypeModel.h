#pragma once

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
class ModelNode;

/** "modelProperty": values are objects holding a VarModelNodeHolder, whose node may be empty.
    The default is the name of a model definition, and every reset makes a new model from it. */
class PropertyTypeModel : public PropertyTypeBase
{
public:
    /** Lets a model node travel inside a juce::var, sharing ownership of it. */
    class VarModelNodeHolder : public juce::ReferenceCountedObject
    {
    public:
        VarModelNodeHolder() = default;
        explicit VarModelNodeHolder (std::shared_ptr<ModelNode> heldNode) : node (std::move (heldNode)) {}

        std::shared_ptr<ModelNode> node;

    private:
        JUCE_LEAK_DETECTOR (VarModelNodeHolder)
    };

    /** What this type needs of the model layer, which installs it when its model factory comes up:
        making a model from a definition name, and the definition name a node was made from.
        Until then model texts read as holders without a node and nodes write as empty text. */
    struct ModelServices
    {
        std::function<std::shared_ptr<ModelNode> (const juce::String& definitionName)> createModel;
        std::function<juce::String (const std::shared_ptr<ModelNode>& node)> getDefinitionName;
    };

    static void setModelServices (ModelServices services);
    static const ModelServices& getModelServices();

    juce::Identifier getTypeIdentifier() const override { return PropertyTypeKeys::modelProperty; }
    void convertValue (const juce::var& rawValue, std::shared_ptr<PropertyDefinition> definition) const override;
    PropertyBuildResult buildFromData (juce::ValueTree element) const override;
    void sanitiseValue (juce::var& value) const override;
    juce::String valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const override;
    juce::var valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const override;

    static void initFunctions (PropertyDefinition& definition);
    /** A default function making a fresh model from a definition name on every call, through
        the registered model type (an empty holder when there is none). */
    static std::function<juce::var()> makeDefaultFunction (juce::String definitionName);

    /** A value holding the node (which may be empty). */
    static juce::var makeValue (std::shared_ptr<ModelNode> node);
    /** The holder a value carries, or null when it carries none. */
    static VarModelNodeHolder* getHolder (const juce::var& value);
    /** The node a value holds, or null. */
    static std::shared_ptr<ModelNode> getNode (const juce::var& value);
    /** The name of the model definition of the node a value holds; empty without a node. */
    static juce::String getDefinitionName (const juce::var& value);
};

inline const PropertyFactory::Initializer propertyTypeModelInitializer {
    PropertyTypeKeys::modelProperty, [] () -> std::shared_ptr<const PropertyTypeBase> { return std::make_shared<PropertyTypeModel>(); }
};
} // namespace velmo::mvc
