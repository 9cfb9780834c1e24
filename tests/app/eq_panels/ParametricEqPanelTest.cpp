// The parametric EQ panel under the grid over the simulated unit: its bands, strip and output
// knob per model, the type menu, drags, the wheel, double clicks, RESET, the pedal box of
// assignment mode, and a block shorter than its bands.
#include "app/eq_panels/EqPanelsFixture.h"

#include "app/modelRepo/Parameter.h"
#include "app/ui/panels/ParametricEqBandViewController.h"
#include "app/ui/panels/ParametricEqPanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/ParametricEqBandTypeViewController.h"
#include "support/MenuAnswer.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

using namespace malvor::test;
using velmo::malvor::common::ParametricEqBandTypeViewController;
using velmo::malvor::common::ParametricEqBandViewController;
using velmo::malvor::common::ParametricEqPanelViewController;
using Response = velmo::malvor::common::layout::EqResponse;

namespace
{
// Plays both sides of the parametric EQ panel: tests report values as the unit, press, drag or
// turn the wheel on the graph as the user, and compare the panel's state with the parameters sent.
// Each band owns five parameters in the order gain, frequency, Q, type and on switch, so band b
// (from 0) starts at 5 * b, and the output follows the last band. Titles count bands from 1.
// Checks of sent messages take a mark, act, wait for the messages to arrive and then read what
// came after the mark. The strip below the graph belongs to the selected band and is replaced when
// the selection changes, so helpers fetch it afresh at each call.
struct ParametricEqPanel : EqPanelsFixture
{
    using Panel = ParametricEqPanelViewController;

    std::shared_ptr<Panel> open (velmo::IndexPath slot = eightBandSlot) { return showPanel<Panel> (slot); }

    // Call this on a panel that has its view, because the graph is looked up there.
    static Response& graphOf (Panel& panel) { return *partOf<Response> (panel, Panel::eqResponseId); }

    /** The title the strip's child of that name shows. */
    static juce::String titleOf (Panel& panel, const char* child)
    {
        // "(none)" stands alike for a missing strip, control or label. The test of the short block
        // relies on this to show that a band has no controls.
        auto strip = panel.getBandController();
        auto control = strip != nullptr ? strip->findChild (child) : nullptr;
        auto* label = control != nullptr ? partOf<velmo::layout::TextLabel> (*control, "name") : nullptr;
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }

    // False also when there is no strip, so a check for a hidden part doesn't prove that a strip
    // exists.
    static bool stripShows (Panel& panel, const char* id)
    {
        auto strip = panel.getBandController();
        return strip != nullptr && shown (*strip, id);
    }

