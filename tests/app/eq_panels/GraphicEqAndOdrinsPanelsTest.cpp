// The graphic EQ panel and the Odrins amplifier's faders under the grid over the simulated unit:
// the mod switch's labels, model 4002's layout without the filter curve, with and without its
// switch, "OFF" filters, RESET's default preset, and the Odrins curve, thumbs and labels.
#include "app/eq_panels/EqPanelsFixture.h"

#include "app/ui/panels/GraphicEqPanelViewController.h"
#include "app/ui/panels/OdrinsAmpPanelViewController.h"
#include "app/ui/panels/parameters/SliderViewController.h"
#include "support/ModelDocuments.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

using namespace malvor::test;
using velmo::malvor::common::GraphicEqPanelViewController;
using velmo::malvor::common::OdrinsAmpPanelViewController;
using velmo::malvor::common::SliderViewController;
using Graph = velmo::malvor::common::layout::EqGraph;

namespace
{
// Runs the graphic EQ and Odrins panels against a simulated unit: a test opens the panel of a
// slot, reports normalised parameter values as the unit would or presses a component, then checks
// labels, places, curves and the messages sent back. The graphic EQ tests share the helpers of
// this struct, and a derived one changes the catalogue text to get a model without its switch. The
// Odrins tests first turn to the second page, since its faders have controllers just while that
// page is shown. Checks on sent messages need a mark taken before the action, so that earlier
// traffic doesn't count.
struct GraphicEqPanel : EqPanelsFixture
{
    using Panel = GraphicEqPanelViewController;

    /** The name labels of the nine faders, left to right. */
    static juce::StringArray faderLabels (Panel& panel)
    {
        // A missing fader or label becomes "(none)", so the array has nine entries in every case
        // and a failed comparison shows which fader is at fault. The count runs from 1 to 9
        // because parameters 0 and 10 are the filter knobs.
        juce::StringArray labels;
        for (int k = 1; k <= 9; ++k)
        {
            auto fader = panel.findChild (juce::Identifier ("parameter" + juce::String (k) + "ViewController"));
            auto* label = fader != nullptr ? partOf<velmo::layout::TextLabel> (*fader, "name") : nullptr;
            labels.add (label != nullptr ? label->getText() : "(none)");
        }
        return labels;
    }

    /** Where the panel of a slot puts its filter knobs, faders, divider and switch. */
    struct Layout
    {
        velmo::IndexPath slot;
        bool filterCurve;
        // Each number is the one coordinate checked for its part: the y of parameter10 and
        // parameter11, the x of parameter0, graphContainer and verticalLine.
        int lowPassY, highPassX, graphX, lineX, switchY;
        bool twelfthShown;
    };

    // A fatal assertion in here ends this helper and not the test that called it, so a caller that
    // needs a panel afterwards opens and checks its own.
    void expectLayouts (std::initializer_list<Layout> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.filterCurve);
            auto panel = showPanel<Panel> (c.slot);
            ASSERT_NE (panel, nullptr);
            // Without the filter curve the panel has no filter calculator at all, yet its
            // hpfLpfGraph component still exists and holds an empty curve. The eqGraph has a curve
            // in both cases.
            EXPECT_EQ (panel->getFilterCalculator() != nullptr, c.filterCurve);
            auto* filters = partOf<Graph> (*panel, "hpfLpfGraph");
            ASSERT_NE (filters, nullptr);
            EXPECT_EQ (filters->getCurve().isEmpty(), ! c.filterCurve);
            EXPECT_FALSE (partOf<Graph> (*panel, "eqGraph")->getCurve().isEmpty());
            EXPECT_EQ (partOf<juce::Component> (*panel, "parameter10")->getY(), c.lowPassY);
            EXPECT_EQ (partOf<juce::Component> (*panel, "parameter0")->getX(), c.highPassX);
            EXPECT_EQ (partOf<juce::Component> (*panel, "graphContainer")->getX(), c.graphX);
            EXPECT_EQ (partOf<juce::Component> (*panel, "verticalLine")->getX(), c.lineX);
            EXPECT_EQ (partOf<juce::Component> (*panel, "parameter11")->getY(), c.switchY);
            EXPECT_EQ (partOf<juce::Component> (*panel, "parameter12")->isVisible(), c.twelfthShown);
            // The faders are sliders of their band gains, the rest knobs and the switch.
            EXPECT_NE (std::dynamic_pointer_cast<SliderViewController> (panel->findChild ("parameter5ViewController")), nullptr);
            EXPECT_EQ (std::dynamic_pointer_cast<SliderViewController> (panel->findChild ("parameter10ViewController")), nullptr);
        }
    }

    /** The component of the panel's view that fired an action of the switch's parameter. */
    static juce::Component* switchPart (Panel& panel, const char* id)
    {
        auto control = panel.findChild ("parameter11ViewController");
        return control != nullptr ? partOf<juce::Component> (*control, id) : nullptr;
    }
};

