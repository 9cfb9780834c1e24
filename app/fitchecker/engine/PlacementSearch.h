#pragma once
// The placement of one core set's modules on the set's two cores: candidate side masks,
// their scoring and routing, and the solutions that survive validation.

#include "app/fitchecker/engine/KipDSPCompiler.h"

#include <optional>

namespace kipDSPCompiler
{
struct PlacementModule
{
    const Node* node = nullptr;
    std::uint64_t index = 0;
    std::uint64_t position = 0;
};

struct PlacementCandidate
{
    std::uint64_t moduleCount = 0;
    /** Bit p set: the module at position p runs on the set's second core. */
    std::uint64_t sideMask = 0;
    float score = 0.0f;
    std::int32_t outputCount = 0;
    std::uint8_t scored = 0;
};

struct PlacementSolution : PlacementCandidate
{
    explicit PlacementSolution (const PlacementCandidate& candidate);
    /** A solution still to be validated: its routing lists are made when it is scored. */
    struct Unrouted {};
    PlacementSolution (const PlacementCandidate& candidate, Unrouted);
    /** Empties the routing result. */
    void reset();

    std::vector<std::vector<std::int32_t>> consumers;
    std::vector<std::vector<std::int32_t>> inputChannels;
    std::vector<std::int32_t> outputChannels;
    std::array<std::int32_t, 4> channelCounts { 0, 0, 0, 0 };
    std::array<CoreUsage, 2> coreUsage;
    std::int32_t inputCore = -1;
    std::uint8_t outputStageDropped = 0;
};

struct RoutingBook;

class PlacementSearch
{
public:
    PlacementSearch (std::uint32_t coreSetToPlace, bool relaxedSpec, const StatisticsTable& statisticsTable,
                     const CoreLimits& limits, float initialBest, float initialWorst);

    void buildModuleOrder (const std::map<std::uint64_t, const Node*>& moduleMap);

    void setSingleCandidate (std::uint64_t mask);
    void addEmptyCandidate();
    void addForcedCandidate();
    void generateCutCandidates (std::uint32_t cutType, bool withComplements);
    void generateMultiRunCandidates();
    void buildConflictMasks();

    /** Quick mode: module sums and the link score, no routing. */
    void scoreCandidate (PlacementCandidate& record);
    /** Full mode: module sums, routing, limits, link score and balance. */
    void scoreCandidate (PlacementSolution& record);
    /** Quick mode over every candidate. */
    void scoreCandidates();

    bool computeRouting (std::array<CoreUsage, 2>& sideUsage, PlacementSolution& solution);
    void addConsumer (PlacementSolution& solution, std::int64_t sourceIndex, std::int32_t consumerChain,
                      std::int32_t consumer);

    void expandCandidates();
    void validateSolutions (bool hasInput, bool allowOutputDrop, float target);
    void keepBestSolutions();
    std::int32_t exportBestSolution (CoreSetResult& result) const;

    /** Side (0 or 1) of a position in a mask; positions 32 and above read as side 0. */
    static std::uint32_t sideOf (std::uint64_t mask, std::uint64_t position) noexcept
    {
        return position >= 32 ? 0u : static_cast<std::uint32_t> ((mask >> position) & 1u);
    }

    CoreUsage fallback;
    std::uint32_t coreSet = 0;
    std::int32_t moduleCount = 0;
    std::uint8_t relaxed = 0;
    std::vector<PlacementCandidate> candidates;
    std::vector<PlacementSolution> solutions;
    std::vector<std::int32_t> conflictMasks;
    std::vector<PlacementModule> modules;
    std::vector<std::int32_t> outputs;
    float bestScore = -100.0f;
    float worstScore = 100.0f;
    const StatisticsTable& statistics;
    const CoreLimits& coreLimits;
    CoreUsage carry0;
    CoreUsage carry1;
    std::array<std::int32_t, 2> carryChannels { 0, 0 };

private:
    struct Routing;

    /** What every scoring of this search reads, resolved once: per module (in search order)
        its statistics, the earlier modules of the same id, and where its sources and the set's
        outputs sit in the order. Rebuilt when the modules, outputs or statistics change. */
    struct Tables
    {
        static constexpr std::int32_t input = -1;
        static constexpr std::int32_t missing = -2;

