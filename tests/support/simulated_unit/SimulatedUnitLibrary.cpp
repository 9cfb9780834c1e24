/*
 * Plays the file side of the unit from memory: folders by file type and key, recents and
 * favorites, pinned keys and default parameters. Requests come in through the answers that teach
 * installs; answer sorts them by message type, and handleFile applies file messages to the folders
 * before it builds the reports. The methods at the end change the same state without a request and
 * hand back the frame that tells of it, unsent. One mutex guards the state: the entry points lock
 * it, and the helpers they call expect it held.
 */
#include "support/simulated_unit/SimulatedUnitLibrary.h"

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;

namespace
{
// An empty parent leaves the parent key unset in the message instead of setting it to an empty
// string.
pb::FolderInfo folderOf (const std::string& key, const std::string& name, const std::string& parent = {})
{
    pb::FolderInfo folder;
    folder.set_key (key);
    folder.set_name (name);
    if (! parent.empty())
        folder.set_parent_key (parent);
    return folder;
}

// A request id of 0 means the report answers no request, and the field is then left unset. The
// target folder is copied into the report, so a pointer to a local is enough.
UnitFrame fileReport (int action, int type, const pb::FolderInfo& folder, std::uint64_t requestId = 0, const pb::FolderInfo* to = nullptr)
{
    pb::FileMessage report;
    report.set_action (static_cast<pb::MessageAction::Enum> (action));
    if (requestId != 0)
        report.set_request_id (requestId);
    report.set_type (type);
    *report.mutable_folder() = folder;
    if (to != nullptr)
        *report.mutable_to_folder() = *to;
    return UnitFrame::of (MalvorMessageType::File, report);
}

// A text shorter than the prefix compares unequal, so it gives false and needs no length check.
bool startsWith (const std::string& text, const std::string& prefix) { return text.compare (0, prefix.size(), prefix) == 0; }
} // namespace

// Writes the number as eight hex digits and repeats them eight times, which gives 64 characters: 1
// becomes "00000001" eight times over, 10 becomes "0000000a" eight times over. Different numbers
// therefore give different keys of the same length.
std::string SimulatedUnitLibrary::captureKey (int n)
{
    auto key = juce::String::toHexString (n).paddedLeft ('0', 8);
    return juce::String::repeatedString (key, 8).toStdString();
}

// Without an index the field stays unset, which is not the same as slot 0: the slot searches below
// test has_index first, so an unnumbered file is never taken for the one in slot 0.
pb::ProductData SimulatedUnitLibrary::product (const std::string& key, const std::string& name, std::optional<int> index)
{
    pb::ProductData file;
    file.set_key (key);
    file.set_name (name);
    file.set_author ("Stage Left");
    file.set_date ("2026-05-04T03:02:01.000Z");
    if (index)
        file.set_index (*index);
    return file;
}

SimulatedUnitLibrary::Item SimulatedUnitLibrary::item (const std::string& productKey, const std::string& folderKey, const std::string& name, bool plugin)
{
    Item entry;
    entry.set_product_key (productKey);
    entry.set_folder_key (folderKey);
    entry.set_name (name);
    entry.set_is_plugin (plugin);
    return entry;
}

// Adds a folder or replaces the one with the same key. Only a library folder that is already there
// needs more work, since other folders and the recents and favorites can name its files.
void SimulatedUnitLibrary::addFolder (int type, const FolderInfo& folder)
{
    const std::lock_guard lock (mutex);
    auto& folders = library[type];
    const auto replaced = folders.find (folder.key());
    if (isLibraryKey (folder.key()) && replaced != folders.end())
    {
        // The captures' or impulse responses' library given anew: the files it no longer holds
        // leave what refers to them, as they do on the unit.
        std::set<std::string> gone;
        // What is gone is the old file keys less the new ones: with 1, 2, 3 before and 2, 3, 4
        // now, only 1 is left. This has to be worked out before the assignment at the end
        // overwrites the old folder.
        for (const auto& file : replaced->second.files())
            gone.insert (file.key());
        for (const auto& file : folder.files())
            gone.erase (file.key());
        // The reports this returns are let go: the library is being set up here, not changed in
        // answer to a message.
        dropReferences (type, folder.key(), gone);
        for (const bool favorites : { false, true })
        {
            auto& entries = list (type, favorites);
            entries.erase (std::remove_if (entries.begin(), entries.end(), [&] (const Item& e) { return gone.count (e.product_key()) > 0; }),
                           entries.end());
        }
    }
    folders[folder.key()] = folder;
}

// These two folders hold the files themselves; the other folders of their types refer to the files
// by key. Deleting a file here therefore reaches into the other folders, while deleting it from
// one of those leaves the rest alone.
bool SimulatedUnitLibrary::isLibraryKey (const std::string& key) { return key == "local_vc_root" || key == "local_ir_root"; }

