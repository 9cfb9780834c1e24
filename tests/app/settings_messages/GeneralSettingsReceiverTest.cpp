// The general settings receiver: each field into its property, brightness percentages to
// steps within the steps' ranges, the enumerations, storage, destinations and footswitches.
#include "SettingsFixture.h"

#include "app/state/DeviceModelDefinition.h"
#include "app/usb/receivers/GeneralSettingsMessageReceiver.h"

using namespace malvor::test;
using velmo::malvor::usb::GeneralSettingsMessageReceiver;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;
using velmo::malvor::usb::MessageReceiver;
using Message = pb::GeneralSettingsMessage;

namespace
{
// One row of the table: `fill` sets a field of the message, and the property below `path` is then
// compared with `expected`. The type held by `expected` matters too, because a double is compared
// as a number and everything else as text.
struct Case
{
    const char* name;
    std::function<void (Message&)> fill;
    const char* path; // below the main model; empty for the main model itself
    const char* property;
    juce::var expected;
};

// Builds a fresh main model, passes one message through a real receiver and returns the model for
// inspection. The receiver works on a raw pointer and ends with this function, while the returned
// shared pointer keeps the model alive. The handled result is expected whatever the action, so a
// READ that changes nothing must still report handled.
std::shared_ptr<velmo::mvc::ModelNode> apply (const std::function<void (Message&)>& fill, MessageAction::Enum action = MessageAction::UPDATE)
{
    auto main = makeMainModel();
    // As with a unit connected: its device definition adds the settings of its type (MIDI).
    EXPECT_TRUE (velmo::malvor::common::applyDeviceModelDefinition ("pmDeviceModel.xml", *main));
    GeneralSettingsMessageReceiver receiver (main.get());
    Message m;
    // The action is set before `fill` runs, so a fill that set an action itself would win.
    m.set_action (action);
    fill (m);
    EXPECT_EQ (receiver.handleMessage (received (MalvorMessageType::GeneralSettings, m)), MessageReceiver::handled);
    return main;
}

// An empty path means that the property belongs to the main model, which is read directly instead
// of through a path lookup.
juce::var read (const std::shared_ptr<velmo::mvc::ModelNode>& main, const char* path, const char* property)
{
    return juce::String (path).isEmpty() ? main->get (property) : value (main, path, property);
}
} // namespace

