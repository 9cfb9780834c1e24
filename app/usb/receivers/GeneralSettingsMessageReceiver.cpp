#include "app/usb/receivers/GeneralSettingsMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"
#include "velmo_core/logmessage/Logger.h"

#include <cmath>

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

GeneralSettingsMessageReceiver::GeneralSettingsMessageReceiver (mvc::ModelNode* mainModel)
    : givenMain (mainModel),
      storageProperties { { pb::StorageInfoType::PRESETS, { "deviceStoragePresetsCount", "deviceStoragePresetsMax" } },
                          { pb::StorageInfoType::VELMO_CAPTURES, { "deviceStorageCapturesCount", "deviceStorageCapturesMax" } },
                          { pb::StorageInfoType::IMPULSE_RESPONSES, { "deviceStorageIrsCount", "deviceStorageIrsMax" } } }
{
}

int GeneralSettingsMessageReceiver::screenStepFromPercent (int percent) noexcept
{
    // In single precision, truncated toward zero; the model keeps the step within 1 to 32.
    return static_cast<int> ((static_cast<float> (percent) - 1.0f) / 100.0f * 32.0f) + 1;
}

int GeneralSettingsMessageReceiver::ledStepFromPercent (int percent) noexcept
{
    return static_cast<int> (std::round (static_cast<double> (percent) * 32.0 / 100.0));
}

