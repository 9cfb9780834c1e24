#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace velmo::malvor::dsp
{
struct StatsConfiguration;
}

namespace velmo::malvor::usb
{
/** The text of a device error code; codes outside the table read as code 1. */
juce::String deviceErrorText (int errorCode);

/** The snapshot of one unit that the application side reads. */
struct DeviceStatus
{
    int deviceType = 0;
    bool isEss = false;
    std::optional<juce::String> cloudEndpoint;
    int deviceVersion = 0;
    std::optional<std::array<juce::String, 11>> versionStrings;
    int stateId = 0;
    /** Shared with the device's session, never copied: null when absent. */
    std::shared_ptr<const juce::MemoryBlock> modelRepoPayload;
    std::shared_ptr<const dsp::StatsConfiguration> moduleStats;
    bool internetAvailable = false;
    int errorCode = 0;
    juce::String errorText = deviceErrorText (0);
    /** Which device object the status comes from: every opening of a path makes a new one with
        a number of its own, never 0, so a path opened afresh reads as another object. */
    std::uint64_t deviceObjectId = 0;
};
} // namespace velmo::malvor::usb
