// The backups page over the simulated unit: a new local backup stored under the next free
// number and listed, an update that replaces the file it names, the installation of a local
// backup (refused when a newer firmware made it, else permission, progress and chunks, the
// installation marked), and the cloud list rebuilt once per reply of the unit.
#include "DeviceSettingsFixture.h"

#include "app/core/Paths.h"
#include "app/ui/layout/BackupBrowser.h"
#include "app/ui/layout/BackupListCell.h"
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"

namespace malvor::test
{
namespace
{
using velmo::malvor::common::DeviceSettingsBackupsViewController;
using Type = velmo::malvor::usb::MalvorMessageType;

// Fixture for the backups page. It joins the simulated unit's answers, held in family, to a real
// folder of backup files on disk. In its helpers and tests list 0 holds the cloud backups and list
// 1 the local ones. openBackups must succeed before any other helper runs, since it sets folder
// and the other helpers dereference the page without checking it.
struct DeviceSettingsBackups : DeviceSettingsProgram
{
    // Gives false when the page does not open or is not of the expected controller type, so each
    // test asserts it before it touches the page. A test that needs a certain firmware passes its
    // own script.
    bool openBackups (UnitConnection script = unitOfType (pm))
    {
        if (! openOn ("backups", script))
            return false;
        // Done after openOn has succeeded, because the unit is dereferenced here.
        family.teach (*unit);
        // One program runs every test of the file: each starts from an empty folder.
        folder = velmo::malvor::Paths::getInstance()->getLocalBackupPath();
        // The folder must exist before backups are written into it. The search below is recursive,
        // so files in the Metadata subfolder go too: a leftover Allowed_meta.json would break the
        // install test, which expects that file to be absent at first.
        folder.createDirectory();
        for (const auto& left : folder.findChildFiles (juce::File::findFiles, true))
            left.deleteFile();
        return backupsPage() != nullptr;
    }

    // Looks the page up afresh on each call and casts it. The result is null when the page is
    // missing or of another type, which openBackups turns into a failed start.
    std::shared_ptr<DeviceSettingsBackupsViewController> backupsPage() const { return page<DeviceSettingsBackupsViewController>(); }

    // Takes a complete backup document from the simulated family and overrides just the name and
    // the creator version, so the file has the shape the page reads. An existing file of that name
    // is overwritten. The file name and the backup's name are independent: two files may both be
    // called "Morning".
    juce::File writeBackup (const juce::String& fileName, const juce::String& name, const juce::String& creator, const std::string& data = "the unit's whole state, long enough")
    {
        auto object = juce::JSON::parse (juce::String::fromUTF8 (SimulatedLibraryFamily::backupDocument (data).c_str()));
        object.getDynamicObject()->setProperty ("name", name);
        object.getDynamicObject()->setProperty ("creator_version", creator);
        auto file = folder.getChildFile (fileName);
        file.replaceWithText (juce::JSON::toString (object));
        return file;
    }

    /** Until the page lists that many local backups (listing the folder first, when asked). */
    bool listsLocal (size_t count, bool listFirst = false)
    {
        // Without listFirst nothing here prompts the page, so the wait succeeds only if the page
        // lists the folder by itself, as it must after storing a new backup.
        if (listFirst)
            backupsPage()->loadLocalBackups();
        // The deadline counts from start, not from now: with 1500 already elapsed it is 21500. A
        // negative result means the count was not reached in time.
        return stepUntil ([&] { return backupsPage()->getEntries (1)->size() == count; }, clock.now - start + 20000.0) >= 0.0;
    }

    // Returns the first match, so it is only useful for a name that one file has. The pointer
    // belongs to the page's entry list and must not be kept across a relisting.
    const velmo::malvor::common::Backup* localNamed (const juce::String& name) const
    {
        for (const auto& backup : *backupsPage()->getEntries (1))
            if (backup->name == name)
                return backup.get();
        return nullptr;
    }

    /** The row of the list (-1: its heading) as the browser shows it. */
    velmo::malvor::common::layout::BackupListCell* rowOf (size_t list, juce::int64 row) const
    {
        // Each step may yield null while the page is still building its rows. Callers that poll
        // depend on getting null then instead of a crash.
        auto* browser = backupsPage()->getBackupBrowser();
        auto* shown = browser != nullptr ? browser->getList().getList (list) : nullptr;
        if (shown == nullptr)
            return nullptr;
        // The sign is tested before the cast to size_t, as -1 would otherwise become a huge row
        // index. The dynamic cast gives null for an absent cell or one of another type.
        return dynamic_cast<velmo::malvor::common::layout::BackupListCell*> (row < 0 ? shown->getHeader() : shown->getCell ((size_t) row));
    }

