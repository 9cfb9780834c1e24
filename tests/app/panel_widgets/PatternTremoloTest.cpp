// The pattern tremolo's steps and preview with the shipped styles, fed and heard by a panel of
// the test: the columns, groups and labels; what a header drag reports and how the panel's
// regrouping shows; releases after slider drags; the unlink button, the header menu and the
// expression-assignment mode; a style of fewer (or more) than 16 steps; the mask and the key
// pixels of both widgets; the preview's flat line at depth 0 and a pattern of no active steps.
#include "PanelWidgetsFixture.h"

#include "app/ui/layout/PatternTremoloSteps.h"
#include "app/ui/layout/PatternTremoloVisualization.h"

#include <array>
#include <set>

namespace
{
using namespace velmo::malvor::common::layout;
using malvor::test::PanelWidgetsFixture;

constexpr juce::uint32 n0 = 0xff000000, n30 = 0xff1e1e1e, n40 = 0xff2e2e2e, n90 = 0xffababab, n100 = 0xffffffff,
                       success = 0xff45f862, disabled = 0x881e1e1e;

/** The panel the widgets talk to: it holds the pattern, records what it is told and, when
    asked, groups a step a header drag passes over with the one before, as the tremolo panel does. */
struct Panel : PatternTremoloSteps::DataSource, PatternTremoloSteps::StateSource, PatternTremoloVisualization::DataSource
{
    int active = 16;
    std::array<bool, 16> links {};
    std::set<int> sceneSteps;
    bool regroups = false;
    PatternTremoloSteps* steps = nullptr;
    juce::StringArray calls;

    std::array<float, 16> levels {};
    float smoothing = 0.0f, swing = 0.0f, depth = 1.0f;
    juce::int64 previewActive = 16;

    int getNumberOfActiveSteps() override { return active; }
    void getLinkedSteps (bool* flags) override { std::copy (links.begin(), links.begin() + 15, flags); }
    bool isStepInSceneMode (int step) override { return sceneSteps.count (step) != 0; }

    void stepLevelChanged (int step, float level) override { calls.add ("level " + juce::String (step) + "=" + juce::String (juce::roundToInt (level))); }
    void headerDraggedOverStep (int step) override
    {
        calls.add ("over " + juce::String (step));
        if (regroups && step > 0 && steps != nullptr)
        {
            links[(size_t) step - 1] = ! links[(size_t) step - 1];
            steps->updateSteps();
        }
    }
    void headerDragEnded() override { calls.add ("ended"); }
    void headerDragStarted (int step) override { calls.add ("started " + juce::String (step)); }
    void unlinkStep (int step) override { calls.add ("unlink " + juce::String (step)); }
    void setStepExpressionAssigned (int step, bool assigned) override
    {
        calls.add ("assign " + juce::String (step) + "=" + (assigned ? "true" : "false"));
    }
    void toggleStepExpressionTarget (int step) override { calls.add ("target " + juce::String (step)); }
    void showStepMenu (juce::Component&, int step) override { calls.add ("menu " + juce::String (step)); }

    void getStepLevels (float* into) override { std::copy (levels.begin(), levels.end(), into); }
    void getShapeValues (float* s, float* w, float* d, juce::int64* count) override
    {
        *s = smoothing;
        *w = swing;
        *d = depth;
        *count = previewActive;
    }

    juce::String take()
    {
        const auto text = calls.joinIntoString ("|");
        calls.clear();
        return text;
    }
};

struct PatternTremolo : PanelWidgetsFixture
{
    Panel panel;
    std::shared_ptr<PatternTremoloSteps> steps;

    void SetUp() override
    {
        steps = make<PatternTremoloSteps> (R"(<patternTremoloSteps name="patternTremoloSteps"/>)", { 0, 0, 761, 163 }, "patternTremoloSteps",
                                           "patternTremoloSteps");
        panel.steps = steps.get();
        steps->setDataSource (&panel);
        steps->setStateSource (&panel);
        steps->updateSteps();
    }

    PatternTremoloStep& step (int index) { return *steps->getStep (index); }

