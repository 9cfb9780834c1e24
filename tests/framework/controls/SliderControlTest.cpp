/*
 * Checks slider controls in both directions: what a key press or a moved thumb writes to the
 * model, and what the slider shows for the model's value. A test makes a definition, connects a
 * control built from it, acts on the control or the model and then reads the other side, in places
 * the undo history as well. Thumbs are set silently and the control's callbacks are called by
 * hand, so a result can be read on the next line. Table tests disconnect a row's control before
 * the next row touches the same properties. The two-value tests reuse the fixture with a slider
 * that has a minimum and a maximum thumb.
 */
#include "ControlsFixture.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;

// Holds the slider under test. The helpers bind whatever slider is set at the time of the call, so
// a test that wants a new one must replace it first.
struct SliderControlTest : ControlsFixture
{
    std::shared_ptr<juce::Slider> slider = std::make_shared<juce::Slider>();

    // The configure step runs between making the definition and connecting, because the control
    // sets up the slider from the definition when it connects.
    std::shared_ptr<SliderControl> sliderControl (const juce::String& property, std::function<void (SliderControlDefinition&)> configure = {})
    {
        auto definition = definitionFor<SliderControlDefinition> (property, slider);
        // Calling an empty std::function would throw, so the default argument is tested first.
        if (configure)
            configure (*definition);
        return connected<SliderControl> (definition);
    }

    /** Puts the slider at the position and lets the control read it, as a user move does. */
    template <typename Control>
    static void move (Control& control, juce::Slider& s, double position)
    {
        // The silent set makes the explicit call below the one report the control gets. JUCE also
        // fits the position to the slider's range and interval here, so the control reads the
        // fitted value.
        s.setValue (position, juce::dontSendNotification);
        control.sliderValueChanged (&s);
    }
};

// Keys step by the definition's increment if it is set, otherwise by the property: an integer by
// 1, an enum by one entry, a bool to on or off. A double without an increment has no step. Command
// makes five steps of one.
TEST_F (SliderControlTest, ArrowKeysStepByThePropertysRule)
{
    struct Case
    {
        const char* property;
        juce::var start;
        int key;
        bool command;
        bool inverted;
        double incrementStep;
        juce::var expected;
    };
    const juce::var unchanged;
    // Worked through: 7 with Command and Up is 7 + 5 = 12, and 7 - 5 = 2 when inverted. The wave
    // entries are 1, 2, 4 and 8, so Up from 2 gives 4, the next entry and not the next number.
    // Command and Up from 1 would be index 0 + 5, which ends at index 3, value 8.
    const Case cases[] = {
        { "steps", 7, juce::KeyPress::upKey, true, false, 0.0, 12 },
        { "steps", 7, juce::KeyPress::upKey, true, true, 0.0, 2 },
        { "steps", 7, juce::KeyPress::downKey, false, false, 0.0, 6 },
        { "gain", 0.5, juce::KeyPress::upKey, false, false, 0.25, 0.75 },
        { "gain", 0.5, juce::KeyPress::downKey, false, true, 0.25, 0.75 },
        { "gain", 0.5, juce::KeyPress::upKey, false, false, 0.0, 0.5 }, // no step anywhere: consumed, no change
        { "wave", 1, juce::KeyPress::downKey, false, false, 0.0, 1 },    // stays at the first entry
        { "wave", 2, juce::KeyPress::upKey, false, false, 0.0, 4 },
        { "wave", 1, juce::KeyPress::upKey, true, false, 0.0, 8 },       // clamped at the last entry
        { "power", false, juce::KeyPress::upKey, false, false, 0.0, true },
        { "power", true, juce::KeyPress::downKey, false, false, 0.0, false },
    };

    for (const auto& c : cases)
    {
        auto widget = c.inverted ? std::make_shared<InvertibleTestSlider>() : std::make_shared<juce::Slider>();
        // The cast gives null for a plain juce::Slider, so only the rows marked inverted are
        // switched.
        if (auto* invertible = dynamic_cast<velmo::layout::InvertibleSlider*> (widget.get()))
            invertible->setInverted (true);
        auto definition = definitionFor<SliderControlDefinition> (c.property, widget);
        definition->incrementStep = c.incrementStep;
        // The start value is in the model before the control connects, so the key steps from it
        // and from nothing the previous row left.
        model()->set (c.property, c.start);
        auto control = connected<SliderControl> (definition);

        const juce::KeyPress key (c.key, c.command ? juce::ModifierKeys::commandModifier : 0, 0);
        // True is expected of each row, also of those where the value stays, because a key that is
        // not consumed would travel on to the parent component.
        EXPECT_TRUE (control->keyPressed (key, widget.get())) << c.property;
        EXPECT_EQ (model()->get (c.property), c.expected) << c.property << " from " << c.start.toString();
        // Without this the row's control could still answer when the next row sets the same
        // property.
        control->disconnect();
    }
    EXPECT_TRUE (history->getUndoActions().empty()); // keys record nothing
}

