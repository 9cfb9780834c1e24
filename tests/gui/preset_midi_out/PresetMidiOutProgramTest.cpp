// The preset MIDI out dialog in the program over a booted simulated unit: the dialog model
// mirrors the program's 132 messages by their place, on the unit's echo and not on the edit,
// and again after a load; an edit sends the section's 12 messages with the type's defaults,
// the typed values kept to their ranges; the trash and CLEAR ALL send empty sections after
// their confirmation; the rows, summaries and header follow the section, and on the smaller
// unit the page.
#include "PresetMidiOutProgram.h"

using namespace malvor::test;

namespace
{
using Dialog = PresetMidiOutViewController;

TEST_F (PresetMidiOutProgram, TheDialogModelMirrorsTheMessagesByTheirPlaceOnTheEchoAndAfterALoad)
{
    ASSERT_TRUE (bootAndOpen());
    EXPECT_TRUE (dialog()->isConnectedToPreset());
    EXPECT_EQ (Dialog::sectionOfMessage (131), 9);
    EXPECT_EQ (Dialog::sectionOfMessage (0), -1);
    EXPECT_EQ (Dialog::sectionOfMessage (132), Dialog::noSection);
    EXPECT_EQ (element (9, 11), (Values { 1, 9, 4, 0, 127 })) << "message 131: expression pedal 2, row 11";
    EXPECT_EQ (element (-1, 0), (Values { 0, 1, -1, -1, -1 })) << "message 0: on preset load, row 0";
    EXPECT_EQ (element (0, 0), (Values { 2, 5, 20, 0, 127 }));
    EXPECT_EQ (element (1, 0), (Values { 11, 3, 7, -1, -1 }));

    // A whole table the unit reports in one group carries no source: each message still goes
    // to the section of its place, never to "On Preset load".
    pb::MIDISettingsMessage table;
    table.set_action (pb::MessageAction::UPDATE);
    auto* group = table.mutable_general_midi_messages()->add_messages();
    for (int i = 0; i < 120; ++i)
    {
        auto* m = group->add_msg();
        m->set_type (i == 0 ? 2u : i == 119 ? 3u : 0u);
        m->set_channel (i == 0 ? 7u : i == 119 ? 11u : 1u);
        m->set_param1 (i == 0 ? 30u : 0xFFFFFFFFu);
        m->set_param2 (i == 0 ? 1u : 0xFFFFFFFFu);
        m->set_param3 (i == 0 ? 99u : 5u);
    }
    unit->send (UnitFrame::of (MalvorMessageType::MIDISettings, table));
    ASSERT_TRUE (waitFor ([&] { return element (9, 11)[0] == 3; }));
    EXPECT_EQ (element (0, 0), (Values { 2, 7, 30, 1, 99 }));
    EXPECT_EQ (element (9, 11), (Values { 3, 11, -1, -1, 5 })) << "a parameter off comes back as -1";
    EXPECT_EQ (element (-1, 0), (Values { 0, 1, -1, -1, -1 })) << "the preset's own section is not touched";

    // An edit changes nothing until the unit reports it.
    clickButton ("deviceKnobButtonF");
    ASSERT_EQ (selectedSection(), 5);
    const auto before = midiUpdates().size();
    const auto shown = element (5, 0);
    choose (0, "midiTypeComboBox", 2);
    EXPECT_EQ (element (5, 0), shown) << "right after the edit";
    ASSERT_TRUE (waitFor ([&] { return element (5, 0)[0] == 2; }));
    EXPECT_EQ (element (5, 0), (Values { 2, 1, 0, 0, 127 }));
    EXPECT_EQ (midiUpdates().size(), before + 1);

    // A load: the observers move to the new preset's messages, which the dialog shows.
    auto messages = presetMessages();
    messages[73] = { 3, 8, 1, 2, 3 };
    unit->send (family.reportRecall (std::nullopt, asTheUnitSendsIt (preset (messages))));
    ASSERT_TRUE (waitFor ([&] { return element (5, 1)[0] == 3; }));
    EXPECT_EQ (element (5, 1), (Values { 3, 8, 1, 2, 3 }));
    EXPECT_EQ (element (5, 0), (Values { 1, 4, 7, 64, -1 }));
    EXPECT_TRUE (dialog()->isConnectedToPreset());
    choose (1, "midiParam1ComboBox", 44);
    ASSERT_TRUE (waitFor ([&] { return element (5, 1)[2] == 44; })) << "the new messages are observed";
}

TEST_F (PresetMidiOutProgram, AnEditSendsTheSectionsTwelveMessagesWithTheTypesDefaults)
{
    ASSERT_TRUE (bootAndOpen());

    // No section shown: the rows stand for nothing and an edit sends nothing. The next edit's
    // update is the next one the unit has.
    ASSERT_EQ (selectedSection(), Dialog::noSection);
    const auto before = midiUpdates().size();
    choose (2, "midiTypeComboBox", 3);

    clickButton ("deviceKnobButtonB");
    ASSERT_EQ (selectedSection(), 1);
    const struct
    {
        const char* what;
        int row;
        const char* list;
        int item;          // chosen, when text is empty
        const char* text;  // typed
        Values sent;       // the row as sent
        Values echoed;     // the row once the unit reported it
    } edits[] {
        { "to PC", 1, "midiTypeComboBox", 3, "", { 3, 1, -1, -1, -1 }, { 3, 1, -1, -1, -1 } },
        { "a bank", 1, "midiParam1ComboBox", 5, "", { 3, 1, 5, -1, -1 }, { 3, 1, 5, -1, -1 } },
        { "Off in Bank CC#0", 1, "midiParam1ComboBox", -2, "", { 3, 1, -1, -1, -1 }, { 3, 1, -1, -1, -1 } },
        { "0 in Bank CC#0", 1, "midiParam1ComboBox", -1, "", { 3, 1, 0, -1, -1 }, { 3, 1, 0, -1, -1 } },
        { "to CC Absolute", 2, "midiTypeComboBox", 1, "", { 1, 1, 0, 0, 127 }, { 1, 1, 0, 0, 127 } },
        { "to CC Toggle", 3, "midiTypeComboBox", 2, "", { 2, 1, 0, 0, 127 }, { 2, 1, 0, 0, 127 } },
        { "to CC Relative", 4, "midiTypeComboBox", 11, "", { 11, 1, 0, 0, 127 }, { 11, 1, 0, 0, 127 } },
        { "200 typed", 2, "midiParam2ComboBox", 0, "200", { 1, 1, 0, 127, 127 }, { 1, 1, 0, 127, 127 } },
        { "channel 0 typed", 2, "midiChannelComboBox", 0, "0", { 1, 1, 0, 127, 127 }, { 1, 1, 0, 127, 127 } },
        { "channel 12 typed", 2, "midiChannelComboBox", 0, "12", { 1, 12, 0, 127, 127 }, { 1, 12, 0, 127, 127 } },
        { "not a number typed", 3, "midiParam1ComboBox", 0, "x", { 2, 1, 0, 0, 127 }, { 2, 1, 0, 0, 127 } },
    };
    size_t count = before;
    for (const auto& e : edits)
    {
        SCOPED_TRACE (e.what);
        const auto model = [&] {
            std::array<Values, 12> rows;
            for (int r = 0; r < 12; ++r)
                rows[(size_t) r] = element (1, r);
            return rows;
        }();
        if (*e.text != 0)
            type (e.row, e.list, e.text);
        else
            choose (e.row, e.list, e.item);
        const auto updates = waitForUpdates (++count);
        ASSERT_EQ (updates.size(), count);
        const auto& sent = updates.back();
        ASSERT_TRUE (sent.has_general_midi_messages());
        const auto& group = groupOf (sent);
        EXPECT_EQ (group.source(), 1u) << "footswitch B is source 2, sent less one";
        ASSERT_EQ (group.msg_size(), 12);
        for (int r = 0; r < 12; ++r)
        {
            auto expected = r == e.row ? e.sent : model[(size_t) r];
            if (expected[0] == 1 || expected[0] == 2 || expected[0] == 11)
                for (size_t p = 2; p < 5; ++p)
                    expected[p] = expected[p] == -1 ? 0 : expected[p]; // a CC message's unused parameter goes as 0
            if (expected[0] == 0)
                expected = { 0, 0, 0, 0, 0 }; // an empty slot travels as zeros
            EXPECT_EQ (entry (group, r), expected) << "row " << r;
        }
        ASSERT_TRUE (waitFor ([&] { return element (1, e.row) == e.echoed; })) << text (element (1, e.row));
    }
    EXPECT_EQ (element (1, 0), (Values { 11, 3, 7, 0, 0 })) << "the CC Relative's off parameters came back as 0";

    // None keeps the parameters (the slot then goes empty); the preset's own section is source 0.
    const auto none = dialog()->buildSectionMessages ({ 1, 2, 0, 0 });
    ASSERT_EQ (none.size(), 12u);
    EXPECT_EQ (none[2].type, 0u);
    EXPECT_EQ (none[2].channel, 1u);
    EXPECT_EQ (none[2].param2, 127u);
    clickButton ("deviceScreenButton");
    ASSERT_EQ (selectedSection(), -1);
    choose (0, "midiTypeComboBox", 3);
    const auto updates = waitForUpdates (++count);
    ASSERT_TRUE (updates.back().has_preset_load_messages());
    EXPECT_FALSE (updates.back().has_general_midi_messages());
    EXPECT_EQ (entry (groupOf (updates.back()), 0), (Values { 3, 1, -1, -1, -1 }));
}

TEST_F (PresetMidiOutProgram, TheTrashAndClearAllSendEmptySectionsOnlyWhenConfirmed)
{
    ASSERT_TRUE (bootAndOpen());
    clickButton ("deviceKnobButtonA");
    ASSERT_EQ (selectedSection(), 0);
    auto trash = component<juce::Button> ("trashButton");
    ASSERT_NE (trash, nullptr);
    EXPECT_EQ (trash->getTooltip(), "Delete Footswitch A message");
    EXPECT_TRUE (trash->isEnabled());
    EXPECT_TRUE (component ("clearButton")->isEnabled());

    const auto confirmation = [&] {
        return std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (dialog()->findChild ("deleteConfirmation"));
    };
    const auto confirmationText = [&] (const char* name) {
        auto* tree = confirmation()->getView()->getTree();
        auto label = tree->getComponent<velmo::layout::TextLabel> (name);
        return label != nullptr ? label->getText() : juce::String();
    };
    const auto open = [&] (const char* action) {
        EXPECT_TRUE (dialog()->performAction (action, {}));
        EXPECT_TRUE (waitFor ([&] { return confirmation() != nullptr && confirmation()->isViewAttached(); }));
    };
    const auto gone = [&] { return waitFor ([&] { return confirmation() == nullptr; }); };
    const auto press = [&] (const char* button) {
        auto found = std::dynamic_pointer_cast<juce::Button> (confirmation()->getComponent (button));
        ASSERT_NE (found, nullptr) << button;
        clickAt (centreOf (*found));
    };

    // Cancel and Escape close it and send nothing.
    const auto before = midiUpdates().size();
    open ("clearCurrentList");
    EXPECT_EQ (confirmationText ("titleLabel1"), "Are you sure?");
    EXPECT_EQ (confirmationText ("messageLabel"), "This will delete all your MIDI assignments from Footswitch A");
    EXPECT_FALSE (confirmation()->getComponent ("titleLabel2")->isVisible());
    auto message = confirmation()->getComponent ("messageLabel");
    EXPECT_EQ (message->getY(), 50);
    EXPECT_EQ (message->getHeight(), 40);
    press ("cancelButton");
    EXPECT_TRUE (gone());
    open ("clearAllLists");
    EXPECT_EQ (confirmationText ("messageLabel"), "This will delete all your MIDI assignments");
    auto root = confirmation()->getView()->getRootNode();
    confirmation()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), root.get());
    EXPECT_TRUE (gone());

    // The trash: one update of 12 empty messages for the section.
    open ("clearCurrentList");
    press ("deleteButton");
    EXPECT_TRUE (gone());
    auto updates = waitForUpdates (before + 1);
    ASSERT_EQ (updates.size(), before + 1) << "Cancel and Escape sent nothing";
    EXPECT_EQ (groupOf (updates.back()).source(), 0u);
    ASSERT_EQ (groupOf (updates.back()).msg_size(), 12);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ (entry (groupOf (updates.back()), r), (Values { 0, 0, 0, 0, 0 }));
    ASSERT_TRUE (waitFor ([&] { return ! trash->isEnabled(); })) << "the section is empty once the unit says so";

    // CLEAR ALL: eleven, the preset's own section among them; then nothing is left to clear.
    open ("clearAllLists");
    press ("deleteButton");
    updates = waitForUpdates (before + 12);
    ASSERT_EQ (updates.size(), before + 12);
    int presetLoads = 0;
    for (size_t i = before + 1; i < updates.size(); ++i)
        presetLoads += updates[i].has_preset_load_messages() ? 1 : 0;
    EXPECT_EQ (presetLoads, 1);
    ASSERT_TRUE (waitFor ([&] { return ! component ("clearButton")->isEnabled(); }));
    for (int section = -1; section < 10; ++section)
        EXPECT_FALSE (dialog()->sectionHasMessages (section)) << section;
}

