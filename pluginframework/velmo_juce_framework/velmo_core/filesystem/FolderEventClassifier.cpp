/*
 * Reduces a batch of raw events to at most one event kind per path. Inotify bits are mapped to
 * item flags beforehand, the flags of equal paths are then joined, and a fixed precedence picks
 * the kind. Nothing is kept between batches, so a path that changes in two batches is reported
 * twice.
 */
#include "velmo_core/filesystem/FolderEventClassifier.h"

#include <sys/inotify.h>

namespace velmo::folderevents
{
// The first matching test wins: created and modified together, 0x1100, give created, and
// pathExists counts only when none of the earlier flags is set.
std::optional<FileSystemWatcher::FileSystemEvent> classify (std::uint32_t flags, bool pathExists)
{
    if ((flags & itemCreated) != 0)
        return FileSystemWatcher::FileSystemEvent::created;
    if ((flags & itemRemoved) != 0)
        return FileSystemWatcher::FileSystemEvent::removed;
    if ((flags & itemModified) != 0)
        return FileSystemWatcher::FileSystemEvent::modified;
    if ((flags & itemRenamed) != 0)
        return pathExists ? FileSystemWatcher::FileSystemEvent::movedHere : FileSystemWatcher::FileSystemEvent::movedAway;
    return std::nullopt;
}

std::uint32_t flagsFromInotifyMask (std::uint32_t mask)
{
    std::uint32_t flags = 0;
    if ((mask & IN_CREATE) != 0)
        flags |= itemCreated;
    if ((mask & (IN_DELETE | IN_DELETE_SELF)) != 0)
        flags |= itemRemoved;
    if ((mask & (IN_MODIFY | IN_CLOSE_WRITE)) != 0)
        flags |= itemModified;
    // Both ends of a rename become the same flag; the direction is recovered later from whether
    // the path exists.
    if ((mask & (IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF)) != 0)
        flags |= itemRenamed;
    return flags;
}

std::vector<std::pair<juce::File, FileSystemWatcher::FileSystemEvent>> classifyBatch (const std::vector<RawEvent>& batch,
                                                                                      const std::function<bool (const juce::File&)>& exists)
{
    std::vector<RawEvent> merged;
    for (const auto& event : batch)
    {
        auto found = std::find_if (merged.begin(), merged.end(), [&] (const RawEvent& e) { return e.file == event.file; });
        if (found == merged.end())
            merged.push_back (event);
        else
            found->flags |= event.flags;
    }

    std::vector<std::pair<juce::File, FileSystemWatcher::FileSystemEvent>> result;
    for (const auto& event : merged)
    {
        // The disk is asked only about renamed paths; without an exists function a plain rename
        // counts as moved away.
        const bool pathExists = (event.flags & itemRenamed) != 0 && exists ? exists (event.file) : false;
        if (const auto kind = classify (event.flags, pathExists))
            result.emplace_back (event.file, *kind);
    }
    return result;
}
} // namespace velmo::folderevents
