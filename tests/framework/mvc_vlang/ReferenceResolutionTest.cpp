// A reference's path is taken apart once and then followed; it must name what the model's own
// resolution names, and follow the model as its structure and the environment's model change.
#include "MvcVlangTestSupport.h"

#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"

namespace mv = velmo::mvc::vlang;
using namespace malvor::test;
using velmo::mvc::DynamicModelNode;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;

namespace
{
// Builds a small tree for each test: "in" is a single leaf, "items" a list whose levels are 1, 2
// and 3, and "slot" a dynamic model that starts without sub-models. List positions count from 0,
// so items[1] has level 2.
struct ReferenceFixture : ::testing::Test
{
    ReferenceFixture()
    {
        addLevelDocuments (docs, "ref");
        docs.add ("refList.xml", R"(<modelDefinition class="listModel" elementDefinition="refLeaf.xml">
                    <listElements><listElement level="1"/><listElement level="2"/><listElement level="3"/></listElements>
                  </modelDefinition>)")
            .add ("refSlot.xml", R"(<modelDefinition class="dynamicModel"/>)")
            .add ("refTree.xml", R"(<modelDefinition class="model"><properties><intProperty id="count" default="4"/></properties>
                    <submodels><submodel id="in" definition="refLeaf.xml"/><submodel id="items" definition="refList.xml"/>
                    <submodel id="slot" definition="refSlot.xml"/></submodels></modelDefinition>)");
        root = docs.create ("refTree.xml");
    }

    std::shared_ptr<ListModelNode> items() const { return root->getSubModel<ListModelNode> ("items"); }

    // Makes a free-standing leaf that belongs to no tree until a test adds it to the list or the
    // slot.
    std::shared_ptr<ModelNode> leaf (double level)
    {
        auto node = docs.create ("refLeaf.xml");
        node->set ("level", level);
        return node;
    }

    // Declared before root, so the documents are destroyed after the model that was created from
    // them.
    ModelDocuments docs;
    std::shared_ptr<ModelNode> root;
};

/** One parsed reference, evaluated again and again by one interpreter. */
struct Reference
{
    // The text must be a lone "${...}" reference, because node() casts the parsed expression
    // without checking its type.
    Reference (mv::MVCVarEnvironment* environment, const juce::String& text)
        : expression (mv::parseExpressionFromText (text)), interpreter (environment)
    {
    }

    mv::ASTExprProperty& node() const { return static_cast<mv::ASTExprProperty&> (*expression); }

    // A result that holds no var turns into a marker string, so the comparison in the test fails
    // readably instead of following a null pointer.
    juce::var read()
    {
        auto value = interpreter.evaluate (expression.get());
        return value->getVar() != nullptr ? *value->getVar() : juce::var ("<not a var>");
    }

    // Kept for the life of the object: the compiled path is stored in this node, and the tests on
    // reuse depend on repeated reads going through the same node.
    std::unique_ptr<velmo::vlang::ASTExpr> expression;
    mv::MVCVarASTInterpreter interpreter;
};
} // namespace

// Runs each text through both resolvers and demands the same outcome, so the model's own
// resolvePropertyPath is the standard and no expected results are written down here. Malformed
// texts belong in the list too: both sides must agree on failure as well as on success.
TEST_F (ReferenceFixture, ResolvesWhatTheModelsOwnResolutionResolves)
{
    ASSERT_NE (root, nullptr);
    auto firstItem = items()->getListItem (0);

    const char* texts[] {
        "count", "level", "in:level", "/in:level", "ignored:in:level", "in:missing", "nowhere:level", "in/level",
        "a:b:c:d", "", ":", "count:", " : count", "items[0]:level", "items[2]:level", "items[3]:level",
        "items[-1]:level", "items[ 1]:level", "items[1]x:level", "items[0][0]:level", "items/[1]:level",
        "/items[1]:level", "items[1:level", "in[0]:level", "[0]:level", "//in:level", " in:level", "slot:count",
        "items:level", "/:count",
    };

    // The same text can mean different things from the root and from a list item, so both serve as
    // the starting point.
    for (auto* anchor : { root.get(), firstItem.get() })
    {
        for (auto* text : texts)
        {
            SCOPED_TRACE (juce::String (text) + (anchor == root.get() ? " from the root" : " from an item"));
            // Made from the bare path, without "${" and "}", and anew for each pair of text and
            // anchor, so no compiled path is carried over from another anchor.
            const mv::ASTExprProperty reference (text);
            const auto compiled = mv::MVCVarEnvironment::lookUp (anchor->getEnvironment(), reference);
            const auto expected = ModelNode::resolvePropertyPath (anchor, text);

            // Both results are dereferenced below, so a disagreement about whether there is one
            // has to end the test here.
            ASSERT_EQ (compiled.has_value(), expected.has_value());
            if (! expected.has_value())
                continue;
            EXPECT_EQ (compiled->node, expected->node);
            EXPECT_EQ (compiled->name, expected->name);
            EXPECT_EQ (compiled->definition, expected->definition);
        }
    }
}

