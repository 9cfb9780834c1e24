// Toasts as the screen shows them, in the program over simulated units on a stepped clock: a
// unit naming a cloud endpoint other than "prod" gets the critical endpoint toast as one amber
// strip at the bottom (two such units get none), and a quit refused during a bulk operation
// shows the amber "ApplicationQuit" toast with "Quit Anyway." and its icon. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "ScreenPictures.h"
#include "app/services/StateProvider.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/ToastViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "gui/shell/XDisplay.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "velmo_layout/TextButton.h"

#include "ProductionAutomation.pb.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::InProcessProgram;
using velmo::malvor::common::ToastViewController;

// Opaque, because areaOf forces each pixel's alpha to 255 before comparing.
const juce::Colour amber (0xffffbb68);

// The match is exact, so pixels blended at a smoothed corner do not count and the area can end a
// pixel inside the component's own bounds.
juce::Rectangle<int> areaOf (const juce::Image& picture, juce::Colour colour)
{
    return malvor::test::areaWhere (picture, [colour] (juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == colour; });
}

// The area should lie inside the picture: Image::getPixelAt gives transparent black outside it,
// which would count as dark. An empty area gives 0.
int darkPixelsIn (const juce::Image& picture, juce::Rectangle<int> area)
{
    int n = 0;
    // Brightness is the largest channel over 255, so amber, with red at 0xff, scores 1.0 and only
    // pixels with every channel below 51 count.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += picture.getPixelAt (x, y).getBrightness() < 0.2f ? 1 : 0;
    return n;
}

struct ToastScreenshot : ::testing::Test
{
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests can use x without asking
        // again.
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
    }

    // Tests plug their units before calling this, so the program finds them as it starts. It
    // returns void because ASSERT_TRUE needs that.
    void startAndShow()
    {
        program.start();
        program.getWindow()->toFront (false);
        // The process id goes with the title so that another running copy's window is not taken.
        // The last poll leaves its result in id, which the grabs dereference.
        ASSERT_TRUE (InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); }));
        // Taken once the window exists, so the times given to stepTo count from its appearance.
        start = clock.now;
    }

    // The time is a position counted from start, not an amount to add: stepTo (4800) twice ends at
    // the same moment.
    void stepTo (double ms) { malvor::test::stepClockTo (clock, start, ms); }

    // Looked up afresh on each call. Null while there is no root, or when the child is absent or
    // of another type.
    std::shared_ptr<ToastViewController> toasts() const
    {
        auto root = program.getRoot();
        return root != nullptr ? std::dynamic_pointer_cast<ToastViewController> (root->findChild ("toastViewController")) : nullptr;
    }

    static malvor::test::UnitConnection offProduction()
    {
        auto script = malvor::test::UnitConnection::bootable();
        script.cloudEndpoint = std::string ("staging-eu");
        return script;
    }

    // The clock is declared before the program, which is built with its address and, being
    // destroyed first, never outlives it.
    malvor::test::XDisplay x;
    malvor::test::ManualClock clock;
    InProcessProgram program { &clock };
    std::optional<malvor::test::XDisplay::WindowId> id;
    double start = 0.0;
};

TEST_F (ToastScreenshot, AUnitOffTheProductionCloudGetsTheCriticalStrip)
{
    program.plug ("/dev/hidraw-a", offProduction());
    startAndShow();
    // getDevice (0) can still be null while the unit connects, so the pointer is tested on each
    // poll.
    ASSERT_TRUE (InProcessProgram::until ([&] {
        auto unit = program.getConnection().getDevice (0);
        return unit != nullptr && unit->isErrorCode3();
    }));
    stepTo (4800); // the intro, then the queued toast's fade-in
    ASSERT_NE (toasts(), nullptr);
    ASSERT_TRUE (toasts()->isToastVisible());
    EXPECT_EQ (toasts()->getCurrentToast()->getMessage(), "Invalid Malvor Cloud endpoint. Please contact support.");

    const auto picture = x.grabSettled (*id);
    malvor::test::keepPicture (picture, "toast_endpoint.png");
    const auto strip = areaOf (picture, amber);
    EXPECT_EQ (strip.getHeight(), 40) << strip.toString();
    EXPECT_TRUE (juce::Rectangle<int> (10, 606, 1043, 152).contains (strip)) << strip.toString();
    // The middle is 10 + 521 = 531, so a centre from 529 to 533 passes.
    EXPECT_NEAR (strip.getCentreX(), 10 + 1042 / 2, 2) << strip.toString(); // centred in the container
    // The last 40 pixels are left out so that the dismiss cross cannot pass for message text.
    EXPECT_GT (darkPixelsIn (picture, strip.withTrimmedRight (40)), 50); // black text on amber
    // The dismiss button ends the strip: its black cross lies in the last 40 pixels.
    EXPECT_GT (darkPixelsIn (picture, strip.withTrimmedLeft (strip.getWidth() - 40).reduced (8)), 5);
    auto dismiss = toasts()->getComponent ("toastMessageDismiss");
    // Subtracting the window's screen x turns the button's screen position into picture
    // coordinates.
    EXPECT_NEAR (dismiss->getScreenBounds().getRight() - program.getWindow()->getScreenBounds().getX(), strip.getRight(), 1); // its corner's edge is smoothed
}

