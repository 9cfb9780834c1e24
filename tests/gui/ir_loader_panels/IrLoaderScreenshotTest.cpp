// The dual IR loader's panel in the program's window, closed and with its IR list open: where the
// panel host and its parts stand, and the channels' colours in the picture. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there (irLoaderDualClosed.png,
// irLoaderDualSecondChannel.png, irLoaderDualOpen.png).
#include "IrLoaderPanelsProgram.h"

using namespace malvor::test;

namespace
{
struct IrLoaderScreenshot : IrLoaderPanelsProgram
{
    juce::Image picture (const char* name)
    {
        settle (300.0);
        auto taken = grab();
        if (taken.isValid())
            keepPicture (taken, name);
        return taken;
    }

    /** The window area of a part of the panel. */
    juce::Rectangle<int> areaOf (Panel& shown, const juce::String& name) { return inWindow (part (shown, name).get()); }

    /** The window area of the host, from the grid section's origin. */
    juce::Rectangle<int> hostFromSection() const
    {
        return inWindow (host()->getView()->getRootNode().get()) - sectionOrigin();
    }
    juce::Point<int> sectionOrigin() const { return inWindow (screen()->getView()->getRootNode().get()).getPosition(); }

    /** Whether the picture is of that colour (within a step of 2 per channel) at the point. */
    static bool colourAt (const juce::Image& taken, juce::Point<int> point, juce::Colour expected)
    {
        const auto seen = taken.getPixelAt (point.x, point.y);
        return std::abs (seen.getRed() - expected.getRed()) <= 2 && std::abs (seen.getGreen() - expected.getGreen()) <= 2
               && std::abs (seen.getBlue() - expected.getBlue()) <= 2;
    }
};
} // namespace