// Takes the keys out of every folder of the type but the library itself and returns one DELETE
// report for each folder that lost a file, in the order of the folder keys. The reports carry no
// request id. The mutex must be held by the caller.
std::vector<UnitFrame> SimulatedUnitLibrary::dropReferences (int type, const std::string& libraryKey, const std::set<std::string>& keys)
{
    std::vector<UnitFrame> reports;
    for (auto& [otherKey, other] : library[type])
    {
        if (otherKey == libraryKey)
            continue;
        pb::FolderInfo removed;
        removed.set_key (otherKey);
        // Runs from the back, so that a delete shifts only files already looked at. The file is
        // copied into the report before it is deleted, and the report thus lists the files last to
        // first.
        for (int i = other.files_size(); --i >= 0;)
            if (keys.count (other.files (i).key()) > 0)
            {
                *removed.add_files() = other.files (i);
                other.mutable_files()->DeleteSubrange (i, 1);
            }
        if (removed.files_size() > 0)
            reports.push_back (fileReport (MessageAction::DELETE, type, removed));
    }
    return reports;
}

// Fills in a fixed library that tests can name by key. The cases differ on purpose of coverage:
// slots with gaps, files without a slot, plug-in folders, downloads with a cloud id, and a nested
// folder.
void SimulatedUnitLibrary::stock()
{
    // Presets: setlists of slots by index, and the downloads.
    auto factory = folderOf ("/opt/brantel/Factory Library", "Factory Presets", "presets");
    factory.set_is_factory (true);
    for (int i = 0; i < 3; ++i)
        *factory.add_files() = product ("/opt/brantel/Factory Library/Factory " + std::to_string (i) + ".pb", "Factory " + std::to_string (i), i);
    addFolder (presets, factory);
    auto mine = folderOf ("/media/p4/Presets/My Presets", "My Presets", "presets");
    *mine.add_files() = product ("/media/p4/Presets/My Presets/Crunch.pb", "Crunch", 0);
    *mine.add_files() = product ("/media/p4/Presets/My Presets/Clean.pb", "Clean", 5);
    addFolder (presets, mine);
    // The slots need not be contiguous: this setlist uses 0 and 255 with nothing between them, and
    // the one before it uses 0 and 5.
    auto live = folderOf ("/media/p4/Presets/Live", "Live", "presets");
    *live.add_files() = product ("/media/p4/Presets/Live/Opener.pb", "Opener", 0);
    *live.add_files() = product ("/media/p4/Presets/Live/Closer.pb", "Closer", 255);
    addFolder (presets, live);
    auto downloaded = folderOf ("cloud-0-1", "Downloads", "presets");
    downloaded.set_is_downloads (true);
    auto download = product ("cloud-0-1/Shared.pb", "Shared");
    download.set_cloud_id ("product-11");
    *downloaded.add_files() = download;
    addFolder (presets, downloaded);

    // A plug-in's factory and user trees.
    auto pluginFactory = folderOf ("/opt/brantel/Plugins/Grit/Factory", "Grit", "/opt/brantel/Plugins");
    pluginFactory.set_is_plugin (true);
    *pluginFactory.add_files() = product ("/opt/brantel/Plugins/Grit/Factory/Warm.pb", "Warm");
    addFolder (presets, pluginFactory);
    auto pluginUser = folderOf ("/opt/brantel/Plugins/Grit/User/Mine", "Mine", "/opt/brantel/Plugins/Grit/User");
    pluginUser.set_is_plugin (true);
    *pluginUser.add_files() = product ("/opt/brantel/Plugins/Grit/User/Mine/Hot.pb", "Hot");
    addFolder (presets, pluginUser);

    // Captures: the library holds them, the other folders refer to them.
    auto vcs = folderOf ("local_vc_root", "Library", "vcs");
    // Captures 1 to 3 appear again in the folders below under the same keys, so deleting one of
    // them from the library also yields a report for that folder. Capture 4 is in the library
    // alone.
    for (int i = 1; i <= 4; ++i)
        *vcs.add_files() = product (captureKey (i), "Capture " + std::to_string (i));
    addFolder (captures, vcs);
    auto factoryVCs = folderOf ("1_f", "Factory Captures V1", "local_vc_root");
    factoryVCs.set_is_factory (true);
    *factoryVCs.add_files() = product (captureKey (1), "Capture 1");
    addFolder (captures, factoryVCs);
    auto userVCs = folderOf ("1_q", "My Captures", "local_vc_root");
    userVCs.set_is_user_default (true);
    *userVCs.add_files() = product (captureKey (2), "Capture 2");
    addFolder (captures, userVCs);
    auto amps = folderOf ("1_q/Amps", "Amps", "local_vc_root");
    *amps.add_files() = product (captureKey (3), "Capture 3");
    addFolder (captures, amps);
    auto downloadedVCs = folderOf ("cloud-2-1", "Downloads", "vcs");
    downloadedVCs.set_is_downloads (true);
    auto vcDownload = product ("cloud-2-1/Borrowed", "Borrowed");
    vcDownload.set_cloud_id ("product-21");
    *downloadedVCs.add_files() = vcDownload;
    addFolder (captures, downloadedVCs);

    // Impulse responses.
    auto irs = folderOf ("local_ir_root", "Library", "irs");
    *irs.add_files() = product ("ir-room", "Room");
    *irs.add_files() = product ("ir-hall", "Hall");
    addFolder (impulseResponses, irs);
    auto factoryIRs = folderOf ("/opt/brantel/impulse_responses", "Factory IRs", "local_ir_root");
    factoryIRs.set_is_factory (true);
    *factoryIRs.add_files() = product ("ir-factory", "Plate");
    addFolder (impulseResponses, factoryIRs);
    auto userIRs = folderOf ("2_q", "My IRs", "local_ir_root");
    *userIRs.add_files() = product ("ir-room", "Room");
    addFolder (impulseResponses, userIRs);

    // Locked only from here on, because addFolder takes the mutex itself on each call above.
    const std::lock_guard lock (mutex);
    list (presets, false) = { item ("/media/p4/Presets/Live/Opener.pb", "/media/p4/Presets/Live", "Opener") };
    list (presets, true) = { item ("/media/p4/Presets/My Presets/Crunch.pb", "/media/p4/Presets/My Presets", "Crunch"),
                             item ("/opt/brantel/Plugins/Grit/Factory/Warm.pb", "/opt/brantel/Plugins/Grit/Factory", "Warm", true) };
    list (captures, false) = { item (captureKey (2), "local_vc_root", "Capture 2") };
    list (captures, true) = { item (captureKey (3), "local_vc_root", "Capture 3") };
    list (impulseResponses, false) = { item ("ir-hall", "local_ir_root", "Hall") };
    list (impulseResponses, true) = {};
    // A pinned entry can be a file key or a cloud id: the second one is the cloud id of the
    // borrowed download, not its key.
    pinned = { captureKey (4), "product-21" };
    defaults = { { captureKey (1), 25000 } };
}