// Each row runs against its own new model, so a value left by one row cannot make another pass,
// and properties that a row does not set keep their defaults.
TEST (GeneralSettingsReceiver, EachFieldReachesItsPropertyConverted)
{
    // Percentages become steps out of 32: 50% gives 16, and 27% gives 8.64, expected as 9. The
    // screen never goes below step 1, so 1% (0.32) and negative input end at 1, while the LEDs may
    // reach 0. Dimmed LEDs stop at 31 instead of 32. The lowest int checks that extreme input is
    // limited without overflowing on the way. The reboot row expects false only because a new
    // model is not in standby.
    const Case cases[] = {
        { "screen 50%", [] (Message& m) { m.set_screen_brightness (50); }, "deviceSettings", "screenBrightness", 16 },
        { "screen 100%", [] (Message& m) { m.set_screen_brightness (100); }, "deviceSettings", "screenBrightness", 32 },
        { "screen 1%", [] (Message& m) { m.set_screen_brightness (1); }, "deviceSettings", "screenBrightness", 1 },
        { "screen 3%", [] (Message& m) { m.set_screen_brightness (3); }, "deviceSettings", "screenBrightness", 1 },
        { "screen below 0", [] (Message& m) { m.set_screen_brightness (-500); }, "deviceSettings", "screenBrightness", 1 },
        { "screen the lowest int", [] (Message& m) { m.set_screen_brightness (std::numeric_limits<int>::min()); }, "deviceSettings", "screenBrightness", 1 },
        { "screen above 100", [] (Message& m) { m.set_screen_brightness (400); }, "deviceSettings", "screenBrightness", 32 },
        { "LEDs 27%", [] (Message& m) { m.set_led_brightness (27); }, "deviceSettings", "ledBrightness", 9 },
        { "LEDs below 0", [] (Message& m) { m.set_led_brightness (-50); }, "deviceSettings", "ledBrightness", 0 },
        { "LEDs above 100", [] (Message& m) { m.set_led_brightness (200); }, "deviceSettings", "ledBrightness", 32 },
        { "dimmed LEDs 6%", [] (Message& m) { m.set_dimmed_led_brightness (6); }, "deviceSettings", "dimmedLedBrightness", 2 },
        { "dimmed LEDs 100%", [] (Message& m) { m.set_dimmed_led_brightness (100); }, "deviceSettings", "dimmedLedBrightness", 31 },
        { "MIDI thru on", [] (Message& m) { m.set_midi_thru (Message::MODE_ON); }, "deviceSettings", "midiThru", true },
        { "MIDI thru merge", [] (Message& m) { m.set_midi_thru (Message::MODE_MERGE); }, "deviceSettings", "midiThru", false },
        { "MIDI channel OMNI", [] (Message& m) { m.set_midi_channel (17); }, "deviceSettings", "midiChannel", 17 },
        { "MIDI clock out", [] (Message& m) { m.set_midi_clock_out (pb::MidiClockOut::BOTH_USB_AND_DIN_MIDI); }, "deviceSettings/midiDynamicSettings", "midiClockOut", 3 },
        { "internal clock", [] (Message& m) { m.set_internal_midi_clock_enabled (false); }, "deviceSettings", "internalMidiClockEnabledInternal", false },
        { "standby", [] (Message& m) { m.set_power_option (pb::PowerOptions::STANDBY); }, "", "standbyMode", true },
        { "reboot", [] (Message& m) { m.set_power_option (pb::PowerOptions::REBOOT); }, "", "standbyMode", false },
        { "cloud domain", [] (Message& m) { m.set_cloud_domain (pb::CloudDomain::ALTERNATIVE_DOMAIN); }, "deviceSettings", "useAlternateCloudDomain", true },
        { "scene bypass", [] (Message& m) { m.set_scene_block_bypass (pb::SceneBlockBypass::NEVER_OVERWRITE); }, "deviceSettings", "sceneBypassBehaviour", 2 },
        { "power on mode", [] (Message& m) { m.set_udra_power_mode (pb::UdraPowerOnMode::POWER_BUTTON); }, "deviceSettings", "powerOnMode", 0 },
        { "cab row 3", [] (Message& m) { m.mutable_global_bypass_cab()->set_row3 (true); }, "deviceSettings", "row3CabBypassed", true },
        { "IR row 4", [] (Message& m) { m.mutable_global_bypass_ir()->set_row4 (true); }, "deviceSettings", "row4IrBypassed", true },
        { "disk space", [] (Message& m) { m.set_total_disk_space (64.0f); }, "deviceSettings", "maxDiskSpace", 64.0 },
        { "knob to send 1/2", [] (Message& m) { m.mutable_master_volume_assignment()->set_send12 (true); }, "deviceSettings", "masterVolumeKnobAssignSend12", true },
        { "external tempo", [] (Message& m) { m.set_external_midi_clock_tempo (98.0f); }, "deviceSettings", "externalMidiClockTempoValue", 98 },
        { "hold timing", [] (Message& m) { m.set_hold_timing (5); }, "deviceSettings", "holdTiming", 5 },
        { "looper lock", [] (Message& m) { m.set_udra_looper_lock_mode (true); }, "deviceSettings", "looperLockMode", true },
        { "IR destination", [] (Message& m) { auto* f = m.add_download_destination_folders(); f->set_type (1); f->set_key ("/irs/é"); }, "directory", "irSavingDestination", juce::String::fromUTF8 ("/irs/é") },
        { "capture destination", [] (Message& m) { auto* f = m.add_download_destination_folders(); f->set_type (2); f->set_key ("/c"); }, "directory", "vcSavingDestination", "/c" },
    };
    for (const auto& c : cases)
    {
        auto main = apply (c.fill);
        const auto actual = read (main, c.path, c.property);
        // The expected value chooses the comparison, not the stored one. As text a juce::var bool
        // reads "1" or "0", so true also matches a stored integer 1. The name of the row is added
        // to the failure, since all rows share these two checks.
        if (c.expected.isDouble())
            EXPECT_DOUBLE_EQ (static_cast<double> (actual), static_cast<double> (c.expected)) << c.name;
        else
            EXPECT_EQ (actual.toString(), c.expected.toString()) << c.name;
    }
}

