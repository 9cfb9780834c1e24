#pragma once

#include <juce_core/juce_core.h>

namespace velmo::logmessage
{
/** A text log file that is renamed into numbered copies (name.1.log, name.01.log,
    ...) once it has grown past a size limit. Every write opens and closes the
    file, so no handle stays open between lines. */
class RollingLogFile
{
public:
    /** Creates the file (and its folders) when missing and appends the start block. */
    RollingLogFile (const juce::File& file, const juce::String& startMessage);
    virtual ~RollingLogFile();

    /** Appends the text and "\r\n", rolling over first when the size limit is passed. */
    void write (const juce::String& text);

    /** 0 means never roll over. */
    void setMaxFileSize (juce::int64 bytes);
    /** How many numbered copies to keep; also sets the width of their index. */
    void setMaxNumberOfFiles (int count);

    juce::File getFile() const { return file; }
    juce::File getRolledFile (int index) const;

    /** Serialises writes and roll-overs. */
    juce::CriticalSection& getLock() noexcept { return lock; }

private:
    void appendToFile (const juce::String& text);
    void rollOver();

    const juce::File file;
    const juce::File parentDirectory;
    const juce::String fileNameWithoutExtension;
    const juce::String fileExtension;
    juce::CriticalSection lock;
    juce::int64 currentSize = 0;
    juce::int64 maxFileSize = 0;
    int indexDigits = 1;
    int maxNumberOfFiles = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RollingLogFile)
};
} // namespace velmo::logmessage
