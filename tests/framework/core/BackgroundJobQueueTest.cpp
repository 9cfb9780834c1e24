/*
 * Runs background jobs and queued calls on real threads and checks what is counted, reported and
 * deleted. Ownership of a job moves into the queue, so tests that steer it keep a raw pointer,
 * wait for its started flag and then set release. Results come back through a listener that other
 * threads may call, which is why it locks or uses atomics. Conditions that depend on another
 * thread are polled with a time limit instead of being assumed. The updater tests at the end need
 * the JUCE message loop to run on the test's own thread, except where the queue is drained by
 * hand.
 */
#include "velmo_core/jobs/BackgroundJobQueue.h"
#include "velmo_core/jobs/QueuedAsyncUpdater.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using velmo::BackgroundJobQueue;
using velmo::ThreadPoolJobWithProgress;

namespace
{
/** A job that runs until released; it honours exit requests unless told not to. */
class TestJob : public ThreadPoolJobWithProgress
{
public:
    explicit TestJob (float p, bool honoursExit = true, std::atomic<bool>* deletedFlag = nullptr)
        : ThreadPoolJobWithProgress ("test"), progress (p), honoursExitRequests (honoursExit), deleted (deletedFlag)
    {
    }
    ~TestJob() override
    {
        // The flag belongs to the test and has to outlive the job, because it is written at the
        // moment the queue deletes the job, on whichever thread that happens.
        if (deleted != nullptr)
            *deleted = true;
    }

    float getProgress() override { return progress; }
    JobStatus runJobWithProgress() override
    {
        started = true;
        // Setting release ends any job. An exit request ends it only if honoursExitRequests is
        // true, so a job built with false keeps running through a cancel until the test releases
        // it.
        while (! release.load() && ! (honoursExitRequests && shouldExit()))
            juce::Thread::sleep (1);
        // Set before returning, so that the completion callback can pass 7 on as the job's code.
        setResultCode (7);
        return jobHasFinished;
    }

    std::atomic<float> progress;
    std::atomic<bool> release { false }, started { false };
    const bool honoursExitRequests;
    std::atomic<bool>* deleted;
};

struct RecordingListener : BackgroundJobQueue::Listener
{
    void backgroundJobComplete (int number, int code) override
    {
        // Callbacks may arrive on a different thread from the one that polls numCompleted(), and
        // emplace_back can move the vector's storage.
        const std::scoped_lock sl (mutex);
        completed.emplace_back (number, code);
    }
    void allJobsComplete() override { ++allComplete; }

    size_t numCompleted()
    {
        const std::scoped_lock sl (mutex);
        return completed.size();
    }

    std::mutex mutex;
    std::vector<std::pair<int, int>> completed;
    std::atomic<int> allComplete { 0 };
};

bool waitFor (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    // The condition is tested before the clock, so it is checked at least once even with a
    // time-out of 0.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (2);
    }
    return true;
}
} // namespace

TEST (BackgroundJobQueue, NumbersAndMeanProgress)
{
    BackgroundJobQueue queue (1);
    EXPECT_EQ (queue.addJob (nullptr), -1);
    queue.update();
    EXPECT_EQ (queue.getProgress(), 1.0f); // no jobs

    std::vector<TestJob*> jobs;
    for (const float p : { 0.5f, 1.0f, 0.0f })
    {
        auto job = std::make_unique<TestJob> (p);
        // The pointer is taken before the move empties the unique_ptr. Because the vector has
        // already grown, its size is also the number expected for this job: 1, 2, then 3.
        jobs.push_back (job.get());
        EXPECT_EQ (queue.addJob (std::move (job)), (int) jobs.size()); // the null job used no number
    }
    queue.update();
    // The mean covers the three jobs, whether started or not: (0.5 + 1.0 + 0.0) / 3 = 0.5.
    EXPECT_FLOAT_EQ (queue.getProgress(), 0.5f);
    // The raw pointers may be used up to here; cancelAllJobs() can delete the jobs.
    for (auto* job : jobs)
        job->release = true;
    queue.cancelAllJobs();

    BackgroundJobQueue clamped (1);
    auto job = std::make_unique<TestJob> (2.0f);
    job->release = true;
    clamped.addJob (std::move (job));
    clamped.update();
    // The job reports 2.0, yet the queue's own figure stays within 1.0.
    EXPECT_EQ (clamped.getProgress(), 1.0f);
}

