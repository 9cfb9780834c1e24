// The send path: request ids, what happens without a unit, send modes and options.
#include "ControllerFixture.h"
#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/senders/ConfirmationMessageSender.h"
#include "app/usb/senders/SceneMessageSender.h"
#include "app/usb/senders/SuspendConnectionMessageSender.h"

using namespace velmo::malvor;
using malvor::test::ControllerFixture;
using malvor::test::RecordingDataSender;
namespace pb = malvor_protobuf_v2;

// Follows a message from a sender down to the queue and checks the request id it gets, the answer
// the caller receives and what is left behind on failure. The first tests use a recorder in place
// of the unit, so they see the built messages directly. The fixture tests put a real UsbController
// and service in front of a fake hot-plug thread, which holds the id counter, the queue and the
// attempt count. A message that needs a fresh id fails before the queue when the unit is gone; one
// without an id still gets as far as the queue.
TEST (SendPath, RequestIdsRunFromOneAfterTheUnitResetsItsCounter)
{
    RecordingDataSender recorder;
    const common::SceneMessageSender scenes (&recorder);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (scenes.updateSelectedScene (0));
    recorder.resetRequestIds();
    ASSERT_TRUE (scenes.updateSelectedScene (0));

    std::vector<std::uint64_t> ids;
    for (const auto& call : recorder.getCalls())
        ids.push_back (call.as<pb::SceneMessage>().request_id());
    EXPECT_EQ (ids, (std::vector<std::uint64_t> { 1, 2, 3, 1 }));
}

