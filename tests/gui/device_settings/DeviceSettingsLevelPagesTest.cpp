// The level and assignment pages in the window over a booted simulated unit that keeps its
// settings: the brightness sliders send the unit's percents, the dimmed level stays below the
// LEDs (at 0 with the LEDs at 0), the reset sends the unit's own percents then the modes; the
// hold time and sensitivity buttons and sliders; the power functions and the power button's
// sensitivity; the master volume outputs in one message; the global bypass rows and groups; the
// MIDI page's switches asking the unit once, its combo boxes, clock in only while clock out is
// off, and the help window's reserved CC list; and what the pages show of the unit's type.
#include "DeviceSettingsFixture.h"

#include "app/ui/settings/DeviceSettingsBrightnessViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"
#include "velmo_layout/DrawableButton.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Drives the brightness, hold time, power, master volume, global bypass and MIDI pages and
// compares what they send with what the unit keeps. A test opens a section, performs a click or
// slide inside sentBy, and gets back the general-settings messages that reached the unit. The
// unit's answer then comes back into the deviceSettings model, which the pages show, so checks
// that depend on it wait in settleUntil. Some controls change before any answer and others only
// after it, and silencing the unit tells the two apart. A starting state other than the factory
// one must be set with startFrom before the boot.
struct DeviceSettingsLevels : DeviceSettingsProgram
{
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettings() const { return subModel ("deviceSettings"); }
    int setting (const char* property) const { return (int) deviceSettings()->get (property); }

    // Looks the widget up on the page shown now and dereferences it unchecked, so the section must
    // already be open and hold a widget of that name and class. Fetch it again after choosing
    // another section.
    juce::Slider& slider (const char* name) { return *widgetOf<juce::Slider> (*page(), name); }
    juce::Button& button (const char* name) { return *widgetOf<juce::Button> (*page(), name); }

    /** The unit state the family starts from, changed by the function. */
    void startFrom (const std::function<void (SimulatedSettingsFamily::State&)>& change)
    {
        // Starts from the factory state, so whatever the function leaves alone keeps its factory
        // value. Call it before openOn, because the program first meets the unit's settings during
        // the boot.
        auto state = SimulatedSettingsFamily::factoryState();
        change (state);
        settings.setState (state);
    }
};

// The parameter is the device type handed to unitOfType: 0 for the full-size unit, 1 for the small
// one. TEST_P needs this interface, while the TEST_F tests on the base run once, on the default
// unit.
struct DeviceSettingsLevelsByUnit : DeviceSettingsLevels, ::testing::WithParamInterface<int>
{
};

