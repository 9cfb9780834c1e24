// Auditioning models in the selected slot of a connected unit: what the unit is sent when an
// audition starts, is completed and is cancelled, and what the grid keeps of the replaced block.
#include "GridCommandsFixture.h"

using namespace malvor::test;

namespace
{
// Reaches the bypass flag of one column in one scene, so a test can change it around an audition
// and see whether cancelling restores it.
class Audition : public GridCommandsFixture
{
protected:
    bool sceneBypassed (int chain, int column, int scene)
    {
        return program().getBypass (chain)->getColBypass (column)->getSceneBypass (scene)->get<bool> ("bypass");
    }
    void setSceneBypassed (int chain, int column, int scene, bool bypassed)
    {
        program().getBypass (chain)->getColBypass (column)->getSceneBypass (scene)->set ("bypass", bypassed);
    }
};
} // namespace

TEST_F (Audition, ThreeAuditionsInARowCancelToTheFirstBlockWithItsBypasses)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    grid->setSelectedSlot ({ 0, 0 });
    // Set before the first audition, because this is the state that the final cancel has to bring
    // back.
    setSceneBypassed (0, 0, 2, true);
    // Taken after the setup, so the requests counted from here on come from the auditions alone.
    const auto since = mark (Type::Grid);

    // The auditions follow each other without a complete or cancel between them, so the second and
    // third replace a block that is itself only auditioned.
    for (int id : { 1002, 1100, 1101 })
        grid->auditionModel (repositoryModel (id), {}, nullptr);
    ASSERT_TRUE (gridArrived (since, 3)) << gridRequestsSince (since).joinIntoString (", ");
    EXPECT_EQ (gridRequestsSince (since).joinIntoString (", "), juce::StringArray ({ "UPDATE 0 0 1002", "UPDATE 0 0 1100", "UPDATE 0 0 1101" }).joinIntoString (", "));
    EXPECT_TRUE (grid->isAuditioning());
    EXPECT_EQ (gridModel().get<int> ("modelToReplace"), 1001) << "the first replaced block, kept over three auditions";
    EXPECT_FALSE (grid->isNewAuditionTarget (repositoryModel (1001), {})) << "the replaced block itself";
    EXPECT_FALSE (grid->isNewAuditionTarget (repositoryModel (1101), {})) << "what is already heard";
    EXPECT_TRUE (grid->isNewAuditionTarget (repositoryModel (1002), {}));

    // Differs from the value held before the auditions, so the check after the cancel can tell a
    // restored flag from one merely left alone.
    setSceneBypassed (0, 0, 2, false); // changed while the audition runs
    grid->cancelModelAuditioning();
    ASSERT_TRUE (gridArrived (since, 4));
    EXPECT_EQ (gridRequestsSince (since)[3], "UPDATE 0 0 1001");
    // The unit's replies to the three auditions can still arrive after the cancel, so the grid is
    // polled until it settles on 1001 instead of being read once.
    EXPECT_TRUE (until ([&] { return idAt (0, 0) == 1001 && family().preset().chains (0).models (0).hash() == 1001; }))
        << "the grid and the unit, once the unit's answers to the auditions are in";
    EXPECT_TRUE (sceneBypassed (0, 0, 2)) << "the column bypass comes back with the block";
    EXPECT_FALSE (grid->isAuditioning());
    // Zero means that no replaced block is being kept.
    EXPECT_EQ (gridModel().get<int> ("modelToReplace"), 0);
}

