// A view whose code block reads the properties its own button and slider write: the rebuild
// waits for the next loop turn, so no widget is freed inside its own handler, and a control
// whose widget goes in the middle of a press or a drag ends its gesture on the model.
#include "ControlsFixture.h"

#include "velmo_layout/TextButton.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;

struct ViewRebuildTest : ControlsFixture
{
    std::shared_ptr<ViewController> root;

    void SetUp() override
    {
        addView ("ctlRebuild.xml", R"(
          { ${:power} ? '<view name="shownOn" styleName="plain"/>' : '<view name="shownOff" styleName="plain"/>' }
          { ${:gain} > 0.75 ? '<view name="shownHigh" styleName="plain"/>' : '' }
          <textButton name="powerButton" styleName="plain" bounds="x:0px, y:0px, w:40px, h:20px"/>
          <fixtureSlider name="gainSlider" styleName="plain" bounds="x:0px, y:30px, w:200px, h:20px"/>)");
        files.add ("ctlRebuild.def.xml", R"(
          <viewController name="ctlRebuild" layout="ctlRebuild.xml">
            <controls>
              <buttonOnOffControl widget="powerButton" property="power"/>
              <sliderControl widget="gainSlider" property="gain"/>
            </controls>
          </viewController>)");
        root = makeRoot ("ctlRebuild.def.xml");
        ASSERT_NE (root, nullptr);
        ASSERT_NE (root->getComponent ("shownOff"), nullptr);
    }

    void TearDown() override
    {
        if (root != nullptr)
            root->unloadView();
    }

    bool turnLoop() const { return waitFor ([this] { return ! root->hasPendingViewChanges(); }); }

    /** Counts the begins and ends a property's gestures announce. */
    struct GestureCount
    {
        GestureCount (ModelNode& nodeToWatch, const juce::String& property) : node (nodeToWatch)
        {
            handle = node.addGestureObserver (property, [this] (ModelNode&) { ++begins; }, [this] (ModelNode&) { ++ends; });
        }
        ~GestureCount() { node.removeGestureObserver (handle); }

        ModelNode& node;
        ModelNode::GestureObserverData* handle = nullptr;
        int begins = 0, ends = 0;
    };
};

TEST_F (ViewRebuildTest, APressAndADragRebuildTheViewOnTheNextLoopTurn)
{
    juce::Component::SafePointer<juce::Component> button (root->getComponent ("powerButton").get());
    auto* layoutButton = dynamic_cast<velmo::layout::TextButton*> (button.getComponent());
    ASSERT_NE (layoutButton, nullptr);
    layoutButton->setTriggeredOnMouseDown (true);

    // The layout's button clicks on mouse-down: the control writes inside the press.
    GestureCount powerGestures (*model(), "power");
    const juce::Point<float> at { 5.0f, 5.0f };
    button->mouseDown (mouseAt (*button, at.x, at, false));
    EXPECT_EQ (powerGestures.begins, 1);
    EXPECT_TRUE (model()->get<bool> ("power"));
    ASSERT_NE (button.getComponent(), nullptr); // still there when its own handler returns
    button->mouseUp (mouseAt (*button, at.x, at, false));
    EXPECT_TRUE (model()->get<bool> ("power"));
    EXPECT_EQ (powerGestures.ends, 1);
    EXPECT_TRUE (root->hasPendingViewChanges());
    EXPECT_NE (root->getComponent ("shownOff"), nullptr);

    ASSERT_TRUE (turnLoop());
    EXPECT_EQ (button.getComponent(), nullptr); // the old view went at the turn
    EXPECT_NE (root->getComponent ("shownOn"), nullptr);
    EXPECT_EQ (root->getComponent ("shownOff"), nullptr);
    EXPECT_TRUE (root->isViewAttached());

    // Every move of a drag writes the model; one rebuild follows, after the drag.
    auto* slider = dynamic_cast<juce::Slider*> (root->getComponent ("gainSlider").get());
    ASSERT_NE (slider, nullptr);
    juce::Component::SafePointer<juce::Slider> held (slider);
    const juce::Point<float> down { 20.0f, slider->getHeight() / 2.0f };
    slider->mouseDown (mouseAt (*slider, 20.0f, down, false));
    for (const auto x : { 60.0f, 120.0f, 190.0f })
    {
        slider->mouseDrag (mouseAt (*slider, x, down, true));
        ASSERT_NE (held.getComponent(), nullptr);
    }
    slider->mouseUp (mouseAt (*slider, 190.0f, down, true));
    EXPECT_GT (static_cast<double> (model()->get ("gain")), 0.75);
    ASSERT_NE (held.getComponent(), nullptr);

    ASSERT_TRUE (turnLoop());
    EXPECT_NE (root->getComponent ("shownHigh"), nullptr);
    EXPECT_NE (root->getComponent ("shownOn"), nullptr);
    EXPECT_EQ (history->getUndoActions().size(), 1u); // the drag
}

