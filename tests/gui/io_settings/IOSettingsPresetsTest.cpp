// The I/O settings window's stored presets over a simulated unit: the presets button's menu of
// either kind, the special presets window it opens (the factory folder sorted, the user folder
// newest first, the folder of the active preset, a rename the unit reports), the save dialog of
// the global EQ kind with the unit's 32-preset limit, and the window's places on screen (a
// global EQ row's DEFAULT badge and menu button at the list's right end).
#include "IOSettingsFixture.h"

#include "app/core/ApplicationEnums.h"
#include "app/modelRepo/Repository.h"
#include "app/state/SpecialPresetController.h"
#include "app/ui/grid/SaveSpecialPresetViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/SpecialPresetWindowViewController.h"
#include "app/core/NotificationService.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "velmo_layout/Menu.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TreeView.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

using namespace malvor::test;
using velmo::malvor::usb::MalvorMessageType;
namespace pb = malvor_protobuf_v2;

namespace
{
using Window = velmo::malvor::common::SpecialPresetWindowViewController;
using SaveDialog = velmo::malvor::common::SaveSpecialPresetViewController;

// The tests drive a booted program from both ends. Menus are answered on the spot by a presenter
// that picks the item named in choice, and the unit's presets arrive as messages sent by
// unitStores. What comes of it is read from the models, from the presets window's cells, from
// recorded toasts and from the messages the program sends. A test must call bootAndOpen before it
// uses the window or the repository. Presenter and toast observer both capture the fixture, so
// TearDown takes them out again.
struct IOSettingsPresets : IOSettingsProgram
{
    void SetUp() override
    {
        IOSettingsProgram::SetUp();
        // Every menu shown is handed to the chooser, which answers with a choice (0: dismissed).
        velmo::layout::Menu::setPresenter ([this] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done) {
            ++menusShown;
            // Cleared for each menu, so that shownMenu describes the latest one alone, while
            // menusShown keeps counting.
            shownMenu.clear();
            // A separator is recorded as "-" and a disabled item gets " (off)" after its text, so
            // one comparison checks texts, order and enabled states together.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                shownMenu.add ((it.getItem().isSeparator ? juce::String ("-") : it.getItem().text) + (it.getItem().isEnabled ? "" : " (off)"));
            int chosen = 0;
            // The choice is compared with the bare item text, without the " (off)" mark of
            // shownMenu. If no item matches, chosen stays 0, which reads as a dismissed menu.
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (! it.getItem().isSeparator && it.getItem().text == choice)
                {
                    // JUCE runs an item's action itself when a menu it shows is answered. No menu
                    // is shown here, so the action has to be run by hand.
                    if (it.getItem().action)
                        it.getItem().action();
                    chosen = it.getItem().itemID;
                }
            // The answer is given before the presenter returns, also for 0. A test can therefore
            // check what the menu led to directly after the click, with no wait for the menu.
            done (chosen);
        });
    }

