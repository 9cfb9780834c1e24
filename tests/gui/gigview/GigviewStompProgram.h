#pragma once
// The gig view's stomp footswitches where the program shows them: the unit boots with a
// catalogue holding amplifiers, a reverb whose secondary stomp is its freeze, a freeze, a
// looper and a capture, and recalls a preset assigning blocks to the footswitches:
// A one amplifier named "Lead", B an amplifier bypassed in scene A, C four blocks, D the
// reverb's freeze (secondary), E the freeze (on in scene B only), F the looper, G a momentary
// amplifier, H nothing; the capture at chain 0, column 6 is on no footswitch.
#include "GigviewProgram.h"

#include "app/ui/layout/gigview/StompSlot.h"

namespace malvor::test
{
using velmo::malvor::common::layout::gigview::StompSlot;

struct GigviewStompProgram : GigviewProgram
{
    static constexpr const char* captureName = "My Capture";

    GigviewStompProgram()
    {
        bootCatalogue = catalogueWithAmp().replace (
            "</Models>",
            R"xml(<Category id="6" name="Reverb">
    <Model id="8036" name="Hall" blob="h" secondary_stomp_parameter="1">
      <Parameter name="MIX" type="float" min="0" max="1"/><Parameter name="FREEZE" type="int" min="0" max="1"/>
    </Model>
  </Category>
  <Category id="30" name="Utility"><Model id="26001" name="Freeze" blob="z"><Parameter name="FREEZE" type="int" min="0" max="1"/></Model></Category>
  <Category id="27" name="Loopers"><Model id="27000" name="Looper" blob="l"><Parameter name="LEVEL" type="float" min="0" max="1"/></Model></Category>
  <Category id="14" name="Velmo Capture">
    <Model id="14000" name="Capture" blob="c">
      <Parameter name="A" type="float" min="0" max="1"/><Parameter name="B" type="float" min="0" max="1"/>
      <Parameter name="C" type="float" min="0" max="1"/><Parameter name="D" type="float" min="0" max="1"/>
      <Parameter name="E" type="float" min="0" max="1"/><Parameter name="KEY" type="string"/>
    </Model>
  </Category>
</Models>)xml");
        bootPreset = stompPreset();
    }

    /** A parameter of one int value per scene. */
    static ::Param intParam (std::initializer_list<int> scenes)
    {
        ::Param param;
        for (int value : scenes)
            param.add_param_values()->set_int_value (value);
        return param;
    }

    static ::BinaryPreset stompPreset()
    {
        auto made = gridPresetMessage ([] (int row, int column) {
            if (row == 0 && column == 2)
            {
                auto hall = modelMessage (8036);
                *hall.add_params() = paramMessage (8);
                *hall.add_params() = intParam ({ 1, 1, 1, 1, 1, 1, 1, 1 });
                *hall.add_params() = paramMessage (8);
                *hall.add_params() = paramMessage (8);
                return hall;
            }
            if (row == 0 && column == 3)
            {
                auto freeze = modelMessage (26001);
                *freeze.add_params() = intParam ({ 0, 1, 0, 0, 0, 0, 0, 0 });
                *freeze.add_params() = paramMessage (8);
                *freeze.add_params() = paramMessage (8);
                return freeze;
            }
            if (row == 0 && column == 4)
                return modelMessage (27000, 3, 8);
            if (row == 0 && column == 6)
            {
                auto capture = modelMessage (14000, 5, 8);
                ::Param key;
                for (int s = 0; s < 8; ++s)
                    key.add_param_values()->set_string_value (std::string (64, 'k') + captureName);
                *capture.add_params() = key;
                *capture.add_params() = paramMessage (8);
                *capture.add_params() = paramMessage (8);
                return capture;
            }
            const bool amp = (row == 0 && (column < 2 || column == 5)) || (row == 1 && column < 4);
            if (! amp)
                return ::Model();
            // Neither muted nor bypassed by its last two parameters.
            auto plexi = modelMessage (1001, 3, 8);
            *plexi.add_params() = paramMessage (8, 0.0f);
            *plexi.add_params() = paramMessage (8, 0.0f);
            return plexi;
        });
        made.add_layout_code_1 (0);
        made.add_layout_code_2 (0);
        // B's amplifier is bypassed in scene A.
        made.mutable_bypass (0)->mutable_colbypass (1)->mutable_scenebypass (0)->set_bypass (true);
        const auto assign = [&] (int row, int column, int stomp, ::StompModeAssignment_Type type = ::StompModeAssignment_Type_PRIMARY) {
            auto* assignment = made.add_stomp_mode_assignments();
            assignment->set_row ((std::uint32_t) row);
            assignment->set_column ((std::uint32_t) column);
            assignment->set_stomp_index ((std::uint32_t) stomp);
            assignment->set_type (type);
        };
        assign (0, 0, 0);
        assign (0, 1, 1);
        for (auto [row, column] : { std::pair { 1, 0 }, { 0, 5 }, { 1, 1 }, { 1, 2 } })
            assign (row, column, 2);
        assign (0, 2, 3, ::StompModeAssignment_Type_SECONDARY);
        assign (0, 3, 4);
        assign (0, 4, 5);
        assign (1, 3, 6);
        (*made.mutable_single_stomp_labels())[0] = "Lead";
        (*made.mutable_stomp_is_momentary())[6] = true;
        return made;
    }

    GigviewEditor* tiles() const { return stomps() != nullptr ? stomps()->getEditor() : nullptr; }

    /** The stomp panel shows [first, end) with its tiles made. */
    bool shows (unsigned long first, unsigned long end)
    {
        return waitFor ([&] {
            auto shown = stomps();
            return shown != nullptr && shown->getFirstIndex() == first && shown->getEndIndex() == end && shown->getEditor() != nullptr
                   && shown->getEditor()->getNumberOfSlots() == end - first;
        });
    }

    StompSlot* stompTile (size_t position) const
    {
        auto* grid = tiles();
        return grid != nullptr && position < grid->getNumberOfSlots() ? dynamic_cast<StompSlot*> (&grid->getSlot (position)) : nullptr;
    }

    /** The mouse, as the user's makes it: moved over the point, pressed there or let go. */
    void mouseAt (juce::Point<int> point, juce::ModifierKeys buttons)
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(), buttons, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        drainMessageQueue();
    }
    void hover (juce::Component& component, juce::Point<int> local)
    {
        mouseAt (program.getWindow()->getLocalPoint (&component, local), {});
    }

    /** The grid messages the unit was sent from the mark on. */
    std::vector<pb::GridMessage> gridSince (size_t mark) const
    {
        std::vector<pb::GridMessage> messages;
        const auto frames = unit->framesOfType (MalvorMessageType::Grid);
        for (size_t i = mark; i < frames.size(); ++i)
            messages.push_back (frames[i].frame.parsed<pb::GridMessage>());
        return messages;
    }
    size_t gridMark() const { return unit->framesOfType (MalvorMessageType::Grid).size(); }
};
} // namespace malvor::test
