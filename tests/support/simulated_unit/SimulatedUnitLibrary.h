#pragma once

#include "support/simulated_unit/FamilyAnswers.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <map>
#include <mutex>
#include <set>

namespace malvor::test
{
/** The library a booted unit holds, and how it reports it: every folder with its files,
    per file type, the recents and favourites of each type, the pinned captures and the
    captures' default parameters. The stock library has the factory presets, "My Presets"
    and the setlist "Live" (setlists hold 256 slots, files by index), a plug-in's factory and
    user trees, the captures library with references in the factory folder "1_f", the user's
    "1_q" and its folder "1_q/Amps", downloaded presets and captures, and the impulse
    responses' library, factory folder and "2_q". Files deleted from the captures' or
    impulse responses' library leave the folders that refer to them too.

    Taught to a unit it answers the boot's reads (the listing as UPDATE reports, one per
    folder; a listing asked for below a folder key lists the folders under it) and the program's file, favourites, pin and default-parameter requests with the
    records the unit sends, under the request's id: a folder made is reported under the key
    the unit gives it, a rename as the folder before and after, a duplicate as the new folder
    made and then its files; folders are reported by the unit's keys, nested capture and IR
    folders by their paths ("1_q/Amps"), which the program knows by their last level. The change helpers apply a change the
    unit makes by itself and give the report it sends. Every operation may be called from
    any thread. */
class SimulatedUnitLibrary
{
public:
    using FolderInfo = malvor_protobuf_v2::FolderInfo;
    using Item = malvor_protobuf_v2::RecentsFavoritesItem;

    enum FileType
    {
        presets = 0,
        impulseResponses = 1,
        captures = 2
    };

    /** A capture key as the unit makes them: 64 hexadecimal characters. */
    static std::string captureKey (int n);
    /** Fills the library with the stock content. */
    void stock();

    void teach (SimulatedUnit& unit);
    std::vector<UnitFrame> answer (const UnitFrame& request);

    /** A folder of the type, replacing the one of its key; a captures' or impulse responses'
        library that replaces one takes the files it lacks out of every folder and list that
        refers to them. */
    void addFolder (int type, const FolderInfo& folder);
    /** A product of the folder (index for a setlist slot). */
    static malvor_protobuf_v2::ProductData product (const std::string& key, const std::string& name, std::optional<int> index = {});

    // The unit's own changes, reported as it reports them.
    UnitFrame renameFolder (int type, const std::string& key, const std::string& newKey, const std::string& newName);
    UnitFrame deleteFolder (int type, const std::string& key);
    UnitFrame deleteFiles (int type, const std::string& folderKey, const std::vector<std::string>& keys);
    /** Files that arrive in a folder (a cloud download the unit made): each replaces the
        file of the same key or setlist slot. */
    UnitFrame addFiles (int type, const std::string& folderKey, const std::vector<malvor_protobuf_v2::ProductData>& files);
    /** A recent used: the entry moves to the top. */
    UnitFrame pushRecent (int type, const Item& item);
    UnitFrame addFavorites (int type, const std::vector<Item>& items);
    UnitFrame removeFavorites (int type, const std::vector<Item>& items);

    static Item item (const std::string& productKey, const std::string& folderKey, const std::string& name, bool plugin = false);

    std::map<std::string, FolderInfo> folders (int type) const;

private:
    std::vector<UnitFrame> handleFile (const malvor_protobuf_v2::FileMessage& request);
    /** The captures' and impulse responses' libraries, which the other folders refer to. */
    static bool isLibraryKey (const std::string& key);
    // What follows is called with the mutex held.
    /** Takes the files of those keys out of every folder of the type but the library; the
        reports of the folders that held any. */
    std::vector<UnitFrame> dropReferences (int type, const std::string& libraryKey, const std::set<std::string>& keys);
    /** The unit's key of a folder the program names (the last level of a nested one). */
    std::string unitKeyOf (int type, const std::string& key) const;
    /** The key a folder has after a rename. */
    static std::string renamedKey (int type, const std::string& key, const std::string& newName);
    /** A folder the program asks for without a key: the unit gives it one. */
    UnitFrame storedPluginPresets (const malvor_protobuf_v2::FileMessage& request);
    UnitFrame madeFolder (const malvor_protobuf_v2::FileMessage& request);
    std::vector<UnitFrame> duplicateFolder (const malvor_protobuf_v2::FileMessage& request);
    UnitFrame renamed (int type, const std::string& key, const std::string& newKey, const std::string& newName, std::uint64_t requestId);
    UnitFrame deleted (int type, const std::string& key, std::uint64_t requestId);
    /** A copy or move of files between folders: the source's report of the files gone (a
        move), then the target's of the files added, under the request's id. */
    std::vector<UnitFrame> transferFiles (const malvor_protobuf_v2::FileMessage& request);
    std::vector<UnitFrame> swapFiles (const malvor_protobuf_v2::FileMessage& request);
    UnitFrame recentsReport (int action, int type, bool favorites, const std::vector<Item>& items, std::uint64_t requestId = 0) const;
    std::vector<Item>& list (int type, bool favorites) { return references[{ type, favorites }]; }

    mutable std::mutex mutex;
    std::map<int, std::map<std::string, FolderInfo>> library;
    std::map<std::pair<int, bool>, std::vector<Item>> references;
    std::vector<std::string> pinned;
    /** Capture key and model id. */
    std::vector<std::pair<std::string, std::uint32_t>> defaults;
    /** Last: it ends first, before the state its answers use. */
    FamilyAnswers taught;
};
} // namespace malvor::test
