/*
 * Walks the tree of folder models depth first and finds folders and items by key, with the
 * registry's caches tried before a walk. The look-ups run collectFolders, through a visitor, to
 * reach the tree, and remember what they find as weak pointers, so each hit is checked again
 * before it is used. The sidebar half of the code turns tree paths into folder keys and back
 * through the registry's table of rows, whose order decides which row answers first. Caches and
 * table are shared by every caller and nothing here locks them.
 */
#include "app/state/DirectoryTraverser.h"

#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
    // A missing property and an empty one both give empty text, so a caller that compares with a
    // key has to rule out the empty key first, as findFolder and findItem do.
    juce::String textOf (const mvc::ModelNode& node, const char* property)
    {
        return node.hasProperty (property) ? node.get (property).toString() : juce::String();
    }

    // The climb starts at the parent, so a node does not lie below itself. Nodes are compared by
    // address, not by key.
    bool liesBelow (const mvc::ModelNode& node, const mvc::ModelNode& root)
    {
        for (auto* up = node.getParent(); up != nullptr; up = up->getParent())
            if (up == &root)
                return true;
        return false;
    }

    /** The cached model of the key when it still carries the key and lies below the root; a
        dead entry is dropped, a live one elsewhere is kept for the roots it lies below. */
    std::shared_ptr<mvc::ModelNode> fromCache (DirectoryRegistry::Cache& cache, const juce::String& key, const char* keyProperty,
                                               const mvc::ModelNode& root)
    {
        const auto found = cache.find (key);
        if (found == cache.end())
            return {};
        // The cache does not keep models alive: a model deleted from the tree leaves an entry that
        // can no longer be locked.
        auto node = found->second.lock();
        if (node == nullptr)
        {
            cache.erase (found);
            return {};
        }
        // A model that was given another key or moved out of the root counts as a miss, which
        // sends the caller on to a walk. The condition as a whole chooses between node and null.
        return textOf (*node, keyProperty) == key && liesBelow (*node, root) ? node : nullptr;
    }

    /** One visit: false when the walk stops; a Continue is remembered. */
    template <typename Node, typename Visitor>
    bool visit (const Node& node, const Visitor& visitor, bool& counted)
    {
        const auto answer = visitor (node);
        if (answer == DirectoryTraverser::Stop)
            return false;
        // Once set, the flag stays set: a later NoMatch does not undo an earlier Continue.
        counted = counted || answer == DirectoryTraverser::Continue;
        return true;
    }

    // The pointer leads into the registry's table, so it must not be kept across replaceTreeEntry,
    // which erases and inserts rows.
    const DirectoryRegistry::TreeEntry* entryForPath (const juce::String& treePath)
    {
        for (const auto& entry : DirectoryRegistry::get().treeEntries)
            if (entry.treePath == treePath)
                return &entry;
        return nullptr;
    }

    // Text without a "/" comes back whole, and a path that ends in "/" gives empty text.
    juce::String lastComponent (const juce::String& path) { return path.fromLastOccurrenceOf ("/", false, false); }
} // namespace

//==============================================================================
DirectoryTraverser::Folders DirectoryTraverser::collectFolders (const std::shared_ptr<mvc::ModelNode>& node)
{
    Folders folders;
    // A null node, or one whose "subfolders" is not a collection, simply has no folders below it;
    // this also ends the recursion.
    auto subfolders = node != nullptr ? std::dynamic_pointer_cast<mvc::CollectionModelNode> (node->getSubModel ("subfolders")) : nullptr;
    if (subfolders == nullptr)
        return folders;
    const auto items = subfolders->getItems();
    for (const auto& item : items)
    {
        // An entry that is not a collection is passed over together with whatever may lie below
        // it.
        auto child = std::dynamic_pointer_cast<mvc::CollectionModelNode> (item);
        if (child == nullptr)
            continue;
        // The parent goes in before its descendants: A holding B and C, with D in B, gives B, D, C
        // when called for A.
        folders.push_back (child);
        auto below = collectFolders (child);
        folders.insert (folders.end(), below.begin(), below.end());
    }
    return folders;
}

