// The capture wizard as the display shows it over a booted simulated unit: at its levels
// step, the cabinet simulation off, the I/O panel's card from (103, 246) with its first page
// marked in green, the cabinet card at its right, black between the information above and
// the cards, and the start button in the call-to-action blue; at the diagram's headphones
// page, the unit's picture in its place with the instrument's cable in green under the white
// title. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "CaptureWizardFixture.h"

#include "gui/shell/WindowPictures.h"

namespace
{
using namespace malvor::test;

TEST_F (CaptureWizardProgram, AtTheLevelsStepThePanelAndTheCabinetCardsStandBelowTheInformation)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    shown->followsSteps = true;
    capture()->set ("uiState", 6);
    stepTo (clock.now - start + 200.0);

    const auto windowArea = [&] (velmo::mvc::ViewController& screen, const char* name) {
        auto component = screen.getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    };
    EXPECT_EQ (windowArea (*shown, "captureParametersView"), juce::Rectangle<int> (103, 246, 857, 318));
    EXPECT_EQ (windowArea (*shown, "cabsimView"), juce::Rectangle<int> (771, 320, 189, 244));
    EXPECT_EQ (windowArea (*ioPanel(), "ioPanelContainer"), juce::Rectangle<int> (103, 246, 660, 318));

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "captureWizardLevels.png");

    const auto isCardGrey = [] (juce::Colour c) { return isColourNear (c, 0xff1e1e1e, 3); };
    const auto isBlack = [] (juce::Colour c) { return c.getRed() < 8 && c.getGreen() < 8 && c.getBlue() < 8; };
    // The cards by their grey, with rounded corners.
    expectNear (areaIn (picture, { 90, 236, 676, 340 }, isCardGrey), { 103, 246, 660, 318 }, 2);
    expectNear (areaIn (picture, { 766, 300, 200, 280 }, isCardGrey), { 771, 320, 189, 244 }, 2);
    EXPECT_TRUE (isBlack (picture.getPixelAt (104, 247))) << "the corner is rounded";
    EXPECT_TRUE (isBlack (picture.getPixelAt (767, 400))) << "black between the cards";
    EXPECT_TRUE (areaIn (picture, { 0, 232, 1064, 10 }, [&] (juce::Colour c) { return ! isBlack (c); }).isEmpty())
        << "black between the information and the cards";
    // The first page's mark: green in the middle of its line.
    EXPECT_TRUE (isColourNear (picture.getPixelAt (175, 289), 0xff45f862, 8)) << picture.getPixelAt (175, 289).toString();
    EXPECT_FALSE (isColourNear (picture.getPixelAt (300, 289), 0xff45f862, 8)) << "the second page is not marked";
    // The start button.
    EXPECT_TRUE (isColourNear (picture.getPixelAt (478, 688), 0xff1a3af8, 8)) << picture.getPixelAt (478, 688).toString();
}

TEST_F (CaptureWizardProgram, TheDiagramPageShowsTheUnitsPictureInItsPlaceUnderItsTitle)
{
    ASSERT_TRUE (openWizard());
    wizard()->followsSteps = true; // the steps' views give way to the diagram before step 6
    capture()->set ("uiState", 2);
    stepTo (clock.now - start + 200.0);
    auto page = diagram();
    auto picture = page->getComponent ("diagram1");
    ASSERT_NE (picture, nullptr);
    EXPECT_EQ (program.getWindow()->getLocalArea (picture->getParentComponent(), picture->getBounds()), juce::Rectangle<int> (184, 269, 696, 156));

    auto shot = grab();
    ASSERT_TRUE (shot.isValid());
    keepPicture (shot, "captureWizardDiagram.png");

    // The unit's body in its grey, its screen darker, the first jack's cable in green.
    EXPECT_TRUE (isColourNear (shot.getPixelAt (532, 359), 0xff252525, 4)) << shot.getPixelAt (532, 359).toString();
    EXPECT_TRUE (isColourNear (shot.getPixelAt (532, 325), 0xff121212, 4)) << shot.getPixelAt (532, 325).toString();
    EXPECT_TRUE (isColourNear (shot.getPixelAt (314, 276), 0xff45f862, 12)) << shot.getPixelAt (314, 276).toString();
    // The title in white, centred over the window.
    const auto white = areaIn (shot, { 152, 112, 760, 66 }, [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; });
    ASSERT_FALSE (white.isEmpty());
    EXPECT_NEAR (white.getCentreX(), 532, 40);
    // The headphones' indicator in green at its place.
    const auto green = areaIn (shot, { 500, 200, 120, 70 }, [] (juce::Colour c) { return isColourNear (c, 0xff45f862, 20); });
    EXPECT_FALSE (green.isEmpty()) << "the headphones' label and arrow";
}
} // namespace
