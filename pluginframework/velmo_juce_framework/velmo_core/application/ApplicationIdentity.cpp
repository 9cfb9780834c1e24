#include "velmo_core/application/ApplicationIdentity.h"

#include <atomic>

namespace velmo::application
{
namespace
{
std::atomic<ResourceLookupFunction> resourceLookup { nullptr };
}

ApplicationIdentity getApplicationIdentity()
{
    return { "Brantel", "Pentar Malvor Control", "4.2.0", 0x40200 };
}

void setResourceLookupFunction (ResourceLookupFunction lookup)
{
    resourceLookup.store (lookup);
}

ResourceLookupFunction getResourceLookupFunction()
{
    return resourceLookup.load();
}
} // namespace velmo::application