DirectoryTraverser::Result DirectoryTraverser::traverseFolders (const std::shared_ptr<mvc::ModelNode>& root, const FolderVisitor& visitor)
{
    bool counted = false;
    // The list is complete before the first visit and holds shared pointers, so a visitor that
    // changes the tree neither alters this walk nor frees a folder still to come.
    for (const auto& folder : collectFolders (root))
        if (! visit (folder, visitor, counted))
            return Stop;
    return counted ? Continue : NoMatch;
}

DirectoryTraverser::Result DirectoryTraverser::traverseItems (const std::shared_ptr<mvc::CollectionModelNode>& folder, const ItemVisitor& visitor)
{
    if (folder == nullptr)
        return NoMatch;
    bool counted = false;
    const auto own = folder->getItems();
    for (const auto& item : own)
        if (! visit (item, visitor, counted))
            return Stop;
    // The folders below are collected only after the folder's own items were visited, and not at
    // all when one of those visits answers Stop.
    for (const auto& below : collectFolders (folder))
    {
        const auto items = below->getItems();
        for (const auto& item : items)
            if (! visit (item, visitor, counted))
                return Stop;
    }
    return counted ? Continue : NoMatch;
}

//==============================================================================
std::shared_ptr<mvc::CollectionModelNode> DirectoryTraverser::findFolder (const juce::String& key, const std::shared_ptr<mvc::ModelNode>& root)
{
    if (key.isEmpty() || root == nullptr)
        return {};
    auto& cache = DirectoryRegistry::get().folderCache;
    // The cache knows only the key, not the root. An entry that is alive below another root, or is
    // no collection, falls through to the walk below.
    if (auto cached = std::dynamic_pointer_cast<mvc::CollectionModelNode> (fromCache (cache, key, "folderKey", *root)))
        return cached;

    std::shared_ptr<mvc::CollectionModelNode> match;
    traverseFolders (root, [&] (std::shared_ptr<mvc::CollectionModelNode> folder)
    {
        if (textOf (*folder, "folderKey") != key)
            return NoMatch;
        match = folder;
        return Stop;
    });
    // Only a hit is remembered, so a key that does not exist costs a full walk each time. The
    // assignment also replaces an entry that lives below another root.
    if (match != nullptr)
        cache[key] = match;
    return match;
}

std::shared_ptr<mvc::ModelNode> DirectoryTraverser::findItem (const juce::String& key, const std::shared_ptr<mvc::CollectionModelNode>& folder)
{
    if (key.isEmpty() || folder == nullptr)
        return {};
    auto& cache = DirectoryRegistry::get().itemCache;
    // An item directly in the folder qualifies, since its parent is the folder that serves as the
    // root here.
    if (auto cached = fromCache (cache, key, "key", *folder))
        return cached;

    // A miss walks the whole folder and remembers every item it passes (references aside,
    // whose targets lie elsewhere), the first of a key as the walk meets it: a library of
    // thousands of items whose references are resolved one by one would otherwise walk it once
    // per reference.
    std::shared_ptr<mvc::ModelNode> match;
    traverseItems (folder, [&] (std::shared_ptr<mvc::ModelNode> item)
    {
        if (item == nullptr || ! item->hasProperty ("key"))
            return NoMatch;
        const auto itemKey = item->get ("key").toString();
        // The walk goes on after the match to fill the cache, so the null test is what keeps the
        // first item of a duplicated key.
        if (match == nullptr && itemKey == key)
            match = item;
        if (itemKey.isNotEmpty() && ! item->hasProperty ("referencedModel"))
        {
            // An existing entry is replaced only when its model is gone or no longer carries the
            // key. With "a" cached and alive in folder X, passing another "a" in folder Y leaves
            // X's entry alone.
            const auto [entry, added] = cache.try_emplace (itemKey, item);
            if (! added)
                if (const auto held = entry->second.lock(); held == nullptr || textOf (*held, "key") != itemKey)
                    entry->second = item;
        }
        return NoMatch;
    });
    // A reference (a recents, favourites or user folder entry) carries its target's key: the
    // cache remembers the target, so that a later look-up in the folder holding the target
    // answers the target and not the reference.
    if (match != nullptr)
    {
        auto remembered = match->hasProperty ("referencedModel") ? mvc::PropertyTypeModel::getNode (match->get ("referencedModel")) : match;
        // This overrides the entry the walk may have kept for another folder: asking folder Y for
        // "a" leaves Y's item cached. A reference whose target is gone or has a different key is
        // still returned, but not cached.
        if (remembered != nullptr && textOf (*remembered, "key") == key)
            cache[key] = remembered;
    }
    return match;
}

