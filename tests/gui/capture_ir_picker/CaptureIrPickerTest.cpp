// The capture's IR picker over the capture wizard and its IR browser, in the program over a
// booted simulated unit: the picker's sends by the capture's cabinet and capture version, its
// marks following the parameter, the search cleared on closing; the browser's places, search,
// sort, dates, keyboard moves and clicks, the erase button, and the search field's width in
// the panels' layout and in the picker's.
#include "IrPickerFixture.h"

#include "support/LogCapture.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

template struct velmo::mvc::ViewControllerCreator<malvor::test::testCaptureWizardType, malvor::test::TestCaptureWizard>;

namespace
{
using namespace malvor::test;

struct CaptureIrPicker : IrPickerProgram
{
    bool openWithLibrary (unsigned long index = 1)
    {
        if (! openWizardWithLibrary())
            return false;
        fillLibrary();
        return openPicker (index);
    }

    /** A press and release of the left button on the list's row, through the window; a
        second one right after makes a double click. */
    void clickRow (velmo::malvor::common::CustomIrBrowserViewController& shown, int row)
    {
        auto* cell = cellOf (shown, row);
        ASSERT_NE (cell, nullptr);
        click (*cell);
    }
};

TEST_F (CaptureIrPicker, APickIsSentAsTheParameterOrTheLoadersIrSlotAndClosesThePicker)
{
    ASSERT_TRUE (openWithLibrary (1));
    struct Case
    {
        const char* what;
        int cabinet;
        juce::var selectedDualIR;
        unsigned long index;
        const char* sent;
    };
    const Case cases[] = {
        { "a dual loader's second IR", 29003, 2, 1, "10=CIR_cab" },
        { "a dual loader's first IR", 29003, 1, 1, "2=CIR_cab" },
        { "a single loader, whatever the dual choice", 29001, 2, 1, "2=CIR_cab" },
        { "a model that is no IR loader", 25000, 2, 13, "13=CIR_cab" },
        { "a model the repository does not have", 4242, 1, 9, "9=CIR_cab" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A dual loader's second IR is used only once its first holds one (the IR step
        // goes back to the first otherwise), as the unit would report it.
        parameter (2)->set ("value", "CIR_first");
        capture()->set ("cabsimUUID", c.cabinet);
        capture()->set ("selectedDualIR", c.selectedDualIR);
        stepTo (clock.now - start + 30.0);
        ASSERT_TRUE (openPicker (c.index));
        auto shown = browser();
        ASSERT_NE (shown, nullptr);
        ASSERT_EQ (names (*shown), "ABC, Cab 1, IR 2, IR 10, Room");

        const auto sent = sentBy ([&] { clickRow (*shown, 1); });
        EXPECT_EQ (irParametersOf (sent).joinIntoString (" "), c.sent);
        stepUntil ([&] { return picker() == nullptr || ! picker()->isViewAttached(); }, clock.now - start + 1000.0);
        EXPECT_TRUE (wizard()->findChild ("pickIrController") == nullptr || ! wizard()->findChild ("pickIrController")->isViewAttached())
            << "the pick closes the picker";
        EXPECT_NE (parameter ((int) c.index)->get ("value").toString(), "CIR_cab") << "the unit's answer writes the parameter, not the picker";
    }
}

TEST_F (CaptureIrPicker, ADoubleClickSendsItsIrOnce)
{
    ASSERT_TRUE (openWithLibrary (1));
    auto shown = browser();
    ASSERT_NE (shown, nullptr);
    const auto item = shown->getEntries().at (0).item;
    // What a double click reports, before the close lands on the next loop turn.
    const auto sent = sentBy ([&] {
        picker()->irSelected (item, false);
        picker()->irSelected (item, true);
    });
    EXPECT_EQ (irParametersOf (sent).joinIntoString (" "), "1=CIR_abc");
}

TEST_F (CaptureIrPicker, WithoutACaptureVersionAPickSendsNothingButCloses)
{
    ASSERT_TRUE (openWithLibrary (1));
    auto shown = browser();
    ASSERT_NE (shown, nullptr);
    const auto before = captureMessages();
    // The version read at the send: set without telling the screens, which follow the version.
    capture()->set ("selectedCaptureVersion", 2);
    picker()->irSelected (shown->getEntries().at (0).item, true);
    capture()->set ("selectedCaptureVersion", 0);
    settle();
    EXPECT_EQ (captureMessages(), before);
    stepUntil ([&] { return picker() == nullptr || ! picker()->isViewAttached(); }, clock.now - start + 1000.0);
    EXPECT_TRUE (picker() == nullptr || ! picker()->isViewAttached());
}

TEST_F (CaptureIrPicker, OnlyTheUserIrTheParameterHoldsIsMarkedAndTheMarksFollowTheUnitsAnswer)
{
    ASSERT_TRUE (openWizardWithLibrary());
    fillLibrary();
    parameter (9)->set ("value", "CIR_2");
    ASSERT_TRUE (openPicker (9));
    auto shown = browser();
    ASSERT_NE (shown, nullptr);
    ASSERT_EQ (names (*shown), "ABC, Cab 1, IR 2, IR 10, Room");
    const auto marked = [&] {
        juce::StringArray rows;
        for (int row = 0; row < (int) shown->getEntries().size(); ++row)
            if (auto* cell = cellOf (*shown, row); cell != nullptr && cell->isSelected())
                rows.add (juce::String (row));
        return rows.joinIntoString (" ");
    };
    EXPECT_EQ (marked(), "2");

    parameter (9)->set ("value", "CIR_room");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (marked(), "4") << "the observed value moved the mark";

    parameter (9)->set ("value", "Cab_4x12_SM57");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (marked(), "") << "a factory IR marks nothing";

    // Another parameter: the old one is no longer followed.
    picker()->setCaptureParameterIndex (1);
    parameter (1)->set ("value", "CIR_abc");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (marked(), "0");
    parameter (9)->set ("value", "CIR_2");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (marked(), "0");
    EXPECT_FALSE (picker()->isItemAuditioned (shown->getEntries().at (0).item)) << "the picker never auditions";

    // An index past the capture's parameters is followed by nothing and marks nothing.
    LogCapture log;
    picker()->setCaptureParameterIndex (23);
    EXPECT_EQ (log.linesWith ("no parameter 23").size(), 1);
    EXPECT_EQ (marked(), "");
}

TEST_F (CaptureIrPicker, ReopeningThePickerShowsTheBrowserWithoutThePreviousSearch)
{
    ASSERT_TRUE (openWithLibrary (1));
    browserState()->set ("searchString", "ab");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (names (*browser()), "ABC, Cab 1");

    picker()->closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    stepUntil ([&] { return picker() == nullptr || ! picker()->isViewAttached(); }, clock.now - start + 1000.0);
    EXPECT_EQ (browserState()->get ("searchString").toString(), "");
    ASSERT_TRUE (openPicker (1));
    EXPECT_EQ (names (*browser()), "ABC, Cab 1, IR 2, IR 10, Room");
    auto field = std::dynamic_pointer_cast<juce::TextEditor> (browser()->getComponent ("irSearchField"));
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "");
}

//==============================================================================
TEST_F (CaptureIrPicker, TheBrowserListsTheSelectedPlaceSearchedAndSorted)
{
    ASSERT_TRUE (openWithLibrary());
    auto shown = browser();
    ASSERT_NE (shown, nullptr);

    // Fresh state: the library root by name, the tree on "IRs Library".
    EXPECT_EQ (browserState()->get ("selectedIRItem").toString(), "/treeRoot/LIBRARY");
    EXPECT_EQ (names (*shown), "ABC, Cab 1, IR 2, IR 10, Room") << "natural order; the nameless IR is not listed";
    auto* tree = shown->getFolderTree();
    ASSERT_NE (tree, nullptr);
    auto* selected = tree->getTreeView().getSelectedItem (0);
    ASSERT_NE (selected, nullptr);
    EXPECT_EQ (selected->getItemIdentifierString(), "/treeRoot/LIBRARY");
    auto* root = tree->getTreeView().getRootItem();
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getNumSubItems(), 3);
    EXPECT_EQ (root->getSubItem (0)->getUniqueName() + " " + root->getSubItem (1)->getUniqueName(), "Favorites Recent");

