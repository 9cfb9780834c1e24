// Bulk rename over a booted unit: the naming rules of the three modes as a table, the input
// filter and the delete-key guard of the token fields, the window's counter, conflict warning
// and sizes, and the one file update "Save" sends, which the unit's report turns into the new
// names.
#include "SectionFixture.h"

#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryBulkRenameViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Rename = velmo::malvor::common::DirectoryBulkRenameViewController;

namespace
{
// Drives the rename dialog through the model it reads: openRename fills the edited list and opens
// the modal window, setTexts writes the mode and the field strings, and newNames reads back what
// the dialog worked out for each item.
class BulkRename : public SectionFixture
{
protected:
    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return velmo::malvor::common::getCurrentMainModelNode ("directoryBrowser"); }

    // Builds presets that are added to no library folder. The key comes from the position, such as
    // "/test/0" and "/test/1", so items with equal names still have keys of their own.
    static Items itemsNamed (const juce::StringArray& names, const juce::String& folderKey = "/test")
    {
        Items made;
        for (int i = 0; i < names.size(); ++i)
        {
            auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
            item->set ("name", names[i]);
            item->set ("key", folderKey + "/" + juce::String (i));
            item->set ("folderKey", folderKey);
            item->set ("isSaved", true);
            made.push_back (item);
        }
        return made;
    }

    // The file type and the items go into the browser model before the modal is made, because the
    // dialog is given them in no other way. The result is null when the controller made is not a
    // rename dialog, so a caller can assert on it.
    std::shared_ptr<Rename> openRename (int fileType, const Items& items)
    {
        auto model = browser();
        model->set ("editedFileType", fileType);
        // Empties the list first, so that only this call's items are edited, whatever an earlier
        // case left in it.
        if (auto list = model->getSubModel<velmo::mvc::ListModelNode> ("editedModels"))
            list->clearListItems (nullptr);
        SectionBase::fillEditedModels ("editedModels", items, *model);
        auto root = manager.getRootViewController();
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                .withDefinition ("directoryBulkRenameViewController.xml")
                                                .attachedToRoot()
                                                .asModal());
        flush();
        return std::dynamic_pointer_cast<Rename> (made);
    }

    // The case loops call this after each pass, so the next openRename starts without the window
    // of the pass before.
    void closeAll()
    {
        manager.getRootViewController()->closeAllModals();
        flush();
    }

    std::shared_ptr<velmo::mvc::ListModelNode> edited() const { return browser()->getSubModel<velmo::mvc::ListModelNode> ("editedModels"); }

    // Joins the proposed names in list order and puts "!" after an item that will not be renamed:
    // "Live 01" accepted and "Clean" refused read "Live 01,Clean!". An empty list gives an empty
    // string.
    juce::String newNames() const
    {
        juce::StringArray names;
        for (const auto& item : edited()->getItems())
            names.add (item->get ("newName").toString() + (item->get<bool> ("canBeRenamed") ? "" : "!"));
        return names.joinIntoString (",");
    }

    // Writes the mode and then all four strings, so a string the caller leaves out is cleared and
    // cannot carry over from an earlier call. The dialog updates the new names and the counter as
    // the values are set, which is why callers read them without a flush.
    void setTexts (int mode, const juce::String& renameString, const juce::String& matchString = {}, const juce::String& replaceString = {},
                   const juce::String& currentNameString = {})
    {
        auto model = browser();
        model->set ("selectedBulkEditMode", mode);
        model->set<juce::String> ("renameString", renameString);
        model->set<juce::String> ("matchString", matchString);
        model->set<juce::String> ("replaceString", replaceString);
        model->set<juce::String> ("currentNameString", currentNameString);
    }

    // The bounds are relative to the component's parent. A component that the dialog does not have
    // gives an empty rectangle instead of a null access.
    static juce::Rectangle<int> boundsOf (Rename& dialog, const char* name)
    {
        auto component = dialog.getComponent (name);
        return component != nullptr ? component->getBounds() : juce::Rectangle<int>();
    }
};

