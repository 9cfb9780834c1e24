#pragma once

#include "app/directory/IDirectorySectionModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** A section without setlists: every folder is a list, appended to its parent's subfolders. */
class NonSetlistSectionModelCreationStrategy : public virtual IDirectorySectionModelCreationStrategy
{
public:
    juce::String getFolderModelFileName (const juce::String&) const override { return "folderModel.xml"; }
    void addFolder (mvc::ListModelNode& subfolders, const std::shared_ptr<mvc::ModelNode>& folder) const override
    {
        subfolders.addListItem (folder, nullptr);
    }
    int getDefaultFolderKind() const override { return EmbeddedFolder::list; }
};
} // namespace velmo::malvor::common
