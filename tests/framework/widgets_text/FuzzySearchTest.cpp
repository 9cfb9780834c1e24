// Fuzzy search over model nodes: the best score over the searched properties, the
// contains flag, empty search texts, missing properties, and the search through a node held
// in a model property. The matcher's quick path against the scores summed level by level.
#include "support/ModelDocuments.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using velmo::mvc::FuzzySearch;
using velmo::mvc::ModelNode;
using malvor::test::ModelDocuments;

// Owns the model documents that the nodes are created from. A "fuzzyPreset" has two texts, a
// "fuzzyEntry" holds another node, and a "fuzzyOther" has nothing that could be searched by name
// or author.
struct FuzzySearchTest : ::testing::Test
{
    ModelDocuments docs;
    const velmo::FuzzyMatchOptions options;

    FuzzySearchTest()
    {
        docs.add ("fuzzyPreset.xml", R"(<modelDefinition class="model"><properties>
            <stringProperty id="name" default=""/><stringProperty id="author" default=""/></properties></modelDefinition>)");
        docs.add ("fuzzyEntry.xml", R"(<modelDefinition class="model"><properties>
            <modelProperty id="preset" default="fuzzyPreset.xml"/></properties></modelDefinition>)");
        docs.add ("fuzzyOther.xml", R"(<modelDefinition class="model"><properties>
            <intProperty id="count" default="0"/></properties></modelDefinition>)");
    }

    // Makes a new node on every call, so two calls with the same texts give two separate nodes
    // with equal texts.
    std::shared_ptr<ModelNode> preset (const juce::String& name, const juce::String& author)
    {
        auto node = docs.create ("fuzzyPreset.xml");
        node->set ("name", name);
        node->set ("author", author);
        return node;
    }
};

TEST_F (FuzzySearchTest, BestScoreOverTheSearchedTextsAndTheContainsFlag)
{
    const juce::String query ("clean");
    const juce::String weak ("crunchy lead amp"), strong ("Clean Amp");
    const float weakScore = velmo::fuzzyMatchScore (query, weak, options), strongScore = velmo::fuzzyMatchScore (query, strong, options);
    // The test only means something if the two texts score differently; otherwise taking the wrong
    // one would go unnoticed.
    ASSERT_GT (strongScore, weakScore);

    // The same two texts in swapped properties, so that neither "the first property wins" nor "the
    // last one wins" can pass for taking the best.
    const std::vector<std::shared_ptr<ModelNode>> models { preset (weak, strong), preset (strong, weak), preset ("", ""),
                                                           docs.create ("fuzzyOther.xml") };
    // No model has a property "missing"; asking for it must neither fail nor change a score. The
    // results come back one per model and in the models' order, which the indexed checks rely on.
    const auto results = FuzzySearch::scoreModels (query, models, { "name", "author", "missing" }, options);
    ASSERT_EQ (results.size(), models.size());
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (results[i].model, models[i]);
        EXPECT_FLOAT_EQ (results[i].score, strongScore) << "the larger score, whichever property holds it";
        EXPECT_TRUE (results[i].containsSearchText);
    }
    EXPECT_EQ (results[2].score, 0.0f);
    EXPECT_FALSE (results[2].containsSearchText) << "empty texts change nothing";
    EXPECT_EQ (results[3].model, models[3]);
    EXPECT_EQ (results[3].score, 0.0f);
    EXPECT_FALSE (results[3].containsSearchText) << "no searched property: still in the result";

    // The score never drops below 0, whatever the matcher gives.
    const auto none = FuzzySearch::scoreModels ("zzzz", { preset ("abc", "def") }, { "name", "author" }, options);
    // The score and the flag are separate answers. By the rules of LevelByLevel below, three
    // letters without a match still keep at least 1 - 0.3 - 0.15 = 0.55, so a score above 0 does
    // not mean that the text is contained.
    const float best = juce::jmax (velmo::fuzzyMatchScore ("zzzz", "abc", options), velmo::fuzzyMatchScore ("zzzz", "def", options));
    EXPECT_FLOAT_EQ (none[0].score, juce::jmax (0.0f, best));
    EXPECT_FALSE (none[0].containsSearchText);
}