    struct Case
    {
        const char* search;
        const char* mode;
        bool descending;
        const char* shown;
    };
    const Case cases[] = {
        { "ab", "Name", false, "ABC, Cab 1" },
        { "", "Name", true, "Room, IR 10, IR 2, Cab 1, ABC" },
        { "ir", "Date", false, "IR 10, IR 2" },
        { "ir", "Date", true, "IR 2, IR 10" },
        { "xyz", "Name", false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.search + juce::String (" ") + c.mode);
        browserState()->set ("searchString", c.search);
        browserState()->set ("sortMode", c.mode);
        browserState()->set ("sortModeIsDescending", c.descending);
        stepTo (clock.now - start + 30.0);
        EXPECT_EQ (names (*shown), c.shown);
    }

    // Typing searches as it goes; the erase button empties the field and the search, and the list refills.
    browserState()->set ("sortMode", "Name");
    browserState()->set ("sortModeIsDescending", false);
    auto field = std::dynamic_pointer_cast<juce::TextEditor> (shown->getComponent ("irSearchField"));
    ASSERT_NE (field, nullptr);
    field->setText ("ab", juce::sendNotification);
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (browserState()->get ("searchString").toString(), "ab");
    EXPECT_EQ (names (*shown), "ABC, Cab 1");
    EXPECT_TRUE (CaptureWizardProgram::fire (*shown, "eraseTextField", "eraseTextFieldButton"));
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (field->getText(), "");
    EXPECT_EQ (browserState()->get ("searchString").toString(), "");
    EXPECT_EQ (names (*shown), "ABC, Cab 1, IR 2, IR 10, Room");