std::shared_ptr<mvc::ModelNode> DirectoryTraverser::findItemInFolder (const mvc::ModelNode* directory, const juce::String& itemKey,
                                                                      const juce::String& folderKey, const juce::String& section)
{
    if (directory == nullptr)
        return {};
    // The section's own model is not a candidate, because findFolder looks only below its root.
    // When no folder has the key, findItem receives null and answers empty.
    return findItem (itemKey, findFolder (folderKey, directory->getSubModel (section)));
}

// Dropping the entries frees no model, as they are weak; the next look-ups just walk the tree
// again.
void DirectoryTraverser::clearCache()
{
    auto& registry = DirectoryRegistry::get();
    registry.folderCache.clear();
    registry.itemCache.clear();
}

void DirectoryTraverser::forgetItem (const juce::String& key) { DirectoryRegistry::get().itemCache.erase (key); }

void DirectoryTraverser::forgetFolder (const juce::String& key)
{
    // The added "/" keeps siblings apart: forgetting "/a/b" drops "/a/b" and "/a/b/c" but leaves
    // "/a/bc".
    const auto below = key + "/";
    for (auto* cache : { &DirectoryRegistry::get().folderCache, &DirectoryRegistry::get().itemCache })
        for (auto entry = cache->begin(); entry != cache->end();)
            entry = entry->first == key || entry->first.startsWith (below) ? cache->erase (entry) : std::next (entry);
}

//==============================================================================
std::shared_ptr<mvc::ListModelNode> DirectoryTraverser::findFolderByKey (const mvc::ModelNode* directory, const juce::String& treePath)
{
    if (directory == nullptr)
        return {};
    // A path with a row of its own needs no derivation; the steps below serve paths deeper than a
    // row.
    if (const auto* entry = entryForPath (treePath))
        return std::dynamic_pointer_cast<mvc::ListModelNode> (findFolder (entry->folderKey, directory->getSubModel (entry->section)));

    // "/treeRoot/A/B/C" gives the rest "A/B/C" and the top "/treeRoot/A". A path without the tree
    // root leaves the rest empty, and the top is then the bare root.
    const auto rest = treePath.contains (treeRoot) ? treePath.fromFirstOccurrenceOf (treeRoot, false, false) : juce::String();
    const auto top = treeRoot + rest.upToFirstOccurrenceOf ("/", false, false);
    const auto* entry = entryForPath (top);
    if (entry == nullptr)
        return {};
    // With the top "/treeRoot/A" mapped to "/k", a prefix row turns "/treeRoot/A/B/C" into
    // "/k/B/C"; a row of another kind looks for "C" alone, wherever it lies in the section.
    const auto key = entry->kind == TreeEntry::prefix ? treePath.replace (top, entry->folderKey) : lastComponent (treePath);
    return std::dynamic_pointer_cast<mvc::ListModelNode> (findFolder (key, directory->getSubModel (entry->section)));
}

std::shared_ptr<mvc::ArrayModelNode> DirectoryTraverser::findFolderItemsByKey (const mvc::ModelNode* directory, const juce::String& treePath)
{
    if (directory == nullptr)
        return {};
    const auto* entry = entryForPath (treePath);
    // Without a row, "/treeRoot/PRESETS/Live" becomes "/media/p4/Presets/Live". The search stays
    // in "presets" whatever section the row names.
    const auto key = entry != nullptr ? entry->folderKey : userPresetsPrefix + lastComponent (treePath);
    return std::dynamic_pointer_cast<mvc::ArrayModelNode> (findFolder (key, directory->getSubModel ("presets")));
}

