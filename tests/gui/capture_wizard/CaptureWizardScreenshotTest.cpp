// The capture wizard as the display shows it over a booted simulated unit: at its levels
// step, the cabinet simulation off, the I/O panel's card from (103, 246) with its first page
// marked in green, the cabinet card at its right, black between the information above and
// the cards, and the start button in the call-to-action blue; at the diagram's headphones
// page, the unit's picture in its place under the white title, its arrows at the jacks they
// name, the cabled ones green. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "CaptureWizardFixture.h"

#include "gui/shell/WindowPictures.h"

namespace
{
using namespace malvor::test;

/** On the diagram's last page, where all four indicators show: each arrow points at a jack
    of the drawn unit, cabled green, just beyond its tip. */
void expectEveryArrowAtItsJack (CaptureWizardProgram& test, const char* pictureName)
{
    test.wizard()->followsSteps = true;
    test.capture()->set ("uiState", 5);
    test.stepTo (test.clock.now - test.start + 200.0);
    auto page = test.diagram();
    ASSERT_NE (page, nullptr);
    auto shot = test.grab();
    ASSERT_TRUE (shot.isValid());
    keepPicture (shot, pictureName);
    const auto isGreen = [] (juce::Colour c) { return isColourNear (c, 0xff45f862, 20); };
    for (const auto& [arrowName, below] : { std::pair { "instrumentArrowUp", true }, std::pair { "headphonesArrowDown", false },
                                            std::pair { "captureDeviceArrowDown", true }, std::pair { "micAmpArrowDown", false } })
    {
        SCOPED_TRACE (arrowName);
        auto arrow = page->getComponent (arrowName);
        ASSERT_NE (arrow, nullptr);
        ASSERT_TRUE (arrow->isVisible());
        const auto area = test.program.getWindow()->getLocalArea (arrow->getParentComponent(), arrow->getBounds());
        // Arrows below the picture point up at its front edge, those above down at its rear.
        const auto towardsUnit = below ? juce::Rectangle<int> (area.getX(), area.getY() - 30, area.getWidth(), 30)
                                       : juce::Rectangle<int> (area.getX(), area.getBottom() - 8, area.getWidth(), 30);
        const auto jack = areaIn (shot, towardsUnit, isGreen);
        ASSERT_FALSE (jack.isEmpty()) << "no jack at the arrow " << area.toString();
        EXPECT_NEAR (jack.getCentreX(), area.getCentreX(), 2) << jack.toString() << " arrow " << area.toString();
    }
}

TEST_F (CaptureWizardProgram, OnTheLastDiagramPageEveryArrowPointsAtItsJack)
{
    ASSERT_TRUE (openWizard());
    expectEveryArrowAtItsJack (*this, "captureWizardDiagramJacks.png");
}

TEST_F (CaptureWizardProgram, OnAMiniEveryArrowPointsAtItsJack)
{
    auto script = UnitConnection::bootable();
    script.deviceType = 1;
    ASSERT_TRUE (openWizard (script));
    expectEveryArrowAtItsJack (*this, "captureWizardDiagramJacksMini.png");
}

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

    // The unit's body in its grey, its screen darker.
    EXPECT_TRUE (isColourNear (shot.getPixelAt (532, 359), 0xff252525, 4)) << shot.getPixelAt (532, 359).toString();
    EXPECT_TRUE (isColourNear (shot.getPixelAt (532, 325), 0xff121212, 4)) << shot.getPixelAt (532, 325).toString();
    // Each arrow shown points at the drawn unit's jack: the instrument's from below at its
    // front jack, cabled green, and the headphones' from above at its rear jack, green on this page.
    const auto isGreen = [] (juce::Colour c) { return isColourNear (c, 0xff45f862, 20); };
    for (const auto& [arrowName, below] : { std::pair { "instrumentArrowUp", true }, std::pair { "headphonesArrowDown", false } })
    {
        SCOPED_TRACE (arrowName);
        auto arrow = page->getComponent (arrowName);
        ASSERT_NE (arrow, nullptr);
        ASSERT_TRUE (arrow->isVisible());
        const auto area = program.getWindow()->getLocalArea (arrow->getParentComponent(), arrow->getBounds());
        // The 12 px between the arrow's tip and the unit's edge, and the jack itself.
        const auto towardsUnit = below ? juce::Rectangle<int> (area.getX(), area.getY() - 30, area.getWidth(), 30)
                                       : juce::Rectangle<int> (area.getX(), area.getBottom(), area.getWidth(), 30);
        const auto jack = areaIn (shot, towardsUnit, isGreen);
        ASSERT_FALSE (jack.isEmpty()) << "no jack at the arrow " << area.toString();
        EXPECT_NEAR (jack.getCentreX(), area.getCentreX(), 2) << jack.toString() << " arrow " << area.toString();
    }
    // The title in white, centred over the window.
    const auto white = areaIn (shot, { 152, 112, 760, 66 }, [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; });
    ASSERT_FALSE (white.isEmpty());
    EXPECT_NEAR (white.getCentreX(), 532, 40);
    // The headphones' indicator in green at its place.
    const auto green = areaIn (shot, { 500, 200, 120, 70 }, [] (juce::Colour c) { return isColourNear (c, 0xff45f862, 20); });
    EXPECT_FALSE (green.isEmpty()) << "the headphones' label and arrow";
}
} // namespace