TEST (BackgroundJobQueue, CompletionIsReportedOnceAndJobKeptUntilRemoved)
{
    BackgroundJobQueue queue (1);
    RecordingListener listener;
    queue.addListener (&listener);

    auto job = std::make_unique<TestJob> (0.25f);
    auto* raw = job.get();
    const auto number = queue.addJob (std::move (job));
    ASSERT_TRUE (waitFor ([&] { return raw->started.load(); }));
    raw->release = true;

    // The two callbacks are separate events, so both are awaited before the counts are checked.
    ASSERT_TRUE (waitFor ([&] { return listener.numCompleted() == 1 && listener.allComplete > 0; }));
    juce::Thread::sleep (350); // several more control-thread passes
    queue.update();
    EXPECT_EQ (listener.numCompleted(), 1u);
    // The pair joins the number returned by addJob with the code set in runJobWithProgress.
    EXPECT_EQ (listener.completed[0], std::make_pair (number, 7));
    // A reported job stays in the list, which also keeps raw valid until removeReportedJobs().
    EXPECT_EQ (queue.getNumJobs(), 1);

    queue.removeReportedJobs();
    EXPECT_EQ (queue.getNumJobs(), 0);
    // The listener is declared after the queue and so is destroyed before it; it must be
    // unregistered first.
    queue.removeListener (&listener);
}

TEST (BackgroundJobQueue, CancelStopsAndDeletesInterruptibleJobs)
{
    BackgroundJobQueue never (1);
    never.cancelAllJobs(); // nothing to do

    BackgroundJobQueue queue (1);
    std::atomic<bool> deleted[3] { false, false, false };
    for (auto& flag : deleted)
        queue.addJob (std::make_unique<TestJob> (0.0f, true, &flag));
    queue.cancelAllJobs();
    EXPECT_EQ (queue.getNumJobs(), 0);
    EXPECT_EQ (queue.getNumPoolJobs(), 0);
    for (auto& flag : deleted)
        EXPECT_TRUE (flag.load());

    // Numbers go on after a cancel.
    auto next = std::make_unique<TestJob> (0.0f);
    next->release = true;
    // The three cancelled jobs used up 1 to 3.
    EXPECT_EQ (queue.addJob (std::move (next)), 4);
}

TEST (BackgroundJobQueue, CancelKeepsAJobThatIsStillRunning)
{
    BackgroundJobQueue queue (1);
    // Short time-outs let cancelAllJobs() give up quickly on a job that ignores the exit request.
    queue.setCancelTimeouts (20, 20);
    std::atomic<bool> deleted { false };
    auto job = std::make_unique<TestJob> (0.0f, false, &deleted);
    auto* stubborn = job.get();
    queue.addJob (std::move (job));
    // The job must be inside its run method before the cancel, or the test would not cover a
    // running job.
    ASSERT_TRUE (waitFor ([&] { return stubborn->started.load(); }));

    queue.cancelAllJobs();
    EXPECT_FALSE (deleted.load());
    EXPECT_EQ (queue.getNumJobs(), 1);

    stubborn->release = true; // its work still touches the job
    // The pool must have let go of the job before removeReportedJobs() can delete it.
    ASSERT_TRUE (waitFor ([&] { return queue.getNumPoolJobs() == 0; }));
    queue.removeReportedJobs();
    EXPECT_TRUE (deleted.load());
    EXPECT_EQ (queue.getNumJobs(), 0);
}

