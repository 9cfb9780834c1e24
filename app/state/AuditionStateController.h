#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::usb
{
class IPluggedDevice;
}

namespace velmo::malvor::common
{
class UsbController;

/** Auditioning of models, captures, impulse responses and virtual-device presets in the selected slot; a stand-in until auditioning lands. */
class AuditionStateController : public MalvorStateController
{
public:
    explicit AuditionStateController (UsbController&) {}

    /** Stop capture or impulse-response auditioning; nothing is auditioned yet. */
    void disableCaptureAuditioning() {}
    void disableIrAuditioning() {}
    /** Model auditioning and virtual-device preset auditioning; nothing runs yet. */
    bool isAuditioningModel() const { return false; }
    void stopModelAuditioning (bool /*restore*/) {}
    void completeModelAuditioning() {}
    void stopAllAuditioning() {}
    void clearVirtualDevicePresetAudition() {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AuditionStateController)
};
} // namespace velmo::malvor::common