    /** Presses the type button of the strip as the user does, the menu answering with the item. */
    juce::StringArray chooseType (Panel& panel, int chosen)
    {
        // The answer has to exist before the press and live until its entries are read, as the
        // menu opens and is answered within the press. Item 0 stands for dismissing the menu.
        MenuAnswer answer (chosen);
        auto type = panel.getBandController()->findChild (ParametricEqBandViewController::typeControllerName);
        auto* button = partOf<velmo::layout::TextButton> (*type, ParametricEqBandTypeViewController::buttonId);
        if (button == nullptr)
        {
            ADD_FAILURE() << "no type button";
            return {};
        }
        press (*button, button->getLocalBounds().getCentre().toFloat());
        return answer.entries;
    }
};

TEST_F (ParametricEqPanel, EachModelShowsItsBandsItsOutputKnobAndTheSelectedBandsStrip)
{
    // The output's index is five times the number of bands: 5 * 8 = 40 and 5 * 3 = 15.
    const struct
    {
        velmo::IndexPath slot;
        int bands;
        unsigned long output;
        const char* lastQ;
    } cases[] { { eightBandSlot, 8, 40, "8: Q" }, { threeBandSlot, 3, 15, "3: Q" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bands);
        auto panel = open (c.slot);
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (shownPanel(), "parametricEqPanelViewController");
        auto& graph = graphOf (*panel);
        ASSERT_EQ ((int) graph.getBandStates().size(), c.bands);
        auto knob = std::dynamic_pointer_cast<velmo::malvor::common::KnobViewController> (panel->findChild (Panel::outputKnobName));
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (knob->getParameterIndex(), c.output);

        // No band has been pressed yet, so these titles show that a new panel starts with its
        // first band selected.
        EXPECT_EQ (titleOf (*panel, "gainViewController"), "1: GAIN");
        EXPECT_EQ (titleOf (*panel, "frequencyViewController"), "1: FREQUENCY");
        EXPECT_EQ (titleOf (*panel, ParametricEqBandViewController::typeControllerName), "1: TYPE");

        // A press on the last band's handle selects it: the strip is made again for that band.
        auto first = panel->getBandController();
        press (graph, handleOf (graph, c.bands - 1));
        EXPECT_EQ (panel->getSelectedEqBand(), c.bands - 1);
        EXPECT_NE (panel->getBandController(), first);
        EXPECT_EQ (titleOf (*panel, "qViewController"), c.lastQ);
        EXPECT_TRUE (graph.getBandStates().back().selected);
    }
}

TEST_F (ParametricEqPanel, TheTypeMenuOffersTheFiveTypesAndWritesTheChosenStep)
{
    auto panel = open();
    ASSERT_NE (panel, nullptr);
    const int typeIndex = 3; // band 1's type
    // The peak is set first so that the starting type is known: the menu text expected below
    // carries its star at "1 Peak".
    ASSERT_TRUE (report (eightBandSlot, typeIndex, 0.0f)); // a peak

    // Dismissed: nothing reaches the unit.
    auto since = gridMark();
    const auto entries = chooseType (*panel, 0);
    EXPECT_EQ (entries, juce::StringArray ({ "1 Peak *", "2 Hi pass", "3 Lo pass", "4 Hi shelf", "5 Lo shelf" }));
    EXPECT_TRUE (sentParameters (since).empty());

    // Item r writes step r - 1; "Hi pass" masks the gain and Q columns, their knobs show the
    // defaults, and the graph may no longer drag the band's gain.
    const struct
    {
        // The masks come on with item 2 and must go again with item 1. Item 2 stands there twice
        // because choosing the type already set still sends its step and must leave the masks in
        // place.
        int chosen;
        const char* label;
        bool masked;
    } cases[] { { 5, "Lo shelf", false }, { 2, "Hi pass", true }, { 2, "Hi pass", true }, { 1, "Peak", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        since = gridMark();
        chooseType (*panel, c.chosen);
        ASSERT_TRUE (gridArrived (since, 1));
        const auto sent = sentParameters (since);
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sent.front().first, typeIndex);
        // Five types span four intervals, so item 5 gives 4 / 4 = 1.0, item 2 gives 0.25 and item
        // 1 gives 0.
        EXPECT_FLOAT_EQ (sent.front().second, (float) (c.chosen - 1) / 4.0f);
        // The strip's text and masks are read after the panel has settled, because the arrival of
        // the message at the unit doesn't mean that the views have followed.
        ASSERT_TRUE (settle());
        auto type = panel->getBandController()->findChild (ParametricEqBandViewController::typeControllerName);
        EXPECT_EQ (partOf<velmo::layout::TextButton> (*type, "textButton")->getButtonText(), c.label);
        EXPECT_EQ (stripShows (*panel, "gainDisabledMask"), c.masked);
        EXPECT_EQ (stripShows (*panel, "qDisabledMask"), c.masked);
        EXPECT_FALSE (stripShows (*panel, "disabledMask"));
        EXPECT_EQ (panel->isBandGainAdjustable (0), ! c.masked);
        auto gain = panel->getBandController()->findChild ("gainViewController");
        auto* knob = partOf<velmo::layout::Knob> (*gain, "knob");
        ASSERT_NE (knob, nullptr);
        // The comparison works both ways: unmasked, the knob must show the band's own gain, so
        // that gain has to be something other than 3 dB in this test.
        EXPECT_EQ (knob->getValue() == 3.0, c.masked) << "the default gain of 3 dB while masked: " << knob->getValue();
    }
}

TEST_F (ParametricEqPanel, DragsWriteTheGridFrequencyAndTheGainOfEveryTypeAndAPointerPastTheGraphTakesItsEnd)
{
    auto panel = open();
    ASSERT_NE (panel, nullptr);
    const auto& calculator = panel->getCalculator();
    // At least two points are needed for the grid to have two ends, and the last index is taken as
    // the count minus 1, which would wrap around for a count of 0.
    ASSERT_GT (calculator.getNumPoints(), 1u);
    EXPECT_FLOAT_EQ (calculator.getFrequencyAt (0), 20.0f);
    EXPECT_FLOAT_EQ (calculator.getFrequencyAt (calculator.getNumPoints() - 1), 20000.0f);
    ASSERT_TRUE (report (eightBandSlot, 3, 0.25f)); // band 1 a high pass: its gain is still written

    const struct
    {
        // x and y are fractions of the graph, with y running downwards: 0 is 12 dB and 1 is -12
        // dB, so 0.75 gives 12 - 0.75 * 24 = -6 dB. Values outside 0 to 1 take the nearer end, as
        // -0.4 does with 20 Hz. A frequency of -1 is a marker for the grid's middle point.
        double x, y;
        double frequency, gain;
    } cases[] {
        { 0.0, 0.0, 20.0, 12.0 }, { 1.0, 1.0, 20000.0, -12.0 }, { -0.4, 0.5, 20.0, 0.0 }, { 1.7, -3.0, 20000.0, 12.0 }, { 0.5, 0.75, -1.0, -6.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        const auto since = gridMark();
        ASSERT_TRUE (panel->performAction ("setResponse", { nullptr, juce::Array<juce::var> { c.x, c.y } }));
        ASSERT_TRUE (gridArrived (since, 2));
        // What reaches the unit, as places in the ranges (20 Hz to 20 kHz, -12 to 12 dB).
        const auto sent = sentParameters (since);
        ASSERT_EQ (sent.size(), 2u);
        // One drag sends two parameters in a fixed order, the frequency (1) before the gain (0).
        EXPECT_EQ (sent[0].first, 1);
        EXPECT_EQ (sent[1].first, 0);
        // The panel writes the frequency of a grid point and not one computed from x, so the
        // middle is read from the calculator at index (n - 1) / 2.
        const double frequency = c.frequency > 0.0 ? c.frequency : (double) calculator.getFrequencyAt ((calculator.getNumPoints() - 1) / 2);
        // The place in the range is linear in Hz although it is a frequency: 1000 Hz would be 980
        // / 19980, about 0.049. For the gain, -6 dB is 6 / 24 = 0.25.
        EXPECT_NEAR (sent[0].second, (frequency - 20.0) / 19980.0, 1.0e-5);
        EXPECT_NEAR (sent[1].second, (c.gain + 12.0) / 24.0, 1.0e-5);
    }

    // The user's drag on the selected handle does the same, past the threshold of 6 pixels.
    auto& graph = graphOf (*panel);
    // Back to a peak, because the graph doesn't let the handle of a high pass change the gain, and
    // this drag goes through the graph instead of the panel's action.
    ASSERT_TRUE (report (eightBandSlot, 3, 0.0f));
    const auto from = handleOf (graph, 0);
    const auto since = gridMark();
    graph.mouseDown (mouse (graph, from, from));
    // The drag ends in the top left corner, which stands for the lowest frequency and the highest
    // gain.
    graph.mouseDrag (mouse (graph, { 0.0f, 0.0f }, from));
    graph.mouseUp (mouse (graph, { 0.0f, 0.0f }, from));
    ASSERT_TRUE (gridArrived (since, 2));
    const auto sent = sentParameters (since);
    // The gesture may send more than one pair, so the last two values count: the gain at the end
    // and the frequency just before it.
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (sent.back().first, 0);
    EXPECT_NEAR (sent.back().second, 1.0f, 1.0e-5) << "the top of the gain";
    EXPECT_NEAR (sent[sent.size() - 2].second, 0.0f, 1.0e-5) << "the lowest frequency";
}

TEST_F (ParametricEqPanel, AGridNotYetMeasuredTakesNoDrag)
{
    ASSERT_NE (open(), nullptr);
    // A panel made for the slot without its view: its graph has never reported a size.
    auto unmeasured = std::dynamic_pointer_cast<Panel> (
        velmo::mvc::ViewControllerFactory::getInstance()->create (manager, nullptr, "parametricEqPanelViewController", "parametricEqPanelView.xml", {}));
    ASSERT_NE (unmeasured, nullptr);
    // No size means no grid points, so there is no frequency that a drag could take.
    EXPECT_EQ (unmeasured->getCalculator().getNumPoints(), 0u);
    const auto since = gridMark();
    // The position itself is a valid one, the graph's middle; the empty grid is the reason why
    // nothing may be sent.
    unmeasured->moveSelectedBand (0.5, 0.5);
    EXPECT_TRUE (sentParameters (since).empty());
}

TEST_F (ParametricEqPanel, TheWheelTurnsTheQOfTheBandUnderThePointerByAtLeastOneStep)
{
    // The step of "steps" 100 is 1 / 99; fewer than two steps give none (no division by 0).
    const struct
    {
        const char* steps;
        // A turn adds delta to q, but no less than one step in its direction, and the result stays
        // within min and max. With 100 steps, 0.001 grows to 1 / 99 = 0.0101 and gives 1.0101,
        // while 0.5 is larger than a step and gives 1.5. The step isn't scaled by the range: 9.9 /
        // 99 would be 0.1 and give 1.1. With 1 or 0 steps, delta counts as it is.
        double q, delta, turned;
    } cases[] {
        { "100", 1.0, 0.001, 1.0101 }, { "100", 1.0, -0.001, 0.9899 }, { "100", 1.0, 0.5, 1.5 }, { "100", 9.999, 0.5, 10.0 },
        { "100", 0.1, -1.0, 0.1 },     { "1", 1.0, 0.001, 1.001 },      { "0", 1.0, -0.25, 0.75 },
    };
    auto panel = open();
    ASSERT_NE (panel, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.steps) + " " + juce::String (c.delta));
        auto q = createNode<velmo::malvor::modelRepo::Parameter> ("modelRepoParameter.xml");
        ASSERT_NE (q, nullptr);
        q->set ("min", 0.1);
        q->set ("max", 10.0);
        q->set ("steps", juce::String (c.steps).getIntValue());
        EXPECT_NEAR (Panel::wheelQ (*q, c.q, c.delta), c.turned, 1.0e-4);
    }

