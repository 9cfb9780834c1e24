// The library's search, search field and favourites and recents over a booted unit with the
// stock library and a setlist of 200 "Tone" presets, on the library screen of the root view:
// results grouped by folder, the cache, the no-results note, cells made for the shown rows only,
// the suggestions' panel and keys, the commit into the recent searches, the deferred reveal,
// and the favourites' and recents' kinds, modes, loads, auditions and empty texts.
#include "app/library_sections/SectionFixture.h"

#include "app/directory/DirectoryItem.h"
#include "app/ui/directory/DirectorRecentFavoritesViewController.h"
#include "app/ui/directory/DirectorySearchFieldViewController.h"
#include "app/ui/directory/DirectorySearchViewController.h"
#include "support/LayoutStepClock.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
using velmo::malvor::common::DirectorRecentFavoritesViewController;
using velmo::malvor::common::DirectorySearchFieldViewController;
using velmo::malvor::common::DirectorySearchViewController;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
// Tests drive the screen by setting properties on the browser model and calling flush(), then read
// the controllers. openLibrary() fills `screen`, which field() needs, so a test has to open a
// section before it asks for the search field.
class SearchScreen : public SectionFixture
{
protected:
    void beforeConnect() override
    {
        // A copy of the "Live" folder serves as the template: whatever isn't replaced below keeps
        // its values, and "Live" itself stays as it was.
        auto tones = library.folders (Library::presets).at ("/media/p4/Presets/Live");
        tones.set_key ("/media/p4/Presets/Tones");
        tones.set_name ("Tones");
        tones.clear_files();
        // Tests count on the names running from 0 to 199 without gaps. "tone 199" has to match
        // once, and "tone 1" would match 111 of them: 1, 10 to 19 and 100 to 199.
        for (int i = 0; i < 200; ++i)
            *tones.add_files() = Library::product ("/media/p4/Presets/Tones/Tone " + std::to_string (i) + ".pb", "Tone " + std::to_string (i), i);
        library.addFolder (Library::presets, tones);
    }

    void TearDown() override
    {
        // `screen` shares ownership of a view controller, so it is let go before the base class
        // takes down what that controller belongs to.
        screen.reset();
        SectionFixture::TearDown();
    }

    // The model shared by the sidebar, the search and the favourites. Search text, kind, mode and
    // recent searches are all properties of it.
    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }

    // Returns void because ASSERT_NE leaves the function with a plain return. The screen is looked
    // up after the flush, once the changed selection has been handled.
    void openLibrary (const juce::String& sidebar, const juce::String& property, const juce::String& path)
    {
        main->getMainModel()->set<int> ("selectedSection", 0);
        browser()->set ("selectedSidebarItem", sidebar);
        browser()->set (property, path);
        flush();
        screen = manager.getRootViewController()->findDescendant ("directoryViewController");
        ASSERT_NE (screen, nullptr);
    }

    // The kind is set both as "searchType" and as the end of the selected path, so the two agree
    // when the section opens. The checks are EXPECTs because the function returns a value, so a
    // caller that uses the result tests it for null first.
    std::shared_ptr<DirectorySearchViewController> openSearch (const juce::String& type)
    {
        browser()->set ("searchType", type);
        openLibrary ("search", "selectedSearchItem", "/treeRoot/SEARCH/" + type);
        auto search = std::dynamic_pointer_cast<DirectorySearchViewController> (screen->findChild ("directorySearchViewController"));
        EXPECT_TRUE (search != nullptr && search->isViewAttached());
        return search;
    }

    // The mode is set before the section is selected, so it is already in the model when the
    // section opens. The kind is the last part of the path, such as "Presets".
    std::shared_ptr<DirectorRecentFavoritesViewController> openReferences (const juce::String& kind, const juce::String& mode)
    {
        browser()->set ("selectedRecentFavoritesMode", mode);
        openLibrary ("recentFavorites", "selectedRecentFavoritesItem", "/treeRoot/FAVORITES AND RECENT/" + kind);
        auto section = std::dynamic_pointer_cast<DirectorRecentFavoritesViewController> (screen->findChild ("directoryRecentFavoritesViewController"));
        EXPECT_TRUE (section != nullptr && section->isViewAttached());
        return section;
    }

    // The field belongs to the sidebar, not to the search results, so it is reached through the
    // browser's controller.
    std::shared_ptr<DirectorySearchFieldViewController> field() const
    {
        auto sidebar = screen->findChild ("directoryBrowserViewController");
        return std::dynamic_pointer_cast<DirectorySearchFieldViewController> (sidebar->findChild ("searchFieldViewController"));
    }

    // Writes each section as "Folder:item,item" with a space between sections. A text that ends in
    // ":Hot" therefore means that the last section holds "Hot" and nothing else.
    static juce::String headers (DirectorySearchViewController& search)
    {
        juce::StringArray names;
        for (const auto& section : search.getDisplayedSections())
        {
            juce::StringArray items;
            for (const auto& result : section.results)
                items.add (result.item->get ("name").toString());
            names.add (section.folder->getName() + ":" + items.joinIntoString (","));
        }
        return names.joinIntoString (" ");
    }

    static juce::String labelText (velmo::mvc::ViewController& controller, const char* name)
    {
        auto label = controller.getView()->getTree()->getComponent<velmo::layout::TextLabel> (name);
        return label != nullptr ? label->getText() : juce::String ("<none>");
    }

    // Reads the component's own visible flag, which says nothing about its parents. A missing
    // component counts as not shown.
    static bool isShown (velmo::mvc::ViewController& controller, const char* name)
    {
        auto component = controller.getView()->getTree()->getComponent<juce::Component> (name);
        return component != nullptr && component->isVisible();
    }

    std::shared_ptr<velmo::mvc::ViewController> screen;
};