TEST_F (IrLoaderScreenshot, TheDualLoaderClosedAndOpenWithBothChannelColours)
{
    ASSERT_TRUE (boot());
    LogCapture log;
    auto shown = show (29003);
    ASSERT_NE (shown, nullptr);
    report (29003, 10, "CIR_B");

    // Closed, channel 0: the host under the grid, the area purple, the other selector dark.
    auto taken = picture ("irLoaderDualClosed.png");
    ASSERT_TRUE (taken.isValid());
    EXPECT_EQ (hostFromSection(), juce::Rectangle<int> (271, 431, 785, 247));
    EXPECT_EQ (shown->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 0, 785, 246));
    EXPECT_EQ (part (*shown, "irLoaderPanelContainer")->getY(), 32);
    EXPECT_EQ (part (*shown, "irLoaderPanelContainer")->getHeight(), 214);
    EXPECT_FALSE (visible (*shown, "irBrowserView"));
    const auto area = areaOf (*shown, "irLoaderPanelContainer");
    const auto first = areaOf (*shown, "selectorContainer0"), second = areaOf (*shown, "selectorContainer1");
    EXPECT_EQ (area.getWidth(), 785);
    EXPECT_TRUE (area.contains (first) && area.contains (second));
    const juce::Colour purple (0xff1b182a), yellow (0xff2a2515), dark (0xff121212);
    EXPECT_TRUE (colourAt (taken, { area.getX() + 2, area.getBottom() - 4 }, purple)) << "the area in the first channel's colour";
    EXPECT_TRUE (colourAt (taken, { second.getX() + 200, second.getY() + 20 }, dark)) << "the other selector dark";
    EXPECT_TRUE (colourAt (taken, { first.getX() + 200, first.getY() + 20 }, purple)) << "the selected selector in the area's colour";
    const auto load0 = areaOf (*shown, "loadButton0"), load1 = areaOf (*shown, "loadButton1");
    EXPECT_EQ (load0.getWidth(), 376);
    EXPECT_EQ (load0.getHeight(), 66);
    EXPECT_EQ (load1.getWidth(), 376);
    // The load buttons' borders: purple for the first IR, yellow for the second.
    EXPECT_FALSE (areaIn (taken, load0.withWidth (3), [] (juce::Colour c) { return c.getBlue() > 200 && c.getRed() > 80 && c.getRed() < 130; }).isEmpty());
    EXPECT_FALSE (areaIn (taken, load1.withWidth (3), [] (juce::Colour c) { return c.getRed() > 230 && c.getGreen() > 190 && c.getBlue() < 90; }).isEmpty());

    // The knobs' tracks in the channel's colour.
    const auto knobArea = [&] { return inWindow (shown->findChild ("parameter5ViewController")->getComponent ("knob").get()); };
    const auto hueNear = [] (juce::Colour expected) {
        return [expected] (juce::Colour c) { return std::abs (c.getHue() - expected.getHue()) < 0.03f && c.getSaturation() > 0.5f && c.getBrightness() > 0.6f; };
    };
    EXPECT_FALSE (areaIn (taken, knobArea(), hueNear (juce::Colour (0xff6954ff))).isEmpty()) << "a purple track";

    // Channel 1: the area takes the second channel's colour.
    selectChannel (*shown, 1);
    taken = picture ("irLoaderDualSecondChannel.png");
    EXPECT_TRUE (colourAt (taken, { area.getX() + 2, area.getBottom() - 4 }, yellow)) << "the area in the second channel's colour";
    EXPECT_TRUE (colourAt (taken, { first.getX() + 200, first.getY() + 20 }, dark));
    EXPECT_TRUE (colourAt (taken, { second.getX() + 200, second.getY() + 20 }, yellow));
    EXPECT_FALSE (areaIn (taken, knobArea(), hueNear (juce::Colour (0xffffd236))).isEmpty()) << "a yellow track";
    selectChannel (*shown, 0);

    // Open: the host over the grid, 785 x 630 at (271, 48), the area at the bottom, the list above it.
    click (*shown, "loadButton0");
    taken = picture ("irLoaderDualOpen.png");
    EXPECT_EQ (hostFromSection(), juce::Rectangle<int> (271, 48, 785, 630));
    EXPECT_EQ (part (*shown, "irLoaderPanelContainer")->getY(), 415);
    EXPECT_EQ (shown->getView()->getRootNode()->getHeight(), 630);
    EXPECT_TRUE (visible (*shown, "irBrowserView"));
    EXPECT_TRUE (visible (*shown, "cancelSelection") && visible (*shown, "saveSelection"));
    const auto list = inWindow (shown->getIrBrowser()->getComponent ("irLoaderBrowser").get());
    EXPECT_EQ (list.getWidth(), 567);
    EXPECT_TRUE (inWindow (host()->getView()->getRootNode().get()).contains (list));
    EXPECT_TRUE (colourAt (taken, { areaOf (*shown, "irLoaderPanelContainer").getX() + 2, areaOf (*shown, "irLoaderPanelContainer").getBottom() - 4 }, purple));
    // The loaded IR's row is green in the list.
    auto* row = shown->getIrBrowser()->getIrList()->findCell ({ 0, 0 });
    ASSERT_NE (row, nullptr);
    EXPECT_FALSE (areaIn (taken, inWindow (row), [] (juce::Colour c) { return c.getGreen() > 200 && c.getRed() < 120; }).isEmpty());

    // Closed again: the panel 246 high with the area back at y 32; the host, which hears the close
    // after the panel, stands at its normal place again (its top line over the panel: 247 high).
    click (*shown, "cancelSelection");
    settle (100.0);
    EXPECT_EQ (shown->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 0, 785, 246));
    EXPECT_EQ (part (*shown, "irLoaderPanelContainer")->getY(), 32);
    EXPECT_EQ (hostFromSection(), juce::Rectangle<int> (271, 431, 785, 247));
    EXPECT_EQ (inWindow (shown->getView()->getRootNode().get()).getY(), inWindow (host()->getView()->getRootNode().get()).getY() + 1);
    EXPECT_EQ (documentFaults (log).joinIntoString ("\n"), "");
}
