#include "app/state/ApplicationStateController.h"

namespace velmo::malvor::common
{
ApplicationStateController::ApplicationStateController()
    : connectionStateController (std::make_unique<ConnectionStateController>())
{
}

ApplicationStateController::~ApplicationStateController() = default;

bool ApplicationStateController::requestQuit()
{
    return true;
}
} // namespace velmo::malvor::common
