#include "ModelTestSupport.h"

#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"
#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"
#include "velmo_mvc/mvc/properties/PropertyTypeInt64.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"
#include "velmo_mvc/mvc/vlang/ModelVLangBinding.h"

#include <cstring>
#include <limits>
#include <utility>

using namespace velmo::mvc;
using malvor::test::CallLog;
using malvor::test::LogCapture;
using malvor::test::ModelDocuments;

namespace
{
/** The least collection there is: items handed in by the test. */
class TestCollection : public CollectionModelNode
{
public:
    using CollectionModelNode::CollectionModelNode;
    const std::vector<std::shared_ptr<ModelNode>>& getItems() const override { return items; }
};

void addTreeDocuments (ModelDocuments& docs)
{
    docs.add ("nodeLeaf.xml", R"(<modelDefinition class="model"><properties>
              <intProperty id="level" default="5" min="0" max="10"/>
              <doubleProperty id="gain" default="0.5" min="0" max="1"/>
              <boolProperty id="flag" default="false" tags="alwaysFire"/>
              <varProperty id="any"/>
              <virtualProperty id="computed"/>
            </properties></modelDefinition>)")
        .add ("nodeMiddle.xml", R"(<modelDefinition class="model">
              <properties><stringProperty id="title" default="middle"/></properties>
              <submodels><submodel id="leaf" definition="nodeLeaf.xml"/></submodels></modelDefinition>)")
        .add ("nodeRoot.xml", R"(<modelDefinition class="model">
              <properties><intProperty id="count"/></properties>
              <submodels><submodel id="middle" definition="nodeMiddle.xml"/><submodel id="x" definition="nodeLeaf.xml"/></submodels>
            </modelDefinition>)");
}
} // namespace

TEST (ModelNodes, BuildWithTheirSubModelsAndFindThemByPath)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto root = docs.create ("nodeRoot.xml");
    ASSERT_NE (root, nullptr);

    auto middle = root->getSubModel ("middle");
    ASSERT_NE (middle, nullptr);
    auto leaf = middle->getSubModel ("leaf");
    ASSERT_NE (leaf, nullptr);

    EXPECT_EQ (middle->getName(), "middle");
    EXPECT_EQ (root->getPath(), "/");
    EXPECT_EQ (middle->getPath(), "/middle");
    EXPECT_EQ (leaf->getPath(), "/middle/leaf");
    EXPECT_EQ (leaf->getParent(), middle.get());
    EXPECT_EQ (leaf->getRoot(), root);
    EXPECT_EQ (leaf->getTypeIdentifier().toString(), "model");
    EXPECT_EQ (root->getSubModel<CollectionModelNode> ("middle"), nullptr);

    // Items of a collection are reached with [n].
    auto list = std::make_shared<TestCollection> (docs.factory().loadDefinition ("nodeLeaf.xml", true));
    for (int i = 0; i < 3; ++i)
    {
        list->items.push_back (docs.create ("nodeMiddle.xml"));
        list->items.back()->setParent (list.get());
    }
    leaf->subModels["items"] = list;
    list->setName ("items");
    list->setParent (leaf.get());

    struct Case
    {
        const char* path;
        std::shared_ptr<ModelNode> expected;
    };
    const Case cases[] = {
        { "", root },
        { "/", root },
        { "middle/leaf", leaf },
        { "/x", root->getSubModel ("x") },
        { "middle/nothing", nullptr },
        { "middle/leaf/items[2]/leaf", list->items[2]->getSubModel ("leaf") },
        { "middle/leaf/items/[ 1]", list->items[1] },
        { "middle/leaf/items[3]", nullptr },
        { "middle/leaf/items[-1]", nullptr },
        { "middle/leaf/items[1", nullptr },
        { "middle[0]", nullptr }, // not a collection
    };
    for (auto& c : cases)
        EXPECT_EQ (root->findSubModel (c.path), c.expected) << c.path;

    // From inside a subtree, "/" still starts at the root.
    EXPECT_EQ (leaf->findSubModel ("/x"), root->getSubModel ("x"));
    // Items keep the root they had when the collection took them, here the collection itself.
    EXPECT_EQ (list->items[0]->getRoot(), list);
    EXPECT_EQ (list->items[0]->findSubModel ("/"), list);
}

TEST (ModelNodes, PropertyReferencesResolve)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto root = docs.create ("nodeRoot.xml");
    auto middle = root->getSubModel ("middle");

    auto local = middle->resolvePropertyPath ("title");
    ASSERT_TRUE (local.has_value());
    EXPECT_EQ (local->node, middle);
    EXPECT_NE (local->definition, nullptr);

    auto deep = root->resolvePropertyPath ("middle/leaf:level");
    ASSERT_TRUE (deep.has_value());
    EXPECT_EQ (deep->node, middle->getSubModel ("leaf"));
    EXPECT_EQ (deep->name, "level");

    auto threePieces = root->resolvePropertyPath ("ignored:/x:gain");
    ASSERT_TRUE (threePieces.has_value());
    EXPECT_EQ (threePieces->node, root->getSubModel ("x"));

    auto missingProperty = root->resolvePropertyPath ("x:missing");
    ASSERT_TRUE (missingProperty.has_value());
    EXPECT_EQ (missingProperty->definition, nullptr);

    for (auto text : { "", "level", "a/b", "nothing:level", "a:b:c:d" })
        EXPECT_FALSE (root->resolvePropertyPath (text).has_value()) << text;

    EXPECT_TRUE (root->getPropertyData ("middle/leaf", "gain").has_value());
    EXPECT_FALSE (root->getPropertyData ("middle/leaf", "computed").has_value()); // no definition
    EXPECT_FALSE (root->getPropertyData ("middle/leaf", "missing").has_value());
}

