// The captures list: its folder tree and sections, the search, filter and sort of a section,
// its group headers and the filter's description.
#include "CapturesFixture.h"

#include <algorithm>

using namespace malvor::test;

namespace
{
using Entry = velmo::malvor::common::CapturesList::SortEntry;

class CapturesLists : public CapturesFixture
{
protected:
    /** The names of the first section after a refresh with the sort settings. */
    juce::String sortedBy (const juce::String& mode, bool ascending)
    {
        // Both settings stay on the shared filter node after the call, so a list made later in the
        // same test still sorts by them.
        filter->set ("sortMode", mode);
        filter->set ("sortAscending", ascending);
        auto list = makeList();
        list->refreshAllSections();
        return namesOf (list->getSection (0)->items);
    }
};
} // namespace

TEST_F (CapturesLists, TheTreeMirrorsTheFoldersAndTheSectionsFollowTheModeAndTheSelection)
{
    auto a = folder (localRoot, "A");
    auto b = folder (localRoot, "B");
    auto ax = folder (a, "x");
    folder (ax, "deep");
    auto downloads = addFolder (vcs, "cloud-2-1", "downloads");
    auto list = makeList();

    // The two folders of the library come first, then the three fixed categories. Only the
    // downloads folder exists so far, so RECENT at position 3 has a name but no node.
    juce::StringArray names;
    for (const auto& child : list->getRoot().children)
        names.add (child->name);
    EXPECT_EQ (names.joinIntoString (","), "A,B,DOWNLOADS,RECENT,FAVORITES");
    EXPECT_EQ (list->getRoot().children[3]->node.get(), nullptr) << "a fixed category without its folder has no node";
    EXPECT_EQ (list->getNumSections(), 5);
    EXPECT_EQ (list->getSection (1)->name, "B");
    // Only direct children count: "x" is a subfolder of A, while "deep" lies one level further
    // down.
    EXPECT_EQ (list->getNumSubfolders (0), 1);
    EXPECT_EQ (list->getSubfolder (0, 0).get(), ax.get());

    // Indices outside the counts give empty answers.
    EXPECT_EQ (list->getSection (5), nullptr);
    EXPECT_EQ (list->getSection (-1), nullptr);
    EXPECT_EQ (list->getNumSubfolders (7), 0);
    EXPECT_EQ (list->getSubfolder (0, 1).get(), nullptr);
    EXPECT_EQ (list->getSubfolder (9, 0).get(), nullptr);
    EXPECT_FALSE (list->isSectionCollapsed (12));

    // The same list answers differently as soon as the flag changes, with no rebuild in between:
    // five sections become one, the library root itself.
    grid->set ("captureLibrarySelectedDeviceBrowser", true);
    EXPECT_EQ (list->getNumSections(), 1);
    EXPECT_EQ (list->getNumSubfolders (0), 0) << "the library has no folder rows";
    EXPECT_EQ (list->getSection (0)->node.get(), localRoot.get());
    grid->set ("captureLibrarySelectedDeviceBrowser", false);

    EXPECT_FALSE (list->selectCaptureCategory (a)) << "a top-level folder is shown among the root's sections";
    EXPECT_EQ (list->getCurrent(), &list->getRoot());
    // Unlike A, the folder "x" is not a section of the root, so selecting it makes it the single
    // section, with "deep" as its one subfolder.
    EXPECT_TRUE (list->selectCaptureCategory (ax));
    EXPECT_EQ (list->getNumSections(), 1);
    ASSERT_NE (list->getSection (0), nullptr);
    EXPECT_EQ (list->getSection (0)->node.get(), ax.get());
    EXPECT_EQ (list->getSection (3), nullptr) << "outside the one section";
    EXPECT_EQ (list->getNumSubfolders (0), 1);
    EXPECT_EQ (list->getFirstExpandedSection(), 0);
    // The "subfolders" node of B is a list node but no folder of the tree. The call leaves "x" for
    // the root and returns true, while the refused selection of A returned false.
    EXPECT_TRUE (list->selectCaptureCategory (b->getSubModel<ListModelNode> ("subfolders"))) << "an unknown folder shows the root";
    EXPECT_EQ (list->getCurrent(), &list->getRoot());

    // The search for an expanded section goes by position: with A and B collapsed it stops at
    // DOWNLOADS (2), and with that collapsed too, at RECENT (3), which has no node to hold a flag.
    for (const auto& child : { a, b })
        child->set ("collapsed", true);
    downloads->set ("collapsed", false);
    EXPECT_EQ (list->getFirstExpandedSection(), 2);
    downloads->set ("collapsed", true);
    EXPECT_EQ (list->getFirstExpandedSection(), 3) << "a fixed category without its folder reads as expanded";
    auto recent = addFolder (vcs, "recentVCs", "recent");
    auto favourites = addFolder (vcs, "vcsFavorites", "favorites");
    // The entries for RECENT and FAVORITES were made without nodes. After the rebuild they can
    // read the new folders' flags, so with all five collapsed the answer becomes -1.
    list->buildFolderTree();
    for (const auto& child : { recent, favourites })
        child->set ("collapsed", true);
    EXPECT_EQ (list->getFirstExpandedSection(), -1);
}

