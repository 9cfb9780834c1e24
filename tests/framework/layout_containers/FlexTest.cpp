// The flex container and the layout tree's flex pass: style words, item words and their
// defaults give the item bounds; the viewport's reports.
#include "ContainersFixture.h"

#include "velmo_layout/Viewport.h"

using namespace malvor::test;
using velmo::layout::FlexContainer;

namespace
{
// Checks flex layout by its results: a container is loaded with given style and item attributes,
// and the items' final bounds are compared in pixels. The table of cases covers the first layout,
// and separate tests cover later changes, a flex item placed outside a container, and painting,
// which is read from single pixels of a snapshot. The last test leaves the layout documents aside
// and scrolls a viewport directly, recording its listener calls as words so that their order can
// be compared.
struct FlexCase
{
    const char* name;
    const char* style; // attributes of the container's style
    const char* items; // the container's flexItems
    std::vector<std::pair<const char*, juce::Rectangle<int>>> expected;
};

// Equal minimum and maximum pin each width to 50, so three items leave 250 of the 400 px free. The
// string lives at namespace scope because the cases keep raw pointers into its text.
const juce::String three50 = R"(<view name="a" styleName="plain" dimensions="min:50px, max:50px" height="40px"/>
                                <view name="b" styleName="plain" dimensions="min:50px, max:50px" height="40px"/>
                                <view name="c" styleName="plain" dimensions="min:50px, max:50px" height="40px"/>)";
} // namespace

TEST_F (ContainersFixture, FlexWordsAndItemWordsGiveTheItemBounds)
{
    // The container is 400 x 300. Centred across, a 40 px item starts at (300 - 40) / 2 = 130.
    // With spaceBetween the free 250 px make two gaps of 125, so b starts at 50 + 125 = 175. In
    // rowReverse a starts at 400 - 50 = 350 and b at 350 - 60 = 290. In the column, a is 50% of
    // 400 - 10 = 195 wide; b starts at 5 + 20 + 5 = 30 and grows over the remaining 270.
    const FlexCase cases[] = {
        { "no words: a row, unwrapped, centred across, packed at the start", "", three50.toRawUTF8(),
          { { "a", { 0, 130, 50, 40 } }, { "b", { 50, 130, 50, 40 } }, { "c", { 100, 130, 50, 40 } } } },
        { "words that are not in the tables fall back", R"(flexDirection="Column" alignItems="Center")", three50.toRawUTF8(),
          { { "a", { 0, 130, 50, 40 } }, { "c", { 100, 130, 50, 40 } } } },
        { "spaceBetween spreads the items", R"(justifyContent="spaceBetween" alignItems="flexStart")", three50.toRawUTF8(),
          { { "a", { 0, 0, 50, 40 } }, { "b", { 175, 0, 50, 40 } }, { "c", { 350, 0, 50, 40 } } } },
        { "rowReverse: the dimensions bound the widths, as in a row", R"(flexDirection="rowReverse")",
          R"(<view name="a" styleName="plain" dimensions="min:50px"/><view name="b" styleName="plain" dimensions="min:60px"/>)",
          { { "a", { 350, 0, 50, 300 } }, { "b", { 290, 0, 60, 300 } } } },
        { "column: margins, a length against the parent less its margins, flex grow", R"(flexDirection="column" alignItems="flexStart")",
          R"(<view name="a" styleName="plain" dimensions="min:20px, max:20px" margin="5px, 0px, 5px, 10px" width="50%"/>
             <view name="b" styleName="plain" dimensions="min:0px, max:1000px" flex="1" width="100px"/>)",
          { { "a", { 10, 5, 195, 20 } }, { "b", { 0, 30, 100, 270 } } } },
        { "an invisible item takes no room", "",
          R"(<view name="a" styleName="plain" visible="false" dimensions="min:50px" height="40px"/>
             <view name="b" styleName="plain" dimensions="min:50px" height="40px"/>)",
          { { "a", { 0, 0, 0, 0 } }, { "b", { 0, 130, 50, 40 } } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The case's style words go into the skin's "box" style, not onto the element, which
        // refers to that style by name.
        load (juce::String (R"(<flexContainer name="box" styleName="box" bounds="rx:0px, ry:0px, w:100%, h:100%"><flexItems>)")
                  + c.items + "</flexItems></flexContainer>",
              juce::String ("<flexContainer name=\"box\" ") + c.style + "/>");
        // A case may list some of its items. A name that is not in the tree gives bounds of -1, so
        // a missing item cannot pass for the empty bounds of an invisible one.
        for (const auto& [name, bounds] : c.expected)
            EXPECT_EQ (boundsOf (name), bounds) << name;
    }
}

