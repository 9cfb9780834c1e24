/*
 * Plays the library side of a simulated unit: a program frame enters through answer, is parsed
 * according to its type, and comes back as the frames the unit would send. File messages edit the
 * folder map and are reported back, backup messages either produce a document in pieces or collect
 * one from the program, and the other types are at most echoed, with nothing stored. Handlers and
 * accessors share the folders and backup texts under one non-recursive mutex. The handlers take it
 * themselves, so code inside them must not call the locking accessors; the static helpers take no
 * lock.
 */
#include "support/simulated_unit/SimulatedLibraryFamily.h"

#include "app/usb/receivers/LocalBackupFormat.h"

#include <juce_cryptography/juce_cryptography.h>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;

// Each installed handler holds this object's address and goes through answer. The types listed
// here match the cases there; one added only here would get the default, an empty answer.
void SimulatedLibraryFamily::teach (SimulatedUnit& unit)
{
    for (int type : { MalvorMessageType::File, MalvorMessageType::RecentsFavorites, MalvorMessageType::LocalBackup,
                      MalvorMessageType::SetlistPosition, MalvorMessageType::PinnedModels, MalvorMessageType::ModelPreset })
        unit.answer (type, taught.guard ([this] (const UnitFrame& request) { return answer (request); }));
}

std::string SimulatedLibraryFamily::backupDocument (const std::string& data)
{
    namespace backup = velmo::malvor::usb::backup;
    auto payload = juce::Base64::toBase64 (data.data(), data.size());
    // The writer's run: Base64 letters, so that a reader that keeps them decodes other bytes.
    payload = payload.substring (0, backup::runPosition) + juce::String::repeatedString ("Qx", backup::runLength / 2)
              + payload.substring (backup::runPosition);
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("payload", payload);
    // The hash covers the data before encoding, not the payload text, so a reader has to take the
    // run out and decode before comparing.
    object->setProperty ("payload_hash", juce::SHA256 (data.data(), data.size()).toHexString());
    object->setProperty ("created", "2026-05-04T03:02:01.000Z");
    object->setProperty ("creator_version", "3.2.1");
    // The writer keeps text as it is (no \u escapes), so characters of several bytes travel raw.
    auto text = juce::JSON::toString (juce::var (object.release()), true).toStdString();
    // The prefix supplies the opening brace that substr (1) drops. With the note in front, the
    // first multi-byte character has its lead byte at index 11, so chunksOf makes a first chunk of
    // 12 bytes.
    return "{\"note\": \"Z\xc3\xbcrich \xe2\x82\xac\", " + text.substr (1);
}

std::vector<std::string> SimulatedLibraryFamily::chunksOf (const std::string& text)
{
    std::vector<std::string> chunks;
    std::size_t at = 0;
    // A UTF-8 lead byte has its top two bits set, while a continuation byte is 10xxxxxx and ASCII
    // has the top bit clear. Cutting right after the first lead byte leaves the rest of that
    // character to the next chunk.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char> (text[i]) & 0xc0) == 0xc0)
        {
            chunks.push_back (text.substr (0, i + 1));
            at = i + 1;
            break;
        }
    // Without a multi-byte character this starts at 0 and cuts the whole text. The last chunk
    // takes what remains: 200 bytes left give 96, 96 and 8.
    for (; at < text.size(); at += chunkBytes)
        chunks.push_back (text.substr (at, chunkBytes));
    return chunks;
}

void SimulatedLibraryFamily::setBackupData (const std::string& data)
{
    const std::lock_guard lock (mutex);
    backupData = data;
}

// A restore in progress does not show here: its text stays in restoring until the last chunk
// arrives.
std::string SimulatedLibraryFamily::restoredBackup() const
{
    const std::lock_guard lock (mutex);
    return restored;
}

// Returns a copy made under the lock, so a caller can walk it while further requests change the
// library.
std::map<std::string, pb::FolderInfo> SimulatedLibraryFamily::folders() const
{
    const std::lock_guard lock (mutex);
    return library;
}

namespace
{
/** The request reported back as the unit's answer to it. */
template <typename T>
std::vector<UnitFrame> echo (int type, const UnitFrame& request)
{
    return { UnitFrame::of (type, request.parsed<T>()) };
}
} // namespace

std::vector<UnitFrame> SimulatedLibraryFamily::answer (const UnitFrame& request)
{
    switch (request.type)
    {
        case MalvorMessageType::File: return handleFile (request.parsed<pb::FileMessage>());
        case MalvorMessageType::LocalBackup: return handleBackup (request.parsed<pb::LocalBackupChunkMessage>());
        case MalvorMessageType::RecentsFavorites: return echo<pb::RecentsFavoritesMessage> (request.type, request);
        case MalvorMessageType::SetlistPosition: return echo<pb::SetlistPositionMessage> (request.type, request);
        case MalvorMessageType::PinnedModels: return echo<pb::PinnedModelsMessage> (request.type, request);
        case MalvorMessageType::ModelPreset:
        {
            const auto message = request.parsed<pb::ModelPresetMessage>();
            // Subscriptions are kept by the unit and answered later, when a preset loads.
            if (message.presets_size() == 0)
                return {};
            return { UnitFrame::of (request.type, message) };
        }
        default: return {};
    }
}

