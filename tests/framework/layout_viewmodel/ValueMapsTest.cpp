// The words of layout files and skins documents, their JUCE values and defaults, and the
// drawing of a drawable into an area.
#include "support/LogCapture.h"
#include "velmo_layout/GenericNodeProperties.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace velmo::layout;
using J = juce::Justification;
using P = juce::RectanglePlacement;
using C = juce::MouseCursor;

// One row of the table below. Holding the look-up as a std::function lets functions with different
// return types share a table, as long as their result converts to int.
struct LookUpCase
{
    // Label for the failure message; it plays no part in the look-up.
    const char* function;
    std::function<int (const juce::String&)> lookUp;
    const char* text;
    int expected;
};

TEST (ValueMaps, WordsGiveTheirJuceValuesAndOtherWordsTheDefault)
{
    // Known words are mixed with near misses that must end at the default of their own function.
    // "always" is a word for underline (2) but not for wordWrap, which gives none. "Center" must
    // give 0, which is flexStart; a look-up that ignored case would give center. The FlexBox enums
    // are scoped, so they need the cast to int.
    const std::vector<LookUpCase> cases {
        { "justifyContent", justifyContentFromString, "spaceAround", (int) juce::FlexBox::JustifyContent::spaceAround },
        { "justifyContent", justifyContentFromString, "Center", 0 }, // case-sensitive
        { "alignItems", alignItemsFromString, "stretch", (int) juce::FlexBox::AlignItems::stretch },
        { "alignItems", alignItemsFromString, "flexEnd", (int) juce::FlexBox::AlignItems::flexEnd },
        { "alignItems", alignItemsFromString, "foo", (int) juce::FlexBox::AlignItems::center }, // not "stretch"
        { "alignContent", alignContentFromString, "spaceBetween", (int) juce::FlexBox::AlignContent::spaceBetween },
        { "alignContent", alignContentFromString, "", (int) juce::FlexBox::AlignContent::stretch },
        { "flexDirection", flexDirectionFromString, "columnReverse", (int) juce::FlexBox::Direction::columnReverse },
        { "flexDirection", flexDirectionFromString, "col", (int) juce::FlexBox::Direction::row },
        { "flexWrap", flexWrapFromString, "wrapReverse", (int) juce::FlexBox::Wrap::wrapReverse },
        { "flexWrap", flexWrapFromString, "nowrap", (int) juce::FlexBox::Wrap::noWrap },
        { "justification", justificationFromString, "centred", J::centred },
        { "justification", justificationFromString, "top", J::centredTop },
        { "justification", justificationFromString, "right", J::centredRight },
        { "justification", justificationFromString, "bottomLeft", J::bottomLeft },
        { "justification", justificationFromString, "horizontallyJustified", J::horizontallyJustified },
        { "justification", justificationFromString, "middle", J::centredLeft },
        { "wordWrap", wordWrapFromString, "byChar", (int) juce::AttributedString::byChar },
        { "wordWrap", wordWrapFromString, "byWord", (int) juce::AttributedString::byWord },
        { "wordWrap", wordWrapFromString, "always", (int) juce::AttributedString::none },
        { "underline", underlineFromString, "whenFocused", 1 },
        { "underline", underlineFromString, "always", 2 },
        { "underline", underlineFromString, "sometimes", 0 },
        { "mouseCursor", mouseCursorFromString, "parent", C::ParentCursor },
        { "mouseCursor", mouseCursorFromString, "iBeam", C::IBeamCursor },
        { "mouseCursor", mouseCursorFromString, "draggingHand", C::DraggingHandCursor },
        { "mouseCursor", mouseCursorFromString, "upDownLeftRightResize", C::UpDownLeftRightResizeCursor },
        { "mouseCursor", mouseCursorFromString, "bottomRightCornerResize", C::BottomRightCornerResizeCursor },
        { "mouseCursor", mouseCursorFromString, "hand", C::NormalCursor },
    };

    // One capture spans the whole table, so an error line from any row, known word or not, fails
    // the check after the loop.
    malvor::test::LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ (c.lookUp (c.text), c.expected) << c.function << " of \"" << c.text << "\"";
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()); // only placements report unknown words
}

