// The splitter and mixer panel of a chain pair, as the grid's panel host shows it for a selected
// split or mix point: its tabs, the quick arrangements the fit check accepts or refuses, the
// disabled state of an unplaced point and the kinds of its parameter controls.
#include "app/effect_panels/EffectPanelsFixture.h"

#include "app/ui/panels/SplitterMixerPanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/ThreeWaySwitchViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"

using namespace malvor::test;
using SplitterPanel = velmo::malvor::common::SplitterMixerPanelViewController;

namespace
{
// Works on the pair of chains 0 and 1. A test opens the splitter's panel, presses a quick type by
// its tag, then waits until the program's node and the preset held by the simulated unit agree on
// the new columns. The two sides count the mix differently, so comparisons between them go through
// bothHoldColumns.
struct SplitterMixerPanel : EffectPanelsFixture
{
    // Gives null when the pair's screen does not open, so a caller asserts on the result before
    // using it. The point { 0, 0 } is row 0, column 0, where the pair's split stands at first.
    std::shared_ptr<SplitterPanel> openSplitter()
    {
        if (! openPairScreen())
            return nullptr;
        return selectPoint<SplitterPanel> ({ 0, 0 });
    }

    juce::Button* button (SplitterPanel& panel, const juce::String& id) { return part<juce::Button> (panel, id); }

    /** The user presses the quick type button of that tag. */
    void pressQuickType (SplitterPanel& panel, int type)
    {
        // Type 0 has a button id of its own, "removeButton"; the others are built from the tag, so
        // 3 gives "type3Button".
        auto* pressed = button (panel, type == 0 ? juce::String ("removeButton") : "type" + juce::String (type) + "Button");
        // A failed ASSERT returns from this helper only. The calling test runs on and fails again
        // at its own checks.
        ASSERT_NE (pressed, nullptr);
        click (*pressed);
    }

    // Split first, then mix, in the program's counting, with -1 for a point that is not placed.
    std::pair<int, int> columns (int chain = 0) { return { pairPoint (chain)->get<int> ("split"), pairPoint (chain)->get<int> ("mix") }; }

    // Takes both columns in the program's counting. The unit's mix is one lower, except that -1
    // stays -1: for (3, 5) the program must hold 3 and 5 and the unit 3 and 4, while for (0, -1)
    // both must hold exactly 0 and -1. It polls, since the unit comes to hold the arrangement some
    // time after the press.
    bool bothHoldColumns (int split, int mix)
    {
        return until ([&] {
            // A local copy, which keeps the message alive while the point below refers into it.
            // The unit's preset must have a first chain with a split control point, as neither
            // index is checked.
            const auto held = family().preset();
            const auto& point = held.chains (0).split_control_points (0);
            return columns() == std::pair<int, int> { split, mix } && point.split() == split && point.mix() == (mix == -1 ? -1 : mix - 1);
        });
    }
};
} // namespace

TEST_F (SplitterMixerPanel, TheTabsNameThePairAndSelectItsPoints)
{
    auto panel = openSplitter();
    ASSERT_NE (panel, nullptr);
    // One controller class serves both points, and its model type tells which of them it shows.
    EXPECT_EQ (panel->getModelType(), SplitterPanel::Splitter);
    auto* splitter = button (*panel, "splitterButton");
    auto* mixer = button (*panel, "mixerButton");
    ASSERT_NE (splitter, nullptr);
    ASSERT_NE (mixer, nullptr);
    EXPECT_EQ (splitter->getButtonText(), "Splitter 1/2");
    EXPECT_EQ (mixer->getButtonText(), "Mixer 1/2");
    EXPECT_TRUE (splitter->getToggleState());
    EXPECT_FALSE (mixer->getToggleState());
    EXPECT_TRUE (part<juce::Component> (*panel, "splitterButtonHorizontalLine")->isVisible());
    EXPECT_FALSE (part<juce::Component> (*panel, "mixerButtonHorizontalLine")->isVisible());
    EXPECT_FALSE (part<juce::Component> (*panel, "disabledMask")->isVisible());

    // the mixer tab selects the mix point (column 8 of the even chain); the host shows its mixer
    click (*mixer);
    EXPECT_EQ (gridController->getSelectedPoint(), (velmo::IndexPath { 0, 8 }));
    // Taken from the host again, because the tab works through the grid's selection and the host
    // then decides which panel to show.
    auto mixerPanel = shown<SplitterPanel>();
    ASSERT_NE (mixerPanel, nullptr);
    EXPECT_EQ (mixerPanel->getModelType(), SplitterPanel::Mixer);
    EXPECT_TRUE (button (*mixerPanel, "mixerButton")->getToggleState());
    EXPECT_FALSE (button (*mixerPanel, "splitterButton")->getToggleState());

    // the second pair's even chain has index 2
    auto second = selectPoint<SplitterPanel> ({ 3, -3 });
    ASSERT_NE (second, nullptr);
    // The numbers come from the pair's even chain even though the selected point lies on the odd
    // chain 3: index 2 gives 3 and 4.
    EXPECT_EQ (button (*second, "splitterButton")->getButtonText(), "Splitter 3/4");
    EXPECT_EQ (button (*second, "mixerButton")->getButtonText(), "Mixer 3/4");
    EXPECT_TRUE (part<juce::Component> (*second, "disabledMask")->isVisible()) << "the second pair is not split";
}