TEST_F (ContainersFixture, AShownItemIsPlacedAtTheNextLayoutAndLimitsFollowTheMainAxis)
{
    load (R"(<flexContainer name="box" styleName="box" bounds="rx:0px, ry:0px, w:100%, h:100%"><flexItems>
               <view name="a" styleName="plain" visible="false" dimensions="min:50px" height="40px"/>
               <view name="b" styleName="plain" dimensions="min:50px" height="40px"/>
             </flexItems></flexContainer>)",
          R"(<flexContainer name="box" flexDirection="rowReverse"/>)");
    // While a is hidden, b holds the rightmost place, 400 - 50 = 350. Once a is laid out it takes
    // that place and b moves to 300.
    auto box = get<FlexContainer> ("box");
    tree->findComponent ("a")->setVisible (true);
    EXPECT_EQ (boundsOf ("b"), juce::Rectangle<int> (350, 130, 50, 40)) << "showing lays nothing out";
    box->updateLayout();
    EXPECT_EQ (boundsOf ("a"), juce::Rectangle<int> (350, 130, 50, 40));
    EXPECT_EQ (boundsOf ("b"), juce::Rectangle<int> (300, 130, 50, 40));

    // The new limits take effect without a call to updateLayout: a becomes 80 wide and starts at
    // 400 - 80 = 320.
    box->setItemSizeLimits (tree->findComponent ("a").get(), 80, 80);
    EXPECT_EQ (boundsOf ("a"), juce::Rectangle<int> (320, 130, 80, 40)) << "rowReverse limits the width";
    box->setItemSizeLimits (&parent, 10, 10); // no item: nothing changes
    EXPECT_EQ (boundsOf ("a"), juce::Rectangle<int> (320, 130, 80, 40));
}

TEST_F (ContainersFixture, AFlexItemOutsideAFlexContainerIsLoggedAndKeepsItsBounds)
{
    // The capture has to start before the load, since the message is logged while the tree is
    // built.
    LogCapture log;
    load (R"(<view name="holder" styleName="plain" bounds="rx:0px, ry:0px, w:100px, h:100px"><subviews>
               <view name="stray" styleName="plain" dimensions="min:10px" bounds="rx:5px, ry:5px, w:10px, h:10px"/>
             </subviews></view>)");
    EXPECT_EQ (log.count ("CANNOT ADD FLEX PROPERTIES WITH NO FlexContainer PARENT"), 1);
    // The component stays at its initial empty rectangle; the bounds text in the document is not
    // applied either.
    EXPECT_EQ (boundsOf ("stray"), juce::Rectangle<int>());
}

