// A knob and a linear slider on the X server, captured as the screen shows them: the
// window's size and the pixels of track, value arc and thumb. With MALVOR_SCREENSHOT_DIR
// set, the capture is also saved there as widgets-knob-and-slider.png.
#include "SlidersFixture.h"
#include "gui/shell/XDisplay.h"

#include <cmath>
#include <unistd.h>

namespace
{
using namespace velmo::layout;
using malvor::test::SlidersFixture;

struct Host : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

using SliderCaptureTest = SlidersFixture;

TEST_F (SliderCaptureTest, AKnobAndALinearSlider)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";

    Host host;
    host.setName ("Slider capture");
    host.setOpaque (true);
    host.setBounds (60, 60, 200, 40);

    auto knob = std::make_shared<Knob> (args);
    knob->setupFromNode (juce::ValueTree::fromXml (R"(<knob name="k"/>)"), actions, "/", {}, nullptr);
    applyStyle (*knob, malvor::test::parameterKnobStyle);
    knob->setBounds (0, 0, 40, 40);
    knob->setRange (0.0, 1.0, 0.0);
    knob->setValue (0.5, juce::dontSendNotification);
    host.addAndMakeVisible (*knob);

    auto slider = std::make_shared<Slider> (args);
    slider->setupFromNode (juce::ValueTree::fromXml (R"(<slider name="s"/>)"), actions, "/", {}, nullptr);
    applyStyle (*slider, malvor::test::linearSliderStyle);
    slider->setBounds (60, 0, 140, 40);
    slider->setRange (0.0, 1.0, 0.0);
    slider->setValue (0.5, juce::dontSendNotification);
    host.addAndMakeVisible (*slider);

    host.addToDesktop (0);
    host.setVisible (true);
    std::optional<malvor::test::XDisplay::WindowId> id;
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return (id = x.findWindow ("Slider capture", (int) getpid())).has_value(); }, 5000));

    const juce::Colour track (0xff0000ff), value (0xff00ff00), thumb (0xffff0000);
    juce::Image picture;
    ASSERT_TRUE (malvor::test::runMessageLoopUntil (
        [&] {
            picture = x.grab (*id);
            return picture.isValid() && picture.getWidth() == 200 && ! slider->getThumbBounds().isEmpty()
                   && distance (picture.getPixelAt (60 + juce::roundToInt (slider->getThumbBounds().getCentreX()), 20), thumb) < 12;
        },
        5000));

    EXPECT_EQ (picture.getWidth(), 200);
    EXPECT_EQ (picture.getHeight(), 40);

    // Knob: the value arc over the first half of the travel, the track over the second,
    // the thumb line pointing straight up.
    const float start = juce::MathConstants<float>::pi * 1.2f, end = juce::MathConstants<float>::pi * 2.8f;
    const auto on = [] (float angle, float radius) {
        return juce::Point<int> (juce::roundToInt (20.0f + radius * std::sin (angle)), juce::roundToInt (20.0f - radius * std::cos (angle)));
    };
    const auto arc = on (start + 0.25f * (end - start), 17.4f), rest = on (start + 0.75f * (end - start), 17.4f), line = on (0.0f, 10.0f);
    EXPECT_PIXEL (picture, arc.x, arc.y, value);
    EXPECT_PIXEL (picture, rest.x, rest.y, track);
    EXPECT_PIXEL (picture, line.x, line.y, thumb);

    // Slider: the value fill left of the thumb, the track right of it, the thumb between.
    const auto t = slider->getThumbBounds();
    EXPECT_NEAR (t.getCentreX(), 70.0f, 1.5f);
    EXPECT_PIXEL (picture, 60 + juce::roundToInt (t.getX()) - 10, 20, value);
    EXPECT_PIXEL (picture, 60 + juce::roundToInt (t.getRight()) + 10, 20, track);
    EXPECT_PIXEL (picture, 60 + juce::roundToInt (t.getCentreX()), 20, thumb);
    EXPECT_PIXEL (picture, 60 + juce::roundToInt (t.getCentreX()), 5, juce::Colour (0xff101010)) << "the slider's background";

    if (const auto dir = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {}); dir.isNotEmpty())
    {
        const auto file = juce::File (dir).getChildFile ("widgets-knob-and-slider.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }
    host.removeFromDesktop();
}
} // namespace
