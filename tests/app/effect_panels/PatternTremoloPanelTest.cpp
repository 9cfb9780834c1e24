// The pattern tremolo's panel, as the grid's panel host shows it for the block's slot: the step
// count's buttons, levels that spread through a group, grouping by dragging across the step tops,
// the steps' pedal labels and the big panel's heights, in the grid and in the gig view.
#include "app/effect_panels/EffectPanelsFixture.h"

#include "app/ui/layout/PatternTremoloStep.h"
#include "app/ui/panels/PatternTremoloPanelViewController.h"

using namespace malvor::test;
using TremoloPanel = velmo::malvor::common::PatternTremoloPanelViewController;
using velmo::malvor::common::layout::PatternTremoloSteps;
using velmo::malvor::common::layout::PatternTremoloStep;

namespace
{
// Drives the tremolo's panel from both ends: reports set values as the unit would, while clicks,
// slider moves and hand-made drags stand for the user. A test opens the panel, reports or acts,
// flushes, and then compares the block's parameters with what the widgets show. Indices are flat:
// the level of step n, counted from 0, is parameter 11 + n, and the link at firstLinkParameter + n
// joins step n to step n + 1.
struct PatternTremoloPanel : EffectPanelsFixture
{
    std::shared_ptr<TremoloPanel> openTremolo()
    {
        if (! openPairScreen())
            return nullptr;
        return selectSlot<TremoloPanel> (tremoloSlot);
    }

    double value (int index) { return valueOf (tremoloSlot, index); }
    bool reportValue (int index, double v) { return report (tremoloSlot, index, v); }

    static PatternTremoloSteps* stepsOf (TremoloPanel& panel) { return part<PatternTremoloSteps> (panel, "patternTremoloSteps"); }

    // Both positions are local to the target, and the event counts as dragged as soon as its
    // position differs from the press point.
    static juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> at, juce::Point<float> downAt)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f,
                                 0.0f, 0.0f, 0.0f, &target, &target, now, downAt, now, 1, at != downAt);
    }

    /** The user presses the top of a step and drags along the tops to the middle of another. */
    static void dragHeader (PatternTremoloSteps& steps, int from, int to)
    {
        auto& column = *steps.getStep (from);
        const juce::Point<float> down (20.0f, 16.0f);
        // As in JUCE, the pressed column gets the whole gesture, so the target is turned from the
        // strip's coordinates into the column's by taking off the column's x. With a pitch of 48,
        // say, a drag from step 2 to step 3 aims at 3 * 48 + 20 = 164 in the strip, which is 68 in
        // a column that stands at 96. A drag to the left gives a negative x.
        const auto toX = (float) (steps.getStepPitch() * to + 20) - (float) column.getX();
        column.mouseDown (mouseAt (column, down, down));
        column.mouseDrag (mouseAt (column, { 22.0f, 16.0f }, down)); // the drag starts on the pressed step
        column.mouseDrag (mouseAt (column, { toX, 16.0f }, down));
        column.mouseUp (mouseAt (column, { toX, 16.0f }, down));
        flush();
    }
};
} // namespace

TEST_F (PatternTremoloPanel, TheStepCountButtonsKeepTheCountFromOneToSixteen)
{
    auto panel = openTremolo();
    ASSERT_NE (panel, nullptr);
    auto grid = gridController->getGridModel();
    EXPECT_TRUE (grid->get<bool> ("bigPanelVisible"));
    EXPECT_EQ (grid->get<int> ("bigPanelHeight"), 459);
    EXPECT_EQ (grid->get<int> ("bigPanelCollapsedHeight"), 32);
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 459);

    auto* count = part<juce::Label> (*panel, "stepsCountLabel");
    auto* decrease = part<juce::Button> (*panel, "decreaseStepsButton");
    auto* increase = part<juce::Button> (*panel, "increaseStepsButton");
    ASSERT_NE (count, nullptr);
    ASSERT_NE (decrease, nullptr);
    ASSERT_NE (increase, nullptr);

    // Reported counts of 0 and 17 lie just outside the range, and a press brings them to the
    // nearest limit: 0 with minus gives 1 and not -1, 17 with plus gives 16. Counts 1 and 16 stay
    // put, and 8 moves by one either way.
    const struct
    {
        double reported;
        juce::Button* pressed;
        double expected;
    } cases[] = { { 0, decrease, 1 }, { 1, decrease, 1 }, { 17, increase, 16 }, { 16, increase, 16 }, { 8, decrease, 7 }, { 8, increase, 9 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.reported) + (c.pressed == decrease ? " -" : " +"));
        ASSERT_TRUE (reportValue ((int) TremoloPanel::stepCountParameter, c.reported));
        flush();
        // The label shows a reported count as it came, even 0 or 17; the limits come in with the
        // press.
        EXPECT_EQ (count->getText(), juce::String ((int) c.reported));
        clickCentre (*c.pressed);
        EXPECT_EQ (value ((int) TremoloPanel::stepCountParameter), c.expected);
        EXPECT_EQ (count->getText(), juce::String ((int) c.expected));
        EXPECT_EQ (stepsOf (*panel)->getNumberOfActiveSteps(), (int) c.expected);
    }

    // another slot's panel: the big panel goes
    select ({ 0, 0 });
    EXPECT_FALSE (grid->get<bool> ("bigPanelVisible"));
}