TEST (ModelNodes, SetCoercesValidatesAndReports)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto leaf = docs.create ("nodeLeaf.xml");
    int told = 0;
    leaf->addObserver ({ juce::StringArray { "level", "flag", "any" }, ModelObserverSpec::didChangeLate, [&] { ++told; } });

    // The caller's variable holds the coerced value afterwards.
    juce::var value ("7");
    EXPECT_TRUE (leaf->set ("level", value));
    EXPECT_TRUE (value.isInt64());
    EXPECT_EQ (leaf->get<int> ("level"), 7);
    EXPECT_EQ (told, 1);

    // The validator may adjust a value (the limits clamp it) or refuse it.
    juce::var tooBig (42);
    EXPECT_TRUE (leaf->set ("level", tooBig));
    EXPECT_EQ ((int) tooBig, 10);
    EXPECT_EQ (leaf->get<int> ("level"), 10);
    told = 0;

    docs.add ("nodeRefusing.xml", R"(<modelDefinition class="model"><properties><intProperty id="even" default="2"/></properties></modelDefinition>)");
    docs.factory().loadDefinition ("nodeRefusing.xml", true)->getPropertyDefinition ("even")->validator =
        [] (juce::var& v) { return ((juce::int64) v) % 2 == 0; };
    auto refusing = docs.create ("nodeRefusing.xml");
    juce::var odd ("3");
    EXPECT_FALSE (refusing->set ("even", odd));
    EXPECT_TRUE (odd.isInt64()); // coerced even though refused
    EXPECT_EQ (refusing->get<int> ("even"), 2);

    // Unchanged values tell nobody; "alwaysFire" still reports the write as made.
    EXPECT_FALSE (leaf->set ("level", leaf->get ("level")));
    EXPECT_TRUE (leaf->set ("flag", false));
    EXPECT_EQ (told, 0);

    // 1 over 1.0 is a change of kind; 1.0 over 1.0 is none.
    EXPECT_TRUE (leaf->set ("any", 1.0));
    EXPECT_FALSE (leaf->set ("any", 1.0));
    EXPECT_TRUE (leaf->set ("any", 1));
    EXPECT_EQ (told, 2);

    LogCapture log;
    EXPECT_FALSE (leaf->set ("nothing", 1));
    EXPECT_EQ (log.count ("ATTEMPTING TO SET MISSING PROPERTY nothing"), 1);
    EXPECT_TRUE (leaf->get ("nothing").isVoid());
    EXPECT_EQ (leaf->get<int> ("nothing"), 0);
    EXPECT_FALSE (leaf->set ("computed", 1)); // declared without a definition: nothing happens

    // A getter stands in for the stored value.
    leaf->getPropertyInfo ("gain")->getter = [] { return juce::var (0.125); };
    EXPECT_DOUBLE_EQ (leaf->get<double> ("gain"), 0.125);
}

TEST (ModelNodes, NumberWritesFollowTheValidatorTheirDefinitionHoldsNow)
{
    // A double write snaps its number through the range found behind the validator: that
    // range must be the one the definition holds at the write, however it came to change.
    ModelDocuments docs;
    docs.add ("nodeRanged.xml", R"(<modelDefinition class="model"><properties>
              <doubleProperty id="gain" default="0" min="0" max="10"/></properties></modelDefinition>)");
    auto property = docs.factory().loadDefinition ("nodeRanged.xml", true)->getPropertyDefinition ("gain");
    auto node = docs.create ("nodeRanged.xml");
    const auto write = [&node] (double number)
    {
        juce::var value (number);
        node->set ("gain", value);
        return node->get<double> ("gain");
    };
    const auto rangeOf = [] (PropertyDefinition& definition) -> NumericRange& { return definition.validator.target<NumericRangeValidator>()->range; };

    EXPECT_EQ (write (12.0), 10.0);
    rangeOf (*property).end = 20.0; // changed in place
    EXPECT_EQ (write (30.0), 20.0);
    property->validator = NumericRangeValidator { { -5.0, 5.0, 0.5, 1.0 } };
    EXPECT_EQ (write (30.0), 5.0);
    EXPECT_EQ (write (1.3), 1.5);

    // A copy holds a range of its own; a validator moved away leaves none behind.
    auto other = PropertyTypeDouble::createDefinition (0.0, 100.0, 200.0);
    property->validator = other->validator;
    rangeOf (*other).start = 150.0;
    EXPECT_EQ (write (0.0), 100.0);
    property->validator = std::move (other->validator);
    EXPECT_EQ (write (0.0), 150.0);
    juce::var untouched (-7.0);
    EXPECT_TRUE (ModelNode::prepareValue (*other, untouched));
    EXPECT_EQ ((double) untouched, -7.0);

    // Another kind of validator runs on the var; none keeps the number; a range again snaps it.
    property->validator = [] (juce::var& value) { value = (double) value * 2.0; return true; };
    EXPECT_EQ (write (3.0), 6.0);
    property->validator = nullptr;
    EXPECT_EQ (write (1e6), 1e6);
    property->validator = NumericRangeValidator { { 0.0, 1.0, 0.0, 1.0 } };
    EXPECT_EQ (write (1e6), 1.0);
}

