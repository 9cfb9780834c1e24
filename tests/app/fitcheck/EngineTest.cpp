// The engine on its own: module graphs from grid fixtures, the simple check's verdicts, the
// candidate generators, and the routing and score of single placements.
#include "FitCheckTestSupport.h"

#include "app/fitchecker/engine/PlacementSearch.h"

using namespace kipDSPCompiler;
using namespace malvor::test::fitcheck;

namespace
{
// In preds, 0 and up is an index into the node list, while -1 to -4 name the inputs of chains 0 to
// 3: chain c's input is -(c + 1).
struct ExpectedNode
{
    std::uint32_t moduleId;
    std::vector<std::int32_t> preds;
};

// The outputs use the same numbering as preds. An empty chain passes its input on, so the empty
// pair expects -1 and -2; a chain that ends in the mixer has no entry of its own.
struct GraphCase
{
    const char* name;
    std::function<void (PresetData&)> fill;
    std::vector<ExpectedNode> nodes;
    std::vector<std::int32_t> outputs;
    std::int32_t looperCount = 0;
};

void expectGraph (const ModuleGraph& graph, const GraphCase& expected)
{
    // A size mismatch must end the helper here, since the loop indexes both lists with the same i.
    // ASSERT_EQ returns from this function only; the caller goes on with its other checks.
    ASSERT_EQ (graph.nodes.size(), expected.nodes.size());
    for (size_t i = 0; i < graph.nodes.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (graph.nodes[i].moduleId, expected.nodes[i].moduleId);
        EXPECT_EQ (graph.nodes[i].preds, expected.nodes[i].preds);
    }
    EXPECT_EQ (graph.outputs, expected.outputs);
    EXPECT_EQ (graph.looperCount, expected.looperCount);
}
} // namespace

