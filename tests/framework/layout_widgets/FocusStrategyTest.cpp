// Focus strategies in a window: arrow keys move the focus through a navigator's leaves (in
// child order or by index), wrap or leave the owner, and the knob-label and multi-widget
// kinds turn, type and click; an unknown kind leaves the keys to the widget.
#include "WidgetFixture.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/FocusControlStrategies.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"

namespace
{
using velmo::layout::View;

/** A container that keeps the template's key and focus handling. */
class Panel final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    using TreeComponent::TreeComponent;
};

// Moves keyboard focus around real on-screen components and checks where it ends up and whether
// the key was consumed. `FocusStrategyTest` loads an XML layout with a row of leaves inside an
// owner, focuses one, then sends keys through the window's peer or straight to the owner.
// `KnobParts` skips the layout system and calls strategy objects directly on plain JUCE widgets.
// Both need a window on the desktop, and both skip their tests when there is no display. In the
// first fixture `load()` must run before `find()`, `focus()` or `press()`.
inline velmo::layout::LayoutComponentRegistration<View> viewType { "view" };
inline velmo::layout::LayoutComponentRegistration<Panel> panelType { "panel" };
// The skin loaded in the fixture's constructor holds a "plain" style for each of these two names,
// and the elements in the test layouts ask for that style.
inline velmo::layout::StyleFactory::Initializer viewStyleType { "view" };
inline velmo::layout::StyleFactory::Initializer panelStyleType { "panel" };

struct FocusStrategyTest : ::testing::Test
{
    // Declared before `factory`, which is constructed from it, and so also destroyed after it.
    juce::Component rootView;
    juce::Component window;
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;

    void SetUp() override
    {
        // Skipping in `SetUp` keeps the test body from running, so no test reaches `getPeer()`
        // without a window.
        if (! malvor::test::WidgetFixture::hasDisplay())
            GTEST_SKIP() << "no X display: run under xvfb-run";
        window.setBounds (0, 0, 400, 300);
        // Gives the window the native peer through which `press()` sends its keys.
        window.addToDesktop (0);
        window.setVisible (true);
    }

    FocusStrategyTest()
    {
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette><styles><view name="plain"/><panel name="plain"/></styles></skin></skins>)"));
    }

    ~FocusStrategyTest() override
    {
        // The tree goes first, while the window and the factory are still alive. The desktop check
        // below is needed because a skipped test never put the window there.
        tree.reset();
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    /** before, the owner with leaves a, b, c, d (and whatever extra holds), after. */
    void load (const juce::String& ownerAttributes, const juce::String& leafAttributes = {}, const juce::String& extra = {})
    {
        juce::String leaves;
        int row = 0;
        // Leaves are stacked 20 px apart, at y = 0, 20, 40 and 60. A "$" in the leaf attributes is
        // replaced by the leaf's name, so one string can differ per leaf.
        for (const auto* name : { "a", "b", "c", "d" })
            leaves << "<view styleName=\"plain\" name=\"" << name << "\" wantsKeyboardFocus=\"true\" bounds=\"rx:0px, ry:" << (row++ * 20)
                   << "px, w:10px, h:10px\" " << leafAttributes.replace ("$", name) << "/>";
        // "before" and "after" are the owner's siblings on either side; they are where the focus
        // lands when a navigator lets it leave.
        const auto xml = "<layout><view styleName=\"plain\" name=\"root\" bounds=\"rx:0px, ry:0px, w:400px, h:300px\"><subviews>"
                         "<view styleName=\"plain\" name=\"before\" wantsKeyboardFocus=\"true\" bounds=\"rx:0px, ry:0px, w:10px, h:10px\"/>"
                         "<panel styleName=\"plain\" name=\"owner\" wantsKeyboardFocus=\"true\" bounds=\"rx:20px, ry:0px, w:200px, h:200px\" "
                         + ownerAttributes + "><subviews>" + leaves + extra
                         + "</subviews></panel>"
                           "<view styleName=\"plain\" name=\"after\" wantsKeyboardFocus=\"true\" bounds=\"rx:300px, ry:0px, w:10px, h:10px\"/>"
                           "</subviews></view></layout>";
        tree = std::make_unique<velmo::layout::Tree> ("focus.xml", factory, juce::Identifier ("/"), nullptr, juce::ValueTree::fromXml (xml));
        tree->load();
        ASSERT_TRUE (tree->isLoaded());
        window.addAndMakeVisible (*tree->getRootComponent());
        tree->updateLayout();
    }

    // Dereferences the result, so the name must exist in the loaded layout.
    juce::Component& find (const juce::String& name) const { return *tree->findComponent (juce::Identifier (name)); }

    void focus (const juce::String& name)
    {
        auto& target = find (name);
        ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&target] {
            target.grabKeyboardFocus();
            // The argument `false` demands focus on the target itself, not on one of its children.
            return target.hasKeyboardFocus (false);
        }));
    }

    /** Sends the key as the window gets it; answers the name of the focused component. */
    juce::String press (const juce::KeyPress& key)
    {
        // The peer offers the key to the focused component first and then to its parents, which is
        // how a key pressed on a leaf reaches the owner's strategy.
        window.getPeer()->handleKeyPress (key);
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr ? focused->getName() : juce::String ("none");
    }
};