TEST (ModelNodes, SetInsideATransactionWaitsForPerform)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto leaf = docs.create ("nodeLeaf.xml");

    ModelTransaction transaction;
    EXPECT_FALSE (leaf->set ("level", 8, &transaction)); // only recorded: nothing changed yet
    EXPECT_FALSE (leaf->internalSet ("level", leaf->getPropertyInfo ("level"), juce::var ((juce::int64) 9), &transaction, false));
    EXPECT_EQ (leaf->get<int> ("level"), 5);

    // Old values are read when the transaction runs.
    leaf->set ("level", 3);
    transaction.perform();
    EXPECT_EQ (leaf->get<int> ("level"), 9);
    transaction.undo();
    EXPECT_EQ (leaf->get<int> ("level"), 3);
}

TEST (ModelNodes, ResetsNormalisedWritesAndCopies)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto a = docs.create ("nodeRoot.xml");
    auto b = docs.create ("nodeRoot.xml");
    auto aLeaf = a->findSubModel ("middle/leaf");

    aLeaf->set ("level", 9);
    aLeaf->set ("gain", 0.9);
    a->resetToDefault (false, nullptr);
    EXPECT_EQ (aLeaf->get<int> ("level"), 9);
    a->resetToDefault (true, nullptr);
    EXPECT_EQ (aLeaf->get<int> ("level"), 5);

    aLeaf->set ("level", 2);
    EXPECT_TRUE (aLeaf->resetProperty ("level"));
    EXPECT_EQ (aLeaf->get<int> ("level"), 5);

    if (aLeaf->getPropertyDefinition ("gain")->fromNormalised)
    {
        EXPECT_TRUE (aLeaf->setNormalised ("gain", nullptr, 1.5));
        EXPECT_DOUBLE_EQ (aLeaf->get<double> ("gain"), 1.0);
        EXPECT_TRUE (aLeaf->setNormalised ("gain", nullptr, -0.5));
        EXPECT_DOUBLE_EQ (aLeaf->get<double> ("gain"), 0.0);
    }

    LogCapture log;
    EXPECT_FALSE (aLeaf->resetProperty ("missing"));
    EXPECT_FALSE (aLeaf->setNormalised ("missing", nullptr, 0.5));
    EXPECT_EQ (log.count ("ATTEMPTING TO RESET MISSING PROPERTY missing"), 1);
    EXPECT_EQ (log.count ("ATTEMPTING TO SET MISSING NORMALIZABLE PROPERTY missing"), 1);

    aLeaf->set ("level", 7);
    a->set ("count", 3);
    b->copyFrom (*a, false, nullptr);
    EXPECT_EQ (b->get<int> ("count"), 3);
    EXPECT_EQ (b->findSubModel ("middle/leaf")->get<int> ("level"), 5);
    b->copyFrom (*a, true, nullptr);
    EXPECT_EQ (b->findSubModel ("middle/leaf")->get<int> ("level"), 7);

    // Between definitions, only what both have is copied; the rest is logged.
    auto middle = docs.create ("nodeMiddle.xml");
    middle->set ("title", "other");
    log.clear();
    aLeaf->copyFrom (*middle, true, nullptr);
    EXPECT_EQ (log.count ("ATTEMPTING TO SET MISSING PROPERTY title"), 1);
}


TEST (ModelNodes, NormalisedPositionsOfAnUnlimitedIntegerSaturate)
{
    ModelDocuments docs;
    docs.add ("nodeWide.xml", R"(<modelDefinition class="model"><properties><intProperty id="wide"/></properties></modelDefinition>)");
    auto node = docs.create ("nodeWide.xml");

    // Position 1 is 2^63 as a double, one past the largest 64-bit integer: it saturates.
    const std::pair<double, juce::int64> cases[] = {
        { 1.0, std::numeric_limits<juce::int64>::max() },
        { 0.0, std::numeric_limits<juce::int64>::min() },
        { 1.5, std::numeric_limits<juce::int64>::max() },
        { 0.5, 0 },
        { -0.5, std::numeric_limits<juce::int64>::min() },
    }; // each a change, so that every write reports one
    for (const auto& [position, expected] : cases)
    {
        EXPECT_TRUE (node->setNormalised ("wide", nullptr, position)) << position;
        EXPECT_TRUE (node->get ("wide").isInt64()) << position;
        EXPECT_EQ (node->get<juce::int64> ("wide"), expected) << position;
    }
}
TEST (ModelNodes, GesturesNestAndSubModelsOutliveTheirParent)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto root = docs.create ("nodeRoot.xml");
    auto leaf = root->findSubModel ("middle/leaf");

    CallLog log;
    auto* handle = leaf->addGestureObserver ("gain", [&] (ModelNode&) { log.calls.add ("begin"); }, [&] (ModelNode&) { log.calls.add ("end"); });
    ASSERT_NE (handle, nullptr);
    leaf->beginGesture ("gain");
    leaf->beginGesture ("gain");
    leaf->endGesture ("gain");
    leaf->endGesture ("gain");
    EXPECT_EQ (log.joined(), "begin end");
    leaf->removeGestureObserver (handle);
    leaf->beginGesture ("gain");
    leaf->endGesture ("gain");
    EXPECT_EQ (log.joined(), "begin end");

    // The leaf, still shared here, lives on as a root of its own.
    std::weak_ptr<ModelNode> watchRoot = root;
    root.reset();
    EXPECT_TRUE (watchRoot.expired());
    EXPECT_EQ (leaf->getParent(), nullptr);
    EXPECT_EQ (leaf->getRoot(), leaf);
    EXPECT_EQ (leaf->getPath(), "/");
}

