// Every framework type name of the model layer resolves to its creator, once.
#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"

#include "MvcVlangTestSupport.h"

using namespace velmo::mvc;
using malvor::test::LogCapture;
using malvor::test::ModelDocuments;

// Checks the three name-based factories and the model factory in two directions: the names listed
// here must be registered, and the keys that are registered must be able to produce an object. The
// second half also covers keys that nobody added to the lists.
TEST (FrameworkTypeCreators, ModelLayerTypeNamesResolve)
{
    registerFrameworkTypes(); // what the application calls at start-up
    registerFrameworkTypes(); // and again: nothing is registered twice

    for (auto* name : { "boolProperty", "intProperty", "doubleProperty", "stringProperty", "enumProperty", "timeProperty",
                        "indexPathProperty", "modelProperty", "varProperty", "memoryBlockProperty" })
    {
        auto type = PropertyFactory::getInstance()->getPropertyType (name);
        ASSERT_NE (type, nullptr) << name;
        // The type found under a name must report that same name, which catches an entry
        // registered under another type's key.
        EXPECT_EQ (type->getTypeIdentifier().toString(), juce::String (name));
    }

    for (auto* name : { "withSign", "percentage", "percentageDirect", "customDecimals", "frequency", "rate", "decayAttack",
                        "seconds", "ms", "ms2seconds", "levelDecibels", "frequencyGraph", "semitones", "steps",
                        "semitonesWithSigns", "pan", "tempo", "midiNote", "midiCC", "midiPC", "midiChannel", "interval",
                        "intervalWithSigns", "cents" })
        EXPECT_TRUE (TextConversionFactory::getInstance()->getRegisteredKeys().contains (name)) << name;

    for (auto* name : { "linear", "none" })
        EXPECT_TRUE (CurveInterpolationFactory::getInstance()->getRegisteredKeys().contains (name)) << name;

    // Every key a factory holds makes what it names.
    for (auto& key : TextConversionFactory::getInstance()->getRegisteredKeys())
        EXPECT_NE (TextConversionFactory::getInstance()->createConversion (key, nullptr, false), nullptr) << key.toString();
    // The curve runs through two points, from (0, 0) to (1, 1), so each interpolation has one
    // segment to work on.
    for (auto& key : CurveInterpolationFactory::getInstance()->getRegisteredKeys())
        EXPECT_NE (CurveInterpolationFactory::getInstance()->createInterpolation (key, { { 0.0, 0.0 }, { 1.0, 1.0 } }), nullptr)
            << key.toString();

    auto* models = ModelFactory::getInstance();
    for (auto* name : { "model", "arrayModel", "listModel", "dynamicModel" })
        EXPECT_TRUE (models->isRegistered (name)) << name;

    // Every class the factory holds makes its definition and, from it, its node.
    for (auto& key : models->getRegisteredKeys())
    {
        SCOPED_TRACE (key.toString());
        auto definition = models->createDefinition (key);
        ASSERT_NE (definition, nullptr);
        // createModel picks the creator by the definition's classKey, so the key is filled in
        // before the definition is handed over.
        definition->classKey = key;
        EXPECT_NE (models->createModel (std::shared_ptr<const ModelDefinition> (definition)), nullptr);
    }
}