const juce::KeyPress rightKey (juce::KeyPress::rightKey), leftKey (juce::KeyPress::leftKey), upKey (juce::KeyPress::upKey),
    downKey (juce::KeyPress::downKey);

TEST_F (FocusStrategyTest, ArrowNavigatorMovesThroughTheLeavesAndWrapsOrLeaves)
{
    // Four leaves in child order: right from "d" wraps to "a", or with cycling off goes to
    // "after". The last row adds Shift, and the focus stays where it was, so only plain arrows
    // navigate.
    const struct
    {
        const char* ownerAttributes;
        const char* from;
        juce::KeyPress key;
        const char* hidden;
        const char* expected;
    } cases[] = {
        { "", "d", rightKey, "", "a" },                          // wraps by default
        { "", "b", downKey, "", "c" },
        { "", "a", leftKey, "", "d" },
        { "cycleSubviewFocus=\"false\"", "d", rightKey, "", "after" }, // leaves for the next sibling
        { "cycleSubviewFocus=\"false\"", "a", leftKey, "", "before" },
        { "", "a", rightKey, "b", "c" },                         // an invisible leaf is skipped
        { "cycleSubviewFocus=\"false\"", "a", rightKey, "b", "c" },
        { "", "a", juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0), "", "a" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.ownerAttributes) + " from " + c.from + " " + c.key.getTextDescription());
        load (juce::String ("focusControlStrategy=\"arrowKeyNavigator\" ") + c.ownerAttributes);
        // An empty string means that no leaf is hidden in this row.
        if (*c.hidden != 0)
            find (c.hidden).setVisible (false);
        focus (c.from);
        EXPECT_EQ (press (c.key), c.expected);
    }
}

TEST_F (FocusStrategyTest, FromOutsideTheLeavesTheSearchStartsBeforeTheFirst)
{
    load ("focusControlStrategy=\"arrowKeyNavigator\"");
    focus ("before");
    // "before" is not a leaf, so the position is -1; one step back is -2, and adding 4 gives index
    // 2, which is "c". The owner is called directly because a key sent to the window would go to
    // "before" and not pass through the owner.
    EXPECT_TRUE (find ("owner").keyPressed (upKey)); // from -1 back, four leaves: the third
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &find ("c"));
}

