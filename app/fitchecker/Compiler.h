#pragma once
// The engine context of one fit-check state: the statistics tables and core limits copied
// from one statistics configuration, and the simple and full checks of a preset. Every check
// makes its own planner over this compiler's tables, so checks on different threads share
// nothing that they write, and a newer compiler never changes the limits of this one.

#include "app/fitchecker/PresetData.h"
#include "app/fitchecker/StatsConfiguration.h"
#include "app/fitchecker/engine/KipDSPCompiler.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::malvor::dsp
{
class Compiler
{
public:
    explicit Compiler (const StatsConfiguration& configuration);

    /** True when both core sets pass the quick cost check. */
    bool simpleCheck (const PresetData& preset) const;
    /** True when the preset fits; then its layout codes (and recompile codes) are updated. */
    bool fullCheck (PresetData& preset) const;

    static kipDSPCompiler::CoreUsage toCoreUsage (const StatsConfiguration::ModuleValues& values);

    const kipDSPCompiler::StatisticsTable statistics;
    const kipDSPCompiler::SizeRelationTable sizeRelations;
    const kipDSPCompiler::CoreLimits coreLimits;

private:
    std::unique_ptr<kipDSPCompiler::KipDSPSpec> makeDspCheck (const PresetData& preset) const;

    JUCE_LEAK_DETECTOR (Compiler)
};
} // namespace velmo::malvor::dsp
