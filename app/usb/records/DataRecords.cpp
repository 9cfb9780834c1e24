#include "app/usb/records/DataRecords.h"

#include "velmo_core/logmessage/Logger.h"

#include <array>
#include <string_view>
#include <utility>

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

namespace
{
juce::String text (const std::string& utf8)
{
    return juce::String::fromUTF8 (utf8.data(), static_cast<int> (utf8.size()));
}

template <typename Has, typename Get>
std::optional<juce::String> optionalText (Has has, Get get)
{
    return has ? std::optional<juce::String> (text (get)) : std::nullopt;
}

std::optional<std::vector<FileData::Dependency>> dependenciesOf (const google::protobuf::RepeatedPtrField<pb::ProductDependency>& list)
{
    std::vector<FileData::Dependency> kept;
    for (const auto& entry : list)
        if (auto dependency = FileData::Dependency::fromProductDependency (entry))
            kept.push_back (std::move (*dependency));
    if (kept.empty())
        return std::nullopt;
    return kept;
}

constexpr std::array<std::pair<std::string_view, int>, 6> instruments { {
    { "instrument_not_set", 0 }, { "guitar", 1 }, { "bass", 2 }, { "synth", 3 }, { "vocal", 4 }, { "other", 5 } } };

constexpr std::array<std::pair<std::string_view, int>, 9> devices { {
    { "default", 0 }, { "amp_head", 1 }, { "amp_combo", 2 }, { "amp_and_cab", 3 }, { "cab", 4 },
    { "pedal", 5 }, { "fuzz", 6 }, { "compressor", 7 }, { "overdrive", 8 } } };

template <std::size_t n>
std::optional<int> lookUp (const std::array<std::pair<std::string_view, int>, n>& table, const juce::String& name)
{
    const auto utf8 = name.toStdString();
    for (const auto& [entry, number] : table)
        if (entry == utf8)
            return number;
    return std::nullopt;
}
} // namespace

std::optional<FileData::Dependency> FileData::Dependency::fromProductDependency (const pb::ProductDependency& entry)
{
    Dependency dependency;
    // The hash carries no presence of its own: an empty hash is an absent one.
    if (! entry.hash().empty())
        dependency.hash = text (entry.hash());
    dependency.cloudId = optionalText (entry.has_cloud_id(), entry.cloud_id());
    dependency.name = optionalText (entry.has_name(), entry.name());
    dependency.productType = optionalText (entry.has_product_type(), entry.product_type());
    if (entry.has_missing())
        dependency.missing = entry.missing() != 0;
    if (entry.has_visible())
        dependency.visible = entry.visible() != 0;
    if (entry.has_published())
        dependency.published = entry.published() != 0;

    const bool anySet = dependency.hash || dependency.cloudId || dependency.name || dependency.productType
                        || dependency.missing || dependency.visible || dependency.published;
    return anySet ? std::optional<Dependency> (std::move (dependency)) : std::nullopt;
}

FileData::FileData (const pb::ProductData& product)
{
    key = product.has_key() ? text (product.key()) : product.has_name() ? text (product.name()) : juce::String();
    if (product.has_index())
        index = product.index();
    name = optionalText (product.has_name(), product.name());
    author = optionalText (product.has_author(), product.author());
    authorId = optionalText (product.has_author_id(), product.author_id());
    briskoVersion = optionalText (product.has_brisko_version(), product.brisko_version());
    if (product.tags_size() > 0)
    {
        juce::StringArray all;
        for (const auto& tag : product.tags())
            all.add (text (tag));
        tags = all;
    }
    date = optionalText (product.has_date(), product.date());
    // A unit that gives only the instant keeps its date, in the text form the date has.
    if (! date.has_value() && product.has_date_ms_since_epoch())
        date = juce::Time ((juce::int64) product.date_ms_since_epoch()).toISO8601 (true);
    if (product.has_gain())
        gain = product.gain();
    cloudId = optionalText (product.has_cloud_id(), product.cloud_id());
    description = optionalText (product.has_description(), product.description());
    factoryDependencies = dependenciesOf (product.factory_dependencies());
    productDependencies = dependenciesOf (product.product_dependencies());
    if (product.has_instrument())
        instrument = product.instrument();
    if (product.has_device())
        device = product.device();
    oldKey = optionalText (product.has_old_key(), product.old_key());
    if (product.has_is_readonly())
        isReadonly = product.is_readonly();
    version = optionalText (product.has_version(), product.version());
}

