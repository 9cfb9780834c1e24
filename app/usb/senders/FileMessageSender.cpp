/*
 * Turns operations on library folders and files into protobuf file messages and passes them to
 * send. Each operation picks an action and supplies a builder that writes the source folder and,
 * for swap, move and copy, a destination folder, then adds entries where files are concerned. A
 * source entry and the destination entry at the same position belong together. The
 * impulse-response and preset operations also attach a binary payload and can refuse their input
 * before a message is built. The static overloads wrap the given DataSender in a temporary sender
 * and call the member of the same name.
 */
#include "app/usb/senders/FileMessageSender.h"

#include "velmo_core/logmessage/Logger.h"

#include <ctime>
#include <memory>

namespace velmo::malvor::common
{
namespace
{
std::string utf8 (const juce::String& text) { return text.toStdString(); }

/** The folder fields an operation gives; those it leaves out stay unset. */
struct Folder
{
    // The builders fill this struct by position, in the order key, parentKey, name, isFactory,
    // isDownloads, isPlugin, with {} for a field to leave out. The last three share one type, so
    // reordering them would still compile but send flags under the wrong meaning.
    std::optional<juce::String> key, parentKey, name;
    std::optional<bool> isFactory, isDownloads, isPlugin;

    void fill (pb::FolderInfo& info) const
    {
        if (key) info.set_key (utf8 (*key));
        if (parentKey) info.set_parent_key (utf8 (*parentKey));
        if (name) info.set_name (utf8 (*name));
        if (isFactory) info.set_is_factory (*isFactory);
        if (isDownloads) info.set_is_downloads (*isDownloads);
        if (isPlugin) info.set_is_plugin (*isPlugin);
    }
};

// mutable_folder() creates the folder on first use and returns the same one afterwards, so entries
// added later by addEntry land in the folder filled here.
void setSource (pb::FileMessage& message, int type, const Folder& folder)
{
    message.set_type (type);
    folder.fill (*message.mutable_folder());
}

// Writes the message's one type field again, so the value passed here replaces the one from
// setSource; the callers give both the same type.
void setDestination (pb::FileMessage& message, int type, const Folder& folder)
{
    message.set_type (type);
    folder.fill (*message.mutable_to_folder());
}

void fillDependency (pb::ProductDependency& out, const usb::FileData::Dependency& in)
{
    if (in.hash) out.set_hash (utf8 (*in.hash));
    if (in.cloudId) out.set_cloud_id (utf8 (*in.cloudId));
    if (in.name) out.set_name (utf8 (*in.name));
    if (in.productType) out.set_product_type (utf8 (*in.productType));
    if (in.missing) out.set_missing (*in.missing ? 1 : 0);
    if (in.visible) out.set_visible (*in.visible ? 1 : 0);
    if (in.published) out.set_published (*in.published ? 1 : 0);
}

// Appends one file entry and fills in what the caller has: a key, data, both or neither. With
// neither, the empty entry still takes up a position, which addPairs and copyUserFiles rely on.
// The folder owns the returned entry; callers may set more fields through the pointer but must not
// delete it.
pb::ProductData* addEntry (pb::FolderInfo& folder, const std::optional<juce::String>& key, const std::optional<usb::FileData>& data)
{
    auto* entry = folder.add_files();
    if (key)
        entry->set_key (utf8 (*key));
    if (! data)
        return entry;

    const auto& d = *data;
    // The test is on the optional, not on its value, so index 0, gain 0 or an empty name is still
    // written.
    if (d.index) entry->set_index (*d.index);
    if (d.name) entry->set_name (utf8 (*d.name));
    if (d.author) entry->set_author (utf8 (*d.author));
    if (d.authorId) entry->set_author_id (utf8 (*d.authorId));
    if (d.briskoVersion) entry->set_brisko_version (utf8 (*d.briskoVersion));
    if (d.date) entry->set_date (utf8 (*d.date));
    if (d.gain) entry->set_gain (*d.gain);
    if (d.cloudId) entry->set_cloud_id (utf8 (*d.cloudId));
    if (d.description) entry->set_description (utf8 (*d.description));
    if (d.instrument) entry->set_instrument (*d.instrument);
    if (d.device) entry->set_device (*d.device);
    if (d.tags)
        for (const auto& tag : *d.tags)
            entry->add_tags (utf8 (tag));
    if (d.factoryDependencies)
        for (const auto& dependency : *d.factoryDependencies)
            fillDependency (*entry->add_factory_dependencies(), dependency);
    if (d.productDependencies)
        for (const auto& dependency : *d.productDependencies)
            fillDependency (*entry->add_product_dependencies(), dependency);
    return entry;
}

std::vector<juce::String> keysOf (const juce::StringArray& keys) { return { keys.begin(), keys.end() }; }

} // namespace

// Only names the folder; nothing here creates it. addLocalImpulseResponse compares paths with it
// before deleting, so code that writes import files has to use this same path.
juce::File FileMessageSender::getImportTemporaryFolder()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("malvor-imports");
}

