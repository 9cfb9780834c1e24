// Gestures on the editor's own grid over the simulated unit: blocks dragged with the mouse,
// browser models dropped, the split dragged to a point, each sent to the unit and shown once
// the unit answers; nothing sent while the capture wizard is shown or without a unit.
#include "GridEditorFixture.h"

#include "app/ui/layout/grid/Chain.h"
#include "app/ui/layout/grid/ChainsContainer.h"
#include "app/ui/layout/grid/Slot.h"
#include "app/ui/layout/grid/SplitMixPoint.h"

using namespace malvor::test;
using velmo::IndexPath;
using State = velmo::layout::grid::State;

namespace
{
struct GridEditorRoundTrip : GridEditorFixture
{
    /** Blocks in slots 0 to 2 of chain 0, the looper at (1, 2). */
    static ::BinaryPreset threeBlocks()
    {
        auto made = preset();
        *made.mutable_chains (0)->mutable_models (2) = modelMessage (1002, 5);
        return made;
    }

    static juce::MouseEvent mouse (juce::Component& target, juce::Point<float> at, juce::Point<float> downAt)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                                 downAt, now, 1, at != downAt);
    }

    velmo::layout::grid::Slot& slot (IndexPath p) { return *widget().getSlot (p); }

    /** Presses the block, drags it ten pixels (the grid starts the drag in the window's
        container), releases it and drops it on the target slot at the point. */
    void dragBlock (IndexPath from, IndexPath to, juce::Point<int> at)
    {
        auto& source = slot (from);
        const juce::Point<float> body (source.getWidth() / 2.0f, source.getHeight() / 2.0f);
        const auto before = content.started.size();
        source.mouseDown (mouse (source, body, body));
        source.mouseDrag (mouse (source, body + juce::Point<float> (10.0f, 0.0f), body));
        ASSERT_EQ (content.started.size(), before + 1) << "no drag started";
        const juce::DragAndDropTarget::SourceDetails details (content.started.back().sourceDescription, &source, at);
        auto& target = slot (to);
        ASSERT_TRUE (target.isInterestedInDragSource (details));
        target.itemDragEnter (details);
        source.mouseUp (mouse (source, body, body)); // the source's mouse up comes before the drop
        target.itemDropped (details);
    }

    void dropModel (std::uint32_t id, IndexPath on, juce::Point<int> at)
    {
        const juce::DragAndDropTarget::SourceDetails details (State::DeviceDragAndDropData::build (id, {}), nullptr, at);
        auto& target = slot (on);
        ASSERT_TRUE (target.isInterestedInDragSource (details));
        target.itemDragEnter (details);
        target.itemDropped (details);
    }

    static juce::String movesOf (const pb::GridMoveMessage& message)
    {
        juce::StringArray moves;
        for (const auto& m : message.move())
            moves.add ("(" + juce::String (m.from_row()) + "," + juce::String (m.from_col()) + ")->(" + juce::String (m.to_row()) + ","
                       + juce::String (m.to_col()) + ")" + (m.is_drop() ? " drop" : ""));
        return moves.joinIntoString (", ");
    }

    juce::Point<int> centre (IndexPath p) { return slot (p).getLocalBounds().getCentre(); }
};
} // namespace

TEST_F (GridEditorRoundTrip, ABlockDraggedToAnEmptySlotOrOntoItsNeighbourGoesToTheUnitAndShowsItsAnswer)
{
    ASSERT_NE (openEditor (threeBlocks()), nullptr);
    ASSERT_TRUE (letBlocksFit (*gridController, threeBlocks()));
    flush();
    count ("showSpinnerNotification");

    auto since = mark (Type::GridMove);
    dragBlock ({ 0, 0 }, { 0, 5 }, centre ({ 0, 5 }));
    ASSERT_TRUE (unitReceived (Type::GridMove, since + 1));
    EXPECT_EQ (movesOf (movesSince (since).at (0)), "(0,0)->(0,5) drop");
    ASSERT_TRUE (until ([&] { return idAt (0, 5) == 1001 && idAt (0, 0) == 0; }));
    flush();
    EXPECT_TRUE (slot ({ 0, 5 }).hasModel());
    EXPECT_FALSE (slot ({ 0, 0 }).hasModel());
    EXPECT_EQ (countOf ("showSpinnerNotification"), 2) << "the request's and the answer's";

    // onto the left half of a neighbour: the blocks in the way move right, the dragged one last
    ASSERT_TRUE (letBlocksFit (*gridController, threeBlocks()));
    flush();
    since = mark (Type::GridMove);
    dragBlock ({ 0, 0 }, { 0, 1 }, { 10, centre ({ 0, 1 }).y });
    ASSERT_TRUE (unitReceived (Type::GridMove, since + 1));
    EXPECT_EQ (movesOf (movesSince (since).at (0)), "(0,2)->(0,3), (0,1)->(0,2), (0,0)->(0,1) drop");
    ASSERT_TRUE (until ([&] { return idAt (0, 3) == 1002 && idAt (0, 0) == 0; }));
    flush();
    for (int column : { 1, 2, 3 })
        EXPECT_TRUE (slot ({ 0, column }).hasModel()) << column;
    EXPECT_FALSE (slot ({ 0, 0 }).hasModel());
}