        std::vector<PlacementModule> modules;
        std::vector<std::int32_t> outputs;
        std::size_t statisticsSize = 0;
        const PlacementSearch* owner = nullptr;
        std::uint64_t generation = 0;

        std::vector<const CoreUsage*> stats;
        std::vector<std::vector<std::uint32_t>> sameIdBefore;
        /** Per module, per predecessor: the source's order, input (pred below 0) or missing. */
        std::vector<std::vector<std::int32_t>> sources;
        std::vector<std::int32_t> outputSources;
        std::vector<std::int32_t> orderOfIndex;

        /** Everything the routing reads, in order: the core set, per module its position,
            index, chain, the id where the routing treats it apart, its side-chain flags and
            sources, then the outputs' sources. Routings of equal keys and masks are equal. */
        std::vector<std::int64_t> routingKey;
        bool recallable = false;

        /** Sums in one pass: every position below 32 and every cost non-negative and finite
            (integer totals below 2^32), so each running sum only grows and a side exceeds its
            limit at some module exactly when its total does. */
        bool directSums = false;
        /** Per module: its bit in a side mask and the bits of the earlier modules of its id. */
        std::vector<std::uint32_t> bits;
        std::vector<std::uint32_t> sameIdBits;
        /** Per module the costs the sums add: loads, then heaps, direct memory areas, program
            memory and singletons. */
        struct Term
        {
            float cpu = 0.0f, edma = 0.0f;
            std::array<std::uint32_t, 7> counts {};
            std::uint32_t bit = 0, sameIdBits = 0;
            bool reusesProgram = false;
        };
        std::vector<Term> terms;
        /** The side-1 processor load by the mask's bytes, tried before the other costs. */
        std::vector<std::vector<double>> cpuSums;

        /** The sums of the modules on side 1, looked up by the mask's bytes: the integer costs
            but the reused program memory exactly, processor and DMA loads in double precision.
            They tell most refused masks apart without a pass over the modules. */
        struct Sums
        {
            double cpu = 0.0, edma = 0.0;
            /** Heaps, direct memory areas and singletons; then program memory counted for
                every module but the reused copies, which is at most what a side needs, and
                program memory counted for every module, which is at least that. */
            std::array<std::uint64_t, 8> plain {};
        };
        std::vector<std::vector<Sums>> byteSums;
        /** The byte tables are made once a search has summed enough masks in one pass. */
        bool boundsBuilt = false;
        std::uint32_t directCount = 0;
        Sums total;
        std::uint32_t allBits = 0;
        /** Above the float rounding of any running sum of the loads. */
        double cpuMargin = 0.0, edmaMargin = 0.0;
        /** Every module on one side would still fit it but for the processor load. */
        bool onlyLoadTells = false;
        /** The load tables, limits, margin and total as each mask's bound reads them, in one
            record that a pass over many masks copies once. */
        struct LoadTables
        {
            std::array<const double*, 4> tables {};
            std::array<std::uint32_t, 4> masks {};
            std::size_t count = 0;
            double limitOne = 0.0, limitZero = 0.0;
            double margin = 0.0, total = 0.0;
            std::uint32_t allBits = 0;
            bool onlyLoadTells = false;
        };
        LoadTables load;

        /** The link score by edges, for masks of 32 positions: per module input, the bits of
            the module and its source (none for the unit's input or a missing source). */
        struct Link
        {
            std::uint32_t bit = 0, sourceBit = 0;
            std::int32_t source = 0;
            std::int32_t pred = 0;
        };
        std::vector<Link> links;
        /** The same links sorted by kind: between two modules, from the unit's input, from a
            missing source. */
        std::vector<std::pair<std::uint32_t, std::uint32_t>> moduleLinks;
        std::vector<Link> inputLinks;
        std::int32_t missingLinks = 0;
        std::vector<std::uint32_t> outputBits;
    };

