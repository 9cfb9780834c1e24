// The grid screen complete over a booted simulated unit: the bar above the grid with the
// preset's label and the scene buttons, the grid of four chains with a split pair, a capture
// and the selected amplifier, and the amplifier's panel under it; the grid preset window that a
// click on the preset's name opens (its folders' numbers on their pictures, its Downloads row,
// its pencil dimmed for a factory preset), and the bar's Save (an unsaved preset's opens that
// window to name and place it, Save grey until there is a name and a place). With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there ("gridScreenWithTopBar.png",
// "gridPresetWindow.png", "gridPresetWindowDownloads.png", "gridPresetWindowFactory.png",
// "gridPresetWindowEditing.png", "gridPresetWindowSaveEnabled.png").
#include "gui/root_view/FolderTreePictures.h"
#include "gui/root_view/GridSectionProgram.h"

#include "app/state/IGlobalSpinnerStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/grid/GridPresetWindowViewController.h"
#include "app/ui/grid/GridTopBarViewController.h"
#include "app/ui/grid/SceneSelectorViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/ui/shell/ToastViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Mask.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
constexpr velmo::IndexPath ampSlot { 1, 2 };
constexpr velmo::IndexPath captureSlot { 2, 0 };

struct GridTopBarProgram : GridSectionProgram
{
    /** Four chains: a split pair on the first, the amplifier on the second, a capture on the
        third and two blocks on the last; every chain with its splitter and mixer, as a unit
        sends them. */
    static ::BinaryPreset preset()
    {
        auto made = gridPresetMessage ([] (int row, int column) {
            if (row == (int) ampSlot.first && column == (int) ampSlot.second)
                return modelMessage (1010, 12, 8);
            if (row == (int) captureSlot.first && column == (int) captureSlot.second)
                return modelMessage (1003, 6, 8);
            if ((row == 0 && column < 2) || (row == 3 && (column == 1 || column == 4)))
                return modelMessage (row == 0 ? 1001 : 1002, 5, 8);
            return ::Model();
        });
        auto* points = made.mutable_chains (0)->mutable_split_control_points (0);
        points->set_split (2);
        points->set_mix (5);
        addSplittersAndMixers (made, 7);
        return made;
    }

    /** The unit holds its stock library, has eight footswitches in rows of four and reports slot
        0 of its setlist "Live" as the current preset. */
    bool bootToGrid()
    {
        return GridSectionProgram::bootToGrid (
            catalogueWithAmp(), preset(),
            [this] (SimulatedUnit& booted) {
                library.stock();
                library.teach (booted);
            },
            [this] {
                auto* main = getMainStateController()->getMainModel();
                main->getSubModel ("scenes")->set ("numFootswitches", 8);
                main->getSubModel ("scenes")->set ("numFootswitchesPerRow", 4);
                malvor_protobuf_v2::SetlistPositionMessage position;
                position.set_action (velmo::malvor::usb::MessageAction::UPDATE);
                position.set_folder_key ("/media/p4/Presets/Live");
                position.set_position (0);
                unit->send (UnitFrame::of (velmo::malvor::usb::MalvorMessageType::SetlistPosition, position));
            },
            [this] { return bar() != nullptr && labelText().endsWith (" Opener"); });
    }

    std::shared_ptr<GridTopBarViewController> bar() const
    {
        auto shown = screen();
        return shown != nullptr ? std::dynamic_pointer_cast<GridTopBarViewController> (shown->findChild ("gridTopBarViewController")) : nullptr;
    }

    template <typename T>
    static std::shared_ptr<T> component (velmo::mvc::ViewController& controller, const juce::String& name)
    {
        auto* tree = controller.isViewLoaded() ? controller.getView()->getTree() : nullptr;
        return tree != nullptr ? tree->getComponent<T> (name) : nullptr;
    }