// Returns a copy, so the caller can look through it without the lock while requests go on changing
// the library. A type with no folders gives an empty map and, unlike a lookup with operator[],
// adds no entry.
std::map<std::string, SimulatedUnitLibrary::FolderInfo> SimulatedUnitLibrary::folders (int type) const
{
    const std::lock_guard lock (mutex);
    const auto found = library.find (type);
    return found != library.end() ? found->second : std::map<std::string, FolderInfo> {};
}

// The unit keeps its answers for as long as it lives, and these hold a pointer to this library, so
// each goes through the guard. The unit calls them under its own lock and they then take the
// library's mutex. Code that holds the mutex must not call into the unit, or two threads could
// each wait for the other's lock.
void SimulatedUnitLibrary::teach (SimulatedUnit& unit)
{
    for (int type : { MalvorMessageType::File, MalvorMessageType::RecentsFavorites, MalvorMessageType::PinnedModels, MalvorMessageType::DefaultParameters })
        unit.answer (type, taught.guard ([this] (const UnitFrame& request) { return answer (request); }));
}

// The items are sent as given: the whole list when answering a read, only the entries concerned
// when telling of a change. An empty list makes a report without items, which is still sent.
UnitFrame SimulatedUnitLibrary::recentsReport (int action, int type, bool favorites, const std::vector<Item>& items, std::uint64_t requestId) const
{
    pb::RecentsFavoritesMessage report;
    report.set_action (static_cast<pb::MessageAction::Enum> (action));
    if (requestId != 0)
        report.set_request_id (requestId);
    report.set_type (static_cast<pb::RecentsFavoritesMessage::RecentFavoriteType> (type));
    report.set_is_favorites (favorites);
    for (const auto& entry : items)
        *report.add_items() = entry;
    return UnitFrame::of (MalvorMessageType::RecentsFavorites, report);
}

