#pragma once
// The preset MIDI out dialog where the program shows it: a booted simulated unit (the standard
// one, or the smaller one with two pages of four footswitches) whose settings family echoes the
// MIDI messages it is sent, a preset carrying the 132 messages of the dialog's eleven sections,
// and the dialog opened as the bottom bar's MIDI button opens it. The dialog's rows, lists and
// model elements are looked up here, and what the unit was sent.

#include "gui/root_view/GridSectionProgram.h"

#include "app/ui/dialogs/PresetMidiOutViewController.h"
#include "app/ui/layout/PresetMidiOutListCell.h"
#include "gui/shell/WindowPictures.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

#include <ProductionAutomation.pb.h>

#include <array>
#include <map>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::common::PresetMidiOutViewController;
using velmo::malvor::common::layout::PresetMidiOutListCell;
using velmo::malvor::usb::MalvorMessageType;
using Values = std::array<int, 5>; // type, channel, param1, param2, param3

struct PresetMidiOutProgram : GridSectionProgram
{
    /** The preset's messages by index (section + 1) * 12 + row; every other one is empty
        (None on channel 1, parameters off). */
    static std::map<int, Values> presetMessages()
    {
        return {
            { 12, { 2, 5, 20, 0, 127 } },  // footswitch A: one CC Toggle on channel 5
            { 24, { 11, 3, 7, -1, -1 } },  // footswitch B: one CC Relative on channel 3, its unused parameters off
            { 36, { 1, 1, 10, 64, -1 } },  // footswitch C: two messages
            { 37, { 3, 2, -1, -1, 9 } },
            { 72, { 1, 4, 7, 64, -1 } },   // footswitch F: one CC Absolute
            { 60, { 2, 6, 1, 0, 127 } },   // footswitch E (page II's A on the smaller unit)
            { 108, { 1, 2, 11, 0, 127 } }, // expression pedal 1
            { 131, { 1, 9, 4, 0, 127 } },  // expression pedal 2, last row
        };
    }

    static ::BinaryPreset preset (const std::map<int, Values>& messages = presetMessages())
    {
        auto made = gridPresetMessage ([] (int, int) { return ::Model(); });
        for (int i = 0; i < 132; ++i)
        {
            const auto found = messages.find (i);
            const Values v = found != messages.end() ? found->second : Values { 0, 1, -1, -1, -1 };
            auto* message = i < 12 ? made.add_midi_messages() : made.add_midi_messages_general_v2();
            message->set_type ((std::uint32_t) v[0]);
            message->set_channel ((std::uint32_t) v[1]);
            message->set_param1 ((std::uint32_t) v[2]);
            message->set_param2 ((std::uint32_t) v[3]);
            message->set_param3 ((std::uint32_t) v[4]);
        }
        return made;
    }

    /** Boots the unit (the smaller one when asked) with the preset and opens the dialog; true
        once its view has appeared. */
    bool bootAndOpen (bool smallerUnit = false)
    {
        auto state = SimulatedSettingsFamily::factoryState();
        if (smallerUnit)
            useSmallerUnit (state);
        settings.setState (state);
        if (! bootToGrid (catalogueWithAmp(), preset(), [this] (SimulatedUnit& booted) { settings.teach (booted); }))
        {
            ADD_FAILURE() << "the grid did not show the preset";
            return false;
        }
        velmo::malvor::common::getMainStateController()->setPresetMidiOutSelected (true);
        if (waitFor ([&] { return dialog() != nullptr && dialog()->isViewAttached() && dialog()->getRow (11) != nullptr; }))
            return true;
        ADD_FAILURE() << "the dialog did not open";
        return false;
    }

    bool waitFor (const std::function<bool()>& condition, double ms = 10000.0) { return stepUntil (condition, clock.now - start + ms) >= 0.0; }
    void runFor (double ms) { stepTo (clock.now - start + ms); }

    static velmo::mvc::ModelNode* mainModel() { return velmo::malvor::common::getMainStateController()->getMainModel(); }

