#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace velmo::malvor::dsp
{
/** The unit's DSP module statistics, as the fit check reads them. */
struct StatsConfiguration
{
    /** What one module (or one core) costs and needs. */
    struct ModuleValues
    {
        float cpuPercent = 0.0f;
        std::uint32_t dmHeapBytes = 0;
        std::uint32_t pmHeapBytes = 0;
        std::uint32_t sdHeapBytes = 0;
        std::uint32_t dmdaBytes = 0;
        std::uint32_t pmdaBytes = 0;
        std::uint32_t pmcoBytes = 0;
        float edmaPercent = 0.0f;
        std::int32_t singletons = 0;
        std::int32_t latency = 0;
        bool reusePmco = false;
        bool hasSidechain = false;
        bool hasInternalSidechain = false;

        bool operator== (const ModuleValues&) const = default;
    };

    /** The models a model is interchangeable with, by size. */
    struct SizeRelation
    {
        std::set<std::uint32_t> smallerModels;
        std::set<std::uint32_t> largerModels;

        bool operator== (const SizeRelation&) const = default;
    };

    std::unordered_map<std::uint32_t, ModuleValues> stats;
    std::vector<ModuleValues> coreStats;
    std::unordered_map<std::uint32_t, SizeRelation> sizeRelations;
    std::unordered_map<std::uint32_t, bool> validIds;
};
} // namespace velmo::malvor::dsp
