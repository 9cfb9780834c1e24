// Model order inside subcategories: names, pins, plug-in groups, and re-ordering.
#include "ModelRepoTestSupport.h"

using namespace velmo::malvor;
using malvor::test::CountingStop;

namespace
{
// The Delay names differ in case to show how letters are compared, 6005 replaces 6004, and two
// models are hidden. The models with plug-in id 7 are spread over categories 1, 12, 32 and 21, in
// that order, because the order in which they are built affects how the cabinets end up.
const char* const orderCatalogue = R"xml(<Models>
  <Category id="5" name="Delay">
    <Model id="6001" name="ab" blob="d"/>
    <Model id="6002" name="Bb" blob="d"/>
    <Model id="6003" name="Ab" blob="d"/>
    <Model id="6004" name="Old" blob="d"/>
    <Model id="6005" name="New" blob="d" replaces="6004"/>
    <Model id="6006" name="Cc" blob="d" hidden="true"/>
    <Model id="6007" name="Aa" blob="d" hidden="true"/>
  </Category>
  <Category id="1" name="Guitar Amplifier">
    <Model id="1001" name="Amp 10" blob="a" plugin_id="7"/>
    <Model id="1002" name="Amp 2" blob="a" plugin_id="7"/>
  </Category>
  <Category id="12" name="Cabsim Guitar (M)">
    <Model id="12001" name="B cab" blob="c" plugin_id="7"/>
    <Model id="12002" name="E cab" blob="c" plugin_id="7"/>
  </Category>
  <Category id="32" name="Cabsim Guitar (ST)"><Model id="32001" name="A cab" blob="c" plugin_id="7"/></Category>
  <Category id="21" name="Cabsim Bass (M)"><Model id="21001" name="C cab" blob="c" plugin_id="7"/></Category>
</Models>)xml";

// Keeps the sequence's own order, so comparing the result checks the order as well as the
// membership.
juce::StringArray namesOf (const std::vector<std::shared_ptr<modelRepo::Model>>& models)
{
    juce::StringArray names;
    for (auto& model : models)
        names.add (model->get ("name").toString());
    return names;
}

// The same for the list nodes: getModels() and getHiddenModels() return nodes, while
// getVisibleModels() returns a plain vector.
juce::StringArray namesOf (const velmo::mvc::ListModelNode& list)
{
    juce::StringArray names;
    for (auto& item : list.getItems())
        names.add (item->get ("name").toString());
    return names;
}

// Every test gets a repository built anew, so pins and re-ordering done in one test cannot reach
// the next.
class ModelOrder : public testing::Test
{
protected:
    void SetUp() override
    {
        malvor::test::prepareModelKinds();
        built = modelRepo::buildModelRepository (malvor::test::gzip (orderCatalogue), {});
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests may use the
        // repository and the subcategory without checking them again.
        ASSERT_NE (built.repository, nullptr);
        ASSERT_TRUE (built.repository->isBuilt());
        delays = built.repository->getCategory (5)->getSubCategory (0);
        ASSERT_NE (delays, nullptr);
    }

    // Dereferences without a check, so the id must be one of the catalogue's. Plug-in models can
    // be reached this way too, although their own subcategories do not list them.
    modelRepo::Model& model (int id) { return *built.repository->getModel (id); }

    modelRepo::BuiltModelRepository built;
    std::shared_ptr<modelRepo::SubCategory> delays;
};
} // namespace

TEST_F (ModelOrder, UnpinnedModelsGoByTheBytesOfTheirNames)
{
    // Capitals come before small letters in byte order, so "ab" lands after "New"; a comparison
    // that ignored case would put it next to "Ab". "Old" is missing because another model replaces
    // it.
    EXPECT_EQ (namesOf (delays->getVisibleModels()), juce::StringArray ({ "Ab", "Bb", "New", "ab" }));
    // The full list still holds the replaced model but not the hidden ones, which have a list of
    // their own. The seven models split into five here and two there.
    EXPECT_EQ (namesOf (*delays->getModels()), juce::StringArray ({ "Ab", "Bb", "New", "Old", "ab" }));
    EXPECT_EQ (namesOf (*delays->getHiddenModels()), juce::StringArray ({ "Aa", "Cc" }));
    // With true the count covers the visible sequence, with false the full list including "Old".
    // Neither counts the hidden models.
    EXPECT_EQ (delays->getNumModels (true), 4);
    EXPECT_EQ (delays->getNumModels (false), 5);
    EXPECT_EQ (delays->getModel (0, true).get(), &model (6003));

    // A stop request while the sequence is rebuilt leaves it shorter.
    CountingStop stop (3);
    // The third question is answered with true, and by then just two of the four visible models
    // are in.
    delays->rebuildVisibleModels (stop.function());
    EXPECT_EQ (delays->getNumModels (true), 2);
}

