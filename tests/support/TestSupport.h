#pragma once

#include <juce_core/juce_core.h>

namespace malvor::test
{
/** The repository's root folder (for fixture files): MALVOR_SOURCE_DIR when set, else the
    folder the test program was built from, whatever the working folder. A folder that does not
    hold the repository's resources ends the program at once, with one line that names it. */
juce::File sourceRoot();

/** A fresh empty folder with a unique name in the temporary directory, deleted on destruction. */
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const juce::File& get() const noexcept { return folder; }
    juce::File getChildFile (const juce::String& name) const { return folder.getChildFile (name); }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (TemporaryFolder)
};

/** Runs the message loop until the predicate holds or the time-out passes. */
bool runMessageLoopUntil (const std::function<bool()>& predicate, int timeoutMs = 2000);

/** Runs the message loop until everything posted before the call has been delivered, and what
    that posted in turn, `rounds` deep. Answers false if the loop did not get there in time. */
bool drainMessageQueue (int rounds = 3, int timeoutMs = 2000);
} // namespace malvor::test
