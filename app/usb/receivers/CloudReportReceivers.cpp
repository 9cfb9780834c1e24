/*
 * Handles four kinds of reports about the unit's cloud and firmware work: updater state, log
 * correlation id, sign-in and sign-out, and cloud backups. Each handler checks the action, writes
 * the fields present into the main model or a part of it, and posts a notification where other
 * code has to act. The updater and backup models are looked up until found and then kept, while
 * the main model is fetched anew for each message that needs it. Missing models skip their writes
 * without stopping notifications that do not depend on them.
 */
#include "app/usb/receivers/CloudBackupMessageReceiver.h"
#include "app/usb/receivers/CloudLoginMessageReceiver.h"
#include "app/usb/receivers/LogsMessageReceiver.h"
#include "app/usb/receivers/UpdaterMessageReceiver.h"

#include "app/core/NotificationService.h"
#include "app/usb/receivers/SettingsModels.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

namespace
{
    // Uses the service only if it already exists; otherwise the notification is dropped and no
    // service is created.
    void post (const char* name, const juce::var& payload = {})
    {
        if (auto* notifications = NotificationService::getInstanceWithoutCreating())
            notifications->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
    }

    juce::String text (const std::string& bytes) { return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size())); }

    // Used for the log line only, as are stateName and statusName; the handler itself compares the
    // enum values.
    const char* commandName (int command) { return command == 4 ? "CANCEL_DOWNLOAD" : "UNKNOWN"; }

    const char* stateName (int state)
    {
        static const char* const names[] = { "IDLE", "REQUESTING_DATA", "DOWNLOADING_DATA", "UPDATING", "REBOOT", "FAILED" };
        // The range check keeps a number without a name from reading past the table.
        return state >= 0 && state < 6 ? names[state] : "UNKNOWN";
    }

    const char* statusName (int status)
    {
        static const char* const names[] = { "NONE", "NEW_VERSION_AVAILABLE_TO_DOWNLOAD", "NEW_VERSION_DOWNLOADED", "NO_NEW_VERSION_AVAILABLE" };
        return status >= 0 && status < 4 ? names[status] : "UNKNOWN";
    }

    // Strict on type: an unset property, or a number such as 1, counts as false.
    bool isTrue (const mvc::ModelNode& node, const char* property)
    {
        const auto value = node.get (property);
        return value.isBool() && static_cast<bool> (value);
    }

    /** The number of cloud backup entries the model holds. */
    constexpr int backupEntries = 5;
} // namespace

