#pragma once

#include "app/ui/eq/EqResponseCalculator.h"

#include <vector>

namespace velmo::malvor::common::layout
{
/** The EQ graphs of the block panels: what a graph asks of the panel that feeds it. */
class EqGraph
{
public:
    /** Gives the bands whose summed response a graph draws, in band order. */
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual std::vector<EqResponseCalculator::Band> getEqBands() = 0;
    };
};
} // namespace velmo::malvor::common::layout
