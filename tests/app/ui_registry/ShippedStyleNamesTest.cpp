// The shipped styles and views name only justifications and placements the layout reads: an
// unknown name falls back to centred-left without a word, so a centred text drew at the left.
#include "support/TestSupport.h"
#include "velmo_layout/GenericNodeProperties.h"

#include <gtest/gtest.h>

namespace
{
// Walks the element and its children depth first, adding a (file, attribute, value) triple for
// each match. The file name travels along only so that a failure can say where the value stands.
void collect (const juce::XmlElement& element, const juce::String& file, std::vector<std::tuple<juce::String, juce::String, juce::String>>& found)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto name = element.getAttributeName (i);
        // The suffix test ignores case, so an attribute such as "labelJustification" is caught as
        // well as plain "justification".
        if (name.endsWithIgnoreCase ("justification") || name.endsWithIgnoreCase ("placement"))
            found.emplace_back (file, name, element.getAttributeValue (i));
    }
    for (auto* child : element.getChildIterator())
        collect (*child, file, found);
}

TEST (ShippedStyleNames, EveryJustificationAndPlacementIsANameTheLayoutKnows)
{
    // A justification is one whole name, compared with case: "topLeft" passes, "topleft" does not.
    // A name added to the layout's reader has to be added here too.
    const juce::StringArray justifications { "centred", "top", "bottom", "left", "right", "topLeft",
                                             "topRight", "bottomLeft", "bottomRight", "horizontallyJustified" };
    const juce::StringArray placements { "centred", "top",          "bottom",  "left",    "right", "topLeft",
                                         "topRight", "bottomLeft", "bottomRight", "stretch", "fill", "doNotResize",
                                         "onlyReduce", "onlyIncrease", "contain", "cover", "none", "scale-down" };
    std::vector<std::tuple<juce::String, juce::String, juce::String>> found;
    for (const auto& file : malvor::test::sourceRoot()
                                .getChildFile ("Product/Resources/mvc")
                                .findChildFiles (juce::File::findFiles, true, "*.xml"))
        if (auto xml = juce::XmlDocument::parse (file))
            collect (*xml, file.getFileName(), found);
    // Without this floor, a wrong folder or unread files would leave the list empty and the loop
    // below would pass without checking anything.
    ASSERT_GT (found.size(), 100u) << "the styles were read";

    for (const auto& [file, attribute, value] : found)
    {
        SCOPED_TRACE (file + ": " + attribute + "=\"" + value + "\"");
        if (attribute.endsWithIgnoreCase ("justification"))
        {
            EXPECT_TRUE (justifications.contains (value));
            continue;
        }
        // A placement may join several words with bars, and each must be known: "left |
        // onlyReduce" is split into two words, trimmed and looked up separately.
        for (const auto& word : juce::StringArray::fromTokens (value, "|", ""))
            EXPECT_TRUE (placements.contains (word.trim()));
    }
    // What the names give, for the three that were written wrongly before.
    EXPECT_EQ (velmo::layout::justificationFromString ("top"), juce::Justification::centredTop);
    EXPECT_EQ (velmo::layout::justificationFromString ("right"), juce::Justification::centredRight);
    // The JUCE constant is called centredTop, but the name the layout reads is "top"; the
    // constant's spelling therefore lands on the default.
    EXPECT_EQ (velmo::layout::justificationFromString ("centredTop"), juce::Justification::centredLeft) << "unknown: the default";
}
} // namespace
