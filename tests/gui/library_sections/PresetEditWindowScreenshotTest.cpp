// The preset edit window over the program's main view, on the desktop under the X display,
// opened as the sections open it (a modal child of the root from its definition) over a booted
// simulated unit: its size and centring, the blue "Save" at its place, and "Save" greyed out
// for a name too short. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryPresetEditWindowViewController.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/MainViewController.h"
#include "gui/root_view/ProgramScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;
using EditWindow = DirectoryPresetEditWindowViewController;

const juce::Colour cta (0xff1a3af8);

bool is (juce::Colour wanted, juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == wanted; }

struct PresetEditWindowScreenshot : ProgramScreenshot
{
    void SetUp() override
    {
        ProgramScreenshot::SetUp();
        if (IsSkipped())
            return;
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        ASSERT_GE (stepUntil ([&] { return screenOf<MainViewController> ("mainViewController") != nullptr; }, 30000), 0.0);
        stepTo (clock.now - start + 200.0);
        browser = getCurrentMainModelNode ("directoryBrowser");
        ASSERT_NE (browser, nullptr);
        // The window is measured by what is lighter than black around it: the main view under
        // the mask (the grid with its bar) is not drawn.
        program.hideScreensUnderModals();
    }

    juce::Image grabNow()
    {
        stepTo (clock.now - start + 100.0);
        return grab();
    }

    static juce::Rectangle<int> windowIn (const juce::Image& picture)
    {
        return areaIn (picture, { 250, 40, 564, 685 }, [] (juce::Colour c) { return c.getRed() >= 0x14 && c.getBlue() >= 0x14; });
    }

    std::shared_ptr<SimulatedUnit> unit;
    std::shared_ptr<velmo::mvc::ModelNode> browser;
};

TEST_F (PresetEditWindowScreenshot, TheWindowCentredWithSaveEnabledOnlyForALongEnoughName)
{
    auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
    item->set ("name", "Crunch");
    item->set ("key", "/media/p4/Presets/My Presets/Crunch.pb");
    item->set ("folderKey", "/media/p4/Presets/My Presets");
    item->set ("isSaved", true);
    browser->set ("metadataEditorCurrentModel", velmo::mvc::PropertyTypeModel::makeValue (item));
    auto made = std::dynamic_pointer_cast<EditWindow> (program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                                            .withDefinition (EditWindow::definitionName)
                                                                                            .withName (EditWindow::windowName)
                                                                                            .attachedToRoot()
                                                                                            .asModal()));
    drainMessageQueue();
    ASSERT_NE (made, nullptr);

    auto picture = grabNow();
    keepPicture (picture, "preset_edit_window.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    // 434 x 287, centred over the 1064 x 758 window.
    const juce::Rectangle<int> window (315, 236, 434, 287);
    expectNear (windowIn (picture), window, 1);
    // "Save", blue, 80 x 32 at (338, 239) in the window.
    expectNear (areaIn (picture, window, [] (juce::Colour c) { return is (cta, c); }), { 315 + 338, 236 + 239, 80, 32 }, 2);

    // Three characters: "Save" is no longer the call-to-action blue.
    auto editor = made->getView()->getTree()->getComponent<velmo::malvor::common::layout::MalvorNameTextEditor> ("nameEditor");
    ASSERT_NE (editor, nullptr);
    editor->setText ("Abc", true);
    drainMessageQueue();
    picture = grabNow();
    keepPicture (picture, "preset_edit_window_short_name.png");
    EXPECT_FALSE (made->getComponent ("saveButton")->isEnabled());
    EXPECT_TRUE (areaIn (picture, window, [] (juce::Colour c) { return is (cta, c); }).isEmpty());
}
} // namespace
