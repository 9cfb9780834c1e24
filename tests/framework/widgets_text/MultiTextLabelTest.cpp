// Multi-text labels: items from formatted segments, lines from line-break items, shortening
// with "..." unless the style wraps, the automatic size, the preferred size, the errors of
// the item operations and which texts are read as bindings.
#include "framework/widgets_basic/BasicWidgetsFixture.h"
#include "support/LogCapture.h"
#include "velmo_layout/MultiTextLabel.h"

namespace
{
using velmo::layout::MultiTextLabel;
using Item = MultiTextLabel::TextItem;
using malvor::test::BasicWidgetsFixture;

// Makes an item with a given text and style number; its other fields keep the defaults of
// TextItem. The default 1 is the plain style, and 3 is the bold one, as the table in the first
// test shows.
Item item (const juce::String& text, std::int16_t fontStyle = 1)
{
    Item i;
    i.text = text;
    i.fontStyle = fontStyle;
    return i;
}

struct MultiTextLabelTest : BasicWidgetsFixture
{
    // The extra attributes are pasted into the opening tag of the style, so they must be complete
    // name="value" pairs. The style is applied before the bounds are set, and the 200 by 40 area
    // is what the drawing test samples. Only mouseDown and mouseUp are named as events.
    std::shared_ptr<MultiTextLabel> label (const juce::String& styleAttributes = {}, const juce::String& element = "<multiTextLabel name=\"m\"/>")
    {
        auto made = make<MultiTextLabel> (element, { "mouseDown", "mouseUp" });
        applyStyle (*made, "<multiTextLabel name=\"s\" fontHeight=\"12\" " + styleAttributes
                               + "><colours normalBackgroundColour=\"FF000000\" normalBorderColour=\"FFFFFFFF\"/></multiTextLabel>");
        made->setBounds (0, 0, 200, 40);
        return made;
    }

