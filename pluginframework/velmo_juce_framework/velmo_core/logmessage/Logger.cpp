#include "velmo_core/logmessage/Logger.h"

#include "velmo_core/logmessage/ConsoleLoggerThread.h"
#include "velmo_core/logmessage/FileLoggerThread.h"
#include "velmo_core/logmessage/LogWatcher.h"
#include "velmo_core/logmessage/QueuedEvent.h"
#include "velmo_core/utils/PlatformFolders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <sys/utsname.h>

namespace velmo::logmessage
{
std::atomic<Logger*> Logger::current { nullptr };
std::atomic<int> Logger::publishedMask { 0 };
std::atomic<bool> Logger::deleted { false };

namespace
{
juce::CriticalSection& creationLock()
{
    static juce::CriticalSection lock;
    return lock;
}

bool constructing = false; // guarded by creationLock()

/** The callers that may touch the logger or its threads, counted in shares on cache lines of
    their own, so that threads logging at the same time do not contend for one counter. A
    thread always counts in its own share. Whoever closes the logger first publishes that (a
    flag or pointer, in the same sequentially consistent order), then sees every share at
    zero once: a caller counted in after its share was read sees what was published. */
constexpr unsigned numCallerShares = 16;

struct alignas (64) CallerShare
{
    std::atomic<int> count { 0 };
};

CallerShare callerShares[numCallerShares];
std::atomic<unsigned> nextCallerShare { 0 };

std::atomic<int>& callerCountOfThisThread() noexcept
{
    thread_local std::atomic<int>* share = &callerShares[nextCallerShare.fetch_add (1, std::memory_order_relaxed) % numCallerShares].count;
    return *share;
}

/** Counts a caller in for as long as it may touch the logger or its threads. */
struct CallerScope
{
    CallerScope() noexcept : count (callerCountOfThisThread()) { count.fetch_add (1); }
    ~CallerScope() { count.fetch_sub (1); }
    std::atomic<int>& count;
};

void waitUntilNoCallers()
{
    for (auto& share : callerShares)
        while (share.count.load() != 0)
            juce::Thread::yield();
}

std::atomic<LogWatcher> installedWatcher { nullptr };

void showToWatcher (int level, const juce::String& message)
{
    if (auto* watcher = installedWatcher.load (std::memory_order_acquire))
        watcher (level, message);
}
} // namespace

void setLogWatcher (LogWatcher watcher) noexcept
{
    installedWatcher.store (watcher, std::memory_order_release);
}

//==============================================================================
Logger::Options::Options (juce::String m, juce::String p, juce::String v)
    : maker (std::move (m)), product (std::move (p)), version (std::move (v))
{
}

Logger::Options& Logger::Options::withLevelMask (int v) { levelMask = v; return *this; }
Logger::Options& Logger::Options::withMessageReserveSize (size_t v) { messageReserveSize = v; return *this; }
Logger::Options& Logger::Options::withConsoleOutput (bool v) { consoleOutput = v; return *this; }
Logger::Options& Logger::Options::withFileOutput (bool v) { fileOutput = v; return *this; }
Logger::Options& Logger::Options::withMaxNumberOfFiles (int v) { maxNumberOfFiles = v; return *this; }
Logger::Options& Logger::Options::withMaxFileSize (int v) { maxFileSize = v; return *this; }

//==============================================================================
Logger::ScopedAccess::ScopedAccess() noexcept
{
    callerCount = &callerCountOfThisThread();
    callerCount->fetch_add (1);
    logger = current.load();
}

Logger::ScopedAccess::~ScopedAccess()
{
    callerCount->fetch_sub (1);
}

//==============================================================================
Logger* Logger::getInstance()
{
    if (auto* existing = current.load())
        return existing;

    const juce::ScopedLock sl (creationLock());
    if (auto* existing = current.load())
        return existing;
    if (constructing || deleted.load())
        return nullptr;

    constructing = true;
    auto* created = new Logger();
    constructing = false;
    current.store (created);
    return created;
}

void Logger::deleteInstance()
{
    const juce::ScopedLock sl (creationLock());
    delete current.load();
}

Logger::Logger() = default;

Logger::~Logger()
{
    // New callers now see no logger; wait for those that still hold this one.
    publishedMask.store (0);
    deleted.store (true);
    current.store (nullptr);
    waitUntilNoCallers();

    levelMask.store (allLevelsMask);
    closeAndDeleteThreads();
}

//==============================================================================
void Logger::start (const Options& options)
{
    levelMask.store (options.levelMask);
    messageReserveSize.store (options.messageReserveSize);

    const auto startMessage = "Starting " + options.maker + " " + options.product + " " + options.version + " log.";
    const auto systemInformation = juce::String ("SYSTEM INFORMATION") + "\nCPU Architecture: " + getCpuArchitecture()
                                 + "\nOS Name: " + juce::SystemStats::getOperatingSystemName() + "\n";

    if (options.fileOutput && fileThread.load() == nullptr)
    {
        logFolder = core::PlatformFolders::userStateHome()
                        .getChildFile (options.maker)
                        .getChildFile (options.product)
                        .getChildFile ("logs");
        logFile = logFolder.getChildFile (options.product.toLowerCase().replaceCharacter (' ', '-') + ".log");
        fileThread.store (new FileLoggerThread (startMessage, systemInformation, logFile,
                                                options.maxNumberOfFiles, options.maxFileSize));
    }

    if (options.consoleOutput && consoleThread.load() == nullptr)
        consoleThread.store (new ConsoleLoggerThread (startMessage, systemInformation));

    publishedMask.store (options.levelMask);
}

void Logger::log (int level, juce::String&& function, juce::String&& file, juce::String&& line,
                  juce::String&& message, std::function<juce::String()>&& builder)
{
    logEvent (level, std::move (function), std::move (file), std::move (line), std::move (message), std::move (builder), true);
}

void Logger::logWithoutBlocking (int level, juce::String&& function, juce::String&& file, juce::String&& line,
                                 juce::String&& message)
{
    logEvent (level, std::move (function), std::move (file), std::move (line), std::move (message), {}, false);
}

namespace
{
/** When, on which thread and at which level an event was logged: taken on the caller's thread. */
void stampEvent (Logger::LogEvent& event, int level)
{
    event.time = juce::Time::currentTimeMillis();
    event.threadId = (juce::uint64) (juce::pointer_sized_uint) juce::Thread::getCurrentThreadId();
    event.level = level;
}
} // namespace

void Logger::logEvent (int level, juce::String&& function, juce::String&& file, juce::String&& line,
                       juce::String&& message, std::function<juce::String()>&& builder, bool mayBlock)
{
    if (! isLevelEnabled (level))
        return;

    const CallerScope inside;
    if (closing.load())
        return;
    if (message.isEmpty() && ! builder)
        return;
    if (installedWatcher.load (std::memory_order_relaxed) != nullptr)
        showToWatcher (level, message.isNotEmpty() ? message : builder());

    if (fileThread.load() == nullptr && consoleThread.load() == nullptr)
        return;

    auto* record = acquireQueuedEvent();
    if (record == nullptr)
        return; // no memory for the event: dropped

    auto& event = record->event;
    stampEvent (event, level);
    event.function = std::move (function);
    event.file = std::move (file);
    event.line = std::move (line);
    event.message = std::move (message);
    event.messageBuilder = std::move (builder);
    event.functionName = nullptr;
    event.fileName = nullptr;
    event.lineNumber = 0;

    // A moved juce::String takes the target's old text in exchange: leave the caller's empty.
    function = juce::String();
    file = juce::String();
    line = juce::String();
    message = juce::String();
    builder = nullptr;

    pushEvent (record, mayBlock);
}

void Logger::logFromCallSite (int level, const char* function, const char* file, int line, const juce::String& message)
{
    if (! isLevelEnabled (level) || message.isEmpty() || closing.load())
        return;
    showToWatcher (level, message);
    if (fileThread.load() == nullptr && consoleThread.load() == nullptr)
        return;

    auto* record = acquireQueuedEvent();
    if (record == nullptr)
        return; // no memory for the event: dropped

    auto& event = record->event;
    stampEvent (event, level);
    event.message.appendCharPointer (message.getCharPointer()); // into the recycled record's room
    event.functionName = function;
    event.fileName = file;
    event.lineNumber = line;
    pushEvent (record, true);
}

void Logger::pushEvent (QueuedEvent* record, bool mayBlock)
{
    // The thread pointers cannot change while a caller is counted in and closing was not set.
    auto* fileOutput = fileThread.load();
    auto* consoleOutput = consoleThread.load();

    // One share per output, set before either output can see the record; an output that does
    // not queue it gives its share back at once, and the last share recycles the record.
    const int outputs = (fileOutput != nullptr ? 1 : 0) + (consoleOutput != nullptr ? 1 : 0);
    record->pendingOutputs.store (std::max (outputs, 1), std::memory_order_relaxed);
    if (outputs == 0)
    {
        finishQueuedEvent (record);
        return;
    }

    if (fileOutput != nullptr)
    {
        const bool queued = mayBlock ? fileOutput->push (*record) : (fileOutput->pushWithoutBlocking (*record), false);
        if (! queued)
            finishQueuedEvent (record);
    }

    if (consoleOutput != nullptr && ! consoleOutput->enqueue (record))
        finishQueuedEvent (record);
}

//==============================================================================
namespace
{
/** A thread's composing buffer: its room stays reserved between calls. */
struct ThreadMessageBuffer
{
    ~ThreadMessageBuffer() { gone = true; }