    // Finds a named component in the layout tree of one row. Null covers a missing row, a missing
    // name and a component of another type, so tests poll for non-null before they dereference.
    // Row -1 reaches the heading's parts.
    template <typename Widget = juce::Component>
    std::shared_ptr<Widget> partOf (size_t list, juce::int64 row, const char* name) const
    {
        auto* cell = rowOf (list, row);
        auto* tree = cell != nullptr ? cell->getLayoutTree() : nullptr;
        return tree != nullptr ? std::dynamic_pointer_cast<Widget> (tree->findComponent (name)) : nullptr;
    }

    /** The heading's text, its runs joined. */
    juce::String headingOf (size_t list) const
    {
        // Stays empty while the heading is not there. A heading with a count reads "CLOUD BACKUPS
        // 2/5", with two spaces, once its runs are joined.
        juce::String text;
        if (auto label = partOf<velmo::layout::MultiTextLabel> (list, -1, "headerText"))
            for (const auto& item : label->getTextItems())
                text << item.text;
        return text;
    }

    /** The unit reports the user signed in, and lists its cloud backups. */
    void unitSignsInWith (std::initializer_list<const char*> names)
    {
        // The login goes out before the list, so the program learns of the user first and then
        // receives the backups. Both are messages from the unit, sent without a request from the
        // program.
        pb::CloudLoginMessage login;
        login.set_action (pb::MessageAction::CREATE);
        login.set_username ("ana@example.test");
        login.mutable_token()->set_access_token ("access-token");
        login.mutable_token()->set_refresh_token ("refresh-token");
        login.mutable_token()->set_expires_in (3600);
        unit->send (UnitFrame::of (Type::CloudLogin, login));
        pb::CloudBackupMessage reply;
        reply.set_action (pb::MessageAction::UPDATE);
        reply.set_error_code (pb::CloudBackupErrorCode::BACKUP_LISTING_SUCCEDED);
        for (const auto* name : names)
        {
            auto* item = reply.add_backups();
            item->set_name (name);
            // Keys derive from names, so a test can tell which backup a request means: "Home" has
            // the key "key-Home".
            item->set_key (std::string ("key-") + name);
            item->set_timestamp ("2024-01-10T19:40:20");
        }
        unit->send (UnitFrame::of (Type::CloudBackup, reply));
    }

    // Keeps the messages of one action in the order they were sent. Tests use it where the unit's
    // replies may cause further requests of the same message type.
    static std::vector<pb::CloudBackupMessage> withAction (const std::vector<pb::CloudBackupMessage>& sent, pb::MessageAction::Enum action)
    {
        std::vector<pb::CloudBackupMessage> kept;
        std::copy_if (sent.begin(), sent.end(), std::back_inserter (kept), [action] (const auto& m) { return m.action() == action; });
        return kept;
    }

    /** The dialog shown over the window under that name, when its view is up. */
    std::shared_ptr<velmo::mvc::ViewController> dialog() const
    {
        // A controller whose view is not attached counts as no dialog. Waiting for null therefore
        // means the window has gone from the screen, even if its node is still among the root's
        // children.
        auto found = program.getRoot()->findChild ("modalView");
        return found != nullptr && found->isViewAttached() ? found : nullptr;
    }

    // The page's own state, where the tests read the flags and names of pending requests.
    // Installation state lies in the main model instead, which mainModel returns.
    velmo::mvc::ModelNode& backupsModel() const { return *backupsPage()->getBackupsModel(); }
    static velmo::mvc::ModelNode& mainModel() { return *getMainStateController()->getMainModel(); }

