// The library screen in the program over a simulated unit with two custom setlists and ten
// presets in "My Presets", listed by bank, on the desktop under the X display: the directory
// section shown with the sidebar's tree, the sections' N30 ground, the presets' bank headers,
// the bank column and the rows where the layouts put them; then the presets browsed, scrolled by
// bank, loaded, copied and pasted over the unit. With MALVOR_SCREENSHOT_DIR set, the pictures
// are kept there.
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryBankBrowserViewController.h"
#include "app/ui/directory/DirectoryBrowserViewController.h"
#include "app/ui/directory/DirectoryPluginPresetsViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/layout/DirectoryBankCell.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/WindowPictures.h"
#include "support/TestSupport.h"
#include "velmo_layout/List.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using velmo::malvor::common::DirectoryBankBrowserViewController;
using velmo::malvor::common::DirectoryPresetsViewController;
using velmo::malvor::usb::MalvorMessageType;

// One path serves as the browser's selected item and as the identifier by which the sidebar's tree
// finds the row.
const juce::String myPresets ("/treeRoot/PRESETS/My Presets");
// The position here is the preset's slot, counted from 0: "Crunch" goes to the first and "Blues",
// at 8, to the ninth.
const char* const names[] = { "Crunch", "Clean", "Lead", "Rhythm", "Ambient", "Fuzz", "Drive", "Chorus", "Blues", "Metal" };

