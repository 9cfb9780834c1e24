// The presets section over a booted unit with the stock library: the bank layout, the cells'
// drag source and drop targets, the drop zone, the context menus by folder kind, the overwrite,
// delete and replace windows, and the item actions as requests to the unit and models after.

#include "SectionFixture.h"
#include "DialogReading.h"

#include "app/ui/directory/DirectoryDragAndDropData.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/directory/PresetWindowViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DragAndDropTargetView.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/focus/FocusManager.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;
using Presets = velmo::malvor::common::DirectoryPresetsViewController;
using DragData = velmo::malvor::common::DirectoryDragAndDropData;

namespace
{
// Keys of the three setlists the tests work on, as setlist(), slots() and the clipboards take
// them. Tests write to the first two; the factory one serves as a source whose presets can be
// copied but are left out of deletes and uploads.
const juce::String mine ("/media/p4/Presets/My Presets"), live ("/media/p4/Presets/Live"), factoryKey ("/opt/brantel/Factory Library");
// The two values differ in the lowest bit alone. The first lays the setlist out as 32 banks of 4
// rows, the second as 64 banks of 2, so both give 128 rows.
constexpr int plainModes = 0x012, presetSceneModes = 0x013;
const juce::ModifierKeys none, alt (juce::ModifierKeys::altModifier), altShift (juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier);

// Opens the presets section over the fixture's unit and calls its methods directly, with no real
// mouse or popup menu. openAt() has to run first: entries(), drag() and menuFor() dereference the
// section it stores. Pointer position, modifier keys and the hovered cell are set as plain state
// before a call, and the results are read back from models, windows or the messages that reached
// the unit.
class PresetsSection : public SectionFixture, public DialogReading
{
protected:
    void TearDown() override
    {
        // The section goes before the fixture takes down what it is attached to.
        presets.reset();
        // The pointer source is static, so it would outlive the test. The auto-scroll test
        // installs one that holds a view of the section, and clearing it here releases that view
        // and keeps the next test from reading a stale position.
        Presets::setPointerSource ({});
        SectionFixture::TearDown();
    }

    /** The section over the sidebar item, as the directory opens it. */
    std::shared_ptr<Presets> openAt (const juce::String& treePath, int modes = plainModes)
    {
        // Modes and sidebar item are in the models before the section is fetched, so a new section
        // starts with them. A second call within a test changes folder the same way, through the
        // selected item.
        main->getMainModel()->set<int> ("availableModes", modes);
        browser()->set ("selectedPresetItem", treePath);
        auto root = manager.getRootViewController();
        presets = std::dynamic_pointer_cast<Presets> (root->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryPresetsViewController.xml").attachedToRoot().asModal()));
        // Lets pending updates run, so the caller reads the layout of the new folder and not that
        // of the previous one.
        flush();
        return presets;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel() const { return main->getMainModel()->getSubModel ("directory"); }
    velmo::layout::NavigationList& entries() { return *presets->getList(); }
    // Returns a reference to the live clipboard, so a test sees what the section does to it, such
    // as emptying it after a swap.
    Clipboards::Clipboard& clipboard (int role) { return directory().getClipboardsState().getClipboard (*directory().getPresetsInfoProvider(), role); }
    // The index is the position in the setlist, 0 to 255, empty slots included. It is not checked,
    // and it does not change with the sort mode as an index path does.
    std::shared_ptr<velmo::mvc::ModelNode> slot (const juce::String& key, int index) { return setlist (key)->getItemUnchecked (index); }

    // Writes the path that a cell stores when a drag enters it and that getDragAction() reads, so
    // a drop can be judged without a cell or a mouse. { -1, -1 } stands for no cell.
    void hover (const velmo::IndexPath& path) { directoryModel()->set ("draggedPresetIndexPath", path.toVar()); }

    /** A single or multi drag of the item from the section's folder. */
    juce::var drag (std::shared_ptr<velmo::mvc::ModelNode> item, bool multi = false, const juce::String& text = {})
    {
        // The source folder is the open one even when the item comes from elsewhere. A factory or
        // downloaded preset dragged this way must therefore be recognised by the item itself. An
        // empty text falls back to the item's name.
        return DragData::create (item, text.isNotEmpty() ? text : item->get ("name").toString(), multi, presets->getCurrentFolder());
    }

    std::shared_ptr<velmo::malvor::common::MalvorDialogViewController> window (const char* name)
    {
        // Flushing first lets a window that was just asked for, or just closed, reach its final
        // state. A missing child gives null, which the tests use to prove that a window has
        // closed. Fetch the window again after each step that may rebuild it.
        flush();
        auto found = manager.getRootViewController()->findChild (juce::Identifier (name));
        return std::dynamic_pointer_cast<velmo::malvor::common::MalvorDialogViewController> (found);
    }

    /** The menu's entries as "Text" or "(Text)" when greyed out, separators as "|". */
    juce::String menuFor (const Items& targets, int cellIndex = 0)
    {
        juce::PopupMenu menu;
        // Fills the menu without showing it, from the same folder and sort mode the section itself
        // is using at that moment.
        presets->fillContextMenu (menu, cellIndex, targets, presets->getCurrentFolder(), browser(), presets->getSortMode());
        return describeMenu (menu);
    }

    std::shared_ptr<Presets> presets;
};
} // namespace

TEST_F (PresetsSection, BanksOfFootswitchSlotsHalvedByThePresetGigModes)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/My Presets"), nullptr);
    EXPECT_EQ (presets->getSortMode(), "Banks");
    EXPECT_EQ (presets->getNumSections (entries()), 32u);
    EXPECT_EQ (presets->getNumRows (entries(), 0), 4u);
    EXPECT_EQ (presets->getCellModels().size(), 256u) << "every slot of the setlist is a cell in the bank view";
    EXPECT_EQ (presets->findNextSavedItem (slot (mine, 0)), slot (mine, 5)) << "the edit window's next preset skips empty slots";
    // "Clean" in slot 5 is the last saved preset, and the search ends with null there instead of
    // wrapping round to slot 0.
    EXPECT_EQ (presets->findNextSavedItem (slot (mine, 5)), nullptr);