    // Over the graph: the band under the pointer, whichever is selected; none, nothing.
    ASSERT_TRUE (report (eightBandSlot, 2, 0.9f / 9.9f)); // band 1's Q at 1.0
    auto& graph = graphOf (*panel);
    // Selecting the third band makes the selected band and the one under the pointer differ, so a
    // wheel that turned the selected band's Q (parameter 12) would be noticed.
    press (graph, handleOf (graph, 2));
    // The graph learns from the move which band lies under the pointer, so the move has to come
    // before the wheel.
    graph.mouseMove (mouse (graph, handleOf (graph, 0), handleOf (graph, 0)));
    auto since = gridMark();
    graph.mouseWheelMove (mouse (graph, handleOf (graph, 0), handleOf (graph, 0)), juce::MouseWheelDetails { 0.0f, 0.001f, false, false, false });
    ASSERT_TRUE (gridArrived (since, 1));
    ASSERT_EQ (sentParameters (since).size(), 1u);
    EXPECT_EQ (sentParameters (since).front().first, 2);
    EXPECT_NEAR (valueOf (eightBandSlot, 2), 1.0101, 1.0e-4);

    graph.mouseMove (mouse (graph, { 1.0f, 1.0f }, { 1.0f, 1.0f }));
    ASSERT_EQ (graph.getBandUnderMouse(), Response::noBand);
    since = gridMark();
    // The third band is still selected, yet with no band under the pointer the action must not
    // fall back on it. The action itself still counts as handled.
    ASSERT_TRUE (panel->performAction ("setQ", { &graph, 0.5 }));
    EXPECT_TRUE (sentParameters (since).empty());
}