// Delete brings steps from 15 back to its default 7. Return is left alone by an integer and flips
// a bool.
TEST_F (SliderControlTest, DeleteResetsReturnTogglesOnlyABool)
{
    model()->set ("steps", 15);
    auto steps = sliderControl ("steps");
    EXPECT_TRUE (steps->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), slider.get()));
    EXPECT_EQ (static_cast<int> (model()->get ("steps")), 7);
    // An unconsumed Return stays available to parent components.
    EXPECT_FALSE (steps->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), slider.get()));
    // Both controls use the one slider, so the first lets go before the second connects and
    // changes its range.
    steps->disconnect();

    auto power = sliderControl ("power");
    EXPECT_TRUE (power->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), slider.get()));
    EXPECT_TRUE (model()->get<bool> ("power"));
    // The flip also reaches the widget: true is position 1 on a bool's range of 0 to 1.
    EXPECT_DOUBLE_EQ (slider->getValue(), 1.0);
}

// Connecting gives the slider its range, interval, skew and double-click position. All of them are
// in slider positions, which for an enum are entry indexes and not model values.
TEST_F (SliderControlTest, RangeAndDoubleClickFollowThePropertysDefinition)
{
    struct Case
    {
        const char* property;
        // Passed on negated, as doubleClickEnabled.
        bool ignoreDoubleClick;
        double min, max, interval, skew;
        bool doubleClick;
        // Compared only when doubleClick is true.
        double doubleClickValue;
    };
    // An interval of 1 goes with types that have separate values, 0 with a continuous double. Four
    // wave entries give positions 0 to 3, and a bool gives 0 to 1.
    const Case cases[] = {
        { "freq", false, 20.0, 20000.0, 0.0, 0.3, true, 1000.0 },
        { "plain", false, 0.0, 1.0, 0.0, 1.0, true, 0.0 }, // unbounded: the declaration's 0 to 1
        { "bare", false, 0.0, 1.0, 1.0, 1.0, true, 0.0 },
        { "steps", true, 0.0, 20.0, 1.0, 1.0, false, 0.0 },
        { "wave", false, 0.0, 3.0, 1.0, 1.0, true, 2.0 },   // default 4 is the third entry
        { "power", false, 0.0, 1.0, 1.0, 1.0, true, 0.0 },
    };

    for (const auto& c : cases)
    {
        // A new slider per row keeps one row's setup out of the next. The steps row expects
        // double-click to be off right after rows that switched it on, which a reused slider could
        // blur.
        slider = std::make_shared<juce::Slider>();
        auto control = sliderControl (c.property, [&] (SliderControlDefinition& d) { d.doubleClickEnabled = ! c.ignoreDoubleClick; });
        EXPECT_DOUBLE_EQ (slider->getMinimum(), c.min) << c.property;
        EXPECT_DOUBLE_EQ (slider->getMaximum(), c.max) << c.property;
        EXPECT_DOUBLE_EQ (slider->getInterval(), c.interval) << c.property;
        EXPECT_NEAR (slider->getSkewFactor(), c.skew, 1e-6) << c.property;
        EXPECT_EQ (slider->isDoubleClickReturnEnabled(), c.doubleClick) << c.property;
        if (c.doubleClick)
        {
            EXPECT_DOUBLE_EQ (slider->getDoubleClickReturnValue(), c.doubleClickValue) << c.property;
        }
        control->disconnect();
    }
}

// The slider still gets its range from the entries, but a default that matches none of them has no
// position, so double-click return must stay off.
TEST_F (SliderControlTest, AnEnumDefaultThatIsNoEntryResetsNowhere)
{
    // Documents replace such a default when they are read; a definition built in code keeps it.
    const auto listed = model()->getPropertyDefinition ("tri");
    // Takes type, attributes and validator from the listed property and differs in the default: 7
    // is none of its three entries.
    auto unlisted = std::make_shared<PropertyDefinition>();
    unlisted->type = listed->type;
    unlisted->attributes = listed->attributes;
    unlisted->attributes.set (PropertyAttributes::defaultValue, 7);
    unlisted->validator = listed->validator;
    auto modelDefinition = std::make_shared<ModelDefinition>();
    modelDefinition->properties["tri"] = unlisted;
    auto node = std::make_shared<ModelNode> (modelDefinition);
    // The node is initialised once its definition is complete and before a control binds to it.
    node->initialise();

    auto definition = definitionFor<SliderControlDefinition> ("tri", slider);
    // Points the control at this node instead of the fixture's model, whose tri property has a
    // usable default.
    definition->firstReference = node;
    auto control = connected<SliderControl> (definition);
    // Three entries are positions 0 to 2, whatever the default is.
    EXPECT_DOUBLE_EQ (slider->getMaximum(), 2.0);
    EXPECT_FALSE (slider->isDoubleClickReturnEnabled());
}