//==============================================================================
int UpdaterMessageReceiver::handleParsedMessage (const pb::UpdaterMessage& message)
{
    if (updater == nullptr)
        updater = settings::subModel (settings::mainModelOr (givenMain), "updaterModel");
    if (message.action() != MessageAction::UPDATE)
        return handled;

    // Comes before the check for a missing updater model, so a cancelled download is announced
    // even when there is no model to write.
    if (message.has_command())
    {
        VELMO_LOG_INFO ("UPDATER: received UPDATER COMMAND from PM. Value = " << commandName (message.command()));
        if (message.command() == pb::UpdaterCommand::CANCEL_DOWNLOAD)
        {
            // Cleared before the notification, so a listener no longer finds the update marked as
            // started by the user.
            if (updater != nullptr)
                updater->set ("firmwareUpdateActionTriggeredByUser", false);
            post ("didCancelFirmwareTransferNotification");
        }
    }
    if (updater == nullptr)
        return handled;

    // From here on a field absent from the message leaves its property as it was.
    if (message.has_changelog())
        updater->set ("changeLog", text (message.changelog()));
    // Line feeds are removed wherever they stand, so "1.2" followed by one is stored as "1.2".
    if (message.has_new_version_id())
        updater->set ("newVersionNumber", text (message.new_version_id()).removeCharacters ("\n"));
    if (message.has_download_progress())
        updater->set ("downloadProgress", static_cast<double> (message.download_progress()));
    if (message.has_installation_progress())
        updater->set ("installationProgress", static_cast<double> (message.installation_progress()));

    // When both arrive they are first written in one transaction, so neither is applied beside the
    // other's old value. The single writes further down then repeat the same values.
    if (message.has_status() && message.has_state())
    {
        mvc::ModelTransaction transaction;
        updater->set ("updaterStatus", static_cast<int> (message.status()), &transaction);
        updater->set ("updaterState", static_cast<int> (message.state()), &transaction);
        transaction.perform();
    }
    if (message.has_state())
    {
        const auto state = static_cast<int> (message.state());
        // Each reported state other than DOWNLOADING_DATA clears this flag, FAILED and IDLE
        // included.
        if (state != pb::UpdaterState::DOWNLOADING_DATA)
            updater->set ("controlBootedWhilePMWasDownloadingUpdate", false);
        VELMO_LOG_WARN ("UPDATER: received inner state from PM. Value = " << stateName (state));
        updater->set ("updaterState", state);
        // The state is already in the model when the reboot is requested. Without
        // "automaticReboot" set to true, REBOOT is just stored.
        if (state == pb::UpdaterState::REBOOT && isTrue (*updater, "automaticReboot"))
        {
            VELMO_LOG_INFO ("UPDATER: received update complete (REBOOT) state from PM. Automatically rebooting.");
            post ("rebootDeviceNotification");
        }
    }
    if (message.has_status())
    {
        const auto status = static_cast<int> (message.status());
        VELMO_LOG_WARN ("UPDATER: received main status from PM. Value = " << statusName (status));
        updater->set ("updaterStatus", status);
    }
    // Counts messages, not fields: one with both status and state adds 1, and so does one that
    // repeats the values already held. An observer can therefore notice a report that changes
    // neither property. The first report gives 1.
    if (message.has_status() || message.has_state())
    {
        const auto count = updater->get ("updaterStateChangeMessageReceived");
        updater->set ("updaterStateChangeMessageReceived", count.isVoid() ? 1 : static_cast<int> (count) + 1);
    }
    return handled;
}

//==============================================================================
int LogsMessageReceiver::handleParsedMessage (const pb::LogsMessage& message)
{
    // A message without an id keeps the earlier one in the model.
    if (message.action() != MessageAction::UPDATE || ! message.has_correlation_id())
        return handled;
    if (auto main = settings::mainModelOr (givenMain))
    {
        mvc::ModelTransaction transaction;
        main->set ("logsCorrelationId", text (message.correlation_id()), &transaction);
        transaction.perform();
    }
    return handled;
}

//==============================================================================
int CloudLoginMessageReceiver::handleParsedMessage (const pb::CloudLoginMessage& message)
{
    if (message.action() == MessageAction::CREATE)
    {
        // A message that yields no login record posts nothing, so listeners of the login
        // notification get a record each time.
        if (auto login = CloudLoginData::fromMessage (message))
            post ("cloudUserLoginNotification", juce::var (login.get()));
    }
    else if (message.action() == MessageAction::DELETE)
    {
        post ("cloudUserLogoutNotification");
    }
    return handled;
}