    /** A point of the widget in the coordinates of a column's header (its middle row). */
    juce::Point<float> onHeaderOf (int index, float widgetX) { return { widgetX - (float) step (index).getX(), 16.0f }; }

    /** A press on the header of the column, drags at the widget's x positions, a release. */
    juce::String headerDrag (int pressed, std::initializer_list<float> dragXs)
    {
        auto& column = step (pressed);
        const juce::Point<float> down (20.0f, 16.0f);
        column.mouseDown (mouse (column, down));
        for (const auto x : dragXs)
            column.mouseDrag (mouse (column, onHeaderOf (pressed, x), down));
        column.mouseUp (mouse (column, down));
        return panel.take();
    }

    std::shared_ptr<PatternTremoloVisualization> preview()
    {
        auto made = make<PatternTremoloVisualization> (R"(<patternTremoloVisualization name="stepsGraph"/>)", { 0, 200, 234, 28 },
                                                       "patternTremoloVisualization", "stepsGraph");
        made->setDataSource (&panel);
        return made;
    }
};

TEST_F (PatternTremolo, TheColumnsFollowTheStyleAndAGroupIsOneWideColumnAtItsHead)
{
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    ASSERT_EQ (steps->getNumSteps(), 16);
    EXPECT_EQ (step (15).getBounds(), juce::Rectangle<int> (720, 0, 40, 163));
    EXPECT_EQ (step (0).getSlider().getMaximum(), 20.0);
    EXPECT_EQ (step (0).getSlider().getInterval(), 1.0);
    EXPECT_EQ (step (0).getSlider().getBounds(), juce::Rectangle<int> (0, 24, 40, 139));
    EXPECT_EQ (step (0).getUnlinkButton().getBounds(), juce::Rectangle<int> (6, 128, 28, 28));

    panel.links[2] = panel.links[3] = true;
    panel.sceneSteps = { 7 };
    steps->updateSteps();
    EXPECT_EQ (step (2).getBounds(), juce::Rectangle<int> (96, 0, 136, 163));
    EXPECT_EQ (step (2).getHeaderLabels(), (juce::StringArray { "3", "4", "5" }));
    EXPECT_FALSE (step (3).isVisible());
    EXPECT_FALSE (step (4).isVisible());
    EXPECT_TRUE (step (5).isVisible());
    EXPECT_EQ (step (2).getUnlinkButton().getBounds(), juce::Rectangle<int> (54, 128, 28, 28)) << "centred on the wide column";
    EXPECT_TRUE (step (7).isInSceneMode());
    EXPECT_FALSE (step (6).isInSceneMode());

    // A slider move is the panel's to hear; a level set by the panel is not reported back.
    step (1).getSlider().setValue (7.0, juce::sendNotificationSync);
    steps->setStepValue (1, 3.0f);
    EXPECT_EQ (panel.take(), "level 1=7");
    EXPECT_EQ (step (1).getSlider().getValue(), 3.0);
}

TEST_F (PatternTremolo, AHeaderDragReportsTheStepsItCrossesOnceAndTheReleaseEndsIt)
{
    // Step i spans x = 48 i to 48 i + 48 (its gap included), the header of step 2 at x 96.
    const struct
    {
        std::initializer_list<float> drags;
        const char* reports;
    } cases[] {
        { { 116.0f, 308.0f }, "started 2|over 3|over 4|over 5|over 6|ended" },
        { { 308.0f }, "started 2|ended" }, // the first drag after a press only takes its step
        { { 116.0f, 308.0f, 355.0f }, "started 2|over 3|over 4|over 5|over 6|over 7|ended" },
        { { 116.0f, 20.0f }, "started 2|over 1|over 0|ended" },
        { { 116.0f, -30.0f }, "started 2|over 1|over 0|ended" }, // left of the first step: the first step
        { { 116.0f, 130.0f, 140.0f }, "started 2|ended" }, // still over step 2
        { { 116.0f, 160.0f }, "started 2|over 3|ended" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (headerDrag (2, c.drags), c.reports);

    // Past the last column the last step is the target.
    const auto far = headerDrag (2, { 116.0f, 5000.0f });
    EXPECT_TRUE (far.startsWith ("started 2|over 3|over 4")) << far;
    EXPECT_TRUE (far.endsWith ("over 14|over 15|ended")) << far;

    // A press on a group's header where two of its steps meet takes the later one; the
    // group's head shows pressed.
    panel.links[2] = panel.links[3] = true;
    steps->updateSteps();
    auto& group = step (2);
    group.mouseDown (mouse (group, { 48.0f, 16.0f }));
    EXPECT_TRUE (group.isHeaderPressed());
    group.mouseUp (mouse (group, { 48.0f, 16.0f }));
    EXPECT_EQ (panel.take(), "started 3|ended");
}

TEST_F (PatternTremolo, ThePanelsRegroupingShowsWhileTheDragLastsAndTheHeadStaysPressed)
{
    panel.regroups = true;
    auto& head = step (2);
    const juce::Point<float> down (20.0f, 16.0f);
    head.mouseDown (mouse (head, down));
    EXPECT_TRUE (head.isHeaderPressed());
    head.mouseDrag (mouse (head, onHeaderOf (2, 116.0f), down));
    head.mouseDrag (mouse (head, onHeaderOf (2, 308.0f), down));
    EXPECT_EQ (panel.take(), "started 2|over 3|over 4|over 5|over 6");
    EXPECT_EQ (head.getHeaderLabels(), (juce::StringArray { "3", "4", "5", "6", "7" }));
    EXPECT_EQ (head.getWidth(), 40 + 4 * 48);
    for (int i = 3; i <= 6; ++i)
        EXPECT_FALSE (step (i).isVisible()) << i;
    EXPECT_TRUE (head.isHeaderPressed()) << "the head of the step under the pointer";
    EXPECT_TRUE (head.getUnlinkButton().isVisible());
    EXPECT_FALSE (step (6).isHeaderPressed());

    head.mouseUp (mouse (head, onHeaderOf (2, 308.0f), down));
    EXPECT_EQ (panel.take(), "ended");
    EXPECT_FALSE (head.isHeaderPressed());
    EXPECT_FALSE (steps->isDragging());
}

TEST_F (PatternTremolo, AReleaseAfterASliderDragStillEndsTheDragAndStartsNone)
{
    // The column hears its slider's events as their listener: eventComponent is the slider.
    auto& column = step (4);
    auto& slider = column.getSlider();
    const juce::Point<float> down (20.0f, 100.0f);
    column.mouseDown (mouse (slider, down));
    column.mouseDrag (mouse (slider, { 20.0f, 40.0f }, down));
    column.mouseUp (mouse (slider, { 20.0f, 40.0f }, down));
    EXPECT_EQ (panel.take(), "ended");
    EXPECT_FALSE (column.isHeaderPressed());
}

TEST_F (PatternTremolo, ThroughAWindowAColumnHearsItsSliderAndItsHeader)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display: run under xvfb-run";
    juce::Component window;
    window.setBounds (0, 0, 761, 163);
    window.addToDesktop (0);
    window.setVisible (true);
    window.addAndMakeVisible (*steps);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    auto time = juce::Time::currentTimeMillis();
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const auto event = [&] (float x, float y, juce::ModifierKeys buttons) {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { x, y }, buttons, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time++);
    };

    // A slider drag moves the level; its release ends a header drag that never started.
    event (164.0f, 140.0f, {});
    event (164.0f, 140.0f, left);
    event (164.0f, 90.0f, left);
    event (164.0f, 40.0f, left);
    event (164.0f, 40.0f, {});
    EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return panel.calls.contains ("ended"); }));
    const auto sliderDrag = panel.take();
    EXPECT_TRUE (sliderDrag.startsWith ("level 3=")) << sliderDrag;
    EXPECT_TRUE (sliderDrag.endsWith ("|ended")) << sliderDrag;
    EXPECT_FALSE (sliderDrag.contains ("started"));

    // A header drag from step 2 to step 6.
    event (116.0f, 16.0f, {});
    event (116.0f, 16.0f, left);
    event (117.0f, 16.0f, left);
    event (308.0f, 16.0f, left);
    event (308.0f, 16.0f, {});
    EXPECT_EQ (panel.take(), "started 2|over 3|over 4|over 5|over 6|ended");
    window.removeFromDesktop();
}

