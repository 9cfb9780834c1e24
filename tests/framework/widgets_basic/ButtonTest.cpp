// Buttons drawn per state at key pixels: text buttons with the tag painter, drawable buttons
// with their cross-fade on the fixture clock, image buttons, text-and-icon buttons, and how
// a text-and-icon button releases.
#include "BasicWidgetsFixture.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/StylePainterFactory.h"
#include "velmo_layout/TextButton.h"

namespace
{
using namespace velmo::layout;
using malvor::test::BasicWidgetsFixture;
using State = juce::Button::ButtonState;

// These repeat colours of the style below and must change with it. They lie far apart, 271 between
// normalBg and selectedBg for instance, so the wrong state cannot pass the tolerance of
// EXPECT_PIXEL, which is under 12.
const juce::Colour normalBg (0xff101010), overBg (0xff0000ff), selectedBg (0xff00ff00), assignBg (0xffff00ff);

// Zero thickness and transparent borders let a pixel near the edge show the background alone. The
// name and borderThickness attributes also serve as the places where tests splice in more
// attributes, so their exact spelling matters.
const char* const textButtonStyle = R"(<textButton name="s" borderThickness="0" fontHeight="11">
    <colours normalBackgroundColour="FF101010" overBackgroundColour="FF0000FF" selectedBackgroundColour="FF00FF00"
             selectedOverBackgroundColour="FFFFFF00" assignModeBackgroundColour="FFFF00FF"
             normalBorderColour="00000000" overBorderColour="00000000" selectedBorderColour="00000000" selectedOverBorderColour="00000000"
             assignModeBorderColour="00000000" normalTextColour="FFFFFFFF" selectedTextColour="FFFFFFFF" overTextColour="FFFFFFFF"
             selectedOverTextColour="FFFFFFFF" assignModeTextColour="FFFFFFFF" xAssignedMarkerColour="FFFF0000" xUnassignedMarkerColour="FF00FFFF"/>
    </textButton>)";

struct ButtonTest : BasicWidgetsFixture
{
    // The extra attributes are put in by replacing the borderThickness text of the style. If that
    // text no longer matched, replace would return the style unchanged and the attributes would be
    // lost without an error.
    std::shared_ptr<TextButton> textButton (const juce::String& styleAttributes = {}, const juce::String& element = R"(<textButton name="b"/>)")
    {
        auto b = make<TextButton> (element);
        juce::String s (textButtonStyle);
        applyStyle (*b, s.replace ("borderThickness=\"0\"", "borderThickness=\"0\" " + styleAttributes));
        // The pixel positions and text areas in the tests are worked out for this size of 100 x
        // 30.
        b->setBounds (0, 0, 100, 30);
        return b;
    }
};

