// The focus manager over a focused window: the outline follows Tab and scrolling, an outside
// click defocuses an editor that asks for it, and a redirecting request pulls focus back once.
#include "DesktopFixture.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/focus/FocusManager.h"

using malvor::test::DesktopFixture;
using velmo::mvc::FocusManager;

namespace
{
// Puts three outlined editors in the content under one focus group, with a FocusManager over them.
// The tests move real keyboard focus through the window's peer and then ask the manager what it
// outlines or still has pending.
class FocusManagerTest : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        if (IsSkipped())
            return;
        velmo::mvc::Configuration::resetInstance (juce::ValueTree::fromXml (R"(<configuration><window showFocusOutline="true"/></configuration>)"));
        // The editors get no group of their own; a lookup climbs the parents and finds this one on
        // the content.
        content.getProperties().set ("focusGroup", "applicationView");
        // The editors stand 60 pixels apart, at y 20, 80 and 140. Each is 24 high, so there are 36
        // clear pixels between neighbours for the brackets.
        int y = 20;
        for (auto* editor : { &first, &second, &third })
        {
            editor->setBounds (40, y, 200, 24);
            editor->getProperties().set ("drawFocusOutline", "true");
            content.addAndMakeVisible (*editor);
            y += 60;
        }
        manager = std::make_unique<FocusManager> (content);
    }

    void TearDown() override
    {
        // The manager is destroyed before the base TearDown drops focus and takes the window off
        // the desktop, so it does not see those last changes.
        manager.reset();
        DesktopFixture::TearDown();
        velmo::mvc::Configuration::resetInstance (juce::ValueTree ("configuration"));
    }

    // The component the outline surrounds, or null when there is no highlighter or it is not a
    // direct child of the content. A highlighter left detached therefore counts as no outline.
    juce::Component* outlined() const
    {
        auto* highlighter = manager->getHighlighter();
        return highlighter != nullptr && highlighter->getParentComponent() == &content ? highlighter->getTargetComponent() : nullptr;
    }

    juce::TextEditor first, second, third;
    std::unique_ptr<FocusManager> manager;
};
} // namespace

TEST_F (FocusManagerTest, TabMovesFocusThroughTheEditorsAndGreyBracketsSurroundEach)
{
    ASSERT_TRUE (focus (first));
    EXPECT_EQ (outlined(), &first);
    for (auto* next : { &second, &third })
    {
        // Arming zeroes the callback count and the last focused component, which settleFocus
        // checks, so it has to come before the key press.
        expectFocusChange();
        EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::tabKey)));
        ASSERT_TRUE (settleFocus (next));
        EXPECT_EQ (outlined(), next);
    }

    // Brackets 3 pixels outside the editor, each arm 8 pixels long, the middle of each side clear.
    const auto r = third.getBounds().expanded (3);
    // The third editor still has focus from the loop. At scale 1 a pixel of the snapshot is a
    // coordinate of the content, so the bounds can be used directly to pick pixels.
    const auto shot = content.createComponentSnapshot (content.getLocalBounds(), true, 1.0f);
    const auto grey = juce::Colour (0xff616161);
    struct Case
    {
        int x, y;
        bool drawn;
    };
    // The third editor is at 40, 140 and measures 200 by 24, so r starts at 37, 137 and ends
    // before 243, 167. The top left arm covers x 37 to 44 and is clear at 45; the bottom right arm
    // covers 235 to 242 and is clear at 234.
    for (const auto& c : { Case { r.getX(), r.getY(), true }, Case { r.getX() + 7, r.getY(), true },
                           Case { r.getX() + 8, r.getY(), false }, Case { r.getX(), r.getY() + 7, true },
                           Case { r.getX(), r.getY() + 8, false }, Case { r.getRight() - 1, r.getBottom() - 1, true },
                           Case { r.getRight() - 8, r.getBottom() - 1, true }, Case { r.getRight() - 9, r.getBottom() - 1, false },
                           Case { r.getCentreX(), r.getY(), false } })
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        EXPECT_EQ (shot.getPixelAt (c.x, c.y) == grey, c.drawn) << shot.getPixelAt (c.x, c.y).toDisplayString (true);
    }

    // Focus has to leave and come back for the removed attribute to be noticed: focus() returns at
    // once for a component that already has it, and no change would reach the manager.
    third.getProperties().remove ("drawFocusOutline");
    ASSERT_TRUE (focus (first));
    ASSERT_TRUE (focus (third));
    EXPECT_EQ (manager->getHighlighter(), nullptr) << "a component without the attribute gets none";
}

