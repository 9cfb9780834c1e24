#include "app/usb/receivers/GridModels.h"

#include "app/core/ModelService.h"
#include "app/core/NotificationService.h"
#include "app/core/ServiceProvider.h"

namespace velmo::malvor::usb::grid
{
std::shared_ptr<mvc::ModelNode> mainModelOr (mvc::ModelNode* given)
{
    auto* main = given;
    if (main == nullptr)
        if (auto* services = ServiceProvider::getInstanceWithoutCreating())
            if (auto* models = services->getModelService())
                main = models->getMainModel();
    return main != nullptr ? main->shared_from_this() : nullptr;
}

void post (const juce::String& name, const juce::var& payload)
{
    if (auto* service = NotificationService::getInstanceWithoutCreating())
        service->sendNotification (mvc::Notification().setName (name).setData (payload));
}
} // namespace velmo::malvor::usb::grid