/** The catalogue's 4002 hides its switch (the 4007 keeps its own). */
struct GraphicEqPanelWithoutSwitch : GraphicEqPanel
{
    juce::String unitCatalogue() const override
    {
        // Just the first match in the text is changed, so the 4002's entry has to stand before the
        // 4007's in the catalogue. The search text must also match the entry's spelling exactly,
        // or the switch stays visible.
        return GraphicEqPanel::unitCatalogue().replaceFirstOccurrenceOf ("<Parameter name=\"MOD\"", "<Parameter name=\"MOD\" hidden=\"true\"");
    }
};

TEST_F (GraphicEqPanel, Model4007sSwitchPicksTheFadersLabelsAndTheCurveKeepsItsBands)
{
    const juce::StringArray switchedOn { "75Hz", "150Hz", "250Hz", "400Hz", "800Hz", "1.5kHz", "4.5kHz", "8kHz", "12kHz" };
    const juce::StringArray switchedOff { "65Hz", "125Hz", "250Hz", "500Hz", "1kHz", "2kHz", "4kHz", "8kHz", "16kHz" };
    ASSERT_TRUE (openEqScreen());
    // The switch is reported on before the panel is made, so the first label check covers the
    // value a new panel reads, and the steps further down cover later changes.
    ASSERT_TRUE (report (modSwitchSlot, 11, 1.0f));
    auto panel = showPanel<Panel> (modSwitchSlot);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (shownPanel(), "graphicEqPanelViewController");
    EXPECT_EQ (faderLabels (*panel), switchedOn);
    // The count is exact: a panel that logged the value twice while being made would fail here.
    EXPECT_EQ (log.count ("brenn mod switch value = 1"), 1);
    EXPECT_TRUE (log.lineWithMessage ("brenn mod switch value = 1").contains ("INFO"));

    // "Off" under the switch, then the switch itself: the labels follow, the bands stay put.
    struct Step
    {
        const char* part;
        const char* action;
        // A reference is enough, as both label arrays outlive the loop.
        const juce::StringArray& labels;
    };
    // The order matters: the switch starts on, so the off action comes first and the toggle then
    // brings it back on. With the toggle first, the labels would be the switched off ones where
    // the switched on ones are expected.
    for (const Step& step : { Step { "valueOff", "setParameterValueOff", switchedOff }, Step { "switch", "toggleParameterValue", switchedOn } })
    {
        SCOPED_TRACE (step.action);
        auto* source = switchPart (*panel, step.part);
        ASSERT_NE (source, nullptr);
        ASSERT_TRUE (panel->performAction (step.action, { source, {} }));
        EXPECT_EQ (faderLabels (*panel), step.labels);
        // The labels are text alone: the first fader reads "75Hz" or "65Hz" by the switch, while
        // band 0 keeps the frequency in Panel::bandFrequencies. The outer bands are shelves in
        // both positions.
        const auto* bands = panel->getBandCalculator();
        ASSERT_NE (bands, nullptr);
        ASSERT_EQ (bands->getNumBands(), 9u);
        for (size_t b = 0; b < 9; ++b)
            EXPECT_FLOAT_EQ (bands->getBand (b).filter.frequency, Panel::bandFrequencies[b]);
        EXPECT_EQ (bands->getBand (0).filter.type, velmo::malvor::common::eqFilterTypes::lowShelf);
        EXPECT_EQ (bands->getBand (8).filter.type, velmo::malvor::common::eqFilterTypes::highShelf);
    }
}

// Against the 4007's places, the 4002's high pass knob goes from x 596 to 690 and its low pass
// knob from y 0 down to 107, which puts one below the other. The switch moves up from y 107 to 53.
TEST_F (GraphicEqPanel, Model4002DrawsNoFilterCurveAndPutsItsKnobsInOneColumnBesideItsSwitch)
{
    // The 4002 of this catalogue has its switch: its column lies between the faders and the
    // knobs, the switch in its middle. The 4007 keeps the layout's places.
    expectLayouts ({ { plainGraphicSlot, false, 107, 690, 0, 596, 53, false }, { modSwitchSlot, true, 0, 596, 0, 596, 107, true } });
}