TEST_F (ViewRebuildTest, ManyChangesBeforeTheTurnRebuildOnce)
{
    const auto before = root->getComponent ("powerButton");
    model()->set ("power", true);
    model()->set ("gain", 0.9);
    model()->set ("power", false);
    model()->set ("power", true);
    EXPECT_EQ (root->getComponent ("powerButton"), before);

    ASSERT_TRUE (turnLoop());
    const auto after = root->getComponent ("powerButton");
    EXPECT_NE (after, before);
    EXPECT_NE (root->getComponent ("shownOn"), nullptr);
    EXPECT_NE (root->getComponent ("shownHigh"), nullptr);
    // Nothing is left to do: a further turn keeps the same view.
    ASSERT_TRUE (turnLoop());
    EXPECT_EQ (root->getComponent ("powerButton"), after);
}

// The view goes (here: the controller unloads it) while the slider is held and while the button
// is held: the gestures end on the model, and later gestures tell their observers again.
TEST_F (ViewRebuildTest, AControlDisconnectedMidGestureEndsIt)
{
    GestureCount gainGestures (*model(), "gain");
    GestureCount powerGestures (*model(), "power");

    auto* slider = dynamic_cast<juce::Slider*> (root->getComponent ("gainSlider").get());
    ASSERT_NE (slider, nullptr);
    const juce::Point<float> down { 20.0f, slider->getHeight() / 2.0f };
    slider->mouseDown (mouseAt (*slider, 20.0f, down, false));
    slider->mouseDrag (mouseAt (*slider, 80.0f, down, true));
    EXPECT_EQ (gainGestures.begins, 1);

    auto buttonControl = findControl<ButtonOnOffControl> (*root, 0);
    ASSERT_NE (buttonControl, nullptr);
    auto* button = buttonControl->getWidget();
    ASSERT_NE (button, nullptr);
    buttonControl->buttonStateChanged (button); // not yet down: nothing
    button->setState (juce::Button::buttonDown);
    EXPECT_EQ (powerGestures.begins, 1);

    root->unloadView();
    EXPECT_EQ (gainGestures.ends, 1);
    EXPECT_EQ (powerGestures.ends, 1);
    EXPECT_EQ (findControl<SliderControl> (*root, 1)->getOpenGestureCount(), 0);
    EXPECT_EQ (buttonControl->getOpenGestureCount(), 0);
    EXPECT_FALSE (buttonControl->pressed);
    EXPECT_EQ (history->getUndoActions().size(), 1u); // the part of the drag that happened

    root->loadViewIfNeeded();
    root->attachView (false);
    auto* again = dynamic_cast<juce::Slider*> (root->getComponent ("gainSlider").get());
    ASSERT_NE (again, nullptr);
    again->mouseDown (mouseAt (*again, 20.0f, down, false));
    again->mouseDrag (mouseAt (*again, 60.0f, down, true));
    again->mouseUp (mouseAt (*again, 60.0f, down, true));
    EXPECT_EQ (gainGestures.begins, 2);
    EXPECT_EQ (gainGestures.ends, 2);

    // A drag's end that the control never saw begin ends nothing.
    findControl<SliderControl> (*root, 1)->sliderDragEnded (again);
    EXPECT_EQ (gainGestures.ends, 2);
    again->mouseDown (mouseAt (*again, 20.0f, down, false));
    again->mouseUp (mouseAt (*again, 20.0f, down, true));
    EXPECT_EQ (gainGestures.begins, 3);
    EXPECT_EQ (gainGestures.ends, 3);
}

TEST_F (ViewRebuildTest, AWidgetOfAnotherClassIsLogged)
{
    addView ("ctlWrongType.xml", R"(<meter name="level" styleName="plain" bounds="x:0px, y:0px, w:40px, h:20px"/>)");
    files.add ("ctlWrongType.def.xml", R"(
      <viewController name="ctlWrongType" layout="ctlWrongType.xml">
        <controls><meterControl widget="level" property="gain"/></controls>
      </viewController>)");
    auto wrong = makeRoot ("ctlWrongType.def.xml");
    ASSERT_NE (wrong, nullptr);
    EXPECT_EQ (log.count ("CONTROL WIDGET level OF / IS NOT A velmo::layout::BaseMeter"), 1) << log.lines().joinIntoString ("\n");
    wrong->unloadView();
}
} // namespace
} // namespace malvor::test
