#pragma once

#include "velmo_mvc/mvc/model/ModelDefinition.h"
#include "velmo_mvc/mvc/properties/FactoryRegistrations.h"

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
class ModelNode;

/** Turns modelDefinition document names into shared definitions (read once, cached) and
    definitions into nodes, through one node creator and one definition creator per model
    kind. Kinds register through Initializer objects during static initialisation; the first
    registration of a key wins. */
class ModelFactory : public juce::DeletedAtShutdown
{
public:
    using NodeCreatorFunction = std::shared_ptr<ModelNode> (*) (std::shared_ptr<const ModelDefinition>);
    using DefinitionCreatorFunction = std::shared_ptr<ModelDefinition> (*)();
    using NodeCreator = std::function<std::shared_ptr<ModelNode> (std::shared_ptr<const ModelDefinition>)>;
    using DefinitionCreator = std::function<std::shared_ptr<ModelDefinition>()>;

    /** A static registration object: appends one registration step; touches no factory. */
    class Initializer
    {
    public:
        Initializer (const juce::Identifier& key, NodeCreatorFunction nodeCreator, DefinitionCreatorFunction definitionCreator);
    };

    ~ModelFactory() override;

    void registerClass (const juce::Identifier& key, NodeCreator nodeCreator, DefinitionCreator definitionCreator);

    /** A new empty definition of the kind; empty when the key is not registered. */
    std::shared_ptr<ModelDefinition> createDefinition (const juce::Identifier& key) const;

    /** The definition read from the named document; empty on failure. With useCache a
        document is read once and its definition shared. */
    std::shared_ptr<ModelDefinition> loadDefinition (const juce::String& documentName, bool useCache);

    /** A node of the named document's definition; empty when either step fails. */
    std::shared_ptr<ModelNode> createModel (const juce::String& documentName);
    /** A node built by the creator of the definition's kind; empty when none fits. */
    std::shared_ptr<ModelNode> createModel (std::shared_ptr<const ModelDefinition> definition) const;

    bool isRegistered (const juce::Identifier& key) const { return nodeCreators.count (key) > 0; }
    juce::Array<juce::Identifier> getRegisteredKeys() const;

    /** Builds a node of class Node when the definition is a Definition (any definition for
        the plain kind), owns it by a shared pointer and only then initialises it, so that its
        shared-from-this link already works while its properties are built. */
    template <typename Node, typename Definition = ModelDefinition>
    static std::shared_ptr<ModelNode> createNodeOfKind (std::shared_ptr<const ModelDefinition> definition);

    template <typename Definition>
    static std::shared_ptr<ModelDefinition> createDefinitionOfKind() { return std::make_shared<Definition>(); }

    std::unordered_map<juce::Identifier, NodeCreator, velmo::vlang::IdentifierHash> nodeCreators;
    std::unordered_map<juce::Identifier, DefinitionCreator, velmo::vlang::IdentifierHash> definitionCreators;
    std::unordered_map<juce::Identifier, std::shared_ptr<ModelDefinition>, velmo::vlang::IdentifierHash> definitionCache;

    // getInstance: made on first use from whichever thread asks first (the start-up
    // registration makes it before any builder thread runs); threads asking while it is being
    // made wait for it under the holder's lock. Null when asked from inside its constructor.
    JUCE_DECLARE_SINGLETON (ModelFactory, false)

private:
    ModelFactory();

    void parseSubmodel (ModelDefinition& parent, const juce::ValueTree& entry, const juce::String& parentName);

    // Documents being read and models being built, innermost last: a name met again while it
    // is still open is a cycle, refused instead of recursing without end.
    juce::StringArray definitionsBeingLoaded;
    juce::StringArray modelsBeingCreated;

    // Models are also built off the message thread (the unit's catalogue becomes a repository
    // on a builder thread): loading, caching and the cycle lists are guarded by one lock.
    std::recursive_mutex buildLock;

    JUCE_DECLARE_NON_COPYABLE (ModelFactory)
};

template <typename Node, typename Definition>
std::shared_ptr<ModelNode> ModelFactory::createNodeOfKind (std::shared_ptr<const ModelDefinition> definition)
{
    auto typed = std::dynamic_pointer_cast<const Definition> (definition);
    if (typed == nullptr)
        return {};
    // One allocation for the node and its count: a preset makes thousands of nodes.
    auto node = std::make_shared<Node> (std::move (typed));
    node->initialise();
    return node;
}
} // namespace velmo::mvc