TEST_F (PresetMidiOutProgram, TheRowsSummariesAndHeaderFollowTheSectionAndItsTypes)
{
    ASSERT_TRUE (bootAndOpen());
    EXPECT_TRUE (component ("informationView")->isVisible());
    EXPECT_FALSE (component ("knobMessageView")->isVisible());
    EXPECT_EQ (labelText ("midiOutDescription"),
               "Pentar Malvor can send MIDI messages to external devices. These messages can be configured and customized in this menu.");
    const struct
    {
        const char* label;
        const char* text;
    } summaries[] { { "deviceKnobButtonALabel", "CCT CH5" }, { "deviceKnobButtonBLabel", "CC CH3" }, { "deviceKnobButtonCLabel", "MULTIPLE" },
                    { "deviceKnobButtonDLabel", "" },        { "deviceScreenButtonLabel", "" },     { "deviceExpButton1Label", "CC CH2" } };
    for (const auto& s : summaries)
        EXPECT_EQ (labelText (s.label), s.text) << s.label;

    const auto visible = [&] (int row, const char* id) {
        auto* cell = dialog()->getRow (row);
        auto found = cell != nullptr ? cell->getLayoutTree()->findComponent (id) : nullptr;
        return found != nullptr && found->isVisible();
    };
    const auto rowLabel = [&] (int row, const char* id) {
        auto label = dialog()->getRow (row)->getTextLabel (id);
        return label != nullptr ? label->getText() : juce::String ("(none)");
    };

    // A pedal: four rows, None and CC Absolute, the CC Absolute row with its range.
    clickButton ("deviceExpButton1");
    ASSERT_EQ (selectedSection(), 8);
    EXPECT_TRUE (component ("knobMessageView")->isVisible());
    EXPECT_FALSE (component ("informationView")->isVisible());
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ (dialog()->getRow (row)->getNumChildComponents() > 0, row < 4) << row;
    EXPECT_EQ (itemTexts (*list (0, "midiTypeComboBox")), (juce::StringArray { "None", "CC Absolute" }));
    EXPECT_EQ (rowLabel (0, "midiParam1Label"), "CC#");
    EXPECT_EQ (rowLabel (0, "midiParam2Label"), "Min Value");
    EXPECT_EQ (rowLabel (0, "midiParam3Label"), "Max Value");
    EXPECT_TRUE (visible (0, "midiParam3ComboBox"));
    EXPECT_FALSE (list (0, "midiParam1ComboBox")->isItemEnabled (-2)) << "a CC parameter cannot be off";

    // On preset load: PC besides.
    clickButton ("deviceScreenButton");
    EXPECT_EQ (itemTexts (*list (0, "midiTypeComboBox")), (juce::StringArray { "None", "CC Absolute", "PC" }));
    for (int row = 0; row < 12; ++row)
        EXPECT_GT (dialog()->getRow (row)->getNumChildComponents(), 0) << row;

    // A footswitch: a CC Absolute row has "CC#" and "Value"; a None row hides its values and
    // shows its parameters off; a PC row names its banks and program.
    clickButton ("deviceKnobButtonC");
    ASSERT_EQ (selectedSection(), 2);
    EXPECT_EQ (itemTexts (*list (0, "midiTypeComboBox")), (juce::StringArray { "None", "CC Absolute", "CC Toggle", "CC Relative", "PC" }));
    auto* header = component<velmo::layout::MultiTextLabel> ("buttonNameLabel").get();
    ASSERT_NE (header, nullptr);
    ASSERT_EQ (header->getTextItems().size(), 1u) << "one page: no page mark";
    EXPECT_EQ (header->getTextItems()[0].text, "Footswitch C");
    EXPECT_EQ (list (0, "midiTypeComboBox")->getSelectedId(), 1);
    EXPECT_EQ (rowLabel (0, "midiParam1Label"), "CC#");
    EXPECT_EQ (rowLabel (0, "midiParam2Label"), "Value");
    EXPECT_FALSE (visible (0, "midiParam3ComboBox"));
    EXPECT_FALSE (visible (0, "midiParam3Label"));
    EXPECT_EQ (list (0, "midiParam2ComboBox")->getSelectedId(), 64);
    EXPECT_EQ (rowLabel (1, "midiParam1Label"), "Bank CC#0");
    EXPECT_EQ (rowLabel (1, "midiParam2Label"), "Bank CC#32");
    EXPECT_EQ (rowLabel (1, "midiParam3Label"), "Program#");
    EXPECT_EQ (list (1, "midiParam1ComboBox")->getSelectedId(), -2) << "Off";
    EXPECT_EQ (list (1, "midiParam3ComboBox")->getSelectedId(), 9);
    EXPECT_TRUE (list (1, "midiParam1ComboBox")->isItemEnabled (-2));
    EXPECT_EQ (list (2, "midiTypeComboBox")->getSelectedId(), -1) << "None";
    EXPECT_FALSE (visible (2, "midiChannelComboBox"));
    EXPECT_FALSE (visible (2, "midiParam1ComboBox"));
    for (const char* id : { "midiParam1ComboBox", "midiParam2ComboBox", "midiParam3ComboBox" })
        EXPECT_EQ (list (2, id)->getSelectedId(), -2) << id;

    // CC Absolute to CC Toggle: once the unit reports it, the third parameter is its maximum.
    choose (0, "midiTypeComboBox", 2);
    ASSERT_TRUE (waitFor ([&] { return element (2, 0)[0] == 2; }));
    EXPECT_TRUE (visible (0, "midiParam3ComboBox"));
    EXPECT_EQ (rowLabel (0, "midiParam2Label"), "Min Value");
    EXPECT_EQ (rowLabel (0, "midiParam3Label"), "Max Value");
    EXPECT_EQ (list (0, "midiParam3ComboBox")->getSelectedId(), 127);
    EXPECT_EQ (labelText ("deviceKnobButtonCLabel"), "MULTIPLE");

    // The same button again, its toggle off as the action runs: the information again.
    auto button = component<juce::Button> ("deviceKnobButtonC");
    button->setToggleState (false, juce::dontSendNotification);
    velmo::mvc::ViewController::ActionArguments clicked;
    clicked.source = button.get();
    EXPECT_TRUE (dialog()->performAction ("buttonToggled", clicked));
    EXPECT_EQ (selectedSection(), 2);
    EXPECT_TRUE (component ("informationView")->isVisible());
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (dialog()->performAction ("buttonToggled", clicked));
    EXPECT_FALSE (component ("informationView")->isVisible());

    // DONE closes it and sets the bottom bar's button back off.
    EXPECT_TRUE (dialog()->performAction ("closeModal", {}));
    EXPECT_TRUE (waitFor ([&] { return dialog() == nullptr; }));
    EXPECT_FALSE (mainModel()->get<bool> ("presetMidiOutSelected"));
}

