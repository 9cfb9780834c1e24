// Drags over a chain: the room a block or a model opens, the moves a drop hands to the
// state and the slides home on the stepped clock.
#include "GridFixture.h"

namespace
{
using malvor::test::GridFixture;

// Works on the first of two chains with four slots each. Tests fill slots by number and then call
// the chain's drag handlers directly, without real mouse events.
struct ChainDrag : GridFixture
{
    ChainDrag()
    {
        setup (2, 4);
        chain = grid->getChain (0);
    }

    void fill (std::initializer_list<int> occupied)
    {
        for (int i : occupied)
            grid->setSlotHasModel ({ 0, i }, true);
    }

    // Not owned: it points into the grid. After another setup() the chain has to be fetched again.
    velmo::layout::grid::Chain* chain = nullptr;
};

TEST_F (ChainDrag, ABlockDraggedRightOverAFullChainOpensRoomToTheLeftAndDropsWithItsShifts)
{
    fill ({ 0, 1, 2, 3 });
    // The dragged block's own slot counts as free, so 1 and 2 move left into it and 3 stays. The
    // order shown becomes 1, 2, 0, 3.
    chain->onSlotDragEnter ({ 0, 0 }, { 0, 2 }, true);
    EXPECT_EQ (malvor::test::movesText (chain->getPendingMoves()), "1->0, 2->1");
    EXPECT_TRUE (chain->getContent (0)->isDragging());
    EXPECT_EQ (chain->getDisplayOrder(), (std::vector<size_t> { 1, 2, 0, 3 }));

    clock.advance (200.0);
    EXPECT_FALSE (chain->isSliding());
    EXPECT_EQ (chain->getContent (1)->getX(), chain->getSlot (0)->getX() + 7) << "the blocks slid left";

    // The block's own move is added last and marked as the drop. The recording state moves no
    // models, so every content returns to its own slot.
    chain->handleSlotDrop ({ 0, 0 }, { 0, 2 });
    EXPECT_EQ (state.calls, juce::StringArray ("moveSlots [1->0, 2->1, 0->2 drop] (0,2)"));
    EXPECT_TRUE (chain->getPendingMoves().empty());
    EXPECT_FALSE (chain->getContent (0)->isDragging());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (chain->getContent (i)->getX(), chain->getSlot (i)->getX() + 7) << "contents jump home on drop";
}

TEST_F (ChainDrag, TheLastSlotOpensRoomLeftOnlyAndOneSlotNeverOpensRoom)
{
    fill ({ 1, 2, 3 });
    // Nothing lies to the right of the last slot, so the blocks shift towards the free slot 0, the
    // nearest to it first, each into a slot just vacated.
    chain->handleDeviceDragEnter ({ 0, 3 }, true, true);
    EXPECT_EQ (malvor::test::movesText (chain->getPendingMoves()), "1->0, 2->1, 3->2");
    EXPECT_EQ (chain->getGapPosition(), 0);

    setup (2, 1);
    auto* single = grid->getChain (0);
    grid->setSlotHasModel ({ 0, 0 }, true);
    EXPECT_FALSE (single->makeRoom ({ 0, 0 }, true, {}));
    EXPECT_FALSE (single->makeRoom ({ 0, 0 }, false, {}));
}

TEST_F (ChainDrag, AModelDroppedOnAFullChainGivesNoMovesAndLeavingSlidesTheBlocksHome)
{
    fill ({ 0, 1, 2, 3 });
    // A model brings no free slot of its own, so a full chain cannot shift. The drop still reaches
    // the state, with an empty move list.
    chain->handleDeviceDragEnter ({ 0, 1 }, true, true);
    EXPECT_TRUE (chain->getPendingMoves().empty());
    chain->handleModelDrop (velmo::layout::grid::State::DeviceDragAndDropData (401, ""), { 0, 1 });
    EXPECT_EQ (state.calls, juce::StringArray ("dropDevice [] 401 (0,1)"));

    state.calls.clear();
    grid->setSlotHasModel ({ 0, 3 }, false);
    chain->handleDeviceDragEnter ({ 0, 1 }, true, true);
    EXPECT_EQ (malvor::test::movesText (chain->getPendingMoves()), "2->3, 1->2");
    clock.advance (100.0);
    EXPECT_TRUE (chain->isSliding());
    // The pending moves vanish at once, but the blocks need clock time to slide back.
    chain->handleDragExit();
    EXPECT_TRUE (chain->getPendingMoves().empty());
    clock.advance (200.0);
    EXPECT_FALSE (chain->isSliding());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (chain->getContent (i)->getBounds(), chain->getSlot (i)->getBounds().reduced (7)) << i;
    EXPECT_TRUE (state.calls.isEmpty());
}

TEST_F (ChainDrag, AModelDropAfterShiftsMarksTheLastShiftAsTheDropMove)
{
    fill ({ 1, 2 });
    chain->handleDeviceDragEnter ({ 0, 1 }, true, true);
    chain->handleModelDrop (velmo::layout::grid::State::DeviceDragAndDropData (7, "k"), { 0, 1 });
    // A new model comes from no slot, so no move is added for it; the shift that clears the target
    // carries the mark.
    EXPECT_EQ (state.calls, juce::StringArray ("dropDevice [2->3, 1->2 drop] 7 (0,1)"));
}
} // namespace
