// The capture's IR picker as the display shows it over the capture wizard: the frame of 816 by
// 407 in the middle of the dimmed window with rounded corners, the tree of places at its left,
// the 567 wide list with the IR the parameter holds on its selected fill and in green, the
// others on the frame's grey. With MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "IrPickerFixture.h"

namespace
{
using namespace malvor::test;

bool near (juce::Colour c, juce::Colour e, int tolerance = 4)
{
    return std::abs (c.getRed() - e.getRed()) <= tolerance && std::abs (c.getGreen() - e.getGreen()) <= tolerance
           && std::abs (c.getBlue() - e.getBlue()) <= tolerance;
}

TEST_F (IrPickerProgram, ThePickerShowsItsFrameCentredWithTheListAndTheHeldIrMarked)
{
    ASSERT_TRUE (openWizardWithLibrary());
    fillLibrary();
    parameter (1)->set ("value", "CIR_abc");
    ASSERT_TRUE (openPicker (1));
    stepTo (clock.now - start + 200.0);

    const auto windowArea = [&] (velmo::mvc::ViewController& screen, const char* name) {
        auto component = screen.getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    };
    const auto mask = windowArea (*picker(), "modalMask");
    const auto frame = windowArea (*picker(), "irBrowserView");
    const auto list = windowArea (*browser(), "irLoaderBrowser");
    EXPECT_EQ (frame.getWidth(), 816);
    EXPECT_EQ (frame.getHeight(), 407);
    EXPECT_NEAR (frame.getCentreX(), mask.getCentreX(), 1);
    EXPECT_NEAR (frame.getCentreY(), mask.getCentreY(), 1);
    EXPECT_EQ (list.getWidth(), 567);
    EXPECT_TRUE (frame.contains (list));
    EXPECT_TRUE (frame.contains (windowArea (*browser(), "irFolderBrowser")));
    EXPECT_EQ (windowArea (*browser(), "irSearchField").getWidth(), 364);
    auto sort = browser()->findChild ("sortModeViewController");
    ASSERT_NE (sort, nullptr);
    EXPECT_TRUE (sort->isViewAttached());
    EXPECT_TRUE (frame.contains (windowArea (*sort, "sortModeComboBox"))) << windowArea (*sort, "sortModeComboBox").toString();

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "captureIrPicker.png");

    const auto grey = paletteColour ("N30");
    // The frame's grey inside, with rounded corners; the dimmed window around it.
    EXPECT_TRUE (near (picture.getPixelAt (frame.getX() + 230, frame.getBottom() - 4), grey)) << picture.getPixelAt (frame.getX() + 230, frame.getBottom() - 4).toString();
    EXPECT_FALSE (near (picture.getPixelAt (frame.getX() + 1, frame.getY() + 1), grey)) << "the corner is rounded";
    EXPECT_FALSE (near (picture.getPixelAt (frame.getX() - 6, frame.getCentreY()), grey)) << "the mask outside the frame";

    // Row 0 holds the parameter's IR: the selected fill and a green name; row 1 on the grey.
    const auto row0 = juce::Rectangle<int> (list.getX(), list.getY(), 567, 34);
    EXPECT_TRUE (near (picture.getPixelAt (row0.getX() + 300, row0.getY() + 4), paletteColour ("N20"))) << picture.getPixelAt (row0.getX() + 300, row0.getY() + 4).toString();
    const auto success = paletteColour ("success");
    EXPECT_FALSE (areaIn (picture, row0.withWidth (120), [&] (juce::Colour c) { return near (c, success, 40); }).isEmpty()) << "the held IR's name in green";
    EXPECT_TRUE (areaIn (picture, row0.translated (0, 34).withWidth (120), [&] (juce::Colour c) { return near (c, success, 40); }).isEmpty())
        << "the next name is not green";
    EXPECT_TRUE (near (picture.getPixelAt (row0.getX() + 300, row0.getY() + 34 + 4), grey)) << "the next row on the grey";
}
} // namespace
