// The switch and button family over the simulated unit: the two- and three-way switches'
// scene-mode look and step names, the distance buttons, the text button's label and mute pedal,
// the sync switch's style by pedal and the text-button switch's layout.
#include "ParameterControlFixture.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/parameters/DistanceButtonsViewController.h"
#include "app/ui/panels/parameters/MonosynthSyncSwitchViewController.h"
#include "app/ui/panels/parameters/TextButtonSwitchViewController.h"
#include "app/ui/panels/parameters/TextButtonViewController.h"
#include "app/ui/panels/parameters/ThreeWaySwitchViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/ThreeWaySwitch.h"

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace ui = velmo::malvor::common::layout;

namespace
{
// Adds views for the controls whose parts the fixture's default view lacks. The other tests in
// this group open their controls on parameterView.xml instead.
struct SwitchControls : ParameterControlFixture
{
    void SetUp() override
    {
        ParameterControlFixture::SetUp();
        // The arrows and the scene icon start hidden, so one that is visible later was shown by
        // the control. The six buttons are toggles, as the tests read the chosen distance from
        // their toggle states.
        viewDocuments.add ("distanceTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="distanceTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:96px, h:128px">
    <subviews>
      <textButton name="buttonClose" styleName="parameterTextButton" toggle="true" bounds="rx:0px, ry:0px, w:30px, h:20px"/>
      <textButton name="buttonMid" styleName="parameterTextButton" toggle="true" bounds="rx:32px, ry:0px, w:30px, h:20px"/>
      <textButton name="buttonFar" styleName="parameterTextButton" toggle="true" bounds="rx:64px, ry:0px, w:30px, h:20px"/>
      <drawableButton name="roomClose" styleName="parameterExpressionButton" toggle="true" bounds="rx:0px, ry:24px, w:30px, h:20px"/>
      <drawableButton name="roomMid" styleName="parameterExpressionButton" toggle="true" bounds="rx:32px, ry:24px, w:30px, h:20px"/>
      <drawableButton name="roomFar" styleName="parameterExpressionButton" toggle="true" bounds="rx:64px, ry:24px, w:30px, h:20px"/>
      <drawableImage name="merrowCabArrowMid" styleName="cabMicArrowMid" bounds="rx:0px, ry:48px, w:24px, h:12px" visible="false"/>
      <drawableImage name="merrowCabArrowFar" styleName="cabMicArrowFar" bounds="rx:0px, ry:64px, w:40px, h:12px" visible="false"/>
      <drawableImage name="sceneIcon" styleName="parameterSceneModeIcon" bounds="rx:80px, ry:48px, w:12px, h:12px" visible="false"/>
    </subviews>
  </view>
</layout>)xml");
        viewDocuments.add ("syncSwitchTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="syncSwitchTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:96px, h:40px">
    <subviews>
      <textButton name="textButton" styleName="parameterTextButton" toggle="true" bounds="rx:0px, ry:0px, w:44px, h:20px"/>
      <textButton name="syncButton" styleName="syncButton" toggle="true" bounds="rx:48px, ry:0px, w:44px, h:20px"/>
    </subviews>
  </view>
</layout>)xml");
        // The container starts 16 wide, too narrow for its two buttons, and the test widens it
        // later. The pedal button starts at x = 0, so that its move to the right edge can be seen.
        viewDocuments.add ("textButtonSwitchTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="textButtonSwitchTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:96px, h:60px">
    <subviews>
      <textLabel name="name" styleName="parameterName" bounds="rx:0px, ry:0px, w:60px, h:16px"/>
      <view name="sliderView" styleName="transparentView" bounds="rx:0px, ry:0px, w:96px, h:60px"/>
      <view name="buttonsContainer" styleName="transparentView" bounds="rx:0px, ry:20px, w:16px, h:24px">
        <subviews>
          <textButton name="button0" styleName="parameterTextButton" toggle="true" bounds="rx:4px, ry:2px, w:30px, h:20px">
            <subviews><view name="button0SelectedIndicator" styleName="parameterDisabledMask" bounds="rx:0px, ry:18px, w:100%, h:2px"/></subviews>
          </textButton>
          <textButton name="button1" styleName="parameterTextButton" toggle="true" bounds="rx:40px, ry:2px, w:30px, h:20px">
            <subviews><view name="button1SelectedIndicator" styleName="parameterDisabledMask" bounds="rx:0px, ry:18px, w:100%, h:2px"/></subviews>
          </textButton>
        </subviews>
      </view>
      <drawableImage name="sceneIcon" styleName="parameterSceneModeIcon" bounds="rx:0px, ry:0px, w:12px, h:12px" visible="false"/>
      <drawableButton name="expressionButton" styleName="parameterExpressionButton" toggle="true" bounds="rx:0px, ry:4px, w:16px, h:16px"/>
      <drawableImage name="parameterTooltip" styleName="parameterTooltipIcon" bounds="rx:0px, ry:30px, w:16px, h:16px"/>
    </subviews>
  </view>
</layout>)xml");
    }
};
} // namespace

