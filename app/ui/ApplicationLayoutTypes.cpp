/*
 * Registers the style and the component for the plain "view" layout type, then the framework's
 * widgets, at most once per program run.
 */
#include "app/ui/ApplicationLayoutTypes.h"

#include "velmo_layout/Factory.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::ui
{
void registerApplicationLayoutTypes()
{
    // A function-local static is initialised on the first call only, so later calls skip the
    // lambda and register nothing twice.
    static const bool registered = [] {
        const velmo::layout::StyleFactory::Initializer viewStyle { "view" };
        const velmo::layout::LayoutComponentRegistration<velmo::layout::View> viewType { "view" };
        velmo::layout::registerWidgetTypes();
        return true;
    }();
    (void) registered;
}
} // namespace velmo::malvor::ui
