// The preset edit window over a booted unit with the stock library, opened from the presets
// section on the root view: the fields it fills, the save buttons' rules, the edit the unit
// receives, "Save and Edit Next", the overwrite of a taken name (the rename waits for the unit's
// report of the deletion) and the current plug-in preset's new path.
#include "SectionFixture.h"

#include "app/state/CurrentPresetStateController.h"
#include "app/ui/directory/DirectoryPresetEditWindowViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <cstdlib>
#include <ctime>

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;
using Presets = velmo::malvor::common::DirectoryPresetsViewController;
using EditWindow = velmo::malvor::common::DirectoryPresetEditWindowViewController;

namespace
{
// Folder keys as the unit spells them: the first finds the setlist and heads the deleted file's
// path, the second finds the plug-in folder and heads the path expected after a rename.
const juce::String mine ("/media/p4/Presets/My Presets"), pluginUser ("/opt/brantel/Plugins/Grit/User/Mine");

// Drives the window through the browser sub-model: open() writes the item and two mode flags
// there, and the window fills in further properties that the tests read or overwrite. Traffic to
// the unit is checked by counting from a mark() taken just before the action.
class PresetEditWindow : public SectionFixture
{
protected:
    // The environment comes first, then the booted unit, then the presets section, because open()
    // creates the window as a child of that section. A fatal assertion here keeps Google Test from
    // running the test body.
    void SetUp() override
    {
        // The expected dates hold only in UTC with C month names: midnight on March 5 would read
        // as March 4 in a zone west of Greenwich.
        setenv ("TZ", "UTC", 1);
        setenv ("LC_TIME", "C", 1);
        // Makes the C library take up the new TZ value for its conversions to local time.
        tzset();
        SectionFixture::SetUp();
        // The sidebar selection is written before the section is created, so the section comes up
        // over "My Presets".
        browser()->set ("selectedPresetItem", "/treeRoot/PRESETS/My Presets");
        presets = std::dynamic_pointer_cast<Presets> (manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryPresetsViewController.xml").attachedToRoot().asModal()));
        flush();
        ASSERT_NE (presets, nullptr);
    }

    // The section's reference is dropped first, so the fixture does not keep the controller alive
    // while the base class takes the rest down.
    void TearDown() override
    {
        presets.reset();
        SectionFixture::TearDown();
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    // The index is the zero-based slot. In the stock library slot 0 holds "Crunch" and slot 5
    // "Clean", the next saved preset after it.
    std::shared_ptr<velmo::mvc::ModelNode> slot (int index) { return setlist (mine)->getItemUnchecked (index); }

    /** The window over the item, opened as the sections open it. */
    std::shared_ptr<EditWindow> open (std::shared_ptr<velmo::mvc::ModelNode> item, bool plugin = false, bool singleFile = false)
    {
        // The item and both flags are the window's input and must be in the model before the
        // window is created below.
        browser()->set ("metadataEditorCurrentModel", velmo::mvc::PropertyTypeModel::makeValue (item));
        browser()->set ("metadataEditorChangingPluginPreset", plugin);
        browser()->set ("metadataEditorSingleFileMode", singleFile);
        // The child is asked for by the same name that window() searches for under the root
        // controller.
        presets->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                       .attachedToRoot()
                                       .withDefinition (EditWindow::definitionName)
                                       .withName (EditWindow::windowName));
        return window();
    }

    // Flushes before looking, so an opening or closing still pending has taken effect. A null
    // result means that no such window is open, which the tests use as proof of closing.
    std::shared_ptr<EditWindow> window()
    {
        flush();
        return std::dynamic_pointer_cast<EditWindow> (manager.getRootViewController()->findChild (juce::Identifier (EditWindow::windowName)));
    }

    // A missing label yields a text that no expectation uses, so the comparison fails readably
    // instead of dereferencing null.
    static juce::String labelText (EditWindow& edit, const char* name)
    {
        auto label = edit.getView()->getTree()->getComponent<velmo::layout::TextLabel> (name);
        return label != nullptr ? label->getText() : juce::String ("(missing)");
    }

    // A missing component counts as disabled too. The first test therefore sees both save buttons
    // enabled before it expects either of them to be off.
    static bool enabled (EditWindow& edit, const char* name)
    {
        auto component = edit.getComponent (name);
        return component != nullptr && component->isEnabled();
    }

    /** Types the name into the field, as the user does. */
    void type (EditWindow& edit, const juce::String& name)
    {
        auto editor = edit.getView()->getTree()->getComponent<velmo::malvor::common::layout::MalvorNameTextEditor> ("nameEditor");
        ASSERT_NE (editor, nullptr);
        // The second argument asks for the change notification, as in juce::TextEditor. The window
        // has to hear of the new text before the buttons can follow it.
        editor->setText (name, true);
        flush();
    }

    // Runs the action by name without going through a button, so the button's enabled state plays
    // no part here and is checked separately with enabled().
    static void click (EditWindow& edit, const char* name)
    {
        edit.performAction (name, {});
        flush();
    }

    // Takes the count from an earlier mark() and keeps only UPDATE messages. A DELETE sent in
    // between is left out, so an empty result means that no edit was sent, not that nothing was.
    std::vector<pb::FileMessage> fileUpdates (size_t since)
    {
        std::vector<pb::FileMessage> updates;
        for (const auto& message : received<pb::FileMessage> (Type::File, since))
            if (message.action() == Action::UPDATE)
                updates.push_back (message);
        return updates;
    }

    std::shared_ptr<Presets> presets;
};
} // namespace

TEST_F (PresetEditWindow, FillsItsFieldsAndGatesTheSaveButtons)
{
    struct DateCase
    {
        juce::int64 milliseconds;
        const char* expected;
    };
    // The first value is midnight UTC on March 5, 2024. The last two sit on either side of the
    // limit: 31536000000 ms is exactly 365 days, the start of 1971, and anything earlier counts as
    // no date.
    const DateCase dates[] = {
        { 1709596800000, "DATE ADDED: MAR 05, 2024" },
        { 0, "DATE ADDED: --" },
        { 31535999000, "DATE ADDED: --" }, // the last second of 1970
        { 31536000000, "DATE ADDED: JAN 01, 1971" },
    };
    for (const auto& d : dates)
        EXPECT_EQ (EditWindow::formatDateAdded (d.milliseconds), d.expected);

    // Date and instrument are set on the model before opening, so the expected texts do not depend
    // on what the stock library holds for "Crunch".
    auto crunch = slot (0);
    crunch->set ("date", (juce::int64) 1709596800000);
    crunch->set ("instrument", "Bass");
    auto edit = open (crunch);
    ASSERT_NE (edit, nullptr);
    EXPECT_EQ (edit->getViewFile(), "directoryPresetEditWindow.xml");
    EXPECT_EQ (labelText (*edit, "titleLabel"), "Edit Preset Details");
    EXPECT_EQ (labelText (*edit, "createdLabel"), "DATE ADDED: MAR 05, 2024");
    // Opening copies the item's name and instrument into these "Next" properties. A save takes its
    // values from them, which lets later tests write them directly.
    EXPECT_EQ (browser()->get ("metadataEditorNextName").toString(), "Crunch");
    EXPECT_EQ (browser()->get ("metadataEditorNextPresetInstrument").toString(), "Bass");
    EXPECT_TRUE (browser()->get<bool> ("metadataEditorHasMoreItems")) << "Clean (slot 5) follows";
    EXPECT_TRUE (enabled (*edit, "saveButton"));
    EXPECT_TRUE (enabled (*edit, "saveAndEditNextButton"));

    // Save needs more than three characters once whitespace runs are cut and the ends trimmed.
    struct NameCase
    {
        const char* typed;
        bool saves;
    };
    // Traced: "  A   b  " shrinks to "A b", three characters, and is refused, while "  Ab   c "
    // shrinks to "Ab c", four, and saves. The space left inside counts as a character.
    const NameCase names[] = { { "Abc", false }, { "  A   b  ", false }, { "Ab c", true }, { "  Ab   c ", true }, { "Abcd", true } };
    for (const auto& n : names)
    {
        type (*edit, n.typed);
        EXPECT_EQ (enabled (*edit, "saveButton"), n.saves) << n.typed;
        EXPECT_EQ (enabled (*edit, "saveAndEditNextButton"), n.saves) << n.typed;
    }

    // Return saves only while Save is enabled; Return with a modifier does not save.
    type (*edit, "Ab");
    // "Ab" has switched Save off. The count taken here is compared after both key presses, so a
    // message sent by either of them would show.
    auto files = mark (Type::File);
    // The array carries the parts of a key press: key code, modifier flags and text.
    edit->performAction ("keyPressed", { nullptr, juce::Array<juce::var> { juce::KeyPress::returnKey, 0, "\r" } });
    flush();
    EXPECT_NE (window(), nullptr);
    // "Crunch" is long enough to enable Save again, so only the Shift modifier can keep the second
    // Return from saving.
    type (*edit, "Crunch");
    edit->performAction ("keyPressed", { nullptr, juce::Array<juce::var> { juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, "\r" } });
    flush();
    EXPECT_NE (window(), nullptr);
    EXPECT_EQ (mark (Type::File), files);
    click (*edit, "closeModal");
    EXPECT_EQ (window(), nullptr);
    EXPECT_FALSE (browser()->get<bool> ("metadataEditorSingleFileMode"));

    // No next item: the last saved preset of the list, or one file only.
    for (auto [item, single] : { std::pair { slot (5), false }, std::pair { slot (0), true } })
    {
        // Slot 5 has no saved preset after it. Slot 0 does, so there it is the single-file flag
        // alone that turns the button off.
        edit = open (item, false, single);
        ASSERT_NE (edit, nullptr);
        EXPECT_TRUE (enabled (*edit, "saveButton"));
        EXPECT_FALSE (enabled (*edit, "saveAndEditNextButton")) << item->get ("name").toString();
        // Closed in each round, because the next open() asks for a child of the same name.
        click (*edit, "closeModal");
    }
}

TEST_F (PresetEditWindow, SavesOverTheUnitAndMovesToTheNextSavedPreset)
{
    // "Save and Edit Next": the edit with the instrument's index, then the next saved preset.
    auto edit = open (slot (0));
    ASSERT_NE (edit, nullptr);
    type (*edit, "Crunchy");
    // Stands in for a choice in the instrument field. It must come after open(), which fills this
    // property from the item; the edit then carries "Bass" as the number 2.
    browser()->set<juce::String> ("metadataEditorNextPresetInstrument", "Bass");
    auto files = mark (Type::File);
    click (*edit, "saveAndEditNext");
    // The second argument is the total count to reach, not the number of new messages, hence the
    // mark plus one.
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    auto updates = fileUpdates (files);
    ASSERT_EQ (updates.size(), 1u);
    EXPECT_EQ (updates[0].type(), 0);
    ASSERT_EQ (updates[0].folder().files_size(), 1);
    EXPECT_EQ (updates[0].folder().files (0).name(), "Crunchy");
    EXPECT_EQ (updates[0].folder().files (0).instrument(), 2);
    // The request reaching the unit does not mean that the slot already has its new name, so the
    // model is polled until it does.
    ASSERT_TRUE (until ([&] { return slot (0)->get ("name").toString() == "Crunchy"; }));
    // Compared with the first pointer and not just with null: the same window goes on to the next
    // preset instead of a new one being opened.
    ASSERT_EQ (window(), edit) << "still open";
    EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser()->get ("metadataEditorCurrentModel")), slot (5));
    EXPECT_EQ (browser()->get ("metadataEditorNextName").toString(), "Clean");

    // Its own name again: saved at once, no question; the window closes.
    files = mark (Type::File);
    // The name field still holds "Clean", the name of the item being edited. The search for a
    // taken name must leave out the item itself, or this save would raise the overwrite question.
    click (*edit, "save");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    EXPECT_EQ (fileUpdates (files).front().folder().files (0).name(), "Clean");
    EXPECT_EQ (window(), nullptr);
    EXPECT_EQ (manager.getRootViewController()->findChild ("deletePresetsView"), nullptr);
}

