// Fuzzy search over model nodes: the best score over the searched properties, the
// contains flag, empty search texts, missing properties, and the search through a node held
// in a model property.
#include "support/ModelDocuments.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <gtest/gtest.h>

namespace
{
using velmo::mvc::FuzzySearch;
using velmo::mvc::ModelNode;
using malvor::test::ModelDocuments;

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
    ASSERT_GT (strongScore, weakScore);

    const std::vector<std::shared_ptr<ModelNode>> models { preset (weak, strong), preset (strong, weak), preset ("", ""),
                                                           docs.create ("fuzzyOther.xml") };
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
    const float best = juce::jmax (velmo::fuzzyMatchScore ("zzzz", "abc", options), velmo::fuzzyMatchScore ("zzzz", "def", options));
    EXPECT_FLOAT_EQ (none[0].score, juce::jmax (0.0f, best));
    EXPECT_FALSE (none[0].containsSearchText);
}

TEST_F (FuzzySearchTest, EmptySearchTextIsContainedByEveryNonEmptyText)
{
    const auto results = FuzzySearch::scoreModels ("", { preset ("Lead", ""), preset ("", "") }, { "name", "author" }, options);
    EXPECT_TRUE (results[0].containsSearchText);
    EXPECT_EQ (results[0].score, 0.0f);
    EXPECT_FALSE (results[1].containsSearchText);
}

TEST_F (FuzzySearchTest, ThroughAHeldNode)
{
    auto withPreset = docs.create ("fuzzyEntry.xml");
    juce::var held = velmo::mvc::PropertyTypeModel::makeValue (preset ("Warm Blues", "Ana"));
    withPreset->set ("preset", held);
    auto empty = docs.create ("fuzzyEntry.xml");
    juce::var nothing = velmo::mvc::PropertyTypeModel::makeValue (nullptr);
    empty->set ("preset", nothing);
    auto plain = preset ("Blues Plain", "");

    const auto results = FuzzySearch::scoreModelsThroughProperty ("blues", "preset", { withPreset, empty, plain }, { "name" }, options);
    ASSERT_EQ (results.size(), 3u);
    EXPECT_TRUE (results[0].containsSearchText);
    EXPECT_GT (results[0].score, 0.0f);
    EXPECT_FALSE (results[1].containsSearchText) << "no held node: empty texts";
    EXPECT_EQ (results[1].score, 0.0f);
    EXPECT_TRUE (results[2].containsSearchText) << "without the property the node's own texts";
}
} // namespace
