// The list box: check-mark clicks, double clicks and Return through "valueChange", rows by
// state, row indentation, the scroll-bar thumb colours, and five rows on the X server.
#include "ListsFixture.h"
#include "gui/shell/XDisplay.h"
#include "velmo_layout/ListBox.h"

#include <unistd.h>

namespace
{
using namespace velmo::layout;
using malvor::test::ListsFixture;

// No two colours here are the same, so a pixel tells which attribute it was painted from.
const char* listStyle = R"(<listBox name="s" rowHeight="20" rowIndentation="6" scrollBarWidth="6" fontHeight="12">
    <colours normalBackgroundColour="FF101010" itemNormalBackgroundColour="FF202020" itemNotClickableBackgroundColour="FF404040"
             itemNormalTextColour="FFFFFFFF" itemEnabledTextColour="FFFF0000" itemNotClickableTextColour="FF808080"
             tickEnabledColour="FF00FF00" tickDisabledColour="FF0000FF" tickNotClickableColour="FFFFFF00"
             scrollBarColour="FF00FFFF" scrollBarHoverColour="FFFF00FF"/></listBox>)";

struct ListBoxTest : ListsFixture
{
    std::shared_ptr<ListBox> makeList (const char* style = listStyle)
    {
        auto list = make<ListBox> (R"(<listBox name="l" noItemsText="Nothing"/>)", { "valueChange" });
        applyStyle (*list, style);
        // The fields are text, ticked and clickable. The third row is ticked and locked at once,
        // which shows that the not-clickable colours win over the ticked ones.
        list->items = { { "First", false, true }, { "Second", true, true }, { "Locked", true, false } };
        // The items are assigned straight to the member, so the list has to be told that its row
        // count changed.
        list->updateContent();
        list->setBounds (0, 0, 200, 100);
        return list;
    }

    // Paints one row straight into a transparent picture, without a window or the list's own paint
    // pass. The last argument asks for the unselected look.
    static juce::Image row (ListBox& list, int r, int width = 200)
    {
        juce::Image picture (juce::Image::ARGB, width, 20, true);
        juce::Graphics g (picture);
        list.paintListBoxItem (r, g, width, 20, false);
        return picture;
    }

    /** The leftmost column holding the colour. */
    static int leftmost (const juce::Image& picture, juce::Colour colour)
    {
        // Columns are the outer loop, so the first match is the leftmost one at whatever height it
        // lies. The tolerance of 60 lets blended glyph edges count as text.
        for (int x = 0; x < picture.getWidth(); ++x)
            for (int y = 0; y < picture.getHeight(); ++y)
                if (distance (picture.getPixelAt (x, y), colour) < 60)
                    return x;
        // Callers add the 17 they clipped off, so a missing colour comes out as 16 and fails their
        // lower bound of 22 or 24.
        return -1;
    }
};

TEST_F (ListBoxTest, CheckMarkClicksDoubleClicksAndReturnReportTheRow)
{
    auto list = makeList();
    // The box is centred in the 20 high row: 5 above, 10 of box, 5 below. It covers x from 6 up to
    // 16 and y from 5 up to 15, and the click positions below are chosen against those edges.
    ASSERT_EQ (list->getCheckMarkArea(), juce::Rectangle<float> (6.0f, 5.0f, 10.0f, 10.0f));
    const struct
    {
        // Each case acts on the same list, and the last one disables it, so new cases belong above
        // that one. A click beside the box or on a disabled list still selects the row but sends
        // nothing, while Return reports even the locked row 2. Row 7 does not exist and is
        // ignored.
        std::function<void()> act;
        const char* received;
        // The row expected to be selected afterwards, or -1 where the selection is not checked.
        int selected;
    } cases[] = {
        { [&] { list->listBoxItemClicked (1, at (*list, { 10, 10 })); }, "valueChange:1", 1 },
        { [&] { list->listBoxItemClicked (0, at (*list, { 16, 10 })); }, "", 0 }, // right edge excluded
        { [&] { list->listBoxItemClicked (0, at (*list, { 6, 5 })); }, "valueChange:0", 0 },
        { [&] { list->listBoxItemClicked (2, at (*list, { 10, 10 })); }, "", -1 }, // not clickable
        { [&] { list->listBoxItemDoubleClicked (2, at (*list, { 10, 10 })); }, "", -1 },
        { [&] { list->listBoxItemDoubleClicked (1, at (*list, { 90, 10 })); }, "valueChange:1", -1 },
        { [&] { list->returnKeyPressed (2); }, "valueChange:2", -1 },
        { [&] { list->returnKeyPressed (7); }, "", -1 },
        { [&] { list->setEnabled (false); list->listBoxItemClicked (1, at (*list, { 10, 10 })); }, "", 1 },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (i);
        // Messages and selection left by the case before would otherwise count for this one.
        received.clear();
        list->deselectAllRows();
        cases[i].act();
        // The joined text is empty when nothing was sent, and a message sent twice would show up
        // as two entries.
        EXPECT_EQ (received.joinIntoString (","), cases[i].received);
        if (cases[i].selected >= 0)
        {
            EXPECT_EQ (list->getSelectedRow(), cases[i].selected);
        }
    }
}

