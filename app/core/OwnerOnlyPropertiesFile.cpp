/*
 * Takes the delayed saving over from JUCE's properties file so that these saves end with
 * restricted permissions. A change goes through propertyChanged(), which normally starts the
 * timer; the timer, an explicit call or the destructor then leads to saveOwnerOnly().
 */
#include "app/core/OwnerOnlyPropertiesFile.h"

#include "velmo_core/logmessage/Logger.h"

#include <sys/stat.h>

namespace velmo::malvor
{
OwnerOnlyPropertiesFile::Options OwnerOnlyPropertiesFile::withoutOwnSaving (Options options)
{
    // JUCE's file would save on its own timer, past the restriction: this class saves instead.
    options.millisecondsBeforeSaving = -1;
    return options;
}

OwnerOnlyPropertiesFile::OwnerOnlyPropertiesFile (const Options& options)
    : juce::PropertiesFile (withoutOwnSaving (options)), millisecondsBeforeSaving (options.millisecondsBeforeSaving)
{
    if (getFile().existsAsFile())
        restrict();
}

OwnerOnlyPropertiesFile::~OwnerOnlyPropertiesFile()
{
    saveTimer.stopTimer();
    // Saved here because the base destructor's own save would skip the restriction.
    saveOwnerOnlyIfNeeded();
}

void OwnerOnlyPropertiesFile::restrict() const
{
    const auto file = getFile();
    const auto folder = file.getParentDirectory();
    if (folder.isDirectory() && chmod (folder.getFullPathName().toRawUTF8(), S_IRWXU) != 0)
        VELMO_LOG_WARN ("Settings folder could not be made owner-only: " << folder.getFullPathName());
    if (file.existsAsFile() && chmod (file.getFullPathName().toRawUTF8(), S_IRUSR | S_IWUSR) != 0)
        VELMO_LOG_WARN ("Settings file could not be made owner-only: " << file.getFullPathName());
}

bool OwnerOnlyPropertiesFile::saveOwnerOnly()
{
    saveTimer.stopTimer();
    // The folder first, so that the file is never readable by others, not even while it is written.
    if (getFile().getParentDirectory().createDirectory())
        restrict();
    const bool saved = save();
    // Needed again, as saving can put a newly created file in place of the old one.
    restrict();
    return saved;
}

bool OwnerOnlyPropertiesFile::saveOwnerOnlyIfNeeded()
{
    return ! needsToBeSaved() || saveOwnerOnly();
}

void OwnerOnlyPropertiesFile::propertyChanged()
{
    // Comes first: it marks the file as needing a save, which saveOwnerOnlyIfNeeded() checks.
    juce::PropertiesFile::propertyChanged();
    // Each change restarts the wait: with 3000 ms, changes at 0 s and 2 s are saved once, at 5 s.
    // Zero saves at once; a negative value starts no timer.
    if (millisecondsBeforeSaving > 0)
        saveTimer.startTimer (millisecondsBeforeSaving);
    else if (millisecondsBeforeSaving == 0)
        saveOwnerOnlyIfNeeded();
}

void OwnerOnlyPropertiesFile::SaveTimer::timerCallback()
{
    stopTimer();
    owner.saveOwnerOnlyIfNeeded();
}
} // namespace velmo::malvor