TEST_F (PatternTremolo, OnlyAGroupOffersTheUnlinkButtonAndTheHeaderMenuNeedsThePopupClick)
{
    panel.links[2] = true;
    steps->updateSteps();
    auto& single = step (0);
    single.mouseEnter (mouse (single, { 20.0f, 16.0f }));
    EXPECT_FALSE (single.getUnlinkButton().isVisible());

    auto& group = step (2);
    group.mouseEnter (mouse (group, { 20.0f, 60.0f }));
    ASSERT_TRUE (group.getUnlinkButton().isVisible());
    group.mouseDown (mouse (group.getUnlinkButton(), { 14.0f, 14.0f }));
    EXPECT_EQ (panel.take(), "unlink 2");
    EXPECT_FALSE (group.getUnlinkButton().isVisible());
    group.mouseEnter (mouse (group, { 20.0f, 60.0f }));
    group.mouseExit (mouse (group, { 20.0f, 60.0f }));
    EXPECT_FALSE (group.getUnlinkButton().isVisible());

    group.mouseMove (mouse (group, { 20.0f, 16.0f }));
    EXPECT_TRUE (group.isHeaderHovered());
    group.mouseMove (mouse (group, { 20.0f, 60.0f }));
    EXPECT_FALSE (group.isHeaderHovered());

    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    group.mouseDown (mouse (group, { 20.0f, 16.0f }, { 20.0f, 16.0f }, right));
    EXPECT_EQ (panel.take(), "menu 2");
    EXPECT_FALSE (group.isHeaderPressed()) << "a menu click starts no drag";
    group.mouseDown (mouse (group, { 20.0f, 60.0f }, { 20.0f, 60.0f }, right));
    EXPECT_EQ (panel.take(), "") << "below the header";
}

