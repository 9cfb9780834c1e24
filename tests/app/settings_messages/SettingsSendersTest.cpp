// The settings senders over the recording data sender: what each operation puts in its
// message (and nothing more), values kept to their ranges, the reads, and no unit.
#include "SettingsFixture.h"

#include "support/ModelDocuments.h"
#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "app/usb/senders/GlobalEQMessageSender.h"
#include "app/usb/senders/MasterVolumeMessageSender.h"
#include "app/usb/senders/GlobalTempoMessageSender.h"
#include "app/usb/senders/IOSettingsMessageSender.h"
#include "app/usb/senders/MIDISettingsMessageSender.h"
#include "app/usb/senders/ShowTunerMessageSender.h"
#include "app/usb/senders/TunerMessageSender.h"

using namespace malvor::test;
using namespace velmo::malvor::common;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;

namespace
{
/** The message expected: the fields the case fills, then the action and request id. */
template <typename T>
T expected (const std::function<void (T&)>& fill, std::optional<std::uint64_t> requestId, MessageAction::Enum action = MessageAction::UPDATE)
{
    // The senders' messages are compared by their text form, which prints fields in field number
    // order, so it doesn't matter in which order they are set here. The action goes in before
    // fill, so a case could still replace it.
    T message;
    message.set_action (action);
    fill (message);
    // With nullopt the request id stays unset. The reads, the stored preset and the tempo
    // parameter are expected that way, while the other updates carry an id.
    if (requestId)
        message.set_request_id (*requestId);
    return message;
}

// Compares the newest recorded call with the expected message. Earlier calls aren't looked at, but
// an extra message that took a request id shifts the ids, and the next case that counts them
// fails. The type has to be passed separately because the protobuf class alone doesn't give it.
template <typename T>
void expectSent (const RecordingDataSender& recorder, int type, const T& message, const char* name)
{
    // The check comes first because the lines below read last(). ASSERT needs a function returning
    // void, and it leaves only this helper: the calling test goes on with its next case.
    ASSERT_FALSE (recorder.getCalls().empty()) << name;
    EXPECT_EQ (recorder.last().type, type) << name;
    EXPECT_EQ (recorder.last().mode, 0) << name;
    // The text form holds the fields that are set, so one field too many in the sent message fails
    // here just like a missing or wrong one.
    EXPECT_EQ (recorder.last().as<T>().ShortDebugString(), message.ShortDebugString()) << name;
}
} // namespace

