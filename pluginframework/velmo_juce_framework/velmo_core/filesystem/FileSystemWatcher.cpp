/*
 * Polls one inotify stream per watched folder from a JUCE timer and hands what it finds to the
 * owner's two callbacks. Each timer tick drains the stream, reports the folder once, then has the
 * batch reduced to one event kind per path and reports those. The per-folder objects call back
 * through the outer object, so they must not outlive it.
 */
#include "velmo_core/filesystem/FileSystemWatcher.h"

#include "velmo_core/filesystem/FolderEventClassifier.h"
#include "velmo_core/filesystem/InotifyFolderStream.h"

#include <juce_events/juce_events.h>

namespace velmo
{
/** One watched folder: its stream and the timer that drains it. */
class FileSystemWatcher::Watcher : private juce::Timer
{
public:
    Watcher (const juce::File& watchedFolder, FolderCallback onFolder, FileCallback onFile)
        : folder (watchedFolder), folderCallback (std::move (onFolder)), fileCallback (std::move (onFile)),
          stream (std::make_unique<InotifyFolderStream> (watchedFolder))
    {
        if (stream->isValid())
            startTimer (latencyMs);
    }

    // The timer is stopped before the members go, so that no tick can reach a destroyed stream.
    ~Watcher() override { stopTimer(); }

    const juce::File& getFolder() const noexcept { return folder; }

private:
    static constexpr int latencyMs = 50;

    void timerCallback() override
    {
        const auto batch = stream->readPendingEvents();
        if (batch.empty())
            return;

        // One call per batch, however many files changed, and ahead of the per-file calls.
        if (folderCallback)
            folderCallback (folder);

        const auto events = folderevents::classifyBatch (batch, [] (const juce::File& f) { return f.exists(); });
        for (const auto& [file, kind] : events)
            if (fileCallback)
                fileCallback (file, kind);
    }

    juce::File folder;
    FolderCallback folderCallback;
    FileCallback fileCallback;
    std::unique_ptr<InotifyFolderStream> stream;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Watcher)
};

FileSystemWatcher::FileSystemWatcher (FolderCallback onFolder, FileCallback onFile)
    : folderCallback (std::move (onFolder)), fileCallback (std::move (onFile))
{
}

FileSystemWatcher::~FileSystemWatcher()
{
    // Watchers go newest first, while the callbacks that their lambdas reach through this still
    // exist.
    while (! watchers.empty())
        watchers.pop_back();
}

std::function<bool (const std::unique_ptr<FileSystemWatcher::Watcher>&)> FileSystemWatcher::getFindWatcherPredicate (const juce::File& folder) const
{
    // The folder is captured by value so that the predicate stays usable after the argument is
    // gone.
    return [folder] (const std::unique_ptr<Watcher>& watcher) { return watcher != nullptr && watcher->getFolder() == folder; };
}

bool FileSystemWatcher::addFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;

    if (std::any_of (watchers.begin(), watchers.end(), getFindWatcherPredicate (folder)))
        return false;

    watchers.push_back (std::make_unique<Watcher> (
        folder,
        [this] (const juce::File& f)
        {
            if (folderCallback)
                folderCallback (f);
        },
        [this] (const juce::File& f, FileSystemEvent e)
        {
            if (fileCallback)
                fileCallback (f, e);
        }));
    return true;
}
} // namespace velmo