//==============================================================================
int CloudBackupMessageReceiver::handleParsedMessage (const pb::CloudBackupMessage& message)
{
    auto main = settings::mainModelOr (givenMain);
    if (backups == nullptr)
        backups = settings::subModel (settings::subModel (main, "deviceSettings"), "backupsModel");
    if (message.action() != MessageAction::UPDATE)
        return handled;

    // Independent of the error code below: one message may carry both, and the progress is then
    // handled first.
    if (message.has_installation_progress())
    {
        const auto progress = message.installation_progress();
        VELMO_LOG_WARN ("Installation progress : " << progress);
        mvc::ModelTransaction transaction;
        if (main != nullptr)
            main->set ("backupInstallationProgress", progress, &transaction);
        // True at exactly 100 and false for each other value, so progress from a new installation
        // takes back an earlier refresh request.
        if (backups != nullptr)
            backups->set ("localBackupsNeedsRefresh", progress == 100, &transaction);
        transaction.perform();
        // Posted after perform(), when the refresh flag is already in the model.
        if (progress == 100)
            post ("cloudBackupInstallCompletedNotification");
    }

    // A pure progress report ends here, so its empty backup list does not overwrite the entries.
    if (! message.has_error_code())
        return handled;

    // Lifts the suspension of the application. The caller may pass a transaction to join it with
    // other writes, or null to write it on its own.
    const auto resume = [&] (mvc::ModelTransaction* transaction)
    {
        if (main != nullptr)
            main->set ("applicationSuspended", false, transaction);
    };
    // Goes over all five entries each time, so no backup of an earlier list stays behind. With two
    // backups received, entries 0 and 1 are filled and 2 to 4 get the placeholders; with seven,
    // the last two are dropped and logged.
    const auto rewriteList = [&]
    {
        if (backups == nullptr)
            return;
        if (message.backups_size() > backupEntries)
            VELMO_LOG_WARN ("cloud backups list of " << message.backups_size() << " items cut to " << backupEntries);
        mvc::ModelTransaction transaction;
        // The smaller of the two counts keeps backups(i) inside the message for a short list and
        // inside the model for a long one.
        const auto count = std::min (message.backups_size(), backupEntries);
        for (int i = 0; i < backupEntries; ++i)
        {
            auto entry = settings::itemAt (backups.get(), i);
            if (entry == nullptr)
                continue;
            if (i < count)
            {
                const auto& item = message.backups (i);
                if (item.has_name())
                    entry->set ("name", text (item.name()), &transaction);
                if (item.has_timestamp())
                    entry->set ("timestamp", text (item.timestamp()), &transaction);
                // Emptied when absent, unlike name, timestamp and key, which then keep what the
                // entry held before.
                entry->set ("downloadTime", item.has_download_timestamp() ? text (item.download_timestamp()) : juce::String(), &transaction);
                if (item.has_key())
                    entry->set ("key", text (item.key()), &transaction);
            }
            else
            {
                // These fixed texts mark an entry as unused; code that reads the list has to know
                // them, since the entry itself is never removed.
                entry->set ("name", juce::String ("ds-no-backup"), &transaction);
                entry->set ("timestamp", juce::String ("ds-no-timestamp"), &transaction);
                entry->set ("downloadTime", juce::String(), &transaction);
                entry->set ("key", juce::String ("ds-no-key"), &transaction);
            }
        }
        transaction.perform();
    };

    using E = pb::CloudBackupErrorCode;
    switch (message.error_code())
    {
        // After these four outcomes the list in the message replaces the one in the model, so an
        // empty list turns each entry into a placeholder.
        case E::BACKUP_CREATION_SUCCEDED:
        case E::BACKUP_UPDATE_SUCCEDED:
        case E::BACKUP_RENAME_SUCCEDED:
        case E::BACKUP_LISTING_SUCCEDED:
            resume (nullptr);
            rewriteList();
            break;
        // A finished download asks for the backups to be read and leaves the cloud list alone.
        case E::BACKUP_DOWNLOAD_SUCCEDED:
            resume (nullptr);
            post ("readBackupsNotification");
            break;
        case E::BACKUP_DELETE_SUCCEDED:
            resume (nullptr);
            // Posted before the list is rewritten, so a listener called directly still sees the
            // entries from before the deletion.
            post ("cloudBackupDeletedNotification");
            rewriteList();
            break;
        // Resuming and raising "gridNotVisible" share one transaction, so the two are applied
        // together; the list is not touched.
        case E::GRID_NOT_VISIBLE:
        {
            mvc::ModelTransaction transaction;
            resume (&transaction);
            if (backups != nullptr)
                backups->set ("gridNotVisible", true, &transaction);
            transaction.perform();
            break;
        }
        // Other codes do not lift the suspension and leave the list as it is.
        default:
            break;
    }
    return handled;
}
} // namespace velmo::malvor::usb