TEST_F (ToastScreenshot, TwoUnitsOffTheProductionCloudGetNoToast)
{
    program.plug ("/dev/hidraw-a", offProduction());
    program.plug ("/dev/hidraw-b", offProduction());
    startAndShow();
    // The count is tested first, since && then keeps getDevice from being dereferenced before both
    // units are there.
    ASSERT_TRUE (InProcessProgram::until ([&] {
        auto& c = program.getConnection();
        return c.getNumDevices() == 2 && c.getDevice (0)->isErrorCode3() && c.getDevice (1)->isErrorCode3();
    }));
    // The same moment at which the single unit's toast is visible, so its absence here does not
    // come from looking too early.
    stepTo (4800);
    ASSERT_NE (toasts(), nullptr);
    EXPECT_FALSE (toasts()->isToastVisible());
    const auto picture = x.grabSettled (*id);
    malvor::test::keepPicture (picture, "toast_two_units.png");
    EXPECT_TRUE (areaOf (picture, amber).isEmpty());
}

TEST_F (ToastScreenshot, AQuitRefusedDuringABulkOperationShowsTheAmberQuitToast)
{
    auto unit = program.plug ("/dev/hidraw-a");
    startAndShow();
    ASSERT_TRUE (InProcessProgram::until ([&] {
        auto screen = program.getConnectionScreen();
        return screen != nullptr && screen->getCurrentScreen() == velmo::malvor::common::ConnectionStateViewController::main;
    }));
    // Moves on before the operation begins, so that the picture is taken of the main screen and
    // not of the intro.
    stepTo (4700);
    // The unit starts a bulk operation of its library.
    malvor_protobuf_v2::BulkOperationMessage bulk;
    bulk.set_action (velmo::malvor::usb::MessageAction::CREATE);
    bulk.set_progress_message ("Copying presets");
    bulk.set_blocking (true);
    unit->send (malvor::test::UnitFrame::of (velmo::malvor::usb::MalvorMessageType::BulkOperation, bulk));
    auto* main = velmo::malvor::common::getMainStateController()->getMainModel();
    // The frame must have reached the model before canQuit is asked, since the refusal depends on
    // the running operation.
    ASSERT_TRUE (InProcessProgram::until ([&] { return (bool) main->get ("isBulkOpRunning"); }));
    // More than a query: this refusal is what brings up the toast checked below.
    EXPECT_FALSE (program.getManager().canQuit());
    // Times now count from the refusal. With the old start, 300 would lie behind the 4700 already
    // reached.
    start = clock.now;
    stepTo (300);

    ASSERT_NE (toasts(), nullptr);
    ASSERT_TRUE (toasts()->isToastVisible());
    EXPECT_EQ (toasts()->getCurrentToast()->getIdentifier(), "ApplicationQuit");
    // At 300 ms the toast is still far from the end of its 6000 ms.
    EXPECT_EQ (toasts()->getDisplayDurationMs(), 6000);
    auto button = std::dynamic_pointer_cast<velmo::layout::TextIconButton> (toasts()->getComponent ("toastMessageActionOne"));
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (button->isVisible());
    EXPECT_EQ (button->getButtonText(), "Quit Anyway.");
    EXPECT_TRUE (button->getHasIcon());
    // The second action's component exists in the view even when the toast has one action, so it
    // is its visibility that is checked.
    EXPECT_FALSE (toasts()->getComponent ("toastMessageActionTwo")->isVisible());

    const auto picture = x.grabSettled (*id);
    malvor::test::keepPicture (picture, "toast_quit.png");
    const auto strip = areaOf (picture, amber);
    EXPECT_EQ (strip.getHeight(), 40) << strip.toString();
    EXPECT_TRUE (juce::Rectangle<int> (10, 606, 1043, 152).contains (strip)) << strip.toString();
}
} // namespace
