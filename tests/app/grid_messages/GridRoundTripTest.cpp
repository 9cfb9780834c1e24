// The program and the simulated unit keep one preset in step: edits go out through the
// unit's UsbController, the unit applies and answers them, and its answers and reports come
// back through the receivers. Meter streams are counted on both sides.
#include "GridFixture.h"

#include "app/usb/senders/GridMessageSender.h"
#include "app/usb/senders/SceneMessageSender.h"
#include "app/usb/senders/UndoRedoMessageSender.h"

using namespace velmo::malvor;
using malvor::test::Type;
namespace pb = malvor_protobuf_v2;

namespace
{
// These tests compare two copies of one preset: unitValue() reads what the simulated unit holds,
// from 0 to 1, and value() reads the program's node in the parameter's own range. Checking both
// sides shows that a message was sent, applied and taken back in.
class GridRoundTrip : public malvor::test::GridFixture
{
protected:
    common::GridMessageSender gridSender() { return common::GridMessageSender (controller.get()); }

    /** A value of the unit's preset, normalised. */
    float unitValue (int row, int column, int parameter, int scene) const
    {
        // The unit's preset is read by position, so the chain, block, parameter and scene must
        // exist there. A value stored as an int or as text reads as 0 here, since protobuf returns
        // the default for a oneof member that is not set.
        return unit.preset().chains (row).models (column).params (parameter).param_values (scene).float_value();
    }
};
} // namespace

