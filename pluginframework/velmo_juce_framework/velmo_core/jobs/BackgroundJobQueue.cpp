/*
 * Runs jobs on a thread pool while a separate control thread polls them and calls the listeners.
 * The job list owns the jobs and the pool only borrows them, so a job may be deleted only once the
 * pool has dropped it. Adding a job starts or wakes the control thread, whose passes turn finished
 * jobs into reported ones; those stay in the list, and count in the progress, until they are
 * removed. One lock guards the list, the progress and the listeners.
 */
#include "velmo_core/jobs/BackgroundJobQueue.h"

#include <algorithm>

namespace velmo
{
namespace
{
constexpr int pollIntervalMs = 100;
constexpr int controlThreadStopMs = 200;
} // namespace

void BackgroundJobQueueControlThread::run()
{
    while (! threadShouldExit())
    {
        // Sleep only when the pass saw an empty pool: a job that ended during the
        // pass still gets reported by the next one.
        if (! queue.update())
        {
            wait (pollIntervalMs);
            continue;
        }
        // Nothing needs polling until addJob or a stop notifies the thread. A notify sent just
        // before this wait is not lost, since the thread's event stays signalled.
        wait (-1);
        if (threadShouldExit())
            break;
        wait (pollIntervalMs);
    }
}

//==============================================================================
BackgroundJobQueue::BackgroundJobQueue (int numberOfPoolThreads)
    : pool (numberOfPoolThreads, 0, juce::Thread::Priority::normal),
      controlThread (std::make_unique<BackgroundJobQueueControlThread> (*this))
{
}

BackgroundJobQueue::~BackgroundJobQueue()
{
    controlThread->notify();
    cancelAllJobs(); // does nothing when no job is left
    // Needed besides the cancel, which returns early when there are no jobs and then leaves the
    // thread asleep.
    controlThread->stopThread (controlThreadStopMs);
    controlThread.reset();
    // The pool's destructor ends what still runs; the job list goes after it.
}

int BackgroundJobQueue::addJob (std::unique_ptr<ThreadPoolJobWithProgress> job)
{
    if (job == nullptr)
        return -1;

    auto* raw = job.get();
    int number;
    {
        // The job is listed and numbered under one lock, so no pass sees it without its number.
        // Numbers wrap: after 16777215 comes 0.
        const juce::ScopedLock sl (lock);
        jobs.push_back (std::move (job));
        number = (jobCounter + 1) & 0xFFFFFF;
        jobCounter = number;
        raw->jobNumber = number;
    }

    pool.addJob (raw, false);
    if (! controlThread->isThreadRunning())
        controlThread->startThread();
    controlThread->notify();
    return number;
}

void BackgroundJobQueue::cancelAllJobs()
{
    if (getNumJobs() == 0 && pool.getNumJobs() == 0)
        return;

    pool.removeAllJobs (true, cancelTimeoutMs[0]);
    pool.removeAllJobs (true, cancelTimeoutMs[1]);
    // Stopped before the lock is taken, because a pass waiting for that lock could not end; the
    // next addJob starts the thread again.
    controlThread->stopThread (controlThreadStopMs);

    const juce::ScopedLock sl (lock);
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it)
    {
        if (pool.contains (it->get()))
            (*it)->state.store (ThreadPoolJobWithProgress::reported); // not announced when it ends
        else
            it->reset();
    }
    jobs.erase (std::remove (jobs.begin(), jobs.end(), nullptr), jobs.end());
}

void BackgroundJobQueue::removeReportedJobs()
{
    const juce::ScopedLock sl (lock);
    // A reported job may still be held by its pool thread, and deleting it then would leave the
    // pool with a dangling pointer.
    jobs.erase (std::remove_if (jobs.begin(), jobs.end(),
                                [this] (const auto& job) {
                                    return job->getState() == ThreadPoolJobWithProgress::reported
                                        && ! pool.contains (job.get());
                                }),
                jobs.end());
}

void BackgroundJobQueue::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.add (listener);
}

void BackgroundJobQueue::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.remove (listener);
}

int BackgroundJobQueue::getNumJobs() const
{
    const juce::ScopedLock sl (lock);
    return (int) jobs.size();
}

int BackgroundJobQueue::getNumPoolJobs() const
{
    return pool.getNumJobs();
}

float BackgroundJobQueue::getProgress() const
{
    const juce::ScopedLock sl (lock);
    return progress;
}

bool BackgroundJobQueue::update()
{
    const juce::ScopedLock sl (lock);
    const bool poolWasEmpty = pool.getNumJobs() == 0;

    if (jobs.empty())
    {
        progress = 1.0f;
    }
    else
    {
        float sum = 0.0f;
        for (auto& job : jobs)
        {
            const auto jobProgress = job->getProgress();
            if (job->getState() == ThreadPoolJobWithProgress::finished)
            {
                listeners.call ([&] (Listener& l) { l.backgroundJobComplete (job->jobNumber, job->resultCode); });
                if (const auto comment = job->getComment(); comment.isNotEmpty())
                    listeners.call ([&] (Listener& l) { l.backgroundJobHasComment (job->jobNumber, comment); });
                job->state.store (ThreadPoolJobWithProgress::reported);
            }
            sum += jobProgress;
        }
        // The mean over the listed jobs: one at 1.0 and one at 0.5 give 0.75. Listeners called in
        // the loop above still see the previous pass's value.
        progress = juce::jlimit (0.0f, 1.0f, sum / (float) jobs.size());
    }

    // Sent on every pass that began with an empty pool, so listeners may hear it more than once.
    if (poolWasEmpty)
        listeners.call ([] (Listener& l) { l.allJobsComplete(); });
    return poolWasEmpty;
}
} // namespace velmo
