#pragma once

#include "app/directory/EmbeddedFolderNamesProviderModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** Presets: each record is one folder directly in the section, a setlist unless the table
    knows it as a list. */
class PresetsModelCreationStrategy : public EmbeddedFolderNamesProviderModelCreationStrategy
{
public:
    juce::StringArray getPathComponents (const FolderInfo& record) const override { return juce::StringArray (record.key); }
    std::shared_ptr<mvc::ModelNode> getParentFolder (const FolderInfo&, const std::shared_ptr<mvc::ModelNode>& sectionList) const override
    {
        return sectionList;
    }
    juce::String getParentFolderKey (const FolderInfo&, const std::shared_ptr<mvc::ModelNode>&) const override { return "presets"; }
    DirectoryRegistry::EmbeddedFolders getEmbeddedFolders() const override { return DirectoryRegistry::get().embeddedFolders["presets"]; }
    std::vector<FolderInfo> getDefaultFolders() const override { return DirectoryRegistry::getDefaultFolders ("presets"); }
    /** The table's name, else the key's last component. */
    juce::String getFolderName (const LevelContext& context) const override;
    juce::String getFolderModelFileName (const juce::String& key) const override;
    void addFolder (mvc::ListModelNode& subfolders, const std::shared_ptr<mvc::ModelNode>& folder) const override
    {
        subfolders.addListItem (subfolders.getNumItems(), folder, nullptr);
    }
    juce::String getSectionName() const override { return "presets"; }
    int getDefaultFolderKind() const override { return EmbeddedFolder::setlist; }
};
} // namespace velmo::malvor::common
