#pragma once

#include "app/core/NotificationService.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <memory>
#include <vector>

namespace malvor::test
{
/** The notifications of the given names posted through the application's notification
    service, in order, with their payloads. For its life the service posts into a
    notification manager of its own. */
class PostedNotifications
{
public:
    explicit PostedNotifications (const juce::StringArray& observed)
    {
        velmo::malvor::NotificationService::getInstance()->setNotificationManager (manager.get());
        for (const auto& name : observed)
        {
            velmo::mvc::NotificationObserver one;
            one.ownerIdentifier = "PostedNotifications";
            one.notificationNames = { name };
            one.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var& payload)
            {
                names.add (name);
                payloads.push_back (payload);
            };
            manager->addObserver (one);
        }
    }

    ~PostedNotifications() { velmo::malvor::NotificationService::getInstance()->setNotificationManager (nullptr); }

    template <typename Record>
    Record* payload (int index) const
    {
        return juce::isPositiveAndBelow (index, (int) payloads.size()) ? dynamic_cast<Record*> (payloads[(size_t) index].getObject()) : nullptr;
    }

    void clear()
    {
        names.clear();
        payloads.clear();
    }

    juce::StringArray names;
    std::vector<juce::var> payloads;

private:
    std::shared_ptr<velmo::mvc::NotificationManager> manager = std::make_shared<velmo::mvc::NotificationManager>();
};
} // namespace malvor::test