TEST_F (FuzzySearchTest, EmptySearchTextIsContainedByEveryNonEmptyText)
{
    // The second node shows the exception: a node whose texts are all empty does not count as
    // containing even the empty search text.
    const auto results = FuzzySearch::scoreModels ("", { preset ("Lead", ""), preset ("", "") }, { "name", "author" }, options);
    EXPECT_TRUE (results[0].containsSearchText);
    EXPECT_EQ (results[0].score, 0.0f);
    EXPECT_FALSE (results[1].containsSearchText);
}

TEST_F (FuzzySearchTest, ThroughAHeldNode)
{
    auto withPreset = docs.create ("fuzzyEntry.xml");
    // A node is stored in a property wrapped in a var by makeValue.
    juce::var held = velmo::mvc::PropertyTypeModel::makeValue (preset ("Warm Blues", "Ana"));
    withPreset->set ("preset", held);
    auto empty = docs.create ("fuzzyEntry.xml");
    // Wrapping a null pointer gives a property that is set but holds no node.
    juce::var nothing = velmo::mvc::PropertyTypeModel::makeValue (nullptr);
    empty->set ("preset", nothing);
    auto plain = preset ("Blues Plain", "");

    // One call covers three kinds of model: one with a held node, one whose property holds
    // nothing, and one without the property at all. "name" is looked up on the held node where
    // there is one.
    const auto results = FuzzySearch::scoreModelsThroughProperty ("blues", "preset", { withPreset, empty, plain }, { "name" }, options);
    ASSERT_EQ (results.size(), 3u);
    EXPECT_TRUE (results[0].containsSearchText);
    EXPECT_GT (results[0].score, 0.0f);
    EXPECT_FALSE (results[1].containsSearchText) << "no held node: empty texts";
    EXPECT_EQ (results[1].score, 0.0f);
    EXPECT_TRUE (results[2].containsSearchText) << "without the property the node's own texts";
}

TEST_F (FuzzySearchTest, NodesOfManyPropertiesFindTheirTexts)
{
    // Past a few properties a node's texts are looked up in its table rather than walked.
    juce::String properties;
    // Twelve fillers and "name" make thirteen properties. The texts searched sit in the middle and
    // at the very end, so a lookup that stops early misses one of them.
    for (int i = 0; i < 12; ++i)
        properties << "<stringProperty id=\"extra" << i << "\" default=\"\"/>";
    docs.add ("fuzzyWide.xml", "<modelDefinition class=\"model\"><properties>" + properties
                                   + "<stringProperty id=\"name\" default=\"\"/></properties></modelDefinition>");
    auto wide = docs.create ("fuzzyWide.xml");
    wide->set ("name", juce::String ("Clean Amp"));
    wide->set ("extra7", juce::String ("crunchy lead amp"));

    const auto results = FuzzySearch::scoreModels ("clean", { wide, preset ("Clean Amp", "") }, { "extra7", "name" }, options);
    EXPECT_FLOAT_EQ (results[0].score, velmo::fuzzyMatchScore ("clean", "Clean Amp", options));
    // Compared exactly: the wide node's extra, weaker text must not change the result, and both
    // ways of finding the texts must give the same number.
    EXPECT_EQ (results[0].score, results[1].score);
    EXPECT_TRUE (results[0].containsSearchText);
}

