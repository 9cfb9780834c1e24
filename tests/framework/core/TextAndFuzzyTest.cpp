#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/FuzzyMatch.h"
#include "velmo_core/utils/NaturalSortKey.h"
#include "velmo_core/utils/TextUtilities.h"

#include "LargestAllocation.h"

#include <gtest/gtest.h>

#include <tuple>

using velmo::TextRun;

namespace
{
TextRun plain (const char* text) { return { text, false, false, false }; }
TextRun bold (const char* text) { return { text, true, false, false }; }
TextRun italic (const char* text) { return { text, false, true, false }; }
const TextRun marker { {}, false, false, true };
const TextRun lineBreak = plain ("\n");

std::string describe (const std::vector<TextRun>& runs)
{
    std::string s;
    for (const auto& r : runs)
        s.append ("[").append (r.text.replace ("\n", "\\n").toStdString()).append (r.bold ? "|b" : "")
            .append (r.italic ? "|i" : "").append (r.bullet ? "|*" : "").append ("]");
    return s;
}
} // namespace

TEST (Markup, RunsOfTheSupportedTags)
{
    const std::pair<const char*, std::vector<TextRun>> cases[] = {
        { "Hello <b>big</b> world", { plain ("Hello "), bold ("big"), plain (" world") } },
        { "<p>One</p><p>Two</p>", { plain ("One"), lineBreak, plain ("Two") } },
        { "A<br>B", { plain ("A"), lineBreak, plain ("B") } },
        { "<ul><li>x</li><li>y</li></ul>", { marker, plain ("x"), lineBreak, marker, plain ("y") } },
        { "<b>unclosed", {} },
        { "a </b> c", { plain ("a </b> c") } },
        { "x &lt;i&gt;y&lt;/i&gt;", { plain ("x "), italic ("y") } },
        { "&amp;lt;b&amp;gt;", { plain ("&lt;b&gt;") } },
        { "<B>Up</B><em>em</em><strong><i>both</i></strong>", { bold ("Up"), italic ("em"), { "both", true, true, false } } },
        { "Intro<p>Block</p>  after", { plain ("Intro"), lineBreak, plain ("Block"), lineBreak, plain ("after") } },
        { "<span class=\"x\">kept</span><hr><img src=a.png>", { plain ("kept") } },
        { "<p></p>text", { plain ("text") } },
        { "<a >1 < 2", {} }, // "a" opens and is never closed
        { "", {} },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ (velmo::parseHtmlText (input), expected) << input << " gave " << describe (velmo::parseHtmlText (input));
}

TEST (Markup, HostileInputStaysCheap)
{
    // 20000 levels of distinct nested tags, and thousands of unterminated ones:
    // neither may exhaust the stack or take long.
    const auto nameOf = [] (int i) {
        std::string name (1, 'q');
        for (; i > 0 || name.size() == 1; i /= 26)
            name.push_back ((char) ('a' + i % 26));
        return name;
    };
    std::string nested;
    for (int i = 0; i < 20000; ++i)
        nested.append ("<").append (nameOf (i)).append (">");
    nested += "x";
    for (int i = 20000; --i >= 0;)
        nested.append ("</").append (nameOf (i)).append (">");

    const auto start = juce::Time::getMillisecondCounter();
    const auto runs = velmo::parseHtmlText (juce::String (nested));
    ASSERT_EQ (runs.size(), 1u);
    // Levels past the limit stay text.
    EXPECT_TRUE (runs[0].text.startsWith (juce::String ("<") + juce::String (nameOf (129)) + ">"));
    EXPECT_TRUE (runs[0].text.endsWith (juce::String ("</") + juce::String (nameOf (129)) + ">"));

    std::string open;
    for (int i = 0; i < 50000; ++i)
        open += "<a ";
    EXPECT_EQ (velmo::parseHtmlText (juce::String (open)).size(), 1u);
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 2000u);
}

