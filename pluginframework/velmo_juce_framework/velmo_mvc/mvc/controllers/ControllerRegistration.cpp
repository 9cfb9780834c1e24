/*
 * Registers the framework's types first, then asks the control factory and the view controller
 * factory for their instances, in that order.
 */
#include "velmo_mvc/mvc/controllers/ControllerRegistration.h"

#include "velmo_mvc/mvc/controllers/ViewControllerFactory.h"
#include "velmo_mvc/mvc/controls/ControlFactory.h"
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
