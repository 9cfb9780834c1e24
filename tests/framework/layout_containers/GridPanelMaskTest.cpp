// The grid panel's order and drag, the mask's window and hit tests, the placeholder.
#include "ContainersFixture.h"

using namespace malvor::test;
using velmo::layout::GridPanel;
using velmo::layout::Mask;
using velmo::layout::PlaceHolder;

namespace
{
// Only children whose style sets isReordable join the panel's order; the child "loose" below uses
// another style to show that.
const char* gridStyles = R"(<view name="reordable" isReordable="true"/><gridPanel name="grid"/>)";

// Wraps the children in a panel 300 wide with one stateChange action, so a finished reorder shows
// up in actions as "reordered".
juce::String gridPanel (const juce::String& children)
{
    return R"(<gridPanel name="grid" styleName="grid" bounds="rx:0px, ry:0px, w:300px, h:100px">
                <actions><action id="reordered" event="stateChange"/></actions><subviews>)"
           + children + "</subviews></gridPanel>";
}

// Takes the order from the panel's own item list and not from positions, so a test can tell a
// change of order from a mere move.
juce::StringArray namesInOrder (const GridPanel& panel)
{
    juce::StringArray names;
    for (auto* c : panel.getItemComponents())
        names.add (c->getName());
    return names;
}
} // namespace

// The children are declared a, b, c but lie at x 200, 0 and 130, so the expected b,c,a follows
// their positions. The joint bounds run from 0 to 250; three widths of 50 leave 100 over, which
// makes two gaps of 50 and moves c from 130 to 100.
TEST_F (ContainersFixture, AGridPanelOrdersItsMarkedChildrenAndSpreadsThem)
{
    load (gridPanel (R"(<view name="a" styleName="reordable" bounds="rx:200px, ry:20px, w:50px, h:40px"/>
                        <view name="b" styleName="reordable" bounds="rx:0px, ry:20px, w:50px, h:40px"/>
                        <view name="c" styleName="reordable" bounds="rx:130px, ry:20px, w:50px, h:40px"/>
                        <view name="loose" styleName="plain" bounds="rx:260px, ry:20px, w:20px, h:40px"/>)"),
          gridStyles);
    auto panel = get<GridPanel> ("grid");
    // An ASSERT, because the lookup of b's handle at the end needs the entry to exist.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return panel->getHandles().size() == 3; })) << "the rebuild after styling and layout";
    EXPECT_EQ (namesInOrder (*panel).joinIntoString (","), "b,c,a");
    EXPECT_EQ (boundsOf ("c"), juce::Rectangle<int> (100, 20, 50, 40)) << "spread between the joint bounds' edges";
    EXPECT_EQ (boundsOf ("loose"), juce::Rectangle<int> (260, 20, 20, 40)) << "an unmarked child stays out";
    // b spans 0 to 50, so the handle's left edge is at b's middle, 25.
    EXPECT_EQ (panel->getHandles().at ("b").bounds, juce::Rectangle<int> (25, 0, 10, 10));
}

