// The guard of the screen and program tests: which of the program's error lines report a
// missing style, component, colour, document or picture, that it sees the lines as they are logged
// (from any fixture, with or without a running log output), and which windows it excuses.
#include "support/KnowinglyAbsentWindows.h"
#include "support/ScreenLogGuard.h"
#include "velmo_core/logmessage/Logger.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::ScreenLogGuard;

TEST (ScreenLogGuard, ReportsMissingStylesComponentsColoursDocumentsAndPicturesOnly)
{
    const struct
    {
        const char* message;
        const char* kind;
    } cases[] {
        { "Cannot find style alertYellowButton for component type drawableButton", "style" },
        { "Cannot find style: tooltipWindow", "style" },
        { "getComponent(toggleParamEditorGigviewButton) cannot find component ", "component" },
        { "getColour(focusedBorderColour) undefined colour ", "colour" },
        { "Resource not found: sceneButtonsView.xml", "document" },
        { "Resource not found: changeLog.html", "document" },
        { "The tuner window has no layout (tunerWindow.xml): it closes again", "document" },
        { "Main view: the modes configuration window is not in this program yet (gigviewHybridModeViewController)", "document" },
        { "Resource not found: reboot.svg", "picture" },
        { "Drawable file trashIcon.svg not found in layout resources", "picture" },
        { "getImage(badge.png) file not found in layout resources", "picture" },
        { "Resource not found: presets.dat", "" }, // the maker's factory library, not the program's to ship
        { "CANNOT CAST CONTROLLER TO TYPE bulkOpInfoViewController", "" },
        { "INVALID MODEL REPO DATA", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ScreenLogGuard::kindOf (c.message), c.kind) << c.message;
}

TEST (ScreenLogGuard, SeesTheLinesAsTheyAreLoggedAndTheTableNamesOnlyLaterSubsystems)
{
    ASSERT_TRUE (ScreenLogGuard::isActive()) << "this executable is one of the guarded";
    const auto before = ScreenLogGuard::linesOfThisTest().size();
    ScreenLogGuard::expect ("guardProbe.svg"); // logged below on purpose
    VELMO_LOG_ERROR ("Resource not found: guardProbe.svg");
    VELMO_LOG_WARN ("Resource not found: warnedProbe.svg"); // warnings are not guarded
    const auto lines = ScreenLogGuard::linesOfThisTest();
    ASSERT_EQ (lines.size(), before + 1);
    EXPECT_EQ (lines[lines.size() - 1], "picture: Resource not found: guardProbe.svg");

    // Each row says what it waits for; a shipped window's documents are excused by none.
    for (const auto& row : malvor::test::knowinglyAbsentWindows())
    {
        EXPECT_FALSE (row.names.isEmpty());
        EXPECT_TRUE (juce::String (row.waitsFor).containsAnyOf ("0123456789")) << row.waitsFor;
    }
    for (const auto& row : malvor::test::knowinglyAbsentWindows())
        EXPECT_EQ (malvor::test::findKnowinglyAbsentWindow ("guarded: " + row.names[0] + " (seen)"), &row);
    for (const char* shipped : { "Resource not found: mainView.xml", "Resource not found: presetSaveEditWindow.xml",
                                 "Resource not found: ioSettingsWindow.xml", "Resource not found: globalEQPanel.xml", "Cannot find style tunerButton for component type textButton" })
        EXPECT_EQ (malvor::test::findKnowinglyAbsentWindow (shipped), nullptr) << shipped;
}
} // namespace
