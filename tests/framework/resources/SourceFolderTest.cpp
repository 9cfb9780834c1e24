// The repository as a test program finds it: from any working folder and without
// MALVOR_SOURCE_DIR it reads the shipped documents; given a folder that is no repository it
// stops at once, with one line that names what it misses.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST (SourceFolder, HoldsTheShippedDocuments)
{
    EXPECT_TRUE (malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").existsAsFile());
}

TEST (SourceFolder, IsFoundFromAnotherFolderWithoutTheVariableOrTheProgramStopsNamingWhatItMisses)
{
    const malvor::test::TemporaryFolder elsewhere;
    const auto folder = elsewhere.get().getFullPathName();
    const auto program = juce::File::getSpecialLocation (juce::File::hostApplicationPath);

    struct Case
    {
        const char* what;
        juce::StringArray environment;
        int exitCode;
        juce::String output;
    };
    const Case cases[] {
        { "no variable", { "-u", "MALVOR_SOURCE_DIR" }, 0, "[  PASSED  ] 1 test." },
        { "a folder that is no repository", { "MALVOR_SOURCE_DIR=" + folder }, 2,
          program.getFileName() + ": no repository at " + folder
              + " (MALVOR_SOURCE_DIR): Product/Resources is missing; set MALVOR_SOURCE_DIR to the repository's folder" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // This program again, in the empty folder, running the test above alone.
        juce::StringArray command { "/usr/bin/env", "-C", folder };
        command.addArray (c.environment);
        command.addArray ({ program.getFullPathName(), "--gtest_filter=SourceFolder.HoldsTheShippedDocuments" });
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (command));
        const auto output = child.readAllProcessOutput();
        ASSERT_TRUE (child.waitForProcessToFinish (60000));
        EXPECT_EQ ((int) child.getExitCode(), c.exitCode) << output;
        EXPECT_TRUE (output.contains (c.output)) << output;
    }
    EXPECT_EQ (elsewhere.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0) << "nothing left in the working folder";
}
} // namespace
