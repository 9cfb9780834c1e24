// What both capture steps share about stored presets: the browser filled for the selected
// capture version, the window opened with its header, and the overlay's preset text.
#include "CaptureStepsFixture.h"

#include "app/ui/capture/CapturePresetOverlay.h"
#include "app/ui/capture/CaptureSpecialPresets.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "support/LogCapture.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace malvor::test
{
namespace
{
using namespace velmo::malvor::common;

struct CapturePresets : CaptureStepsProgram
{
    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return subModel ("specialPresets")->getSubModel ("specialPresetsBrowser"); }
};

TEST_F (CapturePresets, TheBrowserTakesTheModelsPresetsAsCapturePresetsOfTheSelectedVersion)
{
    ASSERT_TRUE (openStepsWizard());
    auto model = repository()->getModel (29003);
    ASSERT_NE (model, nullptr);
    struct Case
    {
        int version;
        const char *type, *property;
    };
    for (const auto& c : { Case { 0, "velmoCapturePreset", "activeVelmoCapturePreset" }, Case { 1, "velmoCapture2Preset", "activeVelmoCapture2Preset" } })
    {
        SCOPED_TRACE (c.version);
        capture()->set ("selectedCaptureVersion", c.version);
        fillCaptureSpecialPresetsBrowser (*model);
        EXPECT_EQ (browser()->get ("specialPresetType").toString(), c.type);
        EXPECT_EQ (browser()->get ("activeSpecialPresetProperty").toString(), c.property);
        EXPECT_EQ (getCapturePresetProperty(), c.property);
        EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser()->get ("factoryPresetsSourceModel")), model->getSubModel ("factoryPresets"));
        EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser()->get ("userPresetsSourceModel")), model->getSubModel ("userPresets"));
    }
}

TEST_F (CapturePresets, OpeningTheWindowHandsItTheHeaderAndAProgramWithoutItOpensNone)
{
    ASSERT_TRUE (openStepsWizard());
    LogCapture log;
    EXPECT_FALSE (openSpecialPresetWindow (*shownWizard(), "IR Loader", "Dual (M)", juce::Colour (0xff6954ff), {}));
    EXPECT_EQ (browser()->get ("headerCategory").toString(), "IR Loader");
    EXPECT_EQ (browser()->get ("headerTitle").toString(), "Dual (M)");
    EXPECT_EQ (juce::Colour::fromString (browser()->get ("headerColour").toString()), juce::Colour (0xff6954ff));
    EXPECT_EQ (browser()->get ("headerSuffix").toString(), "");
    EXPECT_EQ (log.linesWith ("window is not in this program yet").size(), 1);
    EXPECT_EQ (program.getRoot()->findChild (specialPresetWindowName), nullptr);
}

TEST (CapturePresetOverlayText, NamesThePresetOnlyWhileHovered)
{
    struct Case
    {
        const char* preset;
        bool hovered;
        const char* shown;
    };
    for (const auto& c : { Case { "Warm", true, "Warm" }, Case { "", true, "Virtual Device Presets" }, Case { "Warm", false, "Dual (M)" },
                           Case { "", false, "Dual (M)" } })
        EXPECT_EQ (CapturePresetOverlay::presetText (c.preset, "Dual (M)", c.hovered), c.shown) << c.preset << " " << c.hovered;
}
} // namespace
} // namespace malvor::test
