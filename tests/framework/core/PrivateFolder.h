#pragma once

#include <juce_core/juce_core.h>

namespace malvor::test
{
/** A fresh empty folder inside this process's private HOME, deleted on
    destruction. Folders in the shared temporary directory can be picked twice
    by test processes running side by side. */
class PrivateFolder
{
public:
    PrivateFolder()
        : folder (juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", "/tmp"))
                      .getNonexistentChildFile ("test-folder-", "", false))
    {
        folder.createDirectory();
    }
    ~PrivateFolder() { folder.deleteRecursively(); }

    const juce::File& get() const noexcept { return folder; }
    juce::File getChildFile (const juce::String& name) const { return folder.getChildFile (name); }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (PrivateFolder)
};
} // namespace malvor::test
