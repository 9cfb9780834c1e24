// The library sidebar's actions and cloud refresh over a booted unit whose cloud is the local
// test server: which cloud lists a selection or a tab asks for, the refresh toast, the
// downloads refresh toast only after a downloads folder was asked, and the recent/favourites
// mode written once.
#include "SidebarFixture.h"

using namespace malvor::test;
using Answer = LocalHttpServer::Answer;

namespace
{
// Scripts the cloud's answers before the unit boots, then drives the sidebar by model writes and
// named actions, judging the outcome by log lines, posted notifications and toasts.
class SidebarActions : public SidebarFixture
{
protected:
    // Set in the constructor because beforeConnect() reads the flag while SetUp() is still
    // running; setting it in a test body would be too late.
    SidebarActions() { withCloud = true; }

    void SetUp() override
    {
        // The script goes in before the base SetUp(), so a request made while the unit boots
        // already gets these answers.
        server.setScript ([] (const LocalHttpServer::Request& request)
        {
            // Tested before "products": a path such as products/count matches both conditions and
            // must get the total, not the list.
            if (request.path().endsWith ("/count"))
                return Answer::of (200, R"({"total":1})");
            if (request.path().contains ("products"))
                return Answer::of (200, R"([{"id":"p-1","type":"preset","name":"Shared","author_username":"ana","created":"2024-05-01T10:00:00Z"}])");
            return Answer::of (200, "{}");
        });
        SidebarFixture::SetUp();
    }

    // Builds the line the sidebar logs for a refresh decision. flags (0, 0, 1, 0) ends in
    // "needToRefreshCaptures = 1, needToRefreshIRs = 0", so a count of that text checks all four
    // flags at once.
    static juce::String flags (int all, int presets, int captures, int irs)
    {
        return "updateCloudFolders: needToRefreshAll = " + juce::String (all) + ", needToRefreshPresets = " + juce::String (presets)
             + ", needToRefreshCaptures = " + juce::String (captures) + ", needToRefreshIRs = " + juce::String (irs);
    }

    // Runs an action as the view would. The source stays null for actions that don't depend on the
    // button pressed; the mode buttons pass themselves.
    void perform (const char* action, juce::Component* source = nullptr)
    {
        velmo::mvc::ViewController::ActionArguments arguments;
        arguments.source = source;
        sidebar->performAction (action, arguments);
        flush();
    }
};
} // namespace

