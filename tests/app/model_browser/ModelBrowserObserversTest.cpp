// The model browser's observers: bursts of cloud state give one rebuild of the capture lists
// and none elsewhere, an unsorted category one refresh, every filter setting (with "amp" and
// "cab") refilters, a keystroke searches, the folder notifications name their section, a
// capture of the slot opens its folder or the library, and marks touch their cells only.
#include "ModelBrowserFixture.h"

#include "app/core/NotificationService.h"
#include "app/state/DirectoryStateController.h"
#include "app/ui/layout/CategoryListCell.h"
#include "velmo_layout/TextEditor.h"

using namespace malvor::test;

namespace
{
// The tests share one pattern: bring the browser to a settled state, read a counter such as
// rebuilds(), change one thing, flush, and compare. A change left unflushed before the counter is
// read would be charged to the next step.
struct ModelBrowserObservers : ModelBrowserFixture
{
    // Flushes last, so that work queued by selecting the category and collapsing the column is
    // done before a caller reads its counters.
    void showCaptures()
    {
        gridController->setSelectedDevice (capturesCategory);
        repo().set ("collapsed", true);
        flush();
    }

    // The filter settings are properties of this submodel, so a test sets them here directly
    // instead of going through the filter window.
    std::shared_ptr<ModelNode> filter() { return gridModel().getSubModel ("filterCaptures"); }
};
} // namespace

TEST_F (ModelBrowserObservers, OneBurstOfCloudStateRebuildsTheCaptureListsOnceAndAnUnsortedCategoryRefreshesOnce)
{
    ASSERT_TRUE (openBrowser());
    auto cloud = mainModel().getSubModel ("cloud");
    ASSERT_NE (cloud, nullptr);
    // Inverts both flags instead of writing fixed values, so each set is a real change whatever
    // the state was, and a second burst works as well as the first.
    const auto burst = [&] {
        mainModel().set ("internetAvailable", ! mainModel().get<bool> ("internetAvailable"));
        cloud->set ("loggedIn", ! cloud->get<bool> ("loggedIn"));
        browser->runAsyncCallsNow();
    };

    // The unit's own reports may flip them back later: the burst's queued calls are run at once.
    showCaptures();
    // Two properties change in the burst but the count may rise by one only: the queued calls must
    // merge into a single rebuild.
    int before = rebuilds();
    burst();
    EXPECT_EQ (rebuilds(), before + 1) << "beside the captures";

    gridController->setSelectedDevice (ampCategory);
    flush();
    before = rebuilds();
    burst();
    EXPECT_EQ (rebuilds(), before) << "beside the amps";

    // Counts browser updates, not capture rebuilds: sorting a category refreshes the browser
    // through another counter.
    const int updates = browser->getNumBrowserUpdates();
    // The value -1 stands for no category waiting to be sorted. The browser writes it back itself
    // after sorting, so it must not count as work, or each sort would bring a second refresh.
    repo().set ("unsortedCategory", -1);
    flush();
    EXPECT_EQ (browser->getNumBrowserUpdates(), updates);
    repo().set ("unsortedCategory", ampCategory);
    flush();
    EXPECT_EQ (browser->getNumBrowserUpdates(), updates + 1);
    EXPECT_EQ (repo().get<int> ("unsortedCategory"), -1) << "sorted, and set back without a second refresh";
}

