// The layout tree's keyboard focus order: explicit targets by name, the sibling and
// parent-next rules, children of focus-strategy containers skipped, and the direction of
// the last move.
#include "LayoutTreeFixture.h"

namespace
{
using malvor::test::LayoutTreeFixture;
using velmo::layout::NavigationDirection;
using Traverser = velmo::layout::Tree::TreeComponentTraverser;

// Rows from top to bottom.
constexpr const char* focusLayout = R"xml(
    <view name="first" styleName="plain" wantsKeyboardFocus="true" bounds="rx:0px, ry:0px, w:10px, h:10px"/>
    <view name="password" styleName="plain" wantsKeyboardFocus="true" focusTraversal="explicit(,loginButton)"
          bounds="rx:0px, ry:20px, w:10px, h:10px"/>
    <view name="ghost" styleName="plain" wantsKeyboardFocus="true" focusTraversal="explicit(,nobody)"
          bounds="rx:0px, ry:40px, w:10px, h:10px"/>
    <view name="knob" styleName="plain" wantsKeyboardFocus="true" focusControlStrategy="knobLabel"
          bounds="rx:0px, ry:60px, w:10px, h:10px">
      <subviews><view name="knobSlider" styleName="plain" wantsKeyboardFocus="true" bounds="rx:0px, ry:0px, w:5px, h:5px"/></subviews>
    </view>
    <view name="group" styleName="plain" focusTraversal="sibling" bounds="rx:0px, ry:80px, w:100px, h:30px">
      <subviews>
        <view name="grid" styleName="plain" wantsKeyboardFocus="true" focusTraversal="parentNext" bounds="rx:0px, ry:0px, w:5px, h:5px"/>
        <view name="inGroup" styleName="plain" wantsKeyboardFocus="true" bounds="rx:0px, ry:10px, w:5px, h:5px"/>
      </subviews>
    </view>
    <view name="loginButton" styleName="plain" wantsKeyboardFocus="true" bounds="rx:0px, ry:120px, w:10px, h:10px"/>)xml";

struct FocusTraversalTest : LayoutTreeFixture
{
    FocusTraversalTest() { loadChildren (focusLayout); }

    juce::Component* find (const char* name) const { return tree->findComponent (name).get(); }

    juce::String step (const char* from, NavigationDirection direction) const
    {
        Traverser traverser (*tree);
        auto* to = traverser.getNextComponentForDirection (find (from), direction);
        return to != nullptr ? to->getName() : juce::String ("null");
    }
};

TEST_F (FocusTraversalTest, EachRuleMovesToItsTarget)
{
    const struct
    {
        const char* from;
        NavigationDirection direction;
        const char* to;
    } cases[] = {
        { "password", NavigationDirection::next, "loginButton" }, // explicit next
        { "password", NavigationDirection::previous, "first" },   // no explicit previous: the default order
        { "ghost", NavigationDirection::next, "knob" },           // a name no node has: the default order
        { "ghost", NavigationDirection::previous, "password" },
        { "knob", NavigationDirection::next, "grid" },            // the knob's own children are skipped
        { "grid", NavigationDirection::next, "loginButton" },     // parent-next: as Tab from the sibling group
        { "inGroup", NavigationDirection::next, "loginButton" },  // sibling: leaves the group forwards
        { "first", NavigationDirection::previous, "null" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (step (c.from, c.direction), c.to) << c.from << (c.direction == NavigationDirection::next ? " next" : " previous");
}

TEST_F (FocusTraversalTest, CollectionsKeepTheStrategyChildrenAndTheDirectionIsRemembered)
{
    Traverser traverser (*tree);
    juce::StringArray names;
    for (auto* c : traverser.getAllComponents (&parent))
        names.add (c->getName());
    EXPECT_EQ (names, juce::StringArray ({ "first", "password", "ghost", "knob", "knobSlider", "grid", "inGroup", "loginButton" }));
    EXPECT_EQ (traverser.getDefaultComponent (&parent), find ("first"));

    traverser.getPreviousComponent (find ("loginButton"));
    EXPECT_EQ (Traverser::getLastDirection(), NavigationDirection::previous);
    traverser.getNextComponent (find ("first"));
    EXPECT_EQ (Traverser::getLastDirection(), NavigationDirection::next);

    // Every component hands out a traverser of its tree.
    auto made = find ("first")->createKeyboardFocusTraverser();
    EXPECT_NE (dynamic_cast<Traverser*> (made.get()), nullptr);
}
} // namespace