    /** The program booted with the window open, the toasts it posts recorded. */
    bool bootAndOpen()
    {
        // Nothing below can be set up without a running program, so a failed boot is passed on to
        // the test's ASSERT_TRUE.
        if (! boot())
            return false;
        // The observer is added before the window opens, so toasts posted while it opens are
        // recorded too. TearDown uses the same owner identifier to remove it.
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "IOSettingsPresetsToasts";
        observer.notificationNames = { "showToastMessageNotification" };
        // A payload of another type is passed over. A toast is kept as "title: message", for
        // example "Grid: Live Global EQ Preset saved successfully".
        observer.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
            if (auto* toast = dynamic_cast<velmo::malvor::common::ToastMessageData*> (payload.getObject()))
                toasts.add (toast->toast.getTitle() + ": " + toast->toast.getMessage());
        };
        program.getManager().getNotificationManager()->addObserver (observer);
        return openFromTopBar();
    }

    // Both callbacks hold a pointer to this fixture and must be gone before it is destroyed. They
    // are removed before the base class tears down, while the program's notification manager can
    // still be reached.
    void TearDown() override
    {
        velmo::layout::Menu::setPresenter ({});
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "IOSettingsPresetsToasts";
        if (auto notifications = program.getManager().getNotificationManager())
            notifications->removeObserver (observer);
        IOSettingsProgram::TearDown();
    }

    // One preset as the unit would report it: value is its ID within the model, name the text
    // shown to the user. The pointers are borrowed, so the strings must live until unitStores has
    // returned.
    struct Stored
    {
        const char* name;
        const char* value;
        bool factory;
        bool isDefault = false;
    };

    /** The unit reports stored presets of the model, as it does on a subscription. */
    void unitStores (int modelId, const std::vector<Stored>& presets)
    {
        pb::ModelPresetMessage report;
        report.set_action (pb::MessageAction::CREATE);
        for (const auto& each : presets)
        {
            auto* preset = report.add_presets();
            preset->mutable_id()->set_value (each.value);
            preset->mutable_id()->set_is_factory (each.factory);
            // The ID's hash field carries the model the preset belongs to. These tests use 31000
            // for the I/O settings presets and 4004 for the global EQ ones.
            preset->mutable_id()->set_hash ((std::uint32_t) modelId);
            preset->set_name (each.name);
            preset->set_is_default (each.isDefault);
        }
        // The wait is for growth by the number of presets reported, not for a fixed total, so a
        // model can be reported to more than once. In the global EQ test "Flat" brings the count
        // from 0 to 1, and the later report of "Live" from 1 to 2.
        const auto before = count (modelId);
        unit->send (UnitFrame::of ((int) MalvorMessageType::ModelPreset, report));
        EXPECT_TRUE (settleUntil ([&] { return count (modelId) == before + (int) presets.size(); }));
    }

    // Adds up the factory and the user presets the repository holds for the model. An unknown
    // model or a missing list counts as 0, so this can be polled before the first report has come
    // in. The repository itself must exist, hence only after boot.
    int count (int modelId) const
    {
        auto model = repository()->getModel (modelId);
        int n = 0;
        for (const auto* list : { "factoryPresets", "userPresets" })
            if (auto items = model != nullptr ? std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (model->getSubModel (list)) : nullptr)
                n += items->getNumItems();
        return n;
    }

    std::shared_ptr<velmo::malvor::modelRepo::Repository> repository() const
    {
        return subModel ("modelRepoRepository") != nullptr ? std::dynamic_pointer_cast<velmo::malvor::modelRepo::Repository> (subModel ("modelRepoRepository"))
                                                           : nullptr;
    }

    // Null while no presets window is in the tree, which is also how the tests notice that it has
    // closed.
    std::shared_ptr<Window> presetsWindow() const
    {
        return std::dynamic_pointer_cast<Window> (program.getRoot()->findChild (Window::defaultChildType));
    }

    // Null when no save dialog is open. The tests wait for that to see the dialog close after a
    // save.
    std::shared_ptr<SaveDialog> saveDialog() const
    {
        return std::dynamic_pointer_cast<SaveDialog> (program.getRoot()->findChild (SaveDialog::defaultChildType));
    }

    /** The presets button pressed, the menu answered with the item of that text. */
    void pressPresets (const juce::String& answer)
    {
        // Set before the click, because the presenter reads it while the click is being handled.
        // It stays set afterwards, so the next menu gets the same answer unless the test changes
        // it.
        choice = answer;
        clickOn (*window(), "ioPresetsButton");
    }

    // Finding the window is not enough: its view must be attached and its preset list must exist
    // before the tests read rows or places from it.
    bool windowShown()
    {
        return settleUntil ([&] {
            auto shown = presetsWindow();
            return shown != nullptr && shown->isViewAttached() && shown->getPresetList() != nullptr;
        });
    }

    // The names are in the order of the window's rows, so comparing the array checks the sorting
    // as well. A row without an entry appears as "(none)" instead of being dropped, and with no
    // window open the array is empty.
    juce::StringArray rowNames() const
    {
        juce::StringArray names;
        if (auto shown = presetsWindow())
            for (const auto& row : shown->getCells())
                names.add (row.entry != nullptr ? row.entry->get ("name").toString() : juce::String ("(none)"));
        return names;
    }

    // Text of the menu item to choose; empty dismisses the menu.
    juce::String choice;
    juce::StringArray shownMenu;
    int menusShown = 0;
    juce::StringArray toasts;
};
} // namespace

