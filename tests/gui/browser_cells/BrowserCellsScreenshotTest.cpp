// The browsers' cells in a window of their own on the X display, with the shipped pictures
// and the colours the browsers give them: the device column expanded (fills, category icons,
// the selected row's arrow, the "New" badge) and collapsed to its icon column with the
// selection bar, model rows with the hovered row's "more" button over its fade, a capture
// folder heading, a port row, a placeholder and a pedal's header. Sizes, places and key
// pixels are read off the display. With MALVOR_SCREENSHOT_DIR set the picture is kept.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/DevicesListCell.h"
#include "app/ui/layout/ExpressionListCell.h"
#include "app/ui/layout/ModelListCell.h"
#include "app/ui/layout/PortListCell.h"
#include "app/ui/layout/SkeletonListCell.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/PointerOffWindow.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/LayoutImages.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using namespace velmo::malvor::common::layout;

// Serves twice: SetUp() gives it to the board as its name, and grab() looks the window up by it,
// so both must use this constant.
constexpr const char* windowTitle = "Browser cells test window";

/** The window's content: the N20 of the browsers behind everything. */
struct Board final : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (paletteColour (2)); }
};

// Builds the whole board in SetUp() and reads it back from the display in grab(). The columns and
// the board only refer to their children; the cells belong to the vector below.
struct BrowserCellsScreenshot : ::testing::Test
{
    Board board;
    juce::Component expandedColumn, collapsedColumn, modelColumn;
    // Owns the cells of all kinds. addAndMakeVisible() takes no ownership, so a cell has to stay
    // here for as long as it is on the board.
    std::vector<std::unique_ptr<velmo::layout::ListCell>> cells;
    malvor::test::XDisplay x;
    // Empty until grab() has found the window, then reused by later grabs.
    std::optional<malvor::test::XDisplay::WindowId> id;

    template <typename Cell>
    Cell& keep (std::unique_ptr<Cell> cell)
    {
        // The reference is taken before the pointer is moved away. It stays good when the vector
        // grows, because the cell itself lives on the heap and only its pointer is relocated.
        auto& kept = *cell;
        cells.push_back (std::move (cell));
        return kept;
    }

    // Both columns get their rows from here with identical settings. What makes one of them
    // collapsed is its own width, 40 against 296, where 40 is the lower end of the range passed to
    // the cell and 256 the upper.
    DevicesListCell& category (juce::Component& column, int row)
    {
        auto& cell = keep (std::make_unique<DevicesListCell> (velmo::IndexPath { 0, row }, juce::Range<int> { 40, 256 }, 48));
        cell.setText (juce::String ("Category ") + juce::String (row));
        cell.setTextColour (paletteColour (14));
        cell.setContentOffset (8, 0);
        cell.setStateColour (0, paletteColour (4));
        cell.setStateColour (1, paletteColour (6));
        cell.setStateColour (2, paletteColour (2));
        for (size_t state = 0; state < 3; ++state)
            cell.setStateIcon (state, getCategoryBaseIcon (row));
        cell.setLeftIcon (getCategoryBaseIcon (row));
        cell.setRightIcon (velmo::layout::getDrawable ("deviceRightArrow.svg"));
        cell.setSelectionMarkerColour (paletteColour (16));
        cell.setBadgeColours (paletteColour (28), paletteColour (3));
        cell.setBadgeVisible (row == 0);
        // State 2 is the selected one: row 1 takes the third state colour, palette 2, while rows 0
        // and 2 keep palette 4.
        cell.setStateFlag (2, row == 1);
        cell.setTopLeftPosition (0, row * 48);
        column.addAndMakeVisible (cell);
        return cell;
    }

