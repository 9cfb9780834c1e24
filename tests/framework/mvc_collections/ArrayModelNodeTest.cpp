/*
 * Exercises arrays of models whose size is fixed by their definition. Each test registers the same
 * XML documents, creates arrays from them through the factory, and then reads or changes the
 * elements directly or in a ModelTransaction. Changes recorded in a transaction take effect at
 * perform, and undo must bring back the previous values. A call log checks the order in which
 * observers hear of element changes, and the last test covers definitions without usable elements.
 */
#include "CollectionTestSupport.h"

using namespace velmo::mvc;
using malvor::test::CallLog;
using malvor::test::CollectionDocuments;
using malvor::test::LogCapture;

namespace
{
void addArrayDocuments (CollectionDocuments& docs)
{
    docs.add ("colPreset.xml", R"(<modelDefinition class="model"><properties>
                <intProperty id="index" default="-1"/>
                <intProperty id="level" default="0"/>
                <stringProperty id="ports" default="none"/>
              </properties></modelDefinition>)")
        .add ("colGrid.xml", R"(<modelDefinition class="arrayModel" elementDefinition="colPreset.xml" numElements="256" indexProperty="index"/>)")
        .add ("colPorts.xml", R"(<modelDefinition class="arrayModel" elementDefinition="colPreset.xml" numElements="3">
                <arrayElements><arrayElement ports="in0"/><arrayElement ports="input1" level="4"/></arrayElements>
              </modelDefinition>)")
        .add ("colNoElement.xml", R"(<modelDefinition class="arrayModel" numElements="5"/>)")
        .add ("colLostElement.xml", R"(<modelDefinition class="arrayModel" elementDefinition="colNowhere.xml" numElements="3"/>)");
}
} // namespace

// Each element is a separate node that knows its position and points back to the array as its
// parent.
TEST (ArrayModelNodes, AGridOf256CarriesItsIndicesAndParent)
{
    CollectionDocuments docs;
    addArrayDocuments (docs);
    auto grid = CollectionDocuments::create<ArrayModelNode> ("colGrid.xml");
    ASSERT_NE (grid, nullptr);
    EXPECT_EQ (grid->getTypeIdentifier().toString(), "arrayModel");
    ASSERT_EQ (grid->getNumItems(), 256);
    for (int i = 0; i < 256; ++i)
    {
        auto element = grid->getItemUnchecked (i);
        ASSERT_NE (element, nullptr);
        EXPECT_EQ ((int) element->get ("index"), i);
        EXPECT_EQ (element->getParent(), grid.get());
    }
    // Looking up by predicate yields the element node itself, or null when nothing matches.
    EXPECT_EQ (grid->findItem ([] (auto e) { return (int) e->get ("index") == 77; }), grid->getItemUnchecked (77));
    EXPECT_EQ (grid->findItem ([] (auto) { return false; }), nullptr);
    // A bracketed zero-based position addresses an element as a sub-model path, so 255 is the last
    // of 256.
    EXPECT_EQ (grid->findSubModel ("[255]"), grid->getItemUnchecked (255));

    // Elements shared elsewhere outlive the array, detached.
    auto kept = grid->getItemUnchecked (3);
    grid.reset();
    EXPECT_EQ (kept->getParent(), nullptr);
}

// Attributes from arrayElements are applied on top of the element definition's defaults, and a
// deep reset must return to that combination, not to the bare defaults: ports goes back to in0 and
// input1, and to none only for the third element.
TEST (ArrayModelNodes, ElementAttributesAtConstructionAndDeepReset)
{
    CollectionDocuments docs;
    addArrayDocuments (docs);
    auto ports = CollectionDocuments::create<ArrayModelNode> ("colPorts.xml");
    ASSERT_EQ (ports->getNumItems(), 3);
    auto portsText = [&]
    {
        return ports->getItemUnchecked (0)->get ("ports").toString() + " " + ports->getItemUnchecked (1)->get ("ports").toString()
               + " " + ports->getItemUnchecked (2)->get ("ports").toString();
    };
    EXPECT_EQ (portsText(), "in0 input1 none");
    EXPECT_EQ ((int) ports->getItemUnchecked (1)->get ("level"), 4);
    EXPECT_EQ ((int) ports->getItemUnchecked (1)->get ("index"), -1) << "no index property";

    // Index is set by hand as well, since this array has no index property to maintain it. The
    // deep reset then has to bring it from 9 back to -1.
    for (auto& element : ports->getItems())
    {
        element->set ("ports", "changed");
        element->set ("index", 9);
    }

    ports->resetToDefault (false, nullptr);
    EXPECT_EQ (portsText(), "changed changed changed") << "a shallow reset leaves the elements";

    // The reset is only recorded here; the elements change at perform, and undo returns all three
    // to the changed text.
    ModelTransaction reset;
    ports->resetToDefault (true, &reset);
    reset.perform();
    EXPECT_EQ (portsText(), "in0 input1 none");
    EXPECT_EQ ((int) ports->getItemUnchecked (0)->get ("index"), -1) << "the index property goes back to its default";
    reset.undo();
    EXPECT_EQ (portsText(), "changed changed changed");
}