    auto header = presets->getSectionHeader (entries(), 0);
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (header->getCellWidth(), 768);
    EXPECT_EQ (header->getCellHeight(), 34);
    auto* headerCell = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (header.get());
    ASSERT_NE (headerCell, nullptr);
    // Sections count from 0 and titles from 1: section 0 is "BANK 1" and section 63, further down,
    // "BANK 64".
    EXPECT_EQ (headerCell->getLayoutTree()->getComponent<velmo::layout::TextLabel> ("header")->getText(), "BANK 1");
    EXPECT_FALSE (headerCell->getLayoutTree()->getComponent<juce::Component> ("line")->isVisible()) << "no line above the first bank";
    EXPECT_EQ (headerCell->stateColours[1].fill, velmo::malvor::common::layout::paletteColour (4));
    auto row = presets->getCell (entries(), { 1, 1 });
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getCellWidth(), 732);
    EXPECT_EQ (row->getCellHeight(), 48);

    // The centre bank: section 9 with two banks per bank button.
    struct Case
    {
        int modes, perButton, centre, bank;
    };
    // Whole-number division throughout: 9 / 2 gives bank 4. With the scene modes a bank holds half
    // as many rows, so section 9 lies at 9 / 4, which is 2. Zero banks per button must yield 0 and
    // not a division by zero.
    for (const auto& c : { Case { plainModes, 2, 9, 4 }, Case { presetSceneModes, 2, 9, 2 }, Case { plainModes, 0, 9, 0 } })
    {
        SCOPED_TRACE (juce::String (c.modes) + " / " + juce::String (c.perButton));
        main->getMainModel()->set<int> ("availableModes", c.modes);
        main->getMainModel()->getSubModel ("gridDevice")->set<int> ("numPresetBanksPerBankButton", c.perButton);
        // 17 matches none of the expected results, so a call that wrote nothing would fail, also
        // in the case that expects 0.
        browser()->set<int> ("selectedBank", 17);
        presets->visibleRangeChanged (entries(), { c.centre - 1, 0 }, { c.centre, 0 }, { c.centre + 1, 0 });
        EXPECT_EQ (browser()->get<int> ("selectedBank"), c.bank);
    }

    // A gig-view mode of presets with scenes: 64 banks of 2.
    main->getMainModel()->set<int> ("availableModes", presetSceneModes);
    // The mode change reaches the list through the model, so the new bank count can be read after
    // the flush.
    flush();
    EXPECT_EQ (presets->getNumSections (entries()), 64u);
    EXPECT_EQ (presets->getNumRows (entries(), 0), 2u);
    auto last = presets->getSectionHeader (entries(), 63);
    EXPECT_EQ (dynamic_cast<velmo::malvor::common::layout::DirectoryCell&> (*last).getLayoutTree()->getComponent<velmo::layout::TextLabel> ("header")->getText(),
               "BANK 64");

