// A panel of five parameter controls of a simulated block in a window of its own on the X
// display: a knob, a two-way and a three-way switch, a text button and a level meter, drawn
// from the program's parameter view and meter view, in the normal, scene-mode and pedal states.
#include "app/parameter_controls/ParameterControlFixture.h"
#include "gui/shell/XDisplay.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/MeterViewController.h"
#include "app/ui/panels/parameters/TextButtonViewController.h"
#include "app/ui/panels/parameters/ThreeWaySwitchViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "support/PointerOffWindow.h"

#include <optional>

using namespace malvor::test;
using namespace velmo::malvor::common;
namespace ui = velmo::malvor::common::layout;

namespace
{
constexpr const char* windowTitle = "Parameter controls test window";

bool near (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) < 24 && std::abs (a.getGreen() - b.getGreen()) < 24 && std::abs (a.getBlue() - b.getBlue()) < 24;
}

/** How many pixels of the region are close to the colour. */
int countNear (const juce::Image& picture, juce::Rectangle<int> region, juce::Colour colour)
{
    int count = 0;
    for (int py = region.getY(); py < region.getBottom(); ++py)
        for (int px = region.getX(); px < region.getRight(); ++px)
            if (near (picture.getPixelAt (px, py), colour))
                ++count;
    return count;
}

/** With MALVOR_SCREENSHOT_DIR set, keeps the picture there under the name. */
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

struct ParameterControlsScreenshot : ParameterControlFixture
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ParameterControlFixture::SetUp();
    }

    void TearDown() override
    {
        if (content.isOnDesktop())
            content.removeFromDesktop();
        ParameterControlFixture::TearDown();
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

    /** Where a part of a control stands in the window. */
    juce::Rectangle<int> boundsOf (velmo::mvc::ViewController& control, const juce::String& id)
    {
        auto* component = part<juce::Component> (control, id);
        return component != nullptr ? content.getLocalArea (component->getParentComponent(), component->getBounds()) : juce::Rectangle<int>();
    }

    void setAll (const char* property, const juce::var& value)
    {
        for (int index : { (int) gain, (int) mode, (int) range, (int) boost })
            controlParameter (index)->set (property, value);
        flush();
    }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
};
} // namespace

TEST_F (ParameterControlsScreenshot, FiveControlsOfABlockInTheNormalSceneModeAndPedalStates)
{
    ASSERT_TRUE (openControlPanel());
    const int scene = gridController->getSelectedScene();
    controlParameter (gain)->getValue (scene)->set ("value", 7.5);
    controlParameter (mode)->getValue (scene)->set ("value", 1);
    controlParameter (range)->getValue (scene)->set ("value", 1);
    controlParameter (boost)->getValue (scene)->set ("value", 1);
    controlParameter (reduction)->getValue (scene)->set ("value", -10.0);

    auto knob = openControl<KnobViewController> (Panel::SlotModel, gain, "parameterView.xml");
    auto twoWay = openControl<TwoWaySwitchViewController> (Panel::SlotModel, mode, "parameterView.xml");
    auto threeWay = openControl<ThreeWaySwitchViewController> (Panel::SlotModel, range, "parameterView.xml");
    auto button = openControl<TextButtonViewController> (Panel::SlotModel, boost, "parameterView.xml");
    auto meter = openControl<MeterViewController> (Panel::SlotModel, reduction, "grMeterView.xml", std::pair { -20.0f, 0.0f });
    const auto accent = knob->getAccentColour();
    ASSERT_FALSE (near (accent, ui::paletteColour (14)));
    ASSERT_FALSE (near (accent, ui::paletteColour (16)));

    // Sizes and places: five views of 96 by 128 pixels, 100 pixels apart, 8 in from the panel's corner.
    const auto panelOrigin = content.getLocalPoint (panel->getView()->getTree()->getRootComponent().get(), juce::Point<int>());
    const std::shared_ptr<velmo::mvc::ViewController> all[] = { knob, twoWay, threeWay, button, meter };
    for (int i = 0; i < 5; ++i)
    {
        auto* root = all[i]->getView()->getTree()->getRootComponent().get();
        EXPECT_EQ (content.getLocalArea (root->getParentComponent(), root->getBounds()),
                   juce::Rectangle<int> (panelOrigin.x + 8 + 100 * i, panelOrigin.y + 8, 96, 128))
            << i;
    }
    const auto knobArea = boundsOf (*knob, "knob");
    EXPECT_EQ (knobArea.getWidth(), 56);
    const auto thumbArea = boundsOf (*twoWay, "switch");
    const auto threeWayArea = boundsOf (*threeWay, "threeWaySwitch");
    const auto buttonArea = boundsOf (*button, "textButton");
    const auto meterArea = boundsOf (*meter, "meter");
    const auto white = ui::paletteColour (14), green = ui::paletteColour (16);

    // Normal: the knob's track and the switches' thumbs in the block's colour, the button
    // filled with it, no scene-mode mark, the meter's bar half way.
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "parameterControlsNormal.png");
    EXPECT_GT (countNear (picture, knobArea, accent), 40);
    EXPECT_EQ (countNear (picture, knobArea, green), 0);
    EXPECT_GT (countNear (picture, thumbArea, accent), 20);
    EXPECT_GT (countNear (picture, threeWayArea, accent), 20);
    EXPECT_GT (countNear (picture, buttonArea, accent), buttonArea.getWidth() * buttonArea.getHeight() / 2);
    EXPECT_EQ (countNear (picture, boundsOf (*knob, "knobSceneModeIcon"), white), 0);
    const int barPixels = countNear (picture, meterArea, white);
    EXPECT_NEAR (barPixels, meterArea.getWidth() * meterArea.getHeight() / 2, meterArea.getWidth() * 4);

    // Scene mode: every control but the meter shows its mark; knob and thumbs turn white.
    setAll ("sceneMode", true);
    picture = grab();
    keepPicture (picture, "parameterControlsSceneMode.png");
    for (const auto& [control, icon] : { std::pair<ParameterViewController*, const char*> { knob.get(), "knobSceneModeIcon" },
                                         { twoWay.get(), "switchSceneModeIcon" },
                                         { threeWay.get(), "threeWaySwitchSceneModeIcon" },
                                         { button.get(), "textButtonSceneModeIcon" } })
        EXPECT_GT (countNear (picture, boundsOf (*control, icon), white), 6) << icon;
    EXPECT_EQ (countNear (picture, knobArea, accent), 0);
    EXPECT_GT (countNear (picture, knobArea, white), 40);
    EXPECT_EQ (countNear (picture, thumbArea, accent), 0);
    EXPECT_EQ (countNear (picture, threeWayArea, accent), 0);

    // Pedal 1 on every parameter: the scene-mode marks go, the knob's track turns green, and so
    // does the button's text.
    setAll ("expression", 1);
    const std::initializer_list<ParameterViewController*> pedalled { knob.get(), twoWay.get(), threeWay.get(), button.get() };
    for (auto* control : pedalled)
        control->refreshControl (true);
    picture = grab();
    keepPicture (picture, "parameterControlsPedal.png");
    EXPECT_EQ (countNear (picture, boundsOf (*knob, "knobSceneModeIcon"), white), 0);
    EXPECT_GT (countNear (picture, knobArea, green), 40);
    EXPECT_GT (countNear (picture, buttonArea, green), 6);
    EXPECT_NEAR (countNear (picture, meterArea, white), barPixels, meterArea.getWidth());
}
