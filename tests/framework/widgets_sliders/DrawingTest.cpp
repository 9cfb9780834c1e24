// Knobs, film strips, two-tone bars, image and voice sliders drawn into images and checked
// at the pixels their geometry gives; the failures they must survive.
#include "SlidersFixture.h"

#include <cmath>

namespace
{
using namespace velmo::layout;
using malvor::test::SlidersFixture;

// Turns an angle on a dial into a pixel. Angles run clockwise from the top, which is why x takes
// the sine and y subtracts the cosine: around (20, 20) with radius 10, angle 0 gives (20, 10) and
// a quarter turn gives (30, 20).
juce::Point<int> at (float cx, float cy, float radius, float angle)
{
    return { juce::roundToInt (cx + radius * std::sin (angle)), juce::roundToInt (cy - radius * std::cos (angle)) };
}

struct DrawingTest : SlidersFixture
{
    // Makes a styled knob of 40 by 40 pixels, so its centre is (20, 20), the point the pixel
    // checks measure from.
    std::shared_ptr<Knob> knob (double maximum, double interval, double value)
    {
        auto k = make<Knob> (R"(<knob name="k"/>)");
        applyStyle (*k, malvor::test::parameterKnobStyle);
        k->setBounds (0, 0, 40, 40);
        // The range comes before the value because a JUCE slider clamps a new value to the range
        // it has at that moment.
        k->setRange (0.0, maximum, interval);
        k->setValue (value, juce::dontSendNotification);
        return k;
    }

    /** A vertical strip of square frames, frame i filled with red i. */
    void writeStrip (const juce::String& name, int width, int frames)
    {
        juce::Image strip (juce::Image::ARGB, width, width * frames, true);
        for (int i = 0; i < frames; ++i)
            strip.clear ({ 0, i * width, width, width }, juce::Colour ((juce::uint8) i, 0, 200, (juce::uint8) 255));
        const auto file = folder.getChildFile (name);
        // A JUCE file stream appends to a file that exists, so an old strip has to go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (strip, out));
    }
};

TEST_F (DrawingTest, KnobTrackIsDotsOrAnArcByInterval)
{
    // The travel runs from 216 to 504 degrees, which is 288 degrees with the top, 360, in its
    // middle.
    const float start = juce::MathConstants<float>::pi * 1.2f, end = juce::MathConstants<float>::pi * 2.8f;
    const juce::Colour track (0xff0000ff), value (0xff00ff00);
    const struct
    {
        const char* what;
        double maximum, interval;
        bool dots;
    } cases[] = {
        { "interval 0: arcs", 32.0, 0.0, false },
        { "8 steps: dots", 8.0, 1.0, true },
        { "33 steps: arcs", 33.0, 1.0, false },
        { "4 steps: dots", 4.0, 1.0, true },
    };
    // The value stays at 0, at the start of the travel, so neither the value arc nor a value dot
    // hides the track colour near the end.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto k = knob (c.maximum, c.interval, 0.0);
        const auto picture = draw (*k);
        // At the end the track holds a dot or the arc; half an eighth of the travel before
        // it, only the arc.
        const float halfStep = (end - start) / 16.0f;
        const auto onTrack = at (20.0f, 20.0f, 17.4f, end);
        const auto between = at (20.0f, 20.0f, 17.4f, end - halfStep);
        EXPECT_PIXEL (picture, onTrack.x, onTrack.y, track);
        if (c.dots)
            EXPECT_GT (malvor::test::BasicWidgetsFixture::distance (picture.getPixelAt (between.x, between.y), track), 100) << "gap between dots";
        else
            EXPECT_PIXEL (picture, between.x, between.y, track);
        // The window is emptied so that the next case starts without this knob in it.
        window.removeAllChildren();
    }

