// The backups page from the moment it is made: its two lists, and the local backup folder it
// watches (deletions and renames posted, one reload for a burst of changes, hidden files
// ignored), and the backup file notifications it subscribes to and leaves. Then the local
// store as the page changes it: the listing, import (names from the file kept inside the
// folder, nothing replaced), rename, delete, reveal, the checks before an installation and
// the times the rows show.
#include "SettingsScreensFixture.h"

#include "app/core/Paths.h"
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"
#include "support/LogCapture.h"
#include "support/NotificationCounter.h"
#include "support/ScriptedFileChooser.h"
#include "support/TestSupport.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"

#include <cstdlib>
#include <ctime>

namespace
{
using namespace velmo::malvor::common;

// The counter below and the page's subscription go by these texts, so one that differs from the
// name actually posted would leave its count at zero instead of failing to build.
const juce::String deleted { "localBackupDeletedNotification" };
const juce::String renamedOld { "localBackupRenamedOldNotification" };
const juce::String cloudDeleted { "cloudBackupDeletedNotification" };

// The page is left unmade by the constructor because tests differ in what must lie in the folder
// first: a file written before makePage() is part of the starting state, one written after it is a
// change the watcher may report.
struct BackupsPage : malvor::test::SettingsScreensFixture
{
    BackupsPage()
    {
        // The path is set up before it is read. Deleting and making the folder again then gives
        // each test an empty one, so that files left by an earlier run cannot add to the counts.
        velmo::malvor::Paths::getInstance()->setupLocalBackupPath();
        folder = velmo::malvor::Paths::getInstance()->getLocalBackupPath();
        folder.deleteRecursively();
        folder.createDirectory();
    }

    ~BackupsPage() override
    {
        // The page goes first. Members are destroyed after this body, so without the reset a live
        // page would still be watching while its folder is deleted.
        page.reset();
        folder.deleteRecursively();
    }

    /** Files written before the page exists: their creation is not reported. */
    juce::Array<juce::File> writeBackups (int count, const juce::String& prefix = "Local backup ")
    {
        juce::Array<juce::File> written;
        for (int i = 0; i < count; ++i)
        {
            // Numbers start at 1 while the array starts at 0: with a count of 3, written[0] is
            // "Local backup 1.json" and written[2] is "Local backup 3.json".
            auto file = folder.getChildFile (prefix + juce::String (i + 1) + ".json");
            // An empty object is enough for the tests that count events; those that look at rows
            // use LocalStore::writeBackup() instead.
            file.replaceWithText ("{}");
            written.add (file);
        }
        return written;
    }

    // Call it after the starting files are written. The cast leaves the page null if the factory
    // returns nothing or a controller of another class, which is why some tests assert on the
    // pointer before using it.
    void makePage()
    {
        page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (
            factory().create (*manager, nullptr, "deviceSettingsBackupsViewController", "deviceSettingsBackupsView.xml", {}));
    }

    /** Until the reload the folder's changes queued has run. */
    bool reloaded (int times = 1)
    {
        // Both conditions are needed: the count alone could be met while a further reload is still
        // queued. The number is a lower bound, so a test that wants exactly one reload compares
        // the count again afterwards.
        return malvor::test::runMessageLoopUntil ([&] { return page->getNumBackupsListReloads() >= times && ! page->isBackupsListReloadPending(); });
    }