void FileData::fillFromExtraMetadata (const juce::DynamicObject& metadata)
{
    instrument = lookUp (instruments, metadata.getProperty ("instrumentType").toString());
    device = lookUp (devices, metadata.getProperty ("deviceType").toString());
    if (metadata.hasProperty ("gainType"))
        gain = metadata.getProperty ("gainType").toString().getIntValue();
    if (metadata.hasProperty ("version"))
        version = metadata.getProperty ("version").toString();
}

FileFolderData::FileFolderData (const pb::FolderInfo& folder, std::optional<juce::String> previousKey)
    : key (text (folder.key())),
      parentKey (text (folder.parent_key())),
      name (text (folder.name())),
      oldKey (std::move (previousKey)),
      isFactory (folder.is_factory()),
      isDownloads (folder.is_downloads()),
      isUserDefault (folder.is_user_default()),
      isPlugin (folder.is_plugin())
{
    files.reserve (static_cast<std::size_t> (folder.files_size()));
    for (const auto& product : folder.files())
        files.emplace_back (product);
}

CurrentPresetData::CurrentPresetData (const pb::SetlistPositionMessage& message)
    : folderKey (text (message.folder_key())),
      position (static_cast<juce::int32> (message.position())),
      keyInDownloads (message.is_downloads() ? text (message.key_in_downloads()) : juce::String()),
      keyInPluginFolder (message.is_plugin() ? text (message.key_in_plugin_folder()) : juce::String())
{
}

CloudLoginData::Ptr CloudLoginData::fromMessage (const pb::CloudLoginMessage& message)
{
    if (! message.has_token() || message.token().access_token().empty() || message.token().refresh_token().empty())
        return nullptr;
    const auto& token = message.token();
    return new CloudLoginData (text (token.access_token()), text (token.refresh_token()), token.expires_in());
}

RecentsFavoritesData::RecentsFavoritesData (const pb::RecentsFavoritesMessage& message)
    : isFavorites (message.is_favorites()), type (message.type())
{
    items.reserve (static_cast<std::size_t> (message.items_size()));
    for (const auto& item : message.items())
        items.push_back ({ text (item.name()), text (item.folder_key()), text (item.folder_name()),
                           text (item.product_key()), item.is_factory(), item.is_plugin() });
}

juce::String RecentsFavoritesData::notificationFor (int action)
{
    switch (action)
    {
        case pb::MessageAction::CREATE: return "didReceiveRecentsFavoritesCreateDataNotification";
        case pb::MessageAction::UPDATE: return "didReceiveRecentsFavoritesUpdateDataNotification";
        case pb::MessageAction::DELETE: return "didReceiveRecentsFavoritesDeleteDataNotification";
        default: return {};
    }
}

CaptureDefaultParametersData::CaptureDefaultParametersData (const pb::DefaultParametersModel& entry)
    : id (text (entry.id())), modelHash (entry.has_model() ? static_cast<juce::int32> (entry.model().hash()) : 0)
{
    if (! entry.has_model())
        return;
    for (const auto& param : entry.model().params())
    {
        juce::var value;
        if (param.param_values_size() > 0)
        {
            const auto& first = param.param_values (0);
            switch (first.value_case())
            {
                case ::ParamValue::kIntValue: value = first.int_value(); break;
                case ::ParamValue::kFloatValue: value = static_cast<double> (first.float_value()); break;
                case ::ParamValue::kStringValue: value = text (first.string_value()); break;
                case ::ParamValue::VALUE_NOT_SET: break;
            }
        }
        values.push_back (value);
    }
}

PinnedCapturesData::PinnedCapturesData (const pb::PinnedModelsMessage& message)
    : pinned (message.action() != pb::MessageAction::DELETE)
{
    for (const auto& capture : message.captures())
        captureKeys.push_back (text (capture));
}

RecallPresetData::Ptr RecallPresetData::fromMessage (const pb::RecallPresetMessage& message)
{
    std::string bytes;
    if (! message.has_preset() || ! message.preset().SerializeToString (&bytes) || bytes.empty())
    {
        VELMO_LOG_ERROR ("USB PRESET DATA PARSING FAILED");
        return nullptr;
    }
    return new RecallPresetData (juce::MemoryBlock (bytes.data(), bytes.size()),
                                 message.has_reason() ? std::optional<int> (message.reason()) : std::nullopt);
}

SceneCopyData::SceneCopyData (const pb::SceneCopyMessage& message)
    : fromIndex (static_cast<std::uint32_t> (message.from_index())),
      toIndex (static_cast<std::uint32_t> (message.to_index())),
      isSwap (message.is_swap())
{
}

bool SceneCopyData::isFromUnit (const pb::SceneCopyMessage& message)
{
    return ! message.has_request_id() || message.request_id() == 0;
}
} // namespace velmo::malvor::usb