TEST_F (ModelOrder, PinsGoFirstMostRecentFirstAndUnpinningRestoresNameOrder)
{
    // The higher number goes first: "Bb" with 5, then "ab" with 3, then the unpinned models by
    // name. The third pin goes to a hidden model, to be checked after the unpinning.
    model (6001).set ("pinned", 3);
    model (6002).set ("pinned", 5);
    model (6007).set ("pinned", 1);
    delays->sortModels (nullptr);
    EXPECT_EQ (namesOf (delays->getVisibleModels()), juce::StringArray ({ "Bb", "ab", "Ab", "New" }));
    EXPECT_EQ (namesOf (*delays->getModels()), juce::StringArray ({ "Bb", "ab", "Ab", "New", "Old" }));
    EXPECT_EQ (namesOf (*delays->getHiddenModels()), juce::StringArray ({ "Aa", "Cc" }));

    // Through a transaction: the order counts the pins as cleared before the caller performs it.
    velmo::mvc::ModelTransaction transaction;
    // Between this call and perform() the two disagree on purpose: the lists are already in name
    // order while the property still reads 5. A caller has to perform the transaction for pins and
    // order to match again.
    built.repository->unpinAllModels (&transaction);
    EXPECT_EQ (model (6002).get<int> ("pinned"), 5);
    EXPECT_EQ (namesOf (delays->getVisibleModels()), juce::StringArray ({ "Ab", "Bb", "New", "ab" }));
    EXPECT_EQ (namesOf (*delays->getModels()), juce::StringArray ({ "Ab", "Bb", "New", "Old", "ab" }));
    transaction.perform();
    // Covers models that had a pin and models that never had one; both end at 0.
    for (int id : { 6001, 6002, 6003, 6005 })
        EXPECT_EQ (model (id).get<int> ("pinned"), 0) << id;
    EXPECT_EQ (model (6007).get<int> ("pinned"), 1) << "hidden models keep their pins";
}

TEST_F (ModelOrder, TheUnsortedCategoryIsReorderedOnRequest)
{
    model (6003).set ("pinned", 2);
    built.repository->sortUnsortedCategory(); // -1: nothing to do
    EXPECT_EQ (namesOf (delays->getVisibleModels()).joinIntoString (","), "Ab,Bb,New,ab");

    // With 9 against the 2 of "Ab", "ab" now has to come first, although its name sorts last.
    model (6001).set ("pinned", 9);
    // The property names the category by its id, here Delay, and holds -1 when no request is
    // pending.
    built.repository->set ("unsortedCategory", 5);
    built.repository->sortUnsortedCategory();
    EXPECT_EQ (namesOf (delays->getVisibleModels()), juce::StringArray ({ "ab", "Ab", "Bb", "New" }));
    // The request is used up by the sort, so a second call would find nothing to do.
    EXPECT_EQ (built.repository->get<int> ("unsortedCategory"), -1);

    built.repository->set ("unsortedCategory", 40); // names no category: dropped
    built.repository->sortUnsortedCategory();
    EXPECT_EQ (built.repository->get<int> ("unsortedCategory"), -1);
}

