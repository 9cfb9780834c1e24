#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class DirectorySectionLimitsStrategyBase;
class IDirectoryItemHandlingStrategy;
class IDirectoryPasteRequestStrategy;
class IDirectorySectionModelCreationStrategy;
class IDirectorySectionModelDeletionStrategy;
class IDirectorySectionModelModificationStrategy;

/** What differs between the four library sections (presets, plug-in presets, captures,
    impulse responses): their identifiers, fixed answers and notification names. The
    directory code asks a section's provider and never tests which section it is. */
class IFileTypeInfoProvider
{
public:
    virtual ~IFileTypeInfoProvider() = default;

    /** The unit's file type of the section: 0 presets, 1 impulse responses, 2 captures. */
    virtual int getFileType() const = 0;
    /** How a folder outside the embedded folder table holds its items: 0 unique items, 1 references. */
    virtual int getDefaultStorageKind() const = 0;
    /** The section's sub-model of the "directory" model. */
    virtual juce::String getSectionId() const = 0;
    /** The section's sidebar name in the library window. */
    virtual juce::String getSectionName() const = 0;
    /** The downloads folder's key. */
    virtual juce::String getCloudFolderKey() const = 0;
    virtual bool hasCloudFolder() const = 0;
    virtual bool hasSavingDestination() const = 0;
    /** The "directory" property naming the folder new items are saved to. */
    virtual juce::String getSavingDestinationId() const = 0;
    /** The folder holding every item of the section on the unit. */
    virtual juce::String getLocalRootFolderKey() const = 0;
    virtual bool hasLocalRootFolder() const = 0;
    /** The cloud folder's key. */
    virtual juce::String getCloudListId() const = 0;
    virtual bool hasCloudList() const = 0;
    virtual std::optional<int> getItemLimit() const = 0;
    virtual bool supportsFolderCopies() const = 0;
    virtual juce::String getRecentListId() const = 0;
    virtual juce::String getFavoritesListId() const = 0;

    /** Each call makes a new strategy, owned by the caller. */
    virtual std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const = 0;
    virtual std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const = 0;
    virtual std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const = 0;
    virtual std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const = 0;
    /** The strategy keeps a reference to this provider. */
    virtual std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const = 0;
    /** Made after the directory model exists: the strategy looks its section up once. */
    virtual std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const = 0;

    virtual juce::String getFolderCreateNotificationId() const = 0;
    virtual juce::String getFolderUpdateNotificationId() const = 0;
    virtual juce::String getFolderDeleteNotificationId() const = 0;
    virtual juce::String getItemUpdateNotificationId() const = 0;
    virtual juce::String getItemDeleteNotificationId() const = 0;
    /** Posted when an operation does not fit the section's limits; empty when there is none. */
    virtual juce::String getNoSpaceNotificationId() const = 0;
};
} // namespace velmo::malvor::common
