// What each sender puts on the wire: type, action, request id or none, mode and fields.
#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/senders/BackupsForwardMessageSender.h"
#include "app/usb/senders/CloudLoginMessageSender.h"
#include "app/usb/senders/ConfirmationMessageSender.h"
#include "app/usb/senders/DefaultParametersMessageSender.h"
#include "app/usb/senders/GigViewButtonMessageSender.h"
#include "app/usb/senders/GlobalEQMessageSender.h"
#include "app/usb/senders/GlobalTempoMessageSender.h"
#include "app/usb/senders/LocalBackupMessageSender.h"
#include "app/usb/senders/MasterVolumeMessageSender.h"
#include "app/usb/senders/ModeMessageSender.h"
#include "app/usb/senders/ModelPresetMessageSender.h"
#include "app/usb/senders/PinnedModelsMessageSender.h"
#include "app/usb/senders/RecentsFavoritesMessageSender.h"
#include "app/usb/senders/SceneMessageSender.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"
#include "app/usb/senders/ShowGigViewMessageSender.h"
#include "app/usb/senders/SuspendConnectionMessageSender.h"
#include "app/usb/senders/UndoRedoMessageSender.h"
#include "app/usb/senders/UpdaterForwardMessageSender.h"
#include "app/usb/senders/UpdaterMessageSender.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

using namespace velmo::malvor::common;
using malvor::test::RecordingDataSender;
namespace pb = malvor_protobuf_v2;
using Action = pb::MessageAction;

