// The main window as the screen shows it, at its design size: the disconnected screen (the unit
// with its cables and the request under it) while no unit is plugged, then the main view of a
// booted simulated unit (top bar, section and bottom bar), each checked by its key pixels. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "gui/root_view/ProgramScreenshot.h"

#include "app/ui/shell/MainViewController.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using velmo::malvor::common::ConnectionStateViewController;

bool isLit (juce::Colour c) { return c.getBrightness() > 0.08f; }
bool isWhite (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }

struct MainWindowScreenshot : ProgramScreenshot
{
};

TEST_F (MainWindowScreenshot, ShowsTheDisconnectedScreenThenTheMainViewOfABootedUnit)
{
    startProgram();
    stepTo (4700); // the intro has gone
    ASSERT_TRUE (InProcessProgram::until ([&] { return disconnected() != nullptr && disconnected()->isViewAttached(); }));
    auto picture = grab();
    keepPicture (picture, "window_disconnected.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);
    // The unit with its cables fills its 712x437 place; the request is a white line centred under it.
    expectNear (areaIn (picture, { 100, 60, 864, 560 }, isLit), { 176, 130, 712, 437 }, 2);
    const auto request = areaIn (picture, { 0, 630, 1064, 60 }, isWhite);
    ASSERT_FALSE (request.isEmpty());
    EXPECT_NEAR (request.getCentreX(), 532, 4) << request.toString();

    program.plug (pathA);
    ASSERT_GE (stepUntil ([&] {
                   auto main = screenOf<velmo::malvor::common::MainViewController> ("mainViewController");
                   return connectionScreen()->getCurrentScreen() == ConnectionStateViewController::main && main != nullptr
                          && main->isViewAttached();
               },
                          30000),
               0.0);
    stepTo (clock.now - start + 500.0);
    picture = grab();
    keepPicture (picture, "window_main.png");
    // The top bar's white logo at its left, the section buttons' texts around the middle, the
    // section below it and the bottom bar's version and buttons are all drawn.
    expectNear (areaIn (picture, { 0, 0, 40, 48 }, isWhite), { 12, 11, 20, 26 }, 1);
    EXPECT_FALSE (areaIn (picture, { 340, 0, 380, 48 }, isLit).isEmpty()) << "GRID and DIRECTORY";
    EXPECT_FALSE (areaIn (picture, { 0, 48, 1064, 678 }, isLit).isEmpty()) << "the section";
    EXPECT_FALSE (areaIn (picture, { 0, 726, 1064, 32 }, isLit).isEmpty()) << "the bottom bar";
    EXPECT_TRUE (areaIn (picture, { 100, 60, 864, 560 }, [] (juce::Colour c) { return c.getBrightness() > 0.15f; }) != juce::Rectangle<int> (176, 130, 712, 437))
        << "the disconnected screen has gone";
}
} // namespace