    // Answers for the unit and keeps the backup that was restored to it, which the install test
    // compares with the file.
    SimulatedLibraryFamily family;
    // The program's local backup folder, unset until openBackups assigns it.
    juce::File folder;
};

TEST_F (DeviceSettingsBackups, ANewLocalBackupTakesTheNextFreeNumberAndAnUpdateReplacesTheFileItNames)
{
    ASSERT_TRUE (openBackups());
    const auto first = writeBackup ("Local backup 1.json", "Morning", "3.0.0");
    // Numbers 1 and 3 are taken, so the next free number is the gap at 2, not 4.
    writeBackup ("Local backup 3.json", "Morning", "3.0.0");
    ASSERT_TRUE (listsLocal (2, true));

    // The request is made inside the lambda, and sentOfTypeBy returns the messages of that type
    // which it caused.
    const auto created = sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { EXPECT_TRUE (backupsPage()->requestLocalBackup ("Evening set")); });
    ASSERT_EQ (created.size(), 1u);
    EXPECT_EQ (created[0].action(), pb::MessageAction::CREATE);
    EXPECT_EQ (backupsModel().get ("localBackupName").toString(), "Evening set");
    ASSERT_TRUE (listsLocal (3)) << "listed after the unit's document is stored";
    ASSERT_NE (localNamed ("Evening set"), nullptr);
    EXPECT_EQ (juce::File (localNamed ("Evening set")->file).getFileName(), "Local backup 2.json");
    // The refresh flag must be down again once the new file is listed.
    EXPECT_FALSE ((bool) backupsModel().get ("localBackupsNeedsRefresh"));

    // Two backups share a name: the update replaces the one the user chose.
    const auto third = folder.getChildFile ("Local backup 3.json");
    const auto before = third.loadFileAsString();
    // The backup is named by its full path, because "Morning" alone would fit both files.
    const auto updated = sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { EXPECT_TRUE (backupsPage()->updateLocalBackup (third.getFullPathName())); });
    ASSERT_EQ (updated.size(), 1u);
    EXPECT_EQ (updated[0].action(), pb::MessageAction::CREATE);
    // The fall of this flag shows that the unit's document has arrived and been written. Reading
    // the file earlier could still give the old contents.
    ASSERT_TRUE (settleUntil ([&] { return ! (bool) backupsModel().get ("localBackupUpdateRequested"); }));
    EXPECT_NE (third.loadFileAsString(), before);
    // The contents are new but the name is kept: an update must not rename the backup.
    EXPECT_EQ (juce::JSON::parse (third).getProperty ("name", {}).toString(), "Morning");
    EXPECT_EQ (juce::JSON::parse (first).getProperty ("creator_version", {}).toString(), "3.0.0") << "the other one is untouched";
    // A path that is not in the page's list is refused, so no file is created through an update.
    EXPECT_FALSE (backupsPage()->updateLocalBackup (folder.getChildFile ("unlisted.json").getFullPathName()));
}

TEST_F (DeviceSettingsBackups, InstallRefusesANewerFirmwaresBackupAndSendsAnAllowedOneInChunks)
{
    auto script = unitOfType (pm);
    script.systemVersion = "4.1.0";
    ASSERT_TRUE (openBackups (script));
    // The unit's version must be in the model before any install is tried, as the tests below
    // depend on how it compares with each backup's creator version.
    ASSERT_TRUE (settleUntil ([&] { return getCurrentMainModelNode ("version")->get ("kiposGitHash").toString() == "4.1.0"; }));
    // 4.2.0 is above the unit's 4.1.0 even as a release candidate, so this one is refused.
    // 4.1.0-beta has the same three numbers as the unit and is allowed.
    const auto newer = writeBackup ("Newer.json", "Newer", "4.2.0-rc1");
    // The large data makes the file exceed one chunk, so the splitting is really exercised.
    const auto allowed = writeBackup ("Allowed.json", "Allowed", "4.1.0-beta", std::string (400000, 'm'));
    ASSERT_TRUE (listsLocal (2, true));

    using Outcome = DeviceSettingsBackupsViewController::InstallOutcome;
    // Marker values: a refused install must leave both as they are, which could not be seen if
    // they held their usual defaults.
    mainModel().set ("localBackupToInstall", juce::String ("untouched"), nullptr);
    mainModel().set ("backupInstallationProgress", 55, nullptr);
    // Starts as the opposite of the expected result, so tooNew can only come from the call.
    auto outcome = Outcome::requested;
    EXPECT_TRUE (sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { outcome = backupsPage()->installLocalBackup (newer.getFullPathName()); }).empty());
    EXPECT_EQ (outcome, Outcome::tooNew);
    EXPECT_EQ (mainModel().get ("localBackupToInstall").toString(), "untouched");
    EXPECT_EQ ((int) mainModel().get ("backupInstallationProgress"), 55);

    // The metadata file takes the backup's file name without its extension: Allowed.json gives
    // Metadata/Allowed_meta.json.
    const auto metadata = folder.getChildFile ("Metadata/Allowed_meta.json");
    EXPECT_FALSE (metadata.exists());
    const auto sent = sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { outcome = backupsPage()->installLocalBackup (allowed.getFullPathName()); });
    EXPECT_EQ (outcome, Outcome::requested);
    ASSERT_FALSE (sent.empty());
    // The first message asks whether the backup may be applied. The contents follow only after the
    // unit has agreed.
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    EXPECT_TRUE (sent[0].can_apply_backup());
    // The marker 55 is replaced by 0: an accepted request resets the progress, where the refused
    // one left it alone.
    EXPECT_EQ ((int) mainModel().get ("backupInstallationProgress"), 0);

    // The unit permits it: the file goes in chunks of at most 150,000 bytes, and the applied
    // report marks the installation in the metadata made before the request.
    const auto text = allowed.loadFileAsString().toStdString();
    ASSERT_GE (stepUntil ([&] { return family.restoredBackup() == text; }, clock.now - start + 60000.0), 0.0);
    std::vector<pb::LocalBackupMessage> chunks;
    // Goes through the frames the unit has recorded. The permission request has the same message
    // type but no backup_json, so that field tells the chunks apart.
    for (const auto& frame : unit->frames())
        if (frame.frame.type == (int) Type::LocalBackup)
            if (const auto m = frame.frame.parsed<pb::LocalBackupMessage>(); m.has_backup_json())
                chunks.push_back (m);
    // Rounds the division up: 400,100 bytes need 3 chunks, while exactly 300,000 need 2 and no
    // empty third.
    ASSERT_EQ (chunks.size(), (text.size() + 149999) / 150000);
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        EXPECT_LE (chunks[i].backup_json().size(), 150000u);
        // The last chunk, and no earlier one, carries the end mark. With three chunks that is
        // index 2.
        EXPECT_EQ (chunks[i].is_last_chunk(), i + 1 == chunks.size());
    }
    // The download time is filled in when the unit reports the backup applied, so this waits for
    // the end of the whole exchange. The pending path must be empty by then.
    ASSERT_TRUE (settleUntil ([&] { return juce::JSON::parse (metadata).getProperty ("downloadTime", {}).toString().isNotEmpty(); }));
    EXPECT_EQ (mainModel().get ("localBackupToInstall").toString(), "");
}