// Counts from 0, so 120 items run from "P 0" to "P 119". These are the current names; the index
// that the dialog writes starts at 1.
juce::StringArray numbered (const juce::String& stem, int count)
{
    juce::StringArray names;
    for (int i = 0; i < count; ++i)
        names.add (stem + " " + juce::String (i));
    return names;
}
} // namespace

// Each row opens a dialog of its own on file type 0, whose names may have 20 characters. A refused
// item can still show a new name: "a01" is too short but is shown with its mark, while a name that
// is too long falls back to the current one.
TEST_F (BulkRename, TheNamingRulesOfTheThreeModes)
{
    struct Case
    {
        const char* what;
        juce::StringArray names;
        int mode;
        juce::String renameString, matchString, replaceString, currentNameString;
        juce::String expected; // new names, "!" after those not renamed
    };
    // The strings have 18 and 19 letters. The index adds two characters, which gives names of 20
    // and 21: the longest allowed and one too many.
    const juce::String twenty ("ABCDEFGHIJKLMNOPQR"), nineteen ("ABCDEFGHIJKLMNOPQRS");
    // In the match rows the text is replaced and the rest is tidied: "Amp  Clean" without "Amp"
    // leaves two spaces and "Clean", which becomes "Clean". "Lead" has no match and keeps its
    // name.
    const std::vector<Case> cases {
        { "increasing index", { "A1", "B22", "C333" }, 1, "Live *nN", {}, {}, {}, "Live 01,Live 02,Live 03" },
        { "decreasing index", { "A1", "B22", "C333" }, 1, "Live *Nn", {}, {}, {}, "Live 03,Live 02,Live 01" },
        { "only spaces around the token", { "Crunch", "Clean" }, 1, "  *nN", {}, {}, {}, "Crunch!,Clean!" },
        { "twenty characters", { "Crunch" }, 1, twenty + "*nN", {}, {}, {}, twenty + "01" },
        { "twenty-one characters", { "Crunch" }, 1, nineteen + "*nN", {}, {}, {}, "Crunch!" },
        { "three characters", { "Crunch" }, 1, "a*nN", {}, {}, {}, "a01!" },
        { "match collapses whitespace", { "Amp  Clean", "Lead" }, 2, {}, "Amp", "", {}, "Clean,Lead!" },
        { "match is case-sensitive", { "amp Clean" }, 2, {}, "Amp", "Bass", {}, "amp Clean!" },
        { "around the current name", { "Crunch", "Clean" }, 3, {}, {}, {}, "Old *[...]", "Old Crunch,Old Clean" },
        { "around without the token", { "Crunch" }, 3, {}, {}, {}, "Old", "Crunch!" },
        // Two items never take the same new name: the second keeps its own.
        { "new names clash", { "Amp Clean", "Amp Amp Clean" }, 2, {}, "Amp", "", {}, "Clean,Clean!" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto dialog = openRename (0, itemsNamed (c.names));
        ASSERT_NE (dialog, nullptr);
        setTexts (c.mode, c.renameString, c.matchString, c.replaceString, c.currentNameString);
        EXPECT_EQ (newNames(), c.expected);
        closeAll();
    }

    // The index is as wide as the largest number needs: 120 items take three digits, so the first
    // one is 001 and not 01.
    auto dialog = openRename (0, itemsNamed (numbered ("P", 120)));
    setTexts (1, "Live *nN");
    EXPECT_EQ (edited()->getListItem (0)->get ("newName").toString(), "Live 001");
    EXPECT_EQ (edited()->getListItem (119)->get ("newName").toString(), "Live 120");
}

TEST_F (BulkRename, LimitsByFileTypeAndTheCharactersLeft)
{
    EXPECT_EQ (Rename::getNameLengthLimit (0), 20);
    EXPECT_EQ (Rename::getNameLengthLimit (2), 32);
    EXPECT_EQ (Rename::getNameLengthLimit (1), 60);
    EXPECT_FALSE (Rename::getNameLengthLimit (3).has_value());

    struct Case
    {
        int fileType, mode;
        juce::String renameString, matchString, replaceString, currentNameString;
        int left;
    };
    // With two items the index has two digits, so "Live " and the index take 7 of 20 and leave 13.
    // In the match row "Amp Amp Cl" becomes "Bass Bass Cl", 12 characters like the unmatched
    // "Crunch 12345", which leaves 8.
    const std::vector<Case> cases {
        { 0, 1, "Live *nN", {}, {}, {}, 13 },       // the index counts as two
        { 2, 1, "", {}, {}, {}, 32 },
        { 1, 1, "*Nn", {}, {}, {}, 58 },
        { 0, 2, {}, "Amp", "Bass", {}, 20 - 12 },    // "Amp Amp Cl" grows by one per match
        { 0, 3, {}, {}, {}, "*[...] 123456 ", 0 }, // one left, but the text ends in a space
        { 5, 1, "Live *nN", {}, {}, {}, 0 },         // an unknown type has no room
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.fileType) + "/" + juce::String (c.mode));
        auto dialog = openRename (c.fileType, itemsNamed ({ "Amp Amp Cl", "Crunch 12345" }));
        ASSERT_NE (dialog, nullptr);
        setTexts (c.mode, c.renameString, c.matchString, c.replaceString, c.currentNameString);
        EXPECT_EQ ((int) browser()->get ("bulkEditCharactersLeft"), c.left);
        closeAll();
    }
}

