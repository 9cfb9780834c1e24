// The library rows as the program builds them: each row layout filled by its controller over
// a booted unit, the columns moving with the bank and name widths, the "On device" mark
// coming and going, label tooltips in the style's font, and the favourites menu item.

#include "SectionFixture.h"

#include "app/state/DirectoryStateController.h"
#include "app/ui/directory/CaptureCellController.h"
#include "app/ui/directory/IRCellController.h"
#include "app/ui/directory/PresetCellController.h"
#include "app/ui/directory/PresetsReferencesCellController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorAddRemoveToFavoritesMenuItem.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <cstdlib>
#include <ctime>
#include <functional>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Builds single rows outside the list: row() lays out an empty cell, a controller fills it from an
// item model, and the static helpers read the parts back by name. A section must have been opened
// first, because rows and controllers both take their surroundings from it.
class CellLayout : public SectionFixture
{
protected:
    void SetUp() override
    {
        // Dates are shown in local time. The test date, 1700000000000 ms, is 22:13 UTC on 14
        // November 2023, so two hours further east it would already read as the 15th. The zone is
        // set before the base fixture starts, and tzset() makes the change take effect.
        setenv ("TZ", "UTC", 1);
        tzset();
        SectionFixture::SetUp();
    }

    /** A row of the section's list from the layout, shown and laid out as the list shows it. */
    std::unique_ptr<layout::DirectoryCell> row (const char* layoutFile)
    {
        // The expected positions below hold for this 780 by 48 pixel row; another size would move
        // them.
        auto made = std::make_unique<layout::DirectoryCell> (velmo::IndexPath { 0, 0 }, 780, 48, *section->getView()->getAnimationLayer().first);
        // The order matters: the parts must be loaded before they can be attached and styled, and
        // the layout pass comes last so that their bounds are final when a controller starts to
        // fill them.
        made->loadLayout (layoutFile, *manager.getLayoutFactory(), juce::Identifier (section->getPath()), section->getInterpreter());
        made->attachLayout();
        made->applySkin();
        made->updateLayout();
        return made;
    }

    // Null means either that the cell has no layout or that no part has this name. The pointer
    // does not keep the part alive, so look it up again after a controller has refilled the row.
    static juce::Component* part (layout::DirectoryCell& cell, const char* name)
    {
        auto* tree = cell.getLayoutTree();
        return tree != nullptr ? tree->findComponent (name).get() : nullptr;
    }

    static juce::String text (layout::DirectoryCell& cell, const char* name)
    {
        auto* label = dynamic_cast<juce::Label*> (part (cell, name));
        return label != nullptr ? label->getText() : juce::String ("<none>");
    }

    // Reads the part's own visible flag, which works for a row that is in no window. A missing
    // part counts as not shown, so tests that need it gone ask part() as well.
    static bool shown (layout::DirectoryCell& cell, const char* name)
    {
        auto* component = part (cell, name);
        return component != nullptr && component->isVisible();
    }

    // A missing part gives an origin of -1, -1, which none of the expected rectangles has, but its
    // width is 0 like that of a collapsed column.
    static juce::Rectangle<int> bounds (layout::DirectoryCell& cell, const char* name)
    {
        auto* component = part (cell, name);
        return component != nullptr ? component->getBounds() : juce::Rectangle<int> (-1, -1, 0, 0);
    }

    // Looks the colour up the way the label does when it paints, so a colour from the style is
    // found as well as one set on the label.
    static juce::Colour nameColour (layout::DirectoryCell& cell)
    {
        auto* label = dynamic_cast<juce::Label*> (part (cell, "nameLabel"));
        return label != nullptr ? label->findColour (juce::Label::textColourId) : juce::Colour();
    }

