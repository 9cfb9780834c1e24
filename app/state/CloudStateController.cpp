#include "app/state/CloudStateController.h"

#include "app/cloud/Environment.h"
#include "app/cloud/ProductForward.h"
#include "app/core/ApplicationEnums.h"
#include "app/core/CloudService.h"
#include "app/state/MainStateController.h"
#include "app/core/ServiceProvider.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"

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

void CloudStateController::fetchUserProfile() {}

void CloudStateController::resetAccountScreen()
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    if (model == nullptr)
        return;
    if (const auto cloudModel = model->getSubModel ("cloud"))
        cloudModel->set ("userHasAvatarImage", false);
    if (const auto browser = model->getSubModel ("deviceSettingsBrowser"))
        browser->set ("selectedMyAccountScreen", mvc::CloudLoginScreen::SignIn.value);
}

cloud::Environment* CloudStateController::getEnvironment() const
{
    auto* services = ServiceProvider::getInstanceWithoutCreating();
    auto* cloudService = services != nullptr ? services->getCloudService() : nullptr;
    return cloudService != nullptr ? cloudService->getEnvironment (usb.getDevicePath()) : nullptr;
}

std::shared_ptr<cloud::ProductForward> CloudStateController::getProductForwardService()
{
    auto* environment = getEnvironment();
    if (environment != productForwardEnvironment)
    {
        productForward.reset();
        productForwardEnvironment = environment;
    }
    if (productForward == nullptr && environment != nullptr)
    {
        transport = chosenTransport();
        productForward = environment->getApiFactory().create<cloud::ProductForward>();
        productForward->setTransport (transport);
    }
    return productForward;
}

void CloudStateController::forwardRequest (const cloud::ForwardRequest& request, cloud::ProductForward::ForwardCompletion completion)
{
    if (const auto service = getProductForwardService())
    {
        service->forwardRequest (request, std::move (completion));
        return;
    }
    VELMO_LOG_WARN ("cloud forward refused: request " << juce::String (request.cloudRequestId) << ": the unit has no cloud environment");
    if (completion == nullptr)
        return;
    cloud::rest::Response refused;
    refused.statusCode = cloud::ProductForward::refusedStatus;
    refused.message = cloud::rest::Error (refused.statusCode, 3501, {}, {}).message;
    juce::MessageManager::callAsync ([completion = std::move (completion), id = request.cloudRequestId, refused] { completion (id, refused); });
}
} // namespace velmo::malvor::common
