/*
 * Checks the mapping from message type numbers to protobuf classes against a table written out by
 * hand. One test takes each number from 1 to 72 through lookup, prototype, creation and parsing,
 * and the others try numbers outside the table, the compile-time forms, payloads with real bytes
 * and the numbers of the message actions. The tests share no changing state, so their order does
 * not matter.
 */
#include "app/usb/protocol/MessageCatalogue.h"

#include "WireBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <type_traits>

using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageCatalogue;
using velmo::malvor::usb::MessageClassT;
using velmo::malvor::usb::MessageTypeNumber;

namespace pb = malvor_protobuf_v2;

namespace
{
// The catalogue as the protocol defines it: number to message class. 58 names no type.
const std::map<int, std::string> expectedClasses {
    { 1, "GridMessage" },
    { 2, "SetlistPositionMessage" },
    { 3, "IOSettingsMessage" },
    { 4, "FileMessage" },
    { 5, "IOMeterMessage" },
    { 6, "TunerMessage" },
    { 7, "DiagnosticsMessage" },
    { 8, "MIDISettingsMessage" },
    { 9, "GeneralSettingsMessage" },
    { 10, "VersionMessage" },
    { 11, "ProductionAutomationModeMessage" },
    { 12, "GridMoveMessage" },
    { 13, "SceneMessage" },
    { 14, "ModeMessage" },
    { 15, "RecallPresetMessage" },
    { 16, "EnableCaptureOutMessage" },
    { 17, "MasterVolumeMessage" },
    { 18, "CloudLoginMessage" },
    { 19, "DefaultParametersMessage" },
    { 20, "RecentsFavoritesMessage" },
    { 21, "UndoRedoMessage" },
    { 22, "SceneCopyMessage" },
    { 23, "SceneLabelMessage" },
    { 24, "ShowGigViewMessage" },
    { 25, "ScreenshotMessage" },
    { 26, "CPULoadMessage" },
    { 27, "ShowTunerMessage" },
    { 28, "LooperMessage" },
    { 29, "ProductForwardMessage" },
    { 30, "BackupsForwardMessage" },
    { 31, "LogsForwardMessage" },
    { 32, "KeepAliveMessage" },
    { 33, "GlobalTempoMessage" },
    { 34, "PresetDirtyMessage" },
    { 35, "ModuleStatsMessage" },
    { 36, "VelmoCaptureMessage" },
    { 37, "GridModelMeterMessage" },
    { 38, "GlobalEQMessage" },
    { 39, "RecentSearchesMessage" },
    { 40, "LocalBackupMessage" },
    { 41, "CloudBackupMessage" },
    { 42, "CompilerInhibitedModulesMessage" },
    { 43, "SystemTimeSyncMessage" },
    { 44, "LogsMessage" },
    { 45, "ProcessDownloadsQueueMessage" },
    { 46, "CloudProductMessage" },
    { 47, "ConfirmationMessage" },
    { 48, "SceneColorMessage" },
    { 49, "ConnectionMessage" },
    { 50, "NewModelsMessage" },
    { 51, "ModelRepoMessage" },
    { 52, "ResetCommsBuffersMessage" },
    { 53, "SuspendConnectionMessage" },
    { 54, "PinnedModelsMessage" },
    { 55, "GigViewButtonMessage" },
    { 56, "GenericErrorMessage" },
    { 57, "BulkOperationMessage" },
    { 59, "PresetSpeedTestMessage" },
    { 60, "UpdaterMessage" },
    { 61, "UpdaterForwardMessage" },
    { 62, "GainCalibrationMessage" },
    { 63, "VelmoCapture2Message" },
    { 64, "SerializationMessage" },
    { 65, "TestFarmMessage" },
    { 66, "ProductionTestMessage" },
    { 67, "LoadAutomatedTestPresetMessage" },
    { 68, "SetTestPresetInputOutputPortsMessage" },
    { 69, "SetTestPresetSplitMixPointsMessage" },
    { 70, "GenerateTestPresetMessage" },
    { 71, "ModelPresetMessage" },
    { 72, "RemoteControlMessage" },
};

TEST (MessageCatalogue, EveryTypeNumberMapsToTheClassNamedAfterIt)
{
    // The upper bound is written by hand like the table. A new message type needs an entry there
    // and, above 72, a higher bound here.
    for (int number = 1; number <= 72; ++number)
    {
        SCOPED_TRACE (number);
        const auto expected = expectedClasses.find (number);
        const auto* entry = MessageCatalogue::find (number);

        // Within this range only 58 gets here. Each function has its own way to say "nothing": a
        // null entry, an empty optional and a null message.
        if (expected == expectedClasses.end())
        {
            EXPECT_EQ (entry, nullptr);
            EXPECT_FALSE (MessageCatalogue::toMessageType (number).has_value());
            EXPECT_FALSE (MessageCatalogue::create (number));
            continue;
        }

        // A failed assertion ends the whole test and not just this round, so the numbers after it
        // go unchecked.
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->className, expected->second);
        // The class is the enumerator's name with "Message" added, as in Grid and GridMessage. The
        // comparison ties the two text columns of the catalogue together.
        EXPECT_EQ (std::string (entry->enumeratorName) + "Message", expected->second);
        // Compares with the name protobuf generated, so a misspelt or swapped enumerator in the
        // catalogue shows up here.
        EXPECT_EQ (pb::MalvorMessageType_Enum_Name (entry->type), entry->enumeratorName);
        EXPECT_EQ (MessageCatalogue::toMessageType (number), static_cast<MalvorMessageType::Enum> (number));

        const auto* prototype = MessageCatalogue::prototype (number);
        ASSERT_NE (prototype, nullptr);
        // The full name includes the protobuf package, which rules out a class of the same name
        // from another schema.
        EXPECT_EQ (prototype->GetDescriptor()->full_name(), "malvor_protobuf_v2." + expected->second);

        // An empty message of the class is an empty payload and parses back.
        auto message = MessageCatalogue::create (number);
        ASSERT_TRUE (message);
        // Generated messages of one class share one descriptor, so comparing the pointers is
        // enough to show that both are the same class.
        EXPECT_EQ (message->GetDescriptor(), prototype->GetDescriptor());
        const auto bytes = message->SerializeAsString();
        // No field is set, so nothing is written. Zero bytes are a valid payload, which the parse
        // below must accept.
        EXPECT_TRUE (bytes.empty());
        auto parsed = MessageCatalogue::parse (number, bytes.data(), bytes.size());
        ASSERT_TRUE (parsed);
        EXPECT_TRUE (malvor::test::sameMessage (*message, *parsed));
    }