// The page works in levels from 0 to 32 and the message in percent. The rows fit level * 100 / 32
// rounded to the nearest: level 10 is 31.25 and goes out as 31, level 5 is 15.625 and goes out as
// 16.
TEST_F (DeviceSettingsLevels, TheBrightnessSlidersSendTheUnitsPercentsAndKeepTheDimmedLevelBelowTheLeds)
{
    ASSERT_TRUE (openOn ("brightness"));
    LogCapture log;
    // The rows run in this order on one unit and build on each other. The dimmed level 12 is
    // corrected to 9 only because the row before it left the LEDs at 10, and the last row needs
    // the LEDs at 0.
    const struct
    {
        const char* slider;
        int level;
        const char* field;
        // The getter of the row's own field, so that one loop can read three different fields of
        // the message.
        int (pb::GeneralSettingsMessage::*sent)() const;
        int percent;
        const char* property; // the level the unit's answer sets
        int answered;
    } moves[] {
        { "screenSlider", 1, "screen_brightness", &pb::GeneralSettingsMessage::screen_brightness, 3, "screenBrightness", 1 },
        { "screenSlider", 16, "screen_brightness", &pb::GeneralSettingsMessage::screen_brightness, 50, "screenBrightness", 16 },
        { "ledSlider", 1, "led_brightness", &pb::GeneralSettingsMessage::led_brightness, 3, "ledBrightness", 1 },
        { "ledSlider", 32, "led_brightness", &pb::GeneralSettingsMessage::led_brightness, 100, "ledBrightness", 32 },
        { "ledSlider", 10, "led_brightness", &pb::GeneralSettingsMessage::led_brightness, 31, "ledBrightness", 10 },
        // At or above the LEDs the dimmed level goes to one below them, shown at once: 9 is 28 percent.
        { "dimmedLedSlider", 12, "dimmed_led_brightness", &pb::GeneralSettingsMessage::dimmed_led_brightness, 28, "dimmedLedBrightness", 9 },
        { "dimmedLedSlider", 5, "dimmed_led_brightness", &pb::GeneralSettingsMessage::dimmed_led_brightness, 16, "dimmedLedBrightness", 5 },
        { "ledSlider", 0, "led_brightness", &pb::GeneralSettingsMessage::led_brightness, 0, "ledBrightness", 0 },
        // With the LEDs off there is no level below them: 0, not -1.
        { "dimmedLedSlider", 4, "dimmed_led_brightness", &pb::GeneralSettingsMessage::dimmed_led_brightness, 0, "dimmedLedBrightness", 0 },
    };
    // Joins the slider's value and its label, as in "9 9", so one comparison proves that both were
    // corrected.
    const auto dimmedShown = [&] { return juce::String (juce::roundToInt (slider ("dimmedLedSlider").getValue())) + " " + textOf (*page(), "dimmedLedValueLabel"); };
    for (const auto& m : moves)
    {
        SCOPED_TRACE (juce::String (m.slider) + " at " + juce::String (m.level));
        // The dimmed level's correction is shown at once, before any answer of the unit.
        const bool unitSilent = juce::String (m.slider) == "dimmedLedSlider" && m.level > m.answered;
        // True for the rows asking 12 (answered 9) and 4 (answered 0), false for 5, which needs no
        // correction. With an empty answer from the unit, a corrected value on the page can only
        // come from the program itself.
        if (unitSilent)
            unit->answer (velmo::malvor::usb::MalvorMessageType::GeneralSettings, [] (const UnitFrame&) { return std::vector<UnitFrame>(); });
        const auto sent = sentBy ([&] { slideTo (slider (m.slider), m.level); });
        if (unitSilent)
        {
            EXPECT_EQ (dimmedShown(), juce::String (m.answered) + " " + juce::String (m.answered));
            // Puts the settings family's answers back in place of the empty one, or the following
            // rows would get no answer either.
            settings.teach (*unit);
        }
        // Exactly one message: moving one slider must not send the other levels along. It is an
        // ASSERT because sent[0] is read next and an empty vector would be read out of bounds.
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ m.field }));
        EXPECT_EQ ((sent[0].*m.sent)(), m.percent);
        // The percent comes back as the level it was sent for: 31 percent of 32 is 9.92, so level
        // 10, and 28 percent is 8.96, so level 9.
        ASSERT_TRUE (settleUntil ([&] { return setting (m.property) == m.answered; }));
        EXPECT_EQ (slider (m.slider).getValue(), m.answered);
        if (juce::String (m.slider) == "dimmedLedSlider")
        {
            EXPECT_EQ (dimmedShown(), juce::String (m.answered) + " " + juce::String (m.answered));
        }
    }
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");
}