// With entries 1, 2, 4 and 8, the value 8 shows at position 3, and position 1 writes the value 2.
TEST_F (SliderControlTest, EnumPositionsAreEntries)
{
    auto control = sliderControl ("wave");
    model()->set ("wave", 8);
    EXPECT_DOUBLE_EQ (slider->getValue(), 3.0);
    move (*control, *slider, 1.0);
    EXPECT_EQ (static_cast<int> (model()->get ("wave")), 2);
}

// Each row moves the slider and reads the model, then sets the model and reads the slider. An
// empty or unknown curve name must leave numbers as they are in both directions.
TEST_F (SliderControlTest, CurvesMapBothWaysAndAMissingCurvePassesValuesThrough)
{
    struct Case
    {
        const char* curve;
        // Pairs of slider position and model value.
        std::vector<std::pair<double, double>> points;
        // Position moved to, then the value expected in the model.
        std::vector<std::pair<double, double>> widgetToValue;
        // Value set on the model, then the position expected on the slider.
        std::vector<std::pair<double, double>> valueToWidget;
    };
    // In the first row 0.25 is halfway from 0 to 0.5, so it gives 50, and 0.75 is halfway from 100
    // to 1000, so 550. The value 2000 lies past the last point and stops at position 1. A single
    // point answers everything with its own value or position. With none, 1.7 takes the value of
    // the point below it, 20, while 3 and 25 pass through unchanged.
    const Case cases[] = {
        { "linear", { { 0, 0 }, { 0.5, 100 }, { 1, 1000 } }, { { 0.25, 50 }, { 0.75, 550 } }, { { 550, 0.75 }, { 2000, 1 } } },
        { "linear", { { 0.3, 7 } }, { { 0.1, 7 }, { 0.9, 7 } }, { { 7, 0.3 }, { 500, 0.3 } } },
        { "none", { { 0, 10 }, { 1, 20 }, { 2, 40 } }, { { 1, 20 }, { 1.7, 20 }, { 3, 3 } }, { { 40, 2 }, { 25, 25 } } },
        { "", { { 0, 10 }, { 1, 20 } }, { { 0.3, 0.3 } }, { { 60, 60 } } },
        { "noSuchCurve", { { 0, 10 }, { 1, 20 } }, { { 0.6, 0.6 } }, { { 70, 70 } } },
    };

    for (const auto& c : cases)
    {
        slider = std::make_shared<juce::Slider>();
        auto definition = definitionFor<SliderCurveMapControlDefinition> ("curve", slider);
        definition->curveInterpolationType = c.curve;
        definition->curvePoints = c.points;
        auto control = connected<SliderCurveMapControl> (definition);
        for (const auto& [position, value] : c.widgetToValue)
        {
            move (*control, *slider, position);
            EXPECT_NEAR (static_cast<double> (model()->get ("curve")), value, 1e-9) << c.curve << " at " << position;
        }
        for (const auto& [value, position] : c.valueToWidget)
        {
            model()->set ("curve", -99999.0); // a change, whatever the moves above left
            model()->set ("curve", value);
            EXPECT_NEAR (slider->getValue(), position, 1e-9) << c.curve << " for " << value;
        }
        control->disconnect();
    }
}

