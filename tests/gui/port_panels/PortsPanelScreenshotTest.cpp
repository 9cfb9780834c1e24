// The two rear panels in a window of their own on the X display, at the panel's size: the jacks
// with a cable plugged in one and the jacks of a hovered pair highlighted.
#include "app/port_panels/PortPanelsFixture.h"
#include "gui/shell/WindowPictures.h"

#include <optional>

using namespace malvor::test;

namespace
{
// Passed to grabWindow along with the X display and the window id, so both tests grab their
// picture under this one title.
constexpr const char* windowTitle = "Ports panel test window";

// Each channel may differ by at most 11, so a reference green of 0xb3 (179) accepts 168 to 190.
// Alpha is not compared.
bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) < 12 && std::abs (a.getGreen() - b.getGreen()) < 12 && std::abs (a.getBlue() - b.getBlue()) < 12;
}

// The right and bottom edges are exclusive. An empty region, which boundsOf gives for an absent
// part, counts 0.
int countNear (const juce::Image& picture, juce::Rectangle<int> region, juce::Colour colour)
{
    int count = 0;
    for (int py = region.getY(); py < region.getBottom(); ++py)
        for (int px = region.getX(); px < region.getRight(); ++px)
            if (near (picture.getPixelAt (px, py), colour))
                ++count;
    return count;
}

struct PortsPanelScreenshot : PortPanelsFixture
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        // Set ahead of the fixture's SetUp. Both tests expect the root view or the grabbed picture
        // to have exactly this size, so their coordinates depend on it.
        contentSize = { 785, 247 };
        PortPanelsFixture::SetUp();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after SetUp has skipped, and a test can stop at an ASSERT
        // before it grabs, so the window may not be on the desktop here.
        if (content.isOnDesktop())
            content.removeFromDesktop();
        PortPanelsFixture::TearDown();
    }

    juce::Image grab() { return grabWindow (content, windowTitle, x, id); }

    // A component's bounds are relative to its parent, so they are converted to content's
    // coordinates, the ones used to read pixels from the picture. The id parameter hides the
    // member that holds the window id.
    juce::Rectangle<int> boundsOf (velmo::mvc::ViewController& controller, const juce::String& id)
    {
        auto* component = part<juce::Component> (controller, id);
        return component != nullptr ? content.getLocalArea (component->getParentComponent(), component->getBounds()) : juce::Rectangle<int>();
    }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
};

const juce::Colour plugged (0xff4fb35a), hovered (0xffffd236);

// One jack's expected ring colours, counted within the bounds of its button.
struct Look
{
    const char* jack;
    int greens; // at least this many pixels of the plugged ring (0: none)
    int yellows; // at least this many of the hover ring (0: none)
};
} // namespace

TEST_F (PortsPanelScreenshot, TheRearPanelWithTwoLoopsShowsAPluggedOutputAndAHoveredPair)
{
    // Both states are in the models before the panel opens: output2 is plugged, and a hover value
    // of 2 is expected to light output3 and output4.
    deviceSettings()->getSubModel ("output2Settings")->set ("plugged", true);
    mainModel().getSubModel ("grid")->set ("hoverOutputPort", 2);
    auto panel = openPorts (false, 0, "portsPanelPmView.xml");
    ASSERT_NE (panel, nullptr);
    flush();

    auto* root = panel->getView()->getTree()->getRootComponent().get();
    EXPECT_EQ (content.getLocalArea (root->getParentComponent(), root->getBounds()), juce::Rectangle<int> (0, 0, 785, 247));
    EXPECT_EQ (boundsOf (*panel, "output1Button"), juce::Rectangle<int> (130, 70, 40, 40));
    EXPECT_EQ (boundsOf (*panel, "send2Button"), juce::Rectangle<int> (332, 150, 40, 40));

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "portsPanelPm.png");
    EXPECT_EQ (picture.getWidth(), 785);
    EXPECT_EQ (picture.getHeight(), 247);
    // In a 40 by 40 jack such as output1Button, 60 pixels are under 4% of the 1600. A 0 is checked
    // strictly here: output1, neither plugged nor hovered, must show no pixel near either colour.
    for (const Look look : { Look { "output2", 60, 0 }, Look { "output3", 0, 60 }, Look { "output4", 0, 60 }, Look { "output1", 0, 0 } })
    {
        const auto area = boundsOf (*panel, juce::String (look.jack) + "Button");
        const int greens = countNear (picture, area, plugged), yellows = countNear (picture, area, hovered);
        if (look.greens > 0)
            EXPECT_GE (greens, look.greens) << look.jack;
        else
            EXPECT_EQ (greens, 0) << look.jack;
        if (look.yellows > 0)
            EXPECT_GE (yellows, look.yellows) << look.jack;
        else
            EXPECT_EQ (yellows, 0) << look.jack;
    }
}

TEST_F (PortsPanelScreenshot, TheRearPanelWithOneLoopShowsAPluggedReturnAndAHoveredInputPair)
{
    deviceSettings()->getSubModel ("return1Settings")->set ("plugged", true);
    // With 3 as the hovered port, input1 and input2 are the jacks expected to light.
    mainModel().getSubModel ("grid")->set ("hoverInputPort", 3);
    auto panel = openPorts (true, 0, "portsPanelUdraView.xml");
    ASSERT_NE (panel, nullptr);
    flush();
    // This view has a single loop, so looking up a second return must yield null.
    EXPECT_EQ (part<juce::Component> (*panel, "return2Button"), nullptr);
    EXPECT_EQ (boundsOf (*panel, "return1Button"), juce::Rectangle<int> (300, 70, 40, 40));

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "portsPanelUdra.png");
    EXPECT_EQ (picture.getWidth(), 785);
    EXPECT_EQ (picture.getHeight(), 247);
    for (const Look look : { Look { "return1", 60, 0 }, Look { "input1", 0, 60 }, Look { "input2", 0, 60 } })
    {
        const auto area = boundsOf (*panel, juce::String (look.jack) + "Button");
        // Unlike in the test above, a 0 here leaves that colour unchecked.
        if (look.greens > 0)
            EXPECT_GE (countNear (picture, area, plugged), look.greens) << look.jack;
        if (look.yellows > 0)
            EXPECT_GE (countNear (picture, area, hovered), look.yellows) << look.jack;
    }
    // The plate of the picture around the jacks.
    EXPECT_TRUE (near (picture.getPixelAt (700, 200), juce::Colour (0xff252525)));
}
