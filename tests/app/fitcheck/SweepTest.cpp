// The candidate sweep over a scripted checker: order of checks, answers through cabinet
// groups and size relations, and stopping.
#include "app/fitchecker/engine/FitChecker.h"

#include <gtest/gtest.h>

#include <map>

using namespace kipDSPCompiler;

namespace
{
// Drives the real FitChecker from scripted tables and records what it does. A test fills the maps,
// calls prepare() with a slot and its candidates, then run(). The base class asks back through the
// overridden methods, and the two recorded lists keep call order. Their pairs look alike but
// differ: the bool in answers means "fits", in checks it means "full check".
class ScriptedChecker : public FitChecker
{
public:
    explicit ScriptedChecker (const SizeRelationTable& relations) : FitChecker (relations) {}

    // An id without an entry gives a default ModelInfo, which is how an unknown model looks to the
    // sweep.
    ModelInfo findModel (std::uint32_t id) override
    {
        const auto found = models.find (id);
        return found != models.end() ? found->second : ModelInfo {};
    }

    std::int32_t getSlotModelId (std::int32_t chain, std::int32_t column) override
    {
        const auto found = placed.find ({ chain, column });
        return found != placed.end() ? found->second : 0;
    }

    void emitInfo (std::uint32_t id, bool fits, std::int32_t, std::int32_t) override { answers.push_back ({ id, fits }); }

    // An id missing from models fails both kinds of check; one missing from the fit tables passes.
    // A test therefore scripts only the failures it wants.
    bool setSlotModel (std::uint32_t id, std::int32_t, std::int32_t, bool full) override
    {
        checks.push_back ({ id, full });
        if (models.count (id) == 0)
            return false;
        const auto& table = full ? fullFits : simpleFits;
        const auto found = table.find (id);
        return found == table.end() || found->second;
    }

    // Counts simple and full checks together. A negative limit never stops, and 0 stops before the
    // first check.
    bool shouldStop() override { return stopAfterChecks >= 0 && (int) checks.size() >= stopAfterChecks; }

    std::map<std::uint32_t, ModelInfo> models;
    std::map<std::uint32_t, bool> simpleFits, fullFits;
    std::map<std::pair<int, int>, int> placed;
    int stopAfterChecks = -1;
    std::vector<std::pair<std::uint32_t, bool>> answers;
    std::vector<std::pair<std::uint32_t, bool>> checks;
};

using Answers = std::vector<std::pair<std::uint32_t, bool>>;
} // namespace

TEST (CandidateSweep, CabinetGroupsAnswerEveryMember)
{
    const SizeRelationTable none;
    ScriptedChecker checker (none);
    checker.models = { { 12001, { 12, -1, false } }, { 12002, { 12, -1, false } }, { 12000, { 12, -1, false } },
                       { 32005, { 33, 13, false } } };
    checker.prepare (0, 3, { 12000, 12001, 12002, 32005 });
    // The three 12xxx candidates collapse into 12000, while 32005 is replaced by 32089, which was
    // not itself a candidate.
    EXPECT_EQ (checker.getPending(), (std::set<std::uint32_t> { 12000, 32089 }));
    // Without an entry of its own the representative would fail the simple check already, and the
    // full failure scripted next would not be reached.
    checker.models[32089] = { 33, 13, false };
    checker.fullFits[32089] = false;
    checker.run();
    // The group's own representative gets its answer too.
    EXPECT_EQ (checker.answers, (Answers { { 12000, true }, { 12001, true }, { 12002, true }, { 32005, false } }));
    // Both simple checks come before the first full one, and 12001, 12002 and 32005 are not
    // checked themselves.
    EXPECT_EQ (checker.checks, (Answers { { 12000, false }, { 32089, false }, { 12000, true }, { 32089, true } }));
}

TEST (CandidateSweep, SimpleFailuresFirstThenFullChecksAndInferences)
{
    SizeRelationTable relations;
    // The first set holds the smaller models, the second the larger ones, so 13 lists 10 as
    // smaller in turn.
    relations[10] = { { 11, 12 }, { 13 } };
    relations[13] = { { 10 }, {} };
    ScriptedChecker checker (relations);
    for (std::uint32_t id : { 10u, 11u, 12u, 13u, 20u })
        checker.models[id] = { 1, -1, false };
    checker.simpleFits[20] = false;
    checker.prepare (1, 0, { 10, 11, 12, 13, 20, 99 });
    checker.run();
    // 99 is unknown to the repository and 20 fails the simple check: both answered at once.
    // 10 settles most either way; fitting, it answers its smaller 11 and 12 unchecked.
    EXPECT_EQ (checker.answers, (Answers { { 20, false }, { 99, false }, { 10, true }, { 11, true }, { 12, true }, { 13, true } }));
    // The two full checks are for 10 and 13: that 10 fits says nothing about the larger 13.
    EXPECT_EQ (std::count_if (checker.checks.begin(), checker.checks.end(), [] (auto& c) { return c.second; }), 2);
}

TEST (CandidateSweep, NoInferenceForModelsInTheChainPairOrWithASidechainBelow)
{
    SizeRelationTable relations;
    relations[10] = { { 11, 12 }, {} };

    ScriptedChecker present (relations);
    for (std::uint32_t id : { 10u, 11u, 12u })
        present.models[id] = { 1, -1, false };
    // Model 11 sits in chain 1 while the sweep is for chain 0. It then needs its own check, so 12,
    // inferred from 10, is answered before it.
    present.placed[{ 1, 5 }] = 11;
    present.prepare (0, 0, { 10, 11, 12 });
    present.run();
    EXPECT_EQ (present.answers, (Answers { { 10, true }, { 12, true }, { 11, true } }));

    ScriptedChecker sidechain (relations);
    for (std::uint32_t id : { 10u, 11u, 12u })
        sidechain.models[id] = { 1, -1, id == 12 };
    sidechain.prepare (2, 0, { 10, 11, 12 });
    sidechain.run();
    EXPECT_EQ (sidechain.answers.size(), 3u);
    // Inference would have settled 11 and 12 after one full check; here all three candidates get
    // their own.
    EXPECT_EQ (std::count_if (sidechain.checks.begin(), sidechain.checks.end(), [] (auto& c) { return c.second; }), 3);
}

TEST (CandidateSweep, StoppingEndsTheSweepWithoutFurtherAnswers)
{
    const SizeRelationTable none;
    // With 0 the sweep ends before any check; with 3 it ends after the simple checks, before the
    // first full one.
    for (const int stopAfter : { 0, 3 })
    {
        SCOPED_TRACE (stopAfter);
        ScriptedChecker checker (none);
        for (std::uint32_t id : { 1u, 2u, 3u })
            checker.models[id] = { 1, -1, false };
        checker.stopAfterChecks = stopAfter;
        checker.prepare (0, 0, { 1, 2, 3 });
        checker.run();
        EXPECT_TRUE (checker.answers.empty());
        EXPECT_EQ ((int) checker.checks.size(), stopAfter);
    }
}
