// Wire form of the device protocol's messages, a sample of every family. Expected bytes
// are written out by hand from the wire format.
#include "WireBytes.h"

#include "ProductionAutomation.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pb = malvor_protobuf_v2;
using malvor::test::bytesFromHex;
using malvor::test::golden;
using malvor::test::GoldenCase;
using malvor::test::hexOf;
using malvor::test::wireOf;

namespace
{
// These shorthands are also the numbers that open most payloads below. Action is field 1 as a
// varint, so its tag byte is 1 * 8 + 0 = 08, and UPDATE gives "08 01" while READ gives "08 03".
// DELETE gives 02 and COPY 05 in the same place. CREATE has the value 0 and is therefore not
// written at all.
constexpr auto UPDATE = pb::MessageAction::UPDATE;
constexpr auto READ = pb::MessageAction::READ;

// Hands the cases to expectGolden one after another, in table order. A case holds a title, a
// lambda that fills a message of the template type, and the expected payload in hex. An optional
// last argument lists other encodings of the same content, such as the unpacked form of a packed
// list.
void runAll (const std::vector<GoldenCase>& cases)
{
    // Iterating by reference matters because a case owns strings and a callable, which would
    // otherwise be copied on each turn.
    for (const auto& c : cases)
        malvor::test::expectGolden (c);
}

// Fixes the difference between fields with and without presence, on which the rest of the expected
// bytes depend. Action has no presence, so its zero value disappears. Request id has presence, so
// a 0 that was set is still written.
TEST (ProtocolMessages, CommonHeadActionAndRequestId)
{
    // A tag is the field number times 8 plus the wire type, so 10 is field 2 as a varint and 20 is
    // field 4 as a varint. ConnectionMessage has its request id in field 1, so there 08 introduces
    // the id and not an action. A reason of 7 has no named constant, yet it is written as "20 07"
    // like a named one.
    runAll ({
        golden<pb::GridMessage> ("CREATE and nothing else is an empty payload", [] (auto& m) { m.set_action (pb::MessageAction::CREATE); }, ""),
        golden<pb::GridMessage> ("request id 0 that was set is written", [] (auto& m) { m.set_request_id (0); }, "10 00"),
        golden<pb::CloudLoginMessage> ("READ is the one action field", [] (auto& m) { m.set_action (READ); }, "08 03"),
        golden<pb::CPULoadMessage> ("start of load reports", [] (auto& m) { m.set_request_id (5); }, "10 05"),
        golden<pb::CPULoadMessage> ("end of load reports",
                                    [] (auto& m) { m.set_action (pb::MessageAction::DELETE); m.set_request_id (6); }, "08 02 10 06"),
        golden<pb::ConnectionMessage> ("no action field: request id is field 1",
                                       [] (auto& m) { m.set_request_id (0); m.set_connected (false); }, "08 00 10 00"),
        golden<pb::RecallPresetMessage> ("open enumeration keeps an unnamed reason",
                                         [] (auto& m) { m.set_reason (static_cast<pb::RecallPresetReason::Enum> (7)); }, "20 07"),
    });

    // The reading side of the empty CREATE payload: zero bytes are a valid message in which each
    // field has its default.
    pb::GridMessage noAction;
    // An assertion that stops the test is used because the two checks below would say nothing
    // about parsing if this call had failed.
    ASSERT_TRUE (noAction.ParseFromString (""));
    // A reader can't tell an absent action from CREATE. Code that receives an empty payload
    // therefore has to be ready to treat it as CREATE.
    EXPECT_EQ (noAction.action(), pb::MessageAction::CREATE);
    // Request id keeps the two cases apart: absent here, but present with value 0 when the payload
    // is "10 00".
    EXPECT_FALSE (noAction.has_request_id());
}

// Covers nested records, a map, and lists, where the length in front of each record depends on
// everything inside it. Changing one inner value can therefore change several bytes further out.
TEST (ProtocolMessages, GridRecallPresetSceneAndMoves)
{
    // In the first case the lengths nest as 13, 11, 0D, 09 and 05 in hex, that is 19, 17, 13, 9
    // and 5 bytes for preset, chain, model, parameter and value. Each outer length is the inner
    // one plus the inner tag and length bytes, plus the two bytes of the index, column or row that
    // follows where there is one: 5 + 2 + 2 = 9 and 9 + 2 + 2 = 13.
    runAll ({
        golden<pb::GridMessage> ("parameter edit as a sparse preset: row 1, column 2, parameter 3 to 0.5",
                                 [] (auto& m) {
                                     // The order of the setters has no effect on the bytes. The
                                     // serializer writes known fields by ascending field number,
                                     // whatever was set first.
                                     m.set_action (UPDATE);
                                     m.set_request_id (7);
                                     // Asking for the mutable preset creates it and marks it
                                     // present, and add_chains appends an entry to it. The
                                     // returned pointers belong to the message, so nothing here is
                                     // freed.
                                     auto* chain = m.mutable_preset()->add_chains();
                                     // The row is stored in the chain itself, so this single entry
                                     // stands for row 1 although it is the first in its list. It
                                     // is field 14 and comes out last, as "70 01", after the
                                     // nested model.
                                     chain->set_row (1);
                                     auto* block = chain->add_models();
                                     // Column is field 5 and the parameters are field 2, so "28
                                     // 02" follows the whole parameter record although it is set
                                     // before it.
                                     block->set_column (2);
                                     auto* param = block->add_params();
                                     // Index is field 6 and the values are field 5, so "30 03"
                                     // comes after the float in the bytes.
                                     param->set_index (3);
                                     // 0.5 has the float bits 3F000000. Fixed32 values travel low
                                     // byte first, which gives 15 00 00 00 3F with 15 as the tag
                                     // of field 2, wire type 5.
                                     param->add_param_values()->set_float_value (0.5f);
                                 },
                                 "08 01 10 07 1A 13 5A 11 2A 0D 12 09 2A 05 15 00 00 00 3F 30 03 28 02 70 01"),
        golden<pb::GridMessage> ("labels-only update", [] (auto& m) {
                // A map entry is written as a small record with the key in field 1 and the value
                // in field 2: "08 02" and then "12 04" with the four letters. The map is field 32,
                // and 32 * 8 + 2 = 258 needs the two-byte tag 82 02. A single entry keeps the
                // expected bytes fixed, since protobuf doesn't promise an order for map entries.
                m.set_action (UPDATE);
                (*m.mutable_preset()->mutable_stomp_labels())[2] = "Solo";
            }, "08 01 1A 0B 82 02 08 08 02 12 04 53 6F 6C 6F"),
        golden<pb::GridMessage> ("auditioning a model preset",
                                 [] (auto& m) {
                                     // No action is set here, so the payload starts directly with
                                     // the identifier record, tag 2A for field 5.
                                     auto* id = m.mutable_model_preset_to_load();
                                     id->set_value ("p");
                                     id->set_is_factory (true);
                                     // A hash below 128 fits in one varint byte, here 0C. The
                                     // larger hashes in later cases exercise the multi-byte form.
                                     id->set_hash (12);
                                     // The flag is a field of the outer message, so "30 01" stands
                                     // after the seven bytes counted by the identifier's length.
                                     m.set_control_is_auditioning (true);
                                 },
                                 "2A 07 0A 01 70 10 01 18 0C 30 01"),
        golden<pb::RecallPresetMessage> ("recalled after a save",
                                         [] (auto& m) {
                                             // The preset holds nothing but its name, so its
                                             // record is three bytes: 12 01 41. The reason SAVE is
                                             // number 2 and follows as "20 02".
                                             m.set_action (UPDATE);
                                             m.mutable_preset()->set_name ("A");
                                             m.set_reason (pb::RecallPresetReason::SAVE);
                                         },
                                         "08 01 1A 03 12 01 41 20 02"),
        golden<pb::SceneMessage> ("scene 0 that was set is written",
                                  [] (auto& m) { m.set_action (UPDATE); m.set_request_id (3); m.set_selected_scene (0); },
                                  "08 01 10 03 18 00"),
        golden<pb::GridMoveMessage> ("a move of all zeroes is still a list entry",
                                     [] (auto& m) { m.add_move(); }, "12 00"),
        golden<pb::GridMoveRow> ("model ids packed, read packed, unpacked or mixed",
                                 [] (auto& r) { r.add_modelids (10004); r.add_modelids (0); },
                                 "0A 03 94 4E 00", { "08 94 4E 08 00", "0A 02 94 4E 08 00" }),
        golden<pb::GridMoveMessage> ("a drop with its grid",
                                     [] (auto& m) {
                                         // Repeated records are written even when empty, which is
                                         // why the earlier all-zero move is "12 00". This move has
                                         // three fields set, at two bytes each, giving the length
                                         // 06.
                                         auto* move = m.add_move();
                                         move->set_from_col (1);
                                         move->set_to_col (2);
                                         move->set_is_drop (true);
                                         // The grid and its row each add a tag and a length around
                                         // the id list: 3 bytes of ids become 5 in the row and 7
                                         // in the grid.
                                         auto* row = m.mutable_grid()->add_rows();
                                         // 10004 is 78 * 128 + 20. The low seven bits, 20 or 14
                                         // hex, go first with the continuation bit set, giving 94,
                                         // and 78 follows as 4E.
                                         row->add_modelids (10004);
                                         // A zero inside a list is kept, unlike a lone zero in a
                                         // field without presence. Packed elements carry no index,
                                         // so leaving it out would shorten the list and move later
                                         // elements.
                                         row->add_modelids (0);
                                     },
                                     "12 06 10 01 20 02 28 01 1A 07 0A 05 0A 03 94 4E 00"),
    });
}

// Most cases here pair a zero, false or empty value with a field that has presence. If a field
// lost its presence in the schema, the value would vanish from the payload and the case would
// fail.
TEST (ProtocolMessages, VersionIoSettingsSetlistAndDiagnostics)
{
    // The case for port 0 puts both kinds of field in one record: the port id has no presence and
    // is left out, while the level has it and is written as four zero bytes. A reader gets port 0
    // back from the absence. The comms version is built with an explicit length of 2 because a
    // plain C string would end at its leading NUL.
    runAll ({
        golden<pb::VersionMessage> ("device type PM that was set is written",
                                    [] (auto& m) { m.set_device_type (pb::VersionMessage::PM); }, "60 00"),
        golden<pb::VersionMessage> ("a verdict of false is a verdict", [] (auto& m) { m.set_malvor_control_version_valid (false); }, "70 00"),
        golden<pb::VersionMessage> ("the application's version in answer to READ",
                                    [] (auto& m) { m.set_action (UPDATE); m.set_request_id (2); m.set_malvor_control_version ("4.2.0"); },
                                    "08 01 10 02 5A 05 34 2E 32 2E 30"),
        golden<pb::VersionMessage> ("rename to an empty name",
                                    [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_custom_name (""); },
                                    "08 01 10 01 7A 00"),
        golden<pb::VersionMessage> ("fields 16 to 19 take two-byte tags",
                                    [] (auto& m) {
                                        // Tags up to field 15 fit in one byte, since 15 * 8 + 2 =
                                        // 122. Field 16 as a string gives 130, which exceeds 127
                                        // and becomes 82 01. Field 19 gives 154, written 9A 01.
                                        m.set_mac_address ("a");
                                        m.set_kipcoder_fw_app ("b");
                                        m.set_kipcoder_fw_bootloader ("c");
                                        m.set_cloud_endpoint ("prod");
                                    },
                                    "82 01 01 61 8A 01 01 62 92 01 01 63 9A 01 04 70 72 6F 64"),
        golden<pb::VersionMessage> ("comms version holds any bytes", [] (auto& m) { m.set_comms_version (std::string ("\0\xFF", 2)); },
                                    "52 02 00 FF"),
        golden<pb::InputPortSettings> ("port 0 is never written; a level of 0 that was set is",
                                       [] (auto& s) { s.set_input_port_id (0); s.set_level (0.0f); }, "15 00 00 00 00"),
        golden<pb::HeadphonesSettings> ("a feed at the bottom of its range for output 0 is an empty entry",
                                        [] (auto& h) { h.add_hp_feed(); }, "12 00"),
        golden<pb::IOSettingsMessage> ("a change of mute only",
                                       [] (auto& m) {
                                           // Only the port id and the mute flag are set in the
                                           // port record, so the change names the port and what
                                           // changes, and nothing else about that port is sent.
                                           m.set_action (UPDATE);
                                           m.set_request_id (5);
                                           auto* out = m.mutable_settings()->add_out_port();
                                           // The id tells which port the record is for, because
                                           // the port is the first entry of its list and yet has
                                           // id 4.
                                           out->set_output_port_id (4);
                                           out->set_mute (true);
                                       },
                                       "08 01 10 05 1A 06 12 04 08 04 20 01"),
        golden<pb::IOSettingsMessage> ("loading a stored I/O preset, no request id",
                                       [] (auto& m) {
                                           // Request id is never set here, so field 2 is absent
                                           // altogether and the payload goes from the action
                                           // straight to field 6. Setting it to 0 would add "10
                                           // 00".
                                           m.set_action (UPDATE);
                                           auto* id = m.mutable_preset_to_load();
                                           id->set_value ("k");
                                           // The flag has presence, so a stored preset that isn't
                                           // a factory one says so with "10 00".
                                           id->set_is_factory (false);
                                           // 31000 needs three varint bytes: 31000 = 242 * 128 +
                                           // 24 gives 98, then 242 = 1 * 128 + 114 gives F2, and
                                           // the last byte is 01.
                                           id->set_hash (31000);
                                       },
                                       "08 01 32 09 0A 01 6B 10 00 18 98 F2 01"),
        golden<pb::SetlistPositionMessage> ("first preset of a user folder",
                                            [] (auto& m) {
                                                // Position 0 and a false factory flag are both real
                                                // answers in this message. They have presence and
                                                // appear as "20 00" and "28 00", so a reader can
                                                // tell them from fields that were left out.
                                                m.set_action (UPDATE);
                                                m.set_request_id (1);
                                                m.set_folder_key ("f");
                                                m.set_position (0);
                                                m.set_is_factory (false);
                                            },
                                            "08 01 10 01 1A 01 66 20 00 28 00"),
        golden<pb::DiagnosticsMessage> ("a core with all figures zero is still present",
                                        [] (auto& m) { m.set_action (UPDATE); m.mutable_soc2core1diagnostics(); }, "08 01 2A 00"),
        golden<pb::DiagnosticsMessage> ("64-bit counters keep all their bits",
                                        [] (auto& m) {
                                            // The bit lies beyond 32 bits, so a counter narrowed
                                            // to 32 bits would become 0. The braces make the 1 a
                                            // 64-bit value before the shift; shifting a plain int
                                            // by 40 is undefined. Five bytes of 80 carry the 35
                                            // low zero bits, and 20 carries bit 40 as bit 5 of the
                                            // sixth group.
                                            m.set_soc1_to_soc2_dropped_count (std::uint64_t { 1 } << 40);
                                            // The largest value needs ten varint bytes: nine hold
                                            // 63 bits and the tenth holds the last one. With its
                                            // tag the record is 11 bytes, hence 0B. This record is
                                            // field 7 and comes out before the counter above,
                                            // which is field 8.
                                            m.mutable_soc2armcorediagnostics()->set_usbaudiorxframe (std::numeric_limits<std::uint64_t>::max());
                                        },
                                        "3A 0B 30 FF FF FF FF FF FF FF FF FF 01 40 80 80 80 80 80 20"),
        golden<pb::ProductionAutomationModeMessage> ("switch on", [] (auto& m) { m.set_request_id (0); m.set_enable (true); }, "08 00 10 01"),
    });
}

// Concentrates on flags with three readable states: true, explicitly false, and absent.
TEST (ProtocolMessages, LibraryFilesAndBulkOperations)
{
    // The first two cases differ only in whether the flag was set, and the bytes "20 00" against
    // nothing show that the difference reaches the wire. The third case sets its fields so that an
    // empty file entry, "3A 00", has to land between fields 6 and 8.
    runAll ({
        golden<pb::FolderInfo> ("is_factory explicitly false is written", [] (auto& f) { f.set_is_factory (false); }, "20 00"),
        golden<pb::FolderInfo> ("is_factory never set is not", [] (auto&) {}, ""),
        golden<pb::FolderInfo> ("files travel as field 7, between 6 and 8",
                                [] (auto& f) { f.set_key ("k"); f.set_is_user_default (true); f.add_files(); f.set_is_cloud (false); },
                                "0A 01 6B 30 01 3A 00 40 00"),
        golden<pb::ProductDependency> ("missing written as 1", [] (auto& d) { d.set_missing (1); }, "10 01"),
        golden<pb::FileMessage> ("removeUserFolder keeping the library",
                                 [] (auto& m) {
                                     // DELETE is number 2, so unlike CREATE it is visible in the
                                     // payload. A reader that lost these two bytes would see a
                                     // CREATE.
                                     m.set_action (pb::MessageAction::DELETE);
                                     m.set_request_id (3);
                                     // Type 0 is written as "18 00" because the field has
                                     // presence.
                                     m.set_type (0);
                                     // Repeated calls to mutable_folder return the same record, so
                                     // the key and the flag below end up together in one five-byte
                                     // folder.
                                     m.mutable_folder()->set_key ("k");
                                     m.mutable_folder()->set_is_factory (false);
                                     // The false value is what this case is about. It is written
                                     // as "50 00", so the request carries the choice explicitly
                                     // and a reader doesn't have to take an absent field for it.
                                     m.set_delete_from_library (false);
                                 },
                                 "08 02 10 03 18 00 22 05 0A 01 6B 20 00 50 00"),
        golden<pb::FileMessage> ("boot-time listing", [] (auto& m) { m.set_action (READ); m.set_omit_factory_content (true); }, "08 03 58 01"),
        golden<pb::FileMessage> ("impulse-response payload holds any bytes", [] (auto& m) { m.set_ir_payload (std::string ("\0\xFF", 2)); },
                                 "3A 02 00 FF"),
        golden<pb::BulkOperationMessage> ("start of a blocking operation",
                                          [] (auto& m) { m.set_progress_message ("x"); m.set_blocking (true); }, "1A 01 78 20 01"),
    });
}

// Mixes floats, small flags and a nested list. The floats are checked by exact bits, so the
// expected bytes hold the nearest float and not the decimal number.
TEST (ProtocolMessages, MetersModesVolumeTunerAndLogin)
{
    // Wire type 5 gives 45 for field 8, but field 16 needs 16 * 8 + 5 = 133, written 85 01. Volume
    // 0.3 is stored as the nearest float, 3E99999A, and so reads 9A 99 99 3E. The tuner case puts
    // -40 in the field for a pitch of 400, so the field holds a difference and not the pitch.
    runAll ({
        golden<pb::IOMeterMessage> ("only the headphone limiter, off",
                                    [] (auto& m) { m.set_action (UPDATE); m.set_hp_limiter_active (false); }, "08 01 98 01 00"),
        golden<pb::IOMeterMessage> ("limiter reading as a float, send 2 with a two-byte tag",
                                    [] (auto& m) { m.set_xlr_1_limiter (2.0f); m.set_send_2 (1.0f); },
                                    "45 00 00 00 40 85 01 00 00 80 3F"),
        golden<pb::ModeMessage> ("offered modes packed inside their record",
                                 [] (auto& m) {
                                     // The list sits in a record of its own. An unset record and a
                                     // set record with an empty list are therefore different
                                     // messages.
                                     auto* modes = m.mutable_available_modes();
                                     // Mode 0 stays in the list as a 00 byte. The packed list is 3
                                     // bytes in a record of 5. The unpacked form repeats the tag
                                     // 08 for each mode, so the record's length becomes 6, and
                                     // both forms have to read back alike.
                                     modes->add_modes (0);
                                     modes->add_modes (1);
                                     modes->add_modes (2);
                                 },
                                 "22 05 0A 03 00 01 02", { "22 06 08 00 08 01 08 02" }),
        golden<pb::ModeMessage> ("mode 0 that was set", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_mode (0); },
                                 "08 01 10 01 18 00"),
        golden<pb::MasterVolumeMessage> ("volume 0.3", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (2); m.set_volume (0.3f); },
                                         "08 01 10 02 1D 9A 99 99 3E"),
        golden<pb::TunerMessage> ("reference pitch 400 Hz", [] (auto& m) { m.set_input_port_id (1); m.set_frequency (-40.0f); },
                                  "18 01 25 00 00 20 C2"),
        golden<pb::EnableCaptureOutMessage> ("switch only", [] (auto& m) { m.set_enable (true); }, "10 01"),
        golden<pb::CloudLoginMessage> ("sign-in handed to the unit",
                                       [] (auto& m) {
                                           // With no action set the payload starts at the request
                                           // id, which makes this a CREATE for a reader.
                                           m.set_request_id (1);
                                           m.set_username ("u");
                                           // The token is a nested record of nine bytes: three for
                                           // each of the two one-letter strings and three for the
                                           // lifetime.
                                           auto* token = m.mutable_token();
                                           token->set_access_token ("a");
                                           token->set_refresh_token ("r");
                                           // 3599 is 28 * 128 + 15, so the two value bytes are 8F
                                           // and 1C.
                                           token->set_expires_in (3599);
                                       },
                                       "10 01 1A 01 75 22 09 0A 01 61 12 01 72 18 8F 1C"),
    });
}