    // Starts from the model definition's defaults and overrides just the values given, so a test
    // states only what matters to it.
    static std::shared_ptr<velmo::mvc::ModelNode> item (const char* definition, std::initializer_list<std::pair<const char*, juce::var>> values)
    {
        auto made = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String (definition));
        for (const auto& [name, value] : values)
            made->set (name, value);
        return made;
    }

    /** The unit's transfer entry of a cloud product. */
    void transfer (const juce::String& productId, int state)
    {
        // The list is cleared first, so it holds a single entry and a repeated call changes the
        // product's state instead of adding a second one. In these tests 1 means still
        // downloading, 2 means held by the unit, and 0 takes the mark away.
        auto list = main->getMainModel()->getSubModel ("directory")->getSubModel<velmo::mvc::ListModelNode> ("cloudTransferState");
        ASSERT_NE (list, nullptr);
        list->clearListItems (nullptr);
        auto entry = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("cloudTransferStateItem.xml"));
        entry->set ("id", productId);
        entry->set ("state", state);
        list->addListItem (entry, nullptr);
    }
};
} // namespace

// The loop checks texts, colours and columns for four kinds of preset row. The second half keeps
// one cell and one controller and refills them as the transfer state changes.
TEST_F (CellLayout, PresetRowsShowTheirTextsColumnsAndOnDeviceMark)
{
    ASSERT_NE (open(), nullptr);
    struct Case
    {
        bool saved, cloudFolder;
        juce::String author;
        const char* name;
        juce::Colour colour;
        const char* shownAuthor;
        const char* shownDate;
        int bankWidth, nameWidth, authorX;
    };
    // The columns can be worked out. With a bank of 36 the name starts at 52 and ends at 286;
    // without it the name runs from 16 to 334. Both ends lie 74 pixels before the author column,
    // at 360 and 408. The unsaved case still has "Lead" and "Ann" in its item, yet shows "Unsaved"
    // and leaves author and date blank.
    const Case cases[] = {
        { true, false, "", "Lead", layout::paletteColour (12), "You", "14 Nov 2023", 36, 234, 360 },
        { true, false, "Ann", "Lead", layout::paletteColour (12), "Ann", "14 Nov 2023", 36, 234, 360 },
        { false, false, "Ann", "Unsaved", layout::paletteColour (10), "", "", 36, 234, 360 },
        // The cloud folder has no bank column: the name takes it, the columns after follow.
        { true, true, "", "Lead", layout::paletteColour (12), "You", "14 Nov 2023", 0, 318, 408 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + (c.cloudFolder ? " in the cloud" : ""));
        // Set before the row and its controller are made, since both are built for the kind of
        // folder the section reports.
        TestSectionSetup::current().cloudFolder = c.cloudFolder;
        auto cell = row ("directoryPresetCellView.xml");
        auto preset = item ("presetModel.xml", { { "name", "Lead" }, { "author", c.author }, { "isSaved", c.saved },
                                                 { "date", (juce::int64) 1700000000000LL }, { "index", 3 } });
        PresetCellController controller (cell.get(), preset, section.get(), 0);
        controller.initialize();
        EXPECT_EQ (text (*cell, "nameLabel"), c.name);
        EXPECT_EQ (nameColour (*cell), c.colour);
        EXPECT_EQ (text (*cell, "authorLabel"), c.shownAuthor);
        EXPECT_EQ (text (*cell, "dateLabel"), c.shownDate);
        EXPECT_FALSE (shown (*cell, "instrument"));
        EXPECT_EQ (shown (*cell, "likeButton"), false) << "only a favourite shows its heart without the pointer";
        EXPECT_EQ (bounds (*cell, "bankLabel").getWidth(), c.bankWidth);
        EXPECT_EQ (bounds (*cell, "nameLabel"), juce::Rectangle<int> (16 + c.bankWidth, 0, c.nameWidth, 48));
        EXPECT_EQ (bounds (*cell, "authorLabel").getX(), c.authorX);
        EXPECT_EQ (bounds (*cell, "dateLabel").getX(), c.authorX + 140);
        EXPECT_FALSE (shown (*cell, "onDeviceLabel"));

        // The selected name turns green only for a saved preset.
        cell->setStateFlag (2, true);
        // Setting the flag alone does not repaint the name; stateChanged() is what applies the new
        // colour.
        cell->stateChanged();
        EXPECT_EQ (nameColour (*cell), c.saved ? layout::paletteColour (16) : layout::paletteColour (10));
    }
    // The setup object is shared and outlives the loop, whose last case left the cloud folder on.
    // The row below is meant to have its bank column.
    TestSectionSetup::current().cloudFolder = false;

    // A cloud preset the unit holds: the mark under a 29 pixel name; gone with the download.
    auto cell = row ("directoryPresetCellView.xml");
    auto cloud = item ("presetModel.xml", { { "name", "Cloud Lead" }, { "isSaved", true }, { "isCloud", true }, { "cloudProductId", "p-7" } });
    PresetCellController controller (cell.get(), cloud, section.get(), 0);
    // The transfer entry has to exist before initialize(), which decides about the mark while it
    // fills the row.
    transfer ("p-7", 1);
    controller.initialize();
    EXPECT_FALSE (shown (*cell, "onDeviceLabel")) << "still downloading";
    EXPECT_EQ (bounds (*cell, "nameLabel").getHeight(), 48);
    transfer ("p-7", 2);
    // The same controller fills the same cell again, so the changes seen below come from the new
    // state and not from a new row.
    controller.initialize();
    ASSERT_TRUE (shown (*cell, "onDeviceLabel"));
    EXPECT_EQ (text (*cell, "onDeviceLabel"), "On device");
    // The mark takes the lower part of the 48 pixel row: its text ends at 41 and its icon at 42.
    EXPECT_EQ (bounds (*cell, "onDeviceLabel"), juce::Rectangle<int> (36, 27, 80, 14));
    EXPECT_EQ (bounds (*cell, "onDeviceIcon"), juce::Rectangle<int> (16, 26, 16, 16));
    EXPECT_EQ (bounds (*cell, "nameLabel").getHeight(), 29);
    controller.initialize();
    EXPECT_EQ (bounds (*cell, "nameLabel").getHeight(), 29) << "a second fill keeps one mark";
    // A layout pass sets the bounds from the layout again, so the reduced name height must be part
    // of what it works with.
    cell->updateLayout();
    EXPECT_EQ (bounds (*cell, "nameLabel").getHeight(), 29) << "a later layout pass keeps the height";
    transfer ("p-7", 0);
    controller.initialize();
    // The parts must be gone from the tree, not just hidden, and the name gets its full height
    // back.
    EXPECT_EQ (part (*cell, "onDeviceLabel"), nullptr);
    EXPECT_EQ (part (*cell, "onDeviceIcon"), nullptr);
    EXPECT_EQ (bounds (*cell, "nameLabel").getHeight(), 48);
}

