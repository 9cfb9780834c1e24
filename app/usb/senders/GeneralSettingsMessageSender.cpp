/*
 * Turns changes to the device's general settings into protobuf messages, with each builder setting
 * just the fields it is about. The setters go through update(), which sends with the UPDATE
 * action; only the reset with a caller's request id and the settings request call send themselves.
 * Numbers with a fixed range are clamped before the builder captures them, so an out-of-range
 * argument goes out as the nearest bound instead of being refused. Brightness can be given as
 * percent or as a step, which is converted to percent first.
 */
#include "app/usb/senders/GeneralSettingsMessageSender.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
using Message = pb::GeneralSettingsMessage;

// The ranges of the device settings model.
constexpr int screenSteps[] { 1, 32 }, ledSteps[] { 0, 32 }, dimmedLedSteps[] { 0, 31 };

int percent (int value) { return juce::jlimit (0, 100, value); }

// Clamps the step and scales it by 100/32, so 32 steps make 100 percent: step 16 gives 50 and step
// 1 gives 3.125. The callers choose how to drop the fraction.
float scaledStep (int step, const int (&range)[2])
{
    return static_cast<float> (juce::jlimit (range[0], range[1], step)) * 100.0f * 0.03125f;
}
} // namespace

// Cuts the fraction off where the LED versions round: step 4 is 12.5, which gives 12 here and 13
// for the LEDs. Step 0 is raised to 1, so the result is never below 3.
int GeneralSettingsMessageSender::screenPercentFromStep (int step) noexcept
{
    return static_cast<int> (scaledStep (step, screenSteps));
}

int GeneralSettingsMessageSender::ledPercentFromStep (int step) noexcept
{
    return static_cast<int> (std::round (scaledStep (step, ledSteps)));
}

// The range ends at 31, so the highest result is 97 (96.875 rounded), and step 32 gives 97 as
// well.
int GeneralSettingsMessageSender::dimmedLedPercentFromStep (int step) noexcept
{
    return static_cast<int> (std::round (scaledStep (step, dimmedLedSteps)));
}

bool GeneralSettingsMessageSender::update (std::function<void (Message&)> builder) const
{
    return send (SendOptions<Message> { MessageAction::UPDATE, std::move (builder), true, 0 });
}

bool GeneralSettingsMessageSender::updateScreenBrightness (int value) const
{
    return update ([v = percent (value)] (Message& m) { m.set_screen_brightness (v); });
}

bool GeneralSettingsMessageSender::updateLedBrightness (int value) const
{
    return update ([v = percent (value)] (Message& m) { m.set_led_brightness (v); });
}

bool GeneralSettingsMessageSender::updateDimmedLedBrightness (int value) const
{
    return update ([v = percent (value)] (Message& m) { m.set_dimmed_led_brightness (v); });
}

// BrightnessStep selects this overload; a plain int is taken as percent. The percent overload
// clamps once more, which changes nothing for a converted step.
bool GeneralSettingsMessageSender::updateScreenBrightness (BrightnessStep step) const
{
    return updateScreenBrightness (screenPercentFromStep (step.step));
}

bool GeneralSettingsMessageSender::updateLedBrightness (BrightnessStep step) const
{
    return updateLedBrightness (ledPercentFromStep (step.step));
}

bool GeneralSettingsMessageSender::updateDimmedLedBrightness (BrightnessStep step) const
{
    return updateDimmedLedBrightness (dimmedLedPercentFromStep (step.step));
}

bool GeneralSettingsMessageSender::restoreBrightnessDefaults() const
{
    // The brightness defaults are percentages, not steps, so they go to the int overloads.
    bool all = updateScreenBrightness (50);
    // The call stands left of && so that it runs even when an earlier one returned false; with all
    // first, one failure would skip the remaining messages. The result is true only if all six
    // sends succeed.
    all = updateLedBrightness (27) && all;
    all = updateDimmedLedBrightness (6) && all;
    all = updateDimmedLedEnablePresetModeData (false) && all;
    all = updateDimmedLedEnableSceneModeData (false) && all;
    return updateDimmedLedEnableStompModeData (true) && all;
}

