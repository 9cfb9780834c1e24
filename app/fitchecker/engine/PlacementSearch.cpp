/*
 * Places modules on the two sides of a core set: a candidate is a bit mask whose set bits put
 * modules on side one. After buildModuleOrder, the generators fill candidates; scoreCandidates
 * gives them a cheap link score once their resource sums pass; expandCandidates turns good ones
 * into solutions; validateSolutions routes those in full, and keepBestSolutions and
 * exportBestSolution pick the answer. Scoring works from the tables made by tables(), whose
 * generation number tells the smaller caches when to start afresh. Routing core set 1 leaves a
 * carry of overhead that routing core set 0 adds to its own.
 */
#include "app/fitchecker/engine/PlacementSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kipDSPCompiler
{
namespace
{
/** Masks summed in one pass before a search makes its byte tables. */
constexpr std::uint32_t masksBeforeBounds = 256;
} // namespace

PlacementSolution::PlacementSolution (const PlacementCandidate& candidate) : PlacementCandidate (candidate)
{
    // The score a candidate brings along is a link score without routing. Clearing the flag makes
    // validateSolutions score the record in full.
    scored = 0;
    reset();
}

// Leaves the routing lists empty, so they must not be indexed by module position until a routed
// record has been assigned over this one.
PlacementSolution::PlacementSolution (const PlacementCandidate& candidate, Unrouted) : PlacementCandidate (candidate)
{
    scored = 0;
}

void PlacementSolution::reset()
{
    // Lists are indexed by module position, not by search order. An output channel of -1 means
    // that the output takes no channel on core 1.
    const auto count = static_cast<std::size_t> (moduleCount);
    consumers.assign (count, {});
    inputChannels.assign (count, {});
    outputChannels.assign (static_cast<std::size_t> (std::max (outputCount, 0)), -1);
    channelCounts = { 0, 0, 0, 0 };
    coreUsage = { CoreUsage {}, CoreUsage {} };
}

// Running totals of one trace, kept for cores 0 to 3 because routing core set 1 also charges cores
// 0 and 1. traceRouting fills them and finishRouting tests them against the limits.
struct PlacementSearch::Routing
{
    std::array<CoreUsage, 4> overhead;
    std::array<std::int32_t, 4> items { 0, 0, 0, 0 };
    // Starts at -1 so that the first newChannel on a core returns 0; finishRouting gets the
    // channel count back as last + 1.
    std::array<std::int32_t, 4> lastChannel { -1, -1, -1, -1 };
    // Tested for core set 1 alone, where finishRouting refuses at 9. Starting from 4, a placement
    // can add four more.
    std::int32_t transfers = 4;
    // Grows by 2 for each crossing between cores, so the limit of 24 for core set 0 allows twelve
    // crossings and the limit of 12 for core set 1 allows six.
    std::int32_t links = 0;

    // Adds the cost and counts one item on the same core. The input and output stages bypass this
    // and add their cost directly, which keeps the item counts independent of the stages;
    // probeFails relies on that.
    void charge (const CoreUsage& record, std::int32_t core)
    {
        overhead[static_cast<std::size_t> (core)].add (record);
        ++items[static_cast<std::size_t> (core)];
    }

    std::int32_t newChannel (std::int32_t core) { return ++lastChannel[static_cast<std::size_t> (core)]; }
};

//==============================================================================
PlacementSearch::PlacementSearch (std::uint32_t coreSetToPlace, bool relaxedSpec, const StatisticsTable& statisticsTable,
                                  const CoreLimits& limits, float initialBest, float initialWorst)
    : coreSet (coreSetToPlace),
      relaxed (relaxedSpec ? 1 : 0),
      bestScore (initialBest),
      worstScore (initialWorst),
      statistics (statisticsTable),
      coreLimits (limits)
{
}


// A module id without statistics is charged the fallback record, so the lookup does not fail for
// unknown modules.
const CoreUsage& PlacementSearch::statsOf (std::uint32_t moduleId) const
{
    const auto found = statistics.find (moduleId);
    return found != statistics.end() ? found->second : fallback;
}

// Scans in search order and returns the first match. A negative index stands for an input and not
// for a module, and must be caught before the cast to unsigned turns it into a huge number.
const PlacementModule* PlacementSearch::findModule (std::int64_t index) const
{
    if (index < 0)
        return nullptr;
    for (const auto& module : modules)
        if (module.index == static_cast<std::uint64_t> (index))
            return &module;
    return nullptr;
}

// Returns the shared tables, remaking them when the modules, the outputs or the number of
// statistics entries differ from what they were made of. The statistics are compared by count
// alone, so their values have to stay the same during a search. The result is a reference to
// resolved, which buildBounds later extends in place.
const PlacementSearch::Tables& PlacementSearch::tables()
{
    const auto sameModules = [this]
    {
        // memcmp looks at raw bytes, and padding would hold arbitrary ones. One pointer and two
        // 64-bit numbers must therefore fill the struct exactly; adding a smaller field would stop
        // the build here.
        static_assert (sizeof (PlacementModule) == sizeof (const Node*) + 2 * sizeof (std::uint64_t), "no padding to compare");
        return resolved.modules.size() == modules.size()
               && (modules.empty() || std::memcmp (resolved.modules.data(), modules.data(), modules.size() * sizeof (PlacementModule)) == 0);
    };
    // The owner test comes first because tables that belong to another search object may hold
    // pointers to that object's fallback record.
    if (resolved.owner == this && resolved.statisticsSize == statistics.size() && resolved.outputs == outputs && sameModules())
        return resolved;

    auto& t = resolved;
    // These copies are what the next call compares with, so a change to modules or outputs in
    // between is noticed.
    t.modules = modules;
    t.outputs = outputs;
    t.statisticsSize = statistics.size();
    const auto n = modules.size();

    std::uint64_t highest = 0;
    for (const auto& module : modules)
        highest = std::max (highest, module.index);
    // Direct lookup from module index to search order, with -1 for unused indices. Indices 3, 5
    // and 9 give ten entries. From an index of 4096 up the table stays empty and orderOf scans
    // instead, which bounds the memory.
    t.orderOfIndex.assign (n == 0 || highest >= 4096 ? 0 : static_cast<std::size_t> (highest) + 1, -1);
    // The first module of an index answers, as a scan in order would.
    for (std::size_t i = n; i-- > 0;)
        if (modules[i].index < t.orderOfIndex.size())
            t.orderOfIndex[static_cast<std::size_t> (modules[i].index)] = static_cast<std::int32_t> (i);
    t.owner = this;
    // A new number makes lastSums, prefix and the remembered routing book stale, since each of
    // them stores the generation it was made for.
    ++t.generation;

    t.stats.assign (n, nullptr);
    t.sameIdBefore.assign (n, {});
    t.sources.assign (n, {});
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto& node = *modules[i].node;
        // Points into the statistics table or at fallback, so neither may be moved while the
        // tables are in use.
        t.stats[i] = &statsOf (node.moduleId);
        // Lists the earlier modules, in search order, with the same id. The summing code uses it
        // to find whether a module is the first of its id on a side and so pays for its program
        // memory.
        for (std::size_t j = 0; j < i; ++j)
            if (modules[j].node->moduleId == node.moduleId)
                t.sameIdBefore[i].push_back (static_cast<std::uint32_t> (j));
        // Three cases are told apart here: a negative entry is the input, a known index becomes a
        // place in search order, and an index that no module has becomes missing.
        for (const auto pred : node.preds)
            t.sources[i].push_back (pred < 0 ? Tables::input : orderOf (pred));
    }
    t.outputSources.clear();
    // Unlike the inputs above, a negative output index becomes missing and not input.
    for (const auto output : outputs)
        t.outputSources.push_back (orderOf (output));

    // Module ids the routing charges apart; any other id only names the module in a diagnostic.
    const auto routedApart = [] (std::uint32_t id)
    { return id == 11000 || id == 10004 || id == 27000 || (id >= 13000 && id <= 13008); };
    t.bits.assign (n, 0);
    // The key must hold whatever traceRouting reads that can change the charges or counts, because
    // routings are shared between searches with equal keys. A new dependency in the trace has to
    // be added here too. The counts at the front, and the source count of each module, keep two
    // different layouts from giving the same flat list.
    t.routingKey.assign ({ static_cast<std::int64_t> (coreSet), static_cast<std::int64_t> (n),
                           static_cast<std::int64_t> (outputs.size()) });
    t.recallable = n <= 32;
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto& module = modules[i];
        const auto& stats = *t.stats[i];
        // With at most 32 modules at positions below 32, the low half of the mask tells the whole
        // placement. The bit tables and the remembered routings depend on this.
        t.recallable = t.recallable && module.position < 32;
        t.bits[i] = module.position < 32 ? std::uint32_t { 1 } << module.position : 0u;
        t.routingKey.insert (t.routingKey.end(),
                             { static_cast<std::int64_t> (module.position), static_cast<std::int64_t> (module.index),
                               static_cast<std::int64_t> (module.node->chain),
                               routedApart (module.node->moduleId) ? static_cast<std::int64_t> (module.node->moduleId) : -1,
                               stats.has_sidechain, stats.has_internal_sidechain,
                               static_cast<std::int64_t> (t.sources[i].size()) });
        for (const auto source : t.sources[i])
            t.routingKey.push_back (source);
    }
    for (const auto source : t.outputSources)
        t.routingKey.push_back (source);

    t.sameIdBits.assign (n, 0);
    // Direct sums add all modules first and test the limits once at the end. That agrees with a
    // test after every module only while no addend is negative and no integer sum wraps, which the
    // checks below establish.
    bool direct = n <= 32;
    std::array<std::uint64_t, 7> totals {};
    for (std::size_t i = 0; i < n && direct; ++i)
    {
        const auto& s = *t.stats[i];
        // A single infinite, NaN or negative value sends the whole set to the running check in
        // sumModules.
        direct = modules[i].position < 32 && std::isfinite (s.cpu_percent) && s.cpu_percent >= 0.0f && std::isfinite (s.edma_percent)
                 && s.edma_percent >= 0.0f && s.singletons >= 0;
        if (! direct)
            break;
        // The same list as sameIdBefore, as mask bits, so that one AND with a side's mask tells
        // whether an earlier copy sits there.
        for (const auto j : t.sameIdBefore[i])
            t.sameIdBits[i] |= std::uint32_t { 1 } << modules[j].position;
        const std::array<std::uint64_t, 7> values { s.dm_heap_bytes, s.pm_heap_bytes, s.sd_heap_bytes, s.dmda_bytes,
                                                    s.pmda_bytes,    s.pmco_bytes,    static_cast<std::uint64_t> (s.singletons) };
        for (std::size_t f = 0; f < values.size(); ++f)
            totals[f] += values[f];
    }
    // The total over all modules is the largest sum a side can reach. If it fits a signed 32-bit
    // number, so does each part of it.
    for (const auto total : totals)
        direct = direct && total <= static_cast<std::uint64_t> (std::numeric_limits<std::int32_t>::max());
    t.directSums = direct;
    t.terms.clear();
    if (direct)
        for (std::size_t i = 0; i < n; ++i)
        {
            const auto& u = *t.stats[i];
            Tables::Term term;
            term.cpu = u.cpu_percent;
            term.edma = u.edma_percent;
            // Program memory sits at 5 and singletons at 6 here, while Sums::plain holds
            // singletons at 5 and program memory at 6 and 7. The two orders must not be mixed.
            term.counts = { u.dm_heap_bytes, u.pm_heap_bytes, u.sd_heap_bytes, u.dmda_bytes,
                            u.pmda_bytes,    u.pmco_bytes,    static_cast<std::uint32_t> (u.singletons) };
            term.bit = t.bits[i];
            term.sameIdBits = t.sameIdBits[i];
            term.reusesProgram = u.reuse_pmco != 0;
            t.terms.push_back (term);
        }

    t.links.clear();
    t.moduleLinks.clear();
    t.inputLinks.clear();
    t.missingLinks = 0;
    t.outputBits.clear();
    if (t.recallable)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            const auto& preds = modules[i].node->preds;
            for (std::size_t k = 0; k < preds.size(); ++k)
            {
                const auto source = t.sources[i][k];
                // An input or a missing source gets no bit; its negative source value tells the
                // two apart in the loop below.
                const auto sourceBit = source >= 0 ? std::uint32_t { 1 } << modules[static_cast<std::size_t> (source)].position : 0u;
                t.links.push_back ({ std::uint32_t { 1 } << modules[i].position, sourceBit, source, preds[k] });
            }
        }
        // Sorts the links by how linkScore treats them. Links with a missing source cost one point
        // whatever the mask is, so a count is enough for them.
        for (const auto& link : t.links)
        {
            if (link.source == Tables::input)
                t.inputLinks.push_back (link);
            else if (link.source == Tables::missing)
                ++t.missingLinks;
            else
                t.moduleLinks.emplace_back (link.bit, link.sourceBit);
        }
        // A real output source has a non-zero bit. The 0 for a missing one is not read, as
        // linkScore looks at outputSources first.
        for (const auto from : t.outputSources)
            t.outputBits.push_back (from == Tables::missing ? 0u : std::uint32_t { 1 } << modules[static_cast<std::size_t> (from)].position);
    }

    // The byte tables are left for buildBounds, so a search of few masks does not pay for them.
    t.byteSums.clear();
    t.cpuSums.clear();
    t.load = {};
    t.boundsBuilt = false;
    t.directCount = 0;
    return t;
}

