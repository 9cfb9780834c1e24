// The embedded IBM Plex Sans faces, the style numbers and the default font.
#include "support/LogCapture.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/data/IBMPlexSansMedium.h"
#include "velmo_core/data/NamedResourceFunction.h"

#include <gtest/gtest.h>

namespace
{
using velmo::font::FontResources;

// Looks up fonts through the one shared FontResources object and checks which typeface each one
// really resolves to, by name, by style or by typeface pointer. That object outlives each test, so
// cached faces, cached failures and registered descriptors carry over from one test to the next.
// Tests that count therefore compare with a size taken beforehand, or clear the captured log
// between steps.
juce::String styleOf (const juce::Font& font)
{
    auto face = font.getTypefacePtr();
    return face != nullptr ? face->getStyle() : juce::String();
}

// A font without a typeface gives an empty string, so the comparison fails with a readable message
// instead of dereferencing null.
juce::String familyOf (const juce::Font& font)
{
    auto face = font.getTypefacePtr();
    return face != nullptr ? face->getName() : juce::String();
}

TEST (FontResources, EveryStyleLoadsFromTheFontIndex)
{
    // The position is the style number. An italic is its upright style plus 4: Regular is 1, so
    // Italic is 5.
    const char* styles[] = { "Light", "Regular", "Medium", "Bold", "Light Italic", "Italic", "Medium Italic", "Bold Italic" };
    auto* fonts = FontResources::getInstance();
    for (short style = 0; style < 8; ++style)
    {
        const auto font = fonts->getWithStyle (style, "IBMPlexSans");
        EXPECT_EQ (familyOf (font), "IBM Plex Sans") << style;
        EXPECT_EQ (styleOf (font), styles[style]) << style;
    }
}

TEST (FontResources, DefaultFontIsMedium)
{
    auto* fonts = FontResources::getInstance();
    EXPECT_EQ (familyOf (fonts->getDefaultFont()), "IBM Plex Sans");
    EXPECT_EQ (styleOf (fonts->getDefaultFont()), "Medium");
    EXPECT_EQ (fonts->getFont ({}).getTypefacePtr(), fonts->getDefaultFont().getTypefacePtr());

    auto* medium = velmo::font::ibmplexsans::Medium::getInstance();
    ASSERT_NE (medium, nullptr);
    EXPECT_EQ (medium->name, "IBM Plex Sans");
    EXPECT_EQ (medium->style, "Medium");
}

TEST (FontResources, StyleAndFileNameShareOneCachedFace)
{
    auto* fonts = FontResources::getInstance();
    // Style 5 and the RegularItalic file are the same face. Equal pointers show that both routes
    // end at one cached typeface, not at two loads of the same data.
    const auto byStyle = fonts->getWithStyle (5, "IBMPlexSans");
    const auto byName = fonts->getFont ("IBMPlexSans-RegularItalic.ttf");
    EXPECT_EQ (byStyle.getTypefacePtr(), byName.getTypefacePtr());
    EXPECT_EQ (styleOf (byName), "Italic");
}

TEST (FontResources, BadStylesAndMissingFilesGiveTheDefaultFont)
{
    malvor::test::LogCapture log;
    auto* fonts = FontResources::getInstance();
    const auto defaultFace = fonts->getDefaultFont().getTypefacePtr();

    // Valid numbers run from 0 to 7, so 8 and -1 are the nearest ones outside at either end.
    EXPECT_EQ (fonts->getWithStyle (8, "IBMPlexSans").getTypefacePtr(), defaultFace);
    EXPECT_EQ (fonts->getWithStyle (-1, "IBMPlexSans").getTypefacePtr(), defaultFace);
    EXPECT_EQ (log.count ("getWithStyle(8, IBMPlexSans) Invalid font style for font."), 1);
    EXPECT_EQ (log.count ("getWithStyle(-1, IBMPlexSans) Invalid font style for font."), 1);

    static int run = 0; // a name of its own each run: failures stay cached
    const auto missing = "NoSuchFont" + juce::String (++run) + "-Bold.ttf";
    log.clear();
    // One failed lookup logs twice, first for the missing resource and then for the typeface.
    EXPECT_EQ (fonts->getFont (missing).getTypefacePtr(), defaultFace);
    EXPECT_EQ (log.count ("Resource not found: " + missing), 1);
    EXPECT_EQ (log.count ("getFontFromResources(" + missing + ") Cannot find typeface for font file: " + missing), 1);

    log.clear();
    EXPECT_EQ (fonts->getFont (missing).getTypefacePtr(), defaultFace);
    EXPECT_EQ (log.lines().size(), 0) << "the failure is cached";
}

TEST (FontResources, DescriptorsRegisterOnce)
{
    malvor::test::LogCapture log;
    int size = 0;
    const auto* data = velmo::data::getFontResource ("IBMPlexSansBold_ttf", size);
    ASSERT_NE (data, nullptr);

    auto* fonts = FontResources::getInstance();
    // Constructing a descriptor from readable font data registers it, so the size must be taken
    // first.
    const auto before = fonts->getDescriptors().size();
    auto descriptor = std::make_unique<FontResources::Descriptor> (data, (size_t) size);
    EXPECT_EQ (descriptor->style, "Bold");
    EXPECT_EQ (fonts->getDescriptors().size(), before + 1);
    EXPECT_EQ (log.lines().size(), 0);

    // A descriptor already in the list is refused just like null, with the same message, hence the
    // count of 2.
    EXPECT_FALSE (fonts->addDescriptor (descriptor.get()));
    EXPECT_FALSE (fonts->addDescriptor (nullptr));
    EXPECT_EQ (log.count ("Invalid font descriptor."), 2);
    EXPECT_EQ (fonts->getDescriptors().size(), before + 1);

    // Without this the two refusals above would be counted too, giving 3.
    log.clear();
    const char notAFont[] = "definitely not a font file";
    auto broken = std::make_unique<FontResources::Descriptor> (notAFont, sizeof (notAFont));
    EXPECT_EQ (broken->typeface, nullptr);
    EXPECT_EQ (log.count ("Invalid font descriptor."), 1);
}
} // namespace
