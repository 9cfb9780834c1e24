// The grid's frame: setup with its errors and kept shapes, the pair containers' places, the
// chain geometry from the shipped style, updates naming what the grid lacks, Escape.
#include "GridFixture.h"

namespace
{
using malvor::test::GridFixture;
using malvor::test::LogCapture;

// The grid is used directly here, without the fixture's setup helper, so that it still has no
// state at first. Each block owns its LogCapture, which keeps an error logged in one block out of
// the exact counts of the next: the state error counted once in the first block counts zero in the
// second.
TEST_F (GridFixture, SetupLogsAWrongShapeOrAMissingStateAndLeavesTheGridEmpty)
{
    ASSERT_NE (grid, nullptr);
    {
        LogCapture log;
        // The shape 4 by 4 is accepted elsewhere, so the one error can come only from the missing
        // state. The grid must stay without containers rather than keep a half-built pair.
        grid->setup (4, 4);
        EXPECT_EQ (log.count ("INVALID GRID STATE"), 1);
        EXPECT_TRUE (log.linesWith ("[ERROR]").size() == 1) << log.lines().joinIntoString ("\n");
        EXPECT_TRUE (grid->getContainers().empty());
    }
    grid->setState (&state);
    {
        LogCapture log;
        // Chains are built in pairs, so an odd count such as 3 is refused. The state is set by
        // now, so just the shape error may appear.
        grid->setup (3, 8);
        EXPECT_EQ (log.count ("INVALID NUMBER OF GRID CHAINS"), 1);
        EXPECT_EQ (log.count ("INVALID GRID STATE"), 0);
        EXPECT_EQ (log.linesWith ("[ERROR]").size(), 1);
        EXPECT_TRUE (grid->getContainers().empty());
        // an update naming a chain or a slot the grid lacks does nothing
        grid->setSplitPosition (0, 2);
        // A slot path is written chain first, then slot: { 1, 3 } is the fourth slot of the second
        // chain. After the refused setup there is no chain at all, so even these small indexes are
        // out of range.
        grid->setSlotHasModel ({ 1, 3 }, true);
        grid->setChainOccupancy (7, true, true);
    }
    {
        LogCapture log;
        // Zero chains is a valid shape, not an error: it gives an empty grid and logs nothing,
        // unlike the odd count above.
        grid->setup (0, 8);
        EXPECT_TRUE (log.lines().isEmpty()) << log.lines().joinIntoString ("\n");
        EXPECT_TRUE (grid->getContainers().empty());
    }
}

TEST_F (GridFixture, FourChainsMakeTwoPairsAndTheSecondStartsBelowTheFirstPair)
{
    setup (4, 4);
    ASSERT_EQ (grid->getContainers().size(), 2u);
    const auto& first = grid->getContainers()[0];
    const auto& second = grid->getContainers()[1];
    // A chain's container is found by halving the chain index: 0 and 1 give the first pair, 2 and
    // 3 the second. Index 4 is one past the last chain and gives null, so callers have to check
    // the result.
    EXPECT_EQ (grid->getContainer (0), first.get());
    EXPECT_EQ (grid->getContainer (1), first.get());
    EXPECT_EQ (grid->getContainer (2), second.get());
    EXPECT_EQ (grid->getContainer (3), second.get());
    EXPECT_EQ (grid->getContainer (4), nullptr);
    // A chain is 86 pixels high and the bottom one starts at 94, which leaves a gap of 8. Two such
    // steps of 94 make the pair's 188, so the second pair starts at y 188. The bottom chain's
    // bounds are relative to its container, not to the grid.
    EXPECT_EQ (second->getBounds(), juce::Rectangle<int> (0, 188, 784, 188));
    EXPECT_EQ (second->getBottomChain().getBounds(), juce::Rectangle<int> (0, 94, 784, 86));

    // nothing out of range is touched: slots past the chain, chains past the grid
    grid->setSlotHasModel ({ 0, 9 }, true);
    grid->setSlotHasModel ({ -1, 0 }, true);
    grid->setMixPosition (9, 1);
    // Chain 0 still has no mix position, which is written as -1: the update for chain 9 was
    // dropped, not redirected to a chain that exists.
    EXPECT_EQ (grid->getChain (0)->getMixPosition(), -1);
}

TEST_F (GridFixture, TheSameShapeKeepsItsComponentsAndARebuildFirstForgetsTheDragItems)
{
    setup (2, 8);
    auto* kept = grid->getContainers()[0].get();
    // Asking for the shape the grid already has must not rebuild it. Comparing the raw pointers
    // proves that the same container object is still there, where comparing the shape alone would
    // not.
    grid->setup (2, 8);
    EXPECT_EQ (grid->getContainers()[0].get(), kept);

    // This reference belongs to the old shape and is not used after the rebuild to four slots
    // below; the last check fetches the chain from the grid again. Code that holds on to chains,
    // slots or points across a change of shape has to do the same.
    auto& top = grid->getContainers()[0]->getTopChain();
    state.setDraggedPoint (top.getInsertionPoint (2));
    state.setDropTargetPoint (top.getInsertionPoint (3));
    state.setDraggedSlot (top.getSlot (1), nullptr);
    grid->setup (2, 4);
    EXPECT_EQ (state.draggedPoint.get(), nullptr);
    EXPECT_EQ (state.dropTargetPoint.get(), nullptr);
    EXPECT_EQ (state.draggedSlot.get(), nullptr);
    EXPECT_EQ (grid->getChain (0)->getNumSlots(), 4u);
}

TEST_F (GridFixture, AChainAt784PixelsPlacesPortsSlotsContentsAndPointsFromTheStyle)
{
    setup (2, 8);
    auto& top = *grid->getChain (0);
    auto& bottom = *grid->getChain (1);
    // Half the height, 43, is the line on which the points and both anchors below are centred.
    EXPECT_EQ (top.getHeight() / 2, 43);
    for (auto* chain : { &top, &bottom })
    {
        // The ports touch the chain's two ends: the output starts at 784 - 44 = 740. Vertically, 5
        // pixels above and 5 below the 76 of the port make up the 86 of the chain.
        EXPECT_EQ (chain->getInputPort().getBounds(), juce::Rectangle<int> (0, 5, 44, 76));
        EXPECT_EQ (chain->getOutputPort().getBounds(), juce::Rectangle<int> (740, 5, 44, 76));
        for (int i = 0; i < 8; ++i)
        {
            // The slots start 12 pixels after the input port, at 56. Eight slots of 84 take 672
            // and end at 728, again 12 pixels before the output port at 740. The content is inset
            // by 7 on every side, so 84 - 14 leaves 70.
            EXPECT_EQ (chain->getSlot (i)->getBounds(), juce::Rectangle<int> (56 + 84 * i, 1, 84, 84)) << i;
            EXPECT_EQ (chain->getContent (i)->getBounds(), juce::Rectangle<int> (63 + 84 * i, 8, 70, 70)) << i;
        }
    }
    // Eight slots have nine insertion points, one on each slot edge. A point is 30 wide, so point
    // k is centred at 41 + 15 + 84k: point 0 at 56, the left edge of slot 0, and point 8 at 728,
    // the right edge of slot 7.
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ (top.getInsertionPoint (k)->getBounds(), juce::Rectangle<int> (41 + 84 * k, 28, 30, 30)) << k;
    // The homes are centred on the inner edges of the ports: 29 + 15 = 44 is where the input ends,
    // and 725 + 15 = 740 is where the output starts.
    EXPECT_EQ (bottom.getSplitHome()->getBounds(), juce::Rectangle<int> (29, 28, 30, 30));
    EXPECT_EQ (bottom.getMixHome()->getBounds(), juce::Rectangle<int> (725, 28, 30, 30));
    // The anchors lie 2 pixels inside the ports' inner edges, at 44 + 2 and 740 - 2, on the
    // chain's middle line.
    EXPECT_EQ (top.getInputAnchor(), juce::Point<int> (46, 43));
    EXPECT_EQ (top.getOutputAnchor(), juce::Point<int> (738, 43));
}

TEST_F (GridFixture, EscapeCancelsAuditioningOnlyWhileAuditioningAndOnlyThenIsConsumed)
{
    setup (2, 4);
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    EXPECT_EQ (grid->getKeyListenerHost(), &container);
    // Returning false leaves Escape to other key handlers, so the helper must not consume it while
    // there is nothing to cancel.
    EXPECT_FALSE (grid->getKeyHelper().keyPressed (escape, grid.get()));
    grid->setAuditioningMode (true);
    EXPECT_FALSE (grid->getKeyHelper().keyPressed (juce::KeyPress ('a'), grid.get()));
    EXPECT_TRUE (grid->getKeyHelper().keyPressed (escape, grid.get()));
    EXPECT_EQ (state.calls, juce::StringArray ("cancelAuditioning"));

    // moved to another window, the helper follows it
    juce::Component other;
    other.addAndMakeVisible (*grid);
    EXPECT_EQ (grid->getKeyListenerHost(), &other);
    // The grid belongs to the fixture and outlives this local component, so it is taken out while
    // its host still exists.
    other.removeChildComponent (grid.get());
}
} // namespace