TEST (ModelNodes, WhileATreeGoesEachNodeBelowAGoingOneHasTheRootOfItsOwnSubtree)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    docs.add ("nodeTop.xml", R"(<modelDefinition class="model">
              <submodels><submodel id="inner" definition="nodeRoot.xml"/></submodels></modelDefinition>)");
    auto top = docs.create ("nodeTop.xml");
    ASSERT_NE (top, nullptr);
    auto* inner = top->getSubModel ("inner").get();
    auto* middle = inner->getSubModel ("middle").get();
    auto* leaf = middle->getSubModel ("leaf").get();
    auto x = inner->getSubModel ("x"); // held here, so it outlives the tree

    // An item that joined its collection before the collection joined the tree.
    auto list = std::make_shared<TestCollection> (docs.factory().loadDefinition ("nodeLeaf.xml", true));
    list->items.push_back (docs.create ("nodeMiddle.xml"));
    list->items.back()->setParent (list.get());
    leaf->subModels["items"] = list;
    list->setName ("items");
    list->setParent (leaf);
    auto* itemLeaf = list->items[0]->getSubModel ("leaf").get();

    const std::pair<const char*, ModelNode*> names[] = { { "top", top.get() }, { "inner", inner }, { "middle", middle },
                                                         { "leaf", leaf },     { "x", x.get() },    { "items", list.get() },
                                                         { "itemLeaf", itemLeaf } };
    list.reset();
    auto nameOf = [&names] (ModelNode* node)
    {
        for (auto& [name, named] : names)
            if (named == node)
                return juce::String (name);
        return juce::String ("?");
    };

    CallLog log;
    auto watch = [&] (ModelNode& going, const juce::String& goingName, std::vector<ModelNode*> below)
    {
        going.observable->addDestroyObserver (ModelObserverSpec ([&log, &nameOf, goingName, below]
        {
            juce::StringArray seen;
            for (auto* node : below)
                seen.add (nameOf (node) + " in " + nameOf (node->getRoot().get()) + " at " + node->getPath()
                          + (node->findSubModel ("/") == node->getRoot() ? "" : " (other root by path)"));
            log.calls.add (goingName + ": " + seen.joinIntoString (", "));
        }), 0);
    };
    watch (*top, "top", { inner, middle, leaf, itemLeaf });
    watch (*inner, "inner", { middle, leaf, x.get(), itemLeaf });
    watch (*middle, "middle", { leaf, itemLeaf });
    watch (*leaf, "leaf", { itemLeaf });

    top.reset();
    EXPECT_EQ (log.calls.joinIntoString (" | "),
               "top: inner in inner at /, middle in inner at /middle, leaf in inner at /middle/leaf, itemLeaf in items at //leaf | "
               "inner: middle in middle at /, leaf in middle at /leaf, x in x at /, itemLeaf in items at //leaf | "
               "middle: leaf in leaf at /, itemLeaf in items at //leaf | "
               "leaf: itemLeaf in items at //leaf");
    EXPECT_EQ (x->getParent(), nullptr);
    EXPECT_EQ (x->getRoot(), x);
}

TEST (ModelNodes, TheVLangLayerPlugsInThroughTwoSeams)
{
    ModelDocuments docs;
    docs.add ("nodeBehaving.xml", R"(<modelDefinition class="model">
          <properties><intProperty id="level" default="3"/></properties>
          <submodels><submodel id="inner" definition="nodeBehavingInner.xml"/></submodels>
          <behaviours><behaviour id="copy">${inner:level} = ${level};</behaviour></behaviours>
        </modelDefinition>)")
        .add ("nodeBehavingInner.xml", R"(<modelDefinition class="model">
          <properties><intProperty id="level"/></properties>
          <behaviours><behaviour id="innerRule" code="x = 1;"/></behaviours>
        </modelDefinition>)");

    // Stand-ins for the VLang layer's own, put back afterwards.
    const auto installedMaker = ModelNode::getEnvironmentMaker();
    const auto installedStarter = ModelNode::getBehaviourStarter();

    CallLog log;
    ModelNode::setEnvironmentMaker ([&] (ModelNode&) { log.calls.add ("environment"); return nullptr; });
    ModelNode::setBehaviourStarter ([&] (ModelNode& node, const BehaviourDefinition& behaviour)
    {
        log.calls.add (behaviour.id + "@" + node.getPath() + ":" + behaviour.code);
        return nullptr;
    });
    auto node = docs.create ("nodeBehaving.xml");
    // The environment is made on first use, once.
    if (node != nullptr)
    {
        node->getEnvironment();
        node->getEnvironment();
    }
    ModelNode::setEnvironmentMaker (installedMaker);
    ModelNode::setBehaviourStarter (installedStarter);

    ASSERT_NE (node, nullptr);
    // Sub-models are built, and their behaviours started, before the node's own initialise;
    // the inner node is not attached yet when it starts, so its path is its own.
    EXPECT_EQ (log.joined(), "innerRule@/:x = 1; copy@/:${inner:level} = ${level}; environment");
    EXPECT_EQ (node->behaviours.count ("copy"), 1u);
}

