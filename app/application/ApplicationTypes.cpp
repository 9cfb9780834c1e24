/*
 * Runs six registration functions in a row on the thread that calls it. It keeps no flag or other
 * state, so every call repeats all six, and what a repetition does depends on them alone.
 */
#include "app/application/ApplicationTypes.h"

#include "app/program/ProgramModelTypes.h"
#include "app/ui/ApplicationControlTypes.h"
#include "app/ui/ApplicationViewControllerTypes.h"
#include "app/ui/layout/LayoutTypes.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_mvc_controllers/controllers/ControllerRegistration.h"

namespace velmo::malvor
{
void registerApplicationTypes()
{
    registerProgramModelTypes();
    velmo::mvc::registerControllerTypes();
    velmo::layout::registerFrameworkLayoutTypes();
    common::layout::registerApplicationLayoutTypes();
    common::registerApplicationControlTypes();
    common::registerApplicationViewControllerTypes();
}
} // namespace velmo::malvor