// Presses the mode buttons until no mode is left, then resets. Starting the reset from "000"
// matters: the stomp mode and the usable dimmed slider seen afterwards can then only come from the
// reset.
TEST_F (DeviceSettingsLevels, TheModeButtonsSendTheirFlagAndResetSendsTheUnitsDefaultsInOrder)
{
    ASSERT_TRUE (openOn ("brightness"));
    auto brightness = page();
    // One digit for each mode in the order preset, scene, stomp, so "101" means that preset and
    // stomp are on.
    const auto buttonsOn = [&] {
        juce::String shown;
        for (const auto* name : { "enablePresetDimmedLedsButton", "enableSceneDimmedLedsButton", "enableStompDimmedLedsButton" })
            shown << (button (name).getToggleState() ? "1" : "0");
        return shown;
    };
    EXPECT_EQ (buttonsOn(), "001");

    // Each press turns its mode over and sends it; with no mode left the dimmed level is unusable.
    const struct
    {
        const char* button;
        const char* field;
        bool value;
        const char* shown;
        // Follows from the digits: the dimmed level stays usable while at least one of them is 1,
        // so only "000" disables it.
        bool dimmedUsable;
    } presses[] { { "enablePresetDimmedLedsButton", "enable_preset_dimmed", true, "101", true },
                  { "enableSceneDimmedLedsButton", "enable_scene_dimmed", true, "111", true },
                  { "enablePresetDimmedLedsButton", "enable_preset_dimmed", false, "011", true },
                  { "enableSceneDimmedLedsButton", "enable_scene_dimmed", false, "001", true },
                  { "enableStompDimmedLedsButton", "enable_stomp_dimmed", false, "000", false } };
    // The expected digits carry over from press to press: 001, 101, 111, 011, 001, 000. A row
    // added or moved changes what the later ones must show.
    for (const auto& p : presses)
    {
        SCOPED_TRACE (p.button);
        const auto sent = sentBy ([&] { click (button (p.button)); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ p.field }));
        const auto& m = sent[0];
        // Picks the value by field presence, not by value, since a mode turned off is sent as an
        // explicit false. The field check just before has proved that only the row's own field is
        // there.
        EXPECT_EQ (m.has_enable_preset_dimmed() ? m.enable_preset_dimmed() : m.has_enable_scene_dimmed() ? m.enable_scene_dimmed() : m.enable_stomp_dimmed(),
                   p.value);
        // The buttons show the unit's answer, which may come after the request is seen.
        EXPECT_TRUE (settleUntil ([&] { return buttonsOn() == p.shown; })) << buttonsOn() << " for " << p.shown;
        EXPECT_EQ (componentOf (*brightness, "dimmedLedSlider")->isEnabled(), p.dimmedUsable);
        EXPECT_EQ (componentOf (*brightness, "dimmedLedValueLabel")->isEnabled(), p.dimmedUsable);
    }

    // The unit's own percents, as they are, then the modes: preset and scene off, stomp on.
    const auto sent = sentBy ([&] { click (button ("resetButton")); });
    // Six separate messages with one field each, not one message with six fields. Their order is
    // checked next, and the indexes used after that rely on it.
    ASSERT_EQ (sent.size(), 6u);
    juce::StringArray order;
    for (const auto& m : sent)
        order.add (fieldsOf (m).joinIntoString (","));
    EXPECT_EQ (order, juce::StringArray ({ "screen_brightness", "led_brightness", "dimmed_led_brightness", "enable_preset_dimmed",
                                           "enable_scene_dimmed", "enable_stomp_dimmed" }));
    EXPECT_EQ (sent[0].screen_brightness(), 50);
    // The percent is not taken through the page's levels: the slider at level 9 would send 28,
    // while the reset sends the unit's 27.
    EXPECT_EQ (sent[1].led_brightness(), 27);
    EXPECT_EQ (sent[2].dimmed_led_brightness(), 6);
    EXPECT_FALSE (sent[3].enable_preset_dimmed());
    EXPECT_FALSE (sent[4].enable_scene_dimmed());
    EXPECT_TRUE (sent[5].enable_stomp_dimmed());
    EXPECT_EQ (buttonsOn(), "001") << "the modes are written at once";
    EXPECT_TRUE (componentOf (*brightness, "dimmedLedSlider")->isEnabled());
    // The answers turn the percents into levels: 27 percent of 32 is 8.64, shown as 9, and 6
    // percent is 1.92, shown as 2. In the same way the screen's 50 percent gives the 16 read from
    // its label.
    ASSERT_TRUE (settleUntil ([&] { return setting ("ledBrightness") == 9 && setting ("dimmedLedBrightness") == 2; }));
    EXPECT_EQ (textOf (*brightness, "screenValueLabel"), "16");
}