TEST (SendPath, SendAnswersWhetherTheMessageWasQueued)
{
    struct Case
    {
        const char* name;
        bool plugged;
        bool queueRefuses;
        // Also picks the sender: the scene message asks for a fresh id, the suspend message does
        // not.
        bool withRequestId;
        bool expectedResult;
        // Counts the messages that were handed to the recorder, refused ones included.
        std::size_t expectedRecords;
    };
    // The second and third cases both return false but differ in the records: without an id to
    // give, the scene message is never built, while the suspend message is built and then refused.
    const Case cases[] {
        { "queued", true, false, true, true, 1 },
        { "no unit: no request id, nothing built", false, false, true, false, 0 },
        { "no unit: a message without request id is refused", false, false, false, false, 1 },
        { "the queue refuses", true, true, false, false, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RecordingDataSender recorder;
        recorder.setUnitPlugged (c.plugged);
        recorder.setQueueRefuses (c.queueRefuses);
        const bool result = c.withRequestId ? common::SceneMessageSender (&recorder).updateSelectedScene (1)
                                            : common::SuspendConnectionMessageSender (&recorder).updateSuspendState (true);
        EXPECT_EQ (result, c.expectedResult);
        EXPECT_EQ (recorder.getCalls().size(), c.expectedRecords);
    }

    EXPECT_FALSE (common::updateSuspendState (nullptr, false)) << "no data sender at all";
}

TEST (SendPath, AnActionIsIgnoredByAMessageWithoutOneAndTheBuildersRequestIdOnlyLosesToAFreshOne)
{
    RecordingDataSender recorder;
    usb::MessageSender::SendOptions<pb::ConfirmationMessage> confirmation;
    confirmation.action = pb::MessageAction::UPDATE;
    confirmation.builder = [] (pb::ConfirmationMessage& m) { m.set_confirmation_id (7); };
    ASSERT_TRUE (usb::MessageSender (&recorder, usb::MalvorMessageType::Confirmation).send (confirmation));
    pb::ConfirmationMessage expected;
    expected.set_confirmation_id (7);
    // Comparing whole serialised messages shows that the action left no trace, not even as an
    // extra field.
    EXPECT_EQ (recorder.last().message->SerializeAsString(), expected.SerializeAsString());

    usb::MessageSender::SendOptions<pb::UpdaterForwardMessage> reply;
    reply.builder = [] (pb::UpdaterForwardMessage& m) { m.set_request_id (0); };
    const usb::MessageSender forward (&recorder, usb::MalvorMessageType::UpdaterForward);
    ASSERT_TRUE (forward.send (reply));
    // An id of 0 set by the builder counts as present and is kept when no fresh one is asked for.
    EXPECT_TRUE (recorder.last().as<pb::UpdaterForwardMessage>().has_request_id());
    EXPECT_EQ (recorder.last().as<pb::UpdaterForwardMessage>().request_id(), 0u);
    reply.withRequestId = true;
    ASSERT_TRUE (forward.send (reply));
    // The fresh id replaces the builder's 0. It is 1 because neither send before it took an id
    // from the recorder.
    EXPECT_EQ (recorder.last().as<pb::UpdaterForwardMessage>().request_id(), 1u);
}

TEST_F (ControllerFixture, RequestIdsComeFromTheUnitRegisteredUnderThePath)
{
    thread->requestId = 41;
    // Reading the id leaves the counter alone; only nextRequestId moves it, from 41 to 42.
    EXPECT_EQ (controller->getRequestId(), std::optional<std::uint64_t> (41));
    EXPECT_EQ (controller->nextRequestId(), std::optional<std::uint64_t> (42));
    EXPECT_EQ (controller->getRequestId(), std::optional<std::uint64_t> (42));

    thread->requestId = 0; // the device reset its communication state
    ASSERT_TRUE (common::SceneMessageSender (controller.get()).updateSelectedScene (2));
    ASSERT_EQ (thread->queued.size(), 1u);
    // The counter goes up before it is used, so after a reset to 0 the first message carries 1.
    EXPECT_EQ (thread->queuedOf<pb::SceneMessage> (usb::MalvorMessageType::Scene).front().request_id(), 1u);
    EXPECT_EQ (thread->queued.front().getDevicePath(), unitPath);
}

TEST_F (ControllerFixture, WithoutTheUnitNothingIsQueuedAndRecordsStillCarryThePath)
{
    thread->present = false;
    EXPECT_FALSE (controller->getRequestId().has_value());
    EXPECT_FALSE (common::SceneMessageSender (controller.get()).updateSelectedScene (2));
    // Confirmations need no request id, so this one gets as far as the thread and is turned down
    // there.
    EXPECT_FALSE (common::ConfirmationMessageSender (controller.get()).sendConfirmationMessage (7, pb::ConfirmationAction::OK));
    EXPECT_EQ (thread->attempts, 1) << "only the message without request id reaches the unit's queue";
    EXPECT_EQ (controller->createMessage().getDevicePath(), unitPath);

    // This path was never added to the service, and the controller has no receiver lookup either.
    common::UsbController unregistered (service, "/dev/hidraw-none", {});
    EXPECT_FALSE (unregistered.nextRequestId().has_value());
    EXPECT_FALSE (common::SuspendConnectionMessageSender (&unregistered).updateSuspendState (false));
    EXPECT_EQ (unregistered.createMessage().getDevicePath(), "/dev/hidraw-none");
}

TEST_F (ControllerFixture, ModeOneResetsTheTypesReceiverFirstEvenWhenTheSendFails)
{
    struct Case
    {
        const char* name;
        int type;
        // Only the value 1 asks for a reset; 0 and 3 both send without one.
        std::uint8_t mode;
        bool unitPresent;
        int expectedResets;
        bool expectedResult;
    };
    // In the second case the reset has happened although the send fails, so a caller cannot take
    // false to mean that the receiver was left untouched.
    const Case cases[] {
        { "mode 1, unit present", usb::MalvorMessageType::LocalBackup, 1, true, 1, true },
        { "mode 1, unit gone", usb::MalvorMessageType::LocalBackup, 1, false, 1, false },
        { "mode 0", usb::MalvorMessageType::LocalBackup, 0, true, 0, true },
        { "another mode value is plain", usb::MalvorMessageType::LocalBackup, 3, true, 0, true },
        { "mode 1 for a type without receiver", usb::MalvorMessageType::CloudBackup, 1, true, 0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The receiver is shared by the cases, so its count starts again for each.
        backupReceiver.resets = 0;
        thread->present = c.unitPresent;
        auto record = controller->createMessage();
        record.setType (c.type);
        EXPECT_EQ (controller->sendMessage (record, c.mode), c.expectedResult);
        EXPECT_EQ (backupReceiver.resets, c.expectedResets);
    }

    thread->present = true;
    // The lookup is empty, so the controller has to notice that before it asks for a receiver in
    // mode 1.
    common::UsbController withoutLookup (service, unitPath, {});
    auto record = withoutLookup.createMessage();
    record.setType (usb::MalvorMessageType::LocalBackup);
    EXPECT_TRUE (withoutLookup.sendMessage (record, 1)) << "no lookup: no reset, the message still goes";
}