// Several messages here have numbers and flags without presence. For those, zero or false can't be
// told from unset, and the expected bytes show what then remains of a request.
TEST (ProtocolMessages, DefaultsRecentsUndoScenesAndDisplays)
{
    // Setting defaults for row 0, column 0 leaves only "10 09", since CREATE, the row and the
    // column are all zero. The reader must take the absent coordinates as 0. Hiding the tuner
    // loses its false flag in the same way. The history list accepts packed and unpacked input,
    // and a frame of -1 is sign-extended to 64 bits, which is why it takes ten bytes.
    runAll ({
        golden<pb::DefaultParametersMessage> ("boot-time read", [] (auto& m) { m.set_action (READ); }, "08 03"),
        golden<pb::DefaultParametersMessage> ("set as defaults, chain 0 column 0",
                                              [] (auto& m) { m.set_request_id (9); m.set_row (0); m.set_column (0); }, "10 09"),
        golden<pb::DefaultParametersMessage> ("reset to defaults, chain 1 column 3",
                                              [] (auto& m) { m.set_action (UPDATE); m.set_request_id (9); m.set_row (1); m.set_column (3); },
                                              "08 01 10 09 18 01 20 03"),
        golden<pb::RecentsFavoritesMessage> ("recents of presets", [] (auto& m) { m.set_action (READ); }, "08 03"),
        golden<pb::RecentsFavoritesMessage> ("favourite impulse responses",
                                             [] (auto& m) {
                                                 // Compared with the plain "08 03" of the case
                                                 // before, this request adds two values: the
                                                 // favourites flag in field 3 and type number 1 in
                                                 // field 5.
                                                 m.set_action (READ);
                                                 m.set_is_favorites (true);
                                                 m.set_type (pb::RecentsFavoritesMessage::IMPULSE_RESPONSE);
                                             },
                                             "08 03 18 01 28 01"),
        golden<pb::RecentsFavoritesMessage> ("an item of empty values", [] (auto& m) { m.add_items(); }, "22 00"),
        golden<pb::UndoRedoMessage> ("undo", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (7); m.set_undo (true); },
                                     "08 01 10 07 28 01"),
        golden<pb::UndoRedoMessage> ("redo", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (7); m.set_redo (true); },
                                     "08 01 10 07 30 01"),
        golden<pb::UndoRedoMessage> ("history of two undo steps, packed or not",
                                     [] (auto& m) { m.set_action (UPDATE); m.add_undo_frames (1); m.add_undo_frames (2); },
                                     "08 01 1A 02 01 02", { "08 01 18 01 18 02" }),
        golden<pb::UndoRedoMessage> ("a negative frame takes ten bytes", [] (auto& m) { m.add_undo_frames (-1); },
                                     "1A 0A FF FF FF FF FF FF FF FF FF 01"),
        golden<pb::SceneCopyMessage> ("swap scene 2 with scene 5",
                                      [] (auto& m) {
                                          // The two indices differ so that exchanging source and
                                          // target would show in the bytes.
                                          m.set_action (UPDATE);
                                          m.set_request_id (4);
                                          m.set_from_index (2);
                                          m.set_to_index (5);
                                          // Swap and copy use the same message and differ only in
                                          // this flag. Left unset, it is absent, as in the copy of
                                          // scene 0 onto itself, where the two zero indices vanish
                                          // as well.
                                          m.set_is_swap (true);
                                      },
                                      "08 01 10 04 18 02 20 05 28 01"),
        golden<pb::SceneCopyMessage> ("copy scene 0 onto scene 0",
                                      [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_from_index (0); m.set_to_index (0); },
                                      "08 01 10 01"),
        golden<pb::SceneLabelMessage> ("label of scene 1",
                                       [] (auto& m) { m.set_action (UPDATE); m.set_request_id (4); m.set_index (1); m.set_label ("Verse"); },
                                       "08 01 10 04 18 01 22 05 56 65 72 73 65"),
        golden<pb::ShowTunerMessage> ("hide the tuner", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (3); m.set_show (false); },
                                      "08 01 10 03"),
        golden<pb::ShowGigViewMessage> ("show the gig view", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (3); m.set_show (true); },
                                        "08 01 10 03 18 01"),
        golden<pb::ScreenshotMessage> ("an empty image that was set", [] (auto& m) { m.set_png (""); }, "32 00"),
    });
}

