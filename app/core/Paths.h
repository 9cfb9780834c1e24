#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <vector>

namespace velmo::malvor
{
/** The per-user folders of the application, and the one-time move of the folders
    and settings file that the earlier release ("Malvor Control") kept. */
class Paths : public juce::DeletedAtShutdown
{
public:
    Paths();
    ~Paths() override;

    /** Runs the migrations and fixes the local backup folder; once per start. */
    void initialise();

    juce::File getLocalBackupPath() const { return localBackupPath; }

    /** Stands in for "~/Library/Application Support": the XDG data home. */
    static juce::File getSystemApplicationDataPath();
    /** System application data folder / maker / product. */
    static juce::File getApplicationDataPath();
    /** The XDG state home / maker / product. */
    static juce::File getLogsPath();
    /** The per-user settings file: the XDG config home / maker / product / product + ".settings". */
    static juce::File getUserSettingsFile();

    void migrateSettings();
    void setupLocalBackupPath();
    bool migrateDirectory (const juce::File& from, const juce::File& to);
    std::vector<juce::File> getLegacyLocalBackupPaths();

    JUCE_DECLARE_SINGLETON (Paths, true)

protected:
    /** Deletes a legacy folder after its copy; false when it could not. */
    virtual bool deleteDirectory (const juce::File& folder);

private:
    /** System application data folder / maker: the earlier release's folders sit there too. */
    static juce::File getMakerDataPath();
    static juce::File getLegacySettingsPath();
    static juce::File getLegacyBackupPath();
    static juce::File getMigrationRecordFile();

    // A legacy folder copied but not deleted is recorded, so that a later start
    // does not copy it again over the current settings and backups.
    static juce::StringArray readMigrationRecord();
    static bool writeMigrationRecord (const juce::StringArray& folders);
    bool retryDeletionOfMigratedFolder (const juce::File& from);

    juce::File localBackupPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Paths)
};
} // namespace velmo::malvor
