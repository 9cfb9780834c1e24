// The stateful view: which presses count, hover and selection looks, the disabled cover
// and the cursor switch.
#include "ContainersFixture.h"

using namespace malvor::test;
using velmo::layout::StatefulView;

namespace
{
// The events have different ids, so the recorded actions tell which handler let an event through.
const char* mouseActions = R"(<actions><action id="down" event="mouseDown"/><action id="popup" event="mousePopupMenu"/>
                                       <action id="enter" event="mouseEnter"/><action id="exit" event="mouseExit"/></actions>)";

// The child covers x 30 to 40 and y 0 to 10, the top right corner, so a test can aim at it or
// avoid it.
juce::String stateful (const juce::String& attributes)
{
    return R"(<statefulView name="s" styleName="state" bounds="rx:0px, ry:0px, w:40px, h:20px" )" + attributes + ">"
           + mouseActions + R"(<subviews><view name="child" styleName="plain" bounds="rx:30px, ry:0px, w:10px, h:10px"/></subviews></statefulView>)";
}

// The fills differ by state, so one pixel tells the state. The thicknesses of 4 and 2 are what the
// border positions tested below depend on.
const char* stateStyle = R"(<statefulView name="state" selectedBorderThickness="4" overBorderThickness="2" normalCursorWhenSelected="true">
    <colours normalBackgroundColour="green" overBackgroundColour="red" selectedBackgroundColour="blue" normalBorderColour="green"
             overBorderColour="green" selectedBorderColour="blue" disabledBackgroundColour="ff808080" disabledBorderColour="ff808080"/>
  </statefulView>)";
} // namespace

TEST_F (ContainersFixture, AStatefulViewIgnoresBlockedButtonsAndPressesOnItsChildren)
{
    load (stateful (R"(blockRightButtonDown="true" bypassMouseDownFromChild="true")"), stateStyle);
    auto view = get<StatefulView> ("s");
    auto child = tree->findComponent ("child");

    // The list must stay empty, so the blocked right button raises neither "down" nor "popup".
    view->mouseDown (eventAt (*view, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (actions.isEmpty()) << "a blocked button does nothing";
    // The position is inside the view, but the event names the child as the component where the
    // press began. The next press uses the same button without a child and counts.
    view->mouseDown (eventAt (*view, { 35.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier, child.get()));
    EXPECT_TRUE (actions.isEmpty()) << "a press that began on a child is ignored";
    view->mouseDown (eventAt (*view, { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (actions, juce::Array<juce::var> ({ "down" }));
}

TEST_F (ContainersFixture, AStatefulViewPaintsItsStates)
{
    load (stateful ({}), stateStyle);
    auto view = get<StatefulView> ("s");
    const auto pixels = [&] { return render (*view); };

    EXPECT_EQ (pixels().getPixelAt (10, 10).getARGB(), 0xff00ff00u) << "normal";
    // The style does not set enableSelectedBackground, so the blue selected fill must not appear.
    view->setSelected (true);
    EXPECT_EQ (pixels().getPixelAt (10, 10).getARGB(), 0xff00ff00u) << "selected keeps the normal fill without enableSelectedBackground";

    view->mouseEnter (eventAt (*view, { 5.0f, 5.0f }));
    EXPECT_TRUE (view->isHovered());
    EXPECT_EQ (actions, juce::Array<juce::var> ({ "enter" }));
    // The view is hovered and selected at once: the fill comes from the hover, the border from the
    // selection. The blue border covers x 2 to 6, with red on both sides; none of the probes finds
    // the green of the over border.
    const auto hovered = pixels();
    EXPECT_EQ (hovered.getPixelAt (10, 10).getARGB(), 0xffff0000u) << "the over fill";
    // With the selected border: 4 pixels inside the rectangle inset by 2.
    for (const auto& [x, colour] : { std::pair { 1, 0xffff0000u }, { 3, 0xff0000ffu }, { 5, 0xff0000ffu }, { 7, 0xffff0000u } })
        EXPECT_EQ (hovered.getPixelAt (x, 10).getARGB(), colour) << "x " << x;

    view->setEnabled (false);
    EXPECT_FALSE (view->isHovered()) << "disabling clears hover";
    // (35, 5) lies on the child, so grey there shows that the disabled look is painted after the
    // children.
    EXPECT_EQ (pixels().getPixelAt (35, 5).getARGB(), 0xff808080u) << "the disabled look covers the children";
}

TEST_F (ContainersFixture, TheCursorFollowsTheSelectionWhenTheStyleSaysSo)
{
    load (stateful ({}), stateStyle);
    auto view = get<StatefulView> ("s");
    // Hover comes first, and the selection must then change the cursor without another mouse
    // event.
    view->mouseEnter (eventAt (*view, { 5.0f, 5.0f }));
    EXPECT_TRUE (view->getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    view->setSelected (true);
    EXPECT_TRUE (view->getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NormalCursor));

    // This style leaves out normalCursorWhenSelected, so the crosshair from the view's own
    // property must survive the selection.
    load (stateful (R"(mouseCursor="crosshair")"), R"(<statefulView name="state"/>)");
    // Fetched again, because the second load brings its own view under the same name.
    view = get<StatefulView> ("s");
    view->mouseEnter (eventAt (*view, { 5.0f, 5.0f }));
    view->setSelected (true);
    EXPECT_TRUE (view->getMouseCursor() == juce::MouseCursor (juce::MouseCursor::CrosshairCursor)) << "without the switch the property decides";
}

TEST_F (ContainersFixture, AnEllipticStatefulViewPaintsAnEllipseOnlyWithoutCorners)
{
    // Pixel (0, 0) is clear for both shapes, so it only shows that neither fills the whole
    // rectangle. The check at (5, 1) is the one that tells them apart.
    for (const auto& [corner, cornerAlpha] : { std::pair { "0", 0 }, { "6", 0 } })
    {
        load (stateful ({}), juce::String (R"(<statefulView name="state" elliptic="true" borderCorner=")") + corner
                                 + R"("><colours normalBackgroundColour="red"/></statefulView>)");
        const auto image = render (*get<StatefulView> ("s"));
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), cornerAlpha) << corner;
        EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), 0xffff0000u) << corner;
        // In the 40 x 20 ellipse the middle of this pixel gives about 0.53 + 0.72 = 1.25, which is
        // more than 1 and so outside. With a corner of 6 it is about 4.5 from the corner's centre
        // at (6, 6) and so inside. The corner is wrapped in a juce::String to compare the text and
        // not the pointers.
        EXPECT_EQ (image.getPixelAt (5, 1).getARGB() == 0xffff0000u, juce::String (corner) == "6") << "near the corner: an ellipse leaves it clear";
    }
}
