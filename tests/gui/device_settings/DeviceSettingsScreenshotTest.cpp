// The device settings window as the display shows it, on the connection page: the box of 738
// by 577 in the middle of the dimmed window, its 53 px header with the title and the close
// button, the separators below the header and at x 188, the browser at the left with the
// selected row, the page in its area with its title at (16, 16). With MALVOR_SCREENSHOT_DIR
// set, the picture is kept there.
#include "DeviceSettingsFixture.h"

using namespace malvor::test;

namespace
{
struct DeviceSettingsScreenshot : DeviceSettingsProgram
{
    juce::Rectangle<int> windowArea (velmo::mvc::ViewController& screen, const char* name) const
    {
        auto component = screen.getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    }
};

TEST_F (DeviceSettingsScreenshot, TheConnectionPageInTheWindowsPlaces)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (choose ("wifi"));
    pointAt (nullptr);
    stepTo (clock.now - start + 300.0);

    auto& settings = *window();
    const auto mask = windowArea (settings, "modalMask");
    const auto box = windowArea (settings, "settingsWindow");
    EXPECT_EQ (box.getWidth(), 738);
    EXPECT_EQ (box.getHeight(), 577);
    EXPECT_NEAR (box.getCentreX(), mask.getCentreX(), 1);
    EXPECT_NEAR (box.getCentreY(), mask.getCentreY(), 1);
    EXPECT_EQ (windowArea (settings, "topHeaderBackground"), box.withHeight (53));
    EXPECT_EQ (windowArea (settings, "leftRightSeparator").getX(), box.getX() + 188);
    EXPECT_EQ (windowArea (settings, "deviceSettingsBrowser"), juce::Rectangle<int> (box.getX() + 1, box.getY() + 63, 187, 506));
    const auto pageArea = windowArea (settings, "rightPanelContainer");
    EXPECT_EQ (pageArea, juce::Rectangle<int> (box.getX() + 189, box.getY() + 54, 548, 522));
    const auto title = windowArea (*page(), "titleLabel");
    EXPECT_EQ (title.getTopLeft(), pageArea.getTopLeft() + juce::Point<int> (16, 16));
    const auto row = window()->getSectionItems().at ("wifi")->getItemPosition (true).translated (box.getX() + 1, box.getY() + 63);

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "deviceSettingsConnection.png");

    const auto at = [&] (juce::Point<int> p) { return picture.getPixelAt (p.x, p.y); };
    // The header's N25 with the title's white in it, the black line under it and at x 188.
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (400, 26)), 0xff161616)) << at (box.getTopLeft() + juce::Point<int> (400, 26)).toString();
    EXPECT_FALSE (areaWhere (picture.getClippedImage (box.withHeight (53).withWidth (200)), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty());
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (400, 53)), 0xff000000)) << at (box.getTopLeft() + juce::Point<int> (400, 53)).toString();
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (188, 300)), 0xff000000)) << at (box.getTopLeft() + juce::Point<int> (188, 300)).toString();
    // The box's N30 around the page, the dimmed window outside it.
    EXPECT_TRUE (isColourNear (at (box.getTopLeft() + juce::Point<int> (600, 560)), 0xff1e1e1e)) << at (box.getTopLeft() + juce::Point<int> (600, 560)).toString();
    EXPECT_FALSE (isColourNear (at (box.getTopLeft() + juce::Point<int> (-10, 300)), 0xff1e1e1e));
    // The page title in white at its place; the selected row on its N40.
    EXPECT_FALSE (areaWhere (picture.getClippedImage (title), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }).isEmpty());
    EXPECT_TRUE (isColourNear (at (row.getTopLeft() + juce::Point<int> (150, row.getHeight() / 2)), 0xff2e2e2e))
        << at (row.getTopLeft() + juce::Point<int> (150, row.getHeight() / 2)).toString();
    // The connected box (the internet check finds the computer offline): the yellow warning.
    const auto warning = windowArea (*page(), "noInternetLabel");
    EXPECT_FALSE (areaWhere (picture.getClippedImage (warning), [] (juce::Colour c) { return isColourNear (c, 0xffffd236, 40); }).isEmpty());
}
} // namespace
