#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::logmessage
{
/** Log levels are single bits tested against the logger's enabled mask. */
enum Level : int
{
    TRACE = 1,
    DEBUG = 2,
    INFO = 4,
    WARN = 8,
    ERROR = 16,
    FATAL = 32
};

constexpr int allLevelsMask = 63;

/** The one process-wide logger. Call sites use the VELMO_LOG_* macros below. */
class Logger : public juce::DeletedAtShutdown
{
public:
    class Options
    {
    public:
        Options (juce::String makerName, juce::String productName, juce::String versionText);

        Options& withLevelMask (int mask);
        Options& withMessageReserveSize (size_t bytes);
        Options& withConsoleOutput (bool enabled);
        Options& withFileOutput (bool enabled);
        Options& withMaxNumberOfFiles (int count);
        Options& withMaxFileSize (int bytes);

        juce::String maker, product, version;
        int levelMask = allLevelsMask;
        size_t messageReserveSize = 0;
        bool consoleOutput = true;
        bool fileOutput = false;
        int maxNumberOfFiles = 10;
        int maxFileSize = 1048576;
    };

    struct LogEvent
    {
        juce::int64 time = 0;
        juce::uint64 threadId = 0;
        int level = 0;
        juce::String function, file, line, message;
        std::function<juce::String()> messageBuilder;
    };

    class FileLoggerThread;
    class ConsoleLoggerThread;

    ~Logger() override;

    void start (const Options& options);
    bool isLevelEnabled (int level) const noexcept { return (level & levelMask.load (std::memory_order_relaxed)) != 0; }
    size_t getMessageReserveSize() const noexcept { return messageReserveSize; }

    void log (int level,
              juce::String&& function,
              juce::String&& file,
              juce::String&& line,
              juce::String&& message,
              std::function<juce::String()>&& messageBuilder = {});

    void suspend();
    void resume();
    void shutdown();

    /** The folder of the log file; empty until file output starts. */
    juce::File getLogFolder() const { return logFolder; }
    /** The current log file; empty until file output starts. */
    juce::File getLogFile() const;

    // getInstance: null while the logger is being constructed.
    JUCE_DECLARE_SINGLETON (Logger, false)

private:
    Logger();

    std::atomic<int> levelMask { 0 };
    size_t messageReserveSize = 0;
    juce::File logFolder;
    std::unique_ptr<ConsoleLoggerThread> consoleThread;
    std::unique_ptr<FileLoggerThread> fileThread;
    std::atomic<bool> shutDown { false };

    JUCE_DECLARE_NON_COPYABLE (Logger)
};

juce::String formatLogEvent (const Logger::LogEvent& event);
juce::String getLevelName (int level);
juce::String getCpuArchitecture();

/** Call-site helper: composes the text only when the level is enabled. */
template <typename Compose>
inline void logWith (int level, const char* function, const char* file, int line, Compose&& compose)
{
    if (auto* logger = Logger::getInstance(); logger != nullptr && logger->isLevelEnabled (level))
    {
        juce::String text;
        if (const auto reserve = logger->getMessageReserveSize(); reserve > 0)
            text.preallocateBytes (reserve);
        compose (text);
        logger->log (level, juce::String (function), juce::String (file), juce::String (line), std::move (text));
    }
}
} // namespace velmo::logmessage

/** VELMO_LOG (level, expression): the expression is any juce::String-convertible value
    and is only evaluated when the level is enabled. */
#define VELMO_LOG(level, expression)                                                          \
    ::velmo::logmessage::logWith ((level), __func__, __FILE__, __LINE__,                      \
                                  [&] (juce::String& velmoLogText) { velmoLogText << expression; })

#define VELMO_LOG_TRACE(expression) VELMO_LOG (::velmo::logmessage::TRACE, expression)
#define VELMO_LOG_DEBUG(expression) VELMO_LOG (::velmo::logmessage::DEBUG, expression)
#define VELMO_LOG_INFO(expression) VELMO_LOG (::velmo::logmessage::INFO, expression)
#define VELMO_LOG_WARN(expression) VELMO_LOG (::velmo::logmessage::WARN, expression)
#define VELMO_LOG_ERROR(expression) VELMO_LOG (::velmo::logmessage::ERROR, expression)
#define VELMO_LOG_FATAL(expression) VELMO_LOG (::velmo::logmessage::FATAL, expression)
