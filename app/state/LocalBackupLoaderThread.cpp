#include "app/state/LocalBackupLoaderThread.h"

#include "app/core/Paths.h"
#include "velmo_core/utils/JsonReader.h"

#include <array>

namespace velmo::malvor::common
{
namespace
{
/** The identifying keys, kept scrambled in the program. */
juce::String unscramble (const std::initializer_list<std::uint8_t>& bytes)
{
    std::string text;
    for (const auto b : bytes)
        text.push_back (static_cast<char> (b ^ 0x5a));
    return juce::String (text);
}

const juce::String& payloadKey()
{
    static const auto key = unscramble ({ 0x2a, 0x3b, 0x23, 0x36, 0x35, 0x3b, 0x3e }); // payload
    return key;
}

const juce::String& payloadHashKey()
{
    static const auto key = unscramble ({ 0x2a, 0x3b, 0x23, 0x36, 0x35, 0x3b, 0x3e, 0x05, 0x32, 0x3b, 0x29, 0x32 }); // payload_hash
    return key;
}
} // namespace

LocalBackupLoaderThread::LocalBackupLoaderThread (MainStateController* owner, Callback callback, juce::File folder)
    : juce::Thread ("MLVLBTHREAD"), mainStateController (owner), shared (std::make_shared<Shared>()), backupFolder (std::move (folder))
{
    shared->callback = std::move (callback);
}

LocalBackupLoaderThread::~LocalBackupLoaderThread()
{
    signalThreadShouldExit();
    {
        // Once this lock is given back no callback can start; one that runs now finishes first.
        const std::lock_guard<std::mutex> guard (shared->lock);
        shared->callback = nullptr;
    }
    stopThread (2000);
}

bool LocalBackupLoaderThread::isBackupDocument (const juce::var& document)
{
    return document.hasProperty (payloadKey()) && document.hasProperty (payloadHashKey());
}

juce::Time LocalBackupLoaderThread::readTime (const juce::String& text)
{
    const auto read = juce::Time::fromISO8601 (text);
    const auto offsetSeconds = read.getUTCOffsetSeconds();
    return juce::Time (read.toMilliseconds() - (juce::int64) offsetSeconds * 1000);
}

void LocalBackupLoaderThread::run()
{
    auto folder = backupFolder;
    if (folder == juce::File())
        if (auto* paths = Paths::getInstanceWithoutCreating())
            folder = paths->getLocalBackupPath();

    std::vector<std::unique_ptr<Backup>> found;
    if (folder != juce::File())
    {
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*.json", juce::File::findFiles))
        {
            if (threadShouldExit())
                return;

            const auto file = entry.getFile();
            const auto document = velmo::JsonReader::parse (file);
            if (document.getDynamicObject() == nullptr || ! isBackupDocument (document))
                continue;

            auto backup = std::make_unique<Backup>();
            backup->name = document.getProperty ("name", "unnamed").toString();
            backup->file = file.getFullPathName();
            backup->created = readTime (document.getProperty ("created", {}).toString());
            backup->creatorVersion = document.getProperty ("creator_version", {}).toString();

            const auto metadataFile = file.getSiblingFile ("Metadata").getChildFile (file.getFileNameWithoutExtension() + "_meta.json");
            if (metadataFile.existsAsFile())
            {
                backup->metadataFile = metadataFile.getFullPathName();
                const auto metadata = velmo::JsonReader::parse (metadataFile);
                const auto downloadTime = metadata.getProperty ("downloadTime", {}).toString();
                if (metadata.hasProperty ("downloadTime") && downloadTime.isNotEmpty())
                    backup->downloadTime = readTime (downloadTime);
            }
            found.push_back (std::move (backup));
        }
    }

    const std::lock_guard<std::mutex> guard (shared->lock);
    if (shared->callback && ! threadShouldExit())
        shared->callback (std::move (found));
}
} // namespace velmo::malvor::common