TEST_F (SidebarActions, TheSelectionAndTheTabChooseTheCloudListsToFetch)
{
    ASSERT_TRUE (setOnline (true));
    ASSERT_NE (openOn ("captures"), nullptr);
    struct Case
    {
        const char* tab;
        const char* property;
        const char* path;
        juce::String logged;
        bool fetches;
    };
    const Case cases[] = {
        { "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/Cloud Captures", flags (0, 0, 1, 0), true },
        { "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY", flags (0, 0, 0, 0), false },
        { "irs", "selectedIRItem", "/treeRoot/IMPULSE RESPONSES/Cloud IRs", flags (0, 0, 0, 1), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        browser()->set ("selectedSidebarItem", juce::String (c.tab));
        flush();
        // The capture starts after the tab switch has been flushed, so the lines logged for the
        // tab itself do not count towards the row's.
        LogCapture log;
        browser()->set (c.property, juce::String (c.path));
        flush();
        // The flags are logged even when all four are 0; the early exit line follows only in that
        // case, which is why the LIBRARY row expects both lines.
        EXPECT_EQ (log.count (c.logged), 1) << log.lines().joinIntoString ("\n");
        EXPECT_EQ (log.count ("exiting updateCloudFolders: no need to update"), c.fetches ? 0 : 1);
    }

    // The search tab fetches all three lists; a row changed inside it fetches nothing.
    LogCapture log;
    browser()->set ("selectedSidebarItem", juce::String ("search"));
    flush();
    // The search tab raises the single "all" flag and leaves the three separate ones at 0.
    EXPECT_EQ (log.count (flags (1, 0, 0, 0)), 1) << log.lines().joinIntoString ("\n");
    log.clear();
    browser()->set ("selectedSearchItem", juce::String ("/treeRoot/SEARCH/captures"));
    flush();
    EXPECT_EQ (log.count ("exiting updateCloudFolders: no need to update"), 1);
}

TEST_F (SidebarActions, ARefreshInCloudPresetsThatUpdatesSaysSo)
{
    ASSERT_TRUE (setOnline (true));
    browser()->set ("selectedPresetItem", juce::String ("/treeRoot/PRESETS/Cloud Presets"));
    ASSERT_NE (openOn ("presets"), nullptr);
    // A selection's own fetch is silent.
    browser()->set ("selectedPresetItem", juce::String ("/treeRoot/PRESETS/Factory Presets"));
    // Leaving the folder and coming back makes this a real change of selection; it was already
    // selected when the sidebar opened.
    browser()->set ("selectedPresetItem", juce::String ("/treeRoot/PRESETS/Cloud Presets"));
    // Waiting for the notification first proves that the fetch has finished, so the missing toast
    // below is not just a late one.
    ASSERT_TRUE (until ([&] { return posted.contains ("cloudFoldersUpdatedNotification"); }));
    EXPECT_TRUE (toasts().isEmpty()) << toasts().joinIntoString (" | ");

    // Both lists are cleared together because toasts() pairs posted and payloads by index.
    posted.clear();
    payloads.clear();
    perform ("updateCloudFolders");
    ASSERT_TRUE (until ([&] { return toasts().contains ("Cloud Presets updated successfully."); })) << toasts().joinIntoString (" | ");
    EXPECT_TRUE (posted.contains ("cloudFoldersUpdatedNotification"));
    auto cloudPresets = main->getDirectoryStateController()->getCloudPresetsFolder();
    ASSERT_NE (cloudPresets, nullptr);
    // One item, the product "p-1" that the scripted server returns.
    EXPECT_EQ (cloudPresets->getNumItems(), 1);
}

TEST_F (SidebarActions, TheDownloadsToastFollowsOnlyARefreshOfADownloadsFolder)
{
    ASSERT_NE (openOn ("presets"), nullptr);
    struct Case
    {
        const char* tab;
        const char* property;
        const char* path;
        bool toast;
    };
    const Case cases[] = {
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/Downloads", true },
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/My Presets", false },
        { "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/capturesDownloads", true },
        { "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY/1_q", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        browser()->set ("selectedSidebarItem", juce::String (c.tab));
        browser()->set (c.property, juce::String (c.path));
        flush();
        // Cleared after the selection has settled, so that a toast it may have caused is not taken
        // for the action's.
        posted.clear();
        payloads.clear();
        perform ("triggerDownload");
        EXPECT_EQ (toasts().contains ("Downloads updated successfully."), c.toast) << toasts().joinIntoString (" | ");
    }
}

TEST_F (SidebarActions, AModeButtonWritesItsModeOnce)
{
    ASSERT_NE (openOn ("recentFavorites"), nullptr);
    auto* recent = dynamic_cast<juce::Button*> (sidebar->getComponent ("recentModeButton").get());
    auto* favorites = dynamic_cast<juce::Button*> (sidebar->getComponent ("favoritesModeButton").get());
    ASSERT_NE (recent, nullptr);
    ASSERT_NE (favorites, nullptr);
    EXPECT_TRUE (sidebar->getComponent ("fileReferenceTypeSelectionView")->isVisible());

    int writes = 0;
    // The observer counts changes of the mode through a reference to the local counter, so it is
    // removed by its id before the test ends.
    const auto id = browser()->addObserver (velmo::mvc::ModelObserverSpec ("selectedRecentFavoritesMode", velmo::mvc::ModelObserverSpec::didChangeImmediate,
                                                                            [&] { ++writes; }));
    // The first call changes the mode to "favorites"; the second finds it already set and must not
    // notify again, so the count stays at 1.
    perform ("selectRecentFavoritesMode", favorites);
    perform ("selectRecentFavoritesMode", favorites);
    EXPECT_EQ (writes, 1);
    EXPECT_EQ (browser()->get ("selectedRecentFavoritesMode").toString(), "favorites");
    EXPECT_TRUE (favorites->getToggleState());
    EXPECT_FALSE (recent->getToggleState());

    // Going back to "recent" is one more change, again made once by two calls: the count goes from
    // 1 to 2.
    perform ("selectRecentFavoritesMode", recent);
    perform ("selectRecentFavoritesMode", recent);
    browser()->removeObserver (id);
    EXPECT_EQ (writes, 2) << "\"RECENT\" writes \"recent\" once";
    EXPECT_EQ (browser()->get ("selectedRecentFavoritesMode").toString(), "recent");
    EXPECT_TRUE (recent->getToggleState());

    // The mode bar was visible on the recentFavorites tab; another tab has to hide it.
    browser()->set ("selectedSidebarItem", juce::String ("presets"));
    flush();
    EXPECT_FALSE (sidebar->getComponent ("fileReferenceTypeSelectionView")->isVisible()) << "the bar belongs to its tab";
}
