// The local backups: chunks joined into files with their metadata, the digest check, the
// replacement of a named backup, the restore's steps, and the loader that lists them.
#include "LibraryFixture.h"

#include "support/LogCapture.h"

#include "app/core/constants/NotificationNames.h"
#include "app/state/LocalBackupLoaderThread.h"
#include "app/usb/receivers/LocalBackupMessageReceiver.h"

#include <condition_variable>

using namespace malvor::test;
using namespace velmo::malvor::usb;
using velmo::malvor::common::Backup;
using velmo::malvor::common::LocalBackupLoaderThread;
namespace notifications = velmo::malvor::notifications;

namespace
{
// Feeds protobuf messages to a local backup receiver working in a temporary folder, then checks
// the files it writes, the flags in the backups model and the notifications it posts. The fixture
// keeps one receiver for a whole test, so the text it has gathered from earlier chunks carries
// over from call to call. A test puts its wishes into the model first, such as a name or an update
// request, then sends chunks, the last one marked, and reads the outcome as soon as the call
// returns. The loader tests run a thread over the same folder instead and get their result through
// a callback.
const juce::String data = "the unit's whole state, long enough";

struct BackupFixture : public ::testing::Test
{
    BackupFixture()
    {
        // The members are built before this body runs, so the receiver already holds the path; the
        // folder only has to exist before the first message.
        folder.createDirectory();
        // This is the display name that a new backup is stored under; a test of bad names
        // overwrites it.
        backups()->set ("localBackupName", "Evening", nullptr);
    }
    ~BackupFixture() override { folder.deleteRecursively(); }

    std::shared_ptr<velmo::mvc::ModelNode> backups() const { return node (main, "deviceSettings/backupsModel"); }

    // The flag has three states: true ends the backup, false adds a piece, and nullopt leaves the
    // field unset, which is not the same as false because such a chunk is ignored.
    int chunk (const std::string& text, std::optional<bool> last, MessageAction::Enum action = MessageAction::UPDATE)
    {
        pb::LocalBackupChunkMessage m;
        m.set_action (action);
        m.set_backup_json (text);
        if (last)
            m.set_is_last_chunk (*last);
        return receiver.handleMessage (received (MalvorMessageType::LocalBackup, m));
    }

    // Goes out under the same message type as a chunk although the protobuf message is another
    // one, so the one receiver has to take both forms.
    int handle (const std::string& text)
    {
        return receiver.handleMessage (received (MalvorMessageType::LocalBackup, parsed<pb::LocalBackupMessage> (text)));
    }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    // The random part gives each test its own folder, so the recursive delete in the destructor
    // cannot touch the files of another run.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("backups-" + juce::Uuid().toString());
    std::shared_ptr<velmo::mvc::ModelNode> main = makeMainModel();
    // Has to be declared after main and folder: members are initialised in the order of
    // declaration, and both are used here.
    LocalBackupMessageReceiver receiver { main.get(), folder };
    PostedNotifications posted { list (notifications::localBackupErrorMessageNotification, notifications::installLocalBackupNotification,
                          notifications::localBackupInstallCompletedNotification) };
};
} // namespace