TEST_F (PatternTremolo, InExpressionAssignmentModeOnlyAssignedStepsAndTheTogglesAnswer)
{
    panel.links[2] = true;
    steps->updateSteps();
    steps->setStepExpressionAssignment (5, true, "X2");
    steps->setExpAssignmentMode (true);

    auto& plain = step (4);
    EXPECT_TRUE (plain.getExpressionHolder().isVisible());
    bool takesClicks = true, childrenToo = true;
    plain.getSlider().getInterceptsMouseClicks (takesClicks, childrenToo);
    EXPECT_FALSE (takesClicks) << "the slider moves no level in this mode";
    plain.mouseDown (mouse (plain, { 20.0f, 16.0f }));
    plain.mouseDown (mouse (plain, { 20.0f, 60.0f }));
    EXPECT_EQ (panel.take(), "") << "an unassigned step does nothing";

    auto& assigned = step (5);
    assigned.mouseDown (mouse (assigned, { 20.0f, 60.0f }));
    EXPECT_EQ (panel.take(), "target 5");

    // The toggle asks for the state it does not show; it never flips by itself.
    auto& toggle = plain.getExpressionHolder().toggleButton;
    plain.mouseDown (mouse (toggle, { 8.0f, 8.0f }));
    auto& assignedToggle = assigned.getExpressionHolder().toggleButton;
    EXPECT_TRUE (assignedToggle.getToggleState());
    assigned.mouseDown (mouse (assignedToggle, { 8.0f, 8.0f }));
    EXPECT_EQ (panel.take(), "assign 4=true|assign 5=false");
    EXPECT_FALSE (toggle.getToggleState());

    auto& group = step (2);
    group.mouseEnter (mouse (group, { 20.0f, 16.0f }));
    EXPECT_FALSE (group.getUnlinkButton().isVisible()) << "never in this mode";

    steps->setExpAssignmentMode (false);
    EXPECT_FALSE (plain.getExpressionHolder().isVisible());
    plain.getSlider().getInterceptsMouseClicks (takesClicks, childrenToo);
    EXPECT_TRUE (takesClicks);
}