TEST_F (GraphicEqPanelWithoutSwitch, Model4002WithoutItsSwitchCentresItsFadersInTheRoomTheKnobsLeave)
{
    // With the switch gone, the faders start at x 47, which is half of the 94 pixels between 596
    // and 690, and the line moves right from 596 to 685. The hidden switch's component keeps its y
    // of 107, as nothing places it anew.
    expectLayouts ({ { plainGraphicSlot, false, 107, 690, 47, 685, 107, false } });
    auto panel = showPanel<Panel> (plainGraphicSlot);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->findChild ("parameter11ViewController"), nullptr) << "the hidden switch has no control";
}

TEST_F (GraphicEqPanel, AFilterKnobAtOffDropsItsFilterFromTheCurveAndAFaderMovesOnlyItsBand)
{
    auto panel = showPanel<Panel> (modSwitchSlot);
    ASSERT_NE (panel, nullptr);
    const auto* filters = panel->getFilterCalculator();
    ASSERT_NE (filters, nullptr);
    auto* curve = partOf<Graph> (*panel, "hpfLpfGraph");
    const struct
    {
        // Parameter 0 drives filter 0 and is off at its bottom end; parameter 10 drives filter 1
        // and is off at its top end. Halfway, parameter 0 gives 20 + 0.5 * 1980 = 1010 Hz. An off
        // filter still carries its frequency and is merely not enabled.
        int parameter;
        float normalised;
        size_t filter;
        bool on;
        float frequency;
    } cases[] {
        { 0, 0.0f, 0, false, 20.0f }, { 0, 0.5f, 0, true, 1010.0f }, { 10, 1.0f, 1, false, 20000.0f }, { 10, 0.0f, 1, true, 1000.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameter) + " at " + juce::String (c.normalised));
        // Every case has to change the curve, so each must differ from the state the case before
        // it left. Two cases in a row with the same result would fail the last check of the loop.
        const auto before = curve->getCurve().toString();
        ASSERT_TRUE (report (modSwitchSlot, c.parameter, c.normalised));
        EXPECT_EQ (filters->getBand (c.filter).enabled, c.on);
        EXPECT_NEAR (filters->getBand (c.filter).filter.frequency, c.frequency, 0.01f);
        EXPECT_NE (curve->getCurve().toString(), before) << "the curve is drawn again";
    }

    // Band 4's fader: that band's gain, and no other.
    ASSERT_TRUE (report (modSwitchSlot, 4, 1.0f));
    // Parameter numbers start at 1 for the faders and band indices at 0, so parameter 4 is band 3
    // here. Gains are linear factors: the fader's top of 12 dB is 10^(12 / 20), about 3.98, and
    // the untouched bands at 0 dB are 1.
    const auto* bands = panel->getBandCalculator();
    for (size_t b = 0; b < 9; ++b)
        EXPECT_FLOAT_EQ (bands->getBand (b).filter.gain, b == 3 ? std::pow (10.0f, 12.0f / 20.0f) : 1.0f) << b;
}