TEST_F (SearchScreen, ResultsGroupedByFolderWithTheirHeadersAndTheNoResultsNote)
{
    auto search = openSearch ("presets");
    ASSERT_NE (search, nullptr);
    // Without any search text the screen shows this view, which is a different state from a text
    // that finds nothing.
    EXPECT_TRUE (isShown (*search, "noTextView"));

    browser()->set ("searchText", juce::String ("xyz"));
    flush();
    EXPECT_TRUE (search->getDisplayedSections().empty());
    EXPECT_TRUE (isShown (*search, "noResultsText1"));
    EXPECT_EQ (labelText (*search, "noResultsText1"), "No results for 'xyz'");

    // Presets first, then the plug-in presets; folders without a match have no header.
    browser()->set ("searchText", juce::String ("h"));
    flush();
    const auto shown = headers (*search);
    EXPECT_TRUE (shown.contains ("Crunch")) << shown;
    EXPECT_TRUE (shown.endsWith (":Hot")) << "the plug-in preset after the presets: " << shown;
    for (const auto& section : search->getDisplayedSections())
        EXPECT_FALSE (section.results.empty());
    EXPECT_FALSE (isShown (*search, "noResultsText1"));

    // A capture folder of the factory is headed by its "folderName", any other by its name.
    auto vcRoot = main->getDirectoryStateController()->getLocalVCsRootFolder();
    ASSERT_NE (vcRoot, nullptr);
    // Turns the root into a factory folder for this test, so that the special heading has a folder
    // to apply to.
    vcRoot->set ("folderType", juce::String ("localFactory"));
    browser()->set ("searchType", juce::String ("captures"));
    browser()->set ("searchText", juce::String ("capture 1"));
    flush();
    auto* list = search->getList();
    ASSERT_NE (list, nullptr);
    // Guards the loop below: if the factory folder weren't among the results, its branch would
    // never be checked and the loop would still pass.
    bool sawFactory = false;
    for (size_t s = 0; s < search->getDisplayedSections().size(); ++s)
    {
        const auto& folder = search->getDisplayedSections()[s].folder;
        // Row -1 of a section addresses its header cell, rows from 0 its results.
        auto* header = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (list->findCell ({ (juce::int64) s, -1 }));
        ASSERT_NE (header, nullptr);
        auto label = header->getLayoutTree()->getComponent<velmo::layout::TextLabel> ("header");
        ASSERT_NE (label, nullptr);
        const bool factory = folder == vcRoot;
        sawFactory = sawFactory || factory;
        EXPECT_EQ (label->getText(), factory ? folder->get ("folderName").toString() : folder->getName());
    }
    EXPECT_TRUE (sawFactory);
}

