#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::logmessage
{
/** Log levels are single bits tested against the logger's enabled mask. */
// JUCE's debug configuration defines DEBUG=1, which would swallow the level's
// name. JUCE has read it by now (and tests _DEBUG as well), so drop the macro.
#ifdef DEBUG
 #undef DEBUG
#endif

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

/** The one process-wide logger. Call sites use the VELMO_LOG_* macros below.

    Output goes through two low-priority threads (file and console); a call only
    copies an event into their lock-free queues. FATAL events are written to the
    file by the caller before log() returns.

    Lifetime: the logger may be shut down or deleted while other threads still
    log; such calls are dropped. Code that holds a Logger* across several calls
    should hold a ScopedAccess instead of calling getInstance(). */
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

    /** Pins the logger: while an access object lives, the logger is not deleted.
        get() is null when there is no logger or it is being deleted. */
    class ScopedAccess
    {
    public:
        ScopedAccess() noexcept;
        ~ScopedAccess();
        Logger* get() const noexcept { return logger; }

    private:
        Logger* logger = nullptr;
        JUCE_DECLARE_NON_COPYABLE (ScopedAccess)
    };

    ~Logger() override;

    /** Creates the logger on first use. Null while it is being constructed (a
        nested call) and after it has been deleted at shutdown. */
    static Logger* getInstance();
    static Logger* getInstanceWithoutCreating() noexcept { return current.load(); }
    static void deleteInstance();

    /** The cheap test call sites make first: false when no logger is running. */
    static bool anyLoggerWants (int level) noexcept { return (level & publishedMask.load (std::memory_order_relaxed)) != 0; }

    void start (const Options& options);
    bool isLevelEnabled (int level) const noexcept { return (level & levelMask.load (std::memory_order_relaxed)) != 0; }
    size_t getMessageReserveSize() const noexcept { return messageReserveSize.load (std::memory_order_relaxed); }

    void log (int level,
              juce::String&& function,
              juce::String&& file,
              juce::String&& line,
              juce::String&& message,
              std::function<juce::String()>&& messageBuilder = {});

    /** Like log(), for the crash handler: never waits on the log file's lock. When
        the lock is taken, the line goes to the standard error stream instead. */
    void logWithoutBlocking (int level,
                             juce::String&& function,
                             juce::String&& file,
                             juce::String&& line,
                             juce::String&& message);

    void suspend();
    void resume();
    void shutdown();

    /** The folder of the log file; empty until file output starts. */
    juce::File getLogFolder() const { return logFolder; }
    /** The current log file; empty until file output starts. */
    juce::File getLogFile() const { return logFile; }

    /** The file output thread, or null when file output is off. */
    FileLoggerThread* getFileThread() const noexcept { return fileThread.load(); }

private:
    Logger();

    void logEvent (int level, juce::String&& function, juce::String&& file, juce::String&& line,
                   juce::String&& message, std::function<juce::String()>&& builder, bool mayBlock);
    void closeAndDeleteThreads();

    // Process-wide, trivially destructible: readable even after the logger is gone.
    static std::atomic<Logger*> current;
    static std::atomic<int> callersInside;
    static std::atomic<int> publishedMask;
    static std::atomic<bool> deleted;

    std::atomic<int> levelMask { 0 };
    std::atomic<size_t> messageReserveSize { 0 };
    juce::File logFolder, logFile;
    std::atomic<ConsoleLoggerThread*> consoleThread { nullptr };
    std::atomic<FileLoggerThread*> fileThread { nullptr };
    std::atomic<bool> closing { false };

    JUCE_DECLARE_NON_COPYABLE (Logger)
};

juce::String formatLogEvent (const Logger::LogEvent& event);
juce::String getLevelName (int level);
juce::String getCpuArchitecture();

/** Call-site helpers: the text is reserved and composed only when the level is enabled. */
inline void reserveMessage (const Logger& logger, juce::String& text)
{
    if (const auto reserve = logger.getMessageReserveSize(); reserve > 0)
        text.preallocateBytes (reserve);
}

inline void submitMessage (Logger& logger, int level, const char* function, const char* file, int line,
                           const juce::String& text)
{
    // Queued events keep their text until it is written: hand over a copy of
    // the right size rather than the whole reserve.
    logger.log (level, juce::String (function), juce::String (file), juce::String (line),
                juce::String (text.getCharPointer()));
}
} // namespace velmo::logmessage

/** VELMO_LOG (level, expression): the expression is any juce::String-convertible value
    and is only evaluated when the level is enabled. A statement rather than a lambda,
    so the expression may name anything in scope (structured bindings included). */
#define VELMO_LOG(level, expression)                                                                     \
    do                                                                                                   \
    {                                                                                                    \
        const int velmoLogLevel = (level);                                                               \
        if (::velmo::logmessage::Logger::anyLoggerWants (velmoLogLevel))                                 \
        {                                                                                                \
            ::velmo::logmessage::Logger::ScopedAccess velmoLogAccess;                                    \
            if (auto* velmoLogger = velmoLogAccess.get();                                                \
                velmoLogger != nullptr && velmoLogger->isLevelEnabled (velmoLogLevel))                   \
            {                                                                                            \
                juce::String velmoLogText;                                                               \
                ::velmo::logmessage::reserveMessage (*velmoLogger, velmoLogText);                        \
                velmoLogText << expression;                                                              \
                ::velmo::logmessage::submitMessage (*velmoLogger, velmoLogLevel, __func__, __FILE__,     \
                                                    __LINE__, velmoLogText);                             \
            }                                                                                            \
        }                                                                                                \
    } while (false)

#define VELMO_LOG_TRACE(expression) VELMO_LOG (::velmo::logmessage::TRACE, expression)
#define VELMO_LOG_DEBUG(expression) VELMO_LOG (::velmo::logmessage::DEBUG, expression)
#define VELMO_LOG_INFO(expression) VELMO_LOG (::velmo::logmessage::INFO, expression)
#define VELMO_LOG_WARN(expression) VELMO_LOG (::velmo::logmessage::WARN, expression)
#define VELMO_LOG_ERROR(expression) VELMO_LOG (::velmo::logmessage::ERROR, expression)
#define VELMO_LOG_FATAL(expression) VELMO_LOG (::velmo::logmessage::FATAL, expression)
