// The list half of the library sections: which items become cells and in which order, the
// headers, the like button's looks, and the upload feedback.

#include "SectionFixture.h"

#include "app/directory/DirectoryItem.h"
#include "app/ui/directory/CaptureCellController.h"
#include "app/ui/directory/SortModeViewController.h"
#include "velmo_layout/MultiTextLabel.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/ToastMessageData.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

using namespace malvor::test;

namespace
{
using Items = std::vector<std::shared_ptr<velmo::mvc::ModelNode>>;

// Adds to the section fixture what the list tests share: models with sortable text fields, a
// printable form of the sorted cells, and a record of the toast and "show" notifications. A test
// fills TestSectionSetup and then calls open(), because the base SetUp resets the setup and the
// section takes its items from it.
class SectionList : public SectionFixture
{
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        // A model with one string property for each sort key the tests try besides the name. Date
        // and gain are text too, so a numeric order has to come from the sort and not from the
        // property type.
        documents.add ("sortedItemModel.xml", R"(
            <modelDefinition class="model"><properties>
              <stringProperty id="name" default=""/><stringProperty id="author" default=""/>
              <stringProperty id="date" default=""/><stringProperty id="type" default=""/>
              <stringProperty id="instrument" default=""/><stringProperty id="gain" default=""/>
            </properties></modelDefinition>)");
        observe ({ "showToastMessageNotification", "performShowCloudCounterpartInDirectoryNotification" });
    }

    // The shared directory model of the booted unit. The tests change sort modes and transfer
    // state here, and the open section works from the same model, so it need not be opened again.
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel() const { return main->getMainModel()->getSubModel ("directory"); }

    /** Items of "name|key" pairs for the key property. */
    static Items items (const juce::String& keyProperty, std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        Items made;
        for (const auto& [name, key] : entries)
        {
            auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("sortedItemModel.xml");
            item->set ("name", juce::String (name));
            // When sorting by name the pair's second text is empty, and writing it would wipe the
            // name just set.
            if (keyProperty != "name")
                item->set (keyProperty, juce::String (key));
            made.push_back (item);
        }
        return made;
    }

    // Sorts the given items through the open section and prints them as "name@position". The
    // position is the item's index in the given list, not its rank: if the last of three items
    // sorts first, the text starts with "...@2". The section must be open.
    juce::String order (const Items& given)
    {
        juce::StringArray names;
        for (const auto& info : section->sortCellModels (given))
            names.add (info.item->get ("name").toString() + "@" + juce::String (info.position));
        return names.joinIntoString (",");
    }
};
} // namespace