// The size check and the round trip work together: if two types shared a name, one of them would
// come back as the wrong number, and an extra word in the map would break the size.
TEST (ValueMaps, CursorMapHoldsTheTwentyStandardCursorsInTypeOrder)
{
    const auto& map = getMouseCursorMap();
    EXPECT_EQ (map.size(), (size_t) C::NumStandardCursorTypes);
    for (int type = 0; type < C::NumStandardCursorTypes; ++type)
    {
        const auto name = mouseCursorToString (type);
        // Fatal on purpose: at() throws for a missing key, so the test has to stop here with the
        // name in its message.
        ASSERT_EQ (map.count (name), 1u) << name;
        EXPECT_EQ (map.at (name), type) << name;
    }
    // The loop would still pass if two names were swapped in both directions, so two words are
    // pinned to their types here.
    EXPECT_EQ (mouseCursorToString (C::NormalCursor), "normal");
    EXPECT_EQ (mouseCursorToString (C::CrosshairCursor), "crosshair");
}

struct PlacementCase
{
    const char* text;
    int expected;
    // Number of reports expected, one per unknown word in the text.
    int errorLines;
};

TEST (ValueMaps, PlacementTextsJoinWordsWithBarsAndFallBackToUnscaledCentred)
{
    // The numbers are sums of juce::RectanglePlacement flags. 140 is fillDestination 128 + yTop 8
    // + xMid 4: an axis no word mentions is centred. 35 is xLeft 1 + xRight 2 + yMid 32, so
    // opposite words are both kept. 292 is onlyReduceInSize 256 + centred 36. 804 is doNotResize
    // 768 + centred 36, which "none" gives by name, an empty text gives silently and "foo" gives
    // with a report.
    const std::vector<PlacementCase> cases {
        { "cover", P::fillDestination | P::centred, 0 },
        { "top|fill", 140, 0 },
        { "top | fill", 140, 0 },
        { "left|right", 35, 0 },
        { "scale-down", 292, 0 },
        { "none", P::doNotResize | P::centred, 0 },
        { "", 804, 0 },
        { "foo", 804, 1 },
        { "top|foo|bar", P::xMid | P::yTop, 2 },
        { "top|", P::xMid | P::yTop, 1 }, // the empty word after the bar is a word too
    };

    for (const auto& c : cases)
    {
        // A new capture per row keeps the reports of one row out of the count of the next.
        malvor::test::LogCapture log;
        EXPECT_EQ (placementFromString (c.text), c.expected) << c.text;
        EXPECT_EQ (log.count ("Placement map not found."), c.errorLines) << c.text;
    }
}

TEST (ValueMaps, ReverseLookUpsOfValuesWithoutANameLogAndGiveTheFirstName)
{
    malvor::test::LogCapture log;
    EXPECT_EQ (underlineToString (2), "always");
    EXPECT_EQ (mouseCursorToString (C::WaitCursor), "wait");
    // Has to come before the misses below, which log into the same capture.
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());

    EXPECT_EQ (underlineToString (7), "never");
    EXPECT_EQ (log.count ("Underline map not found."), 1);
    // Both sides of the valid range are tried: one below the first type and one past the last. The
    // count of 2 covers the two calls together.
    EXPECT_EQ (mouseCursorToString (-1), "parent");
    EXPECT_EQ (mouseCursorToString (C::NumStandardCursorTypes), "parent");
    EXPECT_EQ (log.count ("Cursor map not found."), 2);
}

//==============================================================================
// Drawing into a 60 by 40 picture; a pixel is "painted" when it is not transparent.
class DrawDrawableWithinTest : public ::testing::Test
{
protected:
    // Partly covered edge pixels count as painted too, so the tests probe a little inside or
    // outside the expected edges.
    bool painted (int x, int y) const { return canvas.getPixelAt (x, y).getAlpha() > 0; }

