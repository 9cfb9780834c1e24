/*
 * Keeps the registered shortcuts in one list whose positions drive everything else: position p is
 * bit p of the 64-bit group masks and command number p + 1. Group notifications change the counts
 * of applied groups, from which the active and blocked masks are built. A key press arrives in
 * perform(), which picks the shortcut, runs through the guards and then calls the action,
 * throttled if asked. Because positions are the shared key, a change to the list has to be
 * followed by renumbered commands and rebuilt masks.
 */
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <algorithm>
#include <set>

namespace velmo::mvc
{
namespace
{
const juce::String generalCategory ("General");

KeyboardShortcutsManager::Clock defaultClock()
{
    return [] { return juce::Time::getMillisecondCounterHiRes(); };
}

// Searches depth first. A component that is not showing ends the search of its whole branch, so a
// hidden web view does not count.
bool containsNativeFocusOwner (const juce::Component& component)
{
    if (! component.isShowing())
        return false;

    if (component.getProperties().contains ("ownsNativeFocus"))
        return true;

    for (auto* child : component.getChildren())
        if (child != nullptr && containsNativeFocusOwner (*child))
            return true;

    return false;
}
} // namespace

KeyboardShortcutsManager::KeyboardShortcutsManager (NotificationManager& notifications, juce::ApplicationCommandManager& commands)
    : notificationManager (notifications), commandManager (commands), clock (defaultClock())
{
    // Both managers are kept by reference and used again in the destructor, so they must outlive
    // this object.
    setupNotifications();
    commandManager.setFirstCommandTarget (this);
    rebuildGroupMasks();
}

KeyboardShortcutsManager::~KeyboardShortcutsManager()
{
    commandManager.setFirstCommandTarget (nullptr);

    // The observer callbacks capture this, so they must be gone before the object is.
    NotificationObserver all;
    all.ownerIdentifier = ownerIdentifier;
    notificationManager.removeObserver (all);
}

void KeyboardShortcutsManager::setupNotifications()
{
    NotificationObserver apply;
    apply.ownerIdentifier = ownerIdentifier;
    apply.forNotification ("shortcutGroupApply").setCallback ([this] (const NotificationManager&, const juce::var& data)
    {
        applyGroup (data.toString());
    });
    notificationManager.addObserver (apply);

    NotificationObserver remove;
    remove.ownerIdentifier = ownerIdentifier;
    remove.forNotification ("shortcutGroupRemove").setCallback ([this] (const NotificationManager&, const juce::var& data)
    {
        removeGroup (data.toString());
    });
    notificationManager.addObserver (remove);
}

//==============================================================================
void KeyboardShortcutsManager::registerCommand (const KeyboardShortcut& shortcut, juce::CommandID commandID)
{
    juce::ApplicationCommandInfo info (commandID);
    info.setInfo (shortcut.identifier, shortcut.displayName, generalCategory, 0);
    info.addDefaultKeypress (shortcut.keyCode, juce::ModifierKeys (shortcut.modifiers));
    commandManager.registerCommand (info);
}

void KeyboardShortcutsManager::addShortcuts (juce::uint64 ownerId, std::vector<KeyboardShortcut> newShortcuts)
{
    // Starts with the identifiers of all owners and grows with the batch, so a duplicate within
    // the batch is skipped too and the first one wins.
    std::set<juce::String> known;
    for (const auto& s : shortcuts)
        known.insert (s.identifier);

    for (auto& shortcut : newShortcuts)
    {
        if (shortcut.identifier.isEmpty() || known.count (shortcut.identifier) != 0)
            continue;

        // The group masks hold one bit per position.
        if (shortcuts.size() >= maximumShortcuts)
        {
            VELMO_LOG_ERROR ("TOO MANY KEYBOARD SHORTCUTS: " << shortcut.identifier << " NOT REGISTERED, "
                                                              << (int) maximumShortcuts << " AT MOST");
            continue;
        }

        known.insert (shortcut.identifier);
        shortcut.ownerId = ownerId;
        shortcuts.push_back (std::move (shortcut));
        // The size after the push is the position plus one: the first shortcut becomes command 1,
        // as zero is not a valid command number in JUCE.
        registerCommand (shortcuts.back(), (juce::CommandID) shortcuts.size());
    }

    rebuildGroupMasks();
}

void KeyboardShortcutsManager::removeShortcuts (juce::uint64 ownerId, const std::vector<juce::String>& identifiers)
{
    const auto matches = [&] (const KeyboardShortcut& s)
    {
        return s.ownerId == ownerId
            && (identifiers.empty() || std::find (identifiers.begin(), identifiers.end(), s.identifier) != identifiers.end());
    };

    if (std::any_of (shortcuts.begin(), shortcuts.end(), matches))
    {
        // Taken before the erase, since the old commands run up to this number. With five
        // shortcuts and two removed, commands 1 to 5 are withdrawn and 1 to 3 registered again.
        const auto previousCount = shortcuts.size();
        shortcuts.erase (std::remove_if (shortcuts.begin(), shortcuts.end(), matches), shortcuts.end());
        refreshCommands (previousCount);
    }

    rebuildGroupMasks();
}

void KeyboardShortcutsManager::refreshCommands (size_t previousCount)
{
    // Command numbers follow positions, so the commands behind a removed one move.
    // Only the shortcut commands are touched: the command manager may hold others.
    for (size_t i = 0; i < previousCount; ++i)
        commandManager.removeCommand ((juce::CommandID) (i + 1));
    for (size_t i = 0; i < shortcuts.size(); ++i)
        registerCommand (shortcuts[i], (juce::CommandID) (i + 1));
}

//==============================================================================
bool KeyboardShortcutsManager::isBlockingGroup (const juce::String& group)
{
    return group.contains ("blocking");
}

void KeyboardShortcutsManager::rebuildGroupMasks()
{
    groupMasks.clear();

    // Shortcuts at positions 0 and 3 that list the same group give it the mask 1 + 8 = 9. The one
    // must be a Mask, as a plain int could not be shifted up to position 63.
    for (size_t position = 0; position < shortcuts.size(); ++position)
        for (const auto& group : shortcuts[position].groups)
            groupMasks[group] |= Mask (1) << position;

    // emplace leaves a mask built above untouched and only fills in a missing one, whereas the
    // assignment below clears what shortcuts may have put under the nameless group.
    groupMasks.emplace (allowInTextEditorGroup, Mask (0));
    groupMasks[juce::String()] = 0;
    applyGroupMasks();
}

// Starts again from zero instead of clearing one group's bits, because another applied group may
// list the same shortcut.
void KeyboardShortcutsManager::applyGroupMasks()
{
    activeShortcuts = 0;
    blockedShortcuts = 0;

    for (const auto& [group, count] : appliedGroups)
    {
        juce::ignoreUnused (count);
        const auto found = groupMasks.find (group);

        // No shortcut lists this group at present. It stays applied and takes effect once a
        // registration brings it a mask.
        if (found == groupMasks.end())
            continue;

        (isBlockingGroup (group) ? blockedShortcuts : activeShortcuts) |= found->second;
    }
}

void KeyboardShortcutsManager::applyGroup (const juce::String& group)
{
    // Applying can only add bits, so merging this group's mask is enough and no full recalculation
    // is needed.
    ++appliedGroups[group];

    if (const auto found = groupMasks.find (group); found != groupMasks.end())
        (isBlockingGroup (group) ? blockedShortcuts : activeShortcuts) |= found->second;
}

void KeyboardShortcutsManager::removeGroup (const juce::String& group)
{
    const auto found = appliedGroups.find (group);

    if (found == appliedGroups.end())
        return;

    // After two applies, the first remove leaves a count of 1 and the masks as they are; the
    // second erases the group. A remove without an apply has already returned, so counts never go
    // negative.
    if (--found->second > 0)
        return;

    appliedGroups.erase (found);
    applyGroupMasks();
}

bool KeyboardShortcutsManager::isGroupApplied (const juce::String& group) const
{
    return appliedGroups.count (group) != 0;
}

// Groups are still counted while suspended, so lifting the suspension shows their current state at
// once.
void KeyboardShortcutsManager::setSuspended (bool shouldBeSuspended) { suspended = shouldBeSuspended; }
void KeyboardShortcutsManager::setPrimaryBlockCondition (std::function<bool()> condition) { primaryBlockCondition = std::move (condition); }
void KeyboardShortcutsManager::setSecondaryBlockCondition (std::function<bool()> condition) { secondaryBlockCondition = std::move (condition); }
// An empty function brings back the default, because runThrottled() calls the clock without
// testing it.
void KeyboardShortcutsManager::setClock (Clock newClock) { clock = newClock ? std::move (newClock) : defaultClock(); }

bool KeyboardShortcutsManager::isShortcutActive (size_t position) const
{
    // The range check also protects the shift below, which is undefined for 64 or more.
    if (suspended || position >= shortcuts.size())
        return false;

    const auto bit = Mask (1) << position;
    // Blocking wins over enabling.
    return (activeShortcuts & bit) != 0 && (blockedShortcuts & bit) == 0;
}

//==============================================================================
void KeyboardShortcutsManager::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    // Inactive shortcuts are listed too; getCommandInfo() reports whether each can run.
    for (size_t i = 0; i < shortcuts.size(); ++i)
        commands.add ((juce::CommandID) (i + 1));
}

