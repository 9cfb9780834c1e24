// The global spinner of a unit: shown in a recording host, hidden on request, by id or after
// its delay, the shortcuts blocked while it is up, and a replaced spinner's delay cancelled.
#include "MainControllerFixture.h"

#include "app/state/GlobalSpinnerStateController.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

using namespace malvor::test;
using namespace velmo::malvor;

namespace
{
/** A host view that records what the spinner controller does to it. */
struct RecordingHost : common::IGlobalSpinnerHost
{
    bool hasSpinnerView() const override { return shown; }
    void showSpinnerView() override { shown = true; events.add ("show"); }
    // The id goes away with the view, so an id read back from the host also shows that its spinner
    // has not been removed in between.
    void removeSpinnerView() override { shown = false; id = {}; events.add ("hide"); }
    void setSpinnerId (const juce::String& newId) override { id = newId; events.add ("id " + newId); }
    juce::String getSpinnerId() const override { return id; }
    // Notes the length and starts no timer, so a "hide" among the events comes from a call to
    // removeSpinnerView and not from the host.
    void spinnerDelayArmed (int ms) override { events.add ("delay " + juce::String (ms)); }
    void startPulse() override { events.add ("pulse"); }
    void stopPulse() override { events.add ("stop pulse"); }

    bool shown = false;
    juce::String id;
    // In the order of the calls, so that a test can compare a whole sequence as one text.
    juce::StringArray events;
};

// Connects a unit for each test and takes the spinner controller from its main state controller.
// The tests show spinners in the recording host, then compare its events and the suspended state
// of the shortcuts.
class GlobalSpinnerTest : public MainControllerFixture
{
protected:
    void SetUp() override
    {
        MainControllerFixture::SetUp();
        main = connectUnit();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use main
        // and spinner without checking them again.
        ASSERT_NE (main, nullptr);
        spinner = dynamic_cast<common::GlobalSpinnerStateController*> (main->getGlobalSpinnerStateController());
        ASSERT_NE (spinner, nullptr);
    }

    bool suspended() { return manager.getKeyboardShortcutsManager()->isSuspended(); }

    /** Runs the message loop until a timer of our own, longer than the given delay, has fired. */
    bool past (int ms)
    {
        // The flag is shared with the timer's callback because until may give up first. The
        // callback can then fire after this method has returned, when a plain local would be gone.
        auto fired = std::make_shared<bool> (false);
        juce::Timer::callAfterDelay (ms, [fired] { *fired = true; });
        return until ([fired] { return *fired; });
    }

    static common::GlobalSpinnerOptions options (const juce::String& id, int delayMs, bool blocks = true)
    {
        // A delay of 0 arms no automatic hide: such a spinner stays until it is hidden or
        // replaced.
        common::GlobalSpinnerOptions o (id);
        o.withDelayMs (delayMs).blocksShortcuts = blocks;
        return o;
    }

    common::MainStateController* main = nullptr;
    common::GlobalSpinnerStateController* spinner = nullptr;
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F (GlobalSpinnerTest, ItHidesAfterItsDelayAndTheShortcutsComeBack)
{
    spinner->showSpinner (options ("load", 40), host);
    EXPECT_TRUE (spinner->isSpinnerShown());
    EXPECT_TRUE (suspended());
    EXPECT_EQ (host->events.joinIntoString (","), "show,delay 40,id load,pulse");

    ASSERT_TRUE (until ([&] { return ! spinner->isSpinnerShown(); }));
    // The delay runs the same cleanup as a hide by hand, with the pulse stopped before the view is
    // removed, and each happens once.
    EXPECT_EQ (host->events.joinIntoString (","), "show,delay 40,id load,pulse,stop pulse,hide");
    EXPECT_FALSE (suspended());
}

TEST_F (GlobalSpinnerTest, AReplacedSpinnerIsNotHiddenByTheOldDelay)
{
    spinner->showSpinner (options ("first", 30), host);
    spinner->showSpinner (options ("second", 0), host);
    EXPECT_FALSE (spinner->isAutoHideArmed());
    // The first spinner's 30 ms end well within these 120 ms, so a delay that was not cancelled
    // would have hidden the second spinner by now.
    ASSERT_TRUE (past (120));
    EXPECT_TRUE (spinner->isSpinnerShown());
    EXPECT_EQ (host->getSpinnerId(), "second");
    EXPECT_TRUE (suspended()) << "the old delay must not re-enable the shortcuts";

    // Hidden by hand, then shown again: a delay cancelled by the hide never fires either.
    spinner->showSpinner (options ("third", 30), host);
    spinner->hideSpinner();
    spinner->showSpinner (options ("fourth", 0, false), host);
    ASSERT_TRUE (past (120));
    // A late hide from the third spinner would have removed the view and emptied the id, so
    // reading "fourth" shows that it did not come.
    EXPECT_EQ (host->getSpinnerId(), "fourth");
    EXPECT_FALSE (suspended()) << "the second options do not block";
}

TEST_F (GlobalSpinnerTest, HidingById)
{
    struct Case
    {
        const char* shown;
        const char* asked;
        bool hidden;
    };
    // An id that differs leaves the spinner up, an equal one hides it, and two empty ids count as
    // equal.
    for (const auto& c : { Case { "a", "b", false }, Case { "a", "a", true }, Case { "", "", true } })
    {
        SCOPED_TRACE (juce::String (c.shown) + "/" + c.asked);
        spinner->showSpinner (options (c.shown, 0), host);
        spinner->hideSpinnerWithId (c.asked);
        EXPECT_EQ (! spinner->isSpinnerShown(), c.hidden);
        // The first case leaves its spinner showing, so each round ends with a plain hide to give
        // the next one a clean start.
        spinner->hideSpinner();
    }
}

TEST_F (GlobalSpinnerTest, AGoneHostGetsNoSpinnerNorTimerButTheShortcutStateApplies)
{
    std::weak_ptr<RecordingHost> gone;
    {
        auto temporary = std::make_shared<RecordingHost>();
        // The only owner goes at the end of this block, so the lock below gives null, as it does
        // for a view that has already closed.
        gone = temporary;
    }
    spinner->showSpinner (options ("x", 30), gone.lock());
    EXPECT_FALSE (spinner->isSpinnerShown());
    EXPECT_FALSE (spinner->isAutoHideArmed());
    // The suspension does not depend on a host. It still has to be undone by the hide, or the
    // shortcuts would stay blocked with no spinner to see.
    EXPECT_TRUE (suspended());
    spinner->hideSpinner();
    EXPECT_FALSE (suspended());

    // A host that goes while its spinner is up.
    spinner->showSpinner (options ("y", 0), host);
    // Drops the last owning pointer. That the spinner then counts as not shown means the
    // controller does not keep the host alive.
    host.reset();
    EXPECT_FALSE (spinner->isSpinnerShown());
    spinner->hideSpinner();
    EXPECT_FALSE (suspended());
}

TEST_F (GlobalSpinnerTest, TheControllersEndHidesTheSpinner)
{
    spinner->showSpinner (options ("z", 0), host);
    device()->disconnect();
    // Read from the host, because the spinner pointer belongs to the main state controller that
    // the disconnect has just released.
    EXPECT_FALSE (host->shown);
    EXPECT_FALSE (suspended());
}
} // namespace
