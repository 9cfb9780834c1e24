#pragma once

#include "velmo_core/filesystem/FolderEventClassifier.h"

namespace velmo
{
/** Non-recursive change events of one folder from Linux inotify, read without
    blocking. Stands in for the file-event stream of other platforms. */
class InotifyFolderStream
{
public:
    explicit InotifyFolderStream (const juce::File& folder);
    ~InotifyFolderStream();

    /** False when the stream could not be set up; it then reports nothing. */
    bool isValid() const noexcept { return watchDescriptor >= 0; }

    /** The events queued since the last call, in the order the kernel gave them. */
    std::vector<folderevents::RawEvent> readPendingEvents();

private:
    juce::File folder;
    int descriptor = -1;
    int watchDescriptor = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InotifyFolderStream)
};
} // namespace velmo
