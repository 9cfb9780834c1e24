#pragma once
// The fit-check state's pool: four threads for background checks and a poll timer on the
// message thread that notices when background checking has ended.

#include "app/fitchecker/Runner.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace velmo::malvor::fitchecker
{
class ThreadPool : public juce::ThreadPool, public juce::Timer
{
public:
    explicit ThreadPool (const RunnerConfiguration& configuration);
    ~ThreadPool() override;

    class RunnerThreadJob : public juce::ThreadPoolJob
    {
    public:
        RunnerThreadJob (const RunnerConfiguration& configuration, const CheckInfo& info);
        ~RunnerThreadJob() override;

        JobStatus runJob() override;

    private:
        std::unique_ptr<Runner> runner;

        JUCE_LEAK_DETECTOR (RunnerThreadJob)
    };

    /** Ends background checking when the poll timer runs: stops it, removes every job
        (interrupting a running one, waiting up to 2000 ms) and posts "didEndNotification". */
    void stopChecks();

    /** Stops every job and returns only once none runs any more, however long the last
        check takes; posts "didEndNotification" when the poll timer ran. For teardown, before
        what the jobs read (the model repository) goes away. */
    void stopAndWait();

    void timerCallback() override;

    const RunnerConfiguration& getConfiguration() const noexcept { return configuration; }

    static constexpr int stopTimeoutMs = 2000;
    static constexpr int pollIntervalMs = 50;

private:
    static void postDidEnd();

    RunnerConfiguration configuration;

    JUCE_LEAK_DETECTOR (ThreadPool)
};
} // namespace velmo::malvor::fitchecker
