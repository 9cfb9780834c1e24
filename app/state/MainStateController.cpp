#include "app/state/MainStateController.h"

#include "app/usb/UsbController.h"

namespace velmo::malvor::common
{
MainStateController::MainStateController (usb::IPluggedDevice& pluggedDevice, ReceiverLookup receiverLookup)
    : usbController (std::make_shared<UsbController> (juce::String (pluggedDevice.getDevicePath()), std::move (receiverLookup)))
{
}

MainStateController::~MainStateController() = default;
} // namespace velmo::malvor::common
