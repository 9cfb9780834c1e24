#include "app/core/ShortcutsService.h"

#include "velmo_core/logmessage/Logger.h"

#include <map>

namespace velmo::malvor
{
namespace
{
struct FixedShortcut
{
    juce::String identifier;
    juce::String displayName;
    int keyCode;
    juce::ModifierKeys modifiers;
    std::vector<juce::String> groups;
};

// The fixed rows, kept here until the program-wide shortcut table is in place.
const std::map<int, FixedShortcut>& fixedShortcuts()
{
    using juce::ModifierKeys;
    static const ModifierKeys command (ModifierKeys::commandModifier);
    static const ModifierKeys commandShift (ModifierKeys::commandModifier | ModifierKeys::shiftModifier);
    static const std::vector<juce::String> global { "global" };
    static const std::vector<juce::String> editing { "grid", "directory", "blockingModal" };

    static const std::map<int, FixedShortcut> rows {
        { 1, { "smallWindowSize", "Make Small", '5', command, global } },
        { 2, { "medWindowSize", "Make Medium", '6', command, global } },
        { 3, { "largeWindowSize", "Make Large", '7', command, global } },
        { 4, { "xlargeWindowSize", "Make X Large", '8', command, global } },
        { 5, { "xxlargeWindowSize", "Make XX Large", '9', command, global } },
        { 6, { "undo", "Undo", 'z', command, editing } },
        { 7, { "redo", "Redo", 'z', commandShift, editing } },
    };
    return rows;
}
} // namespace

ShortcutsService::ShortcutsService (velmo::mvc::KeyboardShortcutsManager& shortcutsManager) : manager (&shortcutsManager) {}

ShortcutsService::~ShortcutsService() = default;

velmo::mvc::KeyboardShortcut ShortcutsService::getShortcut (int number)
{
    const auto& rows = fixedShortcuts();
    const auto found = rows.find (number);
    if (found == rows.end())
    {
        VELMO_LOG_ERROR ("MALVOR SHORTCUT NOT DEFINED");
        return velmo::mvc::KeyboardShortcut();
    }

    const auto& row = found->second;
    velmo::mvc::KeyboardShortcut shortcut (row.identifier);
    shortcut.setDisplayName (row.displayName).setKeyCode (row.keyCode).setModifiers (row.modifiers).setGroups (row.groups);
    return shortcut;
}

void ShortcutsService::registerShortcuts (const Object& owner, const std::vector<velmo::mvc::KeyboardShortcut>& shortcuts)
{
    registerShortcuts (owner.getObjectId(), shortcuts);
}

void ShortcutsService::unregisterShortcuts (const Object& owner)
{
    unregisterShortcuts (owner.getObjectId());
}

void ShortcutsService::registerShortcuts (juce::uint64 ownerId, const std::vector<velmo::mvc::KeyboardShortcut>& shortcuts)
{
    manager->addShortcuts (ownerId, shortcuts);
}

void ShortcutsService::unregisterShortcuts (juce::uint64 ownerId)
{
    manager->removeShortcuts (ownerId, {});
}

void ShortcutsService::suspendShortcuts() { manager->setSuspended (true); }
void ShortcutsService::resumeShortcuts() { manager->setSuspended (false); }
void ShortcutsService::setShortcutHandledHook (std::function<bool()> hook) { manager->setPrimaryBlockCondition (std::move (hook)); }
void ShortcutsService::clearShortcutHandledHook() { manager->setPrimaryBlockCondition ({}); }
void ShortcutsService::setShortcutBypassHook (std::function<bool()> hook) { manager->setSecondaryBlockCondition (std::move (hook)); }
void ShortcutsService::clearShortcutBypassHook() { manager->setSecondaryBlockCondition ({}); }
} // namespace velmo::malvor