TEST_F (DeviceSettingsBackups, OneCloudReplyRebuildsTheCloudListOnceAndRequestsNameTheirBackupsKey)
{
    ASSERT_TRUE (openBackups());
    // Opening the page may already have rebuilt the list, so the test compares with this count and
    // not with zero.
    const auto rebuilds = backupsPage()->getNumCloudListRebuilds();

    pb::CloudBackupMessage reply;
    reply.set_action (pb::MessageAction::UPDATE);
    reply.set_error_code (pb::CloudBackupErrorCode::BACKUP_LISTING_SUCCEDED);
    for (const auto* name : { "Tour", "Studio" })
    {
        auto* item = reply.add_backups();
        item->set_name (name);
        item->set_key (std::string ("key-") + name);
        item->set_timestamp ("2024-01-10T19:40:20");
    }
    unit->send (UnitFrame::of (Type::CloudBackup, reply));
    ASSERT_TRUE (settleUntil ([&] { return backupsPage()->getEntries (0)->size() == 2; }));
    // Runs on for a while after the list is complete, so that a late second rebuild would be
    // counted too.
    stepTo (clock.now - start + 200.0);
    EXPECT_EQ (backupsPage()->getNumCloudListRebuilds(), rebuilds + 1);
    const auto& cloud = *backupsPage()->getEntries (0);
    EXPECT_EQ (cloud[0]->name, "Tour");
    EXPECT_EQ (cloud[1]->key, "key-Studio");
    // The seconds are dropped: 19:40:20 is shown as 19:40.
    EXPECT_EQ (DeviceSettingsBackupsViewController::formatBackupTime (cloud[0]->created), "January 10, 2024, 19:40");

    // Three requests in a row, of which the middle one names an unknown key. It must return false
    // and send nothing, so the second message seen is the COPY and not another DELETE.
    const auto sent = sentOfTypeBy<pb::CloudBackupMessage> (Type::CloudBackup, [&] {
        EXPECT_TRUE (backupsPage()->deleteCloudBackup ("key-Studio"));
        EXPECT_FALSE (backupsPage()->deleteCloudBackup ("key-gone"));
        EXPECT_TRUE (backupsPage()->installCloudBackup ("key-Tour"));
    });
    // At least two, as the unit's answers may lead to further cloud messages. The two requests
    // come first in any case.
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (sent[0].action(), pb::MessageAction::DELETE);
    ASSERT_EQ (sent[0].backups_size(), 1);
    EXPECT_EQ (sent[0].backups (0).key(), "key-Studio");
    EXPECT_EQ (sent[1].action(), pb::MessageAction::COPY);
    EXPECT_EQ (sent[1].backups (0).key(), "key-Tour");
    EXPECT_EQ ((int) mainModel().get ("backupInstallationProgress"), 0);
}
TEST_F (DeviceSettingsBackups, ThePageShowsTheWarningsThenTwoCloudAndTwoLocalBackupsInTheirRows)
{
    ASSERT_TRUE (openBackups());
    writeBackup ("Local backup 1.json", "Rehearsal", "3.0.0");
    const auto installed = writeBackup ("Local backup 2.json", "Studio night", "3.0.0");
    // The subfolder is created first, since writing a file does not create its parent folder.
    folder.getChildFile ("Metadata").createDirectory();
    // Matched to "Local backup 2.json" by file name. Its downloadTime is what gives that row an
    // installation date, while the other row has none.
    folder.getChildFile ("Metadata/Local backup 2_meta.json").replaceWithText (R"({"id": "", "downloadTime": "2024-02-01T08:15:00"})");
    ASSERT_TRUE (listsLocal (2, true));

    // Offline: the warning row keeps its heading, the cloud heading no count.
    ASSERT_TRUE (goOnline (false));
    // While there is a warning it takes row 0 of the cloud list. It is taller than a backup row,
    // 75 against 56.
    ASSERT_TRUE (settleUntil ([&] { return partOf (0, 0, "warningHeader") != nullptr; }));
    EXPECT_EQ (rowOf (0, 0)->getHeight(), 75);
    EXPECT_EQ (partOf<velmo::layout::TextLabel> (0, 0, "warningHeader")->getText(), "No internet connection detected");
    EXPECT_EQ (headingOf (0), "CLOUD BACKUPS");
    EXPECT_EQ (headingOf (1), "LOCAL BACKUPS");

    // Online but signed out: the warning names the unit.
    ASSERT_TRUE (goOnline (true));
    // The header may be absent while the row is rebuilt after going online, so null has to count
    // as not ready yet.
    ASSERT_TRUE (settleUntil ([&] {
        auto header = partOf<velmo::layout::TextLabel> (0, 0, "warningHeader");
        return header != nullptr && header->getText() == "Link Pentar Malvor with your Brantel account";
    }));
    EXPECT_EQ (headingOf (0), "CLOUD BACKUPS");

    // Signed in with two cloud backups: the count, two rows and "Create new".
    unitSignsInWith ({ "Tour", "Home" });
    // With two backups in rows 0 and 1, the "Create new" button sits in row 2. Waiting for both
    // the count and the button ensures that heading and rows are up to date.
    ASSERT_TRUE (settleUntil ([&] { return headingOf (0) == "CLOUD BACKUPS  2/5" && partOf (0, 2, "newCloudBackupButton") != nullptr; }));
    stepTo (clock.now - start + 300.0);
    // Takes the pointer off the page, so no button is in its hover state when the picture is
    // taken.
    pointAt (nullptr);

    auto& page = *backupsPage();
    auto* browser = page.getBackupBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getWidth(), 548);
    for (const auto list : { 0, 1 })
    {
        EXPECT_EQ (rowOf ((size_t) list, -1)->getWidth(), 548);
        EXPECT_EQ (rowOf ((size_t) list, -1)->getHeight(), 50);
        // Three rows in each list: two backups and a closing row, which creates a cloud backup or
        // imports a local one.
        for (juce::int64 row = 0; row < 3; ++row)
        {
            ASSERT_NE (rowOf ((size_t) list, row), nullptr) << list << " " << row;
            EXPECT_EQ (rowOf ((size_t) list, row)->getBounds().getWidth(), 548);
            EXPECT_EQ (rowOf ((size_t) list, row)->getHeight(), 56);
        }
    }
    EXPECT_EQ (partOf<velmo::layout::TextLabel> (0, 0, "titleLabel")->getText(), "Tour");
    EXPECT_EQ (partOf<velmo::layout::TextLabel> (0, 0, "dateLabel")->getText(), "January 10, 2024, 19:40");
    EXPECT_FALSE (partOf (0, 0, "searchFolderButton")->isVisible()) << "cloud rows reveal nothing";
    EXPECT_TRUE (partOf (1, 0, "searchFolderButton")->isVisible());
    EXPECT_EQ (partOf (1, 0, "listIcon")->getBounds().getWidth(), 14);
    const auto studio = juce::File (installed).getFullPathName();
    // The order of the local files is not assumed. The row is found by path, and with two backups
    // the other one is 1 - studioRow.
    const juce::int64 studioRow = (*page.getEntries (1))[0]->file == studio ? 0 : 1;
    EXPECT_TRUE (partOf (1, studioRow, "installationDateLabel")->isVisible());
    // The day keeps its leading zero: 2024-02-01T08:15:00 becomes "February 01, 2024, 08:15".
    EXPECT_EQ (partOf<velmo::layout::TextLabel> (1, studioRow, "installationDateLabel")->getText(), "February 01, 2024, 08:15");
    EXPECT_FALSE (partOf (1, 1 - studioRow, "lastLoadedIcon")->isVisible());
    EXPECT_NE (partOf (1, 2, "importButton"), nullptr);

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "deviceSettingsBackups.png");
    // A component's bounds are relative to its parent, so they are converted to window coordinates
    // before they are used to crop or sample the picture.
    const auto inWindow = [&] (juce::Component& c) { return program.getWindow()->getLocalArea (c.getParentComponent(), c.getBounds()); };
    const auto bright = [] (juce::Colour c) { return c.getBrightness() > 0.75f; };
    // The headings' white, the names' light grey, each row's separator in N40 and the pictures.
    EXPECT_FALSE (areaWhere (picture.getClippedImage (inWindow (*partOf (0, -1, "headerText"))), bright).isEmpty());
    EXPECT_FALSE (areaWhere (picture.getClippedImage (inWindow (*partOf (1, 1, "titleLabel"))), bright).isEmpty());
    const auto separator = inWindow (*partOf (0, 0, "bottomSeparator"));
    // Samples the middle of the separator's top edge, and prints the colour found if it does not
    // match.
    EXPECT_TRUE (isColourNear (picture.getPixelAt (separator.getCentreX(), separator.getY()), 0xff2e2e2e))
        << picture.getPixelAt (separator.getCentreX(), separator.getY()).toString();
    EXPECT_FALSE (areaWhere (picture.getClippedImage (inWindow (*partOf (1, 0, "listIcon"))), bright).isEmpty());
    EXPECT_FALSE (areaWhere (picture.getClippedImage (inWindow (*partOf (0, 0, "listIcon"))), bright).isEmpty());
    // The wide tolerance of 40 admits the blended pixels at the edges of the icon.
    EXPECT_FALSE (areaWhere (picture.getClippedImage (inWindow (*partOf (0, 0, "deleteButton"))), [] (juce::Colour c) {
                      return isColourNear (c, 0xff959595, 40);
                  }).isEmpty());
}