// The increment counts in model values and not in slider positions, and only the drag leaves an
// undo entry.
TEST_F (SliderControlTest, CurveKeysStepInValueUnitsAndADragIsOneEntry)
{
    auto definition = definitionFor<SliderCurveMapControlDefinition> ("curve", slider);
    definition->curveInterpolationType = "linear";
    // Position times 100 is the value, so the start value 10 sits at position 0.1.
    definition->curvePoints = { { 0, 0 }, { 1, 100 } };
    definition->incrementStep = 0.5;
    model()->set ("curve", 10.0);
    auto control = connected<SliderCurveMapControl> (definition);

    control->keyPressed (juce::KeyPress (juce::KeyPress::upKey), slider.get());
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("curve")), 10.5);
    // Five steps of 0.5 add 2.5 to 10.5. Were the step taken in positions, a single one would
    // already add 50.
    control->keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::commandModifier, 0), slider.get());
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("curve")), 13.0);

    // This move comes before the drag starts, so 20 and not 13 is the old value the drag records.
    // The moves to 0.4 and 0.6 then fold into one entry that ends at 60.
    move (*control, *slider, 0.2);
    control->sliderDragStarted (slider.get());
    move (*control, *slider, 0.4);
    move (*control, *slider, 0.6);
    control->sliderDragEnded (slider.get());
    // Fatal on failure, because front() on an empty list is undefined.
    ASSERT_EQ (history->getUndoActions().size(), 1u);
    auto action = std::dynamic_pointer_cast<PropertyChangeAction> (history->getUndoActions().front());
    ASSERT_NE (action, nullptr);
    EXPECT_DOUBLE_EQ (static_cast<double> (action->oldValue), 20.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (action->newValue), 60.0);
}

//==============================================================================
struct TwoValueSliderTest : SliderControlTest
{
    // JUCE has separate minimum and maximum thumbs only in the two- and three-value styles, so the
    // style is set before a control connects.
    TwoValueSliderTest() { slider->setSliderStyle (juce::Slider::TwoValueHorizontal); }

    // The low property is the primary one and drives the minimum thumb; the high one is the
    // secondary and drives the maximum thumb.
    std::shared_ptr<TwoValueSliderControl> twoValue (const juce::String& low, const juce::String& high, double incrementStep = 0.0)
    {
        auto definition = definitionFor<TwoValueSliderControlDefinition> (low, slider);
        definition->secondaryProperty = high;
        definition->incrementStep = incrementStep;
        return connected<TwoValueSliderControl> (definition);
    }
};

