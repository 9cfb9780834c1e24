#pragma once

#include "app/state/DirectoryRegistry.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::malvor::common
{
/** Walks and searches the directory's folder tree. A folder is a collection whose items are
    its entries and whose "subfolders" sub-model lists the folders below it; folders carry a
    "folderKey", items a "key". Look-ups by key answer from the process-wide caches of the
    directory registry while the remembered model still lives below the root asked, and walk
    the tree otherwise. Also joins the library sidebar's tree paths to folder keys. Message
    thread only. */
class DirectoryTraverser
{
public:
    /** A visitor's answer: stop at once, go on and count as a match, or go on. A walk answers
        Stop when stopped, else Continue when any visitor answered it, else NoMatch. */
    enum Result
    {
        Stop = 0,
        Continue = 1,
        NoMatch = 2
    };

    using TreeEntry = DirectoryRegistry::TreeEntry;
    using Folders = std::vector<std::shared_ptr<mvc::CollectionModelNode>>;
    using ItemVisitor = std::function<Result (std::shared_ptr<mvc::ModelNode>)>;
    using FolderVisitor = std::function<Result (std::shared_ptr<mvc::CollectionModelNode>)>;

    DirectoryTraverser() = delete;

    //==============================================================================
    /** Every folder below the node, depth first, each folder followed by those below it; the
        node itself is left out. */
    static Folders collectFolders (const std::shared_ptr<mvc::ModelNode>& node);
    /** Each folder below the root (never the root itself), in the order of collectFolders. */
    static Result traverseFolders (const std::shared_ptr<mvc::ModelNode>& root, const FolderVisitor& visitor);
    /** The folder's own items, then those of each folder below it. */
    static Result traverseItems (const std::shared_ptr<mvc::CollectionModelNode>& folder, const ItemVisitor& visitor);

    //==============================================================================
    /** The first folder below the root whose "folderKey" is the key; empty for an empty key
        or root, or when none is. */
    static std::shared_ptr<mvc::CollectionModelNode> findFolder (const juce::String& key, const std::shared_ptr<mvc::ModelNode>& root);
    /** The first item with that "key" in the folder or a folder below it. */
    static std::shared_ptr<mvc::ModelNode> findItem (const juce::String& key, const std::shared_ptr<mvc::CollectionModelNode>& folder);
    /** findItem of the item key in the folder of the folder key within the named section. */
    static std::shared_ptr<mvc::ModelNode> findItemInFolder (const mvc::ModelNode* directory, const juce::String& itemKey,
                                                             const juce::String& folderKey, const juce::String& section);

    static void clearCache();
    static void forgetItem (const juce::String& key);
    /** Drops the key, and every key continuing it after a "/", from both caches. */
    static void forgetFolder (const juce::String& key);

    //==============================================================================
    /** The list folder a sidebar tree path stands for; preset setlists are arrays and are
        found with findFolderItemsByKey. */
    static std::shared_ptr<mvc::ListModelNode> findFolderByKey (const mvc::ModelNode* directory, const juce::String& treePath);
    /** The preset setlist a sidebar tree path stands for. */
    static std::shared_ptr<mvc::ArrayModelNode> findFolderItemsByKey (const mvc::ModelNode* directory, const juce::String& treePath);
    /** The tree path of a folder key; empty text when the key maps to none. */
    static juce::String getTreePathForFolderKey (const juce::String& folderKey);
    /** The tree path of the folder from its own key, or from its parent's key. */
    static juce::String getTreePathForFolderNode (const std::shared_ptr<mvc::ModelNode>& folder);
    /** The tree path of the folder, walking up through its parent folders. */
    static juce::String getTreePathForFolder (const std::shared_ptr<mvc::ModelNode>& folder);
    /** The folder whose "subfolders" list holds the folder; empty at the top. */
    static std::shared_ptr<mvc::ModelNode> getParentFolder (const std::shared_ptr<mvc::ModelNode>& folder);
    /** Re-keys a row of the tree-path table (the user's default folders move). */
    static void replaceTreeEntry (const juce::String& oldTreePath, const juce::String& newTreePath, const juce::String& newFolderKey);

    static inline const juce::String treeRoot { "/treeRoot/" };
    static inline const juce::String userPresetsPrefix { "/media/p4/Presets/" };
};
} // namespace velmo::malvor::common