TEST_F (DeviceSettingsBackups, TheRowsButtonsOpenTheirWindowsWhichActOnTheirBackupOnce)
{
    ASSERT_TRUE (openBackups());
    ASSERT_TRUE (goOnline (true));
    unitSignsInWith ({ "Tour", "Home" });
    ASSERT_TRUE (settleUntil ([&] { return partOf (0, 1, "deleteButton") != nullptr && partOf (0, 2, "newCloudBackupButton") != nullptr; }));
    stepTo (clock.now - start + 200.0);

    // Delete of the second cloud backup: its name in the question, two presses send one DELETE.
    click (*partOf (0, 1, "deleteButton"));
    ASSERT_TRUE (settleUntil ([&] { return dialog() != nullptr; }));
    auto shown = dialog();
    EXPECT_EQ (textOf (*shown, "titleLabel1"), "Are you sure you want to delete Backup");
    EXPECT_EQ (textOf (*shown, "titleLabel2"), "'Home'");
    // The shared pointer keeps the button alive for the second press, even if the first one closes
    // the dialog.
    auto yes = widgetOf<juce::Button> (*shown, "deleteButton");
    const auto sent = sentOfTypeBy<pb::CloudBackupMessage> (Type::CloudBackup, [&] {
        yes->triggerClick();
        yes->triggerClick();
        // triggerClick only posts the click. The queue is drained inside the lambda so that the
        // messages the clicks cause are still captured.
        drainMessageQueue();
    });
    // The unit's answer may bring the program's READ of the list too.
    const auto deletions = withAction (sent, pb::MessageAction::DELETE);
    ASSERT_EQ (deletions.size(), 1u);
    ASSERT_EQ (deletions[0].backups_size(), 1);
    EXPECT_EQ (deletions[0].backups (0).key(), "key-Home");
    // The old dialog must be gone before the next one opens, or dialog() could return the wrong
    // window.
    ASSERT_TRUE (settleUntil ([&] { return dialog() == nullptr; }));

    // The cloud "Create new" row: its icon follows the pointer, a press opens the create window.
    auto create = partOf<juce::Component> (0, 2, "newCloudBackupButton");
    pointAt (create.get());
    auto icon = partOf<velmo::layout::DrawableImage> (0, 2, "newCloudIconButton");
    ASSERT_NE (icon, nullptr);
    const auto over = icon->getDrawable();
    EXPECT_NE (over, nullptr);
    click (*create);
    ASSERT_TRUE (settleUntil ([&] { return dialog() != nullptr; }));
    shown = dialog();
    EXPECT_EQ (page<velmo::mvc::ViewController>() != nullptr, true);
    EXPECT_EQ (backupsPage()->getModalDialog(), shown);
    EXPECT_EQ (textOf (*shown, "titleLabel"), "Create new backup");
    EXPECT_EQ (textOf (*shown, "renameButton"), "Create");
    auto editor = widgetOf<juce::TextEditor> (*shown, "nameEditor");
    ASSERT_NE (editor, nullptr);
    EXPECT_FALSE (widgetOf<juce::Button> (*shown, "renameButton")->isEnabled()) << "no name yet";
    // The second argument asks for a change notification, which is what updates the button. It may
    // arrive later, hence the steps before the check.
    editor->setText ("   ", true);
    stepTo (clock.now - start + 30.0);
    EXPECT_FALSE (widgetOf<juce::Button> (*shown, "renameButton")->isEnabled()) << "spaces are no name";
    // The name sent is cleaned: outer spaces are cut and inner runs reduced to one, so "  Winter
    // tour " becomes "Winter tour".
    editor->setText ("  Winter   tour ", true);
    stepTo (clock.now - start + 30.0);
    ASSERT_TRUE (widgetOf<juce::Button> (*shown, "renameButton")->isEnabled());
    const auto created = sentOfTypeBy<pb::CloudBackupMessage> (Type::CloudBackup, [&] {
        widgetOf<juce::Button> (*shown, "renameButton")->triggerClick();
        drainMessageQueue();
    });
    const auto creations = withAction (created, pb::MessageAction::CREATE);
    ASSERT_EQ (creations.size(), 1u);
    ASSERT_EQ (creations[0].backups_size(), 1);
    EXPECT_EQ (creations[0].backups (0).name(), "Winter tour");
    ASSERT_TRUE (settleUntil ([&] { return dialog() == nullptr; }));
    // The page must let go of the closed dialog too, besides it leaving the window.
    EXPECT_EQ (backupsPage()->getModalDialog(), nullptr);
}

