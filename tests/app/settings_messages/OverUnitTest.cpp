// The settings families end to end over a simulated unit: what the unit reports shows in
// the models, the program's edits reach the unit, echoes of the program's own requests are
// told from the unit's own changes and from its answers to the reset, and the unit's CPU
// load and diagnostics reports, too large ones included.
#include "UnitFixture.h"

#include "support/LogCapture.h"

#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "app/usb/senders/GlobalEQMessageSender.h"
#include "app/usb/senders/GlobalTempoMessageSender.h"
#include "app/usb/senders/IOSettingsMessageSender.h"
#include "app/usb/senders/MIDISettingsMessageSender.h"
#include "app/usb/senders/MasterVolumeMessageSender.h"
#include "app/usb/senders/ModeMessageSender.h"
#include "app/usb/senders/ShowGigViewMessageSender.h"
#include "app/usb/senders/ShowTunerMessageSender.h"
#include "app/usb/senders/TunerMessageSender.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Gives the stored value as a double for the floating-point checks, whichever numeric type the
// juce::var holds.
double number (const juce::var& v) { return static_cast<double> (v); }

// Runs the real controller and senders against the simulated unit. Messages travel in both
// directions, so a test has to wait for the unit's answer before it reads a model.
class SettingsOverUnit : public UnitFixture
{
protected:
    /** A change made on the unit: its state of the type, reported without a request id. */
    void changeOnUnit (int type, const std::function<void (SimulatedSettingsFamily::State&)>& change)
    {
        // The changed state is stored in the family before it is reported, so later answers of the
        // unit agree with this report. The wait makes sure that the models are up to date when the
        // helper returns. A failed ASSERT leaves only this helper, not the test that called it.
        auto s = family.state();
        change (s);
        family.setState (s);
        unit->send (SimulatedSettingsFamily::report (type, s));
        ASSERT_TRUE (waitForAnswer (type));
    }
};
} // namespace

// The first half reads what the fixture's start has already brought in, without sending anything.
// The second half sends reports for the families that are not part of the boot reads.
TEST_F (SettingsOverUnit, TheBootReadsBringEveryFamilyIntoTheModels)
{
    // Boot replies.
    EXPECT_DOUBLE_EQ (number (value (main, "deviceSettings/input1Settings", "level")), 6.0) << "0.25 of -12 to 60";
    EXPECT_EQ (value (main, "deviceSettings/input1Settings", "inputZmode").toString(), "1M");
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings/input1Settings", "plugged")));
    EXPECT_FALSE (static_cast<bool> (value (main, "deviceSettings/return1Settings", "plugged")));
    EXPECT_NEAR (number (value (main, "deviceSettings/send2Settings", "level")), -1.0, 1e-4);
    EXPECT_NEAR (number (value (main, "deviceSettings/hpSettings/[5]", "level")), 6.0, 1e-4);
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings/exp1Settings", "plugged")));
    EXPECT_EQ (value (main, "deviceSettings/usbSettings", "select").toString(), "both");
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "screenBrightness")), 16);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "ledBrightness")), 9);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "deviceStorageIrsCount")), 30);
    EXPECT_EQ (value (main, "directory", "vcSavingDestination").toString(), "/captures/downloads");
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings/globalEQ", "out12assigned")));
    EXPECT_DOUBLE_EQ (number (value (main, "deviceSettings/globalEQ/[3]", "value")), 0.5);
    EXPECT_EQ (static_cast<int> (main->get ("availableModes")), 18);
    // The value is 40 + 0.4 * 200 = 120; the tolerance covers the float in the message.
    EXPECT_NEAR (number (value (main, "tempo/[0]", "value")), 120.0, 1e-3) << "0.4 of 40 to 240";
    EXPECT_EQ (static_cast<int> (value (main, "tempo", "currentBar")), 1);
    EXPECT_NEAR (number (value (main, "grid/[3]/[7]", "cpuLoad")), 0.32, 1e-6);
    EXPECT_NEAR (number (main->findSubModel ("grid")->get ("cpuLoad")), 42.5, 1e-6);

    // The families that are not read at boot arrive as the unit's own reports.
    const auto s = SimulatedSettingsFamily::factoryState();
    // Diagnostics is not the last in this list, so the order here has to be kept in mind when
    // changing the wait below.
    for (int type : { Type::Tuner, Type::MIDISettings, Type::Diagnostics, Type::MasterVolume })
        unit->send (SimulatedSettingsFamily::report (type, s));
    ASSERT_TRUE (pumpUntil ([&] { return count (Type::Diagnostics) == 1; }));
    EXPECT_EQ (static_cast<int> (value (main, "tuner", "inputPort")), 1);
    EXPECT_EQ (static_cast<int> (value (main, "grid/program/midiMessages/[11]", "type")), 0) << "the preset's twelve slots";
    EXPECT_EQ (static_cast<int> (value (main, "grid/program/midiMessages/[12]", "type")), -1);
    // The next checks take one value from each level of the report: the diagnostic model itself,
    // the ARM core and two of the DSP cores.
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic", "soc1ToSoc2DroppedCount")), 7);
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic/armCore", "usbMidiOutCount")), 2);
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic/dspCore2", "errorFlags")), 7);
    EXPECT_DOUBLE_EQ (number (value (main, "diagnostic/dspCore4", "processCpu")), 25.0);
}

