/*
 * Runs the application inside the test process, with simulated units on a bus in place of USB
 * hardware. The constructor redirects process-wide state: the settings folder, the interface clock
 * and the factory for hot-plug threads. start() then builds the application on top of it, and the
 * test plugs units, pumps messages with until() and looks at the screens through the getters. The
 * destructor shuts the application down first and then undoes the redirection. Because that state
 * is shared by the process, only one such program should exist at a time.
 */
#include "support/program/InProcessProgram.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/services/StateProvider.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/usb/HotplugThread.h"
#include "app/usb/InternetConnectionChecker.h"
#include "app/usb/UsbService.h"
#include "support/PointerOffWindow.h"
#include "support/TestSupport.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"

#include <cstdlib>

namespace malvor::test
{
namespace
{
/** Never a network probe: the computer reads as offline unless the test says otherwise. */
struct OfflineCheck final : velmo::malvor::usb::InternetConnectionCheckStrategy
{
    explicit OfflineCheck (std::shared_ptr<std::atomic<bool>> reachableToUse) : reachable (std::move (reachableToUse)) {}
    // The flag is read on every call, so a test can change the answer while the application runs.
    bool isConnected (int) override { return reachable->load(); }
    std::shared_ptr<std::atomic<bool>> reachable;
};
} // namespace

InProcessProgram::InProcessProgram (velmo::layout::LayoutClock* interfaceClock) : clock (interfaceClock)
{
    // The per-user settings are read from and written to the folder of this program alone.
    if (const auto* configHome = std::getenv ("XDG_CONFIG_HOME"))
        previousConfigHome = configHome;
    ::setenv ("XDG_CONFIG_HOME", settingsFolder.get().getFullPathName().toRawUTF8(), 1);

    // As the executable's entry point does: JUCE then treats this as a stand-alone application.
    if (juce::JUCEApplicationBase::createInstance == nullptr)
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    velmo::layout::LayoutClock::setInterfaceClock (clock);
    // The factory captures this to reach the bus, so it must not outlive this object. The
    // reachable flag is shared instead, and each check keeps it alive by itself.
    velmo::malvor::UsbService::setDefaultHotplugThreadFactory ([this] (const velmo::malvor::usb::HotplugSettings& settings) {
        return std::make_unique<velmo::malvor::usb::HotplugThread> (
            settings, bus, velmo::malvor::usb::LinkClock::system(),
            [reachable = internetReachable] (int) -> std::unique_ptr<velmo::malvor::usb::InternetConnectionCheckStrategy> {
                return std::make_unique<OfflineCheck> (reachable);
            });
    });
}

InProcessProgram::~InProcessProgram()
{
    // The application goes while its clock, factory and settings folder are still in place; later
    // steps would pull them away from under it.
    shutdown();
    velmo::malvor::UsbService::setDefaultHotplugThreadFactory ({});
    velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    // A variable that was not set before is removed again, which differs from setting it to an
    // empty text.
    if (previousConfigHome.has_value())
        ::setenv ("XDG_CONFIG_HOME", previousConfigHome->c_str(), 1);
    else
        ::unsetenv ("XDG_CONFIG_HOME");
}

std::shared_ptr<SimulatedUnit> InProcessProgram::plug (const juce::String& path, const UnitConnection& script)
{
    auto unit = std::make_shared<SimulatedUnit> (velmo::malvor::usb::LinkClock::system());
    // The script is taught before the unit reaches the bus, so nothing can find a unit there that
    // does not know its answers yet.
    script.teach (*unit);
    bus.plug (path, unit);
    return unit;
}

void InProcessProgram::unplug (const juce::String& path)
{
    bus.unplug (path);
}

void InProcessProgram::start()
{
    // A second call while running changes nothing; after shutdown() a new application is made.
    if (application != nullptr)
        return;

    velmo::application::setResourceLookupFunction (velmo::malvor::getApplicationResource);
    velmo::mvc::Configuration::resetInstance(); // read from the embedded catalogue
    application = std::make_unique<Application>();
    application->initialise ({});
    movePointerOffWindow();
}

void InProcessProgram::shutdown()
{
    if (application == nullptr)
        return;
    // The pointer is reset only after shutdown() returns, so the getters still reach the
    // application while it winds down. Afterwards they answer null.
    application->shutdown();
    application.reset();
}

juce::Component* InProcessProgram::getWindow() const
{
    return application != nullptr ? application->getWindow() : nullptr;
}

std::shared_ptr<velmo::malvor::common::ApplicationViewController> InProcessProgram::getRoot() const
{
    // Empty before start(), after shutdown(), without a manager, or when the root controller is of
    // another type.
    if (application == nullptr || application->getManager() == nullptr)
        return {};
    return std::dynamic_pointer_cast<velmo::malvor::common::ApplicationViewController> (
        application->getManager()->getRootViewController());
}

std::shared_ptr<velmo::malvor::common::ConnectionStateViewController> InProcessProgram::getConnectionScreen() const
{
    // Looked up by name on each call, so the answer follows the present controller tree and is
    // empty when there is no root.
    auto root = getRoot();
    return root != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::ConnectionStateViewController> (
                                 root->findChild ("connectionStateViewController"))
                           : nullptr;
}

bool InProcessProgram::isShowingMainScreen() const
{
    // A missing screen counts as not showing, so this can serve as a condition for until() while
    // the screens are still being built.
    auto screen = getConnectionScreen();
    return screen != nullptr && screen->getCurrentScreen() == velmo::malvor::common::ConnectionStateViewController::main;
}

void InProcessProgram::hideScreensUnderModals() const
{
    if (auto root = getRoot())
        if (auto screens = root->getComponent ("connectionStateContainerView"))
            screens->setVisible (false);
}

void InProcessProgram::movePointerOffWindow() const
{
    if (auto* window = getWindow())
        movePointerOff (*window);
}

velmo::malvor::common::IConnectionStateController& InProcessProgram::getConnection() const
{
    // Taken from the StateProvider singleton and not from the application, so there is no empty
    // answer to test for as with getRoot().
    return velmo::malvor::StateProvider::getInstance()->getConnectionStateController();
}

bool InProcessProgram::until (const std::function<bool()>& condition, int limitMs)
{
    // Call this on the message thread. The condition is tested before the first wait, so one that
    // already holds returns at once; otherwise messages are dispatched in slices of 5 ms between
    // tests, and false means the limit passed.
    return runMessageLoopUntil (condition, limitMs);
}
} // namespace malvor::test
