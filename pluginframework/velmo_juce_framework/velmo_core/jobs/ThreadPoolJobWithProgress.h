#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace velmo
{
/** A thread-pool job that reports its progress and a result code of its own
    (each job class defines its codes). Its work goes in runJobWithProgress. */
class ThreadPoolJobWithProgress : public juce::ThreadPoolJob
{
public:
    enum State : int
    {
        running = 0,  // running or waiting
        finished = 1, // its work returned jobHasFinished
        reported = 2  // its completion was passed to the listeners
    };

    explicit ThreadPoolJobWithProgress (const juce::String& name) : juce::ThreadPoolJob (name) {}
    ~ThreadPoolJobWithProgress() override = default;

    JobStatus runJob() final
    {
        const auto status = runJobWithProgress();
        // A job cancelled while it ran is already marked reported: keep that.
        if (int expected = running; status == jobHasFinished)
            state.compare_exchange_strong (expected, finished);
        return status;
    }

    /** 0.0 to 1.0 by convention. */
    virtual float getProgress() = 0;
    virtual int getReserved() { return 0; }
    virtual JobStatus runJobWithProgress() = 0;

    int getResultCode() const noexcept { return resultCode; }
    int getJobNumber() const noexcept { return jobNumber; }
    int getState() const noexcept { return state.load(); }
    /** A text for the user, reported once after the job's completion; empty for none. */
    juce::String getComment() const { return comment; }

protected:
    void setResultCode (int code) noexcept { resultCode = code; }
    /** Set from the job's own run only, before it ends. */
    void setComment (const juce::String& text) { comment = text; }

private:
    friend class BackgroundJobQueue;

    int jobNumber = -1;
    int resultCode = -1;
    std::atomic<int> state { running };
    juce::String comment;

    JUCE_DECLARE_NON_COPYABLE (ThreadPoolJobWithProgress)
};
} // namespace velmo
