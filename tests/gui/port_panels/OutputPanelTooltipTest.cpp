// Hovering the lane output panel in a window on the X display: a control's tooltip mark shows its
// parameter's tooltip; an output jack of the rear panel shows its pair hint, which Shift turns into
// the multiple-outputs hint while it shows; the input panel's output jacks offer none.
#include "app/port_panels/PortPanelsFixture.h"
#include "gui/shell/WindowPictures.h"
#include "velmo_layout/TooltipWindow.h"

#include <optional>

using namespace malvor::test;

namespace
{
constexpr const char* windowTitle = "Output panel tooltip test window";
const juce::Colour tooltipBackground (0xff2e2e2e); // N40

struct OutputPanelTooltip : PortPanelsFixture
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        PortPanelsFixture::SetUp();
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        if (content.isOnDesktop())
            content.removeFromDesktop();
        PortPanelsFixture::TearDown();
    }

    juce::String unitCatalogue() const override
    {
        return PortPanelsFixture::unitCatalogue().replace ("<Parameter name=\"LEVEL\" type=\"float\" min=\"-60\" max=\"12\"/>",
                                                            "<Parameter name=\"LEVEL\" type=\"float\" min=\"-60\" max=\"12\" tooltip=\"The path's level\"/>");
    }

    /** The panel's window on the display and active (tips show only in the foreground), with the
        panel over the rest of the root view, as the grid section will hold it. */
    bool showWindow (velmo::mvc::ViewController& panel)
    {
        for (auto* c = panel.getView()->getTree()->getRootComponent().get(); c != nullptr && c != &content; c = c->getParentComponent())
            c->toFront (false);
        content.setName (windowTitle);
        if (! content.isOnDesktop())
            content.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        content.setVisible (true);
        if (! runMessageLoopUntil ([&] { return (id = x.findWindow (windowTitle, (int) getpid())).has_value(); }, 5000))
            return false;
        content.toFront (true);
        return runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }, 5000);
    }

    /** Tells the window the pointer moved over the middle of the component, as the display does,
        and waits for the tooltip window to show. */
    bool hover (juce::Component& component)
    {
        auto* peer = content.getPeer();
        auto* window = manager.getTooltipWindow();
        if (peer == nullptr || window == nullptr)
            return false;
        const auto at = content.getLocalPoint (&component, component.getLocalBounds().getCentre()).toFloat();
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (content.localPointToGlobal (at));
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        return runMessageLoopUntil ([window] { return window->isVisible(); }, 5000);
    }

    juce::String tipUnderMouse()
    {
        auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        return under != nullptr ? manager.getTooltipWindow()->getTipFor (*under) : "(nothing under the mouse)";
    }

    /** The share of the tooltip window's pixels in the hint's background colour, on the screen
        (the picture kept under the name). */
    float backgroundShare (const char* pictureName)
    {
        const auto picture = x.grabSettled (*id);
        keepPicture (picture, pictureName);
        const auto area = content.getLocalArea (manager.getTooltipWindow(), manager.getTooltipWindow()->getLocalBounds());
        if (! picture.isValid() || area.isEmpty())
            return 0.0f;
        int count = 0;
        for (int py = area.getY(); py < area.getBottom(); ++py)
            for (int px = area.getX(); px < area.getRight(); ++px)
                count += picture.getPixelAt (px, py) == tooltipBackground ? 1 : 0;
        return (float) count / (float) (area.getWidth() * area.getHeight());
    }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
};
} // namespace

TEST_F (OutputPanelTooltip, HoveringAControlsMarkShowsItsParametersTooltip)
{
    auto panel = openPanel ("outputPanelViewController.xml", false, 0);
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (showWindow (*panel));
    auto level = panel->findChild ("stereoParameter0ViewController");
    ASSERT_NE (level, nullptr);
    auto* mark = part<juce::Component> (*level, "parameterTooltip");
    ASSERT_NE (mark, nullptr);
    ASSERT_TRUE (hover (*mark));
    EXPECT_EQ (tipUnderMouse(), "The path's level");
}

TEST_F (OutputPanelTooltip, HoveringAnOutputJackShowsItsPairHintAndShiftTheMultipleOutputsOne)
{
    auto panel = openPanel ("outputPanelViewController.xml", false, 1);
    ASSERT_NE (panel, nullptr);
    auto ports = panel->findChild ("portsPanelViewController");
    ASSERT_NE (ports, nullptr);
    ASSERT_TRUE (showWindow (*ports));
    auto* jack = part<juce::Component> (*ports, "output3Button");
    ASSERT_NE (jack, nullptr);
    ASSERT_TRUE (hover (*jack));
    auto* window = manager.getTooltipWindow();

    struct Case
    {
        bool shift;
        const char* text;
        int width;
        const char* picture;
    };
    for (const Case c : { Case { false, "Stereo pair", 243, "outputJackHint.png" }, Case { true, "Multiple outputs", 298, "outputJackShiftHint.png" },
                          Case { false, "Stereo pair", 243, "outputJackHint.png" } })
    {
        // What the window does when the keys change under the pointer.
        juce::ModifierKeys::currentModifiers = c.shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
        content.getPeer()->handleModifierKeysChange();
        ASSERT_TRUE (drainMessageQueue());
        EXPECT_TRUE (window->isVisible()) << c.text;
        EXPECT_EQ (window->getWidth(), c.width) << c.text;
        EXPECT_EQ (window->getHeight(), 24) << c.text;
        EXPECT_EQ (part<velmo::layout::TextLabel> (*ports, "output3TooltipLabel")->getText(), c.text);
        // The icon pushes the texts along, and the hint ends where the window's margin starts.
        EXPECT_EQ (part<juce::Component> (*ports, "output3TooltipClick")->getRight(), c.width - 8) << c.text;
        EXPECT_GT (backgroundShare (c.picture), 0.5f) << c.text << ": the hint is drawn in the window";
        // "Shift +" is followed at once by the next word (or the command icon): no hole where
        // the icon is not.
        auto* shift = part<velmo::layout::TextLabel> (*ports, "output3TooltipShift");
        ASSERT_NE (shift, nullptr);
        const auto textWidth = (int) std::ceil (shift->getFont().getStringWidthFloat (shift->getText()));
        auto* next = part<juce::Component> (*ports, c.shift ? "output3ttCmd" : "output3TooltipLabel");
        EXPECT_LE (next->getX() - (shift->getX() + textWidth), 6) << c.text;
        EXPECT_GE (shift->getWidth(), textWidth) << "the whole of \"Shift +\" shows";
    }
}

TEST_F (OutputPanelTooltip, TheInputPanelsOutputJacksOfferNoHint)
{
    auto panel = openPanel ("inputPanelViewController.xml", true, 1);
    ASSERT_NE (panel, nullptr);
    auto ports = panel->findChild ("portsPanelViewController");
    ASSERT_NE (ports, nullptr);
    for (const char* name : { "output1Button", "output4Button" })
    {
        auto* jack = dynamic_cast<juce::TooltipClient*> (part<juce::Component> (*ports, name));
        ASSERT_NE (jack, nullptr) << name;
        EXPECT_EQ (jack->getTooltip(), "") << name;
    }
}
