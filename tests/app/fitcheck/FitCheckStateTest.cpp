// The fit-check state over a small repository and program: model ids, cached answers of
// synchronous and background checks, notifications, generations and stopping.
#include "FitCheckTestSupport.h"
#include "ProgramFixture.h"

#include "app/core/NotificationService.h"
#include "app/fitchecker/FitCheckState.h"
#include "support/NotificationCounter.h"

using namespace malvor::test::fitcheck;
using velmo::malvor::FitCheckState;
using velmo::malvor::fitchecker::CheckInfo;
using velmo::malvor::fitchecker::RunnerConfiguration;
using velmo::malvor::fitchecker::Slot;
using velmo::malvor::fitchecker::ThreadPool;

namespace
{
/** The slots of every column of every chain, as the preset state lists them. */
velmo::malvor::ModelPositions allPositions()
{
    // Four chains of eight columns give 32 positions, from { 0, 0 } to { 3, 7 }, column running
    // fastest. The test of model ids expects a cache of exactly this size.
    velmo::malvor::ModelPositions positions;
    for (std::uint64_t chain = 0; chain < 4; ++chain)
        for (std::uint64_t column = 0; column < 8; ++column)
            positions.push_back ({ chain, column });
    return positions;
}

// Gives each test its own repository, program, notification manager and state. The state reaches
// the first two through callbacks, so a test can change the program or drop the repository and the
// state sees it at its next call.
class FitCheckStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        repository = makeRepository();
        // A failed assertion leaves SetUp, and gtest then skips the test body but still runs
        // TearDown, where resetting a null state does nothing.
        ASSERT_TRUE (repository != nullptr && repository->isBuilt());
        program = makeProgram();
        // The service gets a raw pointer, so the fixture keeps ownership. It is set before the
        // state is made, so that whatever the state posts reaches the manager the tests count on.
        velmo::malvor::NotificationService::getInstance()->setNotificationManager (notifications.get());
        state = makeState();
    }

    void TearDown() override
    {
        // The state goes first, while the repository, the program and the manager it may still use
        // are alive. The service then lets go of its raw pointer, which would dangle once the
        // fixture is destroyed.
        state.reset();
        velmo::malvor::NotificationService::getInstance()->setNotificationManager (nullptr);
    }

    std::unique_ptr<FitCheckState> makeState()
    {
        FitCheckState::Sources sources;
        // The callbacks read the members when called and not here: after repository.reset() this
        // one returns null instead of an old pointer.
        sources.repository = [this] { return repository.get(); };
        sources.program = [this] { return program.get(); };
        sources.isFactoryPreset = [] { return false; };
        // 6002 alone takes more than a core; everything else is light.
        auto made = std::make_unique<FitCheckState> (
            statistics ({ { 1001, cost (30.0f) }, { 6001, cost (10.0f) }, { 6002, cost (97.0f) }, { 6003, cost (40.0f) },
                          { 12000, cost (5.0f) }, { 12014, cost (5.0f) }, { 12100, cost (5.0f) } }),
            sources);
        made->rebuildModelIds();
        made->prepareCache (allPositions());
        return made;
    }

    // The temporary shared pointer ends here, so the result stays valid just as long as the
    // repository holds the model.
    const velmo::malvor::modelRepo::Model* model (int id) const { return repository->getModel (id).get(); }

    /** Runs the message loop until the background check has ended (the poll timer posts
        "didEndNotification"), at most ten seconds. */
    bool waitForEnd (const malvor::test::NotificationCounter& counter, int ends)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;
        // The loop runs in slices of 5 ms, so the count is looked at again soon after a
        // notification. "ends" is the total since the counter was made: a test that has already
        // seen one end waits for 2.
        while (counter.count ("didEndNotification") < ends && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        return counter.count ("didEndNotification") >= ends;
    }

    // Members are destroyed from the last to the first: the state before everything it uses, and
    // the program before the repository whose models its blocks may point to.
    std::shared_ptr<velmo::malvor::modelRepo::Repository> repository;
    std::shared_ptr<velmo::malvor::program::Program> program;
    std::shared_ptr<velmo::mvc::NotificationManager> notifications = std::make_shared<velmo::mvc::NotificationManager>();
    std::unique_ptr<FitCheckState> state;
};
} // namespace