TEST_F (FocusManagerTest, TheOutlineFollowsAnEditorScrolledInAViewport)
{
    juce::Viewport viewport;
    juce::Component page;
    juce::TextEditor inside;
    viewport.setBounds (260, 20, 200, 150);
    page.setSize (180, 600);
    inside.setBounds (10, 200, 150, 24);
    inside.getProperties().set ("drawFocusOutline", "true");
    page.addAndMakeVisible (inside);
    viewport.setViewedComponent (&page, false);
    content.addAndMakeVisible (viewport);
    // The editor sits at y 200 on the page, so it shows at 20 + 200 - 150 = 70 in the content.
    // Scrolling to 100 later moves it to 120, with its bounds inside the page unchanged.
    viewport.setViewPosition (0, 150);

    ASSERT_TRUE (focus (inside));
    ASSERT_EQ (outlined(), &inside);
    const auto before = manager->getHighlighter()->getTargetArea();
    EXPECT_EQ (before, content.getLocalArea (&inside, inside.getLocalBounds()));

    viewport.setViewPosition (0, 100); // the page moves; the editor itself reports nothing
    const auto after = content.getLocalArea (&inside, inside.getLocalBounds());
    ASSERT_NE (after, before);
    // The wait runs the message loop, so the outline may catch up some time after the scroll.
    EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return manager->getHighlighter()->getTargetArea() == after; }));
    content.removeChildComponent (&viewport);
}

TEST_F (FocusManagerTest, AClickOutsideDefocusesOnlyAnEditorThatAsksForIt)
{
    content.setMouseClickGrabsKeyboardFocus (false); // the click itself moves no focus
    first.getProperties().set ("outsideClicksLosesFocus", "true");
    const auto outside = juce::Point<int> (400, 350);
    struct Case
    {
        juce::TextEditor* editor;
        juce::Point<int> click;
        bool keepsFocus;
    };
    // The editors end at x 240 and y 164, so the point 400, 350 misses them. The same outside
    // click takes focus from the first editor and leaves it with the second, which lacks the
    // attribute.
    for (const auto& c : { Case { &first, first.getBounds().getCentre(), true }, Case { &first, outside, false },
                           Case { &second, outside, true } })
    {
        SCOPED_TRACE (c.editor == &first ? "asking editor" : "plain editor");
        ASSERT_TRUE (focus (*c.editor));
        clickAt (c.click);
        // Focus is read straight after the click with no message loop between, so it must be given
        // up while the click is handled.
        EXPECT_EQ (c.editor->hasKeyboardFocus (false), c.keepsFocus);
    }
}

TEST_F (FocusManagerTest, ARedirectingRequestPullsFocusBackOnceAndGroupsAreInherited)
{
    // Neither the cell nor the editor around it has a group yet, so the lookup climbs two levels
    // to the content and stores the answer on both.
    juce::Component cell;
    first.addAndMakeVisible (cell);
    EXPECT_EQ (FocusManager::getFocusGroup (&cell), juce::Identifier ("applicationView"));
    EXPECT_EQ (cell.getProperties()["focusGroup"].toString(), "applicationView") << "remembered on the way up";
    EXPECT_EQ (first.getProperties()["focusGroup"].toString(), "applicationView");

    // Overwrites the group just remembered on the first editor, which puts it in a different group
    // from the second and third.
    first.getProperties().set ("focusGroup", "directoryEntryBrowser");
    ASSERT_TRUE (focus (third));
    manager->requestFocus ("directoryEntryBrowser", &first, 1, 0);
    expectFocusChange();
    second.grabKeyboardFocus(); // outside the group
    // A callback reporting the second editor does not end this wait: both the last reported
    // component and the current focus must be the first.
    ASSERT_TRUE (settleFocus (&first)) << "pulled back";
    EXPECT_FALSE (manager->getPendingGroup().isValid()) << "the request ends";

    ASSERT_TRUE (focus (second));
    EXPECT_TRUE (second.hasKeyboardFocus (false)) << "only once";

    // Kept after applying: focus comes back each time until the component has gone.
    auto extra = std::make_unique<juce::TextEditor>();
    extra->setBounds (260, 300, 100, 24);
    content.addAndMakeVisible (*extra);
    // The new editor has no group set; the request takes the content's "applicationView", as the
    // matching call in the loop shows.
    manager->requestFocusForComponent (extra.get(), 1);
    // The second round shows that applying the request did not use it up. Each round moves focus
    // away first, so the new editor has to win it back.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE (focus (second));
        manager->applyPendingFocusForGroup ("otherGroup");
        EXPECT_TRUE (second.hasKeyboardFocus (false)) << "another group: nothing";
        manager->applyPendingFocusForGroup ("applicationView");
        EXPECT_TRUE (extra->hasKeyboardFocus (false));
    }
    // The component is destroyed while its request is still pending. Applying must then drop the
    // request instead of reaching for the dead component.
    extra.reset();
    manager->applyPendingFocus();
    EXPECT_FALSE (manager->getPendingGroup().isValid());
}
