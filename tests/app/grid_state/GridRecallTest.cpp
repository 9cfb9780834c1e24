// The unit's recalled presets on the grid of a connected simulated unit.
#include "GridStateFixture.h"

#include "app/fitchecker/FitCheckState.h"
#include "app/modelRepo/Repository.h"
#include "app/program/PresetState.h"
#include "app/usb/records/DataRecords.h"

using namespace velmo::malvor;
using namespace malvor::test;

namespace
{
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

    const struct
    {
        std::optional<int> reason;
        bool keeps;
    } recalls[] { { std::nullopt, false }, { 0, false }, { 1, true }, { 2, true } };

    for (const auto& r : recalls)
    {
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

    const char garbage[] = "\x0a\x05" "ab";
    const usb::RecallPresetData::Ptr broken (new usb::RecallPresetData (juce::MemoryBlock (garbage, 4), std::nullopt));
    post ("didLoadPresetNotification", juce::var (broken.get()));

    EXPECT_EQ (errorMessages (log), (std::vector<std::string> { "RECALLED PRESET NOT READ: THE GRID KEEPS ITS PROGRAM" }));
    EXPECT_EQ (idAt (0, 0), 1001);
    EXPECT_EQ (idAt (1, 2), 27000);
    EXPECT_TRUE (gridModel().get<bool> ("presetLoaded"));
    EXPECT_EQ (grid->getSelectedSlot(), (Slot { 0, 1 })) << "nothing of the recall ran";
}