TEST_F (ListBoxTest, WithoutCheckMarksAnyClickOnAClickableRowCounts)
{
    auto list = makeList (R"(<listBox name="s" rowHeight="20" useCheckMark="false"/>)");
    // x 150 lies far right of where the check mark would end, at 16.
    list->listBoxItemClicked (0, at (*list, { 150, 10 }));
    EXPECT_EQ (received, juce::StringArray ("valueChange:0"));
}

TEST_F (ListBoxTest, RowsByStateAndTheirIndentation)
{
    auto list = makeList();
    const struct
    {
        int row;
        // Row 0 expects the row background at the box centre, because an unticked box is only an
        // outline.
        juce::Colour background, boxCentre, text;
    } cases[] = {
        { 0, juce::Colour (0xff202020), juce::Colour (0xff202020), juce::Colour (0xffffffff) },
        { 1, juce::Colour (0xff202020), juce::Colour (0xff00ff00), juce::Colour (0xffff0000) },
        { 2, juce::Colour (0xff404040), juce::Colour (0xffffff00), juce::Colour (0xff808080) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        const auto picture = row (*list, c.row);
        // Near the right end and above the text line, so neither the box nor the glyphs cover this
        // pixel.
        EXPECT_PIXEL (picture, 190, 2, c.background);
        EXPECT_PIXEL (picture, 11, 10, c.boxCentre); // filled when ticked, only outlined otherwise
        // The background of rows 0 and 1 has a brightness of 32 / 255, about 0.13, so a value
        // above 0.2 there comes from the outline.
        EXPECT_GT (picture.getPixelAt (6, 10).getBrightness(), 0.2f) << "the box's left edge";
        // The search starts at x 17, past the box, so that the box's colour cannot be taken for
        // text. Adding 17 turns the column in the clipped picture back into one of the row.
        const int textStart = leftmost (picture.getClippedImage ({ 17, 0, 183, 20 }), c.text) + 17;
        EXPECT_GE (textStart, 16 + 6); // check box end 16, then the indentation
        // A glyph may begin a little to the right of its origin, hence the 3 pixels of slack.
        EXPECT_LE (textStart, 16 + 6 + 3);
    }
    // without "rowIndentation" the text is indented by 8
    auto plain = makeList (R"(<listBox name="s" rowHeight="20"><colours itemNormalTextColour="FFFFFFFF" itemNormalBackgroundColour="FF000000" tickDisabledColour="FF000000"/></listBox>)");
    // The black tick colour hides the outline against the black row, leaving the white text as the
    // one thing to find. It should begin between 24 and 27.
    const int textStart = leftmost (row (*plain, 0).getClippedImage ({ 17, 0, 183, 20 }), juce::Colours::white) + 17;
    EXPECT_GE (textStart, 16 + 8);
    EXPECT_LE (textStart, 16 + 8 + 3);
}

TEST_F (ListBoxTest, ScrollBarThumbColoursAndShift)
{
    auto list = makeList();
    auto* lookAndFeel = list->getOwnedLookAndFeel();
    ASSERT_NE (lookAndFeel, nullptr);
    auto& bar = list->getVerticalScrollBar();
    for (const bool over : { false, true })
    {
        juce::Image picture (juce::Image::ARGB, 20, 100, true);
        juce::Graphics g (picture);
        // The thumb starts at 10 and is 40 long, so it covers y 10 to 50: the samples at y 30
        // cross it and the one at y 5 lies above it. Across the bar it covers x 4 to 8, with x 2
        // and x 9 on either side.
        lookAndFeel->drawScrollbar (g, bar, 0, 0, 12, 100, true, 10, 40, over, false);
        const auto thumb = over ? juce::Colour (0xffff00ff) : juce::Colour (0xff00ffff);
        EXPECT_PIXEL (picture, 5, 30, thumb);            // x + floor(6 / 2) + 1 onwards, 6 - 2 wide
        EXPECT_PIXEL (picture, 2, 30, juce::Colours::transparentBlack);
        EXPECT_PIXEL (picture, 9, 30, juce::Colours::transparentBlack);
        EXPECT_PIXEL (picture, 5, 5, juce::Colours::transparentBlack); // no track
    }
}

TEST_F (ListBoxTest, AStyleWithItsOwnPainterDropsTheLookAndFeel)
{
    auto list = makeList();
    ASSERT_NE (list->getOwnedLookAndFeel(), nullptr);
    // Passing false removes the look-and-feel that the style applied in makeList() had created.
    list->styleApplied (false);
    EXPECT_EQ (list->getOwnedLookAndFeel(), nullptr);
    // A list without a parent falls back to JUCE's default. Comparing addresses also shows that
    // the list no longer points at the object just dropped.
    EXPECT_EQ (&list->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    list->clearItems();
    EXPECT_EQ (list->getNumRows(), 0);
}

struct Host : juce::Component
{
    // The host is set opaque, which obliges it to fill its whole area.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

TEST_F (ListBoxTest, FiveRowsOneTickedOnTheScreen)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";
    Host host;
    // The name serves as the window title. The search below uses it together with the process id,
    // so a window of another process is not picked up.
    host.setName ("List box capture");
    host.setOpaque (true);
    host.setBounds (60, 60, 200, 100);
    auto list = make<ListBox> (R"(<listBox name="l"/>)");
    applyStyle (*list, listStyle);
    // Five rows of 20 fill the height of 100 exactly, so no row is cut off and nothing needs
    // scrolling.
    list->items = { { "Clean", false, true }, { "Crunch", true, true }, { "Lead", false, true }, { "Bass", false, true }, { "Acoustic", false, true } };
    list->updateContent();
    host.addAndMakeVisible (*list);
    list->setBounds (0, 0, 200, 100);

    host.addToDesktop (0);
    host.setVisible (true);
    std::optional<malvor::test::XDisplay::WindowId> id;
    // The window turns up on the X server some time after the call that shows it, so the message
    // loop has to run while the test looks for it. The lambda stores the id as it tests it.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return (id = x.findWindow ("List box capture", (int) getpid())).has_value(); }, 5000));
    juce::Image picture;
    // A window can be found before its first paint has arrived. Grabbing is repeated until the
    // tick of row 1 is there: that row covers y 20 to 40, so y 30 runs through the middle of its
    // box.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil (
        [&] {
            picture = x.grab (*id);
            return picture.isValid() && picture.getWidth() == 200 && distance (picture.getPixelAt (10, 30), juce::Colour (0xff00ff00)) < 12;
        },
        5000));
    EXPECT_EQ (picture.getWidth(), 200);
    EXPECT_EQ (picture.getHeight(), 100);
    EXPECT_PIXEL (picture, 10, 30, juce::Colour (0xff00ff00)); // the ticked box of row 1
    // The row background has a blue value of 32, so more than 100 must come from the blue outline.
    EXPECT_GT (picture.getPixelAt (6, 10).getBlue(), 100);     // the outlined box of row 0
    EXPECT_PIXEL (picture, 11, 10, juce::Colour (0xff202020)); // inside it, the row background
    EXPECT_PIXEL (picture, 190, 90, juce::Colour (0xff202020));
    // The clip takes in row 1 alone, and leftmost() gives -1 when no red text is found.
    EXPECT_GE (leftmost (picture.getClippedImage ({ 17, 20, 183, 20 }), juce::Colour (0xffff0000)), 0) << "ticked row text";

    if (const auto dir = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {}); dir.isNotEmpty())
    {
        const auto file = juce::File (dir).getChildFile ("lists-list-box.png");
        // JUCE's file stream appends to an existing file, so an older picture has to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }
    host.removeFromDesktop();
}
} // namespace
