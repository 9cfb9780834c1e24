// Switches: which presses and releases run actions and reach the listeners, the thumb's
// place and look, the assignment pill; drawable switches by display state.
#include "BasicWidgetsFixture.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/DrawableSwitch.h"

namespace
{
using namespace velmo::layout;
using malvor::test::BasicWidgetsFixture;

// Counts what reaches a listener, apart from the actions in received, since the two can differ: a
// popup click runs actions but gives no switchClicked.
struct Counter : Switch::Listener
{
    int clicks = 0;
    void switchClicked (Switch*) override { ++clicks; }
};

// Each thumb and track state has a colour of its own, so one pixel tells which state was drawn.
// Tests vary this style by replacing the exact text fillThumb="true"; if that text changes here,
// their replacements match nothing and they quietly test the plain style.
const char* const switchStyle = R"(<switch name="s" horizontal="true" fillThumb="true">
    <colours normalTrackColour="FF202020" disabledTrackColour="FF404040" selectedTrackColour="FFFFFFFF" normalThumbColour="FFFF0000"
             selectedThumbColour="FF00FF00" disabledThumbColour="FF0000FF" textColour="FFFFFFFF"
             xAssignedMarkerColour="FFFFFF00" xUnassignedMarkerColour="FF00FFFF"/></switch>)";

// Covers the switch from both sides: calls to its mouse handlers, read back from received and the
// counter, and drawings sampled at the two ends of the track.
struct SwitchTest : BasicWidgetsFixture
{
    Counter listener;

    std::shared_ptr<Switch> makeSwitch (const juce::String& styleElement = switchStyle)
    {
        auto sw = make<Switch> (R"(<switch name="sw"/>)", { "mouseDown", "mouseUp", "mousePopupMenu" });
        applyStyle (*sw, styleElement);
        sw->setBounds (0, 0, 40, 20);
        // The switch is handed a plain pointer to the fixture's counter, so a test that calls
        // makeSwitch removes the listener again before it ends.
        sw->addListener (&listener);
        return sw;
    }
};

