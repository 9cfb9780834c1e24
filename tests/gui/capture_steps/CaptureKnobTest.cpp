// The capture steps' knob: its range from the repository parameter, what a turn and a typed
// value write and send in both capture versions, the out-of-range toast, the editor of named
// steps, and parameters it cannot show.
#include "CaptureStepsFixture.h"

#include "support/LogCapture.h"
#include "velmo_layout/MultiTextLabel.h"

using velmo::malvor::common::VelmoCaptureCabsimParameterViewController;
using Knob = VelmoCaptureCabsimParameterViewController;

namespace malvor::test
{
namespace
{
// Tests a single knob placed straight into the wizard, without showing a step, so that any
// parameter of 29001 can be tried by its index. The knob works in the parameter's units while the
// element and the unit hold a share from 0 to 1: on a range of 0 to 10, a turn to 2.5 writes and
// sends 0.25, and a reported 0.1 puts the knob at 1.0. Tests take the knob out again before adding
// another in a loop, and the slider and editor are set without notification so that the fired
// action alone does the work.
class CaptureKnob : public CaptureStepsProgram
{
protected:
    /** A knob of the IR loader 29001's parameter in the wizard's cabinet panel. */
    std::shared_ptr<Knob> addKnob (int index, const char* view = Knob::irLoaderKnobView)
    {
        // The result is null when the parameter has no capture element, and the clock is stepped
        // on either way. Callers that expect a knob check it before knobOf or labelOf, which
        // dereference without a test.
        auto made = Knob::addTo (*shownWizard(), parameterOf (29001, index), (int) 0xff6954ff, "cabsimPanelView", view);
        stepTo (clock.now - start + 100.0);
        return made;
    }

