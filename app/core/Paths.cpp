/*
 * Works out where the program keeps its data, logs, settings and backups, and moves what legacy
 * folders hold into those places. The path getters build on the maker and product names.
 * initialise() migrates the legacy settings folder, then the backups, both through
 * migrateDirectory(), which copies first and deletes afterwards. A folder that was copied but
 * could not be deleted is noted in a record file, so that a later run only retries the deletion.
 */
#include "app/core/Paths.h"

#include "app/core/ServiceEnvironment.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/PlatformFolders.h"

namespace velmo::malvor
{
namespace
{
const juce::String legacyProductFolderName ("Malvor Control");
const juce::String settingsFileExtension (".settings");
const juce::String backupFolderName ("Backups");
const juce::String migrationRecordFileName (".migratedLegacyFolders");
} // namespace

JUCE_IMPLEMENT_SINGLETON (Paths)

Paths::Paths() = default;

Paths::~Paths()
{
    clearSingletonInstance();
}

juce::File Paths::getSystemApplicationDataPath()
{
    return velmo::core::PlatformFolders::userDataHome();
}

juce::File Paths::getApplicationDataPath()
{
    const auto identity = serviceEnvironment::getApplicationIdentity();
    return getSystemApplicationDataPath().getChildFile (identity.maker).getChildFile (identity.product);
}

juce::File Paths::getLogsPath()
{
    const auto identity = serviceEnvironment::getApplicationIdentity();
    return velmo::core::PlatformFolders::userStateHome().getChildFile (identity.maker).getChildFile (identity.product);
}

// For maker M and product P this is M/P/P.settings under the config home. ApplicationSettings
// builds its file name from the same product and suffix, so both have to change together.
juce::File Paths::getUserSettingsFile()
{
    const auto identity = serviceEnvironment::getApplicationIdentity();
    return velmo::core::PlatformFolders::userConfigHome()
        .getChildFile (identity.maker)
        .getChildFile (identity.product)
        .getChildFile (identity.product)
        .withFileExtension (settingsFileExtension);
}

juce::File Paths::getMakerDataPath()
{
    return getSystemApplicationDataPath().getChildFile (serviceEnvironment::getApplicationIdentity().maker);
}

juce::File Paths::getLegacySettingsPath()
{
    return getMakerDataPath().getChildFile (legacyProductFolderName);
}

juce::File Paths::getLegacyBackupPath()
{
    return getMakerDataPath().getChildFile (backupFolderName);
}

juce::File Paths::getMigrationRecordFile()
{
    return getApplicationDataPath().getChildFile (migrationRecordFileName);
}

// Has to run before the settings file is opened: properties loaded earlier would lack the migrated
// values. The log lines come last because setupLocalBackupPath() decides localBackupPath.
void Paths::initialise()
{
    migrateSettings();
    setupLocalBackupPath();

    VELMO_LOG_INFO ("SYSTEM APPLICATION DATA PATH: " << getSystemApplicationDataPath().getFullPathName());
    VELMO_LOG_INFO ("USER HOME PATH: " << velmo::core::PlatformFolders::userHome().getFullPathName());
    VELMO_LOG_INFO ("APPLICATION DATA PATH: " << getApplicationDataPath().getFullPathName());
    VELMO_LOG_INFO ("LOCAL BACKUP PATH: " << localBackupPath.getFullPathName());
}

void Paths::migrateSettings()
{
    const auto legacyFolder = getLegacySettingsPath();
    if (! legacyFolder.exists())
        return;

    const auto target = getApplicationDataPath();
    if (! migrateDirectory (legacyFolder, target))
        return;

    // The copied settings file still bears the legacy name; it gets the product's name as it
    // moves.
    const auto oldFile = target.getChildFile (legacyProductFolderName).withFileExtension (settingsFileExtension);
    if (! oldFile.existsAsFile())
        return;

    // The settings file lives in the config home, apart from the data folder.
    const auto newFile = getUserSettingsFile();
    newFile.getParentDirectory().createDirectory();
    if (! oldFile.moveFileTo (newFile))
        VELMO_LOG_WARN ("SETTINGS FILE MIGRATION FAILED FROM " << oldFile.getFullPathName() << " TO " << newFile.getFullPathName());
}

bool Paths::deleteDirectory (const juce::File& folder)
{
    // With false, symbolic links are removed without being followed, so what they point to stays.
    return folder.deleteRecursively (false);
}

juce::StringArray Paths::readMigrationRecord()
{
    juce::StringArray folders;
    const auto record = getMigrationRecordFile();
    if (record.existsAsFile())
        folders.addLines (record.loadFileAsString());
    folders.removeEmptyStrings();
    return folders;
}

bool Paths::writeMigrationRecord (const juce::StringArray& folders)
{
    const auto record = getMigrationRecordFile();
    // An empty list is stored as no file at all, so having none to delete counts as success.
    if (folders.isEmpty())
        return ! record.exists() || record.deleteFile();
    return record.getParentDirectory().createDirectory().wasOk() && record.replaceWithText (folders.joinIntoString ("\n") + "\n");
}

// True means the contents were copied in an earlier run, even when the deletion fails again.
// Copying once more would overwrite files changed at the new place since then.
bool Paths::retryDeletionOfMigratedFolder (const juce::File& from)
{
    auto record = readMigrationRecord();
    if (! record.contains (from.getFullPathName()))
        return false;

    VELMO_LOG_INFO ("LEGACY DIRECTORY " << from.getFullPathName() << " ALREADY MIGRATED");
    if (deleteDirectory (from))
    {
        VELMO_LOG_INFO ("LEGACY DIRECTORY " << from.getFullPathName() << "DELETED");
        // Forgotten once gone, so a folder that turns up at this path later is migrated afresh.
        record.removeString (from.getFullPathName());
        writeMigrationRecord (record);
    }
    else
    {
        VELMO_LOG_WARN ("LEGACY DIRECTORY " << from.getFullPathName() << "DELETION FAILED");
    }
    return true;
}

bool Paths::migrateDirectory (const juce::File& from, const juce::File& to)
{
    if (retryDeletionOfMigratedFolder (from))
        return true;

    // A copy rather than a move: if it fails halfway, the original is still complete.
    if (! from.copyDirectoryTo (to))
    {
        VELMO_LOG_WARN ("DIRECTORY MIGRATION FAILED FROM " << from.getFullPathName() << " TO " << to.getFullPathName());
        return false;
    }

    VELMO_LOG_INFO ("DIRECTORY MIGRATED SUCCESFULLY FROM" << from.getFullPathName() << " TO " << to.getFullPathName());

    if (deleteDirectory (from))
    {
        VELMO_LOG_INFO ("LEGACY DIRECTORY " << from.getFullPathName() << "DELETED");
    }
    else
    {
        VELMO_LOG_WARN ("LEGACY DIRECTORY " << from.getFullPathName() << "DELETION FAILED");
        auto record = readMigrationRecord();
        record.addIfNotAlreadyThere (from.getFullPathName());
        if (! writeMigrationRecord (record))
            VELMO_LOG_WARN ("LEGACY DIRECTORY " << from.getFullPathName() << " COULD NOT BE RECORDED AS MIGRATED");
    }
    // Also true when the deletion failed, since the contents are at the new place by now.
    return true;
}

std::vector<juce::File> Paths::getLegacyLocalBackupPaths()
{
    const auto candidate = getLegacyBackupPath();
    VELMO_LOG_INFO ("LEGACY LOCAL BACKUP PATH: " << candidate.getFullPathName());

    if (candidate.isDirectory())
        return { candidate };
    return {};
}

void Paths::setupLocalBackupPath()
{
    localBackupPath = getApplicationDataPath().getChildFile (backupFolderName);

    for (const auto& legacy : getLegacyLocalBackupPaths())
    {
        if (! migrateDirectory (legacy, localBackupPath))
        {
            // Keeps the old folder in use for this run, so existing backups stay reachable: for
            // maker M and product P, M/Backups instead of M/P/Backups.
            localBackupPath = legacy;
            return;
        }
    }
}
} // namespace velmo::malvor