    juce::File folder;
    // Listens through the fixture's manager, independently of whether the page is subscribed.
    // Besides the counts it keeps the names in the order they were posted, which lets a test show
    // that nothing else came in between.
    malvor::test::NotificationCounter posted { *manager, { deleted, renamedOld, cloudDeleted } };
    // Declared last, so that it is destroyed before the counter and the folder.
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
    // An unknown key gives null, whereas a known list without backups gives an empty list. Code
    // that takes a key from elsewhere has to check the pointer before it looks at the size.
    EXPECT_EQ (page->getEntries (2), nullptr);
    EXPECT_EQ (page->getDeviceSettingsModel(), nullptr);
    EXPECT_EQ (page->getBackupsModel(), nullptr);
    EXPECT_FALSE (page->isLocalBackupsLoading());
    EXPECT_FALSE (page->isBackupsListReloadPending());
    // Making the page does not count as a reload, so the counts in the tests below start from
    // zero.
    EXPECT_EQ (page->getNumBackupsListReloads(), 0);
}

TEST_F (BackupsPage, TenDeletedBackupsPostTenNotificationsAndQueueOneReload)
{
    const auto backups = writeBackups (10);
    makePage();
    for (const auto& backup : backups)
        ASSERT_TRUE (backup.deleteFile());

    // Deletions are reported while the message loop runs, not by deleteFile(). Waiting for the
    // tenth post first makes sure the whole burst has arrived before the reloads are counted.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) == 10; }));
    ASSERT_TRUE (reloaded());
    // Ten changes, one reload: a change that arrives while a reload is queued must not queue
    // another. Reloading per file would give 10 here.
    EXPECT_EQ (page->getNumBackupsListReloads(), 1);
    EXPECT_EQ (posted.count (deleted), 10);
    EXPECT_EQ (posted.count (renamedOld), 0);
}

TEST_F (BackupsPage, ARenamedBackupPostsItsOldNameAndQueuesAReload)
{
    const auto backups = writeBackups (1);
    makePage();
    // The file moves within the watched folder, so the watcher can pair the old name with the new
    // one. The test then expects one post for the old name and none for a deletion.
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
    // A hidden file that appears after the page was made, next to one that is changed and deleted:
    // creation, change and removal are all covered. The leading dot is what makes them hidden.
    ASSERT_TRUE (folder.getChildFile (".another.json").replaceWithText ("{}"));
    ASSERT_TRUE (hidden[0].deleteFile());
    // That something is not reported cannot be waited for. This visible deletion comes last and
    // serves as the marker: once its post is in, posts for the earlier hidden changes would have
    // shown up too.
    ASSERT_TRUE (visible[0].deleteFile());

    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) >= 1; }));
    ASSERT_TRUE (reloaded());
    EXPECT_EQ (posted.count (deleted), 1);
    // One entry in the whole sequence, so neither of the other two names was posted either.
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
    // Two separate counts are compared from here on: what the folder's watcher posted, and what
    // reached the page through its subscription.
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 1);

    page->unsubscribeFromFileNotifications (dialog.get());
    ASSERT_TRUE (backups[1].deleteFile());
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) == 2; }));
    // The second deletion was posted, as the wait above shows, but the page's count stays at 1.
    // Unsubscribing ends the page's reception, not the watching of the folder.
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 1);

    // Subscribed again, then left through the queued request.
    page->subscribeToFileNotifications (dialog.get());
    velmo::mvc::Notification cloud;
    cloud.setName (cloudDeleted);
    // Sent directly, without a file behind it. The next line checks the count without running the
    // message loop, so delivery has to be finished when this call returns; 1 from before plus this
    // one gives 2.
    manager->getNotificationManager()->sendNotification (cloud);
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 2);
    // Requested twice on purpose: the second request finds the first still queued, or its work
    // already done, and must do no harm.
    page->requestUnsubscribeFromFileNotifications();
    page->requestUnsubscribeFromFileNotifications();
    // The request only takes effect from the queue. Without draining it, the deletion below could
    // still reach a subscribed page and raise the count to 3.
    ASSERT_TRUE (malvor::test::drainMessageQueue());
    ASSERT_TRUE (backups[2].deleteFile());
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return posted.count (deleted) == 3; }));
    EXPECT_EQ (page->getNumFileNotificationsReceived(), 2);
}

TEST_F (BackupsPage, AMissingBackupFolderIsMadeByThePageWhichStillWorks)
{
    // Undoes what the fixture's constructor prepared, so that the page itself meets a missing
    // folder.
    folder.deleteRecursively();
    makePage();
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (folder.isDirectory()) << "made, so that it is watched";
    EXPECT_EQ (page->getListKeys().size(), 2u);

    // The folder's events are what the watcher would report; hidden ones are dropped here too.
    page->localBackupFolderChanged (folder.getChildFile (".gone.json"), velmo::FileSystemWatcher::FileSystemEvent::removed);
    // Checked without running the message loop, since a reload is marked as pending at once; the
    // three events below show the opposite case in the same way.
    EXPECT_FALSE (page->isBackupsListReloadPending());
    for (int i = 0; i < 3; ++i)
        page->localBackupFolderChanged (folder.getChildFile ("gone.json"), velmo::FileSystemWatcher::FileSystemEvent::modified);
    EXPECT_TRUE (page->isBackupsListReloadPending());
    // A modification asks for a reload but posts nothing; the posts are for deletions and old
    // names.
    EXPECT_EQ (posted.order.size(), 0);
    ASSERT_TRUE (reloaded());
    EXPECT_EQ (page->getNumBackupsListReloads(), 1);
}