TEST_F (IOSettingsPresets, TheIOWindowListsFactoryPresetsSortedAndUserPresetsNewestFirst)
{
    ASSERT_TRUE (bootAndOpen());
    // The order reported differs from the order expected in both folders. "Zed" has the ID
    // SpecialFactoryModelPresetID and comes first although its name would sort last. "preset 2"
    // goes before "Preset 10", since 2 is less than 10 and case is ignored; a plain character
    // comparison would put "Preset 10" first. The user presets arrive oldest first.
    unitStores (31000, { { "Preset 10", "f10", true, true }, { "preset 2", "f2", true }, { "Zed", "SpecialFactoryModelPresetID", true },
                         { "First", "u1", false }, { "Second", "u2", false }, { "Third", "u3", false } });

    pressPresets ("I/O Settings Presets");
    // The save item carries no " (off)" here, as no preset is active; the next test has the
    // opposite case.
    EXPECT_EQ (shownMenu, juce::StringArray ({ "Save Current Parameters as...", "-", "I/O Settings Presets" }));
    auto button = std::dynamic_pointer_cast<juce::Button> (componentOf (*window(), "ioPresetsButton"));
    ASSERT_NE (button, nullptr);
    EXPECT_FALSE (button->getToggleState()) << "the menu has closed";
    ASSERT_TRUE (windowShown());
    auto shown = presetsWindow();
    EXPECT_EQ (shown->getTreeTitle(), "IO SETTINGS PRESETS");
    // With no active preset the window opens on the factory folder.
    EXPECT_EQ (subModel ("specialPresets")->getSubModel ("specialPresetsBrowser")->get ("selectedFolderId").toString(), "factory");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Zed", "preset 2", "Preset 10" }));
    // A row can be listed before it has a cell component, so the cell is waited for before its
    // labels and buttons are looked up.
    ASSERT_TRUE (settleUntil ([&] { return shown->getCells().back().cell != nullptr; }));
    // The last row is "Preset 10", the one reported with is_default set. The badge is therefore
    // hidden because of the kind of preset, not because no preset is the default.
    auto* defaultBadge = shown->getCells().back().cell->getLabel ("defaultLabelEntry");
    ASSERT_NE (defaultBadge, nullptr);
    EXPECT_FALSE (defaultBadge->isVisible()) << "an I/O settings preset shows no DEFAULT";

    // The row's menu has no "Set as Default" for I/O settings presets.
    auto* more = shown->getCells().back().cell->getButton ("moreButtonEntry");
    ASSERT_NE (more, nullptr);
    // Emptied so that the row's menu is only recorded and then dismissed.
    choice = {};
    ASSERT_TRUE (more->onClick != nullptr);
    // Called directly, because the button shows only while the pointer is over its row.
    more->onClick();
    // The row is a factory preset, and all three of its items are disabled.
    EXPECT_EQ (shownMenu, juce::StringArray ({ "Edit name (off)", "Overwrite (off)", "Delete (off)" }));

    // The user folder: the last stored first.
    subModel ("specialPresets")->getSubModel ("specialPresetsBrowser")->set ("selectedFolderId", "user");
    EXPECT_TRUE (settleUntil ([&] { return rowNames() == juce::StringArray ({ "Third", "Second", "First" }); })) << rowNames().joinIntoString (",");

    // The unit renames one: one rebuild, however many of its properties changed.
    const auto rebuilds = shown->getNumRebuilds();
    // The update finds the preset by its value "u2" and changes two properties, the name and the
    // default flag. A list that rebuilt for each property would count two. The preset keeps its
    // place between "Third" and "First", so a rename does not make it the newest.
    pb::ModelPresetMessage rename;
    rename.set_action (pb::MessageAction::UPDATE);
    auto* preset = rename.add_presets();
    preset->mutable_id()->set_value ("u2");
    preset->mutable_id()->set_hash (31000);
    preset->set_name ("Renamed");
    preset->set_is_default (true);
    unit->send (UnitFrame::of ((int) MalvorMessageType::ModelPreset, rename));
    EXPECT_TRUE (settleUntil ([&] { return rowNames() == juce::StringArray ({ "Third", "Renamed", "First" }); })) << rowNames().joinIntoString (",");
    // The clock runs on by another 200 after the new name is seen, so that a second, delayed
    // rebuild would still be caught by the count.
    stepTo (clock.now - start + 200.0);
    EXPECT_EQ (shown->getNumRebuilds(), rebuilds + 1);
}

