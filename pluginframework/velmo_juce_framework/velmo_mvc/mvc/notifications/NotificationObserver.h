#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace velmo::mvc
{
class NotificationManager;
class ViewController;

/** A subscription request: who subscribes, to which names, and what to call. */
struct NotificationObserver
{
    using Callback = std::function<void (const NotificationManager&, const juce::var&)>;

    NotificationObserver() = default;

    /** Owned by a controller: the owner text is the hexadecimal text of its address, shared by
        all its subscriptions. */
    explicit NotificationObserver (const ViewController* owner)
        : ownerIdentifier (juce::String::toHexString (static_cast<juce::pointer_sized_int> (reinterpret_cast<std::uintptr_t> (owner))))
    {
    }

    NotificationObserver& forNotification (const juce::String& name)
    {
        notificationNames = juce::StringArray (name);
        return *this;
    }

    NotificationObserver& forNotifications (const juce::StringArray& names)
    {
        notificationNames = names;
        return *this;
    }

    NotificationObserver& setCallback (Callback newCallback)
    {
        callback = std::move (newCallback);
        return *this;
    }

    juce::Identifier ownerIdentifier;
    juce::StringArray notificationNames;
    Callback callback;
};
} // namespace velmo::mvc