TEST (ModelNodes, WithTheVLangBindingEveryNodeHasAnEnvironmentAttachedToIt)
{
    velmo::mvc::vlang::installModelVLangBinding();
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto root = docs.create ("nodeRoot.xml");
    ASSERT_NE (root, nullptr);

    auto* environment = root->getEnvironment();
    ASSERT_NE (environment, nullptr);
    EXPECT_EQ (environment->attachedModel, root.get());
    ASSERT_TRUE (environment->propertyLookup);
    auto resolved = environment->propertyLookup ("middle/leaf:level");
    ASSERT_TRUE (resolved.has_value());
    EXPECT_EQ (resolved->node, root->findSubModel ("middle/leaf"));
    EXPECT_FALSE (environment->propertyLookup ("nothing").has_value());
}

TEST (ModelNodes, ANameReadFromTextFindsTheSlotOfTheTextItHoldsNow)
{
    // Look-ups by text remember the slot found for a text's address: text rewritten in place,
    // or another table, must not be answered from what an earlier look-up found there.
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto leaf = docs.create ("nodeLeaf.xml");
    ASSERT_NE (leaf, nullptr);

    auto other = std::make_shared<ModelDefinition>();
    other->setPropertyDefinition ("flag", PropertyTypeInt64::createDefinition (1, 0, 9));
    other->setPropertyDefinition ("gain", PropertyTypeInt64::createDefinition (2, 0, 9));
    auto reordered = std::make_shared<ModelNode> (other);

    char text[16] = {};
    const struct
    {
        const char* name;
        int slotInLeaf;
        int slotInOther;
    } cases[] = { { "gain", 1, 1 }, { "level", 0, PropertySlots::notFound }, { "gain", 1, 1 },
                  { "flag", 2, 0 }, { "nothing", PropertySlots::notFound, PropertySlots::notFound }, { "gain", 1, 1 } };
    for (const auto& c : cases)
    {
        std::strcpy (text, c.name);
        EXPECT_EQ (leaf->propertyInfos.findSlot (static_cast<const char*> (text)), c.slotInLeaf) << c.name;
        EXPECT_EQ (reordered->propertyInfos.findSlot (static_cast<const char*> (text)), c.slotInOther) << c.name;
        const juce::String asString (text);
        EXPECT_EQ (leaf->getPropertySlot (asString), c.slotInLeaf) << c.name;
        EXPECT_EQ (leaf->propertyInfos.findSlot (static_cast<const char*> (text)), c.slotInLeaf) << c.name;
    }
}

TEST (ModelNodes, PropertiesSitInSlotsInTheOrderTheirDefinitionDeclaresThem)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto first = docs.create ("nodeLeaf.xml");
    auto second = docs.create ("nodeLeaf.xml");

    EXPECT_EQ (first->getPropertyNames(), juce::StringArray ({ "level", "gain", "flag", "any", "computed" }));
    // One slot table for every node of the definition: a slot found once serves them all.
    const auto slot = first->getPropertySlot (juce::Identifier ("gain"));
    ASSERT_EQ (slot, 1);
    EXPECT_EQ (second->getPropertySlot (juce::String ("gain")), slot);
    EXPECT_EQ (second->getPropertyInfoAt (slot), second->getPropertyInfo ("gain"));
    EXPECT_EQ (first->getPropertySlot (juce::Identifier ("nothing")), PropertySlots::notFound);
    EXPECT_EQ (first->getPropertyInfoAt (PropertySlots::notFound), nullptr);
    EXPECT_EQ (first->getPropertyInfoAt (99), nullptr);
    EXPECT_EQ (first->getPropertyInfoAt (first->getPropertySlot (juce::Identifier ("computed"))), nullptr); // declared without a definition
    EXPECT_EQ (first->getPropertyInfo ("gain")->getName(), "gain");

    // A definition that gains a property later: nodes made afterwards have it, earlier ones keep theirs.
    auto definition = std::make_shared<ModelDefinition>();
    definition->setPropertyDefinition ("a", PropertyTypeInt64::createDefinition (1, 0, 9));
    auto before = std::make_shared<ModelNode> (definition);
    definition->setPropertyDefinition ("b", PropertyTypeInt64::createDefinition (2, 0, 9));
    definition->setPropertyDefinition ("a", PropertyTypeInt64::createDefinition (3, 0, 9)); // keeps its place
    auto after = std::make_shared<ModelNode> (definition);
    EXPECT_EQ (before->getPropertyNames(), juce::StringArray ("a"));
    EXPECT_EQ (before->get<int> ("a"), 1);
    EXPECT_EQ (after->getPropertyNames(), juce::StringArray ({ "a", "b" }));
    EXPECT_EQ (after->get<int> ("a"), 3);
    EXPECT_TRUE (before->set ("a", 4));
    EXPECT_EQ (before->get<int> ("a"), 4);
}

