#pragma once

#include "app/state/MainStateController.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common
{
/** The application's main model as the dialogs see it at construction: the connected unit's
    main model, else the manager's root model; null when neither exists. */
inline std::shared_ptr<velmo::mvc::ModelNode> dialogMainModel (const velmo::mvc::ViewController& controller)
{
    if (auto* main = getMainStateController(); main != nullptr && main->getMainModel() != nullptr)
        return main->getMainModel()->shared_from_this();
    return controller.getRootModel();
}
} // namespace velmo::malvor::common
