// The quick-scroll strip and its overlay: picking rows of letters, of many dates by time and
// of few dates by index, the year marks, the release told before the pick clears, a strip
// without row heights yet, the icon rows' pictures, and the overlay's gain bars and category.
#include "app/browser_widgets/BrowserWidgetsFixture.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/QuickScroll.h"
#include "app/ui/layout/QuickScrollOverlay.h"

namespace
{
using namespace velmo::malvor::common::layout;

// Plays both parts the strip talks to: it supplies the rows and writes down what the strip tells.
// Each entry is read back from the strip during the call, so it shows the strip's state at that
// very moment.
struct Source : QuickScroll::DataSource, QuickScroll::StateSource
{
    QuickScroll::ScrollInfo given;
    juce::StringArray told;

    void getData (QuickScroll::ScrollInfo& info) override { info = given; }
    void indexChanged (QuickScroll& scroll) override
    {
        const auto [row, label] = scroll.getSelection();
        told.add ("index " + juce::String (row) + " " + label);
    }
    // Reads the row inside the callback: a pick cleared too early would show as "released -1".
    void released (QuickScroll& scroll) override { told.add ("released " + juce::String (scroll.getRowIndex())); }
};

struct QuickScrolls : malvor::test::BrowserWidgetsFixture
{
    // Declared before the strip's pointer, so it is destroyed after that pointer has let go; the
    // strip is given its address twice.
    Source source;
    std::shared_ptr<QuickScroll> scroll;

    void SetUp() override
    {
        scroll = make<QuickScroll> ("<quickScroll name=\"q\"/>");
        // A style of transparent colours: its default painter draws nothing visible.
        scroll->setStyle (makeStyle ("quickScroll", "<quickScroll name=\"s\"><colours backgroundColour=\"00000000\" textColour=\"00000000\" "
                                                    "activeTextColour=\"00000000\"/></quickScroll>"));
        scroll->setDataSource (&source);
        scroll->setStateSource (&source);
    }

    // Gives the strip its rows and paints once so that it takes them up. "top" is the y of the
    // first row and "height" that of one row. The default size fits the letters: 16 + 26 * 16 =
    // 432, with 16 left below.
    void show (juce::int64 mode, int top, int height, const juce::StringArray& labels, bool reversed = false, juce::Point<int> size = { 27, 448 })
    {
        source.given = { mode, top, height, labels, reversed };
        scroll->setSize (size.x, size.y);
        draw (*scroll); // the strip reads its rows as it paints
    }

    /** The label told for a press at y. */
    juce::String press (float y)
    {
        // Cleared first, so the result is what this press alone told. The pointer stays down
        // afterwards; a test that goes on with new rows lets it up itself.
        source.told.clear();
        scroll->mouseDown (mouseAt (*scroll, { 10.0f, y }));
        return source.told.joinIntoString ("|");
    }

    static juce::StringArray letters()
    {
        juce::StringArray result;
        for (char c = 'A'; c <= 'Z'; ++c)
            result.add (juce::String::charToString (c));
        return result;
    }

