// One receiver per received type, each message to the receiver of its type.
#include "support/LogCapture.h"

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiverRegistry.h"

#include <gtest/gtest.h>

using namespace velmo::malvor::usb;
namespace pb = malvor_protobuf_v2;

namespace
{
/** Keeps the scene numbers of the messages it parsed. */
struct SceneReceiver : MessageReceiverOf<pb::SceneMessage>
{
    // Keeps a reference, so the vector must outlive the receiver. The tests read it after the
    // receiver itself has been moved into the registry.
    explicit SceneReceiver (std::vector<std::uint32_t>& seen) : scenes (seen) {}

    int handleParsedMessage (const pb::SceneMessage& message) override
    {
        scenes.push_back (message.selected_scene());
        return handled;
    }

    std::vector<std::uint32_t>& scenes;
};

// Builds a record that carries a scene message and the matching type, as if the unit had sent it.
DeviceMessage sceneMessage (std::uint32_t scene)
{
    pb::SceneMessage message;
    message.set_action (pb::MessageAction::UPDATE);
    message.set_selected_scene (scene);
    DeviceMessage record ("/dev/hidraw1");
    record.setType (MalvorMessageType::Scene).setPayload (message);
    return record;
}

/** A record of the type whose payload is cut off inside a field. */
DeviceMessage truncatedMessage (int type)
{
    juce::MemoryBlock frame;
    // The first byte is the field tag, (3 << 3) | 2 = 0x1a, where 2 marks a length-delimited
    // field. The parser then looks for five bytes and runs out after two.
    const char broken[] = { 0x1a, 0x05, 'a', 'b' }; // field 3, length 5, two bytes present
    frame.append (broken, sizeof (broken));
    // The type goes into the first of eight trailer bytes behind the payload, so it has to fit in
    // one byte.
    const std::uint8_t trailer[8] = { static_cast<std::uint8_t> (type), 0, 0, 0, 0, 0, 0, 0 };
    frame.append (trailer, sizeof (trailer));
    DeviceMessage record ("/dev/hidraw1");
    // The trailer is decoded before the payload, and && skips the payload if that fails.
    EXPECT_TRUE (record.decodeTrailer (frame) && record.decodePayload (frame));
    return record;
}
} // namespace

TEST (ReceiverRegistry, AMessageReachesTheReceiverOfItsTypeAndAnUnparsablePayloadGives2)
{
    // Declared before the registry, so it is destroyed after the receiver that refers to it.
    std::vector<std::uint32_t> scenes;
    MessageReceiverRegistry registry;
    ASSERT_TRUE (registry.add (MalvorMessageType::Scene, std::make_unique<SceneReceiver> (scenes)));

    EXPECT_EQ (registry.dispatch (sceneMessage (4)), MessageReceiver::handled);
    EXPECT_EQ (scenes, std::vector<std::uint32_t> { 4 });

    malvor::test::LogCapture log;
    EXPECT_EQ (registry.dispatch (truncatedMessage (MalvorMessageType::Scene)), MessageReceiver::parseFailed);
    EXPECT_EQ (scenes.size(), 1u) << "nothing handled from a payload that does not parse";

    auto grid = sceneMessage (5);
    // Only the type changes; the payload is still a valid scene message. Dispatch therefore goes
    // by the record's type and not by its content.
    grid.setType (MalvorMessageType::Grid);
    // The same result as for a delivered message, so a caller cannot tell a dropped one by the
    // return value.
    EXPECT_EQ (registry.dispatch (grid), MessageReceiver::handled) << "no receiver for the type: dropped";
    EXPECT_EQ (scenes.size(), 1u);
}

TEST (ReceiverRegistry, OnlyReceivedTypesTakeAReceiverAndALaterOneReplacesTheFirst)
{
    int received = 0;
    // The upper bound is included, so 0 and NumberOfMessageTypes are asked about as well.
    for (int type = 0; type <= MalvorMessageType::NumberOfMessageTypes; ++type)
        received += MessageReceiverRegistry::isReceivedType (type) ? 1 : 0;
    EXPECT_EQ (received, 47);

    std::vector<std::uint32_t> first, second;
    MessageReceiverRegistry registry;
    malvor::test::LogCapture log;
    for (int type : { (int) MalvorMessageType::RecentSearches, (int) MalvorMessageType::RemoteControl,
                      (int) MalvorMessageType::KeepAlive, 0, 58, 73 })
    {
        SCOPED_TRACE (type);
        EXPECT_FALSE (registry.add (type, std::make_unique<SceneReceiver> (first)));
        EXPECT_EQ (registry.find (type), nullptr);
    }
    // One line for each of the six refused types. The count is taken before the null receiver
    // below is tried.
    EXPECT_EQ (log.linesWith ("NO RECEIVER REGISTERED FOR MESSAGE TYPE").size(), 6);
    EXPECT_FALSE (registry.add (MalvorMessageType::Scene, nullptr));

    ASSERT_TRUE (registry.add (MalvorMessageType::Scene, std::make_unique<SceneReceiver> (first)));
    ASSERT_TRUE (registry.add (MalvorMessageType::Scene, std::make_unique<SceneReceiver> (second)));
    // The second receiver took the place of the first; the message sent next reaches only the
    // second.
    EXPECT_EQ (registry.size(), 1u);
    registry.dispatch (sceneMessage (1));
    EXPECT_TRUE (first.empty());
    EXPECT_EQ (second.size(), 1u);

    registry.clear();
    EXPECT_EQ (registry.find (MalvorMessageType::Scene), nullptr);
}
