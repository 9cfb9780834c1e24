/*
 * Keeps a list of shortcuts and mirrors it into the command manager, where the shortcut at
 * position i has command number i + 1. Adding appends to both, while removing closes the gaps and
 * renumbers. A key press comes back to perform as a command number, which is turned into a
 * position again once the primary condition has been asked. The vector's order must therefore
 * match the registered numbers whenever a command can arrive.
 */
#include "velmo_mvc/mvc/shortcuts/KeyboardShortcutsManager.h"

#include <algorithm>
#include <set>

namespace velmo::mvc
{
namespace
{
const juce::String generalCategory ("General");
}

KeyboardShortcutsManager::KeyboardShortcutsManager (NotificationManager& notifications, juce::ApplicationCommandManager& commands)
    : notificationManager (notifications), commandManager (commands)
{
    commandManager.setFirstCommandTarget (this);
}

KeyboardShortcutsManager::~KeyboardShortcutsManager()
{
    // The command manager keeps a plain pointer to this target, so it has to be cleared here; the
    // command manager must outlive this object.
    commandManager.setFirstCommandTarget (nullptr);
}

void KeyboardShortcutsManager::registerCommand (const KeyboardShortcut& shortcut, juce::CommandID commandID)
{
    juce::ApplicationCommandInfo info (commandID);
    info.setInfo (shortcut.identifier, shortcut.displayName, generalCategory, 0);
    info.addDefaultKeypress (shortcut.keyCode, juce::ModifierKeys (shortcut.modifiers));
    commandManager.registerCommand (info);
}

void KeyboardShortcutsManager::addShortcuts (juce::uint64 ownerId, std::vector<KeyboardShortcut> newShortcuts)
{
    // Starts from the identifiers of every owner, so an identifier is unique across owners.
    // Inserting as the loop goes also drops repeats within the new list, where the first one wins.
    std::set<juce::String> known;
    for (const auto& s : shortcuts)
        known.insert (s.identifier);

    for (auto& shortcut : newShortcuts)
    {
        if (shortcut.identifier.isEmpty() || ! known.insert (shortcut.identifier).second)
            continue;

        shortcut.ownerId = ownerId;
        shortcuts.push_back (std::move (shortcut));
        // The size after the push is the position plus one: the first shortcut sits at position 0
        // and becomes command 1.
        registerCommand (shortcuts.back(), (juce::CommandID) shortcuts.size());
    }
}

void KeyboardShortcutsManager::removeShortcuts (juce::uint64 ownerId, const std::vector<juce::String>& identifiers)
{
    // The owner must match even when the identifier list is empty, so one owner cannot remove
    // another's shortcuts.
    const auto matches = [&] (const KeyboardShortcut& s)
    {
        return s.ownerId == ownerId
            && (identifiers.empty() || std::find (identifiers.begin(), identifiers.end(), s.identifier) != identifiers.end());
    };

    if (std::none_of (shortcuts.begin(), shortcuts.end(), matches))
        return;

    // Taken before the erase, because refreshCommands must also withdraw the numbers at the end
    // that no shortcut uses any more.
    const auto previousCount = shortcuts.size();
    shortcuts.erase (std::remove_if (shortcuts.begin(), shortcuts.end(), matches), shortcuts.end());
    refreshCommands (previousCount);
}

// With A, B and C registered as 1 to 3 and B removed, commands 1 to 3 are withdrawn, then A
// returns as 1 and C as 2.
void KeyboardShortcutsManager::refreshCommands (size_t previousCount)
{
    // Command numbers follow positions, so the commands behind a removed one move.
    // Only the shortcut commands are touched: the command manager may hold others.
    for (size_t i = 0; i < previousCount; ++i)
        commandManager.removeCommand ((juce::CommandID) (i + 1));
    for (size_t i = 0; i < shortcuts.size(); ++i)
        registerCommand (shortcuts[i], (juce::CommandID) (i + 1));
}

void KeyboardShortcutsManager::setSuspended (bool shouldBeSuspended) { suspended = shouldBeSuspended; }
void KeyboardShortcutsManager::setPrimaryBlockCondition (std::function<bool()> condition) { primaryBlockCondition = std::move (condition); }
void KeyboardShortcutsManager::setSecondaryBlockCondition (std::function<bool()> condition) { secondaryBlockCondition = std::move (condition); }

bool KeyboardShortcutsManager::isShortcutActive (size_t position) const
{
    return ! suspended && position < shortcuts.size();
}

void KeyboardShortcutsManager::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (size_t i = 0; i < shortcuts.size(); ++i)
        commands.add ((juce::CommandID) (i + 1));
}

void KeyboardShortcutsManager::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID < 1 || (size_t) commandID > shortcuts.size())
        return;

    const auto& shortcut = shortcuts[(size_t) commandID - 1];
    // The flags already in the result are passed back in, so setInfo keeps them and setActive
    // changes only the disabled one.
    result.setInfo (shortcut.identifier, shortcut.displayName, generalCategory, result.flags);
    result.setActive (isShortcutActive ((size_t) commandID - 1));
    result.defaultKeypresses.clear();
    result.addDefaultKeypress (shortcut.keyCode, juce::ModifierKeys (shortcut.modifiers));
}

bool KeyboardShortcutsManager::perform (const InvocationInfo& info)
{
    // Asked before the number is checked, so while it blocks, even a number without a shortcut is
    // reported as handled.
    if (primaryBlockCondition && primaryBlockCondition())
        return true;

    if (info.commandID < 1 || (size_t) info.commandID > shortcuts.size())
        return false;

    const auto position = (size_t) info.commandID - 1;
    const auto active = isShortcutActive (position);

    if (secondaryBlockCondition && secondaryBlockCondition())
        return active;

    // A suspended shortcut still reports its key press as handled, without running the action.
    if (! active)
        return true;

    // Copy: the action may register or remove shortcuts.
    const auto action = shortcuts[position].action;
    if (action)
        action();
    return true;
}
} // namespace velmo::mvc
