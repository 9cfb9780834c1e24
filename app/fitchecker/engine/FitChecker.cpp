/*
 * Answers, for one grid position, which candidate models fit. prepare turns the candidates into
 * pending ids, with cabinets folded into one representative per group; run then screens them with
 * partial checks and settles the rest with full ones. reportResult is the single way out: it emits
 * the answer and removes the id from pending, which is what brings the loops to an end.
 */
#include "app/fitchecker/engine/FitChecker.h"

#include <algorithm>

namespace kipDSPCompiler
{
FitChecker::FitChecker (const SizeRelationTable& sizeRelations) : relations (sizeRelations) {}

FitChecker::~FitChecker() = default;

namespace
{
/** The module that stands for a cabinet candidate; 0 for any other subcategory. */
std::uint32_t representativeOf (std::int32_t subcategory, std::int32_t pluginId) noexcept
{
    const auto pick = [pluginId] (std::uint32_t none, std::uint32_t thirteen, std::uint32_t other)
    { return pluginId == 13 ? thirteen : pluginId == -1 ? none : other; };
    // These are the ids buildModuleGraphs puts in place of such slots, so one check can answer for
    // the whole group. Subcategory 32 with plugin 13 gives 32089.
    if (subcategory == 32 || subcategory == 33)
        return pick (32000, 32089, 32100);
    if (subcategory == 21 || subcategory == 12)
        return pick (12000, 12115, 12100);
    return 0;
}
} // namespace

// Must come before run, and drops whatever an earlier sweep left. Three candidates of subcategory
// 12 with plugin 5 become the single pending id 12100, with all three kept in its group.
void FitChecker::prepare (std::int32_t chainToCheck, std::int32_t slotToCheck, const std::set<std::uint32_t>& candidates)
{
    chain = chainToCheck;
    slot = slotToCheck;
    representatives.clear();
    pending.clear();

    for (const auto candidate : candidates)
    {
        const auto info = findModel (candidate);
        const auto representative = representativeOf (info.subcategoryId, info.pluginId);
        if (representative == 0)
        {
            pending.insert (candidate);
            continue;
        }
        // A cabinet is answered through its group's representative, the representative's own
        // model included, so that every candidate gets an answer of its own.
        representatives[representative].insert (candidate);
        pending.insert (representative);
    }
}

// A fit carries over to smaller models and a failure to larger ones. The result is a separate set,
// so callers may erase from pending while they walk it.
std::set<std::uint32_t> FitChecker::relatedPending (std::uint32_t modelId, bool fits) const
{
    std::set<std::uint32_t> related;
    const auto found = relations.find (modelId);
    if (found == relations.end())
        return related;
    for (const auto id : fits ? found->second.smallerModels : found->second.largerModels)
        if (pending.count (id) != 0)
            related.insert (id);
    return related;
}

std::uint32_t FitChecker::pickNextCandidate() const
{
    if (pending.empty())
        return 0;
    auto choice = *pending.begin();
    float best = 0.0f;
    for (const auto p : pending)
    {
        const auto larger = static_cast<float> (relatedPending (p, false).size());
        const auto smaller = static_cast<float> (relatedPending (p, true).size());
        // Favours a model whose answer helps either way: 2 larger and 2 smaller score 4 + 2 = 6,
        // while 4 larger and none smaller score only 2. Ties go to the lowest id, and without
        // relations the first pending id is taken.
        const auto score = larger * smaller + (larger + smaller) * 0.5f;
        if (score > best)
            choice = p;
        best = std::max (best, score);
    }
    return choice;
}

void FitChecker::reportResult (std::uint32_t modelId, bool fits)
{
    const auto group = representatives.find (modelId);
    if (group != representatives.end())
        for (const auto member : group->second)
            emitInfo (member, fits, chain, slot);
    else
        emitInfo (modelId, fits, chain, slot);
    pending.erase (modelId);
}

std::set<std::uint32_t> FitChecker::modelsInChainPair (std::int32_t baseChain)
{
    std::set<std::uint32_t> present;
    for (std::int32_t k = 0; k < 8; ++k)
    {
        present.insert (static_cast<std::uint32_t> (getSlotModelId (baseChain, k)));
        present.insert (static_cast<std::uint32_t> (getSlotModelId (baseChain + 1, k)));
    }
    return present;
}

// A stop request ends the sweep between checks; ids not yet answered stay in pending and nothing
// is emitted for them.
void FitChecker::run()
{
    bool anySidechain = false;
    for (auto it = pending.begin(); it != pending.end();)
    {
        const auto candidate = *it;
        // Advanced before the check because reportResult erases the candidate, which invalidates
        // an iterator to it.
        ++it;
        if (shouldStop())
            break;
        anySidechain = anySidechain || findModel (candidate).hasSidechain;
        if (! setSlotModel (candidate, chain, slot, false))
            reportResult (candidate, false);
    }

    if (pending.empty() || shouldStop())
        return;

    // Chains 0 and 1 give base 0, chains 2 and 3 give base 2.
    const auto present = modelsInChainPair (chain & 2);

    // Here each candidate gets its own full check and no answer is passed on through the size
    // relations.
    if (chain >= 2 && anySidechain)
    {
        while (! pending.empty())
        {
            if (shouldStop())
                return;
            const auto m = pickNextCandidate();
            reportResult (m, setSlotModel (m, chain, slot, true));
        }
        return;
    }

    while (! pending.empty())
    {
        if (shouldStop())
            return;
        const auto m = pickNextCandidate();
        const auto fits = setSlotModel (m, chain, slot, true);
        reportResult (m, fits);
        // A model already present in the chain pair neither passes its answer on nor receives one
        // from a relative; it is settled by its own full check.
        if (present.count (m) != 0)
            continue;
        for (const auto f : relatedPending (m, fits))
            if (present.count (f) == 0)
                reportResult (f, fits);
    }
}
} // namespace kipDSPCompiler