// Two references are read again after each structural change. The values must follow the tree
// while the compiled path stays the same object, which shows that the path's parts are kept but
// the nodes it leads to are looked up again.
TEST_F (ReferenceFixture, FollowsTheModelAsItsStructureChanges)
{
    Reference item (root->getEnvironment(), "${items[1]:level}");
    Reference slot (root->getEnvironment(), "${slot/x:level}");
    auto& list = *items();
    auto& dynamic = *root->getSubModel<DynamicModelNode> ("slot");

    EXPECT_EQ (item.read(), juce::var (2.0));
    // Taken after the first read, which is what fills compiledPath. The raw pointer serves purely
    // for identity checks at the end of the test.
    const auto* compiledOnce = item.node().compiledPath.get();
    ASSERT_NE (compiledOnce, nullptr);

    list.removeListItem (0, nullptr); // the item that was third is now at 1
    EXPECT_EQ (item.read(), juce::var (3.0));

    // The list held levels 2 and 3; inserting at 1 makes it 2, 7, 3, so items[1] now reads 7.
    list.addListItem (1, leaf (7.0), nullptr);
    EXPECT_EQ (item.read(), juce::var (7.0));

    list.clearListItems (nullptr);
    {
        // The capture covers a single read, so the count of 1 means one message for one failed
        // read.
        LogCapture log;
        EXPECT_TRUE (item.read().isVoid());
        EXPECT_EQ (log.count ("Property 'items[1]:level' not found!"), 1);
    }

    // A replaced sub-model: the reference reads the new node, and never the one that has gone.
    EXPECT_TRUE (slot.read().isVoid());
    dynamic.addSubModel ("x", leaf (-1.0), nullptr);
    EXPECT_EQ (slot.read(), juce::var (-1.0));
    // A weak pointer, so that the test itself does not keep the node alive. If the reference held
    // on to the node it had read, the expiry check after the removal would fail.
    std::weak_ptr<ModelNode> first = dynamic.getSubModel ("x");
    dynamic.removeSubModel ("x", nullptr);
    ASSERT_TRUE (first.expired());
    EXPECT_TRUE (slot.read().isVoid());
    dynamic.addSubModel ("x", leaf (-5.0), nullptr);
    EXPECT_EQ (slot.read(), juce::var (-5.0));

    // Another model attached to the environment.
    auto other = docs.create ("refTree.xml");
    // A level of 9 occurs nowhere else in the test, so reading it proves that the value comes from
    // the other tree. The root's own list is empty by now.
    other->getSubModel<ListModelNode> ("items")->getListItem (1)->set ("level", 9.0);
    root->getEnvironment()->setAttachedModel (other.get());
    EXPECT_EQ (item.read(), juce::var (9.0));
    // Attached back before "other" goes out of scope, and because the last read resolves
    // "in:level" against the root.
    root->getEnvironment()->setAttachedModel (root.get());

    // Taken apart once for all of that; a new path is taken apart again.
    EXPECT_EQ (item.node().compiledPath.get(), compiledOnce);
    // Changing the path text alone is enough: the next read notices it and compiles anew.
    item.node().path = "in:level";
    EXPECT_EQ (item.read(), juce::var (0.0));
    EXPECT_NE (item.node().compiledPath.get(), compiledOnce);
}

// One parsed statement is executed twice with a removal in between. The write must land on
// whichever node is at position 0 at that moment.
TEST_F (ReferenceFixture, WritesGoToTheNodeTheReferenceNamesNow)
{
    auto& list = *items();
    auto code = parseMvcCode ("${items[0]:level} += 10;");
    mv::MVCVarASTInterpreter interpreter (root->getEnvironment());

    // Holding the pointer keeps the item alive after its removal, so the test can check that the
    // second run left it at 1 + 10 = 11.
    auto formerFirst = list.getListItem (0);
    interpreter.execute (code);
    EXPECT_EQ ((double) formerFirst->get ("level"), 11.0);

    list.removeListItem (0, nullptr);
    interpreter.execute (code);
    EXPECT_EQ ((double) formerFirst->get ("level"), 11.0);
    // The item that began with level 2 has moved to position 0 and was changed by the second run
    // alone: 2 + 10 = 12.
    EXPECT_EQ ((double) list.getListItem (0)->get ("level"), 12.0);
}

// The property record found on a node is remembered; a node that takes the place of another
// (quite possibly at the same address) must be looked at afresh.
TEST_F (ReferenceFixture, ANodeInAnotherNodesPlaceIsReadAfresh)
{
    // Leaves have "level" but no "count", and trees have "count" but no "level". A property record
    // remembered from the former node would therefore show up as a value where void is expected.
    Reference level (root->getEnvironment(), "${slot/x:level}");
    Reference count (root->getEnvironment(), "${slot/x:count}");
    auto& dynamic = *root->getSubModel<DynamicModelNode> ("slot");

    for (int round = 0; round < 3; ++round)
    {
        dynamic.addSubModel ("x", leaf (round), nullptr);
        EXPECT_EQ (level.read(), juce::var ((double) round));
        // The first read finds the record and the second can use the remembered one; both must
        // give the same value.
        EXPECT_EQ (level.read(), juce::var ((double) round));
        EXPECT_TRUE (count.read().isVoid());
        dynamic.removeSubModel ("x", nullptr);

        auto tree = docs.create ("refTree.xml");
        tree->set ("count", 10 + round);
        // Moving the pointer in leaves the slot as the owner, so the removal below frees the node
        // and its address can be used again in the next round.
        dynamic.addSubModel ("x", std::move (tree), nullptr);
        EXPECT_TRUE (level.read().isVoid());
        EXPECT_EQ (count.read(), juce::var (10 + round));
        EXPECT_EQ (count.read(), juce::var (10 + round));
        dynamic.removeSubModel ("x", nullptr);
    }
}
