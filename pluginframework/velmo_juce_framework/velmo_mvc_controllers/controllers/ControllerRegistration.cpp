/*
 * Has the model layer register its types first, then constructs the two controller-layer
 * singletons by asking for them; the returned instances are not needed.
 */
#include "velmo_mvc_controllers/controllers/ControllerRegistration.h"

#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

namespace velmo::mvc
{
void registerControllerTypes()
{
    registerFrameworkTypes();
    ControlFactory::getInstance();
    ViewControllerFactory::getInstance();
}
} // namespace velmo::mvc
