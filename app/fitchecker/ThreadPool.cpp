/*
 * Runs fit checks as jobs on a four-thread pool and posts a notification once background checking
 * is over. The poll timer doubles as the flag that checking is active: stopChecks and
 * timerCallback both stop it before they remove jobs and post, so whichever comes first ends the
 * batch and the other returns early. Teardown adds a second removal without a time limit.
 */
#include "app/fitchecker/ThreadPool.h"

#include "app/core/NotificationService.h"

namespace velmo::malvor::fitchecker
{
namespace
{
juce::String jobNameOf (const Slot& slot)
{
    return "MLVFCHTHD" + juce::String (static_cast<juce::uint64> (slot.chain))
           + juce::String (static_cast<juce::uint64> (slot.column));
}
} // namespace

ThreadPool::RunnerThreadJob::RunnerThreadJob (const RunnerConfiguration& configuration, const CheckInfo& info)
    : juce::ThreadPoolJob (jobNameOf (info.slot)), runner (std::make_unique<Runner> (configuration, info))
{
    // removeAllJobs with interruption makes shouldExit true, which this callback hands to the
    // runner. The job owns the runner, so the captured pointer lasts as long as the callback.
    runner->stopCallback = [this] { return shouldExit(); };
}

ThreadPool::RunnerThreadJob::~RunnerThreadJob() = default;

juce::ThreadPoolJob::JobStatus ThreadPool::RunnerThreadJob::runJob()
{
    runner->run();
    return jobHasFinished;
}

//==============================================================================
ThreadPool::ThreadPool (const RunnerConfiguration& configurationToCopy)
    : juce::ThreadPool (4, 0, juce::Thread::Priority::high), configuration (configurationToCopy)
{
}

ThreadPool::~ThreadPool()
{
    stopChecks();
    // Whatever outlived the bounded wait is waited for here: the jobs use the owner's
    // compiler and repository, which go away right after the pool.
    removeAllJobs (true, -1);
}

void ThreadPool::postDidEnd()
{
    if (auto* service = NotificationService::getInstanceWithoutCreating())
        service->sendNotification (velmo::mvc::Notification().setName ("didEndNotification"));
}

void ThreadPool::stopChecks()
{
    if (! isTimerRunning())
        return;
    stopTimer();
    removeAllJobs (true, stopTimeoutMs);
    postDidEnd();
}

void ThreadPool::stopAndWait()
{
    stopChecks();
    // Needed even when stopChecks returned early because the timer was not running.
    removeAllJobs (true, -1);
}

void ThreadPool::timerCallback()
{
    if (getNumJobs() > 0 || ! isTimerRunning())
        return;
    stopTimer();
    removeAllJobs (true, stopTimeoutMs);
    postDidEnd();
}
} // namespace velmo::malvor::fitchecker
