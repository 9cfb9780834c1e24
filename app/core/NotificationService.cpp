/*
 * Forwards subscriptions and posts to the framework's notification manager while one is set;
 * without one they are dropped, not kept for later.
 */
#include "app/core/NotificationService.h"

namespace velmo::malvor
{
JUCE_IMPLEMENT_SINGLETON (NotificationService)

NotificationService::NotificationService() = default;

NotificationService::~NotificationService()
{
    clearSingletonInstance();
}

velmo::mvc::NotificationObserver NotificationService::makeObserver (const Object& owner)
{
    velmo::mvc::NotificationObserver observer;
    // The hexadecimal id gives observer records built for the same owner the same identifier.
    observer.ownerIdentifier = juce::Identifier (juce::String::toHexString ((juce::int64) owner.getObjectId()));
    return observer;
}

void NotificationService::addObserver (const velmo::mvc::NotificationObserver& observer)
{
    // Loaded once, so the pointer tested is the pointer used even if another thread clears it.
    if (auto* manager = notificationManager.load())
        manager->addObserver (observer);
}

void NotificationService::removeObserver (const velmo::mvc::NotificationObserver& observer)
{
    if (auto* manager = notificationManager.load())
        manager->removeObserver (observer);
}

void NotificationService::sendNotification (const velmo::mvc::Notification& notification)
{
    if (auto* manager = notificationManager.load())
        manager->sendNotification (notification);
}
} // namespace velmo::malvor
