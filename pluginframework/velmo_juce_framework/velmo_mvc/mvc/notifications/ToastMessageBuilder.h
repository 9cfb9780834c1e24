#pragma once

#include "velmo_mvc/mvc/notifications/ToastMessage.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <optional>

namespace velmo::mvc
{
/** The description of one toast: its level (0, normal, unless said otherwise), a title,
    a message and up to two optional actions. Copies share nothing. */
class ToastMessageBuilder : public juce::ReferenceCountedObject
{
public:
    /** A button on the toast: its label, an icon file and what pressing it does. */
    struct Action
    {
        juce::String label;
        juce::String icon;
        std::function<void()> callback;
    };

    static constexpr int maxActions = 2;

    ToastMessageBuilder() = default;
    ToastMessageBuilder (const ToastMessageBuilder&) = default;
    ToastMessageBuilder& operator= (const ToastMessageBuilder&) = default;

    ToastMessageBuilder& warning()
    {
        level = 1;
        return *this;
    }

    ToastMessageBuilder& critical()
    {
        level = 2;
        return *this;
    }

    /** Sets (replaces) the first action. */
    ToastMessageBuilder& withAction (const Action& action)
    {
        actions[0] = action;
        return *this;
    }

    /** The toast, without identifier; nothing for an empty message. The second action
        comes only together with a first one. */
    std::optional<ToastMessage> build() const
    {
        if (message.isEmpty())
            return std::nullopt;

        ToastMessage toast;
        toast.level = level;
        toast.message = message;

        if (actions[0].has_value())
        {
            toast.firstAction = { actions[0]->callback, actions[0]->label, actions[0]->icon };

            if (actions[1].has_value())
                toast.secondAction = { actions[1]->callback, actions[1]->label, actions[1]->icon };
        }

        return toast;
    }

    ToastMessageBuilder& withTitle (const juce::String& text)
    {
        title = text;
        return *this;
    }

    ToastMessageBuilder& withMessage (const juce::String& text)
    {
        message = text;
        return *this;
    }

    int getLevel() const noexcept { return level; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }
    const std::array<std::optional<Action>, maxActions>& getActions() const noexcept { return actions; }

protected:
    int level = 0;
    juce::String title;
    juce::String message;
    std::array<std::optional<Action>, maxActions> actions;
};
} // namespace velmo::mvc
