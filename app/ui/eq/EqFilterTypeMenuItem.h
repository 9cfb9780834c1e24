#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace velmo::malvor::common
{
/** The design of one EQ band's filter, as the unit numbers it: 0 peak (gain, frequency, Q),
    1 high pass and 2 low pass (second-order Butterworth, frequency only), 3 high shelf and
    4 low shelf (gain, frequency, Q). Any other number designs nothing. */
using EqFilterType = std::uint16_t;

namespace eqFilterTypes
{
    constexpr EqFilterType peak = 0, highPass = 1, lowPass = 2, highShelf = 3, lowShelf = 4;
    /** How many designs there are: every number below this is one. */
    constexpr EqFilterType count = 5;
} // namespace eqFilterTypes

/** One filter type as the EQ panels offer it in their menus: the text on the type button
    and in the menu, the style name of its menu item, and the picture drawn beside it. */
struct EqFilterTypeMenuItem
{
    juce::String label;
    juce::String itemName;
    juce::String iconFile;
};

/** A new list of the five filter types, at the position of their EqFilterType number:
    "Peak", "Hi pass", "Lo pass", "Hi shelf", "Lo shelf", with the menu item styles
    "eqPeakMenuItem" .. "eqLoShelfMenuItem" and the pictures "eqPeakFilterType.svg" ..
    "eqLoShelfFilterType.svg". */
std::vector<EqFilterTypeMenuItem> getEqFilterTypeMenuItems();
} // namespace velmo::malvor::common
