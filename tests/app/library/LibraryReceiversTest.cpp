// The library receivers: what each received message posts and writes.
#include "LibraryFixture.h"

#include "support/LogCapture.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/BulkOperationMessageReceiver.h"
#include "app/usb/receivers/CompilerInhibitedModulesMessageReceiver.h"
#include "app/usb/receivers/ConfirmationMessageReceiver.h"
#include "app/usb/receivers/FileMessageReceiver.h"
#include "app/usb/receivers/GenericErrorMessageReceiver.h"
#include "app/usb/receivers/PresetDirtyMessageReceiver.h"
#include "app/usb/receivers/RecentsFavoritesMessageReceiver.h"
#include "app/usb/receivers/SetlistPositionMessageReceiver.h"
#include "app/usb/receivers/SuspendConnectionMessageReceiver.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/senders/ConfirmationMessageSender.h"
#include "support/recording_sender/RecordingDataSender.h"

using namespace malvor::test;
using namespace velmo::malvor::usb;
namespace notifications = velmo::malvor::notifications;

namespace
{
// Hands messages, written as protobuf text, to the receivers of the library family and checks
// their two outlets: the notifications posted, in order and with their payloads, and the
// properties written to the main model. PostedNotifications is given the names a test wants to see
// and has to exist before the message is handled. Fields left out of a text stay unset, and many
// cases turn on the difference between unset and false or empty. The list built here covers the
// file receiver: the names of its four libraries and the limits check that follows them.
juce::StringArray fileNotifications()
{
    juce::StringArray names;
    for (const auto* library : { &FileMessageReceiver::presets(), &FileMessageReceiver::pluginPresets(),
                                 &FileMessageReceiver::impulseResponses(), &FileMessageReceiver::captures() })
    {
        names.addArray ({ library->filesChanged, library->filesDeleted, library->folderCreated, library->folderChanged, library->folderDeleted });
        // The name is optional: both preset libraries go without it, as the table in the next test
        // expects.
        if (library->defaultUserFolder)
            names.add (*library->defaultUserFolder);
    }
    names.add (notifications::checkFileLimitsNotification);
    return names;
}
} // namespace

TEST (FileReceiver, EachLibraryAndSlot)
{
    struct Library
    {
        const char* name;
        std::string typeAndPlugin;
        const char* prefix;
        // Tells whether the record of a changed folder names the key it had before; only the two
        // preset libraries do so.
        bool carriesOldKey;
        bool hasDefaultFolder;
    };
    // Presets and plug-in presets share type 0, and only the folder's is_plugin flag keeps them
    // apart.
    const std::vector<Library> libraries {
        { "presets", "type: 0", "Presets", true, false },
        { "plug-in presets", "type: 0 folder { is_plugin: true }", "PluginPresets", true, false },
        { "impulse responses", "type: 1", "IRs", false, true },
        { "captures", "type: 2", "VCs", false, true },
    };
    struct Slot
    {
        const char* name;
        std::string message;
        const char* suffix;
    };
    // The action alone does not choose the slot. UPDATE stands for changed files when the folder
    // lists some, and for a changed folder when there is a to_folder; DELETE likewise depends on
    // whether files are listed.
    const std::vector<Slot> slots {
        { "files changed", "action: UPDATE folder { key: '/u/a' files { key: 'k' } }", "UpdateData" },
        { "files deleted", "action: DELETE folder { key: '/u/a' files { key: 'k' } }", "DeleteData" },
        { "folder created", "action: CREATE folder { key: '/u/a' }", "FolderCreateData" },
        { "folder changed", "action: UPDATE folder { key: '/u/a' } to_folder { key: '/u/b' name: 'B' }", "FolderUpdateData" },
        { "folder deleted", "action: DELETE folder { key: '/u/a' }", "FolderDeleteData" },
        { "default user folder", "action: READ folder { key: '/u/a' is_user_default: true }", "DefaultUserFolder" },
    };

    auto main = makeMainModel();
    for (const auto& library : libraries)
        for (const auto& slot : slots)
        {
            const auto context = std::string (library.name) + ", " + slot.name;
            PostedNotifications posted (fileNotifications());
            FileMessageReceiver receiver (main.get());
            auto message = parsed<pb::FileMessage> (slot.message);
            // MergeFrom merges a nested message field by field instead of replacing it. For
            // plug-in presets, folder { is_plugin: true } therefore joins the slot's folder, which
            // keeps its key and files. The slot texts leave out type, which comes from the
            // library.
            message.MergeFrom (parsed<pb::FileMessage> (library.typeAndPlugin));
            ASSERT_EQ (receiver.handleMessage (received (MalvorMessageType::File, message)), MessageReceiver::handled);

            const bool defaultSlot = juce::String (slot.suffix) == "DefaultUserFolder";
            juce::StringArray expected;
            // The name is put together from the two tables: "IRs" and "UpdateData" give
            // didReceiveIRsUpdateDataNotification. The preset libraries have none for the default
            // folder.
            if (! defaultSlot || library.hasDefaultFolder)
                expected.add ("didReceive" + juce::String (library.prefix) + slot.suffix + "Notification");
            // The limits check comes last in each of the 24 combinations, even where the library
            // has nothing else to post.
            expected.add (notifications::checkFileLimitsNotification);
            EXPECT_EQ (posted.names, expected) << context;

            if (defaultSlot)
            {
                if (library.hasDefaultFolder)
                {
                    // This payload is the bare folder key, not a FileFolderData record, so the
                    // record checks below are passed over.
                    EXPECT_EQ (posted.payloads[0].toString(), "/u/a") << context;
                }
                continue;
            }
            auto* record = posted.payload<FileFolderData> (0);
            ASSERT_NE (record, nullptr) << context;
            if (juce::String (slot.suffix) == "FolderUpdateData")
            {
                // The record describes the folder as it is after the change, with the key and name
                // of to_folder. The former key /u/a survives only in oldKey.
                EXPECT_EQ (record->key, "/u/b") << context;
                EXPECT_EQ (record->name, "B") << context;
                EXPECT_EQ (record->oldKey, library.carriesOldKey ? std::optional<juce::String> ("/u/a") : std::nullopt) << context;
            }
            else
            {
                EXPECT_EQ (record->key, "/u/a") << context;
                // The condition singles out UpdateData and DeleteData, whose messages list the one
                // file k. FolderCreateData and FolderDeleteData end in Data as well but start with
                // Folder, so they expect no files.
                EXPECT_EQ (record->files.size(), juce::String (slot.suffix).endsWith ("Data") && ! juce::String (slot.suffix).startsWith ("Folder") ? 1u : 0u) << context;
            }
        }
}

