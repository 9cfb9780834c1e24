/*
 * Builds the input of the fit checks by hand: module costs and core limits go into a statistics
 * table, and modules are placed on a preset grid in which everything is available. A compiler made
 * from the table can then check the grid. A collector redirects the engine's process-wide
 * diagnostic sink for as long as it lives, so a test creates it before the check whose lines it
 * wants to catch or keep quiet.
 */
#pragma once
// Shared fixtures of the fit-check tests: statistics tables, preset grids and a collector
// of the engine's diagnostic lines.

#include "app/fitchecker/Compiler.h"
#include "app/fitchecker/PresetData.h"
#include "app/fitchecker/StatsConfiguration.h"
#include "app/fitchecker/engine/KipDSPCompiler.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace malvor::test::fitcheck
{
using velmo::malvor::dsp::PresetData;
using velmo::malvor::dsp::StatsConfiguration;
using Values = StatsConfiguration::ModuleValues;

/** A module's statistics: CPU per cent, program code bytes and the flags. */
inline Values cost (float cpu, std::uint32_t pmco = 0, bool reusePmco = true, bool sidechain = false,
                    std::int32_t singletons = 0)
{
    Values values;
    values.cpuPercent = cpu;
    values.pmcoBytes = pmco;
    values.reusePmco = reusePmco;
    values.hasSidechain = sidechain;
    values.singletons = singletons;
    return values;
}

/** The per-core limits a unit typically reports. */
inline Values coreLimit()
{
    Values limit;
    limit.cpuPercent = 96.0f;
    limit.dmHeapBytes = 153592;
    limit.pmHeapBytes = 114680;
    limit.sdHeapBytes = 16777216;
    limit.dmdaBytes = 59392;
    limit.pmdaBytes = 8192;
    limit.pmcoBytes = 130672;
    limit.edmaPercent = 85.0f;
    limit.singletons = 1;
    limit.reusePmco = true;
    return limit;
}

inline StatsConfiguration statistics (std::initializer_list<std::pair<const std::uint32_t, Values>> modules,
                                      int numCores = 4)
{
    StatsConfiguration configuration;
    configuration.stats = modules;
    // Every core gets the same limits; a test that needs unequal ones changes coreStats
    // afterwards.
    for (int i = 0; i < numCores; ++i)
        configuration.coreStats.push_back (coreLimit());
    return configuration;
}

/** A grid in which every module is available. */
inline PresetData grid()
{
    return PresetData ([] (std::uint32_t) { return true; });
}

inline void place (PresetData& preset, int chain, int column, int id, int subcategory = 1, int plugin = -1)
{
    // The indices are not checked, so chain and column must lie within the grid. The dirty flags
    // stay as they are, and a caller that needs them raised sets them itself.
    preset.chains[(size_t) chain].slots[(size_t) column] = { id, subcategory, plugin };
}

inline kipDSPCompiler::CoreUsage usage (const Values& values)
{
    return velmo::malvor::dsp::Compiler::toCoreUsage (values);
}

/** Collects the engine's diagnostic lines while it lives. */
class DiagnosticLines
{
public:
    DiagnosticLines()
    {
        // The sink keeps a pointer to this object, which therefore has to stay where it is until
        // the destructor puts the previous sink back. Nested collectors must end in reverse order.
        previous = kipDSPCompiler::setDiagnosticSink (
            [this] (kipDSPCompiler::DiagnosticStream stream, const std::string& text)
            {
                // Lines may come from several pool threads at once.
                const std::lock_guard<std::mutex> guard (lock);
                (stream == kipDSPCompiler::DiagnosticStream::output ? out : err).push_back (text);
            });
    }

    ~DiagnosticLines() { kipDSPCompiler::setDiagnosticSink (previous); }

    std::vector<std::string> output() const
    {
        // The copy is made under the lock, so the caller can read it while more lines arrive.
        const std::lock_guard<std::mutex> guard (lock);
        return out;
    }

    std::vector<std::string> error() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return err;
    }

private:
    mutable std::mutex lock;
    std::vector<std::string> out, err;
    kipDSPCompiler::DiagnosticSink previous;
};
} // namespace malvor::test::fitcheck