// An unknown message type, or an action a type does not handle, gets no frame at all. The file
// branch takes no lock here because handleFile locks for itself; the other branches lock once they
// have parsed the request.
std::vector<UnitFrame> SimulatedUnitLibrary::answer (const UnitFrame& request)
{
    switch (request.type)
    {
        case MalvorMessageType::File: return handleFile (request.parsed<pb::FileMessage>());
        case MalvorMessageType::RecentsFavorites:
        {
            const auto message = request.parsed<pb::RecentsFavoritesMessage>();
            const std::lock_guard lock (mutex);
            auto& entries = list (message.type(), message.is_favorites());
            std::vector<Item> named (message.items().begin(), message.items().end());
            // Entries are matched by product key alone, so an entry with another name or folder
            // key still counts as the same product.
            const auto drop = [&entries] (const Item& gone)
            {
                entries.erase (std::remove_if (entries.begin(), entries.end(), [&] (const Item& e) { return e.product_key() == gone.product_key(); }),
                               entries.end());
            };
            switch (message.action())
            {
                case MessageAction::READ:
                    return { recentsReport (MessageAction::UPDATE, message.type(), message.is_favorites(), entries, message.request_id()) };
                case MessageAction::CREATE:
                    // Goes backwards because each item is put at the front, which leaves them in
                    // the order of the request. With B, C in the list and A, B sent, B is dropped
                    // and put first, then A goes before it: A, B, C. Dropping first keeps a
                    // product from appearing twice.
                    for (auto it = named.rbegin(); it != named.rend(); ++it)
                    {
                        drop (*it);
                        entries.insert (entries.begin(), *it);
                    }
                    break;
                case MessageAction::DELETE:
                    for (const auto& gone : named)
                        drop (gone);
                    break;
                default: return {};
            }
            // A change is reported with the action and the items of the request, not with the list
            // that results from it. Deleting a product that is not in the list is reported all the
            // same.
            return { recentsReport (message.action(), message.type(), message.is_favorites(), named, message.request_id()) };
        }
        case MalvorMessageType::PinnedModels:
        {
            const auto message = request.parsed<pb::PinnedModelsMessage>();
            if (message.action() != MessageAction::READ)
                return {};
            const std::lock_guard lock (mutex);
            pb::PinnedModelsMessage report;
            report.set_action (MessageAction::UPDATE);
            report.set_request_id (message.request_id());
            for (const auto& key : pinned)
                report.add_captures (key);
            return { UnitFrame::of (MalvorMessageType::PinnedModels, report) };
        }
        case MalvorMessageType::DefaultParameters:
        {
            const auto message = request.parsed<pb::DefaultParametersMessage>();
            if (message.action() != MessageAction::READ)
                return {};
            const std::lock_guard lock (mutex);
            pb::DefaultParametersMessage report;
            // The defaults are reported with CREATE, whereas the pinned models and the recents
            // answer a read with UPDATE.
            report.set_action (MessageAction::CREATE);
            report.set_request_id (message.request_id());
            for (const auto& [key, model] : defaults)
            {
                auto* entry = report.add_all_defaults();
                entry->set_id (key);
                entry->mutable_model()->set_hash (model);
            }
            return { UnitFrame::of (MalvorMessageType::DefaultParameters, report) };
        }
        default: return {};
    }
}

// Holds the mutex for the whole request, so the helpers called from here must not lock it again.
// Each action either returns reports of its own or breaks out of the switch to the echo at the
// end.
std::vector<UnitFrame> SimulatedUnitLibrary::handleFile (const pb::FileMessage& request)
{
    const std::lock_guard lock (mutex);
    if (request.action() == MessageAction::READ)
    {
        // The listing: per type, each folder with its files (an empty one as a folder of its own);
        // a request naming a folder key lists only the folders below that key.
        const auto below = request.folder().key();
        std::vector<UnitFrame> listing;
        // Without a type every type is listed. The rfind from position 0 is a plain prefix test:
        // "1_q" lists that folder itself and "1_q/Amps", and an empty key, as when no folder is
        // named, matches everything. Each folder is a frame of its own, all with the id of the
        // request.
        for (const auto& [type, folders] : library)
            if (! request.has_type() || request.type() == type)
                for (const auto& [key, folder] : folders)
                    if (key.rfind (below, 0) == 0)
                        listing.push_back (fileReport (MessageAction::UPDATE, type, folder, request.request_id()));
        return listing;
    }

    const int type = request.type();
    auto& folders = library[type];
    const auto& folder = request.folder();
    const auto key = folder.key();
    // Whether the message is about the folder or about files in it shows only in the file list:
    // with no files, the action applies to the folder itself.
    const bool folderRequest = folder.files_size() == 0;
    switch (request.action())
    {
        case MessageAction::CREATE:
            // A new folder without a key gets one from its parent and name; a folder that brings
            // its key is stored as it is. Files sent to a plug-in's preset folder may need keys
            // too, so they take their own path; other files are appended.
            if (folderRequest && key.empty())
                return { madeFolder (request) };
            if (folderRequest)
                folders[key] = folder;
            else if (type == presets && folders.count (key) > 0 && folders[key].is_plugin())
                return { storedPluginPresets (request) };
            else
                for (const auto& file : folder.files())
                    *folders[key].add_files() = file;
            // When files are sent to a folder that was not there, the lookup above has just made
            // an empty one, which gets its key here.
            folders[key].set_key (key);
            break;
        case MessageAction::UPDATE:
        {
            // An update without files is a rename. It gets no answer when the folder is unknown or
            // no name is sent, and in both cases nothing has changed.
            if (folderRequest)
            {
                const auto stored = unitKeyOf (type, key);
                if (folders.count (stored) == 0 || ! folder.has_name())
                    return {};
                return { renamed (type, stored, renamedKey (type, stored, folder.name()), folder.name(), request.request_id()) };
            }
            // Files change in place; the report carries each whole record as it is now.
            auto report = request;
            report.mutable_folder()->clear_files();
            auto& stored = folders[key];
            for (const auto& changed : folder.files())
                for (auto& file : *stored.mutable_files())
                    if (file.key() == changed.key())
                    {
                        // Merging overwrites only the fields that are set in the change: one that
                        // holds just a key and a name leaves the author and date as they were. The
                        // report then takes the merged file, so the program sees the kept fields
                        // as well.
                        file.MergeFrom (changed);
                        *report.mutable_folder()->add_files() = file;
                    }
            return { UnitFrame::of (MalvorMessageType::File, report) };
        }
        case MessageAction::DELETE:
            // The key is resolved first, so a nested folder can be deleted by its last level. The
            // report then names the folder by its full key.
            if (folderRequest && folders.count (unitKeyOf (type, key)) > 0)
                return { deleted (type, unitKeyOf (type, key), request.request_id()) };
            if (folderRequest)
                folders.erase (key);
            else if (auto found = folders.find (key); found != folders.end())
            {
                for (const auto& gone : folder.files())
                    for (int i = found->second.files_size(); --i >= 0;)
                        if (found->second.files (i).key() == gone.key())
                            found->second.mutable_files()->DeleteSubrange (i, 1);
                // Files deleted from the captures' or impulse responses' library leave every
                // folder that refers to them: one report per such folder, then the library's.
                if (isLibraryKey (key))
                {
                    std::set<std::string> gone;
                    for (const auto& file : folder.files())
                        gone.insert (file.key());
                    // The reports for the referring folders come first and carry no request id.
                    // The echo of the request comes last and is the one that holds its id, if it
                    // has one.
                    auto reports = dropReferences (type, key, gone);
                    reports.push_back (UnitFrame::of (MalvorMessageType::File, request));
                    return reports;
                }
            }
            break;
        case MessageAction::COPY:
            // A copy with neither files nor a target is a copy of the folder itself; any other
            // copy is about files.
            if (folderRequest && ! request.has_to_folder())
                return duplicateFolder (request);
            return transferFiles (request);
        case MessageAction::MOVE: return transferFiles (request);
        case MessageAction::SWAP: return swapFiles (request);
        default: return {};
    }
    // Reached after a break: the change is confirmed by sending the request back, with its action,
    // id and files. The payloads are taken out, so the report does not carry the content back to
    // the program.
    auto report = request;
    report.clear_ir_payload();
    report.clear_preset_payload();
    return { UnitFrame::of (MalvorMessageType::File, report) };
}

