// The program as a user meets it: the real executable, started with a HOME of its own.
// Every wait follows what the program itself shows (its window, its log, its exit) and
// shares one generous limit, so a machine under load only makes the test slower.
#include "XDisplay.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
const juce::String title ("Pentar Malvor Control");
const juce::String anotherCopyLine ("Another copy of Pentar Malvor Control is already running: this one quits.");

juce::File programFile()
{
    return juce::File::getSpecialLocation (juce::File::hostApplicationPath)
        .getParentDirectory()
        .getSiblingFile ("bin")
        .getChildFile (title);
}

/** One limit for all the waits of a test. */
class Deadline
{
public:
    explicit Deadline (int ms) : end (juce::Time::getMillisecondCounter() + (juce::uint32) ms) {}
    int remainingMs() const { return juce::jmax (0, (int) (end - juce::Time::getMillisecondCounter())); }

private:
    juce::uint32 end;
};

/** The executable started as a user would start it, with HOME and the XDG folders inside the
    given folder (kept between starts) and its standard streams in a file there. */
class RunningProgram
{
public:
    explicit RunningProgram (const juce::File& homeFolder) : home (homeFolder) {}

    ~RunningProgram()
    {
        if (pid > 0 && ! status)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
        }
    }

    bool start()
    {
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const juce::String entry (*e);
            if (! (entry.startsWith ("HOME=") || entry.startsWith ("XDG_CONFIG_HOME=") || entry.startsWith ("XDG_STATE_HOME=")
                   || entry.startsWith ("XDG_DATA_HOME=")))
                environment.push_back (*e);
        }
        environment.push_back ("HOME=" + home.getFullPathName().toStdString());
        environment.push_back ("XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName().toStdString());
        environment.push_back ("XDG_STATE_HOME=" + home.getChildFile (".local/state").getFullPathName().toStdString());
        environment.push_back ("XDG_DATA_HOME=" + home.getChildFile (".local/share").getFullPathName().toStdString());
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back (entry.data());
        envp.push_back (nullptr);

        const auto path = programFile().getFullPathName().toStdString();
        const auto output = home.getChildFile ("output.txt").getFullPathName().toStdString();
        pid = ::fork();
        if (pid == 0)
        {
            if (const int fd = ::open (output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644); fd >= 0)
            {
                ::dup2 (fd, STDOUT_FILENO);
                ::dup2 (fd, STDERR_FILENO);
            }
            char* argv[] = { const_cast<char*> (path.c_str()), nullptr };
            ::execve (path.c_str(), argv, envp.data());
            ::_exit (127);
        }
        return pid > 0;
    }

    bool hasExited()
    {
        if (! status && pid > 0)
        {
            int s = 0;
            if (::waitpid (pid, &s, WNOHANG) == pid)
                status = s;
        }
        return status.has_value();
    }

    /** Runs the message loop until the predicate holds; false when the time is up or the
        program has ended first. */
    bool waitFor (const std::function<bool()>& predicate, const Deadline& deadline)
    {
        return malvor::test::runMessageLoopUntil ([&] { return predicate() || hasExited(); }, deadline.remainingMs())
               && predicate();
    }

    bool waitForExit (const Deadline& deadline) { return waitFor ([this] { return hasExited(); }, deadline); }

    /** The exit code, or -1 after a signal (or while running). */
    int exitCode() const { return status && WIFEXITED (*status) ? WEXITSTATUS (*status) : -1; }
    juce::String describeExit() const
    {
        if (! status)
            return "still running";
        if (WIFSIGNALED (*status))
            return "ended by signal " + juce::String (WTERMSIG (*status));
        return "exited with " + juce::String (WEXITSTATUS (*status));
    }

    void sendSignal (int signal) const { ::kill (pid, signal); }

    juce::File home;
    pid_t pid = -1;
    std::optional<int> status;
};

juce::StringArray logLines (const juce::File& home)
{
    juce::StringArray lines;
    lines.addLines (home.getChildFile (".local/state/Brantel/Pentar Malvor Control/logs/pentar-malvor-control.log")
                        .loadFileAsString());
    return lines;
}

int countLines (const juce::File& home, const std::function<bool (const juce::String&)>& matches)
{
    int n = 0;
    for (const auto& line : logLines (home))
        n += matches (line) ? 1 : 0;
    return n;
}

int countStartLines (const juce::File& home) { return countLines (home, malvor::test::isLogStartedLine); }

int countAnotherCopyLines (const juce::File& home)
{
    return countLines (home, [] (const juce::String& line) {
        return line.contains ("] [INFO ] " + anotherCopyLine + " {");
    });
}

juce::String settingsText (const juce::File& home)
{
    const auto files = home.getChildFile (".config").findChildFiles (juce::File::findFiles, true, "*.settings");
    return files.isEmpty() ? juce::String() : files.getFirst().loadFileAsString();
}

