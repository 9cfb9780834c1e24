// Undo and redo over a Connected simulated unit: what is sent, and the toast that only the
// unit's answer to the request brings.
#include "MainControllerFixture.h"

#include "app/state/IUndoRedoStateController.h"
#include "app/state/UndoRedoStateController.h"
#include "app/usb/UsbController.h"

using namespace malvor::test;
using namespace velmo::malvor;
namespace pb = malvor_protobuf_v2;

namespace
{
// Checks undo and redo from the call or key press to the message the unit receives and back to the
// toast. Each test connects a unit, sets the undo and redo depths in the model, and notes the
// message mark before acting so that only later traffic counts. A request stays pending until a
// reply with its id arrives or it times out, and a toast follows only the reply. Some tests
// silence the unit or answer in its place to control when, or whether, that reply comes.
class UndoRedoTest : public MainControllerFixture
{
protected:
    // Writes the depths straight into the model, so a test can allow or rule out an undo without
    // making edits on the unit first.
    void setDepths (int undo, int redo)
    {
        auto undoRedo = mainModel().getSubModel ("undoRedo");
        undoRedo->set ("undoFrames", undo);
        undoRedo->set ("redoFrames", redo);
    }
};

TEST_F (UndoRedoTest, NothingToUndoSendsNothingAndTheToastComesWithTheUnitsAnswer)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    auto& undoRedo = *main->getUndoRedoStateController();
    setDepths (0, 3);

    const auto before = mark (Type::UndoRedo);
    EXPECT_FALSE (undoRedo.undo());
    // Fails only if the press is consumed and a further UndoRedo message has also reached the
    // unit; a consumed press that sends nothing passes.
    EXPECT_FALSE (press ('z', juce::ModifierKeys::commandModifier) && mark (Type::UndoRedo) != before);
    ASSERT_TRUE (undoRedo.redo());
    EXPECT_TRUE (toasts.isEmpty()) << "not when it is sent";

    ASSERT_TRUE (until ([&] { return toasts.size() == 1; }));
    EXPECT_EQ (toasts[0], "UndoRedo: Action redone.");
    // Takes in everything since the mark, so a single message also proves that the refused undo
    // sent none.
    const auto sent = received<pb::UndoRedoMessage> (Type::UndoRedo, before);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_TRUE (sent[0].redo());
    // Tests presence, not value: the undo field must be left unset in a redo request.
    EXPECT_FALSE (sent[0].has_undo());
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    EXPECT_TRUE (sent[0].has_request_id());
}

TEST_F (UndoRedoTest, TwoPressesBeforeTheAnswerSendTwoRequestsAndGiveTwoToasts)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    setDepths (2, 0);
    sendShortcutGroup ("shortcutGroupApply", "grid"); // the grid view shows
    const auto before = mark (Type::UndoRedo);
    EXPECT_TRUE (press ('z', juce::ModifierKeys::commandModifier));
    EXPECT_TRUE (press ('z', juce::ModifierKeys::commandModifier));
    ASSERT_TRUE (until ([&] { return toasts.size() == 2; }));
    // Joining the toasts checks both texts and their order in one comparison.
    EXPECT_EQ (toasts.joinIntoString ("|"), "UndoRedo: Action undone.|UndoRedo: Action undone.");
    EXPECT_EQ (mark (Type::UndoRedo), before + 2);
}