TEST_F (ButtonTest, TextButtonColoursByState)
{
    // By default the toggled look wins over hovering; overColourWhenToggled and
    // enableSelectedOverColours each change that in their own way. Disabling wins over the toggle
    // and fades the normal background to 0.3. The drawing starts from transparent black, so the
    // two faded cases show up in the pixel's alpha, at about 77 and 128 of 255.
    const struct
    {
        const char* what;
        const char* styleAttributes;
        State state;
        bool toggle, enabled;
        juce::Colour background;
    } cases[] = {
        { "normal", "", State::buttonNormal, false, true, normalBg },
        { "over", "", State::buttonOver, false, true, overBg },
        { "down", "", State::buttonDown, false, true, selectedBg },
        { "toggled", "", State::buttonNormal, true, true, selectedBg },
        { "toggled and over", "", State::buttonOver, true, true, selectedBg },
        { "toggled, over, over colours", "overColourWhenToggled=\"true\"", State::buttonOver, true, true, overBg },
        { "toggled, over, selected-over", "enableSelectedOverColours=\"true\"", State::buttonOver, true, true, juce::Colour (0xffffff00) },
        { "disabled and toggled", "", State::buttonNormal, true, false, normalBg.withMultipliedAlpha (0.3f) },
        { "toggle shown only when clicking toggles", "alwaysDrawToggleState=\"false\"", State::buttonNormal, true, true, normalBg },
        { "half opacity", "opacity=\"0.5\"", State::buttonNormal, false, true, normalBg.withMultipliedAlpha (0.5f) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = textButton (c.styleAttributes);
        b->setToggleState (c.toggle, juce::dontSendNotification);
        b->setEnabled (c.enabled);
        // The state is set last because a JUCE button works its state out again from the mouse
        // when its enablement changes, which could replace a state set earlier.
        b->setState (c.state);
        // Row 27 lies below the text area, which ends at row 26 (see TextButtonGeometry), so the
        // pixel holds background and no lettering.
        EXPECT_PIXEL (draw (*b), 97, 27, c.background);
    }
}

TEST_F (ButtonTest, TextButtonGeometry)
{
    auto trimmed = textButton ("bottomTrimWhenOff=\"4\"");
    auto picture = draw (*trimmed);
    // With 4 trimmed from a height of 30, the background covers rows 0 to 25, so this is its last
    // row.
    EXPECT_PIXEL (picture, 97, 25, normalBg);
    EXPECT_EQ (picture.getPixelAt (97, 27).getAlpha(), 0) << "the off background is 26 high";
    trimmed->setToggleState (true, juce::dontSendNotification);
    // The trim applies only while the button is off: toggled, the fill reaches down to row 28 as
    // well.
    EXPECT_PIXEL (draw (*trimmed), 97, 28, selectedBg);

    // Centred text is inset by the indentation on both sides, besides the forced inset.
    auto centred = textButton ("justification=\"centred\" textIndentation=\"5\"");
    // Each side loses 12: the indentation of 5 and a forced inset of 7. That leaves 100 - 24 = 76.
    // Above and below, 4 is taken, leaving 30 - 8 = 22.
    EXPECT_EQ (centred->getTextArea(), juce::Rectangle<int> (12, 4, 76, 22));
    auto leftText = textButton ("textRightIndentation=\"9\" removeForcedIndentation=\"true\"");
    // removeForcedIndentation lets the text start at 0, but the right side still gives up 16, the
    // indentation of 9 and another 7, so the width is 84.
    EXPECT_EQ (leftText->getTextArea(), juce::Rectangle<int> (0, 4, 84, 22));
}

TEST_F (ButtonTest, AssignModeShowsX1OrX2WithItsMarkers)
{
    for (int expression : { 1, 2 })
    {
        SCOPED_TRACE (expression);
        auto b = textButton ("drawMarkers=\"true\" markerSize=\"4\" markerPositionY=\"25\" expressionTextX=\"70\" expressionTextY=\"2\"");
        // These are plain fields, so they are set before drawing; draw() paints the component
        // directly and needs no repaint to pick them up.
        b->assignModeEnabled = true;
        b->expressionNumber = expression;
        b->expAssignmentSelected = true;
        const auto picture = draw (*b);
        EXPECT_PIXEL (picture, 97, 27, assignBg);
        // The marker of the current expression takes the assigned colour and the other the
        // unassigned one. For expression 1 the left marker at 76 is red and the right one at 84 is
        // cyan; for expression 2 they swap.
        EXPECT_PIXEL (picture, 76, 25, expression == 1 ? juce::Colour (0xffff0000) : juce::Colour (0xff00ffff));
        EXPECT_PIXEL (picture, 84, 25, expression == 1 ? juce::Colour (0xff00ffff) : juce::Colour (0xffff0000));
        int ink = 0; // the label's white letters
        for (int y = 2; y < 19; ++y)
            for (int x = 70; x < 90; ++x)
                ink += picture.getPixelAt (x, y).getBrightness() > 0.9f ? 1 : 0;
        EXPECT_GT (ink, 4);
    }
}

TEST_F (ButtonTest, PresetTagPainterWritesAGreyHashBeforeTheText)
{
    auto b = make<TextButton> (R"(<textButton name="b" text="rock"/>)");
    juce::String s (textButtonStyle);
    // Replacing the name attribute also brings in the painter attribute, so the rest of the shared
    // style stays in force for the tag painter.
    applyStyle (*b, s.replace ("name=\"s\"", "name=\"tag\" painter=\"presetTagTextButtonPainter\" fontHeight=\"30\""));
    b->setBounds (0, 0, 200, 40);
    // Disabled on purpose: the hash must keep its own grey when the rest of the button fades.
    b->setEnabled (false);
    const auto picture = draw (*b);
    int grey = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            grey += distance (picture.getPixelAt (x, y), juce::Colour (0xff959595)) < 16 ? 1 : 0;
    EXPECT_GT (grey, 10) << "the hash is grey even while disabled";
}

TEST_F (ButtonTest, ClippedTextGoesIntoTheTooltip)
{
    auto b = textButton ({}, R"(<textButton name="b" hasViewModel="false" tooltipForClippedText="true"/>)");
    // Whether a text is clipped depends on the width and the font, so it is set after textButton()
    // has applied the style and the bounds.
    b->setButtonText ("A rather long text that never fits into a hundred pixels");
    EXPECT_EQ (b->getTooltip(), b->getButtonText());
    b->setButtonText ("Ok");
    // A text that fits has to clear the tooltip, or the long text from before would stay in it.
    EXPECT_TRUE (b->getTooltip().isEmpty());
}

struct DrawableButtonTest : BasicWidgetsFixture
{
    // The backgrounds are all black and each picture has one strong colour, so a single pixel
    // tells which picture was drawn, or that none was. Further colour attributes can be added to
    // the same colours element. The files are written first, so they exist by the time the style
    // names them.
    std::shared_ptr<DrawableButton> button (const juce::String& styleAttributes, const juce::String& colours = {})
    {
        writeResource ("dbNormal.svg", malvor::test::squareSvg ("#FF0000"));
        writeResource ("dbDown.svg", malvor::test::squareSvg ("#00FF00"));
        writeResource ("dbOver.svg", malvor::test::squareSvg ("#0000FF"));
        auto b = make<DrawableButton> (R"(<drawableButton name="b"/>)");
        applyStyle (*b, "<drawableButton name=\"s\" " + styleAttributes
                            + R"(><colours normalBackgroundColour="FF000000" downBackgroundColour="FF000000" overBackgroundColour="FF000000"
                                    disabledBackgroundColour="FF000000" borderColour="FFFFFFFF" )"
                            + colours + "/></drawableButton>");
        b->setBounds (0, 0, 40, 40);
        return b;
    }
};

