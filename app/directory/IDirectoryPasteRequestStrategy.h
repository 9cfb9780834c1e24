#pragma once

#include "app/directory/PasteContext.h"
#include "app/directory/PasteRequest.h"

namespace velmo::malvor::common
{
/** Whether a section allows a paste and which copy or move request it becomes. */
class IDirectoryPasteRequestStrategy
{
public:
    virtual ~IDirectoryPasteRequestStrategy() = default;

    virtual PasteRequest createPasteRequest (const PasteContext& context) const = 0;
    virtual bool canPaste (const PasteContext& context) const = 0;
    /** A copy carries the first item's "isFactory" and the position flags. */
    virtual bool copiesCarryFactoryFlag() const = 0;
    /** A cut from that folder becomes a copy. */
    virtual bool mustCopyFrom (const juce::String& sourceFolderKey) const = 0;
    virtual bool canPasteBetween (const juce::String& sourceFolderKey, const juce::String& targetFolderKey) const = 0;
    /** A paste into the folder the items came from is refused. */
    virtual bool rejectsSameFolder() const = 0;
    /** Without target positions there is nothing to paste. */
    virtual bool requiresPositions() const = 0;
    /** The source folder is the first item's "folderKey". */
    virtual bool takesSourceKeyFromItems() const = 0;
    /** The request carries the context's target positions. */
    virtual bool keepsPositions() const = 0;
    /** A cut of factory items becomes a copy. */
    virtual bool copiesFactoryItems() const = 0;
    /** The item property naming what moves out of the downloads folder. */
    virtual juce::String getDownloadsKeyProperty() const = 0;
};
} // namespace velmo::malvor::common
