/*
 * Feeds hand-made mouse events to a GraphicalEQ holding three FilterNodes and checks where the
 * nodes end up and which actions come out. SetUp builds a 200 by 100 graph with x from 0 to 200
 * and y from -50 to 50, so a pixel's x is its value and y is 50 minus the pixel. Actions reach the
 * target at "/", which appends them to ran, and ranText turns that list into text to compare. The
 * list keeps growing, so a test clears it before the step it wants to observe.
 */
#include "GraphsFixture.h"
#include "velmo_layout/GraphicalEQ.h"

using namespace malvor::test;
using velmo::layout::FilterNode;
using velmo::layout::Graph;
using velmo::layout::GraphicalEQ;

struct EqTest : GraphsFixture
{
    std::shared_ptr<GraphicalEQ> eq;
    std::vector<std::shared_ptr<FilterNode>> nodes;
    struct Ran
    {
        juce::String id;
        juce::var value;
    };
    std::vector<Ran> ran;

    void SetUp() override
    {
        GraphsFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the graph is built on top of it.
        if (IsSkipped())
            return;
        // The path is freed first, so that actions sent to "/" end up in ran and not with an
        // earlier target.
        actions.unregisterTarget ("/");
        actions.registerTarget ("/", [this] (const juce::Identifier& id, const auto& arguments) { ran.push_back ({ id.toString(), arguments.value }); });
        makeGraph (200, 100);
        graph->setAxisMapping (mapping ({ Graph::linear, true, 0.0f, 200.0f, {} }, { Graph::linear, true, -50.0f, 50.0f, {} }));
        eq = std::make_shared<GraphicalEQ> (args);
        eq->setupFromNode (juce::ValueTree::fromXml (R"(<GraphicalEQ name="eq" nodesAreSelectable="true"/>)"), actions, "/",
                           actionsFor ({ "mouseDown", "mouseRightClick", "mouseUp", "mouseDoubleClick", "mouseWheel" }), nullptr);
        graph->addAndMakeVisible (*eq);
        applyStyle (*eq, R"(<GraphicalEQ name="eq"/>)");
        // Each node's id equals its index in nodes, which the tests rely on when they compare a
        // reported nodeId with nodes[id]. The centres land at x 50, 100 and 150, y 50.
        for (int id = 0; id < 3; ++id)
        {
            auto node = std::make_shared<FilterNode> (args);
            node->setupFromNode (juce::ValueTree::fromXml ("<filterNode name=\"n\" id=\"" + juce::String (id) + "\" text=\"" + juce::String ("LMH"[id]) + "\"/>"),
                                 actions, "/", actionsFor ({ "valueChange" }, "node"), nullptr);
            eq->addAndMakeVisible (*node);
            applyStyle (*node, R"(<filterNode name="n" nodeWidth="20" useColors="true"/>)");
            node->setValues (50.0f * (float) (id + 1), 0.0f);
            nodes.push_back (node);
        }
        // Collected once all three nodes are children. Their start values, x 50 to 150 and y 0,
        // lie inside the ranges set below.
        eq->collectNodes();
        eq->fitToGraph();
        for (int id = 0; id < 3; ++id)
            eq->setNodeRange (id, { 0.0f, 200.0f }, { -20.0f, 20.0f });
    }

    /** One action per event, its id the prefix and the event name. */
    static juce::ValueTree actionsFor (const juce::StringArray& events, const juce::String& prefix = "eq")
    {
        juce::ValueTree tree ("actions");
        for (const auto& e : events)
            tree.appendChild (juce::ValueTree ("action", { { "id", prefix + ":" + e }, { "event", e } }), nullptr);
        return tree;
    }

    // The EQ is both the event's component and its originator, so p and down are in the EQ's own
    // coordinates. down is where the press began, and a drag has to repeat it.
    juce::MouseEvent at (juce::Point<float> p, juce::ModifierKeys mods, juce::Point<float> down, bool dragged = false, int clicks = 1)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, eq.get(), eq.get(), now, down, now, clicks, dragged);
    }

    juce::MouseEvent at (juce::Point<float> p, juce::ModifierKeys mods = {}) { return at (p, mods, p); }

    // An action whose value is an object becomes id{nodeId,deltaY,propertyOfInterest,soloActive},
    // with deltaY to two decimals. One without an object, such as a node's valueChange, becomes
    // its id alone.
    static juce::String describe (const Ran& r)
    {
        if (auto* o = r.value.getDynamicObject())
            return r.id + "{" + o->getProperty ("nodeId").toString() + "," + juce::String ((double) o->getProperty ("deltaY"), 2) + ","
                   + o->getProperty ("propertyOfInterest").toString() + "," + (o->getProperty ("soloActive") ? "1" : "0") + "}";
        return r.id;
    }

    juce::StringArray ranText() const
    {
        juce::StringArray out;
        for (const auto& r : ran)
            out.add (describe (r));
        return out;
    }
};