TEST_F (SplitterMixerPanel, TheControlKindFollowsTheParameter)
{
    auto panel = openSplitter();
    ASSERT_NE (panel, nullptr);
    using namespace velmo::malvor::common;
    // Names the control by its class. A parameter without a controller gives a null child, which
    // fails all three casts, so the last line has to tell "none" from a control of another class.
    const auto kindOf = [&] (int i) -> std::string {
        auto child = panel->findChild (juce::Identifier ("parameter" + juce::String (i) + "ViewController"));
        if (std::dynamic_pointer_cast<TwoWaySwitchViewController> (child) != nullptr)
            return "two-way";
        if (std::dynamic_pointer_cast<ThreeWaySwitchViewController> (child) != nullptr)
            return "three-way";
        if (std::dynamic_pointer_cast<KnobViewController> (child) != nullptr)
            return "knob";
        return child == nullptr ? "none" : "other";
    };
    // LINK (two steps), MODE (three), BALANCE, and ROUTE, a list, which this panel still shows as a knob
    EXPECT_EQ (kindOf (0), "two-way");
    EXPECT_EQ (kindOf (1), "three-way");
    EXPECT_EQ (kindOf (2), "knob");
    EXPECT_EQ (kindOf (3), "knob");
    EXPECT_EQ (kindOf (4), "none");
    EXPECT_TRUE (part<juce::Component> (*panel, "parameter3")->isVisible());
    // The layout has a place for a fifth parameter. With no controller to fill it, the place stays
    // there but hidden.
    EXPECT_FALSE (part<juce::Component> (*panel, "parameter4")->isVisible());
}

