/*
 * Turns code positions and error lists of the vlang library into short texts that a test can
 * compare as strings.
 */
#pragma once

#include "velmo_vlang/core/CodePosition.h"
#include "velmo_vlang/core/DiagnosticSource.h"

#include <juce_core/juce_core.h>

namespace malvor::test
{
/** "index:line:column". */
inline juce::String describe (const velmo::vlang::CodePosition& p)
{
    return juce::String (p.index) + ":" + juce::String (p.line) + ":" + juce::String (p.column);
}

/** "message@start" per error, joined by " ; ". */
inline juce::String describeErrors (const velmo::vlang::DiagnosticSource& source)
{
    // Stays empty without errors, which gives an empty string.
    juce::StringArray parts;
    for (auto& d : source.errors)
        parts.add (d.message + "@" + juce::String (d.start.index));
    return parts.joinIntoString (" ; ");
}
} // namespace malvor::test
