// The library sidebar's tree over a booted unit with the stock library: the rows of each tab,
// numbered setlists and the default folder, the cloud rows offline and their fallbacks, the
// selection written once, rebuilds asked inside a row's callback, the kept scroll offsets and
// their listener, the drag auto-scroll on the interface clock and drops on rows.
#include "SidebarFixture.h"

#include "app/directory/DirectoryUtils.h"
#include "app/directory/SupportedPluginsTable.h"
#include "app/state/DirectoryTraverser.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

using namespace malvor::test;

namespace
{
// Adds nothing to the fixture but the suite's name. The tests drive the sidebar from outside: they
// write a property on the browser or directory model, call flush() so that pending work has run,
// and then compare the rows. A check placed before the flush() may still see the old tree.
class SidebarTree : public SidebarFixture
{
};
} // namespace

// One open sidebar is walked through the presets, search, captures and plug-in tabs in turn, so
// what one step stores is still there for the next. A new step belongs after the existing ones, or
// has to put back what it changes.
TEST_F (SidebarTree, EachTabShowsItsRowsInOrder)
{
    ASSERT_NE (openOn ("presets"), nullptr);
    // In these strings parentheses mark a disabled row, the part after the colon is the icon, and
    // "#0" to "#2" number the setlists from zero. The six items leave out the tab's own header,
    // which is why rows() below has seven entries; the "+" item appears there as "New Setlist".
    EXPECT_EQ (describe (sidebar->makeTreeItems()),
               juce::StringArray ({ "Downloads:directoryDownload.svg", "(Cloud Presets:directoryCloud.svg)",
                                    "Factory Presets:directoryPreset.svg#0", "My Presets:directoryPreset.svg#1", "Live:directoryPreset.svg#2", "+" }));
    EXPECT_EQ (rows(), juce::StringArray ({ "/treeRoot/PRESETS", "/treeRoot/PRESETS/Downloads", "/treeRoot/PRESETS/Cloud Presets",
                                            "/treeRoot/PRESETS/Factory Presets", "/treeRoot/PRESETS/My Presets", "/treeRoot/PRESETS/Live",
                                            "/treeRoot/PRESETS/New Setlist" }));
    auto* presetsTab = dynamic_cast<juce::Button*> (sidebar->getComponent ("presetsButton").get());
    ASSERT_NE (presetsTab, nullptr);
    EXPECT_TRUE (presetsTab->getToggleState()) << "the open tab";
    ASSERT_NE (row ("/treeRoot/PRESETS/Factory Presets"), nullptr);
    EXPECT_TRUE (row ("/treeRoot/PRESETS/Factory Presets")->isSelected()) << "the stored selection";

    // The search tab: its header, then room for the search field.
    browser()->set ("selectedSidebarItem", juce::String ("search"));
    flush();
    EXPECT_EQ (rows(), juce::StringArray ({ "/treeRoot/SEARCH", "/treeRoot/SEARCH/spacing", "/treeRoot/SEARCH/presets",
                                            "/treeRoot/SEARCH/captures", "/treeRoot/SEARCH/irs" }));
    EXPECT_EQ (row ("/treeRoot/SEARCH/spacing")->getItemHeight(), 40);
    EXPECT_TRUE (row ("/treeRoot/SEARCH/presets")->isSelected());
    // The second argument deselects the other rows first, as a click would. The property is read
    // with no flush() in between, so the row has to write its key, "irs", while setSelected() is
    // still running.
    row ("/treeRoot/SEARCH/irs")->setSelected (true, true, juce::sendNotification);
    EXPECT_EQ (browser()->get ("searchType").toString(), "irs");

    // Captures: the library's folders below "Capture Library"; the saving destination's icon.
    directoryModel()->set ("vcSavingDestination", juce::String ("1_q"));
    browser()->set ("selectedSidebarItem", juce::String ("captures"));
    flush();
    auto items = sidebar->makeTreeItems();
    // A fatal check, because items[2] is read below and a shorter vector would be indexed past its
    // end.
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (describe (items),
               juce::StringArray ({ "Downloads:directoryDownload.svg", "(Cloud Captures:directoryCloud.svg)", "Capture Library:directoryLibrary.svg", "+" }));
    juce::StringArray folderIcons;
    for (const auto& child : items[2].children)
        folderIcons.add (child.key + ":" + child.icon->getName());
    EXPECT_TRUE (folderIcons.contains ("1_q:directoryFolderDefault.svg")) << folderIcons.joinIntoString (" ");
    EXPECT_TRUE (folderIcons.contains ("1_f:directoryFolder.svg")) << folderIcons.joinIntoString (" ");
    EXPECT_TRUE (row ("/treeRoot/VELMO CAPTURES/LIBRARY/1_f")->isSelected());

    // An empty captures root: the three rows and the New Folder row.
    auto libraryFolders = sectionFolders ("vcs");
    for (const auto& key : { "1_f", "1_q" })
        libraryFolders->removeListItem (libraryFolders->findListItemByProperty ("folderKey", juce::String (key)), nullptr);
    // No row callback is running here, so the rows are read straight after the call, without a
    // flush(). ARebuildAskedInsideARowCallbackRunsAfterItReturns covers the case where the same
    // call has to wait.
    sidebar->updateBrowserTreeView();
    EXPECT_EQ (rows(), juce::StringArray ({ "/treeRoot/VELMO CAPTURES", "/treeRoot/VELMO CAPTURES/capturesDownloads",
                                            "/treeRoot/VELMO CAPTURES/Cloud Captures", "/treeRoot/VELMO CAPTURES/LIBRARY",
                                            "/treeRoot/VELMO CAPTURES/New Folder" }));

    // Plug-ins: only the table's products with a folder on the unit, with their folders.
    browser()->set ("selectedSidebarItem", juce::String ("pluginPresets"));
    flush();
    // The lookup goes by product name and answers -1 for a name the table does not hold, so
    // callers must test for that before using the result as an id.
    EXPECT_EQ (velmo::malvor::common::findPluginIdByName ("Grit"), 101);
    EXPECT_EQ (velmo::malvor::common::findPluginIdByName ("Nothing"), -1);
    const auto pluginRows = rows();
    ASSERT_FALSE (pluginRows.isEmpty());
    EXPECT_EQ (pluginRows[0], "/treeRoot/PLUGIN PRESETS");
    EXPECT_TRUE (pluginRows.contains ("/treeRoot/PLUGIN PRESETS/Grit")) << pluginRows.joinIntoString (" ");
    EXPECT_FALSE (pluginRows.joinIntoString (" ").contains ("Aurora"));
}

