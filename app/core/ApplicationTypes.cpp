/*
 * Gathers the registrations of the program model types, the framework's controllers and the
 * application's controls and view controllers into one call, in that order.
 */
#include "app/core/ApplicationTypes.h"

#include "app/program/ProgramModelTypes.h"
#include "app/ui/ApplicationControlTypes.h"
#include "app/ui/ApplicationViewControllerTypes.h"
#include "velmo_mvc/mvc/controllers/ControllerRegistration.h"

namespace velmo::malvor
{
void registerApplicationTypes()
{
    registerProgramModelTypes();
    velmo::mvc::registerControllerTypes();
    common::registerApplicationControlTypes();
    common::registerApplicationViewControllerTypes();
}
} // namespace velmo::malvor
