// The toasts on the shipped root view and a stepped clock: how long each level stays, the
// fades and the 50 ms before the next, the stacked cards, the strip's layout, the ways a
// toast ends (also while it still fades in), and toasts queued before the controller existed.
#include "RootViewFixture.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Every test here starts with the intro over and start reset, so its times count from 0. This
// happens in SetUp and not in a constructor because ASSERT macros return from the function they
// stand in.
struct Toasts : RootView
{
    void SetUp() override
    {
        passIntro();
        ASSERT_NE (toasts(), nullptr);
    }

    /** Queues a toast through the root, as any controller does. */
    void show (const juce::String& identifier, const juce::String& message, int level = 0, const juce::String& action = {},
               const juce::String& icon = {})
    {
        // Levels other than 1 and 2 keep the builder's default. An action is added only when it
        // has a label, and running it counts up actionsRun, which lets a test tell that the
        // callback was called.
        velmo::mvc::ToastMessageBuilder toast;
        if (level == 1)
            toast.warning();
        if (level == 2)
            toast.critical();
        toast.withTitle (identifier).withMessage (message);
        if (action.isNotEmpty())
            toast.withAction ({ action, icon, [this] { ++actionsRun; } });
        root()->showToast (toast);
    }

    // Gives an empty string when no toast is visible, so comparing it with a message checks the
    // visibility too.
    juce::String shownMessage() const
    {
        auto t = toasts();
        return t != nullptr && t->isToastVisible() && t->getCurrentToast() != nullptr ? t->getCurrentToast()->getMessage() : juce::String();
    }
    // Relies on SetUp having asserted that the controller exists; it is dereferenced without a
    // check.
    std::shared_ptr<juce::Component> part (const char* name) const { return toasts()->getComponent (name); }
    float alpha() const { return part ("toastContentView")->getAlpha(); }
    bool cardShown (const char* name) const { return part (name)->isVisible(); }

    int actionsRun = 0;
};

// A plain toast stays 3000 ms, one with an action or a warning 6000, and a critical one the
// largest 32-bit int, so it stays until something ends it. The second half follows one plain
// toast: fade in to 200, shown to 3200, fade out to 3300, pause to 3350.
TEST_F (Toasts, EachLevelStaysItsTimeBetweenTheFadesAndTheNextFollows50MsLater)
{
    struct Case
    {
        int level;
        bool action;
        int durationMs;
    };
    const Case cases[] = { { 0, false, 3000 }, { 0, true, 6000 }, { 1, false, 6000 }, { 2, false, 2147483647 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.level) + (c.action ? " with an action" : ""));
        show ("Case", "A toast", c.level, c.action ? "Undo" : "");
        EXPECT_EQ (toasts()->getDisplayDurationMs(), c.durationMs);
        toasts()->performAction ("dismissToast", {});
        // stepTo takes a time from start, so the elapsed part is added to move 400 ms on from now.
        // That covers the rest of the fade-in, the fade-out and the pause, and the next case
        // begins with no toast up.
        stepTo (clock.now - start + 400); // ends, even while fading in
        EXPECT_FALSE (toasts()->isToastVisible());
        start = clock.now;
    }

    show ("Timeline", "First");
    show ("Timeline2", "Second");
    EXPECT_EQ (shownMessage(), "First");
    stepTo (100);
    EXPECT_GT (alpha(), 0.0f);
    EXPECT_LT (alpha(), 1.0f);
    stepTo (200);
    EXPECT_EQ (alpha(), 1.0f);
    stepTo (3190);
    EXPECT_EQ (alpha(), 1.0f); // shown its 3000 ms
    stepTo (3260);
    EXPECT_LT (alpha(), 1.0f); // fading out
    stepTo (3310);
    EXPECT_FALSE (toasts()->isToastVisible());
    stepTo (3340);
    EXPECT_FALSE (toasts()->isToastVisible()); // the 50 ms pause
    stepTo (3370);
    EXPECT_EQ (shownMessage(), "Second");
}

// The cards count the waiting toasts, not the shown one: one waiting shows the second element, two
// show the third as well.
TEST_F (Toasts, WaitingToastsShowTheNearerThenTheFartherCard)
{
    show ("A", "One");
    EXPECT_FALSE (cardShown ("secondStackElementView"));
    EXPECT_FALSE (cardShown ("thirdStackElementView"));
    show ("B", "Two");
    EXPECT_TRUE (cardShown ("secondStackElementView"));
    EXPECT_FALSE (cardShown ("thirdStackElementView"));
    show ("C", "Three");
    EXPECT_TRUE (cardShown ("thirdStackElementView"));

    // A plain toast and its pause take 3350 ms, so 3360 is just past the first change; the second
    // comes at about 6700, just before 2 * 3360 = 6720.
    stepTo (3300 + 60);
    EXPECT_EQ (shownMessage(), "Two");
    EXPECT_TRUE (cardShown ("secondStackElementView"));
    EXPECT_FALSE (cardShown ("thirdStackElementView"));
    stepTo (2 * 3360);
    EXPECT_EQ (shownMessage(), "Three");
    EXPECT_FALSE (cardShown ("secondStackElementView"));
}