TEST (TextUtilities, ColoursListsTruncationAndOccurrences)
{
    EXPECT_FALSE (velmo::colourFromString ({}));
    EXPECT_EQ (velmo::colourFromString ("FF000000"), juce::Colours::black);
    EXPECT_EQ (velmo::colourFromString ("#FF2080C0")->getARGB(), 0xFF2080C0u);
    EXPECT_EQ (velmo::colourFromString ("2080C0")->getAlpha(), 0);
    EXPECT_EQ (velmo::colourFromString ("0x11FF2080C0")->getARGB(), 0xFF2080C0u); // the last eight digits

    EXPECT_EQ (velmo::splitCommaList (""), juce::StringArray());
    EXPECT_EQ (velmo::splitCommaList (" a ,, b\t"), juce::StringArray ("a", "", "b"));
    EXPECT_EQ (velmo::splitCommaList ("a,"), juce::StringArray ("a", ""));
    EXPECT_EQ (velmo::splitCommaList ("  "), juce::StringArray());

    const auto seventy = juce::String::repeatedString ("n", 70);
    EXPECT_EQ (velmo::truncateText (seventy, 64), seventy.substring (0, 64));
    EXPECT_EQ (velmo::truncateText (seventy.substring (0, 63), 64), seventy.substring (0, 63));
    EXPECT_EQ (velmo::truncateText (seventy.substring (0, 64), 64).length(), 64);

    EXPECT_EQ (velmo::findAllOccurrences ("aaaa", "aa"), (std::vector<int> { 0, 2 }));
    EXPECT_EQ (velmo::findAllOccurrences ("Preset preset", "preset"), (std::vector<int> { 7 }));
    EXPECT_TRUE (velmo::findAllOccurrences ("text", "").empty());
    EXPECT_EQ (velmo::findAllOccurrences (juce::String::fromUTF8 ("\xc3\xa4x\xc3\xa4x"), "x"), (std::vector<int> { 1, 3 }));
}

TEST (TextUtilities, ComponentHierarchy)
{
    EXPECT_EQ (velmo::describeComponentHierarchy ("Title:", nullptr, true), "Title: ");

    juce::Component top ("top"), middle, leaf ("leaf");
    top.addAndMakeVisible (middle);
    middle.addAndMakeVisible (leaf);
    EXPECT_EQ (velmo::describeComponentHierarchy ("T", &leaf, true),
               "T [name:leaf] -(child of)->  [name:<unnamed>] -(child of)->  [name:top] (top level peer:No)");
    EXPECT_EQ (velmo::describeComponentHierarchy ("T", &leaf, false), "T [name:leaf]\n[name:<unnamed>]\n[name:top] (top level peer:No)");
    velmo::logComponentHierarchy ("T", &leaf, true); // logs at INFO; must be safe with any logger state
}

//==============================================================================
TEST (FuzzyMatch, ScoreTable)
{
    const velmo::FuzzyMatchOptions options { 10, 2, true };
    const std::tuple<const char*, const char*, float> cases[] = {
        { "", "abc", 0.0f },
        { "a", "", 0.0f },
        { "ab", "ab", 3.6f },         // 1.0 + 0.6 + 0.2 for a, + 0.6 for b, times 1.5
        { "a", "A", 2.7f },           // case-insensitive, at the start, times 1.5
        { "abc", "ab", 2.4f },        // not fully matched: no 1.5 bonus
        { "k", "abcdefghijk", 0.4f }, // first match at 10: the full -0.5
        { "b", "aB", 2.5f },          // camel-case hump
        { "b", "a_b", 2.3f },         // after a separator
        // Partial matches score too: skipped query characters and unmatched candidate ones cost.
        { "x", "a", 0.85f },
        { "ba", "ab", 0.8f },
        { "axb", "ab", 1.65f },
        { "abd", "abcd", 3.65f },
        { "sr", "Spring Reverb", 2.55f },
    };
    for (const auto& [query, candidate, expected] : cases)
        EXPECT_NEAR (velmo::fuzzyMatchScore (query, candidate, options, 0, 0, 0), expected, 1e-5f) << query << " / " << candidate;

    // Starts outside the texts, or a depth already at the limit, score nothing.
    EXPECT_EQ (velmo::fuzzyMatchScore ("ab", "ab", options, -1, 0, 0), 0.0f);
    EXPECT_EQ (velmo::fuzzyMatchScore ("ab", "ab", options, 0, 2, 0), 0.0f);
    EXPECT_EQ (velmo::fuzzyMatchScore ("ab", "ab", options, 0, 0, 10), 0.0f);
}

