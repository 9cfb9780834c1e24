/*
 * Gives each environment its own three-thread pool and request scope, and hands both to the
 * request watchdog at the end.
 */
#include "app/cloud/Manager.h"

#include "app/cloud/rest/details/RequestWatchdog.h"

namespace velmo::malvor::cloud
{
Manager::Manager()
    : ownedPool (std::make_unique<juce::ThreadPool> (3)), pool (*ownedPool), scope (std::make_shared<rest::details::RequestScope>())
{
}

Manager::~Manager()
{
    rest::details::RequestWatchdog::instance().endPool (std::move (ownedPool), *scope);
}
} // namespace velmo::malvor::cloud