    // A value arc from the start to the value; a stepped knob shows one value dot.
    auto arcs = knob (1.0, 0.0, 1.0);
    auto picture = draw (*arcs);
    const auto middle = at (20.0f, 20.0f, 17.4f, (start + end) / 2.0f);
    EXPECT_PIXEL (picture, middle.x, middle.y, value) << "the value arc covers the track";
    // The middle of the travel is the place of value 2, which has a dot of its own. It must keep
    // the track colour while the dot at value 4 is lit.
    auto stepped = knob (4.0, 1.0, 4.0);
    picture = draw (*stepped);
    EXPECT_PIXEL (picture, middle.x, middle.y, track) << "only the dot at the value is lit";
    const auto last = at (20.0f, 20.0f, 17.4f, end);
    EXPECT_PIXEL (picture, last.x, last.y, value);

    // The thumb line runs from the centre towards the value.
    const auto thumb = at (20.0f, 20.0f, 10.0f, end);
    EXPECT_PIXEL (picture, thumb.x, thumb.y, juce::Colour (0xffff0000));
}

TEST_F (DrawingTest, KnobAssignModeShowsNoValueWhenDisabled)
{
    // The knob stands at its maximum, so an arc of the value would pass over the top. Assign mode
    // alone keeps that arc, and disabling the knob in this mode must uncover the track there.
    auto k = knob (1.0, 0.0, 1.0);
    k->assignModeEnabled = true;
    const auto middle = at (20.0f, 20.0f, 17.4f, juce::MathConstants<float>::twoPi);
    EXPECT_PIXEL (draw (*k), middle.x, middle.y, juce::Colour (0xff00ff00));
    k->setEnabled (false);
    EXPECT_PIXEL (draw (*k), middle.x, middle.y, juce::Colour (0xff0000ff)) << "the track arc only";
}

TEST_F (DrawingTest, FilmStripShowsTheFrameOfTheValue)
{
    writeStrip ("strip.png", 64, 100);
    // The maximum must give the last frame, 99, and not 100. Halfway, 0.5 x 99 is 49.5, between
    // two frames: the plain strip shows 50, while interpolation reads as 49.
    const struct
    {
        const char* style;
        double value;
        int frame;
    } cases[] = {
        { R"(<rotaryFilmStripKnob name="f" filmStrip="strip.png"/>)", 1.0, 99 },
        { R"(<rotaryFilmStripKnob name="f" filmStrip="strip.png" framesInterpolation="true"/>)", 1.0, 99 },
        { R"(<rotaryFilmStripKnob name="f" filmStrip="strip.png"/>)", 0.5, 50 },
        { R"(<rotaryFilmStripKnob name="f" filmStrip="strip.png" framesInterpolation="true"/>)", 0.5, 49 },
        { R"(<rotaryFilmStripKnob name="f" filmStrip="strip.png"/>)", 0.0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.style) + " at " + juce::String (c.value));
        auto k = make<RotaryFilmStripKnob> (R"(<rotaryFilmStripKnob name="f"/>)");
        applyStyle (*k, c.style);
        k->setBounds (0, 0, 32, 32);
        k->setRange (0.0, 1.0, 0.0);
        k->setValue (c.value, juce::dontSendNotification);
        ASSERT_NE (k->getFilmStripLookAndFeel(), nullptr);
        // No frame count is given in the style, so it follows from the picture: 6400 pixels of
        // height in square frames of 64.
        EXPECT_EQ (k->getFilmStripLookAndFeel()->filmStrip.numFrames, 100);
        // Each frame has one flat colour, so shrinking it from 64 to 32 pixels leaves the red
        // value unchanged.
        EXPECT_EQ (draw (*k).getPixelAt (16, 16).getRed(), c.frame);
        window.removeAllChildren();
    }
}