TEST_F (PatternTremoloPanel, AGroupedStepsLevelSpreadsRightToTheLastStepAndNoFurther)
{
    auto panel = openTremolo();
    ASSERT_NE (panel, nullptr);
    // Three links are enough for four steps, whose levels are parameters 23 to 26. Step 15 is the
    // last, so the group ends where the levels end.
    for (int link : { 12, 13, 14 }) // steps 12 to 15 in one group
        ASSERT_TRUE (reportValue ((int) TremoloPanel::firstLinkParameter + link, 1));
    // Step 11, just left of the group, starts at 2, so a spread in the wrong direction would
    // overwrite it.
    ASSERT_TRUE (reportValue (11 + 11, 2));
    flush();
    auto* steps = stepsOf (*panel);
    ASSERT_NE (steps, nullptr);
    EXPECT_TRUE (steps->getLinkFlags()[12]);

    steps->getStep (12)->getSlider().setValue (7.0, juce::sendNotificationSync);
    flush();
    for (int parameter = 23; parameter <= 26; ++parameter)
        EXPECT_EQ (value (parameter), 7.0) << parameter;
    EXPECT_EQ (value (22), 2.0) << "the step left of the group";
    // Parameter 41 is link 14, set to 1 above. It must keep that 1 and not take the group's 7.
    EXPECT_EQ (value (41), 1.0) << "the last link is no level";

    // a single step sets only itself; the preview follows the levels
    steps->getStep (3)->getSlider().setValue (5.0, juce::sendNotificationSync);
    flush();
    EXPECT_EQ (value (14), 5.0);
    EXPECT_EQ (value (15), 0.0);
    auto* graph = part<velmo::malvor::common::layout::PatternTremoloVisualization> (*panel, "stepsGraph");
    ASSERT_NE (graph, nullptr);
    // The preview holds each level as a fraction of 20: step 3 has 5 / 20 = 0.25, and step 15 has
    // the group's 7 / 20 = 0.35.
    EXPECT_FLOAT_EQ (graph->getStepLevels()[3], 0.25f);
    EXPECT_FLOAT_EQ (graph->getStepLevels()[15], 0.35f);
}

