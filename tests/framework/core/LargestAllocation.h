#pragma once

#include <cstddef>

namespace malvor::test
{
/** Records the size of the largest single allocation made through operator new while it
    lives (this test program replaces the global operator new to see them). */
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();

    std::size_t bytes() const;
};
} // namespace malvor::test
