#include "app/ui/eq/EqResponseCalculator.h"

#include <algorithm>

namespace velmo::malvor::common
{
EqResponseCalculator::EqResponseCalculator (int modeValue, int numBands)
    : mode (modeValue), bands (static_cast<size_t> (std::max (0, numBands)))
{
}
} // namespace velmo::malvor::common