// Runs the section's sort over small lists for each mode and direction and compares the printed
// order. The setup names sortModeCaptures before opening, so that is the property the section
// reads its mode from.
TEST_F (SectionList, SortModesOrderTheCells)
{
    TestSectionSetup::current().sortModeProperty = "sortModeCaptures";
    ASSERT_NE (open(), nullptr);
    auto directory = directoryModel();

    struct Case
    {
        const char* mode;
        bool descending;
        Items given;
        const char* expected;
    };
    // Names and authors compare without regard to case, and numbers inside names by value: "Preset
    // 1", "preset 2", "Preset 10". Equal authors fall back to the name, and that tie stays
    // ascending when the sort descends: both Zed items come as a, b either way. Type and
    // instrument do respect case, capitals first: Amp, Cab, amp, and Guitar before bass. Gain
    // compares as a number, so 9 comes before 10, where plain text order would put "10" first.
    const Case cases[] = {
        { "Name", false, items ("name", { { "Preset 10", "" }, { "preset 2", "" }, { "Preset 1", "" } }), "Preset 1@2,preset 2@1,Preset 10@0" },
        { "Name", true, items ("name", { { "Preset 2", "" }, { "Preset 10", "" } }), "Preset 10@1,Preset 2@0" },
        { "Author", false, items ("author", { { "b", "Zed" }, { "c", "ann" }, { "a", "Zed" } }), "c@1,a@2,b@0" },
        { "Author", true, items ("author", { { "b", "Zed" }, { "c", "ann" }, { "a", "Zed" } }), "a@2,b@0,c@1" },
        { "Type", false, items ("type", { { "x", "amp" }, { "y", "Cab" }, { "z", "Amp" } }), "z@2,y@1,x@0" },
        { "Instrument", false, items ("instrument", { { "x", "bass" }, { "y", "Guitar" } }), "y@1,x@0" },
        { "Gain", false, items ("gain", { { "x", "10" }, { "y", "9" } }), "y@1,x@0" },
        { "Date", true, items ("date", { { "old", "1000" }, { "new", "20000" } }), "new@1,old@0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + (c.descending ? " down" : " up"));
        directory->set ("sortModeCaptures", juce::String (c.mode));
        directory->set ("sortModeIsDescending", c.descending);
        EXPECT_EQ (order (c.given), c.expected);
    }

    directory->set ("sortModeIsDescending", false);
    directory->set ("sortModeCaptures", juce::String ("Type"));
    // These items come from the preset model, not from sortedItemModel.xml, so the Type mode finds
    // nothing to compare.
    auto noProperty = presets (2);
    EXPECT_EQ (order (noProperty), "Preset 0@0,Preset 1@1") << "the first item has no \"type\": model order";
}

TEST_F (SectionList, EmptySlotsAreCellsOnlyInTheBankViewAndRecentsKeepTheirOrder)
{
    TestSectionSetup::current().sortModeProperty = "sortModePresets";
    // Slot 1 is unsaved, which makes it an empty slot. Slot 0 becomes "Zulu" so that name order
    // differs from model order and the two cannot be mistaken for each other.
    auto slots = presets (4, [] (int i) { return i != 1; });
    slots[0]->set ("name", juce::String ("Zulu"));
    ASSERT_NE (open(), nullptr);
    auto directory = directoryModel();

    directory->set ("sortModePresets", juce::String ("Banks"));
    EXPECT_EQ (order (slots), "Zulu@0,Preset 1@1,Preset 2@2,Preset 3@3") << "banks: every slot, model order";
    // The positions still count the empty slot: the sorted cells carry 2, 3 and 0, the indexes in
    // the full list, not in the filtered one.
    directory->set ("sortModePresets", juce::String ("Name"));
    EXPECT_EQ (order (slots), "Preset 2@2,Preset 3@3,Zulu@0") << "by name: the empty slot is left out";

    // With no saved item at all, the name view has no cells, and the sort has to cope with an
    // empty list.
    auto none = presets (3, [] (int) { return false; });
    EXPECT_EQ (order (none), "");

    // The recents (sidebar section 1, "recent") keep the order of use; the favourites sort.
    auto& browser = main->getDirectoryStateController()->getBrowserState();
    // The sort mode is still "Name" from above. Zulu staying first therefore shows that recents
    // skip the sort, while the empty slot 1 is still left out. Switching to favourites brings the
    // name order back.
    browser.setSelectedSidebarSection (1, nullptr);
    auto browserModel = SectionBase::getDirectoryBrowserModel();
    browserModel->set ("selectedRecentFavoritesMode", juce::String ("recent"));
    EXPECT_EQ (order (slots), "Zulu@0,Preset 2@2,Preset 3@3");
    browserModel->set ("selectedRecentFavoritesMode", juce::String ("favorites"));
    EXPECT_EQ (order (slots), "Preset 2@2,Preset 3@3,Zulu@0");
}

// Checks which items an action on a cell applies to, then that the like button follows the
// selection. An item inside the selection stands for the whole selection, an item outside it
// stands for itself, and a null item gives an empty list.
TEST_F (SectionList, TargetModelsAndTheLikeLooks)
{
    TestSectionSetup::current().items = presets (4);
    ASSERT_NE (open(), nullptr);
    const auto& all = TestSectionSetup::current().items;
    section->cellClicked (list(), 0, 1);
    // The section asks the fixture for the modifiers at the moment of the click, so setting them
    // here affects the next click. With command held, row 2 joins row 1 in the selection.
    modifiers = juce::ModifierKeys::commandModifier;
    section->cellClicked (list(), 0, 2);
    EXPECT_EQ (section->getTargetCellModels (all[2]).size(), 2u) << "an item of the selection: the selection";
    ASSERT_EQ (section->getTargetCellModels (all[3]).size(), 1u);
    EXPECT_EQ (section->getTargetCellModels (all[3]).front(), all[3]);
    EXPECT_TRUE (section->getTargetCellModels (nullptr).empty());

    auto like = std::dynamic_pointer_cast<velmo::layout::DrawableButton> (section->getComponent ("likeButton"));
    ASSERT_NE (like, nullptr);
    // The button's look is refreshed through the message queue, so the queue must run before the
    // tooltip is read.
    flush();
    EXPECT_EQ (like->getTooltip(), "Like") << "neither selected item is a favourite";
    // The two selected rows, 1 and 2, become favourites. The section observes isFavorite on its
    // items, so the change alone is enough to refresh the button, without a new click.
    all[1]->set ("isFavorite", true);
    all[2]->set ("isFavorite", true);
    flush();
    EXPECT_TRUE (section->getLikeState());
    EXPECT_EQ (like->getTooltip(), "Unlike");
}

// Puts one finished upload in the transfer state, asks for the toast, then presses its action and
// checks which item is to be shown. The file type picks the wording and travels on with the "show"
// notification. A second upload in the list suppresses the toast.
TEST_F (SectionList, OneUploadedItemGetsAToastWithShow)
{
    ASSERT_NE (open(), nullptr);
    auto transfer = directoryModel()->getSubModel ("cloudTransferState");
    auto transferred = transfer->getSubModel<velmo::mvc::ListModelNode> ("cloudItemsTransferred");
    ASSERT_NE (transferred, nullptr);
    auto lead = presets (1).front();
    lead->set ("name", juce::String ("Lead"));

    // Transferred items are listed through reference models that hold the item in their "model"
    // property, not directly. An ASSERT in here ends the lambda and not the test, which is also
    // why the lambda returns nothing.
    const auto addTransferred = [&] (std::shared_ptr<velmo::mvc::ModelNode> item)
    {
        auto reference = velmo::mvc::ModelFactory::getInstance()->createModel ("cloudTransferStateFileReferenceModel.xml");
        ASSERT_NE (reference, nullptr);
        reference->set ("model", velmo::mvc::PropertyTypeModel::makeValue (item), nullptr);
        transferred->addListItem (reference, nullptr);
    };
    addTransferred (lead);

    struct Case
    {
        int fileType;
        const char* message;
    };
    for (const auto& c : { Case { 0, "Lead uploaded to Cloud Presets." }, Case { 1, "Lead uploaded to Cloud IRs." },
                           Case { 2, "Lead uploaded to Cloud Captures." } })
    {
        SCOPED_TRACE (c.fileType);
        transfer->set ("transferredFileType", c.fileType);
        // The two lists run in parallel: the index of a name in posted is used to fetch its data
        // from payloads. They have to be cleared together or the indexes no longer match.
        posted.clear();
        payloads.clear();
        section->showUploadCompletedToast();
        const int at = posted.indexOf ("showToastMessageNotification");
        ASSERT_GE (at, 0);
        auto* data = dynamic_cast<velmo::malvor::common::ToastMessageData*> (payloads[(size_t) at].getObject());
        ASSERT_NE (data, nullptr);
        EXPECT_EQ (data->toast.getTitle(), "Directory");
        EXPECT_EQ (data->toast.getMessage(), c.message);
        // Actions sit in optional slots, so the first one is checked for content before its label,
        // icon and callback are used.
        const auto& action = data->toast.getActions()[0];
        ASSERT_TRUE (action.has_value());
        EXPECT_EQ (action->label, "Show");
        EXPECT_EQ (action->icon, "eye.svg");
        const auto press = action->callback; // the payload holding the toast goes below
        posted.clear();
        payloads.clear();
        press();
        const int shown = posted.indexOf ("performShowCloudCounterpartInDirectoryNotification");
        ASSERT_GE (shown, 0);
        auto* show = dynamic_cast<velmo::malvor::common::DirectoryItem::NotificationData*> (payloads[(size_t) shown].getObject());
        ASSERT_NE (show, nullptr);
        // The notification must carry the very item that was transferred, not one that merely has
        // the same name.
        EXPECT_EQ (show->getItem(), lead);
        EXPECT_EQ (show->getFileType(), c.fileType);
    }

    // The type goes back to 0, a case that gave a toast above, so the number of items is what
    // makes the difference now.
    transfer->set ("transferredFileType", 0);
    addTransferred (presets (1).front());
    posted.clear();
    section->showUploadCompletedToast();
    EXPECT_FALSE (posted.contains ("showToastMessageNotification")) << "two items: no toast";
}

namespace
{
/** The section with the header buttons of a presets header. */
class SectionHeader : public SectionList
{
protected:
    // Builds a layout with six header buttons in a row, 40 px apart from x = 400 to x = 600. The
    // new definition name must be set before open(), which reads sectionDefinition.
    void SetUp() override
    {
        SectionList::SetUp();
        juce::String buttons;
        int x = 400;
        for (const char* name : { "pasteButton", "copyButton", "cloudUploadButton", "deleteButton", "editButton", "shareButton" })
        {
            buttons << "<drawableButton name=\"" << name << "\" styleName=\"undoButton\" bounds=\"rx:" << x << "px, ry:4px, w:32px, h:32px\"/>";
            x += 40;
        }
        sectionDefinition = "testSectionHeaderViewController.xml";
        documents.add (sectionDefinition, R"(
            <testDirectorySectionViewController name="testSectionViewController" layout="testSectionHeaderView.xml" view="applicationView">
              <children><child definition="directoryGlobalCheckboxViewController.xml"/></children>
            </testDirectorySectionViewController>)");
        documents.add ("testSectionHeaderView.xml", R"(
            <layout><view name="testSectionView" styleName="transparentView" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>
              <drawableButton name="likeButton" styleName="undoButton" bounds="rx:220px, ry:4px, w:32px, h:32px" toggle="true"/>)"
                                                  + buttons + R"(
              <directoryEntryBrowser name="directoryEntryBrowserNoBanks" styleName="directoryEntryBrowser" collapsable="false"
                                     bounds="rx:0px, ry:40px, w:400px, h:600px"/>
            </subviews></view></layout>)");
    }

    // Recomputes the button states at once instead of waiting for a queued refresh, then lists the
    // enabled ones without their "Button" suffix. The order is that of the array, so paste, when
    // on, always comes first and startsWith ("paste") is enough to test it. A button missing from
    // the layout is left out just like a disabled one.
    juce::String enabledButtons()
    {
        section->updateHeaderButtonsEnabled();
        juce::StringArray on;
        for (const char* name : { "pasteButton", "copyButton", "cloudUploadButton", "deleteButton", "editButton", "shareButton" })
            if (auto component = section->getComponent (name); component != nullptr && component->isEnabled())
                on.add (juce::String (name).upToFirstOccurrenceOf ("Button", false, false));
        return on.joinIntoString (",");
    }

    // Reads the tooltip as it stands, so the test calls enabledButtons() first to bring it up to
    // date. The button must exist in the layout, since the result is dereferenced unchecked.
    juce::String pasteTooltip() { return dynamic_cast<juce::Button&> (*section->getComponent ("pasteButton")).getTooltip(); }
};
} // namespace