juce::CommandID KeyboardShortcutsManager::resolveCommand (juce::CommandID commandID) const
{
    if (commandID < 1 || (size_t) commandID > shortcuts.size())
        return commandID;

    const auto& requested = shortcuts[(size_t) commandID - 1];
    auto resolved = commandID;

    // Runs to the end on purpose, so the last match wins. If commands 2 and 5 share a key and both
    // are active, a press of 2 gives 5; with 5 blocked it gives 2.
    for (size_t j = 0; j < shortcuts.size(); ++j)
        if (shortcuts[j].keyCode == requested.keyCode && shortcuts[j].modifiers == requested.modifiers && isShortcutActive (j))
            resolved = (juce::CommandID) (j + 1);

    return resolved;
}

void KeyboardShortcutsManager::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID < 1 || (size_t) commandID > shortcuts.size())
        return;

    const auto& requested = shortcuts[(size_t) commandID - 1];
    bool active = isShortcutActive ((size_t) commandID - 1);
    // One active shortcut on the key lends its name and text to the result. With several, the
    // requested shortcut's text stays, while commandID names the last match.
    int matches = 0;
    size_t matched = 0;

    for (size_t j = 0; j < shortcuts.size(); ++j)
    {
        if (shortcuts[j].keyCode != requested.keyCode || shortcuts[j].modifiers != requested.modifiers || ! isShortcutActive (j))
            continue;

        ++matches;
        matched = j;
        active = true;
        result.commandID = (juce::CommandID) (j + 1);
    }

    const auto& described = matches == 1 ? shortcuts[matched] : requested;
    result.setInfo (described.identifier, described.displayName, generalCategory, result.flags);
    result.setActive (active);
    result.defaultKeypresses.clear();
    result.addDefaultKeypress (described.keyCode, juce::ModifierKeys (described.modifiers));
}