TEST_F (SearchScreen, ATypeSwitchReusesTheCacheAndACloudUpdateSearchesAgain)
{
    auto search = openSearch ("presets");
    ASSERT_NE (search, nullptr);
    browser()->set ("searchText", juce::String ("o"));
    flush();
    const int searches = search->getNumSearches();
    // Without this, the equality below could hold as 0 == 0.
    ASSERT_GT (searches, 0);
    // The round ends on "presets", the kind it started from, so going back to a kind already shown
    // is covered too.
    for (const char* type : { "captures", "irs", "presets" })
    {
        browser()->set ("searchType", juce::String (type));
        flush();
    }
    EXPECT_EQ (search->getNumSearches(), searches) << "one search per new text, for every kind at once";
    EXPECT_TRUE (search->isResultsCacheValid());

    // This drops the reuse: the text hasn't changed, yet the count must rise.
    manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("cloudFoldersUpdatedNotification"));
    flush();
    EXPECT_GT (search->getNumSearches(), searches);

    // Each rebuild hears a shown result once, however often it ran; a rename rebuilds from the
    // cache without searching again.
    const int before = search->getNumSearches();
    // Holds its own reference to the item, because each rebuild may replace the sections it was
    // taken from.
    const auto first = search->getDisplayedSections().front().results.front().item;
    for (int i = 0; i < 3; ++i)
        search->rebuildList();
    // A rebuild that didn't remove its earlier subscription would leave several ids here after the
    // three rounds.
    EXPECT_EQ (search->getModelObserverIds (first.get()).size(), 1u);
    // The new name still contains "o", so the item stays a match and the rename changes only what
    // is displayed.
    first->set ("name", first->get ("name").toString() + " o");
    flush();
    EXPECT_EQ (search->getNumSearches(), before);
}

TEST_F (SearchScreen, CellsAreMadeForTheShownRowsOnly)
{
    auto search = openSearch ("presets");
    ASSERT_NE (search, nullptr);
    browser()->set ("searchText", juce::String ("tone"));
    flush();
    int results = 0;
    for (const auto& section : search->getDisplayedSections())
        results += (int) section.results.size();
    // Exactly the added tones: nothing in the stock library matches "tone", so a stock name with
    // that text would break the count.
    ASSERT_EQ (results, 200);
    // Rules out the trivial case in which no cell was made at all.
    EXPECT_GT (search->getNumCellsMade(), 0);
    EXPECT_LT (search->getNumCellsMade(), results) << "rows far from the view get no cell";
}

