// The model panel of a selected amplifier block in a window of its own on the X display, at the
// panel's size: the header with the block's name, the page buttons, the bypass control and the
// menu, over the ten parameter views of the first page.
#include "app/model_panel/ModelPanelFixture.h"
#include "gui/shell/XDisplay.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "support/PointerOffWindow.h"

#include <optional>

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace ui = velmo::malvor::common::layout;

namespace
{
constexpr const char* windowTitle = "Model panel test window";

bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) < 12 && std::abs (a.getGreen() - b.getGreen()) < 12 && std::abs (a.getBlue() - b.getBlue()) < 12;
}

int countNear (const juce::Image& picture, juce::Rectangle<int> region, juce::Colour colour)
{
    int count = 0;
    for (int py = region.getY(); py < region.getBottom(); ++py)
        for (int px = region.getX(); px < region.getRight(); ++px)
            if (near (picture.getPixelAt (px, py), colour))
                ++count;
    return count;
}

void keepPicture (const juce::Image& picture, const juce::String& name)
{
    if (auto* folder = std::getenv ("MALVOR_SCREENSHOT_DIR"))
    {
        const auto file = juce::File (folder).getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
}

struct ModelPanelScreenshot : ModelPanelFixture
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        contentSize = { 785, 247 };
        ModelPanelFixture::SetUp();
    }

    void TearDown() override
    {
        if (content.isOnDesktop())
            content.removeFromDesktop();
        ModelPanelFixture::TearDown();
    }

    juce::Image grab()
    {
        content.setName (windowTitle);
        malvor::test::showAwayFromPointer (content);
        if (! id.has_value())
        {
            EXPECT_TRUE (runMessageLoopUntil ([&] { return (id = x.findWindow (windowTitle, (int) getpid())).has_value(); }, 5000));
        }
        content.repaint();
        return id.has_value() ? x.grabSettled (*id) : juce::Image();
    }

    juce::Rectangle<int> boundsOf (velmo::mvc::ViewController& controller, const juce::String& id)
    {
        auto* component = part<juce::Component> (controller, id);
        return component != nullptr ? content.getLocalArea (component->getParentComponent(), component->getBounds()) : juce::Rectangle<int>();
    }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
};
} // namespace

TEST_F (ModelPanelScreenshot, AnAmplifierBlocksPanelWithItsHeaderPageButtonsAndTenParameterViews)
{
    auto panel = openModelPanel (ampSlot);
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->getParameterValues().size(), (size_t) numAmpParameters);
    ASSERT_EQ (panel->getNumberOfPages(), 2ul);
    const int scene = gridController->getSelectedScene();
    for (int i = 0; i < numAmpParameters; ++i)
        if (i != 6)
            block (ampSlot.first, ampSlot.second)->getParameter (i)->getValue (scene)->set ("value", 2.0 + (i % 5) * 2.0);
    flush();

    // Sizes and places: the panel fills the window; a header of 32 pixels and its line; two
    // rows of five views, 157 pixels apart, 107 high; the page buttons left of the bypass line.
    auto* root = panel->getView()->getTree()->getRootComponent().get();
    EXPECT_EQ (content.getLocalArea (root->getParentComponent(), root->getBounds()), juce::Rectangle<int> (0, 0, 785, 247));
    for (int n = 0; n < 10; ++n)
    {
        SCOPED_TRACE (n);
        const juce::Rectangle<int> place ((n % 5) * 157 + 30, 33 + (n / 5) * 107, 96, 107);
        EXPECT_EQ (boundsOf (*panel, "parameter" + juce::String (n)), place);
        auto view = viewAt ((unsigned long) n);
        ASSERT_NE (view, nullptr);
        auto* viewRoot = view->getView()->getTree()->getRootComponent().get();
        EXPECT_EQ (content.getLocalArea (viewRoot->getParentComponent(), viewRoot->getBounds()).getPosition(), place.getPosition());
        EXPECT_EQ (part<juce::Component> (*panel, "parameter" + juce::String (n) + "VerticalLine")->isVisible(), n != 4 && n != 9);
    }
    EXPECT_NE (std::dynamic_pointer_cast<TwoWaySwitchViewController> (viewAt (6)), nullptr);
    EXPECT_EQ (boundsOf (*panel, "section0Button"), juce::Rectangle<int> (637, 0, 32, 32));
    EXPECT_EQ (boundsOf (*panel, "section1Button"), juce::Rectangle<int> (669, 0, 32, 32));
    EXPECT_FALSE (panelShows ("section2Button"));
    EXPECT_TRUE (panelShows ("bypassButton"));
    EXPECT_TRUE (panelShows ("menuButton"));
    EXPECT_FALSE (panelShows ("disabledMask"));

    auto knob = std::dynamic_pointer_cast<KnobViewController> (viewAt (0));
    ASSERT_NE (knob, nullptr);
    const auto accent = knob->getAccentColour();
    const auto ground = juce::Colour (0xff1e1e1e), line = juce::Colour (0xff2e2e2e), white = juce::Colours::white;

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "modelPanel.png");
    EXPECT_EQ (picture.getWidth(), 785);
    EXPECT_EQ (picture.getHeight(), 247);

    // Key pixels: the panel's ground left of the first view, the header line and the divider
    // after the first view, the selected page's white marks, the block's colour in the model
    // name and on the knobs' tracks, the white power sign of the bypass control.
    EXPECT_TRUE (near (picture.getPixelAt (10, 200), ground));
    EXPECT_TRUE (near (picture.getPixelAt (400, 32), line));
    EXPECT_TRUE (near (picture.getPixelAt (157, 90), line));
    EXPECT_TRUE (near (picture.getPixelAt (157, 197), line));
    EXPECT_TRUE (near (picture.getPixelAt (4 * 157, 90), line)); // the last divider of a row: after its fourth view
    EXPECT_GT (countNear (picture, { 638, 0, 30, 2 }, white), 50);
    EXPECT_EQ (countNear (picture, { 670, 0, 30, 2 }, white), 0);
    EXPECT_GT (countNear (picture, boundsOf (*panel, "categoryAndModelNameContainer"), accent), 20);
    for (int n : { 0, 4, 5, 9 })
        EXPECT_GT (countNear (picture, boundsOf (*viewAt ((unsigned long) n), "knob"), accent), 40) << n;
    EXPECT_GT (countNear (picture, boundsOf (*panel, "bypassButton"), white), 10);

    // The second page: two views, the rest of the page empty ground.
    ASSERT_TRUE (panel->performAction ("selectPanelSection", { part<juce::Component> (*panel, "section1Button"), {} }));
    flush();
    picture = grab();
    keepPicture (picture, "modelPanelSecondPage.png");
    EXPECT_GT (countNear (picture, { 670, 0, 30, 2 }, white), 50);
    EXPECT_GT (countNear (picture, { 1 * 157 + 30 + 20, 33 + 28, 56, 56 }, accent), 40);
    EXPECT_EQ (countNear (picture, { 2 * 157 + 30, 33, 96, 107 }, accent), 0);
    EXPECT_EQ (countNear (picture, { 30, 140, 96, 107 }, ground), 96 * 107);
}
