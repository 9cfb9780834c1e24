#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo
{
/** Tells its owner when files change in watched folders (not their subfolders).
    Events arrive on the thread that added the folder, which must be the message
    thread: each folder's stream is polled by a timer there. */
class FileSystemWatcher
{
public:
    /** What happened to one path in a watched folder. */
    enum class FileSystemEvent
    {
        created = 0,
        removed = 1,
        modified = 2,
        movedAway = 3, // the path no longer exists
        movedHere = 4  // the path exists
    };

    using FolderCallback = std::function<void (const juce::File& folder)>;
    using FileCallback = std::function<void (const juce::File& file, FileSystemEvent event)>;

    class Watcher;

    FileSystemWatcher (FolderCallback folderCallback, FileCallback fileCallback);
    ~FileSystemWatcher();

    /** False when the folder is not an existing directory or is watched already. */
    bool addFolder (const juce::File& folder);

    std::function<bool (const std::unique_ptr<Watcher>&)> getFindWatcherPredicate (const juce::File& folder) const;

private:
    FolderCallback folderCallback;
    FileCallback fileCallback;
    std::vector<std::unique_ptr<Watcher>> watchers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileSystemWatcher)
};
} // namespace velmo
