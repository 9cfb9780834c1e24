// The library's search and favourites in the program over a simulated unit with the stock
// library, on the desktop under the X display: the search hint without text, the results of
// "c" grouped under their folders' headers beside the sidebar with its search field, and the
// favourite presets. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorRecentFavoritesViewController.h"
#include "app/ui/directory/DirectorySearchViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/WindowPictures.h"
#include "support/TestSupport.h"
#include "velmo_layout/List.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using velmo::malvor::common::DirectorRecentFavoritesViewController;
using velmo::malvor::common::DirectorySearchViewController;

// The fixture boots the program and opens the library screen once per test. The tests then steer
// that screen by writing selection properties into the shared browser node and look up the child
// controller that should show the result. SetUp fills main, browser and screen in that order, and
// showSearch() relies on the last two.
struct SearchScreenshot : SectionScreenshot
{
    void SetUp() override
    {
        // A skip or a failed ASSERT here keeps gtest from running the test body, so the tests can
        // use main, browser and screen without checking them again.
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (startProgram());
        main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
        // The state controller may still be null while this polls, so it is checked on each pass.
        // The folder is looked up by its path on the unit, not by its "/treeRoot/..." key in the
        // tree.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            auto* directory = main->getDirectoryStateController();
            return directory != nullptr && directory->getPresetsFolder ("/media/p4/Presets/Live") != nullptr;
        }));
        // The assignment inside the assertion keeps the screen in the member, since both tests
        // start their child lookups from it.
        ASSERT_NE (screen = showLibraryScreen(), nullptr);
    }

    // Selects the search section through the model instead of clicks, then waits until its view is
    // attached and showing, because the callers measure components in window coordinates straight
    // afterwards.
    void showSearch()
    {
        browser->set ("searchType", juce::String ("presets"));
        browser->set ("selectedSidebarItem", juce::String ("search"));
        browser->set ("selectedSearchItem", juce::String ("/treeRoot/SEARCH/presets"));
        // The cast yields null both for a missing child and for one of another type, so the single
        // assertion below covers both.
        search = std::dynamic_pointer_cast<DirectorySearchViewController> (screen->findChild ("directorySearchViewController"));
        ASSERT_NE (search, nullptr);
        ASSERT_TRUE (InProcessProgram::until ([&] { return search->isViewAttached() && search->getView()->getRootNode()->isShowing(); }));
    }

    velmo::malvor::common::MainStateController* main = nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> browser;
    std::shared_ptr<velmo::mvc::ViewController> screen;
    std::shared_ptr<DirectorySearchViewController> search;
};

