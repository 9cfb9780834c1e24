// An auto view fits its height (or width) to its children and the last item's trailing margin.
#include "AnchorsFixture.h"

namespace malvor::test::anchors
{
namespace
{
using velmo::layout::AutoView;

struct AutoViewSizingTest : AnchorsFixture
{
    // Throws when the component is missing or is no AutoView, so a broken layout fails the test
    // instead of yielding a null pointer.
    AutoView& autoView() { return dynamic_cast<AutoView&> (component ("auto")); }
};

TEST_F (AutoViewSizingTest, TheLastItemsMarginIsCutToWholePixelsBeforeItIsAdded)
{
    struct Case
    {
        const char* bottomMargin;
        int height;
    };
    // Without b's bottom margin the content is 20 + 4 + 30 = 54 high. 16.5 is cut to 16 and gives
    // 70; -4.5 is cut toward zero to -4 and gives 50, where rounding down would give 49. With -80
    // the sum is -26, and the height stops at 0.
    const Case cases[] = { { "16.5px", 70 }, { "-4.5px", 50 }, { "-80px", 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bottomMargin);
        load (R"(<autoView name="auto" styleName="plain" bounds="rx:5px, ry:0px, w:200px, h:10px"><flexItems>
                   <view name="a" styleName="plain" dimensions="min:0px, max:100px" height="20px"/>
                   <view name="b" styleName="plain" dimensions="min:0px, max:100px" height="30px" margin="4px, 0px, )"
              + juce::String (c.bottomMargin) + R"(, 0px"/></flexItems></autoView>)");
        EXPECT_EQ (boundsOf ("a").getY(), 0);
        EXPECT_EQ (boundsOf ("b").getY(), 24);
        EXPECT_EQ (boundsOf ("b").getHeight(), 30);
        EXPECT_EQ (boundsOf ("auto"), juce::Rectangle<int> (5, 0, 200, c.height)) << "the width stays";
    }
}

TEST_F (AutoViewSizingTest, FittingTwiceWritesTheBoundsOnce)
{
    load (R"(<autoView name="auto" styleName="plain" bounds="rx:0px, ry:0px, w:200px, h:10px"><flexItems>
               <view name="a" styleName="plain" dimensions="min:0px, max:100px" height="20px"/></flexItems></autoView>)");
    ASSERT_EQ (boundsOf ("auto").getHeight(), 20);
    // The view already fits after load, so this marker stands in for the bounds text: a fit that
    // wrote the property again would overwrite it.
    autoView().getProperties().set ("bounds", "written once");
    autoView().fitBoundsToContent();
    autoView().fitBoundsToContent();
    EXPECT_EQ (autoView().getProperties()["bounds"].toString(), "written once");
}
} // namespace
} // namespace malvor::test::anchors

namespace malvor::test::anchors
{
namespace
{
// A view placed by its middle stays centred when it fits itself, also when a child grows
// after the layout pass; a view placed by its start keeps its start.
TEST_F (AutoViewSizingTest, AViewPlacedByItsMiddleKeepsItsMiddleWhenItFits)
{
    struct Case
    {
        const char* bounds;
        juce::Rectangle<int> fitted, grown;
    };
    // The first view's middle is at 532, 379 in the 1064 x 758 parent. Fitted to 20 + 30 = 50 its
    // top is 379 - 25 = 354; grown to 20 + 60 = 80 it is 379 - 40 = 339. The second view's top
    // stays at 20 and only its bottom moves.
    const Case cases[] = {
        { "mx:50%, my:50%, w:200px, h:160px", { 432, 354, 200, 50 }, { 432, 339, 200, 80 } },
        { "rx:10px, ry:20px, w:200px, h:160px", { 10, 20, 200, 50 }, { 10, 20, 200, 80 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds);
        load (juce::String (R"(<autoView name="auto" styleName="plain" bounds=")") + c.bounds + R"("><flexItems>
                   <view name="a" styleName="plain" dimensions="min:0px, max:100px" height="20px"/>
                   <view name="b" styleName="plain" dimensions="min:0px, max:100px" height="30px"/></flexItems></autoView>)");
        EXPECT_EQ (boundsOf ("auto"), c.fitted);
        // No layout pass is asked for here: the auto view has to notice the child's new size and
        // fit itself again.
        component ("b").setSize (200, 60);
        EXPECT_EQ (boundsOf ("auto"), c.grown);
    }
}
} // namespace
} // namespace malvor::test::anchors
