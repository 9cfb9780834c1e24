#include "velmo_core/logmessage/FileLoggerThread.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/logmessage/RollingLogFile.h"

#include "support/TestSupport.h"
#include "framework/core/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/ScopedStandardErrorCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using namespace velmo::logmessage;
using malvor::test::countContaining;

namespace
{
Logger::Options appOptions()
{
    return Logger::Options ("Brantel", "Pentar Malvor Control", "4.2.0")
        .withLevelMask (56)
        .withMessageReserveSize (32768)
        .withConsoleOutput (true)
        .withFileOutput (true)
        .withMaxNumberOfFiles (10)
        .withMaxFileSize (8249344);
}

juce::File expectedLogFile()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
        .getChildFile (".local/state/Brantel/Pentar Malvor Control/logs/pentar-malvor-control.log");
}

juce::StringArray linesOf (const juce::File& file)
{
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

/** Each test starts with a stopped logger and no log files. */
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logger().shutdown();
        expectedLogFile().getParentDirectory().deleteRecursively();
    }
    void TearDown() override { logger().shutdown(); }

    static Logger& logger() { return *Logger::getInstance(); }
};
} // namespace

TEST (LogLine, LayoutOfEveryField)
{
    // 2026-03-05 14:07:09.007 UTC; the tests run with TZ=UTC.
    Logger::LogEvent event;
    event.time = juce::Time (2026, 2, 5, 14, 7, 9, 7, false).toMilliseconds();
    event.threadId = 0x3a1c9e;
    event.level = WARN;
    event.function = "paint";
    event.file = "/a/b/Widget";
    event.line = "12";
    event.message = "message text";
    EXPECT_EQ (formatLogEvent (event), "2026-03-05_14-07-09.007 [3a1c9e  ] [WARN ] message text {paint: Widget,12}");

    event.threadId = 0x5;
    event.level = 3;
    event.message = {};
    event.messageBuilder = [] { return juce::String ("built"); };
    EXPECT_EQ (formatLogEvent (event), "2026-03-05_14-07-09.007 [05      ] [UNKNO] built {paint: Widget,12}");

    // The identifier is shown as a 32-bit value; a long one widens the field.
    event.threadId = 0x1234567890abcdefULL;
    event.level = FATAL;
    EXPECT_TRUE (formatLogEvent (event).contains (" [90abcdef] [FATAL] built "));
}

TEST (LogLine, LevelNamesAreFiveCharacters)
{
    const std::pair<int, const char*> cases[] = { { TRACE, "TRACE" }, { DEBUG, "DEBUG" }, { INFO, "INFO " },
                                                  { WARN, "WARN " },  { ERROR, "ERROR" }, { FATAL, "FATAL" },
                                                  { 3, "UNKNO" },     { 0, "UNKNO" },     { 64, "UNKNO" } };
    for (const auto& [level, name] : cases)
        EXPECT_EQ (getLevelName (level), name) << level;
}

TEST_F (LoggerTest, ApplicationMaskWritesWarnButNotInfoToFileAndConsole)
{
    const malvor::test::TemporaryFolder folder;
    const auto errFile = folder.getChildFile ("stderr.txt");
    {
        const malvor::test::ScopedStandardErrorCapture capture (errFile);
        logger().start (appOptions());
        VELMO_LOG_INFO ("info line");
        VELMO_LOG_WARN ("warn line " << 42);
        logger().log (WARN, "f", "x.cpp", "1", {});                                          // empty, no builder
        logger().log (WARN, "f", "x.cpp", "2", {}, [] { return juce::String ("from builder"); }); // empty + builder
        logger().shutdown();
    }

    const auto file = linesOf (expectedLogFile());
    EXPECT_EQ (countContaining (file, "info line"), 0);
    EXPECT_EQ (countContaining (file, "] [WARN ] warn line 42 {"), 1);
    EXPECT_EQ (countContaining (file, "{f: x.cpp,1}"), 0);
    EXPECT_EQ (countContaining (file, "] [WARN ] from builder {f: x.cpp,2}"), 1);

    const auto console = linesOf (errFile);
    EXPECT_EQ (countContaining (console, "info line"), 0);
    EXPECT_EQ (countContaining (console, "warn line 42"), 1);
    EXPECT_EQ (countContaining (console, "Starting Brantel Pentar Malvor Control 4.2.0 log."), 1);
    EXPECT_EQ (countContaining (console, "SYSTEM INFORMATION"), 1);
}

