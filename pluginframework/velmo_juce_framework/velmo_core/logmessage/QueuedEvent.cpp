#include "velmo_core/logmessage/QueuedEvent.h"

#include <new>

namespace velmo::logmessage
{
namespace
{
/** A message longer than this gives its room back when the record is recycled, so that a
    few long messages do not keep every idle record large. */
constexpr size_t keptMessageBytes = 1024;

/** Records a logging thread takes from the shared idle list at a time. */
constexpr size_t threadCacheSize = 32;

/** The records handed back by the outputs. Process-wide and never destroyed: output threads
    and logging threads may still reach it while the program ends. */
LogEventQueue& idleRecords()
{
    static auto* idle = new LogEventQueue (threadCacheSize * 4);
    return *idle;
}

/** A logging thread's share of idle records, so that most calls touch no shared state. */
struct ThreadRecordCache
{
    ~ThreadRecordCache()
    {
        while (count > 0)
            delete records[--count];
        gone = true;
    }

    Logger::QueuedEvent* records[threadCacheSize];
    size_t count = 0;

    // Set once the thread's own objects are destroyed: later calls (from what is destroyed
    // after them) take records one at a time, so that none is left behind in a cache that
    // is no more.
    static inline thread_local bool gone = false;
};

ThreadRecordCache& threadRecordCache()
{
    thread_local ThreadRecordCache cache;
    return cache;
}

/** Empties the record for its next event; the message keeps its room when nothing else
    shares it. */
void clearForReuse (Logger::QueuedEvent& record)
{
    auto& event = record.event;
    event.messageBuilder = nullptr;
    event.function = juce::String();
    event.file = juce::String();
    event.line = juce::String();
    // An empty text may be juce's shared (read-only) empty string: nothing to clear there.
    if (event.message.isEmpty())
        return;
    if (event.message.getReferenceCount() == 1 && event.message.getNumBytesAsUTF8() <= keptMessageBytes)
        event.message.getCharPointer().writeNull();
    else
        event.message = juce::String();
}
} // namespace

Logger::QueuedEvent* acquireQueuedEvent()
{
    if (ThreadRecordCache::gone)
    {
        Logger::QueuedEvent* record = nullptr;
        if (idleRecords().try_dequeue (record))
            return record;
        return new (std::nothrow) Logger::QueuedEvent();
    }

    auto& cache = threadRecordCache();
    if (cache.count == 0)
        cache.count = idleRecords().try_dequeue_bulk (cache.records, threadCacheSize);
    if (cache.count > 0)
        return cache.records[--cache.count];
    return new (std::nothrow) Logger::QueuedEvent();
}

void finishQueuedEvent (Logger::QueuedEvent* record)
{
    finishQueuedEvents (&record, 1);
}

void finishQueuedEvents (Logger::QueuedEvent* const* records, size_t count)
{
    constexpr size_t batch = 64;
    Logger::QueuedEvent* done[batch];
    size_t numDone = 0;
    const auto handBack = [&done, &numDone]
    {
        if (numDone > 0 && ! idleRecords().enqueue_bulk (done, numDone))
            for (size_t j = 0; j < numDone; ++j)
                delete done[j];
        numDone = 0;
    };

    for (size_t i = 0; i < count; ++i)
    {
        auto* record = records[i];
        if (record->pendingOutputs.fetch_sub (1, std::memory_order_acq_rel) != 1)
            continue;
        clearForReuse (*record);
        done[numDone++] = record;
        if (numDone == batch)
            handBack();
    }
    handBack();
}

void freeIdleQueuedEvents()
{
    Logger::QueuedEvent* records[64];
    while (const auto count = idleRecords().try_dequeue_bulk (records, 64))
        for (size_t i = 0; i < count; ++i)
            delete records[i];
}
} // namespace velmo::logmessage
