// What both capture steps share about stored presets: the browser filled for the selected
// capture version, the window opened with its header, and the overlay's preset text.
#include "CaptureStepsFixture.h"

#include "app/ui/capture/CapturePresetOverlay.h"
#include "app/ui/capture/CaptureSpecialPresets.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "app/ui/shell/SpecialPresetWindowViewController.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace malvor::test
{
namespace
{
using namespace velmo::malvor::common;

// Checks how a model's stored presets get from the repository to the preset window.
// fillCaptureSpecialPresetsBrowser links the browser model to the presets and picks the type by
// capture version; openSpecialPresetWindow then writes the header and shows the window, which
// draws its rows from that browser. The fill therefore comes before the opening. The overlay's
// text is tested apart, as it needs neither the program nor a model.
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
        // Setting the property is enough here: the fill reads the selected version from the
        // capture model, so the wizard need not be switched.
        capture()->set ("selectedCaptureVersion", c.version);
        fillCaptureSpecialPresetsBrowser (*model);
        EXPECT_EQ (browser()->get ("specialPresetType").toString(), c.type);
        EXPECT_EQ (browser()->get ("activeSpecialPresetProperty").toString(), c.property);
        // The browser and this function have to name the same property, as both refer to the
        // active preset of the selected version.
        EXPECT_EQ (getCapturePresetProperty(), c.property);
        // Compares the nodes themselves: the browser points at the model's own preset lists and
        // holds no copy of them.
        EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser()->get ("factoryPresetsSourceModel")), model->getSubModel ("factoryPresets"));
        EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser()->get ("userPresetsSourceModel")), model->getSubModel ("userPresets"));
    }
}

TEST_F (CapturePresets, OpeningTheWindowHandsItTheHeaderAndItsRowsHaveNoMoreButtons)
{
    ASSERT_TRUE (openStepsWizard());
    auto model = repository()->getModel (29003);
    ASSERT_NE (model, nullptr);
    auto preset = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("modelRepoModelPreset.xml"));
    ASSERT_NE (preset, nullptr);
    preset->set ("name", "Warm");
    preset->set ("value", "w1");
    preset->set ("isFactory", true);
    // The hash is the id of the loader whose list the preset joins.
    preset->set ("hash", 29003);
    std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (model->getSubModel ("factoryPresets"))->addListItem (preset, nullptr);
    fillCaptureSpecialPresetsBrowser (*model);

    EXPECT_TRUE (openSpecialPresetWindow (*shownWizard(), "IR Loader", "Dual (M)", juce::Colour (0xff6954ff), {}));
    EXPECT_EQ (browser()->get ("headerCategory").toString(), "IR Loader");
    EXPECT_EQ (browser()->get ("headerTitle").toString(), "Dual (M)");
    // The header keeps the colour as text, so it is parsed back before comparing.
    EXPECT_EQ (juce::Colour::fromString (browser()->get ("headerColour").toString()), juce::Colour (0xff6954ff));
    EXPECT_EQ (browser()->get ("headerSuffix").toString(), "");
    std::shared_ptr<SpecialPresetWindowViewController> window;
    // The window and its rows appear over several steps of the clock, so this waits up to 3000 ms
    // for them. The conditions go from outer to inner, each one guarding the pointer that the next
    // uses.
    stepUntil ([&] {
        window = std::dynamic_pointer_cast<SpecialPresetWindowViewController> (program.getRoot()->findChild (specialPresetWindowName));
        return window != nullptr && window->isViewAttached() && window->getPresetList() != nullptr && ! window->getPresetList()->getCells().empty();
    }, clock.now - start + 3000.0);
    ASSERT_NE (window, nullptr);
    auto label = std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (window->getView()->getComponent ("specialPresetCategoryAndModelNameLabel"));
    ASSERT_NE (label, nullptr);
    // Category and title are two items of one label, so that the title can have its own colour;
    // the space between them belongs to the title.
    ASSERT_EQ (label->getTextItems().size(), 2u);
    EXPECT_EQ (label->getTextItems()[0].text, "IR Loader");
    EXPECT_EQ (label->getTextItems()[1].text, " Dual (M)");
    EXPECT_EQ (label->getTextItems()[1].colour, juce::Colour (0xff6954ff));
    // One factory preset was added and no user preset, hence one row.
    ASSERT_EQ (window->getCells().size(), 1u);
    ASSERT_NE (window->getCells()[0].cell, nullptr);
    EXPECT_EQ (window->getCells()[0].cell->getButton ("moreButtonEntry"), nullptr) << "a capture preset has no menu";
}

TEST (CapturePresetOverlayText, NamesThePresetOnlyWhileHovered)
{
    struct Case
    {
        const char* preset;
        bool hovered;
        const char* shown;
    };
    // While hovered, the preset's name wins and an empty name gives the general text. Without
    // hovering the loader's name is shown whether or not a preset is active, so "Warm" does not
    // appear in the third case.
    for (const auto& c : { Case { "Warm", true, "Warm" }, Case { "", true, "Virtual Device Presets" }, Case { "Warm", false, "Dual (M)" },
                           Case { "", false, "Dual (M)" } })
        EXPECT_EQ (CapturePresetOverlay::presetText (c.preset, "Dual (M)", c.hovered), c.shown) << c.preset << " " << c.hovered;
}
} // namespace
} // namespace malvor::test
