// Sliders and knobs moved by drags, the wheel and keys: "valueChange" carries the value as
// a double, the view model's "value" follows and a write to it moves the thumb; which
// presses run which actions; the three-way switch's release ends its drag.
#include "SlidersFixture.h"

namespace
{
using namespace velmo::layout;
using malvor::test::SlidersFixture;

// Every action a widget runs lands in the inherited "received" by name, and the argument of each
// "valueChange" lands in "values", both in the order they ran, so a test can check names and
// numbers apart.
struct SliderEventsTest : SlidersFixture
{
    juce::Array<juce::var> values;

    SliderEventsTest()
    {
        // The handler at "/" is replaced because these tests need bare action names in "received"
        // and the raw juce::var in "values"; a value turned into text would no longer show whether
        // it was a double.
        actions.unregisterTarget ("/");
        actions.registerTarget ("/", [this] (const juce::Identifier& id, const auto& arguments) {
            received.add (id.toString());
            if (id == juce::Identifier ("valueChange"))
                values.add (arguments.value);
        });
    }

    juce::MouseWheelDetails wheelUp() const
    {
        // The braces zero every field first, so that only the vertical delta is set and the flags
        // do not hold stray values.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.5f;
        return wheel;
    }
};

TEST_F (SliderEventsTest, DragWheelAndKeysReportTheValueAsADouble)
{
    // Each maker builds and styles one widget type and hands it back as a plain juce::Slider, so
    // that the loop below can drive all four alike. The fixture comes in as a parameter.
    const struct
    {
        const char* what;
        std::function<std::shared_ptr<juce::Slider> (SliderEventsTest&)> make;
    } widgets[] = {
        { "slider", [] (SliderEventsTest& t) {
              auto s = t.make<Slider> (R"(<slider name="s"/>)", { "valueChange" });
              t.applyStyle (*s, malvor::test::linearSliderStyle);
              return std::static_pointer_cast<juce::Slider> (s);
          } },
        { "knob", [] (SliderEventsTest& t) {
              auto k = t.make<Knob> (R"(<knob name="k"/>)", { "valueChange" });
              t.applyStyle (*k, malvor::test::parameterKnobStyle);
              return std::static_pointer_cast<juce::Slider> (k);
          } },
        { "two-tone slider", [] (SliderEventsTest& t) {
              auto s = t.make<TwoToneSlider> (R"(<twoToneSlider name="t"/>)", { "valueChange" });
              t.applyStyle (*s, R"(<twoToneSlider name="t"/>)");
              return std::static_pointer_cast<juce::Slider> (s);
          } },
        { "tick slider", [] (SliderEventsTest& t) {
              auto s = t.make<TickSlider> (R"(<tickSlider name="t"/>)", { "valueChange" });
              t.applyStyle (*s, R"(<tickSlider name="t"/>)");
              return std::static_pointer_cast<juce::Slider> (s);
          } },
    };
    for (const auto& w : widgets)
    {
        SCOPED_TRACE (w.what);
        auto slider = w.make (*this);
        // The interval of 1 is what the key step is measured by later. The start value is set
        // silently, and the list is cleared so that nothing from the previous widget or from this
        // setup is counted.
        slider->setRange (0.0, 10.0, 1.0);
        slider->setValue (5.0, juce::dontSendNotification);
        values.clear();

        // Two drags, one purely vertical and one purely horizontal, so that each widget gets a
        // movement along the axis it listens to. Only the two together must change the value.
        drag (*slider, { 50.0f, 20.0f }, { 50.0f, 0.0f }); // up (and right, for the horizontal slider: none)
        drag (*slider, { 10.0f, 20.0f }, { 95.0f, 20.0f });
        const auto afterDrags = values.size();
        EXPECT_GE (afterDrags, 1) << "a drag changes the value";

        // The wheel event carries no modifiers because JUCE's slider ignores the wheel while a
        // mouse button is down, and the default of mouseAt is the left button.
        slider->mouseWheelMove (mouseAt (*slider, { 20.0f, 20.0f }, { 20.0f, 20.0f }, {}), wheelUp());
        // Back to 5 without a report, so that the key's result does not depend on where the drags
        // and the wheel left the value: 5 plus the interval of 1 gives the 6 expected below.
        slider->setValue (5.0, juce::dontSendNotification);
        EXPECT_TRUE (slider->keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
        EXPECT_GT (values.size(), afterDrags) << "wheel and key";
        EXPECT_DOUBLE_EQ (static_cast<double> (values.getLast()), 6.0) << "the key steps by the interval";

        // The type is checked on its own because the cast above would also turn an integer 6 into
        // 6.0.
        for (const auto& v : values)
            EXPECT_TRUE (v.isDouble()) << v.toString().toStdString();
        // The window is emptied before the next widget is made, so that only one of them is in it
        // at a time.
        window.removeAllChildren();
    }
}

TEST_F (SliderEventsTest, ViewModelValueFollowsAndAWriteMovesTheThumb)
{
    auto slider = make<Slider> (R"(<slider name="s"/>)");
    applyStyle (*slider, malvor::test::linearSliderStyle);
    slider->setBounds (0, 0, 100, 20);
    slider->setRange (0.0, 100.0, 1.0);

    slider->setValue (30.0, juce::sendNotificationSync);
    // A missing property becomes an empty var here, so the comparison fails with a message instead
    // of reading an empty optional.
    EXPECT_EQ (slider->getViewModelProperty ("value").value_or (juce::var()), juce::var (30.0));

    // The thumb is measured after a draw both here and after the write, so the two positions are
    // comparable.
    draw (*slider);
    const auto before = slider->getThumbBounds();
    ASSERT_TRUE (slider->setViewModelProperty ("value", 80.0));
    // The write is followed through the message queue before the slider is asked for its value.
    deliverPostedMessages();
    EXPECT_DOUBLE_EQ (slider->getValue(), 80.0);
    draw (*slider);
    // From 30 to 80 is half the range. A 14-pixel thumb kept inside 100 pixels travels 86, so half
    // is about 43 pixels; asking for more than 30 leaves room for the exact geometry.
    EXPECT_GT (slider->getThumbBounds().getCentreX(), before.getCentreX() + 30.0f);

    // The knob's view model too.
    auto knob = make<Knob> (R"(<knob name="k"/>)");
    // An interval of 0 means no snapping, so 0.25 is kept as it is.
    knob->setRange (0.0, 1.0, 0.0);
    knob->setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (knob->getViewModelProperty ("value").value_or (juce::var()), juce::var (0.25));
}

TEST_F (SliderEventsTest, AValueChangeTakesTheRangeSetOnTheWidgetIntoTheViewModel)
{
    // The range is set on the widget itself, not through the view model; by the next value
    // change at the latest the view model's numbers follow (a knob's "interval" too).
    std::vector<std::shared_ptr<juce::Slider>> widgets { make<Slider> (R"(<slider name="s"/>)"), make<Knob> (R"(<knob name="k"/>)") };
    for (auto& widget : widgets)
    {
        SCOPED_TRACE (widget->getName().toStdString());
        // A juce::Slider has no view model access, so the same object is reached through its other
        // base. The reference cast throws if a widget is not a NodeComponent.
        auto& node = dynamic_cast<velmo::layout::NodeComponent&> (*widget);
        const bool isKnob = dynamic_cast<Knob*> (widget.get()) != nullptr;
        auto number = [&node] (const char* name) { return node.getViewModelProperty (name).value_or (juce::var()); };

        widget->setRange (0.0, 100.0, 1.0);
        // Each value set in this test differs from the one before it, since JUCE notifies only on
        // a real change and the view model is expected to catch up on that notification.
        widget->setValue (30.0, juce::sendNotificationSync);
        EXPECT_EQ (number ("value"), juce::var (30.0));
        EXPECT_EQ (number ("min"), juce::var (0.0));
        EXPECT_EQ (number ("max"), juce::var (100.0));

        // Start, end and interval all differ from the first range, so a view model still holding
        // the old numbers fails. 20.5 is only reachable with the new interval of 0.5; steps of 1
        // from -5 would round it.
        widget->setRange (-5.0, 50.0, 0.5);
        widget->setValue (20.5, juce::sendNotificationSync);
        EXPECT_EQ (number ("value"), juce::var (20.5));
        EXPECT_EQ (number ("min"), juce::var (-5.0));
        EXPECT_EQ (number ("max"), juce::var (50.0));
        if (isKnob)
            EXPECT_EQ (number ("interval"), juce::var (0.5));

        // A value past the new end is held at it, in the widget and the view model alike.
        widget->setValue (80.0, juce::sendNotificationSync);
        EXPECT_EQ (number ("value"), juce::var (50.0));
    }
}

TEST_F (SliderEventsTest, WhichPressesRunWhichActions)
{
    const juce::StringArray events { "mouseDown", "mouseUp", "mousePopupMenu", "mouseDoubleClick" };
    // The expected text lists the actions in the order they ran, so it pins order and count as
    // well as presence. "mouseDoubleClick" is asked for too but expected in no case, so a stray
    // one would show.
    const struct
    {
        const char* what;
        bool enabled, twoValue;
        // A pointer to the fixture's function that makes the modifiers, called once for the press
        // and once for the release.
        juce::ModifierKeys (*mods)();
        const char* expected;
    } cases[] = {
        { "a press on an enabled slider runs mouseDown once", true, false, &left, "mouseDown mouseUp" },
        { "popup press", true, false, &right, "mousePopupMenu mouseDown mouseUp" },
        { "disabled", false, false, &left, "mouseDown" },
        { "right press on a two-value slider", true, true, &right, "mouseUp" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        received.clear();
        // A new slider for each case, so that no pressed state, style or enablement carries over
        // from the one before.
        auto slider = make<Slider> (R"(<slider name="s"/>)", events);
        applyStyle (*slider, c.twoValue ? R"(<slider name="s" vertical="false" isTwoValue="true"/>)" : malvor::test::linearSliderStyle);
        slider->setEnabled (c.enabled);
        slider->mouseDown (mouse (*slider, c.mods()));
        slider->mouseUp (mouse (*slider, c.mods()));
        EXPECT_EQ (received.joinIntoString (" "), c.expected);
    }
}

TEST_F (SliderEventsTest, TwoValueSliderReportsMinimumThenMaximum)
{
    auto slider = make<Slider> (R"(<slider name="s"/>)", { "valueChange" });
    applyStyle (*slider, R"(<slider name="s" vertical="false" isTwoValue="true"/>)");
    // JUCE allows separate minimum and maximum values only in the two- and three-value styles, so
    // a wrong style stops the test before they are set.
    ASSERT_EQ (slider->getSliderStyle(), juce::Slider::TwoValueHorizontal);
    slider->setRange (0.0, 10.0, 1.0);
    slider->setMinAndMaxValues (2.0, 8.0, juce::dontSendNotification);
    values.clear();
    slider->setMinValue (3.0, juce::sendNotificationSync);
    // Moving one thumb gives two reports: the new minimum 3, then the maximum 8, although the
    // maximum did not move. A receiver can rely on that order to tell them apart.
    ASSERT_EQ (values.size(), 2);
    EXPECT_DOUBLE_EQ (static_cast<double> (values[0]), 3.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (values[1]), 8.0);
}

TEST_F (SliderEventsTest, SliderStyleFromVerticalAndTwoValue)
{
    // The third case leaves "vertical" out and still expects a vertical style, which pins vertical
    // as the default.
    const struct
    {
        const char* element;
        juce::Slider::SliderStyle style;
    } cases[] = {
        { R"(<slider name="s" vertical="false"/>)", juce::Slider::LinearHorizontal },
        { R"(<slider name="s" vertical="false" isTwoValue="true"/>)", juce::Slider::TwoValueHorizontal },
        { R"(<slider name="s" isTwoValue="true"/>)", juce::Slider::TwoValueVertical },
        { R"(<slider name="s" vertical="true"/>)", juce::Slider::LinearVertical },
    };
    for (const auto& c : cases)
    {
        auto slider = make<Slider> (R"(<slider name="s"/>)");
        applyStyle (*slider, c.element);
        EXPECT_EQ (slider->getSliderStyle(), c.style) << c.element;
        EXPECT_NE (slider->getOwnedLookAndFeel(), nullptr);
    }
}

// Counts finished drags. The empty sliderValueChanged is needed because JUCE declares it pure
// virtual.
struct DragEnds : juce::Slider::Listener
{
    int ended = 0;
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override { ++ended; }
};

TEST_F (SliderEventsTest, ThreeWaySwitchReleaseEndsTheDrag)
{
    auto sw = make<ThreeWaySwitch> (R"(<threeWaySwitch name="w"/>)", { "mouseUp", "valueChange" });
    applyStyle (*sw, R"(<threeWaySwitch name="w"/>)");
    sw->setBounds (0, 0, 20, 60);
    DragEnds listener;
    sw->addListener (&listener);
    // Press and release at the same point, near the bottom of the 60-pixel switch: a click without
    // any movement must still end exactly one drag.
    sw->mouseDown (mouseAt (*sw, { 10.0f, 55.0f }, { 10.0f, 55.0f }));
    sw->mouseUp (mouseAt (*sw, { 10.0f, 55.0f }, { 10.0f, 55.0f }));
    EXPECT_EQ (listener.ended, 1);
    EXPECT_TRUE (received.contains ("mouseUp"));

    // In assign mode a value change is silent; leaving it restores the action.
    values.clear();
    sw->setAssignModeEnabled (true);
    // Synchronous notification, so an action that did run would already be in the list at the next
    // line.
    sw->setValue (2.0, juce::sendNotificationSync);
    EXPECT_TRUE (values.isEmpty());
    sw->setAssignModeEnabled (false);
    sw->setValue (1.0, juce::sendNotificationSync);
    ASSERT_EQ (values.size(), 1);
    EXPECT_TRUE (values[0].isDouble());
    // The listener lives on this function's stack and is destroyed before the switch, so it is
    // taken off first.
    sw->removeListener (&listener);
}

TEST_F (SliderEventsTest, ThreeWayImageSwitchPressesAndPictures)
{
    auto sw = make<ThreeWayImageSwitch> (R"(<threeWayImageSwitch name="w"/>)", { "mousePopupMenu", "mouseUp", "mouseDown" });
    applyStyle (*sw, R"(<threeWayImageSwitch name="w"/>)");
    sw->setValue (1.0, juce::dontSendNotification);
    sw->mouseDown (mouse (*sw, right()));
    sw->mouseUp (mouse (*sw, right()));
    // Unlike the slider's popup press above, this one runs no "mouseDown", even though the action
    // is asked for.
    EXPECT_EQ (received.joinIntoString (" "), "mousePopupMenu mouseUp");
    EXPECT_DOUBLE_EQ (sw->getValue(), 1.0) << "a popup click does not move the switch";

    // Below 1 is picture 0, from 1 up to but not including 2 is picture 1. The value -0.1 gives 2,
    // not 0: what lies below the range falls to the last picture.
    const struct
    {
        double value;
        int index;
    } cases[] = { { 0.0, 0 }, { 0.5, 0 }, { 1.0, 1 }, { 1.9, 1 }, { 2.0, 2 }, { -0.1, 2 } };
    for (const auto& c : cases)
        EXPECT_EQ (ThreeWayImageSwitch::imageIndex (c.value), c.index) << c.value;
}
} // namespace