TEST_F (SwitchControls, ASwitchInSceneModeShowsItsMarkAndAWhiteThumbAndTheAccentOtherwise)
{
    ASSERT_TRUE (openControlPanel());
    const struct
    {
        const char* what;
        // Opening is put off until the row is run, so the two-way control becomes controls[0] and
        // the three-way one controls[1]. The checks after the loop depend on that order.
        std::function<std::shared_ptr<ParameterViewController>()> open;
        const char* widget;
        const char* icon;
        juce::StringArray labels;
    } cases[] = {
        { "two-way", [&] { return openControl<TwoWaySwitchViewController> (Panel::SlotModel, mode, "parameterView.xml"); }, "switch",
          "switchSceneModeIcon", { "valueOff", "valueOn" } },
        { "three-way", [&] { return openControl<ThreeWaySwitchViewController> (Panel::SlotModel, range, "parameterView.xml"); },
          "threeWaySwitch", "threeWaySwitchSceneModeIcon", { "valueMin", "valueMid", "valueMax" } },
    };
    for (const auto& row : cases)
    {
        auto control = row.open();
        // The number of labels tells the two kinds apart: two labels expect the step names of
        // mode, three expect those of range.
        const juce::StringArray names = row.labels.size() == 2 ? juce::StringArray { "Off", "On" } : juce::StringArray { "Lo", "Mid", "Hi" };
        for (int i = 0; i < row.labels.size(); ++i)
            EXPECT_EQ (part<velmo::layout::TextLabel> (*control, row.labels[i])->getText(), names[i]) << row.what;
        EXPECT_FALSE (shown (*control, row.icon)) << row.what;
        EXPECT_EQ (styleColour (*control, row.widget, "normalThumbColour"), control->getAccentColour()) << row.what;
        EXPECT_EQ (styleColour (*control, row.widget, "normalTrackColour"), ui::paletteColour (0)) << row.what;

        // The mark and the thumb are checked before, during and after scene mode. Going back
        // matters as much as going in, because the accent has to be restored over the white that
        // scene mode put there.
        auto parameter = control->getProgramParameter();
        parameter->set ("sceneMode", true);
        flush();
        EXPECT_TRUE (shown (*control, row.icon)) << row.what;
        EXPECT_EQ (styleColour (*control, row.widget, "normalThumbColour"), ui::paletteColour (14)) << row.what;
        parameter->set ("sceneMode", false);
        flush();
        EXPECT_FALSE (shown (*control, row.icon)) << row.what;
        EXPECT_EQ (styleColour (*control, row.widget, "normalThumbColour"), control->getAccentColour()) << row.what;
    }

    // The value reaches the widgets: the switch is on at 1, the three-way switch at step 2.
    controlParameter (mode)->getValue (gridController->getSelectedScene())->set ("value", 1);
    controlParameter (range)->getValue (gridController->getSelectedScene())->set ("value", 2);
    flush();
    EXPECT_TRUE (part<velmo::layout::Switch> (*controls[0], "switch")->getState());
    EXPECT_EQ (part<velmo::layout::ThreeWaySwitch> (*controls[1], "threeWaySwitch")->getValue(), 2.0);
    // The current step's name is drawn white (palette 14), the others grey (palette 10).
    const struct
    {
        int control;
        const char* label;
        juce::uint32 colour;
    } labels[] = { { 0, "valueOff", 0xff959595 }, { 0, "valueOn", 0xffffffff }, { 1, "valueMid", 0xff959595 }, { 1, "valueMax", 0xffffffff } };
    // The colours are written out as ARGB numbers and not taken from the palette, so a changed
    // palette entry fails here too. The scene-mode step above left both controls outside scene
    // mode.
    for (const auto& row : labels)
        EXPECT_EQ (styleColour (*controls[(size_t) row.control], row.label, "normalTextColour"), juce::Colour (row.colour)) << row.label;
}

