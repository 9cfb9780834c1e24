#pragma once

#include "app/cloud/rest/details/RequestRunner.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::malvor::cloud
{
class Manager;
}

namespace velmo::malvor::cloud::rest::details
{
/** Runs one request on a pool thread; its callback comes on the message thread. Named
    "MLVTHREAD_" and the job's number in three digits. */
class AsyncRequestJob : public juce::ThreadPoolJob
{
public:
    /** The request runs in the scope; its answer is dropped once the scope has ended. */
    AsyncRequestJob (const Request& request, int number, std::shared_ptr<RequestScope> scope = {});

    /** Does nothing when asked to exit before it runs; otherwise performs the request once. */
    JobStatus runJob() override;

    /** Adds a job for the request to the manager's pool, which owns and deletes it, in the
        manager's scope; the job's number is the pool's number of jobs plus one. */
    static void start (Manager& manager, const Request& request);

private:
    std::shared_ptr<RequestRunner> runner;

    JUCE_DECLARE_NON_COPYABLE (AsyncRequestJob)
};
} // namespace velmo::malvor::cloud::rest::details
