// Minimal logger: synchronous console output only. The threaded, rolling-file
// logger replaces this body; the interface in Logger.h stays.
#include "velmo_core/logmessage/Logger.h"

#include <iostream>

namespace velmo::logmessage
{
class Logger::FileLoggerThread {};
class Logger::ConsoleLoggerThread {};

JUCE_IMPLEMENT_SINGLETON (Logger)

Logger::Options::Options (juce::String m, juce::String p, juce::String v)
    : maker (std::move (m)), product (std::move (p)), version (std::move (v)) {}
Logger::Options& Logger::Options::withLevelMask (int v) { levelMask = v; return *this; }
Logger::Options& Logger::Options::withMessageReserveSize (size_t v) { messageReserveSize = v; return *this; }
Logger::Options& Logger::Options::withConsoleOutput (bool v) { consoleOutput = v; return *this; }
Logger::Options& Logger::Options::withFileOutput (bool v) { fileOutput = v; return *this; }
Logger::Options& Logger::Options::withMaxNumberOfFiles (int v) { maxNumberOfFiles = v; return *this; }
Logger::Options& Logger::Options::withMaxFileSize (int v) { maxFileSize = v; return *this; }

Logger::Logger() = default;
Logger::~Logger() { clearSingletonInstance(); }

void Logger::start (const Options& o)
{
    levelMask = o.levelMask;
    messageReserveSize = o.messageReserveSize;
}

void Logger::log (int level, juce::String&& function, juce::String&& file, juce::String&& line,
                  juce::String&& message, std::function<juce::String()>&& builder)
{
    if ((level & levelMask) == 0 || (message.isEmpty() && ! builder))
        return;
    LogEvent e { juce::Time::currentTimeMillis(), (juce::uint64) (juce::pointer_sized_uint) juce::Thread::getCurrentThreadId(),
                 level, std::move (function), std::move (file), std::move (line), std::move (message), std::move (builder) };
    std::cerr << formatLogEvent (e) << std::endl;
}

void Logger::suspend() {}
void Logger::resume() {}
void Logger::shutdown() { levelMask = allLevelsMask; }
juce::File Logger::getLogFile() const { return {}; }

juce::String getLevelName (int level)
{
    juce::String name = level == 1 ? "TRACE" : level == 2 ? "DEBUG" : level == 4 ? "INFO" : level == 8 ? "WARN"
                      : level == 16 ? "ERROR" : level == 32 ? "FATAL" : "UNKNOWN";
    return name.paddedRight (' ', 5).substring (0, 5);
}

juce::String formatLogEvent (const Logger::LogEvent& e)
{
    const auto t = juce::Time (e.time);
    return t.formatted ("%Y-%m-%d_%H-%M-%S.") + juce::String (t.getMilliseconds()).paddedLeft ('0', 3)
         + " [" + juce::String::formatted ("%02x", (unsigned) e.threadId).paddedRight (' ', 8) + "] ["
         + getLevelName (e.level) + "] " + e.message + (e.messageBuilder ? e.messageBuilder() : juce::String())
         + " {" + e.function + ": " + e.file.fromLastOccurrenceOf ("/", false, false) + "," + e.line + "}";
}

juce::String getCpuArchitecture() { return "unknown"; }
} // namespace velmo::logmessage
