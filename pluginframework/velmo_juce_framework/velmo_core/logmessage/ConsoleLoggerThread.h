#pragma once

#include "velmo_core/logmessage/Logger.h"

#include <concurrentqueue/concurrentqueue.h>

namespace velmo::logmessage
{
/** Prints queued log events on the standard error stream every 100 ms. */
class Logger::ConsoleLoggerThread : public juce::Thread
{
public:
    ConsoleLoggerThread (const juce::String& startMessage, const juce::String& systemInformation);
    ~ConsoleLoggerThread() override;

    void enqueue (LogEvent&& event) { queue.enqueue (std::move (event)); }
    void enqueue (const LogEvent& event) { queue.enqueue (event); }

    void run() override;

private:
    void drain();

    moodycamel::ConcurrentQueue<LogEvent> queue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleLoggerThread)
};

/** Writes the text and a line break to the standard error stream and flushes. */
void writeLineToStandardError (const juce::String& text);
} // namespace velmo::logmessage