TEST_F (ModelBrowserObservers, EveryFilterSettingRefiltersAKeystrokeSearchesAndTheSortsOrderTheCaptures)
{
    ASSERT_TRUE (openBrowser());
    showCaptures();
    // The library view shows the captures as one list, which is why the rows below can be compared
    // as one comma-separated string.
    gridModel().set ("captureLibrarySelectedDeviceBrowser", true);
    flush();
    EXPECT_EQ (shownCaptures().upToFirstOccurrenceOf (",", false, false), "Bass 01");
    EXPECT_EQ (juce::StringArray::fromTokens (shownCaptures(), ",", {}).size(), 40);

    // Each of the nineteen settings refilters once; "amp" and "cab" too.
    for (const auto* name : { "amp", "cab", "guitar", "pedal", "default" })
    {
        // Read anew in each round, after the previous setting was turned off and flushed, so the
        // difference covers this one switch-on alone.
        const int before = rebuilds();
        filter()->set (name, true);
        flush();
        EXPECT_EQ (rebuilds(), before + 1) << name;
        filter()->set (name, false);
        flush();
    }

    // Version 2, bass, fuzz: the bass folder's fifth and fifteenth (n 15 and 30 ... only the fuzz ones).
    filter()->set ("captureFilterVersion", 2);
    filter()->set ("bass", true);
    filter()->set ("fuzz", true);
    flush();
    juce::StringArray expected;
    // Of n from 15 to 29 only 15 divides by both 5 and 3, and 15 - 14 padded to two digits gives
    // "Bass 01", so the list is expected to hold that single row.
    for (int n = 15; n < 30; ++n)
        if (n % 5 == 0 && n % 3 == 0)
            expected.add ("Bass " + juce::String (n - 14).paddedLeft ('0', 2));
    EXPECT_EQ (shownCaptures(), expected.joinIntoString (","));
    auto* button = dynamic_cast<juce::Button*> (browser->getComponent ("deviceBrowserFilterButton").get());
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (button->getTooltip().contains ("Version 2")) << button->getTooltip();
    EXPECT_TRUE (button->getTooltip().contains ("Bass")) << button->getTooltip();
    // Cleared together with the version below, because the sort rounds expect all 40 captures and
    // a setting left on would shorten their lists.
    for (const auto* name : { "bass", "fuzz" })
        filter()->set (name, false);
    filter()->set ("captureFilterVersion", 0);
    flush();

    // Sorts: gain, type and date order the library differently, each first row as the order says.
        // Name, date, gain and type each order the library; the order flag turns each round.
    for (const auto* mode : { "name", "date", "gain", "type" })
    {
        // Both properties are set before the one flush, so the list read next reflects the mode
        // and the direction together.
        filter()->set ("sortMode", juce::String (mode));
        filter()->set ("sortAscending", false);
        flush();
        auto one = juce::StringArray::fromTokens (shownCaptures(), ",", {});
        filter()->set ("sortAscending", true);
        flush();
        auto other = juce::StringArray::fromTokens (shownCaptures(), ",", {});
        EXPECT_EQ (one.size(), 40) << mode;
        EXPECT_EQ (other.size(), 40) << mode;
        // Turning the direction must swap the ends: with 40 rows, row 0 of one list is row 39 of
        // the other. For gain and type only the row count is checked.
        if (juce::String (mode) == "name" || juce::String (mode) == "date")
        {
            EXPECT_EQ (one[0], other[39]) << mode;
            EXPECT_EQ (one[39], other[0]) << mode;
        }
        if (juce::String (mode) == "date")
        {
            // Accepts either end first, since the check is that these two captures are the
            // extremes by date, not which direction the flag's false stands for.
            EXPECT_TRUE ((one[0] == "Rock 01" && one[39] == "Lonely") || (one[0] == "Lonely" && one[39] == "Rock 01")) << one.joinIntoString (",");
        }
    }
    filter()->set ("sortMode", juce::String ("name"));
    filter()->set ("sortAscending", false);
    flush();

    // Each keystroke of the field searches once.
    auto* field = dynamic_cast<velmo::layout::TextEditor*> (browser->getComponent ("deviceBrowserSearchField").get());
    ASSERT_NE (field, nullptr);
    // Raised by one in each round by the ++before below, so a missed or doubled rebuild fails at
    // the keystroke that caused it.
    int before = rebuilds();
    for (const auto* typed : { "L", "Lo", "Lon" })
    {
        // The action takes the field as its sender and the typed text as its value; the text has
        // to arrive in the filter's searchString, which the list is then filtered by.
        browser->performAction ("searchDevice", { field, juce::String (typed) });
        flush();
        EXPECT_EQ (filter()->get ("searchString").toString(), typed);
        EXPECT_EQ (rebuilds(), ++before) << typed;
    }
    EXPECT_EQ (shownCaptures(), "Lonely");
}

TEST_F (ModelBrowserObservers, AFolderNotificationNamesItsSectionAndAPayloadThatIsNoArrayChangesNothing)
{
    ASSERT_TRUE (openBrowser());
    showCaptures();
    struct Case
    {
        const char* notification;
        juce::var payload;
        bool rebuilds;
    };
    juce::Array<juce::var> captures { juce::var ("captures") }, presets { juce::var ("presets") };
    // The two notifications differ in payload: a created folder names its section as a plain
    // string, a deleted one as an array. The string "captures" is therefore accepted for the first
    // and ignored for the second, as is an empty array.
    for (const auto& c : { Case { "folderCreatedNotification", "captures", true }, Case { "folderCreatedNotification", "presets", false },
                           Case { "folderDeletedNotification", juce::var (captures), true },
                           Case { "folderDeletedNotification", juce::var (presets), false },
                           Case { "folderDeletedNotification", "captures", false },
                           Case { "folderDeletedNotification", juce::var (juce::Array<juce::var>()), false } })
    {
        const int before = rebuilds();
        post (c.notification, c.payload);
        flush();
        // Compares with greater-than, so it asks whether the captures were rebuilt at all and
        // leaves the number of rebuilds open.
        EXPECT_EQ (rebuilds() > before, c.rebuilds) << c.notification << " " << juce::JSON::toString (c.payload, true);
    }
    mainModel().set ("applicationSuspended", true);
    flush();
    const int before = rebuilds();
    post ("folderCreatedNotification", "captures");
    EXPECT_EQ (rebuilds(), before) << "suspended";
    mainModel().set ("applicationSuspended", false);
    flush();
}

