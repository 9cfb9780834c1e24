#pragma once

#include <cstddef>
#include <vector>

namespace velmo::layout
{
/** The heights of a list's rows and their running sums: the top of a row, the row at a height
    and a change of one row's height each take O(log n) steps (a Fenwick tree), so a list
    that scrolls looks only at the rows near the view. A height below zero counts as zero. */
class RowOffsets
{
public:
    /** Holds these heights, in O(n). */
    void assign (const std::vector<int>& rowHeights);
    void clear();

    size_t size() const noexcept { return heights.size(); }
    int getHeight (size_t row) const noexcept { return heights[row]; }
    /** Sets the row's height; false when it had that height already. */
    bool setHeight (size_t row, int height)
    {
        height = height < 0 ? 0 : height;
        if (heights[row] == height)
            return false;
        change (row, height);
        return true;
    }
    /** The sum of the heights of the rows before this one (row may be size()). */
    int getTop (size_t row) const noexcept;
    int getTotal() const noexcept { return total; }
    /** The first row whose bottom lies below y, or size() when none does. */
    size_t findRowEndingAfter (int y) const noexcept;

private:
    void change (size_t row, int height);

    std::vector<int> heights;
    /** Partial sums, 1-based: tree[i] holds the heights of rows i - (i & -i) to i - 1. */
    std::vector<int> tree;
    size_t topBit = 0;
    int total = 0;
};
} // namespace velmo::layout
