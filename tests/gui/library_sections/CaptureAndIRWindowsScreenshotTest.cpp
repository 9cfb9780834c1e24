// The captures' and impulse responses' windows in the program over a simulated unit with the
// stock library, on the desktop under the X display, opened as the sections open them: the
// capture details window, the IR rename window and the delete-file window, each centred at its
// size, the blue confirm button at its place, greyed out for a name too short. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryCapturesViewController.h"
#include "app/ui/directory/DirectoryIRsViewController.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ProgramScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "support/TestSupport.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using Captures = velmo::malvor::common::DirectoryCapturesViewController;
using IRs = velmo::malvor::common::DirectoryIRsViewController;

const juce::Colour cta (0xff1a3af8);

bool isBlue (juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == cta; }

struct CaptureAndIRWindowsScreenshot : SectionScreenshot
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (startProgram());
        main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        ASSERT_TRUE (InProcessProgram::until ([&] { return folder ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q") != nullptr
                                                            && folder ("/treeRoot/IMPULSE RESPONSES/LIBRARY") != nullptr; }));
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
    }

    std::shared_ptr<velmo::mvc::ListModelNode> folder (const char* path) const
    {
        auto directory = main->getMainModel()->getSubModel ("directory");
        return std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (velmo::malvor::common::DirectoryTraverser::findFolderByKey (directory.get(), path));
    }

    std::shared_ptr<velmo::mvc::ViewController> window (const char* name)
    {
        std::shared_ptr<velmo::mvc::ViewController> found;
        InProcessProgram::until ([&] { return (found = program.getRoot()->findChild (juce::Identifier (name))) != nullptr && found->isViewAttached(); });
        return found;
    }

    /** The window's panel, where it lies in the program's window and in the picture. */
    juce::Rectangle<int> panel (velmo::mvc::ViewController& dialog, const char* name) const { return inWindow (dialog.getComponent (name).get()); }

    velmo::malvor::common::MainStateController* main = nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> browser;
};

TEST_F (CaptureAndIRWindowsScreenshot, TheCaptureDetailsWindowCentredWithSaveForALongEnoughName)
{
    browser->set ("selectedCaptureItem", juce::String ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q"));
    auto captures = openSection<Captures> ("directoryCapturesViewController.xml");
    ASSERT_NE (captures, nullptr);
    auto capture = main->getDirectoryStateController()->resolveReference (folder ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q")->getListItem (0));
    capture->set ("date", juce::Time (2024, 2, 5, 12, 0, 0, 0, true).toMilliseconds());
    captures->showEditCapturesModal ({ capture });
    auto details = window ("editCaptureView");
    ASSERT_NE (details, nullptr);

    // 434 x 318, centred over the 1064 x 758 window; "Save", blue, 80 x 32 at (338, 270) in it.
    const auto area = panel (*details, "directoryCaptureEditWindow");
    expectNear (area, { 315, 220, 434, 318 }, 1);
    auto picture = grab();
    keepPicture (picture, "capture_edit_window.png");
    expectNear (areaIn (picture, area, isBlue), { area.getX() + 338, area.getY() + 270, 80, 32 }, 2);
    EXPECT_FALSE (areaIn (picture, panel (*details, "createdLabel"), [] (juce::Colour c) { return isGreyNear (c, 0x40); }).isEmpty())
        << "the date added";
    EXPECT_EQ (panel (*details, "typeBox").getX() - area.getX(), 223);

    // A name taken by another capture of the library: the warning, and no blue "Save".
    browser->set ("metadataEditorNextName", juce::String ("Capture 3"));
    ASSERT_TRUE (InProcessProgram::until ([&] { return details->getComponent ("nameTakenLabel")->isShowing(); }));
    picture = grab();
    keepPicture (picture, "capture_edit_window_name_taken.png");
    EXPECT_TRUE (areaIn (picture, area, isBlue).isEmpty());
    EXPECT_FALSE (areaIn (picture, panel (*details, "nameTakenLabel"), [] (juce::Colour c) { return c.getRed() > 0xe0 && c.getGreen() > 0xb0 && c.getBlue() < 0x80; })
                      .isEmpty())
        << "the yellow warning";
}

TEST_F (CaptureAndIRWindowsScreenshot, TheIRRenameAndTheDeleteWindows)
{
    browser->set ("selectedIRItem", juce::String ("/treeRoot/IMPULSE RESPONSES/LIBRARY"));
    auto irs = openSection<IRs> ("directoryIRsViewController.xml");
    ASSERT_NE (irs, nullptr);
    auto hall = folder ("/treeRoot/IMPULSE RESPONSES/LIBRARY")->getListItem (1);
    ASSERT_NE (hall, nullptr);
    irs->showEditIrWindow (browser, hall);
    auto rename = window ("editIRView");
    ASSERT_NE (rename, nullptr);

    // 434 x 211, centred; "Rename", blue, 94 x 32 at (324, 163) in it.
    auto area = panel (*rename, "directoryIREditWindow");
    expectNear (area, { 315, 273, 434, 211 }, 1);
    auto picture = grab();
    keepPicture (picture, "ir_rename_window.png");
    expectNear (areaIn (picture, area, isBlue), { area.getX() + 324, area.getY() + 163, 94, 32 }, 2);

    browser->set ("metadataEditorNextName", juce::String ("Hal"));
    ASSERT_TRUE (InProcessProgram::until ([&] { return ! rename->getComponent ("saveButton")->isEnabled(); }));
    picture = grab();
    keepPicture (picture, "ir_rename_window_short_name.png");
    EXPECT_TRUE (areaIn (picture, area, isBlue).isEmpty());
    rename->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    ASSERT_TRUE (InProcessProgram::until ([&] { return program.getRoot()->findChild ("editIRView") == nullptr; }));

    // Three IRs of a user folder: the question, both choices, "Remove" blue at the right.
    auto user = folder ("/treeRoot/IMPULSE RESPONSES/LIBRARY/2_q");
    ASSERT_NE (user, nullptr);
    irs->showDeleteIRsModal (browser->getSubModel<velmo::mvc::ListModelNode> ("selectedPaths"), { { user, hall }, { user, hall }, { user, hall } });
    auto deleting = window ("deleteIRsView");
    ASSERT_NE (deleting, nullptr);
    area = panel (*deleting, "directoryDeleteFolderView");
    expectNear (area, { 302, 249, 460, 260 }, 1);
    EXPECT_TRUE (deleting->getComponent ("removeButton")->isShowing());
    picture = grab();
    keepPicture (picture, "ir_delete_window.png");
    const auto remove = panel (*deleting, "deleteButton");
    EXPECT_EQ (remove.getRight(), area.getRight() - 16);
    expectNear (areaIn (picture, area, isBlue), remove, 2);
    EXPECT_FALSE (areaIn (picture, panel (*deleting, "message"), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty()) << "the message";
}
} // namespace