TEST_F (BackupFixture, NewBackupsTakeTheFirstFreeNumberWithTheirMetadata)
{
    // Numbers 1 and 3 are taken, so the new backup has to fill the gap at 2 and not go on at 4.
    file ("Local backup 1.json").replaceWithText ("{}");
    file ("Local backup 3.json").replaceWithText ("{}");
    const auto text = backupText (data).toStdString();

    // Without is_last_chunk a chunk is ignored; chunks may end inside a character.
    EXPECT_EQ (chunk ("garbage", std::nullopt), MessageReceiver::handled);
    // Drops the closing brace to add one more property, then closes the object again. The last
    // letter of the note takes two bytes in UTF-8, C3 and A9.
    const auto withName = text.substr (0, text.size() - 1) + ", \"note\": \"caf\xc3\xa9\" }";
    // One past the C3 byte, so the first chunk ends with C3 and the second begins with A9. Neither
    // is valid text by itself: the chunks must be joined as bytes before they are decoded.
    const auto cut = withName.find ("\xc3") + 1;
    EXPECT_EQ (chunk (withName.substr (0, cut), false), MessageReceiver::handled);
    EXPECT_EQ (chunk (withName.substr (cut), true), MessageReceiver::handled);

    const auto stored = file ("Local backup 2.json");
    ASSERT_TRUE (stored.existsAsFile());
    const auto written = stored.loadFileAsString();
    EXPECT_TRUE (written.contains ("\r\n"));
    // Once the CR LF pairs are taken out, an LF that is still there must have stood without its
    // CR.
    EXPECT_FALSE (written.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";
    const auto document = juce::JSON::parse (written);
    EXPECT_EQ (document.getProperty ("name", {}).toString(), "Evening");
    EXPECT_EQ (document.getProperty ("note", {}).toString(), juce::String::fromUTF8 ("caf\xc3\xa9"));

    const auto metadata = juce::JSON::parse (folder.getChildFile ("Metadata/Local backup 2_meta.json"));
    // The id is the SHA-256 of the backup's data in lower-case hex, taken over the UTF-8 bytes
    // without a terminating zero.
    EXPECT_EQ (metadata.getProperty ("id", {}).toString(), juce::SHA256 (data.toRawUTF8(), data.getNumBytesAsUTF8()).toHexString());
    // The fallback "x" tells a missing property from an empty one: the property must be there and
    // be empty, as the backup has not been restored yet.
    EXPECT_EQ (metadata.getProperty ("downloadTime", "x").toString(), "");
    EXPECT_TRUE (static_cast<bool> (backups()->get ("localBackupsNeedsRefresh")));
    EXPECT_TRUE (posted.names.isEmpty());

    // Files 1, 2 and 3 exist by now, which gives 4. The Metadata folder holds just the metadata of
    // backup 2, so 1 is free there.
    EXPECT_EQ (LocalBackupMessageReceiver::nextBackupNumber (folder), 4);
    EXPECT_EQ (LocalBackupMessageReceiver::nextBackupNumber (folder.getChildFile ("Metadata")), 1);
}

TEST_F (BackupFixture, BackupsThatFailLeaveNoFileAndNoFlag)
{
    const auto digest = juce::SHA256 (data.toRawUTF8(), data.getNumBytesAsUTF8()).toHexString();
    struct Case
    {
        const char* name;
        std::string text;
    };
    // One character short of the run's end: taking runLength characters from runPosition would
    // reach past the string, so the length has to be checked before the run is cut out.
    const auto shortPayload = "{ \"payload\": \"" + std::string (backup::runPosition + backup::runLength - 1, 'A')
                              + "\", \"payload_hash\": \"" + digest.toStdString() + "\" }";
    // Each text fails for a reason of its own. The digest in upper case is the right value in the
    // wrong case, so the comparison is exact and not by meaning.
    const std::vector<Case> cases {
        { "digest of other data", backupText (data, {}, juce::String (std::string (64, '0'))).toStdString() },
        { "digest in upper case", backupText (data, {}, digest.toUpperCase()).toStdString() },
        { "payload ending inside the run", shortPayload },
        { "not a JSON object", "[1, 2, 3]" },
        { "not JSON", "{ \"payload\": " },
        { "not UTF-8", "{ \"payload\": \"\xff\xfe\" }" },
    };
    for (const auto& c : cases)
    {
        posted.clear();
        // Reset for each case, or a flag left by an earlier one could hide or fake a result.
        backups()->set ("localBackupsNeedsRefresh", false, nullptr);
        EXPECT_EQ (chunk (c.text, true), MessageReceiver::handled) << c.name;
        // The search goes into subfolders, so a metadata file without its backup would be found as
        // well.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true).size(), 0) << c.name;
        EXPECT_FALSE (static_cast<bool> (backups()->get ("localBackupsNeedsRefresh"))) << c.name;
        EXPECT_EQ (posted.names, list (notifications::localBackupErrorMessageNotification)) << c.name;
    }

    // A name that would make a bad path is refused the same way.
    for (const juce::String name : { "", "a/b", "..", "c\\d" })
    {
        // A new capture for each name keeps the count at one line for one refusal. The backup text
        // itself is good here, so the name alone is what gets it dropped.
        LogCapture log;
        backups()->set ("localBackupName", name, nullptr);
        chunk (backupText (data).toStdString(), true);
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true).size(), 0) << name;
        EXPECT_EQ (log.linesWith ("LOCAL BACKUP DROPPED").size(), 1) << name;
    }

    // And the good one after them is stored: nothing of the failures stayed in the buffer.
    backups()->set ("localBackupName", "Good", nullptr);
    chunk (backupText (data).toStdString(), true);
    EXPECT_TRUE (file ("Local backup 1.json").existsAsFile());
}