TEST (FuzzyMatch, RanksBetterMatchesHigher)
{
    const velmo::FuzzyMatchOptions options;
    const auto score = [&] (const char* q, const char* c) { return velmo::fuzzyMatchScore (q, c, options); };
    EXPECT_GT (score ("rev", "Reverb"), score ("rev", "Spring Reverb"));
    EXPECT_GT (score ("hp", "HallPlate"), score ("hp", "ShallowPlate"));
    EXPECT_GT (score ("plate", "Plate"), score ("plate", "Plate Large"));
    EXPECT_GT (score ("dly", "Delay"), 0.0f);
}

TEST (FuzzyMatch, LongNamesNeedNoLargeTable)
{
    const velmo::FuzzyMatchOptions options;

    // A query of repeated letters branches at every level without remembered results.
    EXPECT_GT (velmo::fuzzyMatchScore (juce::String::repeatedString ("a", 12), juce::String::repeatedString ("a", 40), options), 0.0f);

    // A query as long as its candidate: every character matches in turn, 1.5 x (1.2 + 0.6 x 120).
    juce::String alphabetRun;
    for (int i = 0; i < 120; ++i)
        alphabetRun << juce::String::charToString ((juce::juce_wchar) ('a' + i % 26));
    {
        malvor::test::LargestAllocation largest;
        EXPECT_NEAR (velmo::fuzzyMatchScore (alphabetRun, alphabetRun, options), 109.8f, 1e-3f);
        EXPECT_LT (largest.bytes(), (size_t) 512 * 1024);
    }

    // A long candidate: the penalty for its unmatched characters outweighs every bonus.
    const auto longName = "Plate" + juce::String::repeatedString ("-xyz", 1000) + " Reverb";
    {
        malvor::test::LargestAllocation largest;
        EXPECT_EQ (velmo::fuzzyMatchScore ("plate reverb", longName, options), 0.0f);
        EXPECT_LT (largest.bytes(), (size_t) 512 * 1024);
    }
}

TEST (NaturalSortKey, OrdersEveryPairAsTheTextsCompare)
{
    const char* const samples[] { "", " ", "Preset 2", "Preset 10", "preset 10", "Preset 010", "Preset 01", "Preset 1", "Preset  2",
                                  "Preset2", "Preset 2a", "Preset 2 ", "  Preset 2", "a", "A", "B", "b", "_x", "x_", "Abc 10",
                                  "aBC 2", "1.05", "1.5", "007", "7", "0", "00", "10x", "10 x", "\tTab", "Ünïcode 3", "ünïcode 20",
                                  "Straße", "STRASSE", "日本 2", "日本 10", "a-b", "a b", "ab", "1600000000000", "1600000001000",
                                  "99", "100", "-5", "+5", "x\n1", "x 1" };
    juce::StringArray texts;
    for (const auto* sample : samples)
        texts.add (juce::String::fromUTF8 (sample));
    juce::Random random (11);
    const auto alphabet = juce::String::fromUTF8 ("aAbZ0 19-_.é");
    for (int n = 0; n < 150; ++n)
    {
        juce::String s;
        for (int k = random.nextInt (8); --k >= 0;)
            s << juce::String::charToString (alphabet[random.nextInt (alphabet.length())]);
        texts.add (s);
    }
    const auto sign = [] (int v) { return (v > 0) - (v < 0); };
    std::vector<velmo::NaturalSortKey> keys;
    for (const auto& t : texts)
        keys.emplace_back (t);
    for (int i = 0; i < texts.size(); ++i)
        for (int j = 0; j < texts.size(); ++j)
        {
            SCOPED_TRACE ((texts[i].quoted() + " / " + texts[j].quoted()).toStdString());
            EXPECT_EQ (sign (velmo::NaturalSortKey::compareNatural (keys[(size_t) i], keys[(size_t) j])), sign (texts[i].compareNatural (texts[j], false)));
            EXPECT_EQ (sign (velmo::NaturalSortKey::compare (keys[(size_t) i], keys[(size_t) j])), sign (texts[i].compare (texts[j])));
            EXPECT_EQ (keys[(size_t) i] == keys[(size_t) j], texts[i] == texts[j]);
        }
    EXPECT_EQ (velmo::NaturalSortKey::compareNatural (velmo::NaturalSortKey(), velmo::NaturalSortKey ("")), 0);
}
