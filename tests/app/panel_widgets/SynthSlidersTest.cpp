// The arpeggiator's octave slider and the organ's drawbars with the shipped styles: the
// octave's highlighted stretch and dots for each offset, its thumb, the wheel that changes
// nothing and its events; the drawbar's thumb and region by value, a drawbar shorter than its
// thumb, ten drawbars of the three looks; and the look-and-feel each owns.
#include "PanelWidgetsFixture.h"

#include "app/ui/layout/DrawbarSlider.h"
#include "app/ui/layout/OctaveSlider.h"

namespace
{
using namespace velmo::malvor::common::layout;
using malvor::test::PanelWidgetsFixture;

constexpr juce::uint32 track = 0xff525252, active = 0xffe44a5d, thumbFill = 0xff1e1e1e, thumbNormal = 0xff525252;
constexpr juce::uint32 n0 = 0xff000000, n30 = 0xff1e1e1e, n100 = 0xffffffff, hred = 0xff2a1414, agreen = 0xff17291a,
                       monosynth = 0xffe44a5d, success = 0xff45f862;

struct SynthSliders : PanelWidgetsFixture
{
    std::shared_ptr<OctaveSlider> octave()
    {
        auto made = make<OctaveSlider> (R"(<octaveSlider name="octaveVisualization"/>)", { 0, 0, 120, 20 }, "octaveSlider", "octaveSlider",
                                        { "valueChange", "mouseDoubleClick" });
        made->setRange (0.0, 4.0, 1.0);
        return made;
    }

