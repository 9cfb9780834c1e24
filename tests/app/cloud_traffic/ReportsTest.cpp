/*
 * Sends reports from the simulated unit and checks how the program's models, stored credentials
 * and log change, and which messages go back. The static helpers build login and backup frames,
 * and the accessors read the state those frames should alter. Reports are handled asynchronously,
 * so a test sends a frame, waits for a condition that only its handling can bring about, and then
 * checks the rest without waiting. The order of frames within a test matters, as later checks
 * build on the state left by earlier ones.
 */
#include "app/cloud_traffic/CloudTrafficFixture.h"

#include "app/cloud/Environment.h"

namespace malvor::test
{
namespace
{
    struct CloudReports : CloudTrafficFixture
    {
        // Looked up again on each call and dereferenced unchecked, so pathA must name an
        // environment the cloud service knows.
        velmo::malvor::cloud::Environment& environment() { return *velmo::malvor::ServiceProvider::getInstance()->getCloudService()->getEnvironment (pathA); }
        juce::var cloudValue (const char* property) { return mainModel().getSubModel ("cloud")->get (property); }

        static UnitFrame login (pb::MessageAction::Enum action, const std::string& access, const std::string& refresh)
        {
            pb::CloudLoginMessage message;
            message.set_action (action);
            // The token is attached if either string has text. A sign-out with two empty strings
            // therefore has no token at all, while "access-x" with an empty refresh token still
            // carries one, which the sign-in test needs.
            if (! access.empty() || ! refresh.empty())
            {
                auto* token = message.mutable_token();
                token->set_access_token (access);
                token->set_refresh_token (refresh);
                token->set_expires_in (3600);
            }
            return UnitFrame::of (Type::CloudLogin, message);
        }

        // Each field contains the item's index, so a check on an entry also shows which position
        // of the report it came from.
        static UnitFrame backups (int count, pb::CloudBackupErrorCode::Enum code = pb::CloudBackupErrorCode::BACKUP_LISTING_SUCCEDED)
        {
            pb::CloudBackupMessage message;
            message.set_action (pb::MessageAction::UPDATE);
            message.set_error_code (code);
            for (int i = 0; i < count; ++i)
            {
                auto* item = message.add_backups();
                item->set_name ("backup " + std::to_string (i));
                item->set_key ("k" + std::to_string (i));
                item->set_timestamp ("t" + std::to_string (i));
            }
            return UnitFrame::of (Type::CloudBackup, message);
        }

        std::shared_ptr<velmo::mvc::ModelNode> backupEntry (int index)
        {
            auto list = mainModel().getSubModel ("deviceSettings")->getSubModel ("backupsModel");
            // List entries are addressed by a bracketed index, so index 4 becomes the path "[4]".
            return list->findSubModel ("[" + juce::String (index) + "]");
        }
    };

    TEST_F (CloudReports, SignInStoresTheTokensWithoutLoggingThemAndSignOutClearsThem)
    {
        NotificationCounter refreshes (manager, { "tokenRefreshNotification" });
        ASSERT_TRUE (sendAndWait (login (pb::MessageAction::CREATE, "access-1", "refresh-1"), [&] { return static_cast<bool> (cloudValue ("loggedIn")); }));
        const auto tokens = environment().getCredentials().getTokenData();
        EXPECT_EQ (tokens.accessToken, "access-1");
        EXPECT_EQ (tokens.refreshToken, "refresh-1");
        // The unit reports the lifetime in seconds and the program keeps milliseconds: 3600
        // becomes 3600000.
        EXPECT_EQ (tokens.expiresIn, 3600 * 1000);
        EXPECT_EQ (refreshes.count ("tokenRefreshNotification"), 0);

        // An empty refresh token is no sign-in; a new access token while signed in is a refresh.
        unit->send (login (pb::MessageAction::CREATE, "access-x", ""));
        ASSERT_TRUE (sendAndWait (login (pb::MessageAction::CREATE, "access-2", "refresh-2"), [&] { return environment().getCredentials().getAccessToken() == "access-2"; }));
        EXPECT_EQ (refreshes.count ("tokenRefreshNotification"), 1);
        // The shared prefixes match every token used above, including the rejected one, so a
        // single search covers them all.
        EXPECT_EQ (log.linesWith ("access-").size(), 0);
        EXPECT_EQ (log.linesWith ("refresh-").size(), 0);

        ASSERT_TRUE (sendAndWait (login (pb::MessageAction::DELETE, "", ""), [&] { return ! static_cast<bool> (cloudValue ("loggedIn")); }));
        EXPECT_TRUE (environment().getCredentials().getAccessToken().isEmpty());
    }

    TEST_F (CloudReports, SignOutFromTheUnitTurnsTheAccountSettingsBackToSignIn)
    {
        auto browser = mainModel().getSubModel ("deviceSettingsBrowser");
        ASSERT_NE (browser, nullptr);
        EXPECT_EQ ((int) browser->get ("selectedMyAccountScreen"), 0) << "SignIn at first";
        EXPECT_EQ (browser->get ("selectedSettingsSection").toString(), "myAccount");

        // Signing in first is needed for the wait further down: without it loggedIn would already
        // be false and the wait would end before the sign-out was handled.
        ASSERT_TRUE (sendAndWait (login (pb::MessageAction::CREATE, "access-1", "refresh-1"), [&] { return static_cast<bool> (cloudValue ("loggedIn")); }));
        browser->set ("selectedMyAccountScreen", 3); // ViewProfile
        // Makes sure the screen really left 0. Otherwise the final check for 0 would pass even if
        // signing out did nothing.
        ASSERT_EQ ((int) browser->get ("selectedMyAccountScreen"), 3);
        ASSERT_TRUE (sendAndWait (login (pb::MessageAction::DELETE, "", ""), [&] { return ! static_cast<bool> (cloudValue ("loggedIn")); }));
        EXPECT_EQ ((int) browser->get ("selectedMyAccountScreen"), 0);
        // The matching lines are joined into the failure text, so a failed run shows them
        // directly.
        EXPECT_TRUE (log.linesWith ("ENUM PROPERTY").isEmpty()) << log.linesWith ("ENUM PROPERTY").joinIntoString ("\n");
    }