TEST (MessageStream, WritesEveryValueAsJuceStringDoes)
{
    // Includes the edges of the short form: six and seven digits, the switches to an exponent,
    // subnormal and extreme values.
    const double doubles[] = { 3.25, 0.1, 1.0 / 3.0, -2.5e-7, 1e20, 123456789.0, 100000.0, 1e6, -0.0, 0.0,
                               1e-4, 1e-5, 999999.0, 123456.0, 1234567.0, 100000.5, -2.5e-300, 0.000123456,
                               std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min() };
    for (const auto value : doubles)
    {
        juce::String text;
        MessageStream (text) << value << "|" << (float) value;
        EXPECT_EQ (text, juce::String (value) + "|" + juce::String ((float) value)) << value;
    }

    juce::String text, expected;
    MessageStream (text) << "a" << 42 << ' ' << (juce::int64) -7 << juce::String ("s") << (juce::uint64) 7 << (short) 3;
    expected << "a" << 42 << ' ' << (juce::int64) -7 << juce::String ("s") << (juce::uint64) 7 << (short) 3;
    EXPECT_EQ (text, expected);
}

TEST_F (LoggerTest, CallSiteLocationAndNestedCallsKeepTheirText)
{
    const malvor::test::TemporaryFolder folder;
    const malvor::test::ScopedStandardErrorCapture capture (folder.getChildFile ("stderr.txt"));
    logger().start (appOptions());
    const auto inner = [] {
        VELMO_LOG_WARN ("inner " << 2.5);
        return juce::String ("middle");
    };
    const int line = __LINE__ + 1;
    VELMO_LOG_WARN ("outer start " << inner() << " end " << 0.75);
    VELMO_LOG_WARN ("after");
    logger().shutdown();

    const auto file = linesOf (expectedLogFile());
    EXPECT_EQ (countContaining (file, "] [WARN ] inner 2.5 {"), 1);
    EXPECT_EQ (countContaining (file, "] [WARN ] outer start middle end 0.75 {TestBody: LoggerTest.cpp," + juce::String (line) + "}"), 1);
    EXPECT_EQ (countContaining (file, "] [WARN ] after {TestBody: LoggerTest.cpp,"), 1); // the reused text starts empty
}

/** Logs from its destructor: made before the thread's first log line, it is destroyed after
    the thread's own logging objects, as a static or an atexit handler is on the main thread. */
struct LogsWhenDestroyed
{
    ~LogsWhenDestroyed()
    {
        if (armed)
            for (int i = 0; i < 3; ++i)
                VELMO_LOG_WARN ("late line " << i << " of " << juce::String ("the ending thread"));
    }
    bool armed = false;
};

