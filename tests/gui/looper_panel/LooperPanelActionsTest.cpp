// The looper panel's and strip's actions and observers over the simulated unit: the swap menu
// from a swap button (its rows, what it sends, footswitches without a function, a change while
// it is open), the lock switch, the metronome unmute and its scene-mode menu, the one deferred
// refresh for a burst of looper triggers, and the footswitch slots' bounds.
#include "LooperPanelProgram.h"

#include "app/ui/panels/TempoParameterValues.h"
#include "velmo_layout/Menu.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;

namespace
{
/** Answers the layout's menus while it lives: each row's text and whether it is enabled are
    kept, then the chooser may run a row's action; the menu closes with nothing chosen. */
struct MenuRows
{
    struct Row
    {
        juce::String text;
        bool enabled;
    };

    explicit MenuRows (std::function<void (std::vector<juce::PopupMenu::Item>&)> chooser = {}) : choose (std::move (chooser))
    {
        velmo::layout::Menu::setPresenter ([this] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done) {
            ++shown;
            std::vector<juce::PopupMenu::Item> items;
            rows.clear();
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                items.push_back (it.getItem());
                rows.push_back ({ it.getItem().text, it.getItem().isEnabled });
            }
            if (choose)
                choose (items);
            done (0);
        });
    }
    ~MenuRows() { velmo::layout::Menu::setPresenter ({}); }

    std::function<void (std::vector<juce::PopupMenu::Item>&)> choose;
    std::vector<Row> rows;
    int shown = 0;
};

/** The windows on the desktop that are showing. */
int showingWindows()
{
    int count = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* c = juce::Desktop::getInstance().getComponent (i); c != nullptr && c->isShowing())
            ++count;
    return count;
}
} // namespace

