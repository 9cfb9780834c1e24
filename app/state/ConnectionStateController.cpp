#include "app/state/ConnectionStateController.h"

#include "app/core/ServiceProvider.h"
#include "app/core/UsbService.h"

namespace velmo::malvor::common
{
ConnectionStateController::ConnectionStateController()
{
    if (auto* services = ServiceProvider::getInstanceWithoutCreating())
        if (auto* usb = services->getUsbService())
            usb->enableCommunication();
}
} // namespace velmo::malvor::common