TEST_F (SwitchTest, WhichClicksRunActionsAndReachTheListeners)
{
    // Only a plain click on an enabled switch reaches the listener. Assign mode drops mouseDown
    // but keeps mouseUp, a popup click swaps mouseDown for mousePopupMenu, and a disabled switch
    // runs nothing. The suffix is the switch's state when the action runs.
    const struct
    {
        const char* what;
        bool enabled, assignMode;
        juce::ModifierKeys (*mods)();
        const char* expected;
        int clicks;
    } cases[] = {
        { "a click", true, false, &left, "mouseDown:false mouseUp:false", 1 },
        { "disabled", false, false, &left, "", 0 },
        { "assign mode", true, true, &left, "mouseUp:false", 0 },
        { "popup click", true, false, &right, "mousePopupMenu mouseUp:false", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        received.clear();
        listener.clicks = 0;
        auto sw = makeSwitch();
        sw->setEnabled (c.enabled);
        sw->assignModeEnabled = c.assignMode;
        // The handlers are called directly, without JUCE's mouse dispatch, so it is the switch
        // itself that must turn the disabled case away.
        sw->mouseDown (mouse (*sw, c.mods()));
        sw->mouseUp (mouse (*sw, c.mods()));
        EXPECT_EQ (received.joinIntoString (" "), c.expected);
        EXPECT_EQ (listener.clicks, c.clicks);
        // A click only reports; changing the state is left to whoever handles it, as the callback
        // in the next test does.
        EXPECT_FALSE (sw->getState()) << "the switch never changes itself";
        sw->removeListener (&listener);
    }
}

TEST_F (SwitchTest, APressCallbackThatFlipsTheStateShowsInTheAction)
{
    auto sw = makeSwitch();
    // The callback must run before the mouseDown action takes its value: the state goes from false
    // to true first, so both actions carry true. Run the other way round, the first would read
    // mouseDown:false. The capture by reference also keeps the switch from owning itself through
    // its own callback.
    sw->onMousePress = [&] { sw->setState (! sw->getState()); };
    sw->mouseDown (mouse (*sw, left()));
    sw->mouseUp (mouse (*sw, left()));
    EXPECT_EQ (received.joinIntoString (" "), "mouseDown:true mouseUp:true");
    sw->removeListener (&listener);
}

TEST_F (SwitchTest, ThumbSitsAtItsEndAndTakesTheStatesColour)
{
    // Width, height, horizontal, on. The disc measures two thirds of the short side, 20 * 2 / 3 =
    // 13.33, with a margin of 20 / 6 = 3.33. Switched on, it starts at 40 - 3.33 - 13.33 = 23.33;
    // switched off, at 3.33.
    const auto on = Switch::thumbDisc (40.0f, 20.0f, true, true);
    EXPECT_NEAR (on.getX(), 23.33f, 0.01f);
    EXPECT_NEAR (on.getY(), 3.33f, 0.01f);
    EXPECT_NEAR (on.getWidth(), 13.33f, 0.01f);
    const auto off = Switch::thumbDisc (40.0f, 20.0f, true, false);
    EXPECT_NEAR (off.getX(), 3.33f, 0.01f);
    EXPECT_NEAR (Switch::thumbDisc (20.0f, 40.0f, false, true).getY(), Switch::thumbDisc (20.0f, 40.0f, false, false).getY() - 20.0f, 0.001f)
        << "a vertical switch that is on has its thumb at the top";

    // The points are the disc's centres: 3.33 + 6.67 = 10 when off and 23.33 + 6.67 = 30 when on.
    // Being on changes the thumb colour only with differentThumbStates, and being disabled changes
    // it only while the switch is on.
    const struct
    {
        const char* what;
        bool state, enabled;
        const char* extraStyle;
        juce::Point<int> at;
        juce::Colour thumb;
    } cases[] = {
        { "off", false, true, "", { 10, 10 }, juce::Colour (0xffff0000) },
        { "on", true, true, "", { 30, 10 }, juce::Colour (0xffff0000) },
        { "on, different thumb states", true, true, "differentThumbStates=\"true\"", { 30, 10 }, juce::Colour (0xff00ff00) },
        { "on, disabled", true, false, "", { 30, 10 }, juce::Colour (0xff0000ff) },
        { "off, disabled: as enabled", false, false, "", { 10, 10 }, juce::Colour (0xffff0000) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::String s (switchStyle);
        auto sw = makeSwitch (s.replace ("fillThumb=\"true\"", "fillThumb=\"true\" " + juce::String (c.extraStyle)));
        sw->setState (c.state);
        sw->setEnabled (c.enabled);
        const auto picture = draw (*sw);
        EXPECT_PIXEL (picture, c.at.x, c.at.y, c.thumb);
        // The mirrored point, 40 - x, lies at the end without the thumb and so shows the track. It
        // takes the disabled colour only when the switch is both on and disabled.
        EXPECT_PIXEL (picture, 40 - c.at.x, 10, c.state && ! c.enabled ? juce::Colour (0xff404040) : juce::Colour (0xff202020));
        sw->removeListener (&listener);
    }
}

TEST_F (SwitchTest, AnOutlinedThumbDrawsOnlyItsRing)
{
    juce::String s (switchStyle);
    auto sw = makeSwitch (s.replace ("fillThumb=\"true\"", "fillThumb=\"false\" thumbThickness=\"2\" thumbThicknessHover=\"4\""));
    auto picture = draw (*sw);
    EXPECT_PIXEL (picture, 10, 10, juce::Colour (0xff202020)) << "the disc's inside stays the track";
    // The ring's edge is antialiased, so the test asks for clearly more red than the track's 0x20
    // (32) instead of an exact colour.
    EXPECT_GT (picture.getPixelAt (3, 10).getRed(), 100) << "the ring at the disc's left edge";
    sw->removeListener (&listener);
}

TEST_F (SwitchTest, AssignModeDrawsThePillAndTheMarkers)
{
    for (int expression : { 1, 2 })
    {
        SCOPED_TRACE (expression);
        juce::String s (switchStyle);
        // The markers take the place of the fillThumb attribute, which this style therefore leaves
        // at its default.
        auto sw = makeSwitch (s.replace ("fillThumb=\"true\"", "drawMarkers=\"true\" markerSize=\"4\" markerPositionY=\"4\""));
        sw->setBounds (0, 0, 20, 40);
        sw->assignModeEnabled = true;
        sw->expressionNumber = expression;
        sw->expAssignmentSelected = true;
        const auto picture = draw (*sw);
        // A markerPositionY of 4 puts one marker at y = 4 and the other mirrored at 40 - 4 = 36.
        // Expression 1 has the assigned colour at the top, expression 2 at the bottom, and the
        // other marker takes the unassigned colour.
        EXPECT_PIXEL (picture, 10, 4, expression == 1 ? juce::Colour (0xffffff00) : juce::Colour (0xff00ffff));
        EXPECT_PIXEL (picture, 10, 36, expression == 1 ? juce::Colour (0xff00ffff) : juce::Colour (0xffffff00));
        EXPECT_EQ (picture.getPixelAt (0, 0).getAlpha(), 0) << "a pill, not a box";
        sw->removeListener (&listener);
    }
}

// The pictures are plain squares of 20 in a switch of 40, so the centre pixel shows the picture
// and a pixel near the corner shows the background behind it.
struct DrawableSwitchTest : BasicWidgetsFixture
{
    std::shared_ptr<DrawableSwitch> makeSwitch (const juce::String& images, const juce::String& extra = {})
    {
        // The files have to exist before the style that names them is applied.
        writeResource ("dsA.svg", malvor::test::squareSvg ("#FF0000", 20));
        writeResource ("dsB.svg", malvor::test::squareSvg ("#00FF00", 20));
        writeResource ("dsC.svg", malvor::test::squareSvg ("#0000FF", 20));
        auto sw = make<DrawableSwitch> (R"(<drawableSwitch name="d" toggle="true"/>)");
        applyStyle (*sw, "<drawableSwitch name=\"s\" " + images + " " + extra
                             + R"(><colours normalBackgroundColour="FF101010" normalSelectedBackgroundColour="FF202020" downBackgroundColour="FF303030"
                                     downSelectedBackgroundColour="FF404040" overBackgroundColour="FF505050" overSelectedBackgroundColour="FF606060"/></drawableSwitch>)");
        sw->setBounds (0, 0, 40, 40);
        return sw;
    }
};

TEST_F (DrawableSwitchTest, PictureAndBackgroundByDisplayState)
{
    const char* images = R"(normalImage="dsA.svg" normalSelectedImage="dsB.svg" downSelectedImage="dsC.svg" overSelectedImage="dsA.svg")";
    // Toggled and pressed or hovered states combine, each pair with its own picture and
    // background. A state without a picture does not fall back to the normal one: hovered and not
    // toggled, the centre shows the bare background.
    const struct
    {
        const char* what;
        juce::Button::ButtonState state;
        bool toggle;
        juce::Colour centre, corner;
    } cases[] = {
        { "normal", juce::Button::buttonNormal, false, juce::Colour (0xffff0000), juce::Colour (0xff101010) },
        { "toggled", juce::Button::buttonNormal, true, juce::Colour (0xff00ff00), juce::Colour (0xff202020) },
        { "held down while toggled", juce::Button::buttonDown, true, juce::Colour (0xff0000ff), juce::Colour (0xff404040) },
        { "hovered while toggled", juce::Button::buttonOver, true, juce::Colour (0xffff0000), juce::Colour (0xff606060) },
        { "hovered, no over picture", juce::Button::buttonOver, false, juce::Colour (0xff505050), juce::Colour (0xff505050) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto sw = makeSwitch (images);
        sw->setToggleState (c.toggle, juce::dontSendNotification);
        sw->setState (c.state);
        const auto picture = draw (*sw);
        EXPECT_PIXEL (picture, 20, 20, c.centre);
        EXPECT_PIXEL (picture, 2, 2, c.corner);
    }
}

TEST_F (DrawableSwitchTest, DisabledOpacityFadesEverything)
{
    auto sw = makeSwitch (R"(normalImage="dsA.svg")", R"(useDisabledOpacity="true" disabledOpacity="0.5")");
    sw->setEnabled (false);
    const auto picture = draw (*sw);
    EXPECT_PIXEL (picture, 2, 2, juce::Colour (0xff101010).withMultipliedAlpha (0.5f));
    // Half of the picture over half of the background covers 0.5 + 0.5 * 0.5 = 0.75, and 0.75 *
    // 255 is about 191.
    EXPECT_NEAR (picture.getPixelAt (20, 20).getAlpha(), 191, 8) << "a half-opaque picture over a half-opaque background";
}
// Both switches name the same file and are alive together, so a recolouring that leaked into a
// shared picture would turn the plain one blue.
TEST_F (DrawableSwitchTest, SwitchesSharingAPictureEachDrawItInTheirOwnColour)
{
    writeResource ("dsA.svg", malvor::test::squareSvg ("#FF0000", 20));
    const auto styled = [this] (bool recoloured)
    {
        auto sw = make<DrawableSwitch> (R"(<drawableSwitch name="d" toggle="true"/>)");
        // The first literal is wrapped in a juce::String because two plain character pointers
        // cannot be joined with +.
        applyStyle (*sw, juce::String (R"(<drawableSwitch name="s" normalImage="dsA.svg" normalSelectedImage="dsA.svg" replaceImageColour=")")
                             + (recoloured ? "true" : "false")
                             + R"("><colours normalBackgroundColour="FF101010" originalImageColour="FFFF0000" normalImageColour="FF0000FF"
                                     normalSelectedImageColour="FF00FF00"/></drawableSwitch>)");
        sw->setBounds (0, 0, 40, 40);
        return sw;
    };
    auto recoloured = styled (true);
    auto plain = styled (false);
    EXPECT_PIXEL (draw (*recoloured), 20, 20, juce::Colour (0xff0000ff));
    EXPECT_PIXEL (draw (*plain), 20, 20, juce::Colour (0xffff0000)) << "the other switch's colour stays its own";
    recoloured->setToggleState (true, juce::dontSendNotification);
    EXPECT_PIXEL (draw (*recoloured), 20, 20, juce::Colour (0xff00ff00)) << "the toggled state's colour";
    // Going back needs the original red as the starting point: a recolouring that worked on the
    // already green picture would find no red to replace.
    recoloured->setToggleState (false, juce::dontSendNotification);
    EXPECT_PIXEL (draw (*recoloured), 20, 20, juce::Colour (0xff0000ff));
    EXPECT_PIXEL (draw (*plain), 20, 20, juce::Colour (0xffff0000));
}
} // namespace
