#pragma once

#include "velmo_mvc/mvc/notifications/ToastMessage.h"

#include <deque>
#include <memory>
#include <mutex>

namespace velmo::mvc
{
class NotificationManager;

/** The queue of toasts waiting to be shown, oldest first, guarded by its own lock, which is
    never held while it reports "newToastMessageAvailableNotification" and
    "clearToastMessagesNotification". */
class ToastMessageManager
{
public:
    static constexpr const char* newToastMessageAvailableNotification = "newToastMessageAvailableNotification";
    static constexpr const char* clearToastMessagesNotification = "clearToastMessagesNotification";

    explicit ToastMessageManager (NotificationManager& notificationManager);

    void addToastMessage (const ToastMessage& toast);
    /** Every queued toast of that identifier, or all for an empty one; reports the clear
        whether or not anything was queued. */
    void removeToastMessages (const juce::String& identifier);
    std::unique_ptr<ToastMessage> takeNextToastMessage();
    size_t getNumToastMessages() const;

private:
    NotificationManager& notifications;
    std::deque<ToastMessage> queue;
    mutable std::mutex lock;
};
} // namespace velmo::mvc