TEST_F (GraphicEqPanel, ResetLoadsTheBlocksDefaultModelPresetIntoTheSlot)
{
    auto panel = showPanel<Panel> (modSwitchSlot);
    ASSERT_NE (panel, nullptr);
    // The default preset joins the repository after the panel was made, so the panel can't have
    // picked it up at that time.
    auto preset = ModelDocuments::factory().createModel ("modelRepoModelPreset.xml");
    preset->set ("value", "f-Flat");
    preset->set ("name", "Flat");
    preset->set ("isDefault", true);
    preset->set ("hash", 4007);
    std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (repositoryModel (4007)->getSubModel ("factoryPresets"))->addListItem (preset, nullptr);

    const auto since = gridMark();
    auto* reset = partOf<juce::Component> (*panel, "resetButton");
    ASSERT_NE (reset, nullptr);
    press (*reset, reset->getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (gridArrived (since, 1));
    const auto loaded = gridSince (since).back();
    EXPECT_EQ (loaded.model_preset_to_load().value(), "f-Flat");
    // The message names its target through the preset it carries: the chain's row and the model's
    // column must be those of the slot, or the preset would load elsewhere.
    EXPECT_EQ ((int) loaded.preset().chains (0).row(), (int) modSwitchSlot.first);
    EXPECT_EQ ((int) loaded.preset().chains (0).models (0).column(), (int) modSwitchSlot.second);
    // Here RESET leaves the values to the preset, so no single parameter may be sent as well.
    EXPECT_TRUE (sentParameters (since).empty()) << "no parameter defaults";
}

//==============================================================================
struct OdrinsPanel : EqPanelsFixture
{
    using Panel = OdrinsAmpPanelViewController;

    /** The second page, as a press of its page button shows it. */
    std::shared_ptr<Panel> openFaders()
    {
        // Null means that the panel, its button or the faders are missing. The controller of
        // parameter10 serves as proof that the page has turned, because page 1 doesn't have it.
        auto panel = showPanel<Panel> (odrinsSlot);
        if (panel == nullptr)
            return nullptr;
        auto* button = partOf<juce::Component> (*panel, "section1Button");
        if (button == nullptr)
            return nullptr;
        press (*button, button->getLocalBounds().getCentre().toFloat());
        return panel->findChild ("parameter10ViewController") != nullptr ? panel : nullptr;
    }
};

TEST_F (OdrinsPanel, TheCurveJoinsTheFadersOverTheGraphsHeight)
{
    auto panel = openFaders();
    ASSERT_NE (panel, nullptr);
    auto* graph = partOf<Graph> (*panel, OdrinsAmpPanelViewController::eqGraphId);
    ASSERT_NE (graph, nullptr);
    // The points expected below are worked out for this height, so another height has to stop the
    // test here.
    ASSERT_EQ (graph->getHeight(), 133);
    EXPECT_TRUE (partOf<juce::Component> (*panel, "fadersView")->isVisible());
    EXPECT_FALSE (partOf<juce::Component> (*panel, "horizontalLine1")->isVisible());

    // All five faders go to the bottom, which is y 133, the graph's full height. The points then
    // lie at x 32, 212, 392, 572 and 752, 180 pixels apart.
    for (int band = 10; band < 15; ++band)
        ASSERT_TRUE (report (odrinsSlot, band, 0.0f));
    auto points = panel->getResponseData (*graph);
    ASSERT_EQ (points.size(), 5u);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ (points[i], juce::Point<float> (32.0f + 180.0f * (float) i, 133.0f)) << i;

    // Parameter 12 is the third fader, thus point 2: x is 32 + 2 * 180 = 392, and the fader's top
    // is y 0.
    ASSERT_TRUE (report (odrinsSlot, 12, 1.0f));
    points = panel->getResponseData (*graph);
    EXPECT_EQ (points[2], juce::Point<float> (392.0f, 0.0f));
    EXPECT_EQ (graph->getCurve().getBounds().getY(), 0.0f) << "the curve is drawn again";

    // The thumbs read "1" to "5"; page 1 takes them away again and shows its views but the
    // parameter of kind 15.
    for (int i = 0; i < 5; ++i)
    {
        // The thumbs count from 1 while the parameters start at 10, so parameter 12 reads "3".
        auto fader = panel->findChild (juce::Identifier ("parameter" + juce::String (10 + i) + "ViewController"));
        ASSERT_NE (fader, nullptr);
        EXPECT_EQ (partOf<velmo::layout::Slider> (*fader, "slider")->thumbText, juce::String (i + 1));
    }
    auto* first = partOf<juce::Component> (*panel, "section0Button");
    press (*first, first->getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (panel->findChild ("parameter10ViewController"), nullptr);
    EXPECT_NE (panel->findChild ("parameter3ViewController"), nullptr);
    EXPECT_EQ (panel->findChild ("parameter4ViewController"), nullptr) << "kind 15";
    EXPECT_FALSE (partOf<juce::Component> (*panel, "fadersView")->isVisible());
}

TEST_F (OdrinsPanel, TheFaderLabelsSitLowerWhenThePanelIsMadeInAssignmentMode)
{
    for (const bool assigning : { false, true })
    {
        SCOPED_TRACE (assigning);
        ASSERT_TRUE (openEqScreen());
        // The mode has to be set before the faders are opened, since the labels' place is that of
        // a panel made in this mode: y 187 outside assignment mode and 197 in it.
        gridController->setExpAssignmentSelected (assigning);
        auto panel = openFaders();
        ASSERT_NE (panel, nullptr);
        for (int i = 0; i < 5; ++i)
        {
            auto fader = panel->findChild (juce::Identifier ("parameter" + juce::String (10 + i) + "ViewController"));
            ASSERT_NE (fader, nullptr);
            EXPECT_EQ (partOf<juce::Component> (*fader, "name")->getY(), assigning ? 197 : 187) << i;
        }
        // The grid makes the slot's panel again when the mode changes.
    }
}
} // namespace
