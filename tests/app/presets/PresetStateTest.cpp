// The preset state: loading into the grid's program, the result codes, the chain and model
// states, and what it asks of the fit check.
#include "PresetTestSupport.h"

#include "app/program/ModelService.h"
#include "app/state/PresetState.h"
#include "support/CallLog.h"
#include "support/ModelDocuments.h"

using namespace velmo::malvor;
using malvor::test::LogCapture;
using Messages = std::vector<std::string>;

namespace
{
/** Records, in order, what the preset state asks of its fit check. */
class RecordingFitCheck : public IFitCheckState
{
public:
    // Takes the fixture's vector by reference, so the calls of successive fit checks land in one
    // list in the order they happened.
    explicit RecordingFitCheck (std::vector<std::string>& sharedCalls) : calls (sharedCalls) {}

    void stopChecks() override { calls.push_back ("stopChecks"); }
    void rebuildModelIds() override { calls.push_back ("rebuildModelIds"); }
    void invalidateResults() override { calls.push_back ("invalidateResults"); }
    void clearResults() override { calls.push_back ("clearResults"); }
    // Records the positions in the call's text as well: { {0,0}, {1,0} } becomes "prepareCache 0,0
    // 1,0", and no positions leave the bare word. One string comparison then covers the call, its
    // positions and their order.
    void prepareCache (const ModelPositions& positions) override
    {
        juce::String text ("prepareCache");
        for (const auto& p : positions)
            text << " " << (juce::int64) p.chainIndex << "," << (juce::int64) p.modelIndex;
        calls.push_back (text.toStdString());
    }

    // Not owned: the vector must outlive every recorder that writes to it, which holds because it
    // is a fixture member.
    std::vector<std::string>& calls;
};

::BinaryPreset presetWithChains (std::initializer_list<int> slotsPerChain, const char* name = "Preset")
{
    ::BinaryPreset preset;
    preset.set_name (name);
    // Each number is the slot count of one chain: { 3, 2 } gives a chain of three models and a
    // chain of two, and an empty list gives a preset with no chains.
    for (int slots : slotsPerChain)
    {
        auto& chain = *preset.add_chains();
        // Model 1001 with one parameter, which modelMessage fills with eight values by default.
        // One test relies on that parameter being there to replace it.
        for (int m = 0; m < slots; ++m)
            *chain.add_models() = malvor::test::modelMessage (1001, 1);
    }
    return preset;
}

// Flattens positions to text such as "(0,0)(1,0)", so that one comparison checks number, order and
// content, and a failure prints readably.
std::string positionsText (const ModelPositions& positions)
{
    juce::String text;
    for (const auto& p : positions)
        text << "(" << (juce::int64) p.chainIndex << "," << (juce::int64) p.modelIndex << ")";
    return text.toStdString();
}

// Gives each test a fresh model service with a filled repository and the program inside it, but no
// preset state. Tests make their own through makeState, since constructing one already resets the
// program.
class PresetStateTest : public testing::Test
{
protected:
    PresetStateTest()
    {
        malvor::test::prepareModelKinds();
        // The document has to be registered before the service is created from it by name on the
        // next statement.
        docs.add ("presetsTestApplication.xml", R"(<modelDefinition class="listModel">
                     <submodels><submodel id="main" definition="mainModel.xml"/></submodels></modelDefinition>)");
        models = std::make_unique<ModelService> (docs.create ("presetsTestApplication.xml"));
        // Fills the service's own repository in place. The returned pointer is null in this case
        // and can be dropped.
        malvor::test::buildRepository (models->getModelRepository());
        program = models->getProgramModel();
    }

    std::shared_ptr<PresetState> makeState()
    {
        // The factory ignores the statistics, which is why the tests can pass an empty
        // configuration. It logs "made" before the state can call the new object, and it captures
        // the fixture, so the state must not outlive the test.
        return std::make_shared<PresetState> (*models, [this] (const dsp::StatsConfiguration&)
                                              {
                                                  auto made = std::make_shared<RecordingFitCheck> (fitCheckCalls);
                                                  made->calls.push_back ("made");
                                                  return made;
                                              });
    }

    // Members are destroyed in reverse order, so being declared ahead of the service is what keeps
    // this log alive until the program is gone.
    malvor::test::CallLog transactions; // outlives the program it observes
    malvor::test::ModelDocuments docs;
    std::unique_ptr<ModelService> models;
    // A plain pointer into the service's models; it does not keep the program alive.
    program::Program* program = nullptr;
    std::vector<std::string> fitCheckCalls;
};
} // namespace

