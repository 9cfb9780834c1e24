// The backups page over the simulated unit: a new local backup stored under the next free
// number and listed, an update that replaces the file it names, the installation of a local
// backup (refused when a newer firmware made it, else permission, progress and chunks, the
// installation marked), and the cloud list rebuilt once per reply of the unit.
#include "DeviceSettingsFixture.h"

#include "app/core/Paths.h"
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"

namespace malvor::test
{
namespace
{
using velmo::malvor::common::DeviceSettingsBackupsViewController;
using Type = velmo::malvor::usb::MalvorMessageType;

struct DeviceSettingsBackups : DeviceSettingsProgram
{
    bool openBackups (UnitConnection script = unitOfType (pm))
    {
        if (! openOn ("backups", script))
            return false;
        family.teach (*unit);
        // One program runs every test of the file: each starts from an empty folder.
        folder = velmo::malvor::Paths::getInstance()->getLocalBackupPath();
        folder.createDirectory();
        for (const auto& left : folder.findChildFiles (juce::File::findFiles, true))
            left.deleteFile();
        return backupsPage() != nullptr;
    }

    std::shared_ptr<DeviceSettingsBackupsViewController> backupsPage() const { return page<DeviceSettingsBackupsViewController>(); }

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
        if (listFirst)
            backupsPage()->loadLocalBackups();
        return stepUntil ([&] { return backupsPage()->getEntries (1)->size() == count; }, clock.now - start + 20000.0) >= 0.0;
    }

    const velmo::malvor::common::Backup* localNamed (const juce::String& name) const
    {
        for (const auto& backup : *backupsPage()->getEntries (1))
            if (backup->name == name)
                return backup.get();
        return nullptr;
    }

    velmo::mvc::ModelNode& backupsModel() const { return *backupsPage()->getBackupsModel(); }
    static velmo::mvc::ModelNode& mainModel() { return *getMainStateController()->getMainModel(); }

    SimulatedLibraryFamily family;
    juce::File folder;
};

TEST_F (DeviceSettingsBackups, ANewLocalBackupTakesTheNextFreeNumberAndAnUpdateReplacesTheFileItNames)
{
    ASSERT_TRUE (openBackups());
    const auto first = writeBackup ("Local backup 1.json", "Morning", "3.0.0");
    writeBackup ("Local backup 3.json", "Morning", "3.0.0");
    ASSERT_TRUE (listsLocal (2, true));

    const auto created = sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { EXPECT_TRUE (backupsPage()->requestLocalBackup ("Evening set")); });
    ASSERT_EQ (created.size(), 1u);
    EXPECT_EQ (created[0].action(), pb::MessageAction::CREATE);
    EXPECT_EQ (backupsModel().get ("localBackupName").toString(), "Evening set");
    ASSERT_TRUE (listsLocal (3)) << "listed after the unit's document is stored";
    ASSERT_NE (localNamed ("Evening set"), nullptr);
    EXPECT_EQ (juce::File (localNamed ("Evening set")->file).getFileName(), "Local backup 2.json");
    EXPECT_FALSE ((bool) backupsModel().get ("localBackupsNeedsRefresh"));

    // Two backups share a name: the update replaces the one the user chose.
    const auto third = folder.getChildFile ("Local backup 3.json");
    const auto before = third.loadFileAsString();
    const auto updated = sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { EXPECT_TRUE (backupsPage()->updateLocalBackup (third.getFullPathName())); });
    ASSERT_EQ (updated.size(), 1u);
    EXPECT_EQ (updated[0].action(), pb::MessageAction::CREATE);
    ASSERT_TRUE (settleUntil ([&] { return ! (bool) backupsModel().get ("localBackupUpdateRequested"); }));
    EXPECT_NE (third.loadFileAsString(), before);
    EXPECT_EQ (juce::JSON::parse (third).getProperty ("name", {}).toString(), "Morning");
    EXPECT_EQ (juce::JSON::parse (first).getProperty ("creator_version", {}).toString(), "3.0.0") << "the other one is untouched";
    EXPECT_FALSE (backupsPage()->updateLocalBackup (folder.getChildFile ("unlisted.json").getFullPathName()));
}