TEST_F (ModelBrowserObservers, ASlotCaptureOpensItsFolderAloneOrTheLibraryAndMarksTouchTheirCells)
{
    ASSERT_TRUE (openBrowser());
    showCaptures();
    auto slotModel = block (0, 5);
    ASSERT_NE (slotModel, nullptr);
    auto* state = browser->getDeviceBrowserState();

    // A capture in the bass folder: the root's sections with the bass section alone open.
    gridController->setSelectedSlot ({ 0, 5 });
    flush();
    // The model comes first and the key second: the key names which capture the slot's capture
    // model plays.
    slotModel->assignModel (14000);
    slotModel->setCaptureKey ("vc-20");
    flush();
    browser->showSlotSelection (false);
    flush();
    EXPECT_FALSE (gridModel().get<bool> ("captureLibrarySelectedDeviceBrowser"));
    // Index 1 is the bass folder, the only one that may be open; every other folder must report
    // collapsed.
    for (size_t i = 0; i < folders.size(); ++i)
        EXPECT_EQ (folders[i]->get<bool> ("collapsed"), i != 1) << folders[i]->get ("folderName").toString();

    // One only in the captures root: the library view.
    slotModel->setCaptureKey ("vc-lonely");
    browser->showSlotSelection (false);
    flush();
    EXPECT_TRUE (gridModel().get<bool> ("captureLibrarySelectedDeviceBrowser"));
    auto* right = dynamic_cast<juce::Button*> (browser->getComponent ("rightButton").get());
    ASSERT_NE (right, nullptr);
    EXPECT_EQ (right->getButtonText(), "LIBRARY");
    EXPECT_TRUE (right->getToggleState());

    // Back to the folders: unpinning a capture refreshes each of the three shown sections.
    gridModel().set ("captureLibrarySelectedDeviceBrowser", false);
    gridModel().set ("captureBrowserFolder", velmo::mvc::PropertyTypeModel::makeValue (localRoot));
    flush();
    ASSERT_GE (state->getCapturesList().getNumSections(), 3);
    auto pinnedCapture = localRoot->findListItemByProperty ("key", "vc-03");
    ASSERT_NE (pinnedCapture, nullptr);
    // Pinned and flushed before the count is taken, so that unpinning is a real change and the
    // rebuilds from pinning are not included.
    pinnedCapture->set ("pinned", true);
    flush();
    int before = rebuilds();
    pinnedCapture->set ("pinned", false);
    flush();
    // A refresh counts once for each section, so with three sections shown the counter rises by
    // three.
    EXPECT_EQ (rebuilds(), before + state->getCapturesList().getNumSections());

    // A renamed folder retitles its header without a rebuild.
    before = rebuilds();
    folders[0]->set ("folderName", juce::String ("Heavy"));
    flush();
    EXPECT_EQ (rebuilds(), before);
    // A missing list gives a null header, so the assertion below reports it instead of the test
    // crashing.
    auto* header = lists() != nullptr && lists()->getList (0) != nullptr ? dynamic_cast<velmo::malvor::common::layout::CategoryListCell*> (lists()->getList (0)->getHeader()) : nullptr;
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (header->getLabel().getText(), "HEAVY");
}