    std::shared_ptr<PresetMidiOutViewController> dialog() const
    {
        auto main = screenOf<velmo::malvor::common::MainViewController> ("mainViewController");
        return main != nullptr ? std::dynamic_pointer_cast<PresetMidiOutViewController> (main->findChild ("midiOutViewController")) : nullptr;
    }

    template <typename T = juce::Component>
    std::shared_ptr<T> component (const char* name) const
    {
        auto shown = dialog();
        auto* tree = shown != nullptr && shown->isViewLoaded() ? shown->getView()->getTree() : nullptr;
        return tree != nullptr && tree->hasComponent (name) ? std::dynamic_pointer_cast<T> (tree->findComponent (name)) : nullptr;
    }

    juce::String labelText (const char* name) const
    {
        auto label = component<velmo::layout::TextLabel> (name);
        return label != nullptr ? label->getText() : juce::String ("(no label)");
    }

    std::shared_ptr<velmo::layout::ComboBox> list (int row, const char* id) const
    {
        auto* cell = dialog()->getRow (row);
        return cell != nullptr ? cell->getComboBox (id) : nullptr;
    }

    /** The texts of a list's items, in order. */
    static juce::StringArray itemTexts (juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    }

    /** The dialog model's values of a section's row. */
    Values element (int section, int row) const
    {
        auto node = dialog()->getListElement (section, row);
        Values values {};
        const char* fields[] { "Type", "Channel", "Param1", "Param2", "Param3" };
        for (int f = 0; f < 5; ++f)
            values[(size_t) f] = node != nullptr ? static_cast<int> (node->get (fields[f])) : -99;
        return values;
    }

    int selectedSection() const { return dialog()->getSelectedSection(); }

    /** A click on a section button as the user's mouse makes it. */
    void clickButton (const char* name)
    {
        auto button = component (name);
        ASSERT_NE (button, nullptr) << name;
        clickAt (centreOf (*button));
        runFor (50.0);
    }

    /** The user picks an item of a row's list. */
    void choose (int row, const char* id, int item)
    {
        auto box = list (row, id);
        ASSERT_NE (box, nullptr) << id;
        box->setSelectedId (item, juce::sendNotificationSync);
    }

    /** The user types a text into a row's editable list. */
    void type (int row, const char* id, const juce::String& text)
    {
        auto box = list (row, id);
        ASSERT_NE (box, nullptr) << id;
        box->setText (text, juce::sendNotificationSync);
    }

    //==============================================================================
    /** The MIDI settings updates the unit has had. */
    std::vector<pb::MIDISettingsMessage> midiUpdates() const
    {
        std::vector<pb::MIDISettingsMessage> messages;
        for (const auto& frame : unit->framesOfType ((int) MalvorMessageType::MIDISettings))
        {
            auto message = frame.frame.parsed<pb::MIDISettingsMessage>();
            if (message.action() == pb::MessageAction::UPDATE)
                messages.push_back (message);
        }
        return messages;
    }

    /** Waits until the unit has had that many updates; the updates then. */
    std::vector<pb::MIDISettingsMessage> waitForUpdates (size_t count)
    {
        EXPECT_TRUE (waitFor ([&] { return midiUpdates().size() >= count; })) << "updates: " << midiUpdates().size() << " of " << count;
        return midiUpdates();
    }

    /** The group an update carries: the preset-load one, else the general one. */
    static const pb::GeneralMIDIMessage& groupOf (const pb::MIDISettingsMessage& message)
    {
        return message.has_preset_load_messages() ? message.preset_load_messages().messages (0) : message.general_midi_messages().messages (0);
    }

    static Values entry (const pb::GeneralMIDIMessage& group, int row)
    {
        const auto& m = group.msg (row);
        return { (int) m.type(), (int) m.channel(), (int) m.param1(), (int) m.param2(), (int) m.param3() };
    }

    SimulatedSettingsFamily settings;
};

inline std::string text (const Values& v)
{
    return "(" + std::to_string (v[0]) + ", " + std::to_string (v[1]) + ", " + std::to_string (v[2]) + ", " + std::to_string (v[3]) + ", "
           + std::to_string (v[4]) + ")";
}
} // namespace malvor::test