    // Sorted by name: one flat list of the saved presets, full-width rows.
    directoryModel()->set ("sortModePresets", "Name");
    // Sorting drops the empty slots, which leaves "Clean" and "Crunch". Index paths now mean rows
    // of the sorted list: { 0, 0 } is "Clean" from slot 5 and no longer slot 0.
    flush();
    EXPECT_EQ (presets->getNumSections (entries()), 1u);
    EXPECT_EQ (presets->getNumRows (entries(), 0), 2u);
    EXPECT_EQ (presets->getSectionHeader (entries(), 0), nullptr);
    EXPECT_EQ (presets->getCell (entries(), { 0, 0 })->getCellWidth(), 780);
}

TEST_F (PresetsSection, TheDragImageSaysWhatADropWouldDo)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/My Presets"), nullptr);
    auto crunch = slot (mine, 0), downloaded = folder ("presets", "cloud-0-1")->getItems().front();
    auto factory = setlist (factoryKey)->getItemUnchecked (1);
    // A path is bank and row, with 4 rows to a bank: { 1, 1 } is 1 * 4 + 1 = 5, and { 0, 2 } is 0
    // * 4 + 2 = 2. With the scene modes the same paths would name other slots.
    const velmo::IndexPath savedSlot { 1, 1 }, emptySlot { 0, 2 }; // slot 5 holds "Clean", slot 2 is empty

    struct Case
    {
        const char* what;
        std::shared_ptr<velmo::mvc::ModelNode> source;
        velmo::IndexPath over;
        juce::ModifierKeys keys;
        bool multi;
        const char* word;
        int colour;
        bool hint;
    };
    // Colour 23 goes with each word that overwrites and 26 with the rest. The hint shows for a
    // plain Move, where Alt would turn it into a copy. A multi drag ignores the cell beneath it:
    // the last case hovers a saved slot with Alt and still says Copy, without overwriting.
    const Case cases[] = {
        { "over a saved slot", crunch, savedSlot, none, false, "Swap", 26, false },
        { "with Alt", crunch, savedSlot, alt, false, "Swap/Copy and Overwrite", 23, false },
        { "with Alt and Shift", crunch, savedSlot, altShift, false, "Move and Overwrite", 23, false },
        { "a factory preset", factory, savedSlot, none, false, "Copy and Overwrite", 23, false },
        { "a downloaded preset", downloaded, savedSlot, none, false, "Overwrite", 23, false },
        { "a downloaded preset, empty slot", downloaded, emptySlot, none, false, "Download", 26, false },
        { "an empty slot", crunch, emptySlot, none, false, "Move", 26, true },
        { "an empty slot with Alt", crunch, emptySlot, alt, false, "Copy", 26, false },
        { "several presets", crunch, { -1, -1 }, none, true, "Move", 26, true },
        { "several presets with Alt", crunch, savedSlot, alt, true, "Copy", 26, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Keys and hovered cell must both be set before getDragAction() is asked, since the
        // payload carries neither.
        modifiers = c.keys;
        hover (c.over);
        // The empty text of a single drag makes drag() use the preset's own name, while a multi
        // drag brings its count as text.
        const auto description = drag (c.source, c.multi, c.multi ? "3 Presets" : "");
        const auto action = presets->getDragAction (*DragData::fromVar (description));
        EXPECT_TRUE (action.drawn);
        EXPECT_EQ (action.word, c.word);
        EXPECT_EQ (action.colour, c.colour);
        EXPECT_EQ (action.optionHint, c.hint);
    }

    // The image: 700 x 64, half-black rounded fill, an overwrite word in red on the right.
    modifiers = alt;
    hover (savedSlot);
    const auto image = presets->createDragImage (drag (crunch));
    EXPECT_EQ (image.getWidth(), 700);
    EXPECT_EQ (image.getHeight(), 64);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the rounded corner";
    // Half black is an alpha of about 128 out of 255, with 2 to spare for rounding. The point lies
    // near the top edge, clear of the text.
    EXPECT_NEAR (image.getPixelAt (350, 4).getAlpha(), 128, 2);
    // Looks for one red pixel in the right part of the middle band instead of at a fixed spot,
    // because glyph shapes differ between systems. The limit on green keeps white text from
    // counting, as white is high in red too.
    bool red = false;
    for (int x = 400; x < 684 && ! red; ++x)
        for (int y = 20; y < 44 && ! red; ++y)
            red = image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getGreen() < 90;
    EXPECT_TRUE (red);
    EXPECT_TRUE (presets->createDragImage (juce::var (7)).isValid()) << "another payload: a blank image";

    // In a sorted list a single drag shows the name only.
    modifiers = none;
    directoryModel()->set ("sortModePresets", "Name");
    flush();
    // Row 0 of the sorted list is "Clean", so a saved preset does lie under the pointer and still
    // no action is drawn.
    hover ({ 0, 0 });
    EXPECT_FALSE (presets->getDragAction (*DragData::fromVar (drag (crunch))).drawn);
}