TEST_F (FuzzySearchTest, KeptTextsFollowTheNodesChanges)
{
    // The texts are kept between keystrokes; every change below must be seen by the next search.
    auto blues = preset ("Warm Blues", "Ana");
    auto other = preset ("Bright Clean", "Ben");
    // The entry holds the same "blues" node that is also searched directly, so one change to it
    // has to show up along both paths.
    auto entry = docs.create ("fuzzyEntry.xml");
    juce::var held = velmo::mvc::PropertyTypeModel::makeValue (blues);
    entry->set ("preset", held);
    const std::vector<std::shared_ptr<ModelNode>> models { blues, other };
    const std::vector<std::shared_ptr<ModelNode>> entries { entry };

    // Gives the flags in the models' order. The same models are passed each time, so any texts
    // kept from an earlier search would be used again.
    const auto contains = [&] (const juce::String& query) {
        std::vector<bool> found;
        for (const auto& result : FuzzySearch::scoreModels (query, models, { "name", "author" }, options))
            found.push_back (result.containsSearchText);
        return found;
    };
    const auto containsThroughEntry = [&] (const juce::String& query) {
        return FuzzySearch::scoreModelsThroughProperty (query, "preset", entries, { "name", "author" }, options)[0].containsSearchText;
    };

    // These first searches also fill whatever is kept; without them the later checks would read
    // everything for the first time and prove nothing.
    EXPECT_EQ (contains ("blues"), (std::vector<bool> { true, false }));
    EXPECT_TRUE (containsThroughEntry ("blues"));

    other->set ("name", juce::String ("Dark Blues")); // written at once
    EXPECT_EQ (contains ("blues"), (std::vector<bool> { true, true }));

    velmo::mvc::ModelTransaction transaction; // written in a transaction, twice
    blues->set ("name", juce::String ("Crunch"), &transaction);
    blues->set ("author", juce::String ("Chen"), &transaction);
    // The new texts are expected from here on: both writes were made with the transaction, and
    // this carries them out.
    transaction.perform();
    EXPECT_EQ (contains ("blues"), (std::vector<bool> { false, true }));
    EXPECT_FALSE (containsThroughEntry ("blues")) << "the held node's change is seen through its holder";
    EXPECT_TRUE (containsThroughEntry ("chen"));

    // The entry now points at "other", which was renamed "Dark Blues" above. Here the held node
    // has not changed, only which node is held.
    juce::var swapped = velmo::mvc::PropertyTypeModel::makeValue (other); // the holder holds another node
    entry->set ("preset", swapped);
    EXPECT_TRUE (containsThroughEntry ("dark"));

    // A property answering through a getter is read at every search.
    auto computedNode = preset ("", "");
    juce::String computed ("Jazz Box");
    // The getter reads the local string by reference, so the property's answer can change without
    // any write to the node.
    computedNode->getPropertyInfo ("author")->getter = [&computed] { return juce::var (computed); };
    const auto computedContains = [&] (const juce::String& query) {
        return FuzzySearch::scoreModels (query, { computedNode }, { "name", "author" }, options)[0].containsSearchText;
    };
    EXPECT_TRUE (computedContains ("jazz"));
    // No set is called here, so the node has no change to report; a search that trusted kept texts
    // would still find "Jazz Box".
    computed = "Funk Box";
    EXPECT_TRUE (computedContains ("funk"));
}

TEST_F (FuzzySearchTest, NodesSharingATextGetItsScoreUntilOneOfThemChanges)
{
    // Equal texts are scored once per keystroke; each node still answers for its own texts.
    auto first = preset ("Lead Stack", "Ana Ortiz");
    auto second = preset ("Lead Stack", "Ana Ortiz");
    auto third = preset ("Clean Twin", "Ana Ortiz");
    const std::vector<std::shared_ptr<ModelNode>> models { first, second, third };
    const auto scores = [&] (const juce::String& query) {
        std::vector<float> found;
        for (const auto& result : FuzzySearch::scoreModels (query, models, { "name", "author" }, options))
            found.push_back (result.score);
        return found;
    };
    // The expected score worked out with the matcher directly: the better of the name and the
    // author, which is the same for all three nodes.
    const auto best = [&] (const juce::String& query, const juce::String& name) {
        return juce::jmax (velmo::fuzzyMatchScore (query, name, options), velmo::fuzzyMatchScore (query, "Ana Ortiz", options));
    };

    EXPECT_EQ (scores ("lead"), (std::vector<float> { best ("lead", "Lead Stack"), best ("lead", "Lead Stack"), best ("lead", "Clean Twin") }));
    // Only the second node changes. The first had the same name until now and must keep its score,
    // so a shared result may not be altered in place.
    second->set ("name", juce::String ("Drive Combo"));
    EXPECT_EQ (scores ("lead"), (std::vector<float> { best ("lead", "Lead Stack"), best ("lead", "Drive Combo"), best ("lead", "Clean Twin") }));
    // A new query over the same texts: scores kept for "lead" must not be given out for "drive".
    EXPECT_EQ (scores ("drive"), (std::vector<float> { best ("drive", "Lead Stack"), best ("drive", "Drive Combo"), best ("drive", "Clean Twin") }));
}

