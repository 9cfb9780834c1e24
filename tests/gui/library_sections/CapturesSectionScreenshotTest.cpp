// The captures section in the program over a simulated unit with the stock library, on the
// desktop under the X display: the library's four captures as rows where the layout puts
// them, with their fills, names, capture-type and gain pictures; the header's filter button;
// then the cloud folder's empty state. With MALVOR_SCREENSHOT_DIR set, the pictures are kept
// there.
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryCapturesViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "support/TestSupport.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using Captures = velmo::malvor::common::DirectoryCapturesViewController;

// Opens the captures section on the library folder and gives the test the window areas of its
// rows' parts. SetUp runs in a fixed order: display, program, folder contents, section. A skip or
// a fatal failure in it keeps the test body from running, so the body can use the section pointer
// unchecked.
struct CapturesSectionScreenshot : SectionScreenshot
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (startProgram());
        // The test body reads rows 0 to 3, so the section is opened only after the folder holds
        // all four captures.
        ASSERT_TRUE (untilFolderHolds ("/treeRoot/VELMO CAPTURES/LIBRARY", 4));
        captures = openSectionAt<Captures> ("directoryCapturesViewController.xml", "captures", "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY", { 0, 3 });
        ASSERT_NE (captures, nullptr);
    }

    // Finds the row's cell, then the named part in that cell's own layout tree, since each row
    // repeats the same names. An index without a cell gives an empty rectangle, so a size check
    // fails on 0 instead of dereferencing null.
    juce::Rectangle<int> partOf (size_t index, const char* name) const
    {
        auto* cell = captures->getCellAt (index);
        return cell != nullptr ? inWindow (cell->getLayoutTree()->findComponent (name).get()) : juce::Rectangle<int>();
    }

    std::shared_ptr<Captures> captures;
};

TEST_F (CapturesSectionScreenshot, TheLibrarysCapturesAndTheCloudFoldersEmptyState)
{
    EXPECT_EQ (inWindow (captures->getComponent ("directoryCapturesView").get()), juce::Rectangle<int> (264, 0, 784, 678));
    // The list starts 51 px below the section's top and reaches its bottom: 51 + 627 = 678.
    EXPECT_EQ (inWindow (captures->getComponent ("directoryEntryBrowserNoBanks").get()), juce::Rectangle<int> (264, 51, 784, 627));
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        // Rows are stacked without gaps, 48 px each: row 0 starts at y 51 and row 3 at 51 + 144 =
        // 195. They are 4 px narrower than the 784 px list.
        EXPECT_EQ (inWindow (captures->getCellAt (i)), juce::Rectangle<int> (264, 51 + 48 * (int) i, 780, 48));
    }
    EXPECT_EQ (partOf (0, "nameLabel").getX(), 264 + 16);
    EXPECT_EQ (partOf (0, "gainImage").getWidth(), 38);
    EXPECT_EQ (partOf (0, "gainImage").getHeight(), 10);

    // The header: the filter button before the like button, 32 x 32, 4 px apart.
    const auto filter = inWindow (captures->getComponent ("filterButton").get());
    const auto like = inWindow (captures->getComponent ("likeButton").get());
    EXPECT_EQ (filter.getWidth(), 32);
    EXPECT_EQ (like.getX(), filter.getRight() + 4);
    EXPECT_EQ (like.getY(), filter.getY());
    EXPECT_FALSE (captures->getComponent ("undoButton")->isVisible());

    // The row checks further down read this picture, taken before the sort selector is examined.
    auto picture = grab();
    keepPicture (picture, "capturesLibrary.png");
    expectSortSelectorShowsItsLabelOnly (*captures, "capturesSortSelector.png");
    const auto first = inWindow (captures->getCellAt (0));
    // The sample point is 40 px in and 4 px down from the row's corner, (304, 55) in the window.
    // Alpha is forced to 255 so that only the colour channels are compared.
    EXPECT_EQ (picture.getPixelAt (first.getX() + 40, first.getY() + 4).withAlpha ((juce::uint8) 255), juce::Colour (0xff1e1e1e)) << "a row's fill";
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        // These checks ask only that some pixel of the expected colour lies within the part's
        // area, so they do not depend on the exact glyph or picture shapes.
        EXPECT_FALSE (areaIn (picture, partOf (i, "nameLabel"), [] (juce::Colour c) { return isGreyNear (c, 0xcd); }).isEmpty()) << "the name";
        EXPECT_FALSE (areaIn (picture, partOf (i, "gainImage"), [] (juce::Colour c) { return c.getGreen() > 0xd0 && c.getRed() < 0x80; }).isEmpty())
            << "the gain bar's lit segment";
        EXPECT_FALSE (areaIn (picture, partOf (i, "device"), [] (juce::Colour c) { return isGreyNear (c, 0x95); }).isEmpty()) << "the type picture";
    }

    // The cloud folder has nothing: its own empty state, centred over the list.
    browser->set ("selectedCaptureItem", juce::String ("/treeRoot/VELMO CAPTURES/Cloud Captures"));
    // The section follows the model's selection, so the wait lasts until the empty state is really
    // on show; the positions and the second picture are taken after it.
    ASSERT_TRUE (InProcessProgram::until ([&] { return captures->getComponent ("emptyDirectoryStateView")->isShowing(); }));
    const auto header = inWindow (captures->getComponent ("directoryEmptyStateHeader").get());
    // Half of the 784 px list is 392, which puts the centre at x = 656.
    EXPECT_EQ (header.getCentreX(), 264 + 392);
    EXPECT_EQ (inWindow (captures->getComponent ("directoryEmptyStateContent").get()).getWidth(), 600);
    // The cloud folder swaps the list header for its own, so exactly one of these two is visible.
    EXPECT_TRUE (captures->getComponent ("directoryItemListHeaderCloud")->isVisible());
    EXPECT_FALSE (captures->getComponent ("directoryItemListHeader")->isVisible());
    // The earlier picture still shows the library's rows, so a new one is needed for the empty
    // state's text.
    picture = grab();
    keepPicture (picture, "capturesCloudEmpty.png");
    EXPECT_FALSE (areaIn (picture, header, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << "\"No Cloud Captures\"";
    EXPECT_FALSE (areaIn (picture, inWindow (captures->getComponent ("directoryEmptyStateContent").get()),
                          [] (juce::Colour c) { return isGreyNear (c, 0x61); }).isEmpty())
        << "the grey explanation";
}
} // namespace
