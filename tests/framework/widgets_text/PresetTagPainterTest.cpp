// The preset tag painter: state colours, the grey "# " before the text, a border that
// follows the trimmed face, and nothing at all for components of other classes.
#include "framework/widgets_basic/BasicWidgetsFixture.h"
#include "velmo_layout/TextButton.h"

namespace
{
using velmo::layout::TextButton;
using malvor::test::BasicWidgetsFixture;

// Each background state has its own colour, so a single pixel tells which state was painted.
// %EXTRA% is replaced in tag() by further attributes of the style element, or by nothing.
const char* const tagStyle = R"(<textButton name="tag" painter="presetTagTextButtonPainter" fontHeight="30" borderThickness="2" %EXTRA%>
    <colours normalBackgroundColour="FF101010" overBackgroundColour="FF0000FF" selectedBackgroundColour="FF00FF00"
             assignModeBackgroundColour="FFFF00FF" normalBorderColour="FFFFFFFF" overBorderColour="FFFFFFFF" selectedBorderColour="FFFFFFFF"
             assignModeBorderColour="FFFFFFFF" normalTextColour="FFFFFFFF" selectedTextColour="FFFFFFFF" overTextColour="FFFFFFFF"/>
    </textButton>)";

struct PresetTagPainterTest : BasicWidgetsFixture
{
    // Builds a tag of 200 by 40 pixels, the size behind the pixel positions in the state table.
    // The text goes into the element unescaped, so it must be valid inside an XML attribute.
    std::shared_ptr<TextButton> tag (const juce::String& extra = {}, const juce::String& text = "rock")
    {
        auto b = make<TextButton> ("<textButton name=\"b\" text=\"" + text + "\"/>");
        applyStyle (*b, juce::String (tagStyle).replace ("%EXTRA%", extra));
        b->setBounds (0, 0, 200, 40);
        return b;
    }

    /** The brightest pixel inside the border, alpha counted: the white text. */
    static int brightestText (const juce::Image& picture)
    {
        int most = 0;
        // Starting 4 pixels in on each side skips the white border, 2 pixels thick, which would
        // otherwise always be the brightest.
        for (int y = 4; y < picture.getHeight() - 4; ++y)
            for (int x = 4; x < picture.getWidth() - 4; ++x)
            {
                const auto p = picture.getPixelAt (x, y);
                // Weighting by alpha makes dimming visible: opaque white counts 255, white at 30 %
                // only about 76.
                most = juce::jmax (most, static_cast<int> (p.getBrightness() * static_cast<float> (p.getAlpha())));
            }
        return most;
    }
};

TEST_F (PresetTagPainterTest, FaceColoursAndTrimByState)
{
    const struct
    {
        const char* what;
        const char* extra;
        bool toggled, enabled;
        juce::Colour face;
        // The border covers the last two rows of the face. With a trim of 6 the face ends at 40 -
        // 6 = 34, so its border starts at row 32; at full height it starts at 38. A value of -1
        // skips the border check.
        int bottomBorderRow;
    } cases[] = {
        { "normal, trimmed", "bottomTrimWhenOff=\"6\"", false, true, juce::Colour (0xff101010), 32 },
        { "toggled, full height", "bottomTrimWhenOff=\"6\"", true, true, juce::Colour (0xff00ff00), 38 },
        { "toggle not shown: normal and trimmed", "bottomTrimWhenOff=\"6\" alwaysDrawToggleState=\"false\"", true, true,
          juce::Colour (0xff101010), 32 },
        { "disabled toggled: normal at 30 %", "", true, false, juce::Colour (0xff101010).withMultipliedAlpha (0.3f), -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto b = tag (c.extra);
        b->setToggleState (c.toggled, juce::dontSendNotification);
        b->setEnabled (c.enabled);
        const auto picture = draw (*b);
        // Column 190 is to the right of the short text and still inside the border, which begins
        // at 198.
        EXPECT_PIXEL (picture, 190, 20, c.face);
        // The border runs along the bottom of the face, not of the button.
        if (c.bottomBorderRow < 0)
            continue;
        EXPECT_PIXEL (picture, 100, c.bottomBorderRow, juce::Colours::white);
        if (c.bottomBorderRow < 38)
        {
            // Row 37 is below the trimmed face, which ends at 34, so nothing may be painted there.
            EXPECT_EQ (picture.getPixelAt (100, 37).getAlpha(), 0);
        }
    }
}

TEST_F (PresetTagPainterTest, TextAtThirtyPercentWhenDisabledAndNothingForOtherClasses)
{
    auto b = tag();
    const int enabled = brightestText (draw (*b));
    EXPECT_GT (enabled, 240);
    b->setEnabled (false);
    // White at 30 % over a face at 30 % reaches an alpha of at most 1 - 0.7 * 0.7 = 0.51, about
    // 130 of 255. The limit is at least 160, because the enabled value is above 240.
    EXPECT_LT (brightestText (draw (*b)), enabled * 2 / 3) << "the text at 30 % alpha over the dimmed face";

    auto narrow = tag();
    narrow->setBounds (0, 0, 16, 40);
    EXPECT_PIXEL (draw (*narrow), 8, 20, juce::Colour (0xff101010)) << "no text room: the face is still drawn";

    juce::Component other;
    other.setBounds (0, 0, 20, 20);
    // The image starts fully transparent, so any drawing by the painter at the centre would show
    // as alpha.
    juce::Image picture (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (picture);
    velmo::layout::PresetTagTextButtonPainter().paint (g, other);
    EXPECT_EQ (picture.getPixelAt (10, 10).getAlpha(), 0);
}
} // namespace