    // The dates: "--" for none, else day, month and year.
    const auto dateOf = [&] (int row) {
        auto* cell = cellOf (*shown, row);
        auto* label = cell != nullptr ? cell->getLabel ("date") : nullptr;
        return label != nullptr ? label->getText() : juce::String ("(no cell)");
    };
    EXPECT_EQ (dateOf (0), "--");
    EXPECT_EQ (dateOf (3), "07 Mar 2024");
    EXPECT_EQ (dateOf (2), "08 Mar 2024");
    EXPECT_EQ (velmo::malvor::common::CustomIrBrowserViewController::formatDate (0), "--");
}

TEST_F (CaptureIrPicker, ThePlacesListTheFavouritesThroughTheirReferencesTheFoldersAndNothingForAnUnknownPlace)
{
    ASSERT_TRUE (openWithLibrary());
    auto shown = browser();
    ASSERT_NE (shown, nullptr);
    // A favourite points at its IR: its name and date are the IR's.
    auto favourites = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (std::shared_ptr<velmo::mvc::ModelNode> (directory().getFavoriteIRsFolder()));
    ASSERT_NE (favourites, nullptr);
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> references;
    for (int i : { 0, 2 })
    {
        auto reference = velmo::mvc::ModelFactory::getInstance()->createModel ("directoryItemReferenceModel.xml");
        reference->set ("key", library[(size_t) i]->get ("key"));
        reference->set ("referencedModel", velmo::mvc::PropertyTypeModel::makeValue (library[(size_t) i]));
        references.push_back (reference);
    }
    fill (favourites, references);

    auto* tree = shown->getFolderTree();
    ASSERT_NE (tree, nullptr);
    auto* favouritesItem = tree->getTreeView().findItemFromIdentifierString ("/treeRoot/Favorites");
    ASSERT_NE (favouritesItem, nullptr);
    favouritesItem->setSelected (true, true, juce::sendNotification);
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (browserState()->get ("selectedIRItem").toString(), "/treeRoot/Favorites") << "ends with the newly selected place";
    EXPECT_EQ (names (*shown), "IR 2, IR 10");
    EXPECT_EQ (shown->getEntries().at (0).item, references[1]) << "the rows hold the references";
    auto* cell = cellOf (*shown, 1);
    ASSERT_NE (cell, nullptr);
    EXPECT_EQ (cell->getLabel ("date")->getText(), "07 Mar 2024");

    // The library's folders hang below "IRs Library" (the user's folder too, which the section
    // keeps beside the root), each listing its own IRs.
    auto folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (std::shared_ptr<velmo::mvc::ModelNode> (directory().getDefaultUserIRsFolder()));
    ASSERT_NE (folder, nullptr);
    fill (folder, { makeIr ("CIR_hall", "Hall") });
    shown->updateBrowserTreeView();
    const auto path = "/treeRoot/LIBRARY/" + folder->get ("folderKey").toString();
    auto* folderItem = tree->getTreeView().findItemFromIdentifierString (path);
    ASSERT_NE (folderItem, nullptr) << path;
    EXPECT_EQ (folderItem->getParentItem()->getUniqueName(), "LIBRARY");
    folderItem->setSelected (true, true, juce::sendNotification);
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (browserState()->get ("selectedIRItem").toString(), path);
    EXPECT_EQ (names (*shown), "Hall");

    // A place that names no folder (one deleted meanwhile): an empty list, the tree without a selection.
    browserState()->set ("selectedIRItem", "/treeRoot/LIBRARY/gone");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (names (*shown), "");
    shown->selectTreeItemFromModel();
    EXPECT_EQ (tree->getTreeView().getSelectedItem (0), nullptr);
}

