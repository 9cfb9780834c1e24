#pragma once
// The looper panel in the program over a booted simulated unit: a looper block (27000) in slot
// (1, 1) with its 23 parameters (the repository adds mute and bypass): the eight transport
// functions 0 to 7, the first page's 8 to 12 (12 the start switch), the second page's 13 to 22
// with the sync switch 18, the MIDI-clock start 19, the count-in 20 (steps 0, 1, 2, 4 bars),
// the metronome 21; the tempo block's 23 parameters (4 the metronome on "Off"/"On", 6 the time
// signature) and a tempo program in the preset. The unit's settings family answers the settings
// with the looper's footswitches 0 to 7 in order, unless a test gives others. The unit's looper
// is reported as the unit reports it; the strip's 30 ms refresh is run by the test once the
// report has arrived.

#include "gui/root_view/GridSectionProgram.h"

#include "app/fitcheck/FitCheckTestSupport.h"
#include "app/state/LooperStateController.h"
#include "app/state/PresetState.h"
#include "app/ui/panels/LooperPanelViewController.h"
#include "app/ui/panels/LooperTransportViewController.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "support/LogCapture.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <ProductionAutomation.pb.h>

namespace malvor::test
{
struct LooperPanelProgram : GridSectionProgram
{
    using Panel = velmo::malvor::common::LooperPanelViewController;
    using Transport = velmo::malvor::common::LooperTransportViewController;
    using MessageType = velmo::malvor::usb::MalvorMessageType;

    static constexpr int looperId = 27000;
    static constexpr int ownParameters = 23;
    static inline const velmo::IndexPath looperSlot { 1, 1 };

    static bool isSwitch (int i) { return i <= 7 || i == 12 || i == 18 || i == 19 || i == 21 || i == 22; }

    static juce::String catalogue()
    {
        juce::String looper = "<Category id=\"27\" name=\"Loopers\"><Model id=\"27000\" name=\"Didovi D\" blob=\"l\">";
        for (int i = 0; i < ownParameters; ++i)
        {
            looper << "<Parameter name=\"L" << i << "\" ";
            if (i == 20)
                looper << "type=\"int\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"0,1,2,4\" defaultValue=\"0\"/>";
            else if (isSwitch (i))
                looper << "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\" defaultValue=\"0\"/>";
            else
                looper << "type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"/>";
        }
        looper << "</Model></Category>\n";

        juce::String tempo = "<Model id=\"25000\" name=\"Tempo\" blob=\"t\">";
        tempo << "<Parameter name=\"BPM\" type=\"float\" min=\"40\" max=\"240\" defaultValue=\"120\"/>"
              << "<Parameter name=\"TYPE\" type=\"int\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Preset,Global\" defaultValue=\"0\"/>"
              << "<Parameter name=\"LED\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
              << "<Parameter name=\"VOLUME\" type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"/>"
              << "<Parameter name=\"START\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
              << "<Parameter name=\"PAN\" type=\"float\" min=\"-50\" max=\"50\" defaultValue=\"0\"/>"
              << "<Parameter name=\"TIME\" type=\"int\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"2/4,3/4,4/4,6/8\" defaultValue=\"2\"/>";
        for (int i = 7; i < 23; ++i)
            tempo << "<Parameter name=\"T" << i << "\" type=\"int\" min=\"0\" max=\"3\" steps=\"4\" stepNames=\"A,B,C,D\"/>";
        tempo << "</Model>";
        juce::String models (presetCatalogue);
        const auto from = models.indexOf ("<Model id=\"25000\"");
        const auto to = models.indexOf (from, "</Model>") + juce::String ("</Model>").length();
        return models.replaceSection (from, to - from, tempo).replace ("</Models>", looper + "</Models>");
    }

