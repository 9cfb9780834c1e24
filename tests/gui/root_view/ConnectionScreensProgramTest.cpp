// The disconnected and booting screens and the version mismatch dialog in the program over
// simulated units, on a stepped interface clock: the main view follows only once both the
// unit's boot replies and the booting animation are done, an estimate change restarts the
// animation from the progress reached, and a refused unit gets the mismatch dialog, which a
// single unit cannot dismiss and unplugging closes. Clicks go through the window's peer, so
// they meet the same hit tests as a user's.
#include "ConnectionScreensSupport.h"

#include "app/state/MainStateController.h"
#include "app/ui/shell/UrlOpener.h"
#include "support/LogCapture.h"
#include "support/NotificationCounter.h"
#include "velmo_layout/Easing.h"
#include "velmo_layout/MultiTextLabel.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct BootingScreenProgram : ConnectionScreensProgram
{
};

TEST_F (BootingScreenProgram, TheMainViewFollowsOnlyOnceTheBootRepliesAndTheAnimationAreBothDone)
{
    // Plugged after the intro, so that the boot runs while the booting screen is up.
    LogCapture log;
    startProgram();
    stepTo (4600);
    NotificationCounter completions (program.getManager(), { "didCompleteBootingScreenAnimation" });
    program.plug (pathA);

    // The clock stands while the unit is found, so the animation starts when the screen shows.
    ASSERT_TRUE (InProcessProgram::until ([&] { return booting() != nullptr; })) << "no booting screen";
    const auto shownAt = clock.now - start;
    auto screen = booting();
    EXPECT_TRUE (screen->isBootingAnimationRunning());

    // The unit has answered every boot read: the screen still waits for its animation.
    ASSERT_TRUE (InProcessProgram::until ([&] {
        auto unit = program.getConnection().getCurrentDevice();
        return unit != nullptr && ! unit->isBootPending() && unit->isConnected();
    }));
    EXPECT_EQ (connectionScreen()->getCurrentScreen(), ConnectionStateViewController::booting);

    stepTo (shownAt + 4000);
    ASSERT_EQ (booting(), screen) << log.linesWith ("Connection screen:").joinIntoString ("\n");
    const auto halfway = screen->getBootingProgress();
    EXPECT_NEAR (halfway, velmo::layout::easeOutCubic (0.5), 0.01);
    EXPECT_EQ (clipOf (*screen).getWidth(), (int) std::trunc (420.0f * halfway));
    EXPECT_TRUE (InProcessProgram::until ([&] { return bootingText (*screen) == BootingStateViewController::getBootingMessage (halfway); }));

    stepTo (shownAt + 7950);
    EXPECT_LT (screen->getBootingProgress(), 1.0f);
    EXPECT_EQ (clipOf (*screen).getWidth(), (int) std::trunc (420.0f * screen->getBootingProgress()));
    EXPECT_TRUE (InProcessProgram::until ([&] { return bootingText (*screen) == "Loading Preset..."; }));
    EXPECT_EQ (connectionScreen()->getCurrentScreen(), ConnectionStateViewController::booting);
    EXPECT_EQ (completions.count ("didCompleteBootingScreenAnimation"), 0);

    stepTo (shownAt + 8050);
    ASSERT_TRUE (InProcessProgram::until ([&] { return connectionScreen()->getCurrentScreen() == ConnectionStateViewController::main; }));
    EXPECT_EQ (screen->getBootingProgress(), 1.0f);
    EXPECT_EQ (completions.count ("didCompleteBootingScreenAnimation"), 1);
    EXPECT_EQ (booting(), nullptr);
}