TEST_F (EqTest, NodesSitAtTheirValuesWithinTheirRanges)
{
    ASSERT_EQ (eq->getNodes().size(), 3u);
    eq->collectNodes();
    EXPECT_EQ (eq->getNodes().size(), 3u); // a second collection adds nothing
    EXPECT_EQ (eq->getNodes().front()->getNodeId(), 2); // topmost child first
    EXPECT_EQ (nodes[0]->getBounds(), juce::Rectangle<int> (40, 40, 20, 20));

    // Both values are outside the node's ranges: 500 is cut to 200 and -40 to -20. On the y axis
    // -20 lies at pixel 50 + 20 = 70.
    eq->setNodeValues (1, true, 500.0f, -40.0f);
    EXPECT_EQ (nodes[1]->getValueX(), 200.0f);
    EXPECT_EQ (nodes[1]->getValueY(), -20.0f);
    EXPECT_EQ (nodes[1]->getBounds().getCentre(), juce::Point<int> (200, 70));

    // The capture has to exist before the call that logs, and the logger has to be flushed before
    // the lines are counted.
    LogCapture log;
    eq->setNodeValues (7, true, 1.0f, 1.0f);
    flushLogger();
    EXPECT_EQ (countContaining (log.lines(), "Failed to find Node ID: 7"), 1);
}

TEST_F (EqTest, DragReportsValueChangeAndPressReportsNodeEventData)
{
    const juce::Point<float> centre (50.0f, 50.0f);
    // The press hits the centre of node 0. Shift shows up as the final 1, soloActive; nothing has
    // moved, so deltaY is 0.00.
    eq->mouseDown (at (centre, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier)));
    EXPECT_EQ (ranText().joinIntoString (" "), "eq:mouseDown{0,0.00,3,1}");
    EXPECT_TRUE (nodes[0]->isSelected());
    EXPECT_FALSE (nodes[1]->isSelected());

    ran.clear();
    // Pixel (70, 30) reads as x 70 and y 50 - 30 = 20, just on the upper end of the node's y
    // range.
    eq->mouseDrag (at ({ 70.0f, 30.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), centre, true));
    EXPECT_EQ (ranText().joinIntoString (" "), "node:valueChange");
    EXPECT_FLOAT_EQ (nodes[0]->getValueX(), 70.0f);
    EXPECT_FLOAT_EQ (nodes[0]->getValueY(), 20.0f);

    // Command (ctrl here) keeps x; alt keeps y.
    eq->mouseDrag (at ({ 100.0f, 40.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier), centre, true));
    // The pointer is at x 100 but the node stays at 70, while y follows to 50 - 40 = 10.
    EXPECT_FLOAT_EQ (nodes[0]->getValueX(), 70.0f);
    EXPECT_FLOAT_EQ (nodes[0]->getValueY(), 10.0f);
    // Pixel y 90 would read as -40 and be cut to -20; the node keeping 10 shows that y was not
    // touched.
    eq->mouseDrag (at ({ 100.0f, 90.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier), centre, true));
    EXPECT_FLOAT_EQ (nodes[0]->getValueX(), 100.0f);
    EXPECT_FLOAT_EQ (nodes[0]->getValueY(), 10.0f);

    ran.clear();
    // The node is centred at (100, 40), so the release point is 50 pixels below it. The node
    // counts as hovered all the same and only loses its pressed state.
    eq->mouseUp (at ({ 100.0f, 90.0f }, {}, centre, true));
    EXPECT_EQ (ranText().joinIntoString (" "), "eq:mouseUp{0,0.00,3,0}");
    EXPECT_TRUE (nodes[0]->hover);
    EXPECT_FALSE (nodes[0]->pressed);

    // A fixed x range keeps x whatever the mouse does.
    eq->setNodeRange (1, { 100.0f, 100.0f }, { -20.0f, 20.0f });
    // ran still holds the mouseUp entry from above, so only the last entry is compared.
    eq->mouseDown (at ({ 100.0f, 50.0f }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    ASSERT_FALSE (ran.empty());
    EXPECT_EQ (describe (ran.back()), "eq:mouseRightClick{1,0.00,3,0}");
    // With x fixed, holding alt does not lock y: the drag to pixel 30 raises the node from 0 to
    // 20.
    eq->mouseDrag (at ({ 150.0f, 30.0f }, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier), { 100.0f, 50.0f }, true));
    EXPECT_FLOAT_EQ (nodes[1]->getValueX(), 100.0f);
    EXPECT_FLOAT_EQ (nodes[1]->getValueY(), 20.0f);
}