TEST_F (PresetsSection, DropTargetsTheirLabelsAndTheAutoScroll)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/My Presets"), nullptr);
    auto target = std::dynamic_pointer_cast<velmo::malvor::common::layout::DragAndDropTargetView> (presets->getComponent ("presetsDragTarget"));
    ASSERT_NE (target, nullptr);
    // Looks the label up in the current section at each call, so it reads the present text and
    // also works after the folder has changed.
    const auto label = [this] { return presets->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("dragAndDropLabel")->getText(); };
    // One item with the multi flag. The 3 occurs in the text alone, so the "3 items" in the labels
    // below has to be taken from there.
    const auto several = drag (slot (mine, 0), true, "3 Presets");
    EXPECT_TRUE (target->isInterestedCallback (*target, several));
    modifiers = none;
    target->itemDragEnterCallback (*target, several);
    EXPECT_EQ (label(), "Drop to move 3 items");
    modifiers = alt;
    target->itemDragEnterCallback (*target, several);
    EXPECT_EQ (label(), "Drop to paste 3 items");
    // Leaving restores the resting text even though Alt is still held.
    target->itemDragExitCallback (*target, several);
    EXPECT_EQ (label(), "Drag here");

    // The cells: a user folder takes a single drag of another preset, never a multi drag or
    // the preset itself.
    auto* cell = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (presets->getCell (entries(), { 1, 1 }).release());
    // The callbacks and the mouse event take the raw pointer, and this owner keeps the cell alive
    // for them until the folder is changed.
    std::unique_ptr<velmo::malvor::common::layout::DirectoryCell> owned (cell);
    ASSERT_NE (cell, nullptr);
    EXPECT_TRUE (cell->isInterestedInDrag (*cell, drag (slot (mine, 0))));
    EXPECT_FALSE (cell->isInterestedInDrag (*cell, drag (slot (mine, 5))));
    EXPECT_FALSE (cell->isInterestedInDrag (*cell, several));
    modifiers = alt;
    // The cell takes its overwrite colour from the keys held on entry: slot 0 dropped on slot 5
    // without Alt would be a swap, with Alt it overwrites.
    cell->onItemDragEnter (*cell, drag (slot (mine, 0)));
    EXPECT_EQ (cell->stateColours[1].fill, velmo::malvor::common::layout::paletteColour (40)) << "the drop would overwrite";
    // Entering publishes the cell's path, from which the drag image picks its word. Leaving has to
    // put { -1, -1 } back, or the image would go on describing a drop on this cell.
    EXPECT_EQ (SectionBase::readIndexPath (*directoryModel(), "draggedPresetIndexPath"), (velmo::IndexPath { 1, 1 }));
    cell->onItemDragExit (*cell, drag (slot (mine, 0)));
    EXPECT_EQ (cell->stateColours[1].fill, velmo::malvor::common::layout::paletteColour (4));
    EXPECT_EQ (SectionBase::readIndexPath (*directoryModel(), "draggedPresetIndexPath"), (velmo::IndexPath { -1, -1 }));
    EXPECT_TRUE (cell->canDrag (*cell)) << "a saved slot";
    auto empty = presets->getCell (entries(), { 0, 2 });
    auto& emptyCell = dynamic_cast<velmo::malvor::common::layout::DirectoryCell&> (*empty);
    EXPECT_FALSE (emptyCell.canDrag (emptyCell)) << "an empty slot";
    main->getMainModel()->set<bool> ("dragAndDropActive", true);
    EXPECT_TRUE (emptyCell.canDrag (emptyCell)) << "while another drag runs";
    main->getMainModel()->set<bool> ("dragAndDropActive", false);

    // 10 px into the top zone, 10 px above its bottom edge: 12 px up per drag event.
    auto up = presets->getComponent ("scrollUpView");
    // Scrolled down first, as a list at the top has no room to move up. The start is read back in
    // case the list did not settle at exactly 400.
    entries().setViewPosition ({ 0, 400 });
    const auto start = entries().getViewPosition().y;
    // Evaluated when the section asks for the pointer, in screen coordinates: 20 px from the left
    // edge of the zone and 10 px above its bottom.
    Presets::setPointerSource ([up] { return up->getScreenBounds().toFloat().getBottomLeft().translated (20.0f, -10.0f); });
    // The event's own positions are empty, so the 12 px step can come from the pointer source
    // alone.
    presets->autoScrollWhileDragging ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, cell, cell, {}, {}, {}, 0, false });
    EXPECT_EQ (entries().getViewPosition().y, start - 12);

    // The cloud folder's zone uploads.
    owned.reset();
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Cloud Presets"), nullptr);
    // The zone found at the start is used again, while the label is read from the section openAt()
    // returned, so both have to belong to one view. Alt is still held and makes no difference to
    // an upload.
    target->itemDragEnterCallback (*target, several);
    EXPECT_EQ (label(), "Drop to upload");
}

