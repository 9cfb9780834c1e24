/*
 * Forks a child to run code that may crash or hang, and turns its end into a plain result. The
 * child redirects its standard error, runs the body and leaves; the parent polls until it can
 * collect the exit status. Past the time limit it kills the child and returns the default result,
 * with finished still false.
 */
#include "framework/core/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace malvor::test
{
namespace
{
int openForWriting (const juce::File& file)
{
    return ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}
} // namespace

ChildResult runInChild (const std::function<void()>& body, const juce::File& errFile, int timeoutMs)
{
    ChildResult result;
    const pid_t pid = ::fork();
    if (pid < 0)
        return result;

    if (pid == 0)
    {
        if (const int fd = openForWriting (errFile); fd >= 0)
            ::dup2 (fd, STDERR_FILENO);
        // _exit skips the exit handlers and static destructors copied from the parent, which must
        // not run a second time in the child.
        body();
        ::_exit (0);
    }

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    int status = 0;
    for (;;)
    {
        // WNOHANG makes waitpid return 0 while the child still runs, so the time limit can be
        // checked between polls.
        if (::waitpid (pid, &status, WNOHANG) == pid)
            break;
        if (juce::Time::getMillisecondCounter() > end)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, &status, 0);
            // The blocking wait above has collected the killed child, so no zombie process
            // remains.
            return result;
        }
        juce::Thread::sleep (5);
    }

    result.finished = true;
    result.signalled = WIFSIGNALED (status);
    // WTERMSIG has a meaning only when a signal ended the child.
    result.signal = result.signalled ? WTERMSIG (status) : 0;
    return result;
}
} // namespace malvor::test