TEST_F (IOSettingsPresets, AnActiveUserPresetOpensTheUserFolderAndDisablesSaving)
{
    ASSERT_TRUE (bootAndOpen());
    // A factory preset is stored as well, so the user folder is opened because of the active
    // preset and not because the factory folder is empty.
    unitStores (31000, { { "Factory", "f1", true }, { "Stage", "u1", false } });
    pb::ModelPresetMessage loaded;
    // A message that carries no presets, only the ID of the loaded one and the model it was loaded
    // into.
    loaded.set_action (pb::MessageAction::UPDATE);
    loaded.mutable_loaded_preset_id()->set_value ("u1");
    loaded.mutable_loaded_preset_id()->set_hash (31000);
    loaded.set_loaded_hash (31000);
    unit->send (UnitFrame::of ((int) MalvorMessageType::ModelPreset, loaded));
    // The menu's save item and the folder chosen both depend on the active preset, so the property
    // must lead to a node before the button is pressed.
    ASSERT_TRUE (settleUntil ([&] {
        return velmo::mvc::PropertyTypeModel::getNode (subModel ("specialPresets")->get ("activeIOSettingsPreset")) != nullptr;
    }));

    pressPresets ("I/O Settings Presets");
    EXPECT_EQ (shownMenu, juce::StringArray ({ "Save Current Parameters as... (off)", "-", "I/O Settings Presets" }));
    ASSERT_TRUE (windowShown());
    EXPECT_EQ (subModel ("specialPresets")->getSubModel ("specialPresetsBrowser")->get ("selectedFolderId").toString(), "user");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Stage" }));
    ASSERT_TRUE (settleUntil ([&] { return presetsWindow()->getCells()[0].cell != nullptr; }));
    EXPECT_EQ (presetsWindow()->getCells()[0].state, 1) << "the active preset";

    // Dismissing the menu also turns the button off.
    choice = {};
    // The presets window is closed first, so the next click reaches the I/O settings window's
    // button.
    presetsWindow()->performAction ("closeSpecialPresetsModal", {});
    ASSERT_TRUE (settleUntil ([&] { return presetsWindow() == nullptr; }));
    const auto shownBefore = menusShown;
    pressPresets ({});
    // The counter proves that the menu really was shown once more. Without it, a click that did
    // nothing would also leave the button off and pass.
    EXPECT_EQ (menusShown, shownBefore + 1);
    EXPECT_FALSE (std::dynamic_pointer_cast<juce::Button> (componentOf (*window(), "ioPresetsButton"))->getToggleState());
}