TEST_F (PatternTremolo, AStyleOfFewerStepsIsWalkedAsItIsAndSettersOutsideItAreRefused)
{
    steps->getComponentStyle()->setProperty ("numSteps", 8);
    steps->reapplyStyle();
    ASSERT_EQ (steps->getNumSteps(), 8);
    panel.links.fill (true); // the panel fills 15 flags whatever the style made
    steps->updateSteps();
    EXPECT_EQ (step (0).getHeaderLabels().size(), 8) << "a group ends at the last column";
    EXPECT_EQ (step (7).getHeaderLabels(), (juce::StringArray { "8" }));

    panel.links.fill (false);
    steps->updateSteps();
    EXPECT_EQ (headerDrag (6, { 308.0f, 5000.0f }), "started 6|over 7|ended") << "past the columns: the last one there is";

    for (const int outside : { 8, 15, -1 })
    {
        malvor::test::LogCapture errors;
        steps->setStepValue (outside, 4.0f);
        steps->setStepSceneMode (outside, true);
        steps->setStepExpressionAssignment (outside, true, "X1");
        EXPECT_EQ (errors.linesWith ("[ERROR]").size(), 3u) << outside;
        EXPECT_EQ (errors.linesWith ("no step " + juce::String (outside)).size(), 3u) << outside;
    }

    malvor::test::LogCapture capped;
    steps->getComponentStyle()->setProperty ("numSteps", 24);
    steps->reapplyStyle();
    EXPECT_EQ (steps->getNumSteps(), 16) << "the pattern has 16 steps";
    EXPECT_EQ (capped.linesWith ("asks for 24 steps").size(), 1u);
}

TEST_F (PatternTremolo, TheStepsDrawHeadersBarsAssignmentsPressAndTheMaskFromTheShippedStyle)
{
    panel.active = 5;
    panel.links[2] = true;
    panel.sceneSteps = { 0 };
    steps->updateSteps();
    for (int i = 0; i < 16; ++i)
        steps->setStepValue (i, 5.0f);
    steps->setStepExpressionAssignment (1, true, "X1");
    EXPECT_EQ (steps->getMaskStart(), 236);
    const auto image = draw (*steps);
    keep (image, "patternTremoloSteps");

    // Headers: the plain header, the assigned one, the group's header across its gap.
    EXPECT_PANEL_PIXEL (image, 3, 16, n40);
    EXPECT_PANEL_PIXEL (image, 48 + 3, 16, success);
    EXPECT_PANEL_PIXEL (image, 96 + 44, 16, n40);
    EXPECT_EQ (image.getPixelAt (3, 3).getAlpha(), 0) << "above the header";
    // Bars: 20 of 6.95 pixels from y 24, the lowest five lit, one-pixel gaps.
    EXPECT_PANEL_PIXEL (image, 3, 26, n0);
    EXPECT_LT (image.getPixelAt (3, 30).getAlpha(), 40) << "the gap between two bars";
    EXPECT_PANEL_PIXEL (image, 3, 126, n0);
    EXPECT_PANEL_PIXEL (image, 3, 131, n90);
    EXPECT_PANEL_PIXEL (image, 3, 160, n90);
    EXPECT_PANEL_PIXEL (image, 48 + 3, 160, success) << "an assigned step lights in the assignment colour";
    // The scene-mode mark at the header's right end of step 0.
    bool markDrawn = false;
    for (int x = 30; x < 38; ++x)
        for (int y = 13; y < 20; ++y)
            markDrawn = markDrawn || image.getPixelAt (x, y).getBrightness() > 0.8f;
    EXPECT_TRUE (markDrawn);
    // The mask from x 236: over the gap alone its own colour, nothing before it.
    EXPECT_PANEL_PIXEL (image, 236, 100, disabled);
    EXPECT_PANEL_PIXEL (image, 760, 100, disabled);
    EXPECT_EQ (image.getPixelAt (235, 100).getAlpha(), 0);

    // A pressed header and its outline over the bars.
    auto& column = step (0);
    column.mouseDown (mouse (column, { 20.0f, 16.0f }));
    const auto pressed = draw (*steps);
    EXPECT_PANEL_PIXEL (pressed, 3, 16, n100);
    EXPECT_PANEL_PIXEL (pressed, 0, 100, n100);
    EXPECT_PANEL_PIXEL (pressed, 3, 102, n0);

    // Expression-assignment mode: the holder's square behind the toggle and the pedal dots.
    steps->setExpAssignmentMode (true);
    const auto assigning = draw (*steps);
    keep (assigning, "patternTremoloStepsAssigning");
    EXPECT_PANEL_PIXEL (assigning, 48 + 8, 130, n30);
    EXPECT_PANEL_PIXEL (assigning, 48 + 15, 3, n100);
}

