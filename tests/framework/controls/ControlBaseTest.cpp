/*
 * Checks what the controls have in common: which control the factory makes for a definition, how a
 * bound and a reference property share the work, when callbacks run, and when observing ends.
 * Widget changes are mostly simulated by setting the slider silently and then calling the
 * control's listener method directly, so that one change is handled exactly once. The controls
 * belong to the fixture's owner, whose view is not loaded, so the tests connect them by hand.
 */
#include "ControlsFixture.h"

namespace malvor::test
{
namespace
{
using namespace velmo::mvc;

struct ControlBaseTest : ControlsFixture
{
};

TEST_F (ControlBaseTest, EveryRowMakesItsControlFromItsOwnDefinitionClass)
{
    auto& factory = *ControlFactory::getInstance();
    const auto makes = [&] (const std::shared_ptr<const ControlDefinition>& definition) {
        return factory.createControl (definition, *owner);
    };
    // A new definition for each type name, with nothing passed as the second argument.
    const auto fresh = [&] (const char* type) { return std::shared_ptr<const ControlDefinition> (factory.createDefinition (type, {})); };

    EXPECT_NE (std::dynamic_pointer_cast<SliderControl> (makes (fresh ("sliderControl"))), nullptr);
    EXPECT_NE (std::dynamic_pointer_cast<SliderCurveMapControl> (makes (fresh ("sliderCurveMapControl"))), nullptr);
    EXPECT_NE (std::dynamic_pointer_cast<TwoValueSliderControl> (makes (fresh ("twoValueSliderControl"))), nullptr);
    EXPECT_NE (std::dynamic_pointer_cast<ButtonOnOffControl> (makes (fresh ("buttonOnOffControl"))), nullptr);
    EXPECT_NE (std::dynamic_pointer_cast<MomentaryButtonOnOffControl> (makes (fresh ("momentaryButtonOnOffControl"))), nullptr);
    EXPECT_NE (std::dynamic_pointer_cast<ButtonRadioControl> (makes (fresh ("buttonRadioControl"))), nullptr);
    EXPECT_NE (std::dynamic_pointer_cast<ButtonTextControl> (makes (fresh ("buttonTextControl"))), nullptr);
    EXPECT_NE (std::dynamic_pointer_cast<SwitchControl> (makes (fresh ("switchControl"))), nullptr);

    auto property = std::dynamic_pointer_cast<PropertyControl> (makes (fresh ("propertyControl")));
    ASSERT_NE (property, nullptr);
    // A definition that names no property gives the control nothing to observe.
    EXPECT_TRUE (property->getObservations().empty());

    // A definition of another class makes nothing; a derived one passes.
    auto label = factory.createDefinition ("switchControl", {});
    // The type name chooses the factory row, but the object remains a switch definition, which the
    // slider row has to turn down.
    label->typeName = "sliderControl";
    EXPECT_EQ (factory.createControl (label, *owner), nullptr);
    auto twoValue = factory.createDefinition ("twoValueSliderControl", {});
    // Here the object is also a slider definition by inheritance, so the slider row accepts it and
    // makes a slider control.
    twoValue->typeName = "sliderControl";
    EXPECT_NE (std::dynamic_pointer_cast<SliderControl> (factory.createControl (twoValue, *owner)), nullptr);
    // The definition passed as second argument has to fit as well: a switch definition does not
    // fit a radio button, and the result is null.
    EXPECT_EQ (factory.createDefinition ("buttonRadioControl", factory.createDefinition ("switchControl", {})), nullptr);
}

TEST_F (ControlBaseTest, TheReferencePropertyGivesTheDefinitionTheBoundPropertyTheValue)
{
    auto slider = std::make_shared<juce::Slider>();
    auto definition = definitionFor<SliderControlDefinition> ("gain", slider);
    // freq runs from 20 to 20000 and gain from 0 to 1, so the two ranges cannot be confused in the
    // checks below.
    definition->referenceProperty = "freq";
    auto control = connected<SliderControl> (definition);

    EXPECT_EQ (control->getPropertyName(), "gain");
    EXPECT_DOUBLE_EQ (slider->getMaximum(), 20000.0); // the range of the reference
    EXPECT_DOUBLE_EQ (slider->getValue(), 20.0); // 0.5 lies below the reference's range
    // 300 is valid for the slider but above the maximum of gain, so the write ends at 1.
    slider->setValue (300.0, juce::dontSendNotification);
    control->sliderValueChanged (slider.get());
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("gain")), 1.0); // the bound property's own range applies on write
    // Still its default: the reference is read for its range and never written.
    EXPECT_DOUBLE_EQ (static_cast<double> (model()->get ("freq")), 1000.0);
}

