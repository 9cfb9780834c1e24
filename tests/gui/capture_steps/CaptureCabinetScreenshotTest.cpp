// The capture wizard's cabinet step as the display shows it over a booted simulated unit: the
// first version's wizard with the cabinet switched on, the step's view filling the wizard's
// cabinet panel at y 372, the two channel cards 208 wide at 16 and 633 and the centre card 407
// wide at 225, each darker than the panel, the two microphone pads' speaker circles from their
// outer top corners and their handles in the left (cabinet violet) and right (pitch purple)
// colours where the capture model puts them; then, after a click on page 2, the filters'
// frequency grid with its decade lines and labels at their columns of the 391-pixel graph.
// With MALVOR_SCREENSHOT_DIR set, both pictures are kept there.
#include "CaptureStepsFixture.h"

#include "app/ui/capture/VelmoCaptureCabsimViewController.h"
#include "app/ui/layout/FrequencyResponseGrid.h"
#include "app/ui/layout/MicBackground.h"
#include "app/ui/layout/MicSlider.h"
#include "gui/shell/WindowPictures.h"

#include <cmath>

namespace
{
using namespace malvor::test;
using velmo::malvor::common::VelmoCaptureCabsimViewController;

TEST_F (CaptureStepsProgram, TheCabinetStepFillsTheWizardsPanelWithItsThreeCardsBothPadsAndTheFiltersGrid)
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

    // Each pad's speaker: spots clear of its grid, the cable and the handle, by distance from
    // the outer top corner (the right pad is mirrored): circle 3 (radius 28), circle 2 (95),
    // circle 1 (162) and the background beyond them.
    struct Spot
    {
        int x, y;
        juce::uint32 argb;
    };
    const Spot spots[] = { { 180, 25, 0xff2e2e2e }, { 130, 30, 0xff0a0a0a }, { 60, 40, 0xff161616 }, { 10, 170, 0xff1e1e1e } };
    for (const auto* name : { "cabsimLeftMicBackground", "cabsimRightMicBackground" })
    {
        SCOPED_TRACE (name);
        auto pad = std::dynamic_pointer_cast<velmo::malvor::common::layout::MicBackground> (step->getComponent (name));
        ASSERT_NE (pad, nullptr);
        ASSERT_EQ (pad->getWidth(), 187);
        for (const auto& spot : spots)
        {
            const auto x = pad->isMirrored() ? pad->getWidth() - spot.x : spot.x;
            const auto at = program.getWindow()->getLocalPoint (pad.get(), juce::Point<int> (x, spot.y));
            EXPECT_TRUE (isColourNear (picture.getPixelAt (at.x, at.y), spot.argb, 2))
                << x << "," << spot.y << ": " << picture.getPixelAt (at.x, at.y).toString();
        }
    }

    // The pads' handles where the positions put them, in the channels' colours.
    for (const auto& [name, argb] : { std::pair<const char*, juce::uint32> { "leftCabsimMic", 0xff6954ff }, { "rightCabsimMic", 0xffb36bff } })
    {
        SCOPED_TRACE (name);
        auto slider = std::dynamic_pointer_cast<velmo::malvor::common::layout::MicSlider> (step->getComponent (name));
        ASSERT_NE (slider, nullptr);
        const auto centre = program.getWindow()->getLocalPoint (slider.get(), slider->getThumbCentre()).roundToInt();
        const auto thumb = areaIn (picture, juce::Rectangle<int> (30, 30).withCentre (centre), [argb] (juce::Colour c) { return isColourNear (c, argb, 12); });
        ASSERT_FALSE (thumb.isEmpty());
        EXPECT_NEAR (thumb.getCentreX(), centre.x, 2);
        EXPECT_NEAR (thumb.getCentreY(), centre.y, 2);
        EXPECT_NEAR (thumb.getWidth(), 23, 2) << "the handle's large disc";
        EXPECT_TRUE (isColourNear (picture.getPixelAt (centre.x, centre.y), 0xffffffff, 12)) << "its centre circle";
    }

    // Page 2: the filters' graph over its grid, 391 pixels wide with 12 of padding.
    auto pageButton = step->getComponent ("cabPage2Button");
    ASSERT_NE (pageButton, nullptr);
    auto* peer = program.getWindow()->getPeer();
    ASSERT_NE (peer, nullptr);
    const auto press = program.getWindow()->getLocalPoint (pageButton->getParentComponent(), pageButton->getBounds().getCentre()).toFloat();
    auto time = juce::Time::currentTimeMillis();
    for (const auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, press, buttons, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time++);
    stepTo (clock.now - start + 200.0);
    auto grid = std::dynamic_pointer_cast<velmo::malvor::common::layout::FrequencyResponseGrid> (step->getComponent ("cabsimGrid"));
    ASSERT_NE (grid, nullptr);
    ASSERT_TRUE (grid->isShowing());
    ASSERT_EQ (grid->getWidth(), 391);
    const auto filters = grab();
    ASSERT_TRUE (filters.isValid());
    keepPicture (filters, "captureCabinetStepFilters.png");
    const auto column = [] (double f) { return (int) (367.0 * std::log (f / 20.0) / std::log (1000.0) + 12.0); };
    const auto inWindow = [&] (int x, int y) { return program.getWindow()->getLocalPoint (grid.get(), juce::Point<int> (x, y)); };
    for (const auto f : { 100.0, 1000.0, 10000.0 })
    {
        SCOPED_TRACE (f);
        const auto line = inWindow (column (f), 90), beside = inWindow (column (f) + 2, 90), box = inWindow (column (f) - 11, 1);
        EXPECT_TRUE (isColourNear (filters.getPixelAt (line.x, line.y), 0xff2e2e2e, 2)) << filters.getPixelAt (line.x, line.y).toString();
        EXPECT_TRUE (isColourNear (filters.getPixelAt (beside.x, beside.y), 0xff161616, 2)) << "the card beside it";
        EXPECT_TRUE (isColourNear (filters.getPixelAt (box.x, box.y), 0xff1e1e1e, 2)) << "its label's box at the top";
    }
    const auto secondary = inWindow (column (200.0), 90);
    EXPECT_TRUE (isColourNear (filters.getPixelAt (secondary.x, secondary.y), 0xff252525, 2)) << "a secondary line";
}
} // namespace
