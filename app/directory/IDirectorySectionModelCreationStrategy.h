#pragma once

#include "app/directory/DirectorySectionModelBuilder.h"
#include "app/state/DirectoryRegistry.h"

namespace velmo::malvor::common
{
/** How one section turns a folder record into folder models: how many levels the record's
    key stands for, where the first level goes, and what each level is called, keyed, typed
    and made from. */
class IDirectorySectionModelCreationStrategy
{
public:
    using LevelContext = DirectorySectionModelBuilder::LevelContext;
    using FolderInfo = DirectoryItem::FolderInfo;

    virtual ~IDirectorySectionModelCreationStrategy() = default;

    virtual juce::StringArray getPathComponents (const FolderInfo& record) const = 0;
    /** The list model under which the record's first level is built. */
    virtual std::shared_ptr<mvc::ModelNode> getParentFolder (const FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList) const = 0;
    /** The "parentKey" of the first level. */
    virtual juce::String getParentFolderKey (const FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList) const = 0;
    /** A copy of the section's folders known by key, as they are now. */
    virtual DirectoryRegistry::EmbeddedFolders getEmbeddedFolders() const = 0;
    /** The folders the section has without any report of the unit. */
    virtual std::vector<FolderInfo> getDefaultFolders() const = 0;
    virtual juce::String getFolderKey (const LevelContext& context) const = 0;
    virtual juce::String getFolderName (const LevelContext& context) const = 0;
    virtual juce::String getFolderTypeName (const LevelContext& context) const = 0;
    virtual juce::String getFolderClassName (const LevelContext& context) const = 0;
    /** The model definition of a new folder of that key standing for one level. */
    virtual juce::String getFolderModelFileName (const juce::String& key) const = 0;
    virtual void addFolder (mvc::ListModelNode& subfolders, const std::shared_ptr<mvc::ModelNode>& folder) const = 0;
    /** The payload of "folderCreatedNotification". */
    virtual juce::String getSectionName() const = 0;
    /** The folder kind (0 list, 1 setlist) of a key outside the embedded folder table. */
    virtual int getDefaultFolderKind() const = 0;
};
} // namespace velmo::malvor::common