    const Tables& tables();
    void buildBounds();
    std::int32_t orderOf (std::int64_t index);
    void addConsumerAt (PlacementSolution& solution, const PlacementModule& source, std::int32_t consumerChain,
                        std::int32_t consumer);
    /** With values not wanted (quick mode), sideUsage is left as it is when the mask fits. */
    bool sumModules (const Tables& t, const PlacementCandidate& record, std::array<CoreUsage, 2>& sideUsage, bool valuesWanted);
    bool sumModulesDirect (const Tables& t, std::uint64_t mask, std::array<CoreUsage, 2>& sideUsage, bool valuesWanted);
    enum class Bound
    {
        exceeds,
        fits,
        unsure
    };
    static Tables::Sums sideOneSums (const Tables& t, std::uint32_t mask);
    static Tables::Sums sideZeroSums (const Tables& t, const Tables::Sums& one);
    /** What the byte tables tell of a mask's sums against the limits. */
    Bound boundOf (const Tables& t, std::uint32_t mask) const;
    /** What the processor load alone tells: exceeds, or (when only the load tells) fits; unsure otherwise. */
    static Bound loadBound (const Tables::LoadTables& load, std::uint32_t mask) noexcept;
    /** The processor load of a mask's side 1 by the load tables, as sideOneSums gives it. */
    static double loadOfSideOne (const Tables::LoadTables& load, std::uint32_t mask) noexcept;
    void resetForAttempt (PlacementSolution& solution) const;
    bool probeFails (const Tables& t, PlacementSolution& work);
    /** For the first core set: true when a routing kept for the mask and the byte tables show
        that scoring the record would refuse it. */
    bool surelyRefused (const Tables& t, const PlacementSolution& work);

    void score (const Tables& t, PlacementCandidate& record, PlacementSolution* solution);
    float linkScore (const PlacementCandidate& record, std::int32_t inputCore) const;
    const CoreUsage& statsOf (std::uint32_t moduleId) const;
    const PlacementModule* findModule (std::int64_t index) const;
    std::int32_t coreOf (const PlacementCandidate& record, const PlacementModule& module) const;
    void addCandidate (std::uint64_t mask);

    bool route (const Tables& t, std::array<CoreUsage, 2>& sideUsage, PlacementSolution& solution, bool remember);
    /** Routes every module and output; false (with a diagnostic) when one cannot be routed. */
    bool traceRouting (const Tables& t, Routing& routing, PlacementSolution& solution);
    /** Adds the carry and the overheads to the sums; false when the routing's counts are over. */
    bool finishRouting (Routing& routing, std::array<CoreUsage, 2>& sideUsage, PlacementSolution& solution);
    void clearCarry();
    /** Routings traced for a mask are kept per thread for the searches of the same key, so that
        the placements of one grid with another module in a slot are not routed again. */
    const Routing* recallRouting (const Tables& t, const PlacementSolution& solution);
    void rememberRouting (const Tables& t, const PlacementSolution& solution, const Routing& routing);
    RoutingBook* findBook (const Tables& t, bool create);
    friend struct RoutingBook;

    void addFxLoopSendOverhead (Routing& routing, std::int32_t core);
    void addFxLoopReturnOverhead (Routing& routing, std::int32_t core, bool twoChannels);
    void addLooperOverhead (Routing& routing, std::int32_t core);

    Tables resolved;

    /** The module sums of the last mask scored, before each module in search order. */
    struct PrefixSums
    {
        std::uint64_t generation = 0;
        std::vector<std::array<CoreUsage, 2>> states;
        std::vector<std::uint8_t> sides;
        std::size_t valid = 0;
        std::int64_t failedAt = -1;
    };
    PrefixSums prefix;
    /** The last mask summed in one pass: the attempts of a placement sum the same mask. */
    struct LastSums
    {
        std::uint64_t generation = 0;
        std::uint64_t mask = 0;
        bool fits = false;
        std::array<CoreUsage, 2> usage;
    };
    LastSums lastSums;
    std::uint64_t diagnosticCount = 0;
    bool quietDiagnostics = false;
    bool lastScoreRefused = false;
    std::vector<std::int32_t> routingUses;
    std::optional<PlacementSolution> scratch;
    std::uint64_t bookGeneration = 0;
    std::size_t bookSlot = 0;
    std::uint64_t bookSerial = 0;
};

/** One round's quick scoring, expansion and validation; true when solutions exist afterwards. */
bool runSearchStep (PlacementSearch& search, bool hasInput, bool allowOutputDrop, float threshold);
} // namespace kipDSPCompiler