    juce::String labelText() const
    {
        auto shown = bar();
        auto label = shown != nullptr ? component<velmo::layout::MultiTextLabel> (*shown, "presetLabel") : nullptr;
        return label != nullptr ? label->getText() : juce::String();
    }

    std::shared_ptr<GridPresetWindowViewController> presetWindow() const
    {
        auto shown = bar();
        return shown != nullptr ? GridPresetWindowViewController::findPresetWindow (*shown) : nullptr;
    }

    /** The text of the toast on screen; empty when none shows. */
    juce::String shownToast() const
    {
        auto root = program.getRoot();
        auto toasts = root != nullptr ? std::dynamic_pointer_cast<ToastViewController> (root->findChild ("toastViewController")) : nullptr;
        return toasts != nullptr && toasts->isToastVisible() && toasts->getCurrentToast() != nullptr ? toasts->getCurrentToast()->getMessage()
                                                                                                   : juce::String();
    }

    /** Steps until the condition holds, for at most that long from now. */
    bool within (double ms, const std::function<bool()>& condition) { return stepUntil (condition, clock.now - start + ms) >= 0.0; }

    /** The bar's Save, as its button's release runs it. */
    void pressSave()
    {
        velmo::mvc::ViewController::ActionArguments arguments;
        arguments.source = component<juce::Component> (*bar(), "savePresetButton").get();
        bar()->performAction ("savePreset", arguments);
    }

    /** Clicks the middle of the bar's component. */
    void clickOn (const char* name)
    {
        auto item = component<juce::Component> (*bar(), name);
        ASSERT_NE (item, nullptr) << name;
        clickAt (centreOf (*item));
    }

    SimulatedUnitLibrary library;
};
} // namespace

