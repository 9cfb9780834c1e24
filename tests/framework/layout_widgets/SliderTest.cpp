// Sliders and knobs: mouse and wheel actions, long presses on a knob, the view model's
// "value" and range in both directions, and the inverted travel.
#include "WidgetFixture.h"
#include "velmo_layout/BaseKnob.h"
#include "velmo_layout/BaseSlider.h"

namespace
{
using malvor::test::WidgetFixture;

// Drives slider and knob widgets with synthetic mouse, wheel and model input, then compares the
// recorded actions, the widget's value and the view model's properties. The two widget classes
// only supply constructors, so the fixture's make can build each base from its builder arguments.
// Each event name is also its action's id, so the expected strings are event names joined by
// spaces, in the order they ran. Hold times pass on the fixture's clock, while notifications that
// JUCE posts need the real message loop.
class TestSlider final : public velmo::layout::BaseSlider<juce::Slider>
{
public:
    explicit TestSlider (const velmo::layout::Factory::BuilderCallbackArgs& args)
        : BaseSlider (args, juce::Slider::LinearVertical, juce::Slider::NoTextBox)
    {
    }
};

class TestKnob final : public velmo::layout::BaseKnob<juce::Slider>
{
public:
    using BaseKnob::BaseKnob;
};

// Counts JUCE's own notifications apart from the model's observer count, so a repeat on one side
// cannot hide behind the other.
struct ValueCounter : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override { ++count; }
    int count = 0;
};

// Naming all the events here, and not just the expected ones, makes an unwanted event show up in
// received and fail the comparison.
const juce::StringArray mouseEvents { "mouseDown", "mouseUp", "mouseLongPress", "mousePopupMenu", "mouseWheel", "focusLost" };

juce::MouseWheelDetails wheelUp()
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    return wheel;
}

TEST_F (WidgetFixture, SliderMouseActions)
{
    const struct
    {
        bool enabled;
        // A pointer to one of the fixture's static functions, called afresh for each event.
        juce::ModifierKeys (*mods)();
        const char* expected;
    } cases[] = {
        { true, &left, "mouseDown mouseUp" },
        { true, &right, "mousePopupMenu mouseUp" },
        { false, &left, "" },
    };
    for (const auto& c : cases)
    {
        // The fixture's list outlives the widget of one row, so without this a row would also see
        // the actions of the rows before it.
        received.clear();
        auto slider = make<TestSlider> ("<slider name=\"s\"/>", mouseEvents);
        slider->setEnabled (c.enabled);
        slider->mouseDown (mouse (*slider, c.mods()));
        slider->mouseUp (mouse (*slider, c.mods()));
        EXPECT_EQ (received.joinIntoString (" "), c.expected);
    }
}