bool GeneralSettingsMessageSender::updateDimmedLedEnablePresetModeData (bool v) const
{
    return update ([v] (Message& m) { m.set_enable_preset_dimmed (v); });
}

bool GeneralSettingsMessageSender::updateDimmedLedEnableSceneModeData (bool v) const
{
    return update ([v] (Message& m) { m.set_enable_scene_dimmed (v); });
}

bool GeneralSettingsMessageSender::updateDimmedLedEnableStompModeData (bool v) const
{
    return update ([v] (Message& m) { m.set_enable_stomp_dimmed (v); });
}

bool GeneralSettingsMessageSender::updateMidiOverUSB (bool v) const
{
    return update ([v] (Message& m) { m.set_midi_over_usb (v); });
}

bool GeneralSettingsMessageSender::updateMidiThru (bool v) const
{
    return update ([v] (Message& m) { m.set_midi_thru (v ? Message::MODE_ON : Message::MODE_OFF); });
}

bool GeneralSettingsMessageSender::updateMidiChannel (int channel) const
{
    return update ([v = juce::jlimit (1, 17, channel)] (Message& m) { m.set_midi_channel (v); });
}

bool GeneralSettingsMessageSender::ignoreDuplicatePC (bool v) const
{
    return update ([v] (Message& m) { m.set_ignore_duplicate_pc (v); });
}

bool GeneralSettingsMessageSender::updateMidiClockOut (int clockOut) const
{
    // Clamping comes before the cast, so the enum only receives 0 to 3: -1 becomes 0 and 9 becomes
    // 3. The other int arguments cast to an enum below are treated alike, with their own ranges.
    return update ([v = juce::jlimit (0, 3, clockOut)] (Message& m) { m.set_midi_clock_out (static_cast<pb::MidiClockOut::Enum> (v)); });
}

bool GeneralSettingsMessageSender::updateMidiClockIn (bool v) const
{
    return update ([v] (Message& m) { m.set_midi_clock_in_enabled (v); });
}

bool GeneralSettingsMessageSender::updateScreenAndVolumeLock (bool v) const
{
    return update ([v] (Message& m) { m.set_lock_screen_and_volume_knob (v); });
}

bool GeneralSettingsMessageSender::updateMasterVolumeKnobAssignment (bool out12, bool out34, bool send12, bool headphones) const
{
    return update ([=] (Message& m)
    {
        // set_allocated gives the message ownership of options, so it must not be deleted here.
        // All four outputs are written on each call, not just a changed one.
        auto* options = new pb::MasterVolumeAssignmentOptions();
        options->set_out12 (out12);
        options->set_out34 (out34);
        options->set_send12 (send12);
        options->set_headphones (headphones);
        m.set_allocated_master_volume_assignment (options);
    });
}

bool GeneralSettingsMessageSender::updateSceneBypassBehaviour (int behaviour) const
{
    return update ([v = juce::jlimit (0, 2, behaviour)] (Message& m) { m.set_scene_block_bypass (static_cast<pb::SceneBlockBypass::Enum> (v)); });
}

bool GeneralSettingsMessageSender::updatePowerOnMode (int mode) const
{
    return update ([v = juce::jlimit (0, 1, mode)] (Message& m) { m.set_udra_power_mode (static_cast<pb::UdraPowerOnMode::Enum> (v)); });
}

bool GeneralSettingsMessageSender::updateLooperLockMode (bool v) const
{
    return update ([v] (Message& m) { m.set_udra_looper_lock_mode (v); });
}

bool GeneralSettingsMessageSender::updateCloudDomain (int domain) const
{
    return update ([v = juce::jlimit (0, 1, domain)] (Message& m) { m.set_cloud_domain (static_cast<pb::CloudDomain::Enum> (v)); });
}

bool GeneralSettingsMessageSender::updateGigviewStompAccessEnabled (bool v) const
{
    return update ([v] (Message& m) { m.set_gig_view_stomp_access_enabled (v); });
}

namespace
{
// The caller owns the result until it hands it to a set_allocated function, as both users do; a
// static or shared object would be deleted by the message.
pb::GlobalBypassRows* rowsOf (bool row1, bool row2, bool row3, bool row4)
{
    auto* rows = new pb::GlobalBypassRows();
    rows->set_row1 (row1);
    rows->set_row2 (row2);
    rows->set_row3 (row3);
    rows->set_row4 (row4);
    return rows;
}
} // namespace

