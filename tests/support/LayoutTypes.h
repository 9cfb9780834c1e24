#pragma once

#include "app/ui/layout/LayoutTypes.h"
#include "velmo_layout/LayoutBuilders.h"

namespace malvor::test
{
/** The framework's and the application's layout types, recorded once. A fixture that makes
    a layout factory holds one of these as a member declared before the factory, so that the
    first factory already knows every type. */
struct LayoutTypes
{
    LayoutTypes()
    {
        static const bool registered = (velmo::layout::registerFrameworkLayoutTypes(),
                                        velmo::malvor::common::layout::registerApplicationLayoutTypes(), true);
        (void) registered;
    }
};
} // namespace malvor::test
