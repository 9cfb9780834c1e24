// The texts the library's cells show: bank and letter, and date.

#include "app/ui/directory/CellController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using velmo::malvor::common::CellController;

TEST (CellTexts, BankLettersFollowTheFootswitches)
{
    struct Case
    {
        int index, slotsPerBank, offset;
        const char* expected;
    };
    const Case cases[] = {
        { 0, 8, 0, "1A" },  { 9, 8, 0, "2B" },  { 7, 8, 0, "1H" },
        { 0, 4, 4, "1E" },  { 5, 4, 4, "2F" }, // 8 footswitches, a mode ending in its preset part
        { 3, 0, 0, "" },    // no footswitch count: no bank, no division by zero
        { 4, 8, 4, "" },    // past "H"
        { 0, 12, 0, "1A" }, { 9, 12, 0, "" }, // more slots than letters
        { -1, 8, 0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.index) + " of " + juce::String (c.slotsPerBank) + " +" + juce::String (c.offset));
        EXPECT_EQ (CellController::getBankText (c.index, c.slotsPerBank, c.offset), c.expected);
    }
}

TEST (CellTexts, DatesAreMillisecondsAndNothingUpTo1970)
{
    setenv ("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ (CellController::getDateText (0), "--");
    EXPECT_EQ (CellController::getDateText (31535999000LL), "--") << "the last second of 1970";
    EXPECT_EQ (CellController::getDateText (1700000000000LL), "14 Nov 2023");
    EXPECT_EQ (CellController::getDateText (1700000000LL), "--") << "seconds read as milliseconds fall in January 1970";
}

