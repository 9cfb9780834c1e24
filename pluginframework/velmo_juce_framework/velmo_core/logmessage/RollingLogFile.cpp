/*
 * Appends each text to one log file and, once a running size count passes a limit, shifts numbered
 * copies up by one so the next append starts a new file. write() holds the lock while it decides
 * on the roll-over and appends; rollOver() and appendToFile() take no lock themselves and rely on
 * that. Both limits start at 0, so nothing rolls until the setters are called.
 */
#include "velmo_core/logmessage/RollingLogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
    // Cannot roll over, as maxFileSize is still 0: the start block joins whatever an earlier run
    // left, and that content counts towards a limit set later.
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
    // Digits of the highest index: 9 gives 1 (".1"), 10 gives 2 (".01").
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
    // Tested before appending, so one text may overshoot: with limit 100, 95 plus 10 characters
    // makes 105, and the next write rolls.
    if (maxFileSize > 0 && currentSize > maxFileSize)
    {
        currentSize = 0;
        rollOver();
    }

    appendToFile (text);
    // Counted in characters, like the limit the size test was tuned for.
    currentSize += text.length();
}

void RollingLogFile::appendToFile (const juce::String& text)
{
    // Opened and closed for every line, so no handle stays open between writes.
    // Plain POSIX calls: juce::FileOutputStream syncs the file to disk on every
    // flush, which would cost milliseconds a line.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;

    const auto line = text + "\r\n";
    const char* data = line.toRawUTF8();
    auto remaining = line.getNumBytesAsUTF8();
    while (remaining > 0)
    {
        const auto written = ::write (fd, data, remaining);
        if (written < 0 && errno == EINTR)
            continue;
        // The rest of the line is dropped; logging carries on with the next one.
        if (written <= 0)
            break;
        data += written;
        remaining -= (size_t) written;
    }
    ::close (fd);
}

void RollingLogFile::rollOver()
{
    if (maxNumberOfFiles <= 0)
        return;

    getRolledFile (maxNumberOfFiles).deleteFile();
    // Highest index first, so no copy lands on one still to be moved: with 3, copy 2 becomes 3,
    // then 1 becomes 2.
    for (int n = maxNumberOfFiles; n >= 2; --n)
        if (const auto older = getRolledFile (n - 1); older.existsAsFile())
            older.moveFileTo (getRolledFile (n));
    // The path in file stays the same, and O_CREAT makes the new file on the next append.
    file.moveFileTo (getRolledFile (1));
}
} // namespace velmo::logmessage
