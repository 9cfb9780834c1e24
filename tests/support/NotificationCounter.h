/*
 * Registers one observer per name with a shared notification manager; each callback raises that
 * name's tally and appends the name to one common order list. The callbacks point back into the
 * counter, so the destructor asks the manager to remove them.
 */
#pragma once

#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <map>
#include <memory>

namespace malvor::test
{
/** Counts the notifications of the given names posted through a notification manager, and
    keeps their order. Its registrations end with it. */
class NotificationCounter
{
public:
    NotificationCounter (std::shared_ptr<velmo::mvc::NotificationManager> manager, const juce::StringArray& names)
        : notifications (std::move (manager))
    {
        observer.ownerIdentifier = "NotificationCounter";
        for (const auto& name : names)
        {
            // The callback receives the manager and the payload but not the name, so each name
            // gets an observer of its own that captures it.
            velmo::mvc::NotificationObserver one;
            one.ownerIdentifier = "NotificationCounter";
            one.notificationNames = { name };
            one.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var&)
            {
                ++counts[name];
                order.add (name);
            };
            notifications->addObserver (one);
        }
    }

    NotificationCounter (velmo::mvc::Manager& manager, const juce::StringArray& names)
        : NotificationCounter (manager.getNotificationManager(), names)
    {
    }

    ~NotificationCounter() { notifications->removeObserver (observer); }

    int count (const juce::String& name) const
    {
        const auto found = counts.find (name);
        return found != counts.end() ? found->second : 0;
    }

    juce::StringArray order;

private:
    // Shared ownership keeps the manager alive until the destructor has used it.
    std::shared_ptr<velmo::mvc::NotificationManager> notifications;
    velmo::mvc::NotificationObserver observer;
    std::map<juce::String, int> counts;
};
} // namespace malvor::test
