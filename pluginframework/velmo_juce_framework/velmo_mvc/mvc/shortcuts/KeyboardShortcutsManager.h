#pragma once

#include "velmo_mvc/mvc/shortcuts/KeyboardShortcut.h"

#include <functional>
#include <vector>

namespace velmo::mvc
{
class NotificationManager;

/** Turns key presses into the actions of the shortcuts registered at run time.
    Each shortcut is one command of the command manager (category "General", one
    default key press); the manager is the command manager's first target. */
class KeyboardShortcutsManager : public juce::ApplicationCommandTarget
{
public:
    KeyboardShortcutsManager (NotificationManager& notificationManager, juce::ApplicationCommandManager& commandManager);
    ~KeyboardShortcutsManager() override;

    /** Registers the owner's shortcuts; an identifier already registered is skipped. */
    void addShortcuts (juce::uint64 ownerId, std::vector<KeyboardShortcut> shortcuts);
    /** Removes the owner's shortcuts with the listed identifiers, or all of them when the list is empty. */
    void removeShortcuts (juce::uint64 ownerId, const std::vector<juce::String>& identifiers);

    void setSuspended (bool shouldBeSuspended);
    bool isSuspended() const noexcept { return suspended; }

    /** While it answers true, a shortcut key press is consumed and no action runs. */
    void setPrimaryBlockCondition (std::function<bool()> condition);
    /** While it answers true, no action runs; the key counts as handled when the command is active. */
    void setSecondaryBlockCondition (std::function<bool()> condition);

    const std::vector<KeyboardShortcut>& getShortcuts() const noexcept { return shortcuts; }
    /** Whether the shortcut at this position may fire now. */
    bool isShortcutActive (size_t position) const;

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

private:
    void registerCommand (const KeyboardShortcut& shortcut, juce::CommandID commandID);
    void refreshCommands (size_t previousCount);

    std::function<bool()> primaryBlockCondition;
    std::function<bool()> secondaryBlockCondition;
    NotificationManager& notificationManager;
    juce::ApplicationCommandManager& commandManager;
    std::vector<KeyboardShortcut> shortcuts;
    bool suspended = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardShortcutsManager)
};
} // namespace velmo::mvc
