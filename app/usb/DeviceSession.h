#pragma once

#include "app/usb/DeviceStatus.h"
#include "app/usb/HotplugSettings.h"
#include "app/fitchecker/StatsConfiguration.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace malvor_protobuf_v2
{
class VersionMessage;
}

namespace velmo::malvor::usb
{
/** What one session with a unit has learnt of it. The single-value fields are atomics;
    the texts, bytes and statistics are read and written under the session's lock, by
    its own operations only. */
class DeviceSession
{
public:
    using VersionStrings = std::array<juce::String, 11>;

    explicit DeviceSession (const DeviceDescription& description);

    const juce::String applicationVersion;
    const std::function<juce::String()> factoryContentVersion;

    std::atomic<int> deviceType { 0 };
    std::atomic<bool> isEss { false };
    std::atomic<int> deviceVersion { 0 };

    juce::String getSessionId() const;
    void setSessionId (const juce::String& id);

    std::optional<juce::String> getCloudEndpoint() const;
    void setCloudEndpoint (const juce::String& endpoint);

    VersionStrings getVersionStrings() const;
    void setVersionStrings (const VersionStrings& strings);
    /** Stores the message's custom name, when it has one, as version string 0. */
    void applyCustomName (const malvor_protobuf_v2::VersionMessage& message);
    void setCustomName (const juce::String& name);

    /** The unit's system version (version string 2) and the factory content's version
        agree once both are cut before their first "-". */
    bool isFactoryContentCurrent() const;

    std::shared_ptr<const juce::MemoryBlock> getModelRepoPayload() const;
    void setModelRepoPayload (std::shared_ptr<const juce::MemoryBlock> payload);

    std::shared_ptr<const dsp::StatsConfiguration> getModuleStats() const;
    void setModuleStats (std::shared_ptr<const dsp::StatsConfiguration> stats);

    /** Copies the session's facts into a status taken in the given state. What a state
        is still gathering is left out while it is current: the version strings in
        states 1 and 2, the catalogue in 5, the statistics in 6. */
    void copyInto (DeviceStatus& status, int stateId) const;

private:
    juce::CriticalSection lock;
    juce::String sessionId;
    std::optional<juce::String> cloudEndpoint;
    VersionStrings versionStrings;
    std::shared_ptr<const juce::MemoryBlock> modelRepoPayload;
    std::shared_ptr<const dsp::StatsConfiguration> moduleStats;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSession)
};
} // namespace velmo::malvor::usb