// Runs one table twice over the same sender: first with a unit, where a case must return true and
// send its field with the next request id, then with the unit unplugged, where the same calls must
// return false and record nothing. A new operation is covered in both passes by adding a row.
TEST (GeneralSettingsSender, EachOperationSetsItsOneFieldWithinItsRange)
{
    using Message = pb::GeneralSettingsMessage;
    using Sender = GeneralSettingsMessageSender;
    using Step = Sender::BrightnessStep;
    // One row pairs a sender call with the fields it should set. The action and request id are
    // left out because expected() adds them.
    struct Case
    {
        const char* name;
        std::function<bool (const Sender&)> call;
        // May fill nothing: the empty footswitch list still sends a message, holding just the
        // action and request id.
        std::function<void (Message&)> fields;
    };
    // Brightness given as a plain int is a percentage kept to 0 to 100, whereas a Step is
    // converted, and the expected numbers fit step * 100 / 32 rounded: 16 gives 50, 1 gives 3, 9
    // gives 28. The Step limits differ by light: screen step 0 is raised to 1 (3%), LED steps -4
    // and 40 end at 0 and 100%, and dimmed step 32 drops to 31 (96.9, so 97%). Other out-of-range
    // values also move to the nearest end, such as MIDI channel 0 to 1 and 40 to 17. Footswitch
    // entries are passed on as they are, including -1.
    const Case cases[] = {
        { "screen 50%", [] (const Sender& s) { return s.updateScreenBrightness (50); }, [] (Message& m) { m.set_screen_brightness (50); } },
        { "screen below 0%", [] (const Sender& s) { return s.updateScreenBrightness (-5); }, [] (Message& m) { m.set_screen_brightness (0); } },
        { "LEDs above 100%", [] (const Sender& s) { return s.updateLedBrightness (150); }, [] (Message& m) { m.set_led_brightness (100); } },
        { "screen step 16", [] (const Sender& s) { return s.updateScreenBrightness (Step { 16 }); }, [] (Message& m) { m.set_screen_brightness (50); } },
        { "screen step 1", [] (const Sender& s) { return s.updateScreenBrightness (Step { 1 }); }, [] (Message& m) { m.set_screen_brightness (3); } },
        { "screen step 0, below the slider", [] (const Sender& s) { return s.updateScreenBrightness (Step { 0 }); }, [] (Message& m) { m.set_screen_brightness (3); } },
        { "LED step 9", [] (const Sender& s) { return s.updateLedBrightness (Step { 9 }); }, [] (Message& m) { m.set_led_brightness (28); } },
        { "LED step -4", [] (const Sender& s) { return s.updateLedBrightness (Step { -4 }); }, [] (Message& m) { m.set_led_brightness (0); } },
        { "LED step 40", [] (const Sender& s) { return s.updateLedBrightness (Step { 40 }); }, [] (Message& m) { m.set_led_brightness (100); } },
        { "dimmed step 32, above the slider", [] (const Sender& s) { return s.updateDimmedLedBrightness (Step { 32 }); }, [] (Message& m) { m.set_dimmed_led_brightness (97); } },
        { "preset dimming", [] (const Sender& s) { return s.updateDimmedLedEnablePresetModeData (true); }, [] (Message& m) { m.set_enable_preset_dimmed (true); } },
        { "MIDI thru on", [] (const Sender& s) { return s.updateMidiThru (true); }, [] (Message& m) { m.set_midi_thru (Message::MODE_ON); } },
        { "MIDI thru off", [] (const Sender& s) { return s.updateMidiThru (false); }, [] (Message& m) { m.set_midi_thru (Message::MODE_OFF); } },
        { "MIDI channel 0", [] (const Sender& s) { return s.updateMidiChannel (0); }, [] (Message& m) { m.set_midi_channel (1); } },
        { "MIDI channel OMNI", [] (const Sender& s) { return s.updateMidiChannel (17); }, [] (Message& m) { m.set_midi_channel (17); } },
        { "MIDI channel 40", [] (const Sender& s) { return s.updateMidiChannel (40); }, [] (Message& m) { m.set_midi_channel (17); } },
        { "MIDI clock out 9", [] (const Sender& s) { return s.updateMidiClockOut (9); }, [] (Message& m) { m.set_midi_clock_out (pb::MidiClockOut::BOTH_USB_AND_DIN_MIDI); } },
        { "duplicate PC", [] (const Sender& s) { return s.ignoreDuplicatePC (true); }, [] (Message& m) { m.set_ignore_duplicate_pc (true); } },
        { "scene bypass -1", [] (const Sender& s) { return s.updateSceneBypassBehaviour (-1); }, [] (Message& m) { m.set_scene_block_bypass (pb::SceneBlockBypass::ALWAYS_OVERWRITE); } },
        { "power on mode", [] (const Sender& s) { return s.updatePowerOnMode (1); }, [] (Message& m) { m.set_udra_power_mode (pb::UdraPowerOnMode::POWER_ON_WHEN_PLUGGED_IN); } },
        { "cloud domain", [] (const Sender& s) { return s.updateCloudDomain (1); }, [] (Message& m) { m.set_cloud_domain (pb::CloudDomain::ALTERNATIVE_DOMAIN); } },
        { "sensitivity 7", [] (const Sender& s) { return s.updatePowerButtonSensitivity (7); }, [] (Message& m) { m.set_power_button_sensitivity (3); } },
        { "hold timing -2", [] (const Sender& s) { return s.updateHoldTiming (-2); }, [] (Message& m) { m.set_hold_timing (0); } },
        { "cab rows", [] (const Sender& s) { return s.updateGlobalBypassCab (true, false, false, true); },
          [] (Message& m) { auto* r = m.mutable_global_bypass_cab(); r->set_row1 (true); r->set_row2 (false); r->set_row3 (false); r->set_row4 (true); } },
        { "IR rows", [] (const Sender& s) { return s.updateGlobalBypassIr (false, true, false, false); },
          [] (Message& m) { auto* r = m.mutable_global_bypass_ir(); r->set_row1 (false); r->set_row2 (true); r->set_row3 (false); r->set_row4 (false); } },
        { "knob assignment", [] (const Sender& s) { return s.updateMasterVolumeKnobAssignment (true, false, true, false); },
          [] (Message& m) { auto* a = m.mutable_master_volume_assignment(); a->set_out12 (true); a->set_out34 (false); a->set_send12 (true); a->set_headphones (false); } },
        { "download destination", [] (const Sender& s) { return s.updateDownloadDestination (2, "abc"); },
          [] (Message& m) { auto* f = m.add_download_destination_folders(); f->set_key ("abc"); f->set_type (2); } },
        { "footswitches", [] (const Sender& s) { return s.updateLooperStompAssignments ({ 4, -1, 7 }); },
          [] (Message& m) { m.add_looper_stomp_assignments (4); m.add_looper_stomp_assignments (-1); m.add_looper_stomp_assignments (7); } },
        { "no footswitches", [] (const Sender& s) { return s.updateLooperStompAssignments ({}); }, [] (Message&) {} },
        { "internet check", [] (const Sender& s) { return s.updateInternetConnectionCheck (true); }, [] (Message& m) { m.set_disable_internet_connection_check (true); } },
        { "standby", [] (const Sender& s) { return s.sendPowerOptionMessage (pb::PowerOptions::STANDBY); }, [] (Message& m) { m.set_power_option (pb::PowerOptions::STANDBY); } },
        { "reset", [] (const Sender& s) { return s.resetSettings(); }, [] (Message& m) { m.set_reset_settings (true); } },
        { "factory reset", [] (const Sender& s) { return s.factoryReset(); }, [] (Message& m) { m.set_factory_reset (true); } },
        { "wifi reset", [] (const Sender& s) { return s.resetWifiNetworks(); }, [] (Message& m) { m.set_reset_wifi_networks (true); } },
        { "latency", [] (const Sender& s) { return s.updateDynamicLatencyCompensation (false); }, [] (Message& m) { m.set_enable_dynamic_delay_compensation (false); } },
    };

    // Shared by all rows, so the request ids it hands out run on from one row to the next.
    RecordingDataSender recorder;
    const Sender sender (&recorder);
    // Raised before use, so the first row expects id 1 and row n expects id n. Inserting or moving
    // rows needs no renumbering.
    std::uint64_t id = 0;
    for (const auto& c : cases)
    {
        EXPECT_TRUE (c.call (sender)) << c.name;
        expectSent (recorder, MalvorMessageType::GeneralSettings, expected<Message> (c.fields, ++id), c.name);
    }

    // A read has no fields and no request id, so id isn't raised for it.
    EXPECT_TRUE (sender.requestSettings());
    expectSent (recorder, MalvorMessageType::GeneralSettings, expected<Message> ([] (Message&) {}, std::nullopt, MessageAction::READ), "read");

    // Without a unit nothing with a request id goes out.
    recorder.setUnitPlugged (false);
    // Drops the calls of the first pass. Without this the final check for an empty recorder would
    // fail on them.
    recorder.clear();
    for (const auto& c : cases)
        EXPECT_FALSE (c.call (sender)) << c.name;
    // Checked once after the loop, which is enough because nothing clears the recorder between the
    // rows.
    EXPECT_TRUE (recorder.getCalls().empty());
}