    std::shared_ptr<DrawbarSlider> drawbar (const char* styleName, juce::Rectangle<int> bounds = { 0, 0, 65, 158 })
    {
        auto made = make<DrawbarSlider> (R"(<drawbarSlider name="drawbar"/>)", bounds, "drawbarSlider", styleName, { "valueChange" });
        made->setRange (0.0, 8.0, 1.0);
        return made;
    }
};

TEST_F (SynthSliders, TheOctaveHighlightsFromTheCentreToTheThumb)
{
    auto slider = octave();
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    // The track runs from x 10 to 110 (the thumb radius of 10 at both ends), a position every
    // 25 pixels, the centre (value 2) at x 60.
    const struct
    {
        double value;
        int offset;
        std::vector<int> activeXs, trackXs;
        int thumbX;
    } cases[] {
        { 4.0, 2, { 70, 95, 85 }, { 45, 56, 20 }, 110 },  // two spacings right, the dot between lit
        { 3.0, 1, { 70 }, { 45, 95 }, 85 },
        { 0.0, -2, { 20, 35, 50 }, { 70, 95 }, 10 },
        { 2.0, 0, {}, { 20, 45, 70, 95 }, 60 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        slider->setValue (c.value, juce::dontSendNotification);
        const auto image = draw (*slider);
        keep (image, "octaveSlider" + juce::String (c.offset));
        auto* lookAndFeel = dynamic_cast<OctaveSlider::OctaveSliderLookAndFeel*> (slider->getOwnedLookAndFeel());
        ASSERT_NE (lookAndFeel, nullptr);
        const auto& last = lookAndFeel->getLastDrawing();
        EXPECT_EQ (last.area, juce::Rectangle<float> (10.0f, 0.0f, 100.0f, 20.0f));
        EXPECT_EQ (last.stepSpacing, 25.0f);
        EXPECT_EQ (last.octaveOffset, c.offset);
        EXPECT_EQ (last.active, c.offset != 0);
        for (const auto x : c.activeXs)
            EXPECT_PANEL_PIXEL (image, x, 9, active);
        for (const auto x : c.trackXs)
            EXPECT_PANEL_PIXEL (image, x, 9, track);
        // The 16-pixel thumb: its fill, and its ring lit while an offset is set.
        EXPECT_PANEL_PIXEL (image, c.thumbX, 10, thumbFill);
        EXPECT_PANEL_PIXEL (image, c.thumbX - 7, 10, c.offset != 0 ? active : thumbNormal);
        EXPECT_EQ (image.getPixelAt (c.thumbX, 0).getAlpha(), 0);
    }

    // A style of one position has no spacing to divide: its dot and thumb sit at the start.
    slider->getComponentStyle()->setProperty ("numSteps", 1);
    slider->setValue (0.0, juce::dontSendNotification);
    const auto single = draw (*slider);
    EXPECT_EQ (dynamic_cast<OctaveSlider::OctaveSliderLookAndFeel*> (slider->getOwnedLookAndFeel())->getLastDrawing().stepSpacing, 0.0f);
    EXPECT_PANEL_PIXEL (single, 10, 10, thumbFill);
}

TEST_F (SynthSliders, TheWheelLeavesTheOctaveAndItsEventsReachTheActions)
{
    auto slider = octave();
    slider->setValue (2.0, juce::dontSendNotification);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    for (int i = 0; i < 3; ++i)
        slider->mouseWheelMove (mouse (*slider, { 60.0f, 10.0f }), wheel);
    EXPECT_EQ (slider->getValue(), 2.0);
    EXPECT_TRUE (received.isEmpty());

    slider->setValue (3.0, juce::sendNotificationSync);
    slider->mouseDoubleClick (mouse (*slider, { 60.0f, 10.0f }));
    EXPECT_EQ (received.joinIntoString (" "), "valueChange:3.00 mouseDoubleClick");
}

TEST_F (SynthSliders, EachSliderOwnsItsLookAndFeelFromEachStyleApplication)
{
    auto slider = drawbar ("drawbarVerticalSlider");
    auto* first = slider->getOwnedLookAndFeel();
    ASSERT_NE (dynamic_cast<DrawbarSlider::DrawbarSliderLookAndFeel*> (first), nullptr);
    EXPECT_EQ (&slider->getLookAndFeel(), first);
    auto other = drawbar ("drawbarVerticalSlider");
    EXPECT_NE (other->getOwnedLookAndFeel(), first) << "one each";

    slider->setStyle (*shippedStyle ("drawbarSlider", "drawbarVerticalSliderGreen"));
    EXPECT_NE (slider->getOwnedLookAndFeel(), nullptr);
    EXPECT_EQ (&slider->getLookAndFeel(), slider->getOwnedLookAndFeel());

    // A pulled drawbar tells its action.
    slider->setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (received.joinIntoString (" "), "valueChange:3.00");

    // A drawbar's look draws no other slider, not even an octave slider.
    auto octaveSlider = octave();
    juce::Image image (juce::Image::ARGB, 120, 20, true);
    juce::Graphics g (image);
    slider->getOwnedLookAndFeel()->drawLinearSlider (g, 0, 0, 120, 20, 10.0f, 0.0f, 120.0f, juce::Slider::LinearHorizontal, *octaveSlider);
    for (int x = 0; x < 120; x += 7)
        EXPECT_EQ (image.getPixelAt (x, 10).getAlpha(), 0) << x;
}

TEST_F (SynthSliders, TheDrawbarsThumbTravelsBelowItsTopInset)
{
    auto slider = drawbar ("drawbarVerticalSlider");
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
    // At the top (the minimum) the 28-pixel thumb's top is 30 down, the red region above it
    // reaches its centre; at the bottom the thumb sits on the slot's end.
    const struct
    {
        double value;
        int thumbTop;
    } cases[] { { 0.0, 30 }, { 4.0, 80 }, { 8.0, 130 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        slider->setValue (c.value, juce::dontSendNotification);
        const auto image = draw (*slider);
        EXPECT_PANEL_PIXEL (image, 32, 10, hred);
        EXPECT_PANEL_PIXEL (image, 32, c.thumbTop - 2, hred);
        EXPECT_PANEL_PIXEL (image, 32, c.thumbTop + 1, monosynth);
        EXPECT_PANEL_PIXEL (image, 32, c.thumbTop + 26, monosynth);
        if (c.thumbTop + 28 < 150)
            EXPECT_PANEL_PIXEL (image, 32, c.thumbTop + 32, n0);
    }

    // Shorter than its thumb: no inset, the thumb's centre half a thumb down, whatever the value.
    const auto* style = slider->getComponentStyle();
    for (const auto position : { 0.0f, 10.0f, 20.0f })
        EXPECT_EQ (DrawbarSlider::thumbCentre (style, 0.0f, 20.0f, position), 14.0f) << position;
    EXPECT_EQ (DrawbarSlider::thumbCentre (style, 0.0f, 0.5f, 0.0f), 14.0f) << "a slot under a pixel has no proportion";
}

TEST_F (SynthSliders, TenDrawbarsOfTheThreeLooksDrawTheirValues)
{
    const struct
    {
        const char* style;
        juce::uint32 region, thumb;
    } looks[] { { "drawbarVerticalSlider", hred, monosynth }, { "drawbarVerticalSliderGreen", agreen, success },
                { "drawbarVerticalSliderWhite", n30, n100 } };
    const int lookOf[10] { 0, 0, 2, 1, 2, 1, 2, 1, 2, 2 };
    const double values[10] { 8, 8, 8, 0, 0, 0, 4, 2, 6, 3 };
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (i);
        const auto& look = looks[lookOf[i]];
        auto slider = drawbar (look.style, { 65 * i, 0, 65, 158 });
        slider->setValue (values[i], juce::dontSendNotification);
        const auto image = draw (*slider);
        keep (image, "drawbar" + juce::String (i));
        // 100 pixels of travel: a step of 12.5 pixels.
        const auto top = juce::roundToInt (30.0 + values[i] * 12.5);
        EXPECT_PANEL_PIXEL (image, 32, 5, look.region);
        EXPECT_PANEL_PIXEL (image, 32, top + 14, look.thumb);
        EXPECT_PANEL_PIXEL (image, 3, top + 14, look.thumb) << "the thumb is the slot's width";
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the slot's rounded corner";
        if (top + 28 < 150)
            EXPECT_PANEL_PIXEL (image, 32, 152, n0);
    }
}
} // namespace