TEST_F (PresetMidiOutProgram, OnTheSmallerUnitTheFourButtonsStandForThePagesFootswitches)
{
    ASSERT_TRUE (bootAndOpen (true));
    EXPECT_EQ (dialog()->getViewFile(), "UDRA_presetMidiOutView.xml");
    EXPECT_EQ (component ("deviceKnobButtonE"), nullptr);
    auto* letterA = component<velmo::layout::MultiTextLabel> ("deviceLabelA").get();
    ASSERT_NE (letterA, nullptr);
    const auto letters = [&] {
        juce::String texts;
        for (const auto& item : letterA->getTextItems())
            texts << item.text << ";";
        return texts;
    };
    EXPECT_EQ (letters(), "A;I;");

    // Page I: B is footswitch B; page II moves it to F, and back.
    clickButton ("deviceKnobButtonB");
    ASSERT_EQ (selectedSection(), 1);
    const auto reportPage = [&] (int page) {
        auto state = settings.state();
        state.mode.set_udra_page ((std::uint32_t) page);
        settings.setState (state);
        unit->send (SimulatedSettingsFamily::report (MalvorMessageType::Mode, state));
        return waitFor ([&] { return mainModel()->get<int> ("gigviewSelectedPage") == page; });
    };
    ASSERT_TRUE (reportPage (1));
    EXPECT_EQ (selectedSection(), 5);
    EXPECT_TRUE (component<juce::Button> ("pageButton2")->getToggleState());
    EXPECT_FALSE (component<juce::Button> ("pageButton1")->getToggleState());
    EXPECT_EQ (letters(), "A;II;");
    ASSERT_TRUE (reportPage (0));
    EXPECT_EQ (selectedSection(), 1);
    ASSERT_TRUE (reportPage (1));

    // Page II: A is footswitch E, named as the unit names it; its summary under A.
    clickButton ("deviceKnobButtonA");
    ASSERT_EQ (selectedSection(), 4);
    auto* header = component<velmo::layout::MultiTextLabel> ("buttonNameLabel").get();
    ASSERT_EQ (header->getTextItems().size(), 2u);
    EXPECT_EQ (header->getTextItems()[0].text, "Footswitch A");
    EXPECT_EQ (header->getTextItems()[1].text, "II");
    EXPECT_EQ (component<juce::Button> ("trashButton")->getTooltip(), "Delete Footswitch A message");
    EXPECT_EQ (labelText ("deviceKnobButtonALabel"), "CCT CH6");

    // The page buttons ask the unit for the page.
    const auto modes = unit->framesOfType ((int) MalvorMessageType::Mode).size();
    velmo::mvc::ViewController::ActionArguments pressed;
    pressed.source = component ("pageButton1").get();
    EXPECT_TRUE (dialog()->performAction ("switchPage", pressed));
    ASSERT_TRUE (waitFor ([&] { return mainModel()->get<int> ("gigviewSelectedPage") == 0; }));
    EXPECT_GT (unit->framesOfType ((int) MalvorMessageType::Mode).size(), modes);
    EXPECT_EQ (selectedSection(), 0);

    // No footswitches known: a page change moves nothing.
    mainModel()->getSubModel ("scenes")->set ("numFootswitches", 0);
    ASSERT_TRUE (reportPage (1));
    EXPECT_EQ (selectedSection(), 0);
}
} // namespace