// One call fans out into six separate messages, one field in each, rather than a single message
// with six fields. Both the order and the values are fixed here.
TEST (GeneralSettingsSender, RestoringTheBrightnessDefaultsSendsSixMessagesInOrder)
{
    using Message = pb::GeneralSettingsMessage;
    RecordingDataSender recorder;
    EXPECT_TRUE (GeneralSettingsMessageSender (&recorder).restoreBrightnessDefaults());
    // These are percentages, not slider steps. The LED default of 27 isn't what a step gives: step
    // 9 comes out as 28 in the test above.
    const std::function<void (Message&)> order[] = {
        [] (Message& m) { m.set_screen_brightness (50); },         [] (Message& m) { m.set_led_brightness (27); },
        [] (Message& m) { m.set_dimmed_led_brightness (6); },      [] (Message& m) { m.set_enable_preset_dimmed (false); },
        [] (Message& m) { m.set_enable_scene_dimmed (false); },    [] (Message& m) { m.set_enable_stomp_dimmed (true); },
    };
    // Has to be an ASSERT, since the loop indexes six calls and would run past the end if fewer
    // were recorded.
    ASSERT_EQ (recorder.getCalls().size(), 6u);
    // A fresh recorder starts its ids at 1, so message i carries i + 1, and the six messages use
    // six ids in a row.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ (recorder.getCalls()[i].as<Message>().ShortDebugString(), expected<Message> (order[i], i + 1).ShortDebugString()) << i;
}