TEST_F (DrawableButtonTest, PictureByState)
{
    const auto red = juce::Colour (0xffff0000), green = juce::Colour (0xff00ff00), blue = juce::Colour (0xff0000ff), black = juce::Colour (0xff000000);
    // The expected colour names the picture: red is normal, green down and blue over. A missing
    // picture is handled differently by state: without a down picture only the black background
    // shows, while without an over picture the normal one stays.
    const struct
    {
        const char* what;
        const char* style;
        State state;
        bool toggle;
        juce::Colour centre;
    } cases[] = {
        { "normal", R"(normalImage="dbNormal.svg" downImage="dbDown.svg" overImage="dbOver.svg")", State::buttonNormal, false, red },
        { "over", R"(normalImage="dbNormal.svg" downImage="dbDown.svg" overImage="dbOver.svg")", State::buttonOver, false, blue },
        { "down", R"(normalImage="dbNormal.svg" downImage="dbDown.svg" overImage="dbOver.svg")", State::buttonDown, false, green },
        { "toggled", R"(normalImage="dbNormal.svg" downImage="dbDown.svg")", State::buttonNormal, true, green },
        { "no down picture: background only", R"(normalImage="dbNormal.svg")", State::buttonDown, false, black },
        { "no over picture, toggleable: normal", R"(normalImage="dbNormal.svg")", State::buttonOver, false, red },
        { "ignoreDownState: the over look", R"(normalImage="dbNormal.svg" downImage="dbDown.svg" overImage="dbOver.svg" ignoreDownState="true")",
          State::buttonDown, false, blue },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = button (juce::String (c.style) + " useViewBounds=\"true\"");
        b->setToggleState (c.toggle, juce::sendNotification);
        b->setState (c.state);
        EXPECT_PIXEL (draw (*b), 20, 20, c.centre);
    }

    // Without "useViewBounds" a 10 x 10 picture sits centred, not resized; over offsets move it.
    auto placed = button (R"(normalImage="dbNormal.svg" overImage="dbOver.svg" overOffsetX="5")");
    auto picture = draw (*placed);
    // A 10 x 10 picture centred in 40 x 40 covers 15 to 25, so 16 is inside it and 10 is still
    // background.
    EXPECT_PIXEL (picture, 16, 20, red);
    EXPECT_PIXEL (picture, 10, 20, black);
    placed->setState (State::buttonOver);
    picture = draw (*placed);
    // The over offset of 5 moves the picture to 20 to 30. Column 29 is now covered and column 16
    // is not, the reverse of a picture left at 15 to 25.
    EXPECT_PIXEL (picture, 29, 20, blue);
    EXPECT_PIXEL (picture, 16, 20, black);
}