// Each step sends an edit through a real sender, waits for the unit's answer and then checks the
// unit's state, the model or both. Where echoes are ignored, as for ports and the EQ, only the
// unit's state can prove that the edit arrived.
TEST_F (SettingsOverUnit, TheProgramsEditsReachTheUnit)
{
    // General settings: the unit's answer comes back into the model.
    EXPECT_TRUE (GeneralSettingsMessageSender (controller.get()).updateScreenBrightness (GeneralSettingsMessageSender::BrightnessStep { 32 }));
    ASSERT_TRUE (waitForAnswer (Type::GeneralSettings));
    // Step 32 of 32 goes out as 100% and is converted back to step 32 when the answer arrives.
    EXPECT_EQ (family.state().general.screen_brightness(), 100);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "screenBrightness")), 32);

    // A port level, normalised through its range.
    node (main, "deviceSettings/output4Settings")->set ("level", 12.0);
    EXPECT_TRUE (IOSettingsMessageSender (controller.get()).updateIOSettings (*main, "deviceSettings/output4Settings:level"));
    ASSERT_TRUE (waitForAnswer (Type::IOSettings));
    // Without this flag the test would pass when the unit has no port with id 7, because the check
    // inside the loop would never run.
    bool found = false;
    // The state is held in a local so that the ports stay alive while the loop refers to them.
    const auto unitState = family.state();
    for (const auto& port : unitState.io.settings().out_port())
        if (port.output_port_id() == 7)
        {
            found = true;
            EXPECT_FLOAT_EQ (port.level(), 1.0f);
        }
    EXPECT_TRUE (found);

    EXPECT_TRUE (GlobalEQMessageSender (controller.get()).updateParameter (7, 0.25f));
    ASSERT_TRUE (waitForAnswer (Type::GlobalEQ));
    EXPECT_FLOAT_EQ (family.state().eq.parameters (7).value(), 0.25f);

    // Tempo goes without an id, so the unit's answer is applied: through the range.
    EXPECT_TRUE (GlobalTempoMessageSender (controller.get()).updateParameter (0, 0.75f));
    ASSERT_TRUE (waitForAnswer (Type::GlobalTempo));
    // 40 + 0.75 * 200 = 190, the same range as at boot.
    EXPECT_NEAR (number (value (main, "tempo/[0]", "value")), 190.0, 1e-3);

    // A group always fills twelve slots. The group is sent as number 3, so its second entry lands
    // in slot 3 * 12 + 1 = 37, and the stored source is 2, one less than the group number, because
    // the preset's own slots come first.
    std::vector<MidiMessageData> group (12);
    group[1] = { 2, 3, 70, 0, 0 };
    EXPECT_TRUE (MIDISettingsMessageSender (controller.get()).updateMidiMessages (3, group));
    ASSERT_TRUE (waitForAnswer (Type::MIDISettings));
    EXPECT_EQ (static_cast<int> (value (main, "grid/program/midiMessages/[37]", "param1")), 70) << "source 2: slots 36 to 47";
    EXPECT_EQ (static_cast<int> (value (main, "grid/program/midiMessages/[37]", "source")), 2);

    EXPECT_TRUE (TunerMessageSender (controller.get()).updateInputPort (2));
    ASSERT_TRUE (waitForAnswer (Type::Tuner));
    EXPECT_EQ (static_cast<int> (value (main, "tuner", "inputPort")), 2);

    // Nothing is waited for between these two sends. The answer to the mode proves that the
    // earlier tuner message has arrived as well, since the unit takes them in order.
    EXPECT_TRUE (ShowTunerMessageSender (controller.get()).updateVisibility (true));
    EXPECT_TRUE (ModeMessageSender (controller.get()).updateMode (4));
    ASSERT_TRUE (waitForAnswer (Type::Mode));
    EXPECT_TRUE (family.state().tunerShown) << "sent before the mode, so there first";
    EXPECT_EQ (static_cast<int> (main->get ("selectedMode")), 4);

    EXPECT_TRUE (ShowGigViewMessageSender (controller.get()).updateVisibility (true));
    ASSERT_TRUE (waitForAnswer (Type::ShowGigView));
    EXPECT_TRUE (static_cast<bool> (main->get ("gigviewVisibleOnDevice")));
}

