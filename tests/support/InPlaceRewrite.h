#pragma once
// Rewrites a file's bytes where they are, keeping its length, its modification time and its
// identity: a change that only a fresh read of the file can see.

#include <juce_core/juce_core.h>

#include <filesystem>

namespace malvor::test
{
/** The text must be as long as the file's present bytes. */
inline bool rewriteInPlace (const juce::File& file, const juce::String& text)
{
    if (file.getSize() != static_cast<juce::int64> (text.getNumBytesAsUTF8()))
        return false;
    const std::filesystem::path path (file.getFullPathName().toStdString());
    std::error_code error;
    const auto time = std::filesystem::last_write_time (path, error);
    if (error)
        return false;
    {
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! out.setPosition (0))
            return false;
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    std::filesystem::last_write_time (path, time, error);
    return ! error;
}
} // namespace malvor::test