    static juce::String textOf (const juce::AttributedString& s) { return s.getText(); }
};

TEST_F (MultiTextLabelTest, FormattedSegmentsBecomeItems)
{
    // The style number starts at 1, bold adds 2 and italic adds 4, so bold with italic gives 1 + 2
    // + 4 = 7. A bullet changes the text by a prefix and leaves the number alone.
    const struct
    {
        bool bold, italic, bullet;
        const char* text;
        int fontStyle;
    } cases[] = {
        { false, false, false, "x", 1 },
        { true, false, false, "x", 3 },
        { false, true, false, "x", 5 },
        { true, true, true, "\xe2\x80\xa2 x", 7 },
    };
    for (const auto& c : cases)
    {
        const Item i ("x", c.bold, c.italic, c.bullet);
        // The expected text holds bytes outside ASCII, so it has to be read explicitly as UTF-8;
        // the plain const char* constructor of juce::String is meant for ASCII.
        EXPECT_EQ (i.text, juce::String (juce::CharPointer_UTF8 (c.text)));
        EXPECT_EQ (i.fontStyle, c.fontStyle);
        EXPECT_EQ (i.colour, juce::Colours::white);
        EXPECT_LT (i.fontHeight, 0.0f);
    }
}

TEST_F (MultiTextLabelTest, LineBreakItemsAndBreaksInsideATextGiveTheSameLines)
{
    // One label serves all three layouts, because setTextItems() replaces the earlier items
    // instead of adding to them. Each finished line ends in a line break, the last one too, which
    // is why "one" and "two" give "one\ntwo\n".
    auto l = label();
    l->setTextItems ({ item ("one"), item ("\n"), item ("two") });
    const auto separate = l->getAttributedText (false, 200.0f);
    l->setTextItems ({ item ("one\ntwo") });
    const auto inside = l->getAttributedText (false, 200.0f);
    EXPECT_EQ (textOf (separate), "one\ntwo\n");
    EXPECT_EQ (textOf (inside), textOf (separate));

    // Two runs on one line, the second in the bold style number.
    l->setTextItems ({ item ("plain "), item ("bold", 3) });
    const auto runs = l->getAttributedText (false, 200.0f);
    // Stops the test before getAttribute (1) could be asked for a run that does not exist.
    ASSERT_GE (runs.getNumAttributes(), 2);
    EXPECT_EQ (textOf (runs), "plain bold\n");
    EXPECT_NE (runs.getAttribute (0).font.getTypefaceStyle(), runs.getAttribute (1).font.getTypefaceStyle());
}

TEST_F (MultiTextLabelTest, TooWideLinesEndInDotsUnlessTheStyleWraps)
{
    const juce::String longText ("a line that is much too long for the area");
    auto l = label();
    // Narrows the label from its initial 200 pixels to the same 80 that are passed to
    // getAttributedText() below.
    l->setSize (80, 40);
    l->setTextItems ({ item (longText) });
    const auto shortened = textOf (l->getAttributedText (true, 80.0f));
    EXPECT_TRUE (shortened.endsWith ("...\n")) << shortened;
    // Four characters go: the three dots and the closing line break. What remains must be an
    // unchanged beginning of the long text.
    EXPECT_TRUE (longText.startsWith (shortened.dropLastCharacters (4)));
    // trimEnd() takes off the line break, so the measured string is the visible text with its
    // dots.
    EXPECT_LE (l->getAttributedText (true, 80.0f).getAttribute (0).font.getStringWidthFloat (shortened.trimEnd()), 80.0f);
    // Exactly as many characters as fit: one more would be too wide.
    const auto kept = shortened.dropLastCharacters (4);
    // Measuring with the run's own font makes the limit exact: the kept characters plus "..." fit
    // into 80 pixels, and one more character plus "..." does not.
    const auto font = l->getAttributedText (true, 80.0f).getAttribute (0).font;
    EXPECT_GT (font.getStringWidthFloat (longText.substring (0, kept.length() + 1) + "..."), 80.0f);

    // With wrapping the text stays whole, though the call asks for shortening at the same 80
    // pixels; breaking the line is left to the later layout.
    auto wrapped = label ("wordWrap=\"byWord\"");
    wrapped->setTextItems ({ item (longText) });
    EXPECT_EQ (textOf (wrapped->getAttributedText (true, 80.0f)), longText + "\n");

    // A short run still too wide becomes "..." or goes.
    const auto tiny = textOf ((l->setTextItems ({ item ("abc") }), l->getAttributedText (true, 2.0f)));
    EXPECT_TRUE (tiny == "\n" || tiny == "...\n") << tiny;
}

TEST_F (MultiTextLabelTest, AutoResizeAndPreferredSize)
{
    // Built without label(), since this test needs its own margins and has to set the autoResize
    // and bounds properties before the style and the items arrive.
    auto l = make<MultiTextLabel> ("<multiTextLabel name=\"m\"/>");
    l->getProperties().set ("autoResize", true);
    l->getProperties().set ("bounds", "x:0,y:0,w:150,h:10");
    applyStyle (*l, "<multiTextLabel name=\"s\" fontHeight=\"12\" marginY=\"3\" marginX=\"4\"/>");
    l->setBounds (0, 0, 150, 10);
    l->setTextItems ({ item ("first"), item ("\n"), item ("second") });
    // The 6 is the vertical margin of 3 counted at top and bottom. The sum is rounded up, so a
    // fractional text height never cuts the last line.
    const int expected = static_cast<int> (std::ceil (6.0f + l->getTextHeight()));
    EXPECT_EQ (l->getHeight(), expected);
    EXPECT_EQ (l->getWidth(), 150) << "without fitting the width stays";
    // The new height must also be written back into the bounds property, which began with h:10;
    // otherwise the property and the component would disagree.
    EXPECT_TRUE (l->getProperties()["bounds"].toString().contains (juce::String (expected))) << l->getProperties()["bounds"].toString();

    juce::TextLayout layout;
    // A width of 100000 keeps the lines from wrapping, so the layout reports their natural width.
    layout.createLayout (l->getAttributedText (false, 100000.0f), 100000.0f);
    const auto preferred = l->getPreferredSize();
    // The preferred width includes the horizontal margin twice, 2 * 4 = 8, while the preferred
    // height below is that of the text alone. Both are read out of the one value that
    // getPreferredSize() returns.
    EXPECT_EQ (MultiTextLabel::preferredWidth (preferred), 8 + static_cast<int> (std::ceil (layout.getWidth())));
    EXPECT_EQ (MultiTextLabel::preferredHeight (preferred), static_cast<int> (std::ceil (layout.getHeight())));
}

TEST_F (MultiTextLabelTest, OutOfRangeIndicesLogAndChangeNothing)
{
    auto l = label();
    l->setTextItems ({ item ("a"), item ("b") });
    malvor::test::LogCapture log;
    // With two items the valid indices are 0 and 1, so 2 is the first one past the end. A failed
    // read gives a default item with empty text and style 1, and a failed write is dropped.
    const struct
    {
        const char* what;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        { "get past the end", [&] { EXPECT_EQ (l->getTextItem (2).text, ""); }, "getTextItem(2) index out of bounds" },
        { "get negative", [&] { EXPECT_EQ (l->getTextItem (-1).fontStyle, 1); }, "getTextItem(-1) index out of bounds" },
        { "set past the end", [&] { l->setTextItem (5, item ("x")); }, "setTextItem(5) index out of bounds" },
        { "set negative", [&] { l->setTextItem (-1, item ("x")); }, "setTextItem(-1) index out of bounds" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Clearing before each call and flushing after it ties the expected count of exactly one
        // message to this case alone.
        log.clear();
        c.run();
        malvor::test::flushLogger();
        EXPECT_EQ (log.linesWith (c.message).size(), 1) << log.lines().joinIntoString ("\n");
        EXPECT_EQ (l->getText(), "ab");
    }
    // The last valid index still works after the failures, which shows that the range check does
    // not refuse too much.
    l->setTextItem (1, item ("c"));
    EXPECT_EQ (l->getText(), "ac");
}

TEST_F (MultiTextLabelTest, OnlyTheLayoutsTextItemsAreReadAsBindings)
{
    const juce::String code ("{ 1 + 2 }");
    auto l = label();
    l->addTextItem (item (code));
    // Both ways of adding from code are covered, the single item and the list; neither may turn
    // the braces into a binding.
    l->addTextItems ({ item (" and "), item (code) });
    EXPECT_EQ (l->getText(), code + " and " + code) << "texts from code are shown as written";
    EXPECT_FALSE (l->hasCustomBindings());

    // Here the same braces arrive through the layout element, so the second item becomes a
    // binding, while the plain text beside it is taken over at once.
    auto fromNode = make<MultiTextLabel> ("<multiTextLabel name=\"n\"><textItems><textItem text=\"plain\"/><textItem text=\"" + code
                                          + "\"/></textItems></multiTextLabel>");
    ASSERT_EQ (fromNode->getTextItems().size(), 2u);
    EXPECT_EQ (fromNode->getTextItem (0).text, "plain");
    EXPECT_EQ (fromNode->getTextItem (1).text, "") << "a binding fills the text only once bound";
    EXPECT_TRUE (fromNode->hasCustomBindings());
}

TEST_F (MultiTextLabelTest, BorderAroundTheBackground)
{
    auto l = label ("borderThickness=\"2\" borderCorner=\"6\"");
    const auto picture = draw (*l);
    // A thickness of 2 fills rows 0 and 1. Column 100 is the middle of the width, far from the
    // rounded corners of 6 pixels, and row 20 lies well inside the background.
    EXPECT_PIXEL (picture, 100, 0, juce::Colour (0xffffffff));
    EXPECT_PIXEL (picture, 100, 1, juce::Colour (0xffffffff));
    EXPECT_PIXEL (picture, 100, 20, juce::Colour (0xff000000));

    auto press = label();
    press->setEnabled (true);
    press->mouseDown (mouse (*press, left()));
    // A right click in the middle of a left press adds no event, so the received list holds one
    // press and one release.
    press->mouseDown (mouse (*press, right()));
    press->mouseUp (mouse (*press, left()));
    EXPECT_EQ (received.joinIntoString (" "), "mouseDown mouseUp");
}
} // namespace