// One control is kept through all four values, so each row also checks that the buttons and the
// arrow of the row before have gone off again.
TEST_F (SwitchControls, EachDistanceTurnsItsButtonsOnAndShowsOnlyItsArrowAndAnotherValueNone)
{
    ASSERT_TRUE (openControlPanel());
    auto control = openControl<DistanceButtonsViewController> (Panel::SlotModel, distance, "distanceTestView.xml");
    auto value = controlParameter (distance)->getValue (gridController->getSelectedScene());
    const struct
    {
        // The two names are the ids of the buttons expected on, one in each line of three. For 0.5
        // they are empty and match none of the six ids, so all six must be off. The close distance
        // has no arrow, which is why both flags are false for 0.
        double distance;
        const char* on;
        const char* onRoom;
        bool mid, far;
    } cases[] = { { 1, "buttonMid", "roomMid", true, false },
                  { 0.5, "", "", false, false }, // between two distances: none of them
                  { 2, "buttonFar", "roomFar", false, true },
                  { 0, "buttonClose", "roomClose", false, false } };
    for (const auto& row : cases)
    {
        value->set ("value", row.distance);
        flush();
        // A button must be on exactly when its id is one of the row's two names. At 2, buttonFar
        // and roomFar are on and the other four are off.
        for (const char* id : { "buttonClose", "buttonMid", "buttonFar", "roomClose", "roomMid", "roomFar" })
            EXPECT_EQ (part<juce::Button> (*control, id)->getToggleState(), juce::String (id) == row.on || juce::String (id) == row.onRoom)
                << row.distance << " " << id;
        EXPECT_EQ (shown (*control, "merrowCabArrowMid"), row.mid) << row.distance;
        EXPECT_EQ (shown (*control, "merrowCabArrowFar"), row.far) << row.distance;
    }

    // The buttons write through the panel, which sends the value.
    const auto since = gridMark();
    // The arguments carry no source and so no tag, which leaves the control itself to supply the
    // parameter. The value is read after the message has arrived, and the button must then follow
    // it as it did in the loop.
    ASSERT_TRUE (control->performAction ("setDistanceFar", {}));
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_DOUBLE_EQ ((double) value->get ("value"), 2.0);
    EXPECT_TRUE (part<juce::Button> (*control, "buttonFar")->getToggleState());
}

TEST_F (SwitchControls, ATextButtonNamesTheValueAClickGives)
{
    ASSERT_TRUE (openControlPanel());
    auto control = openControl<TextButtonViewController> (Panel::SlotModel, boost, "parameterView.xml");
    EXPECT_TRUE (shown (*control, "textButtonContainer"));
    EXPECT_EQ (part<velmo::layout::TextLabel> (*control, "name")->getText(), ""); // the button has no name label
    auto* button = part<velmo::layout::TextButton> (*control, "textButton");
    auto value = controlParameter (boost)->getValue (gridController->getSelectedScene());
    // The text names the opposite of the current step, while the toggle state shows the step
    // itself: at 0 the button is off and reads On, at 1 it is on and reads Off.
    for (const auto& [step, text, on] : { std::tuple { 0, "On", false }, std::tuple { 1, "Off", true } })
    {
        value->set ("value", step);
        flush();
        EXPECT_EQ (button->getButtonText(), text) << step;
        EXPECT_EQ (button->getToggleState(), on) << step;
    }
    EXPECT_EQ (styleColour (*control, "textButton", "selectedBackgroundColour"), control->getAccentColour());
    EXPECT_EQ (styleColour (*control, "textButton", "selectedTextColour"), juce::Colour (0xff121212));

    // A creator's text callback writes the text instead.
    control->customTextCallback = [] (velmo::layout::TextButton& shownButton) { shownButton.setButtonText ("MUTE"); };
    // The callback is not run when it is assigned but when the control next updates its text. The
    // loop left the value at 1, so setting 0 is a real change and brings that update about.
    value->set ("value", 0);
    flush();
    EXPECT_EQ (button->getButtonText(), "MUTE");
}