juce::String FileMessageSender::currentTimeStamp()
{
    const std::time_t now = std::time (nullptr);
    std::tm utc {};
    gmtime_r (&now, &utc);
    char text[32] {};
    std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool FileMessageSender::isSafeName (const juce::String& name)
{
    // Two dots are refused anywhere in the name, not just as a whole path part: "a.b" passes and
    // "a..b" does not.
    return name.isNotEmpty() && ! name.containsChar ('/') && ! name.containsChar ('\\') && ! name.contains ("..");
}

bool FileMessageSender::addUserFolder (int type, const juce::String& key, const juce::String& parentKey, const juce::String& name, bool isPlugin) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::CREATE, [=] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { key, parentKey, name, false, {}, isPlugin });
    }, true, 0 });
}

bool FileMessageSender::duplicateUserFolder (int type, const juce::String& key) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::COPY, [=] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { key, {}, {}, false, {}, {} });
    }, true, 0 });
}

bool FileMessageSender::editUserFolder (int type, const juce::String& key, const juce::String& name) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::UPDATE, [=] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { key, {}, name, false, {}, {} });
    }, true, 0 });
}

bool FileMessageSender::requestPluginPresetsListing() const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::READ, [] (pb::FileMessage& m)
    {
        setSource (m, 0, Folder { "/opt/brantel/Plugins", {}, {}, {}, {}, true });
        m.set_omit_factory_content (true);
    }, true, 0 });
}

bool FileMessageSender::removeUserFolder (int type, const juce::String& key, bool deleteFromLibrary) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::DELETE, [=] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { key, {}, {}, false, {}, {} });
        m.set_delete_from_library (deleteFromLibrary);
    }, true, 0 });
}

bool FileMessageSender::addUserFile (int type, const juce::String& folderKey, const std::optional<usb::FileData>& data) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::CREATE, [=] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { folderKey, {}, {}, false, {}, {} });
        // The new file goes out without a key. With no data the entry is empty but is still added,
        // so the message holds one file.
        addEntry (*m.mutable_folder(), std::nullopt, data);
    }, true, 0 });
}

bool FileMessageSender::updateUserFile (int type, const juce::String& folderKey, const juce::String& fileKey, const std::optional<usb::FileData>& data) const
{
    return updateUserFile (type, folderKey, std::vector<KeyAndData> { { fileKey, data } });
}

bool FileMessageSender::updateUserFile (int type, const juce::String& folderKey, const std::vector<KeyAndData>& files) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::UPDATE, [=] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { folderKey, {}, {}, false, {}, {} });
        // One message carries all files, in the given order. An empty list sends the folder with
        // no entries, and a pair without data sends just its key.
        for (const auto& [key, data] : files)
            addEntry (*m.mutable_folder(), key, data);
    }, true, 0 });
}

bool FileMessageSender::removeUserFile (int type, const juce::String& folderKey, const juce::StringArray& fileKeys) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::DELETE, [type, folderKey, keys = keysOf (fileKeys)] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { folderKey, {}, {}, false, {}, {} });
        for (const auto& key : keys)
            addEntry (*m.mutable_folder(), key, std::nullopt);
    }, true, 0 });
}

bool FileMessageSender::removeDownloadsFiles (int type, const juce::String& folderKey, const juce::StringArray& fileKeys) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::DELETE, [type, folderKey, keys = keysOf (fileKeys)] (pb::FileMessage& m)
    {
        // Differs from removeUserFile only in writing isDownloads as true, where the other leaves
        // it unset.
        setSource (m, type, Folder { folderKey, {}, {}, false, true, {} });
        for (const auto& key : keys)
            addEntry (*m.mutable_folder(), key, std::nullopt);
    }, true, 0 });
}

// The source entry names the file by key and the destination entry names a position by index. For
// example, file A and index 3 give one entry with key A in folder and one with index 3 in
// to_folder.
bool FileMessageSender::swapUserFiles (const juce::String& folderKey, const juce::String& otherFolderKey, const juce::String& fileKey, int index) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::SWAP, [=] (pb::FileMessage& m)
    {
        setSource (m, 0, Folder { folderKey, {}, {}, false, {}, {} });
        setDestination (m, 0, Folder { otherFolderKey, {}, {}, {}, {}, {} });
        addEntry (*m.mutable_folder(), fileKey, std::nullopt);
        usb::FileData at;
        at.index = index;
        addEntry (*m.mutable_to_folder(), std::nullopt, at);
    }, true, 0 });
}

