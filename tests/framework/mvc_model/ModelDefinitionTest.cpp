/*
 * Checks how model definitions are read from XML documents and turned into nodes. The tests
 * register small documents, load them through the factory and look at the definition, the nodes
 * made from it and the lines logged on the way. They cover inheritance between documents, who wins
 * when something is declared twice, copies for customised sub-models, tags and behaviours, and bad
 * or cyclic documents. The last two check that a kind keeps its first creators and that several
 * threads can load and create at once.
 */
#include "ModelTestSupport.h"

#include "velmo_mvc/mvc/model/ModelKinds.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace velmo::mvc;
using malvor::test::countContaining;
using malvor::test::LogCapture;
using malvor::test::ModelDocuments;

namespace
{
// Declares type as a virtual property, which gives nodes the property without a definition behind
// it.
const char* baseActionXml = R"(<modelDefinition class="model">
  <properties>
    <virtualProperty id="type"/>
    <stringProperty id="uuid" default=""/>
    <stringProperty id="description" default=""/>
    <timeProperty id="creationTime"/>
  </properties>
</modelDefinition>)";

// Names a document instead of a kind as its class and so inherits from it; its own type replaces
// the virtual one.
const char* propertyChangeActionXml = R"(<modelDefinition class="defBaseAction.xml">
  <properties>
    <stringProperty id="type" default="propertyChange"/>
    <varProperty id="oldValue"/>
    <varProperty id="newValue"/>
  </properties>
</modelDefinition>)";
} // namespace

TEST (ModelDefinitions, InheritanceTakesTheBaseKindAndPropertiesAndReplacesDeclarations)
{
    ModelDocuments docs;
    docs.add ("defBaseAction.xml", baseActionXml).add ("defPropertyChangeAction.xml", propertyChangeActionXml);

    auto definition = docs.factory().loadDefinition ("defPropertyChangeAction.xml", true);
    ASSERT_NE (definition, nullptr);
    // The kind is passed down from the base document, while the name stays that of the document
    // asked for.
    EXPECT_EQ (definition->classKey.toString(), "model");
    EXPECT_EQ (definition->name, "defPropertyChangeAction.xml");
    // Four from the base and three of its own, less one because type is declared in both.
    EXPECT_EQ (definition->properties.size(), 6u);
    for (auto name : { "type", "uuid", "description", "creationTime", "oldValue", "newValue" })
        EXPECT_NE (definition->getPropertyDefinition (name), nullptr) << name;
    EXPECT_EQ (definition->getPropertyDefinition ("type")->getDefaultValue().toString(), "propertyChange");

    // The cache shares one definition; reading without it makes a new one.
    EXPECT_EQ (docs.factory().loadDefinition ("defPropertyChangeAction.xml", true), definition);
    EXPECT_NE (docs.factory().loadDefinition ("defPropertyChangeAction.xml", false), definition);

    // Starts after the loading above, so the counts cover the making and use of the nodes.
    LogCapture log;
    auto derivedNode = docs.create ("defPropertyChangeAction.xml");
    ASSERT_NE (derivedNode, nullptr);
    EXPECT_EQ (derivedNode->getPropertyNames().size(), 6);
    EXPECT_EQ (derivedNode->get ("type").toString(), "propertyChange");
    EXPECT_EQ (countContaining (log.lines(), "MISSING DEFINITION FOR PROPERTY"), 0);

    auto baseNode = docs.create ("defBaseAction.xml");
    ASSERT_NE (baseNode, nullptr);
    // The node has the property, yet there is no definition to hand out, and exactly one log line
    // says so.
    EXPECT_TRUE (baseNode->hasProperty ("type"));
    EXPECT_EQ (baseNode->getPropertyDefinition ("type"), nullptr);
    EXPECT_EQ (log.count ("MISSING DEFINITION FOR PROPERTY type"), 1);
}