// Makes, for every byte of the mask, a table of the sums of all its subsets, so that a side's
// totals take at most four lookups. It also works out the rounding margins and whether the
// processor load alone can decide. Without direct sums it only marks itself as done.
void PlacementSearch::buildBounds()
{
    auto& t = resolved;
    const auto n = modules.size();
    t.total = {};
    t.allBits = 0;
    t.onlyLoadTells = false;
    t.boundsBuilt = true;
    if (t.directSums)
    {
        std::size_t highestPosition = 0;
        for (std::size_t i = 0; i < n; ++i)
            highestPosition = std::max (highestPosition, static_cast<std::size_t> (modules[i].position));
        // Per byte of the mask, the values of its bits; the sums of a byte's subsets from them.
        std::vector<std::array<Tables::Sums, 8>> values (n == 0 ? 0 : highestPosition / 8 + 1);
        // Each table covers only the bits in use: ten modules give 256 entries for the first byte
        // and 4 for the second.
        std::vector<std::uint32_t> widths (values.size(), 0);
        for (std::size_t i = 0; i < n; ++i)
        {
            const auto& u = *t.stats[i];
            const auto position = static_cast<std::size_t> (modules[i].position);
            auto& v = values[position / 8][position % 8];
            // Two program memory sums bracket the real one. Entry 6 leaves out a reusable later
            // copy and can only be too low; entry 7 counts every copy and can only be too high.
            // For two copies of 1000 bytes on one side the real sum is 1000, entry 6 gives 1000
            // and entry 7 gives 2000. If the second copy is alone on its side, entry 6 gives 0 for
            // a real 1000.
            const bool reusedCopy = u.reuse_pmco && ! t.sameIdBefore[i].empty();
            const std::array<std::uint64_t, 8> plain { u.dm_heap_bytes,
                                                       u.pm_heap_bytes,
                                                       u.sd_heap_bytes,
                                                       u.dmda_bytes,
                                                       u.pmda_bytes,
                                                       static_cast<std::uint64_t> (u.singletons),
                                                       reusedCopy ? 0u : u.pmco_bytes,
                                                       u.pmco_bytes };
            v.cpu += u.cpu_percent;
            v.edma += u.edma_percent;
            for (std::size_t f = 0; f < plain.size(); ++f)
            {
                v.plain[f] += plain[f];
                t.total.plain[f] += plain[f];
            }
            t.total.cpu += u.cpu_percent;
            t.total.edma += u.edma_percent;
            t.allBits |= t.bits[i];
            widths[position / 8] = std::max (widths[position / 8], static_cast<std::uint32_t> (position % 8) + 1);
        }
        t.byteSums.resize (values.size());
        t.cpuSums.resize (values.size());
        for (std::size_t c = 0; c < values.size(); ++c)
        {
            auto& cpuTable = t.cpuSums[c];
            cpuTable.assign (std::size_t { 1 } << widths[c], 0.0);
            // Clearing the lowest set bit gives a smaller subset that is already summed, so each
            // entry costs one addition. Entry 6 (binary 110) is entry 4 plus the value of bit 1.
            for (std::size_t b = 1; b < cpuTable.size(); ++b)
                cpuTable[b] = cpuTable[b & (b - 1)] + values[c][static_cast<std::size_t> (__builtin_ctzll (b))].cpu;
            auto& table = t.byteSums[c];
            table.assign (std::size_t { 1 } << widths[c], {});
            for (std::size_t b = 1; b < table.size(); ++b)
            {
                const auto low = static_cast<std::size_t> (__builtin_ctzll (b));
                const auto& rest = table[b & (b - 1)];
                const auto& bit = values[c][low];
                auto& entry = table[b];
                entry.cpu = rest.cpu + bit.cpu;
                entry.edma = rest.edma + bit.edma;
                for (std::size_t f = 0; f < entry.plain.size(); ++f)
                    entry.plain[f] = rest.plain[f] + bit.plain[f];
            }
        }
        // A compact copy of what the load test needs. Its pointers lead into cpuSums, which must
        // not be resized while they are in use.
        t.load = {};
        t.load.count = std::min (t.cpuSums.size(), t.load.tables.size());
        for (std::size_t c = 0; c < t.load.count; ++c)
        {
            t.load.tables[c] = t.cpuSums[c].data();
            t.load.masks[c] = static_cast<std::uint32_t> (t.cpuSums[c].size() - 1);
        }
        t.load.limitOne = static_cast<double> (coreLimits[2 * coreSet + 1].cpu_percent);
        t.load.limitZero = static_cast<double> (coreLimits[2 * coreSet].cpu_percent);
        // A float running sum of k values is off by at most (k - 1) 2^-24 of their total.
        const auto scale = static_cast<double> (n + 2) * std::ldexp (1.0, -23);
        // The running sums are floats and these are doubles, so a result nearer to a limit than
        // this margin is left undecided. Ten modules with a total load of 150 give 150 x 12 /
        // 8388608, about 0.0002.
        t.cpuMargin = t.total.cpu * scale;
        t.edmaMargin = t.total.edma * scale;

        // Asks whether all modules together would fit on either side in everything but processor
        // load. If so, no split can fail on the other resources, and the other sums need no look.
        // Entry 7 is used because the answer has to hold for the highest program memory possible.
        t.onlyLoadTells = true;
        for (std::uint32_t side = 0; side < 2; ++side)
        {
            const auto& limit = coreLimits[2 * coreSet + side];
            const auto& p = t.total.plain;
            t.onlyLoadTells = t.onlyLoadTells && p[0] <= limit.dm_heap_bytes && p[1] <= limit.pm_heap_bytes
                              && p[2] <= limit.sd_heap_bytes && p[3] <= limit.dmda_bytes && p[4] <= limit.pmda_bytes
                              && static_cast<std::int64_t> (p[5]) <= limit.singletons && p[7] <= limit.pmco_bytes
                              && t.total.edma + t.edmaMargin <= static_cast<double> (limit.edma_percent);
        }
        t.load.margin = t.cpuMargin;
        t.load.total = t.total.cpu;
        t.load.allBits = t.allBits;
        t.load.onlyLoadTells = t.onlyLoadTells;
    }
}

// Turns a module index into its place in search order, through the table or, for indices past its
// end, through a scan. Tables::missing stands for an index that no module has.
std::int32_t PlacementSearch::orderOf (std::int64_t index)
{
    if (index < 0)
        return Tables::missing;
    const auto& lookup = resolved.orderOfIndex;
    if (static_cast<std::uint64_t> (index) < lookup.size())
    {
        const auto order = lookup[static_cast<std::size_t> (index)];
        return order >= 0 ? order : Tables::missing;
    }
    if (const auto* module = findModule (index))
        return static_cast<std::int32_t> (module - modules.data());
    return Tables::missing;
}

// Core set 0 has cores 0 and 1, core set 1 has cores 2 and 3; side 1 of core set 1 is core 3.
std::int32_t PlacementSearch::coreOf (const PlacementCandidate& record, const PlacementModule& module) const
{
    return static_cast<std::int32_t> (2 * coreSet + sideOf (record.sideMask, module.position));
}

