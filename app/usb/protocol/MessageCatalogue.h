#pragma once

#include "ProductionAutomation.pb.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace velmo::malvor::usb
{
/** The protocol's enum holders: `MalvorMessageType::Enum` numbers the message types,
    `MessageAction::Enum` is the operation in every message's `action` field. */
using MalvorMessageType = malvor_protobuf_v2::MalvorMessageType;
using MessageAction = malvor_protobuf_v2::MessageAction;

/** Every message type by its enumerator, in number order. A type's message class is
    its enumerator followed by "Message" (Grid is carried by GridMessage). */
#define VELMO_MALVOR_MESSAGE_TYPES(X)                                                                       \
    X (Grid) X (SetlistPosition) X (IOSettings) X (File) X (IOMeter) X (Tuner) X (Diagnostics)              \
    X (MIDISettings) X (GeneralSettings) X (Version) X (ProductionAutomationMode) X (GridMove) X (Scene)     \
    X (Mode) X (RecallPreset) X (EnableCaptureOut) X (MasterVolume) X (CloudLogin) X (DefaultParameters)    \
    X (RecentsFavorites) X (UndoRedo) X (SceneCopy) X (SceneLabel) X (ShowGigView) X (Screenshot)          \
    X (CPULoad) X (ShowTuner) X (Looper) X (ProductForward) X (BackupsForward) X (LogsForward)             \
    X (KeepAlive) X (GlobalTempo) X (PresetDirty) X (ModuleStats) X (VelmoCapture) X (GridModelMeter)      \
    X (GlobalEQ) X (RecentSearches) X (LocalBackup) X (CloudBackup) X (CompilerInhibitedModules)           \
    X (SystemTimeSync) X (Logs) X (ProcessDownloadsQueue) X (CloudProduct) X (Confirmation) X (SceneColor) \
    X (Connection) X (NewModels) X (ModelRepo) X (ResetCommsBuffers) X (SuspendConnection)                 \
    X (PinnedModels) X (GigViewButton) X (GenericError) X (BulkOperation) X (PresetSpeedTest) X (Updater)  \
    X (UpdaterForward) X (GainCalibration) X (VelmoCapture2) X (Serialization) X (TestFarm)                \
    X (ProductionTest) X (LoadAutomatedTestPreset) X (SetTestPresetInputOutputPorts)                      \
    X (SetTestPresetSplitMixPoints) X (GenerateTestPreset) X (ModelPreset) X (RemoteControl)

/** The message class of a type number, as `MessageClass<n>::type`. Deliberately left
    undefined for a number that names no message type, so such a use does not compile. */
template <int typeNumber>
struct MessageClass;

#define VELMO_MALVOR_MESSAGE_CLASS(name)                  \
    template <>                                           \
    struct MessageClass<MalvorMessageType::name>          \
    {                                                     \
        using type = malvor_protobuf_v2::name##Message;   \
    };
VELMO_MALVOR_MESSAGE_TYPES (VELMO_MALVOR_MESSAGE_CLASS)
#undef VELMO_MALVOR_MESSAGE_CLASS

template <int typeNumber>
using MessageClassT = typename MessageClass<typeNumber>::type;

/** True for exactly the numbers that have a message class. */
template <int typeNumber>
concept MessageTypeNumber = requires { typename MessageClass<typeNumber>::type; };

/** One row of the catalogue: a type number, its enumerator, its class and the class's
    shared default instance. */
struct MessageTypeEntry
{
    MalvorMessageType::Enum type;
    std::string_view enumeratorName;
    std::string_view className;
    const google::protobuf::Message& (*prototype)();
};

namespace detail
{
template <typename MessageType>
const google::protobuf::Message& prototypeOf()
{
    return MessageType::default_instance();
}
} // namespace detail

/** Run-time face of the same table: the receivers and the link get a type number from
    the framing and need the class that parses its payload. Numbers the enumeration
    leaves out, and its two markers Undefined (0) and NumberOfMessageTypes (73), have
    no entry and are rejected. */
class MessageCatalogue
{
public:
#define VELMO_MALVOR_MESSAGE_ENTRY(name) \
    MessageTypeEntry { MalvorMessageType::name, #name, #name "Message", &detail::prototypeOf<malvor_protobuf_v2::name##Message> },
    static constexpr std::array entries { VELMO_MALVOR_MESSAGE_TYPES (VELMO_MALVOR_MESSAGE_ENTRY) };
#undef VELMO_MALVOR_MESSAGE_ENTRY

    /** The entry of a type number, null when the number names no message type. */
    static constexpr const MessageTypeEntry* find (int typeNumber) noexcept
    {
        for (const auto& entry : entries)
            if (entry.type == typeNumber)
                return &entry;
        return nullptr;
    }

    static constexpr bool isMessageType (int typeNumber) noexcept { return find (typeNumber) != nullptr; }

    /** The number as a message type, empty when it names none. */
    static std::optional<MalvorMessageType::Enum> toMessageType (int typeNumber) noexcept;

    /** The shared default instance of the type's class, null for an unknown number. */
    static const google::protobuf::Message* prototype (int typeNumber) noexcept;

    /** A new empty message of the type's class, null for an unknown number. */
    static std::unique_ptr<google::protobuf::Message> create (int typeNumber);

    /** The payload parsed as the type's class; null for an unknown number or bytes that
        do not parse (malformed, or a string field that is not valid UTF-8). */
    static std::unique_ptr<google::protobuf::Message> parse (int typeNumber, const void* data, std::size_t size);
};

namespace detail
{
constexpr bool listedOnceInNumberOrder()
{
    const auto& entries = MessageCatalogue::entries;
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i - 1].type >= entries[i].type)
            return false;
    return entries.front().type > MalvorMessageType::Undefined
        && entries.back().type < MalvorMessageType::NumberOfMessageTypes;
}
} // namespace detail

static_assert (detail::listedOnceInNumberOrder(), "each message type is listed once, in number order");

} // namespace velmo::malvor::usb
