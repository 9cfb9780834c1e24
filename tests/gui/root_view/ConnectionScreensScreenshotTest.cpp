// The disconnected and booting screens and the version mismatch dialog as the window shows
// them under Xvfb, in the program over simulated units on a stepped clock. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "ProgramScreenshot.h"

#include "app/state/MainStateController.h"
#include "velmo_layout/MultiTextLabel.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
bool isWhite (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
bool isLit (juce::Colour c) { return c.getBrightness() > 0.08f; }
bool isColoured (juce::Colour c) { return c.getSaturation() > 0.4f && c.getBrightness() > 0.3f; }
bool isGrey (juce::Colour c) { return c.getSaturation() < 0.1f && c.getBrightness() > 0.15f; }

struct ConnectionScreenshot : ProgramScreenshot
{
    /** A unit boots to the main view and is unplugged again: the disconnected screen shows. */
    bool bootAndLoseAUnit()
    {
        startProgram();
        stepTo (4600);
        program.plug (pathA);
        if (stepUntil ([&] { return connectionScreen()->getCurrentScreen() == ConnectionStateViewController::main; }, 20000) < 0.0)
            return false;
        program.unplug (pathA);
        return InProcessProgram::until ([&] { return disconnected() != nullptr; });
    }
};

TEST_F (ConnectionScreenshot, NothingPluggedAfterAUnitWasLostShowsTheUnitTheTwoLinesAndTheLogo)
{
    ASSERT_TRUE (bootAndLoseAUnit());
    ASSERT_EQ (program.getConnection().getLastConnectedDeviceName(), "Stage Left");

    const auto picture = grab();
    keepPicture (picture, "disconnected_lost.png");
    ASSERT_EQ (picture.getWidth(), 1064);

    // The unit with its cables fills its 712x437 place.
    expectNear (areaIn (picture, { 100, 60, 864, 560 }, isLit), { 176, 130, 712, 437 }, 2);
    // The logo, white, at the top left.
    expectNear (areaIn (picture, { 0, 0, 80, 80 }, isWhite), { 12, 11, 20, 26 }, 1);
    // Two white lines centred across the window: the lost unit at 638, the request at 661.
    const auto lost = areaIn (picture, { 0, 630, 1064, 22 }, isWhite);
    const auto request = areaIn (picture, { 0, 666, 1064, 22 }, isWhite);
    EXPECT_FALSE (lost.isEmpty());
    EXPECT_FALSE (request.isEmpty());
    EXPECT_NEAR (lost.getCentreX(), 532, 4) << lost.toString();
    EXPECT_NEAR (request.getCentreX(), 532, 4) << request.toString();
    EXPECT_GT (request.getWidth(), lost.getWidth()) << "the request is the longer line";
    EXPECT_NEAR (lost.getCentreY(), 638 + 14, 4) << lost.toString();
    EXPECT_NEAR (request.getCentreY(), 661 + 14, 4) << request.toString();
    EXPECT_TRUE (areaIn (picture, { 0, 580, 1064, 50 }, isWhite).isEmpty()) << "nothing at the layout's own y 587";
}

TEST_F (ConnectionScreenshot, ABootThatStopsBeforeTheUpdaterReplyShowsTheIconsColouredUpToTheProgress)
{
    auto script = UnitConnection::bootable();
    script.boot = UnitConnection::Reply::none;
    startProgram();
    stepTo (4600);
    program.plug (pathA, script);
    ASSERT_TRUE (InProcessProgram::until ([&] { return booting() != nullptr; }));
    const auto shownAt = clock.now - start;
    stepTo (shownAt + 1500);
    auto screen = booting();
    const auto progress = screen->getBootingProgress();
    ASSERT_GT (progress, 0.3f);
    ASSERT_LT (progress, 0.9f);
    ASSERT_TRUE (InProcessProgram::until ([&] { return bootingText (*screen) == BootingStateViewController::getBootingMessage (progress); }));

    const auto picture = grab();
    keepPicture (picture, "booting.png");
    const juce::Rectangle<int> strip (322, 336, 420, 86);
    const auto edge = strip.getX() + (int) std::trunc (420.0f * progress);

    // Coloured up to the edge, grey after it; nothing of the strip outside its place.
    expectNear (areaIn (picture, strip.expanded (40), isLit), strip, 9);
    EXPECT_TRUE (strip.contains (areaIn (picture, strip.expanded (40), isLit)));
    const auto coloured = areaIn (picture, strip, isColoured);
    EXPECT_NEAR (coloured.getX(), strip.getX(), 2) << coloured.toString();
    EXPECT_NEAR (coloured.getRight(), edge, 2) << coloured.toString() << " edge " << edge;
    const auto grey = areaIn (picture, strip.withLeft (edge + 3), isGrey);
    EXPECT_NEAR (grey.getRight(), strip.getRight(), 2) << grey.toString();
    // The track under the icons, one row: green to the edge, grey after.
    const int trackY = strip.getY() + 77;
    EXPECT_TRUE (isColoured (picture.getPixelAt (edge - 3, trackY))) << picture.getPixelAt (edge - 3, trackY).toDisplayString (true);
    EXPECT_TRUE (isGrey (picture.getPixelAt (edge + 3, trackY))) << picture.getPixelAt (edge + 3, trackY).toDisplayString (true);

    // The step's message in white below, centred at the layout's y 456.
    const auto message = areaIn (picture, { 0, 440, 1064, 60 }, isWhite);
    EXPECT_NEAR (message.getCentreY(), 456 + 14, 4) << message.toString();
    EXPECT_NEAR (message.getCentreX(), 532, 4) << message.toString();
}

TEST_F (ConnectionScreenshot, AnotherUnitAfterTheFirstWasLostBootsUnderTheLostAndConnectingLines)
{
    ASSERT_TRUE (bootAndLoseAUnit());

    // Another unit, which stays in its boot (no updater reply), so that its screen holds.
    auto script = UnitConnection::bootable();
    script.customName = "Rack B";
    script.boot = UnitConnection::Reply::none;
    program.plug (pathB, script);
    ASSERT_TRUE (InProcessProgram::until ([&] { return booting() != nullptr; }));
    ASSERT_EQ (program.getConnection().getLastConnectedDeviceName(), "Rack B") << "the new unit's facts have arrived";
    auto screen = booting();
    const auto label = [&] (const char* name) { return screen->getView()->getTree()->getComponent<velmo::layout::TextLabel> (name); };
    ASSERT_NE (label ("lastConnectedDeviceLabel"), nullptr);
    ASSERT_NE (label ("bootedDeviceLabel"), nullptr);
    EXPECT_TRUE (label ("lastConnectedDeviceLabel")->isVisible());
    EXPECT_TRUE (label ("bootedDeviceLabel")->isVisible());
    EXPECT_EQ (label ("lastConnectedDeviceLabel")->getText(), "The connection with \"Stage Left\" has been lost.");
    EXPECT_EQ (label ("bootedDeviceLabel")->getText(), "Connecting to \"Rack B\"...");
    stepTo (clock.now - start + 500.0);

    // The two lines in white, centred across the window at 638 and 661 below the icons.
    const auto picture = grab();
    keepPicture (picture, "booting_another_unit.png");
    const auto lost = areaIn (picture, { 0, 634, 1064, 23 }, isWhite);
    const auto connecting = areaIn (picture, { 0, 658, 1064, 23 }, isWhite);
    ASSERT_FALSE (lost.isEmpty());
    ASSERT_FALSE (connecting.isEmpty());
    EXPECT_NEAR (lost.getCentreX(), 532, 4) << lost.toString();
    EXPECT_NEAR (connecting.getCentreX(), 532, 4) << connecting.toString();
    EXPECT_NEAR (lost.getCentreY(), 638 + 11, 4) << lost.toString();
    EXPECT_NEAR (connecting.getCentreY(), 661 + 11, 4) << connecting.toString();
    EXPECT_GT (lost.getWidth(), connecting.getWidth()) << "the lost unit's line is the longer";

    // The same unit plugged in again after it was lost is no other unit: no lines.
    program.unplug (pathB);
    ASSERT_TRUE (InProcessProgram::until ([&] { return disconnected() != nullptr; }));
    program.plug (pathA, script);
    ASSERT_TRUE (InProcessProgram::until ([&] { return booting() != nullptr; }));
    screen = booting();
    EXPECT_FALSE (label ("lastConnectedDeviceLabel")->isVisible());
    EXPECT_FALSE (label ("bootedDeviceLabel")->isVisible());
}

TEST_F (ConnectionScreenshot, ARefusedUnitShowsTheMismatchDialogWithoutItsCloseButton)
{
    program.plug (pathA, refused ("3.9.0-1a2b"));
    startProgram();
    stepTo (4600);
    ASSERT_TRUE (InProcessProgram::until ([&] { return mismatch() != nullptr; }));
    auto dialog = mismatch();

    const auto picture = grab();
    keepPicture (picture, "version_mismatch.png");

    // The 590x383 window, centred ((758 - 383) / 2 = 187.5 places it at y 188).
    const juce::Rectangle<int> window (237, 188, 590, 383);
    expectNear (areaIn (picture, { 100, 100, 864, 560 }, isLit), window, 1);
    // The darker header across its top, 53 px high.
    const auto header = picture.getPixelAt (window.getX() + 300, window.getY() + 10);
    const auto body = picture.getPixelAt (window.getX() + 300, window.getY() + 370);
    EXPECT_LT (header.getBrightness(), body.getBrightness()) << header.toDisplayString (true) << " " << body.toDisplayString (true);
    // The title in white at the header's left, no close button at its right.
    const auto title = areaIn (picture, { window.getX(), window.getY() + 1, 300, 53 }, isWhite);
    EXPECT_NEAR (title.getX(), window.getX() + 1 + 16, 2) << title.toString();
    EXPECT_TRUE (areaIn (picture, { window.getX() + 1 + 549, window.getY() + 11, 32, 32 }, isLit).isEmpty()
                 || areaIn (picture, { window.getX() + 1 + 549, window.getY() + 11, 32, 32 }, [] (juce::Colour c) { return c.getBrightness() > 0.3f; }).isEmpty());
    // The sentence: its white version texts and grey words on the first line.
    const auto sentence = juce::Rectangle<int> (window.getX() + 22, window.getY() + 67, 474, 20);
    EXPECT_FALSE (areaIn (picture, sentence, isWhite).isEmpty());
    EXPECT_FALSE (areaIn (picture, sentence, [] (juce::Colour c) { return c.getBrightness() > 0.45f && c.getBrightness() < 0.75f; }).isEmpty());
    EXPECT_EQ (dialog->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("versionMismatchInfo")->getText(),
               "Pentar Malvor Control version 4.2.0 does not support Brisko version 3.9.0-1a2b");
    // The call to action in its blue at the bottom left.
    const auto button = areaIn (picture, window, [] (juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 80; });
    EXPECT_FALSE (button.isEmpty());
    EXPECT_NEAR (button.getX(), window.getX() + 22, 2) << button.toString();
}
} // namespace
