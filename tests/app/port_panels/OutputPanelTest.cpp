// The lane output panel over the simulated unit: the stereo and mono layouts by the path's output,
// the meters it observes and their swap when the output changes, the louder level in dB, an
// output without a level, and the MUTE and SOLO buttons.
#include "PortPanelsFixture.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/OutputPanelViewController.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"

namespace malvor::test
{
namespace
{
using velmo::malvor::common::OutputPanelViewController;

// Checks the lane output panel by changing the path's output and the meter values, then reading
// the layout, the controls and the level text. The output property on the chain decides which
// container shows and which meter properties the panel reads, while the level text follows the
// shared meter submodel of the main model. Model changes are flushed before the views are read.
// The helpers turn missing views into plain values, so a failed expectation shows what was absent.
class OutputPanelTest : public PortPanelsFixture
{
protected:
    // A panel that fails to load, or is of another type, records a failure and comes back as null.
    // Each test then stops at its own null check before using it.
    std::shared_ptr<OutputPanelViewController> openOutputPanel (int chainIndex)
    {
        auto made = std::dynamic_pointer_cast<OutputPanelViewController> (openPanel ("outputPanelViewController.xml", false, chainIndex));
        if (made == nullptr)
            ADD_FAILURE() << "the output panel did not load";
        return made;
    }

    // The label holds its text in separate items, which are joined in order so that number and
    // unit compare as one string. A missing label gives an empty string.
    juce::String levelText (velmo::mvc::ViewController& panel, const juce::String& id)
    {
        auto* label = part<velmo::layout::MultiTextLabel> (panel, id);
        juce::String text;
        if (label != nullptr)
            for (const auto& item : label->getTextItems())
                text << item.text;
        return text;
    }

    // Probes the ids for 0 to 3, such as stereoParameter2ViewController, and returns the numbers
    // found in ascending order. A gap in the list is therefore a control that the layout leaves
    // out.
    juce::StringArray controls (OutputPanelViewController& panel, const juce::String& prefix)
    {
        juce::StringArray made;
        for (int i = 0; i < 4; ++i)
            if (panel.findChild (prefix + "Parameter" + juce::String (i) + "ViewController") != nullptr)
                made.add (juce::String (i));
        return made;
    }

    // The button sits inside the parameter's own controller, so the lookup takes two steps. If
    // either is missing the result is "(none)", which differs from a button with empty text.
    juce::String buttonText (OutputPanelViewController& panel, const juce::String& controller)
    {
        auto child = panel.findChild (controller);
        auto* button = child != nullptr ? part<velmo::layout::TextButton> (*child, "textButton") : nullptr;
        return button != nullptr ? button->getButtonText() : "(none)";
    }
};

TEST_F (OutputPanelTest, AStereoOutputShowsFourControlsAndTheLouderOfItsTwoMeters)
{
    auto panel = openOutputPanel (0);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getPathText(), " Path 1");
    EXPECT_TRUE (shown (*panel, "stereoOutputContainer"));
    EXPECT_FALSE (shown (*panel, "monoOutputContainer"));
    EXPECT_EQ (controls (*panel, "stereo"), juce::StringArray ("0", "1", "2", "3"));
    EXPECT_EQ (panel->getMeterSource (0).property, "gridXlr1");
    EXPECT_EQ (panel->getMeterSource (1).property, "gridXlr2");
    auto values = panel->getParameterValues();
    // Values 2 and 3 belong to the two buttons checked below, so at least four are needed before
    // indexing.
    ASSERT_GT (values.size(), 3u);
    values[2]->set ("value", 0.0);
    flush();
    EXPECT_EQ (buttonText (*panel, "stereoParameter2ViewController"), "MUTE");
    values[2]->set ("value", 1.0);
    flush();
    EXPECT_EQ (buttonText (*panel, "stereoParameter2ViewController"), "MUTED");
    EXPECT_EQ (buttonText (*panel, "stereoParameter3ViewController"), "SOLO");

