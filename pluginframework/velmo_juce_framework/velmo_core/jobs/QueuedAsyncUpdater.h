#pragma once

#include <juce_events/juce_events.h>

#include <concurrentqueue/concurrentqueue.h>

#include <functional>

namespace velmo
{
/** Carries calls from any thread to the message thread and runs every one of
    them (juce::AsyncUpdater alone would coalesce them). Calls from one thread
    run in the order that thread queued them. */
class QueuedAsyncUpdater : public juce::AsyncUpdater
{
public:
    explicit QueuedAsyncUpdater (int initialCapacity) : calls ((size_t) juce::jmax (0, initialCapacity)) {}
    ~QueuedAsyncUpdater() override { cancelPendingUpdate(); }

    /** Any thread. A call the queue cannot take (memory exhausted) is dropped. */
    void enqueue (std::function<void()> call)
    {
        if (calls.enqueue (std::move (call)))
            triggerAsyncUpdate();
    }

    void handleAsyncUpdate() override
    {
        std::function<void()> call;
        while (calls.try_dequeue (call))
        {
            if (call)
                call();
            call = nullptr;
        }
    }

private:
    moodycamel::ConcurrentQueue<std::function<void()>> calls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QueuedAsyncUpdater)
};
} // namespace velmo
