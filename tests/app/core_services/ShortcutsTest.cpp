/*
 * Drives the shortcuts service through real JUCE key mappings and counts how often the actions
 * run. A key press goes from the command manager's mappings to the shortcuts manager, which runs
 * an action only if its group has been applied. The tests cover the fixed shortcuts looked up by
 * number, ownership of identifiers, and the ways to hold actions back: suspension and two hooks.
 * Manager and service are shared fixture members, built in dependency order before the groups are
 * applied.
 */
#include "support/LogCapture.h"

#include "app/core/ShortcutsService.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"

#include <gtest/gtest.h>

using velmo::malvor::ShortcutsService;
using velmo::mvc::KeyboardShortcut;

namespace
{
struct Owner : velmo::malvor::Object
{
};

class ShortcutsTest : public testing::Test
{
protected:
    /** Presses the key as the key mappings of the user interface would; true when consumed. */
    bool press (int keyCode, juce::ModifierKeys modifiers)
    {
        // The text character is 0 because only key code and modifiers matter here, and no
        // originating component is passed.
        return commands.getKeyMappings()->keyPressed (juce::KeyPress (keyCode, modifiers, 0), nullptr);
    }

    static KeyboardShortcut counting (const juce::String& id, int keyCode, int& counter)
    {
        // The counter is captured by reference, so no key may be pressed once the test's local
        // counter is gone. Returning true reports the key as handled.
        return KeyboardShortcut (id).setKeyCode (keyCode).setGroups ({ "global" }).setAction ([&counter] { ++counter; return true; });
    }

    /** The groups a shown view would apply: shortcuts fire only inside an applied group. */
    void applyGroups()
    {
        // One notification per group. The undo shortcut also lists "directory" and
        // "blockingModal", which are not applied here; "grid" alone is enough for it to fire.
        for (const char* group : { "global", "grid" })
            notifications->sendNotification (velmo::mvc::Notification().setName ("shortcutGroupApply").setData (group));
    }

    // The order of these members matters: the manager holds on to the notifications and commands
    // above it, and the service to the manager. Destruction runs in reverse, so nothing is
    // destroyed while a later member still refers to it.
    std::shared_ptr<velmo::mvc::NotificationManager> notifications = std::make_shared<velmo::mvc::NotificationManager>();
    juce::ApplicationCommandManager commands;
    velmo::mvc::KeyboardShortcutsManager manager { *notifications, commands };
    ShortcutsService service { manager };

    // The body runs after all members are built, so the manager already exists when the group
    // notifications are sent.
    ShortcutsTest() { applyGroups(); }
};
} // namespace

