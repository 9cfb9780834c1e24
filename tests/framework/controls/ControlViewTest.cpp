/*
 * Runs controls inside a controller that is loaded from XML text, with their widgets created from
 * a layout. SetUp registers the layout and the controller definition before it makes the root, and
 * TearDown unloads the view again. Tests fetch widgets by name and controls by their position in
 * the definition. They change the model to see the widgets follow, or play mouse events and
 * listener calls to see what reaches the model and the undo history.
 */
#include "ControlsFixture.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;

// One controller whose definition binds a slider, a switch, an on/off button and a radio
// button of its view, plus a slider on an undo-less property and one whose widget is missing.
struct ControlViewTest : ControlsFixture
{
    // A member of the derived fixture, so it is released before the base destructor takes down the
    // manager that the controller refers to.
    std::shared_ptr<ViewController> root;

    void SetUp() override
    {
        addView ("ctlPanel.xml", R"(
          <fixtureSlider name="gainSlider" styleName="plain" bounds="x:0px, y:0px, w:200px, h:20px"/>
          <fixtureSlider name="quietSlider" styleName="plain" bounds="x:0px, y:30px, w:200px, h:20px"/>
          <switch name="powerSwitch" styleName="plain" bounds="x:0px, y:60px, w:40px, h:20px"/>
          <fixtureButton name="powerButton" styleName="plain" bounds="x:50px, y:60px, w:40px, h:20px"/>
          <fixtureButton name="holdButton" styleName="plain" bounds="x:100px, y:60px, w:40px, h:20px"/>
          <numberEditor name="stepsEditor" styleName="plain" bounds="x:0px, y:90px, w:80px, h:20px"/>)");
        // The order of the controls matters, because tests address them by position: 0 is the gain
        // slider, 1 the switch and 5 the one whose widget is missing. A new row should go at the
        // end. The switch and the on/off button share the property power, so one model change has
        // to move both.
        files.add ("ctlPanel.def.xml", R"(
          <viewController name="ctlPanel" layout="ctlPanel.xml">
            <controls>
              <sliderControl widget="gainSlider" property="gain"/>
              <switchControl widget="powerSwitch" property="power"/>
              <buttonOnOffControl widget="powerButton" property="power"/>
              <buttonRadioControl widget="holdButton" property="hold" radioValue="3"/>
              <sliderControl widget="quietSlider" property="quiet"/>
              <sliderControl widget="nobody" property="gain"/>
              <sliderControl widget="stepsEditor" property="steps"/>
            </controls>
          </viewController>)");
        root = makeRoot ("ctlPanel.def.xml");
        ASSERT_NE (root, nullptr);
        // Seven includes the control without a widget. A fatal failure in SetUp makes googletest
        // skip the test body, so the tests can rely on root.
        ASSERT_EQ (root->getControls().size(), 7u);
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp has failed, so root may be null here.
        if (root != nullptr)
            root->unloadView();
    }

    // Null when the name is unknown or the component has another type, which is why callers check
    // the result.
    template <typename T>
    std::shared_ptr<T> widget (const char* name) const { return std::dynamic_pointer_cast<T> (root->getComponent (name)); }

    /** Presses the slider at one x, drags it through the others and releases it at the last. */
    static void drag (juce::Slider& slider, std::initializer_list<float> xs)
    {
        // At least one position is required, since the first is used for the press and the last
        // for the release.
        const auto first = *xs.begin();
        const juce::Point<float> down { first, slider.getHeight() / 2.0f };
        slider.mouseDown (mouseAt (slider, first, down, false));
        // Starts again at the press position, so the first drag event does not move the mouse yet.
        for (auto x : xs)
            slider.mouseDrag (mouseAt (slider, x, down, true));
        slider.mouseUp (mouseAt (slider, *std::prev (xs.end()), down, true));
    }
};