TEST_F (DrawableButtonTest, BorderOnlyWhileHoveredWhenAsked)
{
    auto b = button (R"(normalImage="dbNormal.svg" borderThickness="2" drawBorderOnlyHover="true")");
    // Column 0 lies within the border of 2 that runs down the left side, so it is black while the
    // border is withheld and white once the button is hovered.
    EXPECT_PIXEL (draw (*b), 0, 20, juce::Colour (0xff000000));
    b->setState (State::buttonOver);
    EXPECT_PIXEL (draw (*b), 0, 20, juce::Colour (0xffffffff));
}

TEST_F (DrawableButtonTest, ToggleCrossFadesOnTheClockAndReversesFromTheBlend)
{
    auto b = button (R"(normalImage="dbNormal.svg" downImage="dbDown.svg" useViewBounds="true" toggleAnimMillis="200")");
    b->setToggleState (true, juce::sendNotification);
    EXPECT_EQ (b->getToggleAnimationProgress(), 0.0f) << "nothing moves before the clock does";
    clock.advance (100);
    const float halfway = b->getToggleAnimationProgress();
    // Half of the 200 ms has passed, but the limits are wide, so the test depends neither on the
    // easing curve nor on the exact tick at which the animation was last updated.
    EXPECT_GT (halfway, 0.2f);
    EXPECT_LT (halfway, 0.8f);
    const auto blend = draw (*b).getPixelAt (20, 20);
    EXPECT_GT (blend.getRed(), 10) << "both pictures show";
    EXPECT_GT (blend.getGreen(), 40);

    // Switched back while the fade is still running, to test a reversal in the middle and not a
    // fade from one end to the other.
    b->setToggleState (false, juce::sendNotification);
    clock.advance (50);
    // Had the fall started from 1, an even pace would put it near 0.75 after 50 of 200 ms, above
    // the halfway value, and this would fail.
    EXPECT_LT (b->getToggleAnimationProgress(), halfway) << "falls from where the blend stood";
    EXPECT_GT (b->getToggleAnimationProgress(), 0.0f);
    // Longer than a whole fade of 200 ms, so the progress must have come to rest at 0 whatever was
    // left of it.
    clock.advance (400);
    EXPECT_EQ (b->getToggleAnimationProgress(), 0.0f);
    EXPECT_PIXEL (draw (*b), 20, 20, juce::Colour (0xffff0000));

    auto instant = button (R"(normalImage="dbNormal.svg" downImage="dbDown.svg" useViewBounds="true")");
    instant->setToggleState (true, juce::sendNotification);
    // Without toggleAnimMillis the progress jumps straight to 1; the clock is not advanced here.
    EXPECT_EQ (instant->getToggleAnimationProgress(), 1.0f);
}