TEST_F (DrawingTest, AFilmStripWithoutFrameSizeHasNoFramesAndDrawsNothing)
{
    writeStrip ("flat.png", 64, 1); // 64 x 64: a hundred frames would be 0 pixels high
    const struct
    {
        const char* what;
        const char* style;
    } cases[] = {
        { "frames of no height", R"(<rotaryFilmStripKnob name="f" filmStrip="flat.png" numImages="100"/>)" },
        { "no picture", R"(<rotaryFilmStripKnob name="f" filmStrip="missing.png"/>)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The capture starts before the knob is made, so it covers loading the style as well as
        // drawing. Exactly one message is expected from both together.
        malvor::test::LogCapture log;
        auto k = make<RotaryFilmStripKnob> (R"(<rotaryFilmStripKnob name="f"/>)");
        applyStyle (*k, c.style);
        k->setBounds (0, 0, 32, 32);
        ASSERT_NE (k->getFilmStripLookAndFeel(), nullptr);
        EXPECT_EQ (k->getFilmStripLookAndFeel()->filmStrip.numFrames, 0);
        // The count covers the full 32 by 32 area, so a single stray pixel would fail the test.
        EXPECT_EQ (countPixels (draw (*k), juce::Colours::transparentBlack), 32 * 32) << "nothing drawn";
        EXPECT_EQ (log.linesWith ("has no frames").size(), 1);
        window.removeAllChildren();
    }
}

TEST_F (DrawingTest, InactiveFilmStripIsTintedThenDimmed)
{
    writeStrip ("strip.png", 64, 100);
    auto k = make<RotaryFilmStripKnob> (R"(<rotaryFilmStripKnob name="f"/>)");
    applyStyle (*k, R"(<rotaryFilmStripKnob name="f" filmStrip="strip.png" disabledOpacity="0.5"><colours disabledColour="FFFFFFFF"/></rotaryFilmStripKnob>)");
    k->setBounds (0, 0, 32, 32);
    EXPECT_TRUE (k->active) << "a film-strip knob starts active";
    ASSERT_TRUE (k->setViewModelProperty ("active", false));
    EXPECT_FALSE (k->active);
    // Blue is 200 in each frame of the strip, so the result does not depend on the value. Half of
    // it over half of the white 255 gives 227.
    const auto pixel = draw (*k).getPixelAt (16, 16);
    EXPECT_NEAR (pixel.getBlue(), (255 + 200) / 2, 3) << "white silhouette under the frame at half opacity";
}

TEST_F (DrawingTest, TwoToneFillsFromTheCentre)
{
    auto s = make<TwoToneSlider> (R"(<twoToneSlider name="t" startFromCentre="true"/>)");
    applyStyle (*s, R"(<twoToneSlider name="t" bottomBarThickness="2" drawCentreMark="true">
        <colours normalBackgroundColour="FF202020" filledBackgroundColour="FF00FF00" normalMarkerColour="FF404040" filledMarkerColour="FFFFFFFF"/></twoToneSlider>)");
    s->setBounds (0, 0, 100, 20);
    EXPECT_EQ (s->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (s->getProperties()["vertical"], juce::var (false)) << "written without \"vertical\" in the style";
    s->setRange (-12.0, 12.0, 0.0);
    s->setValue (3.0, juce::dontSendNotification);
    // Value 3 is 15 / 24 of the range, or x 62.5 of 100. The fill therefore covers 50 to 62.5,
    // which holds x 55 but not x 45.
    auto picture = draw (*s);
    EXPECT_PIXEL (picture, 55, 10, juce::Colour (0xff00ff00)) << "right of the middle";
    EXPECT_PIXEL (picture, 45, 10, juce::Colour (0xff202020)) << "left of the middle stays unfilled";
    s->setValue (0.0, juce::dontSendNotification);
    picture = draw (*s);
    EXPECT_EQ (countPixels (picture, juce::Colour (0xff00ff00)), 0) << "at the centre nothing is filled";
    // Row 19 is inside the bottom bar, which is 2 pixels high and takes rows 18 and 19.
    EXPECT_PIXEL (picture, 50, 19, juce::Colours::white) << "the middle mark";
}

TEST_F (DrawingTest, TwoToneSetterOnAnotherComponentLogsAndChangesNothing)
{
    auto other = make<ImageSlider> (R"(<imageSlider name="i"/>)");
    // The setter is fetched from the table by name and takes any component, so it has to check the
    // type itself. at() throws if the name is not there.
    const auto& setter = TwoToneSlider::getViewModelData().setters.at ("startFromCentre");
    malvor::test::LogCapture log;
    EXPECT_NO_THROW (setter (*other, *other, true));
    EXPECT_EQ (log.linesWith ("not a two-tone slider").size(), 1);
    // An image slider without pictures draws nothing, so a fully transparent image shows that the
    // refused call left no trace.
    EXPECT_EQ (countPixels (draw (*other), juce::Colours::transparentBlack), other->getWidth() * other->getHeight());

    auto twoTone = make<TwoToneSlider> (R"(<twoToneSlider name="t"/>)");
    setter (*twoTone, *twoTone, true);
    EXPECT_TRUE (twoTone->startFromCentre);
}

TEST_F (DrawingTest, ImageSliderDragDistanceIsAtLeastOnePixel)
{
    writePicture ("handle.png", juce::Colours::red, 10, 10);
    // The drag distance is the height minus the handle: 100 - 20 gives 80. The other two cases
    // give 0 and -40, which must be raised to 1, since a JUCE slider needs a positive distance.
    const struct
    {
        int height, handle;
        double sensitivity;
    } cases[] = { { 100, 20, 80 }, { 20, 20, 1 }, { 20, 60, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.height) + " / " + juce::String (c.handle));
        auto s = make<ImageSlider> (R"(<imageSlider name="i"/>)");
        applyStyle (*s, "<imageSlider name=\"i\" activeImage=\"handle.png\" handleWidth=\"10\" handleHeight=\"" + juce::String (c.handle) + "\"/>");
        s->setBounds (0, 0, 20, c.height);
        s->setRange (0.0, 1.0, 0.0);
        draw (*s);
        // A drag without snapping over the sensitivity's pixels covers the whole range.
        s->setValue (0.0, juce::dontSendNotification);
        // With snapping on, the press would jump to the pointer and the length of the drag would
        // not be measured.
        s->setSliderSnapsToMousePosition (false);
        const float x = 10.0f, from = (float) c.height - 1.0f;
        // The calls name juce::Slider to go round the slider's own mouse handling, which decides
        // about snapping on a press and would undo the setting above. The second point given to
        // mouseAt is where the press began.
        s->juce::Slider::mouseDown (mouseAt (*s, { x, from }, { x, from }));
        s->juce::Slider::mouseDrag (mouseAt (*s, { x, from - (float) c.sensitivity }, { x, from }));
        s->juce::Slider::mouseUp (mouseAt (*s, { x, from - (float) c.sensitivity }, { x, from }));
        EXPECT_NEAR (s->getValue(), 1.0, 1e-6);
        window.removeAllChildren();
    }
}

TEST_F (DrawingTest, ImageSliderHandleActiveAndDimmed)
{
    writePicture ("handle.png", juce::Colours::red, 10, 10);
    writePicture ("off.png", juce::Colours::blue, 10, 10);
    auto s = make<ImageSlider> (R"(<imageSlider name="i"/>)");
    s->setBounds (0, 0, 20, 100);
    s->setRange (0.0, 1.0, 0.0);
    s->setValue (1.0, juce::dontSendNotification);
    EXPECT_TRUE (s->active) << "an image slider starts active";
    const char* const plain = R"(<imageSlider name="i" activeImage="handle.png" handleWidth="10" handleHeight="20"><colours disabledColour="FF0000FF"/></imageSlider>)";
    applyStyle (*s, plain);
    auto picture = draw (*s);
    EXPECT_PIXEL (picture, 10, 10, juce::Colours::red) << "the handle at the top for the maximum";
    // The handle is centred across the width, (20 - 10) / 2 = 5, and its 20 pixels start at the
    // top edge for the maximum.
    EXPECT_EQ (s->getImageLookAndFeel()->handleBounds, juce::Rectangle<float> (5, 0, 10, 20));

    ASSERT_TRUE (s->setViewModelProperty ("active", false));
    // At opacity 0.4 the red handle adds 0.4 x 255 = 102, and the blue silhouette keeps 0.6 x 255
    // = 153.
    picture = draw (*s);
    // Without an inactive image: a blue silhouette, the red handle over it at 0.4.
    EXPECT_PIXEL (picture, 10, 10, juce::Colour (102, 0, 153));
    // Made active again first, so that the dimming checked next comes from the disabled state
    // alone.
    s->setViewModelProperty ("active", true);
    s->setEnabled (false);
    EXPECT_PIXEL (draw (*s), 10, 10, juce::Colour (102, 0, 153)) << "disabled: dimmed too";
    // Enabled again, so that only the inactive state is at work when the second picture is
    // checked.
    s->setEnabled (true);
    s->setViewModelProperty ("active", false);
    applyStyle (*s, R"(<imageSlider name="i" activeImage="handle.png" inactiveImage="off.png" handleWidth="10" handleHeight="20"/>)");
    EXPECT_PIXEL (draw (*s), 10, 10, juce::Colours::blue) << "the inactive image undimmed";
}

TEST_F (DrawingTest, VoiceSliderThumbAreaFollowsTheThumb)
{
    auto s = make<VoiceSlider> (R"(<voiceSlider name="v" horizontalStepCount="1"/>)", { "mouseRightClick", "mouseDown", "mouseDrag" });
    applyStyle (*s, R"(<voiceSlider name="v" thumbRadius="10" trackWidth="4"><colours thumbColour="FFFF0000" filledBackgroundColour="FF00FF00"/></voiceSlider>)");
    s->setBounds (0, 0, 120, 100);
    s->setRange (0.0, 1.0, 0.0);
    s->setValue (0.5, juce::dontSendNotification);
    // A range without width offers nothing to divide by, so the thumb needs a fixed place: the
    // left edge.
    s->setHorizontalRange ({ 50.0f, 50.0f }); // empty: the thumb at the left edge
    auto picture = draw (*s);
    // The area is read after a drawing, and it is as wide as the thumb, twice the radius of 10.
    const auto area = s->getThumbMouseArea().getBounds();
    EXPECT_EQ (area.getWidth(), 20);
    EXPECT_EQ (area.getX(), 0);
    EXPECT_PIXEL (picture, area.getCentreX(), area.getCentreY(), juce::Colours::red);

    s->setHorizontalRange ({ 0.0f, 100.0f });
    // The press goes to the thumb area itself, in that area's own coordinates. A right click there
    // must send its own event and no "mouseDown".
    s->getThumbMouseArea().mouseDown (mouseAt (s->getThumbMouseArea(), { 5.0f, 5.0f }, { 5.0f, 5.0f }, right()));
    EXPECT_EQ (received.joinIntoString (" "), "mouseRightClick");
    received.clear();
    s->mouseDown (mouseAt (*s, { 10.0f, 50.0f }, { 10.0f, 50.0f }));
    // A thumb 20 wide has 100 pixels of travel in 120. Moving 80 of them gives 80, and with a
    // single step the nearer end of 0 and 100 is 100.
    s->mouseDrag (mouseAt (*s, { 90.0f, 50.0f }, { 10.0f, 50.0f }));
    EXPECT_FLOAT_EQ (s->horizontalValue, 100.0f) << "one step: the nearer end";
    EXPECT_EQ (received.joinIntoString (" "), "mouseDown mouseDrag");
    draw (*s);
    // At the right end the area starts at 120 - 20 = 100.
    EXPECT_EQ (s->getThumbMouseArea().getX(), 100);
}
} // namespace