// Walks the header through its states on real slots of the unit: nothing selected, one saved slot
// with a filled clipboard, Alt held, an empty slot, and a factory folder. Rows 0 and 1 are saved
// slots and row 2 is an empty one.
TEST_F (SectionHeader, ButtonsFollowSelectionClipboardAndFolder)
{
    const juce::String live ("/media/p4/Presets/Live");
    auto& directory = *main->getDirectoryStateController();
    Items slots;
    Items empty;
    for (const auto& slot : setlist (live)->getItems())
    {
        // Takes the first two slots of each kind and passes over the rest, so the test does not
        // depend on where the library has its gaps.
        auto& into = slot->get<bool> ("isSaved") ? slots : empty;
        if (into.size() < 2)
            into.push_back (slot);
    }
    ASSERT_EQ (slots.size(), 2u);
    ASSERT_FALSE (empty.empty());
    slots.push_back (empty.front());
    auto& setup = TestSectionSetup::current();
    setup.items = slots;
    setup.folder = folder ("presets", live);
    setup.queries = directory.getPresetsInfoProvider();
    setup.sortModeProperty = "sortModePresets";
    auto browser = SectionBase::getDirectoryBrowserModel();
    browser->set ("selectedSidebarItem", juce::String ("presets"));
    browser->set ("selectedPresetItem", "/treeRoot/PRESETS/" + juce::String ("Live"));
    // The bank view keeps the empty slot as a cell. Sorted by name it would be dropped, and row 2
    // could not be clicked below.
    directoryModel()->set ("sortModePresets", juce::String ("Banks"));
    ASSERT_NE (open(), nullptr);

    EXPECT_EQ (enabledButtons(), "") << "nothing selected, nothing copied";
    EXPECT_EQ (pasteTooltip(), "Paste");

    auto& retained = directory.getClipboardsState().getClipboard (*setup.queries, 0);
    // Slot 0 is copied and row 1 is then selected, so source and target differ, as the swap
    // further down needs.
    ASSERT_TRUE (retained.copyItems ({ slots[0] }, live));
    section->cellClicked (list(), 0, 1);
    const auto withOne = enabledButtons();
    // The comma matters: it demands that at least one button after copy is enabled as well.
    EXPECT_TRUE (withOne.contains ("copy,")) << withOne;
    EXPECT_TRUE (withOne.contains ("share")) << "one saved item";
    EXPECT_FALSE (withOne.contains ("cloudUpload")) << "not signed in";
    // Whether paste is enabled here is left open. What is fixed is that the item count appears in
    // the tooltip exactly when the button is on.
    EXPECT_EQ (pasteTooltip(), withOne.startsWith ("paste") ? "Paste: 1 items" : "Paste");

    modifiers = juce::ModifierKeys::altModifier;
    EXPECT_TRUE (enabledButtons().startsWith ("paste"));
    EXPECT_EQ (pasteTooltip(), "Swap") << "Alt, banks, one copied, one saved selected";
    // Alt is released so that the clicks that follow are plain ones.
    modifiers = {};

    // Row 1 must leave the selection first, or its saved item would keep the copy button enabled.
    // The clipboard still holds slot 0, so the check looks at copy and not for an empty list.
    selection()->clearListItems (nullptr);
    section->cellClicked (list(), 0, 2);
    EXPECT_FALSE (enabledButtons().contains ("copy")) << "only an empty slot: every item button is off";

    // A factory folder: no upload, delete or edit.
    selection()->clearListItems (nullptr);
    section->cellClicked (list(), 0, 0);
    // The section asks the setup for its folder on each call, so swapping it takes effect without
    // reopening. The next line makes sure that this model really counts as a factory folder.
    setup.folder = directoryModel()->getSubModel ("presets");
    ASSERT_EQ (setup.folder->get ("folderType").toString(), "localFactory");
    const auto factory = enabledButtons();
    EXPECT_TRUE (factory.contains ("copy")) << factory;
    EXPECT_FALSE (factory.contains ("delete")) << factory;
    EXPECT_FALSE (factory.contains ("edit")) << factory;
    EXPECT_FALSE (factory.contains ("cloudUpload")) << factory;
}

