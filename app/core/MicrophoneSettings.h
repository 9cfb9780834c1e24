#pragma once

#include "app/core/IRecordPermissionSource.h"
#include "app/core/MicrophonePermission.h"

#include <memory>

namespace velmo::malvor
{
/** Queries and requests of the microphone (record) permission. */
class MicrophoneSettings
{
public:
    static bool isAvailable();
    static bool isGranted();
    static bool isDenied();
    /** False when the service is not available; otherwise true unless granted. */
    static bool isPermissionMissing();
    /** Asks for access; the callback runs on the message thread with Granted or
        Denied. Nothing happens for an empty callback or without the service. */
    static void requestPermission (std::function<void (MicrophonePermission)> callback);
    static juce::String getPermissionName (MicrophonePermission permission);

    /** Replaces the system's service (null restores it). Linux has none: its
        source reports the service as unavailable. */
    static void setRecordPermissionSource (std::shared_ptr<IRecordPermissionSource> source);
    static std::shared_ptr<IRecordPermissionSource> getRecordPermissionSource();
};
} // namespace velmo::malvor
