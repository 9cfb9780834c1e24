// The scroll view: children move into the content, the content encloses them, scrolling
// becomes "valueChange" codes 0 to 4, and the thumbs are drawn from the style.
#include "ContainersFixture.h"

using namespace malvor::test;
using velmo::layout::ScrollView;

namespace
{
// Each report is recorded as "scrolled:" followed by its code, which the tests below search for or
// cut off.
const char* scrollActions = R"(<actions><action id="scrolled" event="valueChange"/></actions>)";

// The view is 100 x 100. The attributes go into the scrollView element itself, so a test can
// switch a bar on there.
juce::String scrollView (const juce::String& attributes, const juce::String& children)
{
    return R"(<scrollView name="scroll" styleName="scroll" bounds="rx:0px, ry:0px, w:100px, h:100px" )" + attributes + ">"
           + scrollActions + "<subviews>" + children + "</subviews></scrollView>";
}

// Larger than the 100 x 100 view in both directions, so both axes have room to scroll.
const char* bigChild = R"(<view name="big" styleName="plain" bounds="rx:0px, ry:0px, w:300px, h:500px"/>)";
} // namespace

// Hiding the bars must not switch scrolling off, so the two are checked separately. The child ends
// up inside the content and not in the view itself. The content is 300 + 8 = 308 wide, and a
// padding added again by another layout pass would show as 316.
TEST_F (ContainersFixture, AScrollViewWithoutPropertiesShowsNoBarsAndStillScrolls)
{
    load (scrollView ({}, bigChild), R"(<scrollView name="scroll" contentPadding="8"/>)");
    auto view = get<ScrollView> ("scroll");
    auto& viewport = view->getViewport();
    EXPECT_FALSE (viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
    EXPECT_TRUE (viewport.canScrollVertically());
    EXPECT_TRUE (viewport.canScrollHorizontally());
    EXPECT_EQ (tree->findComponent ("big")->getParentComponent(), &view->getContent());
    EXPECT_EQ (view->getContent().getWidth(), 308) << "the padding goes onto the width once";
    EXPECT_EQ (view->getContent().getHeight(), 500) << "and not onto the height";
    EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (0, 0, 100, 100));
}

TEST_F (ContainersFixture, ScrollingReportsItsCodes)
{
    load (scrollView (R"(showVerticalScrollbar="true")", bigChild), R"(<scrollView name="scroll"/>)");
    EXPECT_TRUE (actions.contains ("scrolled:4")) << "the style was applied";
    auto view = get<ScrollView> ("scroll");
    auto& viewport = view->getViewport();

    // Runs one step and returns the codes it raised, without duplicates and sorted. How often a
    // code is sent, and in which order, therefore does not matter to the tests.
    const auto codesAfter = [&] (std::function<void()> step) {
        actions.clear();
        step();
        juce::StringArray codes;
        for (const auto& a : actions)
            codes.addIfNotAlreadyThere (a.toString().fromLastOccurrenceOf (":", false, false));
        codes.sort (false);
        return codes.joinIntoString (",");
    };

    // A negative deltaY scrolls down. There is no horizontal delta, so codes 1 and 2 must not
    // appear.
    juce::MouseWheelDetails down { 0.0f, -0.5f, false, false, false };
    EXPECT_EQ (codesAfter ([&] {
                   viewport.mouseWheelMove (eventAt (viewport, { 50.0f, 50.0f }), down);
                   // Code 3 can arrive later than the scrolling itself, so messages run until it
                   // is there; otherwise the codes would be collected too early.
                   runMessageLoopUntil ([&] { return actions.contains ("scrolled:3"); });
               }),
               "0,3")
        << "scrolling down: area and bar, the horizontal flags stay";
    EXPECT_GT (viewport.getViewPositionY(), 0);

    EXPECT_EQ (codesAfter ([&] { 
                   // The content is 300 wide and at most 100 of it is visible, so 1000 lies beyond
                   // the last position and the viewport stops at the right edge. The vertical
                   // position is passed back unchanged to keep this step horizontal.
                   viewport.setViewPosition (1000, viewport.getViewPositionY());
                   runMessageLoopUntil ([&] { return actions.contains ("scrolled:3"); });
               }), "0,1,2,3")
        << "reaching the right edge: leaves the start, reaches the end";
    // No waiting here: code 4 is raised within the call, and no scroll code comes with it.
    EXPECT_EQ (codesAfter ([&] { view->reapplyStyle(); }), "4");
}