// Covers the id filter from end to end. For each family the program's request comes back with its
// id and must not be applied, and then a report without an id must be.
TEST_F (SettingsOverUnit, EchoesOfTheProgramsRequestsAreLeftAloneAndTheUnitsOwnChangesApplied)
{
    // The program turns the volume; before the echo of that request comes back the unit's
    // knob moves on. The echo must not take the knob back.
    EXPECT_TRUE (MasterVolumeMessageSender (controller.get()).updateVolume (0.8f));
    // The echo must have arrived before the check, otherwise an unchanged value would prove
    // nothing.
    ASSERT_TRUE (waitForAnswer (Type::MasterVolume));
    EXPECT_DOUBLE_EQ (number (value (main, "masterVolume", "masterVolume")), 0.5) << "the echo is not applied";
    changeOnUnit (Type::MasterVolume, [] (auto& s) { s.masterVolume.set_volume (0.25f); });
    EXPECT_DOUBLE_EQ (number (value (main, "masterVolume", "masterVolume")), 0.25);

    // The same for a port and the EQ, which also take the reset's answers.
    // The level is dragged on after the request went out: its echo must not pull it back.
    node (main, "deviceSettings/input2Settings")->set ("level", 60.0);
    EXPECT_TRUE (IOSettingsMessageSender (controller.get()).updateIOSettings (*main, "deviceSettings/input2Settings:level"));
    // The model now holds 30 while the request on its way carries 60. Applying the echo would
    // bring back 60.
    node (main, "deviceSettings/input2Settings")->set ("level", 30.0);
    ASSERT_TRUE (waitForAnswer (Type::IOSettings));
    EXPECT_DOUBLE_EQ (number (value (main, "deviceSettings/input2Settings", "level")), 30.0);
    // A new state is used instead of a copy of the unit's, which already holds the level sent
    // above. The report is there to show the linked flag, not to bring that level back.
    SimulatedSettingsFamily::State linked;
    linked.io.set_xlr1_2_linked (true);
    unit->send (SimulatedSettingsFamily::report (Type::IOSettings, linked));
    ASSERT_TRUE (waitForAnswer (Type::IOSettings));
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings", "output12Linked"))) << "the unit's own change";

    EXPECT_TRUE (GlobalEQMessageSender (controller.get()).updateBypass (true));
    ASSERT_TRUE (waitForAnswer (Type::GlobalEQ));
    EXPECT_FALSE (static_cast<bool> (value (main, "deviceSettings/globalEQ", "bypass"))) << "an echo";
    // The same value that was ignored as an echo is now applied, so the missing id is what makes
    // the difference.
    changeOnUnit (Type::GlobalEQ, [] (auto& s) { s.eq.set_bypassed (true); });
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings/globalEQ", "bypass")));

    // A metronome answer with an id (the reply to a request of the program) is left alone.
    auto s = family.state();
    s.tempo.mutable_metronome_status()->set_current_bar (9);
    // Id 99 marks this as an answer, so bar 9 must be ignored and the bar from the boot reply
    // stays.
    unit->send (SimulatedSettingsFamily::answer (Type::GlobalTempo, s, 99));
    ASSERT_TRUE (waitForAnswer (Type::GlobalTempo));
    EXPECT_EQ (static_cast<int> (value (main, "tempo", "currentBar")), 1);
}

// The reset's answers carry an id, like echoes, but must be applied. This works only if the id
// stored in the model is exactly the one the reset was sent with.
TEST_F (SettingsOverUnit, TheResetIsRecognisedByTheIdItWasSentWith)
{
    // Settings away from the defaults, made on the unit.
    changeOnUnit (Type::IOSettings, [] (auto& s) { s.io.set_out3_4_linked (true); s.io.mutable_settings()->mutable_in_port (0)->set_level (1.0f); });
    // Parameter 25 is the output level, so 1.0 becomes 20.0, clearly different from the 0.0
    // expected after the reset.
    changeOnUnit (Type::GlobalEQ, [] (auto& s) { s.eq.set_bypassed (true); s.eq.mutable_parameters (25)->set_value (1.0f); });
    ASSERT_TRUE (static_cast<bool> (value (main, "deviceSettings", "output34Linked")));
    ASSERT_DOUBLE_EQ (number (value (main, "deviceSettings/globalEQ", "output")), 20.0);

    // Another request of the program takes an id just before the reset.
    EXPECT_TRUE (GlobalEQMessageSender (controller.get()).updateBypass (true));
    ASSERT_TRUE (controller->resetSettings());
    // It is not enough that the unit has carried out the reset. The checks below read the models,
    // so its answers have to be back too.
    ASSERT_TRUE (pumpUntil ([&] { return family.resets() == 1 && count (Type::GeneralSettings) >= 2; }));

    const auto resets = unit->framesOfType (Type::GeneralSettings);
    ASSERT_FALSE (resets.empty());
    // The last general settings frame that the unit received is the reset, and its id is the
    // reference for the stored one.
    const auto sent = resets.back().frame.parsed<pb::GeneralSettingsMessage>();
    EXPECT_TRUE (sent.reset_settings());
    // The model keeps the id as an int, so it is widened to the unsigned 64-bit type of the
    // message before comparing.
    EXPECT_EQ (static_cast<std::uint64_t> (static_cast<int> (main->get ("resetSettingsRequestId"))), sent.request_id())
        << "the id the reset went out with";

    EXPECT_FALSE (static_cast<bool> (value (main, "deviceSettings", "output34Linked"))) << "the reset's answer applied";
    EXPECT_DOUBLE_EQ (number (value (main, "deviceSettings/input1Settings", "level")), 6.0);
    EXPECT_FALSE (static_cast<bool> (value (main, "deviceSettings/globalEQ", "bypass")));
    EXPECT_DOUBLE_EQ (number (value (main, "deviceSettings/globalEQ", "output")), 0.0);
}