// The width of the index depends on the number of items: 99 need two digits and 100 need three, so
// the text before it may have 18 letters in the first case and 17 in the others.
TEST_F (BulkRename, AtTheNameLimitTheIndexCountsAtItsWrittenWidth)
{
    // The counter's last character gives names of exactly twenty characters, all renamed;
    // one more character leaves no room and renames nothing.
    struct Case
    {
        int items;
        juce::String stem; // twenty characters less the index's width
        int width;
    };
    const std::vector<Case> cases { { 99, "ABCDEFGHIJKLMNOPQR", 2 }, { 100, "ABCDEFGHIJKLMNOPQ", 3 }, { 120, "ABCDEFGHIJKLMNOPQ", 3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.items);
        auto dialog = openRename (0, itemsNamed (numbered ("P", c.items)));
        ASSERT_NE (dialog, nullptr);
        setTexts (1, c.stem + "*nN");
        EXPECT_EQ ((int) browser()->get ("bulkEditCharactersLeft"), 0);
        const auto last = edited()->getListItem (c.items - 1);
        // The last item has the highest number, so its name shows the full width: 17 letters and
        // "100" make 20.
        EXPECT_EQ (last->get ("newName").toString(), c.stem + juce::String (c.items).paddedLeft ('0', c.width));
        for (const auto& item : edited()->getItems())
            ASSERT_TRUE (item->get<bool> ("canBeRenamed")) << item->get ("newName").toString();

        // One letter more makes 21 characters, and the model holds the negative count. The token
        // for the other direction takes the same width.
        setTexts (1, c.stem + "x*Nn");
        EXPECT_EQ ((int) browser()->get ("bulkEditCharactersLeft"), -1);
        EXPECT_FALSE (edited()->getListItem (0)->get<bool> ("canBeRenamed"));
        closeAll();
    }
}