TEST_F (DeviceSettingsBackups, InstallRefusesANewerFirmwaresBackupAndSendsAnAllowedOneInChunks)
{
    auto script = unitOfType (pm);
    script.systemVersion = "4.1.0";
    ASSERT_TRUE (openBackups (script));
    ASSERT_TRUE (settleUntil ([&] { return getCurrentMainModelNode ("version")->get ("kiposGitHash").toString() == "4.1.0"; }));
    const auto newer = writeBackup ("Newer.json", "Newer", "4.2.0-rc1");
    const auto allowed = writeBackup ("Allowed.json", "Allowed", "4.1.0-beta", std::string (400000, 'm'));
    ASSERT_TRUE (listsLocal (2, true));

    using Outcome = DeviceSettingsBackupsViewController::InstallOutcome;
    mainModel().set ("localBackupToInstall", juce::String ("untouched"), nullptr);
    mainModel().set ("backupInstallationProgress", 55, nullptr);
    auto outcome = Outcome::requested;
    EXPECT_TRUE (sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { outcome = backupsPage()->installLocalBackup (newer.getFullPathName()); }).empty());
    EXPECT_EQ (outcome, Outcome::tooNew);
    EXPECT_EQ (mainModel().get ("localBackupToInstall").toString(), "untouched");
    EXPECT_EQ ((int) mainModel().get ("backupInstallationProgress"), 55);

    const auto metadata = folder.getChildFile ("Metadata/Allowed_meta.json");
    EXPECT_FALSE (metadata.exists());
    const auto sent = sentOfTypeBy<pb::LocalBackupMessage> (Type::LocalBackup, [&] { outcome = backupsPage()->installLocalBackup (allowed.getFullPathName()); });
    EXPECT_EQ (outcome, Outcome::requested);
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    EXPECT_TRUE (sent[0].can_apply_backup());
    EXPECT_EQ ((int) mainModel().get ("backupInstallationProgress"), 0);

    // The unit permits it: the file goes in chunks of at most 150,000 bytes, and the applied
    // report marks the installation in the metadata made before the request.
    const auto text = allowed.loadFileAsString().toStdString();
    ASSERT_GE (stepUntil ([&] { return family.restoredBackup() == text; }, clock.now - start + 60000.0), 0.0);
    std::vector<pb::LocalBackupMessage> chunks;
    for (const auto& frame : unit->frames())
        if (frame.frame.type == (int) Type::LocalBackup)
            if (const auto m = frame.frame.parsed<pb::LocalBackupMessage>(); m.has_backup_json())
                chunks.push_back (m);
    ASSERT_EQ (chunks.size(), (text.size() + 149999) / 150000);
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        EXPECT_LE (chunks[i].backup_json().size(), 150000u);
        EXPECT_EQ (chunks[i].is_last_chunk(), i + 1 == chunks.size());
    }
    ASSERT_TRUE (settleUntil ([&] { return juce::JSON::parse (metadata).getProperty ("downloadTime", {}).toString().isNotEmpty(); }));
    EXPECT_EQ (mainModel().get ("localBackupToInstall").toString(), "");
}

TEST_F (DeviceSettingsBackups, OneCloudReplyRebuildsTheCloudListOnceAndRequestsNameTheirBackupsKey)
{
    ASSERT_TRUE (openBackups());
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
    stepTo (clock.now - start + 200.0);
    EXPECT_EQ (backupsPage()->getNumCloudListRebuilds(), rebuilds + 1);
    const auto& cloud = *backupsPage()->getEntries (0);
    EXPECT_EQ (cloud[0]->name, "Tour");
    EXPECT_EQ (cloud[1]->key, "key-Studio");
    EXPECT_EQ (DeviceSettingsBackupsViewController::formatBackupTime (cloud[0]->created), "January 10, 2024, 19:40");

    const auto sent = sentOfTypeBy<pb::CloudBackupMessage> (Type::CloudBackup, [&] {
        EXPECT_TRUE (backupsPage()->deleteCloudBackup ("key-Studio"));
        EXPECT_FALSE (backupsPage()->deleteCloudBackup ("key-gone"));
        EXPECT_TRUE (backupsPage()->installCloudBackup ("key-Tour"));
    });
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (sent[0].action(), pb::MessageAction::DELETE);
    ASSERT_EQ (sent[0].backups_size(), 1);
    EXPECT_EQ (sent[0].backups (0).key(), "key-Studio");
    EXPECT_EQ (sent[1].action(), pb::MessageAction::COPY);
    EXPECT_EQ (sent[1].backups (0).key(), "key-Tour");
    EXPECT_EQ ((int) mainModel().get ("backupInstallationProgress"), 0);
}
} // namespace
} // namespace malvor::test
