#pragma once
// The engine's fixed 4-by-8 view of a preset: the chains' routing, every cell's model, the
// stored layout codes and the factory flag. Copied whole for every runner.

#include "app/fitchecker/engine/KipDSPCompiler.h"

#include <array>
#include <functional>

namespace velmo::malvor::dsp
{
class PresetData : public kipDSPCompiler::KipCoreSetSpecHelper::GenericPreset
{
public:
    using SlotInfo = kipDSPCompiler::KipCoreSetSpecHelper::SlotInfo;
    using ChainRouting = kipDSPCompiler::KipCoreSetSpecHelper::ChainRouting;
    using AvailabilityCallback = std::function<bool (std::uint32_t)>;

    struct Chain
    {
        std::int32_t input = 0;
        std::int32_t splitterModelId = 0;
        std::int32_t mixerModelId = 0;
        std::int64_t splitPointCount = 0;
        std::int32_t splitColumn = -1;
        std::int32_t mixColumn = -1;
        std::array<SlotInfo, 8> slots {};
    };

    explicit PresetData (AvailabilityCallback callback = {});
    PresetData (const PresetData&) = default;
    PresetData& operator= (const PresetData&) = default;
    ~PresetData() = default;

    bool isModelAvailable (std::uint32_t moduleId) const override;
    SlotInfo getSlot (std::uint32_t chain, std::uint32_t column) const override;
    ChainRouting getChainRouting (std::uint32_t chain) const override;

    AvailabilityCallback availability;
    std::array<Chain, 4> chains {};
    std::int32_t layoutCode1 = -1;
    bool dirty1 = false;
    std::int32_t recompileCode1 = 0;
    std::int32_t layoutCode2 = -1;
    bool dirty2 = false;
    std::int32_t recompileCode2 = 0;
    bool factoryPreset = false;
    /** Cleared by the converter when the program does not have the shape the grid allows;
        such a preset never fits. */
    bool convertible = true;
};
} // namespace velmo::malvor::dsp
