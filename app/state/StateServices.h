/*
 * Gives the state code short ways to reach the application's services and to post notifications
 * and toasts. Accessors built on another service check it first and pass a null on, so callers
 * test only the final pointer.
 */
#pragma once

#include "app/core/NotificationService.h"
#include "app/core/SettingsService.h"
#include "app/core/ShortcutsService.h"
#include "app/program/ModelService.h"
#include "app/state/ToastMessageData.h"

namespace velmo::malvor::common::services
{
/** The services the per-unit state controllers reach; each is null outside a running application. */
inline ModelService* models() { return ModelService::getCurrent(); }
inline mvc::ModelNode* mainModel() { return models() != nullptr ? models()->getMainModel() : nullptr; }
inline ShortcutsService* shortcuts() { return ShortcutsService::getCurrent(); }

inline ApplicationSettings* applicationSettings()
{
    auto* settings = SettingsService::getCurrent();
    return settings != nullptr ? settings->getApplicationSettings() : nullptr;
}

inline SystemSettings* systemSettings()
{
    auto* settings = SettingsService::getCurrent();
    return settings != nullptr ? settings->getSystemSettings() : nullptr;
}

// Without a notification service the message is dropped and the caller is not told.
inline void post (const juce::String& name, const juce::var& payload = {})
{
    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->sendNotification (mvc::Notification().setName (name).setData (payload));
}

inline void postToast (const juce::String& title, const juce::String& message)
{
    mvc::ToastMessageBuilder toast;
    toast.withTitle (title).withMessage (message);
    // The local pointer and the var each hold a reference, so the data lives through the send and
    // for as long as a receiver keeps the payload.
    const ToastMessageData::Ptr data (new ToastMessageData (toast));
    post ("showToastMessageNotification", juce::var (data.get()));
}
} // namespace velmo::malvor::common::services