    // The loop finds wrong or absent entries. The count also finds surplus ones, such as a number
    // above 72.
    EXPECT_EQ (MessageCatalogue::entries.size(), expectedClasses.size());
}

TEST (MessageCatalogue, NumbersOutsideTheCatalogueMapToNothing)
{
    // The numbers on both sides of the range, the gap at 58 and values far outside, including the
    // smallest int, for which index arithmetic could overflow.
    for (const int number : { 0, 58, 73, 74, -1, 1000, std::numeric_limits<int>::min() })
    {
        SCOPED_TRACE (number);
        EXPECT_FALSE (MessageCatalogue::isMessageType (number));
        EXPECT_FALSE (MessageCatalogue::toMessageType (number).has_value());
        EXPECT_EQ (MessageCatalogue::prototype (number), nullptr);
        EXPECT_FALSE (MessageCatalogue::create (number));
        // An empty payload would parse for any known type, so the failure here can only come from
        // the number.
        EXPECT_FALSE (MessageCatalogue::parse (number, "", 0));
    }

    // 0 and 73 are names of the enumeration all the same.
    EXPECT_TRUE (pb::MalvorMessageType_Enum_IsValid (0));
    // The generated check accepts more numbers than the catalogue, so it cannot stand in for
    // isMessageType before a message is created.
    EXPECT_TRUE (pb::MalvorMessageType_Enum_IsValid (73));
    EXPECT_FALSE (pb::MalvorMessageType_Enum_IsValid (58));
}

