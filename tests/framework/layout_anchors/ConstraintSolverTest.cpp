// Placing components from anchor expressions: the axis rules, units, "auto", rounding, and
// laying out again when what an expression reads changes.
#include "AnchorsFixture.h"

namespace malvor::test::anchors
{
namespace
{
// Builds one subview element. The anchors argument is pasted in as raw attribute text, so it has
// to be valid XML with its own quotes; the type must be one the fixture registers.
juce::String view (const juce::String& name, const juce::String& anchors, const juce::String& type = "view")
{
    return "<" + type + " name=\"" + name + "\" styleName=\"plain\" " + anchors + "/>";
}

struct ConstraintSolverTest : AnchorsFixture
{
};

TEST_F (ConstraintSolverTest, AxesAreSolvedFromAtMostTwoConstraints)
{
    struct Case
    {
        const char* name;
        juce::String subviews;
        // Starting bounds that differ from a new component's zeros, so that a case can show an
        // axis or a size being left as it was rather than reset.
        std::optional<juce::Rectangle<int>> before; // set, then laid out again
        juce::Rectangle<int> expected;
        juce::String rootBounds = "rx:0px, ry:0px, w:100%, h:100%";
    };
    // Sibling for the cases that read another component: its right edge is 10 + 20 = 30 and its
    // bottom 8 + 28 = 36.
    const juce::String s = view ("s", R"(x="10px" w="20px" y="8px" h="28px")");
    // Two constraints fix an axis. Centre and size: 758 / 2 - 8 = 371. Start and centre: the half
    // is 20 - 10, so the width is 20. A single centre or end keeps the current size: 532 - 50 =
    // 482 and 30 - 12 = 18. Three constraints, or two for the same edge, leave that axis untouched
    // while the other is still solved. An expression that cannot be read counts as not given, so x
    // keeps its old value and w still applies.
    const Case cases[] = {
        { "start and a percentage size", view ("c", R"(x="0px" w="100%" y="0px" h="10px")"), {}, { 0, 0, 1064, 10 } },
        { "centre at half the height", view ("c", R"(x="0px" w="10px" centreY="50%" h="16px")"), {}, { 0, 371, 10, 16 } },
        { "from the right end", view ("c", R"(w="16px" fromRight="0px" y="0px" h="1px")"), {}, { 229, 0, 16, 1 },
          "rx:0px, ry:0px, w:245px, h:100%" },
        { "below the previous sibling", s + view ("c", R"(x="0px" w="1px" h="54px" fromPrevBottom="16px")"), {}, { 0, 52, 1, 54 } },
        { "the first child counts from 0", view ("c", R"(fromPrevRight="5px" w="10px" y="0px" h="1px")"), {}, { 5, 0, 10, 1 } },
        { "three constraints leave the axis", view ("c", R"(x="10px" right="50px" w="30px" y="5px" h="5px")"),
          juce::Rectangle<int> (3, 4, 7, 8), { 3, 5, 7, 5 } },
        { "a centre alone keeps the width", view ("c", R"(centreX="50%" y="0px" h="1px")"), juce::Rectangle<int> (0, 0, 100, 1),
          { 482, 0, 100, 1 } },
        { "auto without a preferred width", view ("c", R"(x="0px" w="auto" y="0px" h="1px")", "sized"), {}, { 0, 0, 0, 1 } },
        { "a blank before % is no unit", view ("c", R"(x="50 %" w="10px" y="0px" h="1px")"), juce::Rectangle<int> (3, 0, 1, 1),
          { 3, 0, 10, 1 } },
        { "left stands for x", view ("c", R"(left="7px" w="10px" y="0px" h="1px")"), {}, { 7, 0, 10, 1 } },
        { "start and centre", view ("c", R"(x="10px" centreX="20px" y="0px" h="1px")"), {}, { 10, 0, 20, 1 } },
        { "centre and end", view ("c", R"(centreX="20px" right="30px" y="0px" h="1px")"), {}, { 10, 0, 20, 1 } },
        { "end and size", view ("c", R"(right="100px" w="30px" y="0px" h="1px")"), {}, { 70, 0, 30, 1 } },
        { "start and end", view ("c", R"(x="10px" right="30px" y="0px" h="1px")"), {}, { 10, 0, 20, 1 } },
        { "an end alone keeps the width", view ("c", R"(right="30px" y="0px" h="1px")"), juce::Rectangle<int> (0, 0, 12, 1),
          { 18, 0, 12, 1 } },
        { "fromPrevRight with x conflicts", view ("c", R"(x="4px" fromPrevRight="5px" w="10px" y="0px" h="1px")"),
          juce::Rectangle<int> (3, 0, 7, 1), { 3, 0, 7, 1 } },
        { "fromRight with right conflicts", view ("c", R"(right="4px" fromRight="5px" y="0px" h="1px")"),
          juce::Rectangle<int> (3, 0, 7, 1), { 3, 0, 7, 1 } },
        { "halves round to the even neighbour", view ("c", R"(x="0.5px" w="2.5px" y="1.5px" h="3.5px")"), {}, { 0, 2, 2, 4 } },
        { "arithmetic on lengths", view ("c", R"(x="3px + 4px" w="50% - 2px" y="0px" h="1px")"), {}, { 7, 0, 530, 1 } },
        { "a sibling's anchor", s + view ("c", R"(centreX="s.right" w="10px" y="s.bottom" h="1px")"), {}, { 25, 36, 10, 1 } },
        { "an unreadable member", s + view ("c", R"(x="s.fromRight" w="10px" y="0px" h="1px")"), juce::Rectangle<int> (6, 0, 1, 1),
          { 6, 0, 10, 1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        load (c.subviews, c.rootBounds);
        if (c.before.has_value())
        {
            // The first pass has already run in load, so the bounds are replaced and a second pass
            // shows what the solver keeps and what it overwrites.
            component ("c").setBounds (*c.before);
            tree->updateLayout();
        }
        EXPECT_EQ (boundsOf ("c"), c.expected);
    }
}

TEST_F (ConstraintSolverTest, ANegativeStartIsKeptAndWarned)
{
    // The start is derived from the other two values, 10 - 30 = -20. It is kept, not clamped to 0,
    // so the component lies partly outside its parent.
    load (view ("c", R"(right="10px" w="30px" y="0px" h="1px")"));
    EXPECT_EQ (boundsOf ("c"), juce::Rectangle<int> (-20, 0, 30, 1));
    EXPECT_GE (log.count ("Component coordinates are negative!"), 1);

    // Drops the warnings of the first layout, which would otherwise be counted again below.
    log.clear();
    load (view ("c", R"(x="-5px" y="0px" h="1px")"));
    EXPECT_EQ (boundsOf ("c").getX(), -5);
    EXPECT_EQ (log.count ("Component coordinates are negative!"), 0) << "one constraint: no warning";
}

TEST_F (ConstraintSolverTest, AutoReadsThePreferredSize)
{
    load (view ("c", R"(x="0px" w="auto + 2px" y="0px" h="auto")", "sized"));
    auto& sized = dynamic_cast<SizedView&> (component ("c"));
    // The view reported -1 during load, so "auto" had no size to use. Width and height travel
    // packed in one integer, and the next pass reads them: 40 + 2 = 42 wide and 12 high. The
    // reference is not used past the next load, which drops this tree.
    sized.preferred = velmo::layout::NodeComponent::packPreferredSize (40, 12);
    tree->updateLayout();
    EXPECT_EQ (boundsOf ("c"), juce::Rectangle<int> (0, 0, 42, 12));

    // Known from the start: the first pass gives both axes their "auto".
    load (view ("m", R"(x="0px" w="auto + 2px" y="0px" h="auto")", "measured"));
    EXPECT_EQ (boundsOf ("m"), juce::Rectangle<int> (0, 0, 42, 12));
}

TEST_F (ConstraintSolverTest, MovingASiblingMovesItsDependant)
{
    // b starts at a's right edge, 10 + 20 = 30, and one pixel below its bottom, 5 + 1 = 6.
    load (view ("a", R"(x="10px" w="20px" y="0px" h="5px")") + view ("b", R"(x="a.right" w="5px" y="a.bottom + 1px" h="5px")"));
    EXPECT_EQ (boundsOf ("b"), juce::Rectangle<int> (30, 6, 5, 5));

    // Only the property is written and no layout is requested: a must be placed again by its own
    // change, and b by the listener on a.right, at 50 + 20 = 70.
    setAnchor ("a", "x", "50px");
    EXPECT_EQ (boundsOf ("a").getX(), 50);
    EXPECT_EQ (boundsOf ("b"), juce::Rectangle<int> (70, 6, 5, 5));

    // The vertical axis follows in the same way: a's bottom is now 15, so b goes to 16.
    setAnchor ("a", "h", "15px");
    EXPECT_EQ (boundsOf ("b").getY(), 16);
}

TEST_F (ConstraintSolverTest, ADependantEarlierInOrderFollowsAfterThePass)
{
    // b reads a, which comes after it: the pass that places a lays b out again.
    load (view ("b", R"(x="a.right" w="5px" y="0px" h="5px")") + view ("a", R"(x="10px" w="20px" y="0px" h="5px")"));
    EXPECT_EQ (boundsOf ("b").getX(), 30);

    // A longer chain against the child order: each settles once the one it reads has.
    juce::String chain;
    // Each c reads the next one, which is a later child, so every link points against the order of
    // placing.
    for (int i = 0; i < 20; ++i)
        chain += view ("c" + juce::String (i), "x=\"c" + juce::String (i + 1) + ".right\" w=\"2px\" y=\"0px\" h=\"1px\"");
    load (chain + view ("c20", R"(x="1px" w="2px" y="0px" h="1px")"));
    // c20 ends at 1 + 2 = 3, where c19 starts. Each of the 19 links from there to c0 adds a width
    // of 2: 3 + 38 = 41.
    EXPECT_EQ (boundsOf ("c0").getX(), 41);

    // A shift of 10 at the far end has to run through the whole chain, 41 + 10 = 51.
    setAnchor ("c20", "x", "11px");
    EXPECT_EQ (boundsOf ("c0").getX(), 51);
}

TEST_F (ConstraintSolverTest, AComponentSetUpAgainStaysPublished)
{
    load (view ("a", R"(x="10px" w="20px" y="0px" h="5px")"));
    auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&component ("a"));
    ASSERT_NE (node, nullptr);
    juce::ValueTree again ("view");
    again.setProperty ("name", "a", nullptr).setProperty ("styleName", "plain", nullptr);
    // Sets the same component up a second time under its own name. Because a bound name is never
    // taken over, an old binding still in place would leave newly made anchors undeclared; the
    // lookup below has to find the current ones.
    node->setupFromNode (again, factory.getActionManager(), "/", {}, &interpreter);
    ASSERT_NE (node->getComponentAnchors(), nullptr);
    EXPECT_EQ (environment.lookupValue ("a"), node->getComponentAnchors()->getPublishedValue());
}

TEST_F (ConstraintSolverTest, AnchorsReadingEachOtherInACycleStop)
{
    // Each starts at the other's right edge, so every round pushes both 2 pixels further and no
    // position satisfies both. The layout has to give up and log this once; the final positions
    // are not checked.
    load (view ("a", R"(x="b.right" w="2px" y="0px" h="1px")") + view ("b", R"(x="a.right" w="2px" y="0px" h="1px")"));
    EXPECT_EQ (log.count ("Anchored components of layout anchors.xml do not settle: their anchors refer to each other in a cycle"), 1);
}

TEST_F (ConstraintSolverTest, ChangingAnAnchorReplacesWhatItListensTo)
{
    load (view ("a", R"(x="10px" w="20px" y="0px" h="5px")") + view ("c", R"(x="100px" w="20px" y="0px" h="5px")")
          + view ("b", R"(x="a.right" w="5px" y="0px" h="5px")"));
    // Published only because b's expression listens to it, which makes hasMember a way to see
    // whether a listener is still there.
    ASSERT_TRUE (anchorsOf ("a")->getPublishedValue()->hasMember ("right"));

    setAnchor ("b", "x", "c.left - 5px");
    EXPECT_EQ (boundsOf ("b").getX(), 95);
    EXPECT_FALSE (anchorsOf ("a")->getPublishedValue()->hasMember ("right")) << "the old expression's listener is gone";
    EXPECT_TRUE (anchorsOf ("c")->getPublishedValue()->hasMember ("left"));

    // a no longer has a say in b's position: b stays at 100 - 5 = 95, and only the move of c below
    // takes it to 195.
    setAnchor ("a", "x", "0px");
    EXPECT_EQ (boundsOf ("b").getX(), 95);
    setAnchor ("c", "x", "200px");
    EXPECT_EQ (boundsOf ("b").getX(), 195);

    // An empty text clears the expression, and its listener on c.left must go with it.
    setAnchor ("b", "x", "");
    EXPECT_FALSE (anchorsOf ("c")->getPublishedValue()->hasMember ("left"));
}

TEST_F (ConstraintSolverTest, ARemovedSiblingIsNotCalledIntoAndARemovedDependantLeavesNoListener)
{
    // A sibling removed (and freed) under a dependant that stays; the dependant's anchor then
    // changes, which drops its listeners from what it read.
    load (view ("a", R"(x="10px" w="20px" y="0px" h="5px")") + view ("b", R"(x="a.right" w="5px" y="0px" h="5px")"));
    // b still holds an expression that read a, so changing it next has to drop a listener on
    // something that no longer exists.
    tree->removeComponent ("a");
    ASSERT_FALSE (tree->hasComponent ("a"));
    setAnchor ("b", "x", "3px");
    EXPECT_EQ (boundsOf ("b").getX(), 3);

    // A sibling removed from the layout but kept alive elsewhere, then moved.
    load (view ("a", R"(x="10px" w="20px" y="0px" h="5px")") + view ("b", R"(x="a.right" w="5px" y="0px" h="5px")"));
    // The shared pointer keeps a alive after the tree lets go of it, so the move below happens
    // outside the layout and must not upset b, whose expression read a.right.
    auto kept = tree->findComponent ("a");
    tree->removeComponent ("a");
    kept->setBounds (40, 0, 20, 5);
    kept.reset();

    // A dependant removed: the anchor it read stops being published and a move calls nothing.
    load (view ("a", R"(x="10px" w="20px" y="0px" h="5px")") + view ("b", R"(x="a.right" w="5px" y="0px" h="5px")"));
    ASSERT_TRUE (anchorsOf ("a")->getPublishedValue()->hasMember ("right"));
    // The reverse case: the reader goes and must take its listener along, or a's next move would
    // call into a removed component.
    tree->removeComponent ("b");
    EXPECT_FALSE (anchorsOf ("a")->getPublishedValue()->hasMember ("right"));
    component ("a").setBounds (60, 0, 20, 5);
    EXPECT_EQ (boundsOf ("a").getX(), 60);

    // A wrapping component kept, still on its parent, after its tree is gone: a new child
    // asks no tree for a layout.
    load (R"(<view name="p" styleName="plain" x="0px" w="wrapContent" y="0px" h="10px"/>)");
    // The root is held as well, since p would otherwise lose its parent with the tree; the
    // assertion below makes sure that p is still attached.
    auto keptRoot = tree->getRootComponent();
    auto wrapping = tree->findComponent ("p");
    tree.reset();
    ASSERT_EQ (wrapping->getParentComponent(), keptRoot.get());
    juce::Component child;
    child.setBounds (0, 0, 30, 30);
    // Adding a child normally makes a wrapping component ask for a layout. Here the tree it would
    // ask is gone, so the request must be dropped, and likewise for the removal.
    wrapping->addAndMakeVisible (child);
    wrapping->removeChildComponent (&child);
}

TEST_F (ConstraintSolverTest, WrapContentFollowsTheChildren)
{
    load (R"(<view name="p" styleName="plain" x="0px" w="wrapContent" y="0px" h="wrapContent + 1px"><subviews>)"
          + view ("k1", R"(x="0px" w="100px" y="0px" h="10px")") + view ("k2", R"(x="50px" w="150px" y="20px" h="10px")")
          + "</subviews></view>");
    // The size reaches to the furthest child edges: 50 + 150 = 200 across, and 20 + 10 = 30 down
    // plus the 1px of the expression.
    EXPECT_EQ (boundsOf ("p"), juce::Rectangle<int> (0, 0, 200, 31));

    // A plain component that is no part of the layout tree: wrapping counts actual children, not
    // only those from the XML.
    juce::Component beyond;
    beyond.setBounds (300, 0, 20, 40);
    component ("p").addAndMakeVisible (beyond);
    EXPECT_EQ (boundsOf ("p"), juce::Rectangle<int> (0, 0, 320, 41)) << "a new child lays the component out again";

    beyond.setBounds (300, 0, 50, 40);
    EXPECT_EQ (boundsOf ("p").getWidth(), 350) << "a child's move too";

    // Back to the size set by k1 and k2. The listener on the removed child has to go too, or the
    // resize below would still reach p.
    component ("p").removeChildComponent (&beyond);
    EXPECT_EQ (boundsOf ("p"), juce::Rectangle<int> (0, 0, 200, 31));
    beyond.setBounds (0, 0, 500, 500);
    EXPECT_EQ (boundsOf ("p").getWidth(), 200) << "a child once removed is no longer followed";
}

TEST_F (ConstraintSolverTest, ABrokenExpressionLeavesTheAnchorUnset)
{
    // The first expression is incomplete and the second names a component that does not exist.
    // Both count as not given, so the new component keeps 0 for x and width, while the vertical
    // axis is solved as usual.
    load (view ("c", R"(x="10px +" w="nobody.right" y="0px" h="1px")"));
    EXPECT_EQ (boundsOf ("c"), juce::Rectangle<int> (0, 0, 0, 1));
}
} // namespace
} // namespace malvor::test::anchors