TEST_F (GridRoundTrip, AKnobTurnReachesTheUnitAndItsAnswerKeepsTheProgram)
{
    // The scene 0 node lends its range to the conversion, while the number to send is the last
    // argument. 7.5 reaches the unit as 0.75 because the range runs from 0 to 10.
    const auto& gain = *slot (1, 2)->getParameter (0)->getValue (0);
    ASSERT_TRUE (gridSender().updateParameter (1, 2, 0, gain, 7.5));

    EXPECT_FLOAT_EQ (unitValue (1, 2, 0, 0), 0.75f);
    EXPECT_FLOAT_EQ (unitValue (1, 2, 0, 7), 0.75f);
    EXPECT_DOUBLE_EQ (value (1, 2, 0, 4), 7.5) << "the unit's answer wrote every scene";
    EXPECT_EQ (main->getSubModel ("undoRedo")->get<int> ("undoFrames"), 1);
    EXPECT_TRUE (posted.names.isEmpty());

    // The unit's own edit comes back without a request id.
    unitThread->deliver (unit.reportParameter (0, 0, 1, { 0, 1.0f / 3, 1, 1, 1, 1, 1, 1 }));
    EXPECT_DOUBLE_EQ (value (0, 0, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ (value (0, 0, 1, 2), 3.0);
    EXPECT_FLOAT_EQ (unitValue (0, 0, 1, 2), 1.0f);

    // The unit's own report above added no undo step: one undo takes the depth from 1 to 0, which
    // it could not do with two steps stored.
    ASSERT_TRUE (common::UndoRedoMessageSender (controller.get()).undo());
    EXPECT_EQ (unit.undoDepth(), 0);
    EXPECT_EQ (main->getSubModel ("undoRedo")->get<int> ("undoFrames"), 0);
    EXPECT_EQ (main->getSubModel ("undoRedo")->get<int> ("redoFrames"), 1);
}

TEST_F (GridRoundTrip, PlacingAndRemovingModelsIsPostedForTheGridStateController)
{
    ASSERT_TRUE (gridSender().addModel (3, 4, 1002, ""));
    EXPECT_EQ (unit.preset().chains (3).models (4).hash(), 1002u);
    ASSERT_TRUE (gridSender().removeModel (0, 0));
    EXPECT_EQ (unit.preset().chains (0).models (0).hash(), 0u);

    // Each edit posts three names: before the change, for the one block, and after the change. The
    // block's payload is therefore at position 1 for the placing and at position 4 for the
    // removal.
    const juce::StringArray expected { "willChangePresetModelsNotification", "didChangePresetModelNotification",
                                       "didChangePresetModelsNotification", "willChangePresetModelsNotification",
                                       "didChangePresetModelNotification", "didChangePresetModelsNotification" };
    EXPECT_EQ (posted.names, expected);
    const auto* placed = posted.payload<usb::GridModelData> (1);
    const auto* removed = posted.payload<usb::GridModelData> (4);
    ASSERT_TRUE (placed != nullptr && removed != nullptr);
    EXPECT_EQ (placed->modelId, 1002u);
    EXPECT_TRUE (placed->fromRequest);
    // An emptied slot is reported as a block of model id 0, the same value the unit's preset holds
    // for it.
    EXPECT_EQ (removed->modelId, 0u);
    EXPECT_EQ (removed->row, 0u);
}

TEST_F (GridRoundTrip, TheUnitAnswersOurMoveWithTheMovesItMadeAndReportsItsOwn)
{
    ASSERT_TRUE (gridSender().clearNotifyFlag (0, 0)) << "some request first, so the unit's counter is not 0";
    usb::GridMoveData move;
    move.moves.push_back ({ 1, 2, 1, 0, true });
    ASSERT_TRUE (controller->moveGridModels (move, { { 1001 }, { 1001, 0, 0 } }));

    EXPECT_EQ (main->get<int> ("gridMoveRequestId"), 1) << "the unit's current id, not a new one";
    EXPECT_EQ (unit.preset().chains (1).models (0).hash(), 1001u);
    EXPECT_FALSE (unitThread->sent.back().parsed<pb::GridMoveMessage>().has_request_id());
    // the move carries no id and neither does the unit's answer, the moves it made: posted
    ASSERT_EQ (posted.names, juce::StringArray ("didMovePresetModelsNotification"));
    EXPECT_EQ (posted.payload<usb::GridMoveData> (0)->moves.at (0).toColumn, 0u);
    posted.clear();

    unitThread->deliver (unit.reportMove (1, 0, 2, 7, false));
    ASSERT_EQ (posted.names, juce::StringArray ("didMovePresetModelsNotification"));
    EXPECT_EQ (posted.payload<usb::GridMoveData> (0)->moves.at (0).toColumn, 7u);

    unitThread->present = false;
    EXPECT_FALSE (controller->moveGridModels (move, {}));
    EXPECT_EQ (main->get<int> ("gridMoveRequestId"), 1) << "without a unit nothing is stored";
}

TEST_F (GridRoundTrip, ScenesGoBothWays)
{
    ASSERT_TRUE (common::SceneMessageSender (controller.get()).updateSelectedScene (5));
    EXPECT_EQ (unit.selectedScene(), 5u);
    EXPECT_EQ (GridFixture::grid->get<int> ("selectedScene"), 5);

    unitThread->deliver (unit.reportScene (1));
    EXPECT_EQ (GridFixture::grid->get<int> ("selectedScene"), 1);
}

TEST_F (GridRoundTrip, MeterStreamsAreCountedFirstCreateLastDelete)
{
    controller->enableIOMeters();
    controller->enableIOMeters();
    // The count goes 1, 2, 1, so the stream has to be running still when the levels are reported
    // below.
    controller->disableIOMeters();
    EXPECT_TRUE (unit.ioMetersOn());
    unitThread->deliver (unit.reportIOLevels (0.5f, 1.0f).at (0));
    EXPECT_DOUBLE_EQ (main->getSubModel ("deviceSettings")->getSubModel ("input1Settings")->get<double> ("levelMeter"), -20.0);

    // The first of these two calls brings the count to 0 and sends the one DELETE. The second
    // finds 0 already and must neither send again nor take the unsigned count below zero.
    controller->disableIOMeters();
    controller->disableIOMeters();
    EXPECT_EQ (unit.ioMeterRequests(), (std::vector<int> { pb::MessageAction::CREATE, pb::MessageAction::DELETE }));
    EXPECT_EQ (controller->getIOMeterEnableCount(), 0u);
    EXPECT_TRUE (unit.reportIOLevels (0.5f, 1.0f).empty());

    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE (controller->startChainMeter (row));
    // Column -1 marks a whole chain in meterStreams(), so stopGridModelMeter (1, -1) would end
    // chain 1's stream if it were not refused. The set compared below shows that the refused calls
    // changed nothing.
    EXPECT_FALSE (controller->startChainMeter (-1));
    EXPECT_FALSE (controller->startGridModelMeter (-1, 2));
    EXPECT_FALSE (controller->stopGridModelMeter (1, -1));
    EXPECT_TRUE (controller->startGridModelMeter (0, 3));
    EXPECT_EQ (unit.meterStreams(), (std::set<std::pair<int, int>> { { 0, -1 }, { 1, -1 }, { 2, -1 }, { 3, -1 }, { 0, 3 } }));

    // A block's meter while its chain streams.
    unitThread->deliver (unit.reportBlockMeter (2, 5, 1, 0.25f).at (0));
    // Block (2, 5) has no stream of its own; the entry { 2, -1 } is enough for the unit to report
    // it.
    EXPECT_DOUBLE_EQ (value (2, 5, 1, 0), 2.5);

    EXPECT_TRUE (controller->stopGridModelMeter (0, 3));
    // This one call ends the four chain streams as well, not just those of single blocks.
    EXPECT_TRUE (controller->stopGridModelMeters());
    EXPECT_TRUE (unit.meterStreams().empty());
    EXPECT_TRUE (unit.reportBlockMeter (2, 5, 1, 0.25f).empty());
}
