#include "velmo_application/ApplicationIdentity.h"

namespace velmo::application
{
ApplicationIdentity getApplicationIdentity()
{
    return { "Brantel", "Pentar Malvor Control", "4.2.0", 0x40200 };
}

ResourceLookupFunction getResourceLookupFunction()
{
    // The embedded catalogue registers itself with the resources service.
    return nullptr;
}
} // namespace velmo::application