// Fills the other three row layouts, each with its own controller, and checks what sets them apart
// from the preset row.
TEST_F (CellLayout, CaptureIRAndReferenceRowsFillTheirLayouts)
{
    ASSERT_NE (open(), nullptr);
    // One entry serves both cloud rows, since the capture and the impulse response carry the same
    // product id.
    transfer ("c-1", 2);

    auto captureCell = row ("directoryCaptureCellView.xml");
    // Covers the fallbacks: an empty author reads as "You", a date of 0 as "--", and version 1 as
    // "V1".
    auto capture = item ("captureModel.xml", { { "name", "Rhythm" }, { "author", "" }, { "version", 1 }, { "date", (juce::int64) 0 },
                                               { "isCloud", true }, { "cloudProductId", "c-1" } });
    CaptureCellController captureController (captureCell.get(), capture, section.get(), 0, false);
    captureController.initialize();
    EXPECT_EQ (text (*captureCell, "nameLabel"), "Rhythm");
    EXPECT_EQ (text (*captureCell, "authorLabel"), "You");
    EXPECT_EQ (text (*captureCell, "versionLabel"), "V1");
    EXPECT_EQ (text (*captureCell, "dateLabel"), "--");
    EXPECT_EQ (bounds (*captureCell, "nameLabel"), juce::Rectangle<int> (16, 0, 264, 29));
    // The same place as in the preset row, so captures and presets share the mark under the name.
    EXPECT_EQ (bounds (*captureCell, "onDeviceLabel"), juce::Rectangle<int> (36, 27, 80, 14));
    EXPECT_FALSE (shown (*captureCell, "locateButton"));

    // The impulse response's mark sits beside its name, which keeps its height.
    auto irCell = row ("directoryIRCellView.xml");
    auto ir = item ("irModel.xml", { { "name", "Room" }, { "isCloud", true }, { "cloudProductId", "c-1" } });
    IRCellController irController (irCell.get(), ir, section.get(), 0, false);
    irController.initialize();
    EXPECT_EQ (text (*irCell, "nameLabel"), "Room");
    EXPECT_EQ (bounds (*irCell, "nameLabel"), juce::Rectangle<int> (16, 0, 566, 48));
    // The icon runs from 544 to 560 and the text begins right there. Both sit to the side, so the
    // name needs no shorter height.
    EXPECT_EQ (bounds (*irCell, "onDeviceLabel"), juce::Rectangle<int> (560, 0, 70, 48));
    EXPECT_EQ (bounds (*irCell, "onDeviceIcon"), juce::Rectangle<int> (544, 16, 16, 16));

    // A recents entry: its folder, no author, the locate button; "--" for a slot without index.
    auto referenceCell = row ("directoryPresetReferencesCellView.xml");
    // The index of -1 is the entry without a slot, for which the bank text falls back to "--".
    auto reference = item ("presetModel.xml", { { "name", "Lead" }, { "folder", "Live" }, { "index", -1 }, { "isSaved", true } });
    PresetsReferencesCellController referenceController (referenceCell.get(), reference, section.get(), 0);
    referenceController.initialize();
    EXPECT_EQ (text (*referenceCell, "bankLabel"), "--");
    EXPECT_EQ (text (*referenceCell, "folderLabel"), "Live");
    EXPECT_FALSE (shown (*referenceCell, "authorLabel"));
    EXPECT_TRUE (shown (*referenceCell, "locateButton"));
    EXPECT_FALSE (shown (*referenceCell, "likeButton")) << "the recents show no heart";
}

