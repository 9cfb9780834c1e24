// The knob family over the simulated unit, in the program's parameter view: the value label
// opening the editor, a typed value reaching the unit and coming back, the track's colours by
// scene mode and pedal, the knob's values held back to one every 30 ms on a stepped clock, and
// the slider's and number editor's own parts.
#include "ParameterControlFixture.h"
#include "support/LayoutStepClock.h"
#include "support/ScreenLogGuard.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/NumberEditorViewController.h"
#include "app/ui/panels/parameters/SliderViewController.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/NumberEditor.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"

using namespace malvor::test;
using velmo::malvor::common::KnobViewController;
using velmo::malvor::common::NumberEditorViewController;
using velmo::malvor::common::SliderViewController;
namespace ui = velmo::malvor::common::layout;

namespace
{
// Adds two small layouts to the fixture's view documents, so the slider and number editor
// controllers can be opened by file name, as the knob tests open parameterView.xml. The tests look
// parts up by the names in these layouts, so renaming an element there breaks the lookups below.
struct KnobControls : ParameterControlFixture
{
    void SetUp() override
    {
        ParameterControlFixture::SetUp();
        // The container starts with visible="false", so a test that finds it shown knows the
        // controller revealed it. The name starts at y 4, far from the positions checked later, so
        // those must come from the controller's own layout step.
        viewDocuments.add ("sliderTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="sliderTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:96px, h:220px">
    <subviews>
      <textLabel name="name" styleName="parameterName" bounds="rx:0px, ry:4px, w:96px, h:16px"/>
      <view name="sliderContainer" styleName="transparentView" bounds="rx:0px, ry:24px, w:96px, h:150px" visible="false">
        <subviews>
          <slider name="slider" styleName="eqFader" bounds="rx:36px, ry:0px, w:24px, h:100px"/>
          <drawableImage name="sliderSceneModeIcon" styleName="parameterSceneModeIcon" bounds="rx:80px, ry:0px, w:12px, h:12px" visible="false"/>
          <multiTextLabel name="sliderValueLabel" styleName="parameterValueLabel" bounds="rx:4px, ry:110px, w:88px, h:18px"/>
          <textEditor name="sliderValue" styleName="parameterValueEditor" bounds="rx:4px, ry:110px, w:88px, h:18px" visible="false"/>
        </subviews>
      </view>
    </subviews>
  </view>
</layout>)xml");
        // The number editor sits under the knob's part names, "knobContainer" and "knob". The
        // scene icon, expression line, marker and pedal label all start hidden, so one found
        // visible was switched on by the controller.
        viewDocuments.add ("numberEditorTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="numberEditorTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:200px, h:40px">
    <subviews>
      <textLabel name="name" styleName="parameterName" bounds="rx:0px, ry:0px, w:60px, h:16px"/>
      <view name="knobContainer" styleName="transparentView" bounds="rx:0px, ry:0px, w:200px, h:40px" visible="false">
        <subviews>
          <numberEditor name="knob" styleName="tempoEditor" bounds="rx:0px, ry:0px, w:120px, h:20px"/>
          <multiTextLabel name="knobValueLabel" styleName="parameterValueLabel" bounds="rx:0px, ry:0px, w:120px, h:20px"/>
          <drawableImage name="sceneIcon" styleName="parameterSceneModeIcon" bounds="rx:124px, ry:4px, w:12px, h:12px" visible="false"/>
          <view name="expressionLine" styleName="transparentView" bounds="rx:0px, ry:22px, w:120px, h:1px" visible="false"/>
          <expAssignmentMarker name="expAssignmentMarker" styleName="baseExpAssignmentMarker" bounds="rx:140px, ry:0px, w:20px, h:20px" visible="false"/>
          <textLabel name="expAssignmentLabel" styleName="parameterName" bounds="rx:164px, ry:0px, w:30px, h:20px" visible="false"/>
        </subviews>
      </view>
    </subviews>
  </view>
</layout>)xml");
    }
};

/** The knob control with the layout's timers on a clock the test moves. */
struct ThrottledKnob : KnobControls
{
    void SetUp() override
    {
        // The clock goes in before the base set-up, so a layout timer started there or by a
        // control already runs on it.
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        KnobControls::SetUp();
    }
    void TearDown() override
    {
        // Reverse order of the set-up: the base fixture is torn down while the stepped clock is
        // still installed. The pointer is cleared last because the clock is a member of this
        // fixture, and the interface would otherwise keep a pointer to a destroyed object in the
        // next test.
        KnobControls::TearDown();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    LayoutStepClock clock;
};
} // namespace

// Sends the label's action to three kinds of parameter and checks that editor and label swap
// places. A stepped parameter still opens the editor as long as its steps have no names; with
// named steps the label stays.
TEST_F (KnobControls, TheValueLabelOpensTheEditorWithItsTextSelectedUnlessTheStepsHaveNames)
{
    ASSERT_TRUE (openControlPanel());
    const struct
    {
        const char* what;
        unsigned long index;
        bool opens;
    } cases[] = { { "unstepped", gain, true }, { "stepped without names", detune, true }, { "three named steps", voicing, false } };
    for (const auto& row : cases)
    {
        // A new controller for each row, so an editor opened by the row before cannot affect this
        // one.
        auto knob = openControl<KnobViewController> (Panel::SlotModel, row.index, "parameterView.xml");
        EXPECT_TRUE (shown (*knob, "knobContainer")) << row.what;
        auto* editor = part<velmo::layout::TextEditor> (*knob, "knobValue");
        ASSERT_NE (editor, nullptr) << row.what;
        // The action must report success for the named steps too: it is handled, although no
        // editor opens.
        ASSERT_TRUE (knob->performAction ("showKnobEditor", { part<juce::Component> (*knob, "knobValueLabel"), {} })) << row.what;
        EXPECT_EQ (editor->isVisible(), row.opens) << row.what;
        EXPECT_EQ (shown (*knob, "knobValueLabel"), ! row.opens) << row.what;
        if (row.opens)
        {
            // Without this check an empty editor would pass the next line, since its selection and
            // its whole text are both the range 0 to 0.
            EXPECT_GT (editor->getTotalNumChars(), 0) << row.what;
            EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, editor->getTotalNumChars())) << row.what;
            // Escape must undo the swap: the editor hides and the label returns.
            knob->textEditorEscapeKeyPressed (*editor);
            EXPECT_FALSE (editor->isVisible()) << row.what;
            EXPECT_TRUE (shown (*knob, "knobValueLabel")) << row.what;
        }
    }
}