namespace
{
/** Where a file lands in a folder: presets take the folder's path and their name, the other
    types keep their key (the folders refer to the library's items). */
pb::ProductData placed (int type, const pb::ProductData& file, const std::string& folderKey, std::optional<int> index)
{
    auto copy = file;
    // "Opener" placed in "/media/p4/Presets/My Presets" becomes "/media/p4/Presets/My
    // Presets/Opener.pb".
    if (type == 0)
        copy.set_key (folderKey + "/" + file.name() + ".pb");
    // Without an index the copy loses the one it had, since a slot number belongs to the folder
    // the file came from.
    if (index)
        copy.set_index (*index);
    else
        copy.clear_index();
    return copy;
}

// Gives the position of the first match, or -1. The position holds only until the folder's files
// are next changed.
int findFile (const pb::FolderInfo& folder, const std::function<bool (const pb::ProductData&)>& match)
{
    for (int i = 0; i < folder.files_size(); ++i)
        if (match (folder.files (i)))
            return i;
    return -1;
}

// Leaves the files and flags out, so a report lists only the files the caller adds to it
// afterwards.
pb::FolderInfo reportFolder (const pb::FolderInfo& folder)
{
    pb::FolderInfo report;
    report.set_key (folder.key());
    report.set_name (folder.name());
    return report;
}
} // namespace

// Copies or moves files between two folders that must both exist; otherwise there is no answer.
// The mutex is held by handleFile. Source and target may be the same folder, in which case both
// references below are to one object.
std::vector<UnitFrame> SimulatedUnitLibrary::transferFiles (const pb::FileMessage& request)
{
    const int type = request.type();
    auto& folders = library[type];
    const auto sourceKey = unitKeyOf (type, request.folder().key());
    const auto targetKey = unitKeyOf (type, request.to_folder().key());
    const bool move = request.action() == MessageAction::MOVE;
    if (folders.count (sourceKey) == 0 || folders.count (targetKey) == 0)
        return {};
    auto& source = folders[sourceKey];
    auto& target = folders[targetKey];
    auto removed = reportFolder (source);
    auto added = reportFolder (target);
    for (int i = 0; i < request.folder().files_size(); ++i)
    {
        const auto key = request.folder().files (i).key();
        const int at = findFile (source, [&] (const pb::ProductData& f) { return f.key() == key; });
        // A file the source does not hold is passed over, and the others are still transferred.
        if (at < 0)
            continue;
        // A copy rather than a reference, because the deletes below change the list it comes from.
        const auto original = source.files (at);
        std::optional<int> index;
        // Slots are paired with files by position. With files A and B sent and a single target
        // entry with index 3, A goes to slot 3 and B is placed without a slot.
        if (i < request.to_folder().files_size() && request.to_folder().files (i).has_index())
            index = request.to_folder().files (i).index();
        const auto copy = placed (type, original, targetKey, index);
        // What was in the slot, or the same reference, is replaced.
        const int replaced = findFile (target, [&] (const pb::ProductData& f) { return index ? f.has_index() && f.index() == *index : f.key() == copy.key(); });
        if (replaced >= 0)
            target.mutable_files()->DeleteSubrange (replaced, 1);
        *target.add_files() = copy;
        *added.add_files() = copy;
        if (move)
        {
            // Looked up again instead of using the position found earlier: when source and target
            // are one folder, the replacement above may have shifted the files.
            source.mutable_files()->DeleteSubrange (findFile (source, [&] (const pb::ProductData& f) { return f.key() == key; }), 1);
            *removed.add_files() = original;
        }
    }
    // A move gives two reports: first the DELETE for the source, without an id, then the UPDATE
    // for the target, which carries the id of the request. A copy gives only the second, and if no
    // file was found there is no report.
    std::vector<UnitFrame> reports;
    if (removed.files_size() > 0)
        reports.push_back (fileReport (MessageAction::DELETE, type, removed));
    if (added.files_size() > 0)
        reports.push_back (fileReport (MessageAction::UPDATE, type, added, request.request_id()));
    return reports;
}

