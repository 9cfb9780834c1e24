// The auto view: stacks its flex items, fits its size along one dimension to its children
// and writes the fitted size back into its bounds text in pixels.
#include "ContainersFixture.h"

using namespace malvor::test;
using velmo::layout::AutoView;

namespace
{
// Loads small layouts holding one auto view and checks the size it takes from its children. The
// fixture puts the view under a root of 400 x 300, so percentages resolve against that size before
// the fit replaces the fitted dimension. Bounds are read from the component and also from its
// bounds text, because the fit writes its result there for the next pass to start from.
juce::String autoView (const juce::String& attributes, const juce::String& inside)
{
    return R"(<autoView name="auto" styleName="plain" )" + attributes + ">" + inside + "</autoView>";
}

// The lowest edge is 100 + 80 = 180 while the heights add up to 120, so an expected 180 tells a
// far-edge fit from a sum.
const char* twoSubviews = R"(<subviews><view name="s1" styleName="plain" bounds="rx:0px, ry:0px, w:10px, h:40px"/>
                                       <view name="s2" styleName="plain" bounds="rx:0px, ry:100px, w:10px, h:80px"/></subviews>)";
// Margins run top, right, bottom, left, so the 8px lies below the item.
const char* marginItem = R"(<flexItems><view name="f" styleName="plain" dimensions="min:0px, max:100px" height="30px"
                                             margin="0px, 0px, 8px, 0px"/></flexItems>)";
} // namespace

TEST_F (ContainersFixture, AnAutoViewFitsItsHeightAndKeepsItOnTheNextPass)
{
    struct Case
    {
        const char* name;
        juce::String inside;
        int height;
    };
    // The declared 50% would be 150 px, which matches none of these heights. In the second case
    // the item itself ends at 30, yet its 8 px margin is added to the subviews' edge: 180 + 8 =
    // 188.
    const Case cases[] = { { "the far edge of the subviews", twoSubviews, 180 },
                           { "plus the last item's bottom margin", juce::String (twoSubviews) + marginItem, 188 },
                           { "no children", {}, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        load (autoView (R"(bounds="rx:10px, ry:20px, w:100%, h:50%")", c.inside));
        EXPECT_EQ (boundsOf ("auto"), juce::Rectangle<int> (10, 20, 400, c.height));
        // In pixels, with the position and width items as they were.
        EXPECT_EQ (tree->findComponent ("auto")->getProperties()["bounds"].toString(),
                   "rx:10px,ry:20px,w:100%,h:" + juce::String (c.height) + "px");
        // The text now holds a pixel height, so this pass shows that the margin is not added a
        // second time: 188 stays 188.
        tree->updateLayout();
        EXPECT_EQ (boundsOf ("auto"), juce::Rectangle<int> (10, 20, 400, c.height)) << "the next pass keeps the fitted size";
        if (tree->hasComponent ("f"))
        {
            EXPECT_EQ (boundsOf ("f"), juce::Rectangle<int> (0, 0, 400, 30));
        }
    }
}

TEST_F (ContainersFixture, AnAutoViewStacksItsItemsAndFitsOnlyOnChange)
{
    // 10% of 300 is 30 px, too little for the stacked 30 + 20, so the view has to grow to 50.
    load (autoView (R"(bounds="rx:0px, ry:0px, w:200px, h:10%")",
                    R"(<flexItems><view name="a" styleName="plain" dimensions="min:0px, max:100px" height="30px"/>
                                  <view name="b" styleName="plain" dimensions="min:0px, max:100px" height="20px"/></flexItems>)"));
    auto view = get<AutoView> ("auto");
    EXPECT_EQ (boundsOf ("a"), juce::Rectangle<int> (0, 0, 200, 30));
    EXPECT_EQ (boundsOf ("b"), juce::Rectangle<int> (0, 30, 200, 20));
    EXPECT_EQ (boundsOf ("auto").getHeight(), 50);
    EXPECT_EQ (view->getProperties()["bounds"].toString(), "rx:0px,ry:0px,w:200px,h:50px");

    // A marker text that a write would replace, for example with "h:50px".
    view->getProperties().set ("bounds", "unchanged");
    view->fitBoundsToContent();
    EXPECT_EQ (view->getProperties()["bounds"].toString(), "unchanged") << "the same fit writes nothing";
}

TEST_F (ContainersFixture, TheAutoDimensionWordsChooseTheAxis)
{
    load (autoView (R"(autoDimension="Height" bounds="rx:0px, ry:0px, w:100px, h:100px")", twoSubviews));
    EXPECT_EQ (get<AutoView> ("auto")->getDimension(), AutoView::Dimension::height);

    // Here the items sit side by side: b starts where a ends, at 30, and the width shrinks from
    // 100 to 30 + 25 = 55.
    load (autoView (R"(autoDimension="width" bounds="rx:0px, ry:0px, w:100px, h:60px")",
                    R"(<flexItems><view name="a" styleName="plain" dimensions="min:0px, max:100px" width="30px"/>
                                  <view name="b" styleName="plain" dimensions="min:0px, max:100px" width="25px"/></flexItems>)"));
    EXPECT_EQ (get<AutoView> ("auto")->getDirection(), 0);
    EXPECT_EQ (boundsOf ("b"), juce::Rectangle<int> (30, 0, 25, 60));
    EXPECT_EQ (boundsOf ("auto"), juce::Rectangle<int> (0, 0, 55, 60)) << "the width follows, the height stays";
}