// Follows one typed value on its round trip: the editor's return key, one grid message to the
// unit, the unit's echo, one redraw. The redraws are counted by wrapping the control's refresh
// callback.
TEST_F (KnobControls, ATypedValueSendsOneGridMessageAndTheUnitsEchoRedrawsTheKnobOnce)
{
    ASSERT_TRUE (openControlPanel());
    auto knob = openControl<KnobViewController> (Panel::SlotModel, gain, "parameterView.xml");
    int redraws = 0;
    // The original callback is copied before it is replaced. The wrapper calls the copy, so the
    // knob still draws; calling the member from inside the wrapper would recurse without end.
    auto draw = knob->parameterRefreshCallback;
    knob->parameterRefreshCallback = [&, draw] (unsigned long index, bool useDefault) { ++redraws; draw (index, useDefault); };

    ASSERT_TRUE (knob->performAction ("showKnobEditor", {}));
    auto* editor = part<velmo::layout::TextEditor> (*knob, "knobValue");
    // Taken before the edit, so that only messages sent from here on are counted.
    const auto since = gridMark();
    // The text is set without a change message, leaving the return key to commit it.
    editor->setText ("7.5", false);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    ASSERT_TRUE (gridArrived (since, 1));
    // Once the unit's report sent after the echo has arrived, so has the echo.
    unit->send (family().reportParameter (0, controlColumn, detune, { 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f }));
    // Waits on detune rather than the edited gain, so the report used as a marker adds nothing to
    // the gain knob's redraw count.
    ASSERT_TRUE (until ([&] { return std::abs ((double) controlParameter (detune)->getValue (0)->getNormalisedValue() - 0.75) < 1e-6; }));

    const auto messages = gridSince (since);
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_EQ (messages.size(), 1u);
    const auto& sent = messages.front().preset().chains (0).models (0);
    EXPECT_EQ (sent.column(), (std::uint32_t) controlColumn);
    EXPECT_EQ (sent.params (0).index(), (std::uint32_t) gain);
    EXPECT_DOUBLE_EQ ((double) controlParameter (gain)->getValue (gridController->getSelectedScene())->get ("value"), 7.5);
    // Zero would mean the value came back without a redraw, two that both the edit and its echo
    // drew the knob.
    EXPECT_EQ (redraws, 1);
    EXPECT_DOUBLE_EQ (part<velmo::layout::Knob> (*knob, "knob")->getValue(), 7.5);
    EXPECT_FALSE (editor->isVisible());
    EXPECT_EQ (part<velmo::layout::MultiTextLabel> (*knob, "knobValueLabel")->getTextItems().front().text, editor->getText());
}