//==============================================================================
void PlacementSearch::buildModuleOrder (const std::map<std::uint64_t, const Node*>& moduleMap)
{
    // The map iterates by rising index, and position records that rank. The reordering below moves
    // whole records, so a module keeps its position, and with it its mask bit, wherever it ends up
    // in the search order.
    modules.clear();
    for (const auto& [index, node] : moduleMap)
        modules.push_back ({ node, index, static_cast<std::uint64_t> (modules.size()) });
    moduleCount = static_cast<std::int32_t> (modules.size());

    const auto n = static_cast<std::uint32_t> (modules.size());
    if (n < 2)
        return;

    // Modules that feed each other in a circle would be swapped for ever. The budget ends the
    // loop, 64 steps for four modules, and leaves the order as it stands.
    const std::uint32_t budget = n * n * n;
    std::uint32_t steps = 0;
    for (std::uint32_t j = 0; j < n; ++j)
    {
        std::uint32_t k = j + 1;
        while (k < n)
        {
            const auto& preds = modules[j].node->preds;
            const auto wanted = static_cast<std::int32_t> (modules[k].index);
            // If a later module feeds module j, the two change places so that the source comes
            // first. traceRouting needs this, because it reads the input channels of a source that
            // must already be routed.
            if (std::find (preds.begin(), preds.end(), wanted) != preds.end())
            {
                std::swap (modules[j], modules[k]);
                // The module now at j may itself have a source further on, so the scan starts over
                // behind j.
                k = j + 1;
            }
            else
            {
                ++k;
            }
            if (++steps > budget)
                return;
        }
    }
}

//==============================================================================
void PlacementSearch::addCandidate (std::uint64_t mask)
{
    PlacementCandidate candidate;
    // The counts size the lists of a solution made from this candidate, so modules and outputs
    // have to be final before candidates are added.
    candidate.moduleCount = static_cast<std::uint64_t> (std::max (moduleCount, 0));
    candidate.sideMask = mask;
    candidate.outputCount = static_cast<std::int32_t> (outputs.size());
    candidates.push_back (candidate);
}

// Clears solutions as well as candidates, so nothing from an earlier round competes with this
// mask. Without modules the candidate list stays empty.
void PlacementSearch::setSingleCandidate (std::uint64_t mask)
{
    solutions.clear();
    candidates.clear();
    if (moduleCount > 0)
        addCandidate (mask);
}

// Appends to the list without clearing it. Mask 0 puts every module on side 0, and the candidate
// is added even when there are no modules.
void PlacementSearch::addEmptyCandidate()
{
    addCandidate (0);
}

// Builds the one placement that the columns dictate: modules in column 4 and up go to side one,
// the others to side zero.
void PlacementSearch::addForcedCandidate()
{
    candidates.clear();
    if (moduleCount == 0)
        return;
    std::uint64_t mask = 0;
    for (const auto& module : modules)
        if (module.node->column >= 4 && module.position < 64)
            mask |= std::uint64_t { 1 } << module.position;
    addCandidate (mask);
}

// Makes the masks whose positions change side cutType times, from 0 to 3. With withComplements
// each mask of types 1 to 3 is followed by the one with the sides exchanged. A higher cutType, or
// no modules, leaves the list empty.
void PlacementSearch::generateCutCandidates (std::uint32_t cutType, bool withComplements)
{
    candidates.clear();
    const auto n = static_cast<std::uint32_t> (std::max (moduleCount, 0));
    if (n == 0 || cutType > 3)
        return;

    // The low n bits; none for 32 modules.
    const std::uint32_t all = n % 32 == 0 ? 0u : ~(0xffffffffu << (n % 32));
    const auto add = [&] (std::uint32_t mask)
    {
        addCandidate (mask);
        if (withComplements)
            addCandidate (all - mask);
    };
    // A block of set bits: length 3 at shift 2 gives 7 << 2 = 28, binary 11100. The 64-bit 1 keeps
    // a length of 32 from shifting out of range.
    const auto run = [] (std::uint32_t length, std::uint32_t shift)
    { return static_cast<std::uint32_t> (((std::uint64_t { 1 } << length) - 1) << shift); };

    switch (cutType)
    {
        case 0:
            // No cut means that all modules share one side: side zero for a relaxed search, side
            // one otherwise.
            addCandidate (relaxed ? 0u : all);
            break;
        case 1:
            // The block starts at position 0 and leaves at least the last module on the other
            // side. Four modules give 1, 3 and 7, and with complements also 14, 12 and 8.
            for (std::uint32_t i = 0; i + 2 <= n; ++i)
                add (run (i + 1, 0));
            break;
        case 2:
            // The block stays clear of both ends, so there are two changes of side. Four modules
            // give 2, 6 and 4.
            for (std::uint32_t i = 1; i + 2 <= n; ++i)
                for (std::uint32_t length = 1; length + i + 1 <= n; ++length)
                    add (run (length, i));
            break;
        default:
            // A block from position 0, a gap of at least one, and a second block that stops short
            // of the end. Five modules give 5, 13, 9 and 11.
            for (std::uint32_t j = 0; j + 2 <= n; ++j)
                for (std::uint32_t k = j + 2; k + 2 <= n; ++k)
                    for (std::uint32_t length = 1; length + k + 1 <= n; ++length)
                        add (run (j + 1, 0) | run (length, k));
            break;
    }
}

void PlacementSearch::generateMultiRunCandidates()
{
    // Covers the placements with four or more changes of side, which generateCutCandidates does
    // not reach. They are made of two or three separate blocks on side one.
    candidates.clear();
    const auto n = static_cast<std::uint32_t> (std::max (moduleCount, 0));
    if (n < 2)
        return;

    // The masks depend on the module count alone, and every placement that the earlier rounds
    // could not settle asks for them again: they are enumerated once per count and thread.
    struct Enumeration
    {
        std::uint32_t count = 0;
        std::vector<std::uint64_t> masks;
    };
    thread_local Enumeration cached;
    if (cached.count != n)
    {
        cached.count = n;
        cached.masks.clear();
        // Counts the neighbouring positions that lie on different sides. Below five modules there
        // are at most three changes, so no mask passes the test for four.
        const auto changes = [n] (std::uint64_t mask)
        {
            int count = 0;
            for (std::uint32_t p = 1; p < n; ++p)
                if (((mask >> p) & 1u) != ((mask >> (p - 1)) & 1u))
                    ++count;
            return count;
        };
        const auto run = [] (std::uint32_t length, std::uint32_t shift)
        { return ((std::uint64_t { 1 } << length) - 1) << shift; };

        for (std::uint32_t a = 1; a <= n; ++a)
            for (std::uint32_t s = 0; s + a <= n; ++s)
            {
                const auto first = run (a, s);
                const auto g = s + a;
                // The second block starts at k + 1, at least one position behind the end of the
                // first, so the two never merge. The third keeps the same distance from the
                // second.
                for (std::uint32_t b = 1; b <= n; ++b)
                    for (std::uint32_t k = g; k + b + 1 <= n; ++k)
                    {
                        const auto two = first | run (b, k + 1);
                        // Two blocks that touch an end have three changes or fewer and belong to
                        // the cut candidates. For five modules just two masks remain: 10 (01010)
                        // from two blocks and 21 (10101) from three.
                        if (changes (two) >= 4)
                            cached.masks.push_back (two & 0xffffffffu);
                        for (std::uint32_t c = 1; c <= n; ++c)
                            for (std::uint32_t m = k + b + 1; m + c + 1 <= n; ++m)
                            {
                                const auto three = two | run (c, m + 1);
                                if (changes (three) >= 4)
                                    cached.masks.push_back (three & 0xffffffffu);
                            }
                    }
            }
    }
    // As addCandidate for each mask, in one pass.
    PlacementCandidate blank;
    blank.moduleCount = static_cast<std::uint64_t> (std::max (moduleCount, 0));
    blank.outputCount = static_cast<std::int32_t> (outputs.size());
    // The list was cleared above, so resize fills every entry with the blank record and only the
    // mask is left to set.
    candidates.resize (cached.masks.size(), blank);
    for (std::size_t i = 0; i < cached.masks.size(); ++i)
        candidates[i].sideMask = cached.masks[i];

    // Large sets (a core set of 30 modules has about a million masks) are not kept.
    constexpr std::size_t largestKept = 1 << 17;
    if (cached.masks.size() > largestKept)
    {
        // A count of 0 matches no later call, since fewer than two modules return early, so the
        // next call enumerates again. Clearing the vector would keep its storage; the swap gives
        // it back.
        cached.count = 0;
        std::vector<std::uint64_t>().swap (cached.masks);
    }
}

// Collects sets of modules that are too heavy together, first by processor load and then by
// program memory. Only the eight heaviest modules of each ranking are looked at, which keeps both
// passes to at most 28 pairs.
void PlacementSearch::buildConflictMasks()
{
    conflictMasks.clear();
    // A module at position 32 or above adds no bit, as the masks have 32 of them. Position 31
    // makes the value negative, so the sets are bit patterns and not numbers to compare by size.
    const auto bit = [] (const PlacementModule* module)
    { return module->position < 32 ? static_cast<std::int32_t> (1u << module->position) : 0; };

    std::vector<const PlacementModule*> byCpu, byPmco;
    for (const auto& module : modules)
    {
        byCpu.push_back (&module);
        byPmco.push_back (&module);
    }
    std::sort (byCpu.begin(), byCpu.end(), [this] (auto* a, auto* b)
               { return statsOf (a->node->moduleId).cpu_percent > statsOf (b->node->moduleId).cpu_percent; });
    std::sort (byPmco.begin(), byPmco.end(), [this] (auto* a, auto* b)
               { return statsOf (a->node->moduleId).pmco_bytes > statsOf (b->node->moduleId).pmco_bytes; });

    const auto limit = std::min<std::size_t> (modules.size(), 8);

    for (std::size_t s = 0; s < limit; ++s)
    {
        // Each start module gathers the lighter ones behind it until the load passes 99, then
        // begins again from itself alone. Loads of 60, 30, 20 and 10 give one set from the first
        // start: 60 + 30 + 20 = 110 records those three, and the restart reaches only 60 + 10.
        float sum = statsOf (byCpu[s]->node->moduleId).cpu_percent;
        std::int32_t set = bit (byCpu[s]);
        for (std::size_t k = s + 1; k < limit; ++k)
        {
            sum += statsOf (byCpu[k]->node->moduleId).cpu_percent;
            set |= bit (byCpu[k]);
            if (sum > 99.0f)
            {
                conflictMasks.push_back (set);
                sum = statsOf (byCpu[s]->node->moduleId).cpu_percent;
                set = bit (byCpu[s]);
            }
        }
    }

    for (std::size_t s = 0; s < limit; ++s)
    {
        const auto startId = byPmco[s]->node->moduleId;
        std::uint64_t sum = statsOf (startId).pmco_bytes;
        std::int32_t set = bit (byPmco[s]);
        for (std::size_t k = s + 1; k < limit; ++k)
        {
            // Copies of the start module's id are passed over, so they add neither bytes nor a bit
            // to the set.
            if (byPmco[k]->node->moduleId == startId)
                continue;
            sum += statsOf (byPmco[k]->node->moduleId).pmco_bytes;
            set |= bit (byPmco[k]);
            if (sum >= 130673u)
            {
                // A set that the processor pass or an earlier start has already found is not
                // recorded twice.
                if (std::find (conflictMasks.begin(), conflictMasks.end(), set) == conflictMasks.end())
                    conflictMasks.push_back (set);
                sum = statsOf (startId).pmco_bytes;
                set = bit (byPmco[s]);
            }
        }
    }
}