TEST (MessageCatalogue, ClassesAreKnownAtCompileTime)
{
    // These checks run in the compiler: a wrong mapping stops the build, and the test has nothing
    // left to do when it runs.
    static_assert (std::is_same_v<MessageClassT<MalvorMessageType::Grid>, pb::GridMessage>);
    // The class can be asked for by plain number as well as by enumerator.
    static_assert (std::is_same_v<MessageClassT<26>, pb::CPULoadMessage>);
    static_assert (std::is_same_v<MessageClassT<57>, pb::BulkOperationMessage>);
    static_assert (std::is_same_v<MessageClassT<63>, pb::VelmoCapture2Message>);
    static_assert (std::is_same_v<MessageClassT<72>, pb::RemoteControlMessage>);
    static_assert (MessageTypeNumber<1> && MessageTypeNumber<59>);
    // The same edges as in the run-time test: 0 before the range, 58 inside it and 73 after it.
    static_assert (! MessageTypeNumber<0> && ! MessageTypeNumber<58> && ! MessageTypeNumber<73>);
    // Works only as long as find can be evaluated at compile time, so this also guards that
    // property.
    static_assert (MessageCatalogue::find (58) == nullptr);
    static_assert (MessageCatalogue::find (10)->className == "VersionMessage");
}

TEST (MessageCatalogue, ParsesAPayloadAsItsTypesClassOrRejectsIt)
{
    // Three fields with one-byte numbers: 08 01 is field 1 with value 1, 10 03 is field 2 with 3
    // and 18 05 is field 3 with 5. The last is the selected scene checked below.
    const auto scene = malvor::test::bytesFromHex ("08 01 10 03 18 05");
    const auto parsed = MessageCatalogue::parse (MalvorMessageType::Scene, scene.data(), scene.size());
    ASSERT_TRUE (parsed);
    // The parser returns the general message type. The cast gives null unless the object really is
    // a SceneMessage.
    const auto* message = dynamic_cast<const pb::SceneMessage*> (parsed.get());
    ASSERT_TRUE (message);
    EXPECT_EQ (message->selected_scene(), 5u);

    // Stops after 10, the tag of field 2, whose value never comes. The complete field before it
    // does not save the message.
    const auto truncated = malvor::test::bytesFromHex ("08 01 10");
    EXPECT_FALSE (MessageCatalogue::parse (MalvorMessageType::Scene, truncated.data(), truncated.size()));

    // 22 is field 4 with a length, here 1. FF can never occur in UTF-8, so a well-formed length is
    // not enough for a text field.
    const auto badLabel = malvor::test::bytesFromHex ("22 01 FF");
    EXPECT_FALSE (MessageCatalogue::parse (MalvorMessageType::SceneLabel, badLabel.data(), badLabel.size()));
}

TEST (MessageCatalogue, MessageActionValues)
{
    // These numbers are what travels in a message, so they must stay the same even if the
    // enumerators are reordered.
    const std::pair<pb::MessageAction::Enum, int> expected[] = {
        { pb::MessageAction::CREATE, 0 }, { pb::MessageAction::UPDATE, 1 }, { pb::MessageAction::DELETE, 2 },
        { pb::MessageAction::READ, 3 },   { pb::MessageAction::MOVE, 4 },   { pb::MessageAction::COPY, 5 },
        { pb::MessageAction::UPLOAD, 6 }, { pb::MessageAction::DOWNLOAD, 7 }, { pb::MessageAction::SWAP, 8 },
    };
    for (const auto& [action, number] : expected)
        EXPECT_EQ (static_cast<int> (action), number) << pb::MessageAction_Enum_Name (action);
    // Fails when an action is added without a line in the table above.
    EXPECT_EQ (pb::MessageAction_Enum_descriptor()->value_count(), 9);
}
} // namespace