// One key press steps both properties by the same rule, each from its own value.
TEST_F (TwoValueSliderTest, ThumbsShowBothPropertiesAndKeysMoveBoth)
{
    struct Case
    {
        const char* low;
        const char* high;
        double incrementStep;
        bool command;
        juce::var lowAfter, highAfter;
        // Thumb positions right after connecting, before the key is pressed.
        double minThumb, maxThumb;
    };
    // In the first row 2 and 8 each gain five steps and become 7 and 13. In the last row the
    // primary goes from 2 to 4, while the secondary is already at the last entry and stays at 8.
    const Case cases[] = {
        { "lowInt", "highInt", 0.0, true, 7, 13, 2.0, 8.0 },
        { "low", "high", 0.25, false, 100.25, 5000.25, 100.0, 5000.0 },
        { "low", "high", 0.0, false, 100.0, 5000.0, 100.0, 5000.0 }, // no step: consumed, nothing moves
        { "wave", "waveHigh", 0.0, false, 4, 8, 1.0, 3.0 },          // entries 1, 2, 4, 8 from 2 and 8
    };

    for (const auto& c : cases)
    {
        // The fixture's constructor styled the slider being replaced, so the new one needs the
        // style again.
        slider = std::make_shared<juce::Slider> (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
        // The second row leaves low at 100.25, and the third expects it to start from 100.
        model()->resetProperty (c.low);
        model()->resetProperty (c.high);
        // The default of wave is 4, which is not this row's start. Wrapping in juce::String
        // compares the text; two char pointers would compare addresses.
        if (juce::String (c.low) == "wave")
            model()->set ("wave", 2);
        auto control = twoValue (c.low, c.high, c.incrementStep);
        EXPECT_DOUBLE_EQ (slider->getMinValue(), c.minThumb) << c.low;
        EXPECT_DOUBLE_EQ (slider->getMaxValue(), c.maxThumb) << c.low;

        EXPECT_TRUE (control->keyPressed (juce::KeyPress (juce::KeyPress::upKey, c.command ? juce::ModifierKeys::commandModifier : 0, 0),
                                          slider.get()));
        EXPECT_EQ (model()->get (c.low), c.lowAfter) << c.low;
        EXPECT_EQ (model()->get (c.high), c.highAfter) << c.high;
        control->disconnect();
    }
}

// A change made on the model must not come back as if the user had moved a thumb: no change
// actions run and nothing is written to the primary.
TEST_F (TwoValueSliderTest, AnOutsideChangeOfTheSecondaryMovesOnlyTheMaximumThumb)
{
    int actionRuns = 0;
    auto definition = definitionFor<TwoValueSliderControlDefinition> ("low", slider);
    definition->secondaryProperty = "high";
    definition->beforeChange = [&] { ++actionRuns; };
    definition->afterChange = [&] { ++actionRuns; };
    auto control = connected<TwoValueSliderControl> (definition);
    int lowWrites = 0, highWrites = 0;
    // Added after connecting, so writes made during the connect would not be counted.
    model()->addObserver (ModelObserverSpec ("low", ModelObserverSpec::didChangeLate, [&] { ++lowWrites; }));
    model()->addObserver (ModelObserverSpec ("high", ModelObserverSpec::didChangeLate, [&] { ++highWrites; }));

    model()->set ("high", 8000.0);
    // Messages arrive in order: once this one is delivered, an asynchronous report of the
    // slider posted by the change would have been delivered too.
    bool delivered = false;
    juce::MessageManager::callAsync ([&] { delivered = true; });
    ASSERT_TRUE (waitFor ([&] { return delivered; }));

    EXPECT_DOUBLE_EQ (slider->getMaxValue(), 8000.0);
    EXPECT_DOUBLE_EQ (slider->getMinValue(), 100.0);
    // The single high write is the set above. An echo from the slider would raise this count or
    // one of the write counts.
    EXPECT_EQ (actionRuns, 0);
    EXPECT_EQ (lowWrites, 0);
    EXPECT_EQ (highWrites, 1);
}

TEST_F (TwoValueSliderTest, BothThumbsAreValidatedBeforeEitherIsWritten)
{
    // A node of its own whose secondary property refuses values above 10000.
    auto lowDefinition = PropertyTypeDouble::createDefinition (100.0, 0.0, 20000.0, 1.0);
    auto highDefinition = PropertyTypeDouble::createDefinition (5000.0, 0.0, 20000.0, 1.0);
    // Returning false refuses the value. The limit lies below the range's end of 20000, so a thumb
    // can reach 15000 and be turned down by this validator, not by the range.
    highDefinition->validator = [] (juce::var& value) { return static_cast<double> (value) <= 10000.0; };
    auto modelDefinition = std::make_shared<ModelDefinition>();
    modelDefinition->properties["low"] = lowDefinition;
    modelDefinition->properties["high"] = highDefinition;
    auto node = std::make_shared<ModelNode> (modelDefinition);
    node->initialise();

    auto definition = definitionFor<TwoValueSliderControlDefinition> ("low", slider);
    definition->secondaryProperty = "high";
    definition->firstReference = node;
    auto control = connected<TwoValueSliderControl> (definition);

    // The last argument stops JUCE from pushing the other thumb along, so each thumb stands
    // exactly where it is put.
    slider->setMinValue (300.0, juce::dontSendNotification, false);
    slider->setMaxValue (15000.0, juce::dontSendNotification, false);
    control->sliderValueChanged (slider.get());
    // 300 alone would be accepted. Low stays at 100 because the refused 15000 stops the write of
    // both.
    EXPECT_DOUBLE_EQ (static_cast<double> (node->get ("low")), 100.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (node->get ("high")), 5000.0);
    EXPECT_DOUBLE_EQ (slider->getMinValue(), 100.0); // both thumbs back at the model's values
    EXPECT_DOUBLE_EQ (slider->getMaxValue(), 5000.0);

    // The refusal moved both thumbs back, so both are set again. This time 9000 is within the
    // limit and both values are written.
    slider->setMinValue (300.0, juce::dontSendNotification, false);
    slider->setMaxValue (9000.0, juce::dontSendNotification, false);
    control->sliderValueChanged (slider.get());
    EXPECT_DOUBLE_EQ (static_cast<double> (node->get ("low")), 300.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (node->get ("high")), 9000.0);
}

// The secondary follows the drag but has no part in its undo entry, and Delete leaves it alone as
// well.
TEST_F (TwoValueSliderTest, ADragRecordsThePrimaryOnlyAndDeleteResetsIt)
{
    auto control = twoValue ("low", "high");
    control->sliderDragStarted (slider.get());
    slider->setMinValue (200.0, juce::dontSendNotification, false);
    slider->setMaxValue (6000.0, juce::dontSendNotification, false);
    // No sliderValueChanged was sent, so it is the end of the drag that reads the thumbs and
    // writes both properties.
    control->sliderDragEnded (slider.get());
    ASSERT_EQ (history->getUndoActions().size(), 1u);
    EXPECT_TRUE (history->undo());
    // Undo takes low from 200 back to 100 while high keeps the dragged 6000.
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("low")), 100.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("high")), 6000.0);

    // Undo left low at its default, so it is moved away first to give Delete something to reset.
    // High stays at 6000 rather than going back to 5000.
    model()->set ("low", 700.0);
    control->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), slider.get());
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("low")), 100.0);
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("high")), 6000.0);
}
} // namespace
} // namespace malvor::test
