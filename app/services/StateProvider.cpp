/*
 * Brings the application state up and down around one shared root controller. Starting runs from
 * folders to services to receivers to the root controller, and stopping undoes the last three in
 * reverse. The preset and directory getters go through the current main state controller and pass
 * on null when a link in that chain is missing.
 */
#include "app/services/StateProvider.h"

#include "app/core/Paths.h"
#include "app/services/ServiceProvider.h"
#include "app/state/DeviceStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/UnitReceivers.h"

namespace velmo::malvor
{
JUCE_IMPLEMENT_SINGLETON (StateProvider)

StateProvider::~StateProvider()
{
    // Cleared first, so that the singleton no longer hands out this object while it is being
    // destroyed.
    clearSingletonInstance();
    common::ApplicationStateController::setCurrent (nullptr);
    applicationStateController.reset();
}

void StateProvider::start (velmo::mvc::Manager& manager)
{
    // The settings file is in its final place before any service opens it.
    if (auto* paths = Paths::getInstance())
        paths->initialise();

    if (auto* services = ServiceProvider::getInstance())
        services->initialize (manager);

    common::registerUnitReceivers();
    // The controller's constructor reads the current settings and shortcuts services, so the
    // services must be initialised before this.
    applicationStateController = std::make_shared<common::ApplicationStateController>();
    common::ApplicationStateController::setCurrent (applicationStateController.get());
}

void StateProvider::stop()
{
    common::ApplicationStateController::setCurrent (nullptr);
    // Moved to a local first, so isStarted is already false while the controller's destructor
    // runs. That destructor unregisters shortcuts, so it must run before the services shut down.
    auto controller = std::move (applicationStateController);
    applicationStateController = nullptr;
    controller.reset();
    common::unregisterUnitReceivers();

    if (auto* services = ServiceProvider::getInstance())
        services->shutdown();
}

common::IApplicationStateController& StateProvider::getApplicationStateController()
{
    // The assertion acts in debug builds only; callers must stay between start and stop.
    jassert (applicationStateController != nullptr);
    return *applicationStateController;
}

common::IConnectionStateController& StateProvider::getConnectionStateController()
{
    jassert (applicationStateController != nullptr);
    return applicationStateController->getConnectionStateController();
}

common::DirectoryStateController* StateProvider::getDirectoryStateController()
{
    auto* main = common::getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

ICurrentPresetState* StateProvider::getCurrentPresetState()
{
    auto* directory = getDirectoryStateController();
    return directory != nullptr ? directory->getCurrentPresetState() : nullptr;
}

IPresetsQueries* StateProvider::getPresetsQueries()
{
    auto* directory = getDirectoryStateController();
    return directory != nullptr ? directory->getPresetsQueries() : nullptr;
}
} // namespace velmo::malvor