    static juce::Slider& knobOf (Knob& knob) { return *componentOf<juce::Slider> (knob, "knob"); }
    static juce::String labelOf (Knob& knob) { return componentOf<velmo::layout::MultiTextLabel> (knob, "label")->getText(); }
};

TEST_F (CaptureKnob, TheKnobTakesTheParametersRangeAndAnEmptyRangeDisablesIt)
{
    ASSERT_TRUE (openStepsWizard());
    struct Case
    {
        int index;
        // For index 3 the interval is the width over the gaps between steps: 4 / (5 - 1) = 1.
        // Index 5 has the same range and step count but no names, so its interval is 0.
        double start, end, interval;
        bool enabled;
    };
    // Named steps snap the knob; unnamed ones leave it continuous; a maximum below the
    // minimum is a range of no width, which the knob cannot turn through.
    for (const auto& c : { Case { 3, 0.0, 4.0, 1.0, true }, Case { 5, 0.0, 4.0, 0.0, true }, Case { 6, 0.0, 10.0, 0.0, true },
                           Case { 4, 5.0, 5.0, 0.0, false } })
    {
        SCOPED_TRACE (c.index);
        // STUCK has minimum 5 and maximum 2, and the range becomes 5 to 5 instead of running
        // backwards.
        const auto range = velmo::malvor::modelRepo::makeParameterRange (*parameterOf (29001, c.index));
        EXPECT_EQ (range.start, c.start);
        EXPECT_EQ (range.end, c.end);
        EXPECT_EQ (range.interval, c.interval);
        auto knob = addKnob (c.index);
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (knobOf (*knob).isEnabled(), c.enabled);
        EXPECT_EQ (knobOf (*knob).getInterval(), c.interval);
        // A slider's proportion is the distance from the start over the width, which on a range of
        // 5 to 5 would be 0 / 0, so this case must be caught before it gives NaN.
        EXPECT_FALSE (std::isnan (knobOf (*knob).valueToProportionOfLength (knobOf (*knob).getValue())));
        EXPECT_EQ (knob->canSetValues(), c.enabled);
        shownWizard()->removeChild (knob);
    }

    // The disabled knob sends nothing, turned or typed.
    auto stuck = addKnob (4);
    const auto before = element (4)->get ("value");
    EXPECT_TRUE (cabinetSends ([&] {
                     fire (*stuck, "setParameterValue", "knob", 3.0);
                     // The text 4 lies below the minimum of 5, and the turn to 3.0 does too;
                     // neither may reach the unit or change the element.
                     componentOf<juce::TextEditor> (*stuck, "knobValue")->setText ("4", false);
                     fire (*stuck, "setParameterValueFromText", "knobValue");
                 }).empty());
    EXPECT_EQ (element (4)->get ("value"), before);
}

TEST_F (CaptureKnob, TurnsAndTypedValuesWriteTheElementAndReachTheUnitInBothVersions)
{
    ASSERT_TRUE (openStepsWizard());
    for (int version : { 0, 1 })
    {
        SCOPED_TRACE (version);
        if (version == 1)
        {
            ASSERT_TRUE (switchToSecondVersion());
        }
        // A new knob for each version, since switching replaces the wizard that held the last one.
        auto knob = addKnob (6);
        ASSERT_NE (knob, nullptr);

        knobOf (*knob).setValue (2.5, juce::dontSendNotification);
        // Sent compares values as text, which is exact here because 0.25 and 0.75 have exact float
        // forms.
        EXPECT_EQ (cabinetSends ([&] { fire (*knob, "setParameterValue", "knob"); }), (std::vector<Sent> { { 6, 0.25f } }));
        EXPECT_DOUBLE_EQ ((double) element (6)->get ("value"), 0.25);

        auto editor = componentOf<juce::TextEditor> (*knob, "knobValue");
        editor->setText ("7.5", false);
        EXPECT_EQ (cabinetSends ([&] { fire (*knob, "setParameterValueFromText", "knobValue"); }), (std::vector<Sent> { { 6, 0.75f } }));
        EXPECT_DOUBLE_EQ ((double) element (6)->get ("value"), 0.75);

        // The unit's echo moves the knob and the texts.
        element (6)->set ("value", 0.1);
        EXPECT_DOUBLE_EQ (knobOf (*knob).getValue(), 1.0);
        // The label carries the number and its units, the editor the number alone, so what is
        // typed needs no units.
        EXPECT_EQ (labelOf (*knob), parameterOf (29001, 6)->getText (1.0, true).first + " " + parameterOf (29001, 6)->getUnitsText());
        EXPECT_EQ (editor->getText(), parameterOf (29001, 6)->getText (1.0, true).first);
        shownWizard()->removeChild (knob);
    }
}

TEST_F (CaptureKnob, AValueAboveTheMaximumKeepsTheModelRestoresTheTextAndWarns)
{
    ASSERT_TRUE (openStepsWizard());
    auto knob = addKnob (6);
    element (6)->set ("value", 0.5);
    // Drops the toasts shown so far, so that the comparison below sees just the one from the typed
    // value.
    takeToasts();
    auto editor = componentOf<juce::TextEditor> (*knob, "knobValue");
    const auto shown = editor->getText();
    editor->setText ("12", false);
    // 12 is above the maximum of 10. It is refused, not pulled back to 10: nothing is sent, the
    // element stays at 0.5 and the editor returns to its former text.
    EXPECT_TRUE (cabinetSends ([&] { fire (*knob, "setParameterValueFromText", "knobValue"); }).empty());
    EXPECT_DOUBLE_EQ ((double) element (6)->get ("value"), 0.5);
    EXPECT_EQ (editor->getText(), shown);
    const auto* parameter = parameterOf (29001, 6);
    EXPECT_EQ (takeToasts(), juce::StringArray ("Grid: Value out of range. Please enter values from " + parameter->getMinText() + " to "
                                                + parameter->getMaxText() + "."));
    // The toast above is compared with the parameter's own texts, so this pins one of them to a
    // literal.
    EXPECT_EQ (parameter->getMaxText(), "10.0dB") << "both limits are filled in";
}

TEST_F (CaptureKnob, OnlyParametersWithoutStepNamesOpenTheEditor)
{
    ASSERT_TRUE (openStepsWizard());
    // Indices 3 and 5 both have five steps, and 5 still opens the editor: the names decide, not
    // the step count.
    for (const auto& [index, opens] : { std::pair { 3, false }, std::pair { 5, true }, std::pair { 6, true } })
    {
        SCOPED_TRACE (index);
        auto knob = addKnob (index, Knob::cabinetKnobView);
        fire (*knob, "showKnobEditor", "label");
        EXPECT_EQ (componentOf (*knob, "knobValue")->isVisible(), opens);
        // The label and the editor trade places, so exactly one of the two is visible.
        EXPECT_EQ (componentOf (*knob, "label")->isVisible(), ! opens);
        EXPECT_FALSE (componentOf (*knob, "disabledMask")->isVisible());
        shownWizard()->removeChild (knob);
    }
}

TEST_F (CaptureKnob, AParameterOutsideTheCaptureElementsOrMissingGetsNoKnob)
{
    ASSERT_TRUE (openStepsWizard());
    LogCapture log;
    const auto children = shownWizard()->getChildren().size();
    // The repository does have parameter 24; it is refused because the capture model has no
    // element for it. The null parameter below fails earlier and logs a different line.
    EXPECT_EQ (addKnob (24), nullptr);
    EXPECT_EQ (Knob::addTo (*shownWizard(), nullptr, 0, "cabsimPanelView", Knob::irLoaderKnobView), nullptr);
    // A refused knob leaves no half-made child behind in the wizard.
    EXPECT_EQ (shownWizard()->getChildren().size(), children);
    EXPECT_EQ (log.linesWith ("FAR has the index 24").size(), 1);
    EXPECT_EQ (log.linesWith ("Capture knob: no parameter").size(), 1);
    EXPECT_FALSE (Knob::elementOf (parameterOf (29001, 24)).has_value());
    // An index past the usual 21 is fine as long as an element exists for it.
    EXPECT_EQ (Knob::elementOf (parameterOf (29001, 22)), 22);
}
} // namespace
} // namespace malvor::test