TEST_F (ParametricEqPanel, ADoubleClickTogglesTheBandAndAnOffBandMasksItsStrip)
{
    auto panel = open();
    ASSERT_NE (panel, nullptr);
    auto& graph = graphOf (*panel);
    // Band 2's on switch is 5 * 1 + 4 = 9. It has to start on, because the first double click is
    // expected to turn it off and the second to turn it on again.
    ASSERT_TRUE (report (eightBandSlot, 9, 1.0f)); // band 2 on
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on);
        const auto since = gridMark();
        doubleClick (graph, handleOf (graph, 1));
        ASSERT_TRUE (gridArrived (since, 1));
        ASSERT_TRUE (settle());
        // The double click also selects the band, which is why the strip checked below is that of
        // band 2.
        EXPECT_EQ (panel->getSelectedEqBand(), 1);
        EXPECT_EQ ((bool) valueOf (eightBandSlot, 9), on);
        EXPECT_EQ (panel->isBandOff (1), ! on);
        EXPECT_EQ (graph.getBandStates()[1].bypassed, ! on);
        EXPECT_EQ (stripShows (*panel, "disabledMask"), ! on);
        EXPECT_TRUE (stripShows (*panel, ParametricEqBandViewController::bandBypassButtonId)) << "the on switch stays over the mask";
    }
}

