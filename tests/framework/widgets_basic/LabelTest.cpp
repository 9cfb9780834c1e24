// Text labels: lines by height, preferred size, clicks and their actions, rotation, the
// look by state, and the auto text label's fitting.
#include "BasicWidgetsFixture.h"
#include "velmo_layout/TextLabel.h"

namespace
{
using namespace velmo::layout;
using malvor::test::BasicWidgetsFixture;

// Passed to make by the click tests, so that what the label runs for these four lands in received
// and can be compared, in order, as one string.
const juce::StringArray labelEvents { "mouseDown", "mouseUp", "mouseLongPress", "mousePopupMenu" };

// A test here makes its label from one XML element, usually styles it from a second, then judges
// it by its getters, by the recorded actions or by the pixels of a drawing.
struct LabelTest : BasicWidgetsFixture
{
    // White text on opaque black with no border of its own, so a bright pixel can only be text;
    // inkBands depends on that. The line counts in LinesFollowTheHeight rest on the font height of
    // 11.
    const char* plainStyle = R"(<textLabel name="s" fontHeight="11" borderThickness="0">
        <colours normalBackgroundColour="FF000000" normalBorderColour="FF000000" normalTextColour="FFFFFFFF" selectedTextColour="FFFF0000"/></textLabel>)";

    /** Bands of rows that hold text ink, top to bottom. */
    static int inkBands (const juce::Image& picture)
    {
        // Counts each step from a row without ink to a row with ink. Rows reading no, yes, yes,
        // no, yes give 2. Two lines of text count apart only if an empty row lies between them,
        // and a picture without ink gives 0.
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < picture.getHeight(); ++y)
        {
            bool ink = false;
            // One bright pixel settles the row, so the scan stops there. The threshold leaves out
            // faint antialiased edges, which could otherwise bridge the gap between two lines.
            for (int x = 0; x < picture.getWidth() && ! ink; ++x)
                ink = picture.getPixelAt (x, y).getBrightness() > 0.5f;
            if (ink && ! inBand)
                ++bands;
            inBand = ink;
        }
        return bands;
    }
};

TEST_F (LabelTest, LinesFollowTheHeight)
{
    // At a font height of 11, a label 40 high has room for three whole lines (33), and one 20 high
    // for a single line, since two need 22. A height of 8 has no room for even one, yet one line
    // must still be drawn.
    const struct { int height; int lines; } cases[] = { { 40, 3 }, { 20, 1 }, { 8, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        auto label = make<TextLabel> (R"(<textLabel name="l" text="one two three four five six seven eight nine ten"/>)");
        applyStyle (*label, plainStyle);
        label->setBounds (0, 0, 60, c.height);
        EXPECT_EQ (inkBands (draw (*label)), c.lines);
    }
}

TEST_F (LabelTest, PreferredSizeIsTheTextOnOneLineAndTheFontHeight)
{
    auto label = make<TextLabel> (R"(<textLabel name="l"/>)");
    applyStyle (*label, R"(<textLabel name="s" fontHeight="13.5"/>)");
    // One packed value carries both sizes, hence the two helpers that unpack it. Without text the
    // width is 0 but the height still follows the font; 13.5 gives 14, so the fraction is not cut
    // off.
    auto packed = label->getPreferredSize();
    EXPECT_EQ (NodeComponent::preferredWidth (packed), 0);
    EXPECT_EQ (NodeComponent::preferredHeight (packed), 14);

    label->setText ("Output level", juce::dontSendNotification);
    packed = label->getPreferredSize();
    EXPECT_EQ (NodeComponent::preferredWidth (packed), (int) std::ceil (label->getTextWidth()));
    EXPECT_GT (NodeComponent::preferredWidth (packed), 0);
    EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int> (0)) << "a style leaves no border";
}