// The sender is given a model and a "path:property" reference, reads the current value from the
// model and sends it in the port message that fits the path. The values therefore have to be in
// the model before the call.
TEST (IOSettingsSender, AChangedPropertyGoesAsItsOnePortFieldNormalised)
{
    // A ranged value is sent as (value - low) / (high - low): level 24 in -12 to 60 is 36 / 72 =
    // 0.5, and headphone level -14 in -40 to 12 is 26 / 52 = 0.5. Choices are sent as a fraction
    // too: "470k" becomes 6 / 8 = 0.75.
    auto main = makeMainModel();
    node (main, "deviceSettings/input1Settings")->set ("level", 24.0);          // 0.5 of -12 to 60
    node (main, "deviceSettings/return2Settings")->set ("inputZmode", "470k"); // 6 of 8
    node (main, "deviceSettings/send1Settings")->set ("mute", false);
    node (main, "deviceSettings/output3Settings")->set ("groundLift", 0.25);
    node (main, "deviceSettings/hpSettings")->set ("level", -14.0); // 0.5 of -40 to 12
    node (main, "deviceSettings/usbSettings")->set ("dryWet", "3412");
    node (main, "deviceSettings")->set ("output34Linked", true);

    using Message = pb::IOSettingsMessage;
    struct Case
    {
        const char* reference;
        std::function<void (Message&)> fields; // empty: nothing sent
    };
    // Port ids depend on the path: input1 is 1, return2 is 5, output3 is 6, send1 is 8 and send2
    // is 9. Headphones and USB have their own sub-message and no id, and the link flag sits on the
    // message itself, outside the settings. The mute of send2 isn't set above, so the expected
    // true is the model's default. Meter, plugged state, pedal position, an unknown port and a
    // path outside the device settings must send nothing.
    const Case cases[] = {
        { "deviceSettings/input1Settings:level", [] (Message& m) { auto* p = m.mutable_settings()->add_in_port(); p->set_input_port_id (1); p->set_level (0.5f); } },
        { "deviceSettings/return2Settings:inputZmode", [] (Message& m) { auto* p = m.mutable_settings()->add_in_port(); p->set_input_port_id (5); p->set_input_zmode (0.75f); } },
        { "deviceSettings/send1Settings:mute", [] (Message& m) { auto* p = m.mutable_settings()->add_out_port(); p->set_output_port_id (8); p->set_mute (false); } },
        { "deviceSettings/send2Settings:mute", [] (Message& m) { auto* p = m.mutable_settings()->add_out_port(); p->set_output_port_id (9); p->set_mute (true); } },
        { "deviceSettings/output3Settings:groundLift", [] (Message& m) { auto* p = m.mutable_settings()->add_out_port(); p->set_output_port_id (6); p->set_ground_lift (0.25f); } },
        { "deviceSettings/hpSettings:level", [] (Message& m) { m.mutable_settings()->mutable_hp_port()->set_level (0.5f); } },
        { "deviceSettings/usbSettings:dryWet", [] (Message& m) { m.mutable_settings()->mutable_usb_port()->set_dry_wet (1.0f); } },
        { "deviceSettings:output34Linked", [] (Message& m) { m.set_out3_4_linked (true); } },
        { "deviceSettings/input1Settings:levelMeter", {} },
        { "deviceSettings/input1Settings:plugged", {} },
        { "deviceSettings/exp1Settings:position", {} },
        { "deviceSettings/noSuchPort:level", {} },
        { "tuner:meter", {} },
    };

    RecordingDataSender recorder;
    const IOSettingsMessageSender sender (&recorder);
    // Raised only for rows that send, as the rows without fields must record no message.
    std::uint64_t id = 0;
    for (const auto& c : cases)
    {
        // Clearing per row lets the rows without fields check for an empty recorder. It doesn't
        // restart the request ids, which go on counting across rows.
        recorder.clear();
        const bool sent = sender.updateIOSettings (*main, c.reference);
        // An empty std::function converts to false, so the fields member also states the expected
        // return value.
        EXPECT_EQ (sent, static_cast<bool> (c.fields)) << c.reference;
        if (c.fields)
            expectSent (recorder, MalvorMessageType::IOSettings, expected<Message> (c.fields, ++id), c.reference);
        else
            EXPECT_TRUE (recorder.getCalls().empty()) << c.reference;
    }

    // The headphone level goes out even from a node without the device settings below it.
    recorder.clear();
    EXPECT_TRUE (sender.updateIOSettings (*node (main, "deviceSettings"), "hpSettings:level"));
    EXPECT_TRUE (recorder.last().as<Message>().settings().has_hp_port());
}