// Only a deep copy reaches the elements, and it pairs them by position. Arrays of different sizes
// are left alone entirely instead of being copied as far as they overlap.
TEST (ArrayModelNodes, DeepCopyNeedsArraysOfOneSize)
{
    CollectionDocuments docs;
    addArrayDocuments (docs);
    auto source = CollectionDocuments::create<ArrayModelNode> ("colPorts.xml");
    auto target = CollectionDocuments::create<ArrayModelNode> ("colPorts.xml");
    auto grid = CollectionDocuments::create<ArrayModelNode> ("colGrid.xml");
    source->getItemUnchecked (2)->set ("level", 11);

    target->copyFrom (*source, false, nullptr);
    EXPECT_EQ ((int) target->getItemUnchecked (2)->get ("level"), 0);
    // The source has 3 elements and the grid 256, so even element 2, which exists in both, keeps
    // its level of 0.
    grid->copyFrom (*source, true, nullptr);
    EXPECT_EQ ((int) grid->getItemUnchecked (2)->get ("level"), 0);

    ModelTransaction copy;
    target->copyFrom (*source, true, &copy);
    copy.perform();
    EXPECT_EQ ((int) target->getItemUnchecked (2)->get ("level"), 11);
    copy.undo();
    EXPECT_EQ ((int) target->getItemUnchecked (2)->get ("level"), 0);
}

// Runs each change twice from the same starting levels, 4 and 0: first as direct writes, then
// recorded, performed, undone and redone. The observers have to hear the same phases both ways.
TEST (ArrayModelNodes, ElementAccessAtOnceAndInTransactions)
{
    CollectionDocuments docs;
    addArrayDocuments (docs);
    auto ports = CollectionDocuments::create<ArrayModelNode> ("colPorts.xml");
    auto e1 = ports->getItemUnchecked (1);
    auto e2 = ports->getItemUnchecked (2);
    CallLog log;
    log.observeTransactions (*ports);
    // Each log entry joins the phase number and the name given here, so 4:e1 means that element
    // 1's observer was called in phase 4. The transaction observer adds begin and end around them.
    log.observeProperty (*e1, "level", "e1", { 1, 4 });
    log.observeProperty (*e2, "level", "e2", { 1, 4 });
    log.observeCollection (*ports, { 1, 4 });

    struct Case
    {
        const char* name;
        std::function<void (ModelTransaction*)> change;
        const char* heard;
        const char* values; // levels of elements 1 and 2 afterwards
        const char* undone; // the undo replays the changes last first
    };
    const std::vector<Case> cases = {
        { "one element", [&] (ModelTransaction* t) { e1->set ("level", 7, t); }, "begin 1:e1 4:e1 end", "7 0", "begin 1:e1 4:e1 end" },
        { "two elements", [&] (ModelTransaction* t) { e1->set ("level", 8, t); e2->set ("level", 9, t); },
          "begin 1:e1 1:e2 4:e1 4:e2 end", "8 9", "begin 1:e2 1:e1 4:e2 4:e1 end" },
        { "through the array's path", [&] (ModelTransaction* t) { ports->findSubModel ("[2]")->set ("level", 3, t); },
          "begin 1:e2 4:e2 end", "4 3", "begin 1:e2 4:e2 end" },
    };

    auto levels = [&] { return e1->get ("level").toString() + " " + e2->get ("level").toString(); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        e1->set ("level", 4);
        e2->set ("level", 0);
        log.clear();

        c.change (nullptr);
        if (juce::String (c.name) != "two elements") // two direct writes are two transactions
        {
            EXPECT_EQ (log.joined(), c.heard);
        }
        EXPECT_EQ (levels(), c.values);

        // The direct run changed the levels, so they are put back before recording; otherwise undo
        // would return to the wrong values. Clearing the log afterwards drops the entries these
        // writes caused.
        e1->set ("level", 4);
        e2->set ("level", 0);
        log.clear();

        ModelTransaction transaction;
        c.change (&transaction);
        transaction.perform();
        EXPECT_EQ (log.joined(), c.heard);
        EXPECT_EQ (levels(), c.values);

        log.clear();
        transaction.undo();
        EXPECT_EQ (levels(), "4 0");
        EXPECT_EQ (log.joined(), c.undone);

        transaction.perform();
        EXPECT_EQ (levels(), c.values) << "redo";
    }
    EXPECT_FALSE (log.joined().contains (":+") || log.joined().contains (":-")) << "arrays send no item notifications";
}

// A missing element definition yields an array without items, whereas one that names an unknown
// document still yields the declared number of slots, each holding null.
TEST (ArrayModelNodes, MissingElementDefinitions)
{
    CollectionDocuments docs;
    addArrayDocuments (docs);
    {
        LogCapture log;
        auto none = CollectionDocuments::create<ArrayModelNode> ("colNoElement.xml");
        ASSERT_NE (none, nullptr);
        EXPECT_EQ (none->getNumItems(), 0) << "without an element definition the count is not read";
        EXPECT_EQ (log.count ("MISSING DEFINITION FOR ARRAY MODEL ELEMENT"), 1);
    }

    // A definition that cannot be loaded leaves empty slots that every operation steps over.
    auto lost = CollectionDocuments::create<ArrayModelNode> ("colLostElement.xml");
    ASSERT_EQ (lost->getNumItems(), 3);
    EXPECT_EQ (lost->getItemUnchecked (0), nullptr);
    // Reset, copy, write and read each walk over the null slots. The array is copied onto itself
    // so that the sizes match and the deep copy reaches the elements.
    lost->resetToDefault (true, nullptr);
    lost->copyFrom (*lost, true, nullptr);
    auto state = ModelNode::writeState (*lost, {});
    // Empty slots are still written as children, which keeps positions and count intact when the
    // state is read back.
    EXPECT_EQ (state.getChildWithName ("arrayElements").getNumChildren(), 3);
    EXPECT_TRUE (ModelNode::readState (*lost, state, {}, nullptr));
}