TEST_F (PresetEditWindow, OverwriteRenamesOnlyAfterTheUnitReportsTheOtherPresetDeleted)
{
    // The unit takes the delete request but reports nothing yet. The flag is shared with the
    // answer, which the unit keeps past the end of this test.
    const auto holdDeletes = std::make_shared<std::atomic<bool>> (true);
    // An empty vector keeps the unit silent. Other requests still get the library's answer, so
    // only the deletion is held up and the later rename goes through as usual.
    unit->answer (Type::File, [this, holdDeletes] (const UnitFrame& request) -> std::vector<UnitFrame>
    {
        if (*holdDeletes && request.parsed<pb::FileMessage>().action() == Action::DELETE)
            return {};
        return library.answer (request);
    });

    auto edit = open (slot (0));
    ASSERT_NE (edit, nullptr);
    // Trimmed, this is "Clean", the name of the preset in slot 5. The question quotes the trimmed
    // form and the rename sends it.
    type (*edit, "  Clean ");
    auto files = mark (Type::File);
    click (*edit, "save");
    auto question = std::dynamic_pointer_cast<velmo::malvor::common::MalvorDialogViewController> (
        manager.getRootViewController()->findChild ("deletePresetsView"));
    ASSERT_NE (question, nullptr);
    auto label = question->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel2");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "Preset named 'Clean' already exists. Do you want to overwrite it?");
    EXPECT_EQ (mark (Type::File), files) << "nothing before the answer";

    // triggerClick() posts the click instead of running it at once, so the flush after it is
    // needed before the request can be expected.
    if (auto* overwrite = dynamic_cast<juce::Button*> (question->getComponent ("overwriteButton").get()))
        overwrite->triggerClick();
    flush();
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto requests = received<pb::FileMessage> (Type::File, files);
    EXPECT_EQ (requests.front().action(), Action::DELETE);
    // Lets whatever the unit has to send go out and be handled, so that the missing rename below
    // is not merely a check made too early.
    ASSERT_TRUE (unit->waitUntilSent());
    flush();
    EXPECT_TRUE (fileUpdates (files).empty()) << "no rename while the other preset is still there";
    // The window stays open in this state and keeps the rename back until the report arrives.
    EXPECT_TRUE (edit->isWaitingForDeletion());
    EXPECT_EQ (window(), edit);

    // The unit's report of the deletion: now the rename, and the window closes.
    *holdDeletes = false;
    // The held request never reached the library, so the file is deleted there directly and the
    // resulting report is sent as the unit's own.
    unit->send (library.deleteFiles (0, mine.toStdString(), { "/media/p4/Presets/My Presets/Clean.pb" }));
    ASSERT_TRUE (until ([&] { return ! fileUpdates (files).empty(); }));
    EXPECT_EQ (fileUpdates (files).front().folder().files (0).name(), "Clean");
    ASSERT_TRUE (until ([&] { return window() == nullptr; }));
}

