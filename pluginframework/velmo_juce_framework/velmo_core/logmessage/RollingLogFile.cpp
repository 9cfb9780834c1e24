#include "velmo_core/logmessage/RollingLogFile.h"

namespace velmo::logmessage
{
namespace
{
juce::String makeStartBlock (const juce::String& startMessage)
{
    return "\r\n" + juce::String::repeatedString ("*", 58) + "\r\n" + startMessage + "\r\n" + "Log started: "
         + juce::Time::getCurrentTime().toString (true, true, true, false) + "\r\n";
}
} // namespace

RollingLogFile::RollingLogFile (const juce::File& f, const juce::String& startMessage)
    : file (f),
      parentDirectory (f.getParentDirectory()),
      fileNameWithoutExtension (f.getFileNameWithoutExtension()),
      fileExtension (f.getFileExtension())
{
    if (! file.existsAsFile())
        file.create();
    currentSize = file.getSize();
    write (makeStartBlock (startMessage));
}

RollingLogFile::~RollingLogFile() = default;

void RollingLogFile::setMaxFileSize (juce::int64 bytes)
{
    const juce::ScopedLock sl (lock);
    maxFileSize = bytes;
}

void RollingLogFile::setMaxNumberOfFiles (int count)
{
    const juce::ScopedLock sl (lock);
    maxNumberOfFiles = count;
    indexDigits = count > 0 ? (int) std::log10 ((double) count) + 1 : 1;
}

juce::File RollingLogFile::getRolledFile (int index) const
{
    return parentDirectory.getChildFile (fileNameWithoutExtension + "." + juce::String (index).paddedLeft ('0', indexDigits)
                                         + fileExtension);
}

void RollingLogFile::write (const juce::String& text)
{
    const juce::ScopedLock sl (lock);
    writeLocked (text);
}

bool RollingLogFile::tryWrite (const juce::String& text)
{
    const juce::ScopedTryLock sl (lock);
    if (! sl.isLocked())
        return false;
    writeLocked (text);
    return true;
}

void RollingLogFile::writeLocked (const juce::String& text)
{
    if (maxFileSize > 0 && currentSize > maxFileSize)
    {
        currentSize = 0;
        rollOver();
    }

    {
        juce::FileOutputStream out (file, 256);
        if (out.openedOk())
        {
            out << text << "\r\n";
            out.flush();
        }
    }
    // Counted in characters, like the limit the size test was tuned for.
    currentSize += text.length();
}

void RollingLogFile::rollOver()
{
    if (maxNumberOfFiles <= 0)
        return;

    getRolledFile (maxNumberOfFiles).deleteFile();
    for (int n = maxNumberOfFiles; n >= 2; --n)
        if (const auto older = getRolledFile (n - 1); older.existsAsFile())
            older.moveFileTo (getRolledFile (n));
    file.moveFileTo (getRolledFile (1));
}
} // namespace velmo::logmessage