bool KeyboardShortcutsManager::shouldDiscard (juce::CommandID commandID) const
{
    // A focused component that is not a text editor lets the shortcut through. With no JUCE focus
    // at all, a showing native focus owner is treated like a text editor.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
    {
        if (dynamic_cast<juce::TextEditor*> (focused) == nullptr)
            return false;
    }
    else if (! isNativeFocusOwnerShowing())
    {
        return false;
    }

    if (commandID >= 1 && (size_t) commandID <= shortcuts.size())
    {
        // Reads the group's mask directly, so listing the group is enough and it need not be
        // applied.
        const auto found = groupMasks.find (allowInTextEditorGroup);
        if (found != groupMasks.end() && (found->second & (Mask (1) << (commandID - 1))) != 0)
            return false;
    }

    VELMO_LOG_INFO ("discarding shortcuts because a text editor or web view has focus");
    return true;
}

bool KeyboardShortcutsManager::perform (const InvocationInfo& info)
{
    // The key-press mappings invoke the command their own mapping names, the first one on
    // the key; the press belongs to the last active shortcut on that key.
    const auto commandID = info.invocationMethod == InvocationInfo::fromKeyPress ? resolveCommand (info.commandID) : info.commandID;

    // True means handled, here and below, so the press goes no further. This test precedes the
    // range check and therefore also covers commands that are not shortcuts.
    if (shouldDiscard (commandID))
        return true;

    if (commandID < 1 || (size_t) commandID > shortcuts.size())
        return false;

    const auto position = (size_t) commandID - 1;

    if (! isShortcutActive (position))
        return true;

    if (primaryBlockCondition && primaryBlockCondition())
        return true;

    // isCommandActive() asks getCommandInfo(), so the answer follows the group state after the
    // condition has run.
    if (secondaryBlockCondition && secondaryBlockCondition())
        return isCommandActive (commandID);

    // Copy: the action may register or remove shortcuts.
    const auto shortcut = shortcuts[position];

    if (shortcut.throttleKey.isEmpty())
    {
        if (shortcut.action)
            shortcut.action();
        return true;
    }

    runThrottled (shortcut);
    return true;
}

void KeyboardShortcutsManager::runThrottled (const KeyboardShortcut& shortcut)
{
    if (! shortcut.action)
        return;

    // An interval of 0 becomes 500 and 800 stays 800. With 500, after a run at 1000 a press at
    // 1400 is dropped and one at 1500 runs.
    const auto spacing = (double) std::max (minimumThrottleIntervalMs, shortcut.throttleIntervalMs);
    const auto now = clock();

    if (const auto last = lastRunTimes.find (shortcut.throttleKey); last != lastRunTimes.end() && now - last->second < spacing)
        return;

    // The time stored was read before the action, so the action's own duration counts towards the
    // interval.
    if (shortcut.action())
        lastRunTimes[shortcut.throttleKey] = now;
}

bool KeyboardShortcutsManager::isNativeFocusOwnerShowing()
{
    auto& desktop = juce::Desktop::getInstance();

    // Walks the top-level desktop components, each searched down to its children, and stops at the
    // first hit.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* top = desktop.getComponent (i); top != nullptr && containsNativeFocusOwner (*top))
            return true;

    return false;
}
} // namespace velmo::mvc