TEST_F (PatternTremoloPanel, ADragOutOfAGroupsEdgeTakesTheNextStepWithTheEdgesLevelSceneModeAndPedal)
{
    auto panel = openTremolo();
    ASSERT_NE (panel, nullptr);
    // A lone step is its own edge, so the level, scene mode and pedal given to step 2 here are
    // what step 3 must end up with.
    ASSERT_TRUE (reportValue (11 + 2, 9));
    parameterAt (tremoloSlot, 11 + 2)->set ("sceneMode", true);
    parameterAt (tremoloSlot, 11 + 2)->set ("expression", 2);
    flush();
    auto* steps = stepsOf (*panel);
    ASSERT_NE (steps, nullptr);

    const auto since = gridMark();
    dragHeader (*steps, 2, 3);
    EXPECT_EQ (value ((int) TremoloPanel::firstLinkParameter + 2), 1.0) << "steps 2 and 3 grouped";
    EXPECT_EQ (value (11 + 3), 9.0);
    auto taken = parameterAt (tremoloSlot, 11 + 3);
    // This reads the parameter itself, which keeps its scene mode flag beside the pedal; the panel
    // shows no scene mode for such a step.
    EXPECT_TRUE (taken->get<bool> ("sceneMode"));
    EXPECT_EQ (taken->getExpression(), 2);
    EXPECT_GT (gridMark(), since) << "the unit is told";
    EXPECT_EQ (panel->getDragSourceStep(), -1) << "the drag ended";
    EXPECT_TRUE (steps->getLinkFlags()[2]);

    // The drag back needs a group to shrink, so the test stops here if the link has not become 1.
    ASSERT_TRUE (bothHold (tremoloSlot, (int) TremoloPanel::firstLinkParameter + 2, 1.0));

    // back from the group's new edge into it: the edge leaves the group
    dragHeader (*steps, 3, 2);
    EXPECT_TRUE (bothHold (tremoloSlot, (int) TremoloPanel::firstLinkParameter + 2, 0.0));

    // a drag the widget reports with no step under the press groups nothing (step -1 would
    // otherwise be the step count)
    ASSERT_TRUE (reportValue (11, 4));
    flush();
    // Marked after the flush, so the report of 4 is already behind it and an equal mark at the end
    // means that the gesture wrote nothing.
    const auto before = gridMark();
    steps->getStateSource()->headerDragStarted (-1);
    steps->getStateSource()->headerDraggedOverStep (0);
    steps->getStateSource()->headerDragEnded();
    flush();
    EXPECT_EQ (value (11), 4.0);
    EXPECT_EQ (value ((int) TremoloPanel::firstLinkParameter), 0.0);
    EXPECT_EQ (gridMark(), before);
}

TEST_F (PatternTremoloPanel, AStepsPedalShowsX1ForPedalOneAndX2ForAnyOtherAndNoSceneMode)
{
    auto panel = openTremolo();
    ASSERT_NE (panel, nullptr);
    auto* steps = stepsOf (*panel);
    ASSERT_NE (steps, nullptr);
    // Scene mode comes first and shows while step 5 has no pedal. The pedal set further down then
    // hides it, though nothing here clears the flag.
    parameterAt (tremoloSlot, 11 + 5)->set ("sceneMode", true);
    flush();
    EXPECT_TRUE (steps->getStep (5)->isInSceneMode());
    const struct
    {
        int step, expression;
        const char* label;
    } cases[] = { { 4, 1, "X1" }, { 5, 2, "X2" }, { 6, 3, "X2" } };
    for (const auto& c : cases)
        parameterAt (tremoloSlot, 11 + c.step)->set ("expression", c.expression);
    flush();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.step);
        EXPECT_TRUE (steps->getStep (c.step)->isExpressionAssigned());
        EXPECT_EQ (steps->getStep (c.step)->getExpressionText(), c.label);
    }
    EXPECT_FALSE (steps->getStep (5)->isInSceneMode()) << "a step on a pedal shows no scene mode";
    EXPECT_FALSE (panel->isStepInSceneMode (5));
    EXPECT_FALSE (steps->getStep (7)->isExpressionAssigned());
}

TEST_F (PatternTremoloPanel, InTheGigViewTheStepsAndTheParametersArePagesOf245)
{
    auto panel = openTremolo();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getNumberOfPages(), 1ul);
    EXPECT_EQ (part<juce::Component> (*panel, "modelPanelContainer")->getBounds(), juce::Rectangle<int> (0, 246, 785, 212));

    gridController->setGigviewSelected (true, true);
    flush();
    // Going to another slot and back opens the panel again, now with the gig view on.
    select ({ 0, 0 });
    panel = selectSlot<TremoloPanel> (tremoloSlot);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getNumberOfPages(), 2ul);
    auto* controls = part<juce::Component> (*panel, "patternTremoloCustomControls");
    auto* container = part<juce::Component> (*panel, "modelPanelContainer");
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 245);
    // In the grid the parameters stood below the steps, from y 246 to 458. As pages the two take
    // the same place, so just one may be visible at a time.
    EXPECT_EQ (container->getBounds(), controls->getBounds());
    EXPECT_TRUE (controls->isVisible());
    EXPECT_FALSE (container->isVisible());
    clickCentre (*part<juce::Button> (*panel, "section1Button"));
    // Fetched again, so the checks look at the panel on show even if the press replaced it.
    panel = shown<TremoloPanel>();
    ASSERT_NE (panel, nullptr);
    EXPECT_FALSE (part<juce::Component> (*panel, "patternTremoloCustomControls")->isVisible());
    EXPECT_TRUE (part<juce::Component> (*panel, "modelPanelContainer")->isVisible());
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 245);
}