namespace
{
// Adds source and destination entries in step, so that entry i of folder goes with entry i of
// to_folder. Keys A, B, C with indexes 4, 7 give A with 4 and B with 7; the shorter list sets the
// count and C is not sent.
void addPairs (pb::FileMessage& m, const std::vector<juce::String>& keys, const std::vector<int>& indexes, std::optional<bool> isPlugin)
{
    const auto n = std::min (keys.size(), indexes.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        addEntry (*m.mutable_folder(), keys[i], std::nullopt);
        // For plug-in files the destination entry stays empty, but it is added all the same to
        // keep the positions matched. The index value is not used, though the number of indexes
        // still limits the loop. An unset isPlugin counts as false.
        if (isPlugin.value_or (false))
        {
            addEntry (*m.mutable_to_folder(), std::nullopt, std::nullopt);
            continue;
        }
        usb::FileData at;
        at.index = indexes[i];
        addEntry (*m.mutable_to_folder(), std::nullopt, at);
    }
}
} // namespace

bool FileMessageSender::moveUserFiles (int type, const juce::String& fromKey, const juce::String& toKey, const juce::StringArray& fileKeys,
                                       const std::vector<int>& indexes, bool isDownloads, std::optional<bool> isPlugin) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::MOVE, [=, keys = keysOf (fileKeys)] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { fromKey, {}, {}, false, isDownloads, isPlugin });
        setDestination (m, type, Folder { toKey, {}, {}, {}, {}, isPlugin });
        addPairs (m, keys, indexes, isPlugin);
    }, true, 0 });
}

bool FileMessageSender::copyUserFiles (int type, bool isFactory, const juce::String& fromKey, const juce::String& toKey, const juce::StringArray& fileKeys,
                                       const std::vector<int>& indexes, std::optional<bool> isDownloads, std::optional<bool> isPlugin) const
{
    return send (SendOptions<pb::FileMessage> { MessageAction::COPY, [=, keys = keysOf (fileKeys)] (pb::FileMessage& m)
    {
        setSource (m, type, Folder { fromKey, {}, {}, isFactory, isDownloads, isPlugin });
        setDestination (m, type, Folder { toKey, {}, {}, {}, {}, isPlugin });
        // Indexes may be left out for a copy. Each key is then paired with an empty destination
        // entry, so three keys give three entries on either side and no target position is stated.
        if (! indexes.empty())
        {
            addPairs (m, keys, indexes, isPlugin);
            return;
        }
        for (const auto& key : keys)
        {
            addEntry (*m.mutable_folder(), key, std::nullopt);
            addEntry (*m.mutable_to_folder(), std::nullopt, std::nullopt);
        }
    }, true, 0 });
}

bool FileMessageSender::addLocalImpulseResponse (const juce::String& folderKey, const juce::String& audioFilePath, const juce::String& name,
                                                 bool deleteFile) const
{
    const juce::File audio (audioFilePath);
    if (! audio.existsAsFile())
    {
        VELMO_LOG_ERROR ("FileMessageSender::addLocalImpulseResponse: audio file does not exist: " << audioFilePath);
        return false;
    }
    // Turns away a large file by its reported size before memory is spent on it; a file of exactly
    // maxImportBytes, 67108864 bytes, passes.
    if (audio.getSize() > maxImportBytes)
    {
        VELMO_LOG_ERROR ("FileMessageSender::addLocalImpulseResponse: audio file larger than 64 MiB, not sent: " << audioFilePath);
        return false;
    }

    juce::MemoryBlock bytes;
    {
        // The stream lives only in this block, so the file is closed again before it may be
        // deleted below.
        juce::FileInputStream in (audio);
        // Asking for one byte beyond the limit reveals a file that grew after the size check:
        // without the + 1, a longer file would be cut to the limit and look complete.
        if (! in.openedOk() || in.readIntoMemoryBlock (bytes, maxImportBytes + 1) > (size_t) maxImportBytes)
        {
            VELMO_LOG_ERROR ("FileMessageSender::addLocalImpulseResponse: audio file unreadable or larger than 64 MiB, not sent: " << audioFilePath);
            return false;
        }
    }

    // The builder refers to bytes and name in this call's frame, so it has to run before this
    // function returns; keeping it for later would need copies.
    const auto queued = send (SendOptions<pb::FileMessage> { MessageAction::CREATE, [&] (pb::FileMessage& m)
    {
        m.set_ir_payload (bytes.getData(), bytes.getSize());
        setSource (m, 1, Folder { folderKey, {}, {}, false, {}, {} });
        auto* entry = addEntry (*m.mutable_folder(), std::nullopt, std::nullopt);
        entry->set_name (utf8 (name));
        entry->set_date (utf8 (currentTimeStamp()));
    }, true, 0 });

    if (queued && deleteFile && audio.existsAsFile())
    {
        // isAChildOf also accepts files in subfolders. Keeping a file that lies elsewhere only
        // logs a warning; the result still tells whether the message was queued.
        if (audio.isAChildOf (getImportTemporaryFolder()))
            audio.deleteFile();
        else
            VELMO_LOG_WARN ("FileMessageSender::addLocalImpulseResponse: kept " << audioFilePath << ", not in the program's import folder");
    }
    return queued;
}