TEST_F (PatternTremolo, ThePreviewDrawsTheActiveStepsBrightAndTheRestDimmed)
{
    auto shown = preview();
    for (size_t i = 0; i < 16; ++i)
        panel.levels[i] = i % 2 == 0 ? 1.0f : 0.0f;
    panel.previewActive = 8;
    shown->refresh();
    EXPECT_EQ (shown->getActiveStepCount(), 8);
    const auto image = draw (*shown);
    keep (image, "stepsGraph");

    // 14.625 pixels a step; level 1 at y 1, level 0 at y 27 (h + 1 for h = 26).
    EXPECT_PANEL_PIXEL (image, 7, 1, n100);
    EXPECT_PANEL_PIXEL (image, 22, 26, n100);
    EXPECT_PANEL_PIXEL (image, 7, 14, n0);
    EXPECT_PANEL_PIXEL (image, 124, 1, n40) << "step 8 is not active";
    EXPECT_PANEL_PIXEL (image, 138, 26, n40);
    EXPECT_EQ (image.getPixelAt (233, 0).getAlpha(), 0) << "the background's rounded corner";
}

TEST_F (PatternTremolo, AtDepthZeroThePreviewIsFlatOnePixelBelowTheTop)
{
    auto shown = preview();
    for (size_t i = 0; i < 16; ++i)
        panel.levels[i] = (float) (i % 3) / 2.0f;
    panel.depth = 0.0f;
    panel.smoothing = 0.6f;
    panel.swing = 0.5f;
    shown->refresh();
    const auto trace = shown->computeTrace (234.0f, 28.0f);
    ASSERT_FALSE (trace.active.empty());
    for (const auto& point : trace.active)
        EXPECT_FLOAT_EQ (point.y, 1.0f);
    const auto image = draw (*shown);
    for (const int x : { 30, 117, 200 })
    {
        EXPECT_PANEL_PIXEL (image, x, 1, n100);
        EXPECT_PANEL_PIXEL (image, x, 6, n0);
    }
}

TEST_F (PatternTremolo, APatternOfNoActiveStepsPreviewsAsOneAndOutOfRangeShapesAreKept)
{
    auto shown = preview();
    panel.levels.fill (0.5f);
    panel.levels[0] = 1.0f;
    panel.previewActive = 0;
    panel.depth = 3.0f; // taken to 1
    shown->refresh();
    EXPECT_EQ (shown->getActiveStepCount(), 1);
    EXPECT_EQ (shown->getDepth(), 1.0f);
    const auto trace = shown->computeTrace (234.0f, 28.0f);
    ASSERT_FALSE (trace.active.empty());
    for (const auto& point : trace.active)
        EXPECT_LE (point.x, 234.0f / 16.0f) << "only the first step is active";
    EXPECT_FALSE (trace.inactive.empty());

    // Far more active steps than there are: all 16.
    panel.previewActive = 1000;
    shown->refresh();
    EXPECT_EQ (shown->getActiveStepCount(), 16);
    EXPECT_TRUE (shown->computeTrace (234.0f, 28.0f).inactive.empty());
}
} // namespace
