#pragma once
// The ink of a scene button in a picture of the window: which columns inside its border hold
// its letter (and on the smaller unit its page numeral), and the checks that the letter is
// drawn whole and the numeral after it, clear of it.

#include "gui/shell/WindowPictures.h"

#include "velmo_layout/TextButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace malvor::test
{
/** The runs of columns of the region that hold a pixel the predicate passes, left to right. */
inline std::vector<juce::Range<int>> inkColumns (const juce::Image& picture, juce::Rectangle<int> region,
                                                 const std::function<bool (juce::Colour)>& ink)
{
    std::vector<juce::Range<int>> runs;
    for (int x = region.getX(); x < region.getRight(); ++x)
    {
        bool inked = false;
        for (int y = region.getY(); y < region.getBottom() && ! inked; ++y)
            inked = ink (picture.getPixelAt (x, y));
        if (! inked)
            continue;
        if (! runs.empty() && runs.back().getEnd() == x)
            runs.back().setEnd (x + 1);
        else
            runs.emplace_back (x, x + 1);
    }
    return runs;
}

/** The width of the text's ink in the font, from its outline. */
inline float inkWidthOf (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline.getBounds().getWidth();
}

/** The ink of the scene button at that window area, inside its border: black letters on a
    selected button's white, grey ones on the others' dark fill. */
inline std::vector<juce::Range<int>> sceneButtonInk (const juce::Image& picture, const velmo::layout::TextButton& button, juce::Rectangle<int> area)
{
    const auto ink = button.getToggleState() ? std::function<bool (juce::Colour)> ([] (juce::Colour c) { return c.getBrightness() < 0.5f; })
                                             : std::function<bool (juce::Colour)> ([] (juce::Colour c) { return c.getBrightness() > 0.3f; });
    return inkColumns (picture, area.reduced (2), ink);
}

inline juce::String describeInk (const std::vector<juce::Range<int>>& runs)
{
    juce::String text;
    for (const auto& run : runs)
        text << "[" << run.getStart() << ", " << run.getEnd() << ") ";
    return text;
}

/** A scene button of the smaller unit: its letter whole and clear of the button's edge, then,
    apart from it, its page's numeral (I is 4 pixels wide, II 8) inside the numeral's picture
    and the button. */
inline void expectLetterThenNumeral (const juce::Image& picture, velmo::layout::TextButton& button, juce::Rectangle<int> area,
                                     juce::Rectangle<int> numeralArea, bool secondPage)
{
    const auto runs = sceneButtonInk (picture, button, area);
    SCOPED_TRACE ("ink " + describeInk (runs) + "in " + area.toString() + ", numeral at " + numeralArea.toString());
    EXPECT_TRUE (area.contains (numeralArea));
    ASSERT_EQ (runs.size(), 2u) << "the letter, then its numeral apart from it";
    const auto letter = runs[0], page = runs[1];
    EXPECT_GE (letter.getStart(), area.getX() + 3) << "the letter clear of the button's edge";
    EXPECT_NEAR ((float) letter.getLength(), inkWidthOf (button.getButtonText(), button.getFont()), 1.5f) << "the whole letter";
    EXPECT_GE (page.getStart(), numeralArea.getX()) << "the numeral's own ink";
    EXPECT_LE (page.getEnd(), numeralArea.getRight());
    EXPECT_NEAR (page.getLength(), secondPage ? 8 : 4, 1) << (secondPage ? "II" : "I");
    EXPECT_LE (page.getEnd(), area.getRight() - 3) << "inside the button";
}
} // namespace malvor::test
