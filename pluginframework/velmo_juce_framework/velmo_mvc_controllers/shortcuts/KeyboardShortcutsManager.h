#pragma once

#include "velmo_mvc_controllers/shortcuts/KeyboardShortcut.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
class NotificationManager;

/** Turns key presses into the actions of the shortcuts registered at run time.
    Each shortcut is one command of the command manager (category "General", one
    default key press); the manager is the command manager's first target.

    Which shortcuts may fire follows the shortcut groups the views apply and remove
    ("shortcutGroupApply", "shortcutGroupRemove"): a shortcut is active while an applied
    enabling group lists it, no applied blocking group (a name containing "blocking")
    lists it, and the manager is not suspended. */
class KeyboardShortcutsManager : public juce::ApplicationCommandTarget
{
public:
    /** Milliseconds of a steadily rising clock; the throttle reads it. */
    using Clock = std::function<double()>;

    static constexpr size_t maximumShortcuts = 64;
    static constexpr int minimumThrottleIntervalMs = 500;
    static constexpr const char* ownerIdentifier = "KeyboardShortcutsManager";
    static constexpr const char* allowInTextEditorGroup = "allowShortcutInTextEditor";

    KeyboardShortcutsManager (NotificationManager& notificationManager, juce::ApplicationCommandManager& commandManager);
    ~KeyboardShortcutsManager() override;

    /** Observes the two group notifications under the owner "KeyboardShortcutsManager". */
    void setupNotifications();

    /** Registers the owner's shortcuts; an identifier already registered is skipped, and
        past 64 shortcuts the rest are refused with an error line. */
    void addShortcuts (juce::uint64 ownerId, std::vector<KeyboardShortcut> shortcuts);
    /** Removes the owner's shortcuts with the listed identifiers, or all of them when the list is empty. */
    void removeShortcuts (juce::uint64 ownerId, const std::vector<juce::String>& identifiers);

    void setSuspended (bool shouldBeSuspended);
    bool isSuspended() const noexcept { return suspended; }

    /** While it answers true, a shortcut key press is consumed and no action runs. */
    void setPrimaryBlockCondition (std::function<bool()> condition);
    /** While it answers true, no action runs; the key counts as handled when the command is active. */
    void setSecondaryBlockCondition (std::function<bool()> condition);

    /** Replaces the throttle's clock (the high-resolution millisecond counter by default). */
    void setClock (Clock newClock);

    const std::vector<KeyboardShortcut>& getShortcuts() const noexcept { return shortcuts; }
    /** Whether the shortcut at this position may fire now. */
    bool isShortcutActive (size_t position) const;
    /** Whether the group is applied by at least one view now. */
    bool isGroupApplied (const juce::String& group) const;

    /** True when a showing top-level component holds a component that owns native focus
        (the property "ownsNativeFocus", as a web view carries it). */
    static bool isNativeFocusOwnerShowing();

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

private:
    using Mask = std::uint64_t;

    static bool isBlockingGroup (const juce::String& group);

    void registerCommand (const KeyboardShortcut& shortcut, juce::CommandID commandID);
    void refreshCommands (size_t previousCount);
    void rebuildGroupMasks();
    void applyGroupMasks();
    void applyGroup (const juce::String& group);
    void removeGroup (const juce::String& group);
    /** The command a press of this command's key runs: the last active shortcut on the same
        key and modifiers, or the command itself when none is active. */
    juce::CommandID resolveCommand (juce::CommandID commandID) const;
    bool shouldDiscard (juce::CommandID commandID) const;
    void runThrottled (const KeyboardShortcut& shortcut);

    std::function<bool()> primaryBlockCondition;
    std::function<bool()> secondaryBlockCondition;
    NotificationManager& notificationManager;
    juce::ApplicationCommandManager& commandManager;
    std::vector<KeyboardShortcut> shortcuts;
    bool suspended = false;
    Mask activeShortcuts = 0;
    Mask blockedShortcuts = 0;
    std::unordered_map<juce::String, Mask> groupMasks;
    /** Applied groups with the number of views applying each: a group stays applied until
        every view that applied it has removed it. */
    std::map<juce::String, int> appliedGroups;
    std::map<juce::String, double> lastRunTimes;
    Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardShortcutsManager)
};
} // namespace velmo::mvc