std::vector<UnitFrame> SimulatedUnitLibrary::swapFiles (const pb::FileMessage& request)
{
    // Setlist slots: the file moves to the slot, whatever was there takes its place.
    auto& folders = library[presets];
    const auto sourceKey = request.folder().key();
    const auto targetKey = request.to_folder().key();
    // Each side must name exactly one file: the source side by its key, the target side by its
    // slot index. Anything else gets no answer and changes nothing.
    if (folders.count (sourceKey) == 0 || folders.count (targetKey) == 0 || request.folder().files_size() != 1
        || request.to_folder().files_size() != 1)
        return {};
    auto& source = folders[sourceKey];
    auto& target = folders[targetKey];
    const auto key = request.folder().files (0).key();
    const int index = request.to_folder().files (0).index();
    const int at = findFile (source, [&] (const pb::ProductData& f) { return f.key() == key; });
    if (at < 0)
        return {};
    const auto moving = source.files (at);
    const int other = findFile (target, [&] (const pb::ProductData& f) { return f.has_index() && f.index() == index; });
    // The file in the target slot is copied before anything is deleted, as it has to be put back
    // into the source further down.
    std::optional<pb::ProductData> displaced;
    if (other >= 0)
        displaced = target.files (other);

    source.mutable_files()->DeleteSubrange (at, 1);
    // Searched again because the delete above shifts positions when both slots are in one folder.
    // Moving Opener from slot 0 of Live to 255 finds Closer at position 1; once Opener is taken
    // out, Closer is at position 0. Closer then comes back with index 0.
    if (const int again = findFile (target, [&] (const pb::ProductData& f) { return f.has_index() && f.index() == index; }); again >= 0)
        target.mutable_files()->DeleteSubrange (again, 1);
    const auto landed = placed (presets, moving, targetKey, index);
    *target.add_files() = landed;
    pb::ProductData back;
    // If the target slot was empty, this record stays as it is, with an index and no key. The
    // report thus still names the slot the file has left.
    back.set_index (moving.index());
    if (displaced)
    {
        back = placed (presets, *displaced, sourceKey, moving.index());
        *source.add_files() = back;
    }

    auto sourceReport = reportFolder (source);
    auto targetReport = reportFolder (target);
    *targetReport.add_files() = landed;
    // Within one folder a single report holds both files, the moved one first. Between two folders
    // the report's folder is the source with what it got back, and its target folder holds the
    // file that moved.
    if (sourceKey == targetKey)
    {
        *targetReport.add_files() = back;
        return { fileReport (MessageAction::UPDATE, presets, targetReport, request.request_id()) };
    }
    *sourceReport.add_files() = back;
    return { fileReport (MessageAction::UPDATE, presets, sourceReport, request.request_id(), &targetReport) };
}

std::string SimulatedUnitLibrary::unitKeyOf (int type, const std::string& key) const
{
    // The program names a nested folder by its last level ("Amps" for "1_q/Amps").
    const auto found = library.find (type);
    // An exact key wins over a match by last level. An unknown type and an empty key return the
    // key unchanged.
    if (found == library.end() || found->second.count (key) > 0 || key.empty())
        return key;
    // The slash in front makes the match cover a whole level: "Amps" finds "1_q/Amps" but not
    // "1_q/BigAmps". If several folders end the same way, the first in key order is taken.
    for (const auto& [candidate, unused] : found->second)
        if (juce::String (candidate).endsWith (juce::String ("/") + juce::String (key)))
            return candidate;
    // An unknown key comes back as it was, so callers still have to check that the folder exists.
    return key;
}

std::string SimulatedUnitLibrary::renamedKey (int type, const std::string& key, const std::string& newName)
{
    // Setlists and plug-in folders are known by their path, which follows the name; the
    // other folders keep their key.
    if (type != presets)
        return key;
    const auto slash = key.rfind ('/');
    // Only the last level is replaced: "/media/p4/Presets/Live" renamed to "Gig" becomes
    // "/media/p4/Presets/Gig". A key without a slash is replaced as a whole.
    return slash == std::string::npos ? newName : key.substr (0, slash + 1) + newName;
}