TEST_F (ControlViewTest, AModelChangeMovesEveryWidgetWithoutTellingIt)
{
    auto slider = widget<FixtureSlider> ("gainSlider");
    auto sw = widget<velmo::layout::Switch> ("powerSwitch");
    auto onOff = widget<juce::Button> ("powerButton");
    auto radio = widget<juce::Button> ("holdButton");
    ASSERT_TRUE (slider && sw && onOff && radio);
    EXPECT_DOUBLE_EQ (slider->getValue(), 0.5);
    EXPECT_EQ (slider->getMinimum(), 0.0);
    EXPECT_EQ (slider->getMaximum(), 1.0);

    model()->set ("gain", 0.25);
    model()->set ("power", true);
    // The radio button has radioValue 3, so it turns on for exactly this value of hold.
    model()->set ("hold", 3);

    EXPECT_DOUBLE_EQ (slider->getValue(), 0.25);
    EXPECT_TRUE (sw->getState());
    EXPECT_TRUE (onOff->getToggleState());
    EXPECT_TRUE (radio->getToggleState());
    EXPECT_EQ (slider->valueChanges, 0); // no value change reaches the slider's own listeners
    // Changes made from code are not user actions and leave no undo entry.
    EXPECT_TRUE (history->getUndoActions().empty());
}

TEST_F (ControlViewTest, ADragWritesEveryMoveAndLeavesOneUndoEntry)
{
    auto slider = widget<FixtureSlider> ("gainSlider");
    ASSERT_NE (slider, nullptr);
    juce::Array<double> seen;
    // Records the value at every change, to show that the model is written during the drag and not
    // just at the release. The lambda refers to the local array, so the observer is removed right
    // after the drag.
    const auto id = model()->addObserver (ModelObserverSpec ("gain", ModelObserverSpec::didChangeLate, [&] { seen.add (model()->get ("gain")); }));

    drag (*slider, { 20.0f, 60.0f, 120.0f, 180.0f });
    model()->removeObserver (id);

    // A lower bound, because the test leaves open whether the press itself already changes the
    // value.
    ASSERT_GE (seen.size(), 3);
    EXPECT_LT (seen.getFirst(), seen.getLast()); // each move reached the model on its way
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("gain")), seen.getLast());
    ASSERT_EQ (history->getUndoActions().size(), 1u);
    EXPECT_TRUE (history->undo());
    // One undo goes back to the value before the press, not to the last step of the drag.
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("gain")), 0.5);
    EXPECT_DOUBLE_EQ (slider->getValue(), 0.5);
}

TEST_F (ControlViewTest, NoUndoEntryForADragBackToItsStartOrOnAnUndoLessProperty)
{
    auto gain = widget<FixtureSlider> ("gainSlider");
    auto quiet = widget<FixtureSlider> ("quietSlider");
    ASSERT_TRUE (gain && quiet);
    // The pixel position of the current value, so that returning to it gives 0.5 again.
    const auto startX = static_cast<float> (gain->getPositionOfValue (0.5));

    // The model is written on the way out and on the way back, but the value at the release equals
    // the one at the press, so nothing is recorded.
    drag (*gain, { startX, startX + 50.0f, startX });
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("gain")), 0.5);
    drag (*quiet, { 10.0f, 150.0f });
    // Shows that the drag did write, so the missing entry is due to the property's tag.
    EXPECT_GT (static_cast<double> (model()->get ("quiet")), 0.0);

    EXPECT_TRUE (history->getUndoActions().empty());
}

TEST_F (ControlViewTest, ADisabledWidgetChangesNothing)
{
    auto slider = widget<FixtureSlider> ("gainSlider");
    auto sw = widget<velmo::layout::Switch> ("powerSwitch");
    ASSERT_TRUE (slider && sw);
    // A JUCE component counts as disabled when its parent is, so the widgets need no setting of
    // their own.
    root->getView()->getTree()->findComponent ("root")->setEnabled (false); // a disabled parent

    findControl<SliderControl> (*root, 0)->sliderValueChanged (slider.get());
    // Silent, so that the handler call below is what offers 0.9 to the model. The call before it
    // offers the unchanged value.
    slider->setValue (0.9, juce::dontSendNotification);
    findControl<SliderControl> (*root, 0)->sliderValueChanged (slider.get());
    findControl<SwitchControl> (*root, 1)->switchClicked (sw.get());

    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("gain")), 0.5);
    EXPECT_FALSE (model()->get<bool> ("power"));
    EXPECT_TRUE (history->getUndoActions().empty());
}