//==============================================================================
void PlacementSearch::scoreCandidate (PlacementCandidate& record)
{
    // Gives the cheap score: resource sums and link score, with no routing and no balance.
    score (tables(), record, nullptr);
}

// Routes the placement in full. The trace appends to the solution's lists, so they must be in the
// state that reset leaves before each call.
void PlacementSearch::scoreCandidate (PlacementSolution& record)
{
    score (tables(), record, &record);
}

// Scores every candidate without routing. Where the byte tables decide, the module pass is
// skipped; the result is the same as from score, either -100 or the link score with no input core.
void PlacementSearch::scoreCandidates()
{
    const auto& t = tables();
    // A set this large would have the byte tables made within it; made first, they settle
    // most masks as sumModules would, without the pass over the modules.
    if (t.directSums && ! t.boundsBuilt && candidates.size() >= masksBeforeBounds)
        buildBounds();
    if (! t.directSums || ! t.boundsBuilt)
    {
        for (auto& candidate : candidates)
            score (t, candidate, nullptr);
        return;
    }
    // No rebuild can happen during the loop: buildBounds runs from the summing code only while the
    // bounds are not built, and here they are.
    const auto load = t.load;
    for (auto& candidate : candidates)
    {
        const auto low = static_cast<std::uint32_t> (candidate.sideMask & 0xffffffffu);
        const auto bound = load.onlyLoadTells ? loadBound (load, low) : boundOf (t, low);
        if (bound == Bound::unsure)
        {
            score (t, candidate, nullptr);
            continue;
        }
        candidate.scored = 1;
        // Kept in step with what score would leave, as probeFails reads this flag to tell a
        // refusal from a low score.
        lastScoreRefused = bound == Bound::exceeds;
        candidate.score = lastScoreRefused ? -100.0f : linkScore (candidate, -1);
    }
}

// Adds one table entry per mask byte. With ten modules, mask 0x203 takes entry 3 of the first
// table and entry 2 of the second, which is positions 0, 1 and 9. Bits above the highest position
// fall away in the AND with the table size.
PlacementSearch::Tables::Sums PlacementSearch::sideOneSums (const Tables& t, std::uint32_t mask)
{
    Tables::Sums one;
    for (std::size_t c = 0; c < t.byteSums.size(); ++c)
    {
        const auto& table = t.byteSums[c];
        const auto& part = table[(mask >> (8 * c)) & (table.size() - 1)];
        one.cpu += part.cpu;
        one.edma += part.edma;
        for (std::size_t f = 0; f < one.plain.size(); ++f)
            one.plain[f] += part.plain[f];
    }
    return one;
}

// What is not on side one is on side zero, so a subtraction replaces a second round of lookups. It
// holds for both program memory entries too, since each module adds a fixed amount to them.
PlacementSearch::Tables::Sums PlacementSearch::sideZeroSums (const Tables& t, const Tables::Sums& one)
{
    Tables::Sums zero;
    zero.cpu = t.total.cpu - one.cpu;
    zero.edma = t.total.edma - one.edma;
    for (std::size_t f = 0; f < zero.plain.size(); ++f)
        zero.plain[f] = t.total.plain[f] - one.plain[f];
    return zero;
}

inline double PlacementSearch::loadOfSideOne (const Tables::LoadTables& load, std::uint32_t mask) noexcept
{
    // In the order sideOneSums adds the bytes, so the two agree exactly.
    double cpuOne = 0.0;
    for (std::size_t c = 0; c < load.count; ++c)
        cpuOne += load.tables[c][(mask >> (8 * c)) & load.masks[c]];
    return cpuOne;
}

// Decides by processor load with a margin on both sides of the limit. Above limit plus margin the
// mask is refused, up to limit minus margin it passes, and the narrow band between is unsure and
// goes to the exact pass.
inline PlacementSearch::Bound PlacementSearch::loadBound (const Tables::LoadTables& load, std::uint32_t mask) noexcept
{
    const auto cpuOne = loadOfSideOne (load, mask);
    // A side without modules is not held against its limit. The exact pass treats it the same way,
    // so both give one answer.
    const bool oneUsed = (mask & load.allBits) != 0, zeroUsed = (~mask & load.allBits) != 0;
    if (oneUsed && cpuOne - load.margin > load.limitOne)
        return Bound::exceeds;
    if (zeroUsed && load.total - cpuOne - load.margin > load.limitZero)
        return Bound::exceeds;
    // When all the modules together fit both sides but for their processor load, only the
    // load tells.
    if (! load.onlyLoadTells)
        return Bound::unsure;
    const bool oneFits = ! oneUsed || cpuOne + load.margin <= load.limitOne;
    const bool zeroFits = ! zeroUsed || load.total - cpuOne + load.margin <= load.limitZero;
    return oneFits && zeroFits ? Bound::fits : Bound::unsure;
}

// Classifies a mask by the byte tables: surely over, surely fitting, or unsure. Whoever gets
// unsure has to run the exact sums; the other two answers agree with what those would say.
PlacementSearch::Bound PlacementSearch::boundOf (const Tables& t, std::uint32_t mask) const
{
    const auto load = loadBound (t.load, mask);
    // The load needs one sum per byte and goes first. When nothing else can tell, its answer
    // stands, even if it is unsure.
    if (load == Bound::exceeds || t.onlyLoadTells)
        return load;
    const auto one = sideOneSums (t, mask);
    // To prove a refusal it takes the low estimates: program memory entry 6 and the float sums
    // less their margin.
    const auto exceeds = [&] (const Tables::Sums& sums, const CoreUsage& limit)
    {
        const auto& p = sums.plain;
        return p[0] > limit.dm_heap_bytes || p[1] > limit.pm_heap_bytes || p[2] > limit.sd_heap_bytes || p[3] > limit.dmda_bytes
               || p[4] > limit.pmda_bytes || static_cast<std::int64_t> (p[5]) > limit.singletons || p[6] > limit.pmco_bytes
               || sums.cpu - t.cpuMargin > static_cast<double> (limit.cpu_percent)
               || sums.edma - t.edmaMargin > static_cast<double> (limit.edma_percent);
    };
    // To prove a fit it takes the high estimates: program memory entry 7 and the float sums plus
    // their margin.
    const auto fits = [&] (const Tables::Sums& sums, const CoreUsage& limit)
    {
        const auto& p = sums.plain;
        return p[0] <= limit.dm_heap_bytes && p[1] <= limit.pm_heap_bytes && p[2] <= limit.sd_heap_bytes
               && p[3] <= limit.dmda_bytes && p[4] <= limit.pmda_bytes && static_cast<std::int64_t> (p[5]) <= limit.singletons
               && p[7] <= limit.pmco_bytes && sums.cpu + t.cpuMargin <= static_cast<double> (limit.cpu_percent)
               && sums.edma + t.edmaMargin <= static_cast<double> (limit.edma_percent);
    };
    const bool oneUsed = (mask & t.allBits) != 0, zeroUsed = (~mask & t.allBits) != 0;
    if (oneUsed && exceeds (one, coreLimits[2 * coreSet + 1]))
        return Bound::exceeds;
    const auto zero = sideZeroSums (t, one);
    if (zeroUsed && exceeds (zero, coreLimits[2 * coreSet]))
        return Bound::exceeds;
    return (! oneUsed || fits (one, coreLimits[2 * coreSet + 1])) && (! zeroUsed || fits (zero, coreLimits[2 * coreSet])) ? Bound::fits
                                                                                                                          : Bound::unsure;
}

// Sums both sides for a set that passed the directSums checks. On success sideUsage is filled,
// unless valuesWanted is false and the bounds alone settled the mask; then it is left as it was
// and must not be read.
bool PlacementSearch::sumModulesDirect (const Tables& t, std::uint64_t mask, std::array<CoreUsage, 2>& sideUsage, bool valuesWanted)
{
    const auto low = static_cast<std::uint32_t> (mask & 0xffffffffu);
    auto& last = lastSums;
    // validateSolutions tries one mask with several input and output stages, and the module sums
    // are the same for each of them. The generation guards against sums from other modules.
    if (last.generation == t.generation && last.mask == low)
    {
        if (last.fits)
            sideUsage = last.usage;
        return last.fits;
    }
    // The byte tables pay for themselves over many masks; a search of few goes without.
    if (! t.boundsBuilt && ++resolved.directCount >= masksBeforeBounds)
        buildBounds();
    const auto bound = t.boundsBuilt ? boundOf (t, low) : Bound::unsure;
    if (bound == Bound::exceeds)
    {
        last.generation = t.generation;
        // The refusal is remembered too, so further attempts on this mask end at the first test.
        last.mask = low;
        last.fits = false;
        return false;
    }
    if (bound == Bound::fits && ! valuesWanted)
        return true;
    last.generation = t.generation;
    last.mask = low;
    // Set to false before the work, so the early return at a limit leaves a correct record behind.
    last.fits = false;

    // The same additions in the same order as the running check below, tested once at the end.
    std::array<float, 2> cpu { 0.0f, 0.0f }, edma { 0.0f, 0.0f };
    std::array<std::array<std::uint32_t, 7>, 2> counts {};
    std::uint32_t used = 0;
    for (const auto& term : t.terms)
    {
        const auto side = (low & term.bit) != 0 ? 1u : 0u;
        used |= 1u << side;
        // Added as floats and in search order on purpose: float sums depend on the order, and
        // another order could tip a sum that lies right at the limit.
        cpu[side] += term.cpu;
        edma[side] += term.edma;
        // The sides of the earlier copies come from the mask itself, or from its inverse for side
        // zero. With copies at positions 0 and 1 and mask 3, the second has sameIdBits 1, and 1 &
        // 3 is not 0, so it reuses the program of the first.
        const bool reused = term.reusesProgram && (term.sameIdBits & (side != 0 ? low : ~low)) != 0;
        auto& c = counts[side];
        for (std::size_t f = 0; f < c.size(); ++f)
            c[f] += term.counts[f];
        // Takes back the program bytes added just above, so a reused copy costs none. The loop
        // over the fields can then run without a condition.
        if (reused)
            c[5] -= term.counts[5];
    }
    std::array<CoreUsage, 2> usage;
    for (std::uint32_t side = 0; side < 2; ++side)
    {
        auto& u = usage[side];
        const auto& c = counts[side];
        u.cpu_percent = cpu[side];
        u.edma_percent = edma[side];
        u.dm_heap_bytes = c[0];
        u.pm_heap_bytes = c[1];
        u.sd_heap_bytes = c[2];
        u.dmda_bytes = c[3];
        u.pmda_bytes = c[4];
        u.pmco_bytes = c[5];
        u.singletons = static_cast<std::int32_t> (c[6]);
        // Skips a side that holds no module, as the running check never tests one either.
        if ((used & (1u << side)) != 0 && u.exceeds (coreLimits[2 * coreSet + side]))
            return false;
    }
    last.fits = true;
    last.usage = usage;
    sideUsage = usage;
    return true;
}