TEST_F (SearchScreenshot, HintThenResultsGroupedByFolderBesideTheSidebar)
{
    showSearch();
    const auto view = inWindow (screen->getComponent ("directoryView").get());
    const auto results = inWindow (search->getComponent ("directorySearchView").get());
    // The left edge fits the sidebar's field checked below: the field starts at 48 and is 216
    // wide, so it ends at 264, exactly where the results begin.
    EXPECT_EQ (results, juce::Rectangle<int> (view.getX() + 264, view.getY(), 784, 678));
    auto* hint = search->getComponent ("searchLabel").get();
    ASSERT_NE (hint, nullptr);
    EXPECT_TRUE (hint->isShowing());
    auto sidebar = screen->findChild ("directoryBrowserViewController");
    auto field = sidebar->findChild ("searchFieldViewController");
    ASSERT_NE (field, nullptr);
    ASSERT_TRUE (InProcessProgram::until ([&] { return field->isViewAttached(); }));
    const auto fieldArea = inWindow (field->getComponent ("searchField").get());
    EXPECT_EQ (fieldArea.getWidth(), 216);
    EXPECT_EQ (fieldArea.getX(), view.getX() + 48);

    auto hintPicture = grab();
    keepPicture (hintPicture, "directorySearchHint.png");
    // One pixel brighter than 0.3 (a grey of about 77 out of 255) is enough; this shows that
    // something is drawn in the label, not what it says.
    EXPECT_FALSE (areaIn (hintPicture, inWindow (hint), [] (juce::Colour c) { return c.getBrightness() > 0.3f; }).isEmpty())
        << "the hint's text";

    // "c", typed in the field and committed with Return: Crunch and Clean in "My Presets",
    // Closer in "Live", each folder under its header.
    auto typing = std::dynamic_pointer_cast<juce::TextEditor> (field->getComponent ("searchField"));
    ASSERT_NE (typing, nullptr);
    typing->grabKeyboardFocus();
    // The keys are handed straight to the editor, not sent through the X display. The third
    // argument is the character that gets inserted; Return then commits the text.
    typing->keyPressed (juce::KeyPress ('c', {}, 'c'));
    typing->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Two waits in sequence: first the committed text reaches the model, then the search has
    // produced sections. Looking for cells before the second could find an empty list.
    ASSERT_TRUE (InProcessProgram::until ([&] { return browser->get ("searchText").toString() == "c"; }));
    ASSERT_TRUE (InProcessProgram::until ([&] { return ! search->getDisplayedSections().empty(); }));
    // An editor without focus draws no caret, so the bright pixels measured in the field further
    // down come from its text.
    typing->giveAwayKeyboardFocus();
    ASSERT_TRUE (drainMessageQueue());
    auto* list = search->getList();
    ASSERT_NE (list, nullptr);
    // Cells are addressed as { section, row }, and row -1 is the section's header.
    auto* header = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (list->findCell ({ 0, -1 }));
    auto* row = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (list->findCell ({ 0, 0 }));
    ASSERT_NE (header, nullptr);
    ASSERT_NE (row, nullptr);
    ASSERT_TRUE (InProcessProgram::until ([&] { return row->isShowing(); }));
    const auto headerArea = inWindow (header);
    // With the header 34 high, the first row starts 51 + 34 = 85 below the top of the results and
    // ends at 133.
    EXPECT_EQ (headerArea.getY(), results.getY() + 51) << "the list at y 51";
    EXPECT_EQ (headerArea.getHeight(), 34);
    const auto rowArea = inWindow (row);
    EXPECT_EQ (rowArea.getHeight(), 48);
    EXPECT_EQ (rowArea.getY(), headerArea.getBottom());
    auto name = row->getLayoutTree()->getComponent<velmo::layout::TextLabel> ("nameLabel");
    ASSERT_NE (name, nullptr);
    // The case is ignored because the stock names start with a capital "C". Which of the matches
    // comes first is left open.
    EXPECT_TRUE (name->getText().containsIgnoreCase ("c"));

    auto picture = grab();
    keepPicture (picture, "directorySearchResults.png");
    // The field shows the text being searched, in white, at its left.
    auto shownField = std::dynamic_pointer_cast<juce::TextEditor> (field->getComponent ("searchField"));
    ASSERT_NE (shownField, nullptr);
    EXPECT_EQ (shownField->getText(), "c");
    const auto typed = areaIn (picture, inWindow (shownField.get()), [] (juce::Colour c) { return c.getBrightness() > 0.8f; });
    EXPECT_FALSE (typed.isEmpty()) << "the searched text in the field";
    // The left edge means something only if bright pixels were found, hence the separate check for
    // an empty area before it.
    EXPECT_LT (typed.getX(), inWindow (shownField.get()).getX() + 24) << typed.toString();
    // Alpha is forced to 255 so that the comparison with an opaque colour depends on red, green
    // and blue alone.
    const auto pixel = [&] (int px, int py) { return picture.getPixelAt (px, py).withAlpha ((juce::uint8) 255); };
    EXPECT_EQ (pixel (rowArea.getX() + 20, rowArea.getY() + 3), juce::Colour (0xff1e1e1e)) << "the row's fill";
    // The row's fill, 0x1e, has a brightness of about 0.12, well under the 0.5 asked for here, so
    // the background cannot pass for text.
    EXPECT_FALSE (areaIn (picture, inWindow (name.get()), [] (juce::Colour c) { return c.getBrightness() > 0.5f; }).isEmpty()) << "the name";
    auto headerLabel = header->getLayoutTree()->getComponent<velmo::layout::TextLabel> ("header");
    ASSERT_NE (headerLabel, nullptr);
    EXPECT_FALSE (areaIn (picture, inWindow (headerLabel.get()), [] (juce::Colour c) { return c.getBrightness() > 0.3f; }).isEmpty())
        << "the folder's name";
}

// Takes its own route through the browser node and never calls showSearch(), so the search member
// stays null here.
TEST_F (SearchScreenshot, FavouritePresets)
{
    browser->set ("selectedRecentFavoritesMode", juce::String ("favorites"));
    browser->set ("selectedSidebarItem", juce::String ("recentFavorites"));
    browser->set ("selectedRecentFavoritesItem", juce::String ("/treeRoot/FAVORITES AND RECENT/Presets"));
    auto section = std::dynamic_pointer_cast<DirectorRecentFavoritesViewController> (screen->findChild ("directoryRecentFavoritesViewController"));
    ASSERT_NE (section, nullptr);
    // The exact count is part of the check: the wait succeeds only once the section holds two
    // favourites, neither fewer nor more.
    ASSERT_TRUE (InProcessProgram::until ([&] { return section->isViewAttached() && section->getCellModels().size() == 2; }));
    auto* list = section->getList();
    ASSERT_NE (list, nullptr);
    auto* first = dynamic_cast<velmo::malvor::common::layout::DirectoryCell*> (list->findCell ({ 0, 0 }));
    ASSERT_NE (first, nullptr);
    // Showing is not enough, because the name label is later fetched from the cell's layout tree.
    ASSERT_TRUE (InProcessProgram::until ([&] { return first->isShowing() && first->isLayoutAttached(); }));
    const auto view = inWindow (screen->getComponent ("directoryView").get());
    EXPECT_EQ (inWindow (section->getComponent ("directoryPresetsView").get()).getTopLeft(), juce::Point<int> (view.getX() + 264, view.getY()));
    // Rows are 32 high here, against 48 in the search results.
    EXPECT_EQ (inWindow (first).getHeight(), 32);
    auto header = section->getComponent ("directoryItemListHeader");
    ASSERT_NE (header, nullptr);
    EXPECT_TRUE (header->isVisible()) << "favourites show their header";
    auto picture = grab();
    keepPicture (picture, "directoryFavoritePresets.png");
    auto name = first->getLayoutTree()->getComponent<velmo::layout::TextLabel> ("nameLabel");
    ASSERT_NE (name, nullptr);
    // The label's text is added to the message, so a failure names the preset whose name was not
    // drawn.
    EXPECT_FALSE (areaIn (picture, inWindow (name.get()), [] (juce::Colour c) { return c.getBrightness() > 0.5f; }).isEmpty()) << name->getText();
}
} // namespace