bool GeneralSettingsMessageSender::updateGlobalBypassCab (bool row1, bool row2, bool row3, bool row4) const
{
    return update ([=] (Message& m) { m.set_allocated_global_bypass_cab (rowsOf (row1, row2, row3, row4)); });
}

bool GeneralSettingsMessageSender::updateGlobalBypassIr (bool row1, bool row2, bool row3, bool row4) const
{
    return update ([=] (Message& m) { m.set_allocated_global_bypass_ir (rowsOf (row1, row2, row3, row4)); });
}

bool GeneralSettingsMessageSender::updateDownloadDestination (int fileType, const juce::String& key) const
{
    return update ([fileType, k = key.toStdString()] (Message& m)
    {
        // Each call adds one folder entry that pairs the key with its file type; other types are
        // not mentioned in the message.
        auto* folder = m.add_download_destination_folders();
        folder->set_key (k);
        folder->set_type (fileType);
    });
}

bool GeneralSettingsMessageSender::updateStompModeAutoAssignToBypass (bool v) const
{
    return update ([v] (Message& m) { m.set_stomp_mode_auto_assign (v); });
}

bool GeneralSettingsMessageSender::updateSwapTunerTempoAssignment (bool v) const
{
    return update ([v] (Message& m) { m.set_swap_tempo_tuner_access (v); });
}

bool GeneralSettingsMessageSender::updateDynamicLatencyCompensation (bool v) const
{
    return update ([v] (Message& m) { m.set_enable_dynamic_delay_compensation (v); });
}

bool GeneralSettingsMessageSender::sendPowerOptionMessage (pb::PowerOptions::Enum option) const
{
    // The argument already has the enum type and is passed on without a clamp.
    return update ([option] (Message& m) { m.set_power_option (option); });
}

bool GeneralSettingsMessageSender::updatePowerButtonSensitivity (int sensitivity) const
{
    return update ([v = juce::jlimit (0, 3, sensitivity)] (Message& m) { m.set_power_button_sensitivity (v); });
}

bool GeneralSettingsMessageSender::updateHoldTiming (int timing) const
{
    return update ([v = juce::jlimit (0, 5, timing)] (Message& m) { m.set_hold_timing (v); });
}

bool GeneralSettingsMessageSender::updateInternetConnectionCheck (bool disable) const
{
    // The argument goes out unchanged as a disable flag, so true turns the check off.
    return update ([disable] (Message& m) { m.set_disable_internet_connection_check (disable); });
}

bool GeneralSettingsMessageSender::updateLooperStompAssignments (const std::vector<int>& parameterIds) const
{
    return update ([parameterIds] (Message& m)
    {
        // Ids keep their order and duplicates; an empty list gives a message with no assignments
        // in it.
        for (auto id : parameterIds)
            m.add_looper_stomp_assignments (id);
    });
}

bool GeneralSettingsMessageSender::resetWifiNetworks() const
{
    return update ([] (Message& m) { m.set_reset_wifi_networks (true); });
}

bool GeneralSettingsMessageSender::factoryReset() const
{
    return update ([] (Message& m) { m.set_factory_reset (true); });
}

bool GeneralSettingsMessageSender::resetSettings (std::optional<std::uint64_t> requestId) const
{
    if (! requestId.has_value())
        return update ([] (Message& m) { m.set_reset_settings (true); });

    // With an id from the caller the third option is false, unlike in update(), and the builder
    // writes the id itself. An id of 0 counts as given, because the test is on the optional.
    return send (SendOptions<Message> { MessageAction::UPDATE, [id = *requestId] (Message& m)
    {
        m.set_reset_settings (true);
        m.set_request_id (id);
    }, false, 0 });
}

bool GeneralSettingsMessageSender::requestSettings() const
{
    // The read sets no fields of its own, so the builder is left empty.
    return send (SendOptions<Message> { MessageAction::READ, {}, false, 0 });
}
} // namespace velmo::malvor::common
