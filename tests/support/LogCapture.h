#pragma once

#include "support/ScopedStandardErrorCapture.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace malvor::test
{
/** Enables every log level and collects the lines the logger prints on the
    standard error stream while the object lives. Reading flushes the console
    thread first (suspend, then resume), so every line logged before is there. */
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    juce::StringArray lines() const;

    /** The lines holding the text anywhere. */
    juce::StringArray linesWith (const juce::String& needle) const;

    /** The first line holding exactly the text as its message (between "] " and " {"), or empty text. */
    juce::String lineWithMessage (const juce::String& message) const;

    /** How many lines hold the text as their message (between "] " and " {"). */
    int count (const juce::String& message) const;

    /** Forgets what was captured so far. */
    void clear();

private:
    juce::File file;
    std::optional<ScopedStandardErrorCapture> capture;
    mutable juce::int64 startOffset = 0;
    JUCE_DECLARE_NON_COPYABLE (LogCapture)
};

/** How many of the lines hold the text anywhere. */
int countContaining (const juce::StringArray& lines, const juce::String& text);

/** Whether the line is the manager's "Log started." line in the full layout of a log line. */
bool isLogStartedLine (const juce::String& line);

/** Lets the logger's threads write out their queues (suspend, then resume). */
void flushLogger();
} // namespace malvor::test