TEST_F (GridEditorRoundTrip, ABrowserModelDroppedIsSentAndWhereRoomOpensItLandsAfterTheUnitsEcho)
{
    ASSERT_NE (openEditor (threeBlocks()), nullptr);
    ASSERT_TRUE (letBlocksFit (*gridController, threeBlocks()));
    flush();
    count ("didChangePresetModelsNotification");
    auto since = gridMark();
    dropModel (1003, { 0, 6 }, centre ({ 0, 6 }));
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (idAt (0, 6), 1003);
    // the unit's answer changes the preset's models, which ends any drop still pending
    ASSERT_TRUE (until ([&] { return countOf ("didChangePresetModelsNotification") > 0; }));
    EXPECT_TRUE (slot ({ 0, 6 }).hasModel());

    // on the left half of a filled slot: the chain opens room and the model waits for the unit
    const auto moves = mark (Type::GridMove);
    dropModel (1003, { 0, 1 }, { 10, centre ({ 0, 1 }).y });
    ASSERT_TRUE (unitReceived (Type::GridMove, moves + 1));
    EXPECT_EQ (movesOf (movesSince (moves).at (0)), "(0,2)->(0,3), (0,1)->(0,2) drop");
    ASSERT_TRUE (until ([&] { return idAt (0, 1) == 1003 && idAt (0, 2) == 1001 && idAt (0, 3) == 1002; }))
        << idAt (0, 0) << " " << idAt (0, 1) << " " << idAt (0, 2) << " " << idAt (0, 3);
    flush();
    EXPECT_TRUE (slot ({ 0, 1 }).hasModel());
}

TEST_F (GridEditorRoundTrip, TheSplitDraggedToAPointFollowsTheAnswerAndOneThatDoesNotFitSendsNothing)
{
    ASSERT_NE (openEditor (threeBlocks()), nullptr);
    count ("showOutOfResourcesAlertNotification");
    auto* pair = widget().getContainers()[0].get();
    auto& top = pair->getTopChain();
    auto& home = *pair->getBottomChain().getSplitHome();
    const auto dragSplitTo = [&] (int k) {
        const juce::Point<int> at { top.getInsertionPoint (k)->getX(), 43 };
        const juce::DragAndDropTarget::SourceDetails details (juce::var (new State::DragAndDropData (State::DragAndDropData::pointKind, home.getPosition())),
                                                              &home, at);
        editor->setDraggedPoint (&home);
        pair->itemDragMove (details);
        pair->itemDropped (details);
    };

    // Without the unit's statistics no placement is known to fit.
    auto since = gridMark();
    dragSplitTo (3);
    flush();
    EXPECT_EQ (gridMark(), since);
    EXPECT_EQ (countOf ("showOutOfResourcesAlertNotification"), 1);
    EXPECT_EQ (program().getChain (0)->getSplitControlPoint (0)->get<int> ("split"), -1);

    ASSERT_TRUE (letBlocksFit (*gridController, threeBlocks()));
    flush();
    since = gridMark();
    dragSplitTo (3);
    ASSERT_TRUE (gridArrived (since, 1));
    const auto sent = gridSince (since).back();
    ASSERT_GT (sent.preset().chains_size(), 0);
    EXPECT_EQ (sent.preset().chains (0).split_control_points (0).split(), 3);
    // the unit's answer comes back to the preset and the grid
    ASSERT_TRUE (until ([&] { return family().preset().chains (0).split_control_points (0).split() == 3; }));
    flush();
    EXPECT_EQ (program().getChain (0)->getSplitControlPoint (0)->get<int> ("split"), 3);
    EXPECT_EQ (top.getSplitPosition(), 3);
    EXPECT_EQ (countOf ("showOutOfResourcesAlertNotification"), 1);
}

TEST_F (GridEditorRoundTrip, NothingIsSentWhileTheCaptureWizardIsShownNorWithoutAUnitAndNoSpinnerWaits)
{
    ASSERT_NE (openEditor (threeBlocks()), nullptr);
    ASSERT_TRUE (letBlocksFit (*gridController, threeBlocks()));
    flush();
    count ("showSpinnerNotification");
    mainModel().set ("velmoCaptureSelected", true);
    const auto moves = mark (Type::GridMove);
    const auto grids = gridMark();
    dragBlock ({ 0, 0 }, { 0, 5 }, centre ({ 0, 5 }));
    dropModel (1003, { 0, 6 }, centre ({ 0, 6 }));
    flush();
    EXPECT_EQ (mark (Type::GridMove), moves);
    EXPECT_EQ (gridMark(), grids);
    EXPECT_EQ (countOf ("showSpinnerNotification"), 0);
    mainModel().set ("velmoCaptureSelected", false);

    // the unit goes: a move asks nobody and puts up no spinner
    backend.unplug (pathA);
    ASSERT_TRUE (until ([] { return velmo::malvor::common::getMainStateController() == nullptr; }));
    editor->moveSlots ({ { { 0, 0 }, { 0, 5 }, true } }, { 0, 5 });
    flush();
    EXPECT_EQ (mark (Type::GridMove), moves);
    EXPECT_EQ (countOf ("showSpinnerNotification"), 0);
}
