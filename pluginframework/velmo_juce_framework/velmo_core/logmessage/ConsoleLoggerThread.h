#pragma once

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/logmessage/QueuedEvent.h"

namespace velmo::logmessage
{
/** Prints queued log events on the standard error stream every 100 ms. */
class Logger::ConsoleLoggerThread : public juce::Thread
{
public:
    ConsoleLoggerThread (const juce::String& startMessage, const juce::String& systemInformation);
    ~ConsoleLoggerThread() override;

    /** False when the record could not be queued (no memory); otherwise this thread prints it
        and then gives its share of the record back. */
    bool enqueue (QueuedEvent* record) { return queue.enqueue (record); }

    void run() override;

private:
    void drain();

    LogEventQueue queue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleLoggerThread)
};

/** Writes the text and a line break to the standard error stream and flushes. */
void writeLineToStandardError (const juce::String& text);
} // namespace velmo::logmessage
