// The two progress dialogs as the window shows them under Xvfb, over a booted simulated unit on
// a stepped clock, opened as the main view opens them (modal children of the root from their
// definitions): the bulk operation dialog at half way and the suspended screen restoring a
// backup at 45 %. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "ScreenPictures.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/ApplicationSuspendedViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/BulkOpInfoViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "gui/shell/XDisplay.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "velmo_layout/TextLabel.h"

#include "ProductionAutomation.pb.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;

const juce::Colour panel (0xff252525), green (0xff45f862), track (0xff161616);

bool is (juce::Colour wanted, juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == wanted; }

juce::Rectangle<int> areaIn (const juce::Image& picture, juce::Rectangle<int> region, juce::Colour colour)
{
    return areaWhere (picture.getClippedImage (region), [colour] (juce::Colour c) { return is (colour, c); })
        .translated (region.getX(), region.getY());
}

/** Where the light text of the region lies. */
juce::Rectangle<int> textIn (const juce::Image& picture, juce::Rectangle<int> region)
{
    return areaWhere (picture.getClippedImage (region), [] (juce::Colour c) { return c.getBrightness() > 0.5f; })
        .translated (region.getX(), region.getY());
}

/** The sections' area right of the grid section's model browser, whose panel shares the box's grey. */
const juce::Rectangle<int> rightOfTheModelBrowser { 272, 48, 792, 678 };

void expectNear (juce::Rectangle<int> actual, juce::Rectangle<int> expected, int tolerance)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getRight(), expected.getRight(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getBottom(), expected.getBottom(), tolerance) << actual.toString() << " vs " << expected.toString();
}

struct ProgressDialogsScreenshot : ::testing::Test
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        unit = program.plug ("/dev/hidraw-a");
        program.start();
        program.getWindow()->toFront (false);
        start = clock.now;
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        stepClockTo (clock, start, 4700); // past the intro
        ASSERT_NE (getMainStateController(), nullptr);
        main = getMainStateController()->getMainModel();
        ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));
    }

    juce::Image grab()
    {
        stepClockTo (clock, start, clock.now - start + 100);
        return x.grabSettled (*id);
    }

    XDisplay x;
    ManualClock clock;
    InProcessProgram program { &clock };
    std::shared_ptr<SimulatedUnit> unit;
    velmo::mvc::ModelNode* main = nullptr;
    std::optional<XDisplay::WindowId> id;
    double start = 0.0;
};

TEST_F (ProgressDialogsScreenshot, ABulkOperationHalfWayShowsItsBoxWithTheBarGreenOnTheLeftHalf)
{
    malvor_protobuf_v2::BulkOperationMessage bulk;
    bulk.set_action (velmo::malvor::usb::MessageAction::CREATE);
    bulk.set_blocking (true);
    unit->send (UnitFrame::of (velmo::malvor::usb::MalvorMessageType::BulkOperation, bulk));
    ASSERT_TRUE (InProcessProgram::until ([&] { return (bool) main->get ("isBulkOpRunning"); }));
    auto dialog = program.getRoot()->getOrCreateChild<BulkOpInfoViewController> (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().asModal());
    ASSERT_NE (dialog, nullptr);

    bulk.set_action (velmo::malvor::usb::MessageAction::UPDATE);
    bulk.set_progress (0.5f);
    unit->send (UnitFrame::of (velmo::malvor::usb::MalvorMessageType::BulkOperation, bulk));
    ASSERT_TRUE (InProcessProgram::until ([&] { return (double) main->get ("bulkOpProgress") > 0.4; }));

    // The box is found by its colour: the main view under the mask is not drawn.
    program.hideScreensUnderModals();
    const auto picture = grab();
    keepPicture (picture, "bulk_operation.png");
    ASSERT_EQ (picture.getWidth(), 1064);

    // The 368x120 box in the middle of the 1064x758 window, between the bars.
    expectNear (areaIn (picture, rightOfTheModelBrowser, panel), { 348, 319, 368, 120 }, 1);
    // The bar, 70 % of the box wide (257.6 px) and centred, at y 395: green on its left half,
    // the track's dark grey on the right.
    const juce::Rectangle<int> box (348, 319, 368, 120), barRow (348, 390, 368, 16);
    const auto fill = areaIn (picture, barRow, green);
    const auto rest = areaIn (picture, barRow, track);
    const int left = 348 + (368 - 258) / 2, right = left + 258;
    expectNear (fill, { left, 395, (right - left) / 2, 6 }, 2);
    EXPECT_NEAR (rest.getRight(), right, 2) << rest.toString();
    EXPECT_NEAR (rest.getY(), 395, 1) << rest.toString();
    EXPECT_NEAR (fill.getWidth(), (rest.getRight() - fill.getX()) / 2, 2) << fill.toString() << " " << rest.toString();
    // The default message, light grey text centred on the box, at y 343.
    const auto text = textIn (picture, box.withHeight (60));
    EXPECT_NEAR (text.getCentreX(), 532, 3) << text.toString();
    EXPECT_TRUE (juce::Rectangle<int> (348, 343, 368, 17).contains (text)) << text.toString();
    EXPECT_EQ (dialog->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("bulkOpProgressMessageLabel")->getText(),
               "Bulk Operation in Progress...");
}

TEST_F (ProgressDialogsScreenshot, ARestoreAt45ShowsItsBoxTextAndA144PixelGreenFill)
{
    main->set ("applicationSuspendReason", 0);
    main->set ("backupInstallationProgress", 10);
    auto screen = program.getRoot()->getOrCreateChild<ApplicationSuspendedViewController> (
        velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().asModal());
    ASSERT_NE (screen, nullptr);
    main->set ("backupInstallationProgress", 45);

    program.hideScreensUnderModals();
    const auto picture = grab();
    keepPicture (picture, "restore_backup.png");
    ASSERT_EQ (picture.getWidth(), 1064);

    expectNear (areaIn (picture, rightOfTheModelBrowser, panel), { 348, 329, 368, 100 }, 1);
    const juce::Rectangle<int> box (348, 329, 368, 100);
    // The bar at (372, 389), 320 px long: 45 % of it, 144 px, green.
    const juce::Rectangle<int> barRow (348, 384, 368, 16);
    expectNear (areaIn (picture, barRow, green), { 372, 389, 144, 6 }, 1);
    expectNear (areaIn (picture, barRow, track), { 372 + 144, 389, 320 - 144, 6 }, 2);
    // "Restoring Backup ..." at the box's left, from y 353.
    const auto text = textIn (picture, box.withHeight (50));
    EXPECT_NEAR (text.getX(), 372, 2) << text.toString();
    EXPECT_TRUE (juce::Rectangle<int> (372, 353, 320, 17).contains (text)) << text.toString();
    EXPECT_EQ (screen->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("suspendDescriptionLabel")->getText(),
               "Restoring Backup ...");
}
} // namespace
