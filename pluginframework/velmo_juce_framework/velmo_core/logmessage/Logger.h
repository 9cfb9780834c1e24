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

        /** The call site as the VELMO_LOG macros compile it in (texts that live for the whole
            run and a number), used when function, file and line are empty: the output thread
            turns them into text, not the caller. */
        const char* functionName = nullptr;
        const char* fileName = nullptr;
        int lineNumber = 0;
    };

    class FileLoggerThread;
    class ConsoleLoggerThread;

    /** The record both output queues point to for one event (QueuedEvent.h). */
    struct QueuedEvent;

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
        std::atomic<int>* callerCount = nullptr; // the calling thread's share of the count of callers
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

    friend class MessageText;

    void logEvent (int level, juce::String&& function, juce::String&& file, juce::String&& line,
                   juce::String&& message, std::function<juce::String()>&& builder, bool mayBlock);

    /** log() for the VELMO_LOG macros, which already hold a ScopedAccess: the call site's
        function and file names are texts that live for the whole run; they and the line number
        become text on the output threads. The message is copied into the event's own room. */
    void logFromCallSite (int level, const char* function, const char* file, int line, const juce::String& message);

    /** Hands the filled record to the outputs that exist; the caller is counted in. */
    void pushEvent (QueuedEvent* record, bool mayBlock);
    void closeAndDeleteThreads();

    // Process-wide, trivially destructible: readable even after the logger is gone.
    static std::atomic<Logger*> current;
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

/** What a VELMO_LOG expression writes into: the message text, with every value appended as
    juce::String's operator<< appends it. Floating-point values are written as that operator
    writes them (six significant digits, shortest form, as printf's %g) but without a stream
    object per value, which costs more than the rest of the call. */
class MessageStream
{
public:
    explicit MessageStream (juce::String& t) noexcept : text (&t) {}

    MessageStream& operator<< (double value) { appendFloatingPoint (value); return *this; }
    MessageStream& operator<< (float value) { appendFloatingPoint ((double) value); return *this; }

    template <typename Value>
    MessageStream& operator<< (const Value& value)
    {
        *text << value;
        return *this;
    }

private:
    void appendFloatingPoint (double value);

    juce::String* text;
};

/** The message text of one VELMO_LOG call. With a reserve, the text is composed in a buffer of
    the calling thread that keeps its reserved room from call to call, so a call does not
    allocate the reserve again; a nested log call (made while the message is composed) gets
    a text of its own. */
class MessageText
{
public:
    explicit MessageText (const Logger& logger);
    ~MessageText();

    MessageStream& text() noexcept { return stream; }

    /** Hands the text to the logger, which copies it into the event (queued events keep their
        text until it is written, so not the whole reserve). Called within the logger's
        ScopedAccess, as the VELMO_LOG macro does. */
    void submit (Logger& logger, int level, const char* function, const char* file, int line);

private:
    juce::String local;
    juce::String* target = &local;
    bool usesThreadBuffer = false;
    MessageStream stream { local };

    JUCE_DECLARE_NON_COPYABLE (MessageText)
};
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
                ::velmo::logmessage::MessageText velmoLogText (*velmoLogger);                            \
                velmoLogText.text() << expression;                                                       \
                velmoLogText.submit (*velmoLogger, velmoLogLevel, __func__, __FILE__, __LINE__);         \
            }                                                                                            \
        }                                                                                                \
    } while (false)

#define VELMO_LOG_TRACE(expression) VELMO_LOG (::velmo::logmessage::TRACE, expression)
#define VELMO_LOG_DEBUG(expression) VELMO_LOG (::velmo::logmessage::DEBUG, expression)
#define VELMO_LOG_INFO(expression) VELMO_LOG (::velmo::logmessage::INFO, expression)
#define VELMO_LOG_WARN(expression) VELMO_LOG (::velmo::logmessage::WARN, expression)
#define VELMO_LOG_ERROR(expression) VELMO_LOG (::velmo::logmessage::ERROR, expression)
#define VELMO_LOG_FATAL(expression) VELMO_LOG (::velmo::logmessage::FATAL, expression)
