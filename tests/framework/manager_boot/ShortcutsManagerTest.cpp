// The keyboard shortcuts manager without a window: groups, shared keys, throttling, the
// renumbering after a removal and the 64-shortcut limit, all through the key mappings.
#include "support/LogCapture.h"

#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

#include <gtest/gtest.h>

using velmo::mvc::KeyboardShortcut;
using velmo::mvc::KeyboardShortcutsManager;

namespace
{
constexpr int alt = juce::ModifierKeys::altModifier;

// Joins a notification manager, a JUCE command manager and the shortcuts manager without any
// window. Groups arrive as notifications, presses go in through the key mappings, and runs records
// which actions were reached.
class ShortcutsManagerTest : public testing::Test
{
protected:
    /** A press as the window's key mappings hand it on; true when consumed. */
    bool press (int keyCode, int modifiers = alt)
    {
        return commands.getKeyMappings()->keyPressed (juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0), nullptr);
    }

    void send (const char* name, const juce::String& group)
    {
        // The group name travels as the notification's data. The shortcuts manager is never told
        // directly, so these tests also cover its subscription to both notification names.
        notifications->sendNotification (velmo::mvc::Notification().setName (name).setData (group));
    }
    void apply (const juce::String& group) { send ("shortcutGroupApply", group); }
    void remove (const juce::String& group) { send ("shortcutGroupRemove", group); }

    KeyboardShortcut counting (const juce::String& id, int keyCode, std::vector<juce::String> groups, int modifiers = alt)
    {
        // The action records its identifier before returning result, so a run that reports failure
        // still shows up in runs. It reads result when it runs, which lets a test change the
        // outcome after registration.
        return KeyboardShortcut (id)
            .setKeyCode (keyCode)
            .setModifiers (juce::ModifierKeys (modifiers))
            .setGroups (std::move (groups))
            .setAction ([this, id] { runs.add (id); return result; });
    }

    std::shared_ptr<velmo::mvc::NotificationManager> notifications = std::make_shared<velmo::mvc::NotificationManager>();
    juce::ApplicationCommandManager commands;
    // Must stay declared after notifications and commands: it is constructed from references to
    // both, and members are destroyed in reverse order, so it goes first.
    KeyboardShortcutsManager manager { *notifications, commands };
    juce::StringArray runs;
    bool result = true;
    double now = 10000.0;
};
} // namespace

// A shortcut is active when an applied group lists it, unless an applied blocking group lists it
// as well. A blocking group leaves shortcuts that do not name it alone.
TEST_F (ShortcutsManagerTest, GroupsEnableAndBlockingGroupsWin)
{
    manager.addShortcuts (1, { counting ("gridSceneA", '1', { "grid", "blockingModal" }),
                               counting ("looperRecord", '2', { "looperPanel" }),
                               counting ("looperLocked", '3', { "looperPanel", "blockingLooper" }) });
    struct Case
    {
        std::vector<const char*> applied;
        int key;
        bool runs;
    };
    // With looperPanel and blockingLooper applied, key 2 runs because its shortcut names only
    // looperPanel, while key 3 is held because its shortcut names both. The directory group is
    // listed by no shortcut here, so it enables nothing.
    for (const auto& c : { Case { {}, '1', false },
                           Case { { "grid" }, '1', true },
                           Case { { "grid", "blockingModal" }, '1', false },
                           Case { { "looperPanel", "blockingLooper" }, '2', true },
                           Case { { "looperPanel", "blockingLooper" }, '3', false },
                           Case { { "directory" }, '1', false } })
    {
        SCOPED_TRACE (juce::String (c.key) + " with " + juce::String (c.applied.size()) + " groups");
        for (auto* group : c.applied)
            apply (group);
        runs.clear();
        EXPECT_EQ (press (c.key), c.runs) << "an inactive shortcut leaves the key unconsumed";
        EXPECT_EQ (runs.size(), c.runs ? 1 : 0);
        // Takes back exactly what the case applied, so the next case starts without groups.
        for (auto* group : c.applied)
            remove (group);
    }

    apply ("grid");
    // Suspension overrides the applied group but does not forget it: after it is lifted, key 1
    // works again without another apply.
    manager.setSuspended (true);
    juce::ApplicationCommandInfo info (1);
    manager.getCommandInfo (1, info);
    EXPECT_TRUE ((info.flags & juce::ApplicationCommandInfo::isDisabled) != 0) << "suspended: every command inactive";
    EXPECT_FALSE (press ('1'));
    manager.setSuspended (false);
    EXPECT_TRUE (press ('1'));
}

