/*
 * Checks a metronome step view through its beats, its step states and the events it sends. A test
 * first calls makeView, then picks a time signature, which sets the number of steps, their limits
 * and, on request, their pattern of states. Clicks and menu choices then change single steps.
 * Results are read back as the compact text of states(), as event names gathered in received, or
 * as pixels of a drawing.
 */
#include "GraphsFixture.h"
#include "velmo_layout/MetronomeStepView.h"

using namespace malvor::test;
using velmo::layout::MetronomeStepView;

struct MetronomeTest : GraphsFixture
{
    // Null until makeView has run, so a test calls that before it touches the view.
    std::shared_ptr<MetronomeStepView> view;

    void makeView (const char* style = R"(<metronomeStepView name="m" stepWidth="10" limitedStepWidth="6"/>)")
    {
        view = make<MetronomeStepView> (R"(<metronomeStepView name="m"/>)", { "valueChange", "mouseDown" });
        applyStyle (*view, style);
        view->setBounds (0, 0, 200, 40);
    }

    // Writes one entry per beat: the state number, followed by "l" when the step is limited. "2 0l
    // 0l" is therefore an accented first step and two limited normal ones. The step menu shows the
    // numbering: 0 is Normal, 1 Mute, 2 Accent 1 and 3 Accent 2.
    juce::String states() const
    {
        std::array<int, MetronomeStepView::maximumSteps> s {};
        view->getStepStates (s);
        juce::StringArray out;
        for (int i = 0; i < view->getNumerator(); ++i)
            out.add (juce::String (s[(size_t) i]) + (view->getSteps()[(size_t) i].limited ? "l" : ""));
        return out.joinIntoString (" ");
    }
};

TEST_F (MetronomeTest, TimeSignaturesSetBeatsPatternsAndLimits)
{
    makeView();
    EXPECT_EQ (view->getNumerator(), 6);
    EXPECT_EQ (states(), "0 0 0 0 0 0");
    ASSERT_EQ (view->getTimeSignatures().size(), 21u);

    struct Case
    {
        const char* name;
        int numerator, denominator;
        const char* states;
    };
    const Case cases[] {
        { "4/4", 4, 4, "2 0 0 0" },
        { "13/4", 13, 4, "2 0 0 0 0 0 0 0 0 0 0 0 0" },
        { "3/8", 3, 8, "2 0l 0l" },
        { "6/8", 6, 8, "2 0l 0l 3 0l 0l" },
        { "12/8", 12, 8, "2 0l 0l 3 0l 0l 3 0l 0l 3 0l 0l" },
        { "5/8 (2+3)", 5, 8, "2 0l 3 0l 0l" },
        { "7/8 (2+2+3)", 7, 8, "2 0l 3 0l 3 0l 0l" },
    };
    for (const auto& c : cases)
    {
        // The second argument applies the signature's own pattern, the third sends "valueChange".
        // With false for the third, received must still be empty after the loop.
        view->setTimeSignature (c.name, true, false);
        EXPECT_EQ (view->getNumerator(), c.numerator) << c.name;
        EXPECT_EQ (view->getDenominator(), c.denominator) << c.name;
        EXPECT_EQ (states(), c.states) << c.name;
    }
    EXPECT_TRUE (received.isEmpty());

    // An unknown name changes nothing; keeping the pattern changes only the limits.
    view->setTimeSignature ("4/5", true, true);
    EXPECT_EQ (view->getNumerator(), 7);
    view->setTimeSignature ("4/4", true, false);
    // The "2" of 4/4 survives because the pattern is kept. Step 4 held 3 under 7/8 and must read 0
    // here, so an accent from an earlier, longer signature does not come back.
    view->setTimeSignature ("6/8", false, true);
    EXPECT_EQ (states(), "2 0l 0l 0 0l 0l");
    EXPECT_EQ (received, juce::StringArray ("valueChange"));
}

