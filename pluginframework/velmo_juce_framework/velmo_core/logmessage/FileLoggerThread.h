#pragma once

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/logmessage/QueuedEvent.h"
#include "velmo_core/logmessage/RollingLogFile.h"

namespace velmo::logmessage
{
/** Drains queued log events into the rolling log file every 100 ms. While the
    thread is stopped (suspended, or after a FATAL event) callers write their
    lines themselves. */
class Logger::FileLoggerThread : public juce::Thread
{
public:
    FileLoggerThread (const juce::String& startMessage,
                      const juce::String& systemInformation,
                      const juce::File& logFile,
                      int maxNumberOfFiles,
                      int maxFileSize);
    ~FileLoggerThread() override;

    /** True when the record is queued (this thread writes it and then gives its share of the
        record back); false when the caller has written it by now or it could not be queued. */
    bool push (QueuedEvent& record);

    /** For the crash handler: bounded waits only, and the line goes to the standard
        error stream when the file's lock is held elsewhere. Never queues the record. */
    void pushWithoutBlocking (const QueuedEvent& record);

    void run() override;

    RollingLogFile& getLogFile() noexcept { return *logFile; }

private:
    void drain();
    bool stopWithoutKilling (int timeoutMs);

    LogEventQueue queue;
    std::unique_ptr<RollingLogFile> logFile;
    std::atomic<bool> stopWaitedForOnce { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileLoggerThread)
};
} // namespace velmo::logmessage