TEST_F (Audition, CompletingKeepsTheAuditionedBlockAndForgetsTheReplacedOne)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // Has to be registered before the audition, as only posts made after this are counted.
    count ("didCompleteAuditioningNotification");
    grid->setSelectedSlot ({ 0, 1 });
    const auto since = mark (Type::Grid);

    grid->auditionModel (repositoryModel (1002), {}, nullptr);
    audition().completeModelAuditioning();
    ASSERT_TRUE (gridArrived (since, 2));
    // The same update goes out twice: once to start the audition and once more to complete it.
    EXPECT_EQ (gridRequestsSince (since).joinIntoString (", "), juce::StringArray ({ "UPDATE 0 1 1002", "UPDATE 0 1 1002" }).joinIntoString (", "));
    EXPECT_EQ (idAt (0, 1), 1002);
    EXPECT_FALSE (grid->isAuditioning());
    EXPECT_EQ (gridModel().get<int> ("modelToReplace"), 0);
    EXPECT_EQ (gridModel().get ("captureKeyToReplace").toString(), "");
    post ("gridCommandsSettle");
    EXPECT_EQ (countOf ("didCompleteAuditioningNotification"), 1);

    // Nothing runs any more: a second complete or a cancel sends nothing.
    audition().completeModelAuditioning();
    grid->cancelModelAuditioning();
    post ("gridCommandsSettle");
    // The mark grows with each grid message the unit receives, so exactly two since the start
    // means that the second complete and the cancel sent none.
    EXPECT_EQ (mark (Type::Grid), since + 2);
}

TEST_F (Audition, CancellingAnAuditionIntoAnEmptySlotEmptiesTheUnitsSlotAgain)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // Nothing is placed in this slot, so there is no earlier block for a cancel to put back.
    grid->setSelectedSlot ({ 2, 5 });
    const auto since = mark (Type::Grid);

    grid->auditionModel (repositoryModel (1002), {}, nullptr);
    grid->auditionModel (repositoryModel (1100), {}, nullptr);
    grid->cancelModelAuditioning();
    ASSERT_TRUE (gridArrived (since, 3));
    // A single delete undoes both auditions, because what counts is the slot's state before the
    // first one. The last 0 is the hash carried by the delete.
    EXPECT_EQ (gridRequestsSince (since).joinIntoString (", "), "UPDATE 2 5 1002, UPDATE 2 5 1100, DELETE 2 5 0")
        << "the unit would otherwise go on playing the audition";
    EXPECT_EQ (family().preset().chains (2).models (5).hash(), 0u) << "the unit's slot is empty again";
    EXPECT_TRUE (until ([&] { return idAt (2, 5) == 0; })) << "and so is the grid's, once the unit's answers are in";
}

TEST_F (Audition, NoSlotNoAuditionAndOtherAuditionsGiveWay)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    count ("didDisableCaptureAuditioning");
    count ("didDisableModelAuditioning");
    const auto since = mark (Type::Grid);

    // Negative coordinates select no slot. The message count at the end of the test also covers
    // this call: it must not have sent anything.
    grid->setSelectedSlot ({ -1, -1 });
    grid->auditionModel (repositoryModel (1002), {}, nullptr);
    EXPECT_FALSE (grid->isAuditioning());

    // Capture auditioning is switched off by a model audition.
    grid->enableCaptureAuditioning ("a capture key", 2);
    EXPECT_TRUE (grid->isGridAuditioningMode());
    EXPECT_EQ (grid->getAuditioningCaptureVersion(), 2);
    // The model audition needs a selected slot; without one it would be refused as above and
    // capture auditioning would not be tested.
    grid->setSelectedSlot ({ 0, 0 });
    grid->auditionModel (repositoryModel (1002), {}, nullptr);
    EXPECT_FALSE (grid->isGridAuditioningMode());
    EXPECT_FALSE (grid->isAuditioningCapture());
    EXPECT_TRUE (grid->isAuditioning());

    // The unit ending the audition keeps the auditioned block and sends nothing back.
    ASSERT_TRUE (gridArrived (since, 1));
    post ("didDisablePresetModelAuditioningNotification");
    EXPECT_FALSE (grid->isAuditioning());
    EXPECT_EQ (idAt (0, 0), 1002);
    post ("gridCommandsSettle");
    // One message for the whole test: the audition in slot 0 0. Neither the attempt without a slot
    // nor the unit's ending added another.
    EXPECT_EQ (mark (Type::Grid), since + 1);
    EXPECT_EQ (countOf ("didDisableCaptureAuditioning"), 1);
    EXPECT_EQ (countOf ("didDisableModelAuditioning"), 1);
}
