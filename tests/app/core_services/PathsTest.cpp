/*
 * Tests the folders that Paths reports and the move of legacy settings and backups that
 * initialise() makes. Each migration test lays out legacy and current folders on disk, calls
 * initialise(), and then checks files, the chosen backup path and the log. Folder content goes to
 * the current folder under the data root, while the settings file goes on from there to the config
 * root under a new name. Log captures are created before initialise(), because the migration lines
 * are written during that call.
 */
#include "support/LogCapture.h"

#include "app/core/Paths.h"
#include "velmo_core/utils/PlatformFolders.h"

#include <gtest/gtest.h>

using velmo::malvor::Paths;
using PlatformFolders = velmo::core::PlatformFolders;

namespace
{
/** Paths whose legacy-folder deletion can be made to fail (root may delete anything). */
class TestPaths : public Paths
{
public:
    // When set, a deletion is reported as failed without touching the folder, so the legacy data
    // really stays on disk for the next start.
    bool failDeletion = false;

protected:
    bool deleteDirectory (const juce::File& folder) override { return failDeletion ? false : Paths::deleteDirectory (folder); }
};

class PathsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Deletes both folders under whatever data and config roots PlatformFolders reports. The
        // test program therefore has to run with roots that hold no user data.
        makerData().deleteRecursively();
        PlatformFolders::userConfigHome().getChildFile ("Brantel").deleteRecursively();
    }

    static juce::File makerData() { return PlatformFolders::userDataHome().getChildFile ("Brantel"); }
    static juce::File legacySettings() { return makerData().getChildFile ("Malvor Control"); }
    static juce::File legacyBackups() { return makerData().getChildFile ("Backups"); }
    static juce::File current() { return makerData().getChildFile ("Pentar Malvor Control"); }
    static juce::File settingsFile()
    {
        return PlatformFolders::userConfigHome().getChildFile ("Brantel/Pentar Malvor Control/Pentar Malvor Control.settings");
    }

    // Returns void because GoogleTest's fatal assertions can be used just in void functions.
    static void write (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text));
    }
};
} // namespace

TEST_F (PathsTest, FoldersFollowTheXdgRoots)
{
    EXPECT_EQ (Paths::getSystemApplicationDataPath(), PlatformFolders::userDataHome());
    EXPECT_EQ (Paths::getApplicationDataPath(), current());
    EXPECT_EQ (Paths::getLogsPath(), PlatformFolders::userStateHome().getChildFile ("Brantel/Pentar Malvor Control"));
    EXPECT_EQ (Paths::getUserSettingsFile(), settingsFile());
}

TEST_F (PathsTest, WithoutLegacyFoldersNothingIsCopiedOrCreated)
{
    malvor::test::LogCapture log;
    TestPaths paths;
    paths.initialise();

    EXPECT_EQ (paths.getLocalBackupPath(), current().getChildFile ("Backups"));
    // Working out the paths must not create any folder when there is nothing to migrate.
    EXPECT_FALSE (current().exists());

    const auto text = log.lines().joinIntoString ("\n");
    const auto legacyLine = text.indexOf ("LEGACY LOCAL BACKUP PATH: " + legacyBackups().getFullPathName());
    const juce::StringArray order { "SYSTEM APPLICATION DATA PATH: " + PlatformFolders::userDataHome().getFullPathName(),
                                    "USER HOME PATH: " + PlatformFolders::userHome().getFullPathName(),
                                    "APPLICATION DATA PATH: " + current().getFullPathName(),
                                    "LOCAL BACKUP PATH: " + current().getChildFile ("Backups").getFullPathName() };
    // The legacy line comes first and anchors the order check, so the test cannot go on without
    // it.
    ASSERT_GE (legacyLine, 0);
    auto previous = legacyLine;
    for (const auto& line : order)
    {
        // The search starts one character after the previous hit, so a line that comes too early
        // is not found. A missing line gives -1 and fails the check; the next search then starts
        // at 0, and the remaining lines are still examined.
        const auto at = text.indexOf (previous + 1, line);
        EXPECT_GT (at, previous) << line;
        previous = at;
    }
    // Covers success and failure lines alike, since both MIGRATED and MIGRATION contain this text.
    EXPECT_FALSE (text.contains ("MIGRAT"));
}