int GeneralSettingsMessageReceiver::handleParsedMessage (const pb::GeneralSettingsMessage& m)
{
    if (! modelsFetched)
    {
        modelsFetched = true;
        main = settings::mainModelOr (givenMain);
        deviceSettings = settings::subModel (main, "deviceSettings");
        directory = settings::subModel (main, "directory");
        looperStomps = settings::subModel (settings::subModel (settings::subModel (main, "grid"), "looper"), "stompAssignment");
    }

    if (m.action() != MessageAction::UPDATE || ! hasTarget (deviceSettings != nullptr, "deviceSettings"))
        return handled;

    auto& d = *deviceSettings;
    const auto setBool = [&d] (const char* name, bool value) { d.set (name, value); };
    const auto setInt = [&d] (const char* name, juce::int64 value) { d.set (name, value); };

    if (m.has_internal_midi_clock_enabled())
        setBool ("internalMidiClockEnabledInternal", m.internal_midi_clock_enabled());

    for (const auto& folder : m.download_destination_folders())
    {
        const auto* property = folder.type() == 1 ? "irSavingDestination" : folder.type() == 2 ? "vcSavingDestination" : nullptr;
        if (property != nullptr && directory != nullptr)
            directory->set (property, juce::String::fromUTF8 (folder.key().data(), (int) folder.key().size()));
    }

    // Percentages to steps; the properties' ranges clamp what a unit out of step sends.
    if (m.has_led_brightness())
        setInt ("ledBrightness", ledStepFromPercent (m.led_brightness()));
    if (m.has_screen_brightness())
        setInt ("screenBrightness", screenStepFromPercent (m.screen_brightness()));
    if (m.has_dimmed_led_brightness())
        setInt ("dimmedLedBrightness", ledStepFromPercent (m.dimmed_led_brightness()));

    if (m.has_enable_preset_dimmed())
        setBool ("enablePresetDimmedLeds", m.enable_preset_dimmed());
    if (m.has_enable_scene_dimmed())
        setBool ("enableSceneDimmedLeds", m.enable_scene_dimmed());
    if (m.has_enable_stomp_dimmed())
        setBool ("enableStompDimmedLeds", m.enable_stomp_dimmed());

    if (m.has_midi_channel())
        setInt ("midiChannel", m.midi_channel());
    if (m.has_midi_over_usb())
        setBool ("midiOverUSB", m.midi_over_usb());
    if (m.has_midi_thru())
        setBool ("midiThru", m.midi_thru() == pb::GeneralSettingsMessage::MODE_ON);
    if (m.has_ignore_duplicate_pc())
        setBool ("ignoreDuplicatePC", m.ignore_duplicate_pc());
    if (m.has_midi_clock_in_enabled())
        setBool ("midiClockIn", m.midi_clock_in_enabled());

    if (m.has_lock_screen_and_volume_knob())
        setBool ("isScreenLocked", m.lock_screen_and_volume_knob());
    if (m.has_scene_block_bypass())
        setInt ("sceneBypassBehaviour", m.scene_block_bypass());
    if (m.has_udra_power_mode())
        setInt ("powerOnMode", m.udra_power_mode());

    if (m.has_global_bypass_cab())
    {
        const auto& rows = m.global_bypass_cab();
        setBool ("row1CabBypassed", rows.row1());
        setBool ("row2CabBypassed", rows.row2());
        setBool ("row3CabBypassed", rows.row3());
        setBool ("row4CabBypassed", rows.row4());
    }
    if (m.has_global_bypass_ir())
    {
        const auto& rows = m.global_bypass_ir();
        setBool ("row1IrBypassed", rows.row1());
        setBool ("row2IrBypassed", rows.row2());
        setBool ("row3IrBypassed", rows.row3());
        setBool ("row4IrBypassed", rows.row4());
    }

    if (m.has_power_option() && main != nullptr)
    {
        if (m.power_option() == pb::PowerOptions::STANDBY)
            main->set ("standbyMode", true);
        else if (m.power_option() == pb::PowerOptions::WAKE_UP)
            main->set ("standbyMode", false);
    }

    if (m.has_power_button_sensitivity())
        setInt ("powerButtonSensitivity", m.power_button_sensitivity());
    if (m.has_available_disk_space())
        d.set ("availableDiskSpace", static_cast<double> (m.available_disk_space()));
    if (m.has_total_disk_space())
        d.set ("maxDiskSpace", static_cast<double> (m.total_disk_space()));

    if (m.has_stomp_mode_auto_assign())
        setBool ("stompModeBypassAssignment", m.stomp_mode_auto_assign());
    if (m.has_swap_tempo_tuner_access())
        setBool ("swapTunerTempoAssignment", m.swap_tempo_tuner_access());

    if (m.has_master_volume_assignment())
    {
        const auto& a = m.master_volume_assignment();
        setBool ("masterVolumeKnobAssignOut12", a.out12());
        setBool ("masterVolumeKnobAssignOut34", a.out34());
        setBool ("masterVolumeKnobAssignSend12", a.send12());
        setBool ("masterVolumeKnobAssignHeadphones", a.headphones());
    }

    if (m.has_midi_clock_out())
        if (auto dynamic = d.getSubModel ("midiDynamicSettings"))
            dynamic->set ("midiClockOut", static_cast<juce::int64> (m.midi_clock_out()));

    if (m.has_external_midi_clock_tempo())
        setInt ("externalMidiClockTempoValue", static_cast<juce::int64> (std::isfinite (m.external_midi_clock_tempo())
                                                                             ? juce::jlimit (-1.0e9f, 1.0e9f, m.external_midi_clock_tempo())
                                                                             : 0.0f));
    if (m.has_external_midi_clock_out_of_range())
        setBool ("externalMidiClockOutOfRange", m.external_midi_clock_out_of_range());

    if (m.has_disable_internet_connection_check())
        setBool ("disableInternetConnectionCheck", m.disable_internet_connection_check());
    if (m.has_enable_dynamic_delay_compensation())
        setBool ("dynamicLatencyCompensationEnabled", m.enable_dynamic_delay_compensation());
    if (m.has_hold_timing())
        setInt ("holdTiming", m.hold_timing());

    for (int i = 0; i < m.looper_stomp_assignments_size(); ++i)
    {
        auto element = settings::itemAt (looperStomps.get(), i);
        if (element == nullptr)
            break; // the looper has eight footswitches; the rest has nowhere to go
        element->set ("assignedParameterId", static_cast<juce::int64> (m.looper_stomp_assignments (i)));
    }

    if (m.has_cloud_domain())
        setBool ("useAlternateCloudDomain", m.cloud_domain() == pb::CloudDomain::ALTERNATIVE_DOMAIN);
    if (m.has_gig_view_stomp_access_enabled())
        setBool ("gigviewStompAccessEnabled", m.gig_view_stomp_access_enabled());

    if (m.has_storage_info())
        for (const auto& entity : m.storage_info().storage_entities())
        {
            const auto found = storageProperties.find (entity.entity_type());
            if (found == storageProperties.end())
                continue;
            setInt (found->second.first, entity.size_current());
            setInt (found->second.second, entity.size_maximum());
        }

    if (m.has_udra_looper_lock_mode())
        setBool ("looperLockMode", m.udra_looper_lock_mode());

    return handled;
}
} // namespace velmo::malvor::usb
