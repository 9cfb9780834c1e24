/*
 * Builds model definitions from named documents and nodes from definitions. A load starts either
 * from the creator registered for the document's class or from a fresh copy of the document it
 * inherits from, then lays this document's tags, lock, properties, sub-models and behaviours on
 * top. Sub-models and base documents are loaded by calling the loader again, so one recursive lock
 * and two lists of open names cover the whole descent. The creator tables must be filled before a
 * load, which the constructor does by replaying the registrations. Building a node then needs only
 * the definition's class key.
 */
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include "velmo_mvc/mvc/properties/MakeIdentifier.h"
#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"
#include "velmo_mvc/mvc/collections/CollectionModelKinds.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::mvc
{
JUCE_IMPLEMENT_SINGLETON (ModelFactory)

namespace
{
    const juce::Identifier modelDefinitionTag { "modelDefinition" };
    const juce::Identifier classAttribute { "class" };
    const juce::Identifier tagsAttribute { "tags" };
    const juce::Identifier lockedToPropertyAttribute { "lockedToProperty" };
    const juce::Identifier propertiesTag { "properties" };
    const juce::Identifier submodelsTag { "submodels" };
    const juce::Identifier behavioursTag { "behaviours" };
    const juce::Identifier initialValuesTag { "initialValues" };
    const juce::Identifier idAttribute { "id" };
    const juce::Identifier definitionAttribute { "definition" };
    const juce::Identifier labelPrefixAttribute { "labelPrefix" };
    const juce::Identifier labelAttribute { "label" };

    /** Pops the innermost open name when the reading or building ends, however it ends. */
    class OpenName
    {
    public:
        // The destructor removes whatever name is last, so these objects must live in nested
        // scopes. Every early return after one is made then still takes its own name off the list.
        OpenName (juce::StringArray& openNames, const juce::String& name) : names (openNames) { names.add (name); }
        ~OpenName() { names.remove (names.size() - 1); }

    private:
        juce::StringArray& names;
        JUCE_DECLARE_NON_COPYABLE (OpenName)
    };

    // Writes the loop as a chain that starts and ends with the repeated name: with a, b and c open
    // and b asked for again, the text is "b -> c -> b". The names opened before the loop are left
    // out.
    juce::String describeCycle (const juce::StringArray& openNames, const juce::String& name)
    {
        const auto start = openNames.indexOf (name);
        juce::StringArray chain;
        for (int i = juce::jmax (0, start); i < openNames.size(); ++i)
            chain.add (openNames[i]);
        chain.add (name);
        return chain.joinIntoString (" -> ");
    }

    /** A document names another document (to inherit from) rather than a kind when its class
        has a "." and its last piece is exactly "xml". */
    bool namesADocument (const juce::String& classText)
    {
        // "base.xml" splits into "base" and "xml" and counts as a document. "arrayModel" has one
        // piece and "base.XML" ends in different letters, so both are taken as kinds.
        juce::StringArray pieces;
        pieces.addTokens (classText, ".", {});
        return pieces.size() >= 2 && pieces[pieces.size() - 1] == "xml";
    }
} // namespace

ModelFactory::Initializer::Initializer (const juce::Identifier& key, NodeCreatorFunction nodeCreator, DefinitionCreatorFunction definitionCreator)
{
    // The key is captured as text and becomes an identifier when the step runs against a factory.
    FactoryRegistrations<ModelFactory>::add ([keyText = key.toString(), nodeCreator, definitionCreator] (ModelFactory& factory)
    {
        factory.registerClass (juce::Identifier (keyText), nodeCreator, definitionCreator);
    });
}

ModelFactory::ModelFactory()
{
    nodeCreators.max_load_factor (1.0f);
    definitionCreators.max_load_factor (1.0f);
    definitionCache.max_load_factor (1.0f);

    // Runs the stored registration steps against this factory; each calls registerClass. The kinds
    // can be looked up from here on.
    FactoryRegistrations<ModelFactory>::replay (*this);

    // Model-typed properties make their models through this factory.
    PropertyTypeModel::setModelServices ({
        [] (const juce::String& documentName) -> std::shared_ptr<ModelNode>
        {
            // The factory is looked up on each call instead of being captured, so these functions
            // hold no pointer to it.
            if (auto* factory = ModelFactory::getInstance())
                return factory->createModel (documentName);
            return {};
        },
        [] (const std::shared_ptr<ModelNode>& node) -> juce::String
        {
            return node != nullptr && node->definition != nullptr ? node->definition->name : juce::String();
        } });
}

ModelFactory::~ModelFactory()
{
    // The hooks are emptied first, so that property types no longer reach for a factory that is
    // going. The singleton pointer is cleared after that, as JUCE requires of a singleton deleted
    // from outside.
    PropertyTypeModel::setModelServices ({});
    clearSingletonInstance();
}

void ModelFactory::registerClass (const juce::Identifier& key, NodeCreator nodeCreator, DefinitionCreator definitionCreator)
{
    // Both tables take the key together, which is why isRegistered and getRegisteredKeys can look
    // at nodeCreators alone.
    nodeCreators.try_emplace (key, std::move (nodeCreator));
    definitionCreators.try_emplace (key, std::move (definitionCreator));
}

juce::Array<juce::Identifier> ModelFactory::getRegisteredKeys() const
{
    juce::Array<juce::Identifier> keys;
    for (auto& [key, creator] : nodeCreators)
        keys.add (key);
    return keys;
}

std::shared_ptr<ModelDefinition> ModelFactory::createDefinition (const juce::Identifier& key) const
{
    if (key.isNull())
        return {};
    // A key may be present with an empty function, and calling an empty std::function throws, so
    // the function is tested as well as the key.
    if (auto found = definitionCreators.find (key); found != definitionCreators.end() && found->second)
        return found->second();
    return {};
}

std::shared_ptr<ModelDefinition> ModelFactory::loadDefinition (const juce::String& documentName, bool useCache)
{
    // The lock is recursive because the same thread comes back here for base documents and
    // sub-models, and from createModel, which already holds it.
    const std::lock_guard<std::recursive_mutex> guard (buildLock);
    const auto cacheKey = makeIdentifier (documentName);
    if (useCache && cacheKey.isValid())
        if (auto cached = definitionCache.find (cacheKey); cached != definitionCache.end())
            return cached->second;

    // If a.xml has sub-model b.xml and b.xml has sub-model a.xml, the second request for a.xml
    // finds the name still open and gets an empty result. parseSubmodel then leaves that entry out
    // and the outer reads go on.
    if (definitionsBeingLoaded.contains (documentName))
    {
        VELMO_LOG_ERROR ("CYCLIC MODEL DEFINITION " << describeCycle (definitionsBeingLoaded, documentName));
        return {};
    }
    // Opened only after the test above, as the name would otherwise find itself.
    const OpenName open (definitionsBeingLoaded, documentName);

    juce::ValueTree tree;
    if (auto* resources = data::Resources::getInstance())
        tree = resources->loadValueTree (documentName, "__text");

    // With no Resources object the tree stays invalid and fails the type test, so that case ends
    // here too.
    if (! tree.hasType (modelDefinitionTag) || ! tree.hasProperty (classAttribute))
    {
        VELMO_LOG_ERROR ("COULD NOT REGISTER MODEL DEFINITION XML " << documentName);
        return {};
    }

    const auto classText = tree[classAttribute].toString();
    if (classText == documentName)
        return {};

    // For a lead.xml of class base.xml, itself of class "model", the inner load creates the
    // definition and applies base.xml to it. The steps further down then apply lead.xml to the
    // same object.
    std::shared_ptr<ModelDefinition> definition;
    if (namesADocument (classText))
    {
        // A private copy of the base, so this document may change it.
        definition = loadDefinition (classText, false);
    }
    else
    {
        // The class key is set only when a kind is created. A document that inherits from another
        // keeps its base's key, and with it the right node creator.
        definition = createDefinition (makeIdentifier (classText));
        if (definition != nullptr)
            definition->classKey = makeIdentifier (classText);
    }

    if (definition == nullptr)
        return {};

    // Overwrites the name a base document's load left, so the definition carries the name of the
    // outermost document.
    definition->name = documentName;

    // Tags add to those of the base. The text "a, ,b" gives "a" and "b": the blank piece is
    // dropped because an identifier may not be empty.
    juce::StringArray tagTexts;
    tagTexts.addTokens (tree[tagsAttribute].toString(), ",", {});
    for (auto& tag : tagTexts)
        if (auto trimmed = tag.trim(); trimmed.isNotEmpty())
            definition->tags.insert (juce::Identifier (trimmed));

    // Without the attribute a lock inherited from the base stays in force.
    if (tree.hasProperty (lockedToPropertyAttribute))
        definition->lockedToProperty = tree[lockedToPropertyAttribute].toString();

    for (const auto& element : tree.getChildWithName (propertiesTag))
        definition->addPropertyDefinition (element);

    for (const auto& entry : tree.getChildWithName (submodelsTag))
        parseSubmodel (*definition, entry, documentName);

    for (const auto& element : tree.getChildWithName (behavioursTag))
    {
        // A behaviour without an id gets a random one, so that several of them do not replace each
        // other. One with the id of an inherited behaviour does replace it.
        auto identifier = element[idAttribute].toString();
        if (identifier.isEmpty())
            identifier = juce::Uuid().toString();
        definition->behaviours[juce::Identifier (identifier)] = BehaviourDefinition::create (element, identifier);
    }

    // With inheritance this runs once for each document in the chain, base first, on the same
    // definition. An override therefore has to cope with values already there.
    definition->parseExtraData (tree);

    // Stored last, so the cache holds finished definitions only. A failed load stores nothing and
    // is tried again on the next request.
    if (useCache && cacheKey.isValid())
        definitionCache[cacheKey] = definition;
    return definition;
}

void ModelFactory::parseSubmodel (ModelDefinition& parent, const juce::ValueTree& entry, const juce::String& parentName)
{
    const auto submodelName = entry[idAttribute].toString();
    const auto definitionName = entry[definitionAttribute].toString();
    const auto labelPrefix = entry[labelPrefixAttribute].toString();

    if (submodelName.isEmpty() || definitionName.isEmpty())
    {
        VELMO_LOG_ERROR ("MODEL DEF" << parentName << " CONTAINS INVALID SUBMODEL" << submodelName << " " << definitionName);
        return;
    }

    // A plain entry shares the cached definition; a customised one gets its own copy.
    const auto initialValues = entry.getChildWithName (initialValuesTag);
    const bool customised = initialValues.getNumProperties() > 0 || labelPrefix.isNotEmpty();
    // A change made to a cached definition would show in every other user of that document.
    auto definition = loadDefinition (definitionName, ! customised);
    if (definition == nullptr)
    {
        VELMO_LOG_ERROR ("FAILED TO CREATE SUBMODEL " << definitionName);
        return;
    }

    if (customised)
    {
        // Walking the definition's own properties means that an initial value naming no property
        // is ignored. The definition's sub-models are not customised.
        for (auto& [propertyName, property] : definition->properties)
        {
            if (property == nullptr)
                continue;

            if (initialValues.hasProperty (propertyName) && property->type != nullptr)
            {
                property->type->convertValue (initialValues[propertyName], property);
                // A model-typed default is made from its text on every reset: follow the new text.
                if (property->type->getTypeIdentifier() == PropertyTypeKeys::modelProperty)
                    PropertyTypeModel::initFunctions (*property);
            }

            if (labelPrefix.isNotEmpty())
                property->attributes.set (labelAttribute, labelPrefix + " " + property->getAttribute (labelAttribute).toString());
        }
    }

    // A sub-model name already present, from a base document or an earlier entry, keeps its first
    // definition.
    parent.submodels.try_emplace (juce::Identifier (submodelName), std::move (definition));
}

std::shared_ptr<ModelNode> ModelFactory::createModel (const juce::String& documentName)
{
    // Held while the nodes are built as well, because a property's default may ask for another
    // model by name and change the list of open names.
    const std::lock_guard<std::recursive_mutex> guard (buildLock);
    auto definition = loadDefinition (documentName, true);
    if (definition == nullptr)
        return {};

    // A model-typed property whose default names a document being built would build it again.
    if (modelsBeingCreated.contains (documentName))
    {
        VELMO_LOG_ERROR ("CYCLIC MODEL CREATION " << describeCycle (modelsBeingCreated, documentName));
        return {};
    }
    const OpenName open (modelsBeingCreated, documentName);
    return createModel (std::shared_ptr<const ModelDefinition> (definition));
}

std::shared_ptr<ModelNode> ModelFactory::createModel (std::shared_ptr<const ModelDefinition> definition) const
{
    if (definition == nullptr)
        return {};
    // The creator can still answer with an empty pointer, as createNodeOfKind does when the
    // definition is not of the class its node needs.
    if (auto found = nodeCreators.find (definition->classKey); found != nodeCreators.end() && found->second)
        return found->second (definition);
    return {};
}
} // namespace velmo::mvc