TEST_F (FocusStrategyTest, NestedNavigatorsAreFlattened)
{
    // The inner panel's leaves join the outer sequence as a, b, c, d, e, f. Its own
    // `cycleSubviewFocus="false"` has no say there: right from "f" wraps to "a" by the owner's
    // rule, and left from "a" returns to "f".
    load ("focusControlStrategy=\"arrowKeyNavigator\"", {},
          "<panel styleName=\"plain\" name=\"inner\" focusControlStrategy=\"arrowKeyNavigator\" cycleSubviewFocus=\"false\" "
          "bounds=\"rx:100px, ry:0px, w:50px, h:50px\"><subviews>"
          "<view styleName=\"plain\" name=\"e\" wantsKeyboardFocus=\"true\" bounds=\"rx:0px, ry:0px, w:10px, h:10px\"/>"
          "<view styleName=\"plain\" name=\"f\" wantsKeyboardFocus=\"true\" bounds=\"rx:0px, ry:20px, w:10px, h:10px\"/></subviews></panel>");
    focus ("d");
    EXPECT_EQ (press (rightKey), "e");
    EXPECT_EQ (press (rightKey), "f");
    EXPECT_EQ (press (rightKey), "a");
    EXPECT_EQ (press (leftKey), "f");
}

TEST_F (FocusStrategyTest, IndexedNavigatorFollowsTheIndexAndWrapsWithoutTestingVisibility)
{
    // Indexes: a 3, b 1, c 2, d none (left out).
    load ("focusControlStrategy=\"indexedArrowKeyNavigator\"");
    // Set after loading, one leaf at a time. The resulting order is b, c, a, so right from "a"
    // wraps to "b" and left from "b" wraps to "a"; "d" is never visited.
    find ("a").getProperties().set ("arrowKeyNavigationIndex", 3);
    find ("b").getProperties().set ("arrowKeyNavigationIndex", 1);
    find ("c").getProperties().set ("arrowKeyNavigationIndex", 2);
    focus ("b");
    EXPECT_EQ (press (rightKey), "c");
    EXPECT_EQ (press (rightKey), "a");
    EXPECT_EQ (press (rightKey), "b");
    EXPECT_EQ (press (leftKey), "a");

    // Wrap-around picks a hidden one anyway: the focus stays, the key counts as handled.
    find ("c").setVisible (false);
    focus ("b");
    // Calls the owner directly to read the answer, which `press()` does not return.
    EXPECT_TRUE (find ("owner").keyPressed (rightKey));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &find ("b"));
}

TEST_F (FocusStrategyTest, GainingFocusGoesToTheFirstEligibleChild)
{
    load ("focusControlStrategy=\"arrowKeyNavigator\"");
    find ("a").setVisible (false);
    // Focus starts outside the owner, so the grab below is a real entry into it; with "a" hidden,
    // "b" is the first that can take it.
    focus ("before");
    find ("owner").grabKeyboardFocus();
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &find ("b"));
}

TEST_F (FocusStrategyTest, AnUnknownStrategyIsLoggedOnceAndLeavesTheKeyToTheWidget)
{
    load ("focusControlStrategy=\"spiral\"");
    focus ("a");
    // Created after loading and focusing, so it counts only what the key press logs.
    malvor::test::LogCapture log;
    EXPECT_FALSE (find ("owner").keyPressed (rightKey)); // juce::Component's own answer
    EXPECT_EQ (log.count ("Unknown focus control strategy spiral of owner"), 1);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &find ("a"));
}

/** A knob made of a slider, an editor and a value label, in a window. */
struct KnobParts : ::testing::Test
{
    juce::Component window, owner;
    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::TextEditor editor;
    juce::Label valueLabel;
    juce::TextButton button;
    // A vertical bar takes the up and down keys, while the rotary slider above answers to left and
    // right.
    juce::Slider numberEditor { juce::Slider::LinearBarVertical, juce::Slider::TextBoxAbove };