// Works on a bare text editor and the model's counter without opening the dialog. The filter reads
// the characters left at the time of each insertion, so changing the model's value between
// insertions is enough to change what it lets in.
TEST_F (BulkRename, TheTokenFieldsTakeOnlyNameCharactersAndKeepTheirToken)
{
    auto model = browser();
    model->set ("selectedBulkEditMode", 1);
    // Room for the 19 characters that should pass, so the first insertion is limited by the
    // allowed characters and not by the length.
    model->set ("bulkEditCharactersLeft", 30);
    Rename::BulkRenameRestriction restriction (model);
    juce::TextEditor field;
    // The filter lives on the stack of the test; false keeps the editor from taking ownership and
    // deleting it.
    field.setInputFilter (&restriction, false);

    field.setText ("*nN", false);
    field.setCaretPosition (0);
    // The last five characters, "*[].,", are dropped while the 19 before them go in: a forbidden
    // character does not refuse the whole insertion.
    field.insertTextAtCaret ("A#%()~'-^_$!{}@& z9*[].,");
    EXPECT_EQ (field.getText(), "A#%()~'-^_$!{}@& z9*nN") << "no token signs, comma or full stop";

    // No edit may leave a text without its token; with few characters left, typing is cut.
    field.setHighlightedRegion ({ 0, field.getTotalNumChars() });
    // The selection covers the token, and replacing it would take the token away, so the text has
    // to come out unchanged.
    field.insertTextAtCaret ("Lead");
    EXPECT_EQ (field.getText(), "A#%()~'-^_$!{}@& z9*nN");
    model->set ("bulkEditCharactersLeft", 2);
    field.setCaretPosition (0);
    // With two characters left, "Le" goes in and "ad" is cut off.
    field.insertTextAtCaret ("Lead");
    EXPECT_EQ (field.getText(), "LeA#%()~'-^_$!{}@& z9*nN");
    model->set ("bulkEditCharactersLeft", 0);
    field.insertTextAtCaret ("x");
    EXPECT_EQ (field.getText(), "LeA#%()~'-^_$!{}@& z9*nN");
    // Detached before the key cases, which are about the guard alone.
    field.setInputFilter (nullptr, false);

    // Backspace and Delete never cut the token in half; the whole text may go.
    const auto indexTest = [] (const juce::String& t) { return t.isEmpty() || t.contains ("*nN") || t.contains ("*Nn"); };
    const juce::KeyPress backspace (juce::KeyPress::backspaceKey), del (juce::KeyPress::deleteKey), letter ('a');
    struct Case
    {
        juce::String text;
        int caret;
        juce::Range<int> selection;
        juce::KeyPress key;
        bool allowed;
    };
    // Each result follows from the text the key would leave. Deleting the selection from 3 to 7 in
    // "Live *nN" leaves "LivN", which has no token and is refused; backspace at 4 leaves "Liv *nN"
    // and passes. A letter is no delete key, so it passes even inside the token.
    const std::vector<Case> cases {
        { "*nN", 2, {}, backspace, false }, { "*nN", 3, {}, backspace, false }, { "*nN", 0, {}, del, false },
        { "*nN", 1, {}, backspace, false }, { "Live *nN", 8, {}, backspace, false }, { "Live *nN", 4, {}, backspace, true },
        { "Live *nN", 0, {}, del, true },   { "*nN", 0, { 0, 3 }, backspace, true }, { "Live *nN", 0, { 0, 8 }, del, true },
        { "Live *nN", 0, { 3, 7 }, del, false }, { "*nN", 2, {}, letter, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text + " " + juce::String (c.caret));
        field.setText (c.text, false);
        field.setCaretPosition (c.caret);
        // Selecting text moves the caret, so the selection is set last and only where the row has
        // one.
        if (! c.selection.isEmpty())
            field.setHighlightedRegion (c.selection);
        EXPECT_EQ (Rename::checkTokenDeletion (field, c.key, indexTest), c.allowed);
    }
}