// A property marked final keeps the base's value, 3 and not 30, while an unmarked one takes the
// derived value, 40 instead of 4. Sub-models follow another rule: the entry that came first stays,
// without needing a mark.
TEST (ModelDefinitions, FinalPropertiesAndFirstSubModelDeclarationsWin)
{
    ModelDocuments docs;
    docs.add ("defFinalLeafA.xml", R"(<modelDefinition class="model"><properties><intProperty id="a" default="1"/></properties></modelDefinition>)")
        .add ("defFinalLeafB.xml", R"(<modelDefinition class="model"><properties><intProperty id="b" default="2"/></properties></modelDefinition>)")
        .add ("defFinalBase.xml", R"(<modelDefinition class="model">
            <properties><intProperty id="level" default="3" final="true"/><intProperty id="open" default="4"/></properties>
            <submodels><submodel id="child" definition="defFinalLeafA.xml"/></submodels>
          </modelDefinition>)")
        .add ("defFinalDerived.xml", R"(<modelDefinition class="defFinalBase.xml">
            <properties><intProperty id="level" default="30"/><intProperty id="open" default="40"/></properties>
            <properties><intProperty id="ignored"/></properties>
            <submodels><submodel id="child" definition="defFinalLeafB.xml"/></submodels>
          </modelDefinition>)");

    LogCapture log;
    auto definition = docs.factory().loadDefinition ("defFinalDerived.xml", true);
    ASSERT_NE (definition, nullptr);
    EXPECT_EQ (definition->getPropertyDefinition ("level")->getDefaultValue().toString(), "3");
    EXPECT_EQ (definition->getPropertyDefinition ("open")->getDefaultValue().toString(), "40");
    EXPECT_FALSE (definition->hasProperty ("ignored")); // only the first "properties" child is read
    EXPECT_EQ (log.count ("MODEL DEF defFinalDerived.xml IS ATTEMPTING TO OVERRIDE level WHICH WAS EXPLICITLY MARKED FINAL"), 1);

    ASSERT_EQ (definition->submodels.count ("child"), 1u);
    // The base's entry already holds the id, so leaf B of the derived document is passed over.
    EXPECT_EQ (definition->submodels.at ("child")->name, "defFinalLeafA.xml");
}

TEST (ModelDefinitions, CustomisedSubModelEntriesGetTheirOwnCopies)
{
    ModelDocuments docs;
    // The same knob is used three times, with initial values, with initial values and a label
    // prefix, and unchanged, so one panel shows which entries get a copy.
    docs.add ("defKnob.xml", R"(<modelDefinition class="model"><properties>
            <doubleProperty id="gain" default="0.5" min="0" max="1"/>
            <stringProperty id="caption" label="Level"/>
          </properties></modelDefinition>)")
        .add ("defKnobPanel.xml", R"(<modelDefinition class="model"><submodels>
            <submodel id="left" definition="defKnob.xml"><initialValues gain="0.25"/></submodel>
            <submodel id="right" definition="defKnob.xml" labelPrefix="Right"><initialValues gain="0.75"/></submodel>
            <submodel id="plain" definition="defKnob.xml"/>
          </submodels></modelDefinition>)");

    auto panel = docs.create ("defKnobPanel.xml");
    ASSERT_NE (panel, nullptr);
    auto cached = docs.factory().loadDefinition ("defKnob.xml", true);

    EXPECT_DOUBLE_EQ ((double) panel->getSubModel ("left")->get ("gain"), 0.25);
    EXPECT_DOUBLE_EQ ((double) panel->getSubModel ("right")->get ("gain"), 0.75);
    EXPECT_DOUBLE_EQ ((double) panel->getSubModel ("plain")->get ("gain"), 0.5);
    // An entry without changes shares the cached definition; the two with initial values must each
    // have a copy, or their gains would overwrite one another.
    EXPECT_EQ (panel->getSubModel ("plain")->definition, cached);
    EXPECT_NE (panel->getSubModel ("left")->definition, cached);
    EXPECT_NE (panel->getSubModel ("left")->definition, panel->getSubModel ("right")->definition);

    auto rightDefinition = panel->getSubModel ("right")->definition;
    EXPECT_EQ (rightDefinition->getPropertyDefinition ("caption")->getAttribute ("label").toString(), "Right Level");
    // gain has no label of its own, so the prefix and its space are all that is left.
    EXPECT_EQ (rightDefinition->getPropertyDefinition ("gain")->getAttribute ("label").toString(), "Right ");
    // The prefix must not reach the cached definition, or other users of defKnob.xml would show it
    // too.
    EXPECT_EQ (cached->getPropertyDefinition ("caption")->getAttribute ("label").toString(), "Level");
}