TEST_F (ShortcutsTest, FixedShortcutsByNumber)
{
    const auto command = juce::ModifierKeys (juce::ModifierKeys::commandModifier).getRawFlags();
    const auto small = ShortcutsService::getShortcut (1);
    EXPECT_EQ (small.identifier, "smallWindowSize");
    EXPECT_EQ (small.displayName, "Make Small");
    EXPECT_EQ (small.keyCode, '5');
    EXPECT_EQ (small.modifiers, command);
    EXPECT_EQ (small.groups, std::vector<juce::String> { "global" });
    EXPECT_FALSE ((bool) small.action);
    EXPECT_EQ (small.ownerId, 0u);
    EXPECT_EQ (ShortcutsService::getShortcut (5).identifier, "xxlargeWindowSize");
    EXPECT_EQ (ShortcutsService::getShortcut (5).keyCode, '9');

    const auto undo = ShortcutsService::getShortcut (6);
    const auto redo = ShortcutsService::getShortcut (7);
    EXPECT_EQ (undo.identifier, "undo");
    EXPECT_EQ (redo.identifier, "redo");
    EXPECT_EQ (undo.keyCode, 'z');
    // Undo and redo share the key code; only the shift modifier separates them.
    EXPECT_EQ (redo.keyCode, 'z');
    EXPECT_EQ (undo.modifiers, command);
    EXPECT_EQ (redo.modifiers, command | juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (undo.groups, (std::vector<juce::String> { "grid", "directory", "blockingModal" }));

    // The numbers just outside the range 1 to 7. Each yields an empty shortcut and exactly one
    // error line, counted by a fresh capture per round.
    for (const int missing : { 0, 8 })
    {
        malvor::test::LogCapture log;
        EXPECT_TRUE (ShortcutsService::getShortcut (missing).identifier.isEmpty());
            const auto lines = log.linesWith ("MALVOR SHORTCUT NOT DEFINED");
        ASSERT_EQ (lines.size(), 1);
        EXPECT_TRUE (lines[0].contains ("[ERROR]"));
    }
}

TEST_F (ShortcutsTest, TheFirstOwnerKeepsAnIdentifierAndUnregisteringTouchesOnlyTheOwnersShortcuts)
{
    Owner first, second;
    int firstRuns = 0, secondRuns = 0, otherRuns = 0;
    service.registerShortcuts (first, { counting ("showGrid", 'g', firstRuns) });
    // The second "showGrid" is dropped whole, key 'h' included, while "tapTempo" from the same
    // call is accepted. That leaves two shortcuts, not three.
    service.registerShortcuts (second, { counting ("showGrid", 'h', secondRuns), counting ("tapTempo", 't', otherRuns) });

    ASSERT_EQ (manager.getShortcuts().size(), 2u);
    EXPECT_EQ (manager.getShortcuts()[0].ownerId, first.getObjectId());
    EXPECT_EQ (manager.getShortcuts()[1].ownerId, second.getObjectId());

    EXPECT_TRUE (press ('g', {}));
    EXPECT_FALSE (press ('h', {}));
    EXPECT_EQ (firstRuns, 1);
    EXPECT_EQ (secondRuns, 0);

    // A command of someone else on the same command manager survives the renumbering.
    juce::ApplicationCommandInfo quit (juce::StandardApplicationCommandIDs::quit);
    quit.setInfo ("quit", "Quit", "Application", 0);
    commands.registerCommand (quit);

    // Removes "tapTempo" only. "showGrid" was also offered by second but belongs to first, so 'g'
    // keeps working.
    service.unregisterShortcuts (second);
    ASSERT_EQ (manager.getShortcuts().size(), 1u);
    EXPECT_NE (commands.getCommandForID (juce::StandardApplicationCommandIDs::quit), nullptr);
    EXPECT_TRUE (press ('g', {}));
    EXPECT_FALSE (press ('t', {}));
    EXPECT_EQ (firstRuns, 2);
    EXPECT_EQ (otherRuns, 0);
}

TEST_F (ShortcutsTest, SuspensionAndHooksStopTheActions)
{
    Owner owner;
    int runs = 0;
    const auto undo = ShortcutsService::getShortcut (6);
    // The fixed shortcut comes without an action, so a copy gets one; the original still supplies
    // the key code and modifiers for the presses.
    auto shortcut = undo;
    shortcut.setAction ([&runs] { ++runs; return true; });
    service.registerShortcuts (owner, { shortcut });
    const auto modifiers = juce::ModifierKeys (undo.modifiers);

    EXPECT_TRUE (press (undo.keyCode, modifiers));
    EXPECT_EQ (runs, 1);

    service.suspendShortcuts();
    // The result is left unchecked: during suspension only the run count matters, not whether the
    // key is consumed.
    press (undo.keyCode, modifiers);
    EXPECT_EQ (runs, 1);
    service.resumeShortcuts();
    EXPECT_TRUE (press (undo.keyCode, modifiers));
    EXPECT_EQ (runs, 2);

    service.setShortcutHandledHook ([] { return true; });
    EXPECT_TRUE (press (undo.keyCode, modifiers)); // consumed, nothing run
    EXPECT_EQ (runs, 2);
    service.clearShortcutHandledHook();

    // Like the handled hook, a bypass hook returning true consumes the key without running the
    // action.
    service.setShortcutBypassHook ([] { return true; });
    EXPECT_TRUE (press (undo.keyCode, modifiers));
    EXPECT_EQ (runs, 2);
    service.clearShortcutBypassHook();

    // With both hooks cleared the action runs again, so neither leaves a lasting effect.
    EXPECT_TRUE (press (undo.keyCode, modifiers));
    EXPECT_EQ (runs, 3);
}
