/*
 * Queues toasts first in, first out and announces additions and clears through the notification
 * manager. The announcements are synchronous, so observers run on the calling thread before adding
 * or removing returns. The announcement of a new toast carries no data: a receiver has to take the
 * toast from the queue.
 */
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"

#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <algorithm>

namespace velmo::mvc
{
ToastMessageManager::ToastMessageManager (NotificationManager& notificationManager) : notifications (notificationManager) {}

void ToastMessageManager::addToastMessage (const ToastMessage& toast)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        queue.push_back (toast);
    }

    // Sent after the scope above has released the mutex, which is not recursive, so an observer
    // may take the toast from inside its callback.
    Notification added;
    added.setName (newToastMessageAvailableNotification);
    notifications.sendNotification (added);
}

void ToastMessageManager::removeToastMessages (const juce::String& identifier)
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (identifier.isEmpty())
            queue.clear();
        else
            queue.erase (std::remove_if (queue.begin(), queue.end(), [&identifier] (const ToastMessage& toast)
                                         { return toast.getIdentifier() == identifier; }),
                         queue.end());
    }

    Notification cleared;
    cleared.setName (clearToastMessagesNotification).setData (identifier);
    notifications.sendNotification (cleared);
}

std::unique_ptr<ToastMessage> ToastMessageManager::takeNextToastMessage()
{
    const std::lock_guard<std::mutex> guard (lock);

    if (queue.empty())
        return nullptr;

    // Copied out before pop_front destroys the front element.
    auto next = std::make_unique<ToastMessage> (queue.front());
    queue.pop_front();
    return next;
}

size_t ToastMessageManager::getNumToastMessages() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return queue.size();
}
} // namespace velmo::mvc