// On both pages the buttons and the slider edit the same setting, so each must follow when the
// other is used. The button goes first and the slider then moves to a different value, which makes
// the second step a real change.
TEST_F (DeviceSettingsLevels, TheHoldTimeAndSensitivityButtonsAndSlidersSendTheirSetting)
{
    // Boots once and opens the window, leaving the section to the loop. openOn would boot again
    // for each page.
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromMenu());
    const struct
    {
        const char* section;
        const char* button;
        const char* slider;
        int sliderValue;
        const char* field;
        int (pb::GeneralSettingsMessage::*sent)() const;
        // What the button sends, which need not be the number in its name: "500Button" sends 0,
        // the same value the slider then shows, while "sens3Button" sends 3.
        int buttonValue;
        const char* property;
    } pages[] { { "holdTiming", "500Button", "holdTimingSlider", 5, "hold_timing", &pb::GeneralSettingsMessage::hold_timing, 0, "holdTiming" },
                { "power", "sens3Button", "sensitivitySlider", 1, "power_button_sensitivity", &pb::GeneralSettingsMessage::power_button_sensitivity,
                  3, "powerButtonSensitivity" } };
    for (const auto& p : pages)
    {
        SCOPED_TRACE (p.section);
        ASSERT_TRUE (choose (p.section));
        auto sent = sentBy ([&] { click (button (p.button)); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ p.field }));
        EXPECT_EQ ((sent[0].*p.sent)(), p.buttonValue);
        ASSERT_TRUE (settleUntil ([&] { return setting (p.property) == p.buttonValue; }));
        EXPECT_TRUE (button (p.button).getToggleState());
        EXPECT_EQ (slider (p.slider).getValue(), p.buttonValue);

        sent = sentBy ([&] { slideTo (slider (p.slider), p.sliderValue); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ ((sent[0].*p.sent)(), p.sliderValue);
        ASSERT_TRUE (settleUntil ([&] { return setting (p.property) == p.sliderValue; }));
        EXPECT_FALSE (button (p.button).getToggleState()) << "the radio buttons follow";
    }
}

// The three power functions depend on the sensitivity: at 0 none can be pressed, at 1 all can. The
// sensitivity is therefore turned back on before the functions are tried, since a click on a
// disabled button would send nothing.
TEST_F (DeviceSettingsLevels, ThePowerFunctionsGoAtOnceAndNeedThePowerButtonsSensitivity)
{
    ASSERT_TRUE (openOn ("power"));
    auto power = page();
    EXPECT_EQ (textOf (*power, "sensitivityDescLabel"), "Set the amount of pressure required to trigger the power button on the Pentar Malvor");
    auto description = widgetOf<velmo::layout::MultiTextLabel> (*power, "powerDescLabel1");
    ASSERT_EQ (description->getTextItems().size(), 1u);
    EXPECT_TRUE (description->getTextItems()[0].text.startsWith ("Performing any of the power functions below will interrupt your connection\n"));
    EXPECT_EQ (description->getTextItems()[0].colour, layout::paletteColour (12));

    const char* const functions[] { "shutdownButton", "rebootButton", "standbyButton" };
    // One digit for each button in the order of the functions array: shutdown, reboot, standby.
    const auto usable = [&] {
        juce::String shown;
        for (const auto* name : functions)
            shown << (button (name).isEnabled() ? "1" : "0");
        return shown;
    };
    EXPECT_EQ (usable(), "111");

    // Sensitivity off: none of the three; back on once the unit reports it.
    auto sent = sentBy ([&] { click (button ("sens0Button")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].power_button_sensitivity(), 0);
    ASSERT_TRUE (settleUntil ([&] { return usable() == "000"; }));
    sent = sentBy ([&] { click (button ("sens1Button")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].power_button_sensitivity(), 1);
    ASSERT_TRUE (settleUntil ([&] { return usable() == "111"; }));

    // Each function goes at once, asking nothing (the unit stands by last).
    const pb::PowerOptions::Enum options[] { pb::PowerOptions::SHUTDOWN, pb::PowerOptions::REBOOT, pb::PowerOptions::STANDBY };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (functions[i]);
        // sentBy waits for the request it sends after the click, so the simulated unit has to go
        // on receiving after a shutdown or reboot message for the loop to reach the next function.
        sent = sentBy ([&] { click (button (functions[i])); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "power_option" }));
        EXPECT_EQ (sent[0].power_option(), options[i]);
    }
}

