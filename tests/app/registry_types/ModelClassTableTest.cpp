// The model class table: the program's and the model repository's 24 classes, each with the
// definition kind it makes and takes, and nodes that come initialised.
#include "app/application/ApplicationTypes.h"
#include "support/ApplicationModels.h"
#include "velmo_mvc/mvc/collections/ArrayModelDefinition.h"
#include "velmo_mvc/mvc/collections/ListModelDefinition.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace
{
using namespace velmo::mvc;

// One expected registration. The identifier serves three times: as the key looked up in the
// factory, as the type name a node must report, and, with ".xml" added, as the document name the
// node is built from.
struct ModelRow
{
    const char* identifier;
    std::type_index definitionKind;
};

// The array and list kinds derive from ModelDefinition, but type_index compares exact types, so an
// array definition does not pass as plain.
const std::type_index plain = typeid (ModelDefinition), array = typeid (ArrayModelDefinition), list = typeid (ListModelDefinition);

const ModelRow modelTable[] = {
    { "programParameterValue", plain },     { "modelRepoParameter", plain },     { "modelRepoModel", list },
    { "modelRepoSubCategory", plain },      { "modelRepoCategory", plain },      { "modelRepoRepository", plain },
    { "programDynamicStep", plain },        { "programParameter", array },       { "programLayoutCode", plain },
    { "programTag", plain },                { "programMidiMessage", plain },     { "programSceneColour", plain },
    { "programSceneLabel", plain },         { "programSceneBypass", plain },     { "programColBypass", array },
    { "programBypass", array },             { "programSplitControlPoint", plain }, { "programExpressionBypassInfo", plain },
    { "programStompMode", plain },          { "programStompLabel", plain },      { "programStompMomentaryEntry", plain },
    { "programModel", plain },              { "programChain", plain },           { "program", plain },
};

// Every model class has landed: no name is waiting for its class.
const juce::StringArray notLandedModelClasses {};

// The factory reference is bound before the constructor body runs, so both registration calls have
// finished by the time a test body uses it.
struct ModelClassTable : ::testing::Test
{
    ModelClassTable()
    {
        malvor::test::prepareModelKinds();
        velmo::malvor::registerApplicationTypes();
    }

    ModelFactory& factory = *ModelFactory::getInstance();

    // Calls the registered creator directly instead of going through createModel, so a test sees
    // the creator's own answer to a null definition or one of the wrong kind.
    std::shared_ptr<ModelNode> create (const juce::String& identifier, std::shared_ptr<const ModelDefinition> definition)
    {
        return factory.nodeCreators.at (identifier) (std::move (definition));
    }
};

TEST_F (ModelClassTable, EveryClassMakesItsDefinitionKindAndItsInitialisedNode)
{
    // The loop visits only the rows that are present, so a row dropped from the table would go
    // unnoticed without this count.
    EXPECT_EQ (std::size (modelTable), 24u);
    int propertiesSeen = 0;
    for (const auto& row : modelTable)
    {
        SCOPED_TRACE (row.identifier);
        // A failed ASSERT ends the whole test, so the rows after it are not checked; the trace
        // names the row that stopped it.
        ASSERT_FALSE (notLandedModelClasses.contains (row.identifier));
        ASSERT_TRUE (factory.isRegistered (row.identifier));

        auto definition = factory.createDefinition (row.identifier);
        ASSERT_NE (definition, nullptr);
        // Dereferencing gives the dynamic type, so this checks what was really made and not the
        // pointer's declared type.
        EXPECT_EQ (std::type_index (typeid (*definition)), row.definitionKind);
        // No document is read on this path, so the key is set by hand, before the definition is
        // passed on as const.
        definition->classKey = row.identifier;
        auto bare = factory.createModel (std::shared_ptr<const ModelDefinition> (definition));
        ASSERT_NE (bare, nullptr);
        EXPECT_EQ (bare->getTypeIdentifier().toString(), row.identifier);

        // From its document: every declared property has its record when the caller first sees the node.
        auto node = factory.createModel (juce::String (row.identifier) + ".xml");
        ASSERT_NE (node, nullptr);
        EXPECT_EQ (node->getTypeIdentifier().toString(), row.identifier);
        EXPECT_EQ (node->definition->classKey.toString(), row.identifier);
        for (const auto& [name, property] : node->definition->properties)
        {
            EXPECT_NE (node->getPropertyInfo (name.toString()), nullptr) << name.toString();
            ++propertiesSeen;
        }

        // A missing definition must give a null node, whatever kind the class takes.
        EXPECT_EQ (create (row.identifier, nullptr), nullptr);
    }
    // A class without properties would pass the inner loop unchecked. The total guards against
    // that happening across the board: 0 or 24 fails and 25 is the least that passes, though a
    // single class may still have none.
    EXPECT_GT (propertiesSeen, 24);

    // Identifiers are case-sensitive; "program" alone has no prefix.
    for (auto* other : { "Program", "programtag", "ProgramTag", "modelrepoModel" })
        EXPECT_FALSE (factory.isRegistered (other)) << other;
}

TEST_F (ModelClassTable, ArrayAndListClassesTakeOnlyTheirKindAndPlainClassesAnyKind)
{
    const std::shared_ptr<const ModelDefinition> plainDefinition = std::make_shared<ModelDefinition>();
    const std::shared_ptr<const ModelDefinition> arrayDefinition = std::make_shared<ArrayModelDefinition>();
    const std::shared_ptr<const ModelDefinition> listDefinition = std::make_shared<ListModelDefinition>();

    // These are the three rows marked array in the table; modelRepoModel below is its only list
    // row.
    for (auto* identifier : { "programParameter", "programColBypass", "programBypass" })
    {
        EXPECT_EQ (create (identifier, plainDefinition), nullptr) << identifier;
        EXPECT_EQ (create (identifier, listDefinition), nullptr) << identifier;
        EXPECT_NE (create (identifier, arrayDefinition), nullptr) << identifier;
    }
    EXPECT_EQ (create ("modelRepoModel", plainDefinition), nullptr);
    EXPECT_EQ (create ("modelRepoModel", arrayDefinition), nullptr);
    EXPECT_NE (create ("modelRepoModel", listDefinition), nullptr);

    // Pointers avoid copying the shared pointers into the initialiser list. programTag stands for
    // the plain classes, and its name is expected even though this test sets no classKey on the
    // definitions.
    for (const auto* definition : { &plainDefinition, &arrayDefinition, &listDefinition })
    {
        auto tag = create ("programTag", *definition);
        ASSERT_NE (tag, nullptr);
        EXPECT_EQ (tag->getTypeIdentifier().toString(), "programTag");
    }
}
} // namespace