TEST (ModuleGraphs, GridFixturesGiveTheirNodesPredsAndOutputs)
{
    const GraphCase cases[] = {
        { "empty pair", [] (PresetData&) {}, {}, { -1, -2 } },
        { "first cabinet and later cabinet",
          [] (PresetData& p)
          {
              // The cabinet count runs across both chains of the pair: 12001 in chain 0 comes
              // first and becomes 12000, so 12002 in chain 1 is a later one and becomes 12014.
              place (p, 0, 0, 12001, 12);
              place (p, 1, 0, 12002, 12);
          },
          { { 12000, { -1 } }, { 12014, { -2 } } },
          { 0, 1 } },
        { "a stored 12116 does not count as the first cabinet",
          [] (PresetData& p)
          {
              // 12116 keeps its id, and 21005 behind it still becomes 12115, so the stored one has
              // not used up the first cabinet's place.
              place (p, 0, 0, 12116, 21, 13);
              place (p, 0, 1, 21005, 21, 13);
          },
          { { 12116, { -1 } }, { 12115, { 0 } } },
          { 1, -2 } },
        { "second cabinet group by plug-in id", [] (PresetData& p) { place (p, 0, 3, 33001, 33, 7); },
          { { 32100, { -1 } } }, { 0, -2 } },
        { "split at 2, mix at 5",
          [] (PresetData& p)
          {
              // Chain 0 runs 101, splitter, 10003, mixer, 106; chain 1 adds a second 10003 on the
              // splitter and 113 from column 3. Mixer node 3 takes nodes 2 and 6, so a pred can
              // point forward: chain 1's nodes come after chain 0's. Both paths end in node 4, the
              // only output.
              p.chains[0].splitColumn = 2;
              p.chains[0].mixColumn = 5;
              p.chains[0].splitterModelId = 10004;
              p.chains[0].mixerModelId = 11000;
              place (p, 0, 1, 101);
              place (p, 0, 6, 106);
              place (p, 1, 3, 113);
          },
          { { 101, { -1 } }, { 10004, { 0 } }, { 10003, { 1 } }, { 11000, { 2, 6 } }, { 106, { 3 } }, { 10003, { 1 } },
            { 113, { 5 } } },
          { 4 } },
        { "mix before split",
          [] (PresetData& p)
          {
              // With the mix first, chain 1's own input -2 goes through a 10003 and 110 into the
              // mixer. Past the split, 116 takes splitter node 2 directly, while chain 0 gets a
              // 10003 there. Each chain keeps its own output, nodes 4 and 7.
              p.chains[0].splitColumn = 4;
              p.chains[0].mixColumn = 1;
              p.chains[0].splitterModelId = 10004;
              p.chains[0].mixerModelId = 11000;
              place (p, 0, 0, 100);
              place (p, 0, 5, 105);
              place (p, 1, 0, 110);
              place (p, 1, 6, 116);
          },
          { { 100, { -1 } }, { 11000, { 0, 6 } }, { 10004, { 1 } }, { 10003, { 2 } }, { 105, { 3 } }, { 10003, { -2 } },
            { 110, { 5 } }, { 116, { 2 } } },
          { 4, 7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto preset = grid();
        c.fill (preset);
        const auto graphs = buildModuleGraphs (preset);
        ASSERT_EQ (graphs.size(), 2u);
        expectGraph (graphs[0], c);
        EXPECT_TRUE (graphs[1].nodes.empty());
        EXPECT_EQ (graphs[1].outputs, (std::vector<std::int32_t> { -3, -4 }));
    }
}

TEST (ModuleGraphs, AvailabilityDecidesExceptForLoopersAndFxLoops)
{
    // Only 6001 is available. 6002 is dropped, and so is 33001, because the question is asked of
    // the id it turns into; 27000 and 13002 stay although the callback refuses them.
    PresetData preset ([] (std::uint32_t id) { return id == 6001; });
    place (preset, 2, 0, 6001);
    place (preset, 2, 1, 6002);
    place (preset, 2, 2, 33001, 33, 7); // 32100 is not available
    place (preset, 3, 0, 27000, 27);
    place (preset, 3, 1, 13002, 13);
    const auto graphs = buildModuleGraphs (preset);
    ASSERT_EQ (graphs[1].nodes.size(), 3u);
    EXPECT_EQ (graphs[1].nodes[0].moduleId, 6001u);
    EXPECT_EQ (graphs[1].nodes[1].moduleId, 27000u);
    EXPECT_EQ (graphs[1].nodes[2].moduleId, 13002u);
    EXPECT_EQ (graphs[1].nodes[2].preds, (std::vector<std::int32_t> { 1 }));
    EXPECT_EQ (graphs[1].looperCount, 1);
    EXPECT_EQ (graphs[1].outputs, (std::vector<std::int32_t> { 0, 2 }));
}

TEST (PresetView, DefaultsAndOutOfRangeCells)
{
    PresetData preset;
    EXPECT_EQ (preset.getSlot (3, 7), (KipCoreSetSpecHelper::SlotInfo { 0, 1000, -1 }));
    EXPECT_EQ (preset.getChainRouting (3), (KipCoreSetSpecHelper::ChainRouting { -1, -1, 0, 0 }));
    EXPECT_FALSE (preset.isModelAvailable (1001));
    // Each pair is one past the end in one direction: chain 4 of four, then column 8 of eight. The
    // message is compared as well as the type, which EXPECT_THROW alone could not do.
    for (auto [chain, column] : { std::pair { 4u, 0u }, std::pair { 0u, 8u } })
    {
        try
        {
            preset.getSlot (chain, column);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ (e.what(), "array::at");
        }
    }
    EXPECT_THROW (preset.getChainRouting (4), std::out_of_range);
}

//==============================================================================
namespace
{
// Joins the ids into one serial chain: node i takes node i - 1, and the first takes -1, chain 0's
// input. Without ids the output is -1 too, an empty chain. The looper count is not derived from
// the ids, so a case whose looper must count has to pass it as well.
ModuleGraph chainOf (std::vector<std::uint32_t> ids, std::int32_t looperCount = 0)
{
    ModuleGraph graph;
    for (size_t i = 0; i < ids.size(); ++i)
        graph.nodes.push_back ({ { static_cast<std::int32_t> (i) - 1 }, ids[i], 0, static_cast<std::uint8_t> (i) });
    graph.outputs = { static_cast<std::int32_t> (ids.size()) - 1 };
    graph.looperCount = looperCount;
    return graph;
}

StatisticsTable tableOf (std::initializer_list<std::pair<const std::uint32_t, Values>> modules)
{
    StatisticsTable table;
    for (const auto& [id, values] : modules)
        table[id] = usage (values);
    return table;
}
} // namespace

TEST (SimpleFitCheck, VerdictsOfCostFixtures)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> setZero, setOne;
        StatisticsTable table;
        bool relaxed;
        bool expectZero, expectOne;
        std::int32_t loopersZero = 0, loopersOne = 0;
    };
    // Loopers are counted over both sets, so one in each fails both; CPU is summed per set. A sum
    // of exactly 190 passes, 95 + 95.5 does not. The looper brings 1.7 without being in the table:
    // 189 + 1.7 is over the limit, 188 + 1.7 = 189.7 is within it.
    const Case cases[] = {
        { "two loopers, one in each set", { 27000 }, { 27000 }, {}, false, false, false, 1, 1 },
        { "relaxed dspCheck far over every limit", { 1, 1, 1 }, {}, tableOf ({ { 1, cost (500.0f, 900000) } }), true, true, true },
        { "third sidechain module", { 1, 2, 3 }, {},
          tableOf ({ { 1, cost (1.0f, 0, true, true) }, { 2, cost (1.0f, 0, true, true) }, { 3, cost (1.0f, 0, true, true) } }),
          false, false, true },
        { "shared program code counts once", { 1, 1 }, {}, tableOf ({ { 1, cost (1.0f, 200000, true) } }), false, true, true },
        { "unshared program code counts twice", { 1, 1 }, {}, tableOf ({ { 1, cost (1.0f, 200000, false) } }), false, false, true },
        { "exactly 190 per cent", { 1, 2 }, {}, tableOf ({ { 1, cost (95.0f) }, { 2, cost (95.0f) } }), false, true, true },
        { "over 190 per cent", { 1, 2 }, {}, tableOf ({ { 1, cost (95.0f) }, { 2, cost (95.5f) } }), false, false, true },
        { "two singletons", { 1, 2 }, {}, tableOf ({ { 1, cost (1.0f, 0, true, false, 1) }, { 2, cost (1.0f, 0, true, false, 1) } }),
          false, false, true },
        // The looper's fixed cost counts in the core set that holds it.
        { "looper over the limit of the set that holds it", {}, { 1, 27000 }, tableOf ({ { 1, cost (189.0f) } }), false, true,
          false, 0, 1 },
        { "looper within the limit of core set 0", { 1, 27000 }, {}, tableOf ({ { 1, cost (188.0f) } }), false, true, true, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KipDSPSpec dspCheck ({ chainOf (c.setZero, c.loopersZero), chainOf (c.setOne, c.loopersOne) }, c.table);
        dspCheck.relaxed = c.relaxed ? 1 : 0;
        EXPECT_EQ (dspCheck.simpleFitCheck (0), c.expectZero);
        EXPECT_EQ (dspCheck.simpleFitCheck (1), c.expectOne);
    }
}

TEST (SimpleFitCheck, UsageRecordsAndMissingStatisticsLines)
{
    DiagnosticLines lines;
    const auto table = tableOf ({ { 1, cost (10.0f, 200000, true) } });
    // 12345 has no statistics: it is reported and adds nothing to the sums, but does not fail the
    // set. 10003 and 27000 are not in the table either, yet give no line.
    KipDSPSpec dspCheck ({ chainOf ({ 1, 12345, 1, 10003 }), chainOf ({ 27000 }, 1) }, table);
    EXPECT_TRUE (dspCheck.simpleFitCheck (0));
    EXPECT_TRUE (dspCheck.simpleFitCheck (1));
    // The usage records are filled by the checks just run. Id 1 stands twice, so its 10 per cent
    // counts twice, while its shared 200000 bytes count once.
    EXPECT_FLOAT_EQ (dspCheck.usage[0].cpu_percent, 20.0f);
    EXPECT_EQ (dspCheck.usage[0].pmco_bytes, 200000u);
    EXPECT_FLOAT_EQ (dspCheck.usage[1].cpu_percent, 1.7f);
    EXPECT_EQ (lines.error(), (std::vector<std::string> { "[KipDSPSpec::simpleFitCheck] - Missing stats for module id 12345" }));
    EXPECT_TRUE (lines.output().empty());
}

//==============================================================================
namespace
{
// Holds the nodes, statistics and limits that one search works on, with the module order already
// built. That order keeps pointers into nodes, so nodes must not grow or be replaced once the
// constructor has run.
struct SearchFixture
{
    explicit SearchFixture (std::vector<Node> nodesToUse, std::uint32_t coreSet = 0, StatisticsTable table = {},
                            bool relaxed = false)
        : nodes (std::move (nodesToUse)), statistics (std::move (table))
    {
        for (auto& limit : limits)
            limit = kCoreLimit;
        search = std::make_unique<PlacementSearch> (coreSet, relaxed, statistics, limits, -100.0f, 100.0f);
        std::map<std::uint64_t, const Node*> map;
        for (size_t i = 0; i < nodes.size(); ++i)
            map[i] = &nodes[i];
        search->buildModuleOrder (map);
    }

    std::vector<std::uint64_t> masks() const
    {
        std::vector<std::uint64_t> result;
        for (const auto& candidate : search->candidates)
            result.push_back (candidate.sideMask);
        return result;
    }

    // The output count is read from the search here, so a test must set outputs before it calls
    // this. With serial nodes, bit p of the mask puts module p on core 1. By default no input core
    // is chosen (-1) and the output stage is left out.
    PlacementSolution solution (std::uint64_t mask, std::int32_t inputCore = -1, bool dropped = true)
    {
        PlacementCandidate candidate;
        candidate.moduleCount = nodes.size();
        candidate.sideMask = mask;
        candidate.outputCount = static_cast<std::int32_t> (search->outputs.size());
        PlacementSolution result (candidate);
        result.inputCore = inputCore;
        result.outputStageDropped = dropped ? 1 : 0;
        return result;
    }

    std::vector<Node> nodes;
    StatisticsTable statistics;
    CoreLimits limits;
    std::unique_ptr<PlacementSearch> search;
};

// Node 0 takes the given input and each later node the one before it, so every change of core
// between neighbours makes one link.
std::vector<Node> serialNodes (size_t count, std::uint32_t moduleId = 1, std::int32_t input = -1)
{
    std::vector<Node> nodes;
    for (size_t i = 0; i < count; ++i)
        nodes.push_back ({ { i == 0 ? input : static_cast<std::int32_t> (i) - 1 }, moduleId, 0, static_cast<std::uint8_t> (i) });
    return nodes;
}
} // namespace

TEST (PlacementSearch, CandidateGeneratorsGiveTheirMasksInOrder)
{
    struct Case
    {
        size_t modules;
        std::uint32_t type;
        bool complements;
        std::vector<std::uint64_t> masks;
    };
    // The type is the number of places where neighbours change core. Four modules have three such
    // places: type 1 gives three masks, each followed by its complement when asked, type 2 the
    // three ways to pick two places, and type 4 nothing. Type 0 puts everything on core 1 and adds
    // no all-zero complement; in relaxed mode, below, it gives mask 0 instead.
    const Case cases[] = {
        { 4, 1, true, { 0b0001, 0b1110, 0b0011, 0b1100, 0b0111, 0b1000 } },
        { 4, 2, false, { 0b0010, 0b0110, 0b0100 } },
        { 5, 3, false, { 0b00101, 0b01101, 0b01001, 0b01011 } },
        { 3, 0, true, { 0b111 } },
        { 1, 1, true, {} },
        { 1, 0, false, { 0b1 } },
        { 4, 4, false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.modules << " modules, type " << c.type);
        SearchFixture fixture (serialNodes (c.modules));
        fixture.search->generateCutCandidates (c.type, c.complements);
        EXPECT_EQ (fixture.masks(), c.masks);
    }

    SearchFixture relaxed (serialNodes (3), 0, {}, true);
    relaxed.search->generateCutCandidates (0, false);
    EXPECT_EQ (relaxed.masks(), (std::vector<std::uint64_t> { 0 }));

    SearchFixture forced (serialNodes (6));
    forced.search->addForcedCandidate();
    EXPECT_EQ (forced.masks(), (std::vector<std::uint64_t> { 0b110000 }));

    SearchFixture multi (serialNodes (6));
    multi.search->generateMultiRunCandidates();
    // The known mask is looked for first because the loop would pass on an empty list. 0b010101
    // changes core at all five steps; the loop demands at least four, more than any cut case above
    // reaches.
    const auto masks = multi.masks();
    EXPECT_NE (std::find (masks.begin(), masks.end(), 0b010101u), masks.end());
    for (const auto mask : masks)
    {
        int changes = 0;
        for (int p = 1; p < 6; ++p)
            changes += ((mask >> p) & 1) != ((mask >> (p - 1)) & 1);
        EXPECT_GE (changes, 4) << mask;
    }
}

TEST (PlacementSearch, ModuleOrderPutsSourcesFirstAndEndsOnCycles)
{
    // Node 0 takes node 1, so node 1 must come first though it is listed second. The index still
    // gives the place in the list, not in the order.
    SearchFixture reversed ({ { { 1 }, 10, 0, 1 }, { { -1 }, 11, 0, 0 } });
    ASSERT_EQ (reversed.search->modules.size(), 2u);
    EXPECT_EQ (reversed.search->modules[0].index, 1u);
    EXPECT_EQ (reversed.search->modules[0].position, 1u);
    EXPECT_EQ (reversed.search->modules[1].index, 0u);

    // Each node waits for the other, so no order satisfies both. The build must still end, with
    // both modules kept.
    SearchFixture cycle ({ { { 1 }, 10, 0, 0 }, { { 0 }, 11, 0, 1 } });
    EXPECT_EQ (cycle.search->modules.size(), 2u);
}

TEST (PlacementSearch, LinkScoresOfSmallPlacements)
{
    // Core set 1: chain 2's input, then a module taking the first.
    SearchFixture pair ({ { { -3 }, 1, 2, 0 }, { { 0 }, 2, 2, 1 } }, 1);
    pair.search->outputs = { 1, -4 };
    // Mask 0b10 puts the second module on the other core, and that link lowers the score from -2
    // to -3. The full score may lie at most 0.9 higher: the split placement then reaches -2.1 at
    // best, still below the -2.01 that bounds the unsplit one, so the finer terms cannot outweigh
    // a link.
    for (auto [mask, expected] : { std::pair { 0b00u, -2.0f }, std::pair { 0b10u, -3.0f } })
    {
        PlacementCandidate candidate;
        candidate.moduleCount = 2;
        candidate.sideMask = mask;
        pair.search->scoreCandidate (candidate);
        EXPECT_EQ (candidate.score, expected) << mask;
        auto full = pair.solution (mask);
        pair.search->scoreCandidate (full);
        EXPECT_GT (full.score, expected - 0.01f);
        EXPECT_LE (full.score, expected + 0.9f);
    }

    SearchFixture emptyOne ({}, 1);
    emptyOne.search->outputs = { -3, -4 };
    PlacementCandidate none;
    emptyOne.search->scoreCandidate (none);
    EXPECT_EQ (none.score, -1.0f);
    auto emptyFull = emptyOne.solution (0);
    emptyOne.search->scoreCandidate (emptyFull);
    EXPECT_EQ (emptyFull.score, -1.0f);

    // An empty core set 0: each output counts -1 unless the input core is 1.
    SearchFixture emptyZero ({}, 0);
    emptyZero.search->outputs = { -1, -2 };
    auto viaCoreOne = emptyZero.solution (0, 1, false);
    emptyZero.search->scoreCandidate (viaCoreOne);
    EXPECT_FLOAT_EQ (viaCoreOne.score, 0.0f + 0.0f);
    auto viaCoreZero = emptyZero.solution (0, 0, false);
    emptyZero.search->scoreCandidate (viaCoreZero);
    EXPECT_LT (viaCoreZero.score, -1.0f);
}

TEST (PlacementSearch, RoutingChargesLinksAndChannels)
{
    SearchFixture fixture ({ { { -1 }, 1, 0, 0 }, { { 0 }, 2, 0, 1 } }, 0);
    fixture.search->outputs = { 1, -2 };
    // Module 0 goes to core 0 and module 1 to core 1, so the signal crosses once. The fixture has
    // no statistics, so the modules add nothing and the usage below holds routing charges alone.
    auto solution = fixture.solution (0b10, -1, true);
    std::array<CoreUsage, 2> sides;
    ASSERT_TRUE (fixture.search->computeRouting (sides, solution));
    EXPECT_EQ (solution.inputChannels[0], (std::vector<std::int32_t> { 0 }));
    EXPECT_EQ (solution.inputChannels[1], (std::vector<std::int32_t> { 0 }));
    EXPECT_EQ (solution.channelCounts, (std::array<std::int32_t, 4> { 1, 1, 0, 0 }));
    EXPECT_EQ (solution.outputChannels, (std::vector<std::int32_t> { 0, -1 }));
    EXPECT_EQ (solution.consumers[0], (std::vector<std::int32_t> { 1 }));
    // Core 0: the chain input's receive and the link send; core 1: the receive, the output's
    // mix and hub, and the second chain's transfer.
    EXPECT_FLOAT_EQ (solution.coreUsage[0].cpu_percent, kLinkReceiveCost.cpu_percent + kLinkSendCost.cpu_percent);
    EXPECT_FLOAT_EQ (solution.coreUsage[1].cpu_percent, kLinkReceiveCost.cpu_percent + kMixCost.cpu_percent
                                                            + kHubLocalCost.cpu_percent + kCoreSetTransferCost.cpu_percent);
}

TEST (PlacementSearch, LinkTransferAndItemLimits)
{
    struct Case
    {
        const char* name;
        std::uint32_t coreSet;
        std::vector<Node> nodes;
        std::uint64_t mask;
        bool routes;
    };
    // Sets every odd bit below count, so neighbours always sit on different cores: 7 gives
    // 0b0101010 and six links, 8 gives seven. The shift needs a count below 32.
    const auto alternating = [] (size_t count) { return static_cast<std::uint64_t> (0xAAAAAAAAu & ((1u << count) - 1)); };
    std::vector<Node> returns;
    for (std::uint8_t i = 0; i < 5; ++i)
        returns.push_back ({ { -3 }, 13002, 2, i });
    auto fourReturns = returns;
    fourReturns.pop_back();

    // The cases come in pairs on either side of a limit, so a limit moved by one breaks one of the
    // two. Core set 0 takes twelve links where core set 1 takes only six.
    const Case cases[] = {
        { "core set 1, six links", 1, serialNodes (7, 1, -3), alternating (7), true },
        { "core set 1, seven links", 1, serialNodes (8, 1, -3), alternating (8), false },
        { "core set 0, twelve links", 0, serialNodes (13), alternating (13), true },
        { "core set 0, thirteen links", 0, serialNodes (14), alternating (14), false },
        { "four mono returns", 1, fourReturns, 0, true },
        { "five mono returns", 1, returns, 0, false },
        // Each module is an item, and so is the chain input's receive.
        { "thirty items on one core", 1, serialNodes (29, 1, -3), 0, true },
        { "thirty-one items on one core", 1, serialNodes (30, 1, -3), 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SearchFixture fixture (c.nodes, c.coreSet);
        fixture.search->outputs = c.coreSet == 0 ? std::vector<std::int32_t> { -1, -2 } : std::vector<std::int32_t> { -3, -4 };
        auto solution = fixture.solution (c.mask);
        std::array<CoreUsage, 2> sides;
        EXPECT_EQ (fixture.search->computeRouting (sides, solution), c.routes);
    }
}

TEST (PlacementSearch, UnroutedSourcesAndOutputsFailWithALine)
{
    DiagnosticLines lines;
    // A pred that names a module later in the list (ordering cut short): no channel yet.
    SearchFixture later ({ { { -1 }, 20, 0, 0 } }, 0);
    std::vector<Node> nodes { { { 1 }, 21, 0, 0 }, { { -1 }, 22, 0, 1 } };
    // The order is written by hand because buildModuleOrder would put node 1 first; this way node
    // 0 asks for a channel that node 1 does not have yet. The fixture was built with one node, so
    // the module count is raised in the search and in the solution, and reset() follows once it is
    // right. The reported id is the source's, 22.
    later.search->modules = { { &nodes[0], 0, 0 }, { &nodes[1], 1, 1 } };
    later.search->moduleCount = 2;
    later.search->outputs = { 0, -2 };
    auto solution = later.solution (0);
    solution.moduleCount = 2;
    solution.reset();
    std::array<CoreUsage, 2> sides;
    EXPECT_FALSE (later.search->computeRouting (sides, solution));

    // Two outputs taken from one module on core 1 that has a single channel.
    SearchFixture twice ({ { { -1 }, 23, 0, 0 } }, 0);
    // The first entry uses up the module's one channel and the second finds none left, so the same
    // output listed twice makes routing fail instead of sharing the channel.
    twice.search->outputs = { 0, 0 };
    auto onCoreOne = twice.solution (0b1);
    EXPECT_FALSE (twice.search->computeRouting (sides, onCoreOne));

    EXPECT_EQ (lines.error(), (std::vector<std::string> {
                                  "[PlacementSearch::computeRouting] - Channel of module id 22 not routed\n",
                                  "[PlacementSearch::computeRouting] - Output channel of module id 23 not routed\n" }));
}

TEST (PlacementSearch, ValidationKeepsTheBestAndExportsTheFirst)
{
    // Both modules on one core break its CPU limit; the split placement is offered twice.
    SearchFixture fixture (serialNodes (2), 0, tableOf ({ { 1, cost (50.0f) } }));
    fixture.search->outputs = { 1, -2 };
    for (const std::uint64_t mask : { 0b00u, 0b10u, 0b10u })
    {
        // The candidates bypass the generators, so the module and output counts that solution()
        // would fill in have to be set here.
        PlacementCandidate candidate;
        candidate.moduleCount = 2;
        candidate.sideMask = mask;
        candidate.outputCount = 2;
        fixture.search->candidates.push_back (candidate);
    }
    // The order matters: candidates become solutions, validation drops those that break a limit,
    // and only then are the best kept. Mask 0b00 puts 2 x 50 per cent on one core and is gone by
    // the end, so the first solution has mask 0b10 and carries the best score.
    fixture.search->expandCandidates();
    fixture.search->validateSolutions (true, true, 100.0f);
    fixture.search->keepBestSolutions();
    ASSERT_EQ (fixture.search->solutions.size(), 2u);
    EXPECT_EQ (fixture.search->solutions[0].sideMask, 0b10u);
    EXPECT_EQ (fixture.search->solutions[0].score, fixture.search->bestScore);
    CoreSetResult result;
    // The export returns the input core and fills the result from the first solution. Its side
    // mask becomes the layout code: in 0b10 bit 0 is clear and bit 1 set, so the modules land on
    // cores 0 and 1.
    EXPECT_EQ (fixture.search->exportBestSolution (result), fixture.search->solutions[0].inputCore);
    EXPECT_EQ (result.layoutCode, 0b10u);
    ASSERT_EQ (result.modules.size(), 2u);
    EXPECT_EQ (result.modules[0].core, 0);
    EXPECT_EQ (result.modules[1].core, 1);

    // Without any solution the export returns -1 and leaves the result as it was, so a caller must
    // look at the return value before using the modules.
    SearchFixture empty ({}, 1);
    CoreSetResult untouched;
    EXPECT_EQ (empty.search->exportBestSolution (untouched), -1);
    EXPECT_TRUE (untouched.modules.empty());
}