TEST_F (FuzzySearchTest, ANodeMadeWhereAnEarlierOneWasIsReadAfresh)
{
    // Nodes come and go between searches; a new node (at whatever address) is never given the
    // texts of one that has gone.
    for (int round = 0; round < 20; ++round)
    {
        // The node goes at the end of each round, so the next one may well get the same address.
        // The query is the round's own number, which the text of the round before does not
        // contain: "Round 6" would not answer to "7".
        auto node = preset ("Round " + juce::String (round), "");
        const auto results = FuzzySearch::scoreModels (juce::String (round), { node }, { "name" }, options);
        EXPECT_TRUE (results[0].containsSearchText) << round;
    }
}

//==============================================================================
/** The score summed level by level as the rules read, remembering nothing: the yardstick of
    the matcher's quick path on short texts. */
struct LevelByLevel
{
    // Letters are compared in lower case, while the candidate as written is kept beside it for
    // spotting capitals. Both are indexed with the same position, so they must stay equally long.
    LevelByLevel (const juce::String& query, const juce::String& candidate)
        : q (chars (query.toLowerCase())), c (chars (candidate.toLowerCase())), written (chars (candidate))
    {
    }

    // Splits a text into whole characters, so that positions count characters, not bytes, and can
    // be looked up directly.
    static std::vector<juce::juce_wchar> chars (const juce::String& s)
    {
        std::vector<juce::juce_wchar> out;
        for (auto p = s.getCharPointer(); ! p.isEmpty(); ++p)
            out.push_back (*p);
        return out;
    }

    // Walks the candidate once from ci, taking each match as it comes, and at each step also asks
    // by recursion what leaving that step out would give. The result is the larger of the walk's
    // own sum and the best alternative.
    float score (int qi, int ci, int depth, const velmo::FuzzyMatchOptions& o) const
    {
        const int m = (int) q.size(), n = (int) c.size();
        // Out of range on either side or too deep gives 0. This also covers an empty query or
        // candidate and a depth limit of 0.
        if (qi < 0 || ci < 0 || qi >= m || ci >= n || depth >= o.maxDepth)
            return 0.0f;
        float total = 1.0f, best = 0.0f;
        bool first = true, skipWins = false;
        int lastMatch = -1;
        while (ci < n)
        {
            if (q[(size_t) qi] == c[(size_t) ci])
            {
                // Only the first match pays for its distance from the start of the candidate: 0.05
                // per position, at most 0.5, which is reached at position 10. The position counts
                // from the candidate's beginning, not from where this level started.
                if (first)
                    total += std::max (-0.05f * (float) ci, -0.5f);
                first = false;
                // A match right after the previous one earns 0.6, any other loses 0.1. As
                // lastMatch starts at -1, a match at position 0 counts as following on.
                total += ci == lastMatch + 1 ? 0.6f : -0.1f;
                // Position 0 has its own bonus and must be handled apart, since there is no
                // character before it to look at.
                if (ci == 0)
                    total += 0.2f;
                else
                {
                    const auto before = written[(size_t) ci - 1], at = written[(size_t) ci];
                    // The start of a word counts 0.3, seen either as a capital after a small
                    // letter or by a separator before it. Both cannot hold for the same position,
                    // as a separator is no small letter.
                    if (juce::CharacterFunctions::isLowerCase (before) && juce::CharacterFunctions::isUpperCase (at))
                        total += 0.3f;
                    if (before == ' ' || before == '-' || before == '_')
                        total += 0.3f;
                }
                // The alternative leaves this match out and looks for the same query letter
                // further on. Only a strictly better one replaces the best, so on a tie the
                // earlier choice stands.
                if (const float alternative = score (qi, ci + 1, depth + 1, o); alternative > best)
                {
                    best = alternative;
                    skipWins = false;
                }
                ++qi;
                lastMatch = ci++;
                // Here ci is already one past the last match, which the comparison of qi and ci
                // after the loop depends on.
                if (qi >= m)
                    break;
            }
            else if (o.allowSkip)
            {
                // The alternative gives up one letter of the query along with this one of the
                // candidate. The copied options carry the lower depth limit down to every level
                // below it. Without allowSkip an unmatched letter costs nothing here.
                auto skipping = o;
                skipping.maxDepth = o.skipMaxDepth;
                // What follows a skipped letter counts only 0.6 of its score. If that does not
                // beat the best so far, the letter costs the walk 0.1; if it does, the walk's own
                // sum is left alone.
                if (const float alternative = 0.6f * score (qi + 1, ci + 1, depth + 1, skipping); alternative > best)
                {
                    best = alternative;
                    skipWins = true;
                }
                else
                    total -= 0.1f;
                ++ci;
            }
            else
                ++ci;
        }
        // Each candidate letter beyond the number of query letters used costs 0.05, so shorter
        // candidates win among equal matches.
        total += -0.05f * (float) (n - qi);
        // The bonus for a query used up: times 1.5 if it matched without a gap from the start,
        // otherwise plus 1.5. "a" in "a" gives (1 + 0.6 + 0.2) * 1.5 = 2.7. It is withheld when
        // the best alternative came from skipping a letter.
        if (qi == m && ! skipWins)
            total = qi == ci ? total * 1.5f : total + 1.5f;
        // For "a" in twenty times "a", the first letter gives (1.8 - 0.95) * 1.5 = 1.275, but the
        // second gives 1 - 0.05 - 0.1 - 0.95 + 1.5 = 1.4, so 1.4 is returned. As best starts at 0,
        // the result is never negative.
        return std::max (total, best);
    }

