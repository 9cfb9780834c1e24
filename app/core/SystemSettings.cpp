/*
 * Keeps at most one microphone checker and controls its timer. Starting twice leaves just the
 * newer checker, and destruction stops whatever is left.
 */
#include "app/core/SystemSettings.h"

#include "app/core/MicrophoneSettings.h"

namespace velmo::malvor
{
SystemSettings::~SystemSettings()
{
    stopMicrophoneSettingsChecker();
}

void SystemSettings::startMicrophoneSettingsChecker()
{
    auto checker = std::make_unique<MicrophoneSettingsChecker>();
    // Without the service the checker is still stored, so the getter returns an object whose timer
    // was not started here.
    if (MicrophoneSettings::isAvailable())
        checker->startTimer (MicrophoneSettingsChecker::intervalMs);

    if (microphoneChecker != nullptr)
        microphoneChecker->stopTimer();
    microphoneChecker = std::move (checker);
}

void SystemSettings::stopMicrophoneSettingsChecker()
{
    if (microphoneChecker != nullptr)
        microphoneChecker->stopTimer();
    microphoneChecker.reset();
}
} // namespace velmo::malvor