TEST_F (PresetStateTest, LoadingDescribesEveryChainAndSlotAndRestartsTheFitCheck)
{
    ASSERT_NE (program, nullptr);
    // A name other than the default, as otherwise the check for an empty name below would pass
    // without any reset.
    program->set ("name", "before");
    auto state = makeState();
    EXPECT_EQ (program->get<juce::String> ("name"), "") << "the constructor resets the program";
    EXPECT_EQ (program->repository, models->getModelRepository());
    EXPECT_EQ (state->getFitCheckState(), nullptr);
    // No statistics have arrived, so no fit check exists yet and the refresh must pass quietly.
    state->refreshFitCheck();
    EXPECT_TRUE (fitCheckCalls.empty());

    state->setModuleStats ({});
    // Attached only now, so that the reset done by the constructor does not show up among the
    // transactions.
    transactions.observeTransactions (*program);
    EXPECT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({ 3, 2 }))), presetDone);
    EXPECT_EQ (transactions.joined(), "begin end") << "the loaded preset replaces the program in one transaction";

    EXPECT_EQ (program->get<juce::String> ("name"), "Preset");
    ASSERT_EQ (program->getNumChains(), 2);
    EXPECT_EQ (program->getChain (0)->getModel (2)->getId(), 1001);
    // Chain by chain, and slot by slot within a chain: three positions for chain 0, then two for
    // chain 1.
    EXPECT_EQ (positionsText (state->getPresetData()), "(0,0)(0,1)(0,2)(1,0)(1,1)");
    ASSERT_EQ (state->getNumChains(), 2u);
    auto second = state->getChainState (1);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getChainIndex(), 1u);
    ASSERT_EQ (second->getNumModels(), 2u);
    EXPECT_EQ (positionsText (second->getChainData()), "(1,0)(1,1)");
    EXPECT_EQ (second->getModelState (1)->getModelIndex(), 1u);
    EXPECT_EQ (second->getModelState (1)->getModelData(), (ModelPosition { 1, 1 }));
    // One past the end gives null, both for slots (chain 1 has 0 and 1) and for chains.
    EXPECT_EQ (second->getModelState (2), nullptr);
    EXPECT_EQ (state->getChainState (2), nullptr);
    // "made" comes from the statistics, which had no preset to prepare for. The other four come
    // from the load: old results go first, checks stop before the ids are rebuilt, and the cache
    // is prepared last.
    EXPECT_EQ (fitCheckCalls, (Messages { "made", "clearResults", "stopChecks", "rebuildModelIds", "prepareCache 0,0 0,1 0,2 1,0 1,1" }));

    fitCheckCalls.clear();
    state->refreshFitCheck();
    // A refresh on an unchanged preset only invalidates: it neither stops checks nor prepares the
    // cache again.
    EXPECT_EQ (fitCheckCalls, Messages { "invalidateResults" });

    // A preset without chains, and an empty block (an empty preset), load with nothing to describe.
    EXPECT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({}))), presetDone);
    EXPECT_EQ (state->getNumChains(), 0u);
    EXPECT_EQ (state->loadFromMemoryBlock ({}), presetDone);
    EXPECT_TRUE (state->getPresetData().empty());

    // This is the only owner, so the destructor runs here, while the service still holds the
    // program for the next check.
    state.reset();
    EXPECT_EQ (program->repository, nullptr) << "the destructor unbinds the program";
}