/** Waits for the program's window. Skips the test when the program ended at once because
    another copy on this machine (another test run, say) holds its single-instance lock. */
#define WAIT_FOR_WINDOW(program, x, window, deadline)                                                              \
    do                                                                                                             \
    {                                                                                                              \
        const bool shown = (program).waitFor (                                                                     \
            [&] { return ((window) = (x).findWindow (title, (int) (program).pid)).has_value(); }, (deadline));   \
        if (! shown && (program).hasExited() && countAnotherCopyLines ((program).home) > 0)                        \
            GTEST_SKIP() << "another copy of the program runs on this machine and holds its single-instance lock"; \
        ASSERT_TRUE (shown) << (program).describeExit();                                                           \
    } while (false)

constexpr int overallLimitMs = 300000; // generous: a parallel build may run beside the test

struct Program : ::testing::Test
{
    void SetUp() override
    {
        if (! x.isOpen())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE (programFile().existsAsFile()) << programFile().getFullPathName();
    }

    malvor::test::XDisplay x;
    malvor::test::TemporaryFolder home;
    Deadline deadline { overallLimitMs };
    std::optional<malvor::test::XDisplay::WindowId> window;
};
} // namespace

TEST_F (Program, StartsShowsItsWindowQuitsOnCloseAndRestoresTheWindow)
{
    const juce::Rectangle<int> moved { 120, 90, 761, 542 }; // the "Small" size: fits every screen

    {
        RunningProgram first (home.get());
        ASSERT_TRUE (first.start());
        WAIT_FOR_WINDOW (first, x, window, deadline);
        EXPECT_EQ (x.getGeometry (*window).getWidth(), 1064);
        EXPECT_EQ (x.getGeometry (*window).getHeight(), 758);
        EXPECT_TRUE (first.waitFor ([&] { return countStartLines (home.get()) == 1; }, deadline));

        // The user moves and resizes the window, then presses its close button. The X server
        // hands the program the new bounds before the close request.
        x.moveAndResize (*window, moved);
        EXPECT_TRUE (first.waitFor ([&] { return x.getGeometry (*window) == moved; }, deadline));
        x.sendDeleteWindow (*window);
        ASSERT_TRUE (first.waitForExit (deadline));
        EXPECT_EQ (first.exitCode(), 0) << first.describeExit();
    }

    {
        RunningProgram second (home.get());
        ASSERT_TRUE (second.start());
        WAIT_FOR_WINDOW (second, x, window, deadline);
        EXPECT_TRUE (second.waitFor ([&] { return x.getGeometry (*window) == moved; }, deadline))
            << x.getGeometry (*window).toString();
        x.sendDeleteWindow (*window); // pressed while it is still starting up
        ASSERT_TRUE (second.waitForExit (deadline));
        EXPECT_EQ (second.exitCode(), 0) << second.describeExit();
    }

    EXPECT_EQ (countStartLines (home.get()), 2); // one start block per start
}

TEST_F (Program, QuitsOnTerminationSignalAndSavesTheWindowState)
{
    RunningProgram program (home.get());
    ASSERT_TRUE (program.start());
    WAIT_FOR_WINDOW (program, x, window, deadline);
    const auto bounds = x.getGeometry (*window);
    ASSERT_TRUE (program.waitFor ([&] { return countStartLines (home.get()) == 1; }, deadline));

    program.sendSignal (SIGTERM); // a log-out, a shutdown, `kill`
    ASSERT_TRUE (program.waitForExit (deadline));
    EXPECT_EQ (program.exitCode(), 0) << program.describeExit();

    const auto settings = juce::parseXML (settingsText (home.get()));
    ASSERT_NE (settings, nullptr) << "no settings file written";
    juce::String state;
    for (auto* value : settings->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == "mainWindowState")
            state = value->getStringAttribute ("val");
    juce::StringArray tokens;
    tokens.addTokens (state, " ", {});
    ASSERT_GE (tokens.size(), 4) << state;
    EXPECT_EQ (tokens[tokens.size() - 2] + " " + tokens[tokens.size() - 1],
               juce::String (bounds.getWidth()) + " " + juce::String (bounds.getHeight()))
        << state;
}

TEST_F (Program, ASecondStartLogsWhyItQuitsAndLeavesTheFirstRunning)
{
    RunningProgram first (home.get());
    ASSERT_TRUE (first.start());
    WAIT_FOR_WINDOW (first, x, window, deadline);

    RunningProgram second (home.get());
    ASSERT_TRUE (second.start());
    ASSERT_TRUE (second.waitForExit (deadline));
    EXPECT_EQ (second.exitCode(), 0) << second.describeExit();
    EXPECT_EQ (countAnotherCopyLines (home.get()), 1); // written before it exits
    EXPECT_FALSE (first.hasExited());

    x.sendDeleteWindow (*window);
    ASSERT_TRUE (first.waitForExit (deadline));
    EXPECT_EQ (first.exitCode(), 0) << first.describeExit();
}