TEST_F (DeviceSettingsBackups, InstallingANewerFirmwaresBackupFromItsRowSaysDownloadFailedAndSendsNothing)
{
    auto script = unitOfType (pm);
    script.systemVersion = "2.1.9";
    ASSERT_TRUE (openBackups (script));
    ASSERT_TRUE (settleUntil ([&] { return getCurrentMainModelNode ("version")->get ("kiposGitHash").toString() == "2.1.9"; }));
    // 2.2.0 is newer than 2.1.9 because the second number decides before the third, so the 9 does
    // not help.
    writeBackup ("Newer.json", "Newer", "2.2.0-rc1");
    ASSERT_TRUE (listsLocal (1, true));
    ASSERT_TRUE (settleUntil ([&] { return partOf (1, 0, "loadButton") != nullptr; }));
    stepTo (clock.now - start + 200.0);

    click (*partOf (1, 0, "loadButton"));
    ASSERT_TRUE (settleUntil ([&] { return dialog() != nullptr; }));
    auto shown = dialog();
    EXPECT_EQ (textOf (*shown, "titleLabel"), "Backup ready to install");
    EXPECT_EQ (textOf (*shown, "infoLabel"), "This will replace the current Pentar Malvor files with files backed up on "
                                                 + DeviceSettingsBackupsViewController::formatDialogTime ((*backupsPage()->getEntries (1))[0]->created));
    // The first window opens even for a backup that is too new. The refusal comes on confirming,
    // and no message may reach the unit.
    EXPECT_TRUE (sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] {
                     widgetOf<juce::Button> (*shown, "confirmButton")->triggerClick();
                     drainMessageQueue();
                 }).empty());
    // Both windows are found under the same name, so the title tells the failure from the
    // question. The dialog is then fetched again, as it may be a different controller.
    ASSERT_TRUE (settleUntil ([&] { return dialog() != nullptr && textOf (*dialog(), "titleLabel") == "Download Failed"; }));
    shown = dialog();
    EXPECT_EQ (textOf (*shown, "infoLabel"), "This backup was created using a newer firmware version. Please update your device to the latest Brisko "
                                             "version before attempting to restore this backup.");
    EXPECT_EQ (textOf (*shown, "confirmButton"), "OK");
    // The failure leaves nothing to choose, so OK is the only button shown.
    EXPECT_FALSE (isShown (*shown, "cancelButton"));
    EXPECT_FALSE (isShown (*shown, "areYouSureLabel"));
    widgetOf<juce::Button> (*shown, "confirmButton")->triggerClick();
    ASSERT_TRUE (settleUntil ([&] { return dialog() == nullptr; }));
}

