#include "app/state/MalvorStateController.h"

#include "app/core/NotificationService.h"

namespace velmo::malvor::common
{
MalvorStateController::~MalvorStateController()
{
    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->removeObserver (NotificationService::makeObserver (*this));
}
} // namespace velmo::malvor::common