TEST_F (ControlViewTest, SwitchAndButtonClicksAreOneUndoEntryEach)
{
    auto sw = widget<velmo::layout::Switch> ("powerSwitch");
    auto radio = widget<juce::Button> ("holdButton");
    ASSERT_TRUE (sw && radio);

    findControl<SwitchControl> (*root, 1)->switchClicked (sw.get());
    EXPECT_TRUE (model()->get<bool> ("power"));
    // The handler is called without a real click, so the switch itself can only have moved because
    // the model changed.
    EXPECT_TRUE (sw->getState()); // through the property observer
    EXPECT_EQ (history->getUndoActions().size(), 1u);

    // A button clicking on mouse-down writes inside its press, so the release records it.
    radio->setTriggeredOnMouseDown (true);
    const juce::Point<float> at { 5.0f, 5.0f };
    // juce::Button declares its mouse handlers protected while juce::Component has them public, so
    // the call goes through the base class.
    auto& asComponent = static_cast<juce::Component&> (*radio);
    asComponent.mouseDown (mouseAt (*radio, at.x, at, false));
    asComponent.mouseUp (mouseAt (*radio, at.x, at, false));
    EXPECT_EQ (static_cast<int> (model()->get ("hold")), 3);
    // The whole press adds one entry to the one from the switch.
    EXPECT_EQ (history->getUndoActions().size(), 2u);

    // Takes back the button press alone. With hold at 0 the radio value 3 no longer matches, so
    // the button turns off.
    EXPECT_TRUE (history->undo());
    EXPECT_EQ (static_cast<int> (model()->get ("hold")), 0);
    EXPECT_FALSE (radio->getToggleState());
}

TEST_F (ControlViewTest, AMissingWidgetIsLoggedAndTheControlKeepsItsBinding)
{
    EXPECT_EQ (log.count ("getComponent(nobody) cannot find component "), 1);
    auto lost = findControl<SliderControl> (*root, 5);
    ASSERT_NE (lost, nullptr);
    EXPECT_TRUE (lost->isConnected());
    EXPECT_EQ (lost->getWidget(), nullptr);
    // The control still observes gain, so its observer has to cope with a null widget in the
    // change below.
    EXPECT_EQ (lost->getObserverCount(), 1u);

    model()->set ("gain", 0.75); // an observer without a widget writes nothing
    // The other control bound to gain, at position 0, must still move its slider.
    EXPECT_DOUBLE_EQ (widget<FixtureSlider> ("gainSlider")->getValue(), 0.75);
}

TEST_F (ControlViewTest, ReconnectingLeavesOneObserver)
{
    auto control = findControl<SliderControl> (*root, 0);
    control->disconnect();
    EXPECT_EQ (control->getObserverCount(), 0u);
    control->connect();
    // The second round would reveal an observer that a disconnect leaves behind, as the count
    // would grow.
    control->disconnect();
    control->connect();
    EXPECT_EQ (control->getObserverCount(), 1u);

    auto slider = widget<FixtureSlider> ("gainSlider");
    juce::Array<double> seen;
    model()->set ("gain", 0.3);
    EXPECT_DOUBLE_EQ (slider->getValue(), 0.3);

    // One listener on the slider: one write per change.
    const auto id = model()->addObserver (ModelObserverSpec ("gain", ModelObserverSpec::didChangeLate, [&] { seen.add (model()->get ("gain")); }));
    // Notifies synchronously, so the control treats it like a change by the user and has written
    // it before the observer is removed.
    slider->setValue (0.6, juce::sendNotificationSync);
    model()->removeObserver (id);
    EXPECT_EQ (seen.size(), 1);
}
TEST_F (ControlViewTest, ANumberEditorGetsThePropertysTexts)
{
    auto editor = widget<velmo::layout::NumberEditor> ("stepsEditor");
    ASSERT_NE (editor, nullptr);
    auto description = editor->getParameterDescription();
    ASSERT_NE (description, nullptr);
    // Asserted first, because the conversions below depend on a complete description.
    ASSERT_TRUE (description->isComplete());
    EXPECT_EQ (description->valueToText (12.0), "12");
    EXPECT_DOUBLE_EQ (description->textToValue ("9"), 9.0);
    // The maximum and the value come from the property steps, which has a maximum of 20 and a
    // default of 7.
    EXPECT_DOUBLE_EQ (editor->getMaximum(), 20.0);
    EXPECT_DOUBLE_EQ (editor->getValue(), 7.0);
}
} // namespace
} // namespace malvor::test
