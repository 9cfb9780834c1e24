#pragma once
// The program as its executable runs it, inside the test process: the application object
// with its manager, window and interface, over a bus of simulated units instead of the USB
// bus, with an offline internet check, a settings folder of its own (so that what one test's
// program stores, its window size among it, never reaches the next) and, when the test gives
// one, its own interface clock for every animation and delayed call of the screens.

#include "app/application/MalvorManager.h"
#include "support/TestSupport.h"
#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/SimulatedUnit.h"
#include "support/simulated_unit/UnitConnection.h"
#include "velmo_application/Application.h"
#include "velmo_layout/LayoutClock.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmo::malvor::common
{
class ApplicationViewController;
class ConnectionStateViewController;
class IConnectionStateController;
} // namespace velmo::malvor::common

namespace malvor::test
{
class InProcessProgram
{
public:
    using Application = velmo::application::Application<velmo::malvor::MalvorManager>;

    /** Sets up the bus and, when given, the interface clock; nothing starts yet. */
    explicit InProcessProgram (velmo::layout::LayoutClock* interfaceClock = nullptr);
    /** Shuts the application down (when started) and puts the bus and the clock back. */
    ~InProcessProgram();

    /** Plugs a simulated unit taught the script under the path; may be called before or
        after start. */
    std::shared_ptr<SimulatedUnit> plug (const juce::String& path, const UnitConnection& script = UnitConnection::bootable());
    void unplug (const juce::String& path);

    /** Starts the application as the executable does (initialise: manager, window,
        interface, "didAddApplicationWindowToDesktop"), then moves the pointer off its window. */
    void start();
    void shutdown();
    bool isStarted() const noexcept { return application != nullptr; }

    Application& getApplication() const { return *application; }
    velmo::malvor::MalvorManager& getManager() const { return *application->getManager(); }
    juce::Component* getWindow() const;

    std::shared_ptr<velmo::malvor::common::ApplicationViewController> getRoot() const;
    /** The root's connection screen; null before the interface has made it. */
    std::shared_ptr<velmo::malvor::common::ConnectionStateViewController> getConnectionScreen() const;
    /** Whether the connection screen has decided on the main screen. */
    bool isShowingMainScreen() const;
    /** Hides the connection screen and what it shows (the intro with its fading logo for the
        first seconds, then the main view), so that a test's modal on the root is drawn alone
        on the window's black, whenever its picture is taken. */
    void hideScreensUnderModals() const;
    /** Moves the display's pointer off the window and tells the window so: nothing shows the
        hover look of the place a test clicked last. */
    void movePointerOffWindow() const;
    velmo::malvor::common::IConnectionStateController& getConnection() const;

    /** Runs the message loop until the condition holds; the limit only guards a broken test. */
    static bool until (const std::function<bool()>& condition, int limitMs = 30000);

    FakeHidBackend& getBus() noexcept { return bus; }

    /** What the internet check finds from its next probe on: offline unless the test says so. */
    void setInternetReachable (bool reachable) noexcept { internetReachable->store (reachable); }

private:
    TemporaryFolder settingsFolder;
    std::optional<std::string> previousConfigHome;
    velmo::layout::LayoutClock* clock;
    FakeHidBackend bus;
    std::shared_ptr<std::atomic<bool>> internetReachable = std::make_shared<std::atomic<bool>> (false);
    std::unique_ptr<Application> application;
};
} // namespace malvor::test