    std::vector<juce::juce_wchar> q, c, written;
};

TEST (FuzzyMatchScores, UnchangedBitForBit)
{
    // Scores of the matcher as it summed every level in turn, kept exactly.
    const velmo::FuzzyMatchOptions usual, noSkip { 10, 2, false }, deepSkip { 10, 4, true }, shallow { 3, 2, true };
    // The scores are written as hexadecimal floats because these name the exact bits, with no
    // rounding from decimal. "verb" in "v" can be followed by hand: 1 + 0.6 + 0.2 = 1.8, with no
    // bonus since the query is not used up.
    const struct
    {
        const char* query;
        const char* candidate;
        velmo::FuzzyMatchOptions options;
        int queryStart, candidateStart, depth;
        float score;
    } cases[] = {
        { "blus", "Blues Stack 7", usual, 0, 0, 0, 0x1.eccccep+1f },
        { "blus", "Author Blues", usual, 0, 0, 0, 0x1.733336p+0f },
        { "crunch ld", "Crunch Lead 12", usual, 0, 0, 0, 0x1.dp+2f },
        { "cl", "Clean Rhythm 1", usual, 0, 0, 0, 0x1.59999ap+1f },
        { "hb", "Hugo Brandt", usual, 0, 0, 0, 0x1.533332p+1f },
        { "sr", "spring_reverb", usual, 0, 0, 0, 0x1.466666p+1f },
        { "pr", "PlateReverb-Room", usual, 0, 0, 0, 0x1.333332p+1f },
        { "zz", "Jazz Fuzz Buzz", usual, 0, 0, 0, 0x1.266666p+1f },
        { "a", "aaaaaaaaaaaaaaaaaaaa", usual, 0, 0, 0, 0x1.666666p+0f },
        { "aa", "baaabaaabaaabaaab", usual, 0, 0, 0, 0x1.19999ap+1f },
        { "abab", "xaxbxaxbab", usual, 0, 0, 0, 0x1.533334p+1f },
        { "q", "Ambient Verb 3", usual, 0, 0, 0, 0.0f },
        { "verb", "v", usual, 0, 0, 0, 0x1.cccccep+0f },
        { "blus", "Blues Stack 7", noSkip, 0, 0, 0, 0x1.f9999ap+1f },
        { "blus", "Blues Stack 7", deepSkip, 0, 0, 0, 0x1.eccccep+1f },
        { "aba", "abbabaab", deepSkip, 0, 0, 0, 0x1.b9999cp+1f },
        { "aa", "baaabaaabaaabaaab", shallow, 0, 0, 0, 0x1.19999ap+1f },
        { "lead", "Lead Solo Lead", usual, 1, 2, 0, 0x1.23d70ap+0f },
        { "lead", "Lead Solo Lead", usual, 0, 0, 1, 0x1.299998p+2f },
        { "lead", "Lead Solo Lead", usual, 0, 5, 8, 0x1.a66668p+1f },
        { "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89 Chorus", usual, 0, 0, 0, 0x1.147aep-2f },
        { "e", "caf\xc3\xa9 Echo", usual, 0, 0, 0, 0x1.8cccccp+0f },
    };
    for (const auto& k : cases)
    {
        // Some texts hold characters beyond ASCII as UTF-8 bytes, which juce::String takes from a
        // plain char pointer only through fromUTF8.
        const auto query = juce::String::fromUTF8 (k.query), candidate = juce::String::fromUTF8 (k.candidate);
        EXPECT_EQ (velmo::fuzzyMatchScore (query, candidate, k.options, k.queryStart, k.candidateStart, k.depth), k.score)
            << k.query << " / " << k.candidate;
        // A FuzzyQuery is given no start positions or depth, so only the cases that begin at zero
        // can be compared with it.
        if (k.queryStart == 0 && k.candidateStart == 0 && k.depth == 0)
        {
            EXPECT_EQ (velmo::FuzzyQuery (query, k.options).score (candidate), k.score) << k.query << " / " << k.candidate;
        }
    }
}