TEST_F (DeviceSettingsLevels, AMasterVolumeSwitchTurnsAtOnceAndSendsTheFourOutputsInOneMessage)
{
    // Turns off the three outputs named here. The fourth, send12, is not touched and is still
    // expected to be off below, so the factory state already has it off.
    startFrom ([] (SimulatedSettingsFamily::State& state) {
        auto* knob = state.general.mutable_master_volume_assignment();
        knob->set_out12 (false);
        knob->set_out34 (false);
        knob->set_headphones (false);
    });
    ASSERT_TRUE (openOn ("masterVolumeKnobAssignment"));
    auto assignment = page();
    for (const auto* name : { "assignOut12Switch", "assignOut34Switch", "assignSend12Switch", "assignHeadphonesSwitch" })
        EXPECT_FALSE (button (name).getToggleState()) << name;

    auto sent = sentBy ([&] { click (button ("assignSend12Switch")); });
    EXPECT_TRUE ((bool) deviceSettings()->get ("masterVolumeKnobAssignSend12"));
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "master_volume_assignment" }));
    // The one field holds the whole assignment, so the three outputs that were not clicked must
    // travel with their present state. Here that is 0, 0, 1, 0 for out12, out34, send12 and
    // headphones.
    const auto& flags = sent[0].master_volume_assignment();
    EXPECT_FALSE (flags.out12());
    EXPECT_FALSE (flags.out34());
    EXPECT_TRUE (flags.send12());
    EXPECT_FALSE (flags.headphones());
    EXPECT_TRUE (button ("assignSend12Switch").getToggleState());

    // A change the unit reports turns its switch.
    auto state = settings.state();
    // The state was read from the family after the click, so it already holds send12 as on. A
    // report built from the factory state would turn that switch off again and fail the last
    // check.
    state.general.mutable_master_volume_assignment()->set_headphones (true);
    settings.setState (state);
    unit->send (SimulatedSettingsFamily::report (velmo::malvor::usb::MalvorMessageType::GeneralSettings, state));
    ASSERT_TRUE (settleUntil ([&] { return button ("assignHeadphonesSwitch").getToggleState(); }));
    EXPECT_TRUE (button ("assignSend12Switch").getToggleState());
}

