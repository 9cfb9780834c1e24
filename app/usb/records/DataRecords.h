#pragma once

#include "ProductionAutomation.pb.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace velmo::malvor::usb
{
/** The metadata of one library file, as the unit lists it and as the file messages
    send it back. */
struct FileData
{
    /** One product a file depends on. */
    struct Dependency
    {
        std::optional<juce::String> hash, cloudId, name, productType;
        std::optional<bool> missing, visible, published;

        /** Empty when the entry has none of these fields. */
        static std::optional<Dependency> fromProductDependency (const malvor_protobuf_v2::ProductDependency& dependency);
    };

    FileData() = default;
    explicit FileData (const malvor_protobuf_v2::ProductData& product);

    /** Instrument, device, gain and version from a cloud product's metadata object. An
        instrument or device text that is not a known one leaves that member empty; a
        missing "gainType" or "version" leaves it as it was. */
    void fillFromExtraMetadata (const juce::DynamicObject& metadata);

    /** The product's key, else its name, else empty. */
    juce::String key;
    std::optional<int> index;
    std::optional<juce::String> name, author, authorId, briskoVersion;
    std::optional<juce::StringArray> tags;
    std::optional<juce::String> date;
    std::optional<int> gain;
    std::optional<juce::String> cloudId, description;
    /** Engaged only for a non-empty list. */
    std::optional<std::vector<Dependency>> factoryDependencies, productDependencies;
    std::optional<int> instrument, device;
    std::optional<juce::String> oldKey;
    std::optional<bool> isReadonly;
    std::optional<juce::String> version;
};

/** One library folder with its files. */
class FileFolderData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<FileFolderData>;

    FileFolderData() = default;
    /** The old key is what the receiver knows besides the folder (the folder's own key
        for an update built from a move's destination). */
    explicit FileFolderData (const malvor_protobuf_v2::FolderInfo& folder, std::optional<juce::String> oldKey = {});

    juce::String key, parentKey, name;
    std::optional<juce::String> oldKey;
    bool isFactory = false, isDownloads = false, isUserDefault = false, isPlugin = false;
    std::vector<FileData> files;
};

/** The unit's current setlist position. */
class CurrentPresetData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<CurrentPresetData>;

    explicit CurrentPresetData (const malvor_protobuf_v2::SetlistPositionMessage& message);

    juce::String folderKey;
    juce::int32 position = 0;
    /** Empty unless the position is in the downloads / the plug-in presets. */
    juce::String keyInDownloads, keyInPluginFolder;
};

/** The tokens of a cloud sign-in made on the unit. */
class CloudLoginData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<CloudLoginData>;

    CloudLoginData (const juce::String& access, const juce::String& refresh, int lifetimeSeconds)
        : accessToken (access), refreshToken (refresh), expiresIn (lifetimeSeconds)
    {
    }

    /** Null unless the message carries a token with both texts non-empty. */
    static Ptr fromMessage (const malvor_protobuf_v2::CloudLoginMessage& message);

    juce::String accessToken, refreshToken;
    /** Seconds. */
    int expiresIn = 0;
};

/** A list of recent or favourite library items; also what the favourites sender sends. */
class RecentsFavoritesData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<RecentsFavoritesData>;

    struct Item
    {
        juce::String name, folderKey, folderName, productKey;
        bool isFactory = false, isPlugin = false;
    };

    RecentsFavoritesData() = default;
    explicit RecentsFavoritesData (const malvor_protobuf_v2::RecentsFavoritesMessage& message);

    /** The notification for the message's action: CREATE, UPDATE or DELETE; empty for any other. */
    static juce::String notificationFor (int action);

    bool isFavorites = false;
    /** PRESET 0, IMPULSE_RESPONSE 1, VELMO_CAPTURE 2. */
    juce::int32 type = 0;
    std::vector<Item> items;
};

/** The default parameter values of one model. */
class CaptureDefaultParametersData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<CaptureDefaultParametersData>;

    explicit CaptureDefaultParametersData (const malvor_protobuf_v2::DefaultParametersModel& model);

    juce::String id;
    /** 0 when the entry has no model. */
    juce::int32 modelHash = 0;
    /** Each parameter's first value: int, double or text; void when it has none. */
    std::vector<juce::var> values;
};

/** The captures pinned on the unit. */
class PinnedCapturesData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<PinnedCapturesData>;

    explicit PinnedCapturesData (const malvor_protobuf_v2::PinnedModelsMessage& message);

    /** False for a DELETE. */
    bool pinned = true;
    std::vector<juce::String> captureKeys;
};

/** One model of the preset that the unit changed. */
class GridModelData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GridModelData>;

    GridModelData (std::uint64_t r, std::uint64_t c, std::uint32_t id, bool answersRequest)
        : row (r), column (c), modelId (id), fromRequest (answersRequest)
    {
    }

    std::uint64_t row = 0, column = 0;
    /** 0 when the slot was emptied. */
    std::uint32_t modelId = 0;
    /** The grid message answered a request of this application. */
    bool fromRequest = false;
};

/** One stomp-mode assignment a grid message changed. */
class GridStompModeData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GridStompModeData>;

    GridStompModeData (std::uint64_t r, std::uint64_t c, juce::int32 assignmentType, juce::int32 index)
        : row (r), column (c), type (assignmentType), stompIndex (index)
    {
    }

    std::uint64_t row = 0, column = 0;
    /** PRIMARY 0, SECONDARY 1. */
    juce::int32 type = 0;
    /** -1 when the assignment was removed. */
    juce::int32 stompIndex = -1;
};

/** A preset that the unit recalled. */
class RecallPresetData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<RecallPresetData>;

    RecallPresetData (const juce::MemoryBlock& preset, std::optional<int> recallReason)
        : presetData (preset), reason (recallReason)
    {
    }

    /** Null, with an error logged, when the message has no preset or it serialises to
        no bytes. */
    static Ptr fromMessage (const malvor_protobuf_v2::RecallPresetMessage& message);

    /** The preset as a serialised BinaryPreset. */
    juce::MemoryBlock presetData;
    /** OTHER 0, UNDO 1, SAVE 2; empty when the message has none. */
    std::optional<int> reason;
};

/** A scene copy or swap made on the unit. */
class SceneCopyData : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<SceneCopyData>;

    explicit SceneCopyData (const malvor_protobuf_v2::SceneCopyMessage& message);
    SceneCopyData (std::uint64_t from, std::uint64_t to, bool swap) : fromIndex (from), toIndex (to), isSwap (swap) {}

    /** Whether the message is one to hand on: an answer to our own request is not. */
    static bool isFromUnit (const malvor_protobuf_v2::SceneCopyMessage& message);

    std::uint64_t fromIndex = 0, toIndex = 0;
    bool isSwap = false;
};
} // namespace velmo::malvor::usb
