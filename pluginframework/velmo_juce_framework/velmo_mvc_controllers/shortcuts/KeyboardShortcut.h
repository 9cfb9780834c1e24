/*
 * Describes one key binding as plain data, filled in by chained setters that each return the same
 * object, so a whole binding can be written as one expression.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace velmo::mvc
{
/** One keyboard shortcut: a plain value built in builder style. The owner is
    stamped by the shortcuts manager when the record is registered. */
struct KeyboardShortcut
{
    explicit KeyboardShortcut (const juce::String& shortcutIdentifier = {}) : identifier (shortcutIdentifier) {}

    KeyboardShortcut& setKeyCode (int newKeyCode)
    {
        keyCode = newKeyCode;
        return *this;
    }

    KeyboardShortcut& setModifiers (const juce::ModifierKeys& newModifiers)
    {
        modifiers = newModifiers.getRawFlags();
        return *this;
    }

    KeyboardShortcut& setDisplayName (const juce::String& newDisplayName)
    {
        displayName = newDisplayName;
        return *this;
    }

    KeyboardShortcut& setGroups (const std::vector<juce::String>& newGroups)
    {
        groups = newGroups;
        return *this;
    }

    KeyboardShortcut& setAction (const std::function<bool()>& newAction)
    {
        action = newAction;
        return *this;
    }

    KeyboardShortcut& setThrottleKey (const juce::String& newThrottleKey)
    {
        throttleKey = newThrottleKey;
        return *this;
    }

    juce::String identifier;
    int keyCode = 0;
    // Raw flags rather than a ModifierKeys object, so two bindings can be compared with plain
    // integer equality.
    int modifiers = 0;
    juce::String displayName;
    std::vector<juce::String> groups;
    // The result matters only with a throttle key: true starts the waiting interval, false leaves
    // the next press free to run.
    std::function<bool()> action;
    juce::uint64 ownerId = 0;
    // Shortcuts with the same key share one interval; empty means unthrottled.
    juce::String throttleKey;
    int throttleIntervalMs = 0;
};
} // namespace velmo::mvc