    void SetUp() override
    {
        // The skip leaves SetUp() at once and the test body is not run, but TearDown() still is,
        // so it has to cope with a board that was never shown.
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        // Comes before the first cell is built, since category() asks for its icons and its arrow
        // while building.
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        board.setBounds (0, 0, 600, 320);

        board.addAndMakeVisible (expandedColumn);
        board.addAndMakeVisible (collapsedColumn);
        for (int row = 0; row < 3; ++row)
        {
            category (expandedColumn, row);
            category (collapsedColumn, row);
        }
        // 40 pixels wider than the 256 of its rows, so a strip of bare board remains from x 256 to
        // 296 where the test can see that the rows end.
        expandedColumn.setBounds (0, 0, 296, 144);
        collapsedColumn.setBounds (300, 0, 40, 144);

        board.addAndMakeVisible (modelColumn);
        for (int row = 0; row < 3; ++row)
        {
            // Three rows of 34 fill the column's height of 102. With the column at y 150 they
            // start at 150, 184 and 218 on the board, the numbers the pixel checks use.
            auto& model = keep (std::make_unique<ModelListCell> (velmo::IndexPath { 0, row }, 218, 34, 1));
            model.setContentOffset (4, 8);
            model.setBackgroundInsets (8, 1);
            model.setStateColours (0, paletteColour (4), paletteColour (14));
            model.setStateColours (1, paletteColour (6), paletteColour (14));
            model.setStateColours (2, paletteColour (2), paletteColour (16));
            model.setName ("A model with a long name " + juce::String (row));
            model.setNewModel (row == 2);
            model.setPinned (row == 0);
            model.setTopLeftPosition (0, row * 34);
            modelColumn.addAndMakeVisible (model);
            // The hover is made by hand with an event at (50, 10) in the row, because the real
            // pointer is kept off the window. Rows 0 and 2 stay in their normal state for
            // comparison.
            if (row == 1)
                model.mouseEnter (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 50.0f, 10.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                                    0.0f, &model, &model, juce::Time::getCurrentTime(), { 50.0f, 10.0f }, juce::Time::getCurrentTime(), 1,
                                                    false));
        }
        modelColumn.setBounds (0, 150, 218, 102);

        auto& heading = keep (std::make_unique<CategoryListCell> (velmo::IndexPath { 1, -1 }, 225, 44, 14.3f));
        heading.setText ("MY CAPTURES");
        heading.setContentOffset (4, 8);
        heading.setBackgroundInsets (8, 1);
        heading.setArrow (velmo::layout::getDrawable ("deviceRightArrow.svg"), false);
        heading.setStateColours (0, juce::Colours::transparentBlack, paletteColour (10));
        heading.setStateColours (2, paletteColour (6), paletteColour (10));
        heading.setOutline (paletteColour (6), 1.0f);
        // Switches the heading to its state 2 colours. Without it the fill would be the
        // transparent one of state 0 and the probe in its middle would find the board.
        heading.setStateFlag (2, true);
        heading.setTopLeftPosition (350, 150);
        board.addAndMakeVisible (heading);

        auto& port = keep (std::make_unique<PortListCell> (velmo::IndexPath { 0, 0 }, 218, 34));
        port.setContentOffset (4, 8);
        port.setBackgroundInsets (8, 1);
        port.setText ("Input 1");
        port.setStateColours (0, paletteColour (4), paletteColour (14), paletteColour (16));
        port.setDotVisible (true);
        port.setTopLeftPosition (350, 200);
        board.addAndMakeVisible (port);

        auto& skeleton = keep (std::make_unique<SkeletonListCell> (velmo::IndexPath { 0, 2 }, 216, 34));
        skeleton.setContentOffset (4, 8);
        skeleton.setBackgroundInsets (8, 1);
        skeleton.setBackgroundColour (paletteColour (4));
        skeleton.setBarColour (paletteColour (5));
        // Shorter than the cell's 216 pixels on purpose: a probe at x 60 of the cell meets the bar
        // and one at x 180 the plain fill beside it.
        skeleton.setBarWidth (122);
        skeleton.setTopLeftPosition (350, 240);
        board.addAndMakeVisible (skeleton);