namespace
{
TEST_F (DrawingTest, ContainerWheelReachesTheVoiceSliderUnderThePointer)
{
    auto container = make<VoiceSliderContainer> (R"(<voiceSliderContainer name="c"/>)");
    container->setBounds (0, 0, 120, 100);
    std::vector<std::shared_ptr<VoiceSlider>> voices;
    // Both sliders cover the whole container, the second on top of the first. Only their thumbs
    // lie apart, so the container has to choose by thumb area and not by slider bounds.
    for (const float h : { 20.0f, 80.0f })
    {
        auto v = std::make_shared<VoiceSlider> (args);
        v->setupFromNode (juce::ValueTree::fromXml (R"(<voiceSlider name="v"/>)"), actions, "/", {}, nullptr);
        applyStyle (*v, R"(<voiceSlider name="v" thumbRadius="10"/>)");
        container->addAndMakeVisible (*v);
        v->setBounds (0, 0, 120, 100);
        v->setRange (0.0, 1.0, 0.0);
        v->setValue (0.5, juce::dontSendNotification);
        v->horizontalValue = h;
        // Drawing puts the thumb area in its place before the wheel positions are taken from it.
        draw (*v);
        voices.push_back (v);
    }
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    const auto over = [&] (float x) {
        return mouseAt (*container, { x, 50.0f }, { x, 50.0f }, {});
    };
    container->mouseWheelMove (over (voices[1]->getThumbMouseArea().getBounds().getCentreX()), wheel);
    EXPECT_GT (voices[1]->getValue(), 0.5);
    EXPECT_DOUBLE_EQ (voices[0]->getValue(), 0.5);
    // This thumb belongs to the lower slider. The wheel must reach it although the upper slider
    // covers the same point.
    container->mouseWheelMove (over (voices[0]->getThumbMouseArea().getBounds().getCentreX()), wheel);
    EXPECT_GT (voices[0]->getValue(), 0.5);
    container->removeAllChildren();
}
} // namespace