TEST_F (FitCheckStateTest, FitCheckModelIdsAndCategories)
{
    // Hidden and disabled models have no id to check. Plain cabinets share 12014, cabinets with a
    // plug-in id share 12114, and other models stand for themselves.
    const std::pair<int, std::optional<std::uint32_t>> cases[] = {
        { 1001, 1001u }, { 1002, std::nullopt }, { 1003, std::nullopt }, { 12001, 12014u },
        { 12002, 12014u }, { 12003, 12114u }, { 27000, 27000u },
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ (FitCheckState::fitCheckModelId (*model (id)), expected) << id;

    // 12000 and 12100 are in the catalogue but not here, since cabinets are checked under their
    // shared ids. 1002 and 1003 drop out as hidden and disabled.
    EXPECT_EQ (state->getModelIds(), (std::set<std::uint32_t> { 1001, 6001, 6002, 6003, 12014, 12114, 27000 }));
    // The key is the category row, not the catalogue's id: the cabinets have id 12 in the XML but
    // are found under 3.
    EXPECT_EQ (state->getModelIdsByCategory().at (3), (std::set<std::uint32_t> { 12014, 12114 }));
    EXPECT_EQ (state->getModelIdsByCategory().at (5), (std::set<std::uint32_t> { 6001, 6002, 6003 }));
    EXPECT_EQ (state->getCache().size(), 32u);
}

TEST_F (FitCheckStateTest, SynchronousAnswersAreCachedPerSlotAndShared)
{
    const Slot slot { 1, 3 };
    // Nothing has been checked yet, and an unknown answer counts as "may not fit", even for 6001,
    // which turns out to fit below.
    for (int id : { 6001, 6002, 12001, 1002 })
        EXPECT_TRUE (state->mayNotFitAt (slot, model (id))) << id;

    state->checkModelAt (slot, model (6001));
    state->checkModelAt (slot, model (6002));
    state->checkModelAt (slot, model (12001));
    state->checkModelAt (slot, model (1002)); // hidden: never checked
    EXPECT_FALSE (state->mayNotFitAt (slot, model (6001)));
    // 6002 costs 97 per cent against a core limit of 96. The same true would come back for an
    // unknown answer, so this line alone does not tell the two apart.
    EXPECT_TRUE (state->mayNotFitAt (slot, model (6002)));
    EXPECT_FALSE (state->mayNotFitAt (slot, model (12002))); // the same cabinet entry
    EXPECT_TRUE (state->mayNotFitAt (slot, model (1002)));
    // Answers belong to one slot: what was found for column 3 says nothing about column 4 of the
    // same chain.
    EXPECT_TRUE (state->mayNotFitAt ({ 1, 4 }, model (6001)));

    state->invalidateResults();
    EXPECT_TRUE (state->mayNotFitAt (slot, model (6001)));
    EXPECT_FALSE (state->isChecking());
}

TEST_F (FitCheckStateTest, BackgroundChecksRunOnThePoolAndPostTheirNotifications)
{
    // The counter has to exist before the check starts, or it would miss the start notification,
    // which is posted within the call.
    malvor::test::NotificationCounter counter (notifications, { "didStartNotification", "didEndNotification" });
    const Slot slot { 2, 0 };
    state->checkCategoryAt (slot, 5);
    EXPECT_TRUE (state->isChecking());
    ASSERT_TRUE (waitForEnd (counter, 1));
    EXPECT_FALSE (state->isChecking());
    EXPECT_EQ (counter.order, (juce::StringArray { "didStartNotification", "didEndNotification" }));
    EXPECT_FALSE (state->mayNotFitAt (slot, model (6001)));
    EXPECT_TRUE (state->mayNotFitAt (slot, model (6002)));
    EXPECT_FALSE (state->mayNotFitAt (slot, model (6003)));

    // Every answer of the category is known: nothing is queued or posted.
    state->checkCategoryAt (slot, 5);
    EXPECT_FALSE (state->isChecking());
    // The two are still the start and end of the first run.
    EXPECT_EQ (counter.order.size(), 2);

    // An unknown category checks every placeable model.
    state->checkCategoryAt (slot, 99);
    ASSERT_TRUE (waitForEnd (counter, 2));
    EXPECT_FALSE (state->mayNotFitAt (slot, model (1001)));
    EXPECT_FALSE (state->mayNotFitAt (slot, model (12003)));
}

TEST_F (FitCheckStateTest, ANewCheckEndsTheBackgroundCheckBeforeIt)
{
    malvor::test::NotificationCounter counter (notifications, { "didStartNotification", "didEndNotification" });
    state->checkCategoryAt ({ 0, 1 }, 99);
    state->checkCategoryAt ({ 0, 2 }, 5);
    // No message loop has run since the first call, so the second call itself posted the end of
    // the check before it, ahead of its own start.
    EXPECT_EQ (counter.order, (juce::StringArray { "didStartNotification", "didEndNotification", "didStartNotification" }));

    // A synchronous check of an unknown answer stops background checking too.
    state->checkModelAt ({ 3, 3 }, model (6001));
    EXPECT_FALSE (state->isChecking());
    EXPECT_EQ (counter.count ("didEndNotification"), 2);
    EXPECT_FALSE (state->mayNotFitAt ({ 3, 3 }, model (6001)));

    // A known one changes nothing.
    state->checkCategoryAt ({ 1, 5 }, 5);
    // The answer for 6001 at { 3, 3 } was cached by the synchronous check above, so there is
    // nothing to compute and no reason to stop the pool.
    state->checkModelAt ({ 3, 3 }, model (6001));
    EXPECT_TRUE (state->isChecking());
    // The poll timer needs the message loop to post an end, so the count stays at 2 here however
    // quickly the jobs finish.
    EXPECT_EQ (counter.count ("didEndNotification"), 2);
    ASSERT_TRUE (waitForEnd (counter, 3));
}

TEST_F (FitCheckStateTest, AnswersOfAnOlderGenerationAreDropped)
{
    // This is the callback through which runners hand in answers. Calling it directly, with slot,
    // model id, verdict and generation, plays a late job without any timing.
    const auto& emit = state->getThreadPool().getConfiguration().emitInfo;
    const Slot slot { 0, 0 };
    const auto generation = state->getCache().generation;
    emit ({ slot, 6001, true, generation });
    EXPECT_FALSE (state->mayNotFitAt (slot, model (6001)));

    state->invalidateResults();
    emit ({ slot, 6001, true, generation }); // from a job that outlived the invalidation
    EXPECT_TRUE (state->mayNotFitAt (slot, model (6001)));
    // With the current generation the answer is taken, which shows that invalidation forgot the
    // answers but kept the slot's entry.
    emit ({ slot, 6001, true, state->getCache().generation });
    EXPECT_FALSE (state->mayNotFitAt (slot, model (6001)));

    const auto beforeClear = state->getCache().generation;
    state->clearResults();
    emit ({ slot, 6001, true, beforeClear });
    // Clearing removes the entries themselves, unlike invalidation, and the late answer does not
    // bring one back.
    EXPECT_EQ (state->getCache().size(), 0u);
    EXPECT_TRUE (state->mayNotFitAt (slot, model (6001)));
}

TEST_F (FitCheckStateTest, StopAndWaitLeavesNoJobBehind)
{
    malvor::test::NotificationCounter counter (notifications, { "didEndNotification" });
    state->checkCategoryAt ({ 0, 4 }, 99);
    // Without a running check the expectations after stopAndWait() would prove little, so the test
    // ends here if none was started.
    ASSERT_TRUE (state->isChecking());
    state->stopAndWait();
    EXPECT_EQ (state->getThreadPool().getNumJobs(), 0);
    EXPECT_FALSE (state->isChecking());
    // The end is posted by stopAndWait() itself, as no message loop runs in this test.
    EXPECT_EQ (counter.count ("didEndNotification"), 1);

    // What the jobs read may go now.
    repository.reset();
    EXPECT_EQ (state->getThreadPool().getNumJobs(), 0);
}

TEST_F (FitCheckStateTest, PlacementChecks)
{
    DiagnosticLines lines; // the program has no splitter or mixer blocks: modules without statistics
    // Two modules of 40 per cent each, in neighbouring columns of the first chain.
    setBlock (*program, 0, 0, 6003, repository.get());
    setBlock (*program, 0, 1, 6003, repository.get());
    EXPECT_FALSE (state->checkPlacement (0, 2, 5));
    EXPECT_FALSE (state->checkPlacement (0, 2, -1));

    malvor::test::LogCapture log;
    // Chains run from 0 to 3, so 4 is the first one outside. The answer is true and the mistake
    // shows in the log.
    EXPECT_TRUE (state->checkPlacement (4, 0, 0));
    EXPECT_EQ (log.count ("DSP placement check of chain 4, which the grid does not have"), 1);
}

TEST (FitCheckPool, JobNamesAndRunnersWithoutJob)
{
    // An empty configuration will do, because the jobs are built for their names and never run. A
    // name ends in the chain and column digits, so { 1, 3 } gives "13".
    RunnerConfiguration configuration;
    for (auto [slot, name] : { std::pair { Slot { 1, 3 }, "MLVFCHTHD13" }, std::pair { Slot { 2, 0 }, "MLVFCHTHD20" },
                               std::pair { Slot { 0, 7 }, "MLVFCHTHD07" } })
    {
        ThreadPool::RunnerThreadJob job (configuration, { PresetData(), slot, {}, 0 });
        EXPECT_EQ (job.getJobName(), name);
    }
    velmo::malvor::fitchecker::Runner runner (configuration, { PresetData(), { 0, 0 }, {}, 0 });
    EXPECT_FALSE (runner.shouldStop());
    // Asked twice, to show that asking does not change the answer.
    EXPECT_FALSE (runner.shouldStop());
}

TEST (FitCheckRunner, SlotModelsLayoutCodesAndPositionsOutsideTheGrid)
{
    const auto repository = makeRepository();
    const velmo::malvor::dsp::Compiler compiler (statistics ({ { 6001, cost (10.0f) } }));
    // run() is called directly on the test's thread below, so the callback can append without a
    // lock.
    std::vector<velmo::malvor::fitchecker::EmitInfo> answers;
    RunnerConfiguration configuration { repository.get(), &compiler,
                                        [&answers] (const velmo::malvor::fitchecker::EmitInfo& info) { answers.push_back (info); } };
    auto preset = grid();
    // Both flags start raised, so that lowering them can be seen.
    preset.dirty1 = preset.dirty2 = true;

    velmo::malvor::fitchecker::Runner runner (configuration, { preset, { 1, 2 }, { 6001 }, 7 });
    // The repository has no model 4242: the call returns false and leaves the slot empty.
    EXPECT_FALSE (runner.setSlotModel (4242, 1, 2, true));
    EXPECT_EQ (runner.getPreset().chains[1].slots[2], (PresetData::SlotInfo {}));
    EXPECT_TRUE (runner.setSlotModel (6001, 1, 2, true));
    EXPECT_EQ (runner.getPreset().chains[1].slots[2], (PresetData::SlotInfo { 6001, 5, -1 }));
    // The last argument decides the flags: true leaves both lowered, false raises both again,
    // whichever chain the slot is in.
    EXPECT_FALSE (runner.getPreset().dirty1);
    EXPECT_FALSE (runner.getPreset().dirty2);
    EXPECT_TRUE (runner.setSlotModel (6001, 1, 2, false));
    EXPECT_TRUE (runner.getPreset().dirty1);
    EXPECT_TRUE (runner.getPreset().dirty2);

    runner.run();
    // One candidate id gives one answer, and the generation 7 given to the runner comes back
    // unchanged, which is what lets the state drop outdated answers.
    ASSERT_EQ (answers.size(), 1u);
    EXPECT_EQ (answers[0].slot, (Slot { 1, 2 }));
    EXPECT_TRUE (answers[0].fits);
    EXPECT_EQ (answers[0].generation, 7u);

    // A slot outside the grid is logged and answered as not fitting, never thrown.
    malvor::test::LogCapture log;
    answers.clear();
    velmo::malvor::fitchecker::Runner outside (configuration, { preset, { -1, -1 }, { 6001 }, 7 });
    EXPECT_NO_THROW (outside.run());
    ASSERT_EQ (answers.size(), 1u);
    EXPECT_FALSE (answers[0].fits);
    EXPECT_EQ (log.count ("DSP fit check at a position outside the grid (-1, -1)"), 1);
}