TEST_F (BulkRename, TheCounterTheWarningAndTheWindowSizes)
{
    auto dialog = openRename (0, itemsNamed ({ "Crunch", "Clean" }));
    ASSERT_NE (dialog, nullptr);
    const auto window = boundsOf (*dialog, "directoryBulkRenameWindow");
    EXPECT_EQ (window, juce::Rectangle<int> (315, 91, 434, 577)) << "centred, the half pixel rounded down the window";

    // Writes each run of the label as its text followed by its font style in brackets, so one
    // comparison covers wording and style. The colour is that of the second run, the number.
    const auto counter = [&] {
        auto label = dialog->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("characterCount");
        juce::String shown;
        for (const auto& item : label->getTextItems())
            shown << item.text << "[" << item.fontStyle << "]";
        return std::pair { shown, label->getTextItems().at (1).colour };
    };
    setTexts (1, "Live *nN");
    EXPECT_EQ (counter().first, "Characters left: [1]13[3]/20[1]");
    EXPECT_EQ (counter().second, velmo::malvor::common::layout::paletteColour (14));
    EXPECT_FALSE (dialog->getComponent ("characterWarning")->isVisible());
    EXPECT_EQ (boundsOf (*dialog, "characterCount").getX(), 0);

    // 19 letters and a two-digit index make 21 characters, one over the limit. The label shows 0
    // although the count is below zero, and it moves 22 to the right as the warning appears.
    setTexts (1, "ABCDEFGHIJKLMNOPQRS*nN");
    EXPECT_EQ (counter().first, "Characters left: [1]0[3]/20[1]");
    EXPECT_EQ (counter().second, velmo::malvor::common::layout::paletteColour (23));
    EXPECT_TRUE (dialog->getComponent ("characterWarning")->isVisible());
    EXPECT_EQ (boundsOf (*dialog, "characterCount").getX(), 22);

    // The warning grows the window once and shrinks it once, centred again each time.
    const auto buttonsY = boundsOf (*dialog, "buttonsView").getY();
    // Called twice each way to show that the height is not added again: 577 + 71 = 648, while a
    // second 71 would give 719.
    dialog->updateConflictWarning (true);
    dialog->updateConflictWarning (true);
    EXPECT_EQ (boundsOf (*dialog, "warningView").getHeight(), 71);
    EXPECT_EQ (boundsOf (*dialog, "buttonsView").getY(), buttonsY + 71);
    EXPECT_EQ (boundsOf (*dialog, "directoryBulkRenameWindow"), juce::Rectangle<int> (315, 55, 434, 648));
    dialog->updateConflictWarning (false);
    dialog->updateConflictWarning (false);
    EXPECT_EQ (boundsOf (*dialog, "directoryBulkRenameWindow"), window);
    EXPECT_EQ (boundsOf (*dialog, "buttonsView").getY(), buttonsY);

    // Two items clashing in match mode: the warning shows even without a replacement.
    closeAll();
    // Without "Amp" both names become "Clean", so the second item's new name is in conflict with
    // the first.
    dialog = openRename (0, itemsNamed ({ "Amp Clean", "Amp Amp Clean" }));
    setTexts (2, {}, "Amp", "");
    EXPECT_EQ (boundsOf (*dialog, "warningView").getHeight(), 71);
    EXPECT_EQ (boundsOf (*dialog, "directoryBulkRenameWindow").getHeight(), 577 + 71);
    closeAll();

    // File type 1 has a lower window of the same width, 494 high against 577, centred like the
    // other.
    dialog = openRename (1, itemsNamed ({ "Hall", "Room" }));
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (boundsOf (*dialog, "directoryBulkRenameWindow"), juce::Rectangle<int> (315, 132, 434, 494));
}