TEST_F (LabelTest, ClicksRunTheirActions)
{
    // The text travels with mouseDown only, and an empty text leaves the bare name. A right click
    // puts mousePopupMenu in the place of mouseDown. With long press enabled, a hold of 600 runs
    // mouseLongPress alone, so mouseDown cannot run at the press itself; a hold of 100 still gives
    // the usual pair.
    const struct
    {
        const char* element;
        juce::ModifierKeys (*mods)();
        double holdMs;
        const char* expected;
    } cases[] = {
        { R"(<textLabel name="l" clickable="true" text="Drive"/>)", &left, 0, "mouseDown:Drive mouseUp" },
        { R"(<textLabel name="l" clickable="true"/>)", &left, 0, "mouseDown mouseUp" },
        { R"(<textLabel name="l" clickable="true" text="Drive"/>)", &right, 0, "mousePopupMenu mouseUp" },
        { R"(<textLabel name="l" clickable="true" text="Drive" longPressEnabled="true"/>)", &left, 600, "mouseLongPress" },
        { R"(<textLabel name="l" clickable="true" text="Drive" longPressEnabled="true"/>)", &left, 100, "mouseDown:Drive mouseUp" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.element);
        // The cases share the fixture's list, so what the last one recorded has to go first.
        received.clear();
        auto label = make<TextLabel> (c.element, labelEvents);
        label->mouseDown (mouse (*label, c.mods()));
        clock.advance (c.holdMs);
        label->mouseUp (mouse (*label, c.mods()));
        // Gives a long press still pending after the release time to fire, so that a stray
        // mouseLongPress would show up in received.
        clock.advance (1000);
        EXPECT_EQ (received.joinIntoString (" "), c.expected);
    }
}

TEST_F (LabelTest, ANonClickableLabelLetsClicksThrough)
{
    // The element leaves out "clickable", so this pins down the default.
    auto label = make<TextLabel> (R"(<textLabel name="l" text="Drive"/>)", labelEvents);
    EXPECT_FALSE (takesClicks (*label));
    EXPECT_EQ (window.getComponentAt (10, 10), &window) << "the click reaches the component below";
}

TEST_F (LabelTest, LookByState)
{
    const auto background = juce::Colour (0xff202020), border = juce::Colour (0xff00ff00);
    const char* element = R"(<textLabel name="s" borderCorner="0" disabledOpacity="0.5">
        <colours normalBackgroundColour="FF202020" normalBorderColour="FF00FF00" normalTextColour="FFFFFFFF"/></textLabel>)";
    auto label = make<TextLabel> (R"(<textLabel name="l"/>)");
    applyStyle (*label, element);
    auto picture = draw (*label);
    // No bounds are set in this test, so the points below count on the size the label has after
    // make; column 99 must lie inside the picture, because JUCE reports points outside an image as
    // transparent.
    EXPECT_PIXEL (picture, 1, 1, border);
    EXPECT_PIXEL (picture, 1, 20, border) << "a square outline 2 wide, inside (1, 1, w - 2, h - 2)";
    EXPECT_PIXEL (picture, 2, 20, border);
    EXPECT_PIXEL (picture, 3, 20, background);
    EXPECT_PIXEL (picture, 0, 20, background);

    label->setEnabled (false);
    picture = draw (*label);
    EXPECT_PIXEL (picture, 50, 20, background.withMultipliedAlpha (0.5f));

    label->setEnabled (true);
    // Border and background share one colour here, so the corner pixels depend on the outline's
    // shape alone.
    applyStyle (*label, R"(<textLabel name="r" borderCorner="8" roundTopLeft="false"><colours normalBackgroundColour="FF202020" normalBorderColour="FF202020"/></textLabel>)");
    picture = draw (*label);
    EXPECT_PIXEL (picture, 0, 0, background) << "the corner left square";
    EXPECT_EQ (picture.getPixelAt (99, 0).getAlpha(), 0) << "a rounded corner";
}

TEST_F (LabelTest, HighlightAndFreeStyleFlags)
{
    // Upright strokes at a font height of 30 are thick enough to hold pixels of the full text
    // colour, which hasInk needs: it accepts only a small distance from the colour asked for. The
    // background is transparent, so nothing else can match.
    auto label = make<TextLabel> (R"(<textLabel name="l" text="IIIIIIII"/>)");
    applyStyle (*label, R"(<textLabel name="s" fontHeight="30" justification="centred" borderThickness="0">
        <colours normalBackgroundColour="00000000" normalBorderColour="00000000" normalTextColour="FFFFFFFF" selectedTextColour="FFFF0000"/></textLabel>)");
    auto hasInk = [] (const juce::Image& p, juce::Colour c) {
        for (int y = 0; y < p.getHeight(); ++y)
            for (int x = 0; x < p.getWidth(); ++x)
                if (BasicWidgetsFixture::distance (p.getPixelAt (x, y), c) < 12)
                    return true;
        return false;
    };
    EXPECT_TRUE (hasInk (draw (*label), juce::Colours::white));
    EXPECT_TRUE (label->setStyleFlag ("highlight", true));
    EXPECT_TRUE (hasInk (draw (*label), juce::Colours::red));
    EXPECT_FALSE (hasInk (draw (*label), juce::Colours::white));
    // The result tells whether the flag is one the label takes; "strike" is not.
    EXPECT_FALSE (label->setStyleFlag ("strike", true));

    // The flags shape the font only with "fixedStyle" false.
    EXPECT_TRUE (label->setStyleFlag ("bold", true));
    EXPECT_FALSE (label->getFont().isBold());
    // The bold flag is not set again after this style: it was kept from the call above, which
    // returned true although the font did not change then.
    applyStyle (*label, R"(<textLabel name="f" fixedStyle="false"/>)");
    EXPECT_TRUE (label->getFont().isBold());
}