UnitFrame SimulatedUnitLibrary::storedPluginPresets (const pb::FileMessage& request)
{
    // A plug-in preset is known by its path: a new one takes the folder's path and its name
    // ("_2", "_3" ... when the name is taken); one sent with its key replaces that file.
    auto& stored = library[presets][request.folder().key()];
    auto report = request;
    report.clear_preset_payload();
    report.mutable_folder()->clear_files();
    // Taken by value, since a key may be filled in before the file is stored. The report lists the
    // files with their final keys, which is how the program learns the key of a new preset.
    for (auto file : request.folder().files())
    {
        // Returns a position, not a yes or no: 0 means the key is taken by the first file, and -1
        // that it is free.
        const auto taken = [&stored] (const std::string& key)
        { return findFile (stored, [&key] (const pb::ProductData& f) { return f.key() == key; }); };
        if (file.key().empty())
        {
            auto key = stored.key() + "/" + file.name() + ".pb";
            // With "Warm.pb" in the folder, a second Warm is stored as "Warm_2.pb" and a third as
            // "Warm_3.pb". Only the key gets the number; the name stays as sent.
            for (int n = 2; taken (key) >= 0; ++n)
                key = stored.key() + "/" + file.name() + "_" + std::to_string (n) + ".pb";
            file.set_key (key);
        }
        // A key made just above is free, so that file is appended. A key that came with the file
        // replaces the file in place if the folder has it, and is appended if not.
        if (const auto at = taken (file.key()); at >= 0)
            *stored.mutable_files (at) = file;
        else
            *stored.add_files() = file;
        *report.mutable_folder()->add_files() = file;
    }
    return UnitFrame::of (MalvorMessageType::File, report);
}

UnitFrame SimulatedUnitLibrary::madeFolder (const pb::FileMessage& request)
{
    // The unit names a new folder by its path: below the parent, or by its name alone in a
    // library root. Capture and IR paths hang from the library root, as the stock ones do.
    const int type = request.type();
    auto& folders = library[type];
    auto made = request.folder();
    const auto parent = unitKeyOf (type, made.parent_key());
    const bool inRoot = parent.empty() || (startsWith (parent, "local_") && juce::String (parent).endsWith ("_root"));
    // "Amps" made in "local_vc_root" gets the key "Amps"; made in "1_q" it gets "1_q/Amps".
    made.set_key (inRoot ? made.name() : parent + "/" + made.name());
    // Outside the presets, a folder made in another one takes over that folder's parent key. One
    // made in "1_q" thus has "local_vc_root" as its parent, and only its key shows the nesting.
    if (type != presets && ! inRoot && folders.count (parent) > 0)
        made.set_parent_key (folders[parent].parent_key());
    else
        made.set_parent_key (parent);
    folders[made.key()] = made;
    return fileReport (MessageAction::CREATE, type, made, request.request_id());
}

std::vector<UnitFrame> SimulatedUnitLibrary::duplicateFolder (const pb::FileMessage& request)
{
    // The copy is a new folder beside the source, named after it, with the source's files:
    // reported as the folder made, then its files.
    const int type = request.type();
    auto& folders = library[type];
    const auto sourceKey = unitKeyOf (type, request.folder().key());
    if (folders.count (sourceKey) == 0)
        return {};
    // A copy of the whole folder, so adding the new one to the map cannot affect it.
    const auto source = folders[sourceKey];
    const auto slash = sourceKey.rfind ('/');
    const auto beside = slash == std::string::npos ? std::string() : sourceKey.substr (0, slash + 1);
    auto name = source.name() + " Copy";
    // Counts up until the key is free: "Live" gives "Live Copy", then "Live Copy 2", then "Live
    // Copy 3". The test is on the full key, so the same name under another path does not get in
    // the way.
    for (int n = 2; folders.count (beside + name) > 0; ++n)
        name = source.name() + " Copy " + std::to_string (n);

    auto copy = source;
    copy.set_key (beside + name);
    copy.set_name (name);
    // The copy is an ordinary folder even when the source is a factory or default one. The other
    // flags, such as the plug-in one, are carried over.
    copy.clear_is_user_default();
    copy.clear_is_factory();
    copy.clear_files();
    // Preset files get keys below the new folder, while files of the other types keep theirs and
    // so refer to the same items. Slot numbers are kept, and a file without one stays without.
    for (const auto& file : source.files())
        *copy.add_files() = placed (type, file, copy.key(), file.has_index() ? std::optional<int> (file.index()) : std::nullopt);
    folders[copy.key()] = copy;

    auto made = copy;
    made.clear_files();
    std::vector<UnitFrame> reports { fileReport (MessageAction::CREATE, type, made, request.request_id()) };
    // An empty source gives only the report of the new folder. Otherwise both reports carry the id
    // of the request.
    if (copy.files_size() > 0)
        reports.push_back (fileReport (MessageAction::UPDATE, type, copy, request.request_id()));
    return reports;
}