TEST_F (SearchScreen, SuggestionsPanelKeysAndTheCommitIntoTheRecentSearches)
{
    openSearch ("presets");
    auto searchField = field();
    ASSERT_NE (searchField, nullptr);
    ASSERT_TRUE (searchField->isViewAttached());
    auto* editor = searchField->getView()->getTree()->getComponent<juce::TextEditor> ("searchField").get();
    ASSERT_NE (editor, nullptr);

    // Sets the text silently and performs the search action itself, so these steps don't depend on
    // the delay that typing goes through.
    const auto type = [&] (const juce::String& text)
    {
        editor->setText (text, juce::dontSendNotification);
        searchField->performAction ("search", {});
        flush();
    };
    // Asks for the window on each call, since it can close and reopen between searches. -1 means
    // there is no window or no such component.
    const auto panel = [&] (const char* name)
    {
        auto window = searchField->getSuggestionsWindow();
        auto component = window != nullptr ? window->getView()->getTree()->getComponent<juce::Component> (name) : nullptr;
        return component != nullptr ? component->getHeight() : -1;
    };

    type ("tone 19");
    ASSERT_EQ (searchField->getSuggestions().size(), 11u) << "Tone 19 and Tone 190 to 199";
    type ("tone");
    ASSERT_EQ (searchField->getSuggestions().size(), 200u);
    // The expected heights fit 34 per row plus 40 around the list. 200 rows would need 6800, so
    // the list stops at 460 and the panel at 500.
    EXPECT_EQ (panel ("searchResultsView"), 500);
    EXPECT_EQ (panel ("searchResults"), 460);
    type ("tone 199");
    ASSERT_EQ (searchField->getSuggestions().size(), 1u);
    // One row: 34 + 40 = 74.
    EXPECT_EQ (panel ("searchResultsView"), 74);
    type ("xyz");
    EXPECT_EQ (searchField->getSuggestionsWindow(), nullptr) << "nothing matches: the panel closes";

    // Down without a selection selects row 0, Up on row 0 clears.
    type ("tone");
    // The panel closed on "xyz", so the window has to be fetched again after the new search.
    auto window = searchField->getSuggestionsWindow();
    ASSERT_NE (window, nullptr);
    auto* list = window->getView()->getTree()->getComponent<juce::ListBox> ("searchResults").get();
    ASSERT_NE (list, nullptr);
    // The action reads the key from an array whose first element is the key code.
    const juce::var down (juce::Array<juce::var> { juce::KeyPress::downKey, 0, 0 });
    const juce::var up (juce::Array<juce::var> { juce::KeyPress::upKey, 0, 0 });
    searchField->performAction ("browseSuggestions", { editor, down });
    EXPECT_EQ (list->getSelectedRow(), 0);
    searchField->performAction ("browseSuggestions", { editor, up });
    // JUCE's list box reports -1 when no row is selected.
    EXPECT_EQ (list->getSelectedRow(), -1);

    // Return without a selection commits: recentSearch2 <- 1 <- 0 <- the text.
    browser()->set ("recentSearch0", juce::String ("a"));
    browser()->set ("recentSearch1", juce::String ("b"));
    browser()->set ("recentSearch2", juce::String ("c"));
    // The Up key above left no row selected, which matters here: with a selected row the same
    // action reveals that suggestion and leaves the recent searches alone. The old "c" falls off
    // the end.
    editor->setText ("tone", juce::dontSendNotification);
    searchField->performAction ("commitSearch", {});
    flush();
    EXPECT_EQ (browser()->get ("searchText").toString(), "tone");
    EXPECT_EQ (browser()->get ("recentSearch0").toString(), "tone");
    EXPECT_EQ (browser()->get ("recentSearch1").toString(), "a");
    EXPECT_EQ (browser()->get ("recentSearch2").toString(), "b");
    EXPECT_EQ (searchField->getSuggestionsWindow(), nullptr);

    // At most 30 characters.
    editor->setText ({}, juce::dontSendNotification);
    // Inserted at the caret because JUCE applies an editor's input limit to inserted text, while
    // setText() goes past it.
    editor->insertTextAtCaret (juce::String::repeatedString ("x", 40));
    EXPECT_EQ (editor->getText().length(), 30);
}

