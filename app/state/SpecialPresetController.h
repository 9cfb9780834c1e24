#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::usb
{
class IPluggedDevice;
}

namespace velmo::malvor::common
{
class UsbController;

/** The special presets (I/O settings, global EQ, virtual devices, captures); a stand-in until they land. */
class SpecialPresetController : public MalvorStateController
{
public:
    explicit SpecialPresetController (UsbController&) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpecialPresetController)
};
} // namespace velmo::malvor::common
