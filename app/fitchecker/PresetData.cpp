/*
 * Gives the engine bounds-checked reads of the preset grid and passes availability questions to a
 * callback; without a callback no model counts as available.
 */
#include "app/fitchecker/PresetData.h"

#include <stdexcept>

namespace velmo::malvor::dsp
{
PresetData::PresetData (AvailabilityCallback callback) : availability (std::move (callback)) {}

bool PresetData::isModelAvailable (std::uint32_t moduleId) const
{
    return availability ? availability (moduleId) : false;
}

PresetData::SlotInfo PresetData::getSlot (std::uint32_t chain, std::uint32_t column) const
{
    // The chain is tested first, so the column test never indexes a missing chain. A -1 passed as
    // unsigned becomes 4294967295 and throws.
    if (chain >= chains.size() || column >= chains[chain].slots.size())
        throw std::out_of_range ("array::at");
    return chains[chain].slots[column];
}

PresetData::ChainRouting PresetData::getChainRouting (std::uint32_t chain) const
{
    if (chain >= chains.size())
        throw std::out_of_range ("array::at");
    const auto& record = chains[chain];
    return { record.splitColumn, record.mixColumn, record.splitterModelId, record.mixerModelId };
}
} // namespace velmo::malvor::dsp
