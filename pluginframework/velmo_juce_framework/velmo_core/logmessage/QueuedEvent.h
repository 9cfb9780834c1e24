#pragma once

#include "velmo_core/logmessage/Logger.h"

#include <concurrentqueue/concurrentqueue.h>

#include <atomic>

namespace velmo::logmessage
{
/** One logged event as the output threads share it: both queues hold a pointer to the same
    record, and the last thread that has written it hands the record back for the next call.
    The records outlive their events, so a call that fits the room of an earlier message
    allocates nothing and touches memory that is already mapped. */
struct Logger::QueuedEvent
{
    LogEvent event;

    /** How many outputs have still to write the event; the last one recycles the record. */
    std::atomic<int> pendingOutputs { 0 };
};

using LogEventQueue = moodycamel::ConcurrentQueue<Logger::QueuedEvent*>;

/** A record for the calling thread's next event, taken from the records handed back. */
Logger::QueuedEvent* acquireQueuedEvent();

/** Called by every output when it has written the event: the last one recycles the record. */
void finishQueuedEvent (Logger::QueuedEvent* record);

/** finishQueuedEvent for a batch of records. */
void finishQueuedEvents (Logger::QueuedEvent* const* records, size_t count);

/** Frees the records that are handed back; called when no output thread exists any more. */
void freeIdleQueuedEvents();
} // namespace velmo::logmessage