TEST_F (PresetStateTest, APresetThatFailsToLoadLeavesTheProgramAsItWas)
{
    auto state = makeState();
    state->setModuleStats ({});
    ASSERT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({ 2 }, "Kept"))), presetDone);
    // Kept to compare node identity later: a chain rebuilt with equal content would be a different
    // pointer.
    auto keptChain = program->getChain (0);
    transactions.observeTransactions (*program);

    // Parses as a message, but the parameter of the second chain gets seven values where the
    // loadable presets here have eight. The first chain is valid, so the failure comes after part
    // of the preset could have been read, and that part must not reach the program.
    auto broken = presetWithChains ({ 1, 1 }, "Broken");
    *broken.mutable_chains (1)->mutable_models (0)->mutable_params (0) = malvor::test::paramMessage (7);
    const char garbage[] = { '\x0a', '\x7f', 'x' };
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        // The expected errors in logging order, innermost reader first. Bytes that do not parse
        // never reach the readers, so that case has the last message alone.
        Messages lines;
    };
    const Case cases[] = {
        { "reader failure", malvor::test::bytesOf (broken),
          { "PROGRAM PARAMETER DESERIALIZATION FAILED", "PROGRAM MODEL DESERIALIZATION FAILED", "PROGRAM CHAIN DESERIALIZATION FAILED",
            "PROGRAM DESERIALIZATION FAILED", "PRESET LOADING FROM MEMORY BLOCK FAILED" } },
        { "not a preset", juce::MemoryBlock (garbage, sizeof (garbage)), { "PRESET LOADING FROM MEMORY BLOCK FAILED" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        fitCheckCalls.clear();
        transactions.clear();
        // Created anew in each round, so the errors of one case are not counted in the next.
        LogCapture log;
        EXPECT_EQ (state->loadFromMemoryBlock (c.bytes), presetNotRead);
        EXPECT_EQ (malvor::test::errorMessages (log), c.lines);

        EXPECT_EQ (transactions.joined(), "") << "the program heard of nothing";
        EXPECT_EQ (program->get<juce::String> ("name"), "Kept");
        ASSERT_EQ (program->getNumChains(), 1);
        EXPECT_EQ (program->getChain (0), keptChain);
        EXPECT_EQ (keptChain->getNumModels(), 2);
        EXPECT_EQ (state->getNumChains(), 1u) << "the preset still shown keeps its states";
        EXPECT_EQ (positionsText (state->getPresetData()), "(0,0)(0,1)");
        EXPECT_TRUE (fitCheckCalls.empty()) << "and its fit-check results";
    }
}

TEST_F (PresetStateTest, StatisticsAfterThePresetPrepareTheNewFitCheckForIt)
{
    // A unit's boot sends the preset before the statistics reach the fit check.
    auto state = makeState();
    ASSERT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({ 2, 1 }))), presetDone);
    EXPECT_TRUE (fitCheckCalls.empty());
    state->setModuleStats ({});
    // Unlike a load with a fit check in place, there is no "clearResults", as a new one has no
    // results to drop.
    EXPECT_EQ (fitCheckCalls, (Messages { "made", "stopChecks", "rebuildModelIds", "prepareCache 0,0 0,1 1,0" }));

    // Without a preset there is nothing to prepare yet.
    auto fresh = makeState();
    // Cleared after the second state is made, so only its own calls are compared; both states
    // write to the same list.
    fitCheckCalls.clear();
    fresh->setModuleStats ({});
    EXPECT_EQ (fitCheckCalls, Messages { "made" });
}

TEST_F (PresetStateTest, FilesAndSavingGiveTheirResultCodes)
{
    auto state = makeState();
    ASSERT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({ 1 }, "Saved"))), presetDone);

    // createTempFile only picks an unused name, so a directory can be created under it.
    const auto folder = juce::File::createTempFile ("presets");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("preset.bin");
    EXPECT_EQ (state->saveToFile (file), presetDone);

    juce::MemoryBlock bytes ("prefix", 6);
    EXPECT_EQ (state->saveToMemoryBlock (bytes), presetDone);
    EXPECT_EQ (juce::String (static_cast<const char*> (bytes.getData()), 6), "prefix") << "appended after what the block held";
    juce::MemoryBlock fromFile;
    ASSERT_TRUE (file.loadFileAsData (fromFile));
    // Both saves write the same program, so the block must have grown by exactly the size of the
    // file.
    EXPECT_EQ (bytes.getSize(), 6 + fromFile.getSize());

    {
        LogCapture log;
        // A missing file and a directory both fail at reading the file, which has a code of its
        // own, distinct from presetNotRead for bytes that were read but could not be loaded.
        EXPECT_EQ (state->loadFromFile (folder.getChildFile ("missing.bin")), presetFileNotRead);
        EXPECT_EQ (state->loadFromFile (folder), presetFileNotRead);
        EXPECT_EQ (malvor::test::errorMessages (log), (Messages { "PRESET LOADING FROM FILE FAILED", "PRESET LOADING FROM FILE FAILED" }));
        EXPECT_EQ (state->getNumChains(), 1u) << "the chain states of the previous load stay";
    }
    {
        LogCapture log;
        EXPECT_EQ (state->saveToFile (folder.getChildFile ("no/such/folder/preset.bin")), presetFileNotWritten);
        EXPECT_EQ (malvor::test::errorMessages (log), Messages { "PRESET SAVING TO FILE FAILED" });
    }

    // Changes the name after saving, so that getting "Saved" back proves the load replaced the
    // program's content.
    program->set ("name", "changed");
    EXPECT_EQ (state->loadFromFile (file), presetDone);
    EXPECT_EQ (program->get<juce::String> ("name"), "Saved");

    // Without a program there is nothing to write.
    docs.add ("presetsTestNoGridApplication.xml", R"(<modelDefinition class="listModel">
                 <submodels><submodel id="main" definition="presetsTestNoGridMain.xml"/></submodels></modelDefinition>)")
        .add ("presetsTestNoGridMain.xml", R"(<modelDefinition class="model"/>)");
    // Its main model has no submodels and therefore no program, a case the state's constructor has
    // to accept too.
    ModelService empty (docs.create ("presetsTestNoGridApplication.xml"));
    PresetState orphan (empty);
    LogCapture log;
    juce::MemoryBlock untouched;
    EXPECT_EQ (orphan.saveToMemoryBlock (untouched), presetNotSerialised);
    EXPECT_EQ (untouched.getSize(), 0u);
    EXPECT_EQ (orphan.saveToFile (folder.getChildFile ("orphan.bin")), presetNotSerialised);
    // Serialising comes before the file is touched, so a failure does not leave an empty file
    // behind.
    EXPECT_FALSE (folder.getChildFile ("orphan.bin").exists());
    // The same empty block loads as an empty preset when there is a program; here it fails for
    // want of one.
    EXPECT_EQ (orphan.loadFromMemoryBlock ({}), presetNotRead);
    // Saving to a file reports the memory block message when serialising fails, hence the same
    // line twice.
    EXPECT_EQ (malvor::test::errorMessages (log), (Messages { "PRESET SAVING TO MEMORY BLOCK FAILED", "PRESET SAVING TO MEMORY BLOCK FAILED",
                                                              "PRESET LOADING FROM MEMORY BLOCK FAILED" }));
    folder.deleteRecursively();
}

