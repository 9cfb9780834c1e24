/*
 * Keeps the heights, their total and a tree of partial sums in step, so that tops and rows are
 * found without adding up every height.
 */
#include "velmo_layout/RowOffsets.h"

#include <algorithm>

namespace velmo::layout
{
void RowOffsets::assign (const std::vector<int>& rowHeights)
{
    const auto n = rowHeights.size();
    heights.resize (n);
    tree.assign (n + 1, 0);
    total = 0;
    for (size_t i = 0; i < n; ++i)
    {
        heights[i] = std::max (rowHeights[i], 0);
        total += heights[i];
        tree[i + 1] += heights[i];
        // A finished node adds its sum to its parent, found by adding the lowest set bit: node 6
        // passes its sum to node 8.
        if (const auto parent = (i + 1) + ((i + 1) & (~(i + 1) + 1)); parent <= n)
            tree[parent] += tree[i + 1];
    }
    topBit = 1;
    while (topBit * 2 <= n)
        topBit *= 2;
}

void RowOffsets::clear()
{
    heights.clear();
    tree.clear();
    topBit = 0;
    total = 0;
}

void RowOffsets::change (size_t row, int height)
{
    const auto delta = height - heights[row];
    heights[row] = height;
    total += delta;
    for (auto i = row + 1; i < tree.size(); i += i & (~i + 1))
        tree[i] += delta;
}

int RowOffsets::getTop (size_t row) const noexcept
{
    int sum = 0;
    for (auto i = row; i > 0; i -= i & (~i + 1))
        sum += tree[i];
    return sum;
}

size_t RowOffsets::findRowEndingAfter (int y) const noexcept
{
    // The most rows whose heights add up to no more than y.
    size_t count = 0;
    // With heights 10, 20, 30 and y at 30, the step of 2 fits exactly and leaves 0, the step of 1
    // does not, so row 2 is found.
    for (auto bit = topBit; bit > 0; bit /= 2)
        if (count + bit < tree.size() && tree[count + bit] <= y)
        {
            count += bit;
            y -= tree[count];
        }
    return count;
}
} // namespace velmo::layout