TEST (ModelNodes, SideRecordsAndObserversAreMadeOnlyForWhatUsesThem)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    auto leaf = docs.create ("nodeLeaf.xml");
    auto* level = leaf->getPropertyInfo ("level");

    // Written at once and through a transaction: nothing is left beside the values.
    EXPECT_TRUE (leaf->set ("level", 7));
    ModelTransaction transaction;
    leaf->set ("level", 8, &transaction);
    leaf->set ("level", 9, &transaction);
    transaction.perform();
    EXPECT_EQ (leaf->get<int> ("level"), 9);
    EXPECT_EQ ((int) level->previousValue, 8);
    EXPECT_EQ (level->extras, nullptr);
    EXPECT_EQ (leaf->observable.getIfMade(), nullptr) << "nobody observes it";

    // A gesture keeps a record while it lasts; an observer makes the observable, which then tells.
    int begun = 0, changes = 0;
    auto* handle = leaf->addGestureObserver ("level", [&begun] (ModelNode&) { ++begun; }, {});
    leaf->beginGesture ("level");
    leaf->endGesture ("level");
    EXPECT_EQ (begun, 1);
    leaf->removeGestureObserver (handle);
    EXPECT_EQ (level->extras, nullptr);

    leaf->addObserver (ModelObserverSpec ("level", ModelObserverSpec::didChangeLate, [&changes] { ++changes; }));
    EXPECT_NE (leaf->observable.getIfMade(), nullptr);
    leaf->set ("level", 2);
    EXPECT_EQ (changes, 1);

    // A commit hook that replaces itself while it runs is safe, and takes effect on the next commit.
    std::vector<int> seen;
    level->onCommit = [&seen, level] (const juce::var& value) {
        seen.push_back ((int) value);
        level->onCommit = [&seen] (const juce::var& next) { seen.push_back (100 + (int) next); };
    };
    leaf->set ("level", 3);
    leaf->set ("level", 4);
    EXPECT_EQ (seen, (std::vector<int> { 3, 104 }));
    level->onCommit = nullptr;
    EXPECT_EQ (level->extras, nullptr);
}

TEST (ModelNodes, ANodeMakesItsSideRecordOnlyForWhatUsesIt)
{
    ModelDocuments docs;
    addTreeDocuments (docs);

    // A leaf that is written, read and asked about its sub-models and behaviours keeps none.
    auto leaf = docs.create ("nodeLeaf.xml");
    EXPECT_TRUE (leaf->subModels.empty());
    EXPECT_EQ (leaf->subModels.find ("nothing"), leaf->subModels.end());
    EXPECT_EQ (leaf->behaviours.count ("nothing"), 0u);
    EXPECT_TRUE (leaf->transactionObservers.empty());
    EXPECT_TRUE (leaf->set ("level", 7));
    ModelTransaction transaction;
    leaf->set ("gain", 0.25, &transaction);
    transaction.perform();
    EXPECT_EQ (leaf->getNodeExtrasIfMade(), nullptr);

    // Sub-models, transaction observers and observers each make it, and read as before.
    auto root = docs.create ("nodeRoot.xml");
    ASSERT_NE (root->getNodeExtrasIfMade(), nullptr);
    EXPECT_EQ (root->subModels.size(), 2u);
    EXPECT_EQ (root->findSubModel ("middle/leaf")->getPath(), "/middle/leaf");
    int begun = 0;
    auto observer = std::make_shared<ModelNode::TransactionObserver>();
    observer->onBegin = [&begun] { ++begun; };
    leaf->addTransactionObserver (observer);
    ASSERT_NE (leaf->getNodeExtrasIfMade(), nullptr);
    leaf->set ("level", 8);
    EXPECT_EQ (begun, 1);
    leaf->removeTransactionObserver (observer);
    leaf->set ("level", 9);
    EXPECT_EQ (begun, 1);
    EXPECT_TRUE (leaf->transactionObservers.empty());

    // Two properties holding side records at once (a gesture on one while the other is
    // written) each keep their own, and both are dropped afterwards.
    int gestures = 0;
    auto* level = leaf->getPropertyInfo ("level");
    auto* gain = leaf->getPropertyInfo ("gain");
    auto* handle = leaf->addGestureObserver ("level", [&gestures] (ModelNode&) { ++gestures; }, [&gestures] (ModelNode&) { ++gestures; });
    leaf->beginGesture ("level");
    gain->onCommit = [&gestures] (const juce::var&) { gestures += 10; };
    EXPECT_NE (level->extras, nullptr);
    EXPECT_NE (gain->extras, nullptr);
    EXPECT_NE (level->extras.get(), gain->extras.get());
    EXPECT_TRUE (leaf->set ("gain", 0.75));
    leaf->endGesture ("level");
    EXPECT_EQ (gestures, 12);
    leaf->removeGestureObserver (handle);
    gain->onCommit = nullptr;
    EXPECT_EQ (level->extras, nullptr);
    EXPECT_EQ (gain->extras, nullptr);
    EXPECT_EQ ((double) leaf->get ("gain"), 0.75);
}