// Folders keyed "1_f" and "2_f" get kinds 1 and 2, and what lies below either gets kind 3 at both
// depths tried. A folder below a plain one stays at 0, so kind 3 depends on the ancestor and not
// on the depth.
TEST_F (CapturesLists, TheCaptureFoldersAndEverythingBelowThemHaveTheirKinds)
{
    auto one = folder (localRoot, "Mine", "1_f");
    auto two = folder (localRoot, "Shared", "2_f");
    auto plain = folder (localRoot, "Plain");
    folder (folder (one, "below"), "deeper");
    folder (two, "below");
    folder (plain, "below");
    auto list = makeList();

    const auto& children = list->getRoot().children;
    ASSERT_EQ (children.size(), 6u);
    EXPECT_EQ (children[0]->kind, 1);
    EXPECT_EQ (children[1]->kind, 2);
    EXPECT_EQ (children[2]->kind, 0);
    EXPECT_EQ (children[0]->children[0]->kind, 3);
    EXPECT_EQ (children[0]->children[0]->children[0]->kind, 3);
    EXPECT_EQ (children[1]->children[0]->kind, 3);
    EXPECT_EQ (children[2]->children[0]->kind, 0);
    // Positions 3 to 5 are the fixed categories, which come after the three library folders.
    for (size_t i = 3; i < 6; ++i)
        EXPECT_EQ (children[i]->kind, 0) << children[i]->name;
}