    TEST_F (CloudReports, TheBackupsListFillsFiveEntriesAndCutsALongerOneWithAWarning)
    {
        // Entry 4 is the last of the five, so waiting for it means the list was filled to its end.
        // Items 5 and 6 of the report have no entry to go to.
        ASSERT_TRUE (sendAndWait (backups (7), [&] { return backupEntry (4)->get ("name") == "backup 4"; }));
        EXPECT_EQ (backupEntry (0)->get ("key"), "k0");
        EXPECT_EQ (log.count ("cloud backups list of 7 items cut to 5"), 1);

        // Waits on entry 2 because entries 0 and 1 have the same names in both reports and would
        // satisfy the condition at once. Entries 2 to 4 must fall back to the placeholder texts.
        ASSERT_TRUE (sendAndWait (backups (2), [&] { return backupEntry (2)->get ("name") == "ds-no-backup"; }));
        EXPECT_EQ (backupEntry (1)->get ("name"), "backup 1");
        EXPECT_EQ (backupEntry (1)->get ("downloadTime"), "");
        for (int i = 2; i < 5; ++i)
        {
            EXPECT_EQ (backupEntry (i)->get ("timestamp"), "ds-no-timestamp");
            EXPECT_EQ (backupEntry (i)->get ("key"), "ds-no-key");
        }

        // A failure code leaves the list as it is; a finished download asks the unit for the list.
        const auto reads = mark (Type::CloudBackup);
        unit->send (backups (1, pb::CloudBackupErrorCode::BACKUP_LISTING_FAILED));
        ASSERT_TRUE (sendAndWait (backups (0, pb::CloudBackupErrorCode::BACKUP_DOWNLOAD_SUCCEDED), [&] { return unitReceived (Type::CloudBackup, reads + 1); }));
        // The download report carries no items, yet entry 0 still has its name: such a report
        // triggers a new read and is not itself taken as an empty list.
        EXPECT_EQ (backupEntry (0)->get ("name"), "backup 0");
        const auto read = received<pb::CloudBackupMessage> (Type::CloudBackup, reads).back();
        EXPECT_EQ (read.action(), pb::MessageAction::READ);
        EXPECT_FALSE (read.has_request_id());
    }

    TEST_F (CloudReports, UpdaterReportsAreLoggedWithTheirNames)
    {
        auto updater = mainModel().getSubModel ("updaterModel");
        // The model counts the reports it receives. Comparing with the earlier value keeps the
        // wait independent of where the count starts.
        const auto before = static_cast<int> (updater->get ("updaterStateChangeMessageReceived"));
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterReport (1, 2), [&] { return static_cast<int> (updater->get ("updaterStateChangeMessageReceived")) == before + 1; }));
        EXPECT_EQ (log.count ("UPDATER: received inner state from PM. Value = DOWNLOADING_DATA"), 1);
        EXPECT_EQ (log.count ("UPDATER: received main status from PM. Value = NEW_VERSION_AVAILABLE_TO_DOWNLOAD"), 1);
        EXPECT_EQ (static_cast<int> (updater->get ("updaterStatus")), 1);

        // The third argument adds a command to the report. None of the values 9, 7 and 0 has a
        // name in its place, so each is logged as UNKNOWN instead of being dropped.
        ASSERT_TRUE (sendAndWait (SimulatedCloudFamily::updaterReport (9, 7, 0), [&] { return log.count ("UPDATER: received UPDATER COMMAND from PM. Value = UNKNOWN") == 1; }));
        EXPECT_EQ (log.count ("UPDATER: received inner state from PM. Value = UNKNOWN"), 1);
        EXPECT_EQ (log.count ("UPDATER: received main status from PM. Value = UNKNOWN"), 1);
    }

    TEST_F (CloudReports, UpdaterCommandsGoOutWithoutARequestId)
    {
        auto& updater = *main->getFirmwareUpdaterStateController();
        const auto since = mark (Type::Updater);
        updater.checkForUpdate();
        updater.checkAndDownload();
        updater.install();
        updater.cancelDownload();
        // Waits for all four messages at once; the loop then collects their commands in order of
        // arrival.
        ASSERT_TRUE (unitReceived (Type::Updater, since + 4));
        std::vector<int> commands;
        for (const auto& message : received<pb::UpdaterMessage> (Type::Updater, since))
        {
            EXPECT_FALSE (message.has_request_id());
            EXPECT_EQ (message.action(), pb::MessageAction::UPDATE);
            commands.push_back (message.command());
        }
        // Comparing whole vectors checks the values, their order and their number together. The
        // numbers are what goes over the wire, and cancelDownload sends 4, not 3.
        EXPECT_EQ (commands, (std::vector<int> { 0, 1, 2, 4 }));
    }
} // namespace
} // namespace malvor::test
