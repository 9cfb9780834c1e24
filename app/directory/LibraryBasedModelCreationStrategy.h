#pragma once

#include "app/directory/IDirectorySectionModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** Where a folder of a library section goes: under the folder its record names as parent,
    searched level by level from the section down; at the top of the section otherwise. A
    folder known by key is one level, any other key one level per "/"-separated component. */
class LibraryBasedModelCreationStrategy : public virtual IDirectorySectionModelCreationStrategy
{
public:
    juce::StringArray getPathComponents (const FolderInfo& record) const override;
    std::shared_ptr<mvc::ModelNode> getParentFolder (const FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList) const override;
    /** The parent's "folderKey"; the section's id when no parent is found. */
    juce::String getParentFolderKey (const FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList) const override;

private:
    static std::shared_ptr<mvc::ListModelNode> findParent (const FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList);
};
} // namespace velmo::malvor::common