TEST (FileReceiver, RoutingEstimateAndLimits)
{
    auto main = makeMainModel();
    FileMessageReceiver receiver (main.get());
    const auto handle = [&] (const std::string& text) { return receiver.handleMessage (received (MalvorMessageType::File, parsed<pb::FileMessage> (text))); };
    PostedNotifications posted (fileNotifications());

    // A folder message below the plug-ins root is of the plug-in presets; with no to_folder an UPDATE is a creation.
    handle ("action: UPDATE type: 0 folder { key: '/opt/brantel/Plugins/X' }");
    EXPECT_EQ (posted.names, list (notifications::didReceivePluginPresetsFolderCreateDataNotification, notifications::checkFileLimitsNotification));

    // A move listing files on both sides: files changed twice, source first.
    posted.clear();
    handle ("action: MOVE type: 1 folder { key: '/a' files { key: 'x' } } to_folder { key: '/b' files { key: 'y' } files { key: 'z' } }");
    // One for the source, one for the target and the limits check at the end.
    ASSERT_EQ (posted.names.size(), 3);
    EXPECT_EQ (posted.payload<FileFolderData> (0)->key, "/a");
    EXPECT_EQ (posted.payload<FileFolderData> (1)->files.size(), 2u);

    // The estimate: written, no data and no limits check, the default folder still told.
    posted.clear();
    handle ("action: READ type: 2 user_content_estimate: 345 folder { key: '/d' is_user_default: true }");
    // The estimate goes into the model and is not posted.
    EXPECT_EQ (static_cast<int> (value (main, "directory", "userContentSizeEstimate")), 345);
    EXPECT_EQ (posted.names, list (notifications::didReceiveVCsDefaultUserFolderNotification));

    // Unknown type: nothing; a running bulk operation: no limits check.
    posted.clear();
    handle ("action: CREATE type: 7 folder { key: '/d' }");
    // Even the limits check is left out here, unlike for an action that has no slot, such as SWAP
    // below.
    EXPECT_TRUE (posted.names.isEmpty());
    main->set ("isBulkOpRunning", true, nullptr);
    handle ("action: CREATE type: 0 folder { key: '/d' }");
    EXPECT_EQ (posted.names, list (notifications::didReceivePresetsFolderCreateDataNotification));
    // Any other action on a folder message still checks limits when no bulk operation runs.
    main->set ("isBulkOpRunning", false, nullptr);
    posted.clear();
    handle ("action: SWAP type: 0 folder { key: '/d' }");
    EXPECT_EQ (posted.names, list (notifications::checkFileLimitsNotification));

    // A folder report without a folder key (as a bare UPDATE answers a read) makes no folder:
    // a line says so, and only the limits are checked.
    for (const char* keyless : { "action: UPDATE type: 0", "action: CREATE type: 2 folder { name: 'N' }",
                                 "action: UPDATE type: 1 folder { key: '/a' } to_folder { name: 'B' }", "action: DELETE type: 0 folder { }" })
    {
        // The third text does have a key in folder, but none in to_folder: for a change, the
        // target's key is the one that counts.
        SCOPED_TRACE (keyless);
        // A new capture for each text, so the count of 1 belongs to that text alone.
        LogCapture log;
        posted.clear();
        handle (keyless);
        EXPECT_EQ (posted.names, list (notifications::checkFileLimitsNotification));
        EXPECT_EQ (log.linesWith ("a folder report without a folder key is ignored").size(), 1);
    }

    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::File)), MessageReceiver::parseFailed);
}

