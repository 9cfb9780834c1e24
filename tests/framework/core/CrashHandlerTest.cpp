/*
 * Crashes forked children on purpose and reads what the crash handler left behind, in the log file
 * or on standard error. Each child starts its own logger below a temporary folder, installs the
 * handler and raises a signal; the parent then checks how the child ended and searches the output
 * for the report lines in order. The last test stays in this process and reads the list of tracer
 * entries while two threads hold theirs.
 */
#include "velmo_core/logmessage/CrashHandler.h"
#include "velmo_core/logmessage/FileLoggerThread.h"
#include "velmo_core/logmessage/Logger.h"

#include "framework/core/ChildProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <thread>

using namespace velmo::logmessage;

namespace
{
// The path is built from the names passed to Logger::Options in startLoggerWithCrashHandler, so
// the two have to change together.
juce::File logFileBelow (const juce::File& stateHome)
{
    return stateHome.getChildFile ("Brantel/Pentar Malvor Control/logs/pentar-malvor-control.log");
}

/** In the child: a logger writing below stateHome, and the crash handler. */
void startLoggerWithCrashHandler (const juce::File& stateHome, bool console)
{
    ::setenv ("XDG_STATE_HOME", stateHome.getFullPathName().toRawUTF8(), 1);
    // A fork copies the logger object but none of the parent's other threads, so the logger is
    // shut down and started afresh in the child. The variable above is set first so that the log
    // file lands in the test's folder.
    auto* logger = Logger::getInstance();
    logger->shutdown();
    logger->start (Logger::Options ("Brantel", "Pentar Malvor Control", "4.2.0")
                       .withLevelMask (56)
                       .withFileOutput (true)
                       .withConsoleOutput (console));
    installCrashHandler();
}

/** Indexes of the lines holding each text, searched in order; -1 when missing. */
std::vector<int> orderOf (const juce::StringArray& lines, std::initializer_list<const char*> texts)
{
    std::vector<int> found;
    int from = 0;
    for (const auto* text : texts)
    {
        int at = -1;
        for (int i = from; i < lines.size(); ++i)
            if (lines[i].contains (text))
            {
                at = i;
                break;
            }
        found.push_back (at);
        // The search goes on below a hit, so two texts cannot match the same line. A miss leaves
        // the start where it was: lines A, C searched for A, B, C give 0, -1, 1.
        from = at < 0 ? from : at + 1;
    }
    return found;
}
} // namespace

TEST (CrashHandler, ChildCrashLeavesTheReportInTheLogFile)
{
    const malvor::test::TemporaryFolder folder;
    const auto result = malvor::test::runInChild (
        [&] {
            startLoggerWithCrashHandler (folder.get(), false);
            // This line must also reach the file, ahead of the report, although the crash follows
            // at once.
            VELMO_LOG_WARN ("before the crash");
            std::raise (SIGSEGV);
        },
        folder.getChildFile ("stderr.txt"));

    ASSERT_TRUE (result.finished);
    EXPECT_TRUE (result.signalled);
    // Without tracer entries the child still ends by the signal that was raised.
    EXPECT_EQ (result.signal, SIGSEGV);

    juce::StringArray lines;
    lines.addLines (logFileBelow (folder.get()).loadFileAsString());
    const auto order = orderOf (lines, { "] [WARN ] before the crash {", "] [FATAL] Aborting due to signal: Segmentation fault {",
                                         "] [FATAL] ----------APPLICATION CRASHED---------- {",
                                         "] [FATAL] Stack Backtrace {", "] [FATAL] --------------- {",
                                         "] [FATAL] Brantel CrashStackTracer List {",
                                         "] [FATAL] -------------------------------- {", "] [FATAL] <none> {" });
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_GE (order[i], 0) << "report line " << i << " missing:\n" << lines.joinIntoString ("\n");
    // The backtrace sits between its dashes and the list title.
    EXPECT_GT (order[5] - order[4], 1);
}

