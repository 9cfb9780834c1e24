#pragma once

#include "velmo_mvc/mvc/notifications/Notification.h"
#include "velmo_mvc/mvc/notifications/NotificationObserver.h"

#include <map>
#include <memory>
#include <vector>

namespace velmo::mvc
{
/** Delivers notifications to the callbacks registered under their names.
    Registration and delivery belong to the message thread; an asynchronous
    notification is posted there and dropped when the manager is gone by then.
    Always create it through std::make_shared (asynchronous posts hold a weak
    reference to it). */
class NotificationManager : public std::enable_shared_from_this<NotificationManager>
{
public:
    NotificationManager() = default;
    virtual ~NotificationManager() = default;

    /** Registers the callback under each listed name; an owner registered under a
        name already keeps its first callback. Ignored without owner or callback. */
    void addObserver (const NotificationObserver& observer);

    /** Removes the owner's registrations for the listed names, or for every name
        when the list is empty. */
    void removeObserver (const NotificationObserver& observer);

    void sendNotification (const Notification& notification) const;

    /** Number of owners registered under the name (for diagnostics). */
    int getNumObservers (const juce::String& name) const;

private:
    struct Entry
    {
        juce::Identifier owner;
        std::shared_ptr<const NotificationObserver::Callback> callback;
    };

    void deliver (const Notification& notification) const;
    void removeOwnerFrom (const juce::Identifier& name, const juce::Identifier& owner);

    std::map<juce::Identifier, std::vector<Entry>> observers;

    JUCE_DECLARE_NON_COPYABLE (NotificationManager)
};
} // namespace velmo::mvc
