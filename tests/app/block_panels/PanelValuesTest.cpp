// The panel base's value writes over the simulated unit: steps and dynamic lists, typed text
// that gives no value, the dual delay's coupled times, indexes outside the list, the number
// editor's characters and the pedal colour of a knob.
#include "BlockPanelFixture.h"

#include "support/LogCapture.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Style.h"

#include <cmath>

using namespace malvor::test;

namespace
{
// Each test opens the panel, selects a slot and binds a run of parameter indexes before it writes.
// The writes are then checked on two sides: valueOf reads what the model stored, and the grid
// messages show what was sent to the unit.
struct PanelValues : BlockPanelFixture
{
    // Reads the scene selected at the moment of the call, so a test that changed the scene between
    // a write and this reading would compare two different values.
    double valueOf (int index) { return (double) testParameter (index)->getValue (gridController->getSelectedScene())->get ("value"); }
};
} // namespace

TEST_F (PanelValues, StepsAndDynamicListsWriteTheirPositionsAndNothingNonFinite)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    // The dynamic parameter's list has one step only (the preset gives it "one").
    ASSERT_EQ (testParameter (dynamicList)->getSubModel<velmo::mvc::ListModelNode> ("dynamicSteps")->getNumItems(), 1);

    // Each row carries its write as a closure, so a step write and a dynamic list write go through
    // the same checks below.
    const struct
    {
        const char* what;
        std::function<bool()> write;
        int index;
        double expected;
    } cases[] = {
        // Step 3 of five stands three quarters along -1200 to 1200.
        { "step 3 of 5", [&] { return panel->setParameterStep (stepped, 3); }, stepped, 600.0 },
        { "a step of a one-step parameter", [&] { return panel->setParameterStep (singleStep, 1); }, singleStep, 0.0 },
        { "a dynamic list of one step", [&] { return panel->setParameterValue (dynamicList, juce::var (3)); }, dynamicList, 0.0 },
    };
    for (const auto& row : cases)
    {
        // Taken anew for each row and before the write, so that a message from an earlier row
        // cannot satisfy the wait.
        const auto since = gridMark();
        ASSERT_TRUE (row.write()) << row.what;
        // An exact comparison also catches a NaN in the model, since NaN equals nothing. The
        // finite check below does the same for the value sent. One-step lists are the critical
        // input: a position worked out as step / (count - 1) would divide by zero.
        EXPECT_EQ (valueOf (row.index), row.expected) << row.what;
        ASSERT_TRUE (gridArrived (since, 1)) << row.what;
        const auto last = gridSince (since).back();
        const auto& sent = last.preset().chains (0).models (0).params (0);
        EXPECT_TRUE (std::isfinite (sent.param_values (0).float_value())) << row.what;
    }

    // With five dynamic steps, step 2 stands at the middle of the range.
    auto steps = testParameter (dynamicList)->getSubModel<velmo::mvc::ListModelNode> ("dynamicSteps");
    // The one step from the preset and these four make five, with positions 0 to 4, so step 2
    // gives 2 / 4 = 0.5.
    for (int i = 0; i < 4; ++i)
        steps->addListItem (documents.create ("programDynamicStep.xml"), nullptr);
    ASSERT_TRUE (panel->setParameterValue (dynamicList, juce::var (2)));
    EXPECT_DOUBLE_EQ (valueOf (dynamicList), 0.5);
}

