// The program's window as the screen shows it, on a stepped interface clock: black at the
// start, the big logo after the intro's fade, then the disconnected screen (no unit was ever
// connected, so it shows no logo: the unit with its cables and the request). With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/program/InProcessProgram.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::InProcessProgram;

juce::Rectangle<int> brightArea (const juce::Image& picture)
{
    return malvor::test::areaWhere (picture, [] (juce::Colour c) { return c.getBrightness() > 0.5f; });
}

TEST (RootViewScreenshot, BlackThenTheBigLogoThenTheSmallOne)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";

    malvor::test::ManualClock clock;
    InProcessProgram program (&clock);
    program.start();
    auto* window = program.getWindow();
    ASSERT_NE (window, nullptr);
    window->toFront (false);

    std::optional<malvor::test::XDisplay::WindowId> id;
    ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));
    const auto start = clock.now;
    const auto stepTo = [&] (double ms) { malvor::test::stepClockTo (clock, start, ms); };

    stepTo (0);
    auto picture = x.grabSettled (*id);
    malvor::test::keepPicture (picture, "root_start.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);
    EXPECT_TRUE (brightArea (picture).isEmpty()) << brightArea (picture).toString(); // all black

    stepTo (3600); // the fade has ended, the intro waits
    picture = x.grabSettled (*id);
    malvor::test::keepPicture (picture, "root_intro.png");
    EXPECT_EQ (brightArea (picture), juce::Rectangle<int> (322, 268, 420, 223)) << brightArea (picture).toString();
    EXPECT_EQ (picture.getPixelAt (532, 480).withAlpha ((juce::uint8) 255), juce::Colours::white); // the bar under the V
    EXPECT_EQ (picture.getPixelAt (532, 300).withAlpha ((juce::uint8) 255), juce::Colours::black);  // inside the V

    stepTo (4700); // the intro has gone: the disconnected screen
    picture = x.grabSettled (*id);
    malvor::test::keepPicture (picture, "root_connection.png");
    const auto bright = malvor::test::areaWhere (picture, [] (juce::Colour c) { return c.getBrightness() > 0.15f; });
    EXPECT_NEAR (bright.getX(), 176, 2) << bright.toString();
    EXPECT_NEAR (bright.getY(), 130, 2) << bright.toString();
    EXPECT_NEAR (bright.getRight(), 888, 2) << bright.toString();
    EXPECT_GT (bright.getBottom(), 638) << "the request below the picture: " << bright.toString();
    EXPECT_LT (bright.getBottom(), 638 + 28) << bright.toString();
    EXPECT_EQ (picture.getPixelAt (22, 36).withAlpha ((juce::uint8) 255), juce::Colours::black); // no logo
}
} // namespace
