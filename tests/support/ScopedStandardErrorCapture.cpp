/*
 * Points the standard error descriptor at a file and later restores the saved one; if the file
 * cannot be opened, output goes where it went before.
 */
#include "support/ScopedStandardErrorCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace malvor::test
{
ScopedStandardErrorCapture::ScopedStandardErrorCapture (const juce::File& file)
{
    ::fflush (stderr);
    savedDescriptor = ::dup (STDERR_FILENO);
    if (const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0)
    {
        ::dup2 (fd, STDERR_FILENO);
        ::close (fd);
    }
}

// Flushes before switching back, so buffered text still lands in the file.
ScopedStandardErrorCapture::~ScopedStandardErrorCapture()
{
    ::fflush (stderr);
    if (savedDescriptor >= 0)
    {
        ::dup2 (savedDescriptor, STDERR_FILENO);
        ::close (savedDescriptor);
    }
}
} // namespace malvor::test