// Applications of a group are counted, not merely noted: two applies need two removes. A shortcut
// listed by several groups stays active while one of them is applied.
TEST_F (ShortcutsManagerTest, AGroupAppliedByTwoViewsStaysUntilBothRemoveIt)
{
    manager.addShortcuts (1, { counting ("gridSceneA", '1', { "grid" }), counting ("both", '2', { "grid", "directory" }) });
    apply ("grid");
    apply ("grid");
    apply ("directory");
    remove ("grid");
    EXPECT_TRUE (press ('1')) << "the second view still applies it";
    remove ("grid");
    EXPECT_FALSE (press ('1'));
    EXPECT_TRUE (press ('2')) << "still listed by an applied group";
    // Removing a group that was never applied must not disturb the counts of the others.
    remove ("never applied");
    EXPECT_TRUE (press ('2'));
    EXPECT_EQ (runs, juce::StringArray ({ "gridSceneA", "both", "both" }));
}

// Registration order decides between active shortcuts on one key, not the order in which groups
// were applied. Inactive ones are passed over, so with only grid applied the earlier shortcut gets
// the key.
TEST_F (ShortcutsManagerTest, OnASharedKeyTheLastActiveShortcutRuns)
{
    manager.addShortcuts (1, { counting ("gridSceneA", '1', { "grid" }), counting ("looperRecordOverdub", '1', { "looperPanel" }) });
    apply ("grid");
    apply ("looperPanel");
    EXPECT_TRUE (press ('1'));
    remove ("looperPanel");
    EXPECT_TRUE (press ('1'));
    remove ("grid");
    apply ("looperPanel");
    EXPECT_TRUE (press ('1'));
    EXPECT_EQ (runs, juce::StringArray ({ "looperRecordOverdub", "gridSceneA", "looperRecordOverdub" }));
}

// The throttle belongs to the key string, not to the shortcut, so two shortcuts naming the same
// string hold each other back. Only a run that reports success starts the interval.
TEST_F (ShortcutsManagerTest, AThrottleKeySpacesRunsByHalfASecondAndAFailedRunDoesNotCount)
{
    manager.setClock ([this] { return now; });
    manager.addShortcuts (1, { counting ("gridSceneA", '1', { "grid" }).setThrottleKey ("scene"),
                               counting ("gridSceneB", '2', { "grid" }).setThrottleKey ("scene"),
                               counting ("tapTempo", 't', { "grid" }) });
    apply ("grid");
    struct Case
    {
        double gapMs;
        bool firstSucceeds;
        int secondKey;
        int expectedRuns;
    };
    // At 300 ms key 1 and key 2 share scene, so only the first press runs. When the first action
    // fails, the same gap gives 2 runs, because the failure is recorded in runs but starts no
    // interval. Key t has no throttle key and runs even at 0 ms.
    for (const auto& c : { Case { 300, true, '1', 1 }, Case { 600, true, '1', 2 }, Case { 300, true, '2', 1 },
                           Case { 300, false, '1', 2 }, Case { 0, true, 't', 2 } })
    {
        SCOPED_TRACE (juce::String (c.gapMs) + " ms, then " + juce::String::charToString ((juce::juce_wchar) c.secondKey));
        // Puts 10 seconds between cases, so a run from the previous case cannot throttle the first
        // press of this one.
        now += 10000.0;
        runs.clear();
        result = c.firstSucceeds;
        // The press is consumed even in the case where the action returns false.
        EXPECT_TRUE (press ('1'));
        result = true;
        now += c.gapMs;
        EXPECT_TRUE (press (c.secondKey)) << "a throttled press is still consumed";
        EXPECT_EQ (runs.size(), c.expectedRuns);
    }
}