namespace
{
// One row of the table below, initialised by position in the order name, send, type, expected.
// Action, request id and message fields have no columns of their own, since they are all read from
// the expected text.
struct Case
{
    // Put into the failure trace by the loop. The rows run inside a single test, so this text is
    // what tells which of them failed.
    const char* name;
    // Performs one operation on a sender made around the given pointer and returns its result. The
    // sender is a temporary, gone when the call returns, so whatever the recorder keeps for the
    // checks has to outlive it.
    std::function<bool (velmo::malvor::usb::DataSender*)> send;
    // Number handed to the data sender along with the message. It goes with the message and not
    // with the operation: undo and redo share 21, and the model preset rows all use 71.
    int type;
    /** The whole message as the unit parses it, in protobuf text form. */
    const char* expected;
};

// For senders whose builder leaves the action to the caller. Sender has to be named because no
// argument carries it, while Options is deduced. Two senders take part in such a row, one that
// builds the options and the one made here that sends them. Since the test accepts just one
// recorded call, building the options must not send anything.
template <typename Sender, typename Options>
bool sendWithAction (velmo::malvor::usb::DataSender* to, Options options, Action::Enum action)
{
    // The options came by value, so only the local copy changes. Any action the builder filled in
    // is replaced, which lets the helper serve CREATE and DELETE rows alike.
    options.action = action;
    return Sender (to).send (options);
}

// Several expected values are derived. A lifetime of 3,599,999 ms becomes 3599 s, cut off and not
// rounded up to 3600. The plug-in key a/b/c.pb gives the folder a/b. In the subscription rows the
// slot { 0, 4 } wins over hash 31000 and version 2, { 0, -1 } is passed over for the hash, and
// with neither slot nor hash the version is sent. A default written out, such as position: 0, must
// be present on the wire, while a field missing from the text must be absent.
const Case cases[] {
    // Account, undo and redo, confirmations
    { "login sends the lifetime in whole seconds",
      [] (auto* to) { return CloudLoginMessageSender (to).login ("ana", velmo::malvor::cloud::credentials::TokenData ("A", "R", 3'599'999)); },
      18, R"(action: CREATE request_id: 1 username: "ana" token { access_token: "A" refresh_token: "R" expires_in: 3599 })" },
    { "undo", [] (auto* to) { return UndoRedoMessageSender (to).undo(); }, 21, "action: UPDATE request_id: 1 undo: true" },
    { "redo", [] (auto* to) { return UndoRedoMessageSender (to).redo(); }, 21, "action: UPDATE request_id: 1 redo: true" },
    { "a confirmation answer has neither action nor request id",
      [] (auto* to) { return ConfirmationMessageSender (to).sendConfirmationMessage (7, pb::ConfirmationAction::CANCEL); },
      47, "confirmation_id: 7 response: CANCEL" },
    { "the stand-alone confirmation answer", [] (auto* to) { return sendConfirmationMessage (to, 9, pb::ConfirmationAction::OK); },
      47, "confirmation_id: 9 response: OK" },
    { "resuming the link sends suspend false, present", [] (auto* to) { return updateSuspendState (to, false); }, 53, "suspend: false" },
    // Gig view, modes, scenes, volume
    { "hiding the gig view sends no show field", [] (auto* to) { return ShowGigViewMessageSender (to).updateVisibility (false); },
      24, "action: UPDATE request_id: 1" },
    { "showing it", [] (auto* to) { return ShowGigViewMessageSender (to).updateVisibility (true); }, 24, "action: UPDATE request_id: 1 show: true" },
    { "gig view button", [] (auto* to) { return GigViewButtonMessageSender (to).updatePressedState (3, true); },
      55, "action: UPDATE request_id: 1 button_index: 3 pressed: true" },
    { "mode", [] (auto* to) { return ModeMessageSender (to).updateMode (2); }, 14, "action: UPDATE request_id: 1 mode: 2" },
    { "page", [] (auto* to) { return ModeMessageSender (to).updatePage (0); }, 14, "action: UPDATE request_id: 1 udra_page: 0" },
    { "no available modes still sends the list", [] (auto* to) { return ModeMessageSender (to).updateModes ({}); },
      14, "action: UPDATE request_id: 1 available_modes {}" },
    { "available modes in order", [] (auto* to) { return ModeMessageSender (to).updateModes ({ 4, 1 }); },
      14, "action: UPDATE request_id: 1 available_modes { modes: 4 modes: 1 }" },
    { "scene", [] (auto* to) { return SceneMessageSender (to).updateSelectedScene (5); }, 13, "action: UPDATE request_id: 1 selected_scene: 5" },
    { "master volume", [] (auto* to) { return MasterVolumeMessageSender (to).updateVolume (0.75f); }, 17, "action: UPDATE request_id: 1 volume: 0.75" },
    // Setlist position
    { "the factory folder at position 0",
      [] (auto* to) { return SetlistPositionMessageSender (to).updateSetlist ("/opt/brantel/Factory Library", 0); },
      2, R"(action: UPDATE request_id: 1 folder_key: "/opt/brantel/Factory Library" position: 0 is_factory: true)" },
    { "the factory folder's name compares with its case",
      [] (auto* to) { return SetlistPositionMessageSender (to).updateSetlist ("/opt/brantel/factory library", 3); },
      2, R"(action: UPDATE request_id: 1 folder_key: "/opt/brantel/factory library" position: 3 is_factory: false)" },
    { "downloads", [] (auto* to) { return SetlistPositionMessageSender (to).updateDownloadsSetlist ("d1"); },
      2, R"(action: UPDATE request_id: 1 is_downloads: true key_in_downloads: "d1")" },
    { "a plug-in key without a slash is its own folder", [] (auto* to) { return SetlistPositionMessageSender (to).updatePluginsSetlist ("solo"); },
      2, R"(action: UPDATE request_id: 1 folder_key: "solo" is_plugin: true key_in_plugin_folder: "solo")" },
    { "a plug-in key's folder ends at its last slash", [] (auto* to) { return SetlistPositionMessageSender (to).updatePluginsSetlist ("a/b/c.pb"); },
      2, R"(action: UPDATE request_id: 1 folder_key: "a/b" is_plugin: true key_in_plugin_folder: "a/b/c.pb")" },
    // Tempo, global EQ, default parameters, pins
    { "tempo takes no request id", [] (auto* to) { return GlobalTempoMessageSender (to).updateParameter (2, 0.5f); },
      33, "action: UPDATE params { param_values { float_value: 0.5 } index: 2 }" },
    { "EQ bypass", [] (auto* to) { return GlobalEQMessageSender (to).updateBypass (true); }, 38, "action: UPDATE request_id: 1 bypassed: true" },
    { "EQ parameter", [] (auto* to) { return GlobalEQMessageSender (to).updateParameter (3, 0.25f); },
      38, "action: UPDATE request_id: 1 parameters { parameter_index: 3 value: 0.25 }" },
    { "an EQ preset without its properties loads the defaults, without request id",
      [] (auto* to) { return GlobalEQMessageSender (to).loadGlobalEQPreset (nullptr); },
      38, R"(action: UPDATE model_preset_to_load { value: "" is_factory: false hash: 4004 })" },
    { "defaults stored from a slot",
      [] (auto* to) { return sendWithAction<DefaultParametersMessageSender> (to, DefaultParametersMessageSender (to).getParametersMessageBuilder (1, 2), Action::CREATE); },
      19, "action: CREATE request_id: 1 row: 1 column: 2" },
    { "a model pinned",
      [] (auto* to) { return sendWithAction<PinnedModelsMessageSender> (to, PinnedModelsMessageSender (to).getModelMessageBuilder (42), Action::CREATE); },
      54, "action: CREATE request_id: 1 models: 42" },
    { "a capture unpinned",
      [] (auto* to) { return sendWithAction<PinnedModelsMessageSender> (to, PinnedModelsMessageSender (to).getCaptureMessageBuilder ("vc/1"), Action::DELETE); },
      54, R"(action: DELETE request_id: 1 captures: "vc/1")" },
    { "favourites leave the folder name out",
      [] (auto* to)
      {
          velmo::malvor::usb::RecentsFavoritesData data;
          // The number 2 is expected on the wire as the enum value VELMO_CAPTURE, so the row also
          // pins down how the two match.
          data.type = 2;
          // Filled by position: name, folder key, folder name, product key, then the factory and
          // plug-in flags. The third string is the one that must not be sent. A false flag is left
          // out instead of being sent as false, so the first item carries only is_factory and the
          // second only is_plugin.
          data.items = { { "n1", "f1", "folder one", "p1", true, false }, { "n2", "f2", "folder two", "p2", false, true } };
          return sendWithAction<RecentsFavoritesMessageSender> (to, RecentsFavoritesMessageSender (to).getFavoritesMessageBuilder (data), Action::DELETE);
      },
      20, R"(action: DELETE request_id: 1 is_favorites: true type: VELMO_CAPTURE
             items { name: "n1" folder_key: "f1" is_factory: true product_key: "p1" }
             items { name: "n2" folder_key: "f2" is_plugin: true product_key: "p2" })" },
    // Model presets
    { "a preset made from a slot",
      [] (auto* to) { return ModelPresetMessageSender (to).createModelPreset ({ 7, "k", false }, { "Clean", true }, velmo::IndexPath { 1, 2 }); },
      71, R"(action: CREATE request_id: 1 presets { id { value: "k" is_factory: false hash: 7 } name: "Clean" is_default: true }
             create_from_row: 1 create_from_column: 2)" },
    { "a slot with -1 in it makes the preset from the hash",
      [] (auto* to) { return ModelPresetMessageSender (to).createModelPreset ({ 7, {}, {} }, {}, velmo::IndexPath { -1, 3 }); },
      71, "action: CREATE request_id: 1 presets { id { hash: 7 } } create_from_hash: 7" },
    { "a preset deleted by its hash alone", [] (auto* to) { return ModelPresetMessageSender (to).deleteModelPreset ({ 9, {}, {} }); },
      71, "action: DELETE request_id: 1 presets { id { hash: 9 } }" },
    { "a preset renamed", [] (auto* to) { return ModelPresetMessageSender (to).updateModelPreset ({ 9, "k", true }, { "New", {} }); },
      71, R"(action: UPDATE request_id: 1 presets { id { value: "k" is_factory: true hash: 9 } name: "New" })" },
    { "a subscription naming nothing",
      [] (auto* to) { return ModelPresetMessageSender (to).sendSpecialPresetSubscriptionMessage (ModelPresetMessageSender::SubscriptionAction::subscribe, {}, {}, {}); },
      71, "action: CREATE request_id: 1" },
    { "an unsubscription prefers the slot",
      [] (auto* to) { return ModelPresetMessageSender (to).sendSpecialPresetSubscriptionMessage (ModelPresetMessageSender::SubscriptionAction::unsubscribe, velmo::IndexPath { 0, 4 }, 31000, 2); },
      71, "action: DELETE request_id: 1 loaded_row: 0 loaded_column: 4" },
    { "then the hash",
      [] (auto* to) { return ModelPresetMessageSender (to).sendSpecialPresetSubscriptionMessage (ModelPresetMessageSender::SubscriptionAction::subscribe, velmo::IndexPath { 0, -1 }, 31000, 2); },
      71, "action: CREATE request_id: 1 loaded_hash: 31000" },
    { "then the capture version",
      [] (auto* to) { return ModelPresetMessageSender (to).sendSpecialPresetSubscriptionMessage (ModelPresetMessageSender::SubscriptionAction::subscribe, {}, {}, 2); },
      71, "action: CREATE request_id: 1 loaded_capture_version: 2" },
    // Updater and the chunk senders
    { "updater command, without request id", [] (auto* to) { return UpdaterMessageSender (to).sendUpdaterMessage (pb::UpdaterCommand::INSTALL); },
      60, "action: UPDATE command: INSTALL" },
    { "a backup piece", [] (auto* to) { return LocalBackupMessageSender (to).sendBackupChunk (new std::string ("{}"), true); },
      40, R"(action: UPDATE request_id: 1 backup_json: "{}" is_last_chunk: true)" },
    { "a cloud backup piece that is not the last carries no error code",
      [] (auto* to) { return BackupsForwardMessageSender (to).sendBackupChunk (new std::string ("ab"), false, 404, 12); },
      30, R"(action: UPDATE request_id: 1 backups_request_id: 12 response { payload: "ab" is_last_chunk: false })" },
    { "the last updater piece carries the error code and request id 0",
      [] (auto* to) { return UpdaterForwardMessageSender (to).sendResponseChunk (12, new std::string ("ab"), true, 200); },
      61, R"(action: UPDATE request_id: 0 updater_request_id: 12 response { payload: "ab" is_last_chunk: true error_code: 200 })" },
};
} // namespace