TEST_F (ContainersFixture, DraggingAHandleSwapsAtHalfOverlapAndFadesTheOthers)
{
    load (gridPanel (R"(<view name="a" styleName="reordable" bounds="rx:0px, ry:20px, w:100px, h:50px"/>
                        <view name="b" styleName="reordable" bounds="rx:100px, ry:20px, w:100px, h:50px"/>
                        <view name="c" styleName="reordable" bounds="rx:200px, ry:20px, w:100px, h:50px"/>)"),
          gridStyles);
    auto panel = get<GridPanel> ("grid");
    auto a = tree->findComponent ("a"), b = tree->findComponent ("b");
    ASSERT_TRUE (runMessageLoopUntil ([&] { return panel->getHandles().size() == 3; }));
    // Handles are 10 high from the panel's top, so y 5 is their middle and the tests vary x alone.
    const auto at = [&] (float x) { return eventAt (*panel, { x, 5.0f }, juce::ModifierKeys::leftButtonModifier); };

    // This point lies on a itself, which covers y 20 to 70, so it also shows that a child's body
    // is no grip.
    panel->mouseDown (eventAt (*panel, { 5.0f, 50.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (panel->getDragged(), nullptr) << "a press outside every handle starts no drag";

    // a is 100 wide, so its handle covers x 50 to 60. The drags below are written as offsets from
    // this press at 55.
    panel->mouseDown (at (55.0f));
    ASSERT_EQ (panel->getDragged(), a.get());
    EXPECT_TRUE (a->getTransform() == juce::AffineTransform::scale (0.9f, 0.9f, 50.0f, 25.0f)) << "shrunk about its centre";
    EXPECT_FLOAT_EQ (b->getAlpha(), 0.4f);
    EXPECT_FLOAT_EQ (a->getAlpha(), 1.0f);

    // a's right edge reaches 149, which is 49 into b and just short of half its width. The next
    // drag, at 51, passes the half.
    panel->mouseDrag (at (55.0f + 49.0f));
    EXPECT_EQ (namesInOrder (*panel).joinIntoString (","), "a,b,c") << "49 of 100 pixels: no swap yet";
    EXPECT_EQ (a->getX(), 49);
    panel->mouseDrag (at (55.0f + 51.0f));
    EXPECT_EQ (namesInOrder (*panel).joinIntoString (","), "b,a,c");
    EXPECT_EQ (b->getX(), 0) << "the other child makes room";
    EXPECT_EQ (a->getX(), 51) << "the dragged child stays under the mouse";

    // The release drops a from 51 into its new slot at 100 and undoes both the fade and the scale.
    // One action is expected for the whole gesture, however many drag steps it took.
    panel->mouseUp (at (55.0f + 51.0f));
    EXPECT_EQ (panel->getDragged(), nullptr);
    EXPECT_EQ (a->getX(), 100);
    EXPECT_FLOAT_EQ (b->getAlpha(), 1.0f);
    EXPECT_TRUE (a->getTransform().isIdentity());
    EXPECT_EQ (actions, juce::Array<juce::var> ({ "reordered" }));

    // b has owned the slot at 0 since the swap. No messages are pumped before the check, so the
    // correction must happen within the move itself.
    b->setTopLeftPosition (150, 20);
    EXPECT_EQ (b->getX(), 0) << "a child moved by someone else snaps back to its slot";
}

TEST_F (ContainersFixture, AMaskPaintsOutsideItsWindowAndCatchesTheMouseThere)
{
    // The first mask gets its window from the style's corner. The second states it in attributes:
    // x 10 to 30 and y 5 to 15, so (20, 10) is inside and (2, 2) is outside.
    load (R"(<mask name="m" styleName="round" bounds="rx:0px, ry:0px, w:40px, h:20px"/>
             <mask name="w" styleName="plain" blocksMouse="true" maskX="10" maskY="5" maskW="20" maskH="10"
                   bounds="rx:0px, ry:100px, w:40px, h:20px"/>
             <placeHolder name="p" styleName="plain" bounds="rx:100px, ry:0px, w:40px, h:20px"/>)",
          R"(<mask name="round" borderCorner="50%"><colours backgroundColour="red"/></mask>)");
    auto round = get<Mask> ("m");
    const auto image = render (*round);
    // The corner's centre is (10, 10). The middle of pixel (1, 1) is about 12 away, more than the
    // radius of 10, so it belongs to the painted part.
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xffff0000u) << "50% of 20: a corner of 10";
    EXPECT_EQ (image.getPixelAt (20, 10).getAlpha(), 0) << "the window stays clear";
    EXPECT_FALSE (round->hitTest (2, 2)) << "without blocksMouse only children take the mouse";

    auto windowed = get<Mask> ("w");
    EXPECT_FALSE (windowed->hitTest (20, 10)) << "the window lets the mouse through";
    EXPECT_TRUE (windowed->hitTest (2, 2));
    EXPECT_TRUE (windowed->isAlwaysOnTop());

    auto placeHolder = get<PlaceHolder> ("p");
    // Both start as true, so a false result can only have been written by the call, which takes
    // them by reference.
    bool self = true, children = true;
    placeHolder->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children) << "a placeholder never takes the mouse";
}

TEST_F (ContainersFixture, AMaskWhoseActionDestroysItEndsTheDispatch)
{
    load (R"(<mask name="m" styleName="plain" blocksMouse="true" bounds="rx:0px, ry:0px, w:40px, h:20px">
               <actions><action id="closeModal" event="mouseDown"/><action id="again" event="mouseDown"/></actions></mask>)");
    // Only the raw pointer is kept, so the test holds no share that could keep the mask alive. It
    // must not be used after the mouseDown below.
    auto* mask = get<Mask> ("m").get();
    // Runs in the middle of the dispatch, so the mask is removed while its own mouseDown is still
    // on the stack.
    onAction = [this] (const juce::Identifier& id) {
        if (id == juce::Identifier ("closeModal"))
            tree->removeComponent ("m");
    };
    mask->mouseDown (eventAt (*mask, { 2.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (tree->hasComponent ("m"));
    EXPECT_EQ (actions, juce::Array<juce::var> ({ "closeModal" })) << "the second action of a destroyed mask does not run";
}
