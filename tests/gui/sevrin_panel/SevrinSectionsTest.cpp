// The Sevrin panel's three-band graph, its distortion section and its six-band EQ section in the
// program over the simulated unit: what the nodes write, which band is selected and greyed out,
// the knobs and faders the sections make, and their masks.
#include "SevrinPanelProgram.h"

#include "gui/ir_loader_panels/IrLoaderPanelsProgram.h"
#include "app/ui/panels/SevrinEqGraphViewController.h"
#include "app/ui/panels/SevrinFilterPanelViewController.h"
#include "app/ui/panels/SevrinParametricEqViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/SliderViewController.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/GraphicalEQ.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/NodeComponent.h"

using namespace malvor::test;

namespace
{
using Graph = velmo::malvor::common::SevrinEqGraphViewController;
using Filter = velmo::malvor::common::SevrinFilterPanelViewController;
using SixBand = velmo::malvor::common::SevrinParametricEqViewController;

struct SevrinSections : SevrinPanelProgram
{
    template <typename T>
    std::shared_ptr<T> childOf (Sevrin& shown, const char* id)
    {
        std::shared_ptr<T> found;
        stepUntil ([&] {
            found = std::dynamic_pointer_cast<T> (shown.findChild (juce::Identifier (id)));
            return found != nullptr && found->isViewAttached();
        },
                   clock.now - start + 3000.0);
        return found;
    }

    /** Whether the switch or label wears the selected band's style (its light blue). */
    static bool lit (velmo::mvc::ViewController& shown, const char* id)
    {
        auto node = std::dynamic_pointer_cast<velmo::layout::NodeComponent> (shown.getComponent (id));
        EXPECT_NE (node, nullptr) << id;
        auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
        const bool label = juce::String (id).endsWith ("Label");
        return style != nullptr && style->getColour (label ? "normalTextColour" : "normalBackgroundColour") == juce::Colour (0xff87daff);
    }
};
} // namespace