//==============================================================================
/** A page over a folder of backups, listed once. */
struct LocalStore : BackupsPage
{
    // Both hooks are static and outlive the test, while the functions put in them may refer to its
    // local variables. Empty functions take them out again, before the base class destroys the
    // page and the folder.
    ~LocalStore() override { DeviceSettingsBackupsViewController::setFileChooserFactory ({}); DeviceSettingsBackupsViewController::setRevealer ({}); }

    // Starts from the simulated unit's own document, so that the payload and its digest fit
    // together, and then changes the name and the version alone. The file name and the name inside
    // are independent: the rows show the latter.
    juce::File writeBackup (const juce::String& fileName, const juce::String& name, const juce::String& creator = "3.1.0")
    {
        auto object = juce::JSON::parse (juce::String (malvor::test::SimulatedLibraryFamily::backupDocument ("the unit's files, long enough to encode")));
        // A var holds its object by reference, so setting a property through this pointer changes
        // the document that is written below. The text has to parse to an object, or the pointer
        // would be null.
        object.getDynamicObject()->setProperty ("name", name);
        object.getDynamicObject()->setProperty ("creator_version", creator);
        auto file = folder.getChildFile (fileName);
        file.replaceWithText (juce::JSON::toString (object));
        return file;
    }

    // Takes the backup's file name without its extension: "Local backup 1" gives "Metadata/Local
    // backup 1_meta.json".
    juce::File metadataOf (const juce::String& baseName) const { return folder.getChildFile ("Metadata/" + baseName + "_meta.json"); }

    /** Lists the folder and waits for the list that has that many backups. */
    bool listed (size_t count)
    {
        // Taken before the listing is asked for. If the page already showed the right number of
        // rows, the size alone would be satisfied by the old list and the test would go on too
        // early.
        const auto rebuilds = page->getNumRowRebuilds();
        page->loadLocalBackups();
        return malvor::test::runMessageLoopUntil ([&] { return page->getNumRowRebuilds() > rebuilds && page->getEntries (1)->size() == count; });
    }

    // The result belongs to the page's list and is not to be kept across another listing. If two
    // backups share a name, the first in the list is returned; if none has it, null.
    const Backup* entryNamed (const juce::String& name) const
    {
        for (const auto& backup : *page->getEntries (1))
            if (backup->name == name)
                return backup.get();
        return nullptr;
    }

    // A random name, so that runs do not meet in the temp folder. It is only a path until a test
    // creates the folder, and such a test also deletes it.
    juce::File outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("chosen-" + juce::Uuid().toString());
};

TEST_F (LocalStore, ListsTheFolderInTheBackgroundAndHandsTheListToThePage)
{
    writeBackup ("Local backup 1.json", "Morning");
    writeBackup ("Local backup 2.json", "Evening");
    // Valid JSON with a name is not enough to be listed: three files lie in the folder and the
    // wait below is for two rows.
    folder.getChildFile ("not a backup.json").replaceWithText ("{ \"name\": \"x\" }");
    makePage();
    ASSERT_TRUE (listed (2));
    for (const auto* name : { "Morning", "Evening" })
    {
        const auto* backup = entryNamed (name);
        ASSERT_NE (backup, nullptr) << name;
        EXPECT_TRUE (backup->key.isEmpty());
        // A local backup has no key, so its full path identifies it in list 1. Rename, delete,
        // reveal and install below take that same path.
        EXPECT_EQ (DeviceSettingsBackupsViewController::identityOf (1, *backup), backup->file);
        // Compares addresses: the lookup returns the listed entry itself, not an equal copy.
        EXPECT_EQ (page->findBackup (1, backup->file), backup);
    }
    EXPECT_EQ (page->findBackup (1, folder.getChildFile ("gone.json").getFullPathName()), nullptr);
    EXPECT_EQ (page->findBackup (0, entryNamed ("Morning")->file), nullptr) << "a file is no cloud key";
    EXPECT_TRUE (page->getEntries (0)->empty()) << "no unit, no cloud backups";

    // A page gone before its listing arrives drops it.
    page->loadLocalBackups();
    // The listing asked for just above may still be under way. Draining the queue afterwards gives
    // a late result its chance to run against a page that no longer exists.
    page.reset();
    EXPECT_TRUE (malvor::test::drainMessageQueue());
}

