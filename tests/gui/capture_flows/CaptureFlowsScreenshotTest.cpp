// The second version recording its calibration signals as the display shows it: the card in
// the middle of the window with its text and percent figure, and the running Calibration bar
// at the top. The recording is the program's own, through the fake audio interface, one block
// into the cloud's calibration signal. With MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "CaptureFlowsEndToEndFixture.h"

namespace
{
using namespace malvor::test;

TEST_F (CaptureFlowsEndToEnd, RecordingTheCalibrationShowsItsCardFigureAndRunningBar)
{
    ASSERT_NO_FATAL_FAILURE (openSecondVersion());
    ASSERT_NO_FATAL_FAILURE (toDetails());
    ASSERT_NO_FATAL_FAILURE (describeCapture ("Plexi"));
    ASSERT_NO_FATAL_FAILURE (startRecording());
    auto wizard = second();
    ASSERT_NO_FATAL_FAILURE (playBlock());
    stepTo (clock.now - start + velmo::malvor::common::VelmoCaptureVersion2ViewController::recordingProgressPeriodMs);
    ASSERT_EQ (textOf (*wizard, "recordingProgressLabel"), "37%");
    EXPECT_EQ (textOf (*wizard, "recordingLabel"), "Recording Calibration Signals...");
    EXPECT_EQ (barState (*wizard, "captureProgressBarCalibration"), 1);

    const auto windowArea = [&] (const char* name) {
        auto component = wizard->getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    };
    EXPECT_EQ (windowArea ("recordingModal"), juce::Rectangle<int> (348, 200, 368, 308));
    EXPECT_EQ (windowArea ("progressBarContainer").getPosition(), juce::Point<int> (402, 22));
    EXPECT_EQ (windowArea ("captureProgressBarCalibration").getY(), 22);

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "captureRecordingCalibration.png");

    const auto isBlack = [] (juce::Colour c) { return c.getRed() < 8 && c.getGreen() < 8 && c.getBlue() < 8; };
    const auto isCardGrey = [] (juce::Colour c) { return std::abs (c.getRed() - 0x1e) <= 3 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue(); };
    // The card by its grey, with rounded corners and black around it.
    expectNear (areaIn (picture, { 330, 190, 404, 330 }, isCardGrey), { 348, 200, 368, 308 }, 2);
    EXPECT_TRUE (isBlack (picture.getPixelAt (349, 201))) << "the corner is rounded";
    EXPECT_TRUE (isBlack (picture.getPixelAt (340, 350))) << "black beside the card";
    // The text and the figure: light glyphs on the card's grey.
    const auto isLight = [] (juce::Colour c) { return c.getBrightness() > 0.5f; };
    EXPECT_FALSE (areaIn (picture, { 360, 280, 344, 31 }, isLight).isEmpty()) << "the recording text";
    EXPECT_FALSE (areaIn (picture, { 480, 312, 104, 31 }, isLight).isEmpty()) << "the percent figure";
    // The running Calibration bar draws at its place in the top bar.
    EXPECT_FALSE (areaIn (picture, { 402, 22, 62, 4 }, [&] (juce::Colour c) { return ! isBlack (c); }).isEmpty());
}
} // namespace
