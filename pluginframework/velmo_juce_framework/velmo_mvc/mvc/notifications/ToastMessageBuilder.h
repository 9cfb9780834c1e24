#pragma once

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
