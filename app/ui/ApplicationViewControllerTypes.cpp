#include "app/ui/ApplicationViewControllerTypes.h"

#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

// The application's view-controller table: an identifier constant and one
// velmo::mvc::ViewControllerCreator row per screen, at file scope, e.g.
//
//     constexpr char gridViewControllerType[] = "gridViewController";
//     template struct velmo::mvc::ViewControllerCreator<gridViewControllerType, velmo::malvor::common::GridViewController>;
//
// A screen gets its row when its controller class lands ("sortModeViewController" with its
// own definition class as the third argument); none has landed yet.

namespace velmo::malvor::common
{
void registerApplicationViewControllerTypes()
{
    velmo::mvc::ViewControllerFactory::getInstance();
}
} // namespace velmo::malvor::common