// Checks both the byte form of load and looper reports and, at the end, how a message object
// behaves when it is reused.
TEST (ProtocolMessages, CpuLoadAndLooper)
{
    // Update type and total load have presence, so METER, which is number 0, and a load of 0 are
    // written. A nested status without content still costs two bytes, "1A 00", and those two bytes
    // are what tells a reader that a status was sent. In LooperStatus, field 16 as a varint is 80
    // 01 and field 17 as a float is 8D 01.
    runAll ({
        golden<pb::CPULoadMessage> ("a report of one chain and one column",
                                    [] (auto& m) {
                                        m.set_action (UPDATE);
                                        // 42.5 has the float bits 422A0000, giving 00 00 2A 42
                                        // after the tag 1D.
                                        m.set_cpu_total_load (42.5f);
                                        // The chain is created only to hold this column. The
                                        // column takes 7 bytes, and the tag and length around it
                                        // make the chain 9.
                                        auto* column = m.add_chains()->add_columns();
                                        column->set_cpu_load (0.25f);
                                        // The core is carried per column and adds "10 01" after
                                        // the five bytes of the load.
                                        column->set_is_on_core2 (true);
                                    },
                                    "08 01 1D 00 00 2A 42 22 09 0A 07 0D 00 00 80 3E 10 01"),
        golden<pb::CPULoadMessage> ("a total of 0 that was set", [] (auto& m) { m.set_cpu_total_load (0.0f); }, "1D 00 00 00 00"),
        golden<pb::CPUChainLoad> ("an empty column is still written", [] (auto& c) { c.add_columns(); }, "0A 00"),
        golden<pb::LooperMessage> ("looper read", [] (auto& m) { m.set_action (READ); }, "08 03"),
        golden<pb::LooperMessage> ("recording, buttons changed",
                                   [] (auto& m) { m.set_action (UPDATE); m.set_state (4); m.set_update_type (pb::LooperUpdateType::BUTTONS); },
                                   "08 01 20 04 40 01"),
        golden<pb::LooperMessage> ("METER that was set is written",
                                   [] (auto& m) { m.set_action (UPDATE); m.set_update_type (pb::LooperUpdateType::METER); }, "08 01 40 00"),
        golden<pb::LooperMessage> ("an all-zero status is still present", [] (auto& m) { m.mutable_status(); }, "1A 00"),
        golden<pb::LooperMessage> ("an unnamed update type is kept",
                                   [] (auto& m) { m.set_update_type (static_cast<pb::LooperUpdateType::Enum> (7)); }, "40 07"),
        golden<pb::LooperStatus> ("fields from 16 on take two-byte tags",
                                  [] (auto& s) { s.set_undo_count (1); s.set_max_write_displacement (1.0f); },
                                  "80 01 01 8D 01 00 00 80 3F"),
    });

    // Clearing keeps the status record allocated and zeroes it.
    pb::LooperMessage message;
    // A nonzero length gives the later check something to lose: without it, a status that was
    // never cleared would also read 0.
    message.mutable_status()->set_loop_length (96000);
    // The pointer refers to a record owned by the message and is used below only to compare
    // addresses.
    const auto* status = &message.status();
    message.Clear();
    // This check must come before the next mutable_status call, because that call marks the status
    // present again.
    EXPECT_FALSE (message.has_status());
    // The same address means that no new record was allocated, so a message reused for frequent
    // reports doesn't pay for one each time.
    EXPECT_EQ (message.mutable_status(), status);
    // A reused record must not bring back the 96000 from before the clear.
    EXPECT_EQ (message.status().loop_length(), 0u);
}

