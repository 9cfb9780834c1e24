// The running sums of row heights against plain sums, over random heights (zeros among
// them), changes of single rows and searches at every height.
#include "velmo_layout/RowOffsets.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using velmo::layout::RowOffsets;

TEST (RowOffsetsTest, TopsTotalsAndSearchesMatchPlainSums)
{
    std::mt19937 random (7);
    for (const size_t size : { 0u, 1u, 2u, 3u, 8u, 17u, 300u })
    {
        SCOPED_TRACE (size);
        std::vector<int> heights (size);
        for (auto& h : heights)
            h = random() % 4 == 0 ? 0 : (int) (random() % 30);
        RowOffsets offsets;
        offsets.assign (heights);
        for (int change = 0; change < 40; ++change)
        {
            // With size 0 there is no row to change and random() % size would divide by zero; the
            // checks below still run on the empty sums.
            if (size > 0)
            {
                const auto row = random() % size;
                const int height = random() % 3 == 0 ? 0 : (int) (random() % 40) - 5; // below zero counts as zero
                // heights[row] still holds the old value here, so it may be overwritten only after
                // this check. The result tells whether the clamped height differs: -3 on a row of
                // height 0 returns false.
                EXPECT_EQ (offsets.setHeight (row, height), std::max (height, 0) != heights[row]);
                heights[row] = std::max (height, 0);
            }
            int sum = 0;
            for (size_t row = 0; row <= size; ++row)
            {
                ASSERT_EQ (offsets.getTop (row), sum) << "row " << row;
                if (row < size)
                    sum += heights[row];
            }
            ASSERT_EQ (offsets.getTotal(), sum);
            for (int y = -2; y <= sum + 2; ++y)
            {
                // The first row whose bottom lies past y wins, or size if none does. For heights
                // 10, 0, 5: y = 9 gives 0, y = 10 passes over the empty row and gives 2, y = 15
                // gives 3.
                size_t expected = size;
                for (int top = 0, row = 0; row < (int) size; top += heights[(size_t) row++])
                    if (top + heights[(size_t) row] > y)
                    {
                        expected = (size_t) row;
                        break;
                    }
                ASSERT_EQ (offsets.findRowEndingAfter (y), expected) << "y " << y;
            }
        }
    }
}
} // namespace