TEST_F (PresetsSection, MenusFollowTheFolderKind)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Factory Presets"), nullptr);
    EXPECT_EQ (menuFor ({ slot (factoryKey, 0) }), "Open on Grid | Favorites | Copy");

    ASSERT_NE (openAt ("/treeRoot/PRESETS/Downloads"), nullptr);
    auto downloaded = folder ("presets", "cloud-0-1")->getItems().front();
    EXPECT_EQ (menuFor ({ downloaded }), "Preview Save to Setlist Open on Grid | Delete");

    // A bare preset model with two flags is enough for the cloud menu; it sits in no folder.
    auto cloudItem = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
    cloudItem->set ("isCloud", true);
    cloudItem->set ("isSaved", true);
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Cloud Presets"), nullptr);
    EXPECT_EQ (menuFor ({ cloudItem }), "Download | Delete");

    // A user setlist: an empty slot offers a new preset; Swap only for a copied preset in banks.
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Live"), nullptr);
    // Nothing has been copied yet, so Paste is greyed out even on an empty slot.
    EXPECT_EQ (menuFor ({ slot (live, 1) }, 1), "Create New Preset | (Favorites) (Edit details) | (Upload to Cloud) | (Copy) (Cut) (Paste) | (Delete)");
    ASSERT_TRUE (clipboard (0).copyItems ({ slot (live, 0) }, live));
    // With slot 0 on the clipboard, Paste becomes available and Swap is added for another saved
    // slot. Asking for slot 0 itself, below, drops Swap again but keeps Paste.
    EXPECT_EQ (menuFor ({ slot (live, 255) }, 255),
               "Open on Grid | Favorites Edit details | (Upload to Cloud) | Copy Cut Paste Swap | Delete");
    EXPECT_EQ (menuFor ({ slot (live, 0) }, 0), "Open on Grid | Favorites Edit details | (Upload to Cloud) | Copy Cut Paste | Delete")
        << "no swap with itself";
}

