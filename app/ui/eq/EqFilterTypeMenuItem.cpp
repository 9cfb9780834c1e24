/*
 * Builds a fresh list on each call; an entry's position must stay equal to its eqFilterTypes
 * number, so index 3 is the high shelf.
 */
#include "app/ui/eq/EqFilterTypeMenuItem.h"

namespace velmo::malvor::common
{
std::vector<EqFilterTypeMenuItem> getEqFilterTypeMenuItems()
{
    return { { "Peak", "eqPeakMenuItem", "eqPeakFilterType.svg" },
             { "Hi pass", "eqHiPassMenuItem", "eqHiPassFilterType.svg" },
             { "Lo pass", "eqLoPassMenuItem", "eqLoPassFilterType.svg" },
             { "Hi shelf", "eqHiShelfMenuItem", "eqHiShelfFilterType.svg" },
             { "Lo shelf", "eqLoShelfMenuItem", "eqLoShelfFilterType.svg" } };
}
} // namespace velmo::malvor::common