TEST_F (PanelValues, TextThatGivesNoValueRestoresTheControlAndShowsTheRangeToast)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    std::vector<std::pair<unsigned long, bool>> refreshed;
    // Set before the refused writes, so that each request to redraw a control is recorded with its
    // index and its flag.
    panel->parameterRefreshCallback = [&] (unsigned long index, bool useDefault) { refreshed.emplace_back (index, useDefault); };
    const auto before = valueOf (level);

    // Outside 0 to 10, and text that names no value at all (0 would be in range).
    for (const auto* text : { "25", "loud" })
    {
        EXPECT_FALSE (panel->setParameterValue (level, juce::String (text))) << text;
        EXPECT_EQ (valueOf (level), before) << text;
    }
    // Two refused texts must give two refreshes. The false in the pair says that the control goes
    // back to its current value, not to its default.
    ASSERT_EQ (refreshed.size(), 2u);
    EXPECT_EQ (refreshed[0], std::make_pair ((unsigned long) level, false));
    auto* parameter = testParameter (level)->getRepositoryParameter();
    // The limits are taken from the repository parameter's own texts, so the expected toast
    // follows the parameter's definition.
    const auto expected = "Grid: Value out of range. Please enter values from " + parameter->getMinText() + " to " + parameter->getMaxText() + ".";
    ASSERT_TRUE (until ([&] { return toasts.contains (expected); })) << toasts.joinIntoString (" | ");

    // Usable text is written and sent; the toast is not shown again.
    drainMessageQueue();
    // Counted after the queue is drained; a toast still pending from the two refusals would
    // otherwise seem to come from the usable text.
    const auto shown = toasts.size();
    const auto since = gridMark();
    EXPECT_TRUE (panel->setParameterValue (level, juce::String ("7")));
    EXPECT_EQ (valueOf (level), 7.0);
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (toasts.size(), shown);
}

TEST_F (PanelValues, TheLinkedDualDelayMirrorsTheEditedTime)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 1 });
    // Covers indexes 0 to 14. Index 14 is the link switch, and 4 and 9 are the two coupled times.
    bind (Panel::SlotModel, 0, 15);
    auto since = gridMark();
    ASSERT_TRUE (panel->setParameterValue (14, juce::var (true)));
    // The switch's own message has to arrive before the next mark is taken, or it would be counted
    // among the three messages expected below.
    ASSERT_TRUE (gridArrived (since, 1));

    since = gridMark();
    ASSERT_TRUE (panel->setParameterValue (4, juce::var (250.0)));
    ASSERT_TRUE (panel->setParameterValue (0, juce::var (1.0))); // after the mirror: nothing echoes back in between
    // Two writes give three messages: the edit of 4, its mirror on 9 and the write to 0. The last
    // one marks the end: if 9 echoed back to 4, the echo would stand before it or raise the count.
    ASSERT_TRUE (gridArrived (since, 3));
    flush();
    const auto messages = gridSince (since);
    ASSERT_EQ (messages.size(), 3u);
    EXPECT_EQ (messages[2].preset().chains (0).models (0).params (0).index(), 0u);
    const auto& first = messages[0].preset().chains (0).models (0).params (0);
    const auto& mirrored = messages[1].preset().chains (0).models (0).params (0);
    EXPECT_EQ (first.index(), 4u);
    EXPECT_EQ (mirrored.index(), 9u);
    // The two sent values are compared with each other, which holds whatever scale the message
    // uses. The stored value is checked against 250 on the next line.
    EXPECT_FLOAT_EQ (mirrored.param_values (0).float_value(), first.param_values (0).float_value());
    EXPECT_EQ ((double) block (0, 1)->getParameter (9)->getValue (gridController->getSelectedScene())->get ("value"), 250.0);
}

TEST_F (PanelValues, AnIndexOutsideTheListIsRefusedWithALogLine)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    LogCapture log;
    const auto since = gridMark();
    // The list's indexes run from 0 to numTestParameters - 1, so this is the first one past its
    // end.
    const unsigned long outside = numTestParameters;
    // setParameterValue stands here three times because its forms taking a var, a string and no
    // value each need their own index check.
    const std::pair<const char*, std::function<bool()>> entries[] = {
        { "writeParameterValue", [&] { return panel->writeParameterValue (outside, 1.0); } },
        { "setParameterValue", [&] { return panel->setParameterValue (outside, juce::var (1.0)); } },
        { "setParameterNormalisedValue", [&] { return panel->setParameterNormalisedValue (outside, 0.5); } },
        { "setParameterStep", [&] { return panel->setParameterStep (outside, 1); } },
        { "setParameterLegalValue", [&] { return panel->setParameterLegalValue (outside, 1.0); } },
        { "setParameterValue", [&] { return panel->setParameterValue (outside, juce::String ("1")); } },
        { "setParameterValue", [&] { return panel->setParameterValue (outside); } },
    };
    for (const auto& [name, call] : entries)
        EXPECT_FALSE (call()) << name;
    // Seven refused calls must leave seven lines in total.
    EXPECT_EQ (countContaining (log.linesWith ("PARAMETER INDEX OUT OF RANGE"), "PARAMETER INDEX OUT OF RANGE"), (int) std::size (entries));

    // Nothing went to the unit: the next message is the edit that follows.
    ASSERT_TRUE (panel->setParameterValue (level, juce::var (1.0)));
    ASSERT_TRUE (gridArrived (since, 1));
    // The mark was taken before the refused calls, so a count of one leaves room for the final
    // edit alone.
    EXPECT_EQ (gridSince (since).size(), 1u);
}

