/*
 * Hands the item's key to the grid controller and then shows the grid; without a controller or an
 * item it does nothing.
 */
#include "app/state/AuditionIrOnGridTask.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
void AuditionIrOnGridTask::execute()
{
    auto* grid = mainStateController != nullptr ? mainStateController->getGridStateController() : nullptr;
    if (grid == nullptr || item == nullptr)
        return;
    // An item without a "key" property is passed on with an empty key.
    grid->enableIrAuditioning (item->hasProperty ("key") ? item->get ("key").toString() : juce::String());
    grid->showGrid();
}
} // namespace velmo::malvor::common
