// Trying IRs from the list an IR loader's panel opens: a pick is written and sent at once, the IR
// loaded before is put back by "Cancel" and the tried one kept by "Done"; picking the loaded IR
// again, or a double click, closes the list 500 ms later; the arrows step through the list.
#include "IrLoaderPanelsProgram.h"

using namespace malvor::test;

namespace
{
struct IrAudition : IrLoaderPanelsProgram
{
    /** Opens the loader's list with a click on its load button. */
    void openList (Panel& shown, const char* loadButton)
    {
        click (shown, loadButton);
        ASSERT_TRUE (listOpen()) << loadButton;
        ASSERT_TRUE (shown.getIrBrowser()->isViewAttached());
    }

    /** The IR's row clicked; the parameters the program sent for it. */
    juce::String pick (int id, Panel& shown, const char* letter)
    {
        return sentBy (id, [&] { clickIr (shown, letter); }).joinIntoString (" ");
    }
    juce::String press (int id, Panel& shown, const char* component, int expected = 1)
    {
        return sentBy (id, [&] { click (shown, component); }, expected).joinIntoString (" ");
    }
};
} // namespace

TEST_F (IrAudition, APickIsHeardAtOnceCancelPutsTheLoadedIrBackAndDoneKeepsTheTriedOne)
{
    ASSERT_TRUE (boot());
    for (const int id : { 29001, 29003 })
    {
        SCOPED_TRACE (id);
        auto shown = show (id);
        ASSERT_NE (shown, nullptr);
        const char* loadButton = isDualId (id) ? "loadButton0" : "loadButton";
        openList (*shown, loadButton);
        EXPECT_EQ (marks (*shown), "A|");

        // B, while A is loaded: written and sent at once, in one grid message; both show selected.
        EXPECT_EQ (pick (id, *shown, "B"), "2=CIR_B");
        EXPECT_EQ (valueText (id, 2), "CIR_B");
        EXPECT_EQ (gridText ("irLoaderIrToReplace"), "CIR_A");
        EXPECT_EQ (gridText ("irLoaderAuditionedIr"), "CIR_B");
        EXPECT_EQ (marks (*shown), "A B|B");
        EXPECT_TRUE (listOpen());
        EXPECT_TRUE (part<juce::Button> (*shown, loadButton)->getToggleState()) << "on while the list is open";

        // C next: the IR to put back stays A.
        EXPECT_EQ (pick (id, *shown, "C"), "2=CIR_C");
        EXPECT_EQ (gridText ("irLoaderIrToReplace"), "CIR_A");
        EXPECT_EQ (gridText ("irLoaderAuditionedIr"), "CIR_C");
        EXPECT_EQ (marks (*shown), "A C|C");

        // "Cancel" writes A back and closes the list.
        EXPECT_EQ (press (id, *shown, "cancelSelection"), "2=CIR_A");
        EXPECT_EQ (valueText (id, 2), "CIR_A");
        EXPECT_EQ (gridText ("irLoaderIrToReplace"), "");
        EXPECT_EQ (gridText ("irLoaderAuditionedIr"), "");
        EXPECT_FALSE (listOpen());
        EXPECT_FALSE (part<juce::Button> (*shown, loadButton)->getToggleState());

        // "Done" keeps the tried IR.
        openList (*shown, loadButton);
        pick (id, *shown, "B");
        EXPECT_EQ (press (id, *shown, "saveSelection", 0), "") << "nothing more is sent";
        EXPECT_EQ (valueText (id, 2), "CIR_B");
        EXPECT_EQ (gridText ("irLoaderIrToReplace") + gridText ("irLoaderAuditionedIr"), "");
        EXPECT_FALSE (listOpen());

        // Back to A for the next loader's round.
        report (id, 2, "CIR_A");
    }
}