TEST_F (BulkRename, SaveSendsOneFileUpdateAndTheUnitsReportRenamesThePresets)
{
    // A third preset in the setlist "Live".
    const juce::String live ("/media/p4/Presets/Live");
    pb::ProductData middle;
    middle.set_key ((live + "/Middle.pb").toStdString());
    middle.set_name ("Middle");
    // Index 1 puts the preset in the slot after Opener at 0; Closer stays at 255.
    middle.set_index (1);
    unit->send (library.addFiles (Library::presets, live.toStdString(), { middle }));
    ASSERT_TRUE (until ([&] { return slots (live, { 0, 1, 255 }) == "Opener,Middle,Closer"; }));

    // The setlist is selected before the dialog opens; the checks below expect a comparison folder
    // and a request that names this setlist.
    browser()->set<juce::String> ("selectedPresetItem", velmo::malvor::common::DirectoryTraverser::getTreePathForFolderKey (live));
    auto dialog = openRename (0, { setlist (live)->getItemUnchecked (0), setlist (live)->getItemUnchecked (1), setlist (live)->getItemUnchecked (255) });
    ASSERT_NE (dialog, nullptr);
    ASSERT_NE (dialog->getComparisonFolder(), nullptr);
    setTexts (1, "Gig *nN");
    browser()->set<juce::String> ("bulkMetadataEditorNextInstrument", "Bass");
    // Choosing an instrument marks each edited item at once, before anything is saved.
    for (const auto& item : edited()->getItems())
        EXPECT_TRUE (item->get<bool> ("updateInstrument"));

    // Counts the file messages so far, so that only those sent by the save are looked at.
    const auto files = mark (Type::File);
    dialog->commitRenaming();
    flush();
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto requests = sent<pb::FileMessage> (Type::File, files);
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].action(), velmo::malvor::usb::MessageAction::UPDATE);
    EXPECT_EQ (requests[0].folder().key(), live.toStdString());
    ASSERT_EQ (requests[0].folder().files_size(), 3);
    // The numbers follow the order of the edited list and not the slots: the preset in slot 255
    // becomes "Gig 03". The instrument "Bass" goes out as 2.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (requests[0].folder().files (i).name(), "Gig 0" + std::to_string (i + 1));
        EXPECT_EQ (requests[0].folder().files (i).instrument(), 2);
    }
    EXPECT_EQ (edited()->getNumItems(), 0);
    EXPECT_TRUE (browser()->get<bool> ("afterBulkEditUndoMode"));
    // The test still holds a pointer to the dialog, so this checks that it has left the controller
    // tree, not that it is destroyed.
    EXPECT_EQ (manager.getRootViewController()->findDescendant<Rename>(), nullptr) << "closed at once";
    // The setlist's names have to be waited for, because they change with the unit's report and
    // not with the save itself.
    EXPECT_TRUE (until ([&] { return slots (live, { 0, 1, 255 }) == "Gig 01,Gig 02,Gig 03"; }));
    EXPECT_EQ (setlist (live)->getItemUnchecked (1)->get ("instrument").toString(), "Bass");

    // The "Keep Current" choice clears the flag again.
    dialog = openRename (0, { setlist (live)->getItemUnchecked (0) });
    browser()->set<juce::String> ("bulkMetadataEditorNextInstrument", "KEEP CURRENT");
    EXPECT_FALSE (edited()->getListItem (0)->get<bool> ("updateInstrument"));
}

TEST_F (BulkRename, NothingToSaveOrAnUnknownTypeSendsNothingAndCloses)
{
    // Two ways to end up with nothing to send: type 0 with an empty list, and the unknown type 7,
    // for which both items are refused.
    for (int fileType : { 0, 7 })
    {
        SCOPED_TRACE (fileType);
        auto dialog = openRename (fileType, fileType == 0 ? Items {} : itemsNamed ({ "Crunch", "Clean" }));
        ASSERT_NE (dialog, nullptr);
        setTexts (1, "Gig *nN");
        EXPECT_EQ (newNames(), fileType == 0 ? "" : "Crunch!,Clean!");
        const auto files = mark (Type::File);
        dialog->commitRenaming();
        flush();
        // The count of file messages is unchanged, so none was sent.
        EXPECT_EQ (mark (Type::File), files);
        EXPECT_EQ (manager.getRootViewController()->findDescendant<Rename>(), nullptr);
    }
}