TEST_F (PanelValues, ADependentParameterIsEnabledOnlyWhileBothItsSwitchesAreAtStepOne)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    const auto& dependents = panel->getToggleDependents();
    ASSERT_EQ (dependents.count (stepped), 1u);
    EXPECT_EQ (dependents.at (stepped), std::vector<unsigned long> { dependent });
    EXPECT_EQ (dependents.at (singleStep), std::vector<unsigned long> { dependent });
    // A parameter that switches nothing still has an entry, with an empty list; at() would throw
    // if the key were absent.
    EXPECT_TRUE (dependents.at (level).empty());

    const auto enabled = [&] { return (bool) panel->getParameterValues()[dependent]->get ("toggledState"); };
    // The stepped values lie 600 apart from -1200 on: -600 is step 1, 0 is step 2 and -1200 is
    // step 0. The first row alone meets both conditions, and the others break one or both.
    const struct
    {
        double steppedValue, singleValue;
        bool expected;
    } cases[] = { { -600.0, 1.0, true }, { -600.0, 0.0, false }, { 0.0, 1.0, false }, { -1200.0, 0.0, false } };
    for (const auto& row : cases)
    {
        ASSERT_TRUE (panel->setParameterValue (stepped, juce::var (row.steppedValue)));
        ASSERT_TRUE (panel->setParameterValue (singleStep, juce::var (row.singleValue)));
        EXPECT_EQ (enabled(), row.expected) << row.steppedValue << " " << row.singleValue;
    }
}

TEST_F (PanelValues, TheNumberEditorTakesDigitsStepNamesAndThousands)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    // Digits, point and minus come first, then each step name as written and in lower case, then k
    // for thousands. The level parameter below gets neither names nor k.
    EXPECT_EQ (panel->getNumberEditorInputFilter (stepped), "0123456789.-OffoffLowlowMidmidHighhighMaxmaxk");
    EXPECT_EQ (panel->getNumberEditorInputFilter (level), "0123456789.-");
    EXPECT_EQ (panel->getNumberEditorInputFilter (numTestParameters), juce::String());
}

TEST_F (PanelValues, APedalDrivenKnobShowsItsTrackInThePedalColour)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    // Set before the bind, so the parameter is already pedal-driven when the panel takes it over.
    testParameter (level)->set ("expression", 1);
    bind (Panel::SlotModel, 0, numTestParameters);
    auto* knob = component<velmo::layout::Knob> ("panelKnob");
    ASSERT_NE (knob, nullptr);
    if (knob->getComponentStyle() == nullptr) // the test view's knob has no style of its own
    {
        auto skin = manager.getLayoutFactory()->getSkinManager().getSkin();
        ASSERT_NE (skin, nullptr);
        auto style = skin->getStyle ("view", "transparentView");
        ASSERT_NE (style, nullptr);
        knob->setStyle (*style);
    }
    // The same colour is passed in both calls on the same knob. It is overridden for level and
    // kept for stepped, so the choice depends on the parameter index and not on the knob.
    const auto given = juce::Colours::red;
    panel->setKnobTrackColour ("panelKnob", level, given);
    EXPECT_EQ (knob->getComponentStyle()->getColour ("trackColour"), velmo::malvor::common::layout::paletteColour (16));
    panel->setKnobTrackColour ("panelKnob", stepped, given);
    EXPECT_EQ (knob->getComponentStyle()->getColour ("trackColour"), given);
}
