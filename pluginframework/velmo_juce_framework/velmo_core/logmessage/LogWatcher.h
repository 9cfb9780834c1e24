#pragma once

#include <juce_core/juce_core.h>

namespace velmo::logmessage
{
/** Something that reads the log as it is written, beside the file and the console: a check
    that a run logged no error of some kind, say. It is called on the thread that logs, for
    every event at a level the logger lets through, before the event is queued (so whether
    file or console output runs does not matter), with the event's message text only. It must
    be quick and must not log. */
using LogWatcher = void (*) (int level, const juce::String& message);

/** Installs the one watcher; null removes it. A watcher may be called once more after it
    was replaced, by a thread that was logging at that moment. */
void setLogWatcher (LogWatcher watcher) noexcept;
} // namespace velmo::logmessage
