#pragma once

#include "app/core/Object.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace velmo::malvor
{
/** The application side's door to the framework's notification manager: posts and
    subscriptions are forwarded to it; the service itself keeps no observers. */
class NotificationService : public juce::DeletedAtShutdown
{
public:
    NotificationService();
    ~NotificationService() override;

    /** Set by the service provider at start-up; null again at shutdown. */
    void setNotificationManager (velmo::mvc::NotificationManager* manager) noexcept { notificationManager = manager; }
    velmo::mvc::NotificationManager* getNotificationManager() const noexcept { return notificationManager; }

    /** An observer record keyed by the owner's identity, without names or callback. */
    static velmo::mvc::NotificationObserver makeObserver (const Object& owner);

    void addObserver (const velmo::mvc::NotificationObserver& observer);
    void removeObserver (const velmo::mvc::NotificationObserver& observer);
    void sendNotification (const velmo::mvc::Notification& notification);

    JUCE_DECLARE_SINGLETON (NotificationService, true)

private:
    std::atomic<velmo::mvc::NotificationManager*> notificationManager { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NotificationService)
};
} // namespace velmo::malvor
