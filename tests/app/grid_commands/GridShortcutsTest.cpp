// The grid's 29 keyboard shortcuts under the shortcuts manager's rules: live while the grid
// group is applied and no blocking group is, the scene and device keys throttled per group.
#include "GridCommandsFixture.h"
#include "support/ShortcutState.h"

using namespace malvor::test;

namespace
{
// Presses keys against the shortcuts manager and looks at what the grid does. One test walks
// through combinations of applied groups, the other replaces the manager's clock with a member
// variable, so that throttling can be followed without waiting.
class GridShortcuts : public GridCommandsFixture
{
protected:
    bool active (const juce::String& identifier) { return isShortcutActive (shortcuts(), identifier); }

    // Milliseconds, moved forward only by the tests.
    double now = 100000.0;
    static constexpr int command = juce::ModifierKeys::commandModifier;
    static constexpr int alt = juce::ModifierKeys::altModifier;
    // Identifiers that begin with "gridScene" are told apart by that prefix below, as the looper
    // blocks them separately.
    static inline const juce::StringArray identifiers {
        "gridSave", "gridSaveAs", "gridShowPresetMidiCC", "gridEdit", "gridCreatePreset", "gridNextPreset", "gridPreviousPreset",
        "gridSceneA", "gridSceneB", "gridSceneC", "gridSceneD", "gridSceneE", "gridSceneF", "gridSceneG", "gridSceneH",
        "gridUp", "gridDown", "gridLeft", "gridRight", "bypassDevice", "removeDevice", "previousDevice", "nextDevice",
        "copy", "paste", "toggleParameterEditor", "cancelAuditioning", "completeAuditioning", "gridToggleGigView"
    };
};
} // namespace

TEST_F (GridShortcuts, LiveInTheGridUnlessAModalOrTheLooperBlocksThem)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    ASSERT_EQ (identifiers.size(), 29);

    struct Case
    {
        std::vector<const char*> groups;
        bool grid, scenes;
    };
    // With no group applied nothing is live. The looper group takes away just the scene keys, the
    // modal group all of them.
    for (const auto& c : { Case { {}, false, false }, Case { { "grid" }, true, true }, Case { { "grid", "blockingLooper" }, true, false },
                           Case { { "grid", "blockingModal" }, false, false } })
    {
        SCOPED_TRACE (juce::StringArray (c.groups.data(), (int) c.groups.size()).joinIntoString (","));
        for (auto* group : c.groups)
            sendShortcutGroup ("shortcutGroupApply", group);
        for (const auto& id : identifiers)
            EXPECT_EQ (active (id), id.startsWith ("gridScene") ? c.scenes : c.grid) << id;
        // Groups stay applied until removed, so each case has to take its own away before the next
        // one starts.
        for (auto* group : c.groups)
            sendShortcutGroup ("shortcutGroupRemove", group);
    }

    // Arrows move the selection; escape and return only while a model is auditioned.
    sendShortcutGroup ("shortcutGroupApply", "grid");
    count ("cancelAuditioningNotification");
    grid->setSelectedSlot ({ 0, 3 });
    // Up from row 0 wraps to row 3 and keeps the column.
    press (juce::KeyPress::upKey, 0);
    EXPECT_EQ (grid->getSelectedSlot(), (Slot { 3, 3 }));
    // Pressed with no audition running, so it must not add to the count; only the later escape
    // may, which gives 1 in the end.
    press (juce::KeyPress::escapeKey, 0);
    grid->setSelectedSlot ({ 0, 0 });
    grid->auditionModel (repositoryModel (1002), {}, nullptr);
    press (juce::KeyPress::escapeKey, 0);
    post ("gridCommandsSettle");
    EXPECT_EQ (countOf ("cancelAuditioningNotification"), 1);
}

TEST_F (GridShortcuts, SceneAndDeviceKeysAreThrottledPerGroupByTheRunsThatDidSomething)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // Must be in place before the first throttled key, or the windows would be measured against
    // another clock.
    shortcuts().setClock ([this] { return now; });
    sendShortcutGroup ("shortcutGroupApply", "grid");
    count ("auditionPreviousDevice");
    count ("auditionNextDevice");
    grid->setSelectedScene (0, false);

    // alt + 1 on scene A does nothing and starts no throttle window.
    press ('1', alt);
    // Only 100 ms after the first press: had that one opened a window, this key would be refused.
    now += 100;
    press ('2', alt);
    EXPECT_EQ (grid->getSelectedScene(), 1);
    now += 300;
    press ('3', alt);
    EXPECT_EQ (grid->getSelectedScene(), 1) << "within 500 ms of the last scene change";
    // Now 600 ms after the accepted change but 300 ms after the refused press, so a refused press
    // does not extend the window.
    now += 300;
    press ('3', alt);
    EXPECT_EQ (grid->getSelectedScene(), 2);

    // previous and next device share their throttle.
    grid->setSelectedSlot ({ 0, 0 });
    now += 1000;
    press (juce::KeyPress::upKey, command);
    now += 100;
    press (juce::KeyPress::upKey, command);
    // A different key, yet refused, since the up key's window covers both directions.
    press (juce::KeyPress::downKey, command);
    post ("gridCommandsSettle");
    EXPECT_EQ (countOf ("auditionPreviousDevice"), 1);
    EXPECT_EQ (countOf ("auditionNextDevice"), 0);
    // Makes 700 ms since the accepted up key, which is past the window.
    now += 600;
    press (juce::KeyPress::downKey, command);
    post ("gridCommandsSettle");
    EXPECT_EQ (countOf ("auditionNextDevice"), 1);
}