TEST_F (SevrinSections, TheGraphsNodesWriteTheirBandsHeldInRangeAndADoubleClickSwitchesABandOff)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    auto graph = childOf<Graph> (*shown, Sevrin::graphChildId);
    ASSERT_NE (graph, nullptr);

    // The axes: 10 Hz to 10 kHz logarithmic, -60 to 10 dB, one line at -24 dB.
    const auto& mapping = part<velmo::layout::Graph> (*graph, "analyserGraph")->getAxisMapping();
    EXPECT_EQ (mapping.x.scale, velmo::layout::Graph::logarithmic);
    EXPECT_FLOAT_EQ (mapping.x.min, 10.0f);
    EXPECT_FLOAT_EQ (mapping.x.max, 10000.0f);
    EXPECT_EQ (mapping.y.scale, velmo::layout::Graph::linear);
    EXPECT_FLOAT_EQ (mapping.y.min, -60.0f);
    EXPECT_FLOAT_EQ (mapping.y.max, 10.0f);
    EXPECT_EQ (mapping.y.values, std::vector<float> { -24.0f });

    auto eq = part<velmo::layout::GraphicalEQ> (*graph, "GraphicalEQ");
    ASSERT_NE (eq, nullptr);
    const auto drag = [&] (const char* node, int id, float x, float y, const char* action) {
        auto* n = eq->findNode (id);
        EXPECT_NE (n, nullptr) << node;
        if (n != nullptr)
            n->setValues (x, y);
        return sentBy ([&] { act (*graph, action, node); }, id == 1 ? 1 : 2);
    };
    // The mid node moves up and down only: sideways changes nothing it writes.
    // (The unit takes values normalised to the parameter's range: 6 dB of -12 to 12 is 0.75.)
    EXPECT_EQ (drag ("midFilterNode", 1, 3000.0f, 6.0f, "setMid"), "4=0.75");
    EXPECT_TRUE (sevrinHoldsSoon (4, 6.0));
    EXPECT_FLOAT_EQ (eq->findNode (1)->xRange.first, 400.0f);
    EXPECT_TRUE (eq->findNode (1)->fixedX);
    // Past the ends of the low band's ranges: the ends are written.
    EXPECT_EQ (drag ("lowFilterNode", 0, 5000.0f, -30.0f, "setLowPass"), "0=1 2=0");
    EXPECT_TRUE (sevrinHoldsSoon (0, 2000.0));
    // The node stands where the unit's values put it, and the low curve passes -6.02 dB below its level at its cutoff.
    const auto& curves = graph->getCurves();
    const auto& low = curves.getBandLevels (0);
    ASSERT_EQ (low.size(), 300u);
    const auto at2000 = std::lower_bound (curves.getFrequencies().begin(), curves.getFrequencies().end(), 1995.0f) - curves.getFrequencies().begin();
    EXPECT_NEAR (low[(size_t) at2000], -12.0f - 6.02f, 0.1f);

    // A node's press selects its band.
    act (*graph, "setBandSelected", "highFilterNode");
    EXPECT_EQ (gridText ("selectedSevrinEqBand"), "2");
    EXPECT_TRUE (eq->findNode (2)->isSelected());
    EXPECT_FALSE (eq->findNode (0)->isSelected());

    // A double click on H switches the high band off: its node and curve go, the sum loses it.
    const auto withHigh = curves.getResultantLevels();
    EXPECT_EQ (sentBy ([&] { act (*graph, "eqNodeClicked", "highFilterNode"); }), "36=0");
    EXPECT_TRUE (sevrinHoldsSoon (36, 0.0));
    EXPECT_FALSE (eq->findNode (2)->isVisible());
    EXPECT_FALSE (visible (*graph, "highPassCurve"));
    EXPECT_NE (curves.getResultantLevels(), withHigh);
    // All three off: the sum lies at -100 dB.
    reportSevrinSwitch (34, false);
    reportSevrinSwitch (35, false);
    for (const float level : curves.getResultantLevels())
        ASSERT_FLOAT_EQ (level, -100.0f);

    // The distortion switch masks the graph only.
    EXPECT_FALSE (visible (*graph, "disabledMask"));
    reportSevrinSwitch (39, false);
    EXPECT_TRUE (visible (*graph, "disabledMask"));
    reportSevrinSwitch (39, true);
    EXPECT_FALSE (visible (*graph, "disabledMask"));
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (SevrinSections, TheDistortionSectionShowsItsBandsSelectsTheTouchedOneAndGreysOutWhatIsOff)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    pressSection (*shown, 0);
    auto filter = childOf<Filter> (*shown, Sevrin::filterChildId);
    ASSERT_NE (filter, nullptr);
    settle (100.0);

    // Slots 0 to 8 show parameters 0, 1, 3, 5, 6, 41, 2, 4, 7; slot 9 none.
    const unsigned long shownParameters[] = { 0, 1, 3, 5, 6, 41, 2, 4, 7 };
    for (int n = 0; n < 9; ++n)
    {
        auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (
            filter->findChild (juce::Identifier ("parameter" + juce::String (n) + "ViewController")));
        ASSERT_NE (control, nullptr) << n;
        EXPECT_EQ (control->getParameterIndex(), shownParameters[n]) << n;
        EXPECT_TRUE (visible (*filter, "parameter" + juce::String (n))) << n;
    }
    EXPECT_EQ (filter->findChild ("parameter9ViewController"), nullptr);
    EXPECT_FALSE (visible (*filter, "parameter9"));

    const auto knobColour = [&] (int n) {
        auto knob = std::dynamic_pointer_cast<velmo::malvor::common::KnobViewController> (
            filter->findChild (juce::Identifier ("parameter" + juce::String (n) + "ViewController")));
        auto widget = knob != nullptr ? knob->getComponent (velmo::malvor::common::KnobViewController::knobId) : nullptr;
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (widget.get());
        return node != nullptr && node->getComponentStyle() != nullptr ? node->getComponentStyle()->getColour ("trackColour").toString()
                                                                      : juce::String ("(none)");
    };
    const auto masks = [&] {
        juce::String text;
        for (const char* id : { "lowParametersDisabledMask", "midParametersDisabledMask", "highParametersDisabledMask", "switchContainerDisabledMask" })
            text << (visible (*filter, id) ? "1" : "0");
        return text;
    };
    EXPECT_EQ (masks(), "0000");
    EXPECT_TRUE (lit (*filter, "lowSwitch"));
    EXPECT_TRUE (lit (*filter, "lowLabel"));
    EXPECT_EQ (knobColour (0), "ff87daff");

    // Pressing the mid switch so that it shows "on" switches the mid band off and selects it.
    part<juce::Button> (*filter, "midSwitch")->setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (sentBy ([&] { act (*filter, "filterSwitchToggled", "midSwitch"); }), "35=0");
    EXPECT_TRUE (sevrinHoldsSoon (35, 0.0));
    EXPECT_EQ (masks(), "0100");
    EXPECT_EQ (gridText ("selectedSevrinEqBand"), "1");
    EXPECT_TRUE (lit (*filter, "midSwitch"));
    EXPECT_TRUE (lit (*filter, "midLabel"));
    EXPECT_FALSE (lit (*filter, "lowSwitch"));
    EXPECT_FALSE (lit (*filter, "lowLabel"));
    EXPECT_EQ (knobColour (7), "ff87daff"); // parameter 4, the mid level
    EXPECT_NE (knobColour (0), "ff87daff");
    // The graph follows the selection.
    if (auto graph = childOf<Graph> (*shown, Sevrin::graphChildId))
    {
        EXPECT_TRUE (part<velmo::layout::GraphicalEQ> (*graph, "GraphicalEQ")->findNode (1)->isSelected());
    }

    // The unit's change of a high band parameter selects the high band; parameter 41 selects none.
    unit->send (family.reportParameter ((std::uint32_t) sevrinSlot.first, (std::uint32_t) sevrinSlot.second, 5u, std::vector<float> (8, 0.9f)));
    stepUntil ([&] { return gridText ("selectedSevrinEqBand") == "2"; }, clock.now - start + 2000.0);
    EXPECT_EQ (gridText ("selectedSevrinEqBand"), "2");
    unit->send (family.reportParameter ((std::uint32_t) sevrinSlot.first, (std::uint32_t) sevrinSlot.second, 41u, std::vector<float> (8, 0.0f)));
    EXPECT_TRUE (sevrinHoldsSoon (41, 0.0));
    EXPECT_EQ (gridText ("selectedSevrinEqBand"), "2");

    // The section switch off greys out the switches and every band; a band switch then keeps its band grey.
    reportSevrinSwitch (39, false);
    EXPECT_EQ (masks(), "1111");
    reportSevrinSwitch (35, true);
    EXPECT_EQ (masks(), "1111");
    reportSevrinSwitch (39, true);
    EXPECT_EQ (masks(), "0000");
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (SevrinSections, TheEqSectionPlacesSixFadersResetsThemAndGreysOutWhileOffOrBypassed)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    pressSection (*shown, 2);
    auto eq = childOf<SixBand> (*shown, Sevrin::eqChildId);
    ASSERT_NE (eq, nullptr);
    settle (100.0);

    const int xs[] = { 91, 199, 307, 415, 523, 631 };
    for (int i = 0; i < 6; ++i)
    {
        auto control = std::dynamic_pointer_cast<velmo::malvor::common::SliderViewController> (
            eq->findChild (juce::Identifier ("parameter" + juce::String (i) + "ViewController")));
        ASSERT_NE (control, nullptr) << i;
        EXPECT_EQ (control->getParameterIndex(), (unsigned long) (8 + i)) << i;
        EXPECT_EQ (part (*eq, "parameter" + juce::String (i))->getBounds().getX(), xs[i]) << i;
    }
    for (const char* id : { "loshelf", "hishelf", "resetButton" })
        EXPECT_TRUE (visible (*eq, id)) << id;

    // RESET puts the six bands back at their defaults and leaves the rest of the block alone.
    for (unsigned i = 8; i <= 13; ++i)
        unit->send (family.reportParameter ((std::uint32_t) sevrinSlot.first, (std::uint32_t) sevrinSlot.second, i, std::vector<float> (8, 1.0f)));
    ASSERT_TRUE (sevrinHoldsSoon (13, 12.0));
    EXPECT_EQ (sentBy ([&] { act (*eq, "resetBands", "resetButton"); }, 6), "8=0.5 9=0.5 10=0.5 11=0.5 12=0.5 13=0.5");
    EXPECT_TRUE (sevrinHoldsSoon (8, 0.0));

    // The EQ switch off, or the block bypassed, greys the bands out.
    EXPECT_FALSE (visible (*eq, "disabledMask"));
    reportSevrinSwitch (37, false);
    EXPECT_TRUE (visible (*eq, "disabledMask"));
    reportSevrinSwitch (37, true);
    EXPECT_FALSE (visible (*eq, "disabledMask"));
    grid()->toggleModelBypass (sevrinSlot);
    stepUntil ([&] { return visible (*eq, "disabledMask"); }, clock.now - start + 2000.0);
    EXPECT_TRUE (visible (*eq, "disabledMask"));
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}