juce::String DirectoryTraverser::getTreePathForFolderKey (const juce::String& folderKey)
{
    for (const auto& entry : DirectoryRegistry::get().treeEntries)
    {
        // The first row that fits wins, so a prefix row ahead of an exact one takes the key. A row
        // from "/k" to "/treeRoot/A" turns "/k/B" into "/treeRoot/A/B".
        if (entry.kind == TreeEntry::prefix && folderKey.startsWith (entry.folderKey))
            return folderKey.replaceFirstOccurrenceOf (entry.folderKey, entry.treePath);
        if (entry.folderKey == folderKey)
            return entry.treePath;
    }
    // Reached only when no row fits; it reverses the derivation in findFolderItemsByKey for a
    // setlist directly below the prefix.
    if (folderKey.startsWith (userPresetsPrefix))
        return treeRoot + "PRESETS/" + folderKey.substring (userPresetsPrefix.length());
    return {};
}

juce::String DirectoryTraverser::getTreePathForFolderNode (const std::shared_ptr<mvc::ModelNode>& folder)
{
    if (folder == nullptr)
        return {};
    const auto key = textOf (*folder, "folderKey");
    if (auto path = getTreePathForFolderKey (key); path.isNotEmpty())
        return path;
    const auto parentKey = textOf (*folder, "parentKey");
    // Rows whose folder key is the section's own name are left out, so a parent key equal to such
    // a name yields no path here.
    for (const auto& entry : DirectoryRegistry::get().treeEntries)
        if (entry.folderKey != entry.section && entry.folderKey == parentKey)
            return entry.treePath + "/" + key;
    return {};
}

juce::String DirectoryTraverser::getTreePathForFolder (const std::shared_ptr<mvc::ModelNode>& folder)
{
    juce::String relative;
    // Keys gather from the inside out until an ancestor has a path: "c" in "b" in a folder at
    // "/treeRoot/A" gives "/treeRoot/A/b/c". Reaching a node without a "folderKey" first gives
    // empty text.
    for (auto node = folder; node != nullptr && node->hasProperty ("folderKey"); node = getParentFolder (node))
    {
        if (auto path = getTreePathForFolderNode (node); path.isNotEmpty())
            return relative.isEmpty() ? path : path + "/" + relative;
        const auto key = textOf (*node, "folderKey");
        relative = relative.isEmpty() ? key : key + "/" + relative;
    }
    return {};
}

std::shared_ptr<mvc::ModelNode> DirectoryTraverser::getParentFolder (const std::shared_ptr<mvc::ModelNode>& folder)
{
    // Two steps up, since a folder's parent is the "subfolders" list and that list's parent is the
    // owning folder. The comparison below rejects a node held in some other list.
    auto* list = folder != nullptr ? folder->getParent() : nullptr;
    auto* owner = list != nullptr ? list->getParent() : nullptr;
    if (owner == nullptr || owner->getSubModel ("subfolders").get() != list)
        return {};
    return owner->shared_from_this();
}

void DirectoryTraverser::replaceTreeEntry (const juce::String& oldTreePath, const juce::String& newTreePath, const juce::String& newFolderKey)
{
    auto& entries = DirectoryRegistry::get().treeEntries;
    const auto old = std::find_if (entries.begin(), entries.end(), [&] (const auto& e) { return e.treePath == oldTreePath; });
    if (old == entries.end())
        return;
    // The section and kind must be copied before the erase, which ends the old row's life.
    const auto replaced = TreeEntry { newTreePath, newFolderKey, old->section, old->kind };
    const auto at = entries.erase (old);
    // The new row takes the old one's place, which keeps the order getTreePathForFolderKey depends
    // on. If the new path already has a row, that row stays and the old one is just removed.
    if (entryForPath (newTreePath) == nullptr)
        entries.insert (at, replaced);
}
} // namespace velmo::malvor::common
