// Logger throughput and caller cost, side by side with spdlog's asynchronous
// logger under the same load: one rolling file plus the standard error stream
// (sent to /dev/null here), WARN lines with source location.
//
//   *_Throughput: N lines logged, then the logger stopped; the time runs until
//                 every line is written. items_per_second = lines per second.
//   *_CallerTime: the time one call takes on the calling thread (queues only);
//                 ours with the application's 32 KB message reserve and with none.
//                 Both loggers are warmed the same way before the timed calls: as
//                 many lines as the timed run logs (100,000 per thread), then a wait
//                 until every one is written, so that neither pays for memory it
//                 touches for the first time. spdlog's queue has 2^19 (524,288)
//                 slots, allocated and touched when its thread pool is created;
//                 both loggers then time 100,000 calls per thread.
#include "velmo_core/logmessage/Logger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#if MALVOR_HAVE_SPDLOG
 #include <spdlog/async.h>
 #include <spdlog/async_logger.h>
 #include <spdlog/sinks/rotating_file_sink.h>
 #include <spdlog/sinks/stdout_sinks.h>
 #include <spdlog/spdlog.h>
#endif

namespace
{
using velmo::logmessage::Logger;

constexpr int linesPerRun = 100000;
constexpr int maxFileSize = 8249344;
constexpr int maxFiles = 10;
constexpr size_t applicationReserveBytes = 32768; // as the application sets it
constexpr size_t spdlogQueueSlots = 1 << 19;      // holds a whole run, so callers never block on it

/** The folder every log file of a run goes to; removed with what is in it when the program ends. */
struct BenchFolder
{
    BenchFolder()
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("malvor-logbench-", "", false);
        folder.createDirectory();
        ::setenv ("XDG_STATE_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~BenchFolder()
    {
        if (auto* logger = Logger::getInstanceWithoutCreating())
            logger->shutdown(); // no thread writes into it any more
        folder.deleteRecursively();
    }
    juce::File folder;
};

juce::File benchFolder()
{
    static const BenchFolder bench;
    return bench.folder;
}

/** Sends standard error to /dev/null while alive (console output costs the same
    system calls, without flooding the terminal). */
struct SilencedStandardError
{
    SilencedStandardError()
    {
        saved = ::dup (STDERR_FILENO);
        const int null = ::open ("/dev/null", O_WRONLY);
        ::dup2 (null, STDERR_FILENO);
        ::close (null);
    }
    ~SilencedStandardError()
    {
        ::dup2 (saved, STDERR_FILENO);
        ::close (saved);
    }
    int saved = -1;
};

void startVelmoLogger (size_t reserve = applicationReserveBytes)
{
    benchFolder();
    Logger::getInstance()->start (Logger::Options ("Brantel", "Pentar Malvor Control", "4.2.0")
                                      .withLevelMask (56)
                                      .withMessageReserveSize (reserve)
                                      .withConsoleOutput (true)
                                      .withFileOutput (true)
                                      .withMaxNumberOfFiles (maxFiles)
                                      .withMaxFileSize (maxFileSize));
}

void BM_Velmo_Throughput (benchmark::State& state)
{
    const SilencedStandardError silence;
    for (auto _ : state)
    {
        startVelmoLogger();
        for (int i = 0; i < linesPerRun; ++i)
            VELMO_LOG_WARN ("benchmark line " << i << " value " << 3.25);
        Logger::getInstance()->shutdown(); // returns once both threads have written everything
    }
    state.SetItemsProcessed (state.iterations() * linesPerRun);
}
/** The warm-up of the caller-time runs: the same lines as the timed calls, then a wait until
    both output threads have written them (suspend returns once they have). */
void warmUpVelmoLogger (int lines)
{
    for (int i = 0; i < lines; ++i)
        VELMO_LOG_WARN ("benchmark line " << i << " value " << 3.25);
    Logger::getInstance()->suspend();
    Logger::getInstance()->resume();
}

BENCHMARK (BM_Velmo_Throughput)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);

void BM_Velmo_CallerTime (benchmark::State& state)
{
    static SilencedStandardError* silence = nullptr;
    if (state.thread_index() == 0)
    {
        silence = new SilencedStandardError();
        startVelmoLogger ((size_t) state.range (0)); // the call-site reserve: the application's, and none
        warmUpVelmoLogger (state.threads() * linesPerRun);
    }
    int i = 0;
    for (auto _ : state)
        VELMO_LOG_WARN ("benchmark line " << i++ << " value " << 3.25);
    if (state.thread_index() == 0) // the timer has stopped: writing out is not counted
    {
        Logger::getInstance()->shutdown();
        delete silence;
    }
}
BENCHMARK (BM_Velmo_CallerTime)->Iterations (linesPerRun)->Arg ((int64_t) applicationReserveBytes)->Arg (0)->Threads (1)->Threads (4);

#if MALVOR_HAVE_SPDLOG
std::shared_ptr<spdlog::async_logger> makeSpdlogLogger (std::shared_ptr<spdlog::details::thread_pool>& pool)
{
    // A queue that holds a whole run, so callers never block on it (as with ours).
    pool = std::make_shared<spdlog::details::thread_pool> (spdlogQueueSlots, 1);
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt> (
        benchFolder().getChildFile ("spdlog/pentar-malvor-control.log").getFullPathName().toStdString(), maxFileSize, maxFiles);
    auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    auto logger = std::make_shared<spdlog::async_logger> ("bench", spdlog::sinks_init_list { file, console }, pool,
                                                          spdlog::async_overflow_policy::block);
    logger->set_pattern ("%Y-%m-%d_%H-%M-%S.%e [%t] [%-5!l] %v {%!: %s,%#}");
    logger->set_level (spdlog::level::warn);
    return logger;
}

void BM_Spdlog_Throughput (benchmark::State& state)
{
    const SilencedStandardError silence;
    for (auto _ : state)
    {
        std::shared_ptr<spdlog::details::thread_pool> pool;
        auto logger = makeSpdlogLogger (pool);
        for (int i = 0; i < linesPerRun; ++i)
            logger->log (spdlog::source_loc { __FILE__, __LINE__, __func__ }, spdlog::level::warn,
                         "benchmark line {} value {}", i, 3.25);
        logger.reset();
        pool.reset(); // joins the worker after it has written the queue out
    }
    state.SetItemsProcessed (state.iterations() * linesPerRun);
}
/** The same warm-up as ours: the same lines, then a wait until the worker has taken them all. */
void warmUpSpdlogLogger (spdlog::async_logger& logger, spdlog::details::thread_pool& pool, int lines)
{
    for (int i = 0; i < lines; ++i)
        logger.log (spdlog::source_loc { __FILE__, __LINE__, __func__ }, spdlog::level::warn,
                    "benchmark line {} value {}", i, 3.25);
    while (pool.queue_size() > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

BENCHMARK (BM_Spdlog_Throughput)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);

void BM_Spdlog_CallerTime (benchmark::State& state)
{
    static SilencedStandardError* silence = nullptr;
    static std::shared_ptr<spdlog::details::thread_pool> pool;
    static std::shared_ptr<spdlog::async_logger> logger;
    if (state.thread_index() == 0)
    {
        silence = new SilencedStandardError();
        logger = makeSpdlogLogger (pool);
        warmUpSpdlogLogger (*logger, *pool, state.threads() * linesPerRun);
    }
    int i = 0;
    for (auto _ : state)
        logger->log (spdlog::source_loc { __FILE__, __LINE__, __func__ }, spdlog::level::warn,
                     "benchmark line {} value {}", i++, 3.25);
    if (state.thread_index() == 0)
    {
        state.SetLabel ("queue of " + std::to_string (spdlogQueueSlots) + " slots");
        logger.reset();
        pool.reset();
        delete silence;
    }
}
BENCHMARK (BM_Spdlog_CallerTime)->Iterations (linesPerRun)->Threads (1)->Threads (4);
#endif
} // namespace