    static ::BinaryPreset preset()
    {
        auto made = gridPresetMessage ([] (int row, int column) {
            return row == looperSlot.first && column == looperSlot.second ? modelMessage (looperId, ownParameters + 2, 8) : ::Model();
        });
        for (auto& param : *made.mutable_chains (1)->mutable_models (1)->mutable_params())
            for (auto& value : *param.mutable_param_values())
                value.set_float_value (0.0f);
        made.set_default_scene (2);
        auto tempo = modelMessage (25000, 23, 8);
        for (auto& value : *tempo.mutable_params (6)->mutable_param_values())
            value.set_float_value (1.0f / 3.0f); // 3/4 in every scene
        for (auto& value : *tempo.mutable_params (4)->mutable_param_values())
            value.set_float_value (0.0f); // the metronome off
        *made.add_tempoprogramdata() = tempo;
        return made;
    }

    /** Boots the unit (the smaller one when asked) with the footswitch assignment given. */
    bool bootLooper (bool smallerUnit = false, std::vector<int> footswitches = { 0, 1, 2, 3, 4, 5, 6, 7 })
    {
        auto state = SimulatedSettingsFamily::factoryState();
        state.general.clear_looper_stomp_assignments();
        for (const int f : footswitches)
            state.general.add_looper_stomp_assignments (f);
        if (smallerUnit)
        {
            connection.deviceType = 1;
            state.footswitches = 4;
            state.footswitchesPerRow = 2;
        }
        settings.setState (state);
        return bootToGrid (catalogue(), preset(), [this] (SimulatedUnit& booted) { settings.teach (booted); },
                           [this] {
                               velmo::malvor::dsp::StatsConfiguration statistics;
                               statistics.stats[(std::uint32_t) looperId].cpuPercent = 2.0f;
                               statistics.coreStats.assign (4, fitcheck::coreLimit());
                               if (auto presetState = grid()->getPresetState())
                                   presetState->setModuleStats (statistics);
                           });
    }

    std::shared_ptr<Panel> panel() const
    {
        auto made = host();
        return made != nullptr ? std::dynamic_pointer_cast<Panel> (made->getPanel()) : nullptr;
    }

    /** Selects the looper; its panel once it shows with its transport. */
    std::shared_ptr<Panel> showLooper()
    {
        grid()->setSelectedSlot (looperSlot);
        std::shared_ptr<Panel> shown;
        stepUntil ([&] {
            shown = panel();
            return shown != nullptr && shown->isViewAttached() && transportOf (*shown) != nullptr;
        },
                   clock.now - start + 5000.0);
        settle();
        return shown;
    }

    static std::shared_ptr<Transport> transportOf (Panel& shown)
    {
        auto found = std::dynamic_pointer_cast<Transport> (shown.findChild (Panel::transportChildId));
        return found != nullptr && found->isViewAttached() ? found : nullptr;
    }

    void settle (double ms = 100.0) { stepTo (clock.now - start + ms); }

    void act (velmo::mvc::ViewController& shown, const char* action, const juce::String& component)
    {
        auto source = shown.getComponent (component);
        EXPECT_NE (source, nullptr) << component;
        EXPECT_TRUE (shown.performAction (action, { source.get(), {} })) << action;
        settle (20.0);
    }

    template <typename T = juce::Component>
    static std::shared_ptr<T> part (velmo::mvc::ViewController& shown, const juce::String& name)
    {
        auto found = std::dynamic_pointer_cast<T> (shown.getComponent (name));
        EXPECT_NE (found, nullptr) << name;
        return found;
    }

    static juce::String text (velmo::mvc::ViewController& shown, const char* name)
    {
        auto label = part<velmo::layout::TextLabel> (shown, name);
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }

    static juce::Colour textColour (velmo::mvc::ViewController& shown, const char* name)
    {
        auto label = part<velmo::layout::TextLabel> (shown, name);
        auto* style = label != nullptr ? label->getComponentStyle() : nullptr;
        return style != nullptr ? style->getColour ("normalTextColour") : juce::Colour();
    }

    velmo::malvor::common::LooperStateController& looper() const { return *grid()->getLooperStateController(); }
    std::shared_ptr<velmo::mvc::ModelNode> looperModel() const { return looper().getLooperModel(); }