TEST (BackgroundJobQueue, CancelWhileAnotherThreadReadsTheJobs)
{
    BackgroundJobQueue queue (2);
    std::atomic<bool> stop { false };
    std::thread reader ([&] {
        while (! stop)
        {
            // Updating and removing here race with adding and cancelling on the main thread: 30
            // rounds of 4 jobs, 120 in all.
            queue.update();
            queue.removeReportedJobs();
        }
    });
    for (int round = 0; round < 30; ++round)
    {
        for (int i = 0; i < 4; ++i)
            queue.addJob (std::make_unique<TestJob> (0.5f));
        queue.cancelAllJobs();
    }
    stop = true;
    // Joined before the queue goes out of scope, since the reader uses it by reference.
    reader.join();
    EXPECT_EQ (queue.getNumJobs(), 0);
}

TEST (BackgroundJobQueue, ListenerRemovedWhileJobsFinishIsNotCalledAgain)
{
    BackgroundJobQueue queue (2);
    for (int round = 0; round < 40; ++round)
    {
        auto listener = std::make_unique<RecordingListener>();
        queue.addListener (listener.get());
        auto job = std::make_unique<TestJob> (1.0f);
        job->release = true;
        queue.addJob (std::move (job));
        // Waits 0 to 4 ms by turns, so that the removal falls before, during or after the job's
        // completion.
        juce::Thread::sleep (round % 5);
        // Once this returns, no callback may still be running in the listener, as it is freed on
        // the next line.
        queue.removeListener (listener.get());
        listener.reset(); // a late call would touch freed memory
        queue.removeReportedJobs();
    }
    queue.cancelAllJobs();
}

//==============================================================================
TEST (QueuedAsyncUpdater, RunsEveryCallInOrderAndSkipsEmptyOnes)
{
    velmo::QueuedAsyncUpdater updater (256);
    std::vector<int> order;
    updater.enqueue ([&] { order.push_back (1); });
    updater.enqueue ({});
    updater.enqueue ([&] { order.push_back (2); });
    updater.enqueue ([&] { order.push_back (3); });
    // Called directly, this drains the queue on the test's own thread, so no message loop is
    // needed.
    updater.handleAsyncUpdate();
    EXPECT_EQ (order, (std::vector<int> { 1, 2, 3 }));
}

TEST (QueuedAsyncUpdater, CallsFromManyThreadsAllReachTheMessageThread)
{
    velmo::QueuedAsyncUpdater updater (256);
    constexpr int perThread = 2000;
    // One vector for each producer, as order is only promised within a thread. They need no lock,
    // because the calls run on the message thread alone.
    std::vector<std::vector<int>> seen (4);
    std::atomic<int> total { 0 };
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back ([&, t] {
            for (int i = 0; i < perThread; ++i)
                updater.enqueue ([&, t, i] {
                    EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
                    seen[(size_t) t].push_back (i);
                    ++total;
                });
        });
    for (auto& p : producers)
        p.join();

    // Delivery needs this thread to run the message loop; joining the producers beforehand does
    // not deliver anything. The total to reach is 4 * 2000 = 8000.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return total == 4 * perThread; }, 5000));
    // Sortedness alone would not notice a lost call, so the size is checked as well.
    for (const auto& s : seen)
        EXPECT_TRUE (std::is_sorted (s.begin(), s.end()) && s.size() == (size_t) perThread);
}

TEST (QueuedAsyncUpdater, DestroyedWithQueuedCallsRunsNone)
{
    std::atomic<int> ran { 0 };
    {
        velmo::QueuedAsyncUpdater updater (256);
        updater.enqueue ([&] { ++ran; });
        updater.enqueue ([&] { ++ran; });
    }
    // The updater is already gone; running the loop gives a message left over from it the chance
    // to be delivered. The counter lives in the outer scope, so a late call would be counted.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (ran.load(), 0);
}
