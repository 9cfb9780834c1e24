#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace velmo
{
/** One styled run of text parsed from markup. A run with bullet set is a list-item
    marker (empty text): renderers put "• " in front of it. */
struct TextRun
{
    juce::String text;
    bool bold = false;
    bool italic = false;
    bool bullet = false;

    bool operator== (const TextRun& other) const
    {
        return text == other.text && bold == other.bold && italic == other.italic && bullet == other.bullet;
    }
};

/** Parses a small HTML-like markup (b/strong, i/em, br, lists, block elements)
    into styled runs; unknown tags are dropped, keeping their text. */
std::vector<TextRun> parseHtmlText (const juce::String& text);

/** Replaces &lt; &gt; &quot; and then &amp;. */
juce::String decodeXmlEntities (const juce::String& text);

/** Reads AARRGGBB hexadecimal (non-hex characters skipped); none for an empty text. */
std::optional<juce::Colour> colourFromString (const juce::String& text);

/** Removes all white space, then splits at every comma (empty items kept). */
juce::StringArray splitCommaList (const juce::String& text);

/** The first maxLength characters (the text itself when shorter). */
juce::String truncateText (const juce::String& text, int maxLength);

/** Character indexes of the non-overlapping, case-sensitive occurrences. */
std::vector<int> findAllOccurrences (const juce::String& text, const juce::String& searchText);

/** Logs (at INFO) the component's chain of parents up to its top-level component. */
void logComponentHierarchy (const juce::String& title, juce::Component* component, bool singleLine);

/** The text logComponentHierarchy logs. */
juce::String describeComponentHierarchy (const juce::String& title, juce::Component* component, bool singleLine);
} // namespace velmo