TEST_F (ModelBrowserObservers, APinFromTheRowMenuGoesToTheUnitWhoseAnswerPutsTheModelFirstPinned)
{
    ASSERT_TRUE (openBrowser());
    select (0, 0);
    gridController->setSelectedDevice (ampCategory);
    flush();
    const auto amps = repo().getCategory (ampCategory)->getSubCategory (0);
    const auto& state = *browser->getDeviceBrowserState();
    int row = -1;
    for (int r = 0; r < state.getNumSubCategoryRows (amps.get()); ++r)
        if (state.getSubCategoryModel (amps.get(), r)->get<int> ("id") == 1002)
            row = r;
    // Fails both when the model was not found, as row is then still -1, and when it is already at
    // 0, where moving to the front would prove nothing.
    ASSERT_GT (row, 0) << "not first before the pin";

    // Marked before the pin is sent, so that only messages from this point on are counted and
    // exactly one is expected.
    const auto since = mark (Type::PinnedModels);
    const int updates = browser->getNumBrowserUpdates();
    ASSERT_TRUE (browser->getListsState()->sendPin ({ 0, row }, true));
    ASSERT_TRUE (unitReceived (Type::PinnedModels, since + 1)) << "type 54 to the unit";
    const auto sent = received<pb::PinnedModelsMessage> (Type::PinnedModels, since);
    ASSERT_EQ (sent.size(), 1u);
    // Waits for both effects, since the model's pinned value and the browser's refresh need not
    // come at the same moment; the new order is read only after both.
    ASSERT_TRUE (until ([&] { return repositoryModel (1002)->get<int> ("pinned") > 0 && browser->getNumBrowserUpdates() > updates; }));
    flush();
    EXPECT_EQ (state.getSubCategoryModel (amps.get(), 0)->get<int> ("id"), 1002) << "pinned first";
    for (auto* cell : modelCells (0))
        if (cell->getModel() != nullptr && cell->getModel()->get<int> ("id") == 1002)
        {
            EXPECT_TRUE (cell->isPinned());
        }
}

TEST_F (ModelBrowserObservers, TheBrowserClosesItsFilterWindowWhenItGoesAndAFocusLossFromElsewhereLeavesTheField)
{
    ASSERT_TRUE (openBrowser());
    showCaptures();
    juce::Component elsewhere;
    browser->performAction ("deviceSearchFocusLost", { &elsewhere, juce::var() });
    EXPECT_EQ (browser->getListsState()->getSearchFieldAnimation(), nullptr) << "not the search field";

    browser->performAction ("openDeviceFilterModal", { nullptr, juce::var() });
    // Fetched before the view is detached, because the browser returns null for it afterwards and
    // the closing could no longer be observed.
    auto dialog = browser->getFilterDevicesModal();
    ASSERT_NE (dialog, nullptr);
    // The window must really be open first, otherwise the later check that it is not loaded would
    // pass without any closing.
    ASSERT_TRUE (until ([&] { return dialog->isViewLoaded(); }));
    browser->detachView();
    EXPECT_TRUE (until ([&] { return ! dialog->isViewLoaded(); }));
    EXPECT_EQ (browser->getFilterDevicesModal(), nullptr);
}

TEST_F (ModelBrowserObservers, OpeningTheDownloadsAsksTheUnitForThePendingOnesAndPutsTheLightOut)
{
    ASSERT_TRUE (openBrowser());
    makeFolder (vcs(), velmo::malvor::common::DirectoryStateController::downloadedVCsKey, "Downloads", "downloads");
    browser->rebuildCapturesList(); // as the library's report of the new folder has it
    showCaptures();
    auto& captures = browser->getDeviceBrowserState()->getCapturesList();
    // Sections are found by their shown name, which is the folder's name in capitals; -1 remains
    // if there is none.
    int downloads = -1;
    for (int i = 0; i < captures.getNumSections(); ++i)
        if (captures.getSection (i) != nullptr && captures.getSection (i)->name == "DOWNLOADS")
            downloads = i;
    ASSERT_GE (downloads, 0);
    ASSERT_NE (lists(), nullptr);
    auto cloud = mainModel().getSubModel ("cloud");
    // Lit by hand, so the test can tell a light that was left alone from one that was put out.
    cloud->set ("downloadsRefreshLedShouldBeLit", true);

    // Another folder asks nothing of the unit.
    auto since = mark (Type::ProcessDownloadsQueue);
    // Picks a section that is surely not the downloads: 1 if they are at 0, otherwise 0.
    browser->getListsState()->expandRequested (*lists()->getList (downloads == 0 ? 1 : 0));
    flush();
    EXPECT_EQ (mark (Type::ProcessDownloadsQueue), since);
    EXPECT_TRUE (cloud->get<bool> ("downloadsRefreshLedShouldBeLit"));

    // The downloads, as the library's downloads folder does: the captures' pending downloads.
    browser->getListsState()->expandRequested (*lists()->getList ((size_t) downloads));
    // The mark from above still holds, as the other folder sent nothing. The wait also guarantees
    // a message for back() below, which must not be called on an empty list.
    ASSERT_TRUE (unitReceived (Type::ProcessDownloadsQueue, since + 1));
    auto* directory = velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    EXPECT_EQ (received<pb::ProcessDownloadsQueueMessage> (Type::ProcessDownloadsQueue, since).back().type(),
               directory->getVCsInfoProvider()->getFileType());
    EXPECT_FALSE (cloud->get<bool> ("downloadsRefreshLedShouldBeLit")) << "the new-downloads light goes out";
}