TEST_F (PresetsSection, OverwriteDeleteAndReplaceWindows)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Live"), nullptr);
    auto opener = slot (live, 0), closer = slot (live, 255);

    // A copy over a saved preset: the question, Swap offered.
    presets->showOverwritePresetsModal (clipboard (0), opener, closer, 1);
    // The overwrite windows go by this name as well, so the view file has to be checked to know
    // which window was found. The message names the preset to be lost, not the one being copied.
    auto overwrite = window ("deletePresetsView");
    ASSERT_NE (overwrite, nullptr);
    EXPECT_EQ (overwrite->getViewFile(), "directoryOverwriteWindow.xml");
    EXPECT_EQ (text (*overwrite, "titleLabel1"), "Overwrite Preset");
    EXPECT_EQ (text (*overwrite, "titleLabel2"), "ARE YOU SURE?");
    EXPECT_EQ (text (*overwrite, "messageLabel"), "You will overwrite selected preset 'Closer'.");
    EXPECT_EQ (text (*overwrite, "overwriteButton"), "Copy and Overwrite");
    EXPECT_TRUE (shown (*overwrite, "swapButton"));

    // A move, or a factory source: no swap.
    presets->showOverwritePresetsModal (clipboard (0), opener, closer, 2);
    // The last argument picks the wording: 1 copies, 2 moves. The window is fetched anew, since
    // the second request may have replaced the one held above.
    EXPECT_EQ (text (*window ("deletePresetsView"), "overwriteButton"), "Move and Overwrite");
    EXPECT_FALSE (shown (*window ("deletePresetsView"), "swapButton"));
    presets->showOverwritePresetsModal (clipboard (0), slot (factoryKey, 0), closer, 1);
    EXPECT_FALSE (shown (*window ("deletePresetsView"), "swapButton"));

    // The replace question shares the name but not the layout: it is made anew.
    velmo::malvor::common::DirectoryModals::Presets::showReplacePresetModal (*presets, { opener, closer, opener }, {}, {}, {}, {});
    auto replace = window ("deletePresetsView");
    ASSERT_NE (replace, nullptr);
    EXPECT_EQ (replace->getViewFile(), "directoryOverwriteAlert.xml");
    EXPECT_EQ (text (*replace, "titleLabel2"), "Are you sure you want to overwrite 3 presets?");
    // This layout has no swap button at all, so the test asks whether it exists and not whether it
    // is shown.
    EXPECT_FALSE (replace->getView()->getTree()->hasComponent ("swapButton"));
    click (*replace, "cancelButton");
    EXPECT_EQ (window ("deletePresetsView"), nullptr);
    presets->showOverwritePresetsModal (clipboard (0), opener, closer, 1);
    EXPECT_EQ (window ("deletePresetsView")->getViewFile(), "directoryOverwriteWindow.xml") << "and back";
    click (*window ("deletePresetsView"), "cancelButton");

    // Deleting: factory presets and empty slots are left out; the message fits its text.
    std::vector<velmo::malvor::common::DirectoryUtils::FolderModelPair> pairs;
    // Five pairs, of which the empty slot 3 and the factory preset fall away, leaving the 3 named
    // in the message. The order matters, because pairs[2] and pairs[3] below pick out exactly
    // those two.
    for (auto item : { opener, closer, slot (live, 3), slot (factoryKey, 0), slot (mine, 0) })
        pairs.push_back ({ setlist (live), item });
    // With nothing left to delete, no window is made and the caller gets null.
    EXPECT_EQ (velmo::malvor::common::DirectoryModals::Presets::showDeletePresetsModal (*presets, selection(), { pairs[2], pairs[3] }), nullptr);
    auto deleting = velmo::malvor::common::DirectoryModals::Presets::showDeletePresetsModal (*presets, selection(), pairs);
    ASSERT_NE (deleting, nullptr);
    flush();
    EXPECT_EQ (text (*deleting, "titleLabel"), "Deleting Presets");
    EXPECT_EQ (text (*deleting, "message"), "Are you sure you want to delete 3 Presets?\n\nThis action is permanent.");
    EXPECT_EQ (text (*deleting, "deleteButton"), "Delete");
    EXPECT_FALSE (shown (*deleting, "removeButton"));
    auto runs = deleting->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("message");
    EXPECT_EQ (runs->getTextItem (1).fontStyle, 3);
    // Item 3 of the bounds is the height. The label takes its text height rounded up plus 16, and
    // the window, 260 high for a label of 120, changes by the same amount: a label of 100 would
    // make it 240.
    const auto labelHeight = deleting->getView()->getNodeBounds ("message").items[3].number;
    EXPECT_NEAR (labelHeight, std::ceil (runs->getTextHeight()) + 16.0, 0.5);
    EXPECT_NEAR (deleting->getView()->getNodeBounds ("directoryDeleteFolderView").items[3].number, 260.0 + labelHeight - 120.0, 0.5);
    click (*deleting, "cancelButton");

    // The suggested setlist name follows the last one.
    EXPECT_EQ (velmo::malvor::common::DirectoryModals::Presets::getNewSetlistName(), "Live 1");
    setlist (mine)->set ("folderName", "Gig 1");
    setlist (live)->set ("folderName", "Gig 2");
    EXPECT_EQ (velmo::malvor::common::DirectoryModals::Presets::getNewSetlistName(), "Gig 3");
}