bool FileMessageSender::sendPluginPreset (const juce::String& name, const juce::String& folderKey, const juce::String& date, bool isFactory,
                                          BinaryPreset* preset, bool withKey) const
{
    // Takes ownership at once, before the name check, so that an early return deletes the preset.
    // Callers must not use or delete the pointer after this call, whatever it returns.
    std::unique_ptr<BinaryPreset> owned (preset);
    if (! isSafeName (name))
    {
        VELMO_LOG_ERROR ("PLUG-IN PRESET NOT SENT: the name \"" << name << "\" is empty or holds \"/\", \"\\\" or \"..\"");
        return false;
    }

    return send (SendOptions<pb::FileMessage> { MessageAction::CREATE, [&] (pb::FileMessage& m)
    {
        // release() passes the preset from owned to the message, leaving exactly one owner. If the
        // builder is not run, owned still holds the preset and deletes it on return; a null preset
        // leaves the payload unset.
        if (owned != nullptr)
            m.set_allocated_preset_payload (owned.release());
        setSource (m, 0, Folder { folderKey, {}, {}, isFactory, {}, true });
        auto* entry = addEntry (*m.mutable_folder(), std::nullopt, std::nullopt);
        entry->set_name (utf8 (name));
        entry->set_date (utf8 (date.isNotEmpty() ? date : currentTimeStamp()));
        // Folder key "Presets" and name "Lead" give the entry key "Presets/Lead.pb". The name
        // check above keeps a separator in the name from changing the folder part.
        if (withKey)
            entry->set_key (utf8 (folderKey + "/" + name + ".pb"));
    }, true, 0 });
}

bool FileMessageSender::addPluginPreset (const juce::String& name, const juce::String& folderKey, const juce::String& date, bool isFactory,
                                         BinaryPreset* preset) const
{
    return sendPluginPreset (name, folderKey, date, isFactory, preset, false);
}

bool FileMessageSender::modifyPluginPreset (const juce::String& name, const juce::String& folderKey, const juce::String& date, bool isFactory,
                                            BinaryPreset* preset) const
{
    // Goes out with the CREATE action too, not UPDATE; the entry key is the only difference from
    // addPluginPreset.
    return sendPluginPreset (name, folderKey, date, isFactory, preset, true);
}

bool FileMessageSender::addUserFolder (usb::DataSender* sender, int type, const juce::String& key, const juce::String& parentKey,
                                       const juce::String& name, bool isPlugin)
{
    return FileMessageSender (sender).addUserFolder (type, key, parentKey, name, isPlugin);
}

bool FileMessageSender::editUserFolder (usb::DataSender* sender, int type, const juce::String& key, const juce::String& name)
{
    return FileMessageSender (sender).editUserFolder (type, key, name);
}

bool FileMessageSender::addUserFile (usb::DataSender* sender, int type, const juce::String& folderKey, const std::optional<usb::FileData>& data)
{
    return FileMessageSender (sender).addUserFile (type, folderKey, data);
}

bool FileMessageSender::updateUserFile (usb::DataSender* sender, int type, const juce::String& folderKey, const juce::String& fileKey,
                                        const std::optional<usb::FileData>& data)
{
    return FileMessageSender (sender).updateUserFile (type, folderKey, fileKey, data);
}

bool FileMessageSender::updateUserFile (usb::DataSender* sender, int type, const juce::String& folderKey, const std::vector<KeyAndData>& files)
{
    return FileMessageSender (sender).updateUserFile (type, folderKey, files);
}

bool FileMessageSender::addLocalImpulseResponse (usb::DataSender* sender, const juce::String& folderKey, const juce::String& audioFilePath,
                                                 const juce::String& name, bool deleteFile)
{
    return FileMessageSender (sender).addLocalImpulseResponse (folderKey, audioFilePath, name, deleteFile);
}

// Ownership of the preset passes on through this call as well, also when the result is false.
bool FileMessageSender::addPluginPreset (usb::DataSender* sender, const juce::String& name, const juce::String& folderKey, const juce::String& date,
                                         bool isFactory, BinaryPreset* preset)
{
    return FileMessageSender (sender).addPluginPreset (name, folderKey, date, isFactory, preset);
}

bool FileMessageSender::modifyPluginPreset (usb::DataSender* sender, const juce::String& name, const juce::String& folderKey,
                                            const juce::String& date, bool isFactory, BinaryPreset* preset)
{
    return FileMessageSender (sender).modifyPluginPreset (name, folderKey, date, isFactory, preset);
}
} // namespace velmo::malvor::common