TEST_F (ContainersFixture, TheBoxPaintsItsFillBorderAndCorners)
{
    // The returned image is a separate snapshot, so it stays usable after the next load replaces
    // the tree. At scale 1 its pixels match the component's coordinates.
    const auto pixelsOf = [this] (const juce::String& style) {
        load (R"(<flexContainer name="box" styleName="box" bounds="rx:0px, ry:0px, w:40px, h:20px"/>)",
              "<flexContainer name=\"box\" " + style + "><colours backgroundColour=\"red\" borderColour=\"blue\"/></flexContainer>");
        return render (*tree->findComponent ("box"));
    };
    // Row 10 is halfway down the 20 px box, clear of the top and bottom borders, so only the left
    // border line crosses the pixels read.
    const auto square = pixelsOf (R"(borderThickness="2")");
    // The border: a two-pixel line drawn inside the rectangle inset by one pixel.
    for (const auto& [x, colour] : { std::pair { 0, 0xffff0000u }, { 1, 0xff0000ffu }, { 2, 0xff0000ffu }, { 3, 0xffff0000u } })
        EXPECT_EQ (square.getPixelAt (x, 10).getARGB(), colour) << "x " << x;

    // With a radius of 6 the bottom right arc would be centred on (34, 14). The middle of pixel
    // (38, 18) is about 6.4 away from it, so a rounded corner would not show solid red there.
    const auto rounded = pixelsOf (R"(borderCorner="6" roundTopLeft="yes" roundBottomRight="false")");
    EXPECT_EQ (rounded.getPixelAt (0, 0).getAlpha(), 0) << "a corner flag written \"yes\" keeps the corner round";
    EXPECT_EQ (rounded.getPixelAt (38, 18).getARGB(), 0xffff0000u) << "an unrounded corner is filled";

    // The skin defines no flexContainer style called "none", so the container loads without one.
    load (R"(<flexContainer name="box" styleName="none" bounds="rx:0px, ry:0px, w:40px, h:20px"/>)");
    EXPECT_FALSE (get<FlexContainer> ("box")->hasStyle());
    EXPECT_EQ (render (*tree->findComponent ("box")).getPixelAt (20, 10).getAlpha(), 0) << "no style: nothing shows";
}

namespace
{
// Turns each callback into a word, with the flag's value folded in, so one joined string shows
// which calls came and in what order.
struct Reports : velmo::layout::Viewport::Listener
{
    void visibleAreaChanged (velmo::layout::Viewport&, const juce::Rectangle<int>&) override { calls.add ("area"); }
    void atStartChanged (bool flag) override { calls.add (flag ? "start" : "notStart"); }
    void atEndChanged (bool flag) override { calls.add (flag ? "end" : "notEnd"); }
    void scrollBarMoved() override { calls.add ("bar"); }
    juce::StringArray calls;
};
} // namespace

TEST (LayoutViewport, ReportsScrollingAndTheHorizontalEndsAndCanLeaveArrowKeys)
{
    velmo::layout::Viewport viewport;
    EXPECT_EQ (viewport.getProperties()["LayoutComponentId"].toString(), "Viewport");
    juce::Component content;
    content.setSize (200, 1000);
    Reports reports;
    viewport.addListener (&reports);
    viewport.setSize (100, 100);
    // Passing false leaves ownership with the test: the content is a local variable that the
    // viewport must not delete.
    viewport.setViewedComponent (&content, false);
    // Drops the reports caused by the setup itself.
    reports.calls.clear();

    // Moving the view also moves the scroll bars, whose reports would mix with the ones compared
    // here. It filters a copy, so the recorded list stays whole.
    const auto withoutBar = [&reports] {
        auto calls = reports.calls;
        calls.removeString ("bar");
        return calls.joinIntoString (",");
    };
    viewport.setViewPosition (0, 50);
    viewport.setViewPosition (0, 100);
    EXPECT_EQ (withoutBar(), "area,area") << "vertical moves leave the horizontal flags";
    reports.calls.clear();
    // The position is held to the content's right edge, far short of 1000, so this one move both
    // leaves the start and reaches the end.
    viewport.setViewPosition (1000, 100);
    EXPECT_EQ (withoutBar(), "area,notStart,end");
    reports.calls.clear();
    viewport.getVerticalScrollBar().setCurrentRangeStart (300);
    // The scroll bar notifies its listeners asynchronously, so the report comes once messages are
    // dispatched.
    EXPECT_TRUE (runMessageLoopUntil ([&reports] { return reports.calls.contains ("bar"); }));

    viewport.setArrowKeysEnabled (false);
    // False means the key was not used and can go on to a parent component.
    EXPECT_FALSE (viewport.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    viewport.setArrowKeysEnabled (true);
    EXPECT_TRUE (viewport.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    // The listener was declared after the viewport and is destroyed first, so it must be removed
    // before the viewport is left with a dangling pointer.
    viewport.removeListener (&reports);
}