TEST_F (LooperPanelProgram, TheSwapButtonsMenuOffersTheOtherFootswitchesAndSendsTheExchange)
{
    // Reverse (7) on footswitch 2, one shot (4) on footswitch 5.
    ASSERT_TRUE (bootLooper (false, { 0, 1, 7, 3, 5, 4, 6, 2 }));
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    auto button = part<juce::Button> (*strip, "swapButton7");
    ASSERT_NE (button, nullptr);
    auto assignments = strip->getStompAssignments();
    ASSERT_NE (assignments, nullptr);

    const struct
    {
        const char* what;
        std::vector<int> before; // empty: as the unit gave them
        int chosenRow;           // -1: none
        std::vector<juce::String> texts;
        std::vector<bool> enabled;
        std::vector<int> sent; // empty: nothing sent
    } cases[] {
        { "row 5 of reverse's menu", {}, 5,
          { "Record/Dub", "Play/Stop", "Reverse", "Duplicate", "Half Speed", "One Shot", "Punch In", "Undo/Redo" },
          { true, true, false, true, true, true, true, true }, { 0, 1, 4, 3, 5, 7, 6, 2 } },
        // Footswitches without a function (before the unit's settings, or a value past the
        // eight) have no row.
        { "footswitches 0 and 6 without a function", { -1, 1, 7, 3, 5, 4, 9, 2 }, -1,
          { "Play/Stop", "Reverse", "Duplicate", "Half Speed", "One Shot", "Undo/Redo" }, { true, false, true, true, true, true }, {} },
        // Reverse on no footswitch: every row off, nothing sent.
        { "reverse on no footswitch", { 0, 1, 6, 3, 5, 4, 6, 2 }, 1,
          { "Record/Dub", "Play/Stop", "Punch In", "Duplicate", "Half Speed", "One Shot", "Punch In", "Undo/Redo" },
          { false, false, false, false, false, false, false, false }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (size_t i = 0; i < c.before.size(); ++i)
            assignments->getItemUnchecked ((int) i)->set ("assignedParameterId", c.before[i]);
        MenuRows menu ([&] (std::vector<juce::PopupMenu::Item>& items) {
            if (c.chosenRow >= 0 && c.chosenRow < (int) items.size() && items[(size_t) c.chosenRow].action != nullptr)
                items[(size_t) c.chosenRow].action();
        });
        const auto mark = settingsMark();
        button->setToggleState (true, juce::dontSendNotification); // as its click leaves it
        act (*strip, "showLooperSwapMenu", "swapButton7");
        EXPECT_EQ (menu.shown, 1);
        std::vector<juce::String> texts;
        std::vector<bool> enabled;
        for (const auto& row : menu.rows)
        {
            texts.push_back (row.text);
            enabled.push_back (row.enabled);
        }
        EXPECT_EQ (texts, c.texts);
        EXPECT_EQ (enabled, c.enabled);
        EXPECT_FALSE (strip->isSwapMenuOpen()) << "the menu reported its result";
        EXPECT_FALSE (button->getToggleState());
        if (c.sent.empty())
        {
            settle (200.0);
            EXPECT_TRUE (settingsSentSince (mark).empty());
            continue;
        }
        EXPECT_EQ (sentAssignments (mark), c.sent);
        // The unit answers with the new assignment; the next case starts from it.
        EXPECT_GE (stepUntil ([&] {
                       for (size_t i = 0; i < c.sent.size(); ++i)
                           if ((int) assignments->getItemUnchecked ((int) i)->get ("assignedParameterId") != c.sent[i])
                               return false;
                       return true;
                   },
                              clock.now - start + 3000.0),
                   0.0);
    }

    // A button that is not on shows no menu and leaves nothing open.
    MenuRows none;
    button->setToggleState (false, juce::dontSendNotification);
    act (*strip, "showLooperSwapMenu", "swapButton7");
    EXPECT_EQ (none.shown, 0);
    EXPECT_FALSE (strip->isSwapMenuOpen());
}

TEST_F (LooperPanelProgram, AnAssignmentThatChangesWhileTheSwapMenuIsOpenClosesIt)
{
    ASSERT_TRUE (bootLooper());
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    auto button = part<juce::Button> (*strip, "swapButton3");
    ASSERT_NE (button, nullptr);

    const int before = showingWindows();
    button->setToggleState (true, juce::dontSendNotification);
    act (*strip, "showLooperSwapMenu", "swapButton3");
    EXPECT_GE (stepUntil ([&] { return showingWindows() > before; }, clock.now - start + 3000.0), 0.0) << "the menu's window";
    EXPECT_TRUE (strip->isSwapMenuOpen());

    // The unit's new assignment for footswitch 3 arrives.
    strip->getStompAssignments()->getItemUnchecked (3)->set ("assignedParameterId", 6);
    EXPECT_GE (stepUntil ([&] { return ! strip->isSwapMenuOpen() && showingWindows() == before; }, clock.now - start + 3000.0), 0.0);
    EXPECT_EQ (part (*strip, Transport::swapMenuItems().at (6).container)->getX(), 295) << "punch in moved to footswitch 3";
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F (LooperPanelProgram, LockMetronomeAndTheMetronomesSceneModeMenu)
{
    ASSERT_TRUE (bootLooper());
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto settingsModel = main()->getSubModel ("deviceSettings");
    auto tempo = main()->getSubModel ("tempo");
    ASSERT_TRUE (settingsModel != nullptr && tempo != nullptr);

    // The lock switch writes and sends the opposite of the setting, once. Only the settings
    // updates that carry the lock count: an update of another setting reads as the lock off.
    for (const bool locked : { true, false })
    {
        SCOPED_TRACE (locked);
        settingsModel->set ("looperLockMode", locked);
        const auto mark = settingsMark();
        const auto lockSent = [&] {
            std::vector<bool> values;
            for (const auto& message : settingsSentSince (mark))
                if (message.has_udra_looper_lock_mode())
                    values.push_back (message.udra_looper_lock_mode());
            return values;
        };
        act (*shown, "updateLooperLock", "looperLockButton");
        EXPECT_EQ ((bool) settingsModel->get ("looperLockMode"), ! locked);
        EXPECT_GE (stepUntil ([&] { return ! lockSent().empty(); }, clock.now - start + 3000.0), 0.0);
        EXPECT_EQ (lockSent(), std::vector<bool> { ! locked });
    }

    // The metronome unmute sends the tempo block's parameter 4 as the opposite of "enabled".
    act (*shown, "selectPanelSection", "section1Button");
    const auto tempoSent = [&] (size_t from) {
        std::vector<std::pair<std::uint32_t, float>> sent;
        const auto frames = unit->framesOfType ((int) MessageType::GlobalTempo);
        for (size_t i = from; i < frames.size(); ++i)
        {
            const auto message = frames[i].frame.parsed<pb::GlobalTempoMessage>();
            if (message.action() == pb::MessageAction::UPDATE)
                for (const auto& param : message.params())
                    sent.emplace_back (param.index(), param.param_values_size() > 0 ? param.param_values (0).float_value() : -1.0f);
        }
        return sent;
    };
    for (auto [enabled, value] : { std::pair { true, 0.0f }, { false, 1.0f } })
    {
        SCOPED_TRACE (enabled);
        tempo->set ("enabled", enabled);
        const auto mark = unit->framesOfType ((int) MessageType::GlobalTempo).size();
        act (*shown, "toggleMetronomeUnmute", "metronomeUnmuteTextButton");
        EXPECT_GE (stepUntil ([&] { return ! tempoSent (mark).empty(); }, clock.now - start + 3000.0), 0.0);
        EXPECT_EQ (tempoSent (mark), (std::vector<std::pair<std::uint32_t, float>> { { 4u, value } }));
    }

    // The scene-mode menu of the metronome: its one row, none while the unit's tempo applies.
    namespace tempoValues = velmo::malvor::common::tempoValues;
    auto metronome = tempoValues::presetParameter (grid()->getProgram().get(), Panel::metronomeTempoParameter);
    auto items = tempoValues::globalItems (main());
    ASSERT_TRUE (metronome != nullptr && items != nullptr && items->getListItem ((int) tempoValues::tempoType) != nullptr);
    const struct
    {
        int tempoType, defaultScene;
        bool sceneMode;
        const char* row; // nullptr: no menu
    } menus[] {
        { 0, 2, true, "Unassign (restore Main Scene C)" },
        { 0, 9, true, "Unassign (restore Main Scene A)" },
        { 0, 2, false, "Assign to Scenes" },
        { 1, 2, true, nullptr },
    };
    for (const auto& m : menus)
    {
        SCOPED_TRACE (juce::String (m.tempoType) + " " + juce::String (m.defaultScene) + " " + juce::String ((int) m.sceneMode));
        items->getListItem ((int) tempoValues::tempoType)->set ("value", m.tempoType);
        grid()->getProgram()->set ("defaultScene", m.defaultScene);
        metronome->set ("sceneMode", m.sceneMode);
        settle (20.0);
        MenuRows menu ([] (std::vector<juce::PopupMenu::Item>& rows) {
            if (rows.size() == 1 && rows[0].action != nullptr)
                rows[0].action();
        });
        act (*shown, "setMetronomeUnmuteSceneMode", "metronomeUnmuteTextButton");
        if (m.row == nullptr)
        {
            EXPECT_EQ (menu.shown, 0);
            continue;
        }
        ASSERT_EQ (menu.rows.size(), 1u);
        EXPECT_EQ (menu.rows[0].text, m.row);
        // The unit's answer to the previous row may still be on its way and set the old mode
        // back for a moment: the row's own write and its answer come after it.
        EXPECT_GE (stepUntil ([&] { return (bool) metronome->get ("sceneMode") == ! m.sceneMode; }, clock.now - start + 3000.0), 0.0)
            << "the row flips the scene mode";
    }
    items->getListItem ((int) tempoValues::tempoType)->set ("value", 0);
}

TEST_F (LooperPanelProgram, ABurstOfLooperTriggersRefreshesOnceAfterTheTurn)
{
    ASSERT_TRUE (bootLooper());
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    settle();
    auto block = grid()->getProgram()->getChain ((int) looperSlot.first)->getModel ((int) looperSlot.second);
    ASSERT_NE (block, nullptr);
    const auto setValue = [&] (int index, double value) {
        block->getParameter (index)->getValue (grid()->getSelectedScene())->set ("value", value);
    };
    auto& notifications = *shown->getManager().getNotificationManager();

    const struct
    {
        const char* what;
        std::function<void()> triggers;
        bool refreshPending;
    } cases[] {
        { "both notifications and the sync, clock start and count-in", [&] {
              for (const char* name : { "stateChangedNotification", "meterUpdatedNotification", "stateChangedNotification" })
                  notifications.sendNotification (velmo::mvc::Notification().setName (name));
              setValue (18, 1.0);
              setValue (19, 1.0);
              setValue (20, 2.0);
          },
          true },
        { "parameters 17 and 21", [&] {
              setValue (17, 3.0);
              setValue (21, 1.0);
          },
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_GE (stepUntil ([&] { return ! shown->isLooperStateChangePending(); }, clock.now - start + 3000.0), 0.0);
        c.triggers();
        EXPECT_EQ (shown->isLooperStateChangePending(), c.refreshPending) << "nothing runs before the turn ends";
        settle (20.0);
        EXPECT_FALSE (shown->isLooperStateChangePending()) << "the one queued refresh ran";
    }
}

TEST (LooperFootswitchSlots, TheirBoundsAre98AtTheEndsAnd97Between)
{
    const auto& bounds = velmo::malvor::common::LooperTransportViewController::footswitchSlotBounds();
    ASSERT_EQ (bounds.size(), 8u);
    EXPECT_EQ (bounds.at (0), "rx:0px, ry:41px, w:98px, h:65px");
    const int x[] = { 99, 197, 295, 393, 491, 589 };
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ (bounds.at (i), "rx:" + juce::String (x[i - 1]) + "px, ry:41px, w:97px, h:65px") << i;
    EXPECT_EQ (bounds.at (7), "rx:687px, ry:41px, w:98px, h:65px");
}
