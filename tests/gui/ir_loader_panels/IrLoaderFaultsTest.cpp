// What the IR loader panels do with a block that lacks the parameters they follow, with a
// channel an earlier block of the slot left, and how the IR list sorts by date.
#include "IrLoaderPanelsProgram.h"

using namespace malvor::test;

namespace
{
struct IrLoaderFaults : IrLoaderPanelsProgram
{
    /** The warning lines about a block lacking exactly those parameters. */
    static size_t warningsNaming (const LogCapture& log, const juce::String& lacking)
    {
        return log.linesWith ("lacks the parameters " + lacking + ";").size();
    }
};
} // namespace

TEST_F (IrLoaderFaults, ABlockWithoutTheKeptNamesShowsAMissingIrWithoutNameAndSaysSoOnce)
{
    ASSERT_TRUE (boot (3)); // parameters 0 to 2 only
    LogCapture log;
    auto single = show (29001);
    ASSERT_NE (single, nullptr);
    EXPECT_EQ (warningsNaming (log, "22"), 1u);
    EXPECT_EQ (buttonText (*single, "loadButton"), "IR A");
    report (29001, 2, "CIR_X");
    EXPECT_EQ (buttonText (*single, "loadButton"), "Missing IR file");
    EXPECT_TRUE (visible (*single, "loadButtonmissingIrIcon"));

    // The dual loader without its second channel: it says so once and works with the first.
    log.clear();
    auto dual = show (29003);
    ASSERT_NE (dual, nullptr);
    EXPECT_EQ (warningsNaming (log, "8, 9, 10, 22, 23"), 1u);
    EXPECT_EQ (buttonText (*dual, "loadButton1"), "Choose IR file");
    click (*dual, "loadNextButton0");
    EXPECT_EQ (valueText (29003, 2), "CIR_B");
    EXPECT_EQ (documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (IrLoaderFaults, ABlockWithoutItsInvertAndIrParametersFollowsNothingAndWritesNothing)
{
    ASSERT_TRUE (boot (1)); // parameter 0 only
    LogCapture log;
    auto shown = show (29001);
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (warningsNaming (log, "1, 2, 22"), 1u);
    EXPECT_EQ (buttonText (*shown, "loadButton"), "Choose IR file");
    EXPECT_FALSE (visible (*shown, "clearIRButton"));
    const auto mark = gridMark();
    click (*shown, "loadNextButton");
    click (*shown, "loadButton");
    clickIr (*shown, "B");
    settle (200.0);
    EXPECT_EQ (parametersSentSince (mark).joinIntoString (" "), "") << "no parameter 2 to write";
    click (*shown, "cancelSelection");
}

TEST_F (IrLoaderFaults, ASingleLoaderInASlotWhereADualLoaderShowedItsSecondChannelLoadsItsOwnIr)
{
    ASSERT_TRUE (boot());
    const auto slot = slotOf (29003);
    auto dual = show (29003);
    ASSERT_NE (dual, nullptr);
    selectChannel (*dual, 1);
    ASSERT_EQ (selectedChannel (29003), 1);
    dual.reset();

    // The unit puts a single loader in the slot; the slot keeps its channel 1.
    unit->send (family.reportModel ((std::uint32_t) slot.first, (std::uint32_t) slot.second, 29001));
    auto single = show (29001, slot);
    ASSERT_NE (single, nullptr);
    EXPECT_EQ (single->getSelectedIrChannel(), 0);
    click (*single, "loadButton");
    EXPECT_EQ (sentBy (29001, [&] { clickIr (*single, "C"); }).joinIntoString (" "), "2=CIR_C");
    EXPECT_EQ (valueText (slot, 2), "CIR_C");
    click (*single, "saveSelection");
}

TEST_F (IrLoaderFaults, TheListSortsByDateAsTimesSoTheLastCenturyComesFirst)
{
    ASSERT_TRUE (boot());
    auto shown = show (29001);
    ASSERT_NE (shown, nullptr);
    auto state = grid()->getGridModel()->getSubModel ("irBrowserModel");
    ASSERT_NE (state, nullptr);
    const auto order = [&] {
        juce::StringArray names;
        for (const auto& item : shown->getIrBrowserItems())
            names.add (item->get ("name").toString());
        return names.joinIntoString (", ");
    };
    EXPECT_EQ (order(), "IR A, IR B, IR C");
    state->set ("sortMode", "Date");
    EXPECT_EQ (order(), "IR A, IR C, IR B") << "1999, 2001, 2024";
    state->set ("sortModeIsDescending", true);
    EXPECT_EQ (order(), "IR B, IR C, IR A");
    state->set ("sortModeIsDescending", false);
    state->set ("sortMode", "Name");
}
