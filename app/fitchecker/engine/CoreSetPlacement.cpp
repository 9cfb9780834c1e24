/*
 * Places the modules of both core sets on their cores by driving a PlacementSearch, either from a
 * stored layout code or through rounds of generated candidates. checkFit runs the quick cost
 * checks first, then places core set 1 before core set 0, because set 1 leaves its carry values in
 * the planner and set 0 takes them before its solutions are validated. A failed import falls back
 * to the search, and a failed search ends the check.
 */
#include "app/fitchecker/engine/PlacementSearch.h"

#include <algorithm>

namespace kipDSPCompiler
{
namespace
{
constexpr float normalTarget = -98.0f;
constexpr float loweredTarget = -99.0f;
constexpr float relaxedTarget = -1.0f;
// Slack on the target from round 3 on: with a target of -98, a best score of -100 is then enough.
constexpr float lateTolerance = 2.0f;
constexpr std::size_t conflictFilterSize = 1000;

// The search gets pointers to the graph's nodes, keyed by module index, so the graph must stay
// unchanged while the search is in use. The import starts with an initialWorst of 0, the round
// search with 100.
PlacementSearch makeSearch (CoreSetPlanner& planner, std::uint32_t coreSet, const KipDSPSpec& dspCheck,
                            const std::vector<ModuleRef>& modules, float initialWorst)
{
    PlacementSearch search (coreSet, dspCheck.relaxed != 0, planner.statistics, planner.coreLimits, -100.0f, initialWorst);
    std::map<std::uint64_t, const Node*> moduleMap;
    for (const auto& module : modules)
        moduleMap[module.index] = module.node;
    search.buildModuleOrder (moduleMap);
    search.outputs = dspCheck.graphs[coreSet].outputs;
    return search;
}

void takeCarry (PlacementSearch& search, const CoreSetPlanner& planner)
{
    search.carry0 = planner.carry0;
    search.carry1 = planner.carry1;
    search.carryChannels = planner.carryChannels;
}

void giveCarry (const PlacementSearch& search, CoreSetPlanner& planner)
{
    planner.carry0 = search.carry0;
    planner.carry1 = search.carry1;
    planner.carryChannels = search.carryChannels;
}

void reportImportFailure (std::uint32_t coreSet)
{
    emitDiagnostic (DiagnosticStream::output, "Failed to import solution for coreSet " + std::to_string (coreSet) + "!\n");
}

bool hasInputFor (std::uint32_t coreSet, const KipDSPSpec& dspCheck)
{
    return coreSet == 0 && dspCheck.noInputStage == 0;
}
} // namespace

// One pass of score, filter, expand and validate. A score of exactly -100 marks a candidate to
// drop; if none is left the step returns false without expanding or validating anything.
bool runSearchStep (PlacementSearch& search, bool hasInput, bool allowOutputDrop, float threshold)
{
    search.scoreCandidates();
    search.candidates.erase (std::remove_if (search.candidates.begin(), search.candidates.end(),
                                             [] (const PlacementCandidate& c) { return c.score == -100.0f; }),
                             search.candidates.end());
    if (search.candidates.empty())
        return false;
    search.expandCandidates();
    search.validateSolutions (hasInput, allowOutputDrop, threshold);
    return ! search.solutions.empty();
}

// The entries point into the graph's node vector, so adding or removing nodes afterwards would
// leave them dangling. The index is the node's position, the same number that preds use.
std::vector<ModuleRef> listModules (const KipDSPSpec& dspCheck, std::uint32_t coreSet)
{
    std::vector<ModuleRef> list;
    const auto& nodes = dspCheck.graphs[coreSet].nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        list.push_back ({ &nodes[i], static_cast<std::uint64_t> (i) });
    return list;
}

// Rebuilds one placement from a stored layout code instead of searching. Each failure returns
// before the export and before giveCarry, so checkFit can go on to searchPlacement with the
// planner's carry untouched.
bool importPlacement (CoreSetPlanner& planner, std::uint32_t coreSet, KipDSPSpec& dspCheck,
                      const std::vector<ModuleRef>& modules, std::int32_t layoutCode)
{
    auto search = makeSearch (planner, coreSet, dspCheck, modules, 0.0f);
    search.setSingleCandidate (static_cast<std::uint32_t> (layoutCode));
    if (modules.empty())
        search.addEmptyCandidate();
    search.expandCandidates();
    if (coreSet == 0)
        takeCarry (search, planner);
    search.validateSolutions (hasInputFor (coreSet, dspCheck), true, 0.0f);

    if (search.solutions.empty())
    {
        reportImportFailure (coreSet);
        return false;
    }
    // A layout that only validates with its output stage dropped is refused, unless a recompile
    // code is set or the preset is a factory one. The recompile flag records this case, which a
    // plain import failure does not set.
    if (dspCheck.recompileCode[coreSet] == 0 && search.solutions.front().outputStageDropped && ! dspCheck.factoryPreset)
    {
        search.solutions.clear();
        dspCheck.results[coreSet].recompile = 1;
        reportImportFailure (coreSet);
        return false;
    }
    search.exportBestSolution (dspCheck.results[coreSet]);
    if (coreSet == 1)
        giveCarry (search, planner);
    return true;
}

// Tries up to maxRounds rounds, 5 by default: rounds 0 to 3 use cut candidates, round 4 multi-run
// candidates. The target only decides when to stop early; once the rounds are used up, any
// solution still held counts as a fit.
bool searchPlacement (CoreSetPlanner& planner, std::uint32_t coreSet, KipDSPSpec& dspCheck,
                      const std::vector<ModuleRef>& modules)
{
    auto search = makeSearch (planner, coreSet, dspCheck, modules, 100.0f);
    search.buildConflictMasks();
    const bool hasInput = hasInputFor (coreSet, dspCheck);
    const bool withComplements = coreSet == 0;
    const bool otherSetHasModules = ! dspCheck.graphs[1].nodes.empty();

    for (std::int32_t round = 0; round <= planner.maxRounds - 1;)
    {
        float target;
        if (dspCheck.relaxed)
        {
            search.addForcedCandidate();
            target = relaxedTarget;
        }
        else
        {
            target = normalTarget;
            if (round == 1)
                target = loweredTarget;
            if (round <= 3)
                search.generateCutCandidates (static_cast<std::uint32_t> (round), withComplements);
            else
                search.generateMultiRunCandidates();
            // From round 2 the target is -99, except for core set 0 when core set 1 has modules:
            // that case goes back to -98 after the -99 of round 1.
            if (round >= 2 && ! (coreSet == 0 && otherSetHasModules))
                target = loweredTarget;
        }

        if (modules.empty())
            search.addEmptyCandidate();

        // Above 1000 candidates, only those that split every conflict mask over both sides stay.
        // With mask 0110, side mask 0010 gives 0010 and stays, while 0110 (all on one side) and
        // 0001 (none) are dropped.
        if (search.candidates.size() > conflictFilterSize && ! search.conflictMasks.empty())
        {
            const auto& masks = search.conflictMasks;
            search.candidates.erase (
                std::remove_if (search.candidates.begin(), search.candidates.end(),
                                [&masks] (const PlacementCandidate& candidate)
                                {
                                    for (const auto mask : masks)
                                    {
                                        const auto m = static_cast<std::uint32_t> (mask);
                                        const auto both = static_cast<std::uint32_t> (candidate.sideMask) & m;
                                        if (both == 0 || both == m)
                                            return true;
                                    }
                                    return false;
                                }),
                search.candidates.end());
        }

        // Copied again each round, so every round starts from what core set 1 left.
        if (coreSet == 0)
            takeCarry (search, planner);

        const bool found = runSearchStep (search, hasInput, true, round >= 2 ? target : 0.0f);
        search.keepBestSolutions();

        bool reached = search.bestScore >= target || (round >= 3 && search.bestScore + lateTolerance >= target);
        // Up to round 3, core set 0 keeps looking while each solution has its output stage
        // dropped, whatever the score. all_of is also true for an empty list, which likewise means
        // going on.
        if (coreSet == 0 && round <= 3
            && std::all_of (search.solutions.begin(), search.solutions.end(),
                            [] (const PlacementSolution& s) { return s.outputStageDropped != 0; }))
            reached = false;

        if (found && reached)
            break;
        ++round;
        // The round has already been advanced, so this tests the end of round 3: anything found
        // there, even below the target, keeps the multi-run round from starting.
        if (round == 4 && found)
            break;
    }

    if (search.solutions.empty())
        return false;
    search.exportBestSolution (dspCheck.results[coreSet]);
    if (coreSet == 1)
        giveCarry (search, planner);
    return true;
}

bool checkFit (CoreSetPlanner& planner, KipDSPSpec& dspCheck)
{
    // Both checks run before either result is tested, so a failure in set 0 does not keep the
    // usage of set 1 from being computed.
    const bool first = dspCheck.simpleFitCheck (0);
    const bool second = dspCheck.simpleFitCheck (1);
    if (! first || ! second)
        return false;

    const auto setOne = listModules (dspCheck, 1);
    if (! (dspCheck.dirty[1] == 0 && importPlacement (planner, 1, dspCheck, setOne, dspCheck.layoutCode[1]))
        && ! searchPlacement (planner, 1, dspCheck, setOne))
        return false;

    const auto setZero = listModules (dspCheck, 0);
    if (dspCheck.dirty[0] == 0 && importPlacement (planner, 0, dspCheck, setZero, dspCheck.layoutCode[0]))
        return true;
    return searchPlacement (planner, 0, dspCheck, setZero);
}
} // namespace kipDSPCompiler