// Each group has four row switches and one picture that acts on all four. The picture's press
// depends on the rows: with "0000" it sends "1111", while with "1111" or just "0010" it sends
// "0000".
TEST_F (DeviceSettingsLevels, TheBypassGroupsBypassEveryRowWhenNoneIsAndClearThemWhenAnyIs)
{
    ASSERT_TRUE (openOn ("globalBypass"));
    auto bypass = page();
    // Builds names such as "row3CabSwitch" and gives one digit for each row, row 1 first. The
    // pointer from toRawUTF8 belongs to a temporary string, so the name has to be used within the
    // same expression.
    const auto rows = [&] (const char* kind) {
        juce::String shown;
        for (int row = 1; row <= 4; ++row)
            shown << (button (("row" + juce::String (row) + kind + "Switch").toRawUTF8()).getToggleState() ? "1" : "0");
        return shown;
    };
    // The same four digits taken from the message, so that what was sent and what is shown compare
    // as equal strings.
    const auto sentRows = [] (const pb::GlobalBypassRows& r) {
        return juce::String (r.row1() ? "1" : "0") + (r.row2() ? "1" : "0") + (r.row3() ? "1" : "0") + (r.row4() ? "1" : "0");
    };
    EXPECT_FALSE (isShown (*bypass, "cabBypassIndicator"));

    // None bypassed: the group's picture bypasses all four, the indicator shows.
    auto sent = sentBy ([&] { click (button ("cabSwitch")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "global_bypass_cab" }));
    EXPECT_EQ (sentRows (sent[0].global_bypass_cab()), "1111");
    EXPECT_EQ (rows ("Cab"), "1111");
    EXPECT_TRUE (isShown (*bypass, "cabBypassIndicator"));
    EXPECT_EQ (rows ("Ir"), "0000") << "the IR group does not change";
    EXPECT_FALSE (isShown (*bypass, "irBypassIndicator"));
    sent = sentBy ([&] { click (button ("cabSwitch")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sentRows (sent[0].global_bypass_cab()), "0000");
    EXPECT_FALSE (isShown (*bypass, "cabBypassIndicator"));

    // One row turns at once and sends its group; with row 3 bypassed the picture clears all.
    for (const auto* kind : { "Cab", "Ir" })
    {
        SCOPED_TRACE (kind);
        // Held as a juce::String so that the comparisons with "Cab" below compare text and not
        // pointers.
        const juce::String group (kind);
        sent = sentBy ([&] { click (button (("row3" + group + "Switch").toRawUTF8())); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ group == "Cab" ? "global_bypass_cab" : "global_bypass_ir" }));
        EXPECT_EQ (sentRows (group == "Cab" ? sent[0].global_bypass_cab() : sent[0].global_bypass_ir()), "0010");
        EXPECT_TRUE ((bool) deviceSettings()->get ("row3" + group + "Bypassed"));
        EXPECT_TRUE (isShown (*bypass, group == "Cab" ? "cabBypassIndicator" : "irBypassIndicator"));
        ASSERT_TRUE (settleUntil ([&] { return rows (kind) == "0010"; }));

        // A single bypassed row is enough to make the picture clear the group, so "0010" becomes
        // "0000" and not "1111". It also leaves the group clear at the end of its turn.
        sent = sentBy ([&] { click (button (group == "Cab" ? "cabSwitch" : "irSwitch")); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sentRows (group == "Cab" ? sent[0].global_bypass_cab() : sent[0].global_bypass_ir()), "0000");
        EXPECT_EQ (rows (kind), "0000");
    }
}

// Unlike the bypass rows, these switches do not turn on the press: they ask for the opposite of
// the model's state and wait for the report. Each row of the table is tried first on a silent
// unit, then twice on one that answers.
TEST_F (DeviceSettingsLevels, AMidiSwitchAsksTheUnitOnceAndShowsOnlyWhatTheUnitReports)
{
    ASSERT_TRUE (openOn ("midi"));
    auto midi = page();
    const struct
    {
        const char* toggle;
        const char* label;
        const char* property;
        const char* field;
        // A function instead of a member pointer, because MIDI thru is sent as a mode and the
        // others as plain flags. Each lambda reduces its field to on or off.
        bool (*sent) (const pb::GeneralSettingsMessage&);
        bool unitState; // the factory unit's
    } switches[] {
        { "midiThruSwitch", "midiThruEnabledLabel", "midiThru", "midi_thru",
          [] (const pb::GeneralSettingsMessage& m) { return m.midi_thru() == pb::GeneralSettingsMessage::MODE_ON; }, false },
        { "midiOverUsbSwitch", "midiOverUsbEnabledLabel", "midiOverUSB", "midi_over_usb",
          [] (const pb::GeneralSettingsMessage& m) { return m.midi_over_usb(); }, true },
        { "ignoreDuplicatePCSwitch", "ignoreDupPcEnabledLabel", "ignoreDuplicatePC", "ignore_duplicate_pc",
          [] (const pb::GeneralSettingsMessage& m) { return m.ignore_duplicate_pc(); }, false },
        { "midiClockInSwitch", "midiClockInEnabledLabel", "midiClockIn", "midi_clock_in_enabled",
          [] (const pb::GeneralSettingsMessage& m) { return m.midi_clock_in_enabled(); }, false },
    };
    for (const auto& s : switches)
    {
        SCOPED_TRACE (s.toggle);
        EXPECT_EQ (switchState (*midi, s.toggle), s.unitState);
        EXPECT_EQ (textOf (*midi, s.label), s.unitState ? "On" : "Off");

        // A unit that does not answer: the press asks once for the other state, and nothing
        // on the page or in the model moves.
        unit->answer (velmo::malvor::usb::MalvorMessageType::GeneralSettings, [] (const UnitFrame&) { return std::vector<UnitFrame>(); });
        auto sent = sentBy ([&] { click (*componentOf (*midi, s.toggle)); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ s.field }));
        EXPECT_EQ (s.sent (sent[0]), ! s.unitState);
        // Gives a wrong late change time to show before the model, the switch and the label are
        // checked. A check that expects nothing to happen cannot wait for a condition.
        stepTo (clock.now - start + 200.0);
        EXPECT_EQ ((bool) deviceSettings()->get (s.property), s.unitState);
        EXPECT_EQ (switchState (*midi, s.toggle), s.unitState);
        EXPECT_EQ (textOf (*midi, s.label), s.unitState ? "On" : "Off");

        // The unit answers: the switch and its text follow; the next press asks for the first state.
        settings.teach (*unit);
        sent = sentBy ([&] { click (*componentOf (*midi, s.toggle)); });
        ASSERT_EQ (sent.size(), 1u);
        // Asks for the same state as the unanswered press did, because the model never moved. Had
        // the first press been written to the model, this one would ask for the opposite.
        EXPECT_EQ (s.sent (sent[0]), ! s.unitState);
        ASSERT_TRUE (settleUntil ([&] { return switchState (*midi, s.toggle) != s.unitState; }));
        EXPECT_EQ (textOf (*midi, s.label), s.unitState ? "Off" : "On");
        // Besides checking the way back, this returns the setting to its factory value before the
        // next switch is tried.
        sent = sentBy ([&] { click (*componentOf (*midi, s.toggle)); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (s.sent (sent[0]), s.unitState);
        ASSERT_TRUE (settleUntil ([&] { return switchState (*midi, s.toggle) == s.unitState; }));
    }
}

// Clock in starts on, so that its label can be seen to say "Off" while clock out runs and "On"
// again afterwards. With clock in off the label would read the same throughout.
TEST_F (DeviceSettingsLevels, TheMidiChannelAndClockOutSendTheChoiceAndClockOutDisablesClockIn)
{
    startFrom ([] (SimulatedSettingsFamily::State& state) { state.general.set_midi_clock_in_enabled (true); });
    ASSERT_TRUE (openOn ("midi"));
    auto midi = page();
    auto channel = widgetOf<juce::ComboBox> (*midi, "midiChannelComboBox");
    auto clockOut = widgetOf<juce::ComboBox> (*midi, "midiClockOutComboBox");
    ASSERT_NE (channel, nullptr);
    ASSERT_NE (clockOut, nullptr);
    // The sixteen MIDI channels and "OMNI" as the last item, whose id 17 is also the number sent.
    EXPECT_EQ (channel->getNumItems(), 17);
    EXPECT_EQ (channel->getText(), "1");
    EXPECT_EQ (clockOut->getText(), "OFF");
    EXPECT_TRUE (componentOf (*midi, "midiClockInSwitch")->isEnabled());
    EXPECT_EQ (textOf (*midi, "midiClockInEnabledLabel"), "On");
    // Empties the queue, so that the clock toast looked for later can only come from the choice
    // made below.
    takeToasts();

    // The user's choice in the box (its popup is the toolkit's own).
    auto sent = sentBy ([&] { channel->setSelectedId (17, juce::sendNotificationSync); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "midi_channel" }));
    EXPECT_EQ (sent[0].midi_channel(), 17) << "OMNI";
    ASSERT_TRUE (settleUntil ([&] { return channel->getText() == "OMNI"; }));

    // Ids count from 1 in the order of the list, so 3 is "USB" and 1 is "OFF". The synchronous
    // notification makes the box report its change inside the act, before sentBy sends the request
    // that marks the end of its messages.
    sent = sentBy ([&] { clockOut->setSelectedId (3, juce::sendNotificationSync); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "midi_clock_out" }));
    EXPECT_EQ (sent[0].midi_clock_out(), pb::MidiClockOut::USB_MIDI_ONLY);
    ASSERT_TRUE (settleUntil ([&] { return ! componentOf (*midi, "midiClockInSwitch")->isEnabled(); }));
    EXPECT_FALSE (componentOf (*midi, "midiClockInEnabledLabel")->isEnabled());
    EXPECT_EQ (textOf (*midi, "midiClockInEnabledLabel"), "Off") << "whatever clock in holds";
    // Clock out only overrides what the page shows: the model keeps clock in on. That is why the
    // label returns to "On" once clock out is off, with no message about clock in.
    EXPECT_TRUE ((bool) deviceSettings()->get ("midiClockIn"));
    // The main view follows the unit type's MIDI settings it added: its toast.
    ASSERT_TRUE (settleUntil ([&] { return takeToasts().contains ("MidiClock: MIDI clock out enabled."); }));

    sent = sentBy ([&] { clockOut->setSelectedId (1, juce::sendNotificationSync); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].midi_clock_out(), pb::MidiClockOut::OFF);
    ASSERT_TRUE (settleUntil ([&] { return componentOf (*midi, "midiClockInSwitch")->isEnabled(); }));
    EXPECT_EQ (textOf (*midi, "midiClockInEnabledLabel"), "On");
}

TEST_F (DeviceSettingsLevels, TheReservedCcLinkOpensTheHelpWindowAtItsSection)
{
    ASSERT_TRUE (openOn ("midi"));
    // Puts the help on another section first, so that the section read at the end must have been
    // set by the click.
    subModel ("help")->set ("selectedHelpSection", "keyboardShortcuts");
    click (*componentOf (*page(), "showMidiHelpButton"));
    // Waits for the child page to be attached, not just for the help window to exist, since the
    // page's identifier is read below.
    ASSERT_TRUE (settleUntil ([&] {
        auto help = std::dynamic_pointer_cast<velmo::mvc::MultiplexerViewController> (program.getRoot()->findChild ("helpViewController"));
        return help != nullptr && help->getCurrentChild() != nullptr && help->getCurrentChild()->isViewAttached();
    }));
    EXPECT_EQ (subModel ("help")->get ("selectedHelpSection").toString(), "globalmidiReserved");
    auto help = std::dynamic_pointer_cast<velmo::mvc::MultiplexerViewController> (program.getRoot()->findChild ("helpViewController"));
    EXPECT_EQ (help->getCurrentChild()->getIdentifier().toString(), "globalMidiReservedHelpViewController");
}

// Opens three pages on each unit type and checks the texts and controls that differ between them.
TEST_P (DeviceSettingsLevelsByUnit, TheMidiPageShowsTheUnitTypesClockOutsAndTooltips)
{
    const bool small = GetParam() == udra;
    ASSERT_TRUE (openOn ("midi", unitOfType (GetParam())));
    LogCapture log;
    auto midi = page();
    auto clockOut = widgetOf<juce::ComboBox> (*midi, "midiClockOutComboBox");
    ASSERT_NE (clockOut, nullptr);
    juce::StringArray names;
    for (int i = 0; i < clockOut->getNumItems(); ++i)
        names.add (clockOut->getItemText (i));
    EXPECT_EQ (names, small ? juce::StringArray ({ "OFF", "TRS MIDI", "USB", "USB+TRS MIDI" }) : juce::StringArray ({ "OFF", "DIN", "USB", "USB+DIN" }));

    // The cast goes from the component to its tooltip interface, so it serves whatever class the
    // info icon has, provided it implements SettableTooltipClient.
    const auto tooltipOf = [&] (const char* name) { return widgetOf<juce::SettableTooltipClient> (*midi, name)->getTooltip(); };
    // The words after the unit's name are part of the match: "Pentar Malvor" alone would also be
    // found in the small unit's text, while "Pentar Malvor will respond" is not.
    EXPECT_TRUE (tooltipOf ("midiChannelInfo").contains (small ? "Pentar Malvor mini will respond" : "Pentar Malvor will respond"));
    EXPECT_TRUE (tooltipOf ("midiClockOutInfo").contains (small ? "USB and/or TRS ports" : "USB and/or DIN ports"));
    EXPECT_TRUE (tooltipOf ("midiThruInfo").startsWith ("MIDI Thru allows multiple devices"));

    // The duplicate program change tooltip: its bold heads and regular texts.
    auto tooltip = widgetOf<velmo::layout::MultiTextLabel> (*midi, "ignoreDuplicatePCInfoTooltip");
    ASSERT_NE (tooltip, nullptr);
    juce::StringArray bold;
    for (const auto& item : tooltip->getTextItems())
        if (item.fontStyle == 3)
            bold.add (item.text.trim());
    EXPECT_EQ (bold, juce::StringArray ({ "ON:", "OFF:" }));
    EXPECT_TRUE (tooltip->getText().contains ("CC#0 and CC#32 will also be ignored."));

    // Power functions: only the full-size unit has the power button's sensitivity.
    ASSERT_TRUE (choose ("power"));
    // Asks page() again, because the midi variable still refers to the page that was open before.
    EXPECT_EQ (isShown (*page(), "sensitivitySection"), ! small);
    ASSERT_TRUE (choose ("brightness"));
    EXPECT_EQ (textOf (*page(), "descLabel"), small ? "Set the screen and LED brightness of the connected Pentar Malvor mini"
                                                    : "Set the screen and LED brightness of the connected Pentar Malvor");
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (Units, DeviceSettingsLevelsByUnit, ::testing::Values (DeviceSettingsProgram::pm, DeviceSettingsProgram::udra));
} // namespace