// A plug-in's subcategory gathers models from several categories. The test first checks the whole
// gathered sequence, then calls insertOrdered() directly with small sequences to show where the
// order of insertion matters.
TEST_F (ModelOrder, PluginModelsGroupByCategoryAndCabinetsDependOnInsertionOrder)
{
    auto& repository = *built.repository;
    EXPECT_EQ (repository.getCategory (1)->getSubCategory (0)->getNumModels (false), 0) << "plug-in models are only indexed";

    // The catalogue declares no category 0, yet the repository has one, and the plug-in
    // subcategories are created in it on request.
    auto plugins = repository.getCategory (0)->createSubCategory (0);
    ASSERT_NE (plugins, nullptr);
    EXPECT_TRUE (static_cast<bool> (plugins->get ("collapsed"))) << "every plug-in subcategory starts collapsed";
    plugins->set ("name", juce::String ("Plug-in Seven"));
    plugins->set ("pluginId", 7);
    // Finds the models by their plug-in id. "Amp 10" was built first and its bytes sort first, but
    // "Amp 2" leads the result, so digits count as a number here, unlike in the Delay names.
    plugins->addPluginModels (7);

    // Build order put "B cab" and "E cab" (subcategory 12) before "A cab" (32) and "C cab" (21).
    EXPECT_EQ (namesOf (plugins->getVisibleModels()), juce::StringArray ({ "Amp 2", "Amp 10", "B cab", "E cab", "A cab", "C cab" }));
    // A plug-in model has two homes at once: being added sets the plug-in subcategory and leaves
    // the one from its own category as it was.
    EXPECT_EQ (model (1001).getPluginSubCategory(), plugins.get());
    EXPECT_EQ (model (1001).getSubCategory(), repository.getCategory (1)->getSubCategory (0).get());

    // The cabinet rule is not a strict weak ordering: the insertion order decides.
    auto a = repository.getModel (32001), b = repository.getModel (12001);
    // Neither "A cab" nor "B cab" goes before the other, so whichever is inserted second stays
    // second.
    std::vector<std::shared_ptr<modelRepo::Model>> bFirst, aFirst;
    modelRepo::SubCategory::insertOrdered (b, bFirst);
    modelRepo::SubCategory::insertOrdered (a, bFirst);
    modelRepo::SubCategory::insertOrdered (a, aFirst);
    modelRepo::SubCategory::insertOrdered (b, aFirst);
    EXPECT_EQ (namesOf (bFirst), juce::StringArray ({ "B cab", "A cab" }));
    EXPECT_EQ (namesOf (aFirst), juce::StringArray ({ "A cab", "B cab" }));

    // "B cab" goes before "C cab" and "E cab", yet none of them is ordered against "A cab":
    // the upper-bound insertion puts "B cab" second where a scan from the end would leave it last.
    std::vector<std::shared_ptr<modelRepo::Model>> pair, four;
    // These two are ordered against each other by name although their categories differ: "B cab"
    // arrives second and still goes first.
    modelRepo::SubCategory::insertOrdered (repository.getModel (21001), pair);
    modelRepo::SubCategory::insertOrdered (repository.getModel (12001), pair);
    EXPECT_EQ (namesOf (pair), juce::StringArray ({ "B cab", "C cab" }));
    // When "B cab" arrives the sequence is A, C, E. Bisection looks at C in the middle first and
    // goes left, then looks at A, which B does not go before, and so settles on the second place.
    // Another way of searching could end elsewhere, because the order is not consistent across all
    // four.
    for (int id : { 32001, 21001, 12002, 12001 })
        modelRepo::SubCategory::insertOrdered (repository.getModel (id), four);
    EXPECT_EQ (namesOf (four), juce::StringArray ({ "A cab", "B cab", "C cab", "E cab" }));

    // Equal entries: a model lands after those it does not go before.
    std::vector<std::shared_ptr<modelRepo::Model>> sequence;
    // The same model is inserted twice and appears twice: insertOrdered() does not look for an
    // entry already there, so avoiding duplicates is up to the caller.
    auto twin = repository.getModel (6003);
    modelRepo::SubCategory::insertOrdered (repository.getModel (6002), sequence);
    modelRepo::SubCategory::insertOrdered (twin, sequence);
    modelRepo::SubCategory::insertOrdered (twin, sequence);
    EXPECT_EQ (namesOf (sequence), juce::StringArray ({ "Ab", "Ab", "Bb" }));
}