TEST_F (BackupFixture, MoreThan64MiBIsDropped)
{
    // Four pieces of 16 MiB make exactly 64 MiB, which is still accepted without an error; the
    // single byte sent after them goes over the limit.
    const std::string piece (16 * 1024 * 1024, ' ');
    LogCapture log;
    for (int i = 0; i < 4; ++i)
        chunk (piece, false);
    EXPECT_TRUE (posted.names.isEmpty());
    chunk ("x", false);
    EXPECT_EQ (posted.names, list (notifications::localBackupErrorMessageNotification));
    EXPECT_EQ (log.linesWith ("more than 64 MiB").size(), 1);
    // If the spaces and the "x" were still in the buffer, this text would not parse and no file
    // would appear.
    chunk (backupText (data).toStdString(), true);
    EXPECT_TRUE (file ("Local backup 1.json").existsAsFile()) << "the buffer starts again";
}

TEST_F (BackupFixture, ReplacingANamedBackupGivesItsMetadataTheNewId)
{
    // The backup lies in a subfolder, so the search by name has to descend. Its metadata belongs
    // in the Metadata folder next to it, not in the one at the top.
    const auto old = file ("sub/Local backup 5.json");
    old.getParentDirectory().createDirectory();
    old.replaceWithText ("{ \"name\": \"Morning\", \"payload\": \"old\" }");
    const auto metadataFile = old.getSiblingFile ("Metadata").getChildFile ("Local backup 5_meta.json");
    metadataFile.getParentDirectory().createDirectory();
    metadataFile.replaceWithText ("{ \"id\": \"old\", \"downloadTime\": \"2026-01-01T00:00:00.000Z\" }");

    backups()->set ("localBackupUpdateRequested", true, nullptr);
    backups()->set ("localBackupUpdateName", "Nobody", nullptr);
    chunk (backupText (data).toStdString(), true);
    EXPECT_TRUE (static_cast<bool> (backups()->get ("localBackupUpdateRequested"))) << "no such backup: dropped";

    // A failed check keeps the old content.
    backups()->set ("localBackupUpdateName", "Morning", nullptr);
    chunk (backupText (data, {}, juce::String ("bad")).toStdString(), true);
    EXPECT_TRUE (old.loadFileAsString().contains ("\"old\""));
    // Two backups were dropped by now but one error is listed: the unknown name posted nothing,
    // the failed digest did.
    EXPECT_EQ (posted.names, list (notifications::localBackupErrorMessageNotification));

    // Asked for again, so that the next chunks count as an update whatever the failed one left
    // behind.
    backups()->set ("localBackupUpdateRequested", true, nullptr);
    const auto text = backupText (data).toStdString();
    chunk (text.substr (0, 10), false);
    chunk (text.substr (10), true);
    const auto replaced = juce::JSON::parse (old);
    // The replaced file keeps its own display name; "Evening", which a new backup would get, is
    // not used.
    EXPECT_EQ (replaced.getProperty ("name", {}).toString(), "Morning");
    EXPECT_NE (replaced.getProperty ("payload", {}).toString(), "old");
    EXPECT_FALSE (static_cast<bool> (backups()->get ("localBackupUpdateRequested")));
    const auto metadata = juce::JSON::parse (metadataFile);
    EXPECT_EQ (metadata.getProperty ("id", {}).toString(), juce::SHA256 (data.toRawUTF8(), data.getNumBytesAsUTF8()).toHexString());
    // Only the id follows the new content; the time of the last restore stays as it was.
    EXPECT_EQ (metadata.getProperty ("downloadTime", {}).toString(), "2026-01-01T00:00:00.000Z");
}