TEST_F (LoggerTest, LinesLoggedAfterTheThreadsOwnObjectsAreGoneAreWrittenWhole)
{
    const malvor::test::TemporaryFolder folder;
    const malvor::test::ScopedStandardErrorCapture capture (folder.getChildFile ("stderr.txt"));
    logger().start (appOptions());
    std::thread ending ([] {
        thread_local LogsWhenDestroyed late;
        late.armed = true;
        VELMO_LOG_WARN ("first line");
    });
    ending.join();
    logger().shutdown();

    const auto file = linesOf (expectedLogFile());
    EXPECT_EQ (countContaining (file, "] [WARN ] first line {"), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (countContaining (file, "] [WARN ] late line " + juce::String (i) + " of the ending thread {~LogsWhenDestroyed: LoggerTest.cpp,"), 1);
}

TEST_F (LoggerTest, EventsAfterWrittenOnesCarryNothingOfThem)
{
    // Each event is written out (suspend returns then) before the next, so a later event may
    // be given the storage of an earlier one: a longer text, a builder or another call site
    // must not show up in it.
    const malvor::test::TemporaryFolder folder;
    const auto errFile = folder.getChildFile ("stderr.txt");
    const auto writeOut = [this] { logger().suspend(); logger().resume(); };
    int lines[3] = {};
    {
        const malvor::test::ScopedStandardErrorCapture capture (errFile);
        logger().start (appOptions());
        lines[0] = __LINE__ + 1;
        VELMO_LOG_WARN ("a much longer first message " << 1);
        writeOut();
        lines[1] = __LINE__ + 1;
        VELMO_LOG_WARN ("short");
        writeOut();
        logger().log (WARN, "build", "/a/b/Widget", "12", {}, [] { return juce::String ("built"); });
        writeOut();
        lines[2] = __LINE__ + 1;
        VELMO_LOG_WARN ("after");
        writeOut();
        logger().log (WARN, "paint", "/a/Widget", "3", "text");
        logger().shutdown();
    }

    const auto here = [&lines] (int i) { return " {TestBody: LoggerTest.cpp," + juce::String (lines[i]) + "}"; };
    const juce::String expected[] = { "] [WARN ] a much longer first message 1" + here (0), "] [WARN ] short" + here (1),
                                      "] [WARN ] built {build: Widget,12}", "] [WARN ] after" + here (2),
                                      "] [WARN ] text {paint: Widget,3}" };
    for (const auto& output : { linesOf (expectedLogFile()), linesOf (errFile) })
    {
        juce::StringArray events;
        for (const auto& line : output)
            if (line.contains ("] [WARN ] "))
                events.add (line);
        ASSERT_EQ (events.size(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE (events[i].endsWith (expected[i])) << events[i];
    }
}

TEST_F (LoggerTest, FileStartsWithStartBlockAndSystemInformation)
{
    logger().start (appOptions().withConsoleOutput (false));
    EXPECT_EQ (logger().getLogFile(), expectedLogFile());
    logger().shutdown();

    const auto text = expectedLogFile().loadFileAsString();
    const auto stars = juce::String::repeatedString ("*", 58);
    EXPECT_TRUE (text.startsWith ("\r\n" + stars + "\r\nStarting Brantel Pentar Malvor Control 4.2.0 log.\r\nLog started: "));
    const auto afterStarted = text.fromFirstOccurrenceOf ("Log started: ", false, false);
    // "5 Mar 2026 2:07:09pm": day, month name, year, 12-hour time with seconds.
    const auto stamp = afterStarted.upToFirstOccurrenceOf ("\r\n", false, false);
    const auto parts = juce::StringArray::fromTokens (stamp, " ", "");
    ASSERT_EQ (parts.size(), 4) << stamp;
    EXPECT_TRUE (parts[0].containsOnly ("0123456789") && parts[0].length() <= 2) << stamp;
    EXPECT_TRUE (juce::StringArray ({ "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" }).contains (parts[1]));
    EXPECT_TRUE (parts[2].containsOnly ("0123456789") && parts[2].length() == 4) << stamp;
    const auto clock = parts[3].dropLastCharacters (2);
    EXPECT_TRUE (parts[3].endsWith ("am") || parts[3].endsWith ("pm")) << stamp;
    EXPECT_TRUE (clock.containsOnly ("0123456789:") && clock.upToFirstOccurrenceOf (":", false, false).length() <= 2
                 && clock.fromFirstOccurrenceOf (":", false, false).length() == 5 && ! clock.startsWith ("0"))
        << stamp;
    EXPECT_TRUE (afterStarted.fromFirstOccurrenceOf ("\r\n", false, false)
                     .startsWith ("\r\nSYSTEM INFORMATION\nCPU Architecture: " + getCpuArchitecture() + "\nOS Name: "));
}

TEST_F (LoggerTest, OutputsThatAreOffWriteNothing)
{
    const malvor::test::TemporaryFolder folder;
    const auto errFile = folder.getChildFile ("stderr.txt");
    {
        const malvor::test::ScopedStandardErrorCapture capture (errFile);
        logger().start (appOptions().withFileOutput (false).withConsoleOutput (false));
        VELMO_LOG_ERROR ("nowhere");
        logger().shutdown();
    }
    EXPECT_EQ (logger().getLogFile(), juce::File());
    EXPECT_FALSE (expectedLogFile().getParentDirectory().exists());
    EXPECT_EQ (errFile.getSize(), 0);
}

TEST_F (LoggerTest, SecondStartChangesMaskButKeepsThreads)
{
    logger().start (appOptions().withConsoleOutput (false));
    auto* thread = logger().getFileThread();
    logger().start (appOptions().withConsoleOutput (false).withLevelMask (allLevelsMask).withMaxFileSize (10));
    EXPECT_EQ (logger().getFileThread(), thread);
    EXPECT_TRUE (logger().isLevelEnabled (INFO));
    VELMO_LOG_INFO ("now enabled");
    logger().shutdown();

    const auto lines = linesOf (expectedLogFile());
    EXPECT_EQ (countContaining (lines, "now enabled"), 1);
    EXPECT_EQ (countContaining (lines, "Log started: "), 1);
}

TEST_F (LoggerTest, FatalIsInTheFileWhenLogReturnsAfterEarlierEvents)
{
    logger().start (appOptions().withConsoleOutput (false));
    for (int i = 0; i < 50; ++i)
        VELMO_LOG_WARN ("queued " << i);
    VELMO_LOG_FATAL ("the end");

    const auto lines = linesOf (expectedLogFile());
    ASSERT_EQ (countContaining (lines, "queued "), 50);
    EXPECT_TRUE (lines[lines.size() - 1].contains ("[FATAL] the end {"));

    // The file thread stays stopped: later lines are written by the caller, in order.
    EXPECT_FALSE (logger().getFileThread()->isThreadRunning());
    VELMO_LOG_ERROR ("after fatal 1");
    VELMO_LOG_ERROR ("after fatal 2");
    const auto after = linesOf (expectedLogFile());
    EXPECT_TRUE (after[after.size() - 2].contains ("after fatal 1"));
    EXPECT_TRUE (after[after.size() - 1].contains ("after fatal 2"));
}

TEST_F (LoggerTest, SuspendWritesSynchronouslyAndResumeRestartsThreads)
{
    logger().start (appOptions().withConsoleOutput (false));
    logger().suspend();
    EXPECT_FALSE (logger().getFileThread()->isThreadRunning());
    VELMO_LOG_WARN ("while suspended");
    EXPECT_EQ (countContaining (linesOf (expectedLogFile()), "while suspended"), 1);

    logger().resume();
    EXPECT_TRUE (logger().getFileThread()->isThreadRunning());
}

TEST_F (LoggerTest, RollsAtTheSizeLimitWithOneStartBlock)
{
    logger().start (appOptions().withConsoleOutput (false).withMaxFileSize (2000).withMaxNumberOfFiles (50));
    for (int i = 0; i < 400; ++i)
        VELMO_LOG_WARN ("line " << i << ";");
    logger().shutdown();

    const auto folder = expectedLogFile().getParentDirectory();
    const auto files = folder.findChildFiles (juce::File::findFiles, false);
    ASSERT_GT (files.size(), 5);
    ASSERT_LT (files.size(), 50);
    int startBlocks = 0, lines = 0;
    for (const auto& f : files)
    {
        const auto content = linesOf (f);
        startBlocks += countContaining (content, "Log started: ");
        lines += countContaining (content, "] [WARN ] line ");
        EXPECT_EQ (f.getFileName().length(), juce::String ("pentar-malvor-control.01.log").length() - (f == expectedLogFile() ? 3 : 0));
    }
    EXPECT_EQ (startBlocks, 1);
    EXPECT_EQ (lines, 400);
    const auto oldest = folder.getChildFile ("pentar-malvor-control." + juce::String (files.size() - 1).paddedLeft ('0', 2) + ".log");
    EXPECT_EQ (countContaining (linesOf (oldest), "Log started: "), 1);
    EXPECT_EQ (countContaining (linesOf (expectedLogFile()), "line 399;"), 1);
}

TEST_F (LoggerTest, LoggingDuringAndAfterShutdownIsDropped)
{
    const malvor::test::TemporaryFolder folder;
    const malvor::test::ScopedStandardErrorCapture capture (folder.getChildFile ("stderr.txt"));
    std::atomic<bool> stop { false };
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back ([&stop, t] {
            while (! stop.load())
            {
                VELMO_LOG_ERROR ("writer " << t);
                std::this_thread::sleep_for (std::chrono::microseconds (50));
            }
        });

    for (int round = 0; round < 10; ++round)
    {
        logger().start (appOptions().withConsoleOutput (round % 2 == 0).withMaxFileSize (4096));
        juce::Thread::sleep (5);
        logger().shutdown();
    }
    stop = true;
    for (auto& w : writers)
        w.join();

    // After shutdown nothing reaches the file any more.
    const auto size = expectedLogFile().getSize();
    EXPECT_GT (size, 0);
    VELMO_LOG_ERROR ("after shutdown");
    EXPECT_EQ (expectedLogFile().getSize(), size);
}

//==============================================================================
class RollingLogFileTest : public ::testing::Test
{
protected:
    malvor::test::TemporaryFolder folder;
    juce::File file = folder.getChildFile ("app.log");

    int countFiles() const { return folder.get().getNumberOfChildFiles (juce::File::findFiles); }
};

TEST_F (RollingLogFileTest, IndexWidthFollowsTheNumberOfFiles)
{
    RollingLogFile log (file, "start");
    const std::pair<int, const char*> cases[] = { { 0, "app.1.log" }, { 9, "app.1.log" }, { 10, "app.01.log" },
                                                  { 99, "app.01.log" }, { 100, "app.001.log" } };
    for (const auto& [count, name] : cases)
    {
        log.setMaxNumberOfFiles (count);
        EXPECT_EQ (log.getRolledFile (1).getFileName(), name) << count;
    }
}

TEST_F (RollingLogFileTest, LineThatTriggersTheRollStartsTheNewFile)
{
    RollingLogFile log (file, "start");
    log.setMaxNumberOfFiles (10);
    log.setMaxFileSize (100);
    const auto line = juce::String::repeatedString ("x", 60);
    log.write (line + "1"); // the start block alone is already past 100 characters
    EXPECT_EQ (file.loadFileAsString(), line + "1\r\n");
    EXPECT_TRUE (log.getRolledFile (1).loadFileAsString().contains ("start"));

    log.write (line + "2");
    log.write (line + "3"); // size 122 > 100: rolls
    EXPECT_EQ (file.loadFileAsString(), line + "3\r\n");
    EXPECT_EQ (log.getRolledFile (1).loadFileAsString(), line + "1\r\n" + line + "2\r\n");
}

TEST_F (RollingLogFileTest, ElevenRollsKeepTenNumberedFiles)
{
    RollingLogFile log (file, "start");
    log.setMaxNumberOfFiles (10);
    log.setMaxFileSize (1);
    for (int i = 0; i <= 11; ++i)
        log.write ("line " + juce::String (i));

    EXPECT_EQ (countFiles(), 11);
    EXPECT_EQ (file.loadFileAsString(), "line 11\r\n");
    EXPECT_EQ (log.getRolledFile (1).loadFileAsString(), "line 10\r\n");
    EXPECT_EQ (log.getRolledFile (10).loadFileAsString(), "line 1\r\n");
    EXPECT_FALSE (log.getRolledFile (11).exists());
}

TEST_F (RollingLogFileTest, ZeroLimitOrZeroFilesNeverRolls)
{
    {
        RollingLogFile log (file, "start");
        log.setMaxNumberOfFiles (3);
        for (int i = 0; i < 100; ++i)
            log.write ("line");
    }
    {
        RollingLogFile log (file, "again");
        log.setMaxFileSize (10);
        for (int i = 0; i < 100; ++i)
            log.write ("line");
    }
    EXPECT_EQ (countFiles(), 1);
    EXPECT_EQ (countContaining (linesOf (file), "line"), 200);
}

TEST_F (RollingLogFileTest, OversizedFileAtStartRollsBeforeSystemInformation)
{
    file.replaceWithText (juce::String::repeatedString ("old\r\n", 100));
    Logger::FileLoggerThread thread ("start", "SYSTEM INFORMATION", file, 10, 200);
    thread.stopThread (1000);

    EXPECT_TRUE (thread.getLogFile().getRolledFile (1).loadFileAsString().contains ("Log started: "));
    EXPECT_EQ (file.loadFileAsString(), "SYSTEM INFORMATION\r\n");
}
