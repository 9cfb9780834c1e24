// The application's own palette, block categories and icon file names.
#include "app/ui/layout/ApplicationColours.h"

#include <gtest/gtest.h>

namespace
{
using namespace velmo::malvor::common::layout;

// Indexes 0 to 41 hold a colour; 42 is the first past the end. An index outside must give opaque
// white, which differs from entry 32, whose alpha is zero.
TEST (ApplicationColours, ThePaletteHoldsItsFortyTwoColoursAndWhiteOutside)
{
    EXPECT_EQ (paletteColour (0), juce::Colour (0xff000000));
    EXPECT_EQ (paletteColour (3), juce::Colour (0xff161616));
    EXPECT_EQ (paletteColour (26), juce::Colour (0xffffbb68));
    EXPECT_EQ (paletteColour (32), juce::Colour (0x00000000)); // fully transparent
    EXPECT_EQ (paletteColour (41), juce::Colour (0xffffbb68));
    for (int outside : { 42, -1, 1000 })
        EXPECT_EQ (paletteColour (outside), juce::Colour (0xffffffff)) << outside;
}

TEST (ApplicationColours, CategoriesGiveTheirColoursAndAnIndexOutsideReadsAsEmpty)
{
    EXPECT_EQ (getBlockCategory (1).name, "amp");
    EXPECT_EQ (getCategoryColours (1), std::pair (juce::Colour (0xffff2727), juce::Colour (0xff2a1414)));
    EXPECT_EQ (getCategoryContentColour (1), juce::Colour (0xffffffff));
    EXPECT_EQ (getCategoryColours (19), std::pair (juce::Colour (0xffffffff), juce::Colour (0xff000000)));
    EXPECT_EQ (getCategoryContentColour (19), juce::Colour (0x00000000));
    // Outside 0 to 19 the lookups fall back to the entry at 19, so name, colour and icon have to
    // agree on "empty" instead of failing.
    for (int outside : { 20, -1, 99 })
    {
        EXPECT_EQ (getBlockCategory (outside).name, "empty") << outside;
        EXPECT_EQ (getCategoryColour (outside), getCategoryColour (19)) << outside;
        EXPECT_EQ (getCategoryIconName (outside, 0, false), "emptyNormal.svg") << outside;
    }
}

TEST (ApplicationColours, IconNamesAreBuiltFromTheirParts)
{
    struct Case
    {
        juce::String actual, expected;
    };
    // A category icon is the category's name, a state word (0 Normal, 1 Hover, 2 Selected),
    // "Plugin" when the flag is set, then ".svg". An unknown part adds nothing: state 7 leaves
    // "amp.svg" and grid index 12 leaves "Normal.svg". An unknown menu index gives an empty
    // string, without the extension.
    const Case cases[] = {
        { getCategoryIconName (1, 1, true), "ampHoverPlugin.svg" },
        { getCategoryIconName (1, 7, false), "amp.svg" },
        { getCategoryIconName (5, 2, true), "delaySelectedPlugin.svg" },
        { getCategoryIconName (4, 0, false), "overdriveNormal.svg" },
        { getCategoryBaseIconName (1), "ampBase.svg" },
        { getCaptureIconName ("AmpCab", 2, 2), "captureIconCabAmpV2On.svg" },
        { getCaptureIconName ("ComboAmp", 2, 2), "captureIconComboV2On.svg" },
        { getCaptureIconName ("Wah", 0, 1), "captureIconDefaultOff.svg" },
        { getGridIconName (0, 0), "missingDeviceNormal.svg" },
        { getGridIconName (5, 1), "mixPointHover.svg" },
        { getGridIconName (12, 0), "Normal.svg" },
        { getMenuIconName (3), "trashIcon.svg" },
        { getMenuIconName (4), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected);
}

TEST (ApplicationColours, ADrawableIsDrawnScaledIntoATransparentImage)
{
    // A null drawable must give a null image, which a caller can test for.
    EXPECT_TRUE (drawableToImage (nullptr, { 16, 16 }).isNull());

    juce::DrawablePath square;
    juce::Path path;
    path.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    square.setPath (path);
    square.setFill (juce::Colours::red);
    // The 10 by 10 square grows by the smaller of 40 / 10 and 20 / 10, so by 2. It covers x from
    // 10 to 30, which puts the pixel at 20 inside and those at 5 and 35 in the transparent
    // margins.
    const auto image = drawableToImage (&square, { 40, 20 });
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 40, 20));
    EXPECT_EQ (image.getPixelAt (20, 10), juce::Colour (0xffff0000)); // 20 by 20, centred
    EXPECT_EQ (image.getPixelAt (5, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (35, 10).getAlpha(), 0);
}
} // namespace
