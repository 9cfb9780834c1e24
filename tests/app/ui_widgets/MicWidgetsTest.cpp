// The microphone pad with the shipped styles: a mirrored slider's position both ways, the
// relative drag that loses what the edge takes, the presses that hold nothing, the events
// of a press cycle, the hover animation on the test's clock; and the speaker behind it, its
// circles on the right corner, its grid and border.
#include "PanelGraphicsFixture.h"

#include "app/ui/layout/MicBackground.h"
#include "app/ui/layout/MicSlider.h"
#include "velmo_layout/AnimationLayer.h"

namespace
{
using velmo::malvor::common::layout::MicBackground;
using velmo::malvor::common::layout::MicSlider;

struct MicWidgets : malvor::test::PanelGraphicsFixture
{
    MicWidgets()
    {
        const auto events = actionsFor ({ "mouseDown", "mouseDrag", "valueChange", "mouseUp" });
        load (R"(<micBackground name="speaker" styleName="micBackground" bounds="rx:0px, ry:0px, w:172px, h:172px" numCells="9"/>
                 <micBackground name="mirroredSpeaker" styleName="micBackground" bounds="rx:200px, ry:0px, w:172px, h:172px" numCells="0" mirrored="true"/>
                 <micBackground name="oneCell" styleName="micBackground" bounds="rx:400px, ry:0px, w:172px, h:172px" numCells="1"/>
                 <micSlider name="leftMic" styleName="micSliderLeft" bounds="rx:0px, ry:0px, w:185px, h:185px" dragAreaScaler="5" tag="0">)"
              + events + R"(</micSlider>
                 <micSlider name="rightMic" styleName="micSliderRight" bounds="rx:200px, ry:0px, w:185px, h:185px" dragAreaScaler="5" tag="1" mirrored="true">)"
              + events + "</micSlider>");
        left = get<MicSlider> ("leftMic");
        right = get<MicSlider> ("rightMic");
    }

    void advance (double ms)
    {
        for (double t = 0.0; t < ms; t += 5.0)
            clock.step (5.0);
    }

    std::shared_ptr<MicSlider> left, right;
};

// handle3Size 23 on 185: the centre moves from 11.5 over 162 pixels each way.
constexpr float origin = 11.5f, travel = 162.0f;

TEST_F (MicWidgets, AMirroredSliderStoresXAsDrawnAndReportsItTheOtherWay)
{
    ASSERT_NE (left, nullptr) << loadLog;
    ASSERT_NE (right, nullptr) << loadLog;
    EXPECT_FALSE (left->isMirrored());
    EXPECT_TRUE (right->isMirrored());
    EXPECT_EQ (left->getDragAreaScaler(), 5.0f);
    EXPECT_EQ (right->getTag(), 1);

    left->setPosition (0.2f, 0.3f);
    right->setPosition (0.8f, 0.3f);
    EXPECT_EQ (right->getPosition(), juce::Point<float> (0.8f, 0.3f));
    EXPECT_NEAR (right->getThumbCentre().x, origin + 0.2f * travel, 1.0e-4f) << "drawn at the stored 0.2";
    EXPECT_NEAR (left->getThumbCentre().x, right->getThumbCentre().x, 1.0e-4f);
    EXPECT_EQ (left->getThumbCentre().y, right->getThumbCentre().y);
    EXPECT_EQ (left->getAnchor(), juce::Point<float> (185.0f - origin, origin));
    EXPECT_EQ (right->getAnchor(), juce::Point<float> (origin, origin)) << "the cable runs to the top-left corner";
    right->setPosition (1.7f, -3.0f);
    EXPECT_EQ (right->getPosition(), juce::Point<float> (1.0f, 0.0f)) << "kept within 0..1";
}