struct DirectoryScreenScreenshot : SectionScreenshot
{
    // Prepares the library, starts the program and opens the screen, in that order. It returns
    // only when the parts the tests touch are on display; a failed ASSERT keeps the test body from
    // running.
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        auto unit = program.plug ("/dev/hidraw-a");
        // Kept so that the tests can count the frames the unit has received.
        simulated = unit;
        library.stock();
        // auto makes a copy of the folder, so the edits below stay local until addFolder hands it
        // back.
        auto mine = library.folders (SimulatedUnitLibrary::presets).at ("/media/p4/Presets/My Presets");
        mine.clear_files();
        // Each file's path is built from its name, and i is passed as its slot: for i = 8 that
        // gives "/media/p4/Presets/My Presets/Blues.pb" and slot 8.
        for (int i = 0; i < 10; ++i)
            *mine.add_files() = SimulatedUnitLibrary::product ("/media/p4/Presets/My Presets/" + std::string (names[i]) + ".pb", names[i], i);
        library.addFolder (SimulatedUnitLibrary::presets, mine);
        // The second setlist starts as a copy of "Live" and gets its own key and name. Without the
        // new key the two would share one.
        auto rehearsal = library.folders (SimulatedUnitLibrary::presets).at ("/media/p4/Presets/Live");
        rehearsal.set_key ("/media/p4/Presets/Rehearsal");
        rehearsal.set_name ("Rehearsal");
        rehearsal.clear_files();
        library.addFolder (SimulatedUnitLibrary::presets, rehearsal);
        // The unit has to know the library before the program starts and begins to talk to it.
        library.teach (*unit);
        program.start();
        program.getWindow()->toFront (false);
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));

        main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        // "Rehearsal" was added last, so finding it in the directory model shows that the setlists
        // made here have arrived from the unit.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            auto directory = main->getMainModel()->getSubModel ("directory");
            return velmo::malvor::common::DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/Rehearsal") != nullptr;
        }));
        main->getMainModel()->set<int> ("availableModes", 0x012);
        // Banks of four footswitches (one row of the standard unit's two) and two banks per bank
        // button (the smaller unit's), as the pictures show them.
        main->getMainModel()->getSubModel ("scenes")->set ("numFootswitches", 4);
        // Makes the bank buttons read "1-2", "3-4", "5-6"; the button at index n starts at bank 2n
        // + 1.
        main->getMainModel()->getSubModel ("gridDevice")->set ("numPresetBanksPerBankButton", 2);
        main->getMainModel()->getSubModel ("directory")->set ("sortModePresets", juce::String ("Banks"));
        auto browser = main->getMainModel()->getSubModel ("directoryBrowser");
        // Both selections are made before the screen opens, so that it comes up on "My Presets".
        browser->set ("selectedSidebarItem", juce::String ("presets"));
        browser->set ("selectedPresetItem", myPresets);
        // The library as the top bar's section button asks for it.
        main->showDirectory();

        ASSERT_TRUE (InProcessProgram::until ([&] { return (screen = program.getRoot()->findDescendant ("directoryViewController")) != nullptr; }));
        // The casts give null both for a missing child and for one of another class; the ASSERTs
        // below catch either.
        presets = std::dynamic_pointer_cast<DirectoryPresetsViewController> (screen->findChild ("directoryPresetsViewController"));
        banks = std::dynamic_pointer_cast<DirectoryBankBrowserViewController> (screen->findChild ("directoryBankBrowserViewController"));
        sidebar = std::dynamic_pointer_cast<velmo::malvor::common::DirectoryBrowserViewController> (screen->findChild ("directoryBrowserViewController"));
        ASSERT_NE (presets, nullptr);
        ASSERT_NE (banks, nullptr);
        ASSERT_NE (sidebar, nullptr);
        // The first and the last of the ten rows stand for the list. The sidebar's row is waited
        // for on its own, because the tree is filled by a different controller.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            return screen->isViewAttached() && presets->isViewAttached() && banks->isViewAttached() && rowShown (0) && rowShown (9)
                   && treeRow (myPresets) != nullptr;
        }));
    }

    // Hides the base fixture's rowShown, which takes the section as well; use the qualified name
    // to reach that one.
    bool rowShown (size_t index) const
    {
        auto* cell = presets->getCellAt (index);
        return cell != nullptr && cell->isLayoutAttached() && cell->isShowing();
    }

    // A missing cell or label reads as an empty string, so the result can be compared inside a
    // wait. Check rowShown first, since the cell's layout tree is used without a test for null.
    juce::String rowText (size_t index, const char* label) const
    {
        auto* cell = presets->getCellAt (index);
        auto text = cell != nullptr ? cell->getLayoutTree()->getComponent<velmo::layout::TextLabel> (label) : nullptr;
        return text != nullptr ? text->getText() : juce::String();
    }

    // Null when the path is not in the tree, and also when the tree has no component for the item
    // at the moment. A non-null result therefore says more than that the folder exists.
    juce::Component* treeRow (const juce::String& path) const
    {
        auto& tree = sidebar->getTreeViewWidget()->getTreeView();
        auto* item = tree.findItemFromIdentifierString (path);
        return item != nullptr ? tree.getItemComponent (item) : nullptr;
    }

    // Not owned here; the other pointers share ownership of what they refer to.
    velmo::malvor::common::MainStateController* main = nullptr;
    std::shared_ptr<SimulatedUnit> simulated;
    std::shared_ptr<velmo::mvc::ViewController> screen;
    std::shared_ptr<DirectoryPresetsViewController> presets;
    std::shared_ptr<DirectoryBankBrowserViewController> banks;
    std::shared_ptr<velmo::malvor::common::DirectoryBrowserViewController> sidebar;
};