// Returns whether the module sums stay within the limits of both sides, before any routing
// overhead. Sets that fail the directSums conditions take the running check below, which tests
// after each module.
bool PlacementSearch::sumModules (const Tables& t, const PlacementCandidate& record, std::array<CoreUsage, 2>& sideUsage,
                                  bool valuesWanted)
{
    const auto mask = record.sideMask;
    const auto n = modules.size();
    if (t.directSums)
        return sumModulesDirect (t, mask, sideUsage, valuesWanted);

    // Masks that place the first modules (in search order) alike share the sums up to there:
    // they continue from the sums the last mask reached, adding in the same order, so every
    // sum is the one a fresh pass would give.
    auto& p = prefix;
    if (p.generation != t.generation || p.states.size() != n + 1)
    {
        // states[i] holds the sums after the first i modules, sides the side each was placed on,
        // and valid how many leading modules those entries cover. states[0] is the empty sum, so a
        // start from nothing needs no special case.
        p.generation = t.generation;
        p.states.assign (n + 1, {});
        p.sides.assign (n, 0);
        p.valid = 0;
        p.failedAt = -1;
    }
    std::size_t start = 0;
    while (start < p.valid && start < n && sideOf (mask, modules[start].position) == p.sides[start])
        ++start;
    // The shared part includes the module that broke a limit last time, so this mask breaks it as
    // well. After a failure at module 3, a mask that agrees on modules 0 to 3 is refused here,
    // while one that agrees on 0 to 2 continues from states[3].
    if (p.failedAt >= 0 && start > static_cast<std::size_t> (p.failedAt))
        return false;
    p.failedAt = -1;
    auto usage = p.states[start];

    for (std::size_t i = start; i < n; ++i)
    {
        const auto side = sideOf (mask, modules[i].position);
        p.sides[i] = static_cast<std::uint8_t> (side);
        const auto& stats = *t.stats[i];
        bool first = true;
        // Only a copy earlier in search order and on the same side spares this module its program
        // memory.
        for (const auto j : t.sameIdBefore[i])
            if (sideOf (mask, modules[j].position) == side)
            {
                first = false;
                break;
            }
        auto& here = usage[side];
        if (! first && stats.reuse_pmco)
        {
            // Works on a copy of the statistics, because the table entry is shared by all masks.
            auto added = stats;
            added.pmco_bytes = 0;
            here.add (added);
        }
        else
        {
            here.add (stats);
        }
        if (here.exceeds (coreLimits[2 * coreSet + side]))
        {
            // The failing module counts as covered although states[i + 1] is not written. That
            // entry is never read: a mask that gets so far is turned away by the failedAt test.
            p.valid = i + 1;
            p.failedAt = static_cast<std::int64_t> (i);
            return false;
        }
        p.states[i + 1] = usage;
    }
    p.valid = n;
    sideUsage = usage;
    return true;
}

// Scores one record. Without a solution it stops at the module sums and the link score; with one
// it routes, checks the limits again with the overhead added, and adds the balance. A refused
// placement gets exactly -100, which validateSolutions compares against.
void PlacementSearch::score (const Tables& t, PlacementCandidate& record, PlacementSolution* solution)
{
    record.scored = 1;
    // Assumed refused until the end of a path is reached, so the early returns need not set it.
    lastScoreRefused = true;
    std::array<CoreUsage, 2> sideUsage;
    if (! sumModules (t, record, sideUsage, solution != nullptr))
    {
        record.score = -100.0f;
        return;
    }

    if (solution == nullptr)
    {
        lastScoreRefused = false;
        record.score = linkScore (record, -1);
        return;
    }

    // The validation's own record, reset before every attempt, may take a routing traced for
    // the same mask by an earlier search; only a refusal is taken from it, a placement that
    // scores is routed again for its lists.
    const bool fresh = t.recallable && scratch.has_value() && solution == &*scratch;
    if (fresh)
        if (const auto* known = recallRouting (t, *solution))
        {
            // finishRouting adds the carry into the routing it is given, so it gets a copy and the
            // remembered one stays as traced. The usage is tried on a copy as well, because route
            // below adds the overhead to the real one.
            auto routing = *known;
            auto trial = sideUsage;
            // traceRouting normally does this. Without it finishRouting would add this overhead on
            // top of the carry of an earlier attempt.
            if (coreSet == 1)
                clearCarry();
            if (! finishRouting (routing, trial, *solution) || trial[0].exceeds (coreLimits[2 * coreSet])
                || trial[1].exceeds (coreLimits[2 * coreSet + 1]))
            {
                record.score = -100.0f;
                return;
            }
        }
    // The sums passed on their own above, but the routing overhead can still push a side over a
    // limit, so both are tested again.
    if (! route (t, sideUsage, *solution, fresh) || sideUsage[0].exceeds (coreLimits[2 * coreSet])
        || sideUsage[1].exceeds (coreLimits[2 * coreSet + 1]))
    {
        record.score = -100.0f;
        return;
    }
    lastScoreRefused = false;

    float balance = 0.0f;
    std::array<float, 2> load {};
    for (std::size_t s = 0; s < 2; ++s)
    {
        const auto& u = sideUsage[s];
        const auto ratio = [] (std::uint32_t value, std::uint32_t limit)
        { return static_cast<float> (value) / static_cast<float> (limit); };
        // The load of a side is the share of its scarcest resource. Singletons are left out of it,
        // though they do count for the limits.
        float highest = std::max (u.cpu_percent / 100.0f, u.edma_percent / 100.0f);
        highest = std::max ({ highest, ratio (u.dm_heap_bytes, kCoreLimit.dm_heap_bytes),
                              ratio (u.pm_heap_bytes, kCoreLimit.pm_heap_bytes),
                              ratio (u.sd_heap_bytes, kCoreLimit.sd_heap_bytes),
                              ratio (u.dmda_bytes, kCoreLimit.dmda_bytes), ratio (u.pmda_bytes, kCoreLimit.pmda_bytes),
                              ratio (u.pmco_bytes, kCoreLimit.pmco_bytes) });
        load[s] = std::min (highest, 1.0f);
    }
    // Rewards an even split by up to 0.9. Shares of 0.6 and 0.4 give 0.9 x (1 - 0.2 / 1.0) = 0.72.
    // The condition avoids a division by zero when both sides are empty.
    if (load[0] + load[1] > 0.0f)
        balance = 0.9f * (1.0f - std::fabs (load[1] - load[0]) / (load[0] + load[1]));

    // The link score is a whole number and the balance stays below 1, so the balance only ranks
    // placements with equal link scores.
    record.score = linkScore (record, solution->inputCore) + balance;
}

// Loses one point for each link whose two ends are on different cores. Reads resolved directly, so
// tables() must have been called for the present modules.
float PlacementSearch::linkScore (const PlacementCandidate& record, std::int32_t inputCore) const
{
    const auto& t = resolved;
    // The short way needs every position to have a bit. The loop below gives the same number for
    // sets that do not qualify.
    if (t.recallable && t.links.size() + t.outputBits.size() > 0)
    {
        // As below, by bits: a module's core is 2 x core set + its side.
        const auto low = static_cast<std::uint32_t> (record.sideMask & 0xffffffffu);
        const auto base = static_cast<std::int32_t> (2 * coreSet);
        int result = -t.missingLinks;
        // Both ends are compared by side, which suffices because the modules of one search share a
        // core set.
        for (const auto& [bit, sourceBit] : t.moduleLinks)
            result -= ((low & bit) != 0) != ((low & sourceBit) != 0) ? 1 : 0;
        for (const auto& link : t.inputLinks)
        {
            const auto side = (low & link.bit) != 0 ? 1 : 0;
            // For core set 1 the link's own negative entry is compared with core 2 or 3. They
            // never match, so each input link costs a point there.
            result -= (coreSet == 0 ? inputCore : link.pred) != base + side ? 1 : 0;
        }
        // A relaxed search earns a point for every module on core 0, which draws modules away from
        // core 1.
        if (relaxed && coreSet == 0)
            for (const auto bit : t.bits)
                if ((low & bit) == 0)
                    ++result;
        // Core set 1 pays one flat point in place of the test per output.
        if (coreSet == 1)
            return static_cast<float> (result - 1);
        for (std::size_t i = 0; i < t.outputBits.size(); ++i)
        {
            // Outputs leave from core 1, so any other feeding core costs a point. An output
            // without a module is fed straight from the input. Example: module 0 on core 0 feeds
            // module 1 on core 1, which feeds the output, with the input on core 1. The input link
            // and the module link each cost one and the output none, so the score is -2.
            const auto feeding = t.outputSources[i] == Tables::missing ? inputCore : ((low & t.outputBits[i]) != 0 ? 1 : 0);
            if (feeding != 1)
                --result;
        }
        return static_cast<float> (result);
    }
    const auto coreAt = [&] (std::int32_t order) { return coreOf (record, modules[static_cast<std::size_t> (order)]); };
    int result = 0;
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        const auto core = coreOf (record, modules[i]);
        const auto& preds = modules[i].node->preds;
        const auto& sources = t.sources[i];
        for (std::size_t k = 0; k < preds.size(); ++k)
        {
            std::int32_t source;
            if (sources[k] == Tables::input)
                source = coreSet == 0 ? inputCore : preds[k];
            else
                source = sources[k] != Tables::missing ? coreAt (sources[k]) : -6;
            if (source != core)
                --result;
        }
        if (relaxed && core == 0)
            ++result;
    }

    if (coreSet == 1)
        return static_cast<float> (result - 1);

    for (const auto from : t.outputSources)
    {
        const auto feeding = from == Tables::missing
                                 ? inputCore
                                 : static_cast<std::int32_t> (sideOf (record.sideMask, modules[static_cast<std::size_t> (from)].position));
        if (feeding != 1)
            --result;
    }
    return static_cast<float> (result);
}

