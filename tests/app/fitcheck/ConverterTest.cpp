// The program model to the engine's preset view, and programs the grid cannot hold.
#include "FitCheckTestSupport.h"
#include "ProgramFixture.h"

#include "app/fitchecker/PresetConverter.h"

using namespace malvor::test::fitcheck;
using velmo::malvor::dsp::PresetConverter;

TEST (PresetConverter, CopiesRoutingCellsAndLayoutCodes)
{
    const auto repository = makeRepository();
    ASSERT_TRUE (repository != nullptr && repository->isBuilt());
    auto program = makeProgram (2);
    chainOf (*program, 0)->set ("input", 16);
    // Two points on chain 0 give a count of 2, but only the first sets the columns. Its stored mix
    // value 3 becomes mixColumn 2, one less, while chain 1's -1 for no mix stays -1 instead of
    // dropping to -2.
    setSplitPoint (*program, 0, 2, 3);
    setSplitPoint (*program, 0, 5, 6);
    setSplitPoint (*program, 1, 1, -1);
    for (auto [list, id] : { std::pair { "splitters", 10004 }, std::pair { "mixers", 11000 } })
    {
        auto block = malvor::test::createNode<velmo::malvor::program::Model> ("programModel.xml");
        block->set ("id", id);
        listOf (*chainOf (*program, 0), list)->addListItem (block, nullptr);
    }
    setBlock (*program, 0, 0, 1001, repository.get());
    // Built with the repository, 12003 comes out as category 12 with 5 as its last value. 4242,
    // built without it, keeps its id and gets 1000 and -1, the values of an empty slot.
    setBlock (*program, 1, 7, 12003, repository.get());
    setBlock (*program, 1, 6, 4242, nullptr); // a block the repository does not know
    // Only the first core set's stored code changes, so the expectations on layoutCode2 and dirty2
    // show that the other pair arrives as -1 and dirty.
    auto codes = listOf (*program, "layoutCodes1")->getListItem (0);
    codes->set ("code", 5);
    codes->set ("dirty", false);
    program->set ("recompileCode2", 1);

    PresetData preset;
    ASSERT_TRUE (PresetConverter().convert (*program, preset, true));
    const auto& first = preset.chains[0];
    EXPECT_EQ (first.input, 16);
    EXPECT_EQ (first.splitPointCount, 2);
    EXPECT_EQ (first.splitColumn, 2);
    EXPECT_EQ (first.mixColumn, 2);
    EXPECT_EQ (first.splitterModelId, 10004);
    EXPECT_EQ (first.mixerModelId, 11000);
    EXPECT_EQ (first.slots[0], (PresetData::SlotInfo { 1001, 1, -1 }));
    EXPECT_EQ (preset.chains[1].mixColumn, -1);
    EXPECT_EQ (preset.chains[1].slots[7], (PresetData::SlotInfo { 12003, 12, 5 }));
    EXPECT_EQ (preset.chains[1].slots[6], (PresetData::SlotInfo { 4242, 1000, -1 }));
    EXPECT_EQ (preset.chains[2].slots[0], (PresetData::SlotInfo {}));
    EXPECT_EQ (preset.chains[3].splitColumn, -1);
    EXPECT_EQ (preset.layoutCode1, 5);
    EXPECT_FALSE (preset.dirty1);
    EXPECT_EQ (preset.layoutCode2, -1);
    EXPECT_TRUE (preset.dirty2);
    EXPECT_EQ (preset.recompileCode2, 1);
    EXPECT_TRUE (preset.factoryPreset);
    EXPECT_TRUE (preset.convertible);
}

// A refused program must fail at every stage: convert returns false, convertible goes false, and
// the full check then says no, so a caller that ignores the return value still gets no fit.
TEST (PresetConverter, ProgramsTheGridCannotHoldAreLoggedAndNeverFit)
{
    struct Case
    {
        const char* name;
        int chains, columns;
        bool layoutCodes;
        const char* line;
    };
    const Case cases[] = {
        { "five chains", 5, 8, true, "DSP fit check: program with 5 chains; the preset is taken as not fitting" },
        { "nine columns", 4, 9, true, "DSP fit check: chain 0 with 9 columns; the preset is taken as not fitting" },
        { "no layout codes", 4, 8, false, "DSP fit check: program without layout codes; the preset is taken as not fitting" },
    };
    const velmo::malvor::dsp::Compiler compiler (statistics ({}));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Covers the conversion and the check after it, so the count of 1 also shows that the
        // compiler does not log the line a second time.
        malvor::test::LogCapture log;
        auto program = makeProgram (c.chains, c.columns, c.layoutCodes);
        PresetData preset;
        EXPECT_FALSE (PresetConverter().convert (*program, preset, false));
        EXPECT_FALSE (preset.convertible);
        EXPECT_FALSE (compiler.fullCheck (preset));
        EXPECT_EQ (log.count (c.line), 1);
    }
}