// Command ids are positions counted from 1, so a removal renumbers everything behind it. The JUCE
// command registrations and key mappings have to be rebuilt to match, or a key would invoke the
// wrong shortcut.
TEST_F (ShortcutsManagerTest, CommandIdsFollowTheShortcutsAfterARemoval)
{
    manager.addShortcuts (1, { counting ("first", 'a', { "grid" }) });
    manager.addShortcuts (2, { counting ("second", 'b', { "grid" }), counting ("third", 'c', { "grid" }) });
    // Repeats an identifier already registered under another number. It is dropped as a whole, so
    // key x never becomes bound, not even once the first holder is removed.
    manager.addShortcuts (3, { counting ("second", 'x', { "grid" }) });
    ASSERT_EQ (manager.getShortcuts().size(), 3u) << "an identifier registered once keeps its first shortcut";
    apply ("grid");

    // Three shortcuts become two: first keeps command 1 and third moves from 3 to 2, leaving no
    // command 3.
    manager.removeShortcuts (2, { "second" });
    ASSERT_EQ (manager.getShortcuts().size(), 2u);
    for (const auto& [id, name] : std::vector<std::pair<int, juce::String>> { { 1, "first" }, { 2, "third" } })
    {
        const auto* command = commands.getCommandForID (id);
        ASSERT_NE (command, nullptr);
        EXPECT_EQ (command->shortName, name);
    }
    EXPECT_EQ (commands.getCommandForID (3), nullptr);
    EXPECT_FALSE (press ('b'));
    EXPECT_FALSE (press ('x'));
    EXPECT_TRUE (press ('c'));
    EXPECT_TRUE (press ('a'));
    EXPECT_EQ (runs, juce::StringArray ({ "third", "first" }));

    // An empty identifier list removes everything added under that number. Here first goes, and
    // third moves down again from command 2 to 1.
    manager.removeShortcuts (1, {});
    EXPECT_TRUE (press ('c')) << "now command 1";
    EXPECT_EQ (commands.getCommandForID (2), nullptr);
}

TEST_F (ShortcutsManagerTest, PastSixtyFourShortcutsTheRestIsRefusedAndAnEmptyActionDoesNothing)
{
    malvor::test::LogCapture log;
    std::vector<KeyboardShortcut> many;
    // Of the 66 shortcuts, 0 to 63 fill commands 1 to 64, while 64 and 65 are refused with one log
    // line each. The key codes differ, so no two compete for a key.
    for (int i = 0; i < 66; ++i)
        many.push_back (counting ("shortcut" + juce::String (i), 1000 + i, { "grid" }));
    manager.addShortcuts (1, many);
    EXPECT_EQ (manager.getShortcuts().size(), 64u);
    EXPECT_EQ (log.count ("TOO MANY KEYBOARD SHORTCUTS: shortcut64 NOT REGISTERED, 64 AT MOST"), 1);
    EXPECT_EQ (log.count ("TOO MANY KEYBOARD SHORTCUTS: shortcut65 NOT REGISTERED, 64 AT MOST"), 1);
    EXPECT_EQ (commands.getCommandForID (65), nullptr);
    apply ("grid");
    EXPECT_TRUE (manager.isShortcutActive (63));

    // Empties the full table, otherwise the two shortcuts below would be refused as well.
    manager.removeShortcuts (1, {});
    // Neither shortcut sets an action or a modifier, hence the presses with 0 modifiers. The one
    // with a throttle key covers the empty action on the throttled path too.
    manager.addShortcuts (1, { KeyboardShortcut ("empty").setKeyCode ('e').setGroups ({ "grid" }),
                               KeyboardShortcut ("emptyThrottled").setKeyCode ('f').setGroups ({ "grid" }).setThrottleKey ("scene") });
    EXPECT_TRUE (press ('e', 0));
    EXPECT_TRUE (press ('f', 0));
    EXPECT_FALSE (manager.perform (juce::ApplicationCommandTarget::InvocationInfo (7))) << "outside 1 to N";
}