//==============================================================================
void PlacementSearch::addFxLoopSendOverhead (Routing& routing, std::int32_t core)
{
    // On core 1 itself the send is a local charge. From any other core it takes a link to core 1,
    // which is charged at both ends and counts towards the link limit.
    if (core == 1)
    {
        routing.charge (kHubLocalCost, 1);
        return;
    }
    routing.charge (kLinkSendCost, core);
    routing.charge (kAuxTransferCost, 1);
    routing.links += 2;
}

void PlacementSearch::addFxLoopReturnOverhead (Routing& routing, std::int32_t core, bool twoChannels)
{
    routing.charge (kLinkReceiveCost, core);
    routing.charge (kMixCost, core);
    // From core set 1 the return also uses transfers, and these run into the limit in
    // finishRouting. Each two-channel return takes 2: from the initial 4, two of them reach 8 and
    // a third reaches 10, which is refused.
    if (coreSet == 1)
    {
        routing.charge (kAuxTransferCost, 1);
        routing.transfers += twoChannels ? 2 : 1;
    }
}

void PlacementSearch::addLooperOverhead (Routing& routing, std::int32_t core)
{
    // All three charges count as items. For a module on core 1 they land on that one core, which
    // uses up its item limit three at a time.
    routing.charge (kLinkSendCost, core);
    routing.charge (kLinkReceiveCost, core);
    routing.charge (kLooperCost, 1);
}

// Looks the source up by index first. An index that no module has is ignored without a report.
void PlacementSearch::addConsumer (PlacementSolution& solution, std::int64_t sourceIndex, std::int32_t consumerChain,
                                   std::int32_t consumer)
{
    const auto* source = findModule (sourceIndex);
    if (source != nullptr)
        addConsumerAt (solution, *source, consumerChain, consumer);
}

// The first place of the list is for a consumer in the source's own chain; consumers in other
// chains follow it.
void PlacementSearch::addConsumerAt (PlacementSolution& solution, const PlacementModule& source, std::int32_t consumerChain,
                                     std::int32_t consumer)
{
    auto& list = solution.consumers[static_cast<std::size_t> (source.position)];
    if (consumerChain == source.node->chain)
    {
        // A first place already held by the -1 below is overwritten here. If a consumer 5 from
        // another chain comes first, the list is -1, 5, and consumer 7 of the same chain then
        // makes it 7, 5. The opposite order of calls gives the same list.
        if (list.size() <= 1)
            list.push_back (consumer);
        else
            list[0] = consumer;
    }
    else
    {
        if (list.empty())
            list.push_back (-1);
        list.push_back (consumer);
    }
}

// finishRouting for core set 1 adds to the carry, so it has to be cleared before each trace of
// that set. For core set 0 it must stay, as it holds what core set 1 left to be added.
void PlacementSearch::clearCarry()
{
    carry0 = CoreUsage {};
    carry1 = CoreUsage {};
    carryChannels = { 0, 0 };
}

// The routings traced for one routing key, stored by the entry number that routingEntry makes. A
// serial of 0 marks a book not yet in use.
struct RoutingBook
{
    std::vector<std::int64_t> key;
    std::unordered_map<std::uint64_t, PlacementSearch::Routing> routings;
    // Renewed when the slot is given to another key, so a search that still holds the slot number
    // can tell that the book is no longer its own.
    std::uint64_t serial = 0;
    std::uint64_t lastUse = 0;
};

namespace
{
/** A few keys at a time: the two core sets of the grid being swept, and room for another. */
struct RoutingBooks
{
    static constexpr std::size_t largestBook = 1 << 14;
    std::array<RoutingBook, 4> books;
    std::uint64_t serials = 0;
    std::uint64_t uses = 0;
};

thread_local RoutingBooks routingBooks;

// Packs what can differ between traces with equal keys into one number: the mask in bits 0 to 31,
// the input core plus one in bits 32 and 33, the dropped flag in bit 34. Mask 5 with input core 1
// and a dropped output stage gives 5 + 2 x 2^32 + 2^34.
std::optional<std::uint64_t> routingEntry (const PlacementSolution& solution)
{
    // Two bits are kept for the input core, so a value outside -1 to 1 gets no entry and its
    // routing is neither stored nor recalled.
    if (solution.inputCore < -1 || solution.inputCore > 1)
        return std::nullopt;
    return (solution.sideMask & 0xffffffffu) | (static_cast<std::uint64_t> (solution.inputCore + 1) << 32)
           | (static_cast<std::uint64_t> (solution.outputStageDropped != 0) << 34);
}
} // namespace

// Finds the book for the tables' key, or takes over the least recently used one when create is
// set. Returns null only when there is no such book and none may be made.
RoutingBook* PlacementSearch::findBook (const Tables& t, bool create)
{
    auto& all = routingBooks;
    // The quick way avoids comparing long keys for every attempt. The serial check is needed
    // because another search on this thread may have taken the slot since.
    if (bookGeneration == t.generation && bookSerial != 0 && all.books[bookSlot].serial == bookSerial)
        return &all.books[bookSlot];
    std::size_t slot = all.books.size();
    for (std::size_t i = 0; i < all.books.size(); ++i)
        if (all.books[i].serial != 0 && all.books[i].key == t.routingKey)
            slot = i;
    if (slot == all.books.size())
    {
        if (! create)
            return nullptr;
        // Unused books have a lastUse of 0, so they are taken before any book in use is given up.
        slot = 0;
        for (std::size_t i = 1; i < all.books.size(); ++i)
            if (all.books[i].lastUse < all.books[slot].lastUse)
                slot = i;
        auto& book = all.books[slot];
        book.key = t.routingKey;
        book.routings.clear();
        book.serial = ++all.serials;
    }
    auto& book = all.books[slot];
    book.lastUse = ++all.uses;
    bookGeneration = t.generation;
    bookSlot = slot;
    bookSerial = book.serial;
    return &book;
}

// The pointer leads into the book and is good until the book is cleared or reused, so callers copy
// from it before they store anything.
const PlacementSearch::Routing* PlacementSearch::recallRouting (const Tables& t, const PlacementSolution& solution)
{
    const auto entry = routingEntry (solution);
    auto* book = entry.has_value() ? findBook (t, false) : nullptr;
    if (book == nullptr)
        return nullptr;
    const auto found = book->routings.find (*entry);
    return found != book->routings.end() ? &found->second : nullptr;
}

void PlacementSearch::rememberRouting (const Tables& t, const PlacementSolution& solution, const Routing& routing)
{
    const auto entry = routingEntry (solution);
    auto* book = entry.has_value() ? findBook (t, true) : nullptr;
    if (book == nullptr)
        return;
    // A full book is emptied as a whole, which bounds the memory without tracking the age of
    // single entries. At worst a routing is traced again.
    if (book->routings.size() >= RoutingBooks::largestBook)
        book->routings.clear();
    book->routings.emplace (*entry, routing);
}

// Routes outside the scoring and keeps nothing for later recall. As with score, the solution's
// lists must be freshly reset.
bool PlacementSearch::computeRouting (std::array<CoreUsage, 2>& sideUsage, PlacementSolution& solution)
{
    return route (tables(), sideUsage, solution, false);
}

// Traces and then finishes. Remembering sits between the two because finishRouting adds the carry
// to the overhead, and the carry is not part of the key. A trace that fails is never stored, so a
// recalled routing is a complete one.
bool PlacementSearch::route (const Tables& t, std::array<CoreUsage, 2>& sideUsage, PlacementSolution& solution, bool remember)
{
    Routing routing;
    if (! traceRouting (t, routing, solution))
        return false;
    if (remember)
        rememberRouting (t, solution, routing);
    return finishRouting (routing, sideUsage, solution);
}

