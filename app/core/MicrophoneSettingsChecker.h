#pragma once

#include "app/core/MicrophonePermission.h"

#include <juce_events/juce_events.h>

#include <optional>

namespace velmo::malvor
{
/** Polls the microphone permission on the message thread and announces each
    change (the first tick always announces the current value) with a log line and
    "microphonePermissionChangedNotification". */
class MicrophoneSettingsChecker : public juce::Timer
{
public:
    static constexpr int intervalMs = 250;

    MicrophoneSettingsChecker() = default;
    ~MicrophoneSettingsChecker() override;

    std::optional<MicrophonePermission> getLastPermission() const noexcept { return lastPermission; }

    void timerCallback() override;

private:
    std::optional<MicrophonePermission> lastPermission;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicrophoneSettingsChecker)
};
} // namespace velmo::malvor