    // Gives null when the text is not valid XML, so callers check the result before using it.
    static std::unique_ptr<juce::Drawable> svg (const char* text)
    {
        const auto xml = juce::parseXML (text);
        return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
    }

    // Declared before g, which draws into it: members are initialised in this order. The image
    // starts cleared, and gtest builds a new fixture for each test, so no pixels carry over.
    juce::Image canvas { juce::Image::ARGB, 60, 40, true };
    juce::Graphics g { canvas };
};

TEST_F (DrawDrawableWithinTest, APictureIsFittedIntoTheAreaLikeAnSvgDocument)
{
    // The 10 by 10 picture could grow 4 times in width but 2 times in height; the smaller factor
    // wins and gives a 20 by 20 square.
    juce::Image picture (juce::Image::ARGB, 10, 10, true);
    picture.clear (picture.getBounds(), juce::Colours::red);
    juce::DrawableImage drawable (picture);

    malvor::test::LogCapture log;
    drawDrawableWithin (g, &drawable, { 10.0f, 10.0f, 40.0f, 20.0f }, P::centred, 1.0f, 0.0f);

    // Centred and scaled to the area's height: x 20 to 40, y 10 to 30.
    EXPECT_TRUE (painted (21, 11));
    EXPECT_TRUE (painted (38, 28));
    // These two points lie inside the area but beside the square, so a stretched picture would
    // paint them.
    EXPECT_FALSE (painted (18, 20));
    EXPECT_FALSE (painted (42, 20));
    EXPECT_EQ (canvas.getPixelAt (30, 20).getARGB(), juce::Colours::red.getARGB());
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());
    // The placement must not stay behind on the drawable, which the caller may draw again
    // elsewhere.
    EXPECT_TRUE (drawable.getTransform().isIdentity());
}

TEST_F (DrawDrawableWithinTest, ARotationTurnsTheUnrotatedFitAboutItsCentre)
{
    // A wide bar filling its whole 40 by 10 document, drawn into a wide area of the same size.
    auto bar = svg (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10" width="40" height="10">
                         <rect x="0" y="0" width="40" height="10" fill="#0000ff"/></svg>)");
    ASSERT_NE (bar, nullptr);
    // Compared with this copy rather than with the identity, so the check holds whatever transform
    // the SVG parser set.
    const auto before = bar->getTransform();
    const juce::Rectangle<float> area { 10.0f, 15.0f, 40.0f, 10.0f };

    drawDrawableWithin (g, bar.get(), area, P::centred, 1.0f, 0.0f);
    EXPECT_TRUE (painted (11, 20));
    EXPECT_TRUE (painted (48, 20));
    EXPECT_FALSE (painted (30, 12)); // nothing above the area
    EXPECT_TRUE (bar->getTransform() == before);

    // Without this the level bar's pixels would still be there at (12, 20) and (47, 20), where the
    // upright bar must leave nothing.
    canvas.clear (canvas.getBounds());
    // The fit is worked out before the turn. Fitting the turned bar instead would shrink it to the
    // area's height of 10, and the points at y 2 and y 37 would stay empty.
    drawDrawableWithin (g, bar.get(), area, P::centred, 1.0f, juce::MathConstants<float>::halfPi);
    // Upright now, 10 wide and 40 high about the area's centre (30, 20): beyond its top and bottom.
    EXPECT_TRUE (painted (30, 2));
    EXPECT_TRUE (painted (30, 37));
    EXPECT_FALSE (painted (12, 20));
    EXPECT_FALSE (painted (47, 20));
    EXPECT_TRUE (bar->getTransform() == before);
}

TEST_F (DrawDrawableWithinTest, ANullDrawableIsReportedAndDrawsNothing)
{
    malvor::test::LogCapture log;
    // Stretching over the whole canvas means that anything drawn would reach the pixel probed
    // below.
    drawDrawableWithin (g, nullptr, { 0.0f, 0.0f, 60.0f, 40.0f }, P::stretchToFit, 1.0f, 0.0f);
    EXPECT_EQ (log.count ("Cannot draw a null drawable."), 1);
    EXPECT_FALSE (painted (30, 20));
}
} // namespace
