// The cabinet panel in the program's window: the host under the grid, the two channels and the
// centre side by side, the microphone pads in their places and in their colours; and with its IR
// list open, also once the user clicked the block on the grid: the open panel in the window,
// rounded at its own corners only. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there
// (cabsimPanel.png, cabsimPanelListOpen.png, cabsimPanelListOpenInWindow.png).
#include "CabinetPanelsProgram.h"

#include "app/ui/layout/ApplicationColours.h"
#include "gui/ir_loader_panels/IrLoaderPanelsProgram.h"
#include "gui/shell/WindowPictures.h"

using namespace malvor::test;

namespace
{
struct CabinetScreenshot : CabinetPanelsProgram
{
    juce::Image picture (const char* name)
    {
        settle (300.0);
        auto taken = grab();
        if (taken.isValid())
            keepPicture (taken, name);
        return taken;
    }
    juce::Rectangle<int> areaOf (velmo::mvc::ViewController& shown, const juce::String& name) { return inWindow (part (shown, name).get()); }
};
} // namespace

TEST_F (CabinetScreenshot, TheChannelsTheCentreAndThePadsStandInTheirPlaces)
{
    ASSERT_TRUE (boot());
    LogCapture log;
    auto shown = show (plain);
    ASSERT_NE (shown, nullptr);
    auto taken = picture ("cabsimPanel.png");
    ASSERT_TRUE (taken.isValid());

    const auto panel = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (panel.getWidth(), 785);
    EXPECT_EQ (panel.getHeight(), 246);
    const auto place = [&] (const char* name) { return areaOf (*shown, name) - panel.getPosition(); };
    EXPECT_EQ (place ("cabsimLeftChannelContainerView"), juce::Rectangle<int> (0, 0, 208, 246));
    EXPECT_EQ (place ("cabsimCenterContainerView"), juce::Rectangle<int> (209, 0, 368, 246));
    EXPECT_EQ (place ("cabsimRightChannelContainerView").withWidth (208), juce::Rectangle<int> (578, 0, 208, 246));
    const auto mics = areaOf (*shown, "cabsimMicsContainerView");
    EXPECT_EQ (areaOf (*shown, "cabsimLeftMicBackground") - mics.getPosition(), juce::Rectangle<int> (8, 22, 172, 172));
    EXPECT_EQ (areaOf (*shown, "cabsimRightMicBackground") - mics.getPosition(), juce::Rectangle<int> (188, 22, 172, 172));
    // Each channel panel fills its container; its top bar 13 % high.
    auto left = channel (*shown, 0);
    EXPECT_EQ (inWindow (left->getView()->getRootNode().get()), areaOf (*shown, "cabsimLeftChannelContainerView"));
    EXPECT_EQ (areaOf (*left, "cabLeftChannelTopBarView").getHeight(), 31);
    EXPECT_EQ (areaOf (*left, "irButton").getWidth(), 175);

    // The pads' handles: the left one in the left channel's purple, the right one in a colour of its own.
    const auto hueNear = [] (float hue) {
        return [hue] (juce::Colour c) { return std::abs (c.getHue() - hue) < 0.04f && c.getSaturation() > 0.4f && c.getBrightness() > 0.5f; };
    };
    const auto purple = velmo::malvor::common::layout::paletteColour (21).getHue(), yellow = velmo::malvor::common::layout::paletteColour (28).getHue();
    EXPECT_FALSE (areaIn (taken, areaOf (*shown, "cabsimLeftMic"), hueNear (purple)).isEmpty()) << "the left handle";
    EXPECT_FALSE (areaIn (taken, areaOf (*shown, "cabsimRightMic"), [purple] (juce::Colour c) {
                      return c.getSaturation() > 0.4f && c.getBrightness() > 0.5f && std::abs (c.getHue() - purple) > 0.04f;
                  }).isEmpty())
        << "the right handle";
    EXPECT_FALSE (areaIn (taken, inWindow (channel (*shown, 1)->findChild ("parameter10ViewController")->getComponent ("knob").get()), hueNear (yellow))
                      .isEmpty())
        << "a yellow level track on the right";
    // The channel's knob tracks in the channel's colour.
    const auto knob = inWindow (left->findChild ("parameter2ViewController")->getComponent ("knob").get());
    EXPECT_FALSE (areaIn (taken, knob, hueNear (purple)).isEmpty()) << "a purple level track";

    // The list open: over the grid, the panel's area below it.
    channel (*shown, 0)->applyIrMenuChoice (Channel::customIrItem, 1);
    taken = picture ("cabsimPanelListOpen.png");
    EXPECT_EQ (part (*shown, "customIrView")->getHeight(), 415);
    EXPECT_EQ (part (*shown, "cabsimPanelContainer")->getY(), 383);
    EXPECT_TRUE (inWindow (host()->getView()->getRootNode().get()).contains (areaOf (*shown, "irBrowserView").withHeight (300)));
    act (*shown, "cancelSelection", "cancelSelection");
    settle();
    EXPECT_EQ (shown->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 0, 785, 246));
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (CabinetScreenshot, ClickedOnTheGridItsOpenIrListLiesInTheWindowRoundedOnlyAtThePanelsCorners)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (clickSlot (slotOf (plain)));
    std::shared_ptr<Panel> shown;
    ASSERT_GE (stepUntil ([&] { return (shown = panel()) != nullptr && shown->isViewAttached() && channel (*shown, 1) != nullptr; },
                          clock.now - start + 5000.0),
               0.0);
    channel (*shown, 0)->applyIrMenuChoice (Channel::customIrItem, 1);
    ASSERT_GE (stepUntil ([&] { return part (*shown, "customIrView")->isShowing(); }, clock.now - start + 2000.0), 0.0);
    const auto taken = picture ("cabsimPanelListOpenInWindow.png");
    ASSERT_TRUE (taken.isValid());

    // The open panel lies in the window: the list over the grid, the channels and centre under it.
    const auto panel = inWindow (shown->getView()->getRootNode().get());
    const auto window = program.getWindow()->getLocalBounds();
    EXPECT_EQ (panel.getHeight(), 630);
    EXPECT_TRUE (window.contains (panel)) << panel.toString();
    for (const char* id : { "customIrView", "irBrowserView", "cancelSelection", "saveSelection", "cabsimLeftChannelContainerView",
                            "cabsimCenterContainerView", "cabsimRightChannelContainerView" })
    {
        EXPECT_TRUE (part (*shown, id)->isShowing()) << id;
        EXPECT_TRUE (window.contains (areaOf (*shown, id))) << id << " " << areaOf (*shown, id).toString();
    }

    // The corner mask rounds the open panel's own corners (black at its very corners) and no
    // corner of the closed panel's 246 px: its edges carry the panel's ground all the way down.
    const auto isBlack = [] (juce::Colour c) { return c.getBrightness() < 0.05f; };
    EXPECT_TRUE (isBlack (taken.getPixelAt (panel.getX(), panel.getBottom() - 1)));
    EXPECT_TRUE (isBlack (taken.getPixelAt (panel.getRight() - 1, panel.getBottom() - 1)));
    for (int y = panel.getY() + 12; y < panel.getBottom() - 12; ++y)
        for (const int x : { panel.getX(), panel.getRight() - 1 })
            ASSERT_FALSE (isBlack (taken.getPixelAt (x, y))) << "a black notch at " << x << ", " << y;
}