        auto& header = keep (std::make_unique<ExpressionListCell> (velmo::IndexPath { 1, -1 }, 40, 256, 32));
        header.setContentOffset (4, 8);
        header.setBackgroundInsets (8, 1);
        header.setHeader (true);
        header.setTitle (juce::String::formatted ("Expression Pedal %d (X%d)", 2, 2));
        header.setTitleColour (paletteColour (14));
        // The three states share one colour, so the fill found in the picture does not depend on
        // the state the header is in.
        for (size_t state = 0; state < 3; ++state)
            header.setStateColour (state, paletteColour (6));
        header.setTopLeftPosition (0, 270);
        board.addAndMakeVisible (header);

        board.setName (windowTitle);
        // The pointer must not rest on the window, or it would hover some cell and change the very
        // colours that are measured.
        malvor::test::showAwayFromPointer (board);
    }

    void TearDown() override
    {
        // False after a skipped SetUp(), which returns before the window is opened.
        if (board.isOnDesktop())
            board.removeFromDesktop();
        board.removeAllChildren();
        expandedColumn.removeAllChildren();
        collapsedColumn.removeAllChildren();
        modelColumn.removeAllChildren();
    }

    // Waits up to five seconds for the window the first time. If it does not appear, the failure
    // is recorded and an invalid image goes back, at which the test stops.
    juce::Image grab()
    {
        if (! id.has_value())
        {
            // The process id keeps a window with the same title from another running copy of the
            // test out of the match. EXPECT is used because ASSERT cannot leave a function that
            // returns a value.
            EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return (id = x.findWindow (windowTitle, (int) getpid())).has_value(); }, 5000));
        }
        board.repaint();
        return id.has_value() ? x.grabSettled (*id) : juce::Image();
    }
};

// Compares the summed differences of red, green and blue and ignores alpha. Differences of 3, 4
// and 4 give 11 and pass; 4, 4 and 4 give 12 and fail.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()) < 12;
}

