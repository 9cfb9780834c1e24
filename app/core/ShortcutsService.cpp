/*
 * Passes shortcut registrations, suspension and blocking conditions on to the framework's
 * shortcuts manager, and builds the fixed shortcuts from a table. It holds no list of registered
 * shortcuts itself: the owner's id is what ties a later removal to the earlier registration.
 */
#include "app/core/ShortcutsService.h"

#include "velmo_core/logmessage/Logger.h"

#include "app/core/constants/ShortcutDefinitions.h"

#include <atomic>

namespace velmo::malvor
{
namespace
{
    std::atomic<ShortcutsService*> currentShortcutsService { nullptr };
}

ShortcutsService* ShortcutsService::getCurrent() noexcept { return currentShortcutsService.load(); }
// Stores the bare pointer without taking ownership, so whoever publishes an instance has to set
// null before that instance is destroyed.
void ShortcutsService::setCurrent (ShortcutsService* service) noexcept { currentShortcutsService.store (service); }

// The manager is kept as a pointer and not owned; it must outlive this object.
ShortcutsService::ShortcutsService (velmo::mvc::KeyboardShortcutsManager& shortcutsManager) : manager (&shortcutsManager) {}

ShortcutsService::~ShortcutsService() = default;

velmo::mvc::KeyboardShortcut ShortcutsService::getShortcut (int number)
{
    const auto& rows = shortcuts::shortcutDefinitions;
    const auto found = rows.find (number);
    if (found == rows.end())
    {
        VELMO_LOG_ERROR ("MALVOR SHORTCUT NOT DEFINED");
        // Callers get a default shortcut, not an exception, so an unknown number shows only in the
        // log.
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

// Sets a plain flag and counts nothing here: after two suspends, one resume already passes false
// to the manager.
void ShortcutsService::suspendShortcuts() { manager->setSuspended (true); }
void ShortcutsService::resumeShortcuts() { manager->setSuspended (false); }
void ShortcutsService::setShortcutHandledHook (std::function<bool()> hook) { manager->setPrimaryBlockCondition (std::move (hook)); }
// Clearing hands over an empty function. A hook that captures an object should be cleared before
// that object goes.
void ShortcutsService::clearShortcutHandledHook() { manager->setPrimaryBlockCondition ({}); }
void ShortcutsService::setShortcutBypassHook (std::function<bool()> hook) { manager->setSecondaryBlockCondition (std::move (hook)); }
void ShortcutsService::clearShortcutBypassHook() { manager->setSecondaryBlockCondition ({}); }
} // namespace velmo::malvor