// Covers envelopes that carry another service's request or answer, and the small messages that
// keep a link and session going. Several of them have two ids, and the cases give these different
// values so that a mix-up shows.
TEST (ProtocolMessages, ForwardingLinkAndSession)
{
    // The cases at the end of the table show which states are visible on the wire: connected false
    // and suspend false are written as "10 00", while a keep-alive without the online flag is only
    // action and request id. An operation of 4 or a reason of 7 has no name in its enumeration but
    // survives as a number.
    runAll ({
        golden<pb::ProductForwardMessage> ("answer to a product request",
                                           [] (auto& m) {
                                               m.set_action (UPDATE);
                                               m.set_request_id (9);
                                               // The message's own id is 9 in field 2 and the
                                               // forwarded request's id is 5 in field 3. They are
                                               // independent numbers, and an answer has to carry
                                               // both.
                                               m.set_cloud_request_id (5);
                                               m.mutable_response()->set_payload ("ok");
                                               // 200 doesn't fit in seven bits. It splits into 72
                                               // with the continuation bit, C8, and 1.
                                               m.mutable_response()->set_error_code (200);
                                           },
                                           "08 01 10 09 18 05 2A 07 0A 02 6F 6B 10 C8 01"),
        golden<pb::ProductForwardMessage> ("an operation outside HTTPOperation still parses",
                                           [] (auto& m) { m.mutable_request()->set_operation (static_cast<pb::HTTPOperation::Enum> (4)); },
                                           "22 02 08 04"),
        golden<pb::BackupsForwardMessage> ("empty last chunk of a download answer",
                                           [] (auto& m) {
                                               m.set_action (UPDATE);
                                               m.set_request_id (1);
                                               m.set_backups_request_id (7);
                                               // The payload has no presence, so setting it to an
                                               // empty string adds no bytes, and the five-byte
                                               // response starts directly with the last-chunk flag.
                                               m.mutable_response()->set_payload ("");
                                               // With the payload gone, this flag is what marks the
                                               // end of the download. A reader must therefore
                                               // accept a chunk with no data and still look at the
                                               // flag.
                                               m.mutable_response()->set_is_last_chunk (true);
                                               m.mutable_response()->set_error_code (200);
                                           },
                                           "08 01 10 01 18 07 2A 05 10 01 18 C8 01"),
        golden<pb::UpdaterForwardMessage> ("updater chunk: request id 0, not last",
                                           [] (auto& m) {
                                               m.set_action (UPDATE);
                                               // Request id 0 was set and is written as "10 00",
                                               // which keeps it apart from a message with no
                                               // request id.
                                               m.set_request_id (0);
                                               m.set_updater_request_id (3);
                                               // The flag is written even when false, so the
                                               // two-byte response says outright that more chunks
                                               // follow.
                                               m.mutable_response()->set_is_last_chunk (false);
                                           },
                                           "08 01 10 00 18 03 2A 02 10 00"),
        golden<pb::KeepAliveMessage> ("keep-alive while online",
                                      [] (auto& m) { m.set_action (UPDATE); m.set_request_id (0); m.set_is_online (true); }, "08 01 10 00 18 01"),
        golden<pb::KeepAliveMessage> ("keep-alive while offline", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (0); }, "08 01 10 00"),
        golden<pb::SystemTimeSyncMessage> ("time sync", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_ms_since_epoch (1000); },
                                           "08 01 10 01 18 E8 07"),
        golden<pb::ConnectionMessage> ("connected false is written", [] (auto& m) { m.set_connected (false); }, "10 00"),
        golden<pb::ConnectionMessage> ("nothing set is empty", [] (auto&) {}, ""),
        golden<pb::ResetCommsBuffersMessage> ("session identifier", [] (auto& m) { m.set_request_id (1); m.set_session_id ("ab"); },
                                              "08 01 12 02 61 62"),
        golden<pb::SuspendConnectionMessage> ("resume after a backup", [] (auto& m) { m.set_suspend (false); }, "10 00"),
        golden<pb::SuspendConnectionMessage> ("an unnamed reason is kept",
                                              [] (auto& m) { m.set_reason (static_cast<pb::SuspendConnectionMessage::Reason> (7)); }, "18 07"),
        golden<pb::GenericErrorMessage> ("error code 0 that was set",
                                         [] (auto& m) { m.set_error_code (pb::GenericErrorMessage::VERSION_IS_NEWER); }, "10 00"),
    });
}