TEST_F (DeviceSettingsBackups, DeletingTheFileOfAnOpenRenameWindowClosesIt)
{
    ASSERT_TRUE (openBackups());
    const auto file = writeBackup ("Local backup 1.json", "Rehearsal", "3.0.0");
    ASSERT_TRUE (listsLocal (1, true));
    ASSERT_TRUE (settleUntil ([&] { return partOf (1, 0, "editButton") != nullptr; }));
    stepTo (clock.now - start + 200.0);
    click (*partOf (1, 0, "editButton"));
    ASSERT_TRUE (settleUntil ([&] { return dialog() != nullptr; }));
    // The editor opens with the backup's present name, which also shows that the window belongs to
    // the clicked row.
    EXPECT_EQ (widgetOf<juce::TextEditor> (*dialog(), "nameEditor")->getText(), "Rehearsal");
    EXPECT_EQ (textOf (*dialog(), "titleLabel"), "Rename Backup");
    // The file is removed behind the page's back and nothing asks for a new listing. The page has
    // to notice the loss itself, which is why the wait below gets a long deadline.
    ASSERT_TRUE (file.deleteFile());
    ASSERT_GE (stepUntil ([&] { return dialog() == nullptr; }, clock.now - start + 20000.0), 0.0);
    EXPECT_EQ (backupsPage()->getModalDialog(), nullptr);
}
TEST_F (DeviceSettingsBackups, TheUnitOutOfGridViewShowsTheErrorWhoseOkAsksForTheListAgain)
{
    ASSERT_TRUE (openBackups());
    pb::CloudBackupMessage refusal;
    refusal.set_action (pb::MessageAction::UPDATE);
    // An error code in place of a list: the reply carries no backups, and the page must show the
    // error instead of treating it as a listing.
    refusal.set_error_code (pb::CloudBackupErrorCode::GRID_NOT_VISIBLE);
    unit->send (UnitFrame::of (Type::CloudBackup, refusal));
    ASSERT_TRUE (settleUntil ([&] { return dialog() != nullptr && textOf (*dialog(), "titleLabel") == "Error"; }));
    auto shown = dialog();
    // This window is kept apart from the one getModalDialog returns, so the test checks
    // getErrorDialog both here and after closing.
    EXPECT_EQ (backupsPage()->getErrorDialog(), shown);
    EXPECT_EQ (textOf (*shown, "infoLabel"),
               "Your Pentar Malvor must be in Grid View to complete this operation. Please return to Grid View and try again.");
    EXPECT_EQ (textOf (*shown, "confirmButton"), "Ok");
    EXPECT_FALSE (isShown (*shown, "cancelButton"));
    EXPECT_FALSE (isShown (*shown, "areYouSureLabel"));

    // OK does more than close the window: it clears the gridNotVisible flag and sends a new READ.
    // Other cloud messages may be among those sent, so only READ is looked for.
    const auto sent = sentOfTypeBy<pb::CloudBackupMessage> (Type::CloudBackup, [&] {
        click (*componentOf (*shown, "confirmButton"));
        drainMessageQueue();
    });
    EXPECT_FALSE (withAction (sent, pb::MessageAction::READ).empty()) << "the list asked for again";
    EXPECT_FALSE ((bool) backupsModel().get ("gridNotVisible"));
    ASSERT_TRUE (settleUntil ([&] { return dialog() == nullptr; }));
    EXPECT_EQ (backupsPage()->getErrorDialog(), nullptr);
}
} // namespace
} // namespace malvor::test