TEST_F (MetronomeTest, StepsSitEvenlyAndClicksCycleTheirStates)
{
    makeView();
    view->setTimeSignature ("4/4", true, false);
    view->layoutSteps();
    // Four steps divide the 200 pixels into five gaps of 40, which puts the centres at 40, 80, 120
    // and 160. Entries past the numerator keep empty bounds and so cannot be hit.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (view->getSteps()[(size_t) i].bounds.getCentre(), juce::Point<float> (40.0f * (float) (i + 1), 20.0f)) << i;
    EXPECT_TRUE (view->getSteps()[4].bounds.isEmpty());

    struct Click
    {
        float x;
        const char* after;
    };
    auto click = [this] (float x) {
        auto e = mouse (*view, left());
        view->mouseDown (e.withNewPosition (juce::Point<float> (x, 20.0f)));
    };
    // Step 0 starts at 2, goes to 3 and wraps to 0. The click at 100 falls between the steps
    // centred at 80 and 120, each 10 wide, so it sends "mouseDown" without a value change.
    for (const auto& c : { Click { 40, "3 0 0 0" }, Click { 40, "0 0 0 0" }, Click { 80, "0 1 0 0" }, Click { 100, "0 1 0 0" } })
    {
        received.clear();
        click (c.x);
        EXPECT_EQ (states(), c.after) << c.x;
        EXPECT_EQ (received.joinIntoString (","), juce::String (c.x == 100 ? "mouseDown" : "valueChange,mouseDown")) << c.x;
    }

    // A limited step cycles between two states only.
    view->setTimeSignature ("6/8", true, false);
    view->layoutSteps();
    // Taken from the laid-out bounds, since six steps are spaced differently from the four above.
    const float second = view->getSteps()[1].bounds.getCentreX();
    click (second);
    click (second);
    EXPECT_EQ (view->getSteps()[1].state, 0);
}

TEST_F (MetronomeTest, StepMenuOffersTheStatesAndMuteFiresOneValueChange)
{
    makeView();
    view->setTimeSignature ("6/8", true, false);
    const auto itemsOf = [] (const juce::PopupMenu& menu) {
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (it.getItem().text + (it.getItem().isTicked ? "*" : ""));
        return items.joinIntoString (",");
    };
    // The tick marks the current state. Step 0 is unlimited and offers four states, step 1 is
    // limited and offers two.
    EXPECT_EQ (itemsOf (view->buildStepMenu (0)), "Normal,Mute,Accent 1*,Accent 2");
    EXPECT_EQ (itemsOf (view->buildStepMenu (1)), "Normal*,Mute");

    // The menu of step 2 through a popup click, then "Mute" chosen.
    view->layoutSteps();
    auto e = mouse (*view, right());
    view->mouseDown (e.withNewPosition (view->getSteps()[2].bounds.getCentre()));
    EXPECT_EQ (view->getMenuStep(), 2);
    EXPECT_TRUE (received.isEmpty()); // no "mouseDown" for a popup click
    juce::PopupMenu::dismissAllActiveMenus();
    // JUCE reports 0 when a menu closes without a choice, so nothing may change. Item numbers are
    // the state plus one, which makes 2 "Mute", and step 2 is still the target after the 0.
    view->menuItemChosen (0);
    EXPECT_TRUE (received.isEmpty());
    view->menuItemChosen (2);
    EXPECT_EQ (view->getSteps()[2].state, 1);
    EXPECT_EQ (received, juce::StringArray ("valueChange"));
}

TEST_F (MetronomeTest, MutedRingAndAccentDot)
{
    makeView (R"(<metronomeStepView name="m" stepWidth="10" offLineThickness="2" accentWidth="4" accentDistance="3">
        <colours backgroundColour="00000000" stepColour="FFFFFFFF"/></metronomeStepView>)");
    view->setTimeSignature ("4/4", true, false); // step 0 "Accent 1"
    std::array<int, MetronomeStepView::maximumSteps> s {};
    s[0] = 2;
    s[1] = 1;
    view->setStepStates (s);
    const auto picture = draw (*view);
    // The step's dot has radius 5 around y 20, so its top is at 15. A distance of 3 leads to 12,
    // and the accent dot 4 pixels high covers 8 to 12, centred on 10.
    EXPECT_GT (picture.getPixelAt (40, 10).getAlpha(), 200); // accent dot 10 px above the centre
    EXPECT_EQ (picture.getPixelAt (40, 13).getAlpha(), 0);    // the gap
    EXPECT_GT (picture.getPixelAt (84, 20).getAlpha(), 150);  // the ring of width 2 inside the dot's edge
    EXPECT_EQ (picture.getPixelAt (80, 20).getAlpha(), 0);    // hollow
    EXPECT_GT (picture.getPixelAt (120, 20).getAlpha(), 200); // a normal step is filled
}