TEST_F (EqTest, WheelCasesByModifier)
{
    // Raises node 0 to pixel y 45. Being 20 wide, it still covers the point (50, 50) that the
    // first case uses.
    nodes[0]->setValues (50.0f, 5.0f);
    struct Case
    {
        juce::Point<float> where;
        int modifiers;
        const char* expected; // empty: nothing runs
    };
    // The order of the rows matters. The last two point away from the nodes and expect id 1, the
    // node the rows before them used. propertyOfInterest is 2 without a modifier, 1 with alt, 0
    // with ctrl and 3 with shift.
    const Case cases[] {
        { { 50, 50 }, 0, "eq:mouseWheel{0,-5.00,2,0}" },                                   // plain over a raised node: -10 w
        { { 100, 50 }, 0, "eq:mouseWheel{1,5.00,2,0}" },                                   // y at 0: +10 w
        { { 100, 50 }, juce::ModifierKeys::altModifier, "eq:mouseWheel{1,0.50,1,0}" },
        { { 100, 50 }, juce::ModifierKeys::ctrlModifier, "eq:mouseWheel{1,0.50,0,0}" },  // ctrl is the command key here
        { { 100, 50 }, juce::ModifierKeys::shiftModifier, "eq:mouseWheel{1,0.50,3,0}" },
        { { 10, 90 }, 0, "" },                                                          // away, no modifier
        { { 10, 90 }, juce::ModifierKeys::ctrlModifier, "eq:mouseWheel{1,0.50,0,0}" },   // away: the last node, unscaled
        { { 10, 90 }, juce::ModifierKeys::shiftModifier, "eq:mouseWheel{1,0.50,3,1}" },
    };
    juce::MouseWheelDetails wheel {};
    // Without a modifier this is scaled by 10 to 5.00, or to -5.00 over the raised node; with a
    // modifier it is passed on as 0.50.
    wheel.deltaY = 0.5f;
    for (const auto& c : cases)
    {
        ran.clear();
        eq->mouseWheelMove (at (c.where, juce::ModifierKeys (c.modifiers)), wheel);
        EXPECT_EQ (ranText().joinIntoString (" "), juce::String (c.expected)) << c.where.toString() << " " << c.modifiers;
    }
}

TEST_F (EqTest, NodeLookAndBorderedDisc)
{
    auto node = make<FilterNode> (R"(<filterNode name="n" text="L"/>)");
    applyStyle (*node, R"(<filterNode name="n" useColors="true" drawBorder="true" borderWidth="4">
        <colours standyByFill="FFFF0000" textColor="FFFFFFFF" borderStandyByFill="FF0000FF" hoverFill="FF00FF00" borderHoverFill="FF00FF00"
                 onClickFill="FF000080" onClickTextColor="FFFFFFFF" onClickBorderFill="FFFFFFFF"/></filterNode>)");
    node->setBounds (0, 0, 32, 32);
    EXPECT_EQ (node->getFillColour(), juce::Colour (0xffff0000));
    // Setting the flag alone is not enough for the new colour; updateLook has to run after it.
    node->hover = true;
    node->updateLook();
    EXPECT_EQ (node->getFillColour(), juce::Colour (0xff00ff00));
    // Back to standby, so that the picture below shows the standby fill and border and not the
    // hover ones.
    node->hover = false;
    node->updateLook();

    // The disc fills (2, 2, 28, 28) and its border is stroked there, 4 wide.
    const auto picture = draw (*node);
    EXPECT_GT (picture.getPixelAt (2, 16).getBlue(), 150);   // the border's middle at x 2
    EXPECT_EQ (picture.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_GT (picture.getPixelAt (8, 16).getRed(), 200);    // fill inside the border
}