// The pedal of a mute button belongs to an output and not to the block, so these presses are
// looked for in the output messages. The presses form one sequence under a single mark, and their
// order fixes the expected list.
TEST_F (SwitchControls, AMuteButtonsPedalGoesToTheSelectedOutputAndAPedalWithoutTheWidgetsNumberSendsNothing)
{
    ASSERT_TRUE (openControlPanel());
    auto control = openControl<TextButtonViewController> (Panel::SlotModel, boost, "parameterView.xml");
    auto* button = part<velmo::layout::TextButton> (*control, "textButton");
    ASSERT_NE (button, nullptr);
    gridController->setSelectedOutputPort (2);
    // (output row, pedal) of the mute pedal assignments the unit received since the mark.
    const auto pedalsSince = [&] (size_t since) {
        // Walks all chains, outputs and pedals of a message, as the assignment is a repeated field
        // of the output. The row comes from the chain, so output port 2 shows up as the first
        // number of each pair.
        std::vector<std::pair<std::uint32_t, int>> found;
        for (const auto& message : gridSince (since))
            for (const auto& chain : message.preset().chains())
                for (const auto& output : chain.output_control())
                    for (const auto& pedal : output.bypass_expression())
                        found.emplace_back (chain.row(), pedal.expression());
        return found;
    };
    // The action takes on or off from the button's state, so that is set first, without a
    // notification that could start an action of its own. Every press must report true, even those
    // that send nothing.
    const auto press = [&] (const char* action, bool on) {
        button->setToggleState (on, juce::dontSendNotification);
        EXPECT_TRUE (control->performAction (action, { button, {} })) << action;
    };

    auto since = gridMark();
    press ("toggleMuteSoloExpression", true); // no pedal yet: pedal 1
    controlParameter (boost)->set ("expression", 2);
    flush();
    press ("toggleMuteSoloExpression", true); // the widget's number, 2
    press ("toggleMuteSoloExpression", false); // off: 0
    press ("toggleMuteSoloExpressionType", true); // outside assignment mode: nothing
    gridController->setExpAssignmentSelected (true);
    press ("toggleMuteSoloExpressionType", true); // pedal 2 moves to 1
    // The callback is kept and put back, since the control installed it itself. With a pedal on
    // the parameter and no callback there is no number to send, and falling back to pedal 1 would
    // be wrong: that is for a parameter without a pedal.
    const auto number = control->expressionNumberCallback;
    control->expressionNumberCallback = {};
    press ("toggleMuteSoloExpression", true); // a pedal, but no widget number: nothing
    control->expressionNumberCallback = number;
    press ("toggleMuteSoloExpression", false); // a message to wait for
    // Seven presses give five messages: 1, 2, 0, then 1 from the type toggle, and the closing 0.
    // The flush after the wait lets a surplus message come in, and the comparison of the whole
    // list would then fail.
    ASSERT_TRUE (gridArrived (since, 5));
    flush();
    EXPECT_EQ (pedalsSince (since), (std::vector<std::pair<std::uint32_t, int>> { { 2, 1 }, { 2, 2 }, { 2, 0 }, { 2, 1 }, { 2, 0 } }));
}

