// A component published to its siblings' expressions: which anchors are readable, what they
// read, who is bound under a name, and which listeners a move calls.
#include "AnchorsFixture.h"

namespace malvor::test::anchors
{
namespace
{
using velmo::mvc::ComponentAnchors;

// Works on plain JUCE components without a layout tree. The box spans 10 to 15 across and 20 to 27
// down, which the expected anchor values below derive from.
struct ComponentAnchorsTest : ::testing::Test
{
    velmo::mvc::vlang::MVCVarEnvironment environment { nullptr };
    juce::Component parent;
    juce::Component box { "box" };

    ComponentAnchorsTest()
    {
        parent.setBounds (0, 0, 200, 100);
        parent.addAndMakeVisible (box);
        box.setBounds (10, 20, 5, 7);
    }

    // Listeners are shared pointers and are recognised by identity, so a test must keep the
    // pointer it added in order to remove it. The counter is captured by reference and has to
    // outlive the calls.
    static std::shared_ptr<std::function<void()>> counter (int& calls)
    {
        return std::make_shared<std::function<void()>> ([&calls] { ++calls; });
    }

    static std::optional<double> member (const ComponentAnchors& anchors, const char* name)
    {
        // A missing member and a member without a value both come back as none, so callers cannot
        // tell the two apart.
        const auto value = anchors.getPublishedValue()->getMember (name);
        if (value == nullptr || value->getVar() == nullptr)
            return std::nullopt;
        return static_cast<double> (*value->getVar());
    }
};

TEST_F (ComponentAnchorsTest, TheVocabulary)
{
    EXPECT_EQ (ComponentAnchors::getAnchorNames().joinIntoString (","),
               "x,left,centreX,right,fromPrevRight,fromRight,w,y,top,centreY,bottom,fromPrevBottom,fromBottom,h");
    EXPECT_TRUE (ComponentAnchors::isAnchorProperty ("fromPrevBottom"));
    EXPECT_FALSE (ComponentAnchors::isAnchorProperty ("wrapContent"));
    EXPECT_FALSE (ComponentAnchors::isAnchorProperty ("bounds"));

    // The centres divide in whole pixels toward zero.
    EXPECT_EQ (ComponentAnchors::centreOf (10, 5), 12.0f);
    // Half of -5 is cut to -2, so the centre is 10 - 2 = 8; rounding down would give 7.
    EXPECT_EQ (ComponentAnchors::centreOf (10, -5), 8.0f);
}

TEST_F (ComponentAnchorsTest, TrackedAnchorsAreMembersWithTheirValues)
{
    ComponentAnchors anchors (&environment, box);
    int calls = 0;
    auto listener = counter (calls);

    struct Case
    {
        const char* name;
        std::optional<double> value; // none: not readable, no member
    };
    // The centres use the cut half: 10 + 5 / 2 = 12 and 20 + 7 / 2 = 23. The four "from" anchors
    // get no member even with a listener, so an expression cannot read them from a sibling.
    const Case cases[] = { { "x", 10 },      { "left", 10 },  { "centreX", 12 },    { "right", 15 },     { "w", 5 },
                           { "y", 20 },      { "top", 20 },   { "centreY", 23 },    { "bottom", 27 },    { "h", 7 },
                           { "fromRight", {} }, { "fromBottom", {} }, { "fromPrevRight", {} }, { "fromPrevBottom", {} } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Checked before the listener is added, because adding one is what makes the member
        // appear.
        EXPECT_FALSE (member (anchors, c.name).has_value()) << "untracked anchors are not published";
        anchors.addAnchorListener (c.name, listener);
        EXPECT_EQ (member (anchors, c.name), c.value);
    }

    // Published under the component's name, as a constant.
    const auto bound = environment.lookupValue ("box");
    // Compares pointers: the name must lead to the very object the anchors publish, so that
    // members added later are visible through the environment.
    ASSERT_EQ (bound, anchors.getPublishedValue());
    EXPECT_TRUE (bound->isConst);
    EXPECT_EQ (bound->getVar()->toString(), "box");

    // "left" and "x" have the same value but are tracked apart, so dropping the listener of one
    // leaves the other published.
    anchors.removeAnchorListener ("left", listener);
    EXPECT_FALSE (member (anchors, "left").has_value()) << "the last listener gone, the member goes";
    EXPECT_TRUE (member (anchors, "x").has_value());
}

TEST_F (ComponentAnchorsTest, AMoveCallsTheListenersOfTheAnchorsThatChanged)
{
    ComponentAnchors anchors (&environment, box);
    int xCalls = 0, leftCalls = 0, centreCalls = 0, rightCalls = 0, widthCalls = 0;
    auto onX = counter (xCalls), onLeft = counter (leftCalls), onCentre = counter (centreCalls), onRight = counter (rightCalls),
         onWidth = counter (widthCalls);
    // Five anchors are tracked with a counter each, to show which of them a change of bounds
    // reports. The repeated listener and the null one at the end must add no calls.
    anchors.addAnchorListener ("x", onX);
    anchors.addAnchorListener ("x", onX); // stored once
    anchors.addAnchorListener ("left", onLeft);
    anchors.addAnchorListener ("centreX", onCentre);
    anchors.addAnchorListener ("right", onRight);
    anchors.addAnchorListener ("w", onWidth);
    anchors.addAnchorListener ("x", nullptr);

    // Moves 20 to the right at the same width: x, left, centreX and right change, w does not.
    box.setBounds (30, 20, 5, 7);
    EXPECT_EQ (xCalls, 1);
    EXPECT_EQ (leftCalls, 1);
    EXPECT_EQ (centreCalls, 1);
    EXPECT_EQ (rightCalls, 1);
    EXPECT_EQ (widthCalls, 0);
    EXPECT_EQ (member (anchors, "right"), 35.0);

    box.setBounds (30, 40, 5, 7); // only vertical anchors changed, none tracked
    EXPECT_EQ (xCalls, 1);

    // Only the width grows, from 5 to 9: the centre goes from 32 to 34 and is reported a second
    // time, while x stays at 30 and is not.
    box.setBounds (30, 40, 9, 7);
    EXPECT_EQ (widthCalls, 1);
    EXPECT_EQ (xCalls, 1);
    EXPECT_EQ (centreCalls, 2);

    anchors.removeAnchorListener ("x", onX);
    // The listener is already gone, so this second removal must do nothing.
    anchors.removeAnchorListener ("x", onX);
    box.setBounds (0, 40, 9, 7);
    EXPECT_EQ (xCalls, 1);
    EXPECT_EQ (leftCalls, 2);
}

TEST_F (ComponentAnchorsTest, TheFirstComponentOfANameWins)
{
    juce::Component twin ("box");
    parent.addAndMakeVisible (twin);
    auto first = std::make_unique<ComponentAnchors> (&environment, box);
    // The name is taken, so this object stays undeclared. It must remember that, or its
    // destruction would remove a binding that belongs to the first.
    auto second = std::make_unique<ComponentAnchors> (&environment, twin);
    EXPECT_TRUE (first->isDeclared());
    EXPECT_FALSE (second->isDeclared());
    EXPECT_EQ (environment.lookupValue ("box"), first->getPublishedValue());

    second.reset();
    EXPECT_EQ (environment.lookupValue ("box"), first->getPublishedValue()) << "the second leaves the binding in place";
    // The object that made the binding removes it, which frees the name for the next step.
    first.reset();
    EXPECT_EQ (environment.lookupValue ("box"), nullptr);

    // A name already bound is never shadowed.
    environment.defineVariable ("box", juce::var (1), true);
    // The rule holds for a plain variable as well as for another component's anchors.
    ComponentAnchors shadowing (&environment, box);
    EXPECT_FALSE (shadowing.isDeclared());
}

TEST_F (ComponentAnchorsTest, AComponentGoneFirstIsNotTouched)
{
    auto doomed = std::make_unique<juce::Component> ("doomed");
    parent.addAndMakeVisible (*doomed);
    ComponentAnchors anchors (&environment, *doomed);
    int calls = 0;
    auto listener = counter (calls);
    anchors.addAnchorListener ("x", listener);
    // The anchors outlive their component from here on. Adding a listener, and later destroying
    // the anchors, must not reach into the freed component.
    doomed.reset();
    anchors.addAnchorListener ("y", listener); // no component to read: nothing published
    EXPECT_FALSE (member (anchors, "y").has_value());
}
} // namespace
} // namespace malvor::test::anchors