TEST_F (Toasts, TheStripIsSizedToItsTextsAndCentred)
{
    show ("Layout", "Backup loaded succesfully", 0, "Undo", "settingsCloseOff.svg");
    auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (part ("toastMessageLabel"));
    auto one = std::dynamic_pointer_cast<velmo::layout::TextIconButton> (part ("toastMessageActionOne"));
    auto two = part ("toastMessageActionTwo");
    auto dismiss = part ("toastMessageDismiss");
    ASSERT_TRUE (label != nullptr && one != nullptr);
    ASSERT_TRUE (one->getHasIcon());

    // Label and action are each 40 wider than their content, the dismiss button is 40, and gaps of
    // 2 part them. The gaps are not counted in the margin. With texts making 200 and 100 in a view
    // of 1000, the margin is (1000 - 340) / 2 = 330, the label starts at 330, the action at 532
    // and the dismiss button at 634.
    const float labelWidth = label->getTextWidth() + 40.0f;
    const float oneWidth = one->getContentWidth() + 40.0f;
    const int viewWidth = toasts()->getView()->getRootNode()->getWidth();
    const int margin = juce::jmax (0, (viewWidth - ((int) (labelWidth + oneWidth) + 40)) / 2);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (margin, label->getY(), (int) labelWidth, 40));
    EXPECT_EQ (one->getBounds(), juce::Rectangle<int> (margin + (int) labelWidth + 2, label->getY(), (int) oneWidth, 40));
    EXPECT_FALSE (two->isVisible()); // the toast has no second action
    EXPECT_EQ (dismiss->getX(), margin + (int) labelWidth + 2 + (int) oneWidth + 2);
    EXPECT_EQ (dismiss->getWidth(), 40);
    // The cards narrow by 12 on each side per level. With the margin of 330 above, inner is 340,
    // the second card is 316 wide from 342 and the third 292 from 354.
    const int inner = viewWidth - 2 * margin;
    EXPECT_EQ (part ("secondStackElementView")->getX(), margin + 12);
    EXPECT_EQ (part ("secondStackElementView")->getWidth(), inner - 24);
    EXPECT_EQ (part ("thirdStackElementView")->getX(), margin + 24);
    EXPECT_EQ (part ("thirdStackElementView")->getWidth(), inner - 48);

    // A strip wider than the view starts at the left edge.
    toasts()->performAction ("dismissToast", {});
    // The dismissed toast needs its fades and the pause before the next can appear; the wide one
    // is queued only after that and laid out at once.
    stepTo (400);
    show ("Wide", juce::String::repeatedString ("A message far too long for one strip. ", 12));
    stepTo (800);
    // The margin would be negative and is held at 0. The cards are sized from the view and not
    // from the long text, so they stay inside it.
    EXPECT_EQ (label->getX(), 0);
    EXPECT_EQ (part ("secondStackElementView")->getX(), 12);
    EXPECT_EQ (part ("secondStackElementView")->getWidth(), viewWidth - 24);
}

// The toasts are critical so that none runs out by itself: whatever ends them is the clear or the
// replacement under test. show passes the identifier as the title, and that is what the clears
// match.
TEST_F (Toasts, ClearsAndANewToastOfTheSameIdentifierEndTheShownOne)
{
    show ("Grid", "Critical one", 2);
    stepTo (300);
    manager.getToastMessageManager()->removeToastMessages ("Other");
    stepTo (800);
    EXPECT_EQ (shownMessage(), "Critical one"); // another identifier: untouched
    manager.getToastMessageManager()->removeToastMessages ("Grid");
    stepTo (1000);
    EXPECT_FALSE (toasts()->isToastVisible());

    show ("Grid", "Second critical", 2);
    stepTo (1500);
    manager.getToastMessageManager()->removeToastMessages ({}); // empty: all
    stepTo (1700);
    EXPECT_FALSE (toasts()->isToastVisible());

    show ("MidiClock", "MIDI clock out enabled.", 2);
    stepTo (2300);
    // The new toast ends the shown one instead of waiting behind it. The fade-out takes 100 ms and
    // the pause 50, so at 2400 nothing is visible and by 2460 the new message is up.
    show ("MidiClock", "MIDI clock out disabled.", 2);
    stepTo (2300 + 100);
    EXPECT_FALSE (toasts()->isToastVisible());
    stepTo (2300 + 160);
    EXPECT_EQ (shownMessage(), "MIDI clock out disabled.");
}

// An end that arrives during the fade-in is remembered, not lost. Cleared at 50, the toast still
// fades in until 200 and out until 300, so it is gone by 400. Without this a critical toast would
// stay up for good.
TEST_F (Toasts, AnEndDuringTheFadeInEndsTheToastWhenTheFadeInCompletes)
{
    show ("Grid", "Critical", 2);
    stepTo (50);
    manager.getToastMessageManager()->removeToastMessages ("Grid"); // cleared while fading in
    stepTo (400);
    EXPECT_FALSE (toasts()->isToastVisible());

    show ("Grid", "Critical again", 2, "Restart");
    stepTo (500);
    toasts()->performAction ("performAction1", {});
    // Checked before the clock moves again: the callback does not wait for the fades, only the
    // toast's end does.
    EXPECT_EQ (actionsRun, 1); // the action runs at once
    stepTo (900);
    EXPECT_FALSE (toasts()->isToastVisible());
}

// Uses RootView and not Toasts, whose SetUp would pass the intro before the toast is queued.
TEST_F (RootView, ToastsQueuedBeforeTheToastsControllerExistsShowWhenItsViewLoads)
{
    velmo::mvc::ToastMessageBuilder toast;
    toast.critical().withTitle ("GenericApplication").withMessage ("Invalid Malvor Cloud endpoint. Please contact support.");
    // showToast puts the message in the queue directly, so it survives until the controller comes,
    // unlike a toast notification sent during the intro, which nobody hears yet.
    root()->showToast (toast); // during the intro
    EXPECT_EQ (toasts(), nullptr);
    passIntro();
    ASSERT_NE (toasts(), nullptr);
    ASSERT_TRUE (toasts()->isToastVisible());
    EXPECT_EQ (toasts()->getCurrentToast()->getMessage(), "Invalid Malvor Cloud endpoint. Please contact support.");
}
} // namespace
