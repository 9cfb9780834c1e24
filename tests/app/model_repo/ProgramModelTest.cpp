// The program's node classes and the model documents they are built from.
#include "ModelRepoTestSupport.h"

#include "app/program/ModelService.h"

using namespace velmo::malvor;
using malvor::test::createNode;

// Checks that one identifier works in three places: as the factory key, as the document's file
// name without ".xml", and as the type of the node built from it. For "programTag" the factory
// loads "programTag.xml", and both the node's type and its definition's class key must read
// "programTag". A new node class needs an entry in this array to be covered.
TEST (ProgramModel, EveryClassIsRegisteredUnderTheClassOfItsDocument)
{
    malvor::test::prepareModelKinds();
    auto& factory = *velmo::mvc::ModelFactory::getInstance();
    const char* const documents[] = { "program", "programChain", "programModel", "programParameter", "programParameterValue",
                                      "programDynamicStep", "programLayoutCode", "programTag", "programMidiMessage",
                                      "programSceneColour", "programSceneLabel", "programSceneBypass", "programColBypass",
                                      "programBypass", "programSplitControlPoint", "programExpressionBypassInfo",
                                      "programStompMode", "programStompLabel", "programStompMomentaryEntry",
                                      "modelRepoParameter", "modelRepoModel", "modelRepoSubCategory", "modelRepoCategory",
                                      "modelRepoRepository" };
    for (auto* identifier : documents)
    {
        SCOPED_TRACE (identifier);
        EXPECT_TRUE (factory.isRegistered (identifier));
        auto node = factory.createModel (juce::String (identifier) + ".xml");
        // An ASSERT leaves the whole test, so a null node is not dereferenced below, but the
        // identifiers after it in the array go unchecked in that run.
        ASSERT_NE (node, nullptr);
        EXPECT_EQ (node->getTypeIdentifier().toString(), identifier);
        EXPECT_EQ (node->definition->classKey.toString(), identifier);
    }

    // An array or list class refuses a definition of another kind, and every creator refuses none.
    const auto plain = std::make_shared<const velmo::mvc::ModelDefinition>();
    // The creators are called directly here, because createModel takes a document name and gives
    // no way to choose the definition passed in.
    for (auto* identifier : { "programParameter", "programColBypass", "programBypass", "modelRepoModel" })
        EXPECT_EQ (factory.nodeCreators.at (identifier) (plain), nullptr) << identifier;
    for (auto* identifier : documents)
        EXPECT_EQ (factory.nodeCreators.at (identifier) (nullptr), nullptr) << identifier;
}