TEST (RecentsFavoritesReceiver, ActionsPickTheNotification)
{
    const juce::StringArray names { notifications::didReceiveRecentsFavoritesCreateDataNotification,
                                    notifications::didReceiveRecentsFavoritesUpdateDataNotification,
                                    notifications::didReceiveRecentsFavoritesDeleteDataNotification };
    RecentsFavoritesMessageReceiver receiver;
    // An empty expected name means that nothing is posted: MOVE is still answered with handled,
    // but has no notification.
    for (const auto& [action, expected] : std::vector<std::pair<std::string, juce::String>> {
             { "CREATE", names[0] }, { "UPDATE", names[1] }, { "DELETE", names[2] }, { "MOVE", {} } })
    {
        PostedNotifications posted (names);
        const auto m = parsed<pb::RecentsFavoritesMessage> ("action: " + action
                                                           + " is_favorites: true type: IMPULSE_RESPONSE items { name: 'n' folder_key: 'f' folder_name: 'F' product_key: 'p' is_plugin: true }");
        EXPECT_EQ (receiver.handleMessage (received (MalvorMessageType::RecentsFavorites, m)), MessageReceiver::handled);
        EXPECT_EQ (posted.names, expected.isEmpty() ? juce::StringArray() : juce::StringArray (expected)) << action;
        if (expected.isEmpty())
            continue;
        auto* record = posted.payload<RecentsFavoritesData> (0);
        ASSERT_NE (record, nullptr);
        EXPECT_TRUE (record->isFavorites);
        // IMPULSE_RESPONSE arrives as 1, the same number that file messages use for impulse
        // responses.
        EXPECT_EQ (record->type, 1);
        ASSERT_EQ (record->items.size(), 1u);
        EXPECT_EQ (record->items[0].folderName, "F");
        EXPECT_TRUE (record->items[0].isPlugin);
    }
}

TEST (BulkOperationReceiver, StartProgressEnd)
{
    auto main = makeMainModel();
    BulkOperationMessageReceiver receiver (main.get());
    // Counts from here on, so the first message must account for the single batch although it sets
    // several properties.
    ChangeCounter changes (main);
    PostedNotifications posted (list (notifications::checkFileLimitsNotification));
    const auto handle = [&] (const std::string& text) { receiver.handleMessage (received (MalvorMessageType::BulkOperation, parsed<pb::BulkOperationMessage> (text))); };

    handle ("action: CREATE progress_message: 'Copying' blocking: true");
    EXPECT_EQ (value (main, "", "bulkOpMessage").toString(), "Copying");
    EXPECT_TRUE (static_cast<bool> (main->get ("isBulkOpRunning")));
    EXPECT_TRUE (static_cast<bool> (main->get ("isBulkOpBlocking")));
    EXPECT_FALSE (static_cast<bool> (main->get ("isBulkOpCancellable")));
    EXPECT_EQ (changes.batches, 1) << "one transaction per message";

    handle ("action: CREATE cancellable: true");
    EXPECT_EQ (main->get ("bulkOpMessage").toString(), "Copying") << "kept without a progress message";
    handle ("action: UPDATE progress: 0.25 is_multiselection_active: true");
    EXPECT_DOUBLE_EQ (static_cast<double> (main->get ("bulkOpProgress")), 0.25);
    EXPECT_TRUE (static_cast<bool> (main->get ("isMultiSelectionActive")));
    // FileMessageReceiver leaves out its limits check while isBulkOpRunning is set, and progress
    // does not post one either. The check posted at the end thus covers what changed during the
    // operation.
    EXPECT_TRUE (posted.names.isEmpty());

    handle ("action: DELETE finished: true");
    // The message carries no progress; finished alone sets it to 1.0, up from the 0.25 above.
    EXPECT_DOUBLE_EQ (static_cast<double> (main->get ("bulkOpProgress")), 1.0);
    EXPECT_TRUE (static_cast<bool> (main->get ("wasBulkOpCompleted")));
    EXPECT_FALSE (static_cast<bool> (main->get ("isBulkOpRunning")));
    EXPECT_EQ (main->get ("bulkOpMessage").toString(), "");
    EXPECT_EQ (posted.names, list (notifications::checkFileLimitsNotification));
}

