/*
 * Tells the creation of folder models how plug-in preset folders nest. A record's key is split
 * into components, and each level takes the first component of its path as its name and appends it
 * to its parent's key. The type and class of the level then follow from that key.
 */
#pragma once

#include "app/directory/NonSetlistSectionModelCreationStrategy.h"

namespace velmo::malvor::common
{
/** Plug-in presets: a record's key is a unit path below "/opt/brantel/Plugins/", one level per
    component; levels below "/User/" are the user's own folders. */
class PluginPresetsModelCreationStrategy : public NonSetlistSectionModelCreationStrategy
{
public:
    juce::StringArray getPathComponents (const FolderInfo& record) const override;
    // Whatever the record, the start is the section list itself, since the path components already
    // name the levels from the plug-in down.
    std::shared_ptr<mvc::ModelNode> getParentFolder (const FolderInfo&, const std::shared_ptr<mvc::ModelNode>& sectionList) const override
    {
        return sectionList;
    }
    // Must match the root that getPathComponents strips from the keys, as getFolderKey builds the
    // full key on top of it.
    juce::String getParentFolderKey (const FolderInfo&, const std::shared_ptr<mvc::ModelNode>&) const override { return "/opt/brantel/Plugins"; }
    DirectoryRegistry::EmbeddedFolders getEmbeddedFolders() const override { return DirectoryRegistry::get().embeddedFolders["pluginPresets"]; }
    std::vector<FolderInfo> getDefaultFolders() const override { return {}; }
    juce::String getFolderKey (const LevelContext& context) const override;
    juce::String getFolderName (const LevelContext& context) const override { return context.path.isEmpty() ? juce::String() : context.path[0]; }
    juce::String getFolderTypeName (const LevelContext& context) const override;
    juce::String getFolderClassName (const LevelContext& context) const override;
    juce::String getSectionName() const override { return "pluginPresets"; }
};
} // namespace velmo::malvor::common
