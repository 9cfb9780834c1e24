// The lines of a chain pair: none for an empty unconnected pair, the top line once a chain
// is connected at both ends, and the connectors a block drag in the pair draws without a split.
#include "GridFixture.h"

namespace
{
using malvor::test::GridFixture;

TEST_F (GridFixture, AnEmptyUnconnectedPairDrawsNoLineAndAConnectedTopChainDrawsItsOwn)
{
    setup (2, 8);
    auto& pair = *grid->getContainers()[0];
    EXPECT_EQ (pair.getTopLine(), (std::pair<juce::Point<int>, juce::Point<int>> {}));
    EXPECT_EQ (pair.getBottomLine(), (std::pair<juce::Point<int>, juce::Point<int>> {}));
    EXPECT_FALSE (pair.getSplitConnector().present);
    EXPECT_FALSE (pair.getMixConnector().present);
    EXPECT_TRUE (pair.buildConnectorPath().isEmpty());

    grid->setChainInputConnected (0, true);
    EXPECT_EQ (pair.getTopLine(), (std::pair<juce::Point<int>, juce::Point<int>> {}));
    grid->setChainOutputConnected (0, true);
    EXPECT_EQ (pair.getTopLine(), (std::pair { juce::Point<int> (46, 43), juce::Point<int> (738, 43) }));

    grid->setChainOccupancy (1, true, false);
    EXPECT_EQ (pair.getBottomLine(), (std::pair { juce::Point<int> (46, 137), juce::Point<int> (738, 137) }));
    EXPECT_FALSE (pair.isDashed());
}

TEST_F (GridFixture, ABlockDraggedInTheBottomChainDrawsBothConnectorsDashedAtItsEnds)
{
    setup (2, 8);
    auto& pair = *grid->getContainers()[0];
    state.setDraggedSlot (grid->getChain (1)->getSlot (3), nullptr);
    grid->setDragAndDropActive (true);
    ASSERT_TRUE (pair.getSplitConnector().present);
    ASSERT_TRUE (pair.getMixConnector().present);
    EXPECT_EQ (pair.getSplitConnector().bottom, juce::Point<int> (56, 137));
    EXPECT_EQ (pair.getSplitConnector().top, juce::Point<int> (56, 43));
    EXPECT_FALSE (pair.getSplitConnector().jog);
    EXPECT_EQ (pair.getMixConnector().bottom, juce::Point<int> (728, 137));
    EXPECT_EQ (pair.getMixConnector().top, juce::Point<int> (728, 43));
    EXPECT_EQ (pair.getBottomLine(), (std::pair { juce::Point<int> (64, 137), juce::Point<int> (720, 137) }));
    EXPECT_TRUE (pair.isDashed());

    // a drag in the other pair leaves this one alone
    setup (4, 8);
    auto& first = *grid->getContainers()[0];
    state.setDraggedSlot (grid->getChain (2)->getSlot (0), nullptr);
    grid->setDragAndDropActive (true);
    EXPECT_FALSE (first.getSplitConnector().present);
    EXPECT_FALSE (first.isDashed());
}
} // namespace
