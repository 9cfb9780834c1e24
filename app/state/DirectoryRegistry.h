#pragma once

#include <juce_core/juce_core.h>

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
    table joining browser tree paths to folder keys, and the keys of the user's own captures
    and impulse-response folders, which the unit may move. Message thread only; `reset`
    brings everything back to its state at start-up (tests call it between cases). */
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

    static DirectoryRegistry& get();

    /** Empties the caches, restores the tree-path table and the two default folder keys. */
    void reset();

    Cache folderCache, itemCache;
    std::vector<TreeEntry> treeEntries;

    static inline const juce::String initialUserVCsKey { "1_q" };
    static inline const juce::String initialUserIRsKey { "2_q" };
    juce::String defaultUserVCsKey { initialUserVCsKey };
    juce::String defaultUserIRsKey { initialUserIRsKey };

    /** The table as the program starts with it. */
    static std::vector<TreeEntry> makeTreeEntries();

private:
    DirectoryRegistry();
};
} // namespace velmo::malvor::common
