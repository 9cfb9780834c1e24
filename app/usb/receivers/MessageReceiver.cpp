/*
 * Remembers each missing model kind by name, so the error appears once per receiver while every
 * call still returns false.
 */
#include "app/usb/receivers/MessageReceiver.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
bool MessageReceiver::hasTarget (bool present, const char* kind)
{
    if (present || missingTargets.contains (kind))
        return present;
    missingTargets.add (kind);
    VELMO_LOG_ERROR ("RECEIVER TARGET MODEL MISSING: \"" << kind << "\"; ITS WRITES ARE DROPPED");
    return false;
}
} // namespace velmo::malvor::usb
