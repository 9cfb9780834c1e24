// The four shortcuts of a unit's main state controller under the shortcuts manager's rules:
// active per applied group, throttled together under "section", held while a modal dialog's
// "blockingModal" group is applied.
#include "MainControllerFixture.h"
#include "support/ShortcutState.h"

#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

using namespace malvor::test;

namespace
{
// Drives the shortcuts of a connected unit by applying and removing groups and by simulated key
// presses, and reads the result from the active state and the selected section. Time comes from
// the now member, which the test hands to the manager as its clock, so the throttle is stepped by
// hand without waiting.
class AppShortcutGroupsTest : public MainControllerFixture
{
protected:
    velmo::mvc::KeyboardShortcutsManager& shortcuts() { return *manager.getKeyboardShortcutsManager(); }

    bool active (const juce::String& identifier) { return isShortcutActive (shortcuts(), identifier); }

    double now = 100000.0;
    static constexpr int command = juce::ModifierKeys::commandModifier;
};
} // namespace

TEST_F (AppShortcutGroupsTest, ShortcutsFollowTheirGroupsShareTheSectionThrottleAndWaitForModals)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    shortcuts().setClock ([this] { return now; });

    struct Case
    {
        std::vector<const char*> groups;
        bool active;
    };
    // No group or an unrelated one leaves the shortcuts inactive, "global" activates them, and
    // "blockingModal" wins even when "global" is applied too.
    for (const auto& c : { Case { {}, false }, Case { { "grid" }, false }, Case { { "global" }, true },
                           Case { { "blockingModal" }, false }, Case { { "global", "blockingModal" }, false } })
    {
        SCOPED_TRACE (juce::StringArray (c.groups.data(), (int) c.groups.size()).joinIntoString (","));
        for (auto* group : c.groups)
            sendShortcutGroup ("shortcutGroupApply", group);
        for (const char* id : { "showGrid", "showDirectory", "showTuner", "tapTempo" })
            EXPECT_EQ (active (id), c.active) << id;
        // Each case takes its groups away again, so the next one starts with none applied.
        for (auto* group : c.groups)
            sendShortcutGroup ("shortcutGroupRemove", group);
    }

    sendShortcutGroup ("shortcutGroupApply", "global"); // the main view
    main->selectSection (0);
    EXPECT_TRUE (press ('1', command));
    EXPECT_EQ (main->getSelectedSection(), 1);
    now += 300;
    EXPECT_TRUE (press ('2', command)) << "consumed, yet inside the section throttle";
    EXPECT_EQ (main->getSelectedSection(), 1);
    now += 300;
    // The clock is now 600 past the change but only 300 past the ignored press, so an ignored
    // press does not restart the wait.
    EXPECT_TRUE (press ('2', command));
    EXPECT_EQ (main->getSelectedSection(), 0) << "600 ms after the last section change";

    sendShortcutGroup ("shortcutGroupApply", "blockingModal"); // a modal dialog appears
    // Moves well past the throttle, so only the modal group can be what holds the next press. That
    // press is also not consumed, unlike a throttled one.
    now += 1000;
    EXPECT_FALSE (press ('1', command)) << "held while the dialog shows";
    EXPECT_EQ (main->getSelectedSection(), 0);
    sendShortcutGroup ("shortcutGroupRemove", "blockingModal");
    // The clock has not moved since the held press, so that press did not start a new wait.
    EXPECT_TRUE (press ('1', command));
    EXPECT_EQ (main->getSelectedSection(), 1);
}
