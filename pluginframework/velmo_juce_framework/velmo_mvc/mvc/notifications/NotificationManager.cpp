/*
 * Keeps callbacks in lists by notification name and runs them when such a notification is sent. A
 * synchronous send goes straight to delivery, while an asynchronous one posts a copy that reaches
 * the same delivery later on the message thread. The map has no lock, so registration, removal and
 * delivery rely on sharing one thread. A name stays in the map only while its list has an entry,
 * so a missing name means no observers.
 */
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace velmo::mvc
{
void NotificationManager::addObserver (const NotificationObserver& observer)
{
    if (observer.ownerIdentifier.isNull() || ! observer.callback)
        return;

    // One shared callback serves all names of the request, and its address later tells this
    // registration from another of the same owner.
    auto callback = std::make_shared<const NotificationObserver::Callback> (observer.callback);

    for (const auto& name : observer.notificationNames)
    {
        if (name.isEmpty())
            continue;

        auto& list = observers[juce::Identifier (name)];
        const auto alreadyThere = std::any_of (list.begin(), list.end(), [&] (const Entry& e) { return e.owner == observer.ownerIdentifier; });
        if (! alreadyThere)
            list.push_back ({ observer.ownerIdentifier, callback });
    }
}

void NotificationManager::removeOwnerFrom (const juce::Identifier& name, const juce::Identifier& owner)
{
    const auto found = observers.find (name);
    if (found == observers.end())
        return;

    auto& list = found->second;
    list.erase (std::remove_if (list.begin(), list.end(), [&] (const Entry& e) { return e.owner == owner; }), list.end());
    if (list.empty())
        observers.erase (found);
}

void NotificationManager::removeObserver (const NotificationObserver& observer)
{
    if (observer.ownerIdentifier.isNull())
        return;

    if (! observer.notificationNames.isEmpty())
    {
        for (const auto& name : observer.notificationNames)
            if (name.isNotEmpty())
                removeOwnerFrom (juce::Identifier (name), observer.ownerIdentifier);
        // A list holding only empty names ends here and removes nothing; only a list without
        // entries leads to the walk over every name.
        return;
    }

    // One walk over the names, without a look-up of each.
    for (auto entry = observers.begin(); entry != observers.end();)
    {
        auto& list = entry->second;
        list.erase (std::remove_if (list.begin(), list.end(), [&] (const Entry& e) { return e.owner == observer.ownerIdentifier; }),
                    list.end());
        entry = list.empty() ? observers.erase (entry) : std::next (entry);
    }
}

void NotificationManager::sendNotification (const Notification& notification) const
{
    if (notification.getName().isEmpty())
        return;

    if (! notification.isAsync())
    {
        deliver (notification);
        return;
    }

    // The posted call must never reach a manager that has gone in the meantime.
    std::weak_ptr<const NotificationManager> weakSelf;
    try
    {
        weakSelf = shared_from_this();
    }
    catch (const std::bad_weak_ptr&)
    {
        jassertfalse; // not owned by a shared_ptr: asynchronous delivery is impossible
        return;
    }

    // The notification is copied because the caller's may be gone when the call runs, and the
    // locked pointer keeps the manager alive until delivery returns.
    juce::MessageManager::callAsync ([weakSelf, copy = notification]
    {
        if (auto self = weakSelf.lock())
            self->deliver (copy);
    });
}

void NotificationManager::deliver (const Notification& notification) const
{
    const auto found = observers.find (juce::Identifier (notification.getName()));
    if (found == observers.end())
        return;

    // Callbacks may add or remove registrations: run over a snapshot, and skip
    // entries removed before their turn.
    const auto snapshot = found->second;
    // Copied, since a callback that removes the last registration erases the map node holding this
    // key.
    const auto name = found->first;

    for (const auto& entry : snapshot)
    {
        const auto current = observers.find (name);
        if (current == observers.end())
            return;

        const auto& list = current->second;
        // Owner and callback pointer must both match: an owner removed and added again by an
        // earlier callback has a new pointer, so its old entry is skipped and the new one waits
        // for the next send.
        const auto stillRegistered = std::any_of (list.begin(), list.end(), [&] (const Entry& e)
                                                  { return e.owner == entry.owner && e.callback == entry.callback; });
        if (stillRegistered)
            (*entry.callback) (*this, notification.getData());
    }
}

int NotificationManager::getNumObservers (const juce::String& name) const
{
    if (name.isEmpty())
        return 0;
    const auto found = observers.find (juce::Identifier (name));
    return found == observers.end() ? 0 : (int) found->second.size();
}
} // namespace velmo::mvc