// The larger settings message is sampled through sparse edits, where only the touched fields
// travel.
TEST (ProtocolMessages, MidiTempoSettingsEqAndGigView)
{
    // List fields above 15 have different two-byte tags for the two forms: field 33 is 8A 02 when
    // packed and 88 02 for each unpacked element. The colour FF00FFDD uses all 32 bits and takes
    // five varint bytes, since four would carry only 28.
    runAll ({
        golden<pb::GeneralMIDIMessage> ("section 0 with one empty slot", [] (auto& m) { m.set_source (0); m.add_msg(); }, "08 00 12 00"),
        golden<pb::GlobalTempoMessage> ("tempo parameter 0 to 0.5",
                                        [] (auto& m) {
                                            m.set_action (UPDATE);
                                            auto* param = m.add_params();
                                            // Index 0 is written as "30 00", so the parameter
                                            // index has presence, and the first parameter is named
                                            // explicitly.
                                            param->set_index (0);
                                            param->add_param_values()->set_float_value (0.5f);
                                        },
                                        "08 01 1A 09 2A 05 15 00 00 00 3F 30 00"),
        golden<pb::GeneralSettingsMessage> ("screen brightness 50",
                                            [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_screen_brightness (50); },
                                            "08 01 10 01 20 32"),
        golden<pb::GeneralSettingsMessage> ("looper assignments packed, read in either form",
                                            [] (auto& m) { m.add_looper_stomp_assignments (1); m.add_looper_stomp_assignments (2); },
                                            "8A 02 02 01 02", { "88 02 01 88 02 02" }),
        golden<pb::GeneralSettingsMessage> ("MIDI thru on, all-false bypass rows",
                                            [] (auto& m) {
                                                // MIDI thru is field 42 and the bypass rows are
                                                // field 7, so the rows come first in the payload
                                                // although they are set second.
                                                m.set_midi_thru (pb::GeneralSettingsMessage::MODE_ON);
                                                // Only touching the record makes it present. It has
                                                // no content and gives "3A 00", which tells a reader
                                                // that the rows were sent and are all false.
                                                m.mutable_global_bypass_cab();
                                            },
                                            "3A 00 D0 02 01"),
        golden<pb::PresetDirtyMessage> ("dirty", [] (auto& m) { m.set_action (UPDATE); m.set_is_dirty (true); }, "08 01 18 01"),
        golden<pb::GlobalEQMessage> ("output level 0 dB",
                                     [] (auto& m) {
                                         m.set_action (UPDATE);
                                         m.set_request_id (1);
                                         auto* parameter = m.add_parameters();
                                         // 25 is 19 in hex and still fits in one byte.
                                         parameter->set_parameter_index (25);
                                         // The number sent for this level is 0.5, the value of the
                                         // parameter, and not a figure in decibels.
                                         parameter->set_value (0.5f);
                                     },
                                     "08 01 10 01 1A 07 08 19 15 00 00 00 3F"),
        golden<pb::GlobalEQMessage> ("not bypassed, explicitly", [] (auto& m) { m.set_bypassed (false); }, "20 00"),
        golden<pb::SceneColorMessage> ("scene 2 in FF00FFDD", [] (auto& m) { m.set_index (2); m.set_color (0xFF00FFDDu); },
                                       "18 02 20 DD FF 83 F8 0F"),
        golden<pb::GigViewButtonMessage> ("press of button 3",
                                          [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_button_index (3); m.set_pressed (true); },
                                          "08 01 10 01 18 03 20 01"),
    });
}

