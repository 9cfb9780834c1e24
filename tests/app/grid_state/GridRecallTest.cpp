// The unit's recalled presets on the grid of a connected simulated unit.
#include "GridStateFixture.h"

#include "app/fitchecker/FitCheckState.h"
#include "app/modelRepo/Repository.h"
#include "app/state/PresetState.h"
#include "app/usb/records/DataRecords.h"

using namespace velmo::malvor;
using namespace malvor::test;

namespace
{
// Loads presets over one that is already shown and checks what the grid, the program and the fit
// cache hold afterwards. connectGrid() performs the first recall, so the recall under test is a
// later one. A good recall travels through the simulated unit and is awaited by the fixture's
// recall(). The broken ones are posted straight to the notification, because recall() first clears
// "presetLoaded" and would hide whether a failed load leaves it alone.
class GridRecall : public GridStateFixture
{
};

} // namespace

TEST_F (GridRecall, ARecalledPresetPopulatesTheGridAndKeepsTheSelectionOnlyForUndoAndSave)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    EXPECT_EQ (program().getNumChains(), 4);
    EXPECT_EQ (idAt (0, 0), 1001);
    EXPECT_EQ (idAt (1, 2), 27000);
    EXPECT_EQ (grid->getSelectedScene(), 3) << "the program's default scene";
    EXPECT_EQ (gridModel().get<int> ("looperStompIndex"), -1);

    // An absent reason counts like 0 and clears the selection; only 1 and 2 keep it.
    const struct
    {
        std::optional<int> reason;
        bool keeps;
    } recalls[] { { std::nullopt, false }, { 0, false }, { 1, true }, { 2, true } };

    for (const auto& r : recalls)
    {
        // Set anew for each row, because a row that clears would leave the next one nothing to
        // keep.
        grid->setSelectedSlot ({ 0, 1 });
        grid->setSelectedInputPort (2);
        grid->setSelectedPoint ({ 1, -3 });
        ASSERT_TRUE (recall (family().reportRecall (r.reason))) << r.reason.value_or (-1);
        const Slot expected = r.keeps ? Slot { 0, 1 } : Slot { -1, -1 };
        EXPECT_EQ (grid->getSelectedSlot(), expected) << r.reason.value_or (-1);
        EXPECT_EQ (grid->getSelectedPoint(), (r.keeps ? Slot { 1, -3 } : Slot { -1, -1 })) << r.reason.value_or (-1);
        EXPECT_EQ (grid->getSelectedInputPort(), r.keeps ? 2 : -1) << r.reason.value_or (-1);
        EXPECT_EQ (grid->getSelectedScene(), 3);
    }
}

TEST_F (GridRecall, APresetThatDoesNotReadLeavesTheProgramAsItWas)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    grid->setSelectedSlot ({ 0, 1 });
    LogCapture log;

    // The literal is in two parts because a hex escape takes in every hex digit that follows:
    // joined, "a" and "b" would belong to the escape. The size of 4 leaves out the terminating
    // zero.
    const char garbage[] = "\x0a\x05" "ab";
    const usb::RecallPresetData::Ptr broken (new usb::RecallPresetData (juce::MemoryBlock (garbage, 4), std::nullopt));
    post ("didLoadPresetNotification", juce::var (broken.get()));

    EXPECT_EQ (errorMessages (log), (std::vector<std::string> { "USB PRESET DATA PARSING FAILED" }));
    EXPECT_EQ (idAt (0, 0), 1001);
    EXPECT_EQ (idAt (1, 2), 27000);
    EXPECT_TRUE (gridModel().get<bool> ("presetLoaded"));
    EXPECT_EQ (grid->getSelectedSlot(), (Slot { 0, 1 })) << "nothing of the recall ran";
}


TEST_F (GridRecall, ARecallThatFailsToLoadKeepsTheFitResultsOfThePresetStillShown)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    auto fit = std::dynamic_pointer_cast<FitCheckState> (grid->getPresetState()->getFitCheckState());
    ASSERT_NE (fit, nullptr);
    auto* plexi = repositoryModel (1001);
    ASSERT_NE (plexi, nullptr);
    const auto id = FitCheckState::fitCheckModelId (*plexi);
    ASSERT_TRUE (id.has_value());
    // Asked for two reasons: the call fills the cache entry looked up next, and its answer is
    // compared with the one given after the failed recall.
    const bool fits = grid->modelFitsAtSlot (plexi, { 0, 3 });
    ASSERT_NE (fit->getCache().find ({ 0, 3 }, *id), nullptr);

    // It parses, but a parameter of eight scene values carries seven: the reader refuses it.
    auto broken = preset();
    *broken.mutable_chains (0)->mutable_models (0)->mutable_params (0) = paramMessage (7);
    LogCapture log;
    const usb::RecallPresetData::Ptr record (new usb::RecallPresetData (bytesOf (broken), std::nullopt));
    post ("didLoadPresetNotification", juce::var (record.get()));
    EXPECT_EQ (log.linesWith ("RECALLED PRESET NOT APPLIED").size(), 1);

    EXPECT_EQ (idAt (0, 0), 1001) << "the old preset stays shown";
    EXPECT_TRUE (gridModel().get<bool> ("presetLoaded"));
    // Looked up again, since the question is whether the cache still holds it; an entry can also
    // exist without a known answer, hence the separate check of the flag.
    const auto* entry = fit->getCache().find ({ 0, 3 }, *id);
    ASSERT_NE (entry, nullptr) << "its fit results stay with it";
    EXPECT_TRUE (entry->known.load());
    EXPECT_EQ (grid->modelFitsAtSlot (plexi, { 0, 3 }), fits);
    EXPECT_EQ (grid->getPresetState()->getNumChains(), 4u);
}
