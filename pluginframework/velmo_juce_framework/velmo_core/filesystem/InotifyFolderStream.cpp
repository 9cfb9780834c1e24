/*
 * Watches a single folder through a non-blocking inotify descriptor and turns the queued records
 * into paths with item flags. The constructor opens the descriptor and adds the watch; each read
 * then empties the kernel queue. The watch descriptor doubles as the validity mark, so a failed
 * setup or a vanished folder leads to empty results.
 */
#include "velmo_core/filesystem/InotifyFolderStream.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmo
{
InotifyFolderStream::InotifyFolderStream (const juce::File& folderToWatch) : folder (folderToWatch)
{
    descriptor = ::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0)
        return;

    constexpr std::uint32_t mask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
                                 | IN_DELETE_SELF | IN_MOVE_SELF;
    watchDescriptor = ::inotify_add_watch (descriptor, folder.getFullPathName().toRawUTF8(), mask);
}

InotifyFolderStream::~InotifyFolderStream()
{
    // The two descriptors are checked separately: after a failed add or a deleted folder there is
    // no watch to remove, but the inotify descriptor must still be closed.
    if (descriptor >= 0)
    {
        if (watchDescriptor >= 0)
            ::inotify_rm_watch (descriptor, watchDescriptor);
        ::close (descriptor);
    }
}

std::vector<folderevents::RawEvent> InotifyFolderStream::readPendingEvents()
{
    std::vector<folderevents::RawEvent> events;
    if (! isValid())
        return events;

    alignas (inotify_event) char buffer[8192];
    for (;;)
    {
        const auto length = ::read (descriptor, buffer, sizeof (buffer));
        if (length <= 0)
            break; // EAGAIN: nothing more queued

        for (ssize_t offset = 0; offset + (ssize_t) sizeof (inotify_event) <= length;)
        {
            inotify_event header;
            std::memcpy (&header, buffer + offset, sizeof (header));
            const char* name = buffer + offset + sizeof (inotify_event);
            // Advanced before the checks below, so that their continue moves on to the next
            // record; a 16-byte header with a 16-byte name steps by 32.
            offset += (ssize_t) sizeof (inotify_event) + (ssize_t) header.len;

            if ((header.mask & IN_IGNORED) != 0)
            {
                watchDescriptor = -1; // the folder went away; stay silent from now on
                continue;
            }

            const auto flags = folderevents::flagsFromInotifyMask (header.mask);
            if (flags == 0)
                continue;

            // Records without a name concern the folder itself. Names are padded with zero bytes,
            // and the string ends at the first.
            const auto file = header.len > 0 ? folder.getChildFile (juce::String::fromUTF8 (name)) : folder;
            events.push_back ({ file, flags });
        }
    }
    return events;
}
} // namespace velmo