TEST (CrashHandler, HeldFileLockSendsTheReportToStandardErrorWithoutHanging)
{
    const malvor::test::TemporaryFolder folder;
    const auto errFile = folder.getChildFile ("stderr.txt");
    const auto started = juce::Time::getMillisecondCounter();
    const auto result = malvor::test::runInChild (
        [&] {
            startLoggerWithCrashHandler (folder.get(), false);
            // The lock that guards writing to the log file; the holder thread takes it and never
            // gives it back.
            auto& lock = Logger::getInstance()->getFileThread()->getLogFile().getLock();
            std::promise<void> held;
            std::thread holder ([&] {
                lock.enter();
                held.set_value();
                for (;;)
                    juce::Thread::sleep (1000);
            });
            // Makes sure that the lock is held before anything is logged.
            held.get_future().wait();
            // The holder never ends, so it cannot be joined, and destroying a joinable std::thread
            // would terminate the process.
            holder.detach();
            VELMO_LOG_WARN ("leaves the file thread waiting for the lock");
            // Gives the file thread time to pick up the warning and block on the lock before the
            // crash.
            juce::Thread::sleep (300);
            std::raise (SIGSEGV);
        },
        errFile, 20000);

    ASSERT_TRUE (result.finished) << "the crashed child hung";
    EXPECT_EQ (result.signal, SIGSEGV);
    // Much tighter than the child's own limit of 20 seconds, and it includes the 300 ms sleep: the
    // handler may wait for the lock, but not for long.
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 6000u);

    juce::StringArray err;
    err.addLines (errFile.loadFileAsString());
    const auto order = orderOf (err, { "] [FATAL] Aborting due to signal: ", "APPLICATION CRASHED", "Stack Backtrace", "<none>" });
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_GE (order[i], 0) << "report line " << i << " missing:\n" << err.joinIntoString ("\n");
    // The report goes to standard error instead of the file, not to both.
    EXPECT_FALSE (logFileBelow (folder.get()).loadFileAsString().contains ("APPLICATION CRASHED"));
}

TEST (CrashHandler, ChildWithTracerEntriesAbortsAfterTheList)
{
    const malvor::test::TemporaryFolder folder;
    const auto result = malvor::test::runInChild (
        [&] {
            startLoggerWithCrashHandler (folder.get(), false);
            // The entry is registered for as long as this object lives, so it has to be in scope
            // when the signal is raised.
            const CrashStackTracer entry ("/src/Loader.cpp", "parse", 88, "loading");
            std::raise (SIGBUS);
        },
        folder.getChildFile ("stderr.txt"));

    ASSERT_TRUE (result.finished);
    // SIGBUS was raised, but with entries in the list the child ends by SIGABRT.
    EXPECT_EQ (result.signal, SIGABRT);
    const auto text = logFileBelow (folder.get()).loadFileAsString();
    // The line holds the entry's index, its message, the file name without its folder, the
    // function and the line number.
    EXPECT_TRUE (text.contains ("] [FATAL] 00[loading]: Loader.cpp:parse:88 {")) << text;
}

TEST (CrashTracerList, ThreadsAscendingNewestEntryFirst)
{
    // Two threads register entries and keep them until the list has been read.
    std::promise<void> release;
    // A shared future lets both threads wait for the same release.
    auto released = release.get_future().share();
    std::promise<void> firstReady, secondReady;

    std::thread first ([&] {
        std::vector<std::unique_ptr<CrashStackTracer>> entries;
        for (int i = 0; i < 11; ++i)
            entries.push_back (std::make_unique<CrashStackTracer> ("/a/First.cpp", "work", i, "step " + juce::String (i)));
        firstReady.set_value();
        released.wait();
    });
    // The first thread has registered its eleven entries before the second one starts.
    firstReady.get_future().wait();
    std::thread second ([&] {
        const CrashStackTracer entry ("Second.cpp", "other", 7, "");
        secondReady.set_value();
        released.wait();
    });
    secondReady.get_future().wait();

    // Read while both threads are still waiting, because their entries go away when the thread
    // functions return.
    const auto lines = GlobalCrashTracer::getInstance().describeEntries();
    // Has to come before the joins, or both threads would wait for ever.
    release.set_value();
    first.join();
    second.join();

    // Two heading lines, eleven entries of the first thread and one of the second.
    ASSERT_EQ (lines.size(), 14);
    std::vector<int> heads;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith ("Thread ["))
            heads.push_back (i);
    ASSERT_EQ (heads.size(), 2u);
    EXPECT_EQ (heads[0], 0);
    // The ids are printed in hexadecimal and compared as numbers, since text order would go wrong
    // with ids of different length.
    const auto idOf = [&] (int at) { return (juce::uint64) lines[at].fromFirstOccurrenceOf ("[", false, false).getHexValue64(); };
    EXPECT_LT (idOf (heads[0]), idOf (heads[1]));

    // Which thread has the lower id is up to the system, so the blocks are told apart by their
    // first entry.
    const int firstBlock = lines[heads[0] + 1].contains ("First") ? heads[0] : heads[1];
    const int secondBlock = firstBlock == heads[0] ? heads[1] : heads[0];
    // The entry made last, step 10, comes first as 00, and step 0 comes last as 10.
    EXPECT_EQ (lines[firstBlock + 1], "00[step 10]: First.cpp:work:10");
    EXPECT_EQ (lines[firstBlock + 11], "10[step 0]: First.cpp:work:0");
    EXPECT_EQ (lines[secondBlock + 1], "00[]: Second.cpp:other:7");
    // Both threads have ended and taken their entries with them, which leaves the placeholder
    // line.
    EXPECT_EQ (GlobalCrashTracer::getInstance().describeEntries(), juce::StringArray ("<none>"));
}
