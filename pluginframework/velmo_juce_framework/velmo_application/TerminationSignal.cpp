/*
 * SIGTERM handling by the self-pipe pattern: the handler writes a byte, the message loop sees the
 * read end become readable and runs the callback there. The pipe and flag are shared by the
 * process, since a signal handler carries no object pointer.
 */
#include "velmo_application/TerminationSignal.h"

#if JUCE_LINUX
 #include <atomic>
 #include <csignal>
 #include <fcntl.h>
 #include <unistd.h>
#endif

namespace velmo::application
{
#if JUCE_LINUX
namespace
{
int pipeEnds[2] = { -1, -1 };
std::atomic<bool> handlerInstalled { false };
struct sigaction previousAction {};

void onSignal (int)
{
    // Async-signal-safe: one byte wakes the message loop; a full pipe already will.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (pipeEnds[1], &byte, 1);
}
} // namespace

TerminationSignal::TerminationSignal (std::function<void()> callback) : onTerminate (std::move (callback))
{
    // A second instance leaves here with installed still false, so its destructor leaves the first
    // one's pipe and handler alone.
    if (handlerInstalled.exchange (true))
        return;
    if (::pipe2 (pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        handlerInstalled = false;
        return;
    }
    installed = true;

    juce::LinuxEventLoop::registerFdCallback (pipeEnds[0], [this] (int fd) {
        char bytes[16];
        // Empties the pipe, so several pending signals give one callback; the non-blocking read
        // end lets the loop finish.
        while (::read (fd, bytes, sizeof (bytes)) > 0)
        {
        }
        if (onTerminate)
            onTerminate();
    });

    // Installed last, once the pipe is open and watched; the destructor goes the other way round
    // and closes the pipe last.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction (SIGTERM, &action, &previousAction);
}

TerminationSignal::~TerminationSignal()
{
    if (! installed)
        return;
    ::sigaction (SIGTERM, &previousAction, nullptr);
    juce::LinuxEventLoop::unregisterFdCallback (pipeEnds[0]);
    ::close (pipeEnds[0]);
    ::close (pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    handlerInstalled = false;
}
#else
TerminationSignal::TerminationSignal (std::function<void()> callback) : onTerminate (std::move (callback)) {}
TerminationSignal::~TerminationSignal() = default;
#endif
} // namespace velmo::application