TEST_F (IrAudition, TheLoadedIrPickedAgainOrADoubleClickClosesTheListHalfASecondLaterAndAnEmptyIrTakesAPickUntried)
{
    ASSERT_TRUE (boot());
    auto shown = show (29001);
    ASSERT_NE (shown, nullptr);
    const auto closesHalfASecondAfter = [&] (double clickedAt) {
        stepTo (clickedAt - start + 450.0);
        EXPECT_TRUE (listOpen()) << "still open 450 ms after";
        stepTo (clickedAt - start + 530.0);
        EXPECT_FALSE (listOpen()) << "closed 500 ms after";
    };

    // The loaded IR again: no audition, the same IR written once more.
    openList (*shown, "loadButton");
    auto clickedAt = clock.now;
    clickIr (*shown, "A");
    closesHalfASecondAfter (clickedAt);
    EXPECT_EQ (gridText ("irLoaderIrToReplace") + gridText ("irLoaderAuditionedIr"), "");
    quiesce (29001);
    EXPECT_EQ (valueText (29001, 2), "CIR_A");

    // A double click tries C, then keeps it.
    openList (*shown, "loadButton");
    clickIr (*shown, "C");
    EXPECT_EQ (gridText ("irLoaderAuditionedIr"), "CIR_C");
    clickedAt = clock.now;
    clickIr (*shown, "C");
    EXPECT_EQ (gridText ("irLoaderIrToReplace") + gridText ("irLoaderAuditionedIr"), "");
    closesHalfASecondAfter (clickedAt);
    quiesce (29001);
    EXPECT_EQ (valueText (29001, 2), "CIR_C");

    // With no IR loaded a pick is written without an audition; "Cancel" then only closes.
    EXPECT_EQ (press (29001, *shown, "clearIRButton"), "2=");
    EXPECT_EQ (valueText (29001, 2), "");
    EXPECT_EQ (buttonText (*shown, "loadButton"), "Choose IR file");
    EXPECT_FALSE (visible (*shown, "clearIRButton"));
    openList (*shown, "loadButton");
    EXPECT_EQ (pick (29001, *shown, "B"), "2=CIR_B");
    EXPECT_EQ (gridText ("irLoaderIrToReplace") + gridText ("irLoaderAuditionedIr"), "");
    EXPECT_EQ (press (29001, *shown, "cancelSelection", 0), "");
    EXPECT_EQ (valueText (29001, 2), "CIR_B");
    EXPECT_FALSE (listOpen());
}

TEST_F (IrAudition, TheDelayedCloseOfAPanelThatWentClosesNoOtherListAndAfterUnpluggingDoesNothing)
{
    ASSERT_TRUE (boot());
    auto first = show (29003);
    ASSERT_NE (first, nullptr);
    openList (*first, "loadButton0");
    clickIr (*first, "B");
    clickIr (*first, "B"); // kept: the list would close 500 ms later
    std::weak_ptr<Panel> gone = first;
    first.reset();

    // Another loader's list opened meanwhile stays open.
    auto second = show (29004);
    ASSERT_NE (second, nullptr);
    EXPECT_TRUE (gone.expired()) << "the first panel went with its view";
    openList (*second, "loadButton0");
    settle (700.0);
    EXPECT_TRUE (listOpen());

    // A kept pick, then the unit goes before the list closes.
    clickIr (*second, "C");
    clickIr (*second, "C");
    second.reset();
    program.unplug (pathA);
    settle (700.0);
    EXPECT_EQ (velmo::malvor::common::getMainStateController(), nullptr);
}

TEST_F (IrAudition, TheArrowsStepThroughTheListWrappingAndTryTheIrWhileAnAuditionRuns)
{
    ASSERT_TRUE (boot());
    const struct
    {
        int id;
        const char* loaded;
        const char* button;
        const char* expected;
    } cases[] {
        { 29001, "CIR_B", "loadPrevButton", "CIR_A" },  { 29001, "CIR_B", "loadNextButton", "CIR_C" },
        { 29001, "CIR_C", "loadNextButton", "CIR_A" },  { 29001, "CIR_A", "loadPrevButton", "CIR_C" },
        { 29001, "CIR_X", "loadPrevButton", "CIR_C" },  { 29001, "CIR_X", "loadNextButton", "CIR_B" },
        { 29003, "CIR_B", "loadNextButton0", "CIR_C" }, { 29003, "CIR_X", "loadPrevButton0", "CIR_C" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + c.loaded + " " + c.button);
        auto shown = show (c.id);
        ASSERT_NE (shown, nullptr);
        report (c.id, 2, c.loaded);
        EXPECT_EQ (press (c.id, *shown, c.button), juce::String ("2=") + c.expected);
        EXPECT_EQ (valueText (c.id, 2), c.expected);
        EXPECT_EQ (gridText ("irLoaderIrToReplace") + gridText ("irLoaderAuditionedIr"), "") << "no audition runs";
    }

    // During an audition the step is tried: the IR to put back stays.
    auto shown = show (29001);
    report (29001, 2, "CIR_A");
    openList (*shown, "loadButton");
    EXPECT_EQ (pick (29001, *shown, "B"), "2=CIR_B");
    EXPECT_EQ (press (29001, *shown, "loadNextButton"), "2=CIR_C");
    EXPECT_EQ (gridText ("irLoaderIrToReplace"), "CIR_A");
    EXPECT_EQ (gridText ("irLoaderAuditionedIr"), "CIR_C");
    EXPECT_EQ (press (29001, *shown, "cancelSelection"), "2=CIR_A");
    EXPECT_EQ (valueText (29001, 2), "CIR_A");
}