TEST (ModelNodes, AWriteNobodyHearsLeavesWhatItsTransactionWould)
{
    ModelDocuments docs;
    addTreeDocuments (docs);

    // Two equal trees: in the second, a transaction observer on the root means every write
    // runs its transaction; in the first, a write that tells nobody is committed in place.
    auto quietRoot = docs.create ("nodeRoot.xml");
    auto heardRoot = docs.create ("nodeRoot.xml");
    int begun = 0, ended = 0;
    auto observer = std::make_shared<ModelNode::TransactionObserver>();
    observer->onBegin = [&begun] { ++begun; };
    observer->onEnd = [&ended] { ++ended; };
    heardRoot->addTransactionObserver (observer);

    auto quiet = quietRoot->findSubModel ("middle/leaf");
    auto heard = heardRoot->findSubModel ("middle/leaf");
    ASSERT_NE (quiet, nullptr);
    ASSERT_NE (heard, nullptr);

    struct Write
    {
        const char* property;
        juce::var value;
    };
    const Write writes[] = { { "level", 7 }, { "level", 7 }, { "level", "3" }, { "flag", false }, { "flag", true },
                             { "gain", 2.0 }, { "any", 1.0 }, { "any", 1 }, { "any", 1 } };
    int expectedBegun = 0;
    for (const auto& write : writes)
    {
        SCOPED_TRACE (juce::String (write.property) + " = " + write.value.toString());
        auto quietValue = write.value;
        auto heardValue = write.value;
        const bool heardChanged = heard->set (write.property, heardValue);
        EXPECT_EQ (quiet->set (write.property, quietValue), heardChanged);
        expectedBegun += heardChanged && ! (juce::String (write.property) == "flag" && (bool) write.value == false) ? 1 : 0;

        const auto* q = quiet->getPropertyInfo (write.property);
        const auto* h = heard->getPropertyInfo (write.property);
        EXPECT_TRUE (isSameValue (q->value, h->value));
        EXPECT_TRUE (isSameValue (q->previousValue, h->previousValue));
        EXPECT_FALSE (q->willChangeNotified || q->didChangeNotified);
        EXPECT_EQ (q->extras, nullptr);
        for (auto* node = quiet.get(); node != nullptr; node = node->getParent())
            EXPECT_FALSE (node->transactionBeginPending || node->transactionEndPending);
    }
    // The forced write of an unchanged "flag" counts as made but begins no transaction.
    EXPECT_EQ (begun, expectedBegun);
    EXPECT_EQ (ended, begun);
    EXPECT_TRUE (quietRoot->transactionObservers.empty());

    // Once someone listens, the write is told as before.
    int told = 0;
    quiet->addObserver ({ juce::StringArray { "level" }, ModelObserverSpec::didChangeImmediate, [&told] { ++told; } });
    EXPECT_TRUE (quiet->set ("level", 1));
    EXPECT_EQ (told, 1);
    EXPECT_EQ (quiet->get<int> ("level"), 1);

    // A write made while an outer transaction is being told leaves the flags as nested
    // transactions do: all clear once the outer one is over.
    auto other = quietRoot->getSubModel ("x");
    ASSERT_NE (other, nullptr);
    quietRoot->addObserver ({ juce::StringArray { "count" }, ModelObserverSpec::willChangeImmediate,
                              [&other] { other->set ("level", 9); } });
    EXPECT_TRUE (quietRoot->set ("count", 4));
    EXPECT_EQ (other->get<int> ("level"), 9);
    for (auto* node : { quietRoot.get(), other.get() })
        EXPECT_FALSE (node->transactionBeginPending || node->transactionEndPending);

    // A node not owned by a shared pointer cannot be written, as before.
    ModelNode loose (docs.factory().loadDefinition ("nodeLeaf.xml", true));
    EXPECT_THROW (loose.set ("level", 2), std::bad_weak_ptr);
}

namespace
{
/** A node whose quiet writes the test can make, as a builder of its kind makes them. */
class QuietlyWrittenNode : public ModelNode
{
public:
    using ModelNode::ModelNode;
    using ModelNode::setAtSlot;
    using ModelNode::setQuietlyAtSlot;
    using ModelNode::writesAllQuietly;
};
} // namespace