    /** n dates a day apart from 1 March 2020, noon UTC, in milliseconds. */
    static juce::StringArray dates (int n)
    {
        juce::StringArray result;
        // The dates travel as text in milliseconds, the form in which the strip also tells a
        // picked date; 86400000 is one day.
        for (int i = 0; i < n; ++i)
            result.add (juce::String (1583064000000LL + (juce::int64) i * 86400000LL));
        return result;
    }
};

TEST_F (QuickScrolls, NameRowsPickTheLetterUnderThePointerClampedToTheFirstAndLast)
{
    show (QuickScroll::textRows, 16, 16, letters());
    // The row is (y - top) / height, rounded down and held within the labels: 40 gives 24 / 16 =
    // 1, and 440 gives 26, held at 25. Reversed, the index still counts from the top while the
    // label is taken from the other end: row 1 is label 25 - 1 = 24, "Y".
    struct Case
    {
        float y;
        bool reversed;
        const char* told;
    } cases[] = {
        { 40.0f, false, "index 1 B" }, { 5.0f, false, "index 0 A" },     { 16.0f, false, "index 0 A" },
        { 440.0f, false, "index 25 Z" }, { 40.0f, true, "index 1 Y" }, { 440.0f, true, "index 25 A" },
    };
    for (const auto& c : cases)
    {
        show (QuickScroll::textRows, 16, 16, letters(), c.reversed);
        EXPECT_EQ (press (c.y), c.told) << c.y << (c.reversed ? " reversed" : "");
        scroll->mouseUp (mouseAt (*scroll, { 10.0f, c.y }));
    }

    // A drag picks again, also on the same row; only while the pointer is down.
    show (QuickScroll::textRows, 16, 16, letters());
    press (40.0f);
    source.told.clear();
    // 41 is still in row 1 and is told once more; 60 gives 44 / 16 = 2, "C".
    scroll->mouseDrag (mouseAt (*scroll, { 10.0f, 41.0f }));
    scroll->mouseDrag (mouseAt (*scroll, { 10.0f, 60.0f }));
    EXPECT_EQ (source.told.joinIntoString ("|"), "index 1 B|index 2 C");
    scroll->mouseUp (mouseAt (*scroll, { 10.0f, 60.0f }));
    // The pointer is up by now, so whatever this last drag told would stand alone in the list.
    source.told.clear();
    scroll->mouseDrag (mouseAt (*scroll, { 10.0f, 80.0f }));
    EXPECT_TRUE (source.told.isEmpty());
}

TEST_F (QuickScrolls, ManyDatesScrollThroughTimeOverTwentyRowsAndFewDatesByRow)
{
    const auto many = dates (50);
    // Fifty dates share twenty rows, so the rows end at 36 + 20 * 16 = 356, and 372 leaves 16
    // below.
    show (QuickScroll::dateRows, 36, 16, many, false, { 33, 372 });
    const auto first = many[0].getLargeIntValue(), last = many[49].getLargeIntValue();
    // 160 pixels down is row 10 and 160 / 320 = 0.5 of the span. The label is therefore the moment
    // halfway between first and last, 24.5 days on, which is none of the fifty dates given.
    EXPECT_EQ (press (36.0f + 160.0f), "index 10 " + juce::String (first + (last - first) / 2));
    EXPECT_FLOAT_EQ (scroll->getDateFraction(), 0.5f);
    EXPECT_EQ (press (2000.0f), "index 19 " + juce::String (last)) << "never beyond row 19, the fraction at most 1";
    EXPECT_FLOAT_EQ (scroll->getDateFraction(), 1.0f);
    scroll->mouseUp (mouseAt (*scroll, { 10.0f, 0.0f }));

    const auto few = dates (12);
    // Twelve dates have a row each, so a pick tells one of the given dates unchanged: 49 / 16 = 3,
    // and far below the strip it is held at row 11.
    show (QuickScroll::dateRows, 36, 16, few, false, { 33, 244 });
    EXPECT_EQ (press (36.0f + 16.0f * 3 + 1), "index 3 " + few[3]);
    EXPECT_EQ (press (2000.0f), "index 11 " + few[11]);
}

TEST_F (QuickScrolls, AYearIsMarkedOnItsFirstRowOnlyAndEveryPaintStartsAfresh)
{
    // The marker carries the last two digits marked from one call to the next. -1 matches no year,
    // so the first row gets its mark; 2005 leaves 5 behind, which is why 2105 then counts as the
    // same year.
    int marker = -1;
    EXPECT_EQ (QuickScroll::yearMark (2023, marker), "'23");
    EXPECT_EQ (QuickScroll::yearMark (2023, marker), ".");
    EXPECT_EQ (QuickScroll::yearMark (2023, marker), ".");
    EXPECT_EQ (QuickScroll::yearMark (2005, marker), "'5") << "no leading zero";
    EXPECT_EQ (QuickScroll::yearMark (2105, marker), ".") << "by the last two digits";

    // Three dates of one year: the first row shows its mark on every paint.
    scroll->setStyle (makeStyle ("quickScroll", "<quickScroll name=\"s\"><colours backgroundColour=\"00000000\" textColour=\"FFFFFFFF\" "
                                                "activeTextColour=\"FFFFFFFF\"/></quickScroll>"));
    show (QuickScroll::dateRows, 36, 16, dates (3), false, { 33, 100 });
    // show has already painted once, so neither of these is the first paint. A marker kept between
    // paints would make both pictures alike but wrong, which the comparison would miss and the
    // count on the first row is there to catch.
    const auto once = draw (*scroll), again = draw (*scroll);
    int firstRow = 0, differences = 0;
    for (int y = 36; y < 100; ++y)
        for (int x = 0; x < 33; ++x)
        {
            differences += once.getPixelAt (x, y) != again.getPixelAt (x, y) ? 1 : 0;
            // y 36 to 51 is the first row. The background is transparent here, so any alpha is
            // text, and more than ten such pixels are asked for to tell a year from a mere dot.
            firstRow += y < 52 && once.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_EQ (differences, 0);
    EXPECT_GT (firstRow, 10) << "the year's mark on the first row";
}

TEST_F (QuickScrolls, TheReleaseIsToldBeforeThePickClearsAndAStripWithoutRowHeightsPicksTheFirstRow)
{
    show (QuickScroll::textRows, 16, 16, letters());
    press (40.0f);
    source.told.clear();
    scroll->mouseUp (mouseAt (*scroll, { 10.0f, 40.0f }));
    EXPECT_EQ (source.told.joinIntoString ("|"), "released 1");
    EXPECT_EQ (scroll->getRowIndex(), -1);
    EXPECT_FALSE (scroll->isDragging());

    // A height of 0 would divide by zero and a negative one would count rows backwards, so both
    // must fall back to the first row wherever the press is.
    for (const int height : { 0, -16 })
    {
        show (QuickScroll::textRows, 16, height, letters());
        EXPECT_EQ (press (200.0f), "index 0 A") << height;
        scroll->mouseUp (mouseAt (*scroll, { 10.0f, 0.0f }));
    }
    show (QuickScroll::textRows, 16, 16, {});
    // The blank after the 0 is the recorder's separator before an empty label.
    EXPECT_EQ (press (200.0f), "index 0 ") << "no labels: the first row, no label";

    // Leaving the strip runs its "mouseExit" actions (the browser hides the strip with them).
    auto strip = make<QuickScroll> ("<quickScroll name=\"q\"/>", { "mouseExit" });
    // Cleared so that the exit's action is the only thing that can be in the list.
    received.clear();
    strip->mouseExit (mouseAt (*strip, { 10.0f, 10.0f }));
    EXPECT_EQ (received.joinIntoString (" "), "mouseExit");
}

TEST_F (QuickScrolls, IconRowsDrawTheirSmallPicturesAndThePickedOneLit)
{
    // The text colours are transparent and the background is dark, with a brightness of about
    // 0.18, so a pixel above 0.9 can only belong to a lit picture.
    scroll->setStyle (makeStyle ("quickScroll", "<quickScroll name=\"s\"><colours backgroundColour=\"FF2E2E2E\" textColour=\"00000000\" "
                                                "activeTextColour=\"00000000\"/></quickScroll>"));
    const juce::StringArray instruments { "Guitar", "Bass", "Synth", "Vocal", "Other", "Undefined" };
    show (QuickScroll::iconRows, 8, 32, instruments, false, { 32, 208 });
    // y 77 gives 69 / 32 = 2. The pointer is not let up before the drawing, because a release
    // clears the pick and no row would be lit.
    press (8.0f + 32.0f * 2 + 5); // "Synth"
    const auto picture = draw (*scroll);
    for (int row = 0; row < instruments.size(); ++row)
    {
        int drawn = 0, lit = 0;
        for (int y = 8 + 32 * row; y < 8 + 32 * (row + 1); ++y)
            for (int x = 0; x < 32; ++x)
            {
                const auto c = picture.getPixelAt (x, y);
                drawn += c.getAlpha() > 128 ? 1 : 0;
                lit += c.getAlpha() > 128 && c.getBrightness() > 0.9f ? 1 : 0;
            }
        EXPECT_GT (drawn, 10) << instruments[row];
        // Works both ways: the picked row must have bright pixels and the other five must have
        // none.
        EXPECT_EQ (lit > 0, row == 2) << instruments[row];
    }
}

TEST_F (QuickScrolls, TheOverlayLightsOneGainBarPerStepAndKeepsItsCategoryForAnUnknownKey)
{
    auto overlay = make<QuickScrollOverlay> ("<quickScrollOverlay name=\"o\"/>");
    overlay->setStyle (makeStyle ("quickScrollOverlay", "<quickScrollOverlay name=\"s\"><colours backgroundColour=\"FF2E2E2E\" "
                                                        "textColour=\"FFFFFFFF\"/></quickScrollOverlay>"));
    overlay->setSize (112, 96);
    overlay->setContent ("gain", "7");
    EXPECT_EQ (overlay->getCategory(), QuickScrollOverlay::gain);
    const auto picture = draw (*overlay);
    // Bars start 9 pixels apart from x 16 and are sampled 2 pixels in: bar 7 at 16 + 54 + 2 = 72
    // is the last one lit, bar 8 at 81 the first unlit.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ (picture.getPixelAt (16 + 9 * (k - 1) + 2, 72), paletteColour (k <= 7 ? 23 : 4)) << "bar " << k;

    // The order matters, as one overlay goes through the whole table: "bogus" keeps the icon
    // category left by "type", and the empty key keeps the one left by "gain". The label is
    // replaced in either case.
    struct Case
    {
        const char* key;
        int category;
    } cases[] = { { "date", QuickScrollOverlay::date }, { "name", QuickScrollOverlay::letter }, { "author", QuickScrollOverlay::letter },
                  { "instrument", QuickScrollOverlay::icon }, { "type", QuickScrollOverlay::icon }, { "bogus", QuickScrollOverlay::icon },
                  { "gain", QuickScrollOverlay::gain }, { "", QuickScrollOverlay::gain } };
    for (const auto& c : cases)
    {
        overlay->setContent (c.key, "Q");
        EXPECT_EQ (overlay->getCategory(), c.category) << c.key;
        EXPECT_EQ (overlay->getLabel(), "Q");
    }

    // An instrument's large picture fills the overlay.
    overlay->setContent ("instrument", "Guitar");
    overlay->setSize (120, 120);
    EXPECT_GT (draw (*overlay).getPixelAt (4, 60).getAlpha(), 0);
}
} // namespace