    void SetUp() override
    {
        if (! malvor::test::WidgetFixture::hasDisplay())
            GTEST_SKIP() << "no X display: run under xvfb-run";
        window.setBounds (0, 0, 300, 200);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    KnobParts()
    {
        window.addAndMakeVisible (owner);
        owner.setBounds (0, 0, 300, 200);
        // Steps of 1 from 0 mean that one accepted arrow press gives exactly 1.0. The number
        // editor has the same range for the same reason.
        slider.setRange (0.0, 10.0, 1.0);
        valueLabel.getProperties().set ("LayoutComponentId", "MultiTextLabel");
        // Decides which typed characters open the editor: '7' is in the list and 'a' is not.
        editor.getProperties().set ("allowedChars", "0123456789.-");
        numberEditor.getProperties().set ("LayoutComponentId", "NumberEditor");
        numberEditor.setRange (0.0, 10.0, 1.0);
        // The button and the number editor are left out here; the multi-widget test adds them
        // itself.
        for (auto* part : std::initializer_list<juce::Component*> { &slider, &editor, &valueLabel })
        {
            owner.addAndMakeVisible (part);
            part->setBounds (0, 0, 50, 50);
        }
    }
    ~KnobParts() override
    {
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }
};

TEST_F (KnobParts, KnobLabelTurnsTheSliderAndTypingOpensTheEditor)
{
    velmo::layout::KnobLabelStrategy strategy;
    EXPECT_TRUE (strategy.handleKeyPress (owner, rightKey));
    EXPECT_EQ (slider.getValue(), 1.0);
    EXPECT_FALSE (strategy.handleKeyPress (owner, upKey)); // not this slider's keys

    // Typing does three things at once: it consumes the key, puts the character into the editor,
    // and hides the value label that the editor stands in for.
    EXPECT_TRUE (strategy.handleKeyPress (owner, juce::KeyPress ('7', {}, '7')));
    EXPECT_EQ (editor.getText(), "7");
    EXPECT_FALSE (valueLabel.isVisible());
    EXPECT_FALSE (strategy.handleKeyPress (owner, juce::KeyPress ('a', {}, 'a')));
    EXPECT_EQ (editor.getText(), "7");

    // The editor must lose the focus first. Return then brings the value label back, although the
    // strategy reports the key as not handled.
    editor.giveAwayKeyboardFocus();
    EXPECT_FALSE (strategy.handleKeyPress (owner, juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (valueLabel.isVisible());

    // In assign mode the arrow is refused and the slider keeps the 1.0 from the first key press.
    slider.getProperties().set ("assignModeEnabled", true);
    EXPECT_FALSE (strategy.handleKeyPress (owner, rightKey));
    EXPECT_EQ (slider.getValue(), 1.0);
}

TEST_F (KnobParts, MultiWidgetClicksItsButtonOnReturnAndLeavesArrowsBehindIt)
{
    // Only detaches the parts; they are members of the fixture and stay alive.
    owner.removeAllChildren();
    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    // Child order matters: the button is added first, so the up key is refused below even though a
    // number editor is present.
    owner.addAndMakeVisible (button);
    owner.addAndMakeVisible (numberEditor);
    velmo::layout::MultiWidgetStrategy strategy;
    EXPECT_TRUE (strategy.handleKeyPress (owner, juce::KeyPress (juce::KeyPress::returnKey)));
    // JUCE posts the triggered click as a message, so it has to be waited for.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&clicks] { return clicks == 1; }));
    EXPECT_FALSE (strategy.handleKeyPress (owner, upKey));

    // With the number editor first, up and down go to it.
    owner.removeAllChildren();
    owner.addAndMakeVisible (numberEditor);
    owner.addAndMakeVisible (button);
    numberEditor.setBounds (0, 0, 60, 60);
    EXPECT_TRUE (strategy.handleKeyPress (owner, upKey));
    // One step up from 0 shows that the key really reached the number editor and was not merely
    // reported as handled.
    EXPECT_EQ (numberEditor.getValue(), 1.0);
}
} // namespace
