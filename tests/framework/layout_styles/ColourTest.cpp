// Colours of the skins documents: the hex notation, colour maps, and palettes with their
// per-type default colour maps.
#include "TestStyleTypes.h"
#include "support/LogCapture.h"
#include "velmo_layout/ColourPalette.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::tree;
using velmo::layout::ColourMap;
using velmo::layout::ColourPalette;
using velmo::layout::getColourFromHexString;

constexpr juce::uint32 red = 0xffff0000;

TEST (ColourHexNotation, ReadsAarrggbbAsGetHexValue32Does)
{
    malvor::test::LogCapture log;
    const struct
    {
        const char* text;
        juce::uint32 argb;
    } cases[] = {
        { "FF45F862", 0xff45f862 },   { "#FF45F862", 0xff45f862 }, // the # is not a digit
        { "45F862", 0x0045f862 },     // six digits: alpha 0
        { "80000000", 0x80000000 },   { "00000000", 0x00000000 },
        { "N40", 0x00000040 },        // a name read as hex: its digits count, no error
        { "xyz", 0x00000000 },        // no digit at all: transparent black, no error
        { "12FF45F862", 0xff45f862 }, // more than eight digits: the last eight
    };

    for (const auto& c : cases)
    {
        const auto colour = getColourFromHexString (c.text, juce::Colour (red));
        EXPECT_EQ (colour.getARGB(), c.argb) << c.text;
    }
    const auto colour = getColourFromHexString ("FF45F862", juce::Colour (red));
    EXPECT_EQ (colour.getAlpha(), 0xff);
    EXPECT_EQ (colour.getRed(), 0x45);
    EXPECT_EQ (colour.getGreen(), 0xf8);
    EXPECT_EQ (colour.getBlue(), 0x62);
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());
}

TEST (ColourHexNotation, EmptyTextLogsAndGivesTheDefault)
{
    malvor::test::LogCapture log;
    EXPECT_EQ (getColourFromHexString ({}, juce::Colour (red)).getARGB(), red);
    EXPECT_EQ (log.count ("getColourFromHexString(, ...) invalid colour hex string "), 1);
}

TEST (ColourMapTest, HexOnlyReadsValuesAsHexAndNameModeTakesEarlierColours)
{
    const auto element = tree (R"(<colours base="FF102030" alias="base" other="C0FFEE00"/>)");

    ColourMap hexOnly;
    ASSERT_TRUE (hexOnly.loadFromData (element, true));
    EXPECT_EQ (hexOnly.getColour ("alias").getARGB(), 0x00000baeU); // "base" has the digits b, a, e
    EXPECT_EQ (hexOnly.getColour ("other").getARGB(), 0xc0ffee00U);

    ColourMap named;
    ASSERT_TRUE (named.loadFromData (element, false));
    EXPECT_EQ (named.getColour ("alias").getARGB(), 0xff102030U);

    // A later element replaces entries of the same name and keeps the others.
    ASSERT_TRUE (named.loadFromData (tree (R"(<colours base="FF000001"/>)"), true));
    EXPECT_EQ (named.getColour ("base").getARGB(), 0xff000001U);
    EXPECT_EQ (named.getColour ("alias").getARGB(), 0xff102030U);

    ColourMap empty;
    EXPECT_TRUE (empty.loadFromData (tree ("<colours/>"), true));
    EXPECT_TRUE (empty.getColours().empty());
}

TEST (ColourMapTest, FailuresLogAndFallBack)
{
    malvor::test::LogCapture log;
    ColourMap map { juce::Colour (red) };

    EXPECT_FALSE (map.loadFromData (juce::ValueTree(), true));
    EXPECT_EQ (log.count ("Invalid colour map data "), 1);

    // An unknown name gives the fallback and logs on every call.
    EXPECT_EQ (map.getColour ("missing").getARGB(), red);
    EXPECT_EQ (map.getColour ("missing").getARGB(), red);
    EXPECT_EQ (log.count ("getColour(missing) undefined colour "), 2);

    // An empty text is the only hex failure: the fallback is its default.
    ASSERT_TRUE (map.loadFromData (tree (R"(<colours blank=""/>)"), true));
    EXPECT_EQ (map.getColour ("blank").getARGB(), red);
    EXPECT_EQ (log.count ("getColourFromHexString(, ...) invalid colour hex string "), 1);
}

const char* const paletteXml = R"(<colourPalette fallbackColour="FF00FF00">
  <colours N0="FF000000" N40="FF2E2E2E" N100="FFFFFFFF" cta="FF1A3AF8"/>
  <defaultColours>
    <tooltipWindow backgroundColour="N40" borderColour="N50" textColour="N100"/>
    <textButton textColour="cta" overlay="80000000"/>
    <tooltipWindow shadowColour="N0" textColour="N0"/>
  </defaultColours>
