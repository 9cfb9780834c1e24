/*
 * Resolves the main model that the receivers work on, and sends their notifications without
 * creating a service to do so.
 */
#include "app/usb/receivers/GridModels.h"

#include "app/core/NotificationService.h"
#include "app/program/ModelService.h"

namespace velmo::malvor::usb::grid
{
std::shared_ptr<mvc::ModelNode> mainModelOr (mvc::ModelNode* given)
{
    auto* main = given;
    if (main == nullptr)
        if (auto* models = ModelService::getCurrent())
            main = models->getMainModel();
    // shared_from_this needs a node that a shared_ptr already owns, and that goes for a given one
    // too.
    return main != nullptr ? main->shared_from_this() : nullptr;
}

void post (const juce::String& name, const juce::var& payload)
{
    if (auto* service = NotificationService::getInstanceWithoutCreating())
        service->sendNotification (mvc::Notification().setName (name).setData (payload));
}
} // namespace velmo::malvor::usb::grid