TEST_F (LabelTest, RotationTurnsAboutTheMiddleOfTheLeftEdge)
{
    auto label = make<TextLabel> (R"(<textLabel name="l" rotation="90"/>)");
    applyStyle (*label, plainStyle);
    label->setBounds (20, 30, 100, 40);
    draw (*label);
    const auto t = label->getTransform();
    // The transform works in the parent's coordinates. Bounds of (20, 30, 100, 40) put the middle
    // of the left edge at x = 20, y = 30 + 20 = 50.
    float x = 20.0f, y = 50.0f;
    t.transformPoint (x, y);
    EXPECT_NEAR (x, 20.0f, 0.01f) << "the pivot stays";
    EXPECT_NEAR (y, 50.0f, 0.01f);
    // Both values are set anew because transformPoint changes them in place. The point lies 100 to
    // the right of the pivot; a quarter turn puts it 100 above, at y = 50 - 100 = -50.
    x = 120.0f, y = 50.0f; // the right end of the middle line goes up: counter-clockwise on screen
    t.transformPoint (x, y);
    EXPECT_NEAR (x, 20.0f, 0.01f);
    EXPECT_NEAR (y, -50.0f, 0.01f);

    auto straight = make<TextLabel> (R"(<textLabel name="l"/>)");
    applyStyle (*straight, plainStyle);
    draw (*straight);
    EXPECT_TRUE (straight->getTransform().isIdentity());
}

TEST_F (LabelTest, AutoTextLabelFitsItsWrappedText)
{
    auto label = make<AutoTextLabel> (R"(<autoTextLabel name="l"/>)");
    applyStyle (*label, R"(<autoTextLabel name="s" fontHeight="11"/>)");
    label->setBounds (5, 6, 208, 40);
    const juce::String oneLine = "Gain Gain Gain Gain Gain Gain Gain Gain";
    // Setting the text on a label that already has a size fits it at once: the position stays, and
    // the width ends at most 200, 8 less than the 208 given. Sixteen words do not fit in that
    // width, so they wrap.
    label->setText (oneLine + " " + oneLine, juce::dontSendNotification);
    const auto fitted = label->getBounds();
    EXPECT_EQ (fitted.getPosition(), juce::Point<int> (5, 6));
    EXPECT_LE (fitted.getWidth(), 200);
    EXPECT_GT (fitted.getWidth(), 100);
    const float lineHeight = label->getFont().getHeight();
    // With a line height of 11 the range runs from 22 + 4 - 1 = 25 up to, but not including, 33 +
    // 4 = 37: room for two lines, not for three.
    EXPECT_GE (fitted.getHeight(), (int) (2 * lineHeight) + 4 - 1) << "two lines plus 4";
    EXPECT_LT (fitted.getHeight(), (int) (3 * lineHeight) + 4);

    // The attribute and the view model do not fit at once; the next resize does.
    auto later = make<AutoTextLabel> (R"(<autoTextLabel name="l" text="Drive"/>)");
    applyStyle (*later, R"(<autoTextLabel name="s" fontHeight="11"/>)");
    later->setViewModelProperty ("text", "Tone");
    EXPECT_EQ (later->getText(), "Tone");
    // The label ends up smaller than the 300 by 90 asked for, because the fitting runs as part of
    // this resize.
    later->setBounds (0, 0, 300, 90);
    EXPECT_LT (later->getWidth(), 100) << "fitted at the resize";
    EXPECT_LT (later->getHeight(), 30);
}
} // namespace
