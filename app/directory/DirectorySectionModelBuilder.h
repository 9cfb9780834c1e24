#pragma once

#include "app/directory/DirectoryItem.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
class IDirectorySectionModelCreationStrategy;
class IFileTypeInfoProvider;

/** Builds the folder models one folder record stands for, level by level, through a
    section's creation strategy: a level that exists is kept as it is, a missing one is made
    (filled in one transaction) and announced with "folderCreatedNotification". Made on the
    stack for one record. */
class DirectorySectionModelBuilder
{
public:
    /** What is carried from one level to the next. */
    struct LevelContext
    {
        juce::String key, name;
        int folderClass = 0;
        int folderType = 0;
        juce::String parentKey;
        /** The levels still to build, first the one being built. */
        juce::StringArray path;
        /** The key of the level above. */
        juce::String parentFolderKey;
    };

    explicit DirectorySectionModelBuilder (const IDirectorySectionModelCreationStrategy& creationStrategy) : strategy (creationStrategy) {}

    void createOrUpdateFolder (const DirectoryItem::FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList) const;
    void buildLevel (const LevelContext& context, const std::shared_ptr<mvc::ModelNode>& parent) const;
    /** Writes "folder" and "folderKey" into every item of the folder and of the folders below it. */
    static void assignFolderToElements (const std::shared_ptr<mvc::ModelNode>& folder, const juce::String& folderKey,
                                        const juce::String& folderName, mvc::ModelTransaction& transaction);
    /** The folder a record's key was built into, below the section: the folder of that key,
        else, for a key that stands for several levels ("1_q/Amps"), its last level as the
        section's strategy keys it. Empty when there is none. */
    static std::shared_ptr<mvc::CollectionModelNode> findBuiltFolder (const IFileTypeInfoProvider& provider, const juce::String& recordKey,
                                                                      const std::shared_ptr<mvc::ModelNode>& section);

private:
    const IDirectorySectionModelCreationStrategy& strategy;
};
} // namespace velmo::malvor::common