// Makes "Hot" the current plug-in preset, then saves it under three names. A plug-in preset is
// addressed by its file path, so a rename must also send the unit a new position.
TEST_F (PresetEditWindow, TheCurrentPluginPresetGetsItsNewPathUnlessTheNameIsAPath)
{
    auto folder = directory().getPluginPresetsFolder (pluginUser);
    ASSERT_NE (folder, nullptr);
    auto hot = folder->getItems().front();
    ASSERT_EQ (hot->get ("name").toString(), "Hot");
    hot->set ("isPlugin", true);
    pb::SetlistPositionMessage position;
    position.set_action (Action::UPDATE);
    position.set_folder_key (pluginUser.toStdString());
    position.set_is_plugin (true);
    // The preset's key serves as its path in the plug-in folder. This old path is what the rename
    // to "Hotter" has to replace.
    position.set_key_in_plugin_folder (hot->get ("key").toString().toStdString());
    directory().getCurrentPresetStateController().setCurrentPreset (velmo::malvor::usb::CurrentPresetData (position));
    // The same node is required, not an equal one: the new position is expected because the edited
    // preset is the current one.
    ASSERT_EQ (directory().getCurrentPresetStateController().getCurrentPresetModel(), hot);

    struct Case
    {
        const char* name;
        bool sent;
    };
    // The first name holds a path separator and the second two dots in a row. Both have more than
    // three characters, so the length rule is not what refuses them.
    const Case cases[] = { { "Up/Down", false }, { "a..b", false }, { "Hotter", true } };
    for (const auto& c : cases)
    {
        auto edit = open (hot, true, true);
        ASSERT_NE (edit, nullptr);
        // Written to the model after opening, which had put "Hot" there; the save reads the name
        // from this property.
        browser()->set<juce::String> ("metadataEditorNextName", c.name);
        const auto files = mark (Type::File), positions = mark (Type::SetlistPosition);
        click (*edit, "save");
        if (! c.sent)
        {
            EXPECT_EQ (window(), edit) << c.name;
            ASSERT_TRUE (unit->waitUntilSent());
            EXPECT_EQ (mark (Type::File), files) << c.name;
            EXPECT_EQ (mark (Type::SetlistPosition), positions) << c.name;
            // A refused save leaves the window open, so it is closed by hand before the next case
            // opens its own.
            click (*edit, "closeModal");
            continue;
        }
        ASSERT_TRUE (unitReceived (Type::SetlistPosition, positions + 1));
        EXPECT_EQ (fileUpdates (files).size(), 1u);
        const auto sent = received<pb::SetlistPositionMessage> (Type::SetlistPosition, positions).front();
        // The new path is the folder key, the new name and the ".pb" ending.
        EXPECT_EQ (sent.key_in_plugin_folder(), (pluginUser + "/Hotter.pb").toStdString());
        EXPECT_TRUE (sent.is_plugin());
        EXPECT_EQ (window(), nullptr);
    }
}
