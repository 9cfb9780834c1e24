#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::usb
{
class IPluggedDevice;
}

namespace velmo::malvor::common
{
class UsbController;
class CloudStateController;
/** Checks, downloads and installs the unit's firmware; a stand-in until the firmware updater lands. */
class FirmwareUpdaterStateController : public MalvorStateController
{
public:
    explicit FirmwareUpdaterStateController (UsbController&, CloudStateController&) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpdaterStateController)
};
} // namespace velmo::malvor::common
