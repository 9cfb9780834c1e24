// Images, the activity indicator and image sequences: what they draw, when they resample,
// when they tick and when the completion runs.
#include "BasicWidgetsFixture.h"
#include "velmo_layout/Images.h"

namespace
{
using namespace velmo::layout;
using malvor::test::BasicWidgetsFixture;

using ImagesTest = BasicWidgetsFixture;

// Drives images, spinners and frame sequences with the fixture's clock instead of real time, and
// checks them by drawing into an image and reading single pixels. A typical test makes a component
// from its element, applies a style, sets bounds and draws, because some work, such as resampling,
// waits for the paint. Advancing the clock runs the timers, so angles, frames and completions can
// be checked at exact moments. Tests that use pictures write them before applying the style that
// names them.
TEST_F (ImagesTest, SpinnerTurnsByTheClockOnlyWhileVisible)
{
    auto spinner = make<ActivityIndicator> (R"(<activityIndicator name="s"/>)");
    EXPECT_TRUE (spinner->isAnimating());
    const float before = spinner->getIndicatorAngle();
    clock.advance (500);
    // The factor is radians per millisecond: 500 * 0.007539823 is about 3.77, or 0.6 of a turn.
    EXPECT_NEAR (spinner->getIndicatorAngle() - before, 500 * 0.007539823, 0.01) << "1.2 turns a second";

    spinner->setVisible (false);
    EXPECT_FALSE (spinner->isAnimating());
    spinner->setVisible (true);
    EXPECT_TRUE (spinner->isAnimating());

    applyStyle (*spinner, R"(<activityIndicator name="s" strokeWidth="4"><colours normalBackgroundColour="FF00FF00" normalIndicatorColour="FFFF0000"/></activityIndicator>)");
    spinner->setBounds (0, 0, 50, 50);
    const auto picture = draw (*spinner);
    EXPECT_EQ (picture.getPixelAt (25, 25).getAlpha(), 0) << "a ring, empty inside";
    int green = 0;
    // The points sit at the top, right, bottom and left of the ring. A quarter arc can cover two
    // of them at most, wherever the clock has left it, so at least two must show the green track.
    for (const auto& p : { juce::Point<int> (25, 5), juce::Point<int> (45, 25), juce::Point<int> (25, 45), juce::Point<int> (5, 25) })
        green += picture.getPixelAt (p.x, p.y).getGreen() > 100 ? 1 : 0;
    EXPECT_GE (green, 2) << "the track shows where the quarter arc is not";
}

// Resampling is counted, not timed: the count may rise only on the first draw after a change.
TEST_F (ImagesTest, ImageFitsResamplesOncePerChangeAndKeepsItsCodeImage)
{
    writePicture ("imgA.png", juce::Colours::red, 10, 10);
    writePicture ("imgB.png", juce::Colours::blue, 10, 10);
    // With objectFit "none" the 10 by 10 picture keeps its size. In a 40 by 40 component it covers
    // 15 to 25, so (20, 20) is red and (5, 20) is empty.
    auto image = make<Image> (R"(<image name="i" rescale="true" objectFit="none"/>)");
    image->setBounds (0, 0, 40, 40);
    applyStyle (*image, R"(<image name="s" backgroundImage="imgA.png"/>)");
    auto picture = draw (*image);
    EXPECT_PIXEL (picture, 20, 20, juce::Colours::red);
    EXPECT_EQ (picture.getPixelAt (5, 20).getAlpha(), 0) << "centred, not resized";
    EXPECT_EQ (image->getRescaleCount(), 1);
    EXPECT_EQ (image->getRescaledImage().getWidth(), 10);

    draw (*image);
    draw (*image);
    EXPECT_EQ (image->getRescaleCount(), 1) << "the resampled copy stays until the next change";
    // New bounds only make the copy stale; the draw that follows makes the new one and brings the
    // count to 2.
    image->setBounds (0, 0, 60, 60);
    draw (*image);
    EXPECT_EQ (image->getRescaleCount(), 2);

    // Once set in code, a new style keeps the picture.
    juce::Image green (juce::Image::ARGB, 10, 10, true);
    green.clear (green.getBounds(), juce::Colours::lime);
    image->setImage (green);
    // The style's opacity still applies although its picture does not: the result is the lime set
    // in code at half alpha, not the blue of imgB.png.
    applyStyle (*image, R"(<image name="t" backgroundImage="imgB.png" opacity="0.5"/>)");
    picture = draw (*image);
    EXPECT_PIXEL (picture, 30, 30, juce::Colours::lime.withMultipliedAlpha (0.5f));
}

TEST_F (ImagesTest, RescaleSetToItsOwnValueMarksNothing)
{
    auto image = make<Image> (R"(<image name="i" rescale="false"/>)");
    EXPECT_FALSE (image->getNeedsRescale());
}

TEST_F (ImagesTest, DrawableImagesByStyleAndState)
{
    writeResource ("diRed.svg", malvor::test::squareSvg ("#FF0000"));
    auto image = make<DrawableImage> (R"(<drawableImage name="d"/>)");
    image->setBounds (0, 0, 20, 20);
    // The red of the file is swapped for blue. The background is fully transparent, so the pixel
    // read can only come from the drawable.
    applyStyle (*image, R"(<drawableImage name="s" backgroundImage="diRed.svg" replaceImageColours="true"><colours originalColour="FFFF0000" imageColour="FF0000FF" normalBackgroundColour="00000000"/></drawableImage>)");
    ASSERT_NE (image->getDrawable(), nullptr);
    EXPECT_PIXEL (draw (*image), 10, 10, juce::Colour (0xff0000ff));
    image->setEnabled (false);
    // 0.1 * 255 is 25.5, hence an alpha near 26.
    EXPECT_NEAR (draw (*image).getPixelAt (10, 10).getAlpha(), 26, 3) << "disabled: opacity 0.1";

    image->setEnabled (true);
    applyStyle (*image, R"(<drawableImage name="c" backgroundImage="diRed.svg" useClipRectangle="true"><colours normalBackgroundColour="00000000"/></drawableImage>)");
    EXPECT_EQ (draw (*image).getPixelAt (10, 10).getAlpha(), 0) << "an empty clip rectangle clips everything";
    // The left half only: x = 5 lies inside the 10 pixel wide rectangle and x = 15 outside it.
    image->setClipRectangle ({ 0, 0, 10, 20 });
    const auto clipped = draw (*image);
    EXPECT_PIXEL (clipped, 5, 10, juce::Colour (0xffff0000));
    EXPECT_EQ (clipped.getPixelAt (15, 10).getAlpha(), 0);
}

// Each component must hold its own copy of the style's drawable, so a recolouring reaches neither
// its siblings nor the source that later copies are made from.
TEST_F (ImagesTest, ADrawableImageChangedInCodeLeavesTheOthersOfItsStyle)
{
    writeResource ("diShared.svg", malvor::test::squareSvg ("#FF0000"));
    const char* style = R"(<drawableImage name="s" backgroundImage="diShared.svg"><colours normalBackgroundColour="00000000"/></drawableImage>)";
    auto first = make<DrawableImage> (R"(<drawableImage name="a"/>)");
    auto second = make<DrawableImage> (R"(<drawableImage name="b"/>)");
    for (auto* image : { first.get(), second.get() })
    {
        image->setBounds (0, 0, 20, 20);
        applyStyle (*image, style);
    }
    ASSERT_NE (first->getDrawable(), nullptr);
    first->getDrawable()->replaceColour (juce::Colour (0xffff0000), juce::Colour (0xff00ff00));
    EXPECT_PIXEL (draw (*first), 10, 10, juce::Colour (0xff00ff00));
    EXPECT_PIXEL (draw (*second), 10, 10, juce::Colour (0xffff0000));

    // Made after the change on purpose: it would come out green if the edit had reached anything
    // the style shares.
    auto third = make<DrawableImage> (R"(<drawableImage name="c"/>)");
    third->setBounds (0, 0, 20, 20);
    applyStyle (*third, style);
    EXPECT_PIXEL (draw (*third), 10, 10, juce::Colour (0xffff0000)) << "a later image of the style gets the document's colours";
    applyStyle (*first, style);
    EXPECT_PIXEL (draw (*first), 10, 10, juce::Colour (0xffff0000)) << "the next style replaces the changed copy";
}

TEST_F (ImagesTest, InterchangeableImageTable)
{
    auto image = make<InterchangeableDrawableImage> (R"(<interchangeableDrawableImage name="d"/>)");
    applyStyle (*image, R"(<interchangeableDrawableImage name="s" images="on;a.svg,off;b.svg,bare"/>)");
    // A second style merges into the table and does not replace it: "on" gets the new file, while
    // "off" and "bare" stay. An entry without a semicolon maps to an empty file name.
    applyStyle (*image, R"(<interchangeableDrawableImage name="t" images="on;c.svg"/>)");
    const std::map<std::string, std::string> expected { { "on", "c.svg" }, { "off", "b.svg" }, { "bare", "" } };
    EXPECT_EQ (image->getImageNames(), expected);
}

struct SequenceTest : BasicWidgetsFixture
{
    juce::Colour colours[3] { juce::Colours::red, juce::Colours::lime, juce::Colours::blue };

