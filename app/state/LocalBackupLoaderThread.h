#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace velmo::malvor::common
{
class MainStateController;

/** One backup of a list: a local one found on disk, or one of the unit's cloud backups. */
struct Backup
{
    /** The document's "name", or "unnamed". */
    juce::String name;
    juce::String file;
    /** Empty when the backup has no metadata file. */
    juce::String metadataFile;
    juce::Time created;
    /** Left empty by the loader; the backups page may fill it. */
    juce::String label;
    /** Zero when the metadata gives none. */
    juce::Time downloadTime;
    /** A cloud backup's identity; empty for a local one. */
    juce::String key;
    juce::String creatorVersion;
};

/** Lists the local backups with their metadata in the background and hands the list to a
    callback, on the loader thread. The callback never runs once the loader's destructor
    has begun, even when the pass outlives the destructor's wait. */
class LocalBackupLoaderThread : public juce::Thread
{
public:
    using Callback = std::function<void (std::vector<std::unique_ptr<Backup>>)>;

    /** Stores both; the owner starts the thread. An empty folder reads the application's
        local backup folder. */
    LocalBackupLoaderThread (MainStateController* owner, Callback callback, juce::File folder = {});
    /** Asks the pass to stop, waits at most 2000 ms. */
    ~LocalBackupLoaderThread() override;

    void run() override;

    /** Whether the parsed document carries the two keys that make it a backup. */
    static bool isBackupDocument (const juce::var& document);

    /** An ISO 8601 text moved back by the local zone's offset at that moment; zero (moved)
        for text that is not ISO 8601. */
    static juce::Time readTime (const juce::String& text);

private:
    struct Shared
    {
        std::mutex lock;
        Callback callback;
    };

    MainStateController* mainStateController;
    std::shared_ptr<Shared> shared;
    juce::File backupFolder;
};
} // namespace velmo::malvor::common