TEST (ConfirmationReceiver, QueuesTheQuestionWithItsWholeId)
{
    auto main = makeMainModel();
    ConfirmationMessageReceiver receiver (main.get());
    // The top bit is set, so the value does not fit a positive signed 64-bit number, and its many
    // digits would not survive a double.
    const std::uint64_t id = 0xfedcba9876543210ull;
    auto m = parsed<pb::ConfirmationMessage> ("msg: 'Sure?' actions: OK actions: CANCEL actions: 7");
    m.set_confirmation_id (id);
    ASSERT_EQ (receiver.handleMessage (received (MalvorMessageType::Confirmation, m)), MessageReceiver::handled);
    // A title for the OK button does not bring the action with it: hasOkAction follows the actions
    // list, which is empty here.
    receiver.handleMessage (received (MalvorMessageType::Confirmation, parsed<pb::ConfirmationMessage> ("confirmation_id: 5 title: 'T' ok_title: 'Go'")));

    auto first = node (main, "confirmationMessages/[0]");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->get ("msg").toString(), "Sure?");
    EXPECT_EQ (first->get ("title").toString(), "");
    EXPECT_TRUE (static_cast<bool> (first->get ("hasOkAction")));
    EXPECT_TRUE (static_cast<bool> (first->get ("hasCancelAction")));
    EXPECT_EQ (first->get ("okTitle").toString(), "");

    auto second = node (main, "confirmationMessages/[1]");
    ASSERT_NE (second, nullptr);
    EXPECT_FALSE (static_cast<bool> (second->get ("hasOkAction")));
    EXPECT_EQ (second->get ("okTitle").toString(), "Go");

    // The answer carries the same 64 bits.
    malvor::test::RecordingDataSender recorder;
    // The model holds the id as a signed number, here -81985529216486896. Converting it back to
    // unsigned adds 2^64 and restores 0xfedcba9876543210. Going through juce::int64 first is what
    // keeps all the bits.
    const auto stored = static_cast<std::uint64_t> (static_cast<juce::int64> (first->get ("messageId")));
    ASSERT_TRUE (velmo::malvor::common::sendConfirmationMessage (&recorder, stored, pb::ConfirmationAction::OK));
    EXPECT_EQ (recorder.last().as<pb::ConfirmationMessage>().confirmation_id(), id);
    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::Confirmation)), MessageReceiver::parseFailed);
}