// Tags and the lock on the root element pass down to a property that declares none. An empty tags
// attribute counts as a declaration, so ownTags ends up without them.
TEST (ModelDefinitions, BehavioursTagsAndLocks)
{
    ModelDocuments docs;
    docs.add ("defTagged.xml", R"(<modelDefinition class="model" tags="preset, scene" lockedToProperty="locked">
          <properties>
            <boolProperty id="plain"/>
            <boolProperty id="ownTags" tags=""/>
          </properties>
          <behaviours>
            <behaviour code="a = 1;"/>
            <behaviour code="b = 2;"/>
            <behaviour id="twice" code="first();"/>
            <behaviour id="twice" code="second();"/>
            <behaviour id="text" code="ignored();">fromText();</behaviour>
          </behaviours>
        </modelDefinition>)");

    auto definition = docs.factory().loadDefinition ("defTagged.xml", false);
    ASSERT_NE (definition, nullptr);
    // count gives 0 or 1 for each name, so a sum of 2 means that "preset, scene" was split in two
    // and freed of its space.
    EXPECT_EQ (definition->tags.count ("preset") + definition->tags.count ("scene"), 2u);
    EXPECT_TRUE (definition->getPropertyDefinition ("plain")->hasTag ("scene"));
    EXPECT_FALSE (definition->getPropertyDefinition ("ownTags")->hasTag ("scene"));
    EXPECT_EQ (definition->getPropertyDefinition ("plain")->getAttribute ("lockedToProperty").toString(), "locked");

    // Five entries give four behaviours, because the second "twice" replaces the first: the later
    // one wins here, unlike with sub-models.
    ASSERT_EQ (definition->behaviours.size(), 4u);
    EXPECT_EQ (definition->behaviours.at ("twice")->code, "second();");
    // Text inside the element takes precedence over the code attribute.
    EXPECT_EQ (definition->behaviours.at ("text")->code, "fromText();");
    // Counts the two behaviours declared without an id, which are given one of 32 hexadecimal
    // digits that also serves as their key.
    int generated = 0;
    for (auto& [id, behaviour] : definition->behaviours)
    {
        if (id.toString() == "twice" || id.toString() == "text")
            continue;
        ++generated;
        EXPECT_EQ (id.toString().length(), 32);
        EXPECT_TRUE (id.toString().containsOnly ("0123456789abcdef"));
        EXPECT_EQ (behaviour->id, id.toString());
    }
    EXPECT_EQ (generated, 2);
}