/** The search screen with the layout's timers on a clock the test moves. */
struct ThrottledSearchField : SearchScreen
{
    // The clock has to be in place before the base class builds the interface, so that the timers
    // made there run on it.
    void SetUp() override
    {
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        SearchScreen::SetUp();
    }
    // The reverse order: the interface goes first, while its timers can still ask the clock. Then
    // the pointer is cleared, because the clock is a member and dies with the fixture.
    void TearDown() override
    {
        SearchScreen::TearDown();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    LayoutStepClock clock;
};

TEST_F (ThrottledSearchField, TheLastTextTypedWithinTheWindowIsSearched)
{
    openSearch ("presets");
    auto searchField = field();
    ASSERT_NE (searchField, nullptr);
    auto* editor = searchField->getView()->getTree()->getComponent<juce::TextEditor> ("searchField").get();
    ASSERT_NE (editor, nullptr);
    // Here the editor does send its change, since the path from typing to the delayed search is
    // what is tested. Each text is followed by a step of 50, so the clock has moved 200 when the
    // loop ends.
    for (const char* typed : { "t", "to", "ton", "tone 19" })
    {
        editor->setText (typed, juce::sendNotification);
        clock.step (50);
        flush();
    }
    EXPECT_EQ (browser()->get ("nextSearchText").toString(), "") << "within the window nothing is searched yet";
    // Brings the clock to 300 in all, 150 after the last text was typed. The three earlier texts
    // are never searched.
    clock.step (100);
    flush();
    EXPECT_EQ (browser()->get ("nextSearchText").toString(), "tone 19") << "the window's end searches the last text";
    EXPECT_EQ (searchField->getSuggestions().size(), 11u);
}

TEST_F (SearchScreen, ThreeSuggestionsGiveA142PixelPanel)
{
    openSearch ("presets");
    auto searchField = field();
    ASSERT_NE (searchField, nullptr);
    auto* editor = searchField->getView()->getTree()->getComponent<juce::TextEditor> ("searchField").get();
    ASSERT_NE (editor, nullptr);
    // "Tone 1", "Tone 10" and "Tone 11" once the other tones are renamed away.
    auto tones = setlist ("/media/p4/Presets/Tones");
    ASSERT_NE (tones, nullptr);
    // Item i is "Tone i" because the presets were added in that order. "Tone 0" and "Tone 2" to
    // "Tone 9" keep their names but don't contain "tone 1".
    for (int i = 12; i < 200; ++i)
        tones->getItemUnchecked (i)->set ("name", juce::String ("Other ") + juce::String (i));
    editor->setText ("tone 1", juce::dontSendNotification);
    searchField->performAction ("search", {});
    flush();
    ASSERT_EQ (searchField->getSuggestions().size(), 3u);
    auto window = searchField->getSuggestionsWindow();
    ASSERT_NE (window, nullptr);
    // Three rows: 3 × 34 = 102 for the list, plus 40 for the panel. This is below the cap, so the
    // height follows the number of rows.
    EXPECT_EQ (window->getView()->getTree()->getComponent<juce::Component> ("searchResultsView")->getHeight(), 142);
    EXPECT_EQ (window->getView()->getTree()->getComponent<juce::Component> ("searchResults")->getHeight(), 102);
}

TEST_F (SearchScreen, AReturnOnASuggestionRevealsTheRowItNamesWhenTheCallRuns)
{
    openSearch ("presets");
    auto searchField = field();
    ASSERT_NE (searchField, nullptr);
    auto* editor = searchField->getView()->getTree()->getComponent<juce::TextEditor> ("searchField").get();
    editor->setText ("tone", juce::dontSendNotification);
    searchField->performAction ("search", {});
    flush();
    auto window = searchField->getSuggestionsWindow();
    ASSERT_NE (window, nullptr);
    auto* list = window->getView()->getTree()->getComponent<juce::ListBox> ("searchResults").get();
    // Any row that exists among 200 results but not in a list of one would do.
    list->selectRow (5);

    observe ({ "performShowInDirectoryNotification" });
    const auto recents = browser()->get ("recentSearch0").toString();
    // With a row selected this only schedules the reveal, which runs in the flush below. That gap
    // is what the test uses.
    searchField->performAction ("commitSearch", {});
    // Before the call runs the suggestions shrink to one: row 5 names nothing any more.
    browser()->set ("nextSearchText", juce::String ("tone 199"));
    // The suggestions follow "nextSearchText" at once, without a flush, so the list is already
    // short when the scheduled call looks up its row.
    ASSERT_EQ (searchField->getSuggestions().size(), 1u);
    // Leaves in `posted` only what the scheduled call sends.
    posted.clear();
    flush();
    EXPECT_FALSE (posted.contains ("performShowInDirectoryNotification"));
    EXPECT_EQ (browser()->get ("recentSearch0").toString(), recents) << "a chosen suggestion commits nothing";

    // A row that does exist posts the notification straight away. It also proves that the observer
    // works, so its absence above means something.
    searchField->revealSuggestion (0);
    EXPECT_TRUE (posted.contains ("performShowInDirectoryNotification"));
}

TEST_F (SearchScreen, TheKindFollowsThePathAndRecentModeSelectsOneWithoutHeader)
{
    // "Elsewhere" is no known kind and falls back to 0, the same type as presets.
    const struct
    {
        const char* kind;
        int fileType;
    } kinds[] = { { "Presets", 0 }, { "Velmo Captures", 2 }, { "Impulse Responses", 1 }, { "Elsewhere", 0 } };
    // Reopening the section for each kind also checks that the type is read anew and doesn't stick
    // from the path before.
    for (const auto& k : kinds)
    {
        auto section = openReferences (k.kind, "favorites");
        ASSERT_NE (section, nullptr);
        EXPECT_EQ (section->getSelectedFileType(), k.fileType) << k.kind;
        EXPECT_TRUE (section->allowsMultipleSelection());
    }

    auto recents = openReferences ("Velmo Captures", "recent");
    EXPECT_FALSE (recents->isFavoritesMode());
    EXPECT_FALSE (recents->allowsMultipleSelection());
    EXPECT_FALSE (isShown (*recents, "directoryItemListHeader"));
    browser()->set ("selectedRecentFavoritesMode", juce::String ("other"));
    // Called directly, so the unknown text is known to have been read. The mode was "recent" and
    // has to stay so.
    recents->readFavoritesMode();
    EXPECT_FALSE (recents->isFavoritesMode()) << "another text keeps the mode";

    // The empty IR favourites.
    auto irs = openReferences ("Impulse Responses", "favorites");
    // openReferences() has switched the mode back, so the header names the favourites again, and
    // the text below it names the kind in the path.
    EXPECT_EQ (labelText (*irs, "directoryEmptyStateHeader"), "Favorites");
    EXPECT_EQ (labelText (*irs, "directoryEmptyStateContent"), "Add Impulse Responses to your Favorites by clicking the heart icon.");
}

TEST_F (SearchScreen, PresetReferencesLoadByIndexOrPluginPathAndReturnAuditionsARecentCapture)
{
    auto presets = openReferences ("Presets", "favorites");
    ASSERT_NE (presets, nullptr);
    auto* queries = main->getDirectoryStateController()->getPresetsInfoProvider();
    auto favourites = main->getDirectoryStateController()->getFavoritesFolder (*queries);
    ASSERT_NE (favourites, nullptr);
    ASSERT_EQ (favourites->getItems().size(), 2u);
    // A favourite is only a reference. The index, name and plug-in flag used for loading are those
    // of the model it resolves to.
    auto crunch = directory().resolveReference (favourites->getItems()[0]);
    auto warm = directory().resolveReference (favourites->getItems()[1]);
    ASSERT_TRUE ((bool) warm->get ("isPlugin"));

    // The number of such messages the unit has had so far. Each step compares with a count taken
    // just before it, so earlier loads don't disturb it.
    const auto loads = [&] { return mark ((int) MalvorMessageType::SetlistPosition); };
    auto before = loads();
    crunch->set ("index", -1);
    presets->loadPresetReference (crunch);
    flush();
    // The flush comes first, so that a message wrongly sent would have been counted by now.
    EXPECT_EQ (loads(), before) << "index -1 loads nothing";

    presets->loadPresetReference (warm);
    ASSERT_TRUE (unitReceived ((int) MalvorMessageType::SetlistPosition, before + 1));
    // Reads from the earlier count onwards, which leaves just the message of this load.
    const auto sent = received<malvor_protobuf_v2::SetlistPositionMessage> ((int) MalvorMessageType::SetlistPosition, before);
    ASSERT_EQ (sent.size(), 1u);
    // A plug-in preset is addressed by the path of its file rather than by an index. The path ends
    // in the preset's name, which is why the name is checked before loading.
    EXPECT_EQ (sent[0].key_in_plugin_folder(), "/opt/brantel/Plugins/Grit/Factory/Warm.pb");
    EXPECT_TRUE (sent[0].is_plugin());

    // A plug-in preset name that would leave its folder is not loaded.
    for (const char* name : { "../Warm", "Sub/Warm" })
    {
        before = loads();
        warm->set ("name", juce::String (name));
        presets->loadPresetReference (warm);
        flush();
        EXPECT_EQ (loads(), before) << name;
    }

    // Return on the recent capture auditions it.
    auto captures = openReferences ("Velmo Captures", "recent");
    ASSERT_NE (captures, nullptr);
    ASSERT_EQ (captures->getCellModels().size(), 1u);
    auto* list = captures->getList();
    ASSERT_NE (list, nullptr);
    // Selects the row first, because activateItem() is given no arguments and has to work from the
    // selection.
    captures->cellClicked (*list, 0, 0);
    flush();
    captures->activateItem ({});
    // Read without another flush: the audition sets the key in the grid model before
    // activateItem() returns.
    auto grid = main->getMainModel()->getSubModel ("grid");
    EXPECT_EQ (grid->get ("auditioningCaptureKey").toString(), juce::String (Library::captureKey (2)));
}
} // namespace
