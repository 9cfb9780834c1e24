// Bounds texts under a 785 x 513 parent: every position key, units, stacking, auto sizes,
// flex items, and the faults of the bounds computation (adjustment, clamping, unreadable
// items); node bounds rewritten, one at a time or under a layout hold.
#include "LayoutTreeFixture.h"

#include <cmath>

namespace
{
using malvor::test::LayoutTreeFixture;
using velmo::layout::BoundsSpec;

TEST_F (LayoutTreeFixture, PositionKeysAndUnitsGiveTheirBounds)
{
    // "inner" sits at (10, 20) with 400 x 300; "c" is computed against it, so the keys that
    // add the reference's x or y add 10 or 20 (in pixels only).
    const struct
    {
        // Lengths lose their fraction: 33.9% of 400 is 135.6 and gives 135, and 0.5% of 300 is 1.5
        // and gives 1. The vw and vh rows do not follow "inner": 10vw is 100 and 50vh is 400, as
        // in an area of 1000 x 800. An unknown key such as "foo", or none at all, places the item
        // like rx or ry.
        const char* bounds;
        // With mx and my the item's centre is placed: 50% of 400 less half of 32 is 184. For 100px
        // the reference's x is added, and 110 less 10 for the half of 21 is 100. With sx and sy
        // the distance runs from the far edge to the item's near edge, whatever its own size: 400
        // - 28 = 372.
        juce::Rectangle<int> expected;
    } cases[] = {
        { "rx:0%, ry:0%, w:100%, h:100%", { 0, 0, 400, 300 } },
        { "mx:50%, my:50%, w:32px, h:32px", { 184, 134, 32, 32 } },
        { "rx:5px, ry:6px, w:10px, h:10px", { 5, 6, 10, 10 } },
        { "x:5px, y:6px, w:10px, h:10px", { 15, 26, 10, 10 } },
        { "x:50%, y:50%, w:10px, h:10px", { 200, 150, 10, 10 } },
        { "mx:100px, my:100px, w:21px, h:21px", { 100, 110, 21, 21 } },
        { "sx:28px, sy:30px, w:10px, h:10px", { 372, 270, 10, 10 } },
        { "sx:10%, sy:10%, w:10px, h:10px", { 360, 270, 10, 10 } },
        { "rx:10vw, ry:10vh, w:10vw, h:50vh", { 100, 80, 100, 400 } },
        { "foo:7px, 8px, w:33.9%, h:9px", { 7, 8, 135, 9 } },
        { "rx:-8px, ry:-8%, w:1px, h:1px", { -8, -24, 1, 1 } },
        { "rx:1.5px, ry:2.9px, w:12.5%, h:0.5%", { 1, 2, 50, 1 } },
    };

    for (const auto& c : cases)
    {
        // The tree is loaded anew for every row, with "c" nested in "inner" so that a mix-up of
        // the reference's own position and its size would show.
        auto& tree = loadChildren (R"(<view name="inner" styleName="plain" bounds="rx:10px, ry:20px, w:400px, h:300px"><subviews>
                                        <view name="c" styleName="plain" bounds=")"
                                   + juce::String (c.bounds) + R"("/></subviews></view>)");
        ASSERT_TRUE (tree.isLoaded());
        EXPECT_EQ (boundsOf ("c"), c.expected) << c.bounds;
    }

    // Directly under the 785 x 513 parent.
    loadChildren (R"(<view name="a" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"/>
                     <view name="b" styleName="plain" bounds="mx:50%, my:50%, w:32px, h:32px"/>
                     <view name="s" styleName="plain" bounds="sx:28px, ry:0px, w:10px, h:10px"/>)");
    EXPECT_EQ (boundsOf ("a"), juce::Rectangle<int> (0, 0, 785, 513));
    // Half of 785 counts as 392 and half of 513 as 256, and 16 comes off each, which gives 376 and
    // 240.
    EXPECT_EQ (boundsOf ("b"), juce::Rectangle<int> (376, 240, 32, 32));
    // 785 - 28 = 757, again without subtracting the item's width of 10.
    EXPECT_EQ (boundsOf ("s").getX(), 757);
}

TEST_F (LayoutTreeFixture, StackingSiblingsAdvanceTheRunningOffsetAndRxDoesNot)
{
    // The horizontal offset starts at 0, and each cx item adds its distance and its width. "one"
    // sits at 12 and leaves 32, "two" at 32 + 12 = 44 and leaves 64, and "three" at 64 + 12 = 76.
    // "free" is placed by rx in between and leaves the horizontal offset alone, but its cy moves
    // the vertical one.
    loadChildren (R"(<view name="one" styleName="plain" bounds="cx:12px, ry:0px, w:20px, h:10px"/>
                     <view name="two" styleName="plain" bounds="cx:12px, ry:0px, w:20px, h:10px"/>
                     <view name="free" styleName="plain" bounds="rx:300px, cy:4px, w:50px, h:10px"/>
                     <view name="three" styleName="plain" bounds="cx:12px, cy:4px, w:20px, h:10px"/>)");
    EXPECT_EQ (boundsOf ("one").getX(), 12);
    EXPECT_EQ (boundsOf ("two").getX(), 44);
    EXPECT_EQ (boundsOf ("three").getX(), 76);
    EXPECT_EQ (boundsOf ("free").getX(), 300);
    EXPECT_EQ (boundsOf ("free").getY(), 4);
    EXPECT_EQ (boundsOf ("three").getY(), 18); // the vertical offset grew by 4 + 10

    auto* one = dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent ("one").get());
    auto* three = dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent ("three").get());
    // The flags are kept for each axis and follow the key: "one" uses cx with ry, so it is stacked
    // horizontally and not vertically.
    EXPECT_TRUE (one->usesStackedX());
    EXPECT_FALSE (one->usesStackedY());
    EXPECT_TRUE (three->usesStackedX() && three->usesStackedY());

    // Every pass starts the offset afresh.
    tree->updateLayout();
    // The first pass ended with an offset of 96. Carried over into this pass, it would have pushed
    // every cx item that far to the right.
    EXPECT_EQ (boundsOf ("three").getX(), 76);
}