// Each tab goes through the same round: online with its cloud row selected, then offline, where
// the stored selection must move to the fallback. For captures, "/treeRoot/VELMO CAPTURES/Cloud
// Captures" becomes "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", a folder inside the library, while the
// impulse responses fall back to the LIBRARY row itself.
TEST_F (SidebarTree, OfflineTheCloudRowsAreOffTheirListsEmptiedAndASelectionFallsBack)
{
    // The property is the one in which the browser model keeps the tab's selected row. The test
    // writes cloudPath to it and expects to read fallback from it once the connection is gone.
    struct Case
    {
        const char* tab;
        const char* property;
        const char* cloudPath;
        const char* fallback;
        const char* list;
    };
    const Case cases[] = {
        { "presets", "selectedPresetItem", "/treeRoot/PRESETS/Cloud Presets", "/treeRoot/PRESETS/Factory Presets", "presets" },
        { "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/Cloud Captures", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", "vcs" },
        { "irs", "selectedIRItem", "/treeRoot/IMPULSE RESPONSES/Cloud IRs", "/treeRoot/IMPULSE RESPONSES/LIBRARY", "irs" },
    };
    ASSERT_NE (openOn ("presets"), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tab);
        // Needed in each pass, since the pass before it ended offline and would leave the cloud
        // row disabled from the start.
        ASSERT_TRUE (setOnline (true));
        browser()->set ("selectedSidebarItem", juce::String (c.tab));
        browser()->set (c.property, juce::String (c.cloudPath));
        flush();
        // The mapping from cloud path to fallback is checked alone first, so a wrong table entry
        // can be told apart from a selection that did not move.
        EXPECT_EQ (velmo::malvor::common::DirectoryUtils::getCloudFolderFallback (c.cloudPath), c.fallback);
        auto items = sidebar->makeTreeItems();
        EXPECT_TRUE (std::any_of (items.begin(), items.end(), [] (const auto& item) { return item.text.startsWith ("Cloud") && item.enabled; }));

        // A product in the cloud list, then the connection goes.
        auto cloudList = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (
            velmo::malvor::common::DirectoryTraverser::findFolderByKey (directoryModel().get(), c.cloudPath));
        ASSERT_NE (cloudList, nullptr);
        // The list needs something in it, or the final count of 0 would hold without any emptying
        // having happened.
        cloudList->addListItem (velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml"), nullptr);
        ASSERT_TRUE (setOnline (false));
        EXPECT_EQ (browser()->get (c.property).toString(), c.fallback);
        EXPECT_TRUE (row (c.fallback) != nullptr && row (c.fallback)->isSelected());
        items = sidebar->makeTreeItems();
        EXPECT_TRUE (std::none_of (items.begin(), items.end(), [] (const auto& item) { return item.text.startsWith ("Cloud") && item.enabled; }));

        // Selecting it again offline empties the cloud lists.
        browser()->set (c.property, juce::String (c.cloudPath));
        flush();
        EXPECT_EQ (cloudList->getNumItems(), 0);
    }
}

// A row's click has two effects on the browser model: the path goes into "selectedPresetItem", and
// the list of selected entries, "selectedPaths", is emptied. The entry added first makes the
// second effect visible.
TEST_F (SidebarTree, AClickWritesItsPathOnceAndClearsTheSectionSelection)
{
    ASSERT_NE (openOn ("presets"), nullptr);
    auto selected = browser()->getSubModel<velmo::mvc::ListModelNode> ("selectedPaths");
    auto entry = velmo::mvc::ModelFactory::getInstance()->createModel ("indexPathSelectionModel.xml");
    selected->addListItem (entry, nullptr);

    juce::StringArray writes;
    // The observer notes the value at each immediate notification, so comparing the whole array
    // catches a second write of the same path that a look at the final value would miss. It is
    // removed after the flush(), to count late writes too, and before the locals its lambda refers
    // to go out of scope.
    const auto id = browser()->addObserver (velmo::mvc::ModelObserverSpec ("selectedPresetItem", velmo::mvc::ModelObserverSpec::didChangeImmediate,
                                                                            [&] { writes.add (browser()->get ("selectedPresetItem").toString()); }));
    row ("/treeRoot/PRESETS/Live")->setSelected (true, true, juce::sendNotification);
    flush();
    browser()->removeObserver (id);
    EXPECT_EQ (writes, juce::StringArray ({ "/treeRoot/PRESETS/Live" }));
    EXPECT_EQ (selected->getNumItems(), 0) << "the new folder starts with nothing selected";
    EXPECT_TRUE (row ("/treeRoot/PRESETS/Live")->isSelected());
    EXPECT_FALSE (row ("/treeRoot/PRESETS/Factory Presets")->isSelected());
}

// A row's selection callback may lead to a rebuild request, and a rebuild replaces the tree's
// items, including the row whose code is still on the stack. The test makes that request from an
// observer that runs inside setSelected() and compares the root item during and after the call to
// see when the new tree arrives.
TEST_F (SidebarTree, ARebuildAskedInsideARowCallbackRunsAfterItReturns)
{
    ASSERT_NE (openOn ("captures"), nullptr);
    auto* before = tree().getRootItem();
    juce::TreeViewItem* during = nullptr;
    bool rowAliveAfterRebuild = false;
    juce::TreeViewItem* clicked = row ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q");
    ASSERT_NE (clicked, nullptr);
    // An immediate observer runs within the property write, so its body executes while the clicked
    // row is still in the middle of its own callback.
    const auto id = browser()->addObserver (velmo::mvc::ModelObserverSpec ("selectedCaptureItem", velmo::mvc::ModelObserverSpec::didChangeImmediate, [&]
    {
        sidebar->updateBrowserTreeView();
        during = tree().getRootItem();
        // A row that is still part of the tree answers with its owner view. Had the rebuild
        // happened on the spot, the row would no longer be in this tree.
        rowAliveAfterRebuild = clicked->getOwnerView() == &tree();
    }));
    clicked->setSelected (true, true, juce::sendNotification);
    browser()->removeObserver (id);
    EXPECT_EQ (during, before) << "no rebuild under the running row";
    EXPECT_TRUE (rowAliveAfterRebuild);
    flush();
    EXPECT_NE (tree().getRootItem(), before) << "the rebuild ran afterwards";
    // The row is looked up by path again because `clicked` belongs to the replaced tree and must
    // not be used after the flush().
    ASSERT_NE (row ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q"), nullptr);
    EXPECT_TRUE (row ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q")->isSelected()) << "and selected the row again";
}

// Captures and impulse responses each have a scroll property of their own, written as soon as the
// viewport moves. Going back and forth between them with different offsets shows that each tab
// gets its own value back and that a tab's listener ends with its tree.
TEST_F (SidebarTree, EachTabKeepsItsOwnScrollWithOneListener)
{
    // Forty extra folders make both trees taller than the viewport; in a short tree the viewport
    // would clamp the offsets used below.
    addFolders ("vcs", 40);
    addFolders ("irs", 40);
    ASSERT_NE (openOn ("captures"), nullptr);
    // Repeated rebuilds of one tab give a listener several chances to be left behind. One that
    // survived would write the captures' property when the impulse-response tree scrolls, which
    // the checks below would notice.
    for (int i = 0; i < 4; ++i)
        sidebar->updateBrowserTreeView();
    flush();
    tree().getViewport()->setViewPosition (0, 120);
    EXPECT_EQ (browser()->get<int> ("captureBrowserScrollPosition"), 120);

    browser()->set ("selectedSidebarItem", juce::String ("irs"));
    flush();
    EXPECT_EQ (scrollY(), 0) << "the impulse responses' own offset";
    tree().getViewport()->setViewPosition (0, 60);
    EXPECT_EQ (browser()->get<int> ("irBrowserScrollPosition"), 60);
    EXPECT_EQ (browser()->get<int> ("captureBrowserScrollPosition"), 120) << "the captures' listener went with their tree";

    browser()->set ("selectedSidebarItem", juce::String ("captures"));
    flush();
    EXPECT_EQ (scrollY(), 120);
    tree().getViewport()->setViewPosition (0, 200);
    EXPECT_EQ (browser()->get<int> ("irBrowserScrollPosition"), 60) << "no listener of the impulse-response tree is left";

    browser()->set ("selectedSidebarItem", juce::String ("irs"));
    flush();
    EXPECT_EQ (scrollY(), 60);

    // Other tabs store nothing and start from the captures' offset.
    browser()->set ("selectedSidebarItem", juce::String ("presets"));
    flush();
    // This moves the viewport while neither of the two storing tabs is open, so the stored 200 and
    // 60 have to stay as they are.
    tree().getViewport()->setViewPosition (0, 0);
    EXPECT_EQ (browser()->get<int> ("captureBrowserScrollPosition"), 200);
    EXPECT_EQ (browser()->get<int> ("irBrowserScrollPosition"), 60);
}

// A drag position inside one of the two scroll zones selects a direction and starts a timer that
// moves the viewport at each tick. Leaving the zones or ending the drag stops it. The test steps
// the clock by hand, so the offsets are exact; the drops at the end call the tree's drop callback
// directly.
TEST_F (SidebarTree, ADragInAScrollZoneScrollsOnTheClockAndADropPostsTheRowPath)
{
    addFolders ("vcs", 40);
    ASSERT_NE (openOn ("captures"), nullptr);
    // Starting at 100 leaves room to scroll in either direction without reaching an end.
    tree().getViewport()->setViewPosition (0, 100);
    main->getMainModel()->set<bool> ("dragAndDropActive", true);
    flush();
    // An active drag alone starts nothing; the timer waits for a position inside a zone.
    EXPECT_FALSE (sidebar->isTimerRunning());

    const auto down = sidebar->getComponent ("scrollDownView")->getScreenBounds();
    const auto up = sidebar->getComponent ("scrollUpView")->getScreenBounds();
    // The position travels as an index path with x first and y second, in the screen coordinates
    // of the zone bounds taken above. The flush() lets the sidebar react before the mode or the
    // timer is read.
    const auto dragTo = [&] (int x, int y)
    {
        directoryModel()->set ("dragPosition", velmo::IndexPath { x, y }.toVar());
        flush();
    };
    dragTo (down.getCentreX(), down.getY() + 20);
    EXPECT_EQ (sidebar->getAutoScrollMode(), Browser::scrollingDown);
    ASSERT_TRUE (sidebar->isTimerRunning());
    const auto start = scrollY();
    // The tick comes at 30 on the clock: nothing moves at 29, and one more step moves the view by
    // 14. The next 30 adds another 14, which gives start + 28.
    clock.advance (29);
    EXPECT_EQ (scrollY(), start);
    clock.advance (1);
    EXPECT_EQ (scrollY(), start + 14);
    clock.advance (30);
    EXPECT_EQ (scrollY(), start + 28);

    // The step depends on how deep the pointer is in the zone: 20 pixels past the edge of the
    // lower zone gave 14 a tick, and 10 pixels inside the lower edge of the upper one gives 7, in
    // the other direction.
    dragTo (up.getCentreX(), up.getBottom() - 10);
    EXPECT_EQ (sidebar->getAutoScrollMode(), Browser::scrollingUp);
    const auto high = scrollY();
    clock.advance (30);
    EXPECT_EQ (scrollY(), high - 7);

    dragTo (down.getCentreX(), down.getY() - 200);
    EXPECT_FALSE (sidebar->isTimerRunning()) << "outside both zones";
    // The pointer goes back into the zone so that the timer is running again; otherwise the check
    // after the drag's end would pass without testing anything.
    dragTo (down.getCentreX(), down.getY() + 20);
    main->getMainModel()->set<bool> ("dragAndDropActive", false);
    flush();
    EXPECT_FALSE (sidebar->isTimerRunning()) << "the drag ended";

    // A drop on a row names its path; one on the header names nothing.
    auto& lambdaTree = sidebar->getTreeViewWidget()->getTreeView();
    ASSERT_TRUE (lambdaTree.onItemDropped != nullptr);
    // Both logs are emptied so that the notification from the drop sits at index 0 and payloads[0]
    // is the one that belongs to it.
    posted.clear();
    payloads.clear();
    const juce::var description ("dragged");
    lambdaTree.onItemDropped (*dynamic_cast<velmo::layout::LambdaTreeViewItem*> (row ("/treeRoot/VELMO CAPTURES")), description);
    EXPECT_FALSE (posted.contains ("performDragAndDropNotification"));
    lambdaTree.onItemDropped (*dynamic_cast<velmo::layout::LambdaTreeViewItem*> (row ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q")), description);
    ASSERT_EQ (posted.indexOf ("performDragAndDropNotification"), 0);
    // The payload is an object held in a var. The cast gives null for another type, and the
    // pointer stays valid only as long as something such as `payloads` holds the object.
    auto* data = dynamic_cast<Browser::DragAndDropNotificationData*> (payloads[0].getObject());
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->targetItemPath, "/treeRoot/VELMO CAPTURES/LIBRARY/1_q");
    EXPECT_EQ (data->dragSourceDescription.toString(), "dragged");
}

// While a drag is active, the type of folder it comes from decides which rows stay enabled. On the
// presets tab "localUser" leaves the cloud row on and "cloud" turns it off; Factory Presets is off
// for both. On the irs tab the cloud row is off for both, and the library row accepts "localUser"
// alone.
TEST_F (SidebarTree, DuringADragOnlyValidTargetsStayEnabled)
{
    ASSERT_TRUE (setOnline (true));
    ASSERT_NE (openOn ("presets"), nullptr);
    struct Case
    {
        const char* tab;
        const char* source;
        juce::StringArray rows;
    };
    const Case cases[] = {
        { "presets", "cloud", { "(Downloads)", "(Cloud Presets)", "(Factory Presets)", "My Presets", "Live", "+" } },
        { "presets", "localUser", { "(Downloads)", "Cloud Presets", "(Factory Presets)", "My Presets", "Live", "+" } },
        { "irs", "localUser", { "(Cloud IRs)", "IRs Library", "+" } },
        { "irs", "cloud", { "(Cloud IRs)", "(IRs Library)", "+" } },
    };
    main->getMainModel()->set<bool> ("dragAndDropActive", true);
    // The items are made with no flush() after the two writes, so makeTreeItems() has to take the
    // tab, the source and the drag flag from the models at the moment it is called.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.tab) + " " + c.source);
        browser()->set ("selectedSidebarItem", juce::String (c.tab));
        directoryModel()->set ("dragSourceFolderType", juce::String (c.source));
        juce::StringArray shown;
        // Icon and number are cut off at the first colon, which also loses the closing parenthesis
        // of a disabled row. "(Cloud Presets:directoryCloud.svg)" becomes "(Cloud Presets" and
        // gets its ")" back.
        for (auto text : describe (sidebar->makeTreeItems()))
            shown.add (text.upToFirstOccurrenceOf (":", false, false) + (text.startsWith ("(") ? ")" : ""));
        EXPECT_EQ (shown, c.rows);
    }
    main->getMainModel()->set<bool> ("dragAndDropActive", false);
}

// The folder is added, renamed and removed through messages to the unit, not by editing the model,
// so until() waits for each result to come back before the next message is sent.
TEST_F (SidebarTree, TheUnitsFolderChangesRebuildTheTree)
{
    ASSERT_NE (openOn ("captures"), nullptr);
    const auto shows = [this] (const char* name) { return rows().joinIntoString ("|").contains (name); };

    velmo::malvor::common::FileMessageSender files (main->getUsbController());
    ASSERT_TRUE (files.addUserFolder (2, "Riffs", "1_q", "Riffs", false));
    ASSERT_TRUE (until ([&] { return shows ("Riffs"); })) << rows().joinIntoString (" ");

    auto* before = tree().getRootItem();
    ASSERT_TRUE (files.editUserFolder (2, "Riffs", "Licks"));
    // Both conditions are needed: the new text shows that the rename arrived, the new root that
    // the tree was rebuilt for it. The texts are read here, not the paths, because the folder
    // keeps its key "Riffs", by which it is also removed below.
    ASSERT_TRUE (until ([&] { return treeTexts().contains ("Licks") && tree().getRootItem() != before; })) << treeTexts().joinIntoString (" ");

    // The unit's report of the deletion rebuilds the tree from the library as it is then.
    before = tree().getRootItem();
    ASSERT_TRUE (files.removeUserFolder (2, "Riffs", false));
    ASSERT_TRUE (until ([&] { return tree().getRootItem() != before; }));
}