TEST_F (CellLayout, ARowsControllerOutlivesItsDeletedRowAndTouchesItNoMore)
{
    // The list deletes rows it no longer shows while the section keeps their controllers; an
    // item change then fills the controller's row again.
    ASSERT_NE (open(), nullptr);
    auto preset = item ("presetModel.xml", { { "name", "Lead" }, { "isSaved", true }, { "index", 3 } });
    auto capture = item ("captureModel.xml", { { "name", "Rhythm" }, { "version", 1 } });
    auto ir = item ("irModel.xml", { { "name", "Room" } });
    using Make = std::function<std::unique_ptr<CellController> (layout::DirectoryCell*)>;
    // Each layout is paired with a function that makes its controller, because the constructors
    // differ: the capture and impulse response controllers take one more argument.
    const std::pair<const char*, Make> cases[] = {
        { "directoryPresetCellView.xml", [&] (auto* c) { return std::make_unique<PresetCellController> (c, preset, section.get(), 0); } },
        { "directoryCaptureCellView.xml", [&] (auto* c) { return std::make_unique<CaptureCellController> (c, capture, section.get(), 0, false); } },
        { "directoryIRCellView.xml", [&] (auto* c) { return std::make_unique<IRCellController> (c, ir, section.get(), 0, false); } },
        { "directoryPresetReferencesCellView.xml", [&] (auto* c) { return std::make_unique<PresetsReferencesCellController> (c, preset, section.get(), 0); } },
    };
    for (const auto& [layoutFile, make] : cases)
    {
        SCOPED_TRACE (layoutFile);
        auto cell = row (layoutFile);
        auto controller = make (cell.get());
        controller->initialize();
        // Shows that the controller really knew its row, which gives the null after the deletion
        // its meaning.
        EXPECT_EQ (controller->getCell(), cell.get());
        // Destroys the row while its controller lives on. The controller must notice this by
        // itself, as nothing tells it here.
        cell.reset();
        EXPECT_EQ (controller->getCell(), nullptr);
        // From here on the calls have nothing to fill. The test passes if each returns without
        // reaching for the deleted row.
        controller->initialize();
        controller->updateDownloadingSpinner();
        controller->updateOnDeviceMarkUnderName();
    }
}