namespace
{
TEST_F (DrawingTest, ArchFillGrowsFromTheTopTowardsTheValue)
{
    auto s = make<ArchSlider> (R"(<archSlider name="a"/>)");
    applyStyle (*s, R"(<archSlider name="a" trackThickness="8" thumbSize="10">
        <colours trackBackgroundColour="FF0000FF" trackFillColour="FF00FF00" normalThumbColour="FFFF0000" thumbBorderColour="FFFF0000"/></archSlider>)");
    s->setBounds (0, 0, 100, 60);
    s->setRange (0.0, 1.0, 0.0);
    // The arch: centre (45, 45), radius 40, over the top from nine to three o'clock.
    const juce::Colour track (0xff0000ff), fill (0xff00ff00), thumb (0xffff0000);
    // Pixels (17, 17) and (73, 17) lie on the arch at 45 degrees to either side of the top, about
    // 28 pixels from the centre both ways. At 0 the fill runs from the top down the left side, at
    // 1 down the right, and at 0.5 it has no length.
    const struct
    {
        double value;
        juce::Colour left, right;
    } cases[] = { { 0.0, fill, track }, { 1.0, track, fill }, { 0.5, track, track } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        s->setValue (c.value, juce::dontSendNotification);
        const auto picture = draw (*s);
        EXPECT_PIXEL (picture, 17, 17, c.left);
        EXPECT_PIXEL (picture, 73, 17, c.right);
    }
    s->setValue (0.5, juce::dontSendNotification);
    // The top of the arch is 45 - 40 = 5. Thumb and border share one colour in the style, so any
    // point of the thumb will do.
    EXPECT_PIXEL (draw (*s), 45, 5, thumb) << "the thumb rides at the top";
}

TEST_F (DrawingTest, TickScaleLightsOnlyBetweenTheMiddleAndTheValue)
{
    auto s = make<TickSlider> (R"(<tickSlider name="t"/>)");
    // Both gradient colours are the same red, so a lit tick is pure red wherever it lies and can
    // be counted exactly.
    applyStyle (*s, R"(<tickSlider name="t">
        <colours normalGradientTopBottomColour="FFFF0000" normalGradientCenterColour="FFFF0000" trackBackgroundColour="FF000080"/></tickSlider>)");
    s->setBounds (0, 0, 20, 100);
    s->setRange (0.0, 1.0, 0.0);
    s->setValue (0.5, juce::dontSendNotification);
    auto picture = draw (*s);
    EXPECT_EQ (countPixels (picture, juce::Colour (0xffff0000)), 0) << "at the middle no gradient shows";
    s->setValue (1.0, juce::dontSendNotification);
    picture = draw (*s);
    // The middle is at y 50. For the maximum the light reaches from there to the top, so y 40 is
    // lit and y 75 is not.
    EXPECT_PIXEL (picture, 10, 40, juce::Colour (0xffff0000)) << "lit above the middle";
    EXPECT_PIXEL (picture, 10, 75, juce::Colour (0xff000080)) << "dark below it";
    s->setEnabled (false);
    EXPECT_PIXEL (draw (*s), 10, 40, juce::Colour (0xffff0000)) << "drawn the same when disabled";
}

TEST_F (DrawingTest, DisabledLinearSliderHasNoValueFillAndIsDimmed)
{
    auto s = make<Slider> (R"(<slider name="s"/>)");
    applyStyle (*s, malvor::test::linearSliderStyle);
    s->setBounds (0, 0, 140, 40);
    s->setRange (0.0, 1.0, 0.0);
    s->setValue (0.5, juce::dontSendNotification);
    auto picture = draw (*s);
    // The thumb is at x 70, so x 20 lies in the value fill. The same pixel is read again after
    // disabling, when the track must show there instead.
    EXPECT_PIXEL (picture, 20, 20, juce::Colour (0xff00ff00));
    s->setEnabled (false);
    picture = draw (*s);
    EXPECT_PIXEL (picture, 20, 20, juce::Colour (0xff101010).overlaidWith (juce::Colour (0x800000ff)))
        << "no value fill: the track at half alpha over the background";
    EXPECT_PIXEL (picture, 70, 5, juce::Colour (0xff101010)) << "the background is not dimmed";
    s->setEnabled (true);
    // Assign mode, an expression number and a thumb text are set together, and drawing with them
    // must leave the thumb centred on 70.
    s->assignModeEnabled = true;
    s->expressionNumber = 2;
    s->setThumbText ("T");
    draw (*s);
    EXPECT_NEAR (s->getThumbBounds().getCentreX(), 70.0f, 1.5f);
}
} // namespace

