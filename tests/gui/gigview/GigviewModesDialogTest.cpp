// The modes configuration window over both kinds of simulated unit, opened as the user opens
// it: its hints by the number of modes, the unit's picture fading in with a hybrid mode and
// flipping with a part swap, "Reset to defaults" sending at once, DONE sending the edited list
// and the close button nothing; and every opener of the program opening the same window.
#include "GigviewProgram.h"

#include "app/state/MainStateController.h"
#include "app/ui/grid/GridTopBarViewController.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"

using namespace malvor::test;

namespace
{
using ModeEditor = velmo::malvor::common::layout::gigview::ModeEditor;

// Each test runs once per value of the bool parameter, which smaller() turns into the unit to boot
// and the pictures and sizes to expect. The helpers keep no window of their own, so they stay
// usable while a test closes the window and opens it again.
struct GigviewModesDialog : GigviewProgram, ::testing::WithParamInterface<bool>
{
    bool smaller() const { return GetParam(); }

    /** The strip's menu item "Modes Configuration", chosen. */
    std::shared_ptr<GigviewHybridModeViewController> openFromTheStrip()
    {
        // If the menu has no item with this text, nothing is run and the wait's result is not
        // looked at here, so the caller gets whatever dialog() then holds. That is why the tests
        // assert that the returned pointer is not null.
        juce::PopupMenu menu;
        panel()->fillMenu (menu);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == "Modes Configuration")
                it.getItem().action();
        waitFor ([&] { return dialog() != nullptr && dialog()->isViewAttached(); });
        return dialog();
    }

    // Looked up anew on every call, never kept: the tests wait for this to become null to know
    // that the window has closed.
    std::shared_ptr<GigviewHybridModeViewController> dialog() const { return window<GigviewHybridModeViewController>(); }

    template <typename T>
    std::shared_ptr<T> part (const char* name) const
    {
        // Null when no window is open. Most tests dereference the result directly, so call this
        // only after the opening has been asserted.
        auto shown = dialog();
        return shown != nullptr ? component<T> (*shown, name) : nullptr;
    }

    juce::String labelText (const char* name) const
    {
        auto label = part<velmo::layout::TextLabel> (name);
        // The placeholder turns a missing label into a failed text comparison that can be read in
        // the output, instead of a null dereference.
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }

    ModeEditor* editor() const { return dialog() != nullptr ? dialog()->getModeEditor() : nullptr; }

    /** The lists of modes the unit was sent, in order. */
    std::vector<std::vector<Mode>> sentLists() const
    {
        // Built from all recorded requests on every call, so lists from earlier steps are still in
        // it. Tests therefore take the size first and compare against that size plus the sends
        // they expect; back() is the newest list.
        std::vector<std::vector<Mode>> lists;
        // A mode request without a list of modes is skipped, so it cannot upset the counts.
        for (const auto& request : modeRequests())
            if (request.has_available_modes())
            {
                std::vector<Mode> list;
                // Protobuf hands out the elements of a repeated enum field as plain integers,
                // hence the cast back to Mode.
                for (auto mode : request.available_modes().modes())
                    list.push_back ((Mode) mode);
                lists.push_back (list);
            }
        return lists;
    }
};

