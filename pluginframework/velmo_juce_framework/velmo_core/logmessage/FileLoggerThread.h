#pragma once

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/logmessage/RollingLogFile.h"

#include <concurrentqueue/concurrentqueue.h>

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

    void push (const LogEvent& event);

    /** For the crash handler: bounded waits only, and the line goes to the standard
        error stream when the file's lock is held elsewhere. */
    void pushWithoutBlocking (const LogEvent& event);

    void run() override;

    RollingLogFile& getLogFile() noexcept { return *logFile; }

private:
    void drain();
    bool stopWithoutKilling (int timeoutMs);

    moodycamel::ConcurrentQueue<LogEvent> queue;
    std::unique_ptr<RollingLogFile> logFile;
    std::atomic<bool> stopWaitedForOnce { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileLoggerThread)
};
} // namespace velmo::logmessage
