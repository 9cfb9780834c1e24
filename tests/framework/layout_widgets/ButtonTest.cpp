// Buttons: the actions that presses, releases, long presses, popup clicks and keys run, the
// click key, and the view model's "toggleState" in both directions.
#include "WidgetFixture.h"
#include "velmo_layout/BaseButton.h"

namespace
{
using malvor::test::WidgetFixture;

// Builds buttons from XML attributes, feeds them made-up mouse events, key presses and view-model
// writes, and compares what comes out. Outcomes are read from three places: the action strings
// collected in the fixture's `received`, the `clicks` counter that `button()` hooks to `onClick`,
// and the button's toggle state or its view model's copy. Time passes only when a test advances
// `clock`, and key clicks arrive only once posted messages are delivered. `received` and `clicks`
// outlive a single button, so the table-driven tests reset both for each row.
class PlainButton final : public velmo::layout::BaseButton<juce::Button>
{
public:
    using BaseButton::BaseButton;
    // `juce::Button` leaves this pure virtual; the empty body makes the class instantiable, and no
    // test looks at the drawing.
    void paintButton (juce::Graphics&, bool, bool) override {}
};

struct ButtonTest : WidgetFixture
{
    // "mouseDoubleClick" is listened for although no row expects it, so a stray one would show up
    // in the joined string.
    const juce::StringArray mouseEvents { "mouseDown", "mouseUp", "mouseLongPress", "mousePopupMenu", "mouseDoubleClick" };

    // The assignment replaces any handler `onClick` already had, and the lambda captures the
    // fixture, so a button must not be clicked after its test has ended.
    std::shared_ptr<PlainButton> button (const juce::String& attributes, const juce::StringArray& events)
    {
        auto made = make<PlainButton> ("<drawableButton name=\"b\" " + attributes + "/>", events);
        made->onClick = [this] { ++clicks; };
        return made;
    }