namespace
{
TEST_F (DrawingTest, ImageSliderPressOnTheHandleDragsWhenTheStyleSaysSo)
{
    writePicture ("handle.png", juce::Colours::red, 10, 10);
    // Of the four combinations, only a press on the handle with the style's permission turns
    // snapping off.
    const struct
    {
        bool dragInHandle, onHandle, snaps;
    } cases[] = { { true, true, false }, { true, false, true }, { false, true, true }, { false, false, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dragInHandle ? "drag in handle, " : "") + (c.onHandle ? "on the handle" : "beside it"));
        auto s = make<ImageSlider> (R"(<imageSlider name="i"/>)", { "mouseDown" });
        applyStyle (*s, juce::String (R"(<imageSlider name="i" activeImage="handle.png" handleWidth="10" handleHeight="20" dragInHandleArea=")")
                            + (c.dragInHandle ? "true" : "false") + "\"/>");
        s->setBounds (0, 0, 20, 100);
        s->setRange (0.0, 1.0, 0.0);
        s->setValue (0.5, juce::dontSendNotification);
        draw (*s);
        const auto handle = s->getImageLookAndFeel()->handleBounds;
        // At 0.5 the handle covers y 40 to 60 of the 100 pixels, so 95 is beside it.
        const juce::Point<float> at { 10.0f, c.onHandle ? handle.getCentreY() : 95.0f };
        received.clear();
        // Here the slider's own mouseDown is called, because its choice about snapping is what the
        // test checks. The event is sent in either case.
        s->mouseDown (mouseAt (*s, at, at));
        EXPECT_EQ (s->getSliderSnapsToMousePosition(), c.snaps);
        EXPECT_EQ (received.joinIntoString (" "), "mouseDown");
        s->mouseUp (mouseAt (*s, at, at));
        if (! c.snaps)
        {
            EXPECT_DOUBLE_EQ (s->getValue(), 0.5) << "a press on the handle does not move the value";
        }
        window.removeAllChildren();
    }
}
} // namespace