TEST_F (PresetsSection, ItemActionsOverTheSimulatedUnit)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/My Presets"), nullptr);

    // A double click on a saved slot loads it and stays in the library.
    main->getMainModel()->set<int> ("selectedSection", 0);
    auto* cell = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (presets->getCell (entries(), { 1, 1 }).release());
    std::unique_ptr<velmo::malvor::common::layout::DirectoryCell> owned (cell);
    // The count is taken before the click. Taken afterwards it could already include the message,
    // and the wait for one more would fail.
    auto loads = mark (Type::SetlistPosition);
    cell->onDoubleClick (*cell, { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, cell, cell, {}, {}, {}, 2, false });
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, loads + 1));
    EXPECT_EQ (main->getMainModel()->get<int> ("selectedSection"), 0);

    // Paste into one selected empty slot: straight into it.
    ASSERT_TRUE (clipboard (0).copyItems ({ slot (factoryKey, 1) }, factoryKey));
    // The flag tells whether the slot is empty: true here, false for the saved slots selected
    // later.
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, 2 }, true), nullptr);
    auto files = mark (Type::File);
    presets->pasteItems();
    // The slot changes once the unit has dealt with the request, so the test waits for the model
    // instead of reading it straight after the call.
    ASSERT_TRUE (until ([&] { return slots (mine, { 2 }) == "Factory 1"; }));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::COPY);

    // Alt-paste onto one saved slot swaps.
    flush();
    ASSERT_TRUE (clipboard (0).copyItems ({ slot (mine, 0) }, mine));
    // Slot 2 is still selected from the first paste. Alt swaps onto one saved slot, so the
    // selection has to be just that.
    selection()->clearListItems (nullptr);
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 1, 1 }, false), nullptr);
    modifiers = alt;
    files = mark (Type::File);
    presets->pasteItems();
    ASSERT_TRUE (until ([&] { return slots (mine, { 0, 5 }) == "Clean,Crunch"; }));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::SWAP);
    // The swap uses up the copy, so the next paste needs a fresh one.
    EXPECT_EQ (clipboard (0).getNumCopiedItems(), 0);

    // Without Alt: the overwrite question, whose button pastes over the slot.
    flush();
    modifiers = none;
    // Builds on the steps above: slot 2 holds the pasted "Factory 1", and slot 5, still selected,
    // holds "Crunch" since the swap.
    ASSERT_TRUE (clipboard (0).copyItems ({ slot (mine, 2) }, mine));
    presets->pasteItems();
    auto question = window ("deletePresetsView");
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (text (*question, "messageLabel"), "You will overwrite selected preset 'Crunch'.");
    click (*question, "overwriteButton");
    ASSERT_TRUE (until ([&] { return slots (mine, { 5 }) == "Factory 1"; }));

    // Delete the selection: the removal, and the selection emptied.
    flush();
    // Slot 5 now holds a copy of a factory preset. The copy lives in a user setlist and can be
    // deleted, unlike the original. A single preset gets the singular title.
    presets->deleteSelectedItems();
    auto deleting = window ("deletePresetView");
    ASSERT_NE (deleting, nullptr);
    EXPECT_EQ (text (*deleting, "titleLabel"), "Deleting Preset");
    click (*deleting, "deleteButton");
    ASSERT_TRUE (until ([&] { return slots (mine, { 5 }) == "-"; }));
    EXPECT_EQ (selection()->getNumItems(), 0);
}

TEST_F (PresetsSection, MendedPasteDropAndWindowRules)
{
    // Ctrl-V in the cloud folder uploads the copies that are not factory presets.
    ASSERT_NE (openAt ("/treeRoot/PRESETS/Cloud Presets"), nullptr);
    // One copy of each kind, so the single request below must carry "Crunch" and leave the factory
    // preset out.
    ASSERT_TRUE (clipboard (0).copyItems ({ slot (factoryKey, 0), slot (mine, 0) }, mine));
    auto uploads = mark (Type::CloudProduct);
    presets->pasteItems();
    ASSERT_TRUE (unitReceived (Type::CloudProduct, uploads + 1));
    const auto requests = sent<pb::CloudProductMessage> (Type::CloudProduct, uploads);
    ASSERT_EQ (requests.size(), 1u);
    // Searches the whole message as text, so a factory name would be found in whichever field it
    // stood.
    EXPECT_EQ (juce::String (requests[0].DebugString()).contains ("Factory"), false);
    EXPECT_TRUE (juce::String (requests[0].DebugString()).contains ("Crunch"));

    // A downloaded preset dropped on a saved slot asks first.
    ASSERT_NE (openAt ("/treeRoot/PRESETS/My Presets"), nullptr);
    auto downloaded = folder ("presets", "cloud-0-1")->getItems().front();
    const auto files = mark (Type::File);
    presets->dropOntoPresetCell ({ 0, slot (mine, 5) }, drag (downloaded));
    auto question = window ("deletePresetsView");
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (text (*question, "messageLabel"), "You will overwrite selected preset 'Clean'.");
    EXPECT_FALSE (shown (*question, "swapButton"));
    // An unchanged count shows that nothing is sent to the unit before the question is answered.
    EXPECT_EQ (mark (Type::File), files);
    click (*question, "cancelButton");

    // The edit window's focus goes to the cell at the item's place in the list: "Clean" (slot 5)
    // is the first row when sorted by name.
    directoryModel()->set ("sortModePresets", "Name");
    flush();
    selection()->clearListItems (nullptr);
    selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, 0 }, false), nullptr);
    ASSERT_EQ (presets->getSelectedCellModels().front(), slot (mine, 5));
    // Needed for the next check: two null pointers would compare equal and hide a missing cell.
    ASSERT_NE (presets->getCellAt (0), nullptr);
    EXPECT_EQ (presets->findCellOfItem (slot (mine, 5)), presets->getCellAt (0));
    EXPECT_EQ (presets->findCellOfItem (slot (mine, 3)), nullptr) << "an empty slot has no row in a sorted list";

    // "Move to setlist" places the selection through the slot window.
    presets->moveSelectedToFolder();
    flush();
    auto placing = velmo::malvor::common::PresetWindowViewController::fromChild (
        manager.getRootViewController()->findChild (juce::Identifier ("presetSlotSelectionWindow")));
    ASSERT_NE (placing, nullptr);
    EXPECT_EQ (placing->purpose, 2);
    EXPECT_EQ (placing->maxSelections, 1);
}

