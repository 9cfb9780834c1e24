#pragma once

#include <cstddef>
#include <vector>

namespace velmo::malvor::common
{
/** The bands of an EQ whose response curve a response graph draws. Each band starts switched
    off as a peak filter with 0.5 as its linear gain, frequency and Q; the curve itself is
    computed once the graph gives its area. */
class EqResponseCalculator
{
public:
    struct Band
    {
        bool on = false;
        /** 0 peak, 1 high pass, 2 low pass, 3 high shelf, 4 low shelf. */
        int type = 0;
        double gain = 0.5;
        double frequency = 0.5;
        double q = 0.5;
    };

    EqResponseCalculator (int modeValue, int numBands);

    int getMode() const noexcept { return mode; }
    int getNumBands() const noexcept { return static_cast<int> (bands.size()); }
    const Band& getBand (int index) const { return bands.at (static_cast<std::size_t> (index)); }

private:
    int mode;
    std::vector<Band> bands;
};
} // namespace velmo::malvor::common
