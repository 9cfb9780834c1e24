/*
 * Ties notification handlers to the lifetime of a controller: they are registered under an
 * observer made from the controller and removed through the same identity in its destructor, which
 * lets handlers capture the controller directly.
 */
#include "app/state/MalvorStateController.h"

#include "app/core/NotificationService.h"

namespace velmo::malvor::common
{
MalvorStateController::~MalvorStateController()
{
    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->removeObserver (NotificationService::makeObserver (*this));
}

void MalvorStateController::observeNotification (const char* name, std::function<void (const juce::var&)> handler)
{
    auto* notifications = NotificationService::getInstanceWithoutCreating();
    if (notifications == nullptr)
        return;
    auto observer = NotificationService::makeObserver (*this);
    observer.notificationNames = { name };
    // Handlers receive the payload alone; the manager argument is dropped here.
    observer.callback = [handler = std::move (handler)] (const velmo::mvc::NotificationManager&, const juce::var& payload) { handler (payload); };
    notifications->addObserver (observer);
}
} // namespace velmo::malvor::common
