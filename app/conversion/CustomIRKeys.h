#pragma once
// How the unit knows a custom impulse response: "CIR_" and the MD5 digest of its prepared audio.

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** "CIR_" followed by the MD5 digest of the file's content, each byte in lower-case hex without
    a leading zero (one character below 0x10). No bytes are read from a file that cannot be. */
juce::String makeIRKey (const juce::File& file);

/** The IR's name from its path: backslashes as "/", the text after the last "/", every ".wav"
    (with case) removed. */
juce::String irNameFromPath (const juce::String& path);

/** Whether the path (from a preset file) names an existing regular file ending ".wav", ".aif"
    or ".aiff" (any case): the only files read as impulse responses. */
bool isUsableIRFile (const juce::String& path);
} // namespace velmo::malvor::common