TEST_F (IOSettingsPresets, TheGlobalEQMenuOpensItsPresetsAndSavesThroughTheDialog)
{
    ASSERT_TRUE (bootAndOpen());
    auto* presets = velmo::malvor::common::getMainStateController()->getSpecialPresetController();
    auto globalEQ = presets->getGlobalEQRepositoryModel();
    ASSERT_NE (globalEQ, nullptr);
    // "Flat" is reported as the default, which the badge check further down relies on.
    unitStores (4004, { { "Flat", "f1", true, true } });

    choice = "Global EQ Presets";
    // The menu is asked for directly with the model and the kind, so the window need not be
    // switched to its global EQ page. The presenter answers this menu like the button's.
    window()->showSpecialPresetsMenu (globalEQ, velmo::mvc::SpecialPresetType::GlobalEQPreset);
    EXPECT_EQ (shownMenu, juce::StringArray ({ "Save Current Parameters as...", "-", "Global EQ Presets" }));
    ASSERT_TRUE (windowShown());
    auto shown = presetsWindow();
    EXPECT_EQ (shown->getTreeTitle(), "GLOBAL EQ PRESETS");
    EXPECT_EQ (shown->getPresetKind(), "globalEQPreset");
    auto label = std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (shown->getView()->getComponent ("specialPresetCategoryAndModelNameLabel"));
    ASSERT_NE (label, nullptr);
    // The label has two parts in different colours: the kind's name in palette colour 10 and a
    // second text in colour 17.
    ASSERT_EQ (label->getTextItems().size(), 2u);
    EXPECT_EQ (label->getTextItems()[0].text, "Global EQ Presets");
    EXPECT_EQ (label->getTextItems()[0].colour, velmo::malvor::common::layout::paletteColour (10));
    EXPECT_EQ (label->getTextItems()[1].colour, velmo::malvor::common::layout::paletteColour (17));
    ASSERT_TRUE (settleUntil ([&] { return shown->getCells().size() == 1 && shown->getCells()[0].cell != nullptr; }));
    // The counterpart of the I/O settings case, where a default preset shows no badge.
    EXPECT_TRUE (shown->getCells()[0].cell->getLabel ("defaultLabelEntry")->isVisible()) << "a global EQ preset shows DEFAULT";
    shown->performAction ("closeSpecialPresetsModal", {});
    ASSERT_TRUE (settleUntil ([&] { return presetsWindow() == nullptr; }));

    // The save item: the dialog of the global EQ kind.
    choice = "Save Current Parameters as...";
    window()->showSpecialPresetsMenu (globalEQ, velmo::mvc::SpecialPresetType::GlobalEQPreset);
    // The editor is looked up in the dialog's view below, so the view has to be attached and not
    // just the dialog present.
    ASSERT_TRUE (settleUntil ([&] { return saveDialog() != nullptr && saveDialog()->isViewAttached(); }));
    auto dialog = saveDialog();
    EXPECT_EQ (dialog->getModelId(), 4004);
    auto editor = std::dynamic_pointer_cast<velmo::malvor::common::layout::MalvorNameTextEditor> (dialog->getView()->getComponent ("presetNameEditor"));
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getTextToShowWhenEmpty(), "Name your Global EQ Preset");

    // Only messages sent after this point are searched, which keeps those of booting and opening
    // out of the count.
    const auto before = mark();
    // The true makes the editor announce the change, by which the dialog learns the name. The save
    // must wait until getPresetName has caught up, or it would not yet be for "Live".
    editor->setText ("Live", true);
    ASSERT_TRUE (settleUntil ([&] { return dialog->getPresetName() == "Live"; }));
    dialog->performAction ("saveSpecialPreset", {});
    // The stored presets asked for; the subscriptions that travel as the same message aside.
    std::vector<pb::ModelPresetMessage> sent;
    for (const auto& message : sentSince<pb::ModelPresetMessage> (before, MalvorMessageType::ModelPreset))
        if (message.presets_size() > 0)
            sent.push_back (message);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].action(), pb::MessageAction::CREATE);
    ASSERT_EQ (sent[0].presets_size(), 1);
    // The new preset goes out under the global EQ's model and as a user preset.
    EXPECT_EQ (sent[0].presets (0).id().hash(), 4004u);
    EXPECT_FALSE (sent[0].presets (0).id().is_factory());
    EXPECT_EQ (sent[0].presets (0).name(), "Live");
    EXPECT_EQ (sent[0].create_from_hash(), 4004);
    EXPECT_TRUE (settleUntil ([&] { return saveDialog() == nullptr; })) << "saved at once, the dialog closes";
    EXPECT_FALSE (toasts.joinIntoString ("|").contains ("saved successfully")) << "not before the unit has stored it";
    // The success toast hangs on this report: saving closes the dialog at once, but the user is
    // told of success only when the unit lists the preset.
    unitStores (4004, { { "Live", "u-live", false } });
    EXPECT_TRUE (settleUntil ([&] { return toasts.contains ("Grid: Live Global EQ Preset saved successfully"); })) << toasts.joinIntoString ("|");
}