    int clicks = 0;
};

TEST_F (ButtonTest, PressesAndReleasesRunTheirActions)
{
    // The hold time decides between click and long press once the button triggers on release: 500
    // ms gives only "mouseLongPress" and no click, 100 ms gives "mouseUp" and one click. With
    // `longPressTimeMs` at 50, a 60 ms hold is already long.
    const struct
    {
        const char* attributes;
        juce::ModifierKeys (*mods)();
        double holdMs;
        const char* expected;
        int expectedClicks;
        bool expectedToggle;
    } cases[] = {
        { "", &left, 0, "mouseDown mouseUp", 1, false },
        { "longPressEnabled=\"true\"", &left, 600, "mouseDown mouseUp", 1, false }, // clicks on press: no long press
        { "toggle=\"true\"", &left, 0, "mouseDown:true mouseUp:true", 1, true },
        { "triggerOnMouseDown=\"false\" longPressEnabled=\"true\"", &left, 500, "mouseLongPress", 0, false },
        { "triggerOnMouseDown=\"false\" longPressEnabled=\"true\"", &left, 100, "mouseUp", 1, false },
        { "triggerOnMouseDown=\"false\" longPressEnabled=\"true\" longPressTimeMs=\"50\"", &left, 60, "mouseLongPress", 0, false },
        { "toggle=\"true\"", &right, 0, "", 0, false },
        { "toggle=\"true\" rightClickEnabled=\"true\"", &right, 0, "mousePopupMenu", 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        received.clear();
        clicks = 0;
        auto b = button (c.attributes, mouseEvents);
        b->mouseDown (mouse (*b, c.mods()));
        clock.advance (c.holdMs);
        b->mouseUp (mouse (*b, c.mods()));
        clock.advance (1000); // nothing is left pending
        // Joining the entries checks their order and number as well as their presence.
        EXPECT_EQ (received.joinIntoString (" "), c.expected);
        EXPECT_EQ (clicks, c.expectedClicks);
        EXPECT_EQ (b->getToggleState(), c.expectedToggle);
    }
}

TEST_F (ButtonTest, DisablingDuringAPressCancelsTheLongPress)
{
    auto b = button ("triggerOnMouseDown=\"false\" longPressEnabled=\"true\"", mouseEvents);
    b->mouseDown (mouse (*b, left()));
    EXPECT_TRUE (b->isLongPressPending());
    b->setEnabled (false);
    clock.advance (1000);
    // Empty also means that the press itself reported no "mouseDown", as in the table's rows that
    // trigger on release.
    EXPECT_TRUE (received.isEmpty());
    b->mouseUp (mouse (*b, left()));
    EXPECT_TRUE (received.isEmpty());
}

TEST_F (ButtonTest, KeysRunKeyPressActionsAndTheClickKeyClicks)
{
    const juce::KeyPress enter (juce::KeyPress::returnKey), tab (juce::KeyPress::tabKey), f1 (juce::KeyPress::F1Key);
    const struct
    {
        const char* attributes;
        juce::KeyPress key;
        bool enabled;
        bool expectedResult;
        // A `juce::String` rather than a literal, because the F1 row builds its text from JUCE's
        // key constant, whose value differs between platforms.
        juce::String expectedActions;
        int expectedClicks;
    } cases[] = {
        { "", enter, true, true, "keyPress:[13,0,]", 1 },
        { "mainKeyTriggersClick=\"false\"", enter, true, true, "keyPress:[13,0,]", 0 },
        { "mainKeyCode=\"none\"", enter, true, true, "keyPress:[13,0,]", 0 }, // the click key follows "mainKeyCode"
        { "mainKeyCode=\"F1\"", f1, true, true, "keyPress:[" + juce::String (juce::KeyPress::F1Key) + ",0,]", 1 },
        { "", tab, true, false, "", 0 },      // a Tab key runs no key actions
        { "", enter, false, false, "", 0 },   // a disabled button takes no key
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((juce::String (c.attributes) + " " + c.key.getTextDescription()).toStdString());
        received.clear();
        clicks = 0;
        auto b = button (c.attributes, { "keyPress" });
        b->setEnabled (c.enabled);
        EXPECT_EQ (b->keyPressed (c.key), c.expectedResult);
        // Must come before `clicks` is read: it lets the expected click arrive, and gives an
        // unwanted one the chance to show in the rows that expect 0.
        deliverPostedMessages(); // JUCE delivers a key click as a message
        EXPECT_EQ (received.joinIntoString (" "), c.expectedActions);
        EXPECT_EQ (clicks, c.expectedClicks);
    }
}

TEST_F (ButtonTest, ANoneMainKeyAlsoKeepsReturnFromClickingWithoutKeyActions)
{
    auto b = button ("mainKeyCode=\"none\"", {});
    // With no "keyPress" action to run and no click key, nothing consumes Return, so the answer is
    // false; the table's "none" row answers true because its action ran.
    EXPECT_FALSE (b->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    deliverPostedMessages();
    EXPECT_EQ (clicks, 0);
    EXPECT_EQ (b->clickKeyCode, -1);
}

TEST_F (ButtonTest, ViewModelStartsFromTheButtonAndFollowsItsToggleState)
{
    auto b = button ("toggle=\"true\"", { "stateChange" });
    auto model = b->getViewModel();
    ASSERT_NE (model, nullptr);
    EXPECT_TRUE (static_cast<bool> (model->get ("triggerOnMouseDown"))); // the button's, not the definition's false
    EXPECT_FALSE (static_cast<bool> (model->get ("toggleState")));

    // Model to button: one click notification, the property stays without a second write.
    const auto changes = countChanges (*model, "toggleState");
    EXPECT_TRUE (b->setViewModelProperty ("toggleState", true));
    EXPECT_TRUE (b->getToggleState());
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (*changes, 1);
    EXPECT_TRUE (received.contains ("stateChange:0"));
    // Writing the value already held answers false and causes no further click.
    EXPECT_FALSE (b->setViewModelProperty ("toggleState", true));
    EXPECT_EQ (clicks, 1);

    // Button to model: a click reaches the observer once.
    b->mouseDown (mouse (*b, left()));
    b->mouseUp (mouse (*b, left()));
    EXPECT_FALSE (b->getToggleState());
    EXPECT_FALSE (static_cast<bool> (model->get ("toggleState")));
    // The count is cumulative: one change from the write above and one from this click.
    EXPECT_EQ (*changes, 2);
    EXPECT_EQ (clicks, 2);

    // Assign mode silences state-change actions; the view model still follows.
    received.clear();
    b->assignModeEnabled = true;
    b->setToggleState (true, juce::sendNotification);
    EXPECT_TRUE (received.isEmpty());
    EXPECT_TRUE (static_cast<bool> (model->get ("toggleState")));
}
} // namespace