// A document that cannot be used gives null, while a bad entry inside a usable document is
// reported and left out and the rest is kept.
TEST (ModelDefinitions, UnreadableDocumentsAndEntriesAreReported)
{
    ModelDocuments docs;
    docs.add ("defWrongRoot.xml", R"(<layout class="model"/>)")
        .add ("defNoClass.xml", R"(<modelDefinition/>)")
        .add ("defSelf.xml", R"(<modelDefinition class="defSelf.xml"/>)")
        .add ("defUnknownKind.xml", R"(<modelDefinition class="noSuchKind"/>)")
        .add ("defBadEntries.xml", R"(<modelDefinition class="model">
            <properties><intProperty default="1"/><noSuchProperty id="x"/><intProperty id="kept"/></properties>
            <submodels><submodel definition="defSelf.xml"/><submodel id="missing" definition="defNowhere.xml"/></submodels>
          </modelDefinition>)");

    struct Case
    {
        const char* name;
        // Null where the failure must pass without a log line containing "MODEL DEF".
        const char* expectedLine;
    };
    const Case cases[] = {
        { "defNowhere.xml", "COULD NOT REGISTER MODEL DEFINITION XML defNowhere.xml" },
        { "defWrongRoot.xml", "COULD NOT REGISTER MODEL DEFINITION XML defWrongRoot.xml" },
        { "defNoClass.xml", "COULD NOT REGISTER MODEL DEFINITION XML defNoClass.xml" },
        { "defSelf.xml", nullptr },
        { "defUnknownKind.xml", nullptr },
    };
    for (auto& c : cases)
    {
        LogCapture log;
        EXPECT_EQ (docs.factory().loadDefinition (c.name, true), nullptr) << c.name;
        EXPECT_EQ (docs.create (c.name), nullptr) << c.name;
        // At least one line is asked for, not exactly one, because the document is tried twice, by
        // loadDefinition and by create. The text searched for in the other branch is also part of
        // the cyclic report, so defSelf.xml must not raise that one either.
        if (c.expectedLine != nullptr)
            EXPECT_GE (log.count (c.expectedLine), 1) << c.name;
        else
            EXPECT_EQ (countContaining (log.lines(), "MODEL DEF"), 0) << c.name;
    }

    LogCapture log;
    auto definition = docs.factory().loadDefinition ("defBadEntries.xml", true);
    ASSERT_NE (definition, nullptr);
    // Of the three properties, the first has no id and the second an unknown type, so just "kept"
    // remains.
    EXPECT_EQ (definition->properties.size(), 1u);
    EXPECT_TRUE (definition->submodels.empty());
    EXPECT_EQ (log.count ("COULD NOT BUILD PROPERTY DEF IN MODEL DEF defBadEntries.xml"), 2);
    EXPECT_EQ (log.count ("MODEL DEFdefBadEntries.xml CONTAINS INVALID SUBMODEL defSelf.xml"), 1);
    EXPECT_EQ (log.count ("FAILED TO CREATE SUBMODEL defNowhere.xml"), 1);
}

// Three ways to loop: sub-models that hold each other, documents that inherit from each other, and
// a model property whose default creates its own holder. The first and the last still give an
// outer model, with the closing link cut. An inheritance loop does not lead to a kind, so there
// the result is null.
TEST (ModelDefinitions, CyclesAreReportedInsteadOfRecursingForever)
{
    ModelDocuments docs;
    docs.add ("defCycleA.xml", R"(<modelDefinition class="model"><properties><intProperty id="a"/></properties>
            <submodels><submodel id="b" definition="defCycleB.xml"/></submodels></modelDefinition>)")
        .add ("defCycleB.xml", R"(<modelDefinition class="model">
            <submodels><submodel id="a" definition="defCycleA.xml"/></submodels></modelDefinition>)")
        .add ("defInheritX.xml", R"(<modelDefinition class="defInheritY.xml"/>)")
        .add ("defInheritY.xml", R"(<modelDefinition class="defInheritX.xml"/>)")
        .add ("defSelfHolder.xml", R"(<modelDefinition class="model">
            <properties><modelProperty id="inner" default="defSelfHolder.xml"/></properties></modelDefinition>)");

    {
        LogCapture log;
        auto node = docs.create ("defCycleA.xml");
        ASSERT_NE (node, nullptr);
        auto b = node->getSubModel ("b");
        ASSERT_NE (b, nullptr);
        EXPECT_EQ (b->getSubModel ("a"), nullptr); // the entry closing the cycle is skipped
        EXPECT_EQ (log.count ("CYCLIC MODEL DEFINITION defCycleA.xml -> defCycleB.xml -> defCycleA.xml"), 1);
        EXPECT_EQ (log.count ("FAILED TO CREATE SUBMODEL defCycleA.xml"), 1);
    }
    {
        LogCapture log;
        EXPECT_EQ (docs.factory().loadDefinition ("defInheritX.xml", true), nullptr);
        EXPECT_EQ (log.count ("CYCLIC MODEL DEFINITION defInheritX.xml -> defInheritY.xml -> defInheritX.xml"), 1);
    }
    {
        LogCapture log;
        // The loop appears when the default of inner is created, not while the definition is read,
        // which is why the expected line speaks of creation.
        auto holder = docs.create ("defSelfHolder.xml");
        ASSERT_NE (holder, nullptr);
        EXPECT_EQ (log.count ("CYCLIC MODEL CREATION defSelfHolder.xml -> defSelfHolder.xml"), 1);
    }
}

