// The capture wizard's cabinet step as the display shows it over a booted simulated unit: the
// first version's wizard with the cabinet switched on, the step's view filling the wizard's
// cabinet panel at y 372, the two channel cards 208 wide at 16 and 633 and the centre card 407
// wide at 225, each darker than the panel, and the two microphone pads' thumbs in the left
// (violet) and right (yellow) channel colours where the capture model puts them. With
// MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "CaptureStepsFixture.h"

#include "app/ui/capture/VelmoCaptureCabsimViewController.h"
#include "app/ui/layout/MicSlider.h"
#include "gui/shell/WindowPictures.h"

namespace
{
using namespace malvor::test;
using velmo::malvor::common::VelmoCaptureCabsimViewController;

TEST_F (CaptureStepsProgram, TheCabinetStepFillsTheWizardsPanelWithItsThreeCardsAndBothPads)
{
    ASSERT_TRUE (openStepsWizard());
    element (5)->set ("value", 0.75); // left position: the pad's x 0.25
    element (4)->set ("value", 0.6);
    element (13)->set ("value", 0.8); // right position: the mirrored pad's x 0.2, drawn at 0.8
    element (12)->set ("value", 0.7);
    auto step = showStep<VelmoCaptureCabsimViewController> (12027);
    ASSERT_NE (step, nullptr);
    stepTo (clock.now - start + 1000.0); // the panel's slide has ended

    auto panel = wizard()->getComponent ("cabsimPanelView");
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getY(), 372);
    const auto windowArea = [&] (const char* name) {
        auto component = step->getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    };
    const auto panelArea = program.getWindow()->getLocalArea (panel->getParentComponent(), panel->getBounds());
    EXPECT_EQ (panel->getWidth(), 857);
    EXPECT_EQ (windowArea ("cabsimView"), panelArea);
    const auto at = panelArea.getPosition();
    EXPECT_EQ (windowArea ("cabsimLeftChannelContainerView"), juce::Rectangle<int> (16, 16, 208, 246) + at);
    EXPECT_EQ (windowArea ("cabsimCenterContainerView"), juce::Rectangle<int> (225, 16, 407, 246) + at);
    EXPECT_EQ (windowArea ("cabsimRightChannelContainerView"), juce::Rectangle<int> (633, 16, 208, 246) + at);

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "captureCabinetStep.png");

    // The cards in their darker grey inside the panel's grey, with rounded corners.
    const auto isCard = [] (juce::Colour c) { return isColourNear (c, 0xff161616, 2); };
    const auto isPanel = [] (juce::Colour c) { return isColourNear (c, 0xff1e1e1e, 2); };
    EXPECT_TRUE (isPanel (picture.getPixelAt (at.x + 8, at.y + 140))) << picture.getPixelAt (at.x + 8, at.y + 140).toString();
    EXPECT_TRUE (isPanel (picture.getPixelAt (at.x + 224, at.y + 140))) << "a line of the panel between the left and centre cards";
    EXPECT_TRUE (isCard (picture.getPixelAt (at.x + 20, at.y + 240))) << picture.getPixelAt (at.x + 20, at.y + 240).toString();
    EXPECT_TRUE (isCard (picture.getPixelAt (at.x + 836, at.y + 240)));
    EXPECT_FALSE (isCard (picture.getPixelAt (at.x + 16, at.y + 16))) << "the corner is rounded";

    // The pads' thumbs where the positions put them, in the channels' colours.
    for (const auto& [name, argb] : { std::pair<const char*, juce::uint32> { "leftCabsimMic", 0xff6954ff }, { "rightCabsimMic", 0xffffd236 } })
    {
        SCOPED_TRACE (name);
        auto slider = std::dynamic_pointer_cast<velmo::malvor::common::layout::MicSlider> (step->getComponent (name));
        ASSERT_NE (slider, nullptr);
        const auto centre = program.getWindow()->getLocalPoint (slider.get(), slider->getThumbCentre()).roundToInt();
        const auto thumb = areaIn (picture, juce::Rectangle<int> (24, 24).withCentre (centre), [argb] (juce::Colour c) { return isColourNear (c, argb, 12); });
        ASSERT_FALSE (thumb.isEmpty());
        EXPECT_NEAR (thumb.getCentreX(), centre.x, 2);
        EXPECT_NEAR (thumb.getCentreY(), centre.y, 2);
    }
}
} // namespace
