#pragma once

#include <juce_core/juce_core.h>

namespace malvor::test
{
/** Captures what the logger writes to the standard error stream while it lives.
    Lines may be written by a background thread: settle() logs a marker and waits
    until it shows, so everything logged before is in text(). */
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    juce::String text() const;
    /** Waits until everything logged before the call has been written. */
    bool settle();
    /** The captured lines holding the text. */
    juce::StringArray linesWith (const juce::String& needle) const;

private:
    juce::File file;
    int savedDescriptor = -1;
    int captureDescriptor = -1;
};
} // namespace malvor::test