// The version text falls back to V2: an item whose model has no version property gets it, and so
// does version 2. Version 1 has to be stated to give V1.
TEST_F (SectionList, CaptureVersionIsV1OnlyForVersion1)
{
    using velmo::malvor::common::CaptureCellController;
    EXPECT_EQ (CaptureCellController::getVersionText (*items ("name", { { "x", "" } }).front()), "V2") << "no version";
    for (const auto& [version, text] : { std::pair { 1, "V1" }, std::pair { 2, "V2" } })
    {
        auto capture = velmo::mvc::ModelFactory::getInstance()->createModel ("captureModel.xml");
        ASSERT_NE (capture, nullptr);
        capture->set ("version", version);
        EXPECT_EQ (CaptureCellController::getVersionText (*capture), text);
    }
}

namespace
{
/** The section with a sort-mode selector over "sortModePresets" in its header. */
class SortSelector : public SectionList
{
protected:
    // Gives the section a sort selector as a child. The child's "property" names the directory
    // property it edits, and its "view" names the header view that holds it.
    void SetUp() override
    {
        SectionList::SetUp();
        sectionDefinition = "testSortSectionViewController.xml";
        documents.add (sectionDefinition, R"(
            <testDirectorySectionViewController name="testSectionViewController" layout="testSortSectionView.xml" view="applicationView">
              <children><child definition="directorySortModeViewController.xml" property="sortModePresets" view="sortModeView"/></children>
            </testDirectorySectionViewController>)");
        documents.add ("testSortSectionView.xml", R"(
            <layout><view name="testSectionView" styleName="transparentView" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>
              <view name="sortModeView" styleName="transparentView" bounds="rx:0px, ry:0px, w:200px, h:32px"/>
              <directoryEntryBrowser name="directoryEntryBrowserNoBanks" styleName="directoryEntryBrowser" collapsable="false"
                                     bounds="rx:0px, ry:40px, w:400px, h:600px"/>
            </subviews></view></layout>)");
    }
};
} // namespace

