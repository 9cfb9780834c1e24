#pragma once

#include "support/simulated_unit/FamilyAnswers.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <map>
#include <mutex>

namespace malvor::test
{
/** The unit's library and its backups, as the unit keeps them, and how it answers the
    program's library requests:
    - file messages change its folders (a folder made, renamed or removed; files added,
      changed or removed) and are reported back as the change, with the request's id (a
      stored file with the key and name the unit gave it); a READ lists every folder;
    - favourites, pins, the setlist position and model presets are reported back as they
      were asked for;
    - a backup request is answered with the backup document in chunks of backup text, the
      first cut inside a character;
    - a restore is permitted at once (can_apply_backup), its chunks are kept, and the last
      one is answered with applied_backup.
    Every operation may be called from any thread. */
class SimulatedLibraryFamily
{
public:
    /** The chunk size after the first, cut, chunk. */
    static constexpr std::size_t chunkBytes = 96;

    /** Installs the family's answers for every library type. */
    void teach (SimulatedUnit& unit);
    /** The unit's answer to one frame of the program. */
    std::vector<UnitFrame> answer (const UnitFrame& request);

    /** The backup document the unit's writer makes of the data: "payload" the data in
        Base64 with the run inserted, "payload_hash" the data's digest, its "created" and
        "creator_version", and a note in non-ASCII text. */
    static std::string backupDocument (const std::string& data);
    /** The text in chunks: the first ends inside the first character of more than one
        byte (when there is one), the rest are chunkBytes long. */
    static std::vector<std::string> chunksOf (const std::string& text);

    void setBackupData (const std::string& data);
    /** The backup text of the program's last complete restore. */
    std::string restoredBackup() const;
    std::map<std::string, malvor_protobuf_v2::FolderInfo> folders() const;

private:
    std::vector<UnitFrame> handleFile (const malvor_protobuf_v2::FileMessage& request);
    std::vector<UnitFrame> handleBackup (const malvor_protobuf_v2::LocalBackupChunkMessage& request);
    /** A file stored without a key gets one, and a name: the slot's, else "Preset <index>". */
    static void completeStoredFile (const malvor_protobuf_v2::FolderInfo& stored, const std::string& folderKey, malvor_protobuf_v2::ProductData& file);

    mutable std::mutex mutex;
    std::map<std::string, malvor_protobuf_v2::FolderInfo> library;
    std::string backupData = "a unit's whole state, as its backup writer keeps it";
    std::string restoring, restored;
    /** Last: it ends first, before the state its answers use. */
    FamilyAnswers taught;
};
} // namespace malvor::test