TEST_F (IOSettingsPresets, AtThirtyTwoUserPresetsANewNameCannotBeSaved)
{
    ASSERT_TRUE (bootAndOpen());
    std::vector<Stored> full;
    // All names are built before the first c_str() is taken. Stored keeps bare pointers, and a
    // push_back that moves the strings to new memory could leave earlier pointers dangling, so the
    // two loops must not be merged.
    std::vector<std::string> names;
    for (int i = 0; i < 32; ++i)
        names.push_back ("Mine " + std::to_string (i));
    for (int i = 0; i < 32; ++i)
        full.push_back ({ names[(size_t) i].c_str(), names[(size_t) i].c_str(), false });
    // The 32 presets go out in one message, with each name also serving as its ID.
    unitStores (4004, full);
    auto globalEQ = velmo::malvor::common::getMainStateController()->getSpecialPresetController()->getGlobalEQRepositoryModel();
    choice = "Save Current Parameters as...";
    window()->showSpecialPresetsMenu (globalEQ, velmo::mvc::SpecialPresetType::GlobalEQPreset);
    ASSERT_TRUE (settleUntil ([&] { return saveDialog() != nullptr && saveDialog()->isViewAttached(); }));
    auto dialog = saveDialog();
    auto editor = std::dynamic_pointer_cast<velmo::malvor::common::layout::MalvorNameTextEditor> (dialog->getView()->getComponent ("presetNameEditor"));
    auto save = std::dynamic_pointer_cast<velmo::layout::TextButton> (dialog->getView()->getComponent ("saveButton"));
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (save, nullptr);
    editor->setText ("Brand New", true);
    ASSERT_TRUE (settleUntil ([&] { return dialog->getPresetName() == "Brand New"; }));
    // "Brand New" would be the 33rd user preset, so the button is disabled and its tooltip tells
    // why.
    EXPECT_FALSE (save->isEnabled());
    EXPECT_EQ (save->getTooltip(), "Global EQ Presets limit reached: Select a Preset to overwrite it with the current parameter settings.");
    // "Mine 3" is already stored. Saving under it overwrites that preset and the number stays at
    // 32, so it is allowed at the limit.
    editor->setText ("Mine 3", true);
    ASSERT_TRUE (settleUntil ([&] { return dialog->getPresetName() == "Mine 3"; }));
    EXPECT_TRUE (save->isEnabled());
}

TEST_F (IOSettingsPresets, TheWindowsPlaces)
{
    ASSERT_TRUE (bootAndOpen());
    // Two rows are needed to measure the distance from one row to the next.
    unitStores (31000, { { "One", "f1", true }, { "Two", "f2", true } });
    pressPresets ("I/O Settings Presets");
    ASSERT_TRUE (windowShown());
    // A plain reference that owns nothing: it is valid only as long as the window stays open in
    // the program's tree.
    auto& shown = *presetsWindow();
    ASSERT_TRUE (settleUntil ([&] { return shown.getCells().size() == 2 && shown.getCells()[1].cell != nullptr; }));
    const auto mask = windowArea (shown, "modalMask");
    const auto box = windowArea (shown, "presetWindow");
    EXPECT_EQ (box.getWidth(), 624);
    EXPECT_EQ (box.getHeight(), 482);
    // One pixel of tolerance, as halving the sizes can round either way.
    EXPECT_NEAR (box.getCentreX(), mask.getCentreX(), 1);
    EXPECT_NEAR (box.getCentreY(), mask.getCentreY(), 1);
    // Turns a place relative to the presets window into one on screen, so the numbers below do not
    // depend on where the window is centred.
    const auto at = [&] (int x, int y, int w, int h) { return juce::Rectangle<int> (box.getX() + x, box.getY() + y, w, h); };
    EXPECT_EQ (windowArea (shown, "topHeaderBackground"), at (0, 0, 624, 53));
    EXPECT_EQ (windowArea (shown, "specialPresetsTreeView").getWidth(), 176);
    // 185 + 439 = 624, so the browser reaches the window's right edge; 57 + 421 = 478 leaves 4 px
    // below it.
    EXPECT_EQ (windowArea (shown, "specialPresetEntryBrowser"), at (185, 57, 439, 421));
    EXPECT_EQ (shown.getCells()[0].cell->getHeight(), 32);
    // The distance equals the row height of 32, so the rows follow each other without a gap.
    EXPECT_EQ (shown.getCells()[1].cell->getY() - shown.getCells()[0].cell->getY(), 32);

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    const auto pixel = [&] (int x, int y) { return picture.getPixelAt (box.getX() + x, box.getY() + y); };
    auto skin = program.getManager().getLayoutFactory()->getSkinManager().getSkin();
    EXPECT_EQ (pixel (300, 20), skin->getColourPalette().getColour ("N25")) << "the header";
    // The header is 53 px high from 0, so y = 52 is its last pixel row.
    EXPECT_EQ (pixel (300, 52), skin->getColourPalette().getColour ("N0")) << "the line below the header";
    EXPECT_EQ (pixel (177, 200), skin->getColourPalette().getColour ("N0")) << "the line beside the tree";
    // The picture is written only if the environment variable names a folder; a normal run leaves
    // no file.
    if (const auto dir = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {}); dir.isNotEmpty())
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("specialPresetWindow.png"));
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (picture, out);
    }
}

