/*
 * Supplies the program's fixed identity and keeps one process-wide atomic pointer to its resource
 * lookup, null until the setter runs.
 */
#include "velmo_core/application/ApplicationIdentity.h"

#include <atomic>

namespace velmo::application
{
namespace
{
std::atomic<velmo::data::NamedResourceFunction> resourceLookup { nullptr };
}

ApplicationIdentity getApplicationIdentity()
{
    // The packed number has to follow the version text: 4 * 65536 + 2 * 256 + 0 = 0x40200.
    return { "Brantel", "Pentar Malvor Control", "4.2.0", 0x40200 };
}

void setResourceLookupFunction (velmo::data::NamedResourceFunction lookup)
{
    resourceLookup.store (lookup);
}

velmo::data::NamedResourceFunction getResourceLookupFunction()
{
    return resourceLookup.load();
}
} // namespace velmo::application