</colourPalette>)";

TEST (ColourPaletteTest, ReadsColoursAndDefaultMapsResolvingNames)
{
    malvor::test::LogCapture log;
    ColourPalette palette;
    palette.loadFromData (tree (paletteXml));

    EXPECT_EQ (palette.getColour ("cta").getARGB(), 0xff1a3af8U);
    EXPECT_EQ (palette.getColours().getFallbackColour().getARGB(), 0xff00ff00U);

    const auto tooltip = palette.getDefaultColours ("tooltipWindow");
    EXPECT_EQ (tooltip.getColour ("backgroundColour").getARGB(), 0xff2e2e2eU);
    EXPECT_EQ (tooltip.getColour ("borderColour").getARGB(), 0x00000050U); // no palette colour "N50": hex
    EXPECT_EQ (tooltip.getColour ("shadowColour").getARGB(), 0xff000000U); // a repeated tag adds to its map
    EXPECT_EQ (tooltip.getColour ("textColour").getARGB(), 0xff000000U);   // ... and replaces its entries
    EXPECT_EQ (palette.getDefaultColours ("textButton").getColour ("overlay").getARGB(), 0x80000000U);
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());

    // A type without defaults: an empty map falling back to white, not to the palette's green.
    const auto none = palette.getDefaultColours ("webView");
    EXPECT_TRUE (none.getColours().empty());
    EXPECT_EQ (none.getFallbackColour().getARGB(), 0xffffffffU);

    // Unknown palette names fall back to the palette's fallback colour.
    EXPECT_EQ (palette.getColour ("nope").getARGB(), 0xff00ff00U);
    EXPECT_EQ (log.count ("getColour(nope) undefined colour "), 1);
}

TEST (ColourPaletteTest, ImportResolvesPaletteNamesIntoTheTargetOnly)
{
    malvor::test::LogCapture log;
    ColourPalette palette;
    palette.loadFromData (tree (paletteXml));

    ColourMap target;
    target.setColour ("keep", juce::Colour (red));
    ASSERT_TRUE (palette.importColourMapFromData (tree (R"(<colours a="cta" b="FF010203" c=""/>)"), target));
    EXPECT_EQ (target.getColour ("a").getARGB(), 0xff1a3af8U);
    EXPECT_EQ (target.getColour ("b").getARGB(), 0xff010203U);
    EXPECT_EQ (target.getColour ("c").getARGB(), 0xff00ff00U); // empty text: the palette's fallback
    EXPECT_EQ (target.getColour ("keep").getARGB(), red);
    EXPECT_EQ (palette.getColours().findColour ("a"), nullptr);

    EXPECT_FALSE (palette.importColourMapFromData (juce::ValueTree(), target));
    EXPECT_EQ (log.count ("Invalid colour palette data."), 1);
}

TEST (ColourPaletteTest, BrokenPaletteElements)
{
    const struct
    {
        const char* xml;
        const char* message;
        juce::uint32 fallback;
        bool hasDefaultMaps;
    } cases[] = {
        // colours without defaultColours: every palette colour is dropped, the fallback stays
        { R"(<colourPalette fallbackColour="FF00FF00"><colours N0="FF000000"/></colourPalette>)",
          "Invalid colour palette default colours data.", 0xff00ff00, false },
        // no colours: nothing more is read
        { R"(<colourPalette><defaultColours><menu a="FF000000"/></defaultColours></colourPalette>)",
          "Invalid colour map data ", 0xffffffff, false },
        { R"(<palette><colours N0="FF000000"/><defaultColours/></palette>)", "Invalid colour palette data.",
          0xffffffff, false },
        // an empty fallback text keeps white
        { R"(<colourPalette fallbackColour=""><colours/><defaultColours><menu a="FF000000"/></defaultColours></colourPalette>)",
          "getColourFromHexString(, ...) invalid colour hex string ", 0xffffffff, true },
    };

    for (const auto& c : cases)
    {
        malvor::test::LogCapture log;
        ColourPalette palette;
        palette.loadFromData (tree (c.xml));
        EXPECT_EQ (log.count (c.message), 1) << c.xml;
        EXPECT_TRUE (palette.getColours().getColours().empty()) << c.xml;
        EXPECT_EQ (palette.getColours().getFallbackColour().getARGB(), c.fallback) << c.xml;
        EXPECT_EQ (palette.getDefaultColours ("menu").getColours().empty(), ! c.hasDefaultMaps) << c.xml;
    }
}
} // namespace