// The pedal outranks scene mode: with both set, the track takes the pedal's colour and the scene
// icon is hidden. With neither set, the track has the control's accent colour.
TEST_F (KnobControls, TheTrackIsWhiteInSceneModeAndGreenWithAPedal)
{
    ASSERT_TRUE (openControlPanel());
    const struct
    {
        bool sceneMode;
        int pedal;
        // A default colour is transparent and stands for the accent colour, which can only be
        // asked of the control once it is open.
        juce::Colour expected;
        bool iconShown;
    } cases[] = {
        { false, 0, {}, false },
        { true, 0, ui::paletteColour (14), true },
        { true, 1, ui::paletteColour (16), false },
        { false, 2, ui::paletteColour (16), false },
    };
    for (const auto& row : cases)
    {
        // Both properties are set before the control opens, so each row checks its first drawing
        // and not a later refresh.
        controlParameter (gain)->set ("sceneMode", row.sceneMode);
        controlParameter (gain)->set ("expression", row.pedal);
        auto knob = openControl<KnobViewController> (Panel::SlotModel, gain, "parameterView.xml");
        const auto expected = row.expected.isTransparent() ? knob->getAccentColour() : row.expected;
        EXPECT_EQ (styleColour (*knob, "knob", "trackColour"), expected) << row.sceneMode << row.pedal;
        EXPECT_EQ (shown (*knob, "knobSceneModeIcon"), row.iconShown) << row.sceneMode << row.pedal;
    }
}

// Opens the knob with pedal 2 in assignment mode, moves the parameter to pedal 1, then presses the
// button. The message must carry the current number, 1, and not the 2 the control opened with.
TEST_F (KnobControls, InAssignmentModeTheKnobShowsThePedalAndTheButtonReusesItsNumber)
{
    ASSERT_TRUE (openControlPanel());
    gridController->setExpAssignmentSelected (true);
    controlParameter (gain)->set ("expression", 2);
    auto knob = openControl<KnobViewController> (Panel::SlotModel, gain, "parameterView.xml");
    auto* widget = part<velmo::layout::Knob> (*knob, "knob");
    EXPECT_TRUE (widget->expAssignmentSelected);
    EXPECT_TRUE (widget->assignModeEnabled);
    EXPECT_EQ (widget->expressionNumber, 2);
    EXPECT_TRUE (shown (*knob, "expressionButton"));
    EXPECT_TRUE (part<juce::Button> (*knob, "expressionButton")->getToggleState());

    // The pedal follows the parameter's "expression" and redraws the control.
    controlParameter (gain)->set ("expression", 1);
    // Delivers the property change to the control before the widget is read.
    flush();
    EXPECT_EQ (widget->expressionNumber, 1);
    const auto since = gridMark();
    ASSERT_TRUE (knob->performAction ("toggleExpression", { part<juce::Component> (*knob, "expressionButton"), {} }));
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (gridSince (since).front().preset().chains (0).models (0).params (0).expression(), 1);
}