TEST_F (PresetStateTest, StatesReadNodesThatEditsRemovedAsAbsent)
{
    auto state = makeState();
    ASSERT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({ 2, 1 }))), presetDone);
    // The casts reach the concrete states, whose getChain and getModel look up the live nodes.
    auto first = std::dynamic_pointer_cast<ChainState> (state->getChainState (0));
    auto second = std::dynamic_pointer_cast<ChainState> (state->getChainState (1));
    auto slot0 = std::dynamic_pointer_cast<ModelState> (first->getModelState (0));
    auto slot1 = std::dynamic_pointer_cast<ModelState> (first->getModelState (1));
    auto otherSlot = std::dynamic_pointer_cast<ModelState> (second->getModelState (0));
    ASSERT_TRUE (first && second && slot0 && slot1 && otherSlot);
    EXPECT_EQ (first->getChain(), program->getChain (0));
    EXPECT_EQ (slot1->getModel(), program->getChain (0)->getModel (1));

    // A slot removed while something else still holds its node.
    auto heldModel = program->getChain (0)->getModel (1);
    program->getChain (0)->getSubModel<velmo::mvc::ListModelNode> ("models")->removeListItem (1, nullptr);
    EXPECT_EQ (slot1->getModel(), nullptr);
    EXPECT_NE (slot0->getModel(), nullptr);

    // A removed chain takes its slots with it, held or not.
    auto heldChain = program->getChain (1);
    program->getSubModel<velmo::mvc::ListModelNode> ("chains")->removeListItem (1, nullptr);
    EXPECT_EQ (second->getChain(), nullptr);
    // This model was never removed from its own chain, so the state has to notice that the chain
    // above it has left the program.
    EXPECT_EQ (otherSlot->getModel(), nullptr);
    // With the last holders gone the nodes may be freed, and the states must still answer null.
    heldChain.reset();
    heldModel.reset();
    EXPECT_EQ (otherSlot->getModel(), nullptr);

    // Resetting the program frees everything else.
    program->resetToDefault (true, nullptr);
    EXPECT_EQ (first->getChain(), nullptr);
    EXPECT_EQ (slot0->getModel(), nullptr);
}

TEST_F (PresetStateTest, WhatTheGettersHandOutOutlivesTheNextLoadAndStatistics)
{
    auto state = makeState();
    state->setModuleStats ({});
    ASSERT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({ 2 }))), presetDone);

    // Declared without a reference, so both are values of their own, which the second load must
    // leave unchanged.
    const auto positions = state->getPresetData();
    const auto chainData = state->getChainState (0)->getChainData();
    auto fitCheck = state->getFitCheckState();
    // Watches the object's lifetime without extending it.
    std::weak_ptr<IFitCheckState> watched = fitCheck;

    // Replaces the fit check, and the load after it replaces the positions: from two slots in one
    // chain to one slot in each of three.
    state->setModuleStats ({});
    ASSERT_EQ (state->loadFromMemoryBlock (malvor::test::bytesOf (presetWithChains ({ 1, 1, 1 }))), presetDone);
    EXPECT_EQ (positionsText (positions), "(0,0)(0,1)");
    EXPECT_EQ (positionsText (chainData), "(0,0)(0,1)");
    EXPECT_EQ (positionsText (state->getPresetData()), "(0,0)(1,0)(2,0)");

    ASSERT_FALSE (watched.expired()) << "the fit check handed out lives while it is held";
    EXPECT_NE (state->getFitCheckState(), fitCheck);
    // Calls through the old pointer to show that the replaced object still works.
    fitCheck->invalidateResults();
    fitCheck.reset();
    // Expires once the test lets go, which shows that the state kept no reference to the one it
    // replaced.
    EXPECT_TRUE (watched.expired());
}