// Pins the defaults a node has straight from its document, before a repository or a stored program
// is applied. Changing a default or an array size in one of these documents shows up here.
TEST (ProgramModel, NewNodesHaveTheirFixedShape)
{
    auto program = createNode<program::Program> ("program.xml");
    ASSERT_NE (program, nullptr);
    EXPECT_EQ (program->repository, nullptr);
    for (auto* name : { "createdVersion", "modifiedVersion", "oldestCompatibleVersion" })
        EXPECT_EQ (program->get (name).toString(), "1.0.3");
    // These eleven sub-models exist from the start but are empty, unlike stompMomentaryEntries
    // below, which is an array filled with eight entries at creation.
    for (auto* name : { "tags", "layoutCodes1", "layoutCodes2", "chains", "bypasses", "tempoPrograms", "midiMessages",
                        "sceneLabels", "sceneColours", "stompLabels", "stompModes" })
    {
        auto list = program->getSubModel<velmo::mvc::ListModelNode> (name);
        ASSERT_NE (list, nullptr) << name;
        EXPECT_EQ (list->getNumItems(), 0) << name;
    }
    auto momentary = program->getSubModel<velmo::mvc::ArrayModelNode> ("stompMomentaryEntries");
    ASSERT_NE (momentary, nullptr);
    ASSERT_EQ (momentary->getNumItems(), 8);
    // The cast checks the class of the entries, since a right count alone would also pass with
    // plain nodes. An index of -1 lets an unassigned entry be told from one set to stomp 0.
    for (auto& entry : momentary->getItems())
    {
        ASSERT_NE (dynamic_cast<program::StompMomentaryEntry*> (entry.get()), nullptr);
        EXPECT_FALSE (static_cast<bool> (entry->get ("isMomentary")));
        EXPECT_EQ (static_cast<int> (entry->get ("stompIndex")), -1);
    }

    // A parameter is itself the array: its eight values are its own items, not a sub-model that
    // has to be fetched by name.
    auto parameter = createNode<program::Parameter> ("programParameter.xml");
    ASSERT_NE (parameter, nullptr);
    EXPECT_EQ (parameter->repositoryParameter, nullptr);
    ASSERT_EQ (parameter->getNumItems(), 8);
    for (auto& item : parameter->getItems())
    {
        // getItems() hands out base nodes, so the cast is needed both to prove the class and to
        // reach the repositoryParameter member. It is null in the parameter and in its values
        // until something binds them to the catalogue.
        auto* value = dynamic_cast<program::ParameterValue*> (item.get());
        ASSERT_NE (value, nullptr);
        EXPECT_EQ (static_cast<int> (value->get ("type")), -1);
        EXPECT_EQ (static_cast<double> (value->get ("value")), 0.0);
        EXPECT_EQ (static_cast<double> (value->get ("ledValue")), 0.0);
        EXPECT_TRUE (static_cast<bool> (value->get ("toggledState")));
        EXPECT_EQ (value->repositoryParameter, nullptr);
    }

    // Two array levels are nested here: eight columns with eight scenes each, so one bypass row
    // creates 64 SceneBypass nodes. Row and column start at -1, while the scene flags start as
    // false.
    auto bypass = createNode<program::Bypass> ("programBypass.xml");
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (static_cast<int> (bypass->get ("row")), -1);
    ASSERT_EQ (bypass->getNumItems(), 8);
    for (auto& column : bypass->getItems())
    {
        auto* colBypass = dynamic_cast<program::ColBypass*> (column.get());
        ASSERT_NE (colBypass, nullptr);
        EXPECT_EQ (static_cast<int> (colBypass->get ("column")), -1);
        ASSERT_EQ (colBypass->getNumItems(), 8);
        for (auto& scene : colBypass->getItems())
        {
            ASSERT_NE (dynamic_cast<program::SceneBypass*> (scene.get()), nullptr);
            EXPECT_FALSE (static_cast<bool> (scene->get ("bypass")));
        }
    }

    auto model = createNode<program::Model> ("programModel.xml");
    ASSERT_NE (model, nullptr);
    EXPECT_EQ (model->repositoryModel, nullptr);
    EXPECT_FALSE (model->changingModel);
    // Three sub-models share one class and the same defaults, so they differ just by the name they
    // are fetched with.
    for (auto* name : { "expressionBypassInfo", "expressionSwitchMuteInfo", "expressionSwitchSoloInfo" })
    {
        auto info = model->getSubModel<program::ExpressionBypassInfo> (name);
        ASSERT_NE (info, nullptr) << name;
        EXPECT_EQ (static_cast<int> (info->get ("delayMs")), 600);
        EXPECT_EQ (static_cast<int> (info->get ("type")), 2);
    }
}

TEST (ProgramModel, ModelServiceFindsTheRepositoryAndTheProgramOfTheMainModel)
{
    malvor::test::prepareModelKinds();
    malvor::test::ModelDocuments docs;
    docs.add ("modelRepoTestApplication.xml", R"(<modelDefinition class="listModel">
                 <submodels><submodel id="main" definition="mainModel.xml"/></submodels></modelDefinition>)")
        .add ("modelRepoTestOtherMain.xml", R"(<modelDefinition class="model"><submodels>
                 <submodel id="modelRepoRepository" definition="genericListModel.xml"/>
                 <submodel id="grid" definition="genericListModel.xml"/></submodels></modelDefinition>)")
        .add ("modelRepoTestOtherApplication.xml", R"(<modelDefinition class="listModel">
                 <submodels><submodel id="main" definition="modelRepoTestOtherMain.xml"/></submodels></modelDefinition>)");

    // The documents are declared before both services, so they are destroyed after them.
    ModelService service (docs.create ("modelRepoTestApplication.xml"));
    auto* main = service.getMainModel();
    ASSERT_NE (main, nullptr);
    ASSERT_NE (service.getModelRepository(), nullptr);
    // The pointers are compared, so the service must return the very node in the tree and not an
    // equal copy. The program sits one level deeper, under the grid.
    EXPECT_EQ (service.getModelRepository(), main->getSubModel ("modelRepoRepository").get());
    ASSERT_NE (service.getProgramModel(), nullptr);
    EXPECT_EQ (service.getProgramModel(), main->findSubModel ("grid/program").get());
    EXPECT_NE (service.getTempoModel(), nullptr);
    EXPECT_NE (service.getGridModel(), nullptr);

    // Sub-models of another class, or a grid without a program, give null.
    ModelService other (docs.create ("modelRepoTestOtherApplication.xml"));
    // The main model is still found, so the two nulls below come from what it contains:
    // modelRepoRepository exists but is a plain list, and grid has no program inside.
    ASSERT_NE (other.getMainModel(), nullptr);
    EXPECT_EQ (other.getModelRepository(), nullptr);
    EXPECT_EQ (other.getProgramModel(), nullptr);
}