    juce::String text;
    const void* data = nullptr; // where the reserved room is; another address: not ours any more
    size_t reserved = 0;
    bool inUse = false;

    // Set once the thread's own objects are destroyed (at its end, or on the main thread when
    // exit() runs, before the atexit handlers and static destructors): whatever logs after
    // that composes in a text of its own. Trivially destructible, so still readable then.
    static inline thread_local bool gone = false;
};

ThreadMessageBuffer& threadMessageBuffer()
{
    thread_local ThreadMessageBuffer buffer;
    return buffer;
}
} // namespace

MessageText::MessageText (const Logger& logger)
{
    const auto reserve = logger.getMessageReserveSize();
    if (reserve == 0)
        return;

    if (ThreadMessageBuffer::gone)
    {
        local.preallocateBytes (reserve);
        return;
    }

    auto& buffer = threadMessageBuffer();
    if (buffer.inUse)
    {
        local.preallocateBytes (reserve);
        return;
    }

    // The room is ours while the text still points at it: appends within the reserve keep
    // it there, and a text that took another string's content points elsewhere.
    if (buffer.reserved >= reserve && buffer.text.getCharPointer().getAddress() == buffer.data)
    {
        buffer.text.getCharPointer().writeNull();
    }
    else
    {
        buffer.text = juce::String();
        buffer.text.preallocateBytes (reserve);
        buffer.data = buffer.text.getCharPointer().getAddress();
        buffer.reserved = reserve;
    }
    buffer.inUse = true;
    usesThreadBuffer = true;
    target = &buffer.text;
    stream = MessageStream (buffer.text);
}

MessageText::~MessageText()
{
    if (usesThreadBuffer)
        threadMessageBuffer().inUse = false;
}

namespace
{
/** The %g form of a normal (or zero) value whose shortest round-trip form has at most six
    significant digits: then those digits are the value rounded to six digits, since a double
    is far closer to its shortest form than six digits can resolve. Much cheaper than
    rounding to a precision. Returns the end of the text, or null when the value needs that. */
char* writeShortFloatingPoint (char* begin, char* end, double value)
{
    const auto kind = std::fpclassify (value);
    if (kind != FP_NORMAL && kind != FP_ZERO)
        return nullptr;

    const auto scientific = std::to_chars (begin, end, value, std::chars_format::scientific);
    if (scientific.ec != std::errc())
        return nullptr;

    int significantDigits = 0;
    const char* exponent = begin;
    for (; exponent < scientific.ptr && *exponent != 'e'; ++exponent)
        if (*exponent >= '0' && *exponent <= '9')
            ++significantDigits;
    if (significantDigits > 6 || exponent == scientific.ptr)
        return nullptr;

    int power = 0;
    std::from_chars (exponent + (exponent[1] == '+' ? 2 : 1), scientific.ptr, power);
    if (power < -4 || power >= 6)
        return scientific.ptr; // as %g writes it: shortest digits, exponent of two digits or more

    const auto fixed = std::to_chars (begin, end, value, std::chars_format::fixed);
    return fixed.ec == std::errc() ? fixed.ptr : nullptr;
}
} // namespace

void MessageStream::appendFloatingPoint (double value)
{
    char digits[32];
    auto* last = writeShortFloatingPoint (digits, digits + sizeof (digits), value);
    if (last == nullptr)
        last = std::to_chars (digits, digits + sizeof (digits), value, std::chars_format::general, 6).ptr;
    text->appendCharPointer (juce::CharPointer_ASCII (digits), juce::CharPointer_ASCII (last));
}

void MessageText::submit (Logger& logger, int level, const char* function, const char* file, int line)
{
    logger.logFromCallSite (level, function, file, line, *target);
}

//==============================================================================
void Logger::suspend()
{
    const CallerScope inside;
    if (auto* t = fileThread.load(); t != nullptr && t->isThreadRunning())
        t->stopThread (-1);
    if (auto* t = consoleThread.load(); t != nullptr && t->isThreadRunning())
        t->stopThread (-1);
}

void Logger::resume()
{
    const CallerScope inside;
    if (auto* t = fileThread.load(); t != nullptr && ! t->isThreadRunning())
        t->startThread (juce::Thread::Priority::low);
    if (auto* t = consoleThread.load(); t != nullptr && ! t->isThreadRunning())
        t->startThread (juce::Thread::Priority::low);
}

void Logger::shutdown()
{
    levelMask.store (allLevelsMask);
    publishedMask.store (allLevelsMask);
    closeAndDeleteThreads();
}

void Logger::closeAndDeleteThreads()
{
    // Calls already past the closing test finish first; later ones are dropped.
    closing.store (true);
    waitUntilNoCallers();

    logFolder = juce::File();
    logFile = juce::File();
    std::unique_ptr<FileLoggerThread> file (fileThread.exchange (nullptr));
    std::unique_ptr<ConsoleLoggerThread> console (consoleThread.exchange (nullptr));
    file.reset();
    console.reset();
    freeIdleQueuedEvents(); // every record has been written and handed back by now

    closing.store (false);
}

//==============================================================================
juce::String getLevelName (int level)
{
    static const std::map<int, juce::String> names { { TRACE, "TRACE" }, { DEBUG, "DEBUG" }, { INFO, "INFO" },
                                                     { WARN, "WARN" },   { ERROR, "ERROR" }, { FATAL, "FATAL" } };
    const auto found = names.find (level);
    const auto name = found != names.end() ? found->second : juce::String ("UNKNOWN");
    return name.paddedRight (' ', 5).substring (0, 5);
}

juce::String formatLogEvent (const Logger::LogEvent& e)
{
    const auto time = juce::Time (e.time);
    juce::String text;
    text.preallocateBytes ((size_t) (256 + e.message.getNumBytesAsUTF8() + e.function.getNumBytesAsUTF8()
                                     + e.file.getNumBytesAsUTF8()));
    text << time.formatted ("%Y-%m-%d_%H-%M-%S.") << juce::String (time.getMilliseconds()).paddedLeft ('0', 3)
         << " [" << juce::String::formatted ("%02x", (unsigned int) (juce::uint32) e.threadId).paddedRight (' ', 8)
         << "] [" << getLevelName (e.level) << "] " << e.message;
    if (e.messageBuilder)
        text << e.messageBuilder();
    if (e.functionName != nullptr || e.fileName != nullptr)
    {
        const char* file = e.fileName != nullptr ? e.fileName : "";
        if (const char* slash = std::strrchr (file, '/'))
            file = slash + 1;
        text << " {" << (e.functionName != nullptr ? e.functionName : "") << ": " << file << "," << e.lineNumber << "}";
    }
    else
    {
        text << " {" << e.function << ": " << e.file.fromLastOccurrenceOf ("/", false, false) << "," << e.line << "}";
    }
    return text;
}

juce::String getCpuArchitecture()
{
    struct utsname info {};
    if (::uname (&info) == 0)
        return juce::String (info.machine);

    VELMO_LOG_WARN ("uname call failed - we may not have access to system architecture in this log!");
    return "error";
}
} // namespace velmo::logmessage
