#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace velmo::logmessage
{
/** One entry of the crash tracer registry: a place in the code that a thread is
    in, shown in the crash report. Registers itself for its lifetime. */
class CrashStackTracer
{
public:
    CrashStackTracer (const char* file, const char* function, int line, juce::String text = {});
    ~CrashStackTracer();

    const char* const file;
    const char* const function;
    const int line;
    const juce::uint64 threadId;
    const juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrashStackTracer)
};

/** The process-wide registry of crash tracer entries, in registration order. */
class GlobalCrashTracer
{
public:
    static GlobalCrashTracer& getInstance();

    void add (CrashStackTracer* entry);
    void remove (CrashStackTracer* entry);

    /** The tracer-list lines of the report: "<none>" without entries, else one
        "Thread [id]" block per thread (ascending), newest entry first. */
    juce::StringArray describeEntries() const;

    /** Logs the backtrace and tracer list at FATAL; aborts when there are entries. */
    void logReport() const;

private:
    GlobalCrashTracer();
    ~GlobalCrashTracer();

    juce::CriticalSection lock;
    std::vector<CrashStackTracer*> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalCrashTracer)
};

/** Registers onApplicationCrash for the fatal signals. */
void installCrashHandler();

/** Writes the crash report through the logger, then ends the process with the signal. */
void onApplicationCrash (int signalNumber);
} // namespace velmo::logmessage
