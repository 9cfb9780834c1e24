/*
 * Supplies the model lookups, grid reads and cost checks for a FitChecker that tries candidate
 * models in one slot. Each runner changes its own copy of the preset, so trials touch neither the
 * program nor another runner. Answers leave through the configuration's callback with the
 * generation of their request.
 */
#include "app/fitchecker/Runner.h"

#include "app/fitchecker/Compiler.h"
#include "app/modelRepo/Repository.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::fitchecker
{
namespace
{
std::int32_t narrow (std::int64_t value) noexcept
{
    // A plain cast could wrap into the grid, for example 4294967296 to chain 0; -1 is instead
    // rejected by isInGrid.
    return value < INT32_MIN || value > INT32_MAX ? -1 : static_cast<std::int32_t> (value);
}

const kipDSPCompiler::SizeRelationTable& relationsOf (const RunnerConfiguration& configuration)
{
    // Static, so the reference handed to the base class stays valid when there is no compiler.
    static const kipDSPCompiler::SizeRelationTable none;
    return configuration.compiler != nullptr ? configuration.compiler->sizeRelations : none;
}
} // namespace

Runner::Runner (const RunnerConfiguration& configuration, const CheckInfo& info)
    : kipDSPCompiler::FitChecker (relationsOf (configuration)),
      repository (configuration.repository),
      compiler (configuration.compiler),
      emitCallback (configuration.emitInfo),
      preset (info.preset),
      generation (info.generation)
{
    // Runs in the body, when the preset and repository members are already set.
    prepare (narrow (info.slot.chain), narrow (info.slot.column), info.candidates);
}

Runner::~Runner() = default;

bool Runner::isInGrid (std::int32_t chain, std::int32_t column) noexcept
{
    return chain >= 0 && chain < 4 && column >= 0 && column < 8;
}

kipDSPCompiler::FitChecker::ModelInfo Runner::findModel (std::uint32_t modelId)
{
    const auto model = repository != nullptr ? repository->getModel (static_cast<int> (modelId)) : nullptr;
    if (model == nullptr)
        return {};
    const auto* subCategory = model->getSubCategory();
    return { subCategory != nullptr ? subCategory->getId() : 0, model->getPluginId(), model->getSidechainMode() != 0 };
}

std::int32_t Runner::getSlotModelId (std::int32_t chain, std::int32_t column)
{
    if (! isInGrid (chain, column))
        return 0;
    return preset.chains[static_cast<std::size_t> (chain)].slots[static_cast<std::size_t> (column)].modelId;
}

void Runner::emitInfo (std::uint32_t modelId, bool fits, std::int32_t chain, std::int32_t column)
{
    if (emitCallback)
        emitCallback ({ { chain, column }, modelId, fits, generation });
}

bool Runner::setSlotModel (std::uint32_t modelId, std::int32_t chain, std::int32_t column, bool full)
{
    if (! isInGrid (chain, column))
    {
        VELMO_LOG_ERROR ("DSP fit check at a position outside the grid (" << chain << ", " << column << ")");
        return false;
    }
    const auto model = repository != nullptr ? repository->getModel (static_cast<int> (modelId)) : nullptr;
    // Tested before the slot is written, so a refused model leaves the preset as it was.
    if (model == nullptr || compiler == nullptr)
        return false;

    auto& slot = preset.chains[static_cast<std::size_t> (chain)].slots[static_cast<std::size_t> (column)];
    const auto* subCategory = model->getSubCategory();
    // The trial model is not taken out again; the next trial in this slot overwrites it.
    slot.modelId = static_cast<std::int32_t> (modelId);
    slot.subcategoryId = subCategory != nullptr ? subCategory->getId() : 0;
    slot.pluginId = model->getPluginId();
    // The slot has changed, so both layouts are marked dirty before either check runs.
    preset.dirty1 = true;
    preset.dirty2 = true;

    return full ? compiler->fullCheck (preset) : compiler->simpleCheck (preset);
}

bool Runner::shouldStop()
{
    // Without a stop callback the check is never told to stop early.
    return stopCallback ? stopCallback() : false;
}
} // namespace velmo::malvor::fitchecker
