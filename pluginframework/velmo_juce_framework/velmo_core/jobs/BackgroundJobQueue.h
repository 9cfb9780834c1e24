#pragma once

#include "velmo_core/jobs/ThreadPoolJobWithProgress.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

namespace velmo
{
class BackgroundJobQueueControlThread;

/** Runs long jobs on a thread pool and tells listeners about their overall
    progress and completion. Listeners are called on the queue's control thread
    with the queue's lock held: post to the message thread for UI work. */
class BackgroundJobQueue
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void backgroundJobComplete (int jobNumber, int resultCode) = 0;
        /** After the completion of a job that left a comment for the user. */
        virtual void backgroundJobHasComment (int jobNumber, const juce::String& comment) {}
        virtual void allJobsComplete() = 0;
    };

    explicit BackgroundJobQueue (int numberOfPoolThreads);
    ~BackgroundJobQueue();

    /** Takes the job and starts it; returns its number (24 bits), or -1 for null. */
    int addJob (std::unique_ptr<ThreadPoolJobWithProgress> job);

    /** Interrupts and removes every job. A job that is still running when the
        pool gives up waiting is kept until it has ended. */
    void cancelAllJobs();

    /** How long cancelAllJobs waits for running jobs to stop, in two rounds
        (30000 and 5000 ms unless set). */
    void setCancelTimeouts (int firstMs, int secondMs) noexcept
    {
        cancelTimeoutMs[0] = firstMs;
        cancelTimeoutMs[1] = secondMs;
    }

    /** Deletes the jobs whose completion was reported and that the pool has let go. */
    void removeReportedJobs();

    int getNumJobs() const;
    int getNumPoolJobs() const;
    float getProgress() const;

    /** Under the queue's lock: the control thread calls listeners with it held, so
        a listener removed here is never called afterwards. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** One pass of the control thread: reports finished jobs and the progress.
        Returns whether the pool was empty when the pass began. */
    bool update();

private:
    std::vector<std::unique_ptr<ThreadPoolJobWithProgress>> jobs;
    juce::CriticalSection lock;
    juce::ThreadPool pool;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<BackgroundJobQueueControlThread> controlThread;
    float progress = 0.0f;
    int jobCounter = 0;
    int cancelTimeoutMs[2] { 30000, 5000 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundJobQueue)
};

/** Polls the queue every 100 ms while jobs run; sleeps while the pool is empty. */
class BackgroundJobQueueControlThread : public juce::Thread
{
public:
    explicit BackgroundJobQueueControlThread (BackgroundJobQueue& owner) : juce::Thread ("ControlThread"), queue (owner) {}
    void run() override;

private:
    BackgroundJobQueue& queue;
};
} // namespace velmo
