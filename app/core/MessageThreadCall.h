#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor
{
/** Runs the call on the message thread for a background job and waits for its answer: the unit
    is plugged and unplugged there, so whatever reaches the unit runs there. Called on the
    message thread, or with no message manager, it runs the call at once. A job told to stop
    stops waiting, and a call that has not run by then never runs (it is released unrun).
    Answers the call's answer; false when it did not run. */
bool callOnMessageThreadAndWait (const juce::ThreadPoolJob& job, std::function<bool()> call);
} // namespace velmo::malvor
