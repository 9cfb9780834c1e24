/*
 * Turns a preset grid into two module graphs and checks the summed cost of each against the limit
 * of a core set. buildModuleGraphs produces the graphs, KipDSPSpec takes them over, and
 * simpleFitCheck fills the usage entry of one core set per call. The fixed cost and limit records
 * and the replaceable diagnostic output also live here; the output is the only mutable state
 * shared between checks, and a mutex guards it.
 */
#include "app/fitchecker/engine/KipDSPCompiler.h"

#include <iostream>
#include <mutex>

namespace kipDSPCompiler
{
CoreUsage makeCost (float cpu, std::uint32_t dmHeap, std::uint32_t pmHeap, std::uint32_t sdHeap, float edma)
{
    CoreUsage usage;
    usage.cpu_percent = cpu;
    usage.dm_heap_bytes = dmHeap;
    usage.pm_heap_bytes = pmHeap;
    usage.sd_heap_bytes = sdHeap;
    usage.edma_percent = edma;
    return usage;
}

namespace
{
// The factor scales the memory limits only; EDMA stays at 85 and singletons at 1 even for a core
// set. With factor 2 the DM heap limit is 307184 bytes, while the CPU limit is passed separately
// as 190, less than twice 96.
CoreUsage makeLimit (float cpu, std::uint32_t factor)
{
    CoreUsage limit = makeCost (cpu, 153592u * factor, 114680u * factor, 16777216u * factor, 85.0f);
    limit.dmda_bytes = 59392u * factor;
    limit.pmda_bytes = 8192u * factor;
    limit.pmco_bytes = 130672u * factor;
    limit.singletons = 1;
    return limit;
}
} // namespace

// Set up by function calls at start-up, so static initialisers in other source files must not rely
// on these records.
const CoreUsage kInputStageCost = makeCost (7.0f);
const CoreUsage kOutputStageCost = makeCost (3.0f);
const CoreUsage kMixCost = makeCost (0.10033333f, 440, 1808, 8456, 3.2f);
const CoreUsage kLinkSendCost = makeCost (0.336f, 304);
const CoreUsage kLinkReceiveCost = makeCost (0.33433333f, 176);
const CoreUsage kCoreSetTransferCost = makeCost (0.90666670f, 624, 1808, 8456, 3.2f);
const CoreUsage kAuxTransferCost = makeCost (0.78333336f, 184);
const CoreUsage kHubLocalCost = makeCost (0.72966665f, 304);
const CoreUsage kLooperCost = makeCost (1.7f);
const CoreUsage kCoreLimit = makeLimit (96.0f, 1);
const CoreUsage kCoreSetLimit = makeLimit (190.0f, 2);

//==============================================================================
namespace
{
// The lock and the sink are function-local statics, built on first use, so they work even for
// calls made during static initialisation.
std::mutex& sinkLock()
{
    static std::mutex lock;
    return lock;
}

DiagnosticSink& currentSink()
{
    static DiagnosticSink sink;
    return sink;
}
} // namespace

DiagnosticSink setDiagnosticSink (DiagnosticSink sink)
{
    const std::lock_guard<std::mutex> guard (sinkLock());
    std::swap (currentSink(), sink);
    return sink;
}

void emitDiagnostic (DiagnosticStream stream, const std::string& text)
{
    const std::lock_guard<std::mutex> guard (sinkLock());
    // The sink runs with the lock held, which keeps messages from several threads apart. It must
    // not call emitDiagnostic or setDiagnosticSink itself, since the mutex is not recursive.
    if (currentSink())
    {
        currentSink() (stream, text);
        return;
    }
    auto& target = stream == DiagnosticStream::output ? std::cout : std::cerr;
    target << text << std::flush;
}

//==============================================================================
namespace
{
bool isCabinet (std::int32_t subcategory) noexcept { return subcategory == 12 || subcategory == 21; }
bool isSecondCabinetGroup (std::int32_t subcategory) noexcept { return subcategory == 32 || subcategory == 33; }

std::int32_t byPlugin (std::int32_t pluginId, std::int32_t none, std::int32_t thirteen, std::int32_t other) noexcept
{
    return pluginId == -1 ? none : pluginId == 13 ? thirteen : other;
}

// Returns the new node's index, which the caller uses as the predecessor of the next node.
std::int32_t append (ModuleGraph& graph, std::int32_t pred, std::int32_t moduleId, std::int32_t chain,
                     std::int32_t column)
{
    graph.nodes.push_back ({ { pred }, static_cast<std::uint32_t> (moduleId), static_cast<std::uint8_t> (chain),
                             static_cast<std::uint8_t> (column) });
    return static_cast<std::int32_t> (graph.nodes.size()) - 1;
}
} // namespace

// Builds one graph per chain pair by walking both chains column by column. k holds the source of
// the next node: a node index, or a negative marker for a chain input, -1 - chain, so -1 for chain
// 0 and -3 for chain 2. An empty chain without routing therefore has that marker as its output.
std::vector<ModuleGraph> buildModuleGraphs (const KipCoreSetSpecHelper::GenericPreset& preset)
{
    std::vector<ModuleGraph> graphs;

    for (std::int32_t u = 0; u <= 2; u += 2)
    {
        ModuleGraph graph;
        std::int32_t splitter = -1, mixer = -1, loopers = 0;
        bool cabinetSeen = false;
        // Routing is read from the first chain of the pair and applies to both.
        const auto routing = preset.getChainRouting (static_cast<std::uint32_t> (u));
        const auto split = routing.splitColumn, mix = routing.mixColumn;
        const bool mixFirst = mix >= 0 && mix < split;

        for (std::int32_t j = u; j <= u + 1; ++j)
        {
            // The second chain starts at the splitter if there is one, but at its own input when
            // the mix comes before the split, as with mix 2 and split 5.
            std::int32_t k = (mixFirst || splitter < 0 || j == u) ? -1 - j : splitter;

            for (std::int32_t c = 0; c < 8; ++c)
            {
                const auto slot = preset.getSlot (static_cast<std::uint32_t> (j), static_cast<std::uint32_t> (c));
                auto id = slot.modelId;
                const auto sub = slot.subcategoryId, plugin = slot.pluginId;

                // The first cabinet in a pair gets one set of ids and later ones another: two with
                // plugin 13 become 12115 and then 12116. The flag spans both chains, so the order
                // of the walk matters. Slots that already hold 12014, 12114 or 12116 keep their id
                // and leave the flag alone.
                if (isCabinet (sub) && id != 12014 && id != 12114 && id != 12116)
                {
                    id = cabinetSeen ? byPlugin (plugin, 12014, 12116, 12114) : byPlugin (plugin, 12000, 12115, 12100);
                    cabinetSeen = true;
                }

                const bool looperHere = sub == 27;

                // Handled before the slot's own module, so a module in the split column sits
                // behind the splitter.
                if (c == split)
                {
                    if (j == u)
                    {
                        splitter = append (graph, k, routing.splitterModelId, j, split);
                        k = append (graph, splitter, 10003, j, split);
                    }
                    else if (mixFirst && splitter >= 0)
                    {
                        k = splitter;
                    }
                }

                if (c == 0 && split >= 0 && j == u + 1)
                    k = append (graph, k, 10003, j, 0);

                const auto m = isSecondCabinetGroup (sub) ? byPlugin (plugin, 32000, 32089, 32100) : id;
                // Subcategories 27 and 13 get a node even when the id is zero or unavailable.
                if ((m != 0 && preset.isModelAvailable (static_cast<std::uint32_t> (m))) || sub == 27 || sub == 13)
                    k = append (graph, k, m, j, c);

                // Handled after the slot's module, so a module in the mix column still feeds the
                // mixer. With the mix before the split the second chain joins here; otherwise it
                // joins at the end of its walk. Its nodes are appended after the mixer, so a
                // predecessor can have a higher index than the node it feeds.
                if (c == mix)
                {
                    if (j == u)
                    {
                        k = append (graph, k, routing.mixerModelId, j, mix);
                        mixer = k;
                    }
                    else if (mix < split && mixer >= 0)
                    {
                        graph.nodes[static_cast<std::size_t> (mixer)].preds.push_back (k);
                    }
                }

                if (looperHere)
                    ++loopers;
            }

            graph.looperCount = loopers;
            // The first chain always ends in an output. The second adds one too, unless its end
            // feeds the mixer.
            if (j == u || mixer < 0)
                graph.outputs.push_back (k);
            else if (mix >= split)
                graph.nodes[static_cast<std::size_t> (mixer)].preds.push_back (k);
            else
                graph.outputs.push_back (k);
        }

        graphs.push_back (std::move (graph));
    }

    return graphs;
}

//==============================================================================
KipDSPSpec::KipDSPSpec (std::vector<ModuleGraph> graphsToUse, const StatisticsTable& statisticsTable)
    : graphs (std::move (graphsToUse)), usage (graphs.size()), statistics (statisticsTable)
{
}

namespace
{
// These ids may lack statistics without a diagnostic; they add no cost then.
bool isSilentModule (std::uint32_t id) noexcept
{
    return id == 10003 || id == 10004 || id == 11000 || (id >= 13000 && id <= 13008) || id == 27002;
}
} // namespace

// Adds up the costs of one core set and stops at the first broken limit, so after a failure usage
// may hold only a partial sum. Both graphs must exist, because the limit of one looper counts
// across them, even in relaxed mode.
bool KipDSPSpec::simpleFitCheck (std::uint32_t coreSet)
{
    if (coreSet >= graphs.size() || graphs.size() < 2)
        return false;

    auto& total = usage[coreSet];
    total = CoreUsage {};

    if (graphs[0].looperCount + graphs[1].looperCount > 1)
        return false;
    if (relaxed)
        return true;

    std::map<std::uint32_t, int> instances;
    int sidechains = 0;

    for (const auto& node : graphs[coreSet].nodes)
    {
        const auto found = statistics.find (node.moduleId);
        if (found == statistics.end())
        {
            if (node.moduleId == 27000)
            {
                // The looper's fixed cost belongs to the core set whose graph holds it.
                total.add (kLooperCost);
                if (total.exceeds (kCoreSetLimit))
                    return false;
            }
            else if (! isSilentModule (node.moduleId))
            {
                // A module without statistics is reported but adds no cost, and the check goes on.
                emitDiagnostic (DiagnosticStream::error, "[KipDSPSpec::simpleFitCheck] - Missing stats for module id "
                                                             + std::to_string (static_cast<std::int32_t> (node.moduleId)));
            }
            continue;
        }

        const auto& stats = found->second;
        if (stats.has_sidechain && ++sidechains > 2)
            return false;

        auto& count = instances[node.moduleId];
        // For a module that reuses its PMCO the count stops at 2, and only the first instance
        // pays: three instances of 1000 bytes add 1000. Without reuse they add 3000.
        if (count < 2 || ! stats.reuse_pmco)
            ++count;

        auto added = stats;
        if (! (count < 2 || ! stats.reuse_pmco))
            added.pmco_bytes = 0;
        total.add (added);

        // A sum equal to the limit still fits, as exceeds tests for strictly greater.
        if (total.exceeds (kCoreSetLimit))
            return false;
    }
    return true;
}
} // namespace kipDSPCompiler
