#pragma once

#include "app/cloud/rest/details/RequestRunner.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::malvor::cloud::rest::details
{
/** Runs one request on a pool thread; its callback comes on the message thread. Named
    "MLVTHREAD_" and the job's number in three digits. */
class AsyncRequestJob : public juce::ThreadPoolJob
{
public:
    AsyncRequestJob (const Request& request, int number);

    /** Does nothing when asked to exit before it runs; otherwise performs the request once. */
    JobStatus runJob() override;

    /** Adds a job for the request to the pool, which owns and deletes it; the job's number
        is the pool's number of jobs plus one. */
    static void start (juce::ThreadPool& pool, const Request& request);

private:
    std::shared_ptr<RequestRunner> runner;

    JUCE_DECLARE_NON_COPYABLE (AsyncRequestJob)
};
} // namespace velmo::malvor::cloud::rest::details