TEST_F (MicWidgets, ADragMovesTheHandleByThePointersWholePixelsAndWhatTheEdgeTakesStaysLost)
{
    ASSERT_NE (left, nullptr) << loadLog;
    left->setPosition (0.5f, 0.5f);
    const auto centre = left->getThumbCentre();
    const auto press = centre + juce::Point<float> (5.0f, 5.0f);
    const auto at = [&] (float dx, float dy) { return mouse (*left, press + juce::Point<float> (dx, dy), press); };

    left->mouseDown (mouse (*left, press));
    EXPECT_TRUE (left->isHeld());
    left->mouseDrag (at (20.4f, -10.3f)); // rounds to (20, -10)
    EXPECT_NEAR (left->getPosition().x, (centre.x + 20.0f - origin) / travel, 1.0e-5f);
    EXPECT_NEAR (left->getPosition().y, (centre.y - 10.0f - origin) / travel, 1.0e-5f);
    left->mouseDrag (at (19.8f, -9.7f)); // the same whole pixels: nothing moves
    left->setPosition (0.1f, 0.1f);
    EXPECT_NEAR (left->getPosition().x, (centre.x + 20.0f - origin) / travel, 1.0e-5f) << "ignored while held";
    left->mouseDrag (at (200.0f, -10.0f));
    EXPECT_EQ (left->getPosition().x, 1.0f) << "pinned to the edge";
    left->mouseDrag (at (170.0f, -10.0f));
    EXPECT_NEAR (left->getPosition().x, (185.0f - origin - 30.0f - origin) / travel, 1.0e-5f) << "back by the pointer's 30 pixels only";
    left->mouseUp (at (170.0f, -10.0f));
    EXPECT_FALSE (left->isHeld());
    EXPECT_EQ (takeFired(), juce::StringArray ({ "mouseDown", "valueChange", "mouseDrag", "mouseDrag", "valueChange", "mouseDrag", "valueChange",
                                                 "mouseDrag", "mouseUp" }));
    left->setPosition (0.1f, 0.1f);
    EXPECT_EQ (left->getPosition(), juce::Point<float> (0.1f, 0.1f));

    // A press outside the hit square (five handles wide) fires its events but moves nothing;
    // a right-button press fires nothing.
    const auto far = left->getThumbCentre() + juce::Point<float> (60.0f, 60.0f);
    drag (*left, far, far + juce::Point<float> (-40.0f, -40.0f));
    EXPECT_EQ (left->getPosition(), juce::Point<float> (0.1f, 0.1f));
    EXPECT_EQ (takeFired(), juce::StringArray ({ "mouseDown", "mouseUp" }));
    left->mouseDown (mouse (*left, left->getThumbCentre(), left->getThumbCentre(), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_FALSE (left->isHeld());
    EXPECT_EQ (takeFired(), juce::StringArray());
}

TEST_F (MicWidgets, HoveringTheHandleGrowsItsCentreCircleOverFourHundredMillisecondsEasedInAndOut)
{
    ASSERT_NE (left, nullptr) << loadLog;
    const juce::Identifier key ("leftMicMicSliderHandleAnimation");
    EXPECT_EQ (left->getAnimationKey(), key);
    EXPECT_EQ (left->getCircleSize(), 5.0f) << "minCircleSize once styled";

    left->mouseMove (mouse (*left, left->getThumbCentre()));
    EXPECT_TRUE (left->isMouseOverHandle());
    EXPECT_TRUE (left->getAnimationLayer().hasAnimation (key));
    advance (100.0);
    // Ease in-out sine at a quarter: (1 - cos (pi / 4)) / 2 of the way from 5 to 15, not a
    // quarter as a straight line would be.
    EXPECT_NEAR (left->getCircleSize(), 5.0f + 10.0f * (1.0f - std::cos (juce::MathConstants<float>::pi / 4.0f)) / 2.0f, 0.3f);
    advance (100.0);
    EXPECT_NEAR (left->getCircleSize(), 10.0f, 0.3f);
    advance (210.0);
    EXPECT_EQ (left->getCircleSize(), 15.0f);

    left->mouseExit (mouse (*left, { -5.0f, -5.0f }));
    EXPECT_FALSE (left->isMouseOverHandle());
    advance (200.0);
    EXPECT_NEAR (left->getCircleSize(), 10.0f, 0.3f);
    advance (210.0);
    EXPECT_EQ (left->getCircleSize(), 5.0f);
}

TEST_F (MicWidgets, TheSpeakersCirclesFillFromItsCornerUnderItsGridAndBorder)
{
    auto speaker = get<MicBackground> ("speaker"), mirrored = get<MicBackground> ("mirroredSpeaker"), oneCell = get<MicBackground> ("oneCell");
    ASSERT_NE (speaker, nullptr) << loadLog;
    ASSERT_NE (mirrored, nullptr) << loadLog;
    ASSERT_NE (oneCell, nullptr) << loadLog;
    EXPECT_EQ (speaker->getNumCells(), 9u);
    EXPECT_TRUE (mirrored->isMirrored());

    // Points clear of the 9-cell grid's lines, by distance from the top-right corner: inside
    // circle 3 (28), circle 2 (95), circle 1 (162), and beyond them all.
    struct Spot
    {
        int x, y;
        const char* colour;
    };
    const Spot spots[] = { { 162, 10, "N40" }, { 130, 30, "N10" }, { 70, 50, "N25" }, { 10, 160, "N30" } };
    const auto plain = draw (*speaker), flipped = draw (*mirrored);
    for (const auto& s : spots)
    {
        SCOPED_TRACE (s.colour);
        EXPECT_EQ (plain.getPixelAt (s.x, s.y), paletteColour (s.colour)) << plain.getPixelAt (s.x, s.y).toDisplayString (true);
        EXPECT_EQ (flipped.getPixelAt (171 - s.x, s.y), paletteColour (s.colour)) << "the mirrored one from its top-left corner";
    }

    // 9 cells draw lines every 172 / 9 pixels; 0 or 1 cells none, but the border always.
    const auto single = draw (*oneCell);
    EXPECT_NE (plain.getPixelAt (19, 165), paletteColour ("N30")) << "the first line, at 19.1";
    EXPECT_EQ (flipped.getPixelAt (171 - 19, 165), paletteColour ("N30"));
    EXPECT_EQ (single.getPixelAt (19, 165), paletteColour ("N30"));
    for (const auto* picture : { &plain, &flipped, &single })
        EXPECT_NE (picture->getPixelAt (0, 100), paletteColour ("N30")) << "the border";
}
} // namespace