TEST (GenericErrorAndSuspendReceivers, Effects)
{
    const juce::StringArray names { notifications::showExcessDownloadsToastNotification, notifications::cloudUserLoginErrorNotification,
                                    notifications::didChangeSuspendStateNotification };
    GenericErrorMessageReceiver errors;
    // Each row has the message, the notification expected and its payload. An empty name means
    // that nothing is posted, and a void payload that none is compared. The excess download
    // warnings carry 0 for presets and 2 for captures, the numbers that file messages use as type.
    for (const auto& [text, expected, payload] : std::vector<std::tuple<std::string, juce::String, juce::var>> {
             { "error_code: EXCESS_DOWNLOADS_PRESETS_WARNING_TRIGGERED", names[0], 0 },
             { "error_code: EXCESS_DOWNLOADS_CAPTURES_WARNING_TRIGGERED", names[0], 2 },
             { "error_code: CLOUD_LOGIN_FAILED", names[1], {} },
             { "error_code: VERSION_IS_NEWER", {}, {} },
             { "", {}, {} } })
    {
        PostedNotifications posted (names);
        LogCapture log;
        errors.handleMessage (received (MalvorMessageType::GenericError, parsed<pb::GenericErrorMessage> (text)));
        EXPECT_EQ (posted.names, expected.isEmpty() ? juce::StringArray() : juce::StringArray (expected)) << text;
        // Asks for void and not for truth, since the payload 0 of the presets row would count as
        // false.
        if (! payload.isVoid())
        {
            EXPECT_EQ (posted.payloads[0], payload) << text;
        }
        if (expected == names[1])
        {
            EXPECT_EQ (countContaining (log.lines(), "ERROR"), 1);
        }
    }

    // The next two blocks share this model, so the second starts with the suspended state and the
    // reason 2 left by the first. Between them they show that the notification needs both fields
    // in one message.
    auto main = makeMainModel();
    SuspendConnectionMessageReceiver suspend (main.get());
    {
        PostedNotifications posted (names);
        LogCapture log;
        suspend.handleMessage (received (MalvorMessageType::SuspendConnection, parsed<pb::SuspendConnectionMessage> ("suspend: true reason: SETTINGS_RESET")));
        EXPECT_TRUE (static_cast<bool> (main->get ("applicationSuspended")));
        EXPECT_EQ (static_cast<int> (main->get ("applicationSuspendReason")), 2);
        EXPECT_EQ (posted.names, juce::StringArray (names[2]));
        EXPECT_TRUE (static_cast<bool> (posted.payloads[0]));
        EXPECT_EQ (log.count ("PM suspend reason = 2"), 1);
        EXPECT_EQ (log.count ("PM suspend = YES"), 1);
    }
    {
        PostedNotifications posted (names);
        LogCapture log;
        suspend.handleMessage (received (MalvorMessageType::SuspendConnection, parsed<pb::SuspendConnectionMessage> ("reason: BACKUP")));
        // The reason is written even when suspend is unset: it goes from 2 to 0, while the
        // suspended state stays as it was.
        EXPECT_EQ (static_cast<int> (main->get ("applicationSuspendReason")), 0);
        EXPECT_TRUE (static_cast<bool> (main->get ("applicationSuspended"))) << "unchanged";
        EXPECT_TRUE (posted.names.isEmpty());
        EXPECT_EQ (log.count ("PM suspend: undefined value"), 1);
        // The reverse case: the state is written, but without a reason nobody is told.
        suspend.handleMessage (received (MalvorMessageType::SuspendConnection, parsed<pb::SuspendConnectionMessage> ("suspend: false")));
        EXPECT_FALSE (static_cast<bool> (main->get ("applicationSuspended")));
        EXPECT_TRUE (posted.names.isEmpty()) << "no reason, no notification";
    }
}

TEST (PresetLibraryReceivers, DirtySetlistAndInhibitedModules)
{
    auto main = makeMainModel();
    PostedNotifications posted (list (notifications::didReportPresetDirtyNotification, notifications::didUpdateSetlistPositionNotification));

    PresetDirtyMessageReceiver dirty;
    dirty.handleMessage (received (MalvorMessageType::PresetDirty, parsed<pb::PresetDirtyMessage> ("action: READ is_dirty: true")));
    EXPECT_TRUE (posted.names.isEmpty());
    // An UPDATE without is_dirty is still posted and counts as not dirty, whereas the READ above
    // is ignored even though it says true.
    dirty.handleMessage (received (MalvorMessageType::PresetDirty, parsed<pb::PresetDirtyMessage> ("action: UPDATE")));
    ASSERT_EQ (posted.names.size(), 1);
    EXPECT_FALSE (static_cast<bool> (posted.payloads[0]));

    SetlistPositionMessageReceiver setlist (main.get());
    // Set to true first, so that the messages below can show which of them clears it.
    main->getSubModel ("grid")->set ("expAssignmentSelected", true, nullptr);
    posted.clear();
    setlist.handleMessage (received (MalvorMessageType::SetlistPosition,
                                     parsed<pb::SetlistPositionMessage> ("action: UPDATE position: 3 key_in_downloads: 'd' is_downloads: false")));
    EXPECT_TRUE (static_cast<bool> (value (main, "grid", "expAssignmentSelected")));
    auto* record = posted.payload<CurrentPresetData> (0);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->position, 3);
    // The key 'd' was sent, but with is_downloads false it is not passed on.
    EXPECT_EQ (record->keyInDownloads, "");
    // This message names a folder_key, which the one before did not, and that clears the
    // selection.
    setlist.handleMessage (received (MalvorMessageType::SetlistPosition, parsed<pb::SetlistPositionMessage> ("action: UPDATE folder_key: '/f'")));
    EXPECT_FALSE (static_cast<bool> (value (main, "grid", "expAssignmentSelected")));

    CompilerInhibitedModulesMessageReceiver inhibited (main.get());
    inhibited.handleMessage (received (MalvorMessageType::CompilerInhibitedModules,
                                       parsed<pb::CompilerInhibitedModulesMessage> ("action: UPDATE global_eq: true")));
    EXPECT_TRUE (static_cast<bool> (main->get ("globalEQDisabled")));
    // A module that the message does not mention reads as not disabled.
    EXPECT_FALSE (static_cast<bool> (main->get ("inputGateControlDisabled")));
}
