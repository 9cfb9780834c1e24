// The library search over folders: what matches, what unsaved slots and the capture filter
// leave out, the sort modes (with the date's inverted flag) and one result per folder.
#include "app/ui/directory/FuzzySearchPMFiles.h"
#include "support/ModelDocuments.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <gtest/gtest.h>

namespace
{
using velmo::malvor::common::fuzzySearchPMFiles;
using velmo::malvor::common::SearchCaptureFilter;
using velmo::mvc::ModelNode;
using malvor::test::ModelDocuments;
using Nodes = std::vector<std::shared_ptr<ModelNode>>;

// The tests call the search function directly on small models built here, so no unit or view takes
// part. A fresh fixture per test means a property changed in one test can't leak into the next.
struct FuzzySearchPMFilesTest : ::testing::Test
{
    ModelDocuments docs;
    // A filter with no field set, which lets every entry through. The filter test starts from the
    // same value and sets one field at a time.
    SearchCaptureFilter noFilter { nullptr };
    // Resolves each entry to itself, for the tests in which no entry stands for another model.
    const velmo::malvor::common::ModelResolver itself = [] (const std::shared_ptr<ModelNode>& m) { return m; };

    // The definitions have to be added before entry() and folder() run, since both create their
    // nodes by these file names. "isSaved" defaults to true, so an entry counts as saved until a
    // test says otherwise.
    FuzzySearchPMFilesTest()
    {
        docs.add ("pmSearchEntry.xml", R"(<modelDefinition class="model"><properties>
            <stringProperty id="name" default=""/><stringProperty id="author" default=""/><stringProperty id="date" default=""/>
            <intProperty id="index" default="0"/><boolProperty id="isSaved" default="true"/>
            <stringProperty id="type" default=""/><intProperty id="version" default="0"/></properties></modelDefinition>)");
        // This one has no "isSaved" at all, to tell a missing flag from a false one.
        docs.add ("pmSearchPlain.xml", R"(<modelDefinition class="model"><properties>
            <stringProperty id="name" default=""/></properties></modelDefinition>)");
        docs.add ("pmSearchFolder.xml", R"(<modelDefinition class="listModel"/>)");
    }

    std::shared_ptr<ModelNode> entry (const juce::String& name, const juce::String& author = {}, const juce::String& date = {}, int index = 0)
    {
        auto node = docs.create ("pmSearchEntry.xml");
        node->set ("name", name);
        node->set ("author", author);
        node->set ("date", date);
        node->set ("index", index);
        return node;
    }

    // The cast to a list works because the folder's definition has the class "listModel". With no
    // items the result is an empty folder, not null.
    std::shared_ptr<ModelNode> folder (const Nodes& items)
    {
        auto node = docs.create ("pmSearchFolder.xml");
        auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (node);
        for (const auto& item : items)
            list->addListItem (item, nullptr);
        return node;
    }

