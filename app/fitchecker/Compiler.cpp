/*
 * Converts the unit's reported statistics into the fit checker's tables once, then tests presets
 * against them. Both checks build a fresh specification from the preset through makeDspCheck. The
 * simple check only answers yes or no, while the full check plans the cores and writes the
 * resulting layout back into the preset.
 */
#include "app/fitchecker/Compiler.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::dsp
{
namespace
{
kipDSPCompiler::StatisticsTable statisticsOf (const StatsConfiguration& configuration)
{
    kipDSPCompiler::StatisticsTable table;
    table.max_load_factor (1.0f);
    for (const auto& [id, values] : configuration.stats)
        table[id] = Compiler::toCoreUsage (values);
    return table;
}

kipDSPCompiler::SizeRelationTable relationsOf (const StatsConfiguration& configuration)
{
    kipDSPCompiler::SizeRelationTable table;
    table.max_load_factor (1.0f);
    for (const auto& [id, relation] : configuration.sizeRelations)
        table[id] = { relation.smallerModels, relation.largerModels };
    return table;
}

kipDSPCompiler::CoreLimits limitsOf (const StatsConfiguration& configuration)
{
    kipDSPCompiler::CoreLimits limits;
    const auto reported = configuration.coreStats.size();
    // The loop runs over the checker's cores, not the reported ones. With three reported, core 3
    // gets zero limits; reports beyond the last core are ignored.
    for (std::size_t core = 0; core < limits.size(); ++core)
    {
        if (core < reported)
        {
            limits[core] = Compiler::toCoreUsage (configuration.coreStats[core]);
        }
        else
        {
            // Nothing fits on a core the unit did not describe.
            limits[core] = {};
            // Empty braces would keep a default the member may declare, so the flag is cleared
            // explicitly.
            limits[core].reuse_pmco = 0;
        }
    }
    if (reported < limits.size())
        VELMO_LOG_ERROR ("DSP core statistics for " << (int) reported << " of 4 cores; the others get zero limits");
    return limits;
}
} // namespace

kipDSPCompiler::CoreUsage Compiler::toCoreUsage (const StatsConfiguration::ModuleValues& values)
{
    kipDSPCompiler::CoreUsage usage;
    usage.cpu_percent = values.cpuPercent;
    usage.dm_heap_bytes = values.dmHeapBytes;
    usage.pm_heap_bytes = values.pmHeapBytes;
    usage.sd_heap_bytes = values.sdHeapBytes;
    usage.dmda_bytes = values.dmdaBytes;
    usage.pmda_bytes = values.pmdaBytes;
    usage.pmco_bytes = values.pmcoBytes;
    usage.edma_percent = values.edmaPercent;
    usage.singletons = values.singletons;
    usage.latency = values.latency;
    usage.reuse_pmco = values.reusePmco ? 1 : 0;
    usage.has_sidechain = values.hasSidechain ? 1 : 0;
    usage.has_internal_sidechain = values.hasInternalSidechain ? 1 : 0;
    return usage;
}

// The tables are converted here and only read afterwards, so a changed configuration needs a new
// Compiler.
Compiler::Compiler (const StatsConfiguration& configuration)
    : statistics (statisticsOf (configuration)),
      sizeRelations (relationsOf (configuration)),
      coreLimits (limitsOf (configuration))
{
}

std::unique_ptr<kipDSPCompiler::KipDSPSpec> Compiler::makeDspCheck (const PresetData& preset) const
{
    auto dspCheck = std::make_unique<kipDSPCompiler::KipDSPSpec> (kipDSPCompiler::buildModuleGraphs (preset), statistics);
    const auto& first = preset.chains[0];
    // Only the first chain decides this. A column of -1 means unset, so both must be set before
    // they are compared: split 5 with mix 2 is relaxed, split 2 with mix 5 is not, unless the
    // input is 16.
    const bool relaxed = first.input == 16
                         || (first.splitColumn != -1 && first.mixColumn != -1 && first.mixColumn < first.splitColumn);
    dspCheck->relaxed = relaxed ? 1 : 0;
    dspCheck->noInputStage = dspCheck->relaxed;
    dspCheck->dirty = { static_cast<std::uint8_t> (preset.dirty1 ? 1 : 0), static_cast<std::uint8_t> (preset.dirty2 ? 1 : 0) };
    dspCheck->layoutCode = { preset.layoutCode1, preset.layoutCode2 };
    dspCheck->recompileCode = { preset.recompileCode1, preset.recompileCode2 };
    dspCheck->factoryPreset = preset.factoryPreset ? 1 : 0;
    return dspCheck;
}

bool Compiler::simpleCheck (const PresetData& preset) const
{
    // A preset that is not convertible fails before any module graph is built.
    if (! preset.convertible)
        return false;
    auto dspCheck = makeDspCheck (preset);
    // Both results are stored before they are combined, so the second check runs even when the
    // first fails.
    const bool first = dspCheck->simpleFitCheck (0);
    const bool second = dspCheck->simpleFitCheck (1);
    return first && second;
}

bool Compiler::fullCheck (PresetData& preset) const
{
    if (! preset.convertible)
        return false;
    auto dspCheck = makeDspCheck (preset);
    kipDSPCompiler::CoreSetPlanner planner (statistics, coreLimits);
    // A failed fit returns before the write-back, leaving the preset's layout, dirty flags and
    // recompile codes as they were.
    if (! kipDSPCompiler::checkFit (planner, *dspCheck))
        return false;

    // The new layout belongs to the preset as just checked, so its dirty flag is cleared with it.
    // The recompile code is only ever raised to 1 here; without a recompile, an earlier value
    // stays.
    preset.layoutCode1 = static_cast<std::int32_t> (dspCheck->results[0].layoutCode);
    preset.dirty1 = false;
    if (dspCheck->results[0].recompile)
        preset.recompileCode1 = 1;
    preset.layoutCode2 = static_cast<std::int32_t> (dspCheck->results[1].layoutCode);
    preset.dirty2 = false;
    if (dspCheck->results[1].recompile)
        preset.recompileCode2 = 1;
    return true;
}
} // namespace velmo::malvor::dsp