// Sets the sort property on the model and checks that the selector follows. For Banks a plain
// combo box is shown. For a sortable mode the box that leaves room for a button takes its place,
// together with the direction button.
TEST_F (SortSelector, ShowsTheChoiceAndHidesTheDirectionForBanks)
{
    ASSERT_NE (open(), nullptr);
    auto selector = std::dynamic_pointer_cast<velmo::malvor::common::SortModeViewController> (section->findDescendant ("sortModeViewController"));
    ASSERT_NE (selector, nullptr);
    ASSERT_TRUE (selector->isBound());
    EXPECT_EQ (selector->getPropertyName(), "sortModePresets");

    auto directory = directoryModel();
    // Banks comes twice so that the switch is checked in both directions, not just from the
    // opening state.
    for (const char* mode : { "Banks", "Name", "Banks" })
    {
        SCOPED_TRACE (mode);
        directory->set ("sortModePresets", juce::String (mode));
        flush();
        const bool banks = juce::String (mode) == "Banks";
        EXPECT_EQ (visible (*selector, "sortModeIsDescendingButton"), ! banks);
        EXPECT_EQ (visible (*selector, "sortModeComboBox"), banks);
        EXPECT_EQ (visible (*selector, "sortModeComboBoxWithButton"), ! banks);
        auto* label = dynamic_cast<velmo::layout::MultiTextLabel*> (selector->getComponent ("sortModeMultiLabel").get());
        ASSERT_NE (label, nullptr);
        ASSERT_EQ (label->getTextItems().size(), 2u);
        EXPECT_EQ (label->getTextItems()[0].text, "Sort by: ");
        EXPECT_EQ (label->getTextItems()[1].text, mode);
        // Both start as true, so a false afterwards can only have come from the label.
        bool takesClicks = true, childrenTakeClicks = true;
        label->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
        EXPECT_FALSE (takesClicks) << "the label over the box lets the clicks reach the box";
    }
}

