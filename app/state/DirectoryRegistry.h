#pragma once

#include "app/directory/DirectoryItem.h"
#include "app/directory/EmbeddedFolder.h"

#include <map>
#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The directory code's process-wide state in one place: the traverser's key caches, the
    table joining browser tree paths to folder keys, the keys of the user's own captures and
    impulse-response folders (which the unit may move), the folders each section knows by
    key, and the folders each section always has. Message thread only; `reset` brings
    everything back to its state at start-up (tests call it between cases). */
class DirectoryRegistry
{
public:
    /** One row of the tree-path table: a sidebar path, the folder key it stands for, the
        directory section holding that folder and how it maps (exact, or every key below). */
    struct TreeEntry
    {
        enum Kind
        {
            exact = 0,
            prefix = 1
        };

        juce::String treePath;
        juce::String folderKey;
        juce::String section;
        Kind kind = exact;
    };

    using Cache = std::map<juce::String, std::weak_ptr<mvc::ModelNode>>;
    using EmbeddedFolders = std::map<juce::String, EmbeddedFolder>;

    static DirectoryRegistry& get();

    /** Empties the caches, restores the tree-path table and the two default folder keys. */
    void reset();

    Cache folderCache, itemCache;
    std::vector<TreeEntry> treeEntries;

    static inline const juce::String initialUserVCsKey { "1_q" };
    static inline const juce::String initialUserIRsKey { "2_q" };
    juce::String defaultUserVCsKey { initialUserVCsKey };
    juce::String defaultUserIRsKey { initialUserIRsKey };

    /** Per section id: the folders known by key, which the library's loads change. */
    std::map<juce::String, EmbeddedFolders> embeddedFolders;
    /** Per section id: the folders it has without any report of the unit. */
    static const std::vector<DirectoryItem::FolderInfo>& getDefaultFolders (const juce::String& sectionId);

    /** The tables as the program starts with them. */
    static std::vector<TreeEntry> makeTreeEntries();
    static std::map<juce::String, EmbeddedFolders> makeEmbeddedFolders();

private:
    DirectoryRegistry();
};
} // namespace velmo::malvor::common