TEST_F (SplitterMixerPanel, AQuickTypeTheFitCheckAcceptsIsSentAndOneItRefusesChangesNothing)
{
    auto panel = openSplitter();
    ASSERT_NE (panel, nullptr);
    // Counting starts before the first press, which is the one expected to raise the alert.
    count ("showOutOfResourcesAlertNotification");

    // Without the unit's statistics no arrangement is known to fit.
    auto since = gridMark();
    pressQuickType (*panel, 3);
    EXPECT_EQ (countOf ("showOutOfResourcesAlertNotification"), 1);
    EXPECT_EQ (columns(), (std::pair<int, int> { 0, 8 }));
    EXPECT_EQ (gridController->getSelectedPoint(), (velmo::IndexPath { 0, 0 }));
    // The mark has not moved, so the refused type sent the unit no grid message.
    EXPECT_EQ (gridMark(), since);

    // From here on the fit check can accept an arrangement. It comes after the refusal above,
    // which needs the statistics to be absent.
    ASSERT_TRUE (letBlocksFit (*gridController, pairPreset(), { 10004u, 11000u }));
    ASSERT_NE (selectPoint<SplitterPanel> ({ 0, 0 }), nullptr) << "the recall cleared the selection";
    const struct
    {
        // The cases run in order, each from the columns the one before left: (0, 8), then (0, -1),
        // (3, 5), (-1, 8), (0, 8) and (-1, -1). Each one changes the columns, so the wait below
        // cannot be met by the old state. Type 2 restores the opening columns and would prove
        // nothing if it came first.
        int type, split, mix;
        // A placed split is selected on the even chain at its column, so split 3 gives { 0, 3 }.
        // An unplaced one, split -1, is selected at { 1, -3 } on the odd chain.
        velmo::IndexPath selected;
    } cases[] = {
        { 1, 0, -1, { 0, 0 } },
        { 3, 3, 5, { 0, 3 } },
        { 4, -1, 8, { 1, -3 } },
        { 2, 0, 8, { 0, 0 } },
        { 0, -1, -1, { 1, -3 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // Asked of the host for each case, since the press before moved the selection.
        auto shownPanel = shown<SplitterPanel>();
        ASSERT_NE (shownPanel, nullptr);
        EXPECT_EQ (shownPanel->getModelType(), SplitterPanel::Splitter);
        // Marked just before the press, so that only this type's message is counted below.
        since = gridMark();
        pressQuickType (*shownPanel, c.type);
        // the unit's echo of the type before may come in after this one was written: the
        // program and the unit come to hold it
        EXPECT_TRUE (bothHoldColumns (c.split, c.mix)) << columns().first << ", " << columns().second;
        EXPECT_EQ (gridController->getSelectedPoint(), c.selected) << "the splitter panel selects the split point again";
        ASSERT_TRUE (gridArrived (since, 1));
        const auto sent = gridSince (since);
        // Split and mix travel together in one message; a second one would mean the columns were
        // sent separately.
        ASSERT_EQ (sent.size(), 1u);
        // Protobuf's indexed accessors need an index within range, so the sizes are asserted
        // before the reads.
        ASSERT_GT (sent[0].preset().chains_size(), 0);
        ASSERT_GT (sent[0].preset().chains (0).split_control_points_size(), 0);
        // The arrangement belongs to the even chain's row, also in the cases that leave the
        // selection on chain 1.
        EXPECT_EQ (sent[0].preset().chains (0).row(), 0u);
        EXPECT_EQ (sent[0].preset().chains (0).split_control_points (0).split(), c.split);
        EXPECT_EQ (sent[0].preset().chains (0).split_control_points (0).mix(), c.mix == -1 ? -1 : c.mix - 1) << "the unit counts the mix from 0";
    }
    // Still the one alert of the refused press: none of the five accepted types raised another.
    EXPECT_EQ (countOf ("showOutOfResourcesAlertNotification"), 1);
}

TEST_F (SplitterMixerPanel, AfterTheRemoveTypeBothTabsSelectUnplacedPointsAndTheControlsAreDisabled)
{
    auto panel = openSplitter();
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (letBlocksFit (*gridController, pairPreset(), { 10004u, 11000u }));
    // The panel opened before the recall is dropped and the split point selected anew, so that the
    // press goes to the current one.
    panel = selectPoint<SplitterPanel> ({ 0, 0 });
    ASSERT_NE (panel, nullptr);
    pressQuickType (*panel, 0);
    ASSERT_TRUE (bothHoldColumns (-1, -1));

    for (const auto& [tab, column] : { std::pair<const char*, int> { "mixerButton", -2 }, { "splitterButton", -3 } })
    {
        // The mixer tab goes first because the remove type leaves the split's home { 1, -3 }
        // selected. In this order both clicks have to move the selection.
        SCOPED_TRACE (tab);
        auto current = shown<SplitterPanel>();
        ASSERT_NE (current, nullptr);
        click (*button (*current, tab));
        EXPECT_EQ (gridController->getSelectedPoint(), (velmo::IndexPath { 1, column })) << "the odd chain's unplaced home";
        auto unplaced = shown<SplitterPanel>();
        ASSERT_NE (unplaced, nullptr);
        EXPECT_EQ (unplaced->getModelType(), column == -3 ? SplitterPanel::Splitter : SplitterPanel::Mixer);
        EXPECT_TRUE (part<juce::Component> (*unplaced, "disabledMask")->isVisible());
        // Counted so that a panel without parameter controls fails the test instead of passing
        // through an empty loop.
        int controls = 0;
        for (const auto& child : unplaced->getChildren())
            if (auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (child))
            {
                ++controls;
                ASSERT_TRUE (control->enabledPredicate != nullptr);
                EXPECT_FALSE (control->enabledPredicate());
            }
        EXPECT_GT (controls, 0);
    }
}

TEST_F (SplitterMixerPanel, TheBypassSwitchBypassesThePairInTheSelectedSceneAndTellsTheUnit)
{
    auto panel = openSplitter();
    ASSERT_NE (panel, nullptr);
    auto* bypass = button (*panel, "bypassButton");
    ASSERT_NE (bypass, nullptr);
    // Bypass is held for each scene, so the nodes read below must be those of the selected one.
    const int scene = gridController->getSelectedScene();
    // Fetched before the click and read again after it, so the switch has to write into this same
    // node.
    auto split = program().getChain (0)->getSplitBypass (scene);
    ASSERT_NE (split, nullptr);
    EXPECT_FALSE (split->get<bool> ("bypass"));

    const auto since = gridMark();
    clickCentre (*bypass);
    EXPECT_TRUE (split->get<bool> ("bypass"));
    EXPECT_TRUE (program().getChain (0)->getMixBypass (scene)->get<bool> ("bypass")) << "the pair's split and mix go together";
    EXPECT_TRUE (panel->isBypassed());
    ASSERT_TRUE (gridArrived (since, 1));
    const auto sent = gridSince (since);
    ASSERT_FALSE (sent.empty());
    ASSERT_GT (sent[0].preset().chains_size(), 0);
    // Checks only that the message carries split bypass entries, not their values.
    EXPECT_GT (sent[0].preset().chains (0).splitbypass_size(), 0);
    // the panel stays enabled: only an unplaced point disables it
    EXPECT_FALSE (part<juce::Component> (*panel, "disabledMask")->isVisible());
}