// Distinguishes empty from absent for records and byte fields, and covers numbers with a special
// reading such as column -1.
TEST (ProtocolMessages, ModelListsPresetsAndCaptures)
{
    // A relations record that was touched adds "12 00" to the id, and an untouched one adds
    // nothing. Column -1 is sign-extended to 64 bits and takes ten bytes, so a meter request for
    // all columns is longer than one for a single column. Model number 27000 is 210 * 128 + 120,
    // giving F8 D2 01.
    runAll ({
        golden<pb::ModuleStatsSizeRelation> ("no relations at all", [] (auto& r) { r.set_id (5); }, "08 05"),
        golden<pb::ModuleStatsSizeRelation> ("empty relations that were set", [] (auto& r) { r.set_id (5); r.mutable_relations(); }, "08 05 12 00"),
        golden<pb::NewModelsMessage> ("new models packed", [] (auto& m) { m.add_models (27000); },
                                      "1A 03 F8 D2 01", { "18 F8 D2 01" }),
        golden<pb::GridModelMeterMessage> ("row 2, every column",
                                           [] (auto& m) { m.set_request_id (1); m.set_row (2); m.set_column (-1); },
                                           "10 01 18 02 20 FF FF FF FF FF FF FF FF FF 01"),
        golden<pb::CompilerInhibitedModulesMessage> ("only the EQ flag, false", [] (auto& m) { m.set_global_eq (false); }, "20 00"),
        golden<pb::ModelRepoMessage> ("an empty catalogue that was set", [] (auto& m) { m.set_model_repo_payload (""); }, "1A 00"),
        golden<pb::ModelPresetMessage> ("create from the block at row 1, column 3",
                                        [] (auto& m) {
                                            // The action is left at CREATE, so nothing on the wire
                                            // names it, and the reader relies on its absence.
                                            m.set_request_id (1);
                                            auto* preset = m.add_presets();
                                            // The identifier gets a flag and a hash but no value,
                                            // so its record has no field 1 and begins with "10
                                            // 00".
                                            preset->mutable_id()->set_is_factory (false);
                                            // 4004 is 31 * 128 + 36, hence A4 1F.
                                            preset->mutable_id()->set_hash (4004);
                                            preset->set_name ("P");
                                            preset->set_is_default (false);
                                            // The source block is given by two fields of the outer
                                            // message, after the twelve-byte preset, and not
                                            // inside the preset.
                                            m.set_create_from_row (1);
                                            m.set_create_from_column (3);
                                        },
                                        "10 01 1A 0C 0A 05 10 00 18 A4 1F 12 01 50 18 00 20 01 28 03"),
        golden<pb::VelmoCaptureMessage> ("input 1 to instrument",
                                         [] (auto& m) {
                                             m.set_action (UPDATE);
                                             auto* parameter = m.add_parameters();
                                             parameter->set_index (2);
                                             // The value has no presence, so 0 leaves no bytes and
                                             // the parameter record is just its index, "08 02". A
                                             // reader must take a parameter without a value as set
                                             // to 0, not as unchanged.
                                             parameter->set_value (0.0f);
                                         },
                                         "08 01 3A 02 08 02"),
        golden<pb::VelmoCapture2Message> ("save: CREATE leaves only the request id", [] (auto& m) { m.set_request_id (1); }, "10 01"),
        golden<pb::VelmoCapture2Message> ("field 13 is written last",
                                          [] (auto& m) {
                                              // The fields here are 3, 13 and 11 in the order they
                                              // are set, and come out as 3, 11 and 13.
                                              m.set_state (2);
                                              m.mutable_cabsim_model_preset()->set_hash (1);
                                              m.set_open_dialog (true);
                                          },
                                          "18 02 58 01 6A 02 18 01"),
    });
}