// Moves a folder to its new key and reports it with the old key and name as the folder and the new
// ones as the target folder, both without files. The mutex must be held, and the caller works out
// the new key.
UnitFrame SimulatedUnitLibrary::renamed (int type, const std::string& key, const std::string& newKey, const std::string& newName, std::uint64_t requestId)
{
    auto& folders = library[type];
    auto folder = folders[key];
    // Erased before the new entry is written: captures and impulse responses keep their key on a
    // rename, and erasing afterwards would remove the renamed folder.
    folders.erase (key);
    const auto old = folder;
    folder.set_key (newKey);
    folder.set_name (newName);
    // Files known by a path below the folder follow it: with Live renamed to Gig,
    // "/media/p4/Presets/Live/Opener.pb" keeps its "/Opener.pb" and gets the new path in front.
    // Keys that do not start with the folder's path, such as those of captures, are left alone.
    for (auto& file : *folder.mutable_files())
        if (startsWith (file.key(), key + "/"))
            file.set_key (newKey + file.key().substr (key.size()));
    folders[newKey] = folder;
    auto to = folder;
    to.clear_files();
    auto from = old;
    from.clear_files();
    return fileReport (MessageAction::UPDATE, type, from, requestId, &to);
}

UnitFrame SimulatedUnitLibrary::deleted (int type, const std::string& key, std::uint64_t requestId)
{
    auto folder = library[type][key];
    library[type].erase (key);
    folder.clear_files();
    // A folder that was not in the library comes out of the lookup empty, so the key is set for
    // the report to name it.
    folder.set_key (key);
    return fileReport (MessageAction::DELETE, type, folder, requestId);
}

// A rename made on the unit itself rather than asked for by the program, hence the request id of
// 0. The new key is used as given and not derived from the name.
UnitFrame SimulatedUnitLibrary::renameFolder (int type, const std::string& key, const std::string& newKey, const std::string& newName)
{
    const std::lock_guard lock (mutex);
    return renamed (type, key, newKey, newName, 0);
}

UnitFrame SimulatedUnitLibrary::deleteFolder (int type, const std::string& key)
{
    const std::lock_guard lock (mutex);
    return deleted (type, key, 0);
}

UnitFrame SimulatedUnitLibrary::deleteFiles (int type, const std::string& folderKey, const std::vector<std::string>& keys)
{
    const std::lock_guard lock (mutex);
    auto& folder = library[type][folderKey];
    pb::FolderInfo report = folder;
    report.clear_files();
    for (const auto& key : keys)
    {
        for (int i = folder.files_size(); --i >= 0;)
            if (folder.files (i).key() == key)
                folder.mutable_files()->DeleteSubrange (i, 1);
        // Every key asked for is reported, by key alone, whether or not the folder held it.
        report.add_files()->set_key (key);
    }
    return fileReport (MessageAction::DELETE, type, report);
}

UnitFrame SimulatedUnitLibrary::addFiles (int type, const std::string& folderKey, const std::vector<pb::ProductData>& files)
{
    const std::lock_guard lock (mutex);
    auto& folder = library[type][folderKey];
    pb::FolderInfo report = folder;
    report.set_key (folderKey);
    report.clear_files();
    for (const auto& file : files)
    {
        // A new file pushes out one with the same key and one in the same slot, which can be two
        // different files. Adding a preset with index 5 to My Presets removes Clean. Files without
        // an index are compared by key only.
        for (int i = folder.files_size(); --i >= 0;)
            if (folder.files (i).key() == file.key() || (file.has_index() && folder.files (i).has_index() && folder.files (i).index() == file.index()))
                folder.mutable_files()->DeleteSubrange (i, 1);
        *folder.add_files() = file;
        *report.add_files() = file;
    }
    return fileReport (MessageAction::UPDATE, type, report);
}

UnitFrame SimulatedUnitLibrary::pushRecent (int type, const Item& entry)
{
    const std::lock_guard lock (mutex);
    auto& entries = list (type, false);
    // A product already in the recents is moved to the front instead of being listed twice. The
    // report holds only this entry, not the whole list.
    entries.erase (std::remove_if (entries.begin(), entries.end(), [&] (const Item& e) { return e.product_key() == entry.product_key(); }),
                   entries.end());
    entries.insert (entries.begin(), entry);
    return recentsReport (MessageAction::CREATE, type, false, { entry });
}

UnitFrame SimulatedUnitLibrary::addFavorites (int type, const std::vector<Item>& items)
{
    const std::lock_guard lock (mutex);
    auto& entries = list (type, true);
    // The new favorites go in front of the old ones as a block, in the order given.
    entries.insert (entries.begin(), items.begin(), items.end());
    return recentsReport (MessageAction::CREATE, type, true, items);
}

UnitFrame SimulatedUnitLibrary::removeFavorites (int type, const std::vector<Item>& items)
{
    const std::lock_guard lock (mutex);
    auto& entries = list (type, true);
    // Matches by product key alone, and the report repeats the items given, including any that
    // were not favorites.
    for (const auto& gone : items)
        entries.erase (std::remove_if (entries.begin(), entries.end(), [&] (const Item& e) { return e.product_key() == gone.product_key(); }),
                       entries.end());
    return recentsReport (MessageAction::DELETE, type, true, items);
}
} // namespace malvor::test
