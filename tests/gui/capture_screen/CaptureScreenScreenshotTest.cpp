// The capture screen as the display shows it over a booted simulated unit while signed out:
// black over the window with its top bar, the two version cards side by side below it, the
// first one lit in its grey, the second one dimmed and saying why. With
// MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "CaptureScreenFixture.h"

namespace
{
using namespace malvor::test;

bool isBlack (juce::Colour c) { return c.getRed() < 8 && c.getGreen() < 8 && c.getBlue() < 8; }
bool isNotBlack (juce::Colour c) { return ! isBlack (c); }
bool isWhite (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
bool isCardGrey (juce::Colour c) { return std::abs (c.getRed() - 0x1e) < 4 && std::abs (c.getGreen() - 0x1e) < 4 && std::abs (c.getBlue() - 0x1e) < 4; }

TEST_F (CaptureScreenProgram, SignedOutTheSecondCardIsDimmedAndAsksToLogIn)
{
    program.setInternetReachable (true);
    ASSERT_TRUE (bootToCapture());
    auto shown = picker();
    ASSERT_NE (shown, nullptr);
    ASSERT_GE (stepUntil ([&] { return textOf (*shown, "version2ProcessedText") == "Please log in to your Brantel account"; },
                          clock.now - start + 10000.0),
               0.0)
        << textOf (*shown, "version2ProcessedText");
    EXPECT_FALSE ((bool) subModel ("cloud")->get ("loggedIn"));
    stepTo (clock.now - start + 200.0);

    const auto windowArea = [&] (const char* name) {
        auto component = shown->getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    };
    EXPECT_EQ (windowArea ("version1Button"), juce::Rectangle<int> (180, 192, 344, 193));
    EXPECT_EQ (windowArea ("version2Button"), juce::Rectangle<int> (540, 192, 344, 193));

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "captureVersionPicker.png");

    // The first card: its grey from (180, 192), 344 x 193, rounded; black around it.
    expectNear (areaIn (picture, { 150, 150, 380, 260 }, isCardGrey), { 180, 192, 344, 193 }, 2);
    EXPECT_TRUE (isCardGrey (picture.getPixelAt (190, 250)));
    EXPECT_TRUE (isBlack (picture.getPixelAt (181, 193))) << "the corner is rounded";
    EXPECT_TRUE (areaIn (picture, { 0, 60, 1064, 120 }, isNotBlack).isEmpty()) << "black between the bar and the cards";

    // The second card: dimmed, so darker than the first, with its reason in white, centred
    // in the card from 140 px down.
    EXPECT_FALSE (isCardGrey (picture.getPixelAt (550, 250)));
    EXPECT_LT (picture.getPixelAt (550, 250).getBrightness(), picture.getPixelAt (190, 250).getBrightness());
    const auto reason = areaIn (picture, { 540, 332, 344, 40 }, isWhite);
    ASSERT_FALSE (reason.isEmpty());
    EXPECT_NEAR (reason.getCentreX(), 712, 4);
    EXPECT_GT (reason.getWidth(), 140) << "one line of some 37 characters";

    // The title of each card centred over it: white on the first, dimmed to grey on the second.
    EXPECT_NEAR (areaIn (picture, { 180, 264, 344, 31 }, isWhite).getCentreX(), 352, 4);
    EXPECT_TRUE (areaIn (picture, { 540, 264, 344, 31 }, isWhite).isEmpty());
    const auto lit = [] (juce::Colour c) { return c.getBrightness() > 0.35f; };
    EXPECT_NEAR (areaIn (picture, { 540, 264, 344, 31 }, lit).getCentreX(), 712, 4);
}
} // namespace