// Covers long-running transfers and the questions and answers around them, where an enumeration's
// zero value is often a meaningful outcome.
TEST (ProtocolMessages, BackupsCloudConfirmationsAndUpdater)
{
    // Error code 0 and command CHECK are both number 0 and depend on presence to be seen: without
    // it, a check for updates would be a bare UPDATE, "08 01". An empty transfer state record, "42
    // 00", is part of the boot-time read. The actions of a question are an enumeration list and
    // are packed like numbers, "2A 01 01".
    runAll ({
        golden<pb::LocalBackupMessage> ("a single last chunk",
                                        [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_backup_json ("{}"); m.set_is_last_chunk (true); },
                                        "08 01 10 01 1A 02 7B 7D 30 01"),
        golden<pb::CloudBackupMessage> ("install a cloud backup",
                                        [] (auto& m) { m.set_action (pb::MessageAction::COPY); m.set_request_id (1); m.add_backups()->set_key ("k"); },
                                        "08 05 10 01 1A 03 3A 01 6B"),
        golden<pb::CloudBackupMessage> ("outcome 0 that was set",
                                        [] (auto& m) { m.set_error_code (pb::CloudBackupErrorCode::BACKUP_OPERATION_IN_PROGRESS); }, "20 00"),
        golden<pb::LogsMessage> ("ask for a report", [] (auto& m) { m.set_request_id (1); }, "10 01"),
        golden<pb::ProcessDownloadsQueueMessage> ("presets queue", [] (auto& m) { m.set_action (UPDATE); m.set_request_id (1); m.set_type (0); },
                                                  "08 01 10 01 18 00"),
        golden<pb::CloudProductMessage> ("boot-time read of transfer states",
                                         [] (auto& m) { m.set_action (READ); m.mutable_cloud_transfer_state(); }, "08 03 42 00"),
        golden<pb::CloudProductMessage> ("download positions packed", [] (auto& m) { m.add_to_indices (0); m.add_to_indices (5); },
                                         "32 02 00 05", { "30 00 30 05" }),
        golden<pb::ConfirmationMessage> ("question offering Cancel only",
                                         [] (auto& m) { m.set_confirmation_id (2); m.add_actions (pb::ConfirmationAction::CANCEL); },
                                         "10 02 2A 01 01"),
        golden<pb::ConfirmationMessage> ("answer OK that was set",
                                         [] (auto& m) {
                                             // The largest id shows that all 64 bits survive, so
                                             // an answer can be matched to its question by
                                             // comparing the ids for equality.
                                             m.set_confirmation_id (std::numeric_limits<std::uint64_t>::max());
                                             // OK is number 0. Because the response has presence,
                                             // an answer of OK is written as "30 00" and can't be
                                             // confused with a question that has no response yet.
                                             m.set_response (pb::ConfirmationAction::OK);
                                         },
                                         "10 FF FF FF FF FF FF FF FF FF 01 30 00"),
        golden<pb::UpdaterMessage> ("boot-time read", [] (auto& m) { m.set_action (READ); }, "08 03"),
        golden<pb::UpdaterMessage> ("check for updates", [] (auto& m) { m.set_action (UPDATE); m.set_command (pb::UpdaterCommand::CHECK); },
                                    "08 01 18 00"),
        golden<pb::UpdaterMessage> ("download progress as a float", [] (auto& m) { m.set_download_progress (37.9f); }, "45 9A 99 17 42"),
    });
}

// Port lists, flag lists and input events make up most of this table. Several cases use a record
// whose values are all zero, where its presence is the entire message.
TEST (ProtocolMessages, CalibrationTestAndRemoteControl)
{
    // A stomp event for footswitch 0 is "32 00", so dropping empty records would lose the press.
    // The encoder's -1 costs one tag byte and ten value bytes. The LED colour 16711680 is FF0000
    // in hex and takes four varint bytes. In the test-farm case the empty id vanishes while the
    // state, number 0, is written.
    runAll ({
        golden<pb::GainCalParameter> ("headphones right at -3.5 dB",
                                      [] (auto& g) { g.set_index (pb::GainCalParameter::HP_R_GAIN); g.set_gain_db (-3.5f); },
                                      "08 07 15 00 00 60 C0"),
        golden<pb::GainCalibrationMessage> ("a zero gain is still a list entry", [] (auto& m) { m.add_gains(); }, "1A 00"),
        golden<pb::GainCalHeadphonesParameter> ("level 0 that was set", [] (auto& h) { h.set_level (0.0f); }, "0D 00 00 00 00"),
        golden<pb::GainCalibrationMessage> ("load flag false that was set", [] (auto& m) { m.set_load_input_preset (false); }, "20 00"),
        golden<pb::GainCalInputPortParameter> ("an unnamed port number is kept",
                                               [] (auto& p) { p.set_port_id (static_cast<pb::GainCalInputPortParameter::InputPortId> (30)); },
                                               "08 1E"),
        golden<pb::LoadAutomatedTestPresetMessage> ("READ with request 5", [] (auto& m) { m.set_action (READ); m.set_request_id (5); },
                                                    "08 03 10 05"),
        golden<pb::SetTestPresetInputOutputPortsMessage> ("port lists packed",
                                                          [] (auto& m) {
                                                              // Lists keep the order in which entries are added.
                                                              // The output ports come out as 13 and then 10 in
                                                              // hex, not sorted.
                                                              m.add_input_ports (pb::GainCalInputPortParameter::INPUT_1);
                                                              m.add_input_ports (pb::GainCalInputPortParameter::PREV_ROW);
                                                              m.add_output_ports (pb::GainCalOutputPortParameter::MULTIPLE_OUTS);
                                                              m.add_output_ports (pb::GainCalOutputPortParameter::NEXT_ROW_3);
                                                              // Row 0 must stay as an element, so that the rows
                                                              // list has two entries like the ports list above it.
                                                              // The second alternative encoding mixes a packed
                                                              // block with a loose element for the same field, and
                                                              // the reader has to join them in order.
                                                              m.add_input_port_rows (0);
                                                              m.add_input_port_rows (2);
                                                          },
                                                          "1A 02 01 07 22 02 13 10 2A 02 00 02",
                                                          { "18 01 18 07 22 02 13 10 2A 02 00 02", "1A 01 01 18 07 22 02 13 10 2A 02 00 02" }),
        golden<pb::SetTestPresetSplitMixPointsMessage> ("split -1 and hard-pan flags",
                                                        [] (auto& m) {
                                                            // One negative element fills the whole packed block
                                                            // with ten bytes, so the length reads 0A although
                                                            // the list has a single entry.
                                                            m.add_split_points (-1);
                                                            m.add_hard_pan_mixer (true);
                                                            // A false in a list is an element like any other and
                                                            // is written as 00.
                                                            m.add_hard_pan_mixer (false);
                                                        },
                                                        "22 0A FF FF FF FF FF FF FF FF FF 01 32 02 01 00"),
        golden<pb::TestFarmMessage> ("state NONE that was set, empty id",
                                     [] (auto& m) { m.set_test_id (""); m.set_state (pb::TestFarmTestState::NONE); }, "20 00"),
        golden<pb::SerializationMessage> ("result SUCCESS that was set",
                                          [] (auto& m) { m.set_result (pb::SerializationMessage::SUCCESS); }, "28 00"),
        golden<pb::ProductionTestMessage> ("LED colour", [] (auto& m) { m.set_led_color (16711680); }, "18 80 80 FC 07"),
        golden<pb::RemoteControlMessage> ("a stomp press of footswitch 0", [] (auto& m) { m.mutable_stomp_event(); }, "32 00"),
        golden<pb::RemoteControlMessage> ("an all-zero pointer event is present", [] (auto& m) { m.mutable_mouse(); }, "1A 00"),
        golden<pb::RemoteControlMouse> ("tap at 1, 2",
                                        [] (auto& e) { e.set_type (pb::RemoteControlMouse::TAP); e.set_x (1.0f); e.set_y (2.0f); },
                                        "0D 00 00 80 3F 15 00 00 00 40 18 03"),
        golden<pb::RemoteControlEncoderEvent> ("value 0 that was set", [] (auto& e) { e.set_value (0); }, "08 00"),
        golden<pb::RemoteControlEncoderEvent> ("value -1 takes eleven bytes", [] (auto& e) { e.set_value (-1); },
                                               "08 FF FF FF FF FF FF FF FF FF 01"),
        golden<pb::RemoteControlScreenshot> ("x 0 that was set", [] (auto& s) { s.set_x (0); }, "10 00"),
    });
}