TEST_F (PresetsSection, NewSetlistBulkRenameBankScrollAndCloudDrop)
{
    ASSERT_NE (openAt ("/treeRoot/PRESETS/My Presets"), nullptr);

    // The new setlist: the proposed name, a taken name refused with its tooltip, Create sends.
    velmo::malvor::common::DirectoryModals::Presets::showAddSetlistModal (*presets);
    auto adding = window ("modalView");
    ASSERT_NE (adding, nullptr);
    // The raw pointers belong to the window's view. They are good until Create closes the window
    // and must not be used after that.
    auto* editor = dynamic_cast<juce::TextEditor*> (adding->getComponent ("nameEditor").get());
    auto* create = dynamic_cast<juce::Button*> (adding->getComponent ("createButton").get());
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (create, nullptr);
    EXPECT_EQ (editor->getText(), "Live 1");
    EXPECT_TRUE (create->isEnabled());
    // Passing true sends the change notification, as typing would. Without it the name check would
    // not run and the button would keep its state.
    editor->setText ("Live", true);
    flush();
    EXPECT_FALSE (create->isEnabled());
    EXPECT_EQ (create->getTooltip(), "An item with this name already exists");
    // The same count serves the Create click below, since the refused Return is shown to have
    // added nothing to it.
    auto files = mark (Type::File);
    adding->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), nullptr);
    flush();
    EXPECT_EQ (mark (Type::File), files) << "Return with Create disabled does nothing";
    editor->setText ("Gig", true);
    flush();
    EXPECT_TRUE (create->isEnabled());
    EXPECT_EQ (create->getTooltip(), "");
    click (*adding, "createButton");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::CREATE);
    EXPECT_EQ (window ("modalView"), nullptr);

    // Edit details for two saved slots and an empty one: the bulk rename of the two.
    for (auto path : { velmo::IndexPath { 0, 0 }, velmo::IndexPath { 1, 1 }, velmo::IndexPath { 0, 2 } })
        selection()->addListItem (SectionBase::makeSelectionEntry (path, path == velmo::IndexPath { 0, 2 }), nullptr);
    presets->editSelectedItems();
    auto rename = window ("renamePresetsView");
    ASSERT_NE (rename, nullptr);
    EXPECT_EQ (text (*rename, "titleLabel"), "Rename 2 Presets");
    EXPECT_FALSE (shown (*rename, "captureMetadataView"));
    EXPECT_EQ (browser()->getSubModel<velmo::mvc::ListModelNode> ("editedModels")->getNumItems(), 2);
    rename->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), nullptr);
    EXPECT_EQ (window ("renamePresetsView"), nullptr);
    selection()->clearListItems (nullptr);

    // A bank scroll jumps to the bank's header; an animated one replaces a running one.
    presets->scrollToBank (3, false);
    // Row -1 addresses the header of a section. Banks count from 0 here, so 3 is the one titled
    // "BANK 4".
    EXPECT_EQ (entries().getViewPosition(), entries().getCellPosition (3, -1));
    presets->scrollToBank (1, true);
    auto* first = presets->getScrollAnimation();
    ASSERT_NE (first, nullptr);
    presets->scrollToBank (6, true);
    EXPECT_NE (presets->getScrollAnimation(), first);
    // Arriving at bank 6 also shows that the scroll to bank 1 no longer pulls the list its way.
    ASSERT_TRUE (until ([&] { return entries().getViewPosition() == entries().getCellPosition (6, -1); }));

    // Presets dropped on the "Cloud Presets" row are uploaded.
    auto uploads = mark (Type::CloudProduct);
    // The target is given by its tree path while "My Presets" stays the open folder, so the drop
    // has to follow the path and not the folder on show.
    presets->performDragAndDrop ("/treeRoot/PRESETS/Cloud Presets", drag (slot (mine, 0)));
    ASSERT_TRUE (unitReceived (Type::CloudProduct, uploads + 1));
    EXPECT_TRUE (juce::String (sent<pb::CloudProductMessage> (Type::CloudProduct, uploads).front().DebugString()).contains ("Crunch"));
}