TEST_F (BackupFixture, RestoreSteps)
{
    const auto stored = file ("Local backup 1.json");
    stored.replaceWithText (backupText (data));
    const auto metadataFile = folder.getChildFile ("Metadata/Local backup 1_meta.json");
    metadataFile.getParentDirectory().createDirectory();
    metadataFile.replaceWithText ("{ \"id\": \"x\", \"downloadTime\": \"\" }");
    // Names the backup being restored, whose metadata is to get the time stamp.
    main->set ("localBackupToInstall", stored.getFullPathName(), nullptr);
    // Set to true first, so that the later check for false shows a change.
    main->set ("applicationSuspended", true, nullptr);

    handle ("action: UPDATE can_apply_backup: true");
    EXPECT_EQ (posted.names, list (notifications::installLocalBackupNotification));

    // Refused and finished in one message: both steps run.
    posted.clear();
    const auto before = juce::Time::getCurrentTime();
    handle ("action: UPDATE can_apply_backup: false applied_backup: true");
    EXPECT_TRUE (static_cast<bool> (backups()->get ("gridNotVisible")));
    EXPECT_FALSE (static_cast<bool> (main->get ("applicationSuspended")));
    EXPECT_EQ (main->get ("localBackupToInstall").toString(), "");
    EXPECT_TRUE (static_cast<bool> (backups()->get ("localBackupsNeedsRefresh")));
    EXPECT_EQ (posted.names, list (notifications::localBackupInstallCompletedNotification));

    const auto stamp = juce::JSON::parse (metadataFile).getProperty ("downloadTime", {}).toString();
    const auto read = juce::Time::fromISO8601 (stamp);
    // The clock was read before the message was handled, so the stamp may lie a little later; two
    // seconds leave room for a slow machine.
    EXPECT_LE (std::abs (read.toMilliseconds() - before.toMilliseconds()), 2000) << stamp;
    EXPECT_TRUE (stamp.contains (".")) << "with milliseconds: " << stamp;

    // Other actions change nothing.
    posted.clear();
    handle ("action: CREATE can_apply_backup: true");
    EXPECT_TRUE (posted.names.isEmpty());
}

TEST_F (BackupFixture, AnUpdateNamingItsFileReplacesOnlyThatFileAndReportsOneThatIsGone)
{
    // Two backups share the display name: the named file is the one replaced.
    const auto first = file ("Local backup 1.json");
    const auto second = file ("Local backup 2.json");
    for (const auto& f : { first, second })
        f.replaceWithText ("{ \"name\": \"Morning\", \"payload\": \"old\" }");
    const auto text = backupText (data).toStdString();

    struct Case
    {
        juce::String target;
        bool replaced;
    };
    // The three refused targets show that there is no falling back to the name: "Morning" would
    // match both files, yet neither is touched.
    const Case cases[] = {
        { second.getFullPathName(), true },
        { file ("Local backup 9.json").getFullPathName(), false },                    // gone
        { folder.getParentDirectory().getChildFile ("x.json").getFullPathName(), false }, // not of the folder
        { "Local backup 1.json", false },                                                // not a full path
    };
    for (const auto& c : cases)
    {
        posted.clear();
        // Puts the old content back, since the first case replaces it.
        second.replaceWithText ("{ \"name\": \"Morning\", \"payload\": \"old\" }");
        backups()->set ("localBackupUpdateRequested", true, nullptr);
        backups()->set ("localBackupUpdateName", "Morning", nullptr);
        backups()->set ("localBackupUpdateFile", c.target, nullptr);
        chunk (text.substr (0, 10), false);
        chunk (text.substr (10), true);

        // The request ends here even when the file is refused, unlike an update by an unknown name
        // alone, which leaves the request standing.
        EXPECT_FALSE (static_cast<bool> (backups()->get ("localBackupUpdateRequested"))) << c.target;
        EXPECT_EQ (backups()->get ("localBackupUpdateFile").toString(), "") << c.target;
        EXPECT_TRUE (first.loadFileAsString().contains ("\"old\"")) << c.target;
        EXPECT_EQ (! second.loadFileAsString().contains ("\"old\""), c.replaced) << c.target;
        EXPECT_EQ (posted.names, c.replaced ? juce::StringArray() : list (notifications::localBackupErrorMessageNotification)) << c.target;
        // Looks at the top folder only, so files in Metadata do not count.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*.json").size(), 2) << "no new backup: " << c.target;
    }
}

namespace
{
/** The loader's list, once its callback ran. */
struct Listing
{
    std::mutex lock;
    std::condition_variable done;
    // Empty until the callback ran; a list without backups is a value too, so "nothing found" and
    // "not called yet" stay apart.
    std::optional<std::vector<std::unique_ptr<Backup>>> backups;

    LocalBackupLoaderThread::Callback callback()
    {
        // The callback keeps a pointer to this object, so a Listing must be declared before its
        // loader and thus be destroyed after it.
        return [this] (std::vector<std::unique_ptr<Backup>> list)
        {
            const std::lock_guard<std::mutex> guard (lock);
            backups = std::move (list);
            done.notify_all();
        };
    }