// The board is the window's whole content, so the coordinates below are the ones SetUp() used,
// with a cell's place added to a place inside it.
TEST_F (BrowserCellsScreenshot, TheCellsShowTheirFillsMarksAndPicturesWhereTheBrowsersPlaceThem)
{
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    // Checked before any pixel is read, because the probes reach across the board's full 600 by
    // 320.
    ASSERT_GE (picture.getWidth(), 600);
    ASSERT_GE (picture.getHeight(), 320);
    malvor::test::keepPicture (picture, "browserCells.png");

    // Makes a test for one colour, for areaIn() to find where the pixels of that colour lie.
    const auto is = [] (juce::Colour wanted) { return [wanted] (juce::Colour c) { return near (c, wanted); }; };

    // The expanded column: three 256 x 48 rows, the selected one in N20, the first with its badge.
    EXPECT_TRUE (near (picture.getPixelAt (150, 24), paletteColour (4)));
    EXPECT_TRUE (near (picture.getPixelAt (150, 72), paletteColour (2)));
    EXPECT_TRUE (near (picture.getPixelAt (150, 120), paletteColour (4)));
    EXPECT_TRUE (near (picture.getPixelAt (270, 24), paletteColour (2))) << "the row is 256 wide";
    // The search stays within row 0 and starts at x 200. A badge 18 high centred in a row of 48
    // leaves 15 above and below, hence the y of 15.
    const auto badge = malvor::test::areaIn (picture, { 200, 0, 56, 48 }, is (paletteColour (28)));
    EXPECT_NEAR (badge.getX(), 210, 1) << badge.toString();
    EXPECT_NEAR (badge.getWidth(), 35, 2) << badge.toString();
    EXPECT_NEAR (badge.getY(), 15, 1) << badge.toString();
    EXPECT_NEAR (badge.getHeight(), 18, 1) << badge.toString();
    // Icons and text are looked for by brightness and not by an exact colour, since their edges
    // blend into the fill.
    EXPECT_FALSE (malvor::test::areaIn (picture, { 8, 48, 40, 48 }, [] (juce::Colour c) { return c.getBrightness() > 0.3f; }).isEmpty())
        << "the category icon at the content offset";
    EXPECT_FALSE (malvor::test::areaIn (picture, { 150, 48, 100, 48 }, [] (juce::Colour c) { return c.getBrightness() > 0.5f; }).isEmpty())
        << "the selected row's name and arrow";

    // The collapsed column: icons only, the 2 x 24 green bar on the selected row.
    const auto bar = malvor::test::areaIn (picture, { 300, 0, 40, 144 }, is (paletteColour (16)));
    // The whole column was searched, so a width of 2 at x 300 also shows that no other row draws
    // in this colour.
    EXPECT_EQ (bar.getX(), 300) << bar.toString();
    EXPECT_EQ (bar.getWidth(), 2) << bar.toString();
    EXPECT_NEAR (bar.getHeight(), 24, 2) << "24 high with rounded ends " << bar.toString();
    // Row 1 spans 48 to 96, so its middle is 72 and a bar of 24 runs from 60 to 84. Faded ends
    // shorten it evenly and leave the centre in place, so the centre needs no tolerance.
    EXPECT_EQ (bar.getCentreY(), 72) << bar.toString();
    // The spot is in row 0, which is not selected and would show palette 4 if it were filled.
    EXPECT_TRUE (near (picture.getPixelAt (330, 10), paletteColour (2))) << "no fill while collapsed";
    EXPECT_FALSE (malvor::test::areaIn (picture, { 308, 0, 24, 48 }, [] (juce::Colour c) { return c.getBrightness() > 0.3f; }).isEmpty())
        << "the icon centred on the collapse width";

    // The model rows: inset fills, the hovered row's fill and its more button at x 184.
    EXPECT_TRUE (near (picture.getPixelAt (120, 150 + 4), paletteColour (4)));
    // Fills begin 8 pixels in, so x 4 still shows the board.
    EXPECT_TRUE (near (picture.getPixelAt (4, 150 + 4), paletteColour (2))) << "inset by 8";
    EXPECT_TRUE (near (picture.getPixelAt (120, 184 + 4), paletteColour (6))) << "hovered";
    // The search begins 4 pixels left of the button, so dots drawn too early, or a name that has
    // not faded out, would fail the check for x 184.
    const auto dots = malvor::test::areaIn (picture, { 180, 184, 38, 34 }, [] (juce::Colour c) { return c.getBrightness() > 0.45f; });
    EXPECT_GE (dots.getX(), 184) << dots.toString();
    EXPECT_LE (dots.getRight(), 200) << dots.toString();
    EXPECT_FALSE (dots.isEmpty());
    EXPECT_FALSE (malvor::test::areaIn (picture, { 14, 150, 20, 34 }, is (paletteColour (16))).isEmpty()) << "the green pin";
    // Row 2 starts at y 218 and is 34 high, so 17 is its middle; x 8 is the edge at which its fill
    // begins.
    EXPECT_TRUE (near (picture.getPixelAt (8, 218 + 17), paletteColour (28))) << "the new dot on the inset";

    // The heading's outlined N40 fill, the port's dot, the placeholder's bar, the pedal header.
    EXPECT_TRUE (near (picture.getPixelAt (350 + 100, 150 + 22), paletteColour (6)));
    EXPECT_TRUE (near (picture.getPixelAt (350 + 8, 200 + 17), paletteColour (16)));
    EXPECT_TRUE (near (picture.getPixelAt (350 + 60, 240 + 17), paletteColour (5)));
    EXPECT_TRUE (near (picture.getPixelAt (350 + 180, 240 + 17), paletteColour (4)));
    // x 250 is 6 pixels from the cell's right edge, less than the inset of 8, so the header's fill
    // has to reach further right than that inset would allow.
    EXPECT_TRUE (near (picture.getPixelAt (250, 270 + 2), paletteColour (6)));
    EXPECT_FALSE (malvor::test::areaIn (picture, { 0, 270, 200, 32 }, [] (juce::Colour c) { return c.getBrightness() > 0.8f; }).isEmpty())
        << "its title";
}
} // namespace