// Walks the modules in search order, assigns channels, records consumers and charges each link to
// the cores involved. Returns false when a source or channel cannot be found; limits are left to
// finishRouting. The solution is then filled in part and needs a reset.
bool PlacementSearch::traceRouting (const Tables& t, Routing& routing, PlacementSolution& solution)
{
    routingUses.assign (modules.size(), 0);
    const auto moduleAt = [this] (std::int32_t order) -> const PlacementModule*
    { return order >= 0 ? &modules[static_cast<std::size_t> (order)] : nullptr; };

    const auto unrouted = [this] (const char* what, std::uint32_t moduleId)
    {
        // Counted even when nothing is printed. probeFails compares the count to see whether a
        // quiet run had something to report.
        ++diagnosticCount;
        if (! quietDiagnostics)
            emitDiagnostic (DiagnosticStream::error, std::string ("[PlacementSearch::computeRouting] - ") + what
                                                     + " of module id " + std::to_string (moduleId) + " not routed\n");
        return false;
    };

    if (coreSet == 1)
    {
        clearCarry();
    }
    else
    {
        // Added without charge so that no item is counted: item, link and transfer counts are then
        // the same whatever stages are present.
        if (solution.inputCore >= 0)
            routing.overhead[static_cast<std::size_t> (solution.inputCore)].add (kInputStageCost);
        if (! solution.outputStageDropped)
            routing.overhead[1].add (kOutputStageCost);
    }

    for (std::size_t order = 0; order < modules.size(); ++order)
    {
        const auto& module = modules[order];
        const auto core = coreOf (solution, module);
        const auto id = module.node->moduleId;
        auto& channels = solution.inputChannels[static_cast<std::size_t> (module.position)];
        // The module itself takes one item, before anything its links add.
        ++routing.items[static_cast<std::size_t> (core)];

        const auto& preds = module.node->preds;
        for (std::size_t k = 0; k < preds.size(); ++k)
        {
            const auto pred = preds[k];
            const bool even = k % 2 == 0;
            std::int32_t sourceCore = -1;

            if (pred >= 0)
            {
                const auto* source = moduleAt (t.sources[order][k]);
                // The consumer is recorded in the source's list, so a later failure leaves lists
                // that hold entries from this attempt.
                if (source != nullptr)
                    addConsumerAt (solution, *source, module.node->chain, static_cast<std::int32_t> (module.index));
                if (source == nullptr)
                    return unrouted ("Source", id);
                sourceCore = coreOf (solution, *source);
                const auto& sourceChannels = solution.inputChannels[static_cast<std::size_t> (source->position)];
                // Happens when the source comes later in search order or has no inputs of its own,
                // as channels are handed out per input.
                if (sourceChannels.empty())
                    return unrouted ("Channel", source->node->moduleId);
                // A source with two channels feeds even chains from the first and odd chains from
                // the second: chain 3 takes channel 1.
                const auto channel = sourceChannels.size() >= 2 ? sourceChannels[module.node->chain & 1u] : sourceChannels[0];

                // Each input of this id costs a mix. For later inputs the mix is charged where the
                // source is, and the extra receive falls on every second input, k = 2, 4 and so
                // on.
                if (id == 11000)
                {
                    if (k == 0)
                    {
                        routing.charge (kMixCost, core);
                        routing.charge (kLinkReceiveCost, core);
                    }
                    else if (sourceCore == core)
                    {
                        routing.charge (kMixCost, core);
                        routing.charge (kLinkSendCost, core);
                        if (even)
                            routing.charge (kLinkReceiveCost, core);
                    }
                    else
                    {
                        routing.charge (kMixCost, sourceCore);
                        if (even)
                            routing.charge (kLinkReceiveCost, core);
                    }
                }

                // On the same core the module works in the channel of its source. A crossing needs
                // a send, a receive and a new channel on the receiving core, and takes two links.
                if (sourceCore == core)
                {
                    channels.push_back (channel);
                }
                else
                {
                    routing.charge (kLinkSendCost, sourceCore);
                    routing.charge (kLinkReceiveCost, core);
                    channels.push_back (routing.newChannel (core));
                    routing.links += 2;
                }
            }
            else
            {
                // An input from outside always gets a new channel. For core set 1 it must come
                // over from the other set, which costs core 1 a transfer.
                if (coreSet == 0)
                {
                    channels.push_back (routing.newChannel (core));
                    routing.charge (kLinkReceiveCost, core);
                }
                else
                {
                    routing.charge (kCoreSetTransferCost, 1);
                    routing.charge (kLinkReceiveCost, core);
                    channels.push_back (routing.newChannel (core));
                }
                if (id == 11000)
                {
                    routing.charge (kMixCost, core);
                    if (even)
                        routing.charge (kLinkReceiveCost, core);
                }
            }

            // Inside the loop over the inputs, so these charges are made once per input; a module
            // without inputs gets none.
            switch (id)
            {
                case 13000:
                case 13001:
                case 13006:
                    addFxLoopSendOverhead (routing, core);
                    break;
                case 13002:
                case 13003:
                case 13007:
                    addFxLoopReturnOverhead (routing, core, id == 13007);
                    break;
                case 13004:
                case 13005:
                case 13008:
                    addFxLoopReturnOverhead (routing, core, id == 13008);
                    addFxLoopSendOverhead (routing, core);
                    break;
                // Takes a second channel, so later modules choose between the two by their chain.
                // What it costs depends on the source: a receive from outside, a send on the same
                // core, and nothing further for a source on the other core.
                case 10004:
                    channels.push_back (routing.newChannel (core));
                    if (pred < 0)
                        routing.charge (kLinkReceiveCost, core);
                    else if (sourceCore == core)
                        routing.charge (kLinkSendCost, core);
                    break;
                case 27000:
                    addLooperOverhead (routing, core);
                    break;
                default:
                    break;
            }

            const auto& stats = *t.stats[order];
            // Also charged per input. Statistics with an internal sidechain save the receive but
            // still pay for the mix.
            if (stats.has_sidechain)
            {
                if (! stats.has_internal_sidechain)
                    routing.charge (kLinkReceiveCost, core);
                routing.charge (kMixCost, core);
                if (coreSet == 1)
                {
                    routing.charge (kAuxTransferCost, 1);
                    ++routing.transfers;
                }
            }
        }
    }

    for (std::size_t i = 0; i < outputs.size(); ++i)
    {
        const auto* module = moduleAt (t.outputSources[i]);
        // Outputs enter the consumer lists as negative numbers, -1 for output 0 and -2 for output
        // 1, under chain number 2 x core set + output.
        const auto consumerChain = static_cast<std::int32_t> (2 * coreSet + i);
        if (module != nullptr)
            addConsumerAt (solution, *module, consumerChain, -1 - static_cast<std::int32_t> (i));

        // An output fed by no module passes the signal through. It costs a transfer on core 1 and
        // its channel stays -1.
        if (module == nullptr)
        {
            routing.charge (kCoreSetTransferCost, 1);
            continue;
        }
        const auto core = coreOf (solution, *module);
        if (core == 1)
        {
            routing.charge (kMixCost, 1);
            routing.charge (kHubLocalCost, 1);
            const auto position = static_cast<std::size_t> (module->position);
            const auto& channels = solution.inputChannels[position];
            auto& used = routingUses[position];
            // Every further output fed by the same module takes that module's next channel. Two
            // outputs from a module with one channel fail at the second.
            if (used < 0 || static_cast<std::size_t> (used) >= channels.size())
                return unrouted ("Output channel", module->node->moduleId);
            solution.outputChannels[i] = channels[static_cast<std::size_t> (used)];
            ++used;
        }
        else
        {
            routing.charge (kLinkSendCost, core);
            routing.charge (kCoreSetTransferCost, 1);
            // For core set 1 every output comes this way, since its cores are 2 and 3. It is
            // charged the transfer but no links.
            if (coreSet == 0)
                routing.links += 2;
        }
    }
    return true;
}

// Adds the overhead to the sums, fills the solution's usage and channel counts, and applies the
// count limits. It changes the routing it is given, so it may run only once on each copy. The
// resource limits are left to the caller.
bool PlacementSearch::finishRouting (Routing& routing, std::array<CoreUsage, 2>& sideUsage, PlacementSolution& solution)
{
    auto& overhead = routing.overhead;
    auto& items = routing.items;
    if (coreSet == 1)
    {
        // The part of core set 1's overhead that falls on cores 0 and 1 is kept for the routing of
        // core set 0, which must come later for it to count. It is stored before the limits are
        // tested, so a refused routing leaves a carry as well.
        carry0.add (overhead[0]);
        carry1.add (overhead[1]);
        carryChannels = { items[0], items[1] };
        sideUsage[0].add (overhead[2]);
        sideUsage[1].add (overhead[3]);
        solution.coreUsage = { overhead[2], overhead[3] };
    }
    else
    {
        // From here on the overhead of core set 0 includes the carry, and so does the usage
        // recorded in the solution.
        overhead[0].add (carry0);
        overhead[1].add (carry1);
        items[0] += carryChannels[0];
        items[1] += carryChannels[1];
        sideUsage[0].add (overhead[0]);
        sideUsage[1].add (overhead[1]);
        solution.coreUsage = { overhead[0], overhead[1] };
    }
    for (std::size_t c = 0; c < 4; ++c)
        solution.channelCounts[c] = routing.lastChannel[c] + 1;

    // Only the two cores being placed are held to 30 items. What core set 1 puts on cores 0 and 1
    // is tested when core set 0 is routed.
    const auto first = 2 * coreSet;
    if (items[first] >= 31 || items[first + 1] >= 31)
        return false;
    if (coreSet == 1 && routing.transfers >= 9)
        return false;
    return routing.links <= (coreSet == 0 ? 24 : 12);
}

bool PlacementSearch::probeFails (const Tables& t, PlacementSolution& work)
{
    // The last attempt (no input stage, no output stage) charges the least: the routing's
    // counts do not depend on the stages and every stage only adds, so when it fails, every
    // attempt fails. A probe that had something to report leaves the reporting to the attempts.
    work.inputCore = -1;
    // These are the stages of the last attempt in validateSolutions. A routing traced here is
    // remembered under them, which is what surelyRefused looks up when the mask comes round again.
    work.outputStageDropped = 1;
    if (surelyRefused (t, work))
    {
        // Leaves the record as score would after a refusal, without summing or routing.
        work.scored = 1;
        work.score = -100.0f;
        lastScoreRefused = true;
        return true;
    }
    resetForAttempt (work);
    const auto before = diagnosticCount;
    quietDiagnostics = true;
    // Quiet because the attempts would report the same trouble again; the flag is put back right
    // after so that they can.
    score (t, work, &work);
    quietDiagnostics = false;
    // A placement refused by its sums, routing or limits, not one that merely scores -100.
    return lastScoreRefused && diagnosticCount == before;
}

