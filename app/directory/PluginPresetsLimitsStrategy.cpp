/*
 * Maps a folder to the "User" root of the plug-in it belongs to, and looks that root up in the
 * section model. The key comes from the folder's "folderKey", so both lookups lead to the same
 * root.
 */
#include "app/directory/PluginPresetsLimitsStrategy.h"

#include "app/directory/DirectoryUtils.h"
#include "app/state/DirectoryTraverser.h"

namespace velmo::malvor::common
{
juce::String PluginPresetsLimitsStrategy::getUserRootKey (const juce::String& folderKey)
{
    const auto name = DirectoryUtils::getPluginFolderName (folderKey);
    return name.isNotEmpty() ? DirectoryUtils::pluginsRoot + name + "/User" : juce::String();
}

std::shared_ptr<mvc::ModelNode> PluginPresetsLimitsStrategy::getSectionRoot (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    const auto key = folder != nullptr ? getUserRootKey (folder->get ("folderKey").toString()) : juce::String();
    return DirectoryTraverser::findFolder (key, sectionModel);
}

// A countable folder at any depth answers with its plug-in's whole user root, not with itself, so
// that the limit applies to the shared pool.
std::shared_ptr<mvc::CollectionModelNode> PluginPresetsLimitsStrategy::getFolderItems (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    if (folder == nullptr || ! isCountableFolder (folder))
        return {};
    return DirectoryTraverser::findFolder (getUserRootKey (folder->get ("folderKey").toString()), sectionModel);
}
} // namespace velmo::malvor::common