// Opens the section as a modal twice, once watching its folder and once watching an item.
// Notifications about something else must leave it open, and a matching one must close it.
TEST_F (SectionList, AModalClosesWhenItsFolderOrOneOfItsItemsIsDeleted)
{
    const juce::String live ("/media/p4/Presets/Live");
    TestSectionSetup::current().folder = folder ("presets", live);
    const auto key = TestSectionSetup::current().folder->get ("folderKey").toString();
    ASSERT_TRUE (key.isNotEmpty());
    auto item = presets (1).front();

    // Sends a notification whose data is an array of strings, then runs the message queue so that
    // its effects are in place before the test looks.
    const auto send = [this] (const char* name, juce::StringArray texts)
    {
        juce::Array<juce::var> payload;
        for (const auto& text : texts)
            payload.add (text);
        velmo::mvc::Notification notification;
        notification.setName (name).setData (juce::var (payload));
        manager.getNotificationManager()->sendNotification (notification);
        flush();
    };
    // Looks in the controller tree, because the fixture's own pointer keeps the section object
    // alive even after the modal has closed.
    const auto isOpen = [this] { return manager.getRootViewController()->findDescendant ("testSectionViewController") != nullptr; };

    // The section stands for the modal: it was opened as one.
    ASSERT_NE (open(), nullptr);
    section->observeFolderDeletedForModal (section);
    send ("folderDeletedNotification", { "presets", "other" });
    // The right key in the wrong place: it comes first and "other" is last, so the modal stays.
    // The next call has the key last and closes it.
    send ("folderDeletedNotification", juce::StringArray { key, "other" });
    EXPECT_TRUE (isOpen()) << "only the last element names the deleted folder";
    send ("folderDeletedNotification", juce::StringArray { "presets", key });
    EXPECT_TRUE (until ([&] { return ! isOpen(); }));

    // Lets go of the closed section before a new one of the same name is opened.
    section.reset();
    ASSERT_NE (open(), nullptr);
    section->observeItemDeletedForModal (section, { { TestSectionSetup::current().folder, item } });
    send ("itemDeletedNotification", { "key-7" });
    EXPECT_TRUE (isOpen());
    // The watched item has the key "key-0". It is second in this list, after a key that matches
    // nothing, so one match among several deleted items is enough.
    send ("itemDeletedNotification", { "key-3", "key-0" });
    EXPECT_TRUE (until ([&] { return ! isOpen(); }));
}