TEST_F (LayoutTreeFixture, AutoSizesArePreferredSizesOrMinusOne)
{
    loadChildren (R"(<probe name="sized" styleName="plain" bounds="rx:0px, ry:0px, w:auto, h:auto"/>
                     <probe name="unsized" styleName="plain" bounds="rx:0px, ry:0px, w:auto, h:5px"/>)");
    auto sized = tree->getComponent<malvor::test::ProbeView> ("sized");
    ASSERT_NE (sized, nullptr);
    // The width and height travel packed in one value. Loading has already laid the tree out, so
    // the new size takes effect with the next updateLayout() call.
    sized->preferred = velmo::layout::NodeComponent::packPreferredSize (120, 34);
    tree->updateLayout();
    EXPECT_EQ (boundsOf ("sized"), juce::Rectangle<int> (0, 0, 120, 34));
    // Read from the node and not from the component, because a JUCE component turns a negative
    // width into 0 and the -1 would be lost.
    EXPECT_EQ (tree->findNode ("unsized")->computedBounds.getWidth(), -1);
}

TEST_F (LayoutTreeFixture, EmptyBoundsKeepTheirBoundsAndTheAdjustmentIsAddedOnce)
{
    loadChildren (R"(<view name="fixed" styleName="plain" bounds="rx:10px, ry:10px, w:50px, h:50px"/>
                     <view name="free" styleName="plain"/>)");
    auto* fixed = dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent ("fixed").get());
    auto* free = dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent ("free").get());
    fixed->addBoundsAdjustment (1, 2, 3, 4);
    free->addBoundsAdjustment (5, 5, 0, 0);

    // Several passes are needed to see a sum that grows. An adjustment added to the previous
    // result would give 12, 14, 56, 58 on the second pass instead of 11, 12, 53, 54.
    for (int pass = 0; pass < 3; ++pass)
    {
        tree->updateLayout();
        EXPECT_EQ (boundsOf ("fixed"), juce::Rectangle<int> (11, 12, 53, 54)) << pass;
        // Without a bounds text the component keeps the bounds it has, here empty ones, and the
        // adjustment moves them to (5, 5) one single time.
        EXPECT_EQ (boundsOf ("free"), juce::Rectangle<int> (5, 5, 0, 0)) << pass;
    }
}

