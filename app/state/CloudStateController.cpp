#include "app/state/CloudStateController.h"

#include "app/cloud/Environment.h"
#include "app/cloud/ProductForward.h"
#include "app/core/CloudService.h"
#include "app/core/ServiceProvider.h"
#include "app/usb/UsbController.h"

namespace velmo::malvor::common
{
namespace
{
    std::shared_ptr<cloud::IHttpTransport>& chosenTransport()
    {
        static std::shared_ptr<cloud::IHttpTransport> transport;
        return transport;
    }
} // namespace

CloudStateController::CloudStateController (UsbController& usbController) : usb (usbController) {}

CloudStateController::~CloudStateController() = default;

void CloudStateController::setHttpTransport (std::shared_ptr<cloud::IHttpTransport> transport)
{
    chosenTransport() = std::move (transport);
}

cloud::Environment* CloudStateController::getEnvironment() const
{
    auto* services = ServiceProvider::getInstanceWithoutCreating();
    auto* cloudService = services != nullptr ? services->getCloudService() : nullptr;
    return cloudService != nullptr ? cloudService->getEnvironment (usb.getDevicePath()) : nullptr;
}

cloud::ProductForward& CloudStateController::getProductForward()
{
    if (productForward == nullptr)
    {
        transport = chosenTransport();
        if (transport == nullptr)
            transport = std::make_shared<cloud::UrlHttpTransport>();
        productForward = std::make_unique<cloud::ProductForward> (*transport, [this] { return static_cast<const cloud::Environment*> (getEnvironment()); });
    }
    return *productForward;
}
} // namespace velmo::malvor::common