TEST_F (WidgetFixture, KnobPressesEndInOneOfLongPressOrMouseDown)
{
    const struct
    {
        const char* attributes;
        juce::ModifierKeys (*mods)();
        double holdMs;
        // The 500 ms row has no mouseDown at all, so a knob with long presses enabled must hold
        // mouseDown back until the press is decided. A right press skips that wait: even after 600
        // ms it gives mousePopupMenu and no long press.
        const char* expected;
    } cases[] = {
        { "longPressEnabled=\"true\"", &left, 500, "mouseLongPress mouseUp" },
        { "longPressEnabled=\"true\"", &left, 100, "mouseDown mouseUp" }, // the release ends the pending long press
        { "", &left, 600, "mouseDown mouseUp" },
        { "longPressEnabled=\"true\"", &right, 600, "mousePopupMenu mouseUp" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        received.clear();
        auto knob = make<TestKnob> (juce::String ("<knob name=\"k\" ") + c.attributes + "/>", mouseEvents);
        knob->mouseDown (mouse (*knob, c.mods()));
        clock.advance (c.holdMs);
        knob->mouseUp (mouse (*knob, c.mods()));
        // A long press that survived the release would fire during this extra second and add a
        // name to received.
        clock.advance (1000);
        EXPECT_EQ (received.joinIntoString (" "), c.expected);
        EXPECT_FALSE (knob->isLongPressPending());
    }
}

TEST_F (WidgetFixture, KnobSecondClickBeforeTheLongPressRunsMouseDown)
{
    auto knob = make<TestKnob> ("<knob name=\"k\" longPressEnabled=\"true\"/>", mouseEvents);
    knob->mouseDown (mouse (*knob, left()));
    clock.advance (100);
    // The click count of 2 marks this as the second press of a double click. It comes 100 ms in,
    // before the long press is due, and settles the first press: one mouseDown is expected, not
    // two.
    knob->mouseDown (mouse (*knob, left(), 2));
    EXPECT_EQ (received.joinIntoString (" "), "mouseDown");
}

TEST_F (WidgetFixture, KnobWheelRunsMouseWheelAfterTheValueMovedUnlessItWaitsForFocus)
{
    for (const bool onlyWhenFocused : { false, true })
    {
        SCOPED_TRACE (onlyWhenFocused);
        received.clear();
        auto knob = make<TestKnob> (juce::String ("<knob name=\"k\" mouseWheelOnlyWhenFocused=\"") + (onlyWhenFocused ? "true" : "false") + "\"/>",
                                    mouseEvents);
        knob->setRange (0.0, 1.0);
        // Outside the range 0 to 1, so an action that never ran cannot be mistaken for one that
        // saw the value 0.
        double valueAtAction = -1.0;
        // Reads the knob while the action is running, which shows whether the value had already
        // moved by then.
        onAction = [&] { valueAtAction = knob->getValue(); };
        knob->mouseWheelMove (mouse (*knob, {}), wheelUp());
        // Nothing in this test gives the knob the focus, so here the wheel must neither move the
        // value nor run an action.
        if (onlyWhenFocused)
        {
            EXPECT_EQ (knob->getValue(), 0.0);
            EXPECT_TRUE (received.isEmpty());
        }
        else
        {
            EXPECT_GT (knob->getValue(), 0.0);
            EXPECT_EQ (received.joinIntoString (" "), "mouseWheel");
            EXPECT_EQ (valueAtAction, knob->getValue());
        }
        // The callback holds references to this round's knob and valueAtAction, which end with the
        // loop body, so it must not stay set.
        onAction = nullptr;
    }
}

TEST_F (WidgetFixture, SliderViewModelMovesTheSliderAndFollowsUserChangesOnce)
{
    auto slider = make<TestSlider> ("<slider name=\"s\" min=\"0\" max=\"10\"/>");
    auto model = slider->getViewModel();
    ASSERT_NE (model, nullptr);
    EXPECT_EQ (slider->getMaximum(), 10.0);

    // Model to slider: JUCE takes the value at once and reports it later.
    const auto valueChanges = countChanges (*model, "value");
    ValueCounter listener;
    slider->addListener (&listener);
    EXPECT_TRUE (slider->setViewModelProperty ("value", 4.0));
    EXPECT_EQ (slider->getValue(), 4.0);
    // The listener is told through a posted message, so its count can only rise once the message
    // loop runs.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return listener.count == 1; }));
    // Still one: the slider's late report must not come back to the model as a second change.
    EXPECT_EQ (*valueChanges, 1);

    // Slider to model: one notification for the observer and one for the listener.
    slider->setValue (7.0, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<double> (model->get ("value")), 7.0);
    EXPECT_EQ (*valueChanges, 2);
    EXPECT_EQ (listener.count, 2);
    // Gives a posted duplicate of the synchronous notification the chance to arrive before the
    // count is checked again.
    deliverPostedMessages();
    EXPECT_EQ (listener.count, 2);
    // The slider keeps a plain pointer to the listener, which is destroyed before the slider
    // because it was declared later.
    slider->removeListener (&listener);

    // "interval" changes only the interval.
    EXPECT_TRUE (slider->setViewModelProperty ("interval", 0.5));
    EXPECT_EQ (slider->getInterval(), 0.5);
    EXPECT_EQ (slider->getMinimum(), 0.0);
    EXPECT_EQ (slider->getMaximum(), 10.0);

    // Drags set "isDragging" at both ends.
    slider->startedDragging();
    EXPECT_TRUE (static_cast<bool> (model->get ("isDragging")));
    slider->stoppedDragging();
    EXPECT_FALSE (static_cast<bool> (model->get ("isDragging")));
}

TEST_F (WidgetFixture, SliderValueChangesTakeBackARangeTheModelLostMeanwhile)
{
    auto slider = make<TestSlider> ("<slider name=\"s\" min=\"0\" max=\"10\"/>");
    auto model = slider->getViewModel();
    ASSERT_NE (model, nullptr);
    auto* max = model->getPropertyInfo ("max");
    ASSERT_NE (max, nullptr);

    // Each value change finds the range held, then finds it again after it changed on
    // either side: stored in the model alone, or set on the slider alone.
    struct Step
    {
        double storedMax, slidersMax, value;
    };
    for (const auto& step : { Step { 10.0, 10.0, 3.0 }, Step { 20.0, 10.0, 4.0 }, Step { 10.0, 12.0, 5.0 }, Step { 12.0, 12.0, 6.0 } })
    {
        // Writes the stored value directly instead of going through setViewModelProperty, so the
        // slider does not follow. In the second step the model says 20 while the slider keeps 10,
        // and the change to 4 must bring the model back to 10.
        max->value = step.storedMax;
        slider->setRange (0.0, step.slidersMax, 0.0);
        slider->setValue (step.value, juce::sendNotificationSync);
        EXPECT_EQ (static_cast<double> (model->get ("max")), step.slidersMax) << step.value;
        EXPECT_EQ (static_cast<double> (model->get ("value")), step.value);
    }
}

TEST_F (WidgetFixture, InvertMirrorsTheTravelAndLeavesTheValue)
{
    auto slider = make<TestSlider> ("<slider name=\"s\"/>");
    slider->setRange (0.0, 1.0);
    slider->setValue (0.25, juce::dontSendNotification);
    EXPECT_NEAR (slider->valueToProportionOfLength (0.25), 0.25, 1e-9);
    EXPECT_TRUE (slider->setViewModelProperty ("invert", true));
    EXPECT_TRUE (velmo::layout::InvertibleSlider::isInverted (*slider));
    // Inverted, the position is one minus the plain proportion: 1 - 0.25 = 0.75. The next check
    // goes the other way, since both mappings must agree for drags to land on the value that is
    // drawn.
    EXPECT_NEAR (slider->valueToProportionOfLength (0.25), 0.75, 1e-9);
    EXPECT_NEAR (slider->proportionOfLengthToValue (0.75), 0.25, 1e-9);
    EXPECT_EQ (slider->getValue(), 0.25);
    EXPECT_TRUE (static_cast<bool> (slider->getViewModel()->get ("invert")));
}

TEST_F (WidgetFixture, TwoValueSliderReadsAVoidValue)
{
    auto slider = make<TestSlider> ("<slider name=\"s\"/>");
    slider->setSliderStyle (juce::Slider::TwoValueHorizontal);
    const auto& getters = velmo::layout::BaseSliderViewModel::getData().getters;
    // In this style JUCE keeps a lower and an upper value, read through their own getters, so
    // there is no single value to report. The range getter below still works as usual.
    EXPECT_TRUE (getters.at ("value") (*slider, *slider).isVoid());
    EXPECT_EQ (static_cast<double> (getters.at ("max") (*slider, *slider)), slider->getMaximum());
}
} // namespace
