#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** The library's sidebar tree. So far only what its drops hand the sections: a drop on a
    tree row is posted as "performDragAndDropNotification" with this record. */
class DirectoryBrowserViewController
{
public:
    /** The tree row dropped on (its identifier path) and the drag's description. */
    struct DragAndDropNotificationData : juce::ReferenceCountedObject
    {
        DragAndDropNotificationData (juce::String target, juce::var description)
            : targetItemPath (std::move (target)), dragSourceDescription (std::move (description))
        {
        }

        const juce::String targetItemPath;
        const juce::var dragSourceDescription;
    };
};
} // namespace velmo::malvor::common