    auto meter = mainModel().getSubModel ("meter");
    meter->set ("gridXlr1", -12.0);
    meter->set ("gridXlr2", -6.0);
    flush();
    EXPECT_EQ (levelText (*panel, "stereoMeterValue"), "-6.0 dB");
    // Raising the first meter above the second, -3 against -6, makes it the louder one. This shows
    // that the level is worked out again when either meter changes and is not tied to one side.
    meter->set ("gridXlr1", -3.0);
    flush();
    EXPECT_EQ (levelText (*panel, "stereoMeterValue"), "-3.0 dB");
}

TEST_F (OutputPanelTest, ChangingTheOutputSwapsTheLayoutAndTheObservedMeters)
{
    auto panel = openOutputPanel (0);
    ASSERT_NE (panel, nullptr);
    auto chain = panel->getChain();
    ASSERT_NE (chain, nullptr);

    // With output 4 the panel is mono: control 1 drops out and the second meter source has no
    // model.
    chain->set ("output", 4);
    flush();
    EXPECT_TRUE (shown (*panel, "monoOutputContainer"));
    EXPECT_EQ (controls (*panel, "mono"), juce::StringArray ("0", "2", "3"));
    EXPECT_EQ (panel->getMeterSource (0).property, "gridXlr1");
    EXPECT_EQ (panel->getMeterSource (1).model, nullptr);

    // The starting text differs from the empty property expected below, so an observer that never
    // ran would fail the test.
    juce::String observedDuringChange = "unset";
    // Between the panel's will-change (which lets go of the meters) and its did-change.
    chain->addObserver (velmo::mvc::ModelObserverSpec ("output", velmo::mvc::ModelObserverSpec::didChange,
                                                       [&] { observedDuringChange = panel->getMeterSource (0).property; }),
                        4243ul);
    chain->set ("output", 1);
    flush();
    EXPECT_EQ (observedDuringChange, "");
    EXPECT_EQ (panel->getMeterSource (0).property, "gridXlr1");
    EXPECT_EQ (panel->getMeterSource (1).property, "gridXlr2");
    EXPECT_EQ (controls (*panel, "stereo"), juce::StringArray ("0", "1", "2", "3"));
}

TEST_F (OutputPanelTest, AnOutputWithoutALevelMasksItsMeterAndButtonsAndReadsSilence)
{
    auto panel = openOutputPanel (0);
    ASSERT_NE (panel, nullptr);
    // Output 17 keeps the stereo layout but has no level to show, so the meter is masked and its
    // text rests at the floor of -40.0 dB.
    panel->getChain()->set ("output", 17);
    flush();
    EXPECT_TRUE (shown (*panel, "stereoOutputContainer"));
    EXPECT_TRUE (shown (*panel, "stereoMeterDisabledMask"));
    EXPECT_EQ (levelText (*panel, "stereoMeterValue"), "-40.0 dB");
    for (const char* id : { "stereoParameter2ViewController", "stereoParameter3ViewController" })
    {
        // Each button's mask is looked up within its own controller, not in the panel.
        auto child = panel->findChild (id);
        ASSERT_NE (child, nullptr) << id;
        EXPECT_TRUE (shown (*child, "disabledMask")) << id;
    }
}

TEST_F (OutputPanelTest, MuteAndSoloTakeTheirColoursAndTheLevelNeverReadsBelowSilence)
{
    auto panel = openOutputPanel (0);
    ASSERT_NE (panel, nullptr);
    // Each pair joins a control's id with the palette index of its expected accent colour.
    for (const auto& [id, palette] : { std::pair { "stereoParameter2ViewController", 23 }, std::pair { "stereoParameter3ViewController", 19 } })
    {
        auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (panel->findChild (id));
        ASSERT_NE (control, nullptr) << id;
        EXPECT_EQ (control->getAccentColour(), velmo::malvor::common::layout::paletteColour (palette)) << id;
    }

    // The two levels go to the first and second meter, and the text is what the label should then
    // read.
    struct Case
    {
        double left, right;
        const char* text;
    };
    auto meter = mainModel().getSubModel ("meter");
    // The louder level is taken first and then held at -40 or above. For -55 and -70 the louder is
    // -55, which reads -40.0; for -41 and -39.5 it is -39.5, which stays as it is; -80 and -40
    // land exactly on the floor. Both meters are written in every round, so no level carries over
    // from the one before.
    for (const auto& c : { Case { -55.0, -70.0, "-40.0 dB" }, Case { -41.0, -39.5, "-39.5 dB" }, Case { -80.0, -40.0, "-40.0 dB" } })
    {
        meter->set ("gridXlr1", c.left);
        meter->set ("gridXlr2", c.right);
        flush();
        EXPECT_EQ (levelText (*panel, "stereoMeterValue"), c.text) << c.left << " " << c.right;
    }
}

TEST_F (OutputPanelTest, APathWithoutOutputShowsTheRearPanel)
{
    // The second path has no output, so the rear panel takes the place of both meter layouts and
    // neither container may show.
    auto panel = openOutputPanel (1);
    ASSERT_NE (panel, nullptr);
    EXPECT_NE (panel->findChild ("portsPanelViewController"), nullptr);
    EXPECT_FALSE (shown (*panel, "stereoOutputContainer"));
    EXPECT_FALSE (shown (*panel, "monoOutputContainer"));
}
} // namespace
} // namespace malvor::test