TEST_P (GigviewModesDialog, TheHintsFollowTheNumberOfModesAndTheUnitsPictureFadesInWithAHybridMode)
{
    ASSERT_TRUE (bootToGigview (smaller(), Mode::Preset));
    ASSERT_NE (openFromTheStrip(), nullptr);
    EXPECT_EQ (part<juce::Component> ("modeWindow")->getBounds().getWidth(), 736);
    EXPECT_EQ (part<juce::Component> ("modeWindow")->getBounds().getHeight(), 511);

    struct Hints
    {
        const char* hint;
        const char* cycle;
        bool cyclePicture;
    };
    const Hints single { "Click on the plus icon to add another mode", "SINGLE MODE", false };
    const Hints cycle { "Drag a Mode on top of another to create a Hybrid Mode", "CYCLE", true };
    // Checks the two texts and the cycle picture together, since all three must change at the same
    // moment when the count passes between one mode and several.
    const auto expectHints = [&] (const Hints& hints) {
        EXPECT_EQ (labelText ("hintLabel"), hints.hint);
        EXPECT_EQ (labelText ("cycleLabel"), hints.cycle);
        EXPECT_EQ (part<juce::Component> ("cycleImage")->isVisible(), hints.cyclePicture);
    };
    ASSERT_EQ (editor()->getAvailableModes(), (std::vector<Mode> { Mode::Preset, Mode::Scene, Mode::Stomp }));
    expectHints (cycle);
    EXPECT_FALSE (part<juce::Component> ("resetToDefaultsButton")->isVisible()) << "the default list is stored and shown";
    EXPECT_FALSE (part<juce::Component> ("deviceImage")->isVisible());

    // One mode from the unit, then a second one added with the plus button.
    ASSERT_TRUE (reportModes (Mode::Preset, 0, { Mode::Preset }));
    // The window is still open here: the report from the unit has to reach the editor already on
    // screen, without a new opening.
    ASSERT_EQ (editor()->getAvailableModes(), (std::vector<Mode> { Mode::Preset }));
    expectHints (single);
    EXPECT_TRUE (part<juce::Component> ("resetToDefaultsButton")->isVisible());
    ASSERT_NE (editor()->getAddButton(), nullptr);
    // With only Preset in the list, the plus button appends Scene, giving two modes and so the
    // cycle hints.
    click (*editor()->getAddButton());
    EXPECT_EQ (editor()->getAvailableModes(), (std::vector<Mode> { Mode::Preset, Mode::Scene }));
    expectHints (cycle);

    // A hybrid mode: the unit's picture, placed as the unit's definition says, fades in over 400 ms.
    ASSERT_TRUE (reportModes (Mode::Preset, 0, { Mode::Preset, Mode::PresetScene }));
    auto picture = part<velmo::layout::DrawableImage> ("deviceImage");
    ASSERT_TRUE (picture->isVisible());
    EXPECT_EQ (picture->getComponentStyle()->getString ("backgroundImage"), smaller() ? "UDRA_gigview.svg" : "PM_gigview.svg");
    EXPECT_EQ (part<velmo::layout::DrawableImage> ("deviceImageUp")->getComponentStyle()->getString ("backgroundImage"),
               smaller() ? "UDRA_gigviewUp.svg" : "PM_gigviewUp.svg");
    EXPECT_EQ (picture->getBounds().getY(), smaller() ? 275 : 281);
    EXPECT_EQ (picture->getBounds().getWidth(), smaller() ? 173 : 132);
    EXPECT_EQ (picture->getBounds().getHeight(), 82);
    // Read before any time is run, so this pins the start of the fade. After 200 of the 400 ms the
    // alpha must lie strictly between the ends, with wide bounds that leave the curve open; 250
    // more make 450 ms, past the end, so it must be exactly 1.
    EXPECT_FLOAT_EQ (picture->getAlpha(), 0.0f);
    runFor (200.0);
    EXPECT_GT (picture->getAlpha(), 0.05f);
    EXPECT_LT (picture->getAlpha(), 0.95f);
    runFor (250.0);
    EXPECT_FLOAT_EQ (picture->getAlpha(), 1.0f);

    // The hybrid turned upside down shows the other picture at once; no hybrid left, no picture.
    auto* tile = editor()->getEntry (1);
    ASSERT_NE (tile, nullptr);
    // Entry 1 is PresetScene, the second of the two reported modes. The slot is clicked first and
    // its swap button second; the result is ScenePreset, with Preset at index 0 untouched.
    click (*tile->slot);
    click (tile->slot->getSwapButton());
    EXPECT_EQ (editor()->getAvailableModes(), (std::vector<Mode> { Mode::Preset, Mode::ScenePreset }));
    EXPECT_TRUE (dialog()->showsUnitPictureUp());
    EXPECT_FALSE (picture->isVisible());
    EXPECT_TRUE (part<juce::Component> ("deviceImageUp")->isVisible());
    // Neither Preset nor Scene is a hybrid, so both pictures must go and the upside-down state
    // must be cleared with them.
    ASSERT_TRUE (reportModes (Mode::Preset, 0, { Mode::Preset, Mode::Scene }));
    EXPECT_FALSE (picture->isVisible());
    EXPECT_FALSE (part<juce::Component> ("deviceImageUp")->isVisible());
    EXPECT_FALSE (dialog()->showsUnitPictureUp());
}

