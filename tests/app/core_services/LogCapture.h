#pragma once

// The shared capture of log lines, with the two reads these tests use.
#include "support/LogCapture.h"

namespace malvor::test
{
/** The captured lines holding the text anywhere. */
inline juce::StringArray linesWith (const LogCapture& log, const juce::String& needle)
{
    juce::StringArray result;
    for (const auto& line : log.lines())
        if (line.contains (needle))
            result.add (line);
    return result;
}

inline juce::String allText (const LogCapture& log)
{
    return log.lines().joinIntoString ("\n");
}
} // namespace malvor::test