    // Keeps the order of the matches, so comparing the result checks the sorting along with the
    // content. Numbers come back as text: index 10 reads "10".
    static juce::StringArray names (const velmo::malvor::common::FolderSearchResult& result, const char* property = "name")
    {
        juce::StringArray out;
        for (const auto& pair : result.matches)
            out.add (pair.item->get (property).toString());
        return out;
    }
};

TEST_F (FuzzySearchPMFilesTest, MatchesContainTheTextIgnoringCaseAndUnsavedSlotsAreDropped)
{
    auto unsaved = entry ("Echo Slot");
    unsaved->set ("isSaved", false);
    auto plain = docs.create ("pmSearchPlain.xml");
    plain->set ("name", juce::String ("echo plain"));
    // "E c" has both letters in order but a space between them, so a letter-by-letter match would
    // let it in while a substring match doesn't.
    const Nodes items { entry ("Reverb Echo"), entry ("ECHO"), entry ("E c"), unsaved, plain, entry ("") };

    const auto results = fuzzySearchPMFiles ({ folder (items) }, "ec", "Name", false, noFilter, itself);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (names (results[0]), (juce::StringArray { "ECHO", "echo plain", "Reverb Echo" }))
        << "letters in order are not enough; an entry without \"isSaved\" stays";
    for (const auto& pair : results[0].matches)
        EXPECT_EQ (pair.folder, results[0].folder);
}

TEST_F (FuzzySearchPMFilesTest, NamesMatchAsJuceComparesThemIgnoringCaseAsciiOrNot)
{
    // The UTF-8 literals are split where the next letter is a hex digit: in "\x89cho" the escape
    // would swallow the "c". "Caf\xc3\xa9 Echo" needs no split, as the space ends the escape.
    const juce::StringArray nameTexts { "Reverb Echo", "ECHO", "E c", "echo-Plate", juce::CharPointer_UTF8 ("\xc3\x89" "cho Vert"),
                                        juce::CharPointer_UTF8 ("\xc3\xa9" "change"), juce::CharPointer_UTF8 ("Stra\xc3\x9f" "e"),
                                        juce::CharPointer_UTF8 ("Caf\xc3\xa9 Echo"), "Ec", "x" };
    // Some of these expect an empty list. The trailing space of "ECHO " counts: no name contains
    // it, while a trimmed "ECHO" would find four.
    const juce::StringArray searches { "ec", "EC", "o E", "cho-p", "echo vert", juce::CharPointer_UTF8 ("\xc3\xa9"),
                                       juce::CharPointer_UTF8 ("\xc3\x89"), juce::CharPointer_UTF8 ("\xc3\x9f"), "ecx", "ECHO " };
    Nodes items;
    for (const auto& name : nameTexts)
        items.push_back (entry (name));
    const auto searched = folder (items);
    for (const auto& text : searches)
    {
        juce::StringArray expected;
        // A name is expected only if both of JUCE's ways of ignoring case agree that it contains
        // the text.
        for (const auto& name : nameTexts)
            if (name.containsIgnoreCase (text) && name.toLowerCase().contains (text.toLowerCase()))
                expected.add (name);
        auto found = names (fuzzySearchPMFiles ({ searched }, text, "Name", false, noFilter, itself)[0]);
        // Both lists are sorted alike because this test compares what is found, not its order.
        expected.sort (false);
        found.sort (false);
        EXPECT_EQ (found, expected) << text;
    }
}

TEST_F (FuzzySearchPMFilesTest, SortModesAndTheirDirections)
{
    // Each case lists its items in the reverse of the expected order, so a sort that does nothing
    // fails every one of them.
    struct Case
    {
        const char* mode;
        bool descending;
        Nodes items;
        const char* property;
        juce::StringArray expected;
    };
    // The expected orders pin how each mode compares. "Name" reads numbers as numbers and ignores
    // case, so 2 comes before 10. "Author" minds case, so "Zed" comes before "adam". "Banks"
    // compares the index as text, so "10" comes before "2".
    const Case cases[] = {
        { "Name", false, { entry ("preset 10"), entry ("Preset 2") }, "name", { "Preset 2", "preset 10" } },
        { "Name", true, { entry ("Preset 2"), entry ("preset 10") }, "name", { "preset 10", "Preset 2" } },
        { "Author", false, { entry ("p", "adam"), entry ("p", "Zed") }, "author", { "Zed", "adam" } },
        { "Banks", false, { entry ("p", {}, {}, 2), entry ("p", {}, {}, 10), entry ("p", {}, {}, 1) }, "index", { "1", "10", "2" } },
        { "Date", true, { entry ("p", {}, "2023-05-01"), entry ("p", {}, "2021-01-01") }, "date", { "2021-01-01", "2023-05-01" } },
        { "Date", false, { entry ("p", {}, "2021-01-01"), entry ("p", {}, "2023-05-01") }, "date", { "2023-05-01", "2021-01-01" } },
    };
    for (const auto& c : cases)
    {
        // The empty search text matches every entry, which leaves the order as the only thing
        // under test.
        const auto results = fuzzySearchPMFiles ({ folder (c.items) }, "", c.mode, c.descending, noFilter, itself);
        ASSERT_EQ (results.size(), 1u);
        EXPECT_EQ (names (results[0], c.property), c.expected) << c.mode << (c.descending ? " descending" : " ascending");
    }
}

TEST_F (FuzzySearchPMFilesTest, RelevancePutsTheBetterMatchFirstWhenDescending)
{
    // Both names contain "clean", so only the score separates them, and the weaker match is put in
    // first.
    const auto results = fuzzySearchPMFiles ({ folder ({ entry ("a clean thing"), entry ("Clean") }) }, "clean", "Relevance", true, noFilter, itself);
    EXPECT_EQ (names (results[0]), (juce::StringArray { "Clean", "a clean thing" }));
}

TEST_F (FuzzySearchPMFilesTest, OneResultPerFolderInInputOrder)
{
    // Its own name matches, yet it isn't a list: it must still get a result, with no matches, so
    // that results[i] keeps belonging to folders[i].
    auto notACollection = entry ("echo");
    const Nodes folders { folder ({ entry ("Lead") }), folder ({ entry ("Echo") }), notACollection, folder ({}) };
    const auto results = fuzzySearchPMFiles (folders, "echo", "Name", false, noFilter, itself);
    ASSERT_EQ (results.size(), folders.size());
    for (size_t i = 0; i < folders.size(); ++i)
    {
        EXPECT_EQ (results[i].folder, folders[i]);
        EXPECT_EQ (results[i].matches.size(), i == 1 ? 1u : 0u) << i;
    }
    EXPECT_TRUE (fuzzySearchPMFiles ({}, "echo", "Name", false, noFilter, itself).empty());
}

TEST_F (FuzzySearchPMFilesTest, AnActiveCaptureFilterJudgesTheResolvedModel)
{
    auto amp = entry ("Amp One");
    amp->set ("type", juce::String ("Amp"));
    auto cab = entry ("Cab One");
    cab->set ("type", juce::String ("Cab"));
    // A reference-like entry: resolves to the amp, whose type the filter reads.
    auto reference = entry ("Amp Ref");
    // The reference's own "type" stays empty, so a filter on amps can keep it only by way of the
    // resolved amp.
    const velmo::malvor::common::ModelResolver resolve = [&] (const std::shared_ptr<ModelNode>& m) { return m == reference ? amp : m; };

    SearchCaptureFilter ampsOnly { nullptr };
    ampsOnly.amp = true;
    // The filter drops "Cab One" and the text drops "Amp Ref". The latter resolves to "Amp One",
    // so this also shows that the text is compared with the entry's own name, not the resolved
    // one.
    const auto results = fuzzySearchPMFiles ({ folder ({ amp, cab, reference }) }, "one", "Name", false, ampsOnly, resolve);
    EXPECT_EQ (names (results[0]), (juce::StringArray { "Amp One" }));
    const auto references = fuzzySearchPMFiles ({ folder ({ amp, cab, reference }) }, "ref", "Name", false, ampsOnly, resolve);
    ASSERT_EQ (references[0].matches.size(), 1u);
    EXPECT_EQ (references[0].matches[0].item, reference) << "the folder's own entry, not the resolved model";

    SearchCaptureFilter version2 { nullptr };
    // A version alone makes the filter active, with no type chosen.
    version2.version = 2;
    EXPECT_TRUE (fuzzySearchPMFiles ({ folder ({ entry ("One") }) }, "one", "Name", false, version2, resolve)[0].matches.empty())
        << "no capture properties: version 0, which a version filter refuses";
}
} // namespace