TEST_F (IOSettingsPresets, AGlobalEQRowsDefaultBadgeAndMenuButtonStandAtTheListsRightEnd)
{
    ASSERT_TRUE (bootAndOpen());
    // "Flat" is the default and sorts before "Warm", so the row measured below is the one with the
    // badge.
    unitStores (4004, { { "Flat", "f1", true, true }, { "Warm", "f2", true } });
    // The global EQ shown, its presets from the header's presets button.
    clickOn (*window(), "openGlobalEQButton");
    ASSERT_TRUE (settleUntil ([&] { return isShown (*window(), "globalEQContainer"); }));
    pressPresets ("Global EQ Presets");
    ASSERT_TRUE (windowShown());
    auto& shown = *presetsWindow();
    EXPECT_EQ (shown.getPresetKind(), "globalEQPreset");
    ASSERT_TRUE (settleUntil ([&] { return shown.getCells().size() == 2 && shown.getCells()[1].cell != nullptr; }));
    auto* flat = shown.getCells()[0].cell;
    ASSERT_EQ (shown.getCells()[0].entry->get ("name").toString(), "Flat");

    // The row leaves the scroll bar's 8 px; its badge and its menu button stand 106 and 36 px
    // from the list's right end (the badge, a text, moved further by the row's background
    // insets of 6 and 1). The menu button shows while the pointer is over the row.
    const auto list = windowArea (shown, "specialPresetEntryBrowser");
    // Every place is converted to the program window's coordinates, since badge, button, row and
    // list have different parents and could not be compared otherwise.
    const auto inWindow = [&] (juce::Component& c) { return program.getWindow()->getLocalArea (&c, c.getLocalBounds()); };
    const auto row = inWindow (*flat);
    EXPECT_EQ (row.getX(), list.getX());
    EXPECT_EQ (row.getWidth(), list.getWidth() - 8);
    auto* badge = flat->getLabel ("defaultLabelEntry");
    auto* more = flat->getButton ("moreButtonEntry");
    ASSERT_NE (badge, nullptr);
    ASSERT_NE (more, nullptr);
    EXPECT_TRUE (badge->isShowing());
    // The badge runs from 100 px to 40 px before the list's right end, which leaves 4 px to the
    // menu button that starts 36 px before it.
    EXPECT_EQ (inWindow (*badge), juce::Rectangle<int> (list.getRight() - 106 + 6, row.getY() + 8 + 1, 60, 17));
    // The hover has to come before the button's place is checked, as the button is hidden until
    // then.
    moveTo (row.getCentre());
    ASSERT_TRUE (settleUntil ([&] { return more->isShowing(); }));
    // From 36 to 12 px before the list's end, the button stops 4 px short of the row's right edge.
    // With 4 px above it and 24 px of height, it also leaves 4 px below in a row of 32.
    EXPECT_EQ (inWindow (*more), juce::Rectangle<int> (list.getRight() - 36, row.getY() + 4, 24, 24));
    EXPECT_TRUE (row.contains (inWindow (*more))) << "inside its row";
    // Its dots in the middle of its place.
    const auto button = more->createComponentSnapshot (more->getLocalBounds(), true, 1.0f);
    // Opaque and fairly bright pixels are taken as the dots. The snapshot has scale 1 and the
    // button is 24 px wide, so its middle is at x = 12.
    const auto dots = areaWhere (button, [] (juce::Colour c) { return c.getAlpha() > 128 && c.getBrightness() > 0.4f; });
    ASSERT_FALSE (dots.isEmpty());
    EXPECT_NEAR (dots.getCentreX(), 12, 2) << dots.toString();

    // The pointer leaves the row before the picture is taken, so the hover look is not in it.
    moveTo ({ 2, 2 });
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "specialPresetWindowGlobalEQ.png");
    // "DEFAULT" in grey in the middle of its place.
    const auto text = areaIn (picture, inWindow (*badge), [] (juce::Colour c) { return c.getBrightness() > 0.4f; });
    ASSERT_FALSE (text.isEmpty());
    EXPECT_NEAR (text.getCentreX(), inWindow (*badge).getCentreX(), 3) << text.toString();
}