TEST_F (ParametricEqPanel, ResetWritesEveryBandDefaultAndLeavesTheOutput)
{
    auto panel = open (threeBandSlot);
    ASSERT_NE (panel, nullptr);
    // Both values are moved away from what RESET writes: the output to show that it stays, band
    // 2's gain to show that it returns to 3 dB.
    ASSERT_TRUE (report (threeBandSlot, 15, 1.0f)); // the output at 12 dB
    ASSERT_TRUE (report (threeBandSlot, 5, 0.0f));  // band 2's gain at -12 dB
    const auto since = gridMark();
    auto* reset = partOf<velmo::layout::TextButton> (*panel, "resetButton");
    ASSERT_NE (reset, nullptr);
    EXPECT_EQ (reset->getButtonText(), "RESET");
    press (*reset, reset->getLocalBounds().getCentre().toFloat());
    // Three bands of five parameters make 15 messages, so the type and the on switch are written
    // too, although the loop below reads back just gain, frequency and Q.
    ASSERT_TRUE (gridArrived (since, 15));
    ASSERT_TRUE (settle());
    for (int band = 0; band < 3; ++band)
    {
        SCOPED_TRACE (band);
        EXPECT_NEAR (valueOf (threeBandSlot, 5 * band), 3.0, 1.0e-4);
        EXPECT_NEAR (valueOf (threeBandSlot, 5 * band + 1), 1000.0, 0.01);
        EXPECT_NEAR (valueOf (threeBandSlot, 5 * band + 2), 0.7, 1.0e-4);
    }
    EXPECT_NEAR (valueOf (threeBandSlot, 15), 12.0, 1.0e-4);
    // The value check above would also pass if RESET wrote the output's current value again, so
    // the sent indices are checked as well.
    for (const auto& [index, normalised] : sentParameters (since))
        EXPECT_NE (index, 15);
}