TEST_F (PathsTest, LegacySettingsFolderIsMovedAndItsSettingsFileReplacesTheCurrentOne)
{
    write (legacySettings().getChildFile ("Malvor Control.settings"), "legacy settings");
    write (legacySettings().getChildFile ("notes.txt"), "notes");
    write (legacySettings().getChildFile ("sub/deeper.txt"), "deeper");
    // A current settings file exists, but the current data folder does not, as on the first start
    // after a change from the legacy layout. The legacy settings win in this state.
    write (settingsFile(), "current settings");

    TestPaths paths;
    paths.initialise();

    EXPECT_FALSE (legacySettings().exists());
    EXPECT_EQ (current().getChildFile ("notes.txt").loadFileAsString(), "notes");
    EXPECT_EQ (current().getChildFile ("sub/deeper.txt").loadFileAsString(), "deeper");
    // The settings file is moved on, not copied: it leaves the data folder and ends up as
    // settingsFile() under its new name.
    EXPECT_FALSE (current().getChildFile ("Malvor Control.settings").exists());
    EXPECT_EQ (settingsFile().loadFileAsString(), "legacy settings");
}

TEST_F (PathsTest, LegacySettingsFolderWithoutSettingsFileIsMovedAndNoSettingsLineIsLogged)
{
    write (legacySettings().getChildFile ("notes.txt"), "notes");

    malvor::test::LogCapture log;
    TestPaths paths;
    paths.initialise();

    EXPECT_FALSE (legacySettings().exists());
    EXPECT_TRUE (current().getChildFile ("notes.txt").existsAsFile());
    EXPECT_FALSE (settingsFile().exists());
    // Matched letter for letter against the logged text, spacing and spelling included.
    EXPECT_EQ (log.linesWith ("DIRECTORY MIGRATED SUCCESFULLY FROM" + legacySettings().getFullPathName() + " TO " + current().getFullPathName()).size(), 1);
    EXPECT_EQ (log.linesWith ("LEGACY DIRECTORY " + legacySettings().getFullPathName() + "DELETED").size(), 1);
    // With no settings file to move, neither a success nor a failure line about one may appear.
    EXPECT_FALSE (log.lines().joinIntoString ("\n").contains ("SETTINGS FILE"));
}

TEST_F (PathsTest, LegacyBackupsAreMovedIntoTheCurrentBackupFolder)
{
    write (legacyBackups().getChildFile ("Local backup 1.json"), "{}");

    TestPaths paths;
    paths.initialise();

    EXPECT_EQ (paths.getLocalBackupPath(), current().getChildFile ("Backups"));
    EXPECT_TRUE (current().getChildFile ("Backups/Local backup 1.json").existsAsFile());
    EXPECT_FALSE (legacyBackups().exists());
}

TEST_F (PathsTest, LegacyBackupNameHeldByAPlainFileIsNotMigrated)
{
    // The name exists but is not a folder, so it must be left alone and the current backup path
    // used.
    write (legacyBackups(), "not a folder");

    TestPaths paths;
    paths.initialise();

    EXPECT_EQ (paths.getLocalBackupPath(), current().getChildFile ("Backups"));
    EXPECT_TRUE (legacyBackups().existsAsFile());
}

