#pragma once

#include "velmo_vlang/core/CodePosition.h"

#include <juce_core/juce_core.h>

namespace velmo::vlang
{
/** One reported problem: where it is, how bad it is and what it says. */
struct Diagnostic
{
    static constexpr int warningSeverity = 1;
    static constexpr int errorSeverity = 2;

    CodePosition start;
    CodePosition end;
    int severity = errorSeverity;
    juce::String message;
    /** Text of the token the problem was reported against; empty for nodes and positions. */
    juce::String text;
};
} // namespace velmo::vlang