TEST_F (IOSettingsPresets, SetAsDefaultAsksTheUnitForAGlobalEQPresetAndNeverForAnIOSettingsOne)
{
    ASSERT_TRUE (bootAndOpen());
    // Both kinds have a stored user preset with the ID asked for, so only the kind can explain the
    // different number of messages.
    unitStores (31000, { { "Stage", "io1", false } });
    unitStores (4004, { { "Live", "eq1", false } });
    struct Case
    {
        int modelId;
        const char* value;
        size_t messages;
    };
    for (const auto& c : { Case { 31000, "io1", 0 }, Case { 4004, "eq1", 1 } })
    {
        SCOPED_TRACE (c.modelId);
        const auto before = mark();
        // The record is reference counted. This Ptr and the var in the notification share it, so
        // it lives for as long as either needs it.
        velmo::malvor::common::specialPresets::SpecialPresetNotificationData::Ptr record (new velmo::malvor::common::specialPresets::SpecialPresetNotificationData());
        record->hash = c.modelId;
        record->value = c.value;
        // The notification is sent directly because the row menu of an I/O settings preset has no
        // such item. This checks that the handler behind the menu refuses that kind too.
        velmo::malvor::NotificationService::getInstance()->sendNotification (
            velmo::mvc::Notification().setName ("setAsDefaultSpecialPresetNotification").setData (juce::var (record.get())));
        std::vector<pb::ModelPresetMessage> sent;
        for (const auto& message : sentSince<pb::ModelPresetMessage> (before, MalvorMessageType::ModelPreset))
            if (message.presets_size() > 0)
                sent.push_back (message);
        // An ASSERT, as sent[0] is read below and must exist.
        ASSERT_EQ (sent.size(), c.messages);
        if (c.messages > 0)
        {
            EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
            EXPECT_TRUE (sent[0].presets (0).is_default());
            EXPECT_EQ (sent[0].presets (0).id().value(), c.value);
        }
    }
}

TEST_F (IOSettingsPresets, ARenameOfAPresetNoListHoldsOpensTheDialogWithNothingToRename)
{
    ASSERT_TRUE (bootAndOpen());
    // The model holds "eq1" while the record asks for "gone", so the model is known but the preset
    // is not.
    unitStores (4004, { { "Live", "eq1", false } });
    velmo::malvor::common::specialPresets::SpecialPresetNotificationData::Ptr record (new velmo::malvor::common::specialPresets::SpecialPresetNotificationData());
    record->hash = 4004;
    record->value = "gone";
    velmo::malvor::NotificationService::getInstance()->sendNotification (
        velmo::mvc::Notification().setName ("renameSpecialPresetNotification").setData (juce::var (record.get())));
    ASSERT_TRUE (settleUntil ([&] { return saveDialog() != nullptr && saveDialog()->isViewAttached(); }));
    auto dialog = saveDialog();
    EXPECT_EQ (dialog->getModelId(), 4004) << "the dialog is of the record's kind";
    auto editor = std::dynamic_pointer_cast<velmo::malvor::common::layout::MalvorNameTextEditor> (dialog->getView()->getComponent ("presetNameEditor"));
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (editor->getText().isEmpty());

    // Its rename changes no stored preset and sends nothing.
    const auto before = mark();
    editor->setText ("Other", true);
    ASSERT_TRUE (settleUntil ([&] { return dialog->getPresetName() == "Other"; }));
    dialog->performAction ("saveSpecialPreset", {});
    // Subscriptions use the same message type and may be sent in the meantime, so the check is
    // that no message carries a preset, not that there is no message.
    for (const auto& message : sentSince<pb::ModelPresetMessage> (before, MalvorMessageType::ModelPreset))
        EXPECT_EQ (message.presets_size(), 0);
    EXPECT_FALSE (toasts.joinIntoString ("|").contains ("renamed"));
}