TEST_F (ControlBaseTest, ActionsAndCallbacksRunAroundEveryWidgetChange)
{
    juce::StringArray calls;
    auto slider = std::make_shared<juce::Slider>();
    auto definition = definitionFor<SliderControlDefinition> ("gain", slider);
    // The callbacks capture the list by reference, so it has to outlive every change made through
    // this control.
    definition->beforeChange = [&] { calls.add ("before"); };
    definition->afterChange = [&] { calls.add ("after"); };
    auto control = connected<SliderControl> (definition);

    // Set silently, because a notification would run the handler once more than the direct call
    // below.
    slider->setValue (0.7, juce::dontSendNotification);
    control->sliderValueChanged (slider.get());
    // The delete key counts as a change of its own and adds the second pair of calls.
    control->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), slider.get());
    EXPECT_EQ (calls.joinIntoString (","), "before,after,before,after");

    // Unbound: the callbacks run and the model is untouched.
    calls.clear();
    // The first control is still connected to the same slider. The calls below go straight to the
    // unbound control, so the first one's callbacks stay quiet.
    auto unbound = connected<SliderControl> (definitionFor<SliderControlDefinition> ("noSuchProperty", slider));
    unbound->sliderValueChanged (slider.get());
    EXPECT_EQ (calls.size(), 0); // that definition has no callbacks
    // Returning false tells JUCE that the key was not used, so it can pass on to other components.
    EXPECT_FALSE (unbound->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), slider.get()));
    EXPECT_EQ (unbound->getObserverCount(), 0u);
}

TEST_F (ControlBaseTest, APropertyControlRunsOnceWhenAddedAndAfterEachChange)
{
    int runs = 0;
    owner->addControl (std::make_shared<PropertyControl> (*owner, model(), "gain", [&] { ++runs; }, 5));
    auto control = std::dynamic_pointer_cast<PropertyControl> (owner->getControls().back());
    // Connected only when addControl has not done so already, so the first run is counted once
    // either way.
    if (! control->isConnected())
        control->connect(); // the owner's view is not loaded here
    EXPECT_EQ (runs, 1);
    model()->set ("gain", 0.9);
    EXPECT_EQ (runs, 2);
    control->disconnect();
    model()->set ("gain", 0.1);
    EXPECT_EQ (runs, 2);
}
TEST_F (ControlBaseTest, AControlDroppedWhileConnectedHearsNoLaterChange)
{
    auto slider = std::make_shared<juce::Slider> (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    auto low = definitionFor<TwoValueSliderControlDefinition> ("low", slider);
    low->secondaryProperty = "high";
    // Drops the test's only reference to the control without a disconnect, so destruction alone
    // has to end the observing of low and high.
    connected<TwoValueSliderControl> (low).reset();
    int runs = 0;
    // This temporary control dies at the end of the statement, after connect has run its callback
    // once.
    std::make_shared<PropertyControl> (*owner, model(), "low", [&] { ++runs; }, 5)->connect();

    model()->set ("low", 300.0);
    model()->set ("high", 6000.0);
    EXPECT_EQ (runs, 1); // only the run at connect
    // 100 is the default of low, shown at connect. A surviving observer would have moved it to
    // 300.
    EXPECT_DOUBLE_EQ (slider->getMinValue(), 100.0);
}
} // namespace
} // namespace malvor::test