// Follows the request ids through several operations on one recorder: feed 1 takes id 1, the two
// feeds outside the list take 2 and 3, and the pedal takes 4. Adding or removing a call before the
// pedal check changes the 4 it expects.
TEST (IOSettingsSender, FeedsPedalCalibrationAndStoredPresets)
{
    using Message = pb::IOSettingsMessage;
    auto main = makeMainModel();
    // Item [1] of the headphone node is what feed index 1 reads. Its level of 12 is the top of the
    // -40 to 12 range, so (12 + 40) / 52 = 1.0 is expected below.
    node (main, "deviceSettings/hpSettings/[1]")->set ("level", 12.0);
    RecordingDataSender recorder;
    const IOSettingsMessageSender sender (&recorder);

    EXPECT_TRUE (sender.updateIOHPFeed (*main, 1));
    // The feed index is also sent as the output port id, and the feed's level goes inside the feed
    // entry, leaving the headphone port's own level unset.
    expectSent (recorder, MalvorMessageType::IOSettings, expected<Message> ([] (Message& m)
    {
        auto* feed = m.mutable_settings()->mutable_hp_port()->add_hp_feed();
        feed->set_level (1.0f);
        feed->set_output_port_id (1);
    }, 1), "feed 1");

    // An index outside the list isn't refused: the call returns true and a message goes out with
    // the settings present but empty.
    for (int outside : { 24, -1 })
    {
        EXPECT_TRUE (sender.updateIOHPFeed (*main, outside));
        // The expected message borrows the id of the sent one, so the id isn't tested here. The 4
        // expected for the pedal confirms that both calls took one.
        EXPECT_EQ (recorder.last().as<Message>().ShortDebugString(),
                   expected<Message> ([] (Message& m) { m.mutable_settings(); }, recorder.last().as<Message>().request_id()).ShortDebugString())
            << "no feed: empty settings for " << outside;
    }

    EXPECT_TRUE (sender.recalibrateExpPedal (2, true));
    expectSent (recorder, MalvorMessageType::IOSettings, expected<Message> ([] (Message& m)
    {
        auto* port = m.mutable_settings()->add_exp_port();
        port->set_exp_port_id (2);
        port->set_calibrating (true);
    }, 4), "pedal");

    ModelDocuments docs;
    // A small preset document made for this test, with just the two properties the expected
    // message draws on. The factory flag is left at its default of false.
    docs.add ("settingsIoPreset.xml", R"(<modelDefinition class="model"><properties>
                 <stringProperty id="value" default=""/><boolProperty id="isFactory" default="false"/></properties></modelDefinition>)");
    auto preset = docs.create ("settingsIoPreset.xml");
    ASSERT_NE (preset, nullptr);
    preset->set ("value", juce::String ("studio"));
    EXPECT_TRUE (sender.loadIOPreset (preset));
    // Loading a preset goes out as an update without a request id. Value and factory flag come
    // from the model, but the hash doesn't: the document above has no such property.
    expectSent (recorder, MalvorMessageType::IOSettings, expected<Message> ([] (Message& m)
    {
        auto* id = m.mutable_preset_to_load();
        id->set_value ("studio");
        id->set_is_factory (false);
        id->set_hash (31000);
    }, std::nullopt), "preset");
}

