#pragma once

#include "app/core/MicrophoneSettingsChecker.h"

#include <memory>

namespace velmo::malvor
{
/** System-side settings: the microphone permission checker while a unit's main
    state controller exists. */
class SystemSettings
{
public:
    SystemSettings() = default;
    ~SystemSettings();

    /** A new checker replaces (and stops) the previous one; its timer runs only
        when the record-permission service is available. */
    void startMicrophoneSettingsChecker();
    void stopMicrophoneSettingsChecker();

    MicrophoneSettingsChecker* getMicrophoneSettingsChecker() const noexcept { return microphoneChecker.get(); }

private:
    std::unique_ptr<MicrophoneSettingsChecker> microphoneChecker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SystemSettings)
};
} // namespace velmo::malvor