TEST (FuzzyMatchScores, AgreeWithTheLevelByLevelSumOnRandomTexts)
{
    // Few letters, both cases and separators, so that repeats, humps and skips abound; the
    // options and starts vary too.
    std::mt19937 random (47);
    const juce::String letters ("abAB _-c");
    // Gives 0 to "longest" letters, so empty texts occur too. The numbers come straight from the
    // generator by remainder; the standard's distributions may differ between libraries, and a
    // failing pair could then not be repeated elsewhere.
    const auto text = [&] (int longest) {
        juce::String s;
        for (int i = (int) (random() % (unsigned) (longest + 1)); --i >= 0;)
            s << juce::String::charToString (letters[(int) (random() % (unsigned) letters.length())]);
        return s;
    };
    for (int i = 0; i < 10000; ++i)
    {
        // Every fourth pair: a longer candidate under a low depth limit, where what a level
        // reaches depends on the depth it is reached at.
        const bool deep = i % 4 == 3;
        const auto query = text (deep ? 6 : 4), candidate = text (deep ? 30 : 10);
        velmo::FuzzyMatchOptions options;
        int queryStart = 0, candidateStart = 0, depth = 0;
        // The choices go by remainders of 3, 4 and 5, which share no factor, so every combination
        // of them comes up within 60 pairs. A depth limit of 0 can be drawn here, where the score
        // must be 0.
        if (i % 3 == 1)
            options = { (int) (random() % 12), (int) (random() % 4), random() % 3 != 0 };
        // Set after the random options so that it holds for every deep pair: a limit from 2 to 5.
        if (deep)
            options.maxDepth = 2 + (int) (random() % 4);
        if (i % 5 == 2)
        {
            // The starts may lie past the end of a short text; both sides must then give 0.
            queryStart = (int) (random() % 3);
            candidateStart = (int) (random() % 4);
            depth = (int) (random() % 3);
        }
        const float expected = LevelByLevel (query, candidate).score (queryStart, candidateStart, depth, options);
        const auto where = query + " / " + candidate + " / " + juce::String (options.maxDepth) + "," + juce::String (options.skipMaxDepth)
                           + "," + juce::String ((int) options.allowSkip) + " from " + juce::String (queryStart) + ","
                           + juce::String (candidateStart) + "," + juce::String (depth);
        // Exact equality of floats on purpose: the quick path must add up in a way that gives the
        // very same bits. The first difference ends the test, and "where" holds all that is needed
        // to repeat it.
        ASSERT_EQ (velmo::fuzzyMatchScore (query, candidate, options, queryStart, candidateStart, depth), expected) << where;
        bool contains = false;
        // The query object always begins at zero, so its expected score is worked out anew instead
        // of using the one from the random start.
        ASSERT_EQ (velmo::FuzzyQuery (query, options).score (candidate, &contains), LevelByLevel (query, candidate).score (0, 0, 0, options))
            << where;
        EXPECT_EQ (contains, candidate.toLowerCase().contains (query.toLowerCase())) << where;
    }
}
} // namespace