TEST_F (CaptureIrPicker, KeysAndClicksOnTheListReportToTheOwner)
{
    ASSERT_TRUE (openWithLibrary());
    auto shown = browser();
    ASSERT_NE (shown, nullptr);
    RecordingIrOwner owner;
    shown->setBrowserStateSource (&owner);
    auto* list = shown->getIrList();
    ASSERT_NE (list, nullptr);

    // Down moves and tries the row; Shift+Down moves without trying.
    const juce::KeyPress down (juce::KeyPress::downKey), shiftDown (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0);
    for (const auto& key : { down, down, shiftDown, down })
        list->keyPressed (key, list);
    EXPECT_EQ (owner.picks.joinIntoString (" "), "CIR_abc CIR_cab CIR_10");

    // A move onto the row reported last reports nothing, until a place is selected again.
    owner.picks.clear();
    shown->selectionMovedByKeyboard (*list, { 0, 3 }, { 0, 3 }, false);
    EXPECT_TRUE (owner.picks.isEmpty());
    for (const auto* place : { "/treeRoot/Recent", "/treeRoot/LIBRARY" })
        shown->getFolderTree()->getTreeView().findItemFromIdentifierString (place)->setSelected (true, true, juce::sendNotification);
    stepTo (clock.now - start + 30.0);
    shown->selectionMovedByKeyboard (*list, { 0, 3 }, { 0, 3 }, false);
    EXPECT_EQ (owner.picks.joinIntoString (" "), "CIR_10");

    // Return tries; a double click tries, then confirms.
    owner.picks.clear();
    auto* cell = cellOf (*shown, 4);
    ASSERT_NE (cell, nullptr);
    ASSERT_TRUE (cell->onKeyPressed != nullptr);
    EXPECT_TRUE (cell->onKeyPressed (*cell, juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (cell->onKeyPressed (*cell, juce::KeyPress ('a')));
    clickRow (*shown, 1);
    clickRow (*shown, 1);
    EXPECT_EQ (owner.picks.joinIntoString (" "), "CIR_room CIR_cab CIR_cab CIR_cab!");

    // The owner's answers mark the rows: selected in the selected state, auditioned in white italics.
    owner.selectedKey = "CIR_2";
    owner.auditionedKey = "CIR_abc";
    shown->updateCellStates();
    const auto selectedStyle = [&] (int row) { return cellOf (*shown, row)->getTextStyle ("name", 2); };
    EXPECT_TRUE (cellOf (*shown, 2)->isSelected());
    EXPECT_FALSE (cellOf (*shown, 0)->isSelected());
    EXPECT_EQ (selectedStyle (0)->colour, paletteColour ("N100"));
    EXPECT_TRUE (selectedStyle (0)->font.isItalic());
    EXPECT_EQ (selectedStyle (2)->colour, paletteColour ("success"));
    EXPECT_FALSE (selectedStyle (2)->font.isItalic());

    // Without an owner nothing is reported and nothing is selected.
    shown->setBrowserStateSource (nullptr);
    owner.picks.clear();
    clickRow (*shown, 3);
    list->keyPressed (down, list);
    shown->updateCellStates();
    EXPECT_TRUE (owner.picks.isEmpty());
    EXPECT_FALSE (cellOf (*shown, 2)->isSelected());
}

TEST_F (CaptureIrPicker, TheSearchFieldWidensWhileFocusedInThePanelsLayoutOnly)
{
    ASSERT_TRUE (openWithLibrary());
    auto inPicker = browser();
    ASSERT_NE (inPicker, nullptr);
    auto pickerField = inPicker->getComponent ("irSearchField");
    ASSERT_NE (pickerField, nullptr);
    EXPECT_EQ (pickerField->getWidth(), 364);
    pickerField->grabKeyboardFocus();
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (pickerField->getWidth(), 364) << "the picker's field has no focus actions";
    picker()->closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    stepTo (clock.now - start + 100.0);

    auto inPanel = openPanelBrowser();
    ASSERT_NE (inPanel, nullptr);
    auto field = inPanel->getComponent ("irSearchField");
    ASSERT_NE (field, nullptr);
    const auto bounds = field->getBounds();
    EXPECT_EQ (bounds.getWidth(), 200);
    auto erase = inPanel->getComponent ("eraseTextFieldButton");
    ASSERT_NE (erase, nullptr);
    const auto eraseGap = bounds.getWidth() - erase->getRight();
    field->grabKeyboardFocus();
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (field->getBounds(), bounds.withWidth (576));
    EXPECT_EQ (576 - erase->getRight(), eraseGap) << "the erase button stays at the field's right end";
    field->giveAwayKeyboardFocus();
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (field->getBounds(), bounds);
    // The panels' browser shares the state: the library root, sorted by name.
    EXPECT_EQ (names (*inPanel), "ABC, Cab 1, IR 2, IR 10, Room");
}

TEST_F (CaptureIrPicker, ALoadButtonWithoutAParameterTagOpensNoPicker)
{
    ASSERT_TRUE (openWizardWithLibrary());
    LogCapture log;
    EXPECT_TRUE (wizard()->performAction ("loadIr", { nullptr, {} }));
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (picker(), nullptr);
    EXPECT_EQ (log.linesWith ("no parameter tag").size(), 1);
}
} // namespace
