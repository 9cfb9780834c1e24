#pragma once

#include "app/state/ConnectionStateController.h"
#include "app/state/IApplicationStateController.h"

#include <memory>

namespace velmo::malvor::common
{
/** The root of the application state: owns the connection state controller. Until the state
    controllers that can refuse a quit exist, a quit is always agreed to. */
class ApplicationStateController : public IApplicationStateController
{
public:
    ApplicationStateController();
    ~ApplicationStateController() override;

    bool requestQuit() override;

    IConnectionStateController& getConnectionStateController() noexcept { return *connectionStateController; }

private:
    std::unique_ptr<ConnectionStateController> connectionStateController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplicationStateController)
};
} // namespace velmo::malvor::common
