#include "app/core/MessageThreadCall.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>

namespace velmo::malvor
{
bool callOnMessageThreadAndWait (const juce::ThreadPoolJob& job, std::function<bool()> call)
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages == nullptr || messages->isThisTheMessageThread())
        return call();

    // The call and the job's giving up exclude each other: once the job has stopped waiting, a
    // call still queued finds it abandoned and does nothing.
    struct Pending
    {
        std::mutex lock;
        bool abandoned = false;
        std::atomic<bool> done { false };
        std::atomic<bool> answer { false };
        juce::WaitableEvent answered;
        std::function<bool()> call;
    };
    auto pending = std::make_shared<Pending>();
    pending->call = std::move (call);
    const bool posted = juce::MessageManager::callAsync ([pending]
    {
        const std::scoped_lock held (pending->lock);
        if (pending->abandoned)
            return;
        pending->answer = pending->call();
        pending->done = true;
        pending->answered.signal();
    });
    if (! posted)
        return false;

    constexpr int turnMs = 20;
    while (! pending->done.load() && ! job.shouldExit())
        pending->answered.wait (turnMs);

    const std::scoped_lock held (pending->lock);
    pending->abandoned = true;
    pending->call = nullptr;
    return pending->done.load() && pending->answer.load();
}
} // namespace velmo::malvor
