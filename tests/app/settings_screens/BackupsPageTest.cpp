// The backups page from the moment it is made: its two lists, and the local backup folder it
// watches (deletions and renames posted, one reload for a burst of changes, hidden files
// ignored), and the backup file notifications it subscribes to and leaves.
#include "SettingsScreensFixture.h"

#include "app/core/Paths.h"
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"
#include "support/NotificationCounter.h"
#include "support/TestSupport.h"

namespace
{
using namespace velmo::malvor::common;

const juce::String deleted { "localBackupDeletedNotification" };
const juce::String renamedOld { "localBackupRenamedOldNotification" };
const juce::String cloudDeleted { "cloudBackupDeletedNotification" };

struct BackupsPage : malvor::test::SettingsScreensFixture
{
    BackupsPage()
    {
        velmo::malvor::Paths::getInstance()->setupLocalBackupPath();
        folder = velmo::malvor::Paths::getInstance()->getLocalBackupPath();
        folder.deleteRecursively();
        folder.createDirectory();
    }

    ~BackupsPage() override
    {
        page.reset();
        folder.deleteRecursively();
    }

    /** Files written before the page exists: their creation is not reported. */
    juce::Array<juce::File> writeBackups (int count, const juce::String& prefix = "Local backup ")
    {
        juce::Array<juce::File> written;
        for (int i = 0; i < count; ++i)
        {
            auto file = folder.getChildFile (prefix + juce::String (i + 1) + ".json");
            file.replaceWithText ("{}");
            written.add (file);
        }
        return written;
    }

    void makePage()
    {
        page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (
            factory().create (*manager, nullptr, "deviceSettingsBackupsViewController", "deviceSettingsBackupsView.xml", {}));
    }

    /** Until the reload the folder's changes queued has run. */
    bool reloaded (int times = 1)
    {
        return malvor::test::runMessageLoopUntil ([&] { return page->getNumBackupsListReloads() >= times && ! page->isBackupsListReloadPending(); });
    }

    juce::File folder;
    malvor::test::NotificationCounter posted { *manager, { deleted, renamedOld, cloudDeleted } };
    std::shared_ptr<DeviceSettingsBackupsViewController> page;
};

TEST_F (BackupsPage, HasItsCloudAndLocalListsFromTheStartAndNoNodesWithoutAUnit)
{
    makePage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getListKeys(), (std::vector<std::int64_t> { 0, 1 }));
    EXPECT_EQ (DeviceSettingsBackupsViewController::getListHeaderText (0), "CLOUD BACKUPS");
    EXPECT_EQ (DeviceSettingsBackupsViewController::getListHeaderText (1), "LOCAL BACKUPS");
    for (const std::int64_t list : { 0, 1 })
    {
        ASSERT_NE (page->getEntries (list), nullptr);
        EXPECT_TRUE (page->getEntries (list)->empty());
    }
    EXPECT_EQ (page->getEntries (2), nullptr);
    EXPECT_EQ (page->getDeviceSettingsModel(), nullptr);
    EXPECT_EQ (page->getBackupsModel(), nullptr);
    EXPECT_FALSE (page->isLocalBackupsLoading());
    EXPECT_FALSE (page->isBackupsListReloadPending());
    EXPECT_EQ (page->getNumBackupsListReloads(), 0);
}

TEST_F (BackupsPage, TenDeletedBackupsPostTenNotificationsAndQueueOneReload)
{
    const auto backups = writeBackups (10);
    makePage();
    for (const auto& backup : backups)
        ASSERT_TRUE (backup.deleteFile());

    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) == 10; }));
    ASSERT_TRUE (reloaded());
    EXPECT_EQ (page->getNumBackupsListReloads(), 1);
    EXPECT_EQ (posted.count (deleted), 10);
    EXPECT_EQ (posted.count (renamedOld), 0);
}

TEST_F (BackupsPage, ARenamedBackupPostsItsOldNameAndQueuesAReload)
{
    const auto backups = writeBackups (1);
    makePage();
    ASSERT_TRUE (backups[0].moveFileTo (folder.getChildFile ("Renamed backup.json")));

    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (renamedOld) == 1; }));
    ASSERT_TRUE (reloaded());
    EXPECT_EQ (posted.count (deleted), 0);
    EXPECT_EQ (page->getNumBackupsListReloads(), 1);
}

TEST_F (BackupsPage, HiddenFilesChangeNothing)
{
    const auto hidden = writeBackups (1, ".hidden ");
    const auto visible = writeBackups (1);
    makePage();

    // The hidden file's changes come before the visible deletion the test waits for.
    ASSERT_TRUE (hidden[0].replaceWithText ("{ \"changed\": true }"));
    ASSERT_TRUE (folder.getChildFile (".another.json").replaceWithText ("{}"));
    ASSERT_TRUE (hidden[0].deleteFile());
    ASSERT_TRUE (visible[0].deleteFile());

    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) >= 1; }));
    ASSERT_TRUE (reloaded());
    EXPECT_EQ (posted.count (deleted), 1);
    EXPECT_EQ (posted.order, juce::StringArray (deleted));
}

TEST_F (BackupsPage, AfterUnsubscribingADeletionNoLongerReachesThePage)
{
    const auto backups = writeBackups (3);
    makePage();

    // The page subscribes through a dialog it opened; the dialog only lends its manager.
    auto dialog = makeController ("backupRenameWindow", {});
    page->subscribeToFileNotifications (dialog.get());

    ASSERT_TRUE (backups[0].deleteFile());
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) == 1; }));
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 1);

    page->unsubscribeFromFileNotifications (dialog.get());
    ASSERT_TRUE (backups[1].deleteFile());
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) == 2; }));
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 1);

    // Subscribed again, then left through the queued request.
    page->subscribeToFileNotifications (dialog.get());
    velmo::mvc::Notification cloud;
    cloud.setName (cloudDeleted);
    manager->getNotificationManager()->sendNotification (cloud);
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 2);
    page->requestUnsubscribeFromFileNotifications();
    page->requestUnsubscribeFromFileNotifications();
    ASSERT_TRUE (malvor::test::drainMessageQueue());
    ASSERT_TRUE (backups[2].deleteFile());
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) == 3; }));
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 2);
}

TEST_F (BackupsPage, AMissingBackupFolderIsNotWatchedAndThePageStillWorks)
{
    folder.deleteRecursively();
    makePage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getListKeys().size(), 2u);

    // The folder's events are what the watcher would report; hidden ones are dropped here too.
    page->localBackupFolderChanged (folder.getChildFile (".gone.json"), velmo::FileSystemWatcher::FileSystemEvent::removed);
    EXPECT_FALSE (page->isBackupsListReloadPending());
    for (int i = 0; i < 3; ++i)
        page->localBackupFolderChanged (folder.getChildFile ("gone.json"), velmo::FileSystemWatcher::FileSystemEvent::modified);
    EXPECT_TRUE (page->isBackupsListReloadPending());
    EXPECT_EQ (posted.order.size(), 0);
    ASSERT_TRUE (reloaded());
    EXPECT_EQ (page->getNumBackupsListReloads(), 1);
}
} // namespace