TEST_F (ContainersFixture, AChildWithoutSizeStaysUntilItsBoundsAreSet)
{
    load (scrollView ({}, {}), R"(<scrollView name="scroll"/>)");
    auto view = get<ScrollView> ("scroll");
    juce::Component late;
    // Without a size the child cannot be enclosed, so it stays a direct child of the view. Setting
    // its bounds is what moves it into the content, which then grows to its height of 600.
    view->addAndMakeVisible (late);
    EXPECT_EQ (late.getParentComponent(), view.get());
    late.setBounds (0, 0, 20, 600);
    EXPECT_EQ (late.getParentComponent(), &view->getContent());
    EXPECT_EQ (view->getContent().getHeight(), 600);
    // The child is a local variable that the tree does not own, so it is taken out before it goes
    // out of scope.
    view->getContent().removeChildComponent (&late);
}

TEST_F (ContainersFixture, TheThumbIsMappedIntoTheTrackShortenedByThePadding)
{
    load (scrollView (R"(showVerticalScrollbar="true")", bigChild),
          R"(<scrollView name="scroll" contentPadding="8"><colours scrollBarColour="red" scrollBarHoverColour="green" scrollBarBorderColour="blue"/></scrollView>)");
    auto view = get<ScrollView> ("scroll");
    auto& bar = view->getViewport().getVerticalScrollBar();
    // The cast succeeds only if the scroll view has put its own look-and-feel on the bar.
    auto* lookAndFeel = dynamic_cast<ScrollView::ScrollBarLookAndFeel*> (&bar.getLookAndFeel());
    ASSERT_NE (lookAndFeel, nullptr);

    // Draws a thumb from 100, 100 long, on a track of 400; only the hover flag varies. The
    // arguments are passed by hand, so the bar's real size and position play no part.
    const auto draw = [&] (bool over) {
        juce::Image image (juce::Image::ARGB, 8, 400, true);
        juce::Graphics g (image);
        lookAndFeel->drawScrollbar (g, bar, 0, 0, 8, 400, true, 100, 100, over, false);
        return image;
    };
    // The padding of 8 at both ends leaves 384 of the 400 pixels, so the thumb covers 104 to 200.
    // The probes sit 2 pixels to either side of each end, which leaves room for soft edges.
    const auto image = draw (false);
    // 8 + 100 x 384 / 400 = 104, over 96 pixels.
    EXPECT_EQ (image.getPixelAt (4, 102).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (4, 106).getARGB(), 0xffff0000u);
    EXPECT_EQ (image.getPixelAt (4, 198).getARGB(), 0xffff0000u);
    EXPECT_EQ (image.getPixelAt (4, 202).getAlpha(), 0);
    EXPECT_EQ (draw (true).getPixelAt (4, 150).getARGB(), 0xff00ff00u) << "hovered";

    // A second skin gives the bars a fresh look-and-feel; the old one is gone unused.
    tree->applySkin();
    // From here the earlier lookAndFeel pointer must not be used until it is assigned again below.
    // Both bars are expected to share the one new object.
    auto* replaced = &bar.getLookAndFeel();
    EXPECT_NE (dynamic_cast<ScrollView::ScrollBarLookAndFeel*> (replaced), nullptr);
    EXPECT_EQ (&view->getViewport().getHorizontalScrollBar().getLookAndFeel(), replaced);
    render (*view);

    // A bar outside a scroll view gets no thumb.
    juce::ScrollBar lone (true);
    juce::Image none (juce::Image::ARGB, 8, 400, true);
    juce::Graphics g (none);
    // Taken again from the replacement, so the call below runs on the live look-and-feel.
    lookAndFeel = dynamic_cast<ScrollView::ScrollBarLookAndFeel*> (replaced);
    // Same arguments as before, but the bar has no scroll view around it. y 150 was inside the
    // thumb above and must now stay empty.
    lookAndFeel->drawScrollbar (g, lone, 0, 0, 8, 400, true, 100, 100, false, false);
    EXPECT_EQ (none.getPixelAt (4, 150).getAlpha(), 0);
}
