#pragma once
// The DSP fit-check engine: module graphs per core set, the quick cost check against
// whole-core-set limits, and the placement of each core set's modules on its two cores.
// Pure computation over its inputs; it takes no lock and reads nothing from the models.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kipDSPCompiler
{
/** One DSP cost record: a module's statistics, a core's usage, a limit or a fixed overhead. */
struct CoreUsage
{
    float cpu_percent = 0.0f;
    std::uint32_t dm_heap_bytes = 0;
    std::uint32_t pm_heap_bytes = 0;
    std::uint32_t sd_heap_bytes = 0;
    std::uint32_t dmda_bytes = 0;
    std::uint32_t pmda_bytes = 0;
    std::uint32_t pmco_bytes = 0;
    float edma_percent = 0.0f;
    std::int32_t singletons = 0;
    std::int32_t latency = 0;
    std::uint8_t reuse_pmco = 1;
    std::uint8_t has_sidechain = 0;
    std::uint8_t has_internal_sidechain = 0;

    /** Adds the nine cost fields (cpu_percent to singletons); latency and the flags stay. */
    void add (const CoreUsage& other) noexcept
    {
        cpu_percent += other.cpu_percent;
        dm_heap_bytes += other.dm_heap_bytes;
        pm_heap_bytes += other.pm_heap_bytes;
        sd_heap_bytes += other.sd_heap_bytes;
        dmda_bytes += other.dmda_bytes;
        pmda_bytes += other.pmda_bytes;
        pmco_bytes += other.pmco_bytes;
        edma_percent += other.edma_percent;
        singletons += other.singletons;
    }
    /** True when any of the nine cost fields is above the limit's. */
    bool exceeds (const CoreUsage& limit) const noexcept
    {
        return cpu_percent > limit.cpu_percent || edma_percent > limit.edma_percent || dm_heap_bytes > limit.dm_heap_bytes
               || pm_heap_bytes > limit.pm_heap_bytes || sd_heap_bytes > limit.sd_heap_bytes || dmda_bytes > limit.dmda_bytes
               || pmda_bytes > limit.pmda_bytes || pmco_bytes > limit.pmco_bytes || singletons > limit.singletons;
    }

    bool operator== (const CoreUsage&) const = default;
};

using StatisticsTable = std::unordered_map<std::uint32_t, CoreUsage>;
/** The limits of the four cores, by core number (2 x core set + side). */
using CoreLimits = std::array<CoreUsage, 4>;

/** The models a model may stand for by size: one that fits makes its smaller models fit,
    one that does not fit makes its larger models fail. */
struct SizeRelation
{
    std::set<std::uint32_t> smallerModels;
    std::set<std::uint32_t> largerModels;
};

using SizeRelationTable = std::unordered_map<std::uint32_t, SizeRelation>;

//==============================================================================
// Fixed records.
CoreUsage makeCost (float cpu, std::uint32_t dmHeap = 0, std::uint32_t pmHeap = 0, std::uint32_t sdHeap = 0,
                    float edma = 0.0f);

extern const CoreUsage kInputStageCost;
extern const CoreUsage kOutputStageCost;
extern const CoreUsage kMixCost;
extern const CoreUsage kLinkSendCost;
extern const CoreUsage kLinkReceiveCost;
extern const CoreUsage kCoreSetTransferCost;
extern const CoreUsage kAuxTransferCost;
extern const CoreUsage kHubLocalCost;
extern const CoreUsage kLooperCost;
extern const CoreUsage kCoreLimit;
extern const CoreUsage kCoreSetLimit;

//==============================================================================
// Diagnostics. The engine writes two kinds of line, one to standard output and one to
// standard error; the sink is replaceable so that a caller (or a test) sees them.
enum class DiagnosticStream
{
    output,
    error
};

using DiagnosticSink = std::function<void (DiagnosticStream, const std::string&)>;

/** Replaces the sink; an empty function restores the standard streams. Answers the previous sink. */
DiagnosticSink setDiagnosticSink (DiagnosticSink sink);
void emitDiagnostic (DiagnosticStream stream, const std::string& text);

//==============================================================================
class KipCoreSetSpecHelper
{
public:
    struct SlotInfo
    {
        std::int32_t modelId = 0;
        std::int32_t subcategoryId = 1000;
        std::int32_t pluginId = -1;

        bool operator== (const SlotInfo&) const = default;
    };

    struct ChainRouting
    {
        std::int32_t splitColumn = -1;
        std::int32_t mixColumn = -1;
        std::int32_t splitterModelId = 0;
        std::int32_t mixerModelId = 0;

        bool operator== (const ChainRouting&) const = default;
    };

    /** Read-only view of a 4-by-8 preset grid. */
    class GenericPreset
    {
    public:
        virtual bool isModelAvailable (std::uint32_t moduleId) const = 0;
        /** Throws std::out_of_range ("array::at") outside 4 chains by 8 columns. */
        virtual SlotInfo getSlot (std::uint32_t chain, std::uint32_t column) const = 0;
        /** Throws std::out_of_range ("array::at") for a chain above 3. */
        virtual ChainRouting getChainRouting (std::uint32_t chain) const = 0;

    protected:
        GenericPreset() = default;
        GenericPreset (const GenericPreset&) = default;
        GenericPreset& operator= (const GenericPreset&) = default;
        ~GenericPreset() = default;
    };
};

//==============================================================================
struct Node
{
    std::vector<std::int32_t> preds;
    std::uint32_t moduleId = 0;
    std::uint8_t chain = 0;
    std::uint8_t column = 0;

    bool operator== (const Node&) const = default;
};

struct ModuleGraph
{
    std::vector<Node> nodes;
    std::vector<std::int32_t> outputs;
    std::int32_t looperCount = 0;
};

struct ModuleRef
{
    const Node* node = nullptr;
    std::uint64_t index = 0;
};

struct CoreSetResult
{
    struct Module
    {
        const Node* node = nullptr;
        std::uint64_t index = 0;
        std::int32_t core = 0;
        std::vector<std::int32_t> consumers;
        std::vector<std::int32_t> inputChannels;
    };

    std::vector<Module> modules;
    std::vector<std::int32_t> outputChannels;
    std::vector<std::int32_t> channelCounts = std::vector<std::int32_t> (4, 0);
    std::uint32_t layoutCode = 0;
    std::uint8_t recompile = 0;
    std::vector<CoreUsage> coreUsage = std::vector<CoreUsage> (2);
};

/** The two graphs of a preset: graph 0 for chains 0 and 1, graph 1 for chains 2 and 3. */
std::vector<ModuleGraph> buildModuleGraphs (const KipCoreSetSpecHelper::GenericPreset& preset);

/** Everything one check needs; made per check and discarded afterwards. */
struct KipDSPSpec
{
    KipDSPSpec (std::vector<ModuleGraph> graphsToUse, const StatisticsTable& statisticsTable);

    KipDSPSpec (const KipDSPSpec&) = delete;
    KipDSPSpec& operator= (const KipDSPSpec&) = delete;

    /** Quick cost check of one core set against kCoreSetLimit. */
    bool simpleFitCheck (std::uint32_t coreSet);

    std::uint8_t relaxed = 0;
    std::uint8_t noInputStage = 0;
    std::array<std::uint8_t, 2> dirty { 1, 1 };
    std::array<std::int32_t, 2> layoutCode { -1, -1 };
    std::array<std::int32_t, 2> recompileCode { 0, 0 };
    std::uint8_t factoryPreset = 0;
    std::vector<ModuleGraph> graphs;
    std::vector<CoreUsage> usage;
    const StatisticsTable& statistics;
    std::array<CoreSetResult, 2> results;
};

/** Runs checkFit. Each check makes its own planner: the carry fields pass from core set 1
    to core set 0 inside that check only, and the limits are those of the check's owner. */
struct CoreSetPlanner
{
    CoreSetPlanner (const StatisticsTable& statisticsTable, const CoreLimits& limits)
        : statistics (statisticsTable), coreLimits (limits)
    {
    }

    const StatisticsTable& statistics;
    const CoreLimits& coreLimits;
    std::int32_t maxRounds = 5;
    CoreUsage carry0;
    CoreUsage carry1;
    std::array<std::int32_t, 2> carryChannels { 0, 0 };
};

std::vector<ModuleRef> listModules (const KipDSPSpec& dspCheck, std::uint32_t coreSet);
bool importPlacement (CoreSetPlanner& planner, std::uint32_t coreSet, KipDSPSpec& dspCheck,
                      const std::vector<ModuleRef>& modules, std::int32_t layoutCode);
bool searchPlacement (CoreSetPlanner& planner, std::uint32_t coreSet, KipDSPSpec& dspCheck,
                      const std::vector<ModuleRef>& modules);
/** True when the preset fits; then dspCheck.results hold both placements. */
bool checkFit (CoreSetPlanner& planner, KipDSPSpec& dspCheck);
} // namespace kipDSPCompiler