TEST_P (GigviewModesDialog, ResetSendsAtOnceDoneSendsTheEditedListAndTheCloseButtonNothing)
{
    ASSERT_TRUE (bootToGigview (smaller(), Mode::Preset));
    // Two modes differ from the default three, which is what makes the reset button visible for
    // the first click.
    ASSERT_TRUE (reportModes (Mode::Preset, 0, { Mode::Preset, Mode::Scene }));
    ASSERT_NE (openFromTheStrip(), nullptr);
    auto reset = part<velmo::layout::TextButton> ("resetToDefaultsButton");
    ASSERT_TRUE (reset->isVisible());

    // The baseline for the whole test: the reset brings it to plus one, DONE to plus two, and the
    // cancelled edit must leave it there.
    const auto listsBefore = sentLists().size();
    click (*reset);
    ASSERT_TRUE (waitFor ([&] { return sentLists().size() == listsBefore + 1; })) << "sent before DONE";
    EXPECT_EQ (sentLists().back(), (std::vector<Mode> { Mode::Preset, Mode::Scene, Mode::Stomp }));
    EXPECT_EQ (mainModel()->get<int> ("availableModes"), 18);
    EXPECT_FALSE (reset->isVisible());
    EXPECT_NE (dialog(), nullptr) << "the window stays open";

    // DONE: the edited list goes to the unit and the window closes.
    ASSERT_TRUE (reportModes (Mode::Preset, 0, { Mode::Preset }));
    click (*editor()->getAddButton());
    click (*part<juce::Component> ("doneButton"));
    // Sending and closing are awaited in one condition, so the test does not depend on which of
    // them happens first.
    ASSERT_TRUE (waitFor ([&] { return sentLists().size() == listsBefore + 2 && dialog() == nullptr; }));
    EXPECT_EQ (sentLists().back(), (std::vector<Mode> { Mode::Preset, Mode::Scene }));

    // The close button: the edit is thrown away.
    ASSERT_NE (openFromTheStrip(), nullptr);
    click (*editor()->getAddButton());
    // Proves that there is an edit to lose: Preset and Scene plus one added mode. Without it the
    // unchanged count below would show nothing.
    ASSERT_EQ (editor()->getAvailableModes().size(), 3u);
    click (*part<juce::Component> ("closeButton"));
    ASSERT_TRUE (waitFor ([&] { return dialog() == nullptr; }));
    // Gives a late send time to turn up before the count is compared.
    runFor (200.0);
    EXPECT_EQ (sentLists().size(), listsBefore + 2);
}

TEST_P (GigviewModesDialog, TheMainMenuAndTheGridBarOpenTheSameWindowWithItsButtonsBound)
{
    ASSERT_TRUE (bootToGigview (smaller(), Mode::Preset));
    auto* main = velmo::malvor::common::getMainStateController();
    auto bar = std::dynamic_pointer_cast<velmo::malvor::common::GridTopBarViewController> (screen()->findChild ("gridTopBarViewController"));
    ASSERT_NE (bar, nullptr);
    const struct
    {
        const char* opener;
        std::function<void()> open;
    } openers[] {
        { "main menu", [&] { main->setModesConfigurationSelected (true); } },
        { "grid bar", [&] {
             // The ASSERT macros return only from this lambda, not from the test. If one fails
             // here, the window is not opened and the wait in the loop below fails as well.
             juce::PopupMenu menu;
             bar->fillModeMenu (menu);
             juce::PopupMenu::MenuItemIterator it (menu);
             ASSERT_TRUE (it.next());
             ASSERT_EQ (it.getItem().text, "Modes Configuration");
             it.getItem().action();
         } },
    };
    for (const auto& opener : openers)
    {
        SCOPED_TRACE (opener.opener);
        opener.open();
        ASSERT_TRUE (waitFor ([&] { return dialog() != nullptr && dialog()->isViewAttached(); }));
        EXPECT_EQ (dialog()->getIdentifier().toString(), "modalView");
        EXPECT_FALSE (program.getRoot()->getModalStack().empty()) << "modal over the window";
        // Each round has to close its window, or the next round's wait would be met at once by the
        // old one and say nothing about its opener.
        click (*part<juce::Component> ("closeButton"));
        ASSERT_TRUE (waitFor ([&] { return dialog() == nullptr; }));
        EXPECT_FALSE (main->isModesConfigurationSelected()) << "a closed window leaves its selection off";
    }
}

// The parameter is the answer of smaller(): false gives StandardUnit, true SmallerUnit. GoogleTest
// needs these suffixes to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P (BothUnits, GigviewModesDialog, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "SmallerUnit" : "StandardUnit"; });
} // namespace
