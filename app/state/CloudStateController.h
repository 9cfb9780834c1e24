#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::usb
{
class IPluggedDevice;
}

namespace velmo::malvor::common
{
class UsbController;

/** The unit's cloud environment and its product forwarding; a stand-in until the cloud client lands. */
class CloudStateController : public MalvorStateController
{
public:
    explicit CloudStateController (UsbController&) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CloudStateController)
};
} // namespace velmo::malvor::common
