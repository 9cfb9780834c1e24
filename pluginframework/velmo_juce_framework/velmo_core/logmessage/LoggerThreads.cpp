#include "velmo_core/logmessage/ConsoleLoggerThread.h"
#include "velmo_core/logmessage/FileLoggerThread.h"

#include <algorithm>
#include <unistd.h>

namespace velmo::logmessage
{
namespace
{
constexpr size_t initialQueueCapacity = 32 * 32;
constexpr int drainIntervalMs = 100;
constexpr int fileThreadStopTimeoutMs = 1000;
constexpr size_t drainBatch = 64;

/** Writes the events queued now, oldest first, through write (one formatted line each). */
template <typename WriteLine>
void drainQueue (LogEventQueue& queue, WriteLine&& write)
{
    // Only what is queued now: producers that keep logging cannot hold the
    // thread here for ever.
    auto remaining = queue.size_approx();
    Logger::QueuedEvent* records[drainBatch];
    while (remaining > 0)
    {
        const auto count = queue.try_dequeue_bulk (records, std::min (drainBatch, remaining));
        if (count == 0)
            return;
        remaining -= count;
        for (size_t i = 0; i < count; ++i)
            write (formatLogEvent (records[i]->event));
        finishQueuedEvents (records, count);
    }
}

/** A dispatcher thread's loop: drains every interval until asked to exit, then once more. */
template <typename Drain>
void drainUntilExit (const juce::Thread& thread, Drain&& drain)
{
    while (! thread.threadShouldExit())
    {
        drain();
        thread.wait (drainIntervalMs);
    }
    drain();
}
} // namespace

void writeLineToStandardError (const juce::String& text)
{
    // One write per line, so lines of several threads do not interleave.
    const auto line = text + "\n";
    const char* data = line.toRawUTF8();
    auto remaining = line.getNumBytesAsUTF8();
    while (remaining > 0)
    {
        const auto written = ::write (STDERR_FILENO, data, remaining);
        if (written <= 0)
            break;
        data += written;
        remaining -= (size_t) written;
    }
}

//==============================================================================
Logger::FileLoggerThread::FileLoggerThread (const juce::String& startMessage,
                                            const juce::String& systemInformation,
                                            const juce::File& file,
                                            int maxNumberOfFiles,
                                            int maxFileSize)
    : juce::Thread ("log_file_dispatcher"),
      queue (initialQueueCapacity),
      logFile (std::make_unique<RollingLogFile> (file, startMessage))
{
    logFile->setMaxNumberOfFiles (maxNumberOfFiles);
    logFile->setMaxFileSize (maxFileSize);
    logFile->write (systemInformation);
    startThread (juce::Thread::Priority::low);
}

Logger::FileLoggerThread::~FileLoggerThread()
{
    // No new events arrive by now, so the last drain is finite: wait for it.
    stopWithoutKilling (-1);
    drain(); // whatever was queued while the thread was not running
}

bool Logger::FileLoggerThread::stopWithoutKilling (int timeoutMs)
{
    // juce::Thread::stopThread kills a thread that misses its time limit, which
    // takes the process down with it; a slow drain is only waited for.
    signalThreadShouldExit();
    notify();
    return waitForThreadToExit (timeoutMs);
}

bool Logger::FileLoggerThread::push (QueuedEvent& record)
{
    const auto& event = record.event;
    if (event.level != FATAL && isThreadRunning())
        return queue.enqueue (&record); // not queued: dropped, as there is no memory for it

    if (event.level == FATAL && juce::Thread::getCurrentThreadId() != getThreadId())
        stopWithoutKilling (fileThreadStopTimeoutMs);

    // Written by the caller: first anything still queued, so the order holds.
    drain();
    logFile->write (formatLogEvent (event));
    return false;
}

void Logger::FileLoggerThread::pushWithoutBlocking (const QueuedEvent& record)
{
    const auto& event = record.event;
    // Waited for once only: a thread stuck on the file's lock stays stuck.
    const bool onThisThread = juce::Thread::getCurrentThreadId() == getThreadId();
    if (! onThisThread && ! stopWaitedForOnce.exchange (true))
        stopWithoutKilling (fileThreadStopTimeoutMs);

    const auto line = formatLogEvent (event);
    const juce::ScopedTryLock sl (logFile->getLock());
    if (! sl.isLocked())
    {
        writeLineToStandardError (line);
        return;
    }
    drain(); // the lock is re-entrant
    logFile->write (line);
}

void Logger::FileLoggerThread::run()
{
    drainUntilExit (*this, [this] { drain(); });
}

void Logger::FileLoggerThread::drain()
{
    drainQueue (queue, [this] (const juce::String& line) { logFile->write (line); });
}

//==============================================================================
Logger::ConsoleLoggerThread::ConsoleLoggerThread (const juce::String& startMessage, const juce::String& systemInformation)
    : juce::Thread ("log_console_dispatcher"),
      queue (initialQueueCapacity)
{
    writeLineToStandardError (startMessage);
    writeLineToStandardError (systemInformation);
    startThread (juce::Thread::Priority::low);
}

Logger::ConsoleLoggerThread::~ConsoleLoggerThread()
{
    stopThread (-1);
    drain();
}

void Logger::ConsoleLoggerThread::run()
{
    drainUntilExit (*this, [this] { drain(); });
}

void Logger::ConsoleLoggerThread::drain()
{
    drainQueue (queue, [] (const juce::String& line) { writeLineToStandardError (line); });
}
} // namespace velmo::logmessage
