#pragma once

#include "app/usb/MessageSender.h"

#include <optional>
#include <vector>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's global settings, one setting per message, and its power, reset and read
    requests. Every operation but requestSettings sends UPDATE with a request id; each
    answers whether its message was queued. Numbers are kept to the range the device
    settings model gives the setting, so the unit is never sent a value the application
    could not show. */
class GeneralSettingsMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit GeneralSettingsMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::GeneralSettings) {}

    /** A brightness as the settings page's sliders hold it: screen 1 to 32, LEDs 0 to 32,
        dimmed LEDs 0 to 31. The unit takes percent. */
    struct BrightnessStep
    {
        int step = 0;
    };

    static int screenPercentFromStep (int step) noexcept;
    static int ledPercentFromStep (int step) noexcept;
    static int dimmedLedPercentFromStep (int step) noexcept;

    /** Percent, 0 to 100. */
    bool updateScreenBrightness (int percent) const;
    bool updateLedBrightness (int percent) const;
    bool updateDimmedLedBrightness (int percent) const;
    /** From a slider's step, kept to the slider's range. */
    bool updateScreenBrightness (BrightnessStep step) const;
    bool updateLedBrightness (BrightnessStep step) const;
    bool updateDimmedLedBrightness (BrightnessStep step) const;
    /** The settings page's restore-defaults: the three brightnesses, then the dimmed LEDs
        of preset, scene and stomp mode. Answers whether all six were queued. */
    bool restoreBrightnessDefaults() const;

    bool updateDimmedLedEnablePresetModeData (bool enabled) const;
    bool updateDimmedLedEnableSceneModeData (bool enabled) const;
    bool updateDimmedLedEnableStompModeData (bool enabled) const;

    bool updateMidiOverUSB (bool enabled) const;
    /** On or off; the unit's merge mode is never sent. */
    bool updateMidiThru (bool enabled) const;
    /** 1 to 16, 17 for all channels. */
    bool updateMidiChannel (int channel) const;
    bool ignoreDuplicatePC (bool ignore) const;
    /** A MidiClockOut value, 0 to 3. */
    bool updateMidiClockOut (int clockOut) const;
    bool updateMidiClockIn (bool enabled) const;

    bool updateScreenAndVolumeLock (bool locked) const;
    bool updateMasterVolumeKnobAssignment (bool out12, bool out34, bool send12, bool headphones) const;
    /** A SceneBlockBypass value, 0 to 2. */
    bool updateSceneBypassBehaviour (int behaviour) const;
    /** A UdraPowerOnMode value, 0 or 1. */
    bool updatePowerOnMode (int mode) const;
    bool updateLooperLockMode (bool locked) const;
    /** A CloudDomain value, 0 or 1. */
    bool updateCloudDomain (int domain) const;
    bool updateGigviewStompAccessEnabled (bool enabled) const;
    bool updateGlobalBypassCab (bool row1, bool row2, bool row3, bool row4) const;
    bool updateGlobalBypassIr (bool row1, bool row2, bool row3, bool row4) const;
    /** A file type (presets 0, impulse responses 1, captures 2) and the folder's key. */
    bool updateDownloadDestination (int fileType, const juce::String& key) const;
    bool updateStompModeAutoAssignToBypass (bool enabled) const;
    bool updateSwapTunerTempoAssignment (bool swapped) const;
    bool updateDynamicLatencyCompensation (bool enabled) const;
    bool sendPowerOptionMessage (pb::PowerOptions::Enum option) const;
    /** 0 to 3. */
    bool updatePowerButtonSensitivity (int sensitivity) const;
    /** 0 to 5. */
    bool updateHoldTiming (int timing) const;
    /** True switches the unit's own internet check off. */
    bool updateInternetConnectionCheck (bool disable) const;
    /** The parameter ids of the looper's footswitches, in order. */
    bool updateLooperStompAssignments (const std::vector<int>& parameterIds) const;

    bool resetWifiNetworks() const;
    bool factoryReset() const;
    /** With an id, the request carries that id (one already taken from the unit) instead
        of taking a new one. */
    bool resetSettings (std::optional<std::uint64_t> requestId = std::nullopt) const;
    /** READ without a request id and without fields. */
    bool requestSettings() const;

private:
    bool update (std::function<void (pb::GeneralSettingsMessage&)> builder) const;
};
} // namespace velmo::malvor::common