TEST_F (DirectoryScreenScreenshot, MyPresetsByBankBesideTheSidebar)
{
    EXPECT_EQ ((int) main->getMainModel()->get ("selectedSection"), 0);
    // The view's corner is the origin for the positions below, which are offsets into the screen.
    const auto view = inWindow (screen->getComponent ("directoryView").get());
    EXPECT_EQ (view, juce::Rectangle<int> (8, 48, 1048, 678));
    const auto ground = inWindow (screen->getComponent ("directorySingleView").get());
    // The sidebar's 264 and the ground's 784 add up to the view's 1048, so the two lie side by
    // side without a gap.
    EXPECT_EQ (ground, juce::Rectangle<int> (view.getX() + 264, view.getY(), 784, 678));
    EXPECT_EQ (inWindow (sidebar->getComponent ("directoryBrowserView").get()), juce::Rectangle<int> (view.getX(), view.getY(), 264, 678));
    EXPECT_EQ (inWindow (presets->getComponent ("directoryPresetsView").get()).getX(), ground.getX());

    // The bank column: 48 px wide at (266, 43) of the screen, its first button selected; the
    // unit has 64 banks, two per button.
    const auto column = inWindow (banks->getComponent ("directoryBankBrowser").get());
    // 43 + 635 = 678: the column runs down to the bottom of the view.
    EXPECT_EQ (column, juce::Rectangle<int> (view.getX() + 266, view.getY() + 43, 48, 635));
    auto* bankList = banks->getBankList();
    ASSERT_NE (bankList, nullptr);
    ASSERT_EQ (bankList->getSelectedIndexPaths().size(), 1u);
    // An index path is a section and a row; the buttons are all looked up in section 0.
    EXPECT_EQ (bankList->getSelectedIndexPaths().front(), (velmo::IndexPath { 0, 0 }));
    EXPECT_EQ (bankList->getViewPosition(), juce::Point<int>()) << "the first button in view";
    auto* first = dynamic_cast<velmo::malvor::common::layout::DirectoryBankCell*> (bankList->findCell ({ 0, 0 }));
    auto* second = dynamic_cast<velmo::malvor::common::layout::DirectoryBankCell*> (bankList->findCell ({ 0, 1 }));
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (first->getLabel().getText(), "1-2");
    EXPECT_EQ (second->getLabel().getText(), "3-4");
    const auto firstButton = inWindow (first);
    EXPECT_EQ (firstButton.getX(), column.getX());
    EXPECT_EQ (firstButton.getWidth(), 44);
    EXPECT_EQ (firstButton.getHeight(), 38);

    // "BANK 1" first in the list, then its rows: ten saved presets with names and bank labels.
    auto* list = presets->getList();
    ASSERT_NE (list, nullptr);
    // Row -1 of a section is its header, and section 0 holds bank 1.
    auto* header = list->findCell ({ 0, -1 });
    ASSERT_NE (header, nullptr);
    EXPECT_EQ (inWindow (header).getY(), view.getY() + 52);
    auto headerText = header != nullptr ? dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (header) : nullptr;
    ASSERT_NE (headerText, nullptr);
    // getCellAt counts through the banks without their headers, so i is the same index as in
    // names.
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ (rowText (i, "nameLabel"), names[i]) << i;
    }
    EXPECT_EQ (rowText (0, "bankLabel"), "1A");
    EXPECT_EQ (rowText (1, "bankLabel"), "1B");

    // The tree: "PRESETS", "My Presets" selected, the setlists numbered after it.
    EXPECT_NE (treeRow ("/treeRoot/PRESETS"), nullptr);
    EXPECT_NE (treeRow ("/treeRoot/PRESETS/Factory Presets"), nullptr);
    EXPECT_NE (treeRow ("/treeRoot/PRESETS/Live"), nullptr);
    EXPECT_NE (treeRow ("/treeRoot/PRESETS/Rehearsal"), nullptr);
    EXPECT_TRUE (sidebar->getTreeViewWidget()->getTreeView().findItemFromIdentifierString (myPresets)->isSelected());

    auto picture = grab();
    keepPicture (picture, "directoryPresetsBanks.png");
    // Sets the alpha to opaque so that only the colour itself is compared.
    const auto pixel = [&] (int px, int py) { return picture.getPixelAt (px, py).withAlpha ((juce::uint8) 255); };
    EXPECT_EQ (pixel (ground.getRight() - 3, ground.getCentreY()), juce::Colour (0xff1e1e1e)) << "the sections' N30 ground";
    EXPECT_EQ (pixel (view.getX() + 100, view.getBottom() - 2), juce::Colour (0xff000000)) << "black under the sidebar's tree";
    // The bar is looked for 28 px down the 38 px button. The fill is read near the top left corner
    // instead, away from the centred number.
    EXPECT_EQ (pixel (firstButton.getCentreX(), firstButton.getY() + 28), juce::Colour (0xff45f862)) << "the selected button's bar";
    EXPECT_EQ (pixel (firstButton.getX() + 8, firstButton.getY() + 6), juce::Colour (0xff121212)) << "the selected button's fill";
    const auto secondButton = inWindow (second);
    // The selected and the plain fill differ by just four levels, 0x12 against 0x16, so they are
    // compared exactly and not with a tolerance.
    EXPECT_EQ (pixel (secondButton.getX() + 8, secondButton.getY() + 6), juce::Colour (0xff161616)) << "a button's fill";
    EXPECT_FALSE (areaIn (picture, firstButton, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << "\"1-2\" in white";
    // Cut to 120 px so that a grey further right in the header cannot stand in for the title.
    const auto bank1 = inWindow (header).withWidth (120);
    EXPECT_FALSE (areaIn (picture, bank1, [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty()) << "\"BANK 1\"";
    auto* crunch = presets->getCellAt (0);
    EXPECT_FALSE (areaIn (picture, inWindow (crunch->getLayoutTree()->findComponent ("nameLabel").get()), [] (juce::Colour c) {
                      return isGreyNear (c, 0xcd);
                  }).isEmpty())
        << "\"Crunch\"";
    const auto mine = inWindow (treeRow (myPresets));
    EXPECT_EQ (pixel (mine.getX() + 12, mine.getCentreY()), juce::Colour (0xff2e2e2e)) << "the selected setlist's N40 fill";
}

TEST_F (DirectoryScreenScreenshot, BrowsedScrolledByBankLoadedCopiedAndPasted)
{
    auto* list = presets->getList();
    auto* bankList = banks->getBankList();
    ASSERT_NE (list, nullptr);
    ASSERT_NE (bankList, nullptr);

    // The third bank button ("5-6") scrolls the list to "BANK 5" and the column follows.
    banks->cellClicked (*bankList, 0, 2);
    // Section 4 is bank 5 and -1 its header. The ten presets end in bank 3, so this also needs
    // headers over empty slots.
    const auto goal = list->getCellPosition (4, -1);
    ASSERT_TRUE (InProcessProgram::until ([&] { return list->getViewPosition() == goal; }));
    // Asks only that the mark has left the first button, not which button it has reached.
    ASSERT_TRUE (InProcessProgram::until ([&] {
        return bankList->getSelectedIndexPaths().size() == 1 && bankList->getSelectedIndexPaths().front().second > 0;
    }));

    // A double click on "Blues" (slot 9) loads it.
    auto loads = simulated->framesOfType ((int) MalvorMessageType::SetlistPosition).size();
    auto* blues = presets->getCellAt (8);
    ASSERT_NE (blues, nullptr);
    ASSERT_TRUE (blues->onDoubleClick != nullptr);
    // The event is made by hand: the arguments that matter are the cell as its component and the
    // click count of 2. The check above keeps an unset handler from being called.
    blues->onDoubleClick (*blues, { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0, 0, 0, 0, 0, blues, blues, {}, {}, {}, 2, false });
    ASSERT_TRUE (InProcessProgram::until ([&] { return simulated->framesOfType ((int) MalvorMessageType::SetlistPosition).size() > loads; }));

    // Copy "Crunch" and paste it into the empty slot after "Metal".
    list->setViewPosition ({ 0, 0 });
    presets->cellClicked (*list, 0, 0);
    ASSERT_TRUE (presets->performAction ("copySelected", {}));
    // Section 2, row 2 is index 2 * 4 + 2 = 10, the first slot after the ten presets.
    presets->cellClicked (*list, 2, 2);
    // Counted after the copy and before the paste, so that an additional file frame belongs to the
    // paste.
    const auto files = simulated->framesOfType ((int) MalvorMessageType::File).size();
    ASSERT_TRUE (presets->performAction ("pasteSelected", {}));
    ASSERT_TRUE (InProcessProgram::until ([&] { return simulated->framesOfType ((int) MalvorMessageType::File).size() > files; }));
    // The row is awaited separately: the unit receiving the file does not mean that the list has
    // been redrawn yet. rowShown comes first because rowText needs a cell with its layout.
    ASSERT_TRUE (InProcessProgram::until ([&] { return rowShown (10) && rowText (10, "nameLabel") == "Crunch"; }));
    EXPECT_EQ (rowText (10, "bankLabel"), "3C");
    keepPicture (grab(), "directoryPresetsPasted.png");
}

TEST_F (DirectoryScreenScreenshot, PluginPresetsInsideTheScreen)
{
    auto browser = main->getMainModel()->getSubModel ("directoryBrowser");
    // SetUp left the screen on the presets; changing the sidebar item swaps the section shown
    // inside the same screen.
    browser->set ("selectedSidebarItem", juce::String ("pluginPresets"));
    browser->set ("selectedPluginItem", juce::String ("/treeRoot/PLUGIN PRESETS/Grit/Factory"));
    auto plugins = screen->findChild ("directoryPluginPresetsViewController");
    ASSERT_NE (plugins, nullptr);
    // Waits for both sides of the swap: the plug-in section is attached, and the views of the
    // presets and the bank column have been unloaded.
    ASSERT_TRUE (InProcessProgram::until ([&] { return plugins->isViewAttached() && ! presets->isViewLoaded() && ! banks->isViewLoaded(); }));
    const auto view = inWindow (screen->getComponent ("directoryView").get());
    EXPECT_EQ (inWindow (plugins->getComponent ("directoryPluginPresetsView").get()).getTopLeft(), juce::Point<int> (view.getX() + 264, view.getY()));
    // A factory folder shows no user-presets area: its one row starts the list, under the header.
    auto section = std::dynamic_pointer_cast<velmo::malvor::common::DirectorySectionViewControllerBase> (plugins);
    ASSERT_NE (section, nullptr);
    // Qualified because this fixture's own rowShown, which looks only at the presets, hides the
    // base's.
    ASSERT_TRUE (InProcessProgram::until ([&] { return SectionScreenshot::rowShown (*section, 0); }));
    EXPECT_FALSE (plugins->getComponent ("userPresetsWizardView")->isVisible());
    EXPECT_EQ (inWindow (section->getCellAt (0)).getY(), view.getY() + 52);
    auto picture = grab();
    keepPicture (picture, "directoryPluginPresets.png");
    // 264 + 781 = 1045, which is 3 px inside the view's right edge, the same spot where the first
    // test reads the ground.
    EXPECT_EQ (picture.getPixelAt (view.getX() + 264 + 781, view.getCentreY()).withAlpha ((juce::uint8) 255), juce::Colour (0xff1e1e1e));
    const auto row = inWindow (section->getCellAt (0));
    // The search area is 200 px high from the list's top, reaching well below one row. Bright
    // pixels outside the first row would widen the result and make the containment check fail.
    const auto name = areaIn (picture, { view.getX() + 264, view.getY() + 52, 300, 200 }, [] (juce::Colour c) { return c.getBrightness() > 0.6f; });
    EXPECT_TRUE (row.contains (name)) << name.toString() << " in " << row.toString() << ": the row's name at the top";

    // A user folder shows the area, and the list below it.
    browser->set ("selectedPluginItem", juce::String ("/treeRoot/PLUGIN PRESETS/Grit/User/Mine"));
    ASSERT_TRUE (InProcessProgram::until ([&] { return plugins->getComponent ("userPresetsWizardView")->isVisible(); }));
    // The list now starts at 180 instead of 52, so the area takes 128 px above it.
    EXPECT_EQ (inWindow (plugins->getComponent ("directoryEntryBrowserNoBanks").get()).getY(), view.getY() + 180);
}
} // namespace