// Covers what the two other controllers do beyond the knob's behaviour. The order matters:
// assignment mode is switched off again and the slot moved back before the number editor opens,
// because its first checks depend on both.
TEST_F (KnobControls, TheSliderAndTheNumberEditorDrawTheirOwnParts)
{
    ASSERT_TRUE (openControlPanel());
    // The slider: its editor always opens, its text reaches the widget, and a panel of model
    // 3008 keeps its name below the slider.
    gridController->setSelectedSlot ({ 0, 4 });
    auto slider = openControl<SliderViewController> (Panel::SlotModel, 0, "sliderTestView.xml", juce::String ("TONE"));
    EXPECT_TRUE (shown (*slider, "sliderContainer"));
    // The text handed to openControl goes to the thumb, while the name label below shows the
    // parameter's own name.
    EXPECT_EQ (part<velmo::layout::Slider> (*slider, "slider")->thumbText, "TONE");
    ASSERT_TRUE (slider->performAction ("showSliderEditor", {}));
    EXPECT_TRUE (shown (*slider, "sliderValue"));
    EXPECT_EQ (part<velmo::layout::TextLabel> (*slider, "name")->getText(), "Tone Shape");
    for (const bool assigning : { false, true })
    {
        gridController->setExpAssignmentSelected (assigning);
        // Called directly so that the name is placed again for the mode just set; it sits 10
        // pixels lower while assigning, at 197 instead of 187.
        slider->viewDidLayout();
        EXPECT_EQ (part<juce::Component> (*slider, "name")->getY(), assigning ? 197 : 187);
    }
    gridController->setExpAssignmentSelected (false);

    // The number editor: one label of name, value and unit; the pedal as "X2" outside
    // assignment mode and as the marker inside it.
    gridController->setSelectedSlot ({ 0, controlColumn });
    controlParameter (detune)->set ("expression", 2);
    auto editor = openControl<NumberEditorViewController> (Panel::SlotModel, detune, "numberEditorTestView.xml");
    auto items = part<velmo::layout::MultiTextLabel> (*editor, "knobValueLabel")->getTextItems();
    // Guards the indexing below: item 0 is the name with its trailing blank, item 1 the value.
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[0].text, "Detune ");
    EXPECT_EQ (juce::Colour (items[1].colour), ui::paletteColour (14));
    EXPECT_DOUBLE_EQ (part<velmo::layout::NumberEditor> (*editor, "knob")->getInterval(), 1.0);
    EXPECT_TRUE (shown (*editor, "expAssignmentLabel"));
    EXPECT_EQ (part<velmo::layout::TextLabel> (*editor, "expAssignmentLabel")->getText(), "X2");
    EXPECT_FALSE (shown (*editor, "expAssignmentMarker"));
    gridController->setExpAssignmentSelected (true);
    // Redraws after the mode change, when the marker and line must replace the "X2" label.
    editor->refreshControl (false);
    EXPECT_TRUE (shown (*editor, "expAssignmentMarker"));
    EXPECT_TRUE (shown (*editor, "expressionLine"));
    EXPECT_FALSE (shown (*editor, "expAssignmentLabel"));
    EXPECT_EQ (part<ui::ExpAssignmentMarker> (*editor, "expAssignmentMarker")->getExpression(), 2);
}

// Time moves only through clock.step, so both sides of the 30 ms limit can be checked exactly.
// Turns of 1, 2 and 3 at the same instant leave the value at 0 after 29 ms and make it 3 at 30 ms;
// 1 and 2 are dropped.
TEST_F (ThrottledKnob, ATurnedKnobGivesThePanelItsLatestValueAtMostOnceEvery30Ms)
{
    ASSERT_TRUE (openControlPanel());
    auto knob = openControl<KnobViewController> (Panel::SlotModel, detune, "parameterView.xml");
    auto* widget = part<velmo::layout::Knob> (*knob, "knob");
    ASSERT_NE (widget, nullptr);
    auto value = controlParameter (detune)->getValue (gridController->getSelectedScene());
    // A known start, flushed before the counter is installed so that its redraw is not counted.
    value->set ("value", 0);
    flush();
    int redraws = 0;
    auto draw = knob->parameterRefreshCallback;
    knob->parameterRefreshCallback = [&, draw] (unsigned long index, bool useDefault) { ++redraws; draw (index, useDefault); };

    // Three moves within 30 ms: the panel hears of the last one only, when the 30 ms are up.
    const auto since = gridMark();
    // Synchronous notification makes the widget's listeners run inside each call, so all three
    // moves fall at the same clock time.
    for (const double turned : { 1.0, 2.0, 3.0 })
        widget->setValue (turned, juce::sendNotificationSync);
    clock.step (29);
    EXPECT_EQ ((int) value->get ("value"), 0);
    EXPECT_EQ (redraws, 0);
    clock.step (1);
    EXPECT_EQ ((int) value->get ("value"), 3);
    EXPECT_EQ (redraws, 1);
    // A later move starts the next 30 ms.
    widget->setValue (-4.0, juce::sendNotificationSync);
    // A full 30 ms again, counted from this move, since the earlier wait has already ended.
    clock.step (30);
    EXPECT_EQ ((int) value->get ("value"), -4);
    EXPECT_EQ (redraws, 2);

    ASSERT_TRUE (gridArrived (since, 2));
    // Lets pending work finish after the two expected messages, so that a surplus third one would
    // show in the count.
    flush();
    const auto messages = gridSince (since);
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[1].preset().chains (0).models (0).params (0).index(), (std::uint32_t) detune);

    // The value label: the value, then a blank and the units.
    const auto items = part<velmo::layout::MultiTextLabel> (*knob, "knobValueLabel")->getTextItems();
    // At least two items, since only the value and its units are checked here.
    ASSERT_GE (items.size(), 2u);
    EXPECT_EQ (items[0].text, "-4");
    EXPECT_EQ (items[1].text, " Sem");
    EXPECT_DOUBLE_EQ (widget->getValue(), -4.0);
}
