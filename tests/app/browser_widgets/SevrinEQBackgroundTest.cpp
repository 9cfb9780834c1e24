// The sevrin EQ background: the bands collected from the "parameter" children up to the
// first other child, the line joining their thumbs, the numbered circles and an assigned
// band's pedal mark in the palette's green.
#include "app/browser_widgets/BrowserWidgetsFixture.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/SevrinEQBackground.h"
#include "velmo_layout/Sliders.h"

namespace
{
using namespace velmo::malvor::common::layout;

// Lays out three band views and a gain view side by side, gives each slider a thumb rectangle by
// hand and hands the tests the background widget. The tests then ask that widget for its points
// and paint it into an image, so the whole chain runs without a window and without the sliders
// having drawn themselves.
struct SevrinBackground : malvor::test::BrowserWidgetsFixture
{
    std::shared_ptr<SevrinEQBackground> eq;

    void SetUp() override
    {
        juce::String bands;
        for (int i = 0; i < 3; ++i)
        {
            // The third band's slider sits one view deeper.
            const juce::String slider = "<slider name=\"slider" + juce::String (i) + "\" styleName=\"band\" bounds=\"rx:0px, ry:0px, w:100px, h:200px\"/>";
            // View i starts at x = 100 * i, so a thumb at x 38 in its slider lies at 38, 138 or
            // 238 in the background. The third band's extra view sits at 0, 0 and adds nothing to
            // that sum; it only makes the slider a grandchild of the band view.
            bands << "<view name=\"parameter" << i << "\" styleName=\"plain\" bounds=\"rx:" << 100 * i << "px, ry:0px, w:100px, h:200px\"><subviews>"
                  << (i == 2 ? "<view name=\"inner\" styleName=\"plain\" bounds=\"rx:0px, ry:0px, w:100px, h:200px\"><subviews>" + slider + "</subviews></view>"
                             : slider)
                  << "</subviews></view>";
        }
        load (R"(<sevrinEQBackground name="eq" lineThickness="2" thumbLineThickness="2">
                   <colours lineColour="FFFF0000" thumbColour="FFFFFFFF" thumbFillColour="FF0000FF"/></sevrinEQBackground>
                 <slider name="band"/>)",
              R"(<sevrinEQBackground name="eq" styleName="eq" bounds="rx:0px, ry:0px, w:400px, h:200px"><subviews>)" + bands
                  + R"(<view name="gain" styleName="plain" bounds="rx:300px, ry:0px, w:100px, h:200px"><subviews>
                       <slider name="gainSlider" styleName="band" bounds="rx:0px, ry:0px, w:100px, h:200px"/></subviews></view>
                     </subviews></sevrinEQBackground>)");
        eq = widget<SevrinEQBackground> ("eq");
        ASSERT_NE (eq, nullptr);
        // Where each slider last drew its thumb: at heights 40, 140 and 40.
        for (int i = 0; i < 3; ++i)
            slider (i)->thumbBounds = { 38.0f, i == 1 ? 128.0f : 28.0f, 24.0f, 24.0f };
        // The gain slider gets a thumb as well, centred at (50, 100) in its view and so at (350,
        // 100) in the background. Without it, a background that wrongly took this child for a band
        // might have nothing to draw there and the test would not notice.
        widget<velmo::layout::Slider> ("gainSlider")->thumbBounds = { 38.0f, 88.0f, 24.0f, 24.0f };
    }

    std::shared_ptr<velmo::layout::Slider> slider (int i) { return widget<velmo::layout::Slider> (("slider" + juce::String (i)).toRawUTF8()); }

    /** The picture of the background alone, without its children. */
    juce::Image paintBackground()
    {
        // The image has the size of the widget's bounds and starts cleared, so a pixel that
        // paint() leaves alone has alpha 0.
        juce::Image picture (juce::Image::ARGB, 400, 200, true);
        juce::Graphics g (picture);
        eq->paint (g);
        return picture;
    }
};

TEST_F (SevrinBackground, ThreeBandsGiveThreeNumberedCirclesJoinedByTwoSegments)
{
    const auto points = eq->collectPoints();
    ASSERT_EQ (points.size(), (size_t) 3) << "the child without \"parameter\" ends the bands";
    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_EQ (points[i].label, juce::String ((int) i + 1));
        // For i = 1 this is x 100 + 38 = 138, y 128: the slider's own thumb rectangle moved by the
        // position of its band view, with the size unchanged.
        EXPECT_EQ (points[i].area, juce::Rectangle<float> (100.0f * (float) i + 38.0f, i == 1 ? 128.0f : 28.0f, 24.0f, 24.0f))
            << "in the background's coordinates";
    }

    const auto picture = paintBackground();
    // The limits leave room for blending at the edges of a line two pixels wide; an exact
    // comparison with the line colour could fail on a slanted line.
    const auto isRed = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 60 && c.getBlue() < 60; };
    EXPECT_TRUE (isRed (picture.getPixelAt (100, 90))) << "the first segment, from (50, 40) to (150, 140)";
    EXPECT_TRUE (isRed (picture.getPixelAt (200, 90))) << "the second, up to (250, 40)";
    // A line from the third thumb at (250, 40) to the gain thumb at (350, 100) would have its
    // middle here.
    EXPECT_FALSE (isRed (picture.getPixelAt (300, 70))) << "nothing towards the gain slider";
    // The blue fill and the white number both have a blue part of 255, so this holds wherever the
    // digit's strokes fall, while the red line would give 0 if it lay on top.
    EXPECT_EQ (picture.getPixelAt (50, 40).getBlue(), 255) << "the circle's fill";
    EXPECT_EQ (picture.getPixelAt (350, 100).getAlpha(), 0);

    // A first child without "parameter" leaves nothing to draw.
    eq->getChildComponent (0)->setName ("first");
    EXPECT_TRUE (eq->collectPoints().empty());
}

TEST_F (SevrinBackground, ABandAssignedToPedalTwoShowsXTwoInTheGreenTheOthersTheirNumberInTheThumbColour)
{
    slider (1)->assignModeEnabled = true;
    slider (1)->expressionNumber = 2;
    const auto points = eq->collectPoints();
    ASSERT_EQ (points.size(), (size_t) 3);
    EXPECT_TRUE (points[1].assigned);
    EXPECT_EQ (points[1].expression, 2);

    const auto picture = paintBackground();
    // Counts exact matches, so blended edge pixels are left out. That is why the checks below ask
    // for more than 20 pixels, or for none, instead of a fixed number.
    const auto count = [&picture] (juce::Rectangle<int> area, juce::Colour colour) {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += picture.getPixelAt (x, y) == colour ? 1 : 0;
        return n;
    };
    const juce::Rectangle<int> first (38, 28, 24, 24), second (138, 128, 24, 24);
    EXPECT_GT (count (second, paletteColour (16)), 20) << "outline and \"X2\" in palette 16";
    EXPECT_EQ (count (second, juce::Colours::white), 0);
    EXPECT_GT (count (first, juce::Colours::white), 20) << "outline and \"1\" in the thumb colour";
    EXPECT_EQ (count (first, paletteColour (16)), 0);
    // Taking 6 pixels off each side leaves the inner 12 by 12 square, which the circle's outline
    // does not reach. What is counted is the text, and "X2" has to cover more of it than "1".
    EXPECT_GT (count (second.reduced (6), paletteColour (16)), count (first.reduced (6), juce::Colours::white))
        << "two characters inside against one";
}
} // namespace