TEST_F (GridTopBarProgram, TheBarStandsAboveTheGridWithThePresetsLabelAndTheScenes)
{
    ASSERT_TRUE (bootToGrid()) << "label: " << labelText();
    // Slot 0 of the setlist: bank 1, its first letter (shifted by a row when a mode ends in the preset part).
    EXPECT_TRUE (labelText() == "1A Opener" || labelText() == "1E Opener") << labelText();
    grid()->setSelectedSlot (ampSlot);
    ASSERT_GE (stepUntil ([&] { return host() != nullptr && host()->getPanel() != nullptr && host()->getPanel()->isViewAttached(); }, 5000), 0.0);
    stepTo (clock.now - start + 300.0);
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridScreenWithTopBar.png");

    const auto barArea = inWindow (bar()->getView()->getRootNode().get());
    auto editor = std::dynamic_pointer_cast<GridEditorViewController> (screen()->findChild ("gridEditorViewController"));
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (barArea, juce::Rectangle<int> (272, 48, 784, 32));
    EXPECT_EQ (inWindow (editor->getGrid()), juce::Rectangle<int> (272, 88, 784, 376));
    EXPECT_EQ (inWindow (host()->getView()->getRootNode().get()), juce::Rectangle<int> (271, 479, 785, 247));
    EXPECT_EQ (host()->getPanel()->getIdentifier().toString(), "modelPanelViewController");

    // The bar's items in their order: 32 px buttons around the label's stretch, the scenes' 270 px.
    const std::pair<const char*, int> items[] { { "previousPresetButton", 32 }, { "nextPresetButton", 32 }, { "savePresetButton", 32 },
                                                { "sceneButtonGridMenu", 32 }, { "sceneButtons", 270 }, { "modeButton", 60 } };
    int lastX = -1;
    for (const auto& [name, width] : items)
    {
        SCOPED_TRACE (name);
        auto item = component<juce::Component> (*bar(), name);
        ASSERT_NE (item, nullptr);
        const auto area = inWindow (item.get());
        EXPECT_EQ (area.getWidth(), width);
        EXPECT_GT (area.getX(), lastX);
        EXPECT_TRUE (barArea.contains (area)) << area.toString() << " in " << barArea.toString();
        lastX = area.getX();
    }
    auto selector = std::dynamic_pointer_cast<SceneSelectorViewController> (bar()->findChild ("sceneSelectorViewController"));
    ASSERT_NE (selector, nullptr);
    const auto scenesArea = inWindow (component<juce::Component> (*bar(), "sceneButtons").get());
    for (const char* letter : { "A", "B", "C", "D", "E", "F", "G", "H" })
    {
        auto button = component<velmo::layout::TextButton> (*selector, juce::String ("sceneButton") + letter);
        ASSERT_NE (button, nullptr);
        EXPECT_TRUE (scenesArea.contains (inWindow (button.get()))) << letter;
        EXPECT_EQ (button->getButtonText(), letter);
        EXPECT_EQ (button->getToggleState(), juce::String (letter) == "A") << letter;
    }

    // Key pixels: the label's white text on its N30 field, the selected scene button filled.
    const auto labelArea = inWindow (component<juce::Component> (*bar(), "scenePresetSelectorView").get());
    EXPECT_FALSE (areaIn (picture, labelArea.reduced (4), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty())
        << "the preset's name is drawn";
    const auto field = picture.getPixelAt (labelArea.getRight() - 3, labelArea.getCentreY());
    EXPECT_GT (field.getBrightness(), 0.05f) << "the label's field is grey, not the bar's black";
    EXPECT_LT (field.getBrightness(), 0.3f);
    auto a = component<velmo::layout::TextButton> (*selector, "sceneButtonA");
    const auto aArea = inWindow (a.get());
    EXPECT_GT (picture.getPixelAt (aArea.getX() + 4, aArea.getCentreY()).getBrightness(), 0.9f) << "the selected scene is filled white";

    // The grid under the bar: the selected amplifier's slot and the capture's drawn in colour.
    for (const auto slot : { ampSlot, captureSlot })
    {
        const auto area = juce::Rectangle<int> (328 + 84 * (int) slot.second, 89 + 94 * (int) slot.first, 84, 86);
        EXPECT_FALSE (areaIn (picture, area.reduced (4), [] (juce::Colour c) { return c.getBrightness() > 0.2f; }).isEmpty())
            << slot.first << " " << slot.second;
    }
}

TEST_F (GridTopBarProgram, ThePresetsNameOpensThePresetWindowWithItsTreeAndRowsAndEscapeOrTheMaskClosesIt)
{
    ASSERT_TRUE (bootToGrid()) << "label: " << labelText();
    const auto undimmed = grab();
    clickOn ("presetLabel");
    ASSERT_TRUE (within (5000, [&] { return presetWindow() != nullptr && presetWindow()->isViewAttached(); }));
    stepTo (clock.now - start + 300.0);
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridPresetWindow.png");

    // The tree: recent, favourites and the presets' places, the current preset's folder chosen.
    auto window = presetWindow();
    auto tree = component<velmo::layout::TreeView> (*window, "presetsBrowser");
    ASSERT_NE (tree, nullptr);
    auto* root = tree->getTreeView().getRootItem();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getUniqueName(), "treeRoot");
    juce::StringArray places;
    for (int i = 0; i < root->getNumSubItems(); ++i)
    {
        places.add (root->getSubItem (i)->getUniqueName());
        for (int j = 0; j < root->getSubItem (i)->getNumSubItems(); ++j)
            places.add (root->getSubItem (i)->getUniqueName() + "/" + root->getSubItem (i)->getSubItem (j)->getUniqueName());
    }
    for (const char* place : { "recent", "favorites", "PRESETS/Factory Presets", "PRESETS/Live", "PRESETS/Downloads" })
        EXPECT_TRUE (places.contains (place)) << place << " in " << places.joinIntoString (", ");
    auto* chosen = tree->getTreeView().getSelectedItem (0);
    ASSERT_NE (chosen, nullptr);
    EXPECT_EQ (chosen->getItemIdentifierString(), "/treeRoot/PRESETS/Live");

    // The folders' numbers (Factory Presets 0, My Presets 1) differ in black on their grey
    // fill; Downloads shows its picture, its text as tall as the other rows'.
    const auto row = [&] (const char* path) { return treeRowIn (*program.getWindow(), tree->getTreeView(), path); };
    const auto factoryRow = row (GridPresetWindowViewController::factoryPath), mineRow = row ("/treeRoot/PRESETS/My Presets");
    const auto downloadsRow = row (GridPresetWindowViewController::downloadsPath), cloudRow = row ("/treeRoot/PRESETS/Cloud Presets");
    for (const auto& shown : { factoryRow, mineRow, downloadsRow, cloudRow })
        ASSERT_EQ (shown.getHeight(), 34) << shown.toString();
    EXPECT_GE (pixelsDifferingBy (picture, rowPictureIn (factoryRow), rowPictureIn (mineRow), 0x50), 6) << "the numbers 0 and 1 on their folders";
    EXPECT_FALSE (areaIn (picture, rowPictureIn (mineRow), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty()) << "a filled folder";
    EXPECT_FALSE (areaIn (picture, rowPictureIn (downloadsRow), [] (juce::Colour c) { return c.getGreen() > 0x60; }).isEmpty())
        << "the Downloads picture";
    const auto downloadsText = rowTextIn (picture, downloadsRow), cloudText = rowTextIn (picture, cloudRow);
    EXPECT_NEAR (downloadsText.getHeight(), cloudText.getHeight(), 1) << downloadsText.toString() << " vs " << cloudText.toString();
    EXPECT_GE (downloadsText.getHeight(), 9) << "the rows' 16.9 px text";

    // The header is 96 high across the window; the banked list sits at x 328, 542 wide, its
    // "BANK 1" header and slot rows 34 high, the first slot's name drawn bright.
    auto header = component<juce::Component> (*window, "topHeaderBackground");
    auto frame = component<juce::Component> (*window, "gridPresetWindowView");
    ASSERT_NE (header, nullptr);
    ASSERT_NE (frame, nullptr);
    EXPECT_EQ (header->getHeight(), 96);
    EXPECT_EQ (frame->getWidth(), 872);
    const auto editArea = inWindow (component<juce::Component> (*window, "editButton").get());
    ASSERT_NE (window->getPresetsList(), nullptr);
    auto list = component<juce::Component> (*window, "directoryEntryBrowser");
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getX(), 328);
    EXPECT_EQ (list->getWidth(), 542);
    auto* bankHeader = window->getPresetsList()->findCell ({ 0, -1 });
    auto* firstSlot = dynamic_cast<velmo::malvor::common::layout::DirectoryEntryCell*> (window->getPresetsList()->findCell ({ 0, 0 }));
    ASSERT_NE (bankHeader, nullptr);
    ASSERT_NE (firstSlot, nullptr);
    EXPECT_EQ (bankHeader->getHeight(), 34);
    EXPECT_EQ (firstSlot->getHeight(), 34);
    ASSERT_NE (firstSlot->getLabel ("PresetAddress"), nullptr);
    EXPECT_EQ (firstSlot->getLabel ("PresetAddress")->getText(), "1A");
    const auto listArea = inWindow (list.get());
    ASSERT_FALSE (listArea.isEmpty());
    const auto firstRow = inWindow (firstSlot);
    EXPECT_EQ (firstRow.getY(), listArea.getY() + 34);
    EXPECT_FALSE (areaIn (picture, firstRow, [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).isEmpty()) << "the row's name is drawn";
    EXPECT_FALSE (areaIn (picture, inWindow (header.get()), [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).isEmpty())
        << "the preset's name is drawn in the header";

    // The mask dims all but its opening over the bar's preset buttons, 438 wide on this unit.
    auto mask = component<velmo::layout::Mask> (*window, "modalMask");
    ASSERT_NE (mask, nullptr);
    const auto opening = mask->getMaskArea();
    EXPECT_EQ (opening.getWidth(), 438.0f);
    const auto previous = inWindow (component<juce::Component> (*bar(), "previousPresetButton").get());
    const auto menu = inWindow (component<juce::Component> (*bar(), "sceneButtonGridMenu").get());
    EXPECT_TRUE (opening.contains (previous.toFloat()) && opening.contains (menu.toFloat()))
        << opening.toString() << " over " << previous.toString() << " to " << menu.toString();
    EXPECT_TRUE (mask->getPath().contains (opening.getRight() + 4.0f, opening.getCentreY())) << "dimmed beside the opening";
    const auto name = inWindow (component<juce::Component> (*bar(), "scenePresetSelectorView").get());
    EXPECT_NEAR (picture.getPixelAt (name.getRight() - 4, name.getY() + 2).getBrightness(),
                 undimmed.getPixelAt (name.getRight() - 4, name.getY() + 2).getBrightness(), 0.01f)
        << "the bar's preset name is not dimmed";

    // Downloads: the unit's download in the library's 48-high preset row, as wide as the list
    // less its scroll bar, its name drawn bright.
    auto* downloads = tree->getTreeView().findItemFromIdentifierString (GridPresetWindowViewController::downloadsPath);
    ASSERT_NE (downloads, nullptr);
    downloads->setSelected (true, true);
    using velmo::malvor::common::layout::DirectoryCell;
    ASSERT_TRUE (within (3000, [&] { return dynamic_cast<DirectoryCell*> (window->getPresetsList()->findCell ({ 0, 0 })) != nullptr; }));
    stepTo (clock.now - start + 100.0);
    const auto downloadsPicture = grab();
    keepPicture (downloadsPicture, "gridPresetWindowDownloads.png");
    auto* shared = dynamic_cast<DirectoryCell*> (window->getPresetsList()->findCell ({ 0, 0 }));
    ASSERT_NE (shared, nullptr);
    EXPECT_EQ (shared->getHeight(), 48);
    EXPECT_EQ (shared->getWidth(), window->getPresetsList()->getWidth() - 14);
    auto sharedName = shared->getLayoutTree() != nullptr ? shared->getLayoutTree()->getComponent<juce::Label> ("nameLabel") : nullptr;
    ASSERT_NE (sharedName, nullptr);
    EXPECT_EQ (sharedName->getText(), "Shared");
    EXPECT_FALSE (areaIn (downloadsPicture, inWindow (sharedName.get()), [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).isEmpty())
        << "the download's name is drawn";
    auto sharedDate = shared->getLayoutTree()->getComponent<juce::Label> ("dateLabel");
    ASSERT_NE (sharedDate, nullptr);
    const auto dateArea = inWindow (sharedDate.get());
    EXPECT_EQ (sharedDate->getText(), "04 May 2026");
    // The row is narrower than the library's: the columns after the name move left with it,
    // so that the date's last digits are drawn, not covered by the row's right-hand buttons.
    EXPECT_FALSE (areaIn (downloadsPicture, dateArea.withTrimmedLeft (46).withWidth (24), [] (juce::Colour c) { return c.getBrightness() > 0.3f; }).isEmpty())
        << "the whole date is drawn at " << dateArea.toString();

    // Escape closes it; opened again, a click on the dimmed area around it closes it too.
    program.getWindow()->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (within (3000, [&] { return presetWindow() == nullptr; })) << "Escape";
    clickOn ("presetLabel");
    ASSERT_TRUE (within (5000, [&] { return presetWindow() != nullptr && presetWindow()->isViewAttached(); }));
    clickAt ({ 40, 720 });
    EXPECT_TRUE (within (3000, [&] { return presetWindow() == nullptr; })) << "a click on the mask";

    // A full library's toast takes the window away, so that its way to the library is in view.
    clickOn ("presetLabel");
    ASSERT_TRUE (within (5000, [&] { return presetWindow() != nullptr && presetWindow()->isViewAttached(); }));
    program.getManager().getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("createNewPresetNoSpaceNotification"));
    EXPECT_TRUE (within (3000, [&] { return presetWindow() == nullptr; })) << "the library-full toast";

    // A factory preset cannot be edited: the header's pencil, bright for "Opener", is dimmed.
    const auto brightest = [] (const juce::Image& shown, juce::Rectangle<int> area) {
        int level = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                level = juce::jmax (level, (int) shown.getPixelAt (x, y).getGreen());
        return level;
    };
    EXPECT_GT (brightest (picture, editArea), 0x80) << "an editable preset's pencil";
    malvor_protobuf_v2::SetlistPositionMessage factory;
    factory.set_action (velmo::malvor::usb::MessageAction::UPDATE);
    factory.set_folder_key ("/opt/brantel/Factory Library");
    factory.set_position (0);
    unit->send (UnitFrame::of (velmo::malvor::usb::MalvorMessageType::SetlistPosition, factory));
    ASSERT_TRUE (within (5000, [&] { return labelText().endsWith ("Factory 0"); })) << labelText();
    clickOn ("presetLabel");
    ASSERT_TRUE (within (5000, [&] { return presetWindow() != nullptr && presetWindow()->isViewAttached(); }));
    stepTo (clock.now - start + 300.0);
    const auto factoryPicture = grab();
    keepPicture (factoryPicture, "gridPresetWindowFactory.png");
    auto edit = component<juce::Component> (*presetWindow(), "editButton");
    ASSERT_NE (edit, nullptr);
    EXPECT_FALSE (edit->isEnabled());
    EXPECT_LT (brightest (factoryPicture, inWindow (edit.get())), 0x60) << "a disabled pencil is dimmed";
}

TEST_F (GridTopBarProgram, SaveSendsASavedPresetAndAnUnsavedOneOpensThePresetWindowToNameAndPlaceIt)
{
    ASSERT_TRUE (bootToGrid()) << "label: " << labelText();
    using velmo::malvor::usb::MalvorMessageType;
    const auto files = unit->framesOfType ((int) MalvorMessageType::File).size();
    pressSave();
    EXPECT_TRUE (within (3000, [&] { return unit->framesOfType ((int) MalvorMessageType::File).size() > files; }))
        << "the saved preset goes to the unit";

    // An empty slot needs a name and a place first: Save opens the grid preset window in
    // save-as mode, editing, and sends nothing yet.
    malvor_protobuf_v2::SetlistPositionMessage position;
    position.set_action (velmo::malvor::usb::MessageAction::UPDATE);
    position.set_folder_key ("/media/p4/Presets/Live");
    position.set_position (1);
    unit->send (UnitFrame::of (MalvorMessageType::SetlistPosition, position));
    ASSERT_TRUE (within (5000, [&] { return labelText().contains ("Unsaved"); })) << labelText();
    const auto before = unit->framesOfType ((int) MalvorMessageType::File).size();
    pressSave();
    ASSERT_TRUE (within (5000, [&] { return presetWindow() != nullptr && presetWindow()->isViewAttached(); }));
    auto window = presetWindow();
    EXPECT_EQ (window->getMode(), 1);
    EXPECT_TRUE (window->isEditMode());
    EXPECT_EQ (unit->framesOfType ((int) MalvorMessageType::File).size(), before) << "nothing is saved yet";

    // Editing with Guitar: the header 224 high, the instrument row at y 136 from x 302, Guitar
    // widened to 76 and the others 32, 16 apart.
    auto guitar = component<juce::Component> (*window, "guitarButton");
    ASSERT_NE (guitar, nullptr);
    clickAt (centreOf (*guitar));
    ASSERT_TRUE (within (3000, [&] { return guitar->getWidth() == 76; })) << guitar->getWidth();
    stepTo (clock.now - start + 300.0);
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridPresetWindowEditing.png");
    auto header = component<juce::Component> (*window, "topHeaderBackground");
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (header->getHeight(), 224);
    int x = 302;
    for (const auto& [name, width] : { std::pair { "guitarButton", 76 }, std::pair { "bassButton", 32 }, std::pair { "synthButton", 32 },
                                       std::pair { "vocalButton", 32 }, std::pair { "otherButton", 32 } })
    {
        auto button = component<juce::Component> (*window, name);
        ASSERT_NE (button, nullptr) << name;
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 136, width, 32)) << name;
        x += width + 16;
    }
    auto editor = component<juce::Component> (*window, "presetNameEditor");
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (editor->hasKeyboardFocus (true)) << "the name editor takes the keys";
    EXPECT_FALSE (areaIn (picture, inWindow (guitar.get()), [] (juce::Colour c) { return c.getBrightness() > 0.6f; }).isEmpty())
        << "the chosen instrument is drawn bright";

    // Its own empty slot chosen, a name typed and Return: the preset goes there, the window stays.
    // Save, disabled without a place: a grey box with a dimmed picture, not the blue of an enabled Save.
    auto save = component<juce::Component> (*window, "saveButton");
    ASSERT_NE (save, nullptr);
    EXPECT_FALSE (save->isEnabled()) << "no place yet";
    const auto saveArea = inWindow (save.get());
    const auto blue = [] (juce::Colour c) { return isColourNear (c, 0xff1a3af8, 8); };
    EXPECT_TRUE (areaIn (picture, saveArea, blue).isEmpty()) << "a disabled Save is not blue";
    const auto disabledFill = picture.getPixelAt (saveArea.getX() + 4, saveArea.getCentreY());
    EXPECT_TRUE (isGreyNear (disabledFill, 0x40)) << disabledFill.toString();
    auto* slot = window->getPresetsList() != nullptr ? window->getPresetsList()->findCell ({ 0, 1 }) : nullptr;
    ASSERT_NE (slot, nullptr);
    clickAt (centreOf (*slot));
    ASSERT_TRUE (within (3000, [&] { return velmo::IndexPath::fromVar (window->getAttachedModel()->get ("selectedSavePath")) == velmo::IndexPath { 0, 1 }; }));
    editor->grabKeyboardFocus();
    for (const char* key : { "N", "e", "w", " ", "L", "e", "a", "d" })
        program.getWindow()->getPeer()->handleKeyPress (juce::KeyPress ((int) key[0], {}, (juce::juce_wchar) key[0]));
    stepTo (clock.now - start + 100.0);
    ASSERT_TRUE (save->isEnabled()) << "a name and a place";
    const auto enabledPicture = grab();
    keepPicture (enabledPicture, "gridPresetWindowSaveEnabled.png");
    EXPECT_EQ (areaIn (enabledPicture, saveArea, blue), saveArea) << "an enabled Save is blue";
    program.getWindow()->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (within (3000, [&] { return unit->framesOfType ((int) MalvorMessageType::File).size() > before; })) << "Return saves";
    EXPECT_TRUE (within (3000, [&] { return ! window->isEditMode(); }));
    EXPECT_NE (presetWindow(), nullptr);
    program.getWindow()->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (within (3000, [&] { return presetWindow() == nullptr; })) << "Escape outside edit mode closes it";

    // Save as (ctrl+shift+S) opens it in save-as mode too, once the save's spinner has gone.
    auto* spinner = velmo::malvor::common::getMainStateController()->getGlobalSpinnerStateController();
    ASSERT_TRUE (within (5000, [&] { return ! spinner->isSpinnerShown(); }));
    const juce::KeyPress saveAs ('s', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
    program.getManager().getCommandManager().getKeyMappings()->keyPressed (saveAs, nullptr);
    ASSERT_TRUE (within (5000, [&] { return presetWindow() != nullptr && presetWindow()->isViewAttached(); }));
    EXPECT_EQ (presetWindow()->getMode(), 1);
}