TEST_F (BulkRename, TheFieldsActionsKeepTheTokensAndThePreviewColoursItsRuns)
{
    auto dialog = openRename (0, itemsNamed ({ "Amp Clean", "Lead" }));
    ASSERT_NE (dialog, nullptr);
    auto field = dialog->getView()->getTree()->getComponent<velmo::layout::TextEditor> ("renameTextEditor");
    ASSERT_NE (field, nullptr);
    // Calls an action by name with the component that would have raised it, then flushes, so the
    // field, the model and the preview can be compared straight afterwards.
    const auto act = [&] (const char* action, const char* editor) {
        dialog->performAction (action, { dialog->getComponent (editor).get(), {} });
        flush();
    };

    // Entering an empty field puts the index in; leaving it with nothing else takes it out.
    act ("renameFocusGained", "renameTextEditor");
    EXPECT_EQ (field->getText(), "*nN");
    EXPECT_EQ (browser()->get ("renameString").toString(), "*nN");
    act ("renameFocusLost", "renameTextEditor");
    EXPECT_EQ (field->getText(), "");
    EXPECT_EQ (browser()->get ("renameString").toString(), "");
    // Text typed without a token gets one, the caret before it; the arrows swap its direction.
    field->setText ("Gig ", false);
    act ("setRenameString", "renameTextEditor");
    EXPECT_EQ (field->getText(), "Gig *nN");
    // The caret stands after the four characters typed, so further typing goes in front of the
    // token.
    EXPECT_EQ (field->getCaretPosition(), 4);
    act ("addDecreasingIndex", "numberDownButton");
    EXPECT_EQ (browser()->get ("renameString").toString(), "Gig *Nn");
    EXPECT_EQ (newNames(), "Gig 02,Gig 01");

    // Clicking the current mode keeps its button on; another mode shows its own fields.
    act ("changeRenameMode", "renameButton1");
    EXPECT_TRUE (dialog->getView()->getTree()->getComponent<juce::Button> ("renameButton1")->getToggleState());
    act ("changeRenameMode", "renameButton2");
    EXPECT_EQ ((int) browser()->get ("selectedBulkEditMode"), 2);
    EXPECT_FALSE (dialog->getComponent ("renameView1")->isVisible());
    EXPECT_TRUE (dialog->getComponent ("renameView2")->isVisible());
    EXPECT_FALSE (dialog->getView()->getTree()->getComponent<juce::Button> ("renameButton1")->getToggleState());

    // Match mode: the matches red while no replacement is typed, then the replacement green.
    using Runs = std::vector<std::pair<juce::String, int>>;
    browser()->set<juce::String> ("matchString", "Amp");
    // A run pairs a piece of text with its colour number: 10 for unchanged text, 23 for a match,
    // 16 for new text. "Amp Clean" begins with the match, so the run before it is empty but still
    // present.
    EXPECT_EQ (dialog->getPreviewRuns (0), (Runs { { "", 10 }, { "Amp", 23 }, { " Clean", 10 } }));
    EXPECT_EQ (dialog->getPreviewRuns (1), (Runs { { "Lead", 10 } }));
    act ("replaceFocusGained", "renameStringTextEditor");
    // Entering the replace field changes the preview although the replacement is still empty: the
    // match now counts as removed, along with the space it leaves behind.
    EXPECT_EQ (dialog->getPreviewRuns (0), (Runs { { "Clean", 16 } })) << "the cleaned name alone";
    browser()->set<juce::String> ("replaceString", "Bass");
    EXPECT_EQ (dialog->getPreviewRuns (0), (Runs { { "", 10 }, { "Bass", 16 }, { " Clean", 10 } }));

    // Current-name mode: the added text green around the grey name.
    act ("changeRenameMode", "renameButton3");
    auto around = dialog->getView()->getTree()->getComponent<velmo::layout::TextEditor> ("renameCurrentNameTextEditor");
    around->setText ("Old ", false);
    act ("setCurrentNameString", "renameCurrentNameTextEditor");
    // A text typed without the token gets it in front, so "Old " comes after the current name.
    EXPECT_EQ (around->getText(), "*[...]Old ");
    // Nothing stands before the token, so the first run is empty. The trailing space of "Old " is
    // dropped.
    EXPECT_EQ (dialog->getPreviewRuns (1), (Runs { { "", 16 }, { "Lead", 10 }, { "Old", 16 } }));
}