// The ascending flag reads the other way round from what one may expect: false gives A to Z and
// the lowest gain first, true gives Z to A and the highest gain first. "Nine" is pinned and leads
// in both directions, even where its gain of 9 would put it last.
TEST_F (CapturesLists, SortModesOrderTheCapturesWithThePinnedFirst)
{
    auto a = folder (localRoot, "A");
    capture (a, "Three", { { "gain", 3 }, { "type", "Cab" }, { "author", "Kim" } });
    capture (a, "Seven", { { "gain", 7 }, { "type", "Amp" }, { "author", "Kim" } });
    capture (a, "Nine", { { "gain", 9 }, { "pinned", true }, { "type", "Fuzz" }, { "author", "Ada" } });
    capture (a, "alpha", { { "gain", 3 }, { "type", "Pedal" }, { "author", "Lee" } });

    struct Case
    {
        const char* mode;
        bool ascending;
        const char* names;
    };
    // Case does not count in names: "alpha" comes before "Seven", although a plain character
    // comparison puts capitals first. In the author case Seven and Three share "Kim", so the
    // greater name, Three, goes ahead.
    const Case cases[] = {
        { "name", false, "Nine,alpha,Seven,Three" },
        { "name", true, "Nine,Three,Seven,alpha" },
        { "gain", false, "Nine,Three,alpha,Seven" }, // equal gains: greater name first
        { "gain", true, "Nine,Seven,Three,alpha" },
        { "type", false, "Nine,Seven,Three,alpha" },
        { "author", false, "Nine,Three,Seven,alpha" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sortedBy (c.mode, c.ascending), c.names) << c.mode << (c.ascending ? " ascending" : "");
}

TEST_F (CapturesLists, TiesGoToTheGreaterNameAndTypesFollowTheirRanksWithUnknownValuesLast)
{
    auto a = folder (localRoot, "A");
    capture (a, "Tone 2", { { "author", "Kim" } });
    capture (a, "Tone 10", { { "author", "Kim" } });
    // Digits in names compare as numbers, so "Tone 10" is the greater name and wins the tie.
    // Compared as plain text, "Tone 2" would be greater.
    EXPECT_EQ (sortedBy ("author", false), "Tone 10,Tone 2");
    EXPECT_EQ (sortedBy ("author", true), "Tone 10,Tone 2") << "ties ignore the ascending flag";

    CapturesList::SearchProperties properties;
    properties.sortMode = "type";
    auto list = makeList();
    // The comparator can be used on its own, without captures behind the entries; the null nodes
    // below rely on that.
    const auto before = list->setPredicateFunc (properties);
    std::vector<Entry> entries;
    // The types are listed in exactly the reverse of the expected order, so the sort has to move
    // them. The other values are equal, which leaves the type to decide.
    for (const char* type : { "Mystery", "", "Default", "Overdrive", "Fuzz", "Compressor", "Pedal", "Cab", "ComboAmp", "AmpCab", "Amp" })
        entries.push_back ({ nullptr, juce::String ("n") + type, type, 0, false });
    std::sort (entries.begin(), entries.end(), before);
    juce::StringArray order;
    for (const auto& entry : entries)
        order.add (entry.sortValue);
    // The double comma is the empty type. It comes before "Mystery", though a tie would have put
    // the greater name "nMystery" first, so the two do not count as equal.
    EXPECT_EQ (order.joinIntoString (","), "Amp,AmpCab,ComboAmp,Cab,Pedal,Compressor,Fuzz,Overdrive,Default,,Mystery");
}

// std::sort has undefined behaviour if its comparator is not a strict weak order, so the rules are
// checked directly for each triple of entries: ten entries give 1000 triples for each mode and
// direction.
TEST_F (CapturesLists, EveryComparatorIsAStrictWeakOrderEvenForValuesOutsideItsTables)
{
    // Values the rank maps do not know, equal names in other cases, dates on both sides of
    // 1970 and of 2001-09-09, where their decimal texts change length.
    const std::vector<Entry> entries = {
        { nullptr, "Tone 2", "Guitar", 1, false },     { nullptr, "tone 2", "Theremin", 1, false }, { nullptr, "Tone 10", "", 3, false },
        { nullptr, "Amp", "Kazoo", 3, false },         { nullptr, "amp", "Bass", 2, false },        { nullptr, "Zed", "Undefined", 2, false },
        { nullptr, "Old", "-86400000", 0, false },     { nullptr, "Mid", "999999999999", 0, false }, { nullptr, "New", "1000000000000", 0, false },
        { nullptr, "Same", "1000000000000", 0, false },
    };
    auto list = makeList();
    for (const char* mode : { "name", "author", "date", "gain", "instrument", "type", "unknownMode" })
        for (const bool ascending : { false, true })
        {
            CapturesList::SearchProperties properties;
            properties.sortMode = mode;
            properties.ascending = ascending;
            const auto less = list->setPredicateFunc (properties);
            // Two entries are equivalent when neither comes before the other, which is how sorting
            // sees a tie.
            const auto equivalent = [&less] (const Entry& x, const Entry& y) { return ! less (x, y) && ! less (y, x); };
            for (const auto& x : entries)
            {
                EXPECT_FALSE (less (x, x)) << mode;
                for (const auto& y : entries)
                {
                    if (less (x, y))
                    {
                        EXPECT_FALSE (less (y, x)) << mode << ": " << x.name << " / " << y.name;
                    }
                    for (const auto& z : entries)
                    {
                        // Mixed rules can break this: with numbers compared by value and other
                        // pairs as text, 2 < 10, 10 < 1a and 1a < 2 would form a circle.
                        if (less (x, y) && less (y, z))
                        {
                            EXPECT_TRUE (less (x, z)) << mode << ": " << x.name << " < " << y.name << " < " << z.name;
                        }
                        // Ties must carry over as well. If x ties with y and y with z while x
                        // comes before z, the groups of equal entries are not well defined.
                        if (equivalent (x, y) && equivalent (y, z))
                        {
                            EXPECT_TRUE (equivalent (x, z)) << mode << ": " << x.name << " ~ " << y.name << " ~ " << z.name;
                        }
                    }
                }
            }
        }
}

TEST_F (CapturesLists, DatesSortAndGroupAsNumbersEastOfUtcAndBefore2001)
{
    // POSIX zone strings count hours west of UTC as positive, so "JST-9" is nine hours east.
    setTimeZone ("JST-9");
    auto a = folder (localRoot, "A");
    capture (a, "Epoch", { { "date", (juce::int64) 0 } });                  // 1970-01-01 09:00 local, midnight before 1970 in UTC
    capture (a, "Late", { { "date", (juce::int64) 1000000000000 } });        // 2001-09-09
    capture (a, "Early", { { "date", (juce::int64) 999000000000 } });        // 2001-08-28
    // As text "1000000000000" comes before "999000000000", which would put Late ahead of Early.
    // Only a numeric comparison gives this order.
    EXPECT_EQ (sortedBy ("date", false), "Epoch,Early,Late");
    EXPECT_EQ (sortedBy ("date", true), "Late,Early,Epoch");

    auto list = makeList();
    list->refreshAllSections();
    // Time 0 is 09:00 in this zone, so its local midnight is nine hours earlier, at -32400000, and
    // headers must cope with negative values.
    const juce::String midnight0 (juce::int64 (-9 * 3600 * 1000));
    // The filter still holds ascending = true from the last sortedBy call, which lists the
    // captures newest first, yet the headers run oldest first.
    EXPECT_EQ (join (list->getSection (0)->headers), midnight0 + "," + CapturesList::localMidnightText (999000000000) + ","
                                                         + CapturesList::localMidnightText (1000000000000))
        << "headers oldest first";
    // 1000000000000 is 10:46:40 in Tokyo. Taking off those 38,800 seconds gives 999961200000,
    // whereas midnight in UTC would be 999993600000.
    EXPECT_EQ (CapturesList::localMidnightText (1000000000000), "999961200000") << "2001-09-09 00:00 in Tokyo";
}

TEST_F (CapturesLists, SearchFiltersAndHeaders)
{
    auto a = folder (localRoot, "A");
    capture (a, "My clean tone", { { "instrument", "Bass" }, { "type", "Fuzz" }, { "version", 2 }, { "author", "" } });
    capture (a, "Crunch", { { "date", nowMillis - 10 * dayMillis }, { "instrument", "" }, { "type", "" }, { "author", "Kim" } });
    // A capture with an empty name does not show up in any of the results below, not even with all
    // filters off.
    capture (a, "");
    auto list = makeList();
    const auto refreshed = [&list]
    {
        list->refreshAllSections();
        return namesOf (list->getSection (0)->items);
    };

    EXPECT_EQ (refreshed(), "Crunch,My clean tone") << "an empty search keeps every named capture";
    // The search ignores case, and the setter stores the text in the filter node as typed.
    list->setSearchString ("CLEAN");
    EXPECT_EQ (filter->get ("searchString").toString(), "CLEAN");
    EXPECT_EQ (refreshed(), "My clean tone");
    // Without this reset the search would go on hiding "Crunch" in the cases below.
    list->setSearchString ({});

    struct TimeCase
    {
        const char* filter;
        const char* names;
    };
    // "Crunch" is ten days old: too old for today and week, recent enough for month and year.
    // "none" comes last so that the time filter is off for the checks that follow.
    for (const auto& c : { TimeCase { "today", "My clean tone" }, TimeCase { "week", "My clean tone" }, TimeCase { "month", "Crunch,My clean tone" },
                           TimeCase { "year", "Crunch,My clean tone" }, TimeCase { "none", "Crunch,My clean tone" } })
    {
        filter->set ("timeFilter", juce::String (c.filter));
        EXPECT_EQ (refreshed(), c.names) << c.filter;
    }

    filter->set ("captureFilterVersion", 2);
    EXPECT_EQ (refreshed(), "My clean tone");
    // Version 0 switches the version filter off.
    filter->set ("captureFilterVersion", 0);
    // Neither capture is for guitar: one says Bass and the other has an empty instrument, which
    // does not pass as a match.
    filter->set ("guitar", true);
    EXPECT_EQ (refreshed(), "");
    // Flags of one group are alternatives, so Bass passes with guitar and bass both set. The type
    // group must be met as well, which Fuzz does.
    filter->set ("bass", true);
    filter->set ("fuzz", true);
    EXPECT_EQ (refreshed(), "My clean tone");
    filter->set ("guitar", false);
    filter->set ("bass", false);
    filter->set ("fuzz", false);

    struct HeaderCase
    {
        const char* mode;
        const char* headers;
    };
    // Empty values get a header too: "Undefined" for an instrument, "Default" for a type or an
    // author. In type mode "Default" stands before "Fuzz", the opposite of the rank order used for
    // captures. Name and gain sorting make no headers.
    for (const auto& c : { HeaderCase { "instrument", "Bass,Undefined" }, HeaderCase { "type", "Default,Fuzz" }, HeaderCase { "author", "Default,Kim" },
                           HeaderCase { "name", "" }, HeaderCase { "gain", "" } })
    {
        filter->set ("sortMode", juce::String (c.mode));
        list->refreshAllSections();
        EXPECT_EQ (join (list->getSection (0)->headers), c.headers) << c.mode;
    }
}

TEST_F (CapturesLists, CaptureFoldersIgnoreTheFiltersTheyCannotHold)
{
    auto one = folder (localRoot, "Mine", "1_f");
    auto below = folder (one, "below");
    // At 400 days these captures fall outside the past year however it is counted, and version 1
    // conflicts with the version filter set below.
    capture (one, "Old pedal", { { "date", nowMillis - 400 * dayMillis }, { "type", "Pedal" }, { "version", 1 } });
    capture (one, "Old amp", { { "date", nowMillis - 400 * dayMillis }, { "type", "Amp" }, { "version", 1 } });
    capture (below, "Deep", { { "date", nowMillis - 400 * dayMillis }, { "type", "Amp" }, { "instrument", "Bass" }, { "version", 1 } });
    filter->set ("timeFilter", juce::String ("year"));
    filter->set ("captureFilterVersion", 2);
    filter->set ("guitar", true);
    filter->set ("pedal", true);
    filter->set ("fuzz", true);
    auto list = makeList();

    list->refreshAllSections();
    EXPECT_EQ (namesOf (list->getSection (0)->items), "") << "kind 1 ignores the version but keeps the time and the pedal flag";
    // The version filter stays at 2, so "Old pedal" with version 1 shows that kind 1 skips it.
    // "Old amp" is still dropped, because the type flags apply and amp is not among them.
    filter->set ("timeFilter", juce::String ("none"));
    filter->set ("guitar", false);
    list->refreshAllSections();
    EXPECT_EQ (namesOf (list->getSection (0)->items), "Old pedal");

    // The time and guitar filters go back on, so that "Deep" conflicts with all four settings: it
    // is 400 days old, has version 1, and is an amp capture for bass.
    filter->set ("timeFilter", juce::String ("year"));
    filter->set ("guitar", true);
    EXPECT_TRUE (list->selectCaptureCategory (below));
    EXPECT_EQ (list->getSection (0)->kind, 3);
    EXPECT_EQ (namesOf (list->getSection (0)->items), "Deep") << "kind 3 ignores time, version, type and instrument";
}

TEST_F (CapturesLists, TheFilterDescriptionListsVersionInstrumentTypeAndTime)
{
    auto list = makeList();
    // With no filter set there is no description at all, rather than an empty text; value_or below
    // keeps the two apart.
    EXPECT_FALSE (list->getFilterDescription().has_value());
    filter->set ("captureFilterVersion", 2);
    filter->set ("bass", true);
    filter->set ("fuzz", true);
    // One flag in a group gives the singular label, and the text ends with a line break when no
    // time line follows.
    EXPECT_EQ (list->getFilterDescription().value_or ("none"), "Version 2 Captures\nPreferred Instrument: Bass\nType of Capture: Fuzz\n");

    // Bass and fuzz are still set from above, so each group now holds two names and its label
    // turns plural. "Amp + Cab" comes before "Fuzz" although it was switched on later: the order
    // is fixed and does not follow the order of setting.
    filter->set ("captureFilterVersion", 0);
    filter->set ("other", true);
    filter->set ("ampCab", true);
    filter->set ("timeFilter", juce::String ("week"));
    EXPECT_EQ (list->getFilterDescription().value_or ("none"),
               "Preferred Instruments: Bass, Other\nTypes of Captures: Amp + Cab, Fuzz\nTime added: This past week");
}