TEST_F (SwitchControls, ASyncSwitchMarksAPedalWithItsAssignedStyle)
{
    ASSERT_TRUE (openControlPanel());
    // The last argument goes through openControl to the control's constructor, after the view
    // file. It is the text that the first button must show in place of a step name.
    auto control = openControl<MonosynthSyncSwitchViewController> (Panel::SlotModel, boost, "syncSwitchTestView.xml", juce::String ("SYNC"));
    EXPECT_EQ (part<velmo::layout::TextButton> (*control, "textButton")->getButtonText(), "SYNC");
    const auto styleOfSync = [&] { return styleColour (*control, "syncButton", "normalBorderColour"); };
    // Read before a pedal is assigned, so it is the plain border to which the control must return.
    const auto syncBorder = styleOfSync();
    // Pedal 2 comes before 0 on purpose: the second pass then proves that the assigned style is
    // taken off again, and not just that it was never applied.
    for (const auto& [pedal, assigned] : { std::pair { 2, true }, std::pair { 0, false } })
    {
        controlParameter (boost)->set ("expression", pedal);
        flush();
        EXPECT_EQ (styleOfSync(), assigned ? juce::Colour (0xff45f862) : syncBorder) << pedal;
    }
    // Both buttons follow the value.
    controlParameter (boost)->getValue (gridController->getSelectedScene())->set ("value", 1);
    flush();
    EXPECT_TRUE (part<juce::Button> (*control, "textButton")->getToggleState());
    EXPECT_TRUE (part<juce::Button> (*control, "syncButton")->getToggleState());
}

TEST_F (SwitchControls, ATextButtonSwitchSplitsItsContainerAndGivesNarrowButtonsNoWidth)
{
    ASSERT_TRUE (openControlPanel());
    auto control = openControl<TextButtonSwitchViewController> (Panel::SlotModel, mode, "textButtonSwitchTestView.xml");
    // The captions are the step names in capitals: Off and On from the catalogue become OFF and
    // ON.
    EXPECT_EQ (part<velmo::layout::TextButton> (*control, "button0")->getButtonText(), "OFF");
    EXPECT_EQ (part<velmo::layout::TextButton> (*control, "button1")->getButtonText(), "ON");
    auto* container = part<juce::Component> (*control, "buttonsContainer");
    const struct
    {
        // Each side keeps 4 and the gap between the buttons is 8, so 16 of the width is not shared
        // out. At 100 that leaves 84, or 42 each, with the second button at 4 + 42 + 8 = 54. At 16
        // nothing is left: both widths are 0 and the second button starts at 12.
        int width;
        juce::Rectangle<int> first, second;
    } cases[] = { { 16, { 4, 2, 0, 20 }, { 12, 2, 0, 20 } }, { 100, { 4, 2, 42, 20 }, { 54, 2, 42, 20 } } };
    for (const auto& row : cases)
    {
        // Resizing the container alone is not relied on to lay out the buttons, so viewDidLayout
        // is called by hand. The y of 2 and the height of 20 come from the view file and must stay
        // as they are.
        container->setSize (row.width, container->getHeight());
        control->viewDidLayout();
        EXPECT_EQ (part<juce::Component> (*control, "button0")->getBounds(), row.first) << row.width;
        EXPECT_EQ (part<juce::Component> (*control, "button1")->getBounds(), row.second) << row.width;
    }
    // The button is 16 wide in a view 96 wide, so it must end flush with the right edge at x = 80,
    // although the view file puts it at 0.
    EXPECT_EQ (part<juce::Component> (*control, "expressionButton")->getX(), 96 - 16);

    // The value chooses the button and shows its selection mark.
    controlParameter (mode)->getValue (gridController->getSelectedScene())->set ("value", 1);
    flush();
    EXPECT_FALSE (part<juce::Button> (*control, "button0")->getToggleState());
    EXPECT_TRUE (part<juce::Button> (*control, "button1")->getToggleState());
    // Neither indicator is hidden in the view file, so it is the control that has to hide the mark
    // of the button not chosen.
    EXPECT_FALSE (shown (*control, "button0SelectedIndicator"));
    EXPECT_TRUE (shown (*control, "button1SelectedIndicator"));
}