TEST_F (PathsTest, LegacyBackupsThatCannotBeCopiedStayInUseAndTheFailureIsAWarning)
{
    write (legacyBackups().getChildFile ("Local backup 1.json"), "{}");
    // A plain file with the target folder's name makes the copy fail.
    write (current().getChildFile ("Backups"), "a file where the folder should be");

    malvor::test::LogCapture log;
    TestPaths paths;
    paths.initialise();

    // After a failed copy the legacy folder is still the one holding the backups, so it stays in
    // use and must not be deleted.
    EXPECT_EQ (paths.getLocalBackupPath(), legacyBackups());
    EXPECT_TRUE (legacyBackups().getChildFile ("Local backup 1.json").existsAsFile());
    const auto lines = log.linesWith ("DIRECTORY MIGRATION FAILED FROM " + legacyBackups().getFullPathName() + " TO "
                                      + current().getChildFile ("Backups").getFullPathName());
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].contains ("[WARN ]"));
}

TEST_F (PathsTest, LegacyFoldersThatCouldNotBeDeletedAreNotMigratedAgainOverCurrentData)
{
    write (legacySettings().getChildFile ("Malvor Control.settings"), "legacy settings");
    write (legacyBackups().getChildFile ("Local backup 1.json"), "legacy backup");

    {
        malvor::test::LogCapture log;
        TestPaths first;
        // Copying works and deleting does not, so both legacy folders remain beside the migrated
        // data.
        first.failDeletion = true;
        first.initialise();
    
        const auto failures = log.linesWith ("DELETION FAILED");
        // One failure for the settings folder and one for the backups.
        ASSERT_EQ (failures.size(), 2);
        for (const auto& line : failures)
            EXPECT_TRUE (line.contains ("[WARN ]")) << line;
    }
    ASSERT_EQ (settingsFile().loadFileAsString(), "legacy settings");

    // The user works on: the current settings and backups change.
    write (settingsFile(), "newer settings");
    // From here on, the legacy and current files differ in content, so a repeated migration would
    // show as old text coming back.
    write (current().getChildFile ("Backups/Local backup 1.json"), "newer backup");

    // This start finds the legacy folders and an already filled current folder. Copying again
    // would replace the user's newer files.
    TestPaths second;
    second.failDeletion = true;
    second.initialise();

    EXPECT_EQ (settingsFile().loadFileAsString(), "newer settings");
    EXPECT_EQ (current().getChildFile ("Backups/Local backup 1.json").loadFileAsString(), "newer backup");
    EXPECT_EQ (second.getLocalBackupPath(), current().getChildFile ("Backups"));

    // Once the legacy folders can be deleted, a later start removes them and still keeps the current data.
    TestPaths third;
    // Deletion is real this time: the leftovers go, and the newer files have to survive the
    // clean-up.
    third.initialise();

    EXPECT_FALSE (legacySettings().exists());
    EXPECT_FALSE (legacyBackups().exists());
    EXPECT_EQ (settingsFile().loadFileAsString(), "newer settings");
    EXPECT_EQ (current().getChildFile ("Backups/Local backup 1.json").loadFileAsString(), "newer backup");
}

TEST_F (PathsTest, ASettingsFileThatCannotBeMovedIsAWarningAndKeepsTheCopy)
{
    write (legacySettings().getChildFile ("Malvor Control.settings"), "legacy settings");
    // Writing a file below the settings path turns that path into a folder, and one that is not
    // empty, so the settings file cannot take its name.
    write (settingsFile().getChildFile ("in the way"), "a folder holds the settings file's name");

    malvor::test::LogCapture log;
    TestPaths paths;
    paths.initialise();

    const auto lines = log.linesWith ("SETTINGS FILE MIGRATION FAILED FROM " + current().getChildFile ("Malvor Control.settings").getFullPathName()
                                      + " TO " + settingsFile().getFullPathName());
    ASSERT_EQ (lines.size(), 1);
    EXPECT_TRUE (lines[0].contains ("[WARN ]"));
    // The folder migration itself succeeded, so the settings stay in the data folder under their
    // old name instead of being lost.
    EXPECT_TRUE (current().getChildFile ("Malvor Control.settings").existsAsFile());
}