// The first argument selects the group: 0 fills the preset load messages, and 3 fills the general
// ones with a source number. The two groups are separate fields, and only the selected one may be
// present.
TEST (MIDISettingsSender, GroupsGoByTheirSelector)
{
    using Message = pb::MIDISettingsMessage;
    RecordingDataSender recorder;
    const MIDISettingsMessageSender sender (&recorder);

    // The slots left untouched are zero, so the list has one used slot, one with a zero type but
    // other values, and ten blank ones.
    std::vector<MidiMessageData> twelve (12);
    twelve[0] = { 2, 1, 64, 127, 0 };
    twelve[3] = { 0, 5, 9, 9, 9 }; // an empty slot, whatever else it holds
    // The slot's position matters to the result: all twelve entries must arrive in order, with
    // empty slots kept as blank messages rather than dropped.
    EXPECT_TRUE (sender.updateMidiMessages (0, twelve));
    const auto& presetLoad = recorder.last().as<Message>();
    EXPECT_FALSE (presetLoad.has_general_midi_messages());
    ASSERT_EQ (presetLoad.preset_load_messages().messages_size(), 1);
    const auto& group = presetLoad.preset_load_messages().messages (0);
    // Selector 0 has no source number, and the field must be absent, not merely zero.
    EXPECT_FALSE (group.has_source());
    ASSERT_EQ (group.msg_size(), 12);
    // Only four of the five values show up because the fifth is 0 and zero fields aren't printed.
    EXPECT_EQ (group.msg (0).ShortDebugString(), "type: 2 channel: 1 param1: 64 param2: 127");
    // Size 0 means that no field of the entry is written, so a type of 0 has wiped the 5, 9, 9, 9
    // given with it.
    EXPECT_EQ (group.msg (3).ByteSizeLong(), 0u) << "all zero";
    EXPECT_EQ (presetLoad.request_id(), 1u);

    // A list with a single message of five values. The source expected below is the selector less
    // one: 3 becomes 2.
    EXPECT_TRUE (sender.updateMidiMessages (3, { { 1, 2, 3, 4, 5 } }));
    const auto& general = recorder.last().as<Message>();
    EXPECT_FALSE (general.has_preset_load_messages());
    ASSERT_EQ (general.general_midi_messages().messages_size(), 1);
    EXPECT_EQ (general.general_midi_messages().messages (0).source(), 2u);
    EXPECT_TRUE (general.general_midi_messages().messages (0).has_source());
}

