#pragma once

#include "app/state/IVCsQueries.h"
#include "app/state/MalvorStateController.h"
#include "app/usb/IPluggedDevice.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
class DirectoryStateController;
class UsbController;

/** The state controllers of one connected unit. Its constructor makes the unit's data sender; the sub state
    controllers that share it are still to come. */
class MainStateController : public MalvorStateController
{
public:
    /** The receiver registered for a message type; null when there is none or its unit's
        device state controller is gone. */
    using ReceiverLookup = std::function<usb::MessageReceiver* (int messageType)>;

    MainStateController (usb::IPluggedDevice& pluggedDevice, ReceiverLookup receiverLookup);
    ~MainStateController() override;

    virtual DirectoryStateController* getDirectoryStateController() const { return nullptr; }
    /** The directory state controller's capture queries; null until it exists. */
    virtual IVCsQueries* getCaptureQueries() const { return nullptr; }

    /** The unit's data sender, which the sub state controllers will share. */
    UsbController& getUsbController() const noexcept { return *usbController; }

private:
    std::shared_ptr<UsbController> usbController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainStateController)
};
} // namespace velmo::malvor::common