namespace
{
TEST_F (GridFixture, CancellingDragsEndsTheSlotDragBeforeAnyPointDrag)
{
    setup (2, 4);
    auto& top = *grid->getChain (0);
    // A slot drag and a point drag are both set, which lets the test see their order: one
    // cancelDrags call ends just the slot drag, and a second call is needed for the point.
    state.setDraggedSlot (top.getSlot (1), nullptr);
    state.setDraggedPoint (top.getInsertionPoint (2));
    EXPECT_TRUE (top.getSlot (1)->isDragging());
    EXPECT_EQ (state.calls, juce::StringArray ("selectSlot (0,1)")) << "entering the drag look selects the slot";

    grid->cancelDrags();
    EXPECT_EQ (state.draggedSlot.get(), nullptr);
    EXPECT_FALSE (top.getSlot (1)->isDragging());
    EXPECT_EQ (state.draggedPoint.get(), top.getInsertionPoint (2)) << "only the slot drag ends";
    grid->cancelDrags();
    EXPECT_EQ (state.draggedPoint.get(), nullptr);
    EXPECT_FALSE (top.getInsertionPoint (2)->isDragging());
}

TEST_F (GridFixture, ThePointerEnteringTheGridClearsTheHoverAndWithoutAStateIsLogged)
{
    setup (2, 4);
    auto& slot = *grid->getChain (0)->getSlot (2);
    // The event starts in a slot's coordinates and is converted to the grid's, as for a pointer
    // that comes in over a child component.
    grid->mouseEnter (mouse (slot, { 10.0f, 10.0f }, { 10.0f, 10.0f }).getEventRelativeTo (grid.get()));
    EXPECT_EQ (state.calls, juce::StringArray ("clearHover"));

    grid->setState (nullptr);
    malvor::test::LogCapture log;
    // Entering and the plain mouse up log one error each. The right-button mouse up returns
    // without needing the state, so the total is 2 and not 3.
    grid->mouseEnter (mouse (*grid, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
    grid->mouseUp (mouse (*grid, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
    grid->mouseUp (mouse (*grid, { 10.0f, 10.0f }, { 10.0f, 10.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (log.count ("INVALID GRID STATE"), 2) << "the popup click is ignored";
    grid->setState (&state);
}
} // namespace

namespace
{
// The updates are spread over different chains and over both port kinds, so that one sent to a
// neighbour or to the opposite port shows up in the checks: chain 2 gets an output name, and its
// input name must stay empty.
TEST_F (GridFixture, PortUpdatesReachTheirChainsPortAndNoOther)
{
    setup (4, 4);
    grid->setInputPortName (3, "Input 2");
    grid->setOutputPortName (2, "Out 1");
    grid->setInputPortSelected (1, true);
    grid->setOutputPortSelected (0, true);
    grid->setInputPortConnected (2, false);
    grid->setInputPortGateEnabled (0, true);
    grid->setInputPortGateLevel (0, 0.25f);
    grid->setOutputPortMuted (1, true);
    grid->setOutputPortSoloed (3, true);
    grid->setInputPortClipping (2, true);
    grid->setOutputPortClipping (9, true); // a chain the grid lacks: nothing

    EXPECT_EQ (grid->getChain (3)->getInputPort().getName(), "Input 2");
    EXPECT_EQ (grid->getChain (2)->getOutputPort().getName(), "Out 1");
    EXPECT_TRUE (grid->getChain (2)->getInputPort().getName().isEmpty());
    EXPECT_TRUE (grid->getChain (1)->getInputPort().isSelected());
    EXPECT_FALSE (grid->getChain (1)->getOutputPort().isSelected());
    EXPECT_TRUE (grid->getChain (0)->getOutputPort().isSelected());
    EXPECT_FALSE (grid->getChain (2)->getInputPort().isClickable());
    EXPECT_TRUE (grid->getChain (3)->getInputPort().isClickable()) << "ports start enabled";
    EXPECT_TRUE (grid->getChain (0)->getInputPort().isGateVisible());
    EXPECT_FLOAT_EQ (grid->getChain (0)->getInputPort().getGateLevel(), 0.25f);
    EXPECT_TRUE (grid->getChain (1)->getOutputPort().isMuted());
    EXPECT_TRUE (grid->getChain (3)->getOutputPort().isSoloed());
    EXPECT_TRUE (grid->getChain (2)->getInputPort().isClipping());
    EXPECT_FALSE (grid->getChain (2)->getOutputPort().isClipping());

    // The split is set on chain 2, the top of the second pair, and moves the input of that pair's
    // bottom chain, 3. Its output stays standalone because no mix was set, and chain 1 is
    // unaffected because it is in the other pair.
    grid->setSplitPosition (2, 1);
    EXPECT_FALSE (grid->getChain (3)->getInputPort().isStandalone()) << "the split left the bottom input";
    EXPECT_TRUE (grid->getChain (3)->getOutputPort().isStandalone());
    EXPECT_TRUE (grid->getChain (1)->getInputPort().isStandalone());
}
} // namespace