TEST_F (LayoutTreeFixture, LengthsBeyondTheLimitAreClampedWithAnErrorLine)
{
    // The capture must exist before the load, because the load itself computes the bounds and
    // writes the lines.
    malvor::test::LogCapture log;
    loadChildren (R"(<view name="wide" styleName="plain" bounds="rx:-1e12px, ry:0px, w:99999999999px, h:400000%"/>)");
    const auto bounds = boundsOf ("wide");
    EXPECT_EQ (bounds.getX(), -100000);
    EXPECT_EQ (bounds.getWidth(), 100000);
    // The limit applies to the computed pixels and not to the number in the text: 400000% of 513
    // is 2052000, which is cut to 100000.
    EXPECT_EQ (bounds.getHeight(), 100000);
    // One line for each clamped length. The "ry:0px" is in range and adds none.
    EXPECT_EQ (log.linesWith ("Layout length out of range in file fixture.xml").size(), 3);
}

TEST_F (LayoutTreeFixture, MissingOrUnreadableBoundsItemsReadZeroWithOneErrorLine)
{
    // A faulty item reads as 0 and the others keep their values. The last two rows have two faulty
    // items each and still expect a single line, so the report is made for the whole bounds text
    // and not for every item.
    const struct
    {
        const char* bounds;
        juce::Rectangle<int> expected;
    } cases[] = {
        { "rx:10px, ry:abcpx, w:20px, h:30px", { 10, 0, 20, 30 } },
        { "rx:10px, ry:10px", { 10, 10, 0, 0 } },
        { "rx:10px, ry:10px, w:px, h:-", { 10, 10, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        // A new capture for each row keeps the count of one from adding up over the table.
        malvor::test::LogCapture log;
        loadChildren (R"(<view name="v" styleName="plain" bounds=")" + juce::String (c.bounds) + R"("/>)");
        EXPECT_EQ (boundsOf ("v"), c.expected) << c.bounds;
        EXPECT_EQ (log.linesWith ("Missing or unreadable bounds items read as 0 in layout file fixture.xml").size(), 1) << c.bounds;
    }
}

TEST_F (LayoutTreeFixture, SetsOwnBoundsComputesButDoesNotApply)
{
    loadChildren (R"(<view name="own" styleName="plain" setsOwnBounds="true" bounds="rx:10px, ry:10px, w:50px, h:50px"/>)");
    // The node holds the computed rectangle for whoever places the component, while the component
    // itself is left empty.
    EXPECT_EQ (tree->findNode ("own")->computedBounds, juce::Rectangle<int> (10, 10, 50, 50));
    EXPECT_TRUE (boundsOf ("own").isEmpty());
}

TEST_F (LayoutTreeFixture, FlexItemsTakeTheirDimensionsAndOutsideAContainerLog)
{
    malvor::test::LogCapture log;
    // "item" has a flex container as its parent and "stray" has none, although both write
    // dimensions. "stray" also has a bounds text, which is ignored once dimensions are present.
    loadChildren (R"(<column name="box" styleName="plain" bounds="rx:0px, ry:0px, w:200px, h:300px"><flexItems>
                       <view name="item" styleName="plain" dimensions="min:17px, max:17px" margin="0px, 0px, 0px, 8px"/>
                     </flexItems></column>
                     <view name="stray" styleName="plain" dimensions="min:17px" bounds="rx:1px, ry:1px, w:5px, h:5px"><subviews>
                       <view name="inStray" styleName="plain" bounds="rx:1px, ry:2px, w:3px, h:4px"/>
                     </subviews></view>)");
    const auto item = boundsOf ("item");
    // The minimum and the maximum are equal, which fixes the height at 17 whatever room the column
    // has.
    EXPECT_EQ (item.getHeight(), 17);
    // The last of the four margin values is the left one.
    EXPECT_EQ (item.getX(), 8);
    EXPECT_EQ (item.getWidth(), 200); // a column's item takes the column's width
    // The container places its items itself. The bounds computation does not touch them, so the
    // node's rectangle stays empty.
    EXPECT_TRUE (tree->findNode ("item")->computedBounds.isEmpty());

    EXPECT_TRUE (boundsOf ("stray").isEmpty()); // never computed: empty at first
    // The children of a node that was not placed are still laid out from their own bounds.
    EXPECT_EQ (boundsOf ("inStray"), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (log.count ("CANNOT ADD FLEX PROPERTIES WITH NO FlexContainer PARENT"), 1);
    tree->updateLayout();
    // The line is written again on each layout pass: once for the load and once for this update.
    EXPECT_EQ (log.count ("CANNOT ADD FLEX PROPERTIES WITH NO FlexContainer PARENT"), 2);
}

TEST (BoundsSpecText, ParsesFourItemsAndWritesThemBack)
{
    // The fifth item is dropped, and blanks after a colon or a comma do not matter.
    BoundsSpec parsedBounds ("mx: 50%, my:50%,w:32px, h:auto, extra:1px");
    EXPECT_EQ (parsedBounds.items[0].key, "mx");
    EXPECT_EQ (parsedBounds.items[0].unit, "%");
    EXPECT_EQ (parsedBounds.items[0].number, 50.0);
    EXPECT_TRUE (parsedBounds.items[3].isAuto);
    EXPECT_EQ (parsedBounds.toString(), "mx:50%,my:50%,w:32px,h:auto");
    // A changed number keeps the unit it had, so the y stays in percent and the width in pixels.
    // Adding 2 to a height of "auto" leaves it "auto".
    EXPECT_EQ (parsedBounds.withY (12.5).withWidth (100).addHeight (2).toString(), "mx:50%,my:12.5%,w:100px,h:auto");

    const BoundsSpec empty;
    for (const auto& item : empty.items)
        EXPECT_TRUE (item.key.isEmpty() && item.unit.isEmpty() && item.number == 0.0 && ! item.isAuto);
}

TEST (LayoutLengthText, ItemsReadTheirKeyUnitAndNumber)
{
    struct Case
    {
        const char* text;
        const char* key;
        const char* unit;
        double number;
        bool valid, isAuto;
    };
    // A trailing "%" is the unit by itself; otherwise the last two characters are, whatever they
    // say. So "123" is the number 1 with the unit "23", while "12" is all unit and has no number
    // left. "auto" is valid and reads as 0 with the unit "px". Exponents and hex digits are
    // accepted: 0x1A is 26.
    const Case cases[] = {
        { "w:32px", "w", "px", 32.0, true, false },         { "rx:-5px", "rx", "px", -5.0, true, false },
        { "ry:+7px", "ry", "px", 7.0, true, false },        { "x:-0px", "x", "px", -0.0, true, false },
        { "mx:50%", "mx", "%", 50.0, true, false },         { "h:12.5px", "h", "px", 12.5, true, false },
        { "w:0.1px", "w", "px", 0.1, true, false },         { "w:1e3px", "w", "px", 1000.0, true, false },
        { "w:0x1Apx", "w", "px", 26.0, true, false },       { "w:1234567890123456789px", "w", "px", 1234567890123456789.0, true, false },
        { "w:--5px", "w", "px", 0.0, false, false },        { "w:-px", "w", "px", 0.0, false, false },
        { "h:auto", "h", "px", 0.0, true, true },           { "left:10vw", "left", "vw", 10.0, true, false },
        { "q:7zz", "q", "zz", 7.0, true, false },           { "12", "", "12", 0.0, false, false },
        { "123", "", "23", 1.0, true, false },              { "w:5", "w", "5", 0.0, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto length = velmo::layout::parseLayoutLength (c.text);
        EXPECT_EQ (length.key, juce::String (c.key));
        EXPECT_EQ (length.unit, juce::String (c.unit));
        EXPECT_EQ (length.valid, c.valid);
        EXPECT_EQ (length.isAuto, c.isAuto);
        // An exact comparison on purpose: 0.1 and the 19-digit number must come out as the same
        // double that the compiler makes of the literal.
        EXPECT_EQ (length.number, c.number);
        // Negative zero compares equal to zero, so only the sign bit tells "x:-0px" from a plain
        // 0.
        EXPECT_EQ (std::signbit (length.number), std::signbit (c.number));
    }
}

TEST_F (LayoutTreeFixture, NodeBoundsAreReadAndRewrittenThroughTheViewModel)
{
    loadChildren (R"(<view name="v" styleName="plain" bounds="rx:1px, ry:2px, w:3px, h:4px"/>)");
    EXPECT_EQ (tree->getNodeBounds ("v").toString(), "rx:1px,ry:2px,w:3px,h:4px");
    // Rewriting the text lays the tree out by itself; the next check reads the new place without a
    // call to updateLayout().
    tree->setNodeBounds ("v", "rx:5px, ry:6px, w:7px, h:8px");
    EXPECT_EQ (boundsOf ("v"), juce::Rectangle<int> (5, 6, 7, 8));
    // An unknown name gives an empty spec, whose four items have neither key nor unit and the
    // number 0. It is no error, and the write below is ignored without a log line.
    EXPECT_EQ (tree->getNodeBounds ("nobody").toString(), ":0,:0,:0,:0");

    malvor::test::LogCapture log;
    tree->setNodeBounds ("nobody", "rx:5px, ry:6px, w:7px, h:8px");
    EXPECT_TRUE (log.lines().isEmpty());
}

TEST_F (LayoutTreeFixture, ALayoutHoldLaysTheTreeOutOnceTheLastHoldGoesAsTheChangesWouldHave)
{
    loadChildren (R"(<view name="one" styleName="plain" bounds="cx:12px, ry:0px, w:20px, h:10px"/>
                     <view name="two" styleName="plain" bounds="cx:12px, ry:0px, w:20px, h:10px"/>
                     <view name="three" styleName="plain" bounds="cx:12px, ry:0px, w:20px, h:10px"/>)");
    {
        // A hold lasts as long as its scope. Holds may nest, and the end of the inner one must not
        // lay anything out while this one lives.
        const velmo::layout::Tree::LayoutHold outer (tree.get());
        {
            const velmo::layout::Tree::LayoutHold inner (tree.get());
            tree->setNodeBounds ("one", "cx:12px, ry:0px, w:40px, h:10px");
        }
        tree->setNodeBounds ("two", "cx:12px, ry:0px, w:30px, h:10px");
        // Nothing is laid out while a hold lives: the siblings keep their places.
        EXPECT_EQ (boundsOf ("one").getWidth(), 20);
        // Still the place from the load, 64 + 12, although the texts of both siblings before it
        // have changed by now.
        EXPECT_EQ (boundsOf ("three").getX(), 76);
    }
    EXPECT_EQ (boundsOf ("one"), juce::Rectangle<int> (12, 0, 40, 10));
    EXPECT_EQ (boundsOf ("two"), juce::Rectangle<int> (64, 0, 30, 10));
    // The single pass uses all the new widths: "two" starts at 12 + 40 + 12 = 64, and "three" at
    // 64 + 30 + 12 = 106.
    EXPECT_EQ (boundsOf ("three").getX(), 106);

    // A null tree holds nothing.
    const velmo::layout::Tree::LayoutHold none (nullptr);
    // The null hold is still alive here, and the change is laid out at once all the same.
    tree->setNodeBounds ("three", "cx:12px, ry:0px, w:25px, h:10px");
    EXPECT_EQ (boundsOf ("three").getWidth(), 25);
}
} // namespace
