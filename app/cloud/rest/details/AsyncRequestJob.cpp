/*
 * Puts a request on the manager's pool: start queues the job, and a pool thread calls runJob,
 * which leaves the work to the runner.
 */
#include "app/cloud/rest/details/AsyncRequestJob.h"

#include "app/cloud/Manager.h"

namespace velmo::malvor::cloud::rest::details
{
AsyncRequestJob::AsyncRequestJob (const Request& request, int number, std::shared_ptr<RequestScope> scope)
    : juce::ThreadPoolJob (juce::String::formatted ("MLVTHREAD_%003d", number)), runner (std::make_shared<RequestRunner> (request, std::move (scope)))
{
}

juce::ThreadPoolJob::JobStatus AsyncRequestJob::runJob()
{
    // The job looks at this once; after that, cancelling is up to the scope.
    if (shouldExit())
        return jobNeedsRunningAgain;
    runner->executeAsync();
    return jobHasFinished;
}

void AsyncRequestJob::start (Manager& manager, const Request& request)
{
    // Numbers can repeat: they follow the jobs now in the pool.
    const auto number = manager.pool.getNumJobs() + 1;
    manager.pool.addJob (new AsyncRequestJob (request, number, manager.scope), true);
}
} // namespace velmo::malvor::cloud::rest::details