TEST_F (ParametricEqPanel, InAssignmentModeTheBoxBesideTheSelectedHandleAssignsAndSwapsTheBandsPedal)
{
    ASSERT_TRUE (openEqScreen());
    gridController->setExpAssignmentSelected (true);
    auto panel = open();
    ASSERT_NE (panel, nullptr);
    auto& graph = graphOf (*panel);
    EXPECT_TRUE (graph.isExpressionAssignmentMode());
    EXPECT_FALSE (stripShows (*panel, ParametricEqBandViewController::bandBypassButtonId));

    // Band 1 far left, band 2 at the right edge: the box right of the handle, or left of it.
    ASSERT_TRUE (report (eightBandSlot, 1, 0.0f));
    // Parameters 1 and 6 are the frequencies of bands 1 and 2, set to the lowest and the highest
    // value to force the box to either side.
    ASSERT_TRUE (report (eightBandSlot, 6, 1.0f));
    auto* box = partOf<juce::Component> (*panel, Panel::bandBypassBoxId);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getWidth(), 65);
    EXPECT_EQ (box->getHeight(), 32);
    for (const int band : { 0, 1 })
    {
        SCOPED_TRACE (band);
        press (graph, handleOf (graph, band));
        ASSERT_EQ (panel->getSelectedEqBand(), band);
        EXPECT_TRUE (box->isVisible());
        const auto point = panel->getCalculator().getBandPoint ((size_t) band);
        const float px = graph.toDrawingPosition (point.x, (float) graph.getWidth());
        const float py = graph.toDrawingPosition (point.y, (float) graph.getHeight());
        // The gap to the handle is 20 pixels on both sides: on the left the box's width of 65
        // comes on top, which makes 85. The cast drops the fraction.
        EXPECT_EQ (box->getX(), (int) (band == 0 ? px + 20.0f : px - 85.0f));
        // The box is centred on the handle by half its height, 16, and then kept inside the graph,
        // so a handle at the top edge gives y 0 and not -16.
        EXPECT_EQ (box->getY(), (int) std::min ((float) graph.getHeight() - 32.0f, std::max (0.0f, py - 16.0f)));
    }

    // The box's button assigns pedal 1 to band 2's on switch (9); a press on the selected
    // handle swaps it to 2 and back.
    auto* button = partOf<juce::Button> (*panel, Panel::bandBypassButtonId);
    ASSERT_NE (button, nullptr);
    // The loop above ended with band 2 selected, so the box's button now acts on that band. Its
    // parameter is held here to watch the pedal number change.
    auto onSwitch = block ((int) eightBandSlot.first, (int) eightBandSlot.second)->getParameter (9);
    press (*button, button->getLocalBounds().getCentre().toFloat());
    // The assignment doesn't have to be there when the press returns, so the test waits for it.
    // The same goes for the swaps below.
    ASSERT_TRUE (until ([&] { return onSwitch->getExpression() == 1; }));
    EXPECT_TRUE (panel->isBandOnExpression (1));
    EXPECT_TRUE (button->getToggleState());
    // The pedal is 1 at this point, so the first press must give 2 and the second 1 again.
    for (const int pedal : { 2, 1 })
    {
        press (graph, handleOf (graph, 1));
        ASSERT_TRUE (until ([&] { return onSwitch->getExpression() == pedal; })) << pedal;
        EXPECT_EQ (panel->isBandOnExpression2 (1), pedal == 2);
    }
}

/** A catalogue whose 4001 lists twelve parameters: two whole bands and the third's gain and frequency. */
struct ShortParametricEq : ParametricEqPanel
{
    int threeBandParameters() const override { return 12; }
};

TEST_F (ShortParametricEq, AModelWithFewerParametersThanBandsReadsAndWritesNothingPastItsList)
{
    auto panel = open (threeBandSlot);
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->getParameterValues().size(), 12u) << "all but the repository's last two";
    // Band 2's on switch (9) lies within the twelve parameters and band 3's (14) does not. A band
    // without its switch counts as off, and the calculator leaves it out of the response.
    EXPECT_FALSE (panel->isBandOff (1));
    EXPECT_TRUE (panel->isBandOff (2));
    EXPECT_FALSE (panel->getCalculator().getBand (2).enabled);
    auto& graph = graphOf (*panel);
    // The graph still has a handle for each of the model's three bands, so the incomplete one can
    // be pressed.
    ASSERT_EQ (graph.getBandStates().size(), 3u);

    // The third band selects but its strip has no controls, and nothing of it is written.
    const auto since = gridMark();
    // One mark covers all three gestures. The double click would write the switch (14) and the
    // wheel the Q (12), both past the list. The drag would write frequency (11) and gain (10),
    // which do exist, but an incomplete band isn't written at all.
    doubleClick (graph, handleOf (graph, 2));
    EXPECT_EQ (panel->getSelectedEqBand(), 2);
    EXPECT_EQ (titleOf (*panel, "gainViewController"), "(none)");
    ASSERT_TRUE (panel->performAction ("setResponse", { nullptr, juce::Array<juce::var> { 0.5, 0.5 } }));
    graph.mouseMove (mouse (graph, handleOf (graph, 2), handleOf (graph, 2)));
    ASSERT_TRUE (panel->performAction ("setQ", { &graph, 0.5 }));
    EXPECT_TRUE (sentParameters (since).empty());
}
} // namespace
