/*
 * Turns a fatal signal into a FATAL crash report, then ends the process. The callback given to
 * JUCE starts a deadline alarm, logs the signal's name and has the process-wide registry log the
 * backtrace and the code places that threads have marked. Those entries add and remove themselves
 * from whichever thread creates or destroys them, so one lock guards the list. If entries are
 * registered after the report the process ends by abort, otherwise by the original signal.
 */
#include "velmo_core/logmessage/CrashHandler.h"

#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace velmo::logmessage
{
namespace
{
// A report that cannot finish within this time (a lock held by a thread that
// stopped inside it) must not keep a crashed process alive.
constexpr unsigned int reportDeadlineSeconds = 10;

void logFatal (const juce::String& text, int line)
{
    // Held across the test and the call, so the logger cannot be deleted between them.
    Logger::ScopedAccess access;
    if (auto* logger = access.get(); logger != nullptr && logger->isLevelEnabled (FATAL))
        logger->logWithoutBlocking (FATAL, "onApplicationCrash", __FILE__, juce::String (line), juce::String (text));
}

void endProcessWith (int signalNumber)
{
    // The default action must be back before the raise, or the signal would enter crashCallback
    // again.
    std::signal (signalNumber, SIG_DFL);
    sigset_t set;
    sigemptyset (&set);
    sigaddset (&set, signalNumber);
    // A signal is blocked while its own handler runs: without this the raise would stay pending
    // and fall through to the exit, giving status 139 for signal 11 instead of a death by signal.
    pthread_sigmask (SIG_UNBLOCK, &set, nullptr);
    std::raise (signalNumber);
    ::_exit (128 + signalNumber); // only if the signal was ignored
}

void crashCallback (void* signalNumber)
{
    // JUCE passes the signal number itself in the pointer, so it is cast back and not
    // dereferenced.
    onApplicationCrash ((int) (juce::pointer_sized_int) signalNumber);
}
} // namespace

//==============================================================================
CrashStackTracer::CrashStackTracer (const char* f, const char* fn, int l, juce::String t)
    : file (f), function (fn), line (l),
      threadId ((juce::uint64) (juce::pointer_sized_uint) juce::Thread::getCurrentThreadId()),
      text (std::move (t))
{
    // Comes after the fields are set, since a report on another thread may read them at once. The
    // registry does not own the entry.
    GlobalCrashTracer::getInstance().add (this);
}

CrashStackTracer::~CrashStackTracer()
{
    GlobalCrashTracer::getInstance().remove (this);
}

//==============================================================================
GlobalCrashTracer& GlobalCrashTracer::getInstance()
{
    static GlobalCrashTracer instance;
    return instance;
}

GlobalCrashTracer::GlobalCrashTracer() { entries.reserve (64); }

GlobalCrashTracer::~GlobalCrashTracer()
{
    const juce::ScopedLock sl (lock);
    entries.clear();
    entries.shrink_to_fit();
}

void GlobalCrashTracer::add (CrashStackTracer* entry)
{
    const juce::ScopedLock sl (lock);
    entries.push_back (entry);
}

void GlobalCrashTracer::remove (CrashStackTracer* entry)
{
    const juce::ScopedLock sl (lock);
    // Searches from the newest, as scoped entries mostly leave in reverse order. A reverse
    // iterator's base is one element further on: for b in {a, b, c} found.base() is c, and
    // std::next (found).base() is b.
    if (const auto found = std::find (entries.rbegin(), entries.rend(), entry); found != entries.rend())
        entries.erase (std::next (found).base());
}

juce::StringArray GlobalCrashTracer::describeEntries() const
{
    std::vector<juce::uint64> threads;
    {
        const juce::ScopedLock sl (lock);
        for (const auto* entry : entries)
            if (std::find (threads.begin(), threads.end(), entry->threadId) == threads.end())
                threads.push_back (entry->threadId);
    }

    juce::StringArray lines;
    if (threads.empty())
    {
        lines.add ("<none>");
        return lines;
    }

    std::sort (threads.begin(), threads.end());
    for (const auto thread : threads)
    {
        lines.add ("Thread [" + juce::String::toHexString ((juce::int64) thread) + "]");
        int n = 0;
        // Taken anew per thread, so a thread whose entries went away since the first pass gets a
        // heading with no lines.
        const juce::ScopedLock sl (lock);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        {
            const auto* entry = *it;
            if (entry->threadId != thread)
                continue;
            // The fourth-newest entry, from /src/A.cpp, reads "03[text]: A.cpp:function:42".
            lines.add ((n <= 9 ? "0" : "") + juce::String (n) + "[" + entry->text + "]: "
                       + juce::String (entry->file).fromLastOccurrenceOf ("/", false, false) + ":" + entry->function
                       + ":" + juce::String (entry->line));
            ++n;
        }
    }
    return lines;
}

void GlobalCrashTracer::logReport() const
{
    logFatal ("Stack Backtrace", __LINE__);
    logFatal ("---------------", __LINE__);
    logFatal (juce::SystemStats::getStackBacktrace(), __LINE__); // one frame per line, each ending "\r\n"
    logFatal ("Brantel CrashStackTracer List", __LINE__);
    logFatal ("--------------------------------", __LINE__);

    const auto lines = describeEntries();
    for (const auto& line : lines)
        logFatal (line, __LINE__);

    bool hasEntries;
    {
        const juce::ScopedLock sl (lock);
        hasEntries = ! entries.empty();
    }
    if (hasEntries)
    {
        // JUCE's crash handler covers SIGABRT too, so without this the abort would start a second
        // report.
        std::signal (SIGABRT, SIG_DFL);
        std::abort();
    }
}

//==============================================================================
void installCrashHandler()
{
    juce::SystemStats::setApplicationCrashHandler (crashCallback);
}

void onApplicationCrash (int signalNumber)
{
    ::alarm (reportDeadlineSeconds);

    const char* description = ::strsignal (signalNumber);
    logFatal ("Aborting due to signal: " + juce::String (description != nullptr ? description : "unknown"), __LINE__);
    logFatal ("----------APPLICATION CRASHED----------", __LINE__);
    GlobalCrashTracer::getInstance().logReport();

    // JUCE's own handler would end the process with SIGKILL; end it with the
    // signal that caused the crash instead.
    endProcessWith (signalNumber);
}
} // namespace velmo::logmessage