// The later creators return null, so if they took the place of the first ones, making a definition
// or a model of this kind would fail.
TEST (ModelDefinitions, RegistrationKeepsTheFirstCreatorsOfAKey)
{
    auto& factory = ModelDocuments::factory();
    EXPECT_TRUE (factory.isRegistered (ModelKindKeys::model));

    // Static, so the lambdas can set it without a capture and it stays valid if the factory keeps
    // them after the test.
    static bool laterCreatorUsed = false;
    factory.registerClass (ModelKindKeys::model,
                           [] (std::shared_ptr<const ModelDefinition>) -> std::shared_ptr<ModelNode> { laterCreatorUsed = true; return {}; },
                           [] () -> std::shared_ptr<ModelDefinition> { laterCreatorUsed = true; return {}; });

    auto definition = factory.createDefinition (ModelKindKeys::model);
    ASSERT_NE (definition, nullptr);
    // Set by hand, because this definition does not come from a document that names its class.
    definition->classKey = ModelKindKeys::model;
    // The conversion to a pointer to const picks the overload that takes a definition, not a
    // document name.
    EXPECT_NE (factory.createModel (std::shared_ptr<const ModelDefinition> (definition)), nullptr);
    EXPECT_FALSE (laterCreatorUsed);
    EXPECT_EQ (factory.createDefinition ("noSuchKind"), nullptr);
}

// The unit's catalogue is built into models on a builder thread while the message thread makes
// models too: first loads of a document from several threads at once neither corrupt the
// factory's cache nor report a cycle where there is none.
TEST (ModelDefinitions, ThreadsLoadingAndCreatingAtOnceGetWholeModels)
{
    ModelDocuments docs;
    constexpr int numDocuments = 40;
    // own is set to the document's number, so a model built from the wrong document shows up as a
    // wrong value.
    for (int i = 0; i < numDocuments; ++i)
        docs.add ("defThreaded" + juce::String (i) + ".xml",
                  R"(<modelDefinition class="defThreadedBase.xml"><properties><intProperty id="own" default=")"
                      + juce::String (i) + R"("/></properties></modelDefinition>)");
    // All documents share this base, so the threads meet on it as well as on the derived ones. It
    // may be added last because nothing is loaded before the threads start.
    docs.add ("defThreadedBase.xml", R"(<modelDefinition class="model"><properties>
                <stringProperty id="label" default="base"/></properties></modelDefinition>)");

    LogCapture log;
    // Atomic, since four threads raise it at the same time.
    std::atomic<int> whole { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&]
        {
            // The threads go through the documents in the same order, so first loads of one
            // document are likely to overlap. They count whole models and leave the checks to the
            // main thread.
            for (int i = 0; i < numDocuments; ++i)
                if (auto node = ModelDocuments::factory().createModel ("defThreaded" + juce::String (i) + ".xml");
                    node != nullptr && (int) node->get ("own") == i && node->get ("label").toString() == "base")
                    ++whole;
        });
    // Joined before the count and the log are read, and before the locals captured by reference go
    // away.
    for (auto& thread : threads)
        thread.join();

    // 4 threads times 40 documents make 160; one null model, wrong number or wrong label leaves
    // the count short.
    EXPECT_EQ (whole.load(), 4 * numDocuments);
    EXPECT_EQ (countContaining (log.lines(), "CYCLIC"), 0);
}