TEST_F (DrawableButtonTest, ReplacedColoursAndReloadingOnePicture)
{
    writeResource ("dbOverDown.svg", malvor::test::squareSvg ("#FF0000"));
    // The replacement looks for originalImageColour, the red of the picture, and puts the colour
    // of the current state in its place. overDownImage is the picture for a button that is both
    // toggled and hovered, so both are set below.
    auto b = button (R"(normalImage="dbNormal.svg" overDownImage="dbOverDown.svg" useViewBounds="true" replaceImageColours="true")",
                     R"(originalImageColour="FFFF0000" overDownImageColour="FFFFFFFF")");
    b->setToggleState (true, juce::sendNotification);
    b->setState (State::buttonOver);
    EXPECT_PIXEL (draw (*b), 20, 20, juce::Colour (0xffffffff)) << "red replaced by the state's colour";

    // The next copy of the same document is untouched by that recolouring.
    auto fresh = getDrawable ("dbOverDown.svg");
    ASSERT_NE (fresh, nullptr);
    juce::Image p (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (p);
    fresh->drawWithin (g, { 0.0f, 0.0f, 10.0f, 10.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
    EXPECT_PIXEL (p, 5, 5, juce::Colour (0xffff0000));
}

struct ImageButtonTest : BasicWidgetsFixture
{
    // T is the plain or the four-way button. The style element is an imageButton for both, because
    // applyStyle looks the style up by the element's own type and then hands it to the widget
    // directly. The four pictures differ in colour, so the centre pixel tells which one was
    // chosen.
    template <typename T>
    std::shared_ptr<T> button (const juce::String& styleAttributes, const juce::String& element)
    {
        writePicture ("ibNormal.png", juce::Colours::red);
        writePicture ("ibDown.png", juce::Colours::lime);
        writePicture ("ibNormalSel.png", juce::Colours::blue);
        writePicture ("ibDownSel.png", juce::Colours::yellow);
        auto b = make<T> (element);
        applyStyle (*b, "<imageButton name=\"s\" normalImage=\"ibNormal.png\" downImage=\"ibDown.png\" normalSelectedImage=\"ibNormalSel.png\" "
                        "downSelectedImage=\"ibDownSel.png\" " + styleAttributes + "><colours disabledColour=\"FF000000\"/></imageButton>");
        b->setBounds (0, 0, 20, 20);
        return b;
    }
};

TEST_F (ImageButtonTest, PictureByStateAndTheDisabledSilhouette)
{
    // The plain button shows its toggle state by default, so pressing alone keeps the normal
    // picture; with alwaysDrawToggleState off, the press picks the down picture. The four-way
    // button combines both inputs: pressed and toggled is yellow, toggled only is blue, pressed
    // only is lime. Disabled, the picture lies at 0.3 over a black silhouette, which gives a dark
    // red of about 77.
    const struct
    {
        const char* what;
        bool fourWay;
        const char* style;
        State state;
        bool toggle, enabled;
        juce::Colour centre;
    } cases[] = {
        { "pressed, toggle shown: normal", false, "", State::buttonDown, false, true, juce::Colours::red },
        { "toggled", false, "", State::buttonNormal, true, true, juce::Colours::lime },
        { "pressed, no toggle look", false, "alwaysDrawToggleState=\"false\"", State::buttonDown, false, true, juce::Colours::lime },
        { "disabled: silhouette under 0.3", false, "", State::buttonNormal, false, false,
          juce::Colours::black.interpolatedWith (juce::Colours::red, 0.3f) },
        { "four ways: down and toggled", true, "", State::buttonDown, true, true, juce::Colours::yellow },
        { "four ways: toggled", true, "", State::buttonNormal, true, true, juce::Colours::blue },
        { "four ways: down", true, "", State::buttonDown, false, true, juce::Colours::lime },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Held through the base type, so both kinds of button go through the same steps below.
        std::shared_ptr<ImageButton> b;
        if (c.fourWay)
            b = button<FourWayPushPullImageButton> (c.style, R"(<fourWayPushPullImageButton name="b"/>)");
        else
            b = button<ImageButton> (c.style, R"(<imageButton name="b"/>)");
        b->setToggleState (c.toggle, juce::dontSendNotification);
        b->setEnabled (c.enabled);
        b->setState (c.state);
        EXPECT_PIXEL (draw (*b), 10, 10, c.centre);
    }
}

TEST_F (ImageButtonTest, WheelTogglesByDirection)
{
    // The direction sets the toggle to a definite value and does not flip it: up asks for on and
    // down for off. ScrollDownForTrue swaps the two, and a wheel marked as reversed swaps them
    // back, so -1 with both asks for off. Sideways movement, or a style that does not enable the
    // wheel, changes nothing.
    const struct
    {
        const char* style;
        float deltaX, deltaY;
        bool reversed;
        bool expected;
    } cases[] = {
        { "enableMouseWheelToggle=\"true\"", 0, 1, false, true },
        { "enableMouseWheelToggle=\"true\"", 0, -1, false, false },
        { "enableMouseWheelToggle=\"true\" ScrollDownForTrue=\"true\"", 0, -1, false, true },
        { "enableMouseWheelToggle=\"true\" ScrollDownForTrue=\"true\"", 0, -1, true, false },
        { "enableMouseWheelToggle=\"true\"", 1, 0, false, false },
        { "", 0, 1, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        auto b = button<ImageButton> (c.style, R"(<imageButton name="b"/>)");
        int changes = 0;
        b->onClick = [&] { ++changes; };
        juce::MouseWheelDetails wheel { c.deltaX, c.deltaY, false, false, false };
        wheel.isReversed = c.reversed;
        b->mouseWheelMove (mouse (*b, {}), wheel);
        EXPECT_EQ (b->getToggleState(), c.expected);
        // The button starts off, so a movement that asks for off leaves it unchanged and must not
        // count as a click.
        EXPECT_EQ (changes, c.expected ? 1 : 0);
    }
}

struct TextIconButtonTest : BasicWidgetsFixture
{
    // Both pictures are black because originalIconColour is black: that is the colour swapped for
    // the icon colour of the current state. The style has no border colour that shows, which
    // leaves the background plain.
    std::shared_ptr<TextIconButton> button (const juce::String& element, const juce::String& styleAttributes)
    {
        writeResource ("tiIcon.svg", malvor::test::squareSvg ("#000000"));
        writeResource ("tiSel.svg", malvor::test::squareSvg ("#000000"));
        // The event names that ReleasesThroughTheButtonTemplate later looks for in received.
        auto b = make<TextIconButton> (element, { "mouseDown", "mouseUp", "mouseLongPress" });
        applyStyle (*b, "<textIconButton name=\"s\" " + styleAttributes
                            + R"(><colours normalBackgroundColour="FF101010" overBackgroundColour="FF0000FF" selectedBackgroundColour="FF00FF00"
                                    normalBorderColour="00000000" overBorderColour="00000000" selectedBorderColour="00000000"
                                    normalTextColour="FFFFFFFF" overTextColour="FFFFFFFF" selectedTextColour="FFFFFFFF"
                                    normalIconColour="FFFF0000" overIconColour="FFFFFF00" selectedIconColour="FF00FFFF" originalIconColour="FF000000"/></textIconButton>)");
        b->setBounds (0, 0, 100, 30);
        return b;
    }
};

TEST_F (TextIconButtonTest, IconAreaAndColoursByState)
{
    const auto red = juce::Colour (0xffff0000), yellow = juce::Colour (0xffffff00), cyan = juce::Colour (0xff00ffff);
    // Being toggled wins over hovering for the icon and the background alike. The icon takes a
    // square at one end of the 30 high button, so its middle is at 15, or at 100 - 15 = 85 for the
    // style with iconSide set to Left. An icon named only by the style is used when the element
    // names none.
    const struct
    {
        const char* what;
        const char* element;
        const char* style;
        State state;
        bool toggle;
        juce::Point<int> iconPixel;
        juce::Colour iconColour;
        juce::Colour background;
    } cases[] = {
        { "icon on the left", R"(<textIconButton name="b" icon="tiIcon.svg"/>)", "", State::buttonNormal, false, { 15, 15 }, red, juce::Colour (0xff101010) },
        { "hovered", R"(<textIconButton name="b" icon="tiIcon.svg"/>)", "", State::buttonOver, false, { 15, 15 }, yellow, juce::Colour (0xff0000ff) },
        { "toggled, hovered: selected", R"(<textIconButton name="b" icon="tiIcon.svg"/>)", "", State::buttonOver, true, { 15, 15 }, cyan,
          juce::Colour (0xff00ff00) },
        { "right side", R"(<textIconButton name="b" icon="tiIcon.svg"/>)", "iconSide=\"Left\"", State::buttonNormal, false, { 85, 15 }, red,
          juce::Colour (0xff101010) },
        { "style icon when the node has none", R"(<textIconButton name="b"/>)", "normalIcon=\"tiIcon.svg\"", State::buttonNormal, false, { 15, 15 }, red,
          juce::Colour (0xff101010) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = button (c.element, c.style);
        b->setToggleState (c.toggle, juce::dontSendNotification);
        b->setState (c.state);
        const auto picture = draw (*b);
        EXPECT_PIXEL (picture, c.iconPixel.x, c.iconPixel.y, c.iconColour);
        // Column 60 lies between the two possible icon squares, 0 to 30 and 70 to 100, so this
        // pixel is background on either side setting.
        EXPECT_PIXEL (picture, 60, 28, c.background);
    }

    // The attribute's margin wins over the style's; 0 leaves the style's in force.
    auto margins = button (R"(<textIconButton name="b" icon="tiIcon.svg" iconMargin="2"/>)", "iconMargin=\"6\"");
    // The margin is taken from all four sides of a square as high as the button: 30 - 2 * 2 = 26.
    EXPECT_EQ (margins->getIconArea(), juce::Rectangle<float> (2.0f, 2.0f, 26.0f, 26.0f));
    auto styleMargin = button (R"(<textIconButton name="b" icon="tiIcon.svg" iconMargin="0"/>)", "iconMargin=\"6\"");
    // Here the style's 6 applies: 30 - 2 * 6 = 18.
    EXPECT_EQ (styleMargin->getIconArea(), juce::Rectangle<float> (6.0f, 6.0f, 18.0f, 18.0f));

    auto removed = button (R"(<textIconButton name="b" icon="tiIcon.svg"/>)", "");
    // An empty name takes the icon away, even though the element named one when the button was
    // made.
    removed->setIcon ({});
    EXPECT_FALSE (removed->getHasIcon());
}

TEST_F (TextIconButtonTest, NoOpacityInTheStyleDrawsFullyOpaque)
{
    // An opacity that is not given has to count as 1. If the missing value were taken as 0, the
    // button would be drawn fully transparent.
    auto b = button (R"(<textIconButton name="b"/>)", "");
    EXPECT_PIXEL (draw (*b), 60, 28, juce::Colour (0xff101010));
    auto faded = button (R"(<textIconButton name="b"/>)", "opacity=\"0.5\"");
    EXPECT_PIXEL (draw (*faded), 60, 28, juce::Colour (0xff101010).withMultipliedAlpha (0.5f));
}

TEST_F (TextIconButtonTest, ReleasesThroughTheButtonTemplate)
{
    // A hold of 100 ms is still a normal click, while 600 ms is a long press, which takes the
    // place of both mouseUp and the click. Without triggerOnMouseDown="false" the press is
    // reported as well as the release, yet there is still one click and not two.
    const struct
    {
        const char* element;
        double holdMs;
        const char* expected;
        int clicks;
    } cases[] = {
        { R"(<textIconButton name="b" triggerOnMouseDown="false"/>)", 0, "mouseUp", 1 },
        { R"(<textIconButton name="b" triggerOnMouseDown="false" longPressEnabled="true"/>)", 100, "mouseUp", 1 },
        { R"(<textIconButton name="b" triggerOnMouseDown="false" longPressEnabled="true"/>)", 600, "mouseLongPress", 0 },
        { R"(<textIconButton name="b"/>)", 0, "mouseDown mouseUp", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.element);
        // The events are collected in the fixture and not in the button, so those of the previous
        // case have to be removed first.
        received.clear();
        auto b = button (c.element, "");
        int clicks = 0;
        b->onClick = [&] { ++clicks; };
        b->mouseDown (mouse (*b, left()));
        // The hold time passes on the fixture clock, so a long press becomes due between the press
        // and the release without any real waiting.
        clock.advance (c.holdMs);
        b->mouseUp (mouse (*b, left()));
        // Leaves time for anything still scheduled after the release, so a late long press or a
        // second click would show up in the checks below.
        clock.advance (1000);
        EXPECT_EQ (received.joinIntoString (" "), c.expected);
        EXPECT_EQ (clicks, c.clicks);
        EXPECT_FALSE (b->isDown()) << "no pressed look is left";
        EXPECT_FALSE (b->isLongPressPending());
    }
}
} // namespace