TEST (ModelNodes, AQuietWriteAtASlotLeavesWhatSetLeaves)
{
    ModelDocuments docs;
    addTreeDocuments (docs);
    const auto definition = docs.factory().loadDefinition ("nodeLeaf.xml", true);
    auto quiet = std::make_shared<QuietlyWrittenNode> (definition);
    auto written = std::make_shared<QuietlyWrittenNode> (definition);
    ASSERT_TRUE (quiet->writesAllQuietly());

    struct Write
    {
        const char* property;
        juce::var value;
    };
    // Coerced, clamped, unchanged, forced ("flag" fires always) and typed writes.
    const Write writes[] = { { "level", 7 }, { "level", 7 }, { "level", "3" }, { "level", 40 }, { "flag", false },
                             { "flag", true }, { "gain", 2.0 }, { "gain", 0.25 }, { "any", 1.0 }, { "any", 1 }, { "any", 1 } };
    for (const auto& write : writes)
    {
        SCOPED_TRACE (juce::String (write.property) + " = " + write.value.toString());
        auto quietValue = write.value;
        auto setValue = write.value;
        EXPECT_EQ (quiet->setQuietlyAtSlot (quiet->getPropertySlot (juce::String (write.property)), quietValue),
                   written->set (write.property, setValue));
        EXPECT_TRUE (isSameValue (quietValue, setValue)) << "the caller's value is coerced alike";

        const auto* q = quiet->getPropertyInfo (write.property);
        const auto* s = written->getPropertyInfo (write.property);
        EXPECT_TRUE (isSameValue (q->value, s->value));
        EXPECT_TRUE (isSameValue (q->previousValue, s->previousValue));
        EXPECT_FALSE (q->willChangeNotified || q->didChangeNotified);
        EXPECT_FALSE (quiet->transactionBeginPending || quiet->transactionEndPending);
        EXPECT_TRUE (quiet->writesAllQuietly());
    }
    // Slots outside the node's write nothing and read nothing outside its records.
    for (const int slot : { PropertySlots::notFound, quiet->propertyInfos.size(), 1 << 20 })
    {
        juce::var nothing;
        EXPECT_FALSE (quiet->setQuietlyAtSlot (slot, nothing)) << slot;
        EXPECT_FALSE (quiet->setAtSlot (slot, nothing, nullptr)) << slot;
    }

    // A node someone may hear, or that is not owned, is not one to write quietly.
    auto observed = std::make_shared<QuietlyWrittenNode> (definition);
    observed->addObserver ({ juce::StringArray { "level" }, ModelObserverSpec::didChangeImmediate, [] {} });
    EXPECT_FALSE (observed->writesAllQuietly());

    auto root = docs.create ("nodeRoot.xml");
    auto child = std::make_shared<QuietlyWrittenNode> (definition);
    child->setParent (root.get());
    EXPECT_TRUE (child->writesAllQuietly());
    root->addTransactionObserver (std::make_shared<ModelNode::TransactionObserver>());
    EXPECT_FALSE (child->writesAllQuietly());

    auto marked = std::make_shared<QuietlyWrittenNode> (definition);
    marked->transactionEndPending = true;
    EXPECT_FALSE (marked->writesAllQuietly());

    QuietlyWrittenNode loose (definition);
    EXPECT_FALSE (loose.writesAllQuietly());
}

TEST (ModelNodes, AWriteHeardOnlyAfterItsCommitIsToldAsItsTransactionTellsIt)
{
    ModelDocuments docs;
    addTreeDocuments (docs);

    // Two equal trees whose leaves are observed only after a change: in the second, a
    // transaction observer on the root makes every write run its transaction; in the first,
    // nobody is told before the commit, so the write is committed without one. What each
    // observer hears, and what it reads, must be the same in both.
    struct Side
    {
        std::shared_ptr<ModelNode> root, leaf;
        juce::StringArray heard;
        bool nestedDone = false, addedDone = false;
    };
    Side direct, transacted;
    for (auto* side : { &direct, &transacted })
    {
        side->root = docs.create ("nodeRoot.xml");
        side->leaf = side->root->findSubModel ("middle/leaf");
        ASSERT_NE (side->leaf, nullptr);
        auto* leaf = side->leaf.get();
        auto note = [side, leaf] (const char* what)
        {
            const auto* info = leaf->getPropertyInfo ("level");
            side->heard.add (juce::String (what) + " " + info->value.toString() + " after " + info->previousValue.toString()
                             + " gain " + leaf->get ("gain").toString());
        };
        leaf->addObserver ({ juce::StringArray { "level" }, ModelObserverSpec::didChangeImmediate, [side, leaf, note]
        {
            note ("immediate");
            // A write of the same property while the first is told, once.
            if (! std::exchange (side->nestedDone, true))
                leaf->set ("level", 8);
        } });
        leaf->addObserver ({ juce::StringArray { "level" }, ModelObserverSpec::didChange, [side, leaf, note]
        {
            note ("did");
            // An observer added while a change is told, once.
            if (! std::exchange (side->addedDone, true))
                leaf->addObserver ({ juce::StringArray { "level" }, ModelObserverSpec::didChangeLate, [note] { note ("added late"); } });
        } });
        leaf->addObserver ({ juce::StringArray { "level", "gain" }, ModelObserverSpec::didChangeLate, [leaf, note]
        {
            note ("late");
            leaf->set ("gain", 0.25); // another property, written from the last observer
        } });
        leaf->getPropertyInfo ("gain")->value = 0.5;
    }
    int begun = 0;
    auto observer = std::make_shared<ModelNode::TransactionObserver>();
    observer->onBegin = [&begun] { ++begun; };
    transacted.root->addTransactionObserver (observer);

    const juce::var writes[] = { 3, 3, 7, 2, "4" };
    for (const auto& write : writes)
    {
        SCOPED_TRACE ("level = " + write.toString());
        auto directValue = write;
        auto transactedValue = write;
        EXPECT_EQ (direct.leaf->set ("level", directValue), transacted.leaf->set ("level", transactedValue));
        EXPECT_EQ (direct.heard, transacted.heard);
        for (auto* side : { &direct, &transacted })
        {
            const auto* info = side->leaf->getPropertyInfo ("level");
            EXPECT_FALSE (info->willChangeNotified || info->didChangeNotified);
            EXPECT_EQ (info->extras, nullptr);
            for (auto* node = side->leaf.get(); node != nullptr; node = node->getParent())
                EXPECT_FALSE (node->transactionBeginPending || node->transactionEndPending);
        }
        EXPECT_TRUE (isSameValue (direct.leaf->getPropertyInfo ("level")->previousValue,
                                  transacted.leaf->getPropertyInfo ("level")->previousValue));
    }
    EXPECT_GT (begun, 0);
    EXPECT_TRUE (direct.heard.contains ("added late 8 after 3 gain 0.25"));
    EXPECT_TRUE (direct.root->transactionObservers.empty());
}
