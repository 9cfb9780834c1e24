#include "app/state/DirectoryTraverser.h"

namespace velmo::malvor::common
{
namespace
{
juce::String keyOf (const mvc::ModelNode& folder) { return folder.hasProperty ("key") ? folder.get ("key").toString() : juce::String(); }
} // namespace

DirectoryTraverser::Folders DirectoryTraverser::collectSubfolders (const std::shared_ptr<mvc::ModelNode>& folder)
{
    Folders folders;
    auto subfolders = folder != nullptr ? std::dynamic_pointer_cast<mvc::CollectionModelNode> (folder->getSubModel ("subfolders")) : nullptr;
    if (subfolders == nullptr)
        return folders;
    const auto items = subfolders->getItems();
    for (const auto& item : items)
    {
        auto child = std::dynamic_pointer_cast<mvc::CollectionModelNode> (item);
        if (child == nullptr)
            continue;
        folders.push_back (child);
        auto below = collectSubfolders (child);
        folders.insert (folders.end(), below.begin(), below.end());
    }
    return folders;
}

namespace
{
/** One visit: false when the walk stops; an answer of 1 is remembered. */
template <typename Node, typename Visitor>
bool visit (const Node& node, const Visitor& visitor, bool& counted)
{
    const auto answer = visitor (node);
    if (answer == DirectoryTraverser::stop)
        return false;
    counted = counted || answer == DirectoryTraverser::goOnCounted;
    return true;
}
} // namespace

DirectoryTraverser::Result DirectoryTraverser::traverseItems (const std::shared_ptr<mvc::CollectionModelNode>& root, const ItemVisitor& visitor)
{
    if (root == nullptr)
        return goOn;
    bool counted = false;
    const auto rootItems = root->getItems();
    for (const auto& item : rootItems)
        if (! visit (item, visitor, counted))
            return stop;
    for (const auto& folder : collectSubfolders (root))
    {
        const auto items = folder->getItems();
        for (const auto& item : items)
            if (! visit (item, visitor, counted))
                return stop;
    }
    return counted ? goOnCounted : goOn;
}

DirectoryTraverser::Result DirectoryTraverser::traverseFolders (const std::shared_ptr<mvc::CollectionModelNode>& root, const FolderVisitor& visitor)
{
    if (root == nullptr)
        return goOn;
    bool counted = false;
    for (const auto& folder : collectSubfolders (root))
        if (! visit (folder, visitor, counted))
            return stop;
    return counted ? goOnCounted : goOn;
}

std::shared_ptr<mvc::ModelNode> DirectoryTraverser::findFolderInSection (const std::shared_ptr<mvc::ModelNode>& root, const juce::String& path,
                                                                         const juce::String& section)
{
    return root != nullptr ? findFolder (path, root->getSubModel (section)) : nullptr;
}

std::shared_ptr<mvc::ModelNode> DirectoryTraverser::findFolder (const juce::String& path, const std::shared_ptr<mvc::ModelNode>& root)
{
    if (root == nullptr)
        return nullptr;
    if (auto cached = found.find (path); cached != found.end())
    {
        auto folder = cached->second.lock();
        // Still in this tree and still of that key.
        if (folder != nullptr && keyOf (*folder) == path)
            for (auto* up = folder.get(); up != nullptr; up = up->getParent())
                if (up == root.get())
                    return folder;
        found.erase (cached);
    }

    std::shared_ptr<mvc::ModelNode> match;
    if (keyOf (*root) == path)
        match = root;
    else
        for (const auto& folder : collectSubfolders (root))
            if (keyOf (*folder) == path)
            {
                match = folder;
                break;
            }
    if (match != nullptr)
        found[path] = match;
    return match;
}
} // namespace velmo::malvor::common
