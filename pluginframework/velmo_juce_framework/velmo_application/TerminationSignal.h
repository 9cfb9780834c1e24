#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace velmo::application
{
/** Turns SIGTERM (a log-out, a shutdown, `kill`) into a quit request on the message thread,
    so the program ends the way its close button ends it: window state and settings saved.
    The handler only writes to a pipe that the message loop watches. One at a time; the
    previous handling of the signal comes back when this is deleted. Does nothing off Linux. */
class TerminationSignal
{
public:
    explicit TerminationSignal (std::function<void()> onTerminate);
    ~TerminationSignal();

private:
    std::function<void()> onTerminate;
    bool installed = false;

    JUCE_DECLARE_NON_COPYABLE (TerminationSignal)
};
} // namespace velmo::application