TEST_F (BootingScreenProgram, AnEstimateChangeRestartsFromTheProgressReachedOverTheWholeDuration)
{
    auto script = UnitConnection::bootable();
    script.boot = UnitConnection::Reply::none; // the boot stops before the Updater reply
    startProgram();
    stepTo (4600);
    NotificationCounter completions (program.getManager(), { "didCompleteBootingScreenAnimation" });
    program.plug (pathA, script);

    ASSERT_TRUE (InProcessProgram::until ([&] { return booting() != nullptr; }));
    auto screen = booting();
    ASSERT_GE (stepUntil ([&] { return screen->getBootingProgress() >= 0.3f; }, 6000), 0.0);
    const auto reached = screen->getBootingProgress();

    auto directory = getMainStateController()->getMainModel()->getSubModel ("directory");
    ASSERT_NE (directory, nullptr);
    EXPECT_EQ ((int) directory->get ("userContentSizeEstimate"), 10000);
    directory->set ("userContentSizeEstimate", 10001); // 8000.6 ms
    const auto restartedAt = clock.now - start;
    EXPECT_FLOAT_EQ (screen->getBootingProgress(), reached);

    stepTo (restartedAt + 4000);
    EXPECT_NEAR (screen->getBootingProgress(), reached + (1.0f - reached) * (float) velmo::layout::easeOutCubic (0.5), 0.01);
    stepTo (restartedAt + 7980);
    EXPECT_LT (screen->getBootingProgress(), 1.0f);
    stepTo (restartedAt + 8030);
    EXPECT_EQ (screen->getBootingProgress(), 1.0f);
    ASSERT_TRUE (InProcessProgram::until ([&] { return completions.count ("didCompleteBootingScreenAnimation") == 1; }));
    EXPECT_FALSE (screen->isBootingAnimationRunning());

    // Run to its end, the screen starts nothing more; the unit still boots, so it stays.
    directory->set ("userContentSizeEstimate", 20000);
    stepTo (restartedAt + 9000);
    EXPECT_EQ (screen->getBootingProgress(), 1.0f);
    EXPECT_FALSE (screen->isBootingAnimationRunning());
    EXPECT_EQ (completions.count ("didCompleteBootingScreenAnimation"), 1);
    EXPECT_EQ (connectionScreen()->getCurrentScreen(), ConnectionStateViewController::booting);
}

struct VersionMismatchProgram : ConnectionScreensProgram
{
    VersionMismatchProgram()
    {
        UrlOpener::setOpener ([this] (const juce::URL& url) { opened.add (url.toString (false)); return true; });
    }
    ~VersionMismatchProgram() override { UrlOpener::setOpener ({}); }

    juce::StringArray opened;
};

TEST_F (VersionMismatchProgram, ARefusedUnitAloneGetsADialogThatOnlyUnpluggingCloses)
{
    program.plug (pathA, refused ("3.9.0-1a2b"));
    startProgram();
    stepTo (4600);
    ASSERT_TRUE (InProcessProgram::until ([&] { return mismatch() != nullptr; }));
    auto dialog = mismatch();

    auto info = dialog->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("versionMismatchInfo");
    EXPECT_EQ (info->getText(), "Pentar Malvor Control version 4.2.0 does not support Brisko version 3.9.0-1a2b");
    EXPECT_FALSE (dialog->getComponent ("closeButton")->isVisible());

    // Outside the window, and where the close button was: the dialog stays.
    clickAt ({ 40, 700 });
    clickAt (centreOf (*dialog->getComponent ("closeButton")));
    drainMessageQueue();
    EXPECT_EQ (mismatch(), dialog);

    clickAt (centreOf (*dialog->getComponent ("goToDownloadsButton")));
    ASSERT_TRUE (InProcessProgram::until ([&] { return ! opened.isEmpty(); }));
    EXPECT_EQ (opened.size(), 1);
    EXPECT_TRUE (opened[0].startsWith ("https://")) << opened[0];
    EXPECT_TRUE (opened[0].endsWith ("/downloads")) << opened[0];
    drainMessageQueue();
    EXPECT_EQ (mismatch(), dialog);

    program.unplug (pathA);
    ASSERT_TRUE (InProcessProgram::until ([&] { return mismatch() == nullptr; }));
    EXPECT_NE (disconnected(), nullptr);
}

TEST_F (VersionMismatchProgram, WithTwoUnitsTheMaskAndTheCloseButtonBothCloseIt)
{
    program.plug (pathA, refused ("3.9.0-1a2b"));
    program.plug (pathB, refused ("3.9.0-1a2b"));
    startProgram();
    stepTo (4600);
    ASSERT_TRUE (InProcessProgram::until ([&] { return program.getConnection().getNumDevices() == 2; }));

    const auto open = [&] {
        return program.getRoot()->getOrCreateChild<VersionMismatchViewController> (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot());
    };

    auto dialog = open();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->getComponent ("closeButton")->isVisible());
    clickAt ({ 40, 700 });
    ASSERT_TRUE (InProcessProgram::until ([&] { return mismatch() == nullptr; }));

    dialog = open();
    ASSERT_NE (dialog, nullptr);
    clickAt (centreOf (*dialog->getComponent ("closeButton")));
    ASSERT_TRUE (InProcessProgram::until ([&] { return mismatch() == nullptr; }));
}
} // namespace
