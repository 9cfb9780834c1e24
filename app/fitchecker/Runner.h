#pragma once
// One fit check of one slot: the engine's candidate sweep over the runner's own copy of the
// preset, with the model look-ups and the checks of the application.

#include "app/fitchecker/FitCheckTypes.h"
#include "app/fitchecker/engine/FitChecker.h"

#include <juce_core/juce_core.h>

namespace velmo::malvor::fitchecker
{
class Runner : public kipDSPCompiler::FitChecker
{
public:
    Runner (const RunnerConfiguration& configuration, const CheckInfo& info);
    ~Runner() override;

    ModelInfo findModel (std::uint32_t modelId) override;
    std::int32_t getSlotModelId (std::int32_t chain, std::int32_t column) override;
    void emitInfo (std::uint32_t modelId, bool fits, std::int32_t chain, std::int32_t column) override;
    bool setSlotModel (std::uint32_t modelId, std::int32_t chain, std::int32_t column, bool full) override;
    bool shouldStop() override;

    const dsp::PresetData& getPreset() const noexcept { return preset; }

    std::function<bool()> stopCallback;

private:
    static bool isInGrid (std::int32_t chain, std::int32_t column) noexcept;

    modelRepo::Repository* repository = nullptr;
    const dsp::Compiler* compiler = nullptr;
    std::function<void (const EmitInfo&)> emitCallback;
    dsp::PresetData preset;
    std::uint64_t generation = 0;

    JUCE_LEAK_DETECTOR (Runner)
};
} // namespace velmo::malvor::fitchecker
