#pragma once

#include "velmo_core/filesystem/FileSystemWatcher.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velmo
{
/** Turns raw folder events into the watcher's event kinds. Pure, so that it can
    be checked on made-up batches. The item flags use the file-event stream's bit
    values; the inotify mask of a Linux event is mapped onto them first. */
namespace folderevents
{
enum ItemFlags : std::uint32_t
{
    itemCreated = 0x100,
    itemRemoved = 0x200,
    itemRenamed = 0x800,
    itemModified = 0x1000
};

struct RawEvent
{
    juce::File file;
    std::uint32_t flags = 0;
};

/** The first kind that the flags name, in the order created, removed, modified,
    moved (here when the path exists now, away otherwise); none for other flags. */
std::optional<FileSystemWatcher::FileSystemEvent> classify (std::uint32_t flags, bool pathExists);

/** Item flags for an inotify event mask. */
std::uint32_t flagsFromInotifyMask (std::uint32_t mask);

/** One batch: the flags of each path are merged (a file written once reports
    create, modify and close events), then each path is classified, in the order
    the paths first appear. */
std::vector<std::pair<juce::File, FileSystemWatcher::FileSystemEvent>> classifyBatch (const std::vector<RawEvent>& batch,
                                                                                      const std::function<bool (const juce::File&)>& exists);
} // namespace folderevents
} // namespace velmo