TEST_F (LocalStore, ImportsTakeTheirNamesFromTheFileAndNeverReplaceAFile)
{
    outside.createDirectory();
    writeBackup ("Listed.json", "Listed");
    makePage();
    ASSERT_TRUE (listed (1));

    struct Case
    {
        const char* content;
        const char* expected; // empty: refused
    };
    // The order matters, as the imported files stay in the folder. "My/Back:up*1" loses its
    // separators and becomes "MyBackup1"; the same name again finds that file taken and becomes
    // "MyBackup1 2". From "//::" and ".." nothing usable is left, so they share the fallback name
    // with the nameless backup and are numbered on from it. The last three are refused: the type
    // is compared with its case, the payload has to be there, and the JSON has to be complete.
    const Case cases[] = {
        { R"({ "type": "backup", "payload": "p", "name": "My/Back:up*1", "x": 1.5 })", "MyBackup1.json" },
        { R"({ "type": "backup", "payload": "p", "name": "My/Back:up*1", "x": 2 })", "MyBackup1 2.json" },
        { R"({ "type": "backup", "payload": "p", "name": "../x" })", "x.json" },
        { R"({ "type": "backup", "payload": "p", "name": " .hidden. " })", "hidden.json" },
        { R"({ "type": "backup", "payload": "p", "name": "A\\b<c>|?" })", "Abc.json" },
        { R"({ "type": "backup", "payload": "p", "name": "//::" })", "Imported backup.json" },
        { R"({ "type": "backup", "payload": "p", "name": ".." })", "Imported backup 2.json" },
        { R"({ "type": "backup", "payload": "p" })", "Imported backup 3.json" },
        { R"({ "type": "backup", "payload": "p", "name": "Live (2024), v1.2_b-c" })", "Live (2024), v1.2_b-c.json" },
        { R"({ "type": "Backup", "payload": "p", "name": "refused" })", "" },
        { R"({ "type": "backup", "name": "refused" })", "" },
        { R"({ "type": "backup", "payload": "p", "name": "refused")", "" },
    };
    malvor::test::LogCapture log;
    int refused = 0;
    for (const auto& c : cases)
    {
        // The chosen file has a random name, so a target with the expected name can only have got
        // it from the content.
        const auto chosen = outside.getChildFile (juce::Uuid().toString() + ".json");
        ASSERT_TRUE (chosen.replaceWithText (c.content));
        // Not recursive, so the files written under Metadata do not count and an import adds
        // exactly one.
        const auto before = folder.findChildFiles (juce::File::findFiles, false, "*.json").size();
        page->importLocalBackup (chosen);
        const auto after = folder.findChildFiles (juce::File::findFiles, false, "*.json").size();
        if (juce::String (c.expected).isEmpty())
        {
            ++refused;
            EXPECT_EQ (after, before) << c.content;
            continue;
        }
        const auto target = folder.getChildFile (c.expected);
        ASSERT_TRUE (target.existsAsFile()) << c.content;
        EXPECT_EQ (after, before + 1) << c.content;
        EXPECT_EQ (target.loadFileAsString(), chosen.loadFileAsString()) << "byte for byte: " << c.content;
        const auto metadata = metadataOf (target.getFileNameWithoutExtension());
        ASSERT_TRUE (metadata.existsAsFile()) << c.content;
        // An import has no download time, but its metadata file is written all the same, with an
        // empty value and CRLF line ends.
        EXPECT_EQ (metadata.loadFileAsString(), "{\r\n  \"downloadTime\": \"\"\r\n}");
    }
    // One log line for each refused case, three in all; the imported ones must not log it.
    EXPECT_EQ (log.linesWith ("is not a backup and is not imported").size(), refused);
    // The second case had the same name with x set to 2. Reading 1.5 shows that the first file was
    // left as it was.
    EXPECT_EQ (juce::JSON::parse (folder.getChildFile ("MyBackup1.json")).getProperty ("x", {}).toString(), "1.5") << "nothing replaced";
    // The "../x" case would have landed here if its name had been used as a path.
    EXPECT_FALSE (folder.getParentDirectory().getChildFile ("x.json").exists());

    // A listed file and a missing one are skipped; only the missing one is an error.
    log.clear();
    ASSERT_NE (entryNamed ("Listed"), nullptr);
    const auto listedFile = juce::File (entryNamed ("Listed")->file);
    EXPECT_FALSE (page->canImportLocalBackup (listedFile));
    EXPECT_FALSE (page->canImportLocalBackup (outside.getChildFile ("missing.json")));
    // Two checks, one line: the listed file is turned down without this message.
    EXPECT_EQ (log.linesWith ("does not exist").size(), 1);
    const auto count = folder.findChildFiles (juce::File::findFiles, false, "*.json").size();
    // Called without asking canImportLocalBackup() first, and the listed file is still not copied,
    // so the caller's check is not the only one.
    page->importLocalBackup (listedFile);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.json").size(), count);
    outside.deleteRecursively();
}

TEST_F (LocalStore, TheImportChooserImportsEveryNewChosenFileInOrderThenListsOnce)
{
    outside.createDirectory();
    const auto listedFile = writeBackup ("Old.json", "Old");
    makePage();
    ASSERT_TRUE (listed (1));

    auto script = std::make_shared<malvor::test::FileChooserScript>();
    // The script is shared by value because the factory may be called again after this statement.
    // A new chooser is made each time, but they all read the same answer and add to the same list
    // of requests.
    DeviceSettingsBackupsViewController::setFileChooserFactory ([script] { return std::make_unique<malvor::test::ScriptedFileChooser> (script); });
    for (const auto* name : { "First", "Second" })
    {
        const auto chosen = outside.getChildFile (juce::String (name) + ".json");
        // Both files carry the same name, so the one imported first gets "Same.json" and the other
        // "Same 2.json". The "order" property tells afterwards which was which.
        chosen.replaceWithText (juce::String ("{ \"type\": \"backup\", \"payload\": \"p\", \"payload_hash\": \"h\", \"name\": \"Same\", \"order\": \"") + name + "\" }");
        script->answer.add (chosen);
    }
    script->answer.add (listedFile);

    page->showLocalBackupsFileChooser();
    // One listed before plus two imported gives 3; the already listed file in the answer adds
    // nothing.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return page->getEntries (1)->size() == 3; }));
    ASSERT_EQ (script->requests.size(), 1u);
    EXPECT_EQ (script->requests[0].title, "Select backup(s) to import");
    EXPECT_EQ (script->requests[0].patterns, "*.json");
    EXPECT_EQ (script->requests[0].startFolder, folder);
    EXPECT_TRUE (script->requests[0].multiple);
    EXPECT_EQ (juce::JSON::parse (folder.getChildFile ("Same.json")).getProperty ("order", {}).toString(), "First") << "in the chooser's order";
    EXPECT_EQ (juce::JSON::parse (folder.getChildFile ("Same 2.json")).getProperty ("order", {}).toString(), "Second");
    EXPECT_FALSE (folder.getChildFile ("Old 2.json").exists()) << "the listed file is skipped";

    // Cancelling changes nothing. (The folder's watcher may still list the imported files
    // again meanwhile, which shows the same rows: the rows are compared, not the rebuilds.)
    script->answer.clear();
    const auto namesShown = [&] {
        juce::StringArray names;
        for (const auto& backup : *page->getEntries (1))
            names.add (backup->name);
        // Sorted, because a further listing need not return the files in the same order.
        names.sort (false);
        return names;
    };
    const auto before = namesShown();
    page->showLocalBackupsFileChooser();
    ASSERT_TRUE (malvor::test::drainMessageQueue());
    // Shows that the chooser was really opened a second time, so that the unchanged rows are the
    // result of its empty answer.
    EXPECT_EQ (script->requests.size(), 2u);
    EXPECT_EQ (namesShown(), before);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.json").size(), 3);
    outside.deleteRecursively();
}

TEST_F (LocalStore, RenameRewritesOnlyTheNameOfTheBackupItWasOpenedFor)
{
    const auto file = writeBackup ("Local backup 1.json", "Morning");
    makePage();
    ASSERT_TRUE (listed (1));
    const auto before = juce::JSON::parse (file);

    ASSERT_TRUE (page->renameLocalBackup (file.getFullPathName(), "Sunday set"));
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    // With the CRLF pairs taken out, any line feed still there would be a lone one. Together with
    // the check above, this shows that the line ends are CRLF throughout.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    juce::MemoryBlock bytes;
    // Read as raw bytes, since loading the file as text can drop a byte-order mark unnoticed. In
    // UTF-8 the mark begins with 0xef; the size check before makes sure there is a first byte to
    // look at.
    file.loadFileAsData (bytes);
    ASSERT_GT (bytes.getSize(), 3u);
    EXPECT_NE ((std::uint8_t) bytes[0], 0xef) << "no byte-order mark";
    const auto after = juce::JSON::parse (text);
    EXPECT_EQ (after.getProperty ("name", {}).toString(), "Sunday set");
    const auto& was = before.getDynamicObject()->getProperties();
    const auto& now = after.getDynamicObject()->getProperties();
    ASSERT_EQ (now.size(), was.size());
    // Compared by position and not by name, so a property that was moved fails as well as one that
    // was changed.
    for (int i = 0; i < was.size(); ++i)
    {
        EXPECT_EQ (now.getName (i), was.getName (i)) << "order kept";
        if (was.getName (i).toString() != "name")
        {
            EXPECT_EQ (now.getValueAt (i), was.getValueAt (i)) << was.getName (i).toString();
        }
    }
    EXPECT_TRUE (file.existsAsFile()) << "the file keeps its name";

    // Gone from the list, or not JSON: nothing is written.
    EXPECT_FALSE (page->renameLocalBackup (folder.getChildFile ("other.json").getFullPathName(), "x"));
    // The backup is still in the page's list, but its content no longer parses. Rename has to read
    // the file before it writes, or it would replace this text.
    file.replaceWithText ("not json");
    EXPECT_FALSE (page->renameLocalBackup (file.getFullPathName(), "x"));
    EXPECT_EQ (file.loadFileAsString(), "not json");
}

TEST_F (LocalStore, DeleteRemovesTheListedBackupsFilesAndNothingElse)
{
    const auto withMetadata = writeBackup ("Local backup 1.json", "One");
    const auto without = writeBackup ("Local backup 2.json", "Two");
    const auto kept = writeBackup ("Local backup 3.json", "Three");
    // Written before the page lists the folder, so that the listed entries know their metadata
    // files. The second backup deliberately gets none.
    DeviceSettingsBackupsViewController::createLocalBackupMetadata ("Local backup 1");
    DeviceSettingsBackupsViewController::createLocalBackupMetadata ("Local backup 3");
    DeviceSettingsBackupsViewController::createLocalBackupMetadata ({});
    makePage();
    ASSERT_TRUE (listed (3));
    EXPECT_TRUE (entryNamed ("Two")->metadataFile.isEmpty());

    page->deleteLocalBackup (withMetadata.getFullPathName());
    page->deleteLocalBackup (without.getFullPathName());
    page->deleteLocalBackup (folder.getChildFile ("unlisted.json").getFullPathName());
    EXPECT_FALSE (withMetadata.exists());
    EXPECT_FALSE (metadataOf ("Local backup 1").exists());
    EXPECT_FALSE (without.exists());
    EXPECT_TRUE (kept.existsAsFile());
    // Backup 2 was deleted with an empty metadata path. That path must not be taken for a file or
    // for the folder, or the metadata of backup 3 would go with it.
    EXPECT_TRUE (metadataOf ("Local backup 3").existsAsFile()) << "an empty metadata path deletes nothing";
    EXPECT_TRUE (folder.getChildFile ("Metadata").isDirectory());
    // The files are gone at once, but the list follows through the message loop: three rows less
    // the two deleted leave one.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return page->getEntries (1)->size() == 1; }));
    EXPECT_NE (entryNamed ("Three"), nullptr);
}

TEST_F (LocalStore, RevealShowsTheFileOrItsFolderOnceItIsGone)
{
    const auto file = writeBackup ("Local backup 1.json", "One");
    makePage();
    ASSERT_TRUE (listed (1));
    juce::Array<juce::File> shown;
    DeviceSettingsBackupsViewController::setRevealer ([&] (const juce::File& f) { shown.add (f); });

    page->revealLocalBackup (file.getFullPathName());
    file.deleteFile();
    // The message loop has not run since the deletion, so the list still holds the entry while its
    // file is gone. That is the case where the folder is shown instead.
    page->revealLocalBackup (file.getFullPathName());
    page->revealLocalBackup (folder.getChildFile ("unlisted.json").getFullPathName());
    // Three calls, two results: a path that is not in the list shows nothing, not even the folder.
    EXPECT_EQ (shown, (juce::Array<juce::File> { file, folder }));
}

TEST_F (LocalStore, InstallChecksTheDigestBeforeAnythingIsSent)
{
    writeBackup ("Local backup 1.json", "Good");
    writeBackup ("Local backup 2.json", "Newer", "99.0.0");
    const auto damaged = writeBackup ("Local backup 3.json", "Damaged");
    auto document = juce::JSON::parse (damaged);
    // Only the digest is replaced and the payload stays, so the two no longer match. The document
    // remains complete enough to be listed, as the wait for three rows shows.
    document.getDynamicObject()->setProperty ("payload_hash", juce::String::repeatedString ("0", 64));
    damaged.replaceWithText (juce::JSON::toString (document));
    makePage();
    ASSERT_TRUE (listed (3));

    using Outcome = DeviceSettingsBackupsViewController::InstallOutcome;
    malvor::test::LogCapture log;
    // There is no unit in this test, yet the answer is "damaged" and not "noUnit": the digest is
    // checked before the unit is looked for.
    EXPECT_EQ (page->installLocalBackup (entryNamed ("Damaged")->file), Outcome::damaged);
    EXPECT_EQ (page->installLocalBackup (folder.getChildFile ("gone.json").getFullPathName()), Outcome::gone);
    // An intact backup gets past the digest and stops at the missing unit, which shows that the
    // result above is due to the digest.
    EXPECT_EQ (page->installLocalBackup (entryNamed ("Good")->file), Outcome::noUnit);
    EXPECT_EQ (page->installLocalBackup (entryNamed ("Newer")->file), Outcome::noUnit) << "no unit, no version to compare with";
    EXPECT_EQ (log.linesWith ("does not match its digest").size(), 1);
    EXPECT_FALSE (folder.getChildFile ("Metadata").exists()) << "nothing written for a refused install";
}

TEST (BackupVersions, ABackupIsTooNewOnlyWhenItsCutVersionSortsAfterTheUnits)
{
    struct Case
    {
        const char* creator;
        const char* unit;
        bool tooNew;
    };
    // What follows the hyphen is cut off before comparing: "4.1.0-beta" and "4.1.0" count as
    // equal, so it is not too new, while "2.2.0-rc1" is compared as 2.2.0 and comes after 2.1.9.
    // The parts are compared as numbers: 10 is more than 9, although as text "4.10.0" would sort
    // before "4.9.2".
    for (const auto& c : { Case { "2.2.0-rc1", "2.1.9", true }, Case { "4.1.0-beta", "4.1.0", false }, Case { "4.10.0", "4.9.2", true },
                           Case { "4.9.2", "4.10.0", false }, Case { "4.1.0", "4.1.0-rc3", false }, Case { "3.0.0", "3.0.0", false } })
        EXPECT_EQ (DeviceSettingsBackupsViewController::isBackupTooNew (c.creator, c.unit), c.tooNew) << c.creator << " on " << c.unit;
}

TEST (BackupTimes, AZonelessCreationTimeReadsAsWrittenInEveryZone)
{
    const auto* old = std::getenv ("TZ");
    // Copied, because the pointer from getenv need not survive the setenv calls below.
    const std::string saved = old != nullptr ? old : "";
    for (const auto* zone : { "UTC", "America/New_York", "Asia/Kolkata" })
    {
        setenv ("TZ", zone, 1);
        // Makes the C library take up the changed variable; without it, the conversions could go
        // on using the previous zone.
        tzset();
        // The clock time has to come out as written, with or without the Z. Converted to local
        // time, 19:40 would read 14:40 in New York and 01:10 of the next day in Kolkata.
        for (const auto* text : { "2024-01-10T19:40:20", "2024-01-10T19:40:20Z", "2024-01-10T19:40:20.000Z" })
            EXPECT_EQ (DeviceSettingsBackupsViewController::formatBackupTime (LocalBackupLoaderThread::readTime (text)), "January 10, 2024, 19:40")
                << zone << " " << text;
    }
    // A variable that was not set is removed again and not set to an empty text, since the two are
    // not the same to the C library.
    if (old != nullptr)
        setenv ("TZ", saved.c_str(), 1);
    else
        unsetenv ("TZ");
    tzset();
}
} // namespace