    // The frames are rewritten on every call and must exist before the style is applied, since
    // that is when a sequence without rescaling loads them. The element's own attributes are set
    // earlier, in make.
    std::shared_ptr<ImageSequence> sequence (const juce::String& element)
    {
        for (int i = 0; i < 3; ++i)
            writePicture ("seq" + juce::String (i) + ".png", colours[i]);
        auto s = make<ImageSequence> (element);
        applyStyle (*s, R"(<imageSequence name="s" numFrames="3" frameName="seq"/>)");
        s->setBounds (0, 0, 16, 16);
        return s;
    }
};

TEST_F (SequenceTest, FramesPlayOnTheTimerAndTheCompletionRunsOnceAfterTheDelay)
{
    // At 10 frames a second each frame lasts 100 ms: frame 1 shows at 100, frame 2 at 200, and the
    // tick at 300 stops playback. The completion is due 200 ms later, at 500.
    auto s = sequence (R"(<imageSequence name="q" fps="10" completionDelay="200" rewindOnStop="false"/>)");
    ASSERT_EQ (s->getFrames().size(), 3u);
    EXPECT_EQ (s->getFrames()[2].name, "seq2.png");
    EXPECT_TRUE (s->getFrames()[0].image.isValid()) << "loaded when styled";

    int completions = 0;
    s->onComplete = [&] { ++completions; };
    s->start();
    EXPECT_PIXEL (draw (*s), 8, 8, colours[0]);
    draw (*s);
    EXPECT_EQ (s->getCurrentFrame(), 0u) << "painting never advances";
    clock.advance (100);
    EXPECT_PIXEL (draw (*s), 8, 8, colours[1]);
    clock.advance (100);
    EXPECT_PIXEL (draw (*s), 8, 8, colours[2]);
    clock.advance (100);
    EXPECT_FALSE (s->isRunning());
    EXPECT_EQ (completions, 0) << "not before the delay";
    // Moves from 300 to 600 ms, past the completion at 500; the longer advance below shows that it
    // does not repeat.
    clock.advance (300);
    EXPECT_EQ (completions, 1);
    EXPECT_PIXEL (draw (*s), 8, 8, colours[2]) << "stopped without rewinding: the last frame";
    clock.advance (1000);
    EXPECT_EQ (completions, 1);
}

TEST_F (SequenceTest, StopStatesAndRescaling)
{
    // Without rewindOnStop="false" a stopped sequence goes back to the start and paints nothing,
    // unlike the one in the test above.
    auto rewound = sequence (R"(<imageSequence name="q"/>)");
    EXPECT_EQ (draw (*rewound).getPixelAt (8, 8).getAlpha(), 0) << "stopped and rewound: nothing";
    rewound->start();
    EXPECT_EQ (rewound->getFps(), 0);
    clock.advance (1000); // fps 0 plays at 1 frame a second
    EXPECT_EQ (rewound->getCurrentFrame(), 1u);

    auto rescaled = sequence (R"(<imageSequence name="q" rescale="true"/>)");
    EXPECT_FALSE (rescaled->getFrames()[0].image.isValid()) << "loaded only by the next paint";
    // Has to run before the draw, because a stopped sequence paints nothing. The frame then comes
    // out at the component's width of 16.
    rescaled->start();
    draw (*rescaled);
    EXPECT_EQ (rescaled->getFrames()[0].image.getWidth(), 16);

    malvor::test::LogCapture log;
    // A style without numFrames gives no frames to play: it is logged once, and after start the
    // sequence is not left running.
    auto empty = make<ImageSequence> (R"(<imageSequence name="q"/>)");
    applyStyle (*empty, R"(<imageSequence name="s"/>)");
    EXPECT_EQ (log.linesWith ("invalid number of frames for image sequence").size(), 1);
    empty->start();
    clock.advance (1000);
    EXPECT_FALSE (empty->isRunning());
}
} // namespace
