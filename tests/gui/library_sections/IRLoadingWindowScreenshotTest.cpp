// The "Loading Impulse Responses" window in the program over a simulated unit with the stock
// library, on the desktop under the X display: three files dropped on the IR section went
// through it (one added, one stereo, one no audio); the window's size and centring, its rows
// with their warning and error marks, the full progress bar and "CLOSE". With
// MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryIRLoadingWindowViewController.h"
#include "app/ui/directory/DirectoryIRsViewController.h"
#include "SectionScreenshot.h"
#include "gui/root_view/ProgramScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/WindowPictures.h"
#include "support/TestSupport.h"
#include "support/audio/IRAudioFiles.h"
#include "velmo_layout/List.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using IRs = velmo::malvor::common::DirectoryIRsViewController;
using Window = velmo::malvor::common::DirectoryIRLoadingWindowViewController;

// Compares red, green and blue one by one and ignores alpha, so one channel out of range is enough
// to refuse a pixel. At the default tolerance the test's two mark colours stay apart by their
// green channel: 0xffff5f57 has 95 and accepts 71 to 119, while 0xffffbb68 has 187 and accepts 163
// to 211.
bool near (juce::Colour c, juce::uint32 argb, int tolerance = 24)
{
    const juce::Colour wanted (argb);
    // The channels are unsigned bytes, but the subtraction promotes them to int, so a negative
    // difference reaches std::abs intact instead of wrapping.
    return std::abs (c.getRed() - wanted.getRed()) <= tolerance && std::abs (c.getGreen() - wanted.getGreen()) <= tolerance
           && std::abs (c.getBlue() - wanted.getBlue()) <= tolerance;
}

struct IRLoadingWindowScreenshot : SectionScreenshot
{
    void SetUp() override
    {
        // A skip here leaves out the test body, yet GoogleTest still runs TearDown, which must
        // therefore cope with a folder that was never created.
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        // TemporaryFile only picks an unused name, so the directory has to be made before the test
        // can write audio files into it.
        ASSERT_TRUE (folder.getFile().createDirectory());
        // The timing is a static setting of the window class and is set before the program starts,
        // so it is in place for whichever code opens the window. The last member is a callback
        // that does nothing.
        Window::setJobTimingForTesting (Window::JobTiming { 60000, 250, [] (int) {} });
        ASSERT_TRUE (startProgram());
        auto* main = velmo::malvor::common::getMainStateController();
        ASSERT_NE (main, nullptr);
        // The library folder appears in the directory model some time after the start. Its key is
        // selected below, so the selection waits until that key can be found.
        ASSERT_TRUE (InProcessProgram::until ([&] {
            auto directory = main->getMainModel()->getSubModel ("directory");
            return velmo::malvor::common::DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/IMPULSE RESPONSES/LIBRARY") != nullptr;
        }));
        auto browser = main->getMainModel()->getSubModel ("directoryBrowser");
        // The sidebar item and the folder are chosen in the model before the section is made, so
        // the section finds them there when it opens.
        browser->set ("selectedSidebarItem", juce::String ("irs"));
        browser->set ("selectedIRItem", juce::String ("/treeRoot/IMPULSE RESPONSES/LIBRARY"));
        irs = openSection<IRs> ("directoryIRsViewController.xml");
        ASSERT_NE (irs, nullptr);
        ASSERT_TRUE (InProcessProgram::until ([&] { return irs->isViewAttached(); }));
    }

    void TearDown() override
    {
        // Static state outlives the fixture. Without this reset, later tests in the same process
        // would run with this test's timing.
        Window::setJobTimingForTesting (std::nullopt);
        // TemporaryFile's own destructor does a plain delete, which fails on a directory that
        // still holds files, so the contents are removed here first.
        folder.getFile().deleteRecursively();
    }

    juce::TemporaryFile folder;
    std::shared_ptr<IRs> irs;
};

