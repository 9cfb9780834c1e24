#include "app/cloud/rest/details/AsyncRequestJob.h"

namespace velmo::malvor::cloud::rest::details
{
AsyncRequestJob::AsyncRequestJob (const Request& request, int number)
    : juce::ThreadPoolJob (juce::String::formatted ("MLVTHREAD_%003d", number)), runner (std::make_shared<RequestRunner> (request))
{
}

juce::ThreadPoolJob::JobStatus AsyncRequestJob::runJob()
{
    if (shouldExit())
        return jobNeedsRunningAgain;
    runner->executeAsync();
    return jobHasFinished;
}

void AsyncRequestJob::start (juce::ThreadPool& pool, const Request& request)
{
    const auto number = pool.getNumJobs() + 1;
    pool.addJob (new AsyncRequestJob (request, number), true);
}
} // namespace velmo::malvor::cloud::rest::details