// Three senders share one recorder. Request ids come from the recorder rather than from a sender,
// so the count runs on from the tuner to the show message.
TEST (TunerAndTempoSenders, OnlyTheirOwnFields)
{
    RecordingDataSender recorder;
    const TunerMessageSender tuner (&recorder);
    using Tuner = pb::TunerMessage;
    struct Case
    {
        const char* name;
        std::function<bool()> call;
        std::function<void (Tuner&)> fields;
    };
    std::uint64_t id = 0;
    // The frequency is an offset that may be negative: -3.5 passes unchanged, while 100 is cut to
    // the upper limit of 40.
    const Case cases[] = {
        { "meter off", [&] { return tuner.updateEnabledState (false); }, [] (Tuner& m) { m.set_enable_meter (false); } },
        { "input", [&] { return tuner.updateInputPort (2); }, [] (Tuner& m) { m.set_input_port_id (2); } },
        { "frequency", [&] { return tuner.updateFrequency (-3.5f); }, [] (Tuner& m) { m.set_frequency (-3.5f); } },
        { "frequency above the range", [&] { return tuner.updateFrequency (100.0f); }, [] (Tuner& m) { m.set_frequency (40.0f); } },
        { "mute", [&] { return tuner.updateMute (true); }, [] (Tuner& m) { m.set_mute (true); } },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (c.call()) << c.name;
        expectSent (recorder, MalvorMessageType::Tuner, expected<Tuner> (c.fields, ++id), c.name);
    }
    // Remembered because the recorder still holds the calls of the table, so an empty check
    // wouldn't work here.
    const auto before = recorder.getCalls().size();
    // Not a number compares false with both limits, so it can't be moved into the range like 100
    // above and has to be refused.
    EXPECT_FALSE (tuner.updateFrequency (std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ (recorder.getCalls().size(), before);

    EXPECT_TRUE (ShowTunerMessageSender (&recorder).updateVisibility (true));
    // Expects id 6: five tuner rows used 1 to 5, and the refused frequency took none.
    expectSent (recorder, MalvorMessageType::ShowTuner, expected<pb::ShowTunerMessage> ([] (pb::ShowTunerMessage& m) { m.set_show (true); }, ++id), "show");

    using Tempo = pb::GlobalTempoMessage;
    const GlobalTempoMessageSender tempo (&recorder);
    EXPECT_TRUE (tempo.requestTempo());
    expectSent (recorder, MalvorMessageType::GlobalTempo, expected<Tempo> ([] (Tempo&) {}, std::nullopt, MessageAction::READ), "read");
    // Unlike the tuner updates, a tempo parameter change carries no request id. The value is
    // nested: one entry with the index, holding one parameter value.
    EXPECT_TRUE (tempo.updateParameter (3, 0.5f));
    expectSent (recorder, MalvorMessageType::GlobalTempo, expected<Tempo> ([] (Tempo& m)
    {
        auto* p = m.add_params();
        p->set_index (3);
        p->add_param_values()->set_float_value (0.5f);
    }, std::nullopt), "parameter");
}

// Finite values outside 0 to 1 are moved to the nearer end and sent, whereas not a number and a
// bad EQ index make the call return false with nothing recorded.
TEST (NormalisedSenders, VolumeEQAndTempoValuesStayWithin0To1)
{
    RecordingDataSender recorder;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* name;
        std::function<bool()> call;
        // Reads the value back from the recorder, so it may run only after call has recorded a
        // message. Where it is empty, expected isn't used.
        std::function<float()> sent; // empty: nothing goes out
        float expected;
    };
    // An EQ index isn't moved into range as a value is: 25 is accepted, while 28 and -1 are
    // refused, since a clamped index would change a different parameter.
    const Case cases[] = {
        { "volume above", [&] { return MasterVolumeMessageSender (&recorder).updateVolume (1.5f); },
          [&] { return recorder.last().as<pb::MasterVolumeMessage>().volume(); }, 1.0f },
        { "volume below", [&] { return MasterVolumeMessageSender (&recorder).updateVolume (-0.5f); },
          [&] { return recorder.last().as<pb::MasterVolumeMessage>().volume(); }, 0.0f },
        { "volume not a number", [&] { return MasterVolumeMessageSender (&recorder).updateVolume (nan); }, {}, 0.0f },
        { "EQ value above", [&] { return GlobalEQMessageSender (&recorder).updateParameter (25, 3.0f); },
          [&] { return recorder.last().as<pb::GlobalEQMessage>().parameters (0).value(); }, 1.0f },
        { "EQ index 28", [&] { return GlobalEQMessageSender (&recorder).updateParameter (28, 0.5f); }, {}, 0.0f },
        { "EQ index -1", [&] { return GlobalEQMessageSender (&recorder).updateParameter (-1, 0.5f); }, {}, 0.0f },
        { "tempo below", [&] { return GlobalTempoMessageSender (&recorder).updateParameter (1, -2.0f); },
          [&] { return recorder.last().as<pb::GlobalTempoMessage>().params (0).param_values (0).float_value(); }, 0.0f },
        { "tempo not a number", [&] { return GlobalTempoMessageSender (&recorder).updateParameter (1, nan); }, {}, 0.0f },
    };
    for (const auto& c : cases)
    {
        // Needed for the rows that send nothing: they check that the recorder is empty and would
        // otherwise see the message of an earlier row.
        recorder.clear();
        // The call has to stay ahead of the read below, and its return value must agree with
        // whether the row expects a message.
        EXPECT_EQ (c.call(), static_cast<bool> (c.sent)) << c.name;
        if (c.sent)
            EXPECT_EQ (c.sent(), c.expected) << c.name;
        else
            EXPECT_TRUE (recorder.getCalls().empty()) << c.name;
    }
}
