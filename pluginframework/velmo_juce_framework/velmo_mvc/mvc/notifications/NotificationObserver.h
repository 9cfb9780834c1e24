#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::mvc
{
class NotificationManager;

/** A subscription request: who subscribes, to which names, and what to call. */
struct NotificationObserver
{
    using Callback = std::function<void (const NotificationManager&, const juce::var&)>;

    juce::Identifier ownerIdentifier;
    juce::StringArray notificationNames;
    Callback callback;
};
} // namespace velmo::mvc