// Follows one document through two phases: with the hooks removed, a node is still made but has no
// environment and its behaviour does not start; after registration, a new node of the same
// document has both. The hooks are static, so what this test does to them would reach other tests
// if they were not put back.
TEST (FrameworkTypeCreators, RegistrationInstallsTheModelHooksForTheNodesMadeAfterIt)
{
    ModelDocuments docs;
    docs.add ("regBehaving.xml", R"(<modelDefinition class="model">
                <properties><intProperty id="level" default="1"/><intProperty id="copy"/></properties>
                <behaviours><behaviour id="follow">${copy} = ${level} + 1;</behaviour></behaviours>
              </modelDefinition>)");

    // As before start-up registration: no hooks at all (put back whatever happens below).
    struct Reinstall
    {
        // Runs on any way out, including the early return of a failed ASSERT, so later tests find
        // the hooks installed.
        ~Reinstall() { registerFrameworkTypes(); }
    } reinstall;
    ModelNode::setEnvironmentMaker ({});
    ModelNode::setBehaviourStarter ({});
    vlang::MVCVarEnvironment::setLookupInstaller (nullptr);
    {
        LogCapture log;
        auto early = docs.create ("regBehaving.xml");
        ASSERT_NE (early, nullptr);
        EXPECT_EQ (early->getEnvironment(), nullptr);
        // The behaviour keeps its entry with a null value; at() would throw if the entry were
        // missing.
        EXPECT_EQ (early->behaviours.at ("follow"), nullptr);
        EXPECT_EQ (log.linesWith ("MODEL NODE MADE BEFORE registerFrameworkTypes() INSTALLED THE VLANG HOOKS").size(), 1);
        EXPECT_EQ (log.linesWith ("MODEL BEHAVIOUR NOT STARTED, registerFrameworkTypes() HAS NOT INSTALLED THE VLANG HOOKS: follow").size(), 1);
    }

    // A repeated call has to restore cleared hooks, even though it adds no type a second time.
    registerFrameworkTypes();

    LogCapture log;
    auto node = docs.create ("regBehaving.xml");
    ASSERT_NE (node, nullptr);
    ASSERT_NE (node->getEnvironment(), nullptr);
    EXPECT_EQ (node->getEnvironment()->attachedModel, node.get());
    EXPECT_NE (node->behaviours.at ("follow"), nullptr);
    // The behaviour reacts within set(): the copy is read straight afterwards and must be 4 + 1 =
    // 5.
    node->set ("level", 4);
    EXPECT_EQ ((int) node->get ("copy"), 5);

    vlang::MVCVarASTInterpreter interpreter (node->getEnvironment());
    // The interpreter reads through the environment of the node itself, where level is 4, so the
    // product is 40. The parsed expression is a temporary that lives until the end of this
    // statement.
    EXPECT_EQ (*interpreter.evaluate (vlang::parseExpressionFromText ("${level} * 10").get())->getVar(), juce::var (40));
    EXPECT_TRUE (log.linesWith ("VLANG HOOKS").isEmpty());

    // A behaviour that reads its own node's properties does not keep that node alive.
    std::weak_ptr<ModelNode> watched = node;
    // Drops the last strong pointer held by the test; one kept by the behaviour or its environment
    // would stop the node from expiring.
    node.reset();
    EXPECT_TRUE (watched.expired());
}

TEST (FrameworkTypeCreators, NodeCreatorsCheckTheirDefinitionAndInitialiseOwnedNodes)
{
    auto* models = ModelFactory::getInstance();
    auto plain = models->createDefinition ("model");
    // The definition was made for "model", so the creator for "arrayModel" must refuse it and
    // return null.
    plain->classKey = "arrayModel";
    EXPECT_EQ (models->createModel (std::shared_ptr<const ModelDefinition> (plain)), nullptr);

    // With the matching key the very same definition is accepted, which shows that the mismatch
    // was the reason for the refusal.
    plain->classKey = "model";
    auto node = models->createModel (std::shared_ptr<const ModelDefinition> (plain));
    ASSERT_NE (node, nullptr);
    // weak_from_this() can be locked just when a shared pointer already manages the node, so this
    // proves that the creator hands out properly owned nodes.
    EXPECT_EQ (node->weak_from_this().lock(), node);
    EXPECT_EQ (models->createModel (std::shared_ptr<const ModelDefinition>()), nullptr);

    // A fresh node's observer store holds nothing.
    auto& store = *node->observable;
    for (auto& map : store.propertyObservers)
        EXPECT_TRUE (map.empty());
    for (auto& list : store.collectionObservers)
        EXPECT_TRUE (list.empty());
    for (auto& list : store.dynamicObservers)
        EXPECT_TRUE (list.empty());
    EXPECT_TRUE (store.destroyObservers.empty());
}
