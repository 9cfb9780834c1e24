/*
 * Serves a library section's identifiers, item limit and notification names out of one constant
 * row, so a section is defined by data rather than by overridden getters. A deriving class hands
 * its row to the constructor, the object keeps only a pointer to it, and the getters read the row
 * when called. The strategy makers stay pure virtual here; the macro declares their overrides and
 * belongs in the public part of a deriving class inside this namespace, because its type names are
 * unqualified.
 */
#pragma once

#include "app/directory/IFileTypeInfoProvider.h"

/** The strategy makers every section declares; InfoProviderStrategies.cpp defines them. */
#define MALVOR_SECTION_STRATEGY_DECLARATIONS                                                                                    \
    std::unique_ptr<IDirectorySectionModelCreationStrategy> createModelCreationStrategy() const override;                       \
    std::unique_ptr<IDirectorySectionModelModificationStrategy> createModelModificationStrategy() const override;               \
    std::unique_ptr<IDirectorySectionModelDeletionStrategy> createModelDeletionStrategy() const override;                       \
    std::unique_ptr<IDirectoryItemHandlingStrategy> createItemHandlingStrategy() const override;                                \
    std::unique_ptr<IDirectoryPasteRequestStrategy> createPasteRequestStrategy() const override;                                \
    std::unique_ptr<DirectorySectionLimitsStrategyBase> createLimitsStrategy (mvc::ModelNode& directoryModel) const override;

namespace velmo::malvor::common
{
/** A section's identifiers and fixed answers, read from one table of the section's own.
    The sections differ only in that table and in the strategies they make. */
class FileTypeInfoProviderBase : public IFileTypeInfoProvider
{
public:
    /** One section's row; an empty text means the section has no such thing. */
    struct Section
    {
        // The row is a plain aggregate filled by designated initializers, which must follow the
        // declaration order, so moving a field means moving it in each section's table too.
        int fileType;
        int defaultStorageKind;
        // The texts become juce::String through its const char* constructor, which expects plain
        // ASCII.
        const char* sectionId;
        const char* sectionName;
        const char* cloudFolderKey;
        const char* savingDestinationId;
        const char* localRootFolderKey;
        const char* cloudListId;
        // Unlike the texts, a missing limit is nullopt and not a special number, so 0 would be a
        // real limit of no items.
        std::optional<int> itemLimit;
        bool supportsFolderCopies;
        const char* recentListId;
        const char* favoritesListId;
        const char* folderCreateNotificationId;
        const char* folderUpdateNotificationId;
        const char* folderDeleteNotificationId;
        const char* itemUpdateNotificationId;
        const char* itemDeleteNotificationId;
        const char* noSpaceNotificationId;
    };

    // Only the address is taken, so a temporary row would leave the getters reading a dead object.
    // The row must also exist before the deriving object's own members do, which a static table
    // satisfies.
    explicit FileTypeInfoProviderBase (const Section& sectionRow) noexcept : section (&sectionRow) {}

    int getFileType() const override { return section->fileType; }
    int getDefaultStorageKind() const override { return section->defaultStorageKind; }
    juce::String getSectionId() const override { return section->sectionId; }
    juce::String getSectionName() const override { return section->sectionName; }
    juce::String getCloudFolderKey() const override { return section->cloudFolderKey; }
    // Asks the virtual getter instead of the row, so a class overriding the getter changes this
    // answer with it. The other "has" methods work the same way: a key of "" gives false, any
    // other text true.
    bool hasCloudFolder() const override { return getCloudFolderKey().isNotEmpty(); }
    bool hasSavingDestination() const override { return getSavingDestinationId().isNotEmpty(); }
    juce::String getSavingDestinationId() const override { return section->savingDestinationId; }
    juce::String getLocalRootFolderKey() const override { return section->localRootFolderKey; }
    bool hasLocalRootFolder() const override { return getLocalRootFolderKey().isNotEmpty(); }
    juce::String getCloudListId() const override { return section->cloudListId; }
    bool hasCloudList() const override { return getCloudListId().isNotEmpty(); }
    std::optional<int> getItemLimit() const override { return section->itemLimit; }
    bool supportsFolderCopies() const override { return section->supportsFolderCopies; }
    juce::String getRecentListId() const override { return section->recentListId; }
    juce::String getFavoritesListId() const override { return section->favoritesListId; }

    juce::String getFolderCreateNotificationId() const override { return section->folderCreateNotificationId; }
    juce::String getFolderUpdateNotificationId() const override { return section->folderUpdateNotificationId; }
    juce::String getFolderDeleteNotificationId() const override { return section->folderDeleteNotificationId; }
    juce::String getItemUpdateNotificationId() const override { return section->itemUpdateNotificationId; }
    juce::String getItemDeleteNotificationId() const override { return section->itemDeleteNotificationId; }
    juce::String getNoSpaceNotificationId() const override { return section->noSpaceNotificationId; }

private:
    const Section* section; // the deriving class's own table, which outlives it
};
} // namespace velmo::malvor::common