TEST_F (IRLoadingWindowScreenshot, TheWindowWithItsRowsMarksAndFullProgress)
{
    const auto file = [this] (const char* name) { return folder.getFile().getChildFile (name); };
    ASSERT_TRUE (audio::writeAudioFile (file ("Bright Room.wav"), 1, 48000, 2000));
    ASSERT_TRUE (audio::writeAudioFile (file ("Stereo Hall.wav"), 2, 44100, 2000));
    ASSERT_TRUE (audio::writeNonAudioFile (file ("Notes Only.wav")));
    // The files are handed over in the reverse of their name order. Bright Room comes last here
    // but is expected in row 0, so the mark checks below also prove the sorting.
    irs->handOverAudioFiles ({ file ("Stereo Hall.wav").getFullPathName(), file ("Notes Only.wav").getFullPathName(),
                               file ("Bright Room.wav").getFullPathName() });

    auto window = std::dynamic_pointer_cast<Window> (program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                                              .attachedToRoot()
                                                                                              .withDefinition (Window::definitionName)
                                                                                              .withName (Window::windowName)
                                                                                              .asModal()));
    ASSERT_NE (window, nullptr);
    // Looks the button up afresh on each call and treats a missing one as "not yet", so it can be
    // polled while the window is still being built.
    const auto closeShown = [&] {
        auto button = window->getView()->getTree()->getComponent<velmo::layout::TextButton> ("actionButton");
        return button != nullptr && button->getButtonText() == "CLOSE";
    };
    ASSERT_TRUE (InProcessProgram::until ([&] {
        // Cell indices count from 0, so { 0, 2 } is the third and last row. The wait covers that
        // row as well as the button because the geometry and the picture are taken straight
        // afterwards.
        auto* list = window->getFilesList();
        return closeShown() && list != nullptr && list->findCell ({ 0, 2 }) != nullptr && list->findCell ({ 0, 2 })->isShowing();
    }));

    // 548 x 611, centred over the 1064 x 758 window.
    const auto area = inWindow (window->getComponent ("directoryIRLoadingWindow").get());
    // The expected corner is (258, 73): 758 - 611 is 147, and the integer division drops the half
    // pixel, which the tolerance of 1 allows for.
    expectNear (area, { (1064 - 548) / 2, (758 - 611) / 2, 548, 611 }, 1);
    const auto list = inWindow (window->getComponent ("directoryLoadingFilesBrowser").get());
    auto* files = window->getFilesList();
    juce::Rectangle<int> rows[3];
    for (int i = 0; i < 3; ++i)
    {
        // Rows touch without a gap: their tops lie 0, 40 and 80 below the top of the list.
        rows[i] = inWindow (files->findCell ({ 0, i }));
        EXPECT_EQ (rows[i].getWidth(), 490) << i;
        EXPECT_EQ (rows[i].getHeight(), 40) << i;
        EXPECT_EQ (rows[i].getX(), list.getX()) << i;
        EXPECT_EQ (rows[i].getY(), list.getY() + 40 * i) << i;
    }

    const auto picture = grab();
    keepPicture (picture, "irLoadingWindow.png");
    // The areas below are in window coordinates and index straight into the picture, so a picture
    // of another width would make each colour check look in the wrong place.
    ASSERT_EQ (picture.getWidth(), 1064);

    // Rows in name order: Bright Room (added), Notes Only (error), Stereo Hall (warning); the
    // marks sit in the last 32 pixels of their rows.
    const auto mark = [] (juce::Rectangle<int> row) { return juce::Rectangle<int> (row.getX() + 458, row.getY(), 32, 32); };
    const auto orange = [] (juce::Colour c) { return near (c, 0xffffbb68); };
    const auto red = [] (juce::Colour c) { return near (c, 0xffff5f57); };
    // The added file's row must show neither colour, which also shows that the row's own
    // background does not pass for a mark.
    EXPECT_TRUE (areaIn (picture, mark (rows[0]), orange).isEmpty());
    EXPECT_TRUE (areaIn (picture, mark (rows[0]), red).isEmpty());
    EXPECT_FALSE (areaIn (picture, mark (rows[1]), red).isEmpty()) << "the error mark";
    EXPECT_FALSE (areaIn (picture, mark (rows[2]), orange).isEmpty()) << "the warning mark";

    // The progress bar is full: green from end to end.
    const auto bar = inWindow (window->getComponent ("irLoadProgressMeter").get());
    // With the window at (258, 73) the bar starts at (287, 168). Its width of 490 is the window's
    // 548 less 29 on both sides.
    EXPECT_EQ (bar, juce::Rectangle<int> (area.getX() + 29, area.getY() + 95, 490, 6));
    const auto green = areaIn (picture, bar, [] (juce::Colour c) { return near (c, 0xff45f862, 40); });
    expectNear (green, bar, 3);
}
} // namespace