// Compares a name that fits the author column with one that does not, on the same label.
TEST_F (CellLayout, ALabelTooNarrowForItsTextInTheStyleFontGetsItAsTooltip)
{
    ASSERT_NE (open(), nullptr);
    auto cell = row ("directoryPresetCellView.xml");
    auto* author = dynamic_cast<juce::Label*> (part (*cell, "authorLabel"));
    ASSERT_NE (author, nullptr);
    const juce::String longName ("A very long author name indeed");
    // The short name runs first and expects no tooltip; the long one expects its full text.
    for (const auto& [name, expected] : { std::pair<juce::String, juce::String> { "Ann", "" }, { longName, longName } })
    {
        author->setText (name, juce::dontSendNotification);
        // Called after each text change, because setText() alone leaves the tooltip as it was.
        CellController::updateLabelTooltip (*cell, *author);
        EXPECT_EQ (author->getTooltip(), expected);
        // A label with a tooltip has to receive the mouse for JUCE to show it. With a short name
        // it lets the mouse through, so that clicks reach the row beneath.
        bool takesClicks = false, childrenTakeClicks = false;
        author->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
        EXPECT_EQ (takesClicks, expected.isNotEmpty());
    }
}

// Checks the text of the favourites entry inside a popup menu: for a preset outside the list,
// after the preset joins it, for an empty choice, and for a section that has no favourites list.
TEST_F (CellLayout, TheFavoritesItemAsksWhetherEveryChosenItemIsAFavourite)
{
    auto& directory = *main->getDirectoryStateController();
    // Gives the section access to the favourites and has to be set before open().
    TestSectionSetup::current().queries = directory.getPresetsInfoProvider();
    ASSERT_NE (open(), nullptr);
    auto favourites = directory.getFavoritesFolder (*directory.getPresetsInfoProvider());
    ASSERT_NE (favourites, nullptr);
    auto first = presets (1).front();

    // The entry is a custom component, so its text is not in the menu item itself. The search
    // skips ordinary entries such as "Copy", and "<no item>" reports that the entry was not added.
    const auto buttonText = [] (const juce::PopupMenu& menu) {
        juce::PopupMenu::MenuItemIterator it (menu);
        while (it.next())
            if (auto* entry = dynamic_cast<layout::MalvorAddRemoveToFavoritesMenuItem*> (it.getItem().customComponent.get()))
                if (auto button = entry->getLayoutTree()->getComponent<velmo::layout::TextButton> ("addRemoveFavoritesButton"))
                    return button->getButtonText();
        return juce::String ("<no item>");
    };

    juce::PopupMenu menu;
    menu.addItem (1, "Copy");
    section->addAddRemoveFavoritesMenuItem (menu, { first }, true);
    EXPECT_EQ (buttonText (menu), "Add to Favorites");
    // "Copy" and the favourites entry, with nothing else added.
    EXPECT_EQ (menu.getNumItems(), 2);

    // The menu is not built again: the text read next comes from the entry made before the preset
    // became a favourite.
    favourites->addListItem (first, nullptr);
    EXPECT_EQ (buttonText (menu), "Remove from Favorites") << "the item follows the list while the menu is open";

    juce::PopupMenu none;
    section->addAddRemoveFavoritesMenuItem (none, {}, false);
    EXPECT_EQ (buttonText (none), "Remove from Favorites") << "no chosen item: all of them are favourites";

    // Without the section's favourites list nothing is added.
    TestSectionSetup::current().queries = nullptr;
    juce::PopupMenu without;
    section->addAddRemoveFavoritesMenuItem (without, { first }, true);
    EXPECT_EQ (without.getNumItems(), 0);
    // Takes out the last entry, which is the one this test added, so the list is as it was found.
    favourites->removeListItem (favourites->getNumItems() - 1, nullptr);
    // Replacing the menus destroys their custom entries here, while the section and the favourites
    // list they follow still exist.
    menu = juce::PopupMenu();
    none = juce::PopupMenu();
}
