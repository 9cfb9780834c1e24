// A styled 200 x 100 view on the X server, captured as the screen shows it: its size, the
// rounded corner, the border, the centre of the gradient and its end.
#include "gui/shell/XDisplay.h"
#include "support/TestSupport.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/Tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// The skin and the layout in the test both use an element called "view"; these two objects
// register the component type and its style under that name.
inline velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
inline velmo::layout::StyleFactory::Initializer viewStyleType { "view" };

/** The window: opaque black behind the view. */
struct Host : juce::Component
{
    // The test marks the host opaque, which promises JUCE that every pixel gets painted, and
    // filling the whole area keeps that promise. The black also shows through at the view's
    // rounded corner.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

// Sums the red, green and blue differences and ignores alpha, so the range is 0 to 765. White
// against (253, 253, 253) gives 6, which passes a limit of 8.
int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}

TEST (StyledViewCapture, RoundedBorderedGradientViewShowsItsPixels)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";

    Host host;
    host.setName ("Layout capture");
    host.setOpaque (true);
    host.setBounds (40, 40, 200, 100);

    velmo::layout::Factory factory (host);
    // The green background should not appear: the centre check wants green below 8, so a flat fill
    // in place of the gradient fails.
    factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
        <skins name="Skins"><skin name="Default" defaultSkin="true">
          <colourPalette><colours/><defaultColours/></colourPalette>
          <styles>
            <view name="card" borderCorner="12" borderThickness="2" gradient="horizontal">
              <colours normalBackgroundColour="FF00FF00" normalBorderColour="FFFFFFFF"
                       normalGradientStartColour="FFFF0000" normalGradientEndColour="FF0000FF"/>
            </view>
          </styles>
        </skin></skins>)"));

    // The 100% sizes resolve against the host, so its 200 x 100 bounds have to be set before
    // updateLayout().
    velmo::layout::Tree tree ("capture.xml", factory, "/", nullptr, juce::ValueTree::fromXml (R"(
        <layout><view name="card" styleName="card" bounds="rx:0px, ry:0px, w:100%, h:100%"/></layout>)"));
    tree.load();
    ASSERT_TRUE (tree.isLoaded());
    host.addAndMakeVisible (*tree.getRootComponent());
    tree.applySkin();
    tree.updateLayout();
    ASSERT_EQ (tree.getRootComponent()->getBounds(), juce::Rectangle<int> (0, 0, 200, 100));

    host.addToDesktop (0);
    host.setVisible (true);

    std::optional<malvor::test::XDisplay::WindowId> id;
    // The window is looked up by its title, which is the host's name, and by this process's id.
    // Once this passes, id holds a value and can be dereferenced.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return (id = x.findWindow ("Layout capture", (int) getpid())).has_value(); },
                                                    5000));

    // The capture is ready once the border has reached the screen.
    juce::Image picture;
    const auto white = juce::Colours::white;
    ASSERT_TRUE (malvor::test::runMessageLoopUntil (
        [&] {
            picture = x.grab (*id);
            return picture.isValid() && picture.getWidth() == 200 && distance (picture.getPixelAt (100, 0), white) < 8;
        },
        5000));

    EXPECT_EQ (picture.getWidth(), 200);
    EXPECT_EQ (picture.getHeight(), 100);
    // With a corner radius of 12 the arc's centre is (12, 12), about 17 px from (0, 0), so that
    // pixel lies outside the view.
    EXPECT_LT (distance (picture.getPixelAt (0, 0), juce::Colours::black), 8) << "outside the rounded corner";
    EXPECT_LT (distance (picture.getPixelAt (100, 99), white), 8) << "border";
    EXPECT_LT (distance (picture.getPixelAt (0, 50), white), 8) << "border";
    const auto centre = picture.getPixelAt (100, 50);
    // Halfway from red to blue each of the two channels is near 127.5.
    EXPECT_NEAR (centre.getRed(), 128, 8);
    EXPECT_NEAR (centre.getBlue(), 128, 8);
    EXPECT_LT (centre.getGreen(), 8);
    // x = 196 is just inside the 2 px border at 198 and 199. The gradient is 98% done there, about
    // (5, 0, 250), some 10 from pure blue.
    EXPECT_LT (distance (picture.getPixelAt (196, 50), juce::Colour (0xff0000ff)), 24) << "gradient end";

    host.removeFromDesktop();
}
} // namespace