// Three separate scenarios share this test. The first two get a new model from `apply`; the last
// needs one receiver and one model across several messages, because its result depends on what
// came before.
TEST (GeneralSettingsReceiver, StorageFootswitchesAndStandbyFollowTheirRules)
{
    // One PRESETS entity sets its pair and nothing else.
    auto main = apply ([] (Message& m)
    {
        auto* entity = m.mutable_storage_info()->add_storage_entities();
        entity->set_entity_type (pb::StorageInfoType::PRESETS);
        entity->set_size_current (120);
        entity->set_size_maximum (2048);
        // The value 9 stands for an entity type that the receiver has no pair for. It must be
        // passed over without touching another type's counters, which is why the captures count is
        // checked to be 0 below.
        auto* unknown = m.mutable_storage_info()->add_storage_entities();
        unknown->set_entity_type (static_cast<pb::StorageInfoType::Enum> (9));
        unknown->set_size_current (5);
    });
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "deviceStoragePresetsCount")), 120);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "deviceStoragePresetsMax")), 2048);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "deviceStorageCapturesCount")), 0);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "screenBrightness")), 16) << "the default, untouched";

    // Ten footswitch values: the eight footswitches take the first eight.
    main = apply ([] (Message& m)
    {
        // The values run from 100 to 109, but only 100 to 107 have a footswitch to go to. The last
        // two must be dropped without an error.
        for (int i = 0; i < 10; ++i)
            m.add_looper_stomp_assignments (100 + i);
    });
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (static_cast<int> (value (main, "grid/looper/stompAssignment/[" + juce::String (i) + "]", "assignedParameterId")), 100 + i);

    // Standby, then a reboot leaves it, a wake-up ends it.
    main = makeMainModel();
    // The receiver is built once outside the loop so that all four messages act on the same
    // standby state.
    GeneralSettingsMessageReceiver receiver (main.get());
    // The order of the options matters: REBOOT and SHUTDOWN are expected to read true only because
    // STANDBY came first and neither of them clears it. The first element spells out std::pair so
    // that the braced ones after it take its type.
    for (auto [option, standby] : { std::pair { pb::PowerOptions::STANDBY, true }, { pb::PowerOptions::REBOOT, true },
                                    { pb::PowerOptions::SHUTDOWN, true }, { pb::PowerOptions::WAKE_UP, false } })
    {
        Message m;
        m.set_action (MessageAction::UPDATE);
        m.set_power_option (option);
        receiver.handleMessage (received (MalvorMessageType::GeneralSettings, m));
        EXPECT_EQ (static_cast<bool> (main->get ("standbyMode")), standby) << option;
    }
}

// The message asks for 100%, which would give step 32 if it were applied. Reading 16, the default,
// shows that the READ action stopped it.
TEST (GeneralSettingsReceiver, ReadsAndBadPayloadsChangeNothing)
{
    auto main = apply ([] (Message& m) { m.set_screen_brightness (100); }, MessageAction::READ);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "screenBrightness")), 16);

    // A payload that cannot be parsed has its own result, parseFailed, unlike a readable message
    // that is ignored, which counts as handled.
    GeneralSettingsMessageReceiver receiver (main.get());
    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::GeneralSettings)), MessageReceiver::parseFailed);
}
