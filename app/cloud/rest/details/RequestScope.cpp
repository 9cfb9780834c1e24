/*
 * Raises the ended flag before cancelling, so an exchange registering meanwhile is either refused
 * or cancelled.
 */
#include "app/cloud/rest/details/RequestScope.h"

#include "app/cloud/rest/details/RequestWatchdog.h"

namespace velmo::malvor::cloud::rest::details
{
void RequestScope::end()
{
    ended = true;
    RequestWatchdog::instance().cancelScope (*this);
}
} // namespace velmo::malvor::cloud::rest::details
