#pragma once

#include "app/core/Object.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

namespace velmo::malvor
{
/** Puts the state controllers' shortcuts into the framework's shortcuts manager
    under their identity, and hands out the fixed shortcuts by number. */
class ShortcutsService
{
public:
    /** The application's own instance, which the service provider publishes while it owns
        it, for the layers below the provider; null outside a running application. */
    static ShortcutsService* getCurrent() noexcept;
    static void setCurrent (ShortcutsService* service) noexcept;

    explicit ShortcutsService (velmo::mvc::KeyboardShortcutsManager& manager);
    ~ShortcutsService();

    /** The fixed shortcut of that number (1 to 5 the window sizes, 6 undo, 7 redo),
        without action or owner; an unknown number gives an empty identifier. */
    static velmo::mvc::KeyboardShortcut getShortcut (int number);

    void registerShortcuts (const Object& owner, const std::vector<velmo::mvc::KeyboardShortcut>& shortcuts);
    void unregisterShortcuts (const Object& owner);
    /** The same, keyed by an owner identity the caller already holds. */
    void registerShortcuts (juce::uint64 ownerId, const std::vector<velmo::mvc::KeyboardShortcut>& shortcuts);
    void unregisterShortcuts (juce::uint64 ownerId);

    void suspendShortcuts();
    void resumeShortcuts();

    void setShortcutHandledHook (std::function<bool()> hook);
    void clearShortcutHandledHook();
    void setShortcutBypassHook (std::function<bool()> hook);
    void clearShortcutBypassHook();

private:
    velmo::mvc::KeyboardShortcutsManager* manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShortcutsService)
};
} // namespace velmo::malvor
