/*
 * Maps a folder's type to the kind of deletion it permits and gathers the identifiers that request
 * needs. Each refusal returns a default request, whose kind is none, so callers can test the kind
 * alone.
 */
#include "app/directory/RemovalRequest.h"

#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    juce::StringArray valuesOf (const std::vector<std::shared_ptr<mvc::ModelNode>>& items, const char* property)
    {
        juce::StringArray values;
        // Null items are skipped, so the result can be shorter than the selection.
        for (const auto& item : items)
            if (item != nullptr)
                values.add (item->get (property).toString());
        return values;
    }
} // namespace

RemovalRequest createRemovalRequest (const IFileTypeInfoProvider& provider, const std::shared_ptr<mvc::ModelNode>& folder,
                                     const std::vector<std::shared_ptr<mvc::ModelNode>>& items, bool fromLibrary)
{
    if (items.empty() || folder == nullptr)
        return {};
    const auto type = folder->get ("folderType").toString();
    if (type == "downloads")
    {
        const auto cloudKey = provider.getCloudFolderKey();
        if (cloudKey.isEmpty())
            return {};
        return { RemovalRequest::removeDownloadsFiles, provider.getFileType(), cloudKey, valuesOf (items, "key") };
    }
    if (type == "cloud")
    {
        // Cloud products are named by their product id, not by the key used for files.
        if (dynamic_cast<const mvc::ListModelNode*> (folder.get()) == nullptr)
            return {};
        return { RemovalRequest::deleteCloudProducts, provider.getFileType(), {}, valuesOf (items, "cloudProductId") };
    }
    const auto root = provider.getLocalRootFolderKey();
    // A section without a local root allows only "localUser" folders. With a root, "library"
    // folders and the root folder itself qualify too.
    const bool allowed = type == "localUser" || (root.isNotEmpty() && (type == "library" || folder->get ("folderKey").toString() == root));
    if (! allowed)
        return {};
    // With fromLibrary set, the root replaces the selected folder, provided the section has one.
    const auto key = fromLibrary && root.isNotEmpty() ? root : folder->get ("folderKey").toString();
    return { RemovalRequest::removeUserFiles, provider.getFileType(), key, valuesOf (items, "key") };
}
} // namespace velmo::malvor::common