TEST_F (UndoRedoTest, AnAnswerThatComesAsSoonAsTheRequestGoesFindsItsRequest)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    setDepths (1, 0);

    /** Hands the request's id to the controller as soon as the message is queued, as an
        answer would that overtook the rest of the call. */
    struct AnsweringAtOnce final : common::UsbController
    {
        using UsbController::UsbController;
        // The callback runs inside the send, before undo() has returned. A controller that noted
        // the id only after sending would find no match for this reply and leave the request
        // pending.
        bool sendMessage (const usb::DeviceMessage& message, std::uint8_t mode) override
        {
            const bool queued = UsbController::sendMessage (message, mode);
            pb::UndoRedoMessage sent;
            // An empty std::function throws when called, so onSent is tested first; a message that
            // was not queued or does not parse gets no reply.
            if (queued && onSent && message.parsePayload (sent))
                onSent (sent.request_id());
            return queued;
        }
        // Set after construction, because the callback needs the controller and the controller
        // needs this object first.
        std::function<void (std::uint64_t)> onSent;
    };
    auto usb = std::make_shared<AnsweringAtOnce> (pathA, [] (int) -> usb::MessageReceiver* { return nullptr; });
    common::UndoRedoStateController undoRedo (*usb);
    usb->onSent = [&] (std::uint64_t id) { undoRedo.replyReceived (id); };

    ASSERT_TRUE (undoRedo.undo());
    EXPECT_EQ (undoRedo.getNumPendingRequests(), 0u) << "the answer found its request";
    ASSERT_TRUE (until ([&] { return toasts.size() == 1; }));
    EXPECT_EQ (toasts[0], "UndoRedo: Action undone.");
}

TEST_F (UndoRedoTest, AReportOfTheUnitsOwnConfirmsNothing)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    // An empty list of frames leaves the request unanswered, so any toast could come only from the
    // report sent below.
    unit->answer (Type::UndoRedo, [] (const UnitFrame&) { return std::vector<UnitFrame> {}; });
    setDepths (1, 0);
    ASSERT_TRUE (main->getUndoRedoStateController()->undo());

    // Carries no request id, which is what sets it apart from an answer to the pending undo.
    pb::UndoRedoMessage own;
    own.set_action (pb::MessageAction::UPDATE);
    own.add_redo_frames (0);
    unit->send (UnitFrame::of (Type::UndoRedo, own));
    // The depth is the number of entries, not their value: one entry of 0 gives 1, up from the 0
    // set above. Waiting for it also ensures the report has been handled before the toasts are
    // checked.
    ASSERT_TRUE (until ([&] { return mainModel().getSubModel ("undoRedo")->get<int> ("redoFrames") == 1; }));
    EXPECT_TRUE (toasts.isEmpty());
}

TEST_F (UndoRedoTest, NoAnswerWithinTwoSecondsGivesAWarnLineAndNoToast)
{
    // Created before the unit connects, so it is in place for everything the test logs.
    LogCapture log;
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    unit->answer (Type::UndoRedo, [] (const UnitFrame&) { return std::vector<UnitFrame> {}; });
    setDepths (1, 0);
    auto* controller = dynamic_cast<common::UndoRedoStateController*> (main->getUndoRedoStateController());
    ASSERT_NE (controller, nullptr);

    ASSERT_TRUE (controller->undo());
    EXPECT_EQ (controller->getNumPendingRequests(), 1u);
    // With the unit silent, the count can fall to 0 only through the time-out, so this wait has to
    // last longer than two seconds.
    ASSERT_TRUE (until ([&] { return controller->getNumPendingRequests() == 0; }));
    const auto lines = log.linesWith ("no answer from the unit to undo request");
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].contains ("WARN"));
    EXPECT_TRUE (toasts.isEmpty());
}

TEST_F (UndoRedoTest, AfterTheControllerGoesCtrlZNoLongerReachesIt)
{
    ASSERT_NE (connectUnit(), nullptr);
    // Leaves one step to undo, so an empty history cannot be the reason that nothing is sent.
    setDepths (1, 0);
    device()->disconnect();
    // Taken after the disconnect, so messages from the connection or its end do not count.
    const auto before = mark (Type::UndoRedo);
    press ('z', juce::ModifierKeys::commandModifier);
    EXPECT_EQ (mark (Type::UndoRedo), before);
    EXPECT_TRUE (toasts.isEmpty());
}
} // namespace
