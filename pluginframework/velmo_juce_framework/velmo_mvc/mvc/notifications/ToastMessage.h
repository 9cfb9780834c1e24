/*
 * Holds the finished data of one toast as a plain value, with read access for whoever shows it.
 * ToastMessageBuilder, a friend, fills level, message and actions directly, because the identifier
 * is the one field with a public setter. The builder leaves that identifier empty, so a toast
 * meant to be cleared by identifier needs it set before it is queued.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace velmo::mvc
{
/** One queued toast: the identifier it is replaced and cleared by, its level, its text and
    up to two actions. An action exists when its callback is engaged. */
class ToastMessage
{
public:
    struct Action
    {
        // Engaged does not mean callable: an action built with an empty function still counts as
        // present, so test the function itself before calling it.
        std::optional<std::function<void()>> callback;
        juce::String label;
        juce::String icon;
    };

    const juce::String& getIdentifier() const noexcept { return identifier; }
    void setIdentifier (const juce::String& newIdentifier) { identifier = newIdentifier; }
    std::int64_t getLevel() const noexcept { return level; }
    const juce::String& getMessage() const noexcept { return message; }

    bool hasFirstAction() const noexcept { return firstAction.callback.has_value(); }
    const juce::String& getFirstActionLabel() const noexcept { return firstAction.label; }
    const juce::String& getFirstActionIcon() const noexcept { return firstAction.icon; }
    const std::optional<std::function<void()>>& getFirstActionCallback() const noexcept { return firstAction.callback; }
    bool hasSecondAction() const noexcept { return secondAction.callback.has_value(); }
    const juce::String& getSecondActionLabel() const noexcept { return secondAction.label; }
    const juce::String& getSecondActionIcon() const noexcept { return secondAction.icon; }
    const std::optional<std::function<void()>>& getSecondActionCallback() const noexcept { return secondAction.callback; }

private:
    friend class ToastMessageBuilder;

    juce::String identifier;
    std::int64_t level = 0;
    juce::String message;
    Action firstAction;
    Action secondAction;
};
} // namespace velmo::mvc