// The enumerations are open, so a parsed or cast value may be a number without a name. This
// generated test is how code tells such a number from a named one.
TEST (ProtocolMessages, DeviceTypeTestAcceptsExactlyTheTwoUnits)
{
    // 0 and 1 are the numbers in use, and PM is the 0.
    for (const int value : { 0, 1 })
        EXPECT_TRUE (pb::VersionMessage::DeviceType_IsValid (value)) << value;
    // 2 and -1 sit just outside the range on either side, and 100 is well away from it. Adding a
    // device type to the schema will fail this check and call for an update here.
    for (const int value : { 2, -1, 100 })
        EXPECT_FALSE (pb::VersionMessage::DeviceType_IsValid (value)) << value;
}

// A float without presence is left out only when its bits are all zero: protobuf compares
// the raw bits, so -0.0 is written and reads back with its sign.
TEST (ProtocolMessages, NegativeZeroFloatWithoutPresenceIsWritten)
{
    // Field 5 as a float has the tag 5 * 8 + 5 = 45, or 2D. The bits of -0.0 are 80000000, so only
    // the last of the four bytes is nonzero.
    pb::DSPCommsDiagnosticsMessage core;
    core.set_process_cpu (-0.0f);
    EXPECT_EQ (hexOf (wireOf (core)), "2D 00 00 00 80");

    pb::DSPCommsDiagnosticsMessage parsed;
    ASSERT_TRUE (parsed.ParseFromString (wireOf (core)));
    // Floating-point comparison treats -0.0 and 0.0 as equal, so this line checks the amount but
    // can't see the sign.
    EXPECT_EQ (parsed.process_cpu(), 0.0f);
    // The sign bit has to be asked for separately, and it is what shows that the value came from
    // the wire and not from the default.
    EXPECT_TRUE (std::signbit (parsed.process_cpu()));

    // The counterpart: positive zero has all bits clear, so the same kind of field writes nothing.
    pb::CPUColumnLoad column;
    column.set_cpu_load (0.0f);
    EXPECT_EQ (wireOf (column), "");
}

// Protects data from a peer with a newer schema: a message that is parsed and sent on must not
// lose fields this side doesn't know.
TEST (ProtocolMessages, UnknownFieldsSurviveARoundTrip)
{
    // GridMessage field 9 (varint) and field 20 (bytes) are not in the schema; field 3 as a
    // varint is a known number with the wrong wire type, kept the same way.
    pb::GridMessage message;
    // The known action comes first in the input on purpose. Protobuf writes known fields first and
    // the unknown ones after them, so only an input already in that order can be compared byte for
    // byte.
    ASSERT_TRUE (message.ParseFromString (bytesFromHex ("08 01 48 2A A2 01 02 41 42 18 05")));
    EXPECT_EQ (message.action(), UPDATE);
    // The mismatched field 3 must not create a preset: its varint can't be read as a record, so it
    // is kept aside with the unknown fields.
    EXPECT_FALSE (message.has_preset());
    EXPECT_EQ (hexOf (wireOf (message)), "08 01 48 2A A2 01 02 41 42 18 05");

    // Also inside a nested message.
    pb::FileMessage file;
    // The folder's five bytes are its key, "0A 01 6B", and an unknown field 15, "78 01".
    ASSERT_TRUE (file.ParseFromString (bytesFromHex ("22 05 0A 01 6B 78 01")));
    EXPECT_EQ (file.folder().key(), "k");
    // The outer length is still 05. Had the inner field been dropped, the folder would be written
    // with length 03.
    EXPECT_EQ (hexOf (wireOf (file)), "22 05 0A 01 6B 78 01");
}

// Two kinds of failure are covered: bytes that break the wire format itself, and well-formed
// strings whose content isn't UTF-8, including strings several records deep.
TEST (ProtocolMessages, MalformedOrNonUtf8PayloadsFailToParse)
{
    // Each entry pairs its bytes with the default instance of a message type, which lives for the
    // whole program, so keeping its address is fine. "1A 05 12 01" promises five bytes and has
    // two, and 1E is field 3 with wire type 6. Among the texts, C3 needs a continuation byte and
    // 28 isn't one, C0 80 is a two-byte form of NUL, and F4 90 80 80 would be U+110000.
    const std::vector<malvor::test::MalformedCase> cases {
        { "truncated request id", &pb::GridMessage::default_instance(), "10 FF" },
        { "preset length past the end", &pb::GridMessage::default_instance(), "1A 05 12 01" },
        { "wire type 6 does not exist", &pb::SceneMessage::default_instance(), "1E 00" },
        { "truncated float", &pb::CPULoadMessage::default_instance(), "1D 00 00 2A" },
        { "ten-byte varint that never ends", &pb::UndoRedoMessage::default_instance(), "1A 0A FF FF FF FF FF FF FF FF FF FF" },
        { "scene label with invalid UTF-8", &pb::SceneLabelMessage::default_instance(), "22 02 C3 28" },
        { "version text with an overlong sequence", &pb::VersionMessage::default_instance(), "1A 02 C0 80" },
        { "key with invalid UTF-8 inside a folder's item", &pb::FileMessage::default_instance(), "22 05 3A 03 0A 01 FF" },
        { "preset name inside a grid message", &pb::GridMessage::default_instance(), "1A 03 12 01 80" },
        { "change log above U+10FFFF", &pb::UpdaterMessage::default_instance(), "3A 04 F4 90 80 80" },
        { "graphics tree text", &pb::RemoteControlMessage::default_instance(), "2A 03 0A 01 FE" },
        { "a capture key in a pinned list", &pb::PinnedModelsMessage::default_instance(), "22 01 FF" },
    };
    // A string that is bad inside a nested record must fail the whole message, so a caller never
    // gets the outer part alone as a success.
    for (const auto& c : cases)
        malvor::test::expectParseFailure (c);

    // Bytes fields take any content.
    pb::RemoteControlMessage screenshot;
    // The inner bytes "0A 01 FE" are the same as in the graphics tree case above, which fails
    // under field 5. Under field 4 they pass, so the difference lies in the declared type of the
    // field and not in the data.
    EXPECT_TRUE (screenshot.ParseFromString (bytesFromHex ("22 03 0A 01 FE")));
}
} // namespace