// Runs the whole table in one test. A failed ASSERT leaves the function and so hides the rows
// after it, while a failed EXPECT is reported and the loop goes on. A new check that later lines
// depend on, such as one for a null message, therefore has to be an ASSERT.
TEST (SenderContents, EachOperationSendsItsTypeActionRequestIdAndFields)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new recorder for each row, so the count starts at none. Rows that expect request id 1
        // do so wherever they stand in the table, which holds only if nothing carries over from
        // the row before.
        RecordingDataSender recorder;
        ASSERT_TRUE (c.send (&recorder));
        // The checks below look at the last call only, so an operation that sends twice has to be
        // caught here.
        ASSERT_EQ (recorder.getCalls().size(), 1u);

        const auto& call = recorder.last();
        EXPECT_EQ (call.type, c.type);
        // Mode 0 is required of all rows, so Case has no column for it; an operation that uses
        // another mode would need one.
        EXPECT_EQ (call.mode, 0);
        ASSERT_TRUE (call.message != nullptr);

        // New() makes an empty message of the same concrete class as the one sent, owned by the
        // caller. The table therefore names no message classes; the type number checked above is
        // what ties a row to its kind of message.
        std::unique_ptr<google::protobuf::Message> expected (call.message->New());
        // Parsing fails on a field name the message class does not have, so a misspelt row stops
        // here and not in the comparison. Different fields may stand in any order in the text,
        // because both messages are serialised by the same class. Repeated values may not: modes 4
        // and 1 must arrive as 4, 1.
        ASSERT_TRUE (google::protobuf::TextFormat::ParseFromString (c.expected, expected.get()));
        // Byte equality also tells an absent field from one present with its default value.
        EXPECT_EQ (call.message->SerializeAsString(), expected->SerializeAsString())
            << "sent:     " << call.message->ShortDebugString() << "\nexpected: " << expected->ShortDebugString();
    }
}