    /** The unit reports its looper: the status as the filler makes it and the current state;
        waits until the program holds both. */
    void reportLooper (int currentState, const std::function<void (malvor_protobuf_v2::LooperStatus&)>& fill = {})
    {
        malvor_protobuf_v2::LooperMessage message;
        message.set_action (malvor_protobuf_v2::MessageAction::UPDATE);
        auto* status = message.mutable_status();
        status->set_state ((std::uint32_t) currentState);
        if (fill)
            fill (*status);
        message.set_state ((std::uint32_t) currentState);
        unit->send (UnitFrame::of (MessageType::Looper, message));
        const auto expected = (int) status->state();
        const auto tick = (int) status->current_clock();
        const auto length = (int) status->loop_length();
        EXPECT_GE (stepUntil ([&] {
                       return looper().getCurrentState() == currentState && looper().getState() == expected
                              && looperModel()->get<int> ("currentClock") == tick && looper().getLoopLength() == length;
                   },
                              clock.now - start + 3000.0),
                   0.0)
            << "the looper's report of state " << currentState;
    }

    /** The unit reports a looper parameter (in every scene); waits until the program holds it. */
    void reportLooperParameter (int index, float value)
    {
        unit->send (family.reportParameter ((std::uint32_t) looperSlot.first, (std::uint32_t) looperSlot.second, (std::uint32_t) index,
                                            std::vector<float> (8, value)));
        EXPECT_GE (stepUntil ([&] { return std::abs (valueText (looperSlot, index).getDoubleValue() - (double) value) < 1.0e-4; },
                              clock.now - start + 3000.0),
                   0.0)
            << "the unit's report of looper parameter " << index;
        settle (20.0);
    }

    /** The general-settings updates the program sent, from the mark on. */
    std::vector<malvor_protobuf_v2::GeneralSettingsMessage> settingsSentSince (size_t mark) const
    {
        std::vector<malvor_protobuf_v2::GeneralSettingsMessage> sent;
        const auto frames = unit->framesOfType ((int) MessageType::GeneralSettings);
        for (size_t i = mark; i < frames.size(); ++i)
        {
            auto message = frames[i].frame.parsed<malvor_protobuf_v2::GeneralSettingsMessage>();
            if (message.action() == malvor_protobuf_v2::MessageAction::UPDATE)
                sent.push_back (message);
        }
        return sent;
    }
    size_t settingsMark() const { return unit->framesOfType ((int) MessageType::GeneralSettings).size(); }

    /** The footswitch assignment the program last sent from the mark on, once one has gone;
        empty when none goes within three seconds. */
    std::vector<int> sentAssignments (size_t mark)
    {
        std::vector<int> sent;
        stepUntil ([&] {
            const auto updates = settingsSentSince (mark);
            sent.clear();
            if (! updates.empty())
                sent.assign (updates.back().looper_stomp_assignments().begin(), updates.back().looper_stomp_assignments().end());
            return ! sent.empty();
        },
                   clock.now - start + 3000.0);
        return sent;
    }

    static velmo::mvc::ModelNode* main() { return velmo::malvor::common::getMainStateController()->getMainModel(); }

    /** The parameter index of the control in page position n; -1 without one. */
    static int parameterInSlot (Panel& shown, int n)
    {
        auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (
            shown.findChild (juce::Identifier (shown.getParameterViewControllerId ((unsigned long) n))));
        return control != nullptr ? (int) control->getParameterIndex() : -1;
    }

    /** Whether the control of the parameter shows its disabled mask; false when it is not on the page. */
    static bool masked (Panel& shown, int index)
    {
        for (const auto& child : shown.getChildren())
            if (auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (child))
                if ((int) control->getParameterIndex() == index && control->isViewLoaded())
                {
                    auto mask = control->getComponent (velmo::malvor::common::ParameterViewController::disabledMaskId);
                    return mask != nullptr && mask->isVisible();
                }
        return false;
    }

    SimulatedSettingsFamily settings;
};
} // namespace malvor::test