bool PlacementSearch::surelyRefused (const Tables& t, const PlacementSolution& work)
{
    // Scoring refuses when the sums are over, when the routing's counts are, or when the sums
    // with the routing's overhead are. The second core set's routing also passes on a carry,
    // which a refusal by the sums alone would not, so it is always scored.
    if (coreSet != 0 || ! t.directSums || ! t.recallable || ! t.boundsBuilt)
        return false;
    // Gives an answer only for a mask already traced with these stages. Without one it returns
    // false, which means not known, and the placement is scored as usual.
    const auto* known = recallRouting (t, work);
    if (known == nullptr)
        return false;
    const auto low = static_cast<std::uint32_t> (work.sideMask & 0xffffffffu);
    if (boundOf (t, low) == Bound::exceeds)
        return true;

    // The overhead and counts as finishRouting makes them.
    auto overhead = known->overhead;
    auto items = known->items;
    overhead[0].add (carry0);
    overhead[1].add (carry1);
    items[0] += carryChannels[0];
    items[1] += carryChannels[1];
    if (items[0] >= 31 || items[1] >= 31 || known->links > 24)
        return true;

    // A float sum of two non-negative values rounds down by at most 2^-24 of it.
    constexpr double roundedDown = 1.0 - 1.0 / 8388608.0;
    // The processor load, which refuses most, from the load tables before the other sums.
    const auto loadOver = [&] (double sum, const CoreUsage& added, const CoreUsage& limit)
    {
        // Negative overhead would break the estimate, so such a record is never refused here. The
        // sum is lowered by the margin and by the rounding, which makes anything still over the
        // limit over in the exact sums too.
        return added.cpu_percent >= 0.0f && added.edma_percent >= 0.0f && added.singletons >= 0
               && (sum - t.cpuMargin + added.cpu_percent) * roundedDown > static_cast<double> (limit.cpu_percent);
    };
    const auto cpuOne = loadOfSideOne (t.load, low);
    if (loadOver (t.total.cpu - cpuOne, overhead[0], coreLimits[0]) || loadOver (cpuOne, overhead[1], coreLimits[1]))
        return true;

    const auto one = sideOneSums (t, low);
    const auto zero = sideZeroSums (t, one);
    constexpr auto widest = static_cast<std::uint64_t> (std::numeric_limits<std::int32_t>::max());
    const auto over = [&] (const Tables::Sums& sums, const CoreUsage& added, const CoreUsage& limit)
    {
        // Returning false gives no verdict; it hands the placement back to the full scoring. The
        // negated comparisons also catch NaN, which a plain test for less than zero would let
        // through.
        if (! (added.cpu_percent >= 0.0f) || ! (added.edma_percent >= 0.0f) || added.singletons < 0)
            return false;
        const auto& p = sums.plain;
        const std::array<std::uint64_t, 7> extra { added.dm_heap_bytes, added.pm_heap_bytes, added.sd_heap_bytes, added.dmda_bytes,
                                                   added.pmda_bytes,    static_cast<std::uint64_t> (added.singletons),
                                                   added.pmco_bytes };
        // With no integer sum past what the additions keep exactly.
        for (std::size_t f = 0; f < 6; ++f)
            if (p[f] + extra[f] > widest)
                return false;
        // The check for wrapping uses the high program memory estimate, entry 7, while the limit
        // test below uses the low one, entry 6.
        if (p[7] + extra[6] > widest)
            return false;
        return p[0] + extra[0] > limit.dm_heap_bytes || p[1] + extra[1] > limit.pm_heap_bytes || p[2] + extra[2] > limit.sd_heap_bytes
               || p[3] + extra[3] > limit.dmda_bytes || p[4] + extra[4] > limit.pmda_bytes
               || static_cast<std::int64_t> (p[5] + extra[5]) > limit.singletons || p[6] + extra[6] > limit.pmco_bytes
               || (sums.cpu - t.cpuMargin + added.cpu_percent) * roundedDown > static_cast<double> (limit.cpu_percent)
               || (sums.edma - t.edmaMargin + added.edma_percent) * roundedDown > static_cast<double> (limit.edma_percent);
    };
    return over (zero, overhead[0], coreLimits[0]) || over (one, overhead[1], coreLimits[1]);
}

void PlacementSearch::resetForAttempt (PlacementSolution& solution) const
{
    // As PlacementSolution::reset, keeping the inner lists' storage.
    const auto count = static_cast<std::size_t> (solution.moduleCount);
    const auto emptyAll = [count] (std::vector<std::vector<std::int32_t>>& lists)
    {
        // Surplus lists are cut before the clearing and absent ones added after it, so the lists
        // that stay keep their storage and count ends up exact.
        if (lists.size() > count)
            lists.resize (count);
        for (auto& list : lists)
            list.clear();
        lists.resize (count);
    };
    emptyAll (solution.consumers);
    emptyAll (solution.inputChannels);
    solution.outputChannels.assign (static_cast<std::size_t> (std::max (solution.outputCount, 0)), -1);
    solution.channelCounts = { 0, 0, 0, 0 };
    solution.coreUsage = { CoreUsage {}, CoreUsage {} };
}

//==============================================================================
void PlacementSearch::expandCandidates()
{
    // Validation scores every new solution on a record of its own and copies the routing of
    // those it keeps, so the new ones start without routing lists.
    if (candidates.size() <= 100)
    {
        // Up to 100 candidates are all taken, without a look at their scores. A larger set must
        // have been scored first, since the threshold reads the score.
        for (const auto& candidate : candidates)
            solutions.emplace_back (candidate, PlacementSolution::Unrouted {});
        return;
    }
    // The threshold lies three quarters of the way from the worst to the best score, rounded down.
    // A best of -1 and a worst of -10 give -3.25, so scores from -4 up are taken.
    const auto threshold = std::floor ((bestScore - worstScore) * 0.75f + worstScore);
    const auto taken = std::count_if (candidates.begin(), candidates.end(),
                                      [threshold] (const PlacementCandidate& candidate) { return candidate.score >= threshold; });
    solutions.reserve (solutions.size() + static_cast<std::size_t> (taken));
    for (const auto& candidate : candidates)
        if (candidate.score >= threshold)
            solutions.emplace_back (candidate, PlacementSolution::Unrouted {});
}

// Scores the new solutions with up to five choices of input core and output stage and keeps those
// that one choice accepts. Once a solution reaches target with its output stage in place, the
// remaining ones are dropped unexamined. Solutions already scored in an earlier round are kept as
// they are.
void PlacementSearch::validateSolutions (bool hasInput, bool allowOutputDrop, float target)
{
    // Nothing a validation does changes what the tables are made from.
    const auto& t = tables();
    bool found = false;
    std::vector<PlacementSolution> kept;

    for (auto& solution : solutions)
    {
        if (found)
            continue;

        if (! solution.scored)
        {
            // The attempts run on one reused record, so that the many placements that fail
            // cost no allocation; a placement that scores is copied out.
            if (! scratch.has_value())
                scratch.emplace (solution);
            auto& work = *scratch;
            // Assigns the candidate part alone, so the lists of the record keep their storage from
            // one solution to the next.
            static_cast<PlacementCandidate&> (work) = solution;
            std::int32_t lastInput = 0;
            // -1 means that no attempt has been made yet, so the first one is never taken for a
            // repeat.
            int lastDropped = -1;
            std::uint64_t diagnosticsBefore = 0;
            const auto attempt = [&] (std::int32_t inputCore, bool dropped)
            {
                // The second core set's routing ignores the output stage, so an attempt that
                // only differs from the last in that flag gives the same answer; it is not
                // repeated unless the last one had something to report.
                const bool same = lastDropped >= 0 && inputCore == lastInput && (coreSet == 1 || (dropped ? 1 : 0) == lastDropped)
                                  && diagnosticsBefore == diagnosticCount;
                lastInput = inputCore;
                lastDropped = dropped ? 1 : 0;
                if (same)
                {
                    // The score stays that of the last attempt; the two fields are still set,
                    // because the solution is exported with them.
                    work.inputCore = inputCore;
                    work.outputStageDropped = dropped ? 1 : 0;
                    return;
                }
                resetForAttempt (work);
                work.inputCore = inputCore;
                work.outputStageDropped = dropped ? 1 : 0;
                diagnosticsBefore = diagnosticCount;
                score (t, work, &work);
            };
            // One probe with the cheapest stages can save all the attempts. It is made only where
            // those stages are among the attempts.
            if (allowOutputDrop && probeFails (t, work))
                continue;
            // From the most wanted to the least: input on core 1, input on core 0, then both
            // without the output stage, and last without either stage. With allowOutputDrop false
            // the first two already run with the stage marked as dropped and the rest are left
            // out. Without an input several attempts coincide, and the repeat check skips them.
            attempt (hasInput ? 1 : -1, ! allowOutputDrop);
            if (work.score == -100.0f && hasInput)
                attempt (0, ! allowOutputDrop);
            if (work.score == -100.0f && allowOutputDrop)
                attempt (hasInput ? 1 : -1, true);
            if (work.score == -100.0f && allowOutputDrop)
                attempt (hasInput ? 0 : -1, true);
            if (work.score == -100.0f && allowOutputDrop)
                attempt (-1, true);
            if (work.score == -100.0f)
                continue;
            // Copies the record with its lists, which the next solution will overwrite in work.
            solution = work;
        }

        if (solution.score == -100.0f)
            continue;

        bestScore = std::max (bestScore, solution.score);
        worstScore = std::min (worstScore, solution.score);
        // A placement without its output stage does not end the search, however high its score, so
        // one that keeps the stage can still be found.
        if (solution.score >= target && ! solution.outputStageDropped)
            found = true;
        kept.push_back (std::move (solution));
    }
    solutions = std::move (kept);
}

void PlacementSearch::keepBestSolutions()
{
    if (solutions.empty())
        return;

    bool anyDropped = false, anyKept = false;
    for (const auto& solution : solutions)
        (solution.outputStageDropped ? anyDropped : anyKept) = true;

    // When both kinds are present, those that dropped the output stage go, even if they score
    // higher. The best score is then taken anew from the rest: with -1.2 dropped and -2.4 and -3.1
    // not, the solution at -2.4 stays.
    const bool mixed = anyDropped && anyKept;
    float best = bestScore;
    if (mixed)
    {
        best = -std::numeric_limits<float>::infinity();
        for (const auto& solution : solutions)
            if (! solution.outputStageDropped)
                best = std::max (best, solution.score);
        bestScore = best;
    }

    std::vector<PlacementSolution> kept;
    // Exact comparison works because the best score is a copy of one of these scores. If bestScore
    // still holds a higher starting value that no solution reached, none are kept.
    for (auto& solution : solutions)
        if ((! mixed || ! solution.outputStageDropped) && solution.score == best)
            kept.push_back (std::move (solution));
    solutions = std::move (kept);
}

// Writes the first remaining solution and returns its input core. -1 means either that there is no
// solution, with result untouched, or that the solution has no input stage.
std::int32_t PlacementSearch::exportBestSolution (CoreSetResult& result) const
{
    if (solutions.empty())
        return -1;
    const auto& solution = solutions.front();
    result.coreUsage.assign (solution.coreUsage.begin(), solution.coreUsage.end());
    for (const auto& module : modules)
    {
        const auto position = static_cast<std::size_t> (module.position);
        // Appended in search order, so sources come before the modules they feed. Entries already
        // in result.modules are not removed.
        result.modules.push_back ({ module.node, module.index, coreOf (solution, module),
                                    solution.consumers[position], solution.inputChannels[position] });
    }
    result.channelCounts.assign (solution.channelCounts.begin(), solution.channelCounts.end());
    result.outputChannels = solution.outputChannels;
    result.layoutCode = static_cast<std::uint32_t> (solution.sideMask & 0xffffffffu);
    return solution.inputCore;
}
} // namespace kipDSPCompiler
