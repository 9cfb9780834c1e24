#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace malvor::test
{
/** How a child process ended. */
struct ChildResult
{
    bool finished = false; // false: killed after the time-out
    bool signalled = false;
    int signal = 0;
};

/** Runs the body in a forked child whose standard error goes to errFile; the
    child exits 0 when the body returns. The child is killed after timeoutMs. */
ChildResult runInChild (const std::function<void()>& body, const juce::File& errFile, int timeoutMs = 20000);
} // namespace malvor::test