// A report with more chains and columns than the grid has must fill the cells that exist and drop
// the rest.
TEST_F (SettingsOverUnit, CPULoadReportsBeyondTheGridAreBounded)
{
    LogCapture log;
    auto s = family.state();
    // The chains from the boot state are removed first, so the report holds exactly the six chains
    // of twelve columns added below.
    s.cpuLoad.clear_chains();
    s.cpuLoad.set_cpu_total_load (77.0f);
    for (int chain = 0; chain < 6; ++chain)
    {
        auto* loads = s.cpuLoad.add_chains();
        for (int column = 0; column < 12; ++column)
            loads->add_columns()->set_cpu_load (0.5f);
    }
    unit->send (SimulatedSettingsFamily::report (Type::CPULoad, s));
    ASSERT_TRUE (waitForAnswer (Type::CPULoad));
    EXPECT_DOUBLE_EQ (number (main->findSubModel ("grid")->get ("cpuLoad")), 77.0);
    EXPECT_DOUBLE_EQ (number (value (main, "grid/[3]/[7]", "cpuLoad")), 0.5);
    // Many values in this report have no cell, yet one line is expected: the log is written once
    // for the report, not once for each value.
    EXPECT_EQ (log.linesWith ("BEYOND THE GRID").size(), 1);
}

// Restoring sends six separate requests, and the test fixes both their order and their contents.
TEST_F (SettingsOverUnit, RestoringTheBrightnessDefaultsReachesTheUnitInOrder)
{
    const GeneralSettingsMessageSender sender (controller.get());
    // Two settings are moved away from their defaults first, otherwise the restored values could
    // not be told from values that never changed.
    EXPECT_TRUE (sender.updateLedBrightness (GeneralSettingsMessageSender::BrightnessStep { 32 }));
    EXPECT_TRUE (sender.updateDimmedLedEnableStompModeData (false));
    ASSERT_TRUE (waitForAnswer (Type::GeneralSettings, 2));
    ASSERT_EQ (static_cast<int> (value (main, "deviceSettings", "ledBrightness")), 32);

    // The unit has already received earlier general settings frames, so the six new ones are found
    // by counting from here.
    const auto before = unit->framesOfType (Type::GeneralSettings).size();
    EXPECT_TRUE (sender.restoreBrightnessDefaults());
    ASSERT_TRUE (waitForAnswer (Type::GeneralSettings, 6));

    const auto frames = unit->framesOfType (Type::GeneralSettings);
    ASSERT_EQ (frames.size(), before + 6);
    juce::StringArray order;
    for (auto i = before; i < frames.size(); ++i)
    {
        // The action and the request id are removed so that the text holds only the setting. The
        // ids differ from frame to frame and would make a fixed text impossible.
        auto m = frames[i].frame.parsed<pb::GeneralSettingsMessage>();
        m.clear_action();
        m.clear_request_id();
        order.add (m.ShortDebugString());
    }
    // Each frame carries a single setting. The false values appear in the text because these
    // fields record that they were set, so switching a mode off is sent explicitly.
    EXPECT_EQ (order.joinIntoString (" | "), "screen_brightness: 50 | led_brightness: 27 | dimmed_led_brightness: 6 | "
                                             "enable_preset_dimmed: false | enable_scene_dimmed: false | enable_stomp_dimmed: true");
    // The percentages come back as steps: 50% as 16, 27% as 9 and 6% as 2. The stomp flag,
    // switched off at the start, is on again.
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "screenBrightness")), 16);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "ledBrightness")), 9);
    EXPECT_EQ (static_cast<int> (value (main, "deviceSettings", "dimmedLedBrightness")), 2);
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings", "enableStompDimmedLeds")));
}