std::vector<UnitFrame> SimulatedLibraryFamily::handleFile (const pb::FileMessage& request)
{
    const std::lock_guard lock (mutex);
    const auto& folder = request.folder();
    const auto key = folder.key();

    if (request.action() == MessageAction::READ)
    {
        // The request's folder key does not filter the listing. There is one frame per folder, in
        // key order, and none for an empty library.
        std::vector<UnitFrame> listing;
        for (const auto& [k, info] : library)
        {
            pb::FileMessage report;
            report.set_action (MessageAction::UPDATE);
            report.set_request_id (request.request_id());
            report.set_type (request.type());
            *report.mutable_folder() = info;
            listing.push_back (UnitFrame::of (MalvorMessageType::File, report));
        }
        return listing;
    }

    const bool folderRequest = folder.files_size() == 0;
    switch (request.action())
    {
        case MessageAction::CREATE:
            if (folderRequest)
            {
                // Replaces the whole entry, so creating a folder under an existing key drops the
                // files stored there.
                library[key] = folder;
                library[key].set_key (key);
                break;
            }
            {
                // The unit stores each file under a key and name of its own (a save into a slot
                // keeps the slot's name) and reports the stored files.
                auto report = request;
                report.clear_ir_payload();
                report.clear_preset_payload();
                auto& stored = library[key];
                stored.set_key (key);
                for (auto& file : *report.mutable_folder()->mutable_files())
                {
                    // The file is completed in the report and then copied, so library and answer
                    // agree on its name and key. As each file is stored before the next is
                    // completed, a later one can find the name of an earlier one in the same
                    // request.
                    completeStoredFile (stored, key, file);
                    *stored.add_files() = file;
                }
                return { UnitFrame::of (MalvorMessageType::File, report) };
            }
        case MessageAction::UPDATE:
            if (folderRequest && folder.has_name())
                library[key].set_name (folder.name());
            break;
        case MessageAction::DELETE:
            if (folderRequest)
                library.erase (key);
            else if (auto found = library.find (key); found != library.end())
            {
                auto* files = found->second.mutable_files();
                // Runs from the end because a removal shifts the files behind it: deleting B from
                // A, B, B removes index 2, then 1, and skips none.
                for (const auto& gone : folder.files())
                    for (int i = files->size(); --i >= 0;)
                        if (files->Get (i).key() == gone.key())
                            files->DeleteSubrange (i, 1);
            }
            break;
        default: break;
    }
    // The change, reported back under the request's id.
    auto report = request;
    // Requests that changed nothing, such as deleting an unknown folder, also reach this point and
    // are reported the same way.
    report.clear_ir_payload();
    report.clear_preset_payload();
    return { UnitFrame::of (MalvorMessageType::File, report) };
}

void SimulatedLibraryFamily::completeStoredFile (const pb::FolderInfo& stored, const std::string& folderKey, pb::ProductData& file)
{
    if (! file.key().empty())
        return;
    std::string name = file.name();
    // The name.empty() test keeps a name sent with the request and otherwise stops at the first
    // one found for the index.
    for (const auto& earlier : stored.files())
        if (name.empty() && file.has_index() && earlier.has_index() && earlier.index() == file.index())
            name = earlier.name();
    if (name.empty())
        name = "Preset " + std::to_string (file.index());
    file.set_name (name);
    // The key is built from the settled name: an unnamed file with index 3 in folder "a", with no
    // earlier file there, becomes "Preset 3" with key "a/Preset 3.pb".
    file.set_key (folderKey + "/" + name + ".pb");
}

std::vector<UnitFrame> SimulatedLibraryFamily::handleBackup (const pb::LocalBackupChunkMessage& request)
{
    const std::lock_guard lock (mutex);
    std::vector<UnitFrame> frames;
    if (request.action() == MessageAction::CREATE)
    {
        const auto chunks = chunksOf (backupDocument (backupData));
        for (std::size_t i = 0; i < chunks.size(); ++i)
        {
            pb::LocalBackupChunkMessage chunk;
            chunk.set_action (MessageAction::UPDATE);
            chunk.set_backup_json (chunks[i]);
            chunk.set_is_last_chunk (i + 1 == chunks.size());
            frames.push_back (UnitFrame::of (MalvorMessageType::LocalBackup, chunk));
        }
        return frames;
    }

    if (request.action() != MessageAction::UPDATE)
        return frames;
    // Permission and text are checked independently, so one message may carry both; the permission
    // frame then comes first.
    if (request.has_can_apply_backup() && request.can_apply_backup())
    {
        pb::LocalBackupChunkMessage permitted;
        permitted.set_action (MessageAction::UPDATE);
        permitted.set_can_apply_backup (true);
        frames.push_back (UnitFrame::of (MalvorMessageType::LocalBackup, permitted));
    }
    if (request.has_backup_json())
    {
        // Chunks are joined as raw bytes, which makes a character split between two of them whole
        // again. A chunk that is not the last adds no frame.
        restoring += request.backup_json();
        if (request.is_last_chunk())
        {
            // Hands over the collected text and empties restoring in one step, so the next restore
            // does not begin with this one's text.
            restored = std::exchange (restoring, {});
            pb::LocalBackupChunkMessage applied;
            applied.set_action (MessageAction::UPDATE);
            applied.set_applied_backup (true);
            frames.push_back (UnitFrame::of (MalvorMessageType::LocalBackup, applied));
        }
    }
    return frames;
}
} // namespace malvor::test
