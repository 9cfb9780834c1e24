#pragma once

#include "app/program/IDirectoryTraverser.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace velmo::malvor::common
{
/** Walks the directory's folder tree: a folder is a collection whose items are its entries
    and whose "subfolders" sub-model lists the folders below it. Message thread only. */
class DirectoryTraverser : public IDirectoryTraverser
{
public:
    /** A visitor's answer: stop, or go on (1 and 2; a walk reports 1 when any visitor did). */
    enum Result
    {
        stop = 0,
        goOnCounted = 1,
        goOn = 2
    };

    using ItemVisitor = std::function<Result (std::shared_ptr<mvc::ModelNode>)>;
    using FolderVisitor = std::function<Result (std::shared_ptr<mvc::CollectionModelNode>)>;
    using Folders = std::vector<std::shared_ptr<mvc::CollectionModelNode>>;

    /** Every folder below the node, depth first, each folder followed by those below it. */
    static Folders collectSubfolders (const std::shared_ptr<mvc::ModelNode>& folder);
    /** The items of the root, then those of each folder below it. */
    static Result traverseItems (const std::shared_ptr<mvc::CollectionModelNode>& root, const ItemVisitor& visitor);
    /** Each folder below the root (not the root itself). */
    static Result traverseFolders (const std::shared_ptr<mvc::CollectionModelNode>& root, const FolderVisitor& visitor);

    /** The folder of that path in the root model's section of that name. */
    std::shared_ptr<mvc::ModelNode> findFolderInSection (const std::shared_ptr<mvc::ModelNode>& root, const juce::String& path,
                                                         const juce::String& section);

    /** The folder whose "key" is the path: the root itself or one below it; found folders
        are remembered by path while they live. */
    std::shared_ptr<mvc::ModelNode> findFolder (const juce::String& path, const std::shared_ptr<mvc::ModelNode>& root) override;

private:
    std::map<juce::String, std::weak_ptr<mvc::ModelNode>> found;
};
} // namespace velmo::malvor::common
