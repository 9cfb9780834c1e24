// The input gate panel over the simulated unit: its header, the rear panel while the path has no
// input and the knobs once it has one, the gate kept off while the unit has no capacity for it,
// the meter of a gate that is off, and the gate's pedal and scene mode in the header.
#include "PortPanelsFixture.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/InputPanelViewController.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/MultiTextLabel.h"

namespace malvor::test
{
namespace
{
using velmo::malvor::common::InputPanelViewController;

class InputPanelTest : public PortPanelsFixture
{
protected:
    std::shared_ptr<InputPanelViewController> openInputPanel (int chainIndex)
    {
        auto made = std::dynamic_pointer_cast<InputPanelViewController> (openPanel ("inputPanelViewController.xml", true, chainIndex));
        if (made == nullptr)
            ADD_FAILURE() << "the input panel did not load";
        return made;
    }

    juce::String meterText (velmo::mvc::ViewController& panel)
    {
        auto* label = part<velmo::layout::MultiTextLabel> (panel, "meterValue");
        juce::String text;
        if (label != nullptr)
            for (const auto& item : label->getTextItems())
                text << item.text;
        return text;
    }
};

TEST_F (InputPanelTest, APathWithAnInputShowsTheGateAndItsHeaderNamesThePath)
{
    auto panel = openInputPanel (0);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getPathText(), " Path 1");
    EXPECT_NE (panel->findChild ("parameter0"), nullptr);
    EXPECT_NE (panel->findChild ("parameter3"), nullptr);
    EXPECT_EQ (panel->findChild ("portsPanelViewController"), nullptr);
    EXPECT_TRUE (panel->observesGainReduction());
    EXPECT_EQ (meterText (*panel), "0.0 dB");

    // The gate on: the meter follows the gain reduction.
    auto values = panel->getParameterValues();
    ASSERT_GT (values.size(), 2u);
    values[1]->set ("value", false);
    flush();
    EXPECT_FALSE (shown (*panel, "disabledMask"));
    values[2]->set ("value", -12.5);
    flush();
    EXPECT_EQ (meterText (*panel), "-12.5 dB");

    // The gate off: 0.0 dB and the mask.
    values[1]->set ("value", true);
    flush();
    EXPECT_EQ (meterText (*panel), "0.0 dB");
    EXPECT_TRUE (shown (*panel, "disabledMask"));
}

TEST_F (InputPanelTest, APathWithoutInputShowsTheRearPanelUntilOneIsChosen)
{
    auto panel = openInputPanel (1);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getPathText(), " Path 2");
    EXPECT_NE (panel->findChild ("portsPanelViewController"), nullptr);
    EXPECT_EQ (panel->findChild ("parameter0"), nullptr);
    EXPECT_FALSE (panel->observesGainReduction());

    // The input arrives: the old observers go before the change, the knobs come after it.
    auto chain = panel->getChain();
    ASSERT_NE (chain, nullptr);
    bool observedDuringChange = true;
    chain->addObserver (velmo::mvc::ModelObserverSpec ("input", velmo::mvc::ModelObserverSpec::willChangeLate,
                                                       [&] { observedDuringChange = panel->observesGainReduction(); }),
                        4242ul);
    chain->set ("input", 1);
    flush();
    EXPECT_FALSE (observedDuringChange);
    EXPECT_TRUE (panel->observesGainReduction());
    EXPECT_NE (panel->findChild ("parameter0"), nullptr);
    EXPECT_EQ (panel->findChild ("portsPanelViewController"), nullptr);
}

TEST_F (InputPanelTest, WithoutCapacityForGateControlTheGateStaysOffAndTheWarningShows)
{
    auto panel = openInputPanel (0);
    ASSERT_NE (panel, nullptr);
    mainModel().set ("inputGateControlDisabled", true);
    flush();
    EXPECT_TRUE (shown (*panel, "inputGateCpuWarning"));

    auto* bypass = part<juce::Button> (*panel, "bypassButton");
    ASSERT_NE (bypass, nullptr);
    auto gate = panel->getParameterValues()[1];
    gate->set ("value", false);
    flush();
    const auto since = gridMark();
    bypass->setToggleState (false, juce::dontSendNotification);
    panel->performAction ("toggleParameterValue", { bypass, {} });
    flush();
    EXPECT_TRUE (bypass->getToggleState());
    EXPECT_FALSE (gate->get<bool> ("value"));
    EXPECT_TRUE (gridSince (since).empty());

    mainModel().set ("inputGateControlDisabled", false);
    flush();
    EXPECT_FALSE (shown (*panel, "inputGateCpuWarning"));
}

TEST_F (InputPanelTest, ThePedalAndTheSceneModeOfTheGatesBypassReachTheHeader)
{
    auto panel = openInputPanel (0);
    ASSERT_NE (panel, nullptr);
    auto bypass = panel->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->set ("sceneMode", true);
    flush();
    EXPECT_TRUE (shown (*panel, "bypassSceneModeIcon"));

    // While pedals are assigned, a pedal put on the gate shows in the header's pedal controls.
    gridController->setExpAssignmentSelected (true);
    flush();
    auto* pedalButton = part<juce::Button> (*panel, "expressionBypassButton");
    auto* pedals = part<velmo::layout::ComboBox> (*panel, "expressionBypassComboBox");
    ASSERT_NE (pedalButton, nullptr);
    ASSERT_NE (pedals, nullptr);
    EXPECT_FALSE (pedalButton->getToggleState());
    bypass->set ("expression", 2);
    flush();
    EXPECT_TRUE (pedalButton->getToggleState());
    EXPECT_EQ (pedals->getSelectedId(), 2);
    gridController->setExpAssignmentSelected (false);

    // A gate a pedal switches shows no scene mode.
    bypass->set ("sceneMode", false);
    bypass->set ("sceneMode", true);
    flush();
    EXPECT_FALSE (shown (*panel, "bypassSceneModeIcon"));
}
} // namespace
} // namespace malvor::test