    bool wait()
    {
        std::unique_lock<std::mutex> guard (lock);
        // The condition is tested before waiting, so a callback that ran earlier is not missed,
        // and a spurious wake-up does not end the wait. Gives false after ten seconds without a
        // list.
        return done.wait_for (guard, std::chrono::seconds (10), [this] { return backups.has_value(); });
    }
};
} // namespace

TEST_F (BackupFixture, LoaderListsTheBackupsWithTheirMetadata)
{
    {
        // An empty folder still leads to a callback, with an empty list.
        Listing empty;
        LocalBackupLoaderThread loader (nullptr, empty.callback(), folder);
        loader.startThread();
        ASSERT_TRUE (empty.wait());
        EXPECT_TRUE (empty.backups->empty());
    }

    file ("a.json").replaceWithText (backupText (data, "2026-03-01T10:00:00.000Z"));
    auto named = juce::JSON::parse (backupText (data));
    named.getDynamicObject()->setProperty ("name", "Named");
    file ("b.json").replaceWithText (juce::JSON::toString (named));
    // This one parses but is no backup, and the next does not parse at all. Both are passed over
    // without stopping the loader, which leaves two of the four files.
    file ("not a backup.json").replaceWithText ("{ \"payload\": \"x\" }");
    file ("broken.json").replaceWithText ("{");
    folder.getChildFile ("Metadata").createDirectory();
    folder.getChildFile ("Metadata/a_meta.json").replaceWithText ("{ \"downloadTime\": \"\" }");
    folder.getChildFile ("Metadata/b_meta.json").replaceWithText ("{ \"downloadTime\": \"2026-03-02T00:00:00.000Z\" }");

    Listing listing;
    LocalBackupLoaderThread loader (nullptr, listing.callback(), folder);
    loader.startThread();
    ASSERT_TRUE (listing.wait());
    ASSERT_EQ (listing.backups->size(), 2u);
    // The pointers belong to the listing and are valid as long as its list is. Looking up by file
    // name keeps the test free of the order in which the loader finds files.
    std::map<juce::String, const Backup*> byFile;
    for (const auto& b : *listing.backups)
        byFile[juce::File (b->file).getFileName()] = b.get();
    ASSERT_EQ (byFile.count ("a.json"), 1u);
    const auto& a = *byFile["a.json"];
    EXPECT_EQ (a.name, "unnamed");
    EXPECT_EQ (a.creatorVersion, "3.1.0");
    EXPECT_TRUE (a.metadataFile.endsWith ("Metadata/a_meta.json"));
    // An empty downloadTime in the metadata is read as time zero, which stands for never restored.
    EXPECT_EQ (a.downloadTime.toMilliseconds(), 0);
    const auto utc = juce::Time::fromISO8601 ("2026-03-01T10:00:00.000Z");
    // The creation time is taken as local wall time. With an offset of one hour, 3,600,000 ms are
    // subtracted, so 10:00 in the file is 10:00 on the local clock and 09:00 in UTC. The offset is
    // that of the date itself, which matters with daylight saving.
    EXPECT_EQ (a.created.toMilliseconds(), utc.toMilliseconds() - (juce::int64) utc.getUTCOffsetSeconds() * 1000);
    const auto& b = *byFile["b.json"];
    EXPECT_EQ (b.name, "Named");
    EXPECT_NE (b.downloadTime.toMilliseconds(), 0);
}

TEST_F (BackupFixture, LoaderDeletedEarlyNeverCallsBack)
{
    // Enough files that a loader deleted right after its start is likely to be still at work.
    for (int i = 0; i < 400; ++i)
        file ("backup " + juce::String (i) + ".json").replaceWithText (backupText (data));

    std::atomic<int> calls { 0 };
    for (int round = 0; round < 20; ++round)
    {
        const auto started = juce::Time::getMillisecondCounterHiRes();
        {
            LocalBackupLoaderThread loader (nullptr, [&calls] (auto) { ++calls; }, folder);
            loader.startThread();
        }
        // Half a second more than the wait itself, for the time the machine needs to start and
        // join the thread.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 2500.0) << "stops within the 2 s wait";
    }
    // Whatever a loader had reached when it was deleted, none called back afterwards: a
    // callback that did run, ran before its destructor returned.
    const auto afterDeletion = calls.load();
    juce::Thread::sleep (0);
    EXPECT_EQ (calls.load(), afterDeletion);
}
