// The bulk rename window and the captures filter window over the program's main view, on the
// desktop under the X display, opened as the sections open them (modal children of the root
// from their definitions) over a booted simulated unit: sizes and centring from their layouts,
// the preview's green new names, the characters left, the conflict warning's growth and the
// blue call-to-action buttons. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryBulkRenameViewController.h"
#include "app/ui/directory/DirectoryCaptureFilterViewController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/MainViewController.h"
#include "gui/root_view/ProgramScreenshot.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;

const juce::Colour cta (0xff1a3af8), green (0xff45f862), previewBackground (0xff161616);

bool is (juce::Colour wanted, juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == wanted; }
bool near (juce::Colour wanted, juce::Colour c)
{
    return std::abs (c.getRed() - wanted.getRed()) < 40 && std::abs (c.getGreen() - wanted.getGreen()) < 40
           && std::abs (c.getBlue() - wanted.getBlue()) < 40;
}

struct BulkRenameScreenshot : ProgramScreenshot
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

    std::shared_ptr<velmo::mvc::ViewController> open (const char* definition)
    {
        auto made = program.getRoot()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition (definition).attachedToRoot().asModal());
        drainMessageQueue();
        return made;
    }

    juce::Image grabNow()
    {
        stepTo (clock.now - start + 100.0);
        return grab();
    }

    /** The window's extent: what is lighter than the black main view under the mask, between
        the top and bottom bars and clear of their sides. */
    static juce::Rectangle<int> windowIn (const juce::Image& picture)
    {
        return areaIn (picture, { 250, 40, 564, 685 }, [] (juce::Colour c) { return c.getRed() >= 0x14 && c.getBlue() >= 0x14; });
    }

    std::shared_ptr<SimulatedUnit> unit;
    std::shared_ptr<velmo::mvc::ModelNode> browser;
};

TEST_F (BulkRenameScreenshot, ThreePresetsRenamedThenAClashGrowsTheWindow)
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> items;
    for (auto* name : { "Amp Clean", "Amp Amp Clean", "Lead" })
    {
        auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("presetModel.xml");
        item->set ("name", name);
        item->set ("key", juce::String ("/p/") + name);
        item->set ("isSaved", true);
        items.push_back (item);
    }
    browser->set ("editedFileType", 0);
    DirectorySectionViewControllerBase::fillEditedModels ("editedModels", items, *browser);
    auto dialog = std::dynamic_pointer_cast<DirectoryBulkRenameViewController> (open ("directoryBulkRenameViewController.xml"));
    ASSERT_NE (dialog, nullptr);
    browser->set ("selectedBulkEditMode", 1);
    browser->set<juce::String> ("renameString", "Live *nN");

    auto picture = grabNow();
    keepPicture (picture, "bulk_rename.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    // 434 x 577, centred over the 1064 x 758 window.
    expectNear (windowIn (picture), { 315, 91, 434, 577 }, 1);
    // The preview list's background, 402 x 85 at (16, 270) in the window, with its three green names.
    const juce::Rectangle<int> preview (315 + 16, 91 + 270, 402, 85);
    expectNear (areaIn (picture, preview.expanded (4), [] (juce::Colour c) { return is (previewBackground, c); }), preview, 1);
    const auto names = areaIn (picture, preview, [] (juce::Colour c) { return near (green, c); });
    EXPECT_NEAR (names.getX(), preview.getX(), 3) << names.toString() << " the rows are laid out from their left edge";
    EXPECT_GT (names.getHeight(), 2 * 24) << "three rows of names";
    // "Save", blue, at (332, 529) in the window.
    expectNear (areaIn (picture, { 315, 91, 434, 577 }, [] (juce::Colour c) { return is (cta, c); }), { 315 + 16 + 332, 91 + 529, 70, 32 }, 2);

    // A clash between two new names: the warning shows and the window grows by 71, centred.
    browser->set ("selectedBulkEditMode", 2);
    browser->set<juce::String> ("matchString", "Amp");
    picture = grabNow();
    keepPicture (picture, "bulk_rename_warning.png");
    const int grown = 577 + 71, top = 379 - grown / 2;
    expectNear (windowIn (picture), { 315, top, 434, grown }, 1);
    expectNear (areaIn (picture, { 315, top, 434, grown }, [] (juce::Colour c) { return is (cta, c); }),
                { 315 + 16 + 332, top + 529 + 71, 70, 32 }, 2);
    auto warning = std::dynamic_pointer_cast<velmo::layout::TextLabel> (dialog->getComponent ("warning2"));
    ASSERT_NE (warning, nullptr);
    EXPECT_EQ (warning->getText(), juce::String (juce::CharPointer_UTF8 ("You’ll be able to review which presets weren’t renamed due to naming "
                                                                         "conflicts with existing items.")));
    EXPECT_TRUE (warning->isShowing());
}

TEST_F (BulkRenameScreenshot, TheConflictWarningNamesTheKindOfItemTheWindowRenames)
{
    const struct
    {
        int fileType;
        const char* items;
    } cases[] { { 0, "presets" }, { 1, "impulse responses" }, { 2, "captures" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.items);
        browser->set ("editedFileType", c.fileType);
        auto dialog = open ("directoryBulkRenameViewController.xml");
        ASSERT_NE (dialog, nullptr);
        auto warning = std::dynamic_pointer_cast<velmo::layout::TextLabel> (dialog->getComponent ("warning2"));
        ASSERT_NE (warning, nullptr);
        EXPECT_EQ (warning->getText(), juce::String (juce::CharPointer_UTF8 ("You’ll be able to review which ")) + c.items
                                           + juce::String (juce::CharPointer_UTF8 (" weren’t renamed due to naming conflicts with existing items.")));
        program.getRoot()->closeAllModals();
        ASSERT_TRUE (drainMessageQueue());
    }
}

TEST_F (BulkRenameScreenshot, TheCaptureFilterWindowWithTheVersion2Types)
{
    browser->set ("selectedCaptureItemIsFactory", false);
    browser->set ("captureFilterVersion", 2);
    browser->set ("captureFilterFuzz", true);
    auto filter = std::dynamic_pointer_cast<DirectoryCaptureFilterViewController> (open ("directoryCaptureFilterWindowViewController.xml"));
    ASSERT_NE (filter, nullptr);

    const auto picture = grabNow();
    keepPicture (picture, "capture_filter.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    // 384 x 513, centred.
    const juce::Rectangle<int> window (340, 123, 384, 513);
    expectNear (windowIn (picture), window, 1);
    // "Apply", blue, at (290, 465) in the window.
    expectNear (areaIn (picture, window, [] (juce::Colour c) { return is (cta, c); }), { 340 + 16 + 274, 123 + 465, 78, 32 }, 2);
    // The version 2 group shows; "Version 2" is on (white), the others are not.
    EXPECT_TRUE (filter->getComponent ("captureTypeIconsContainerV2")->isVisible());
    const auto versionRow = juce::Rectangle<int> (340 + 16, 123 + 70, 352, 32);
    const auto white = areaIn (picture, versionRow, [] (juce::Colour c) { return c.getBrightness() > 0.95f; });
    EXPECT_GE (white.getX(), 340 + 16 + 240 - 1) << white.toString();
}
} // namespace
