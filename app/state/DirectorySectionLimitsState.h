#pragma once

#include "app/directory/DirectorySectionLimitsStrategyBase.h"

#include <memory>
#include <optional>

namespace velmo::malvor::common
{
/** One section's limits as yes/no questions, asked before anything is sent to the unit:
    whether items fit a folder, and whether new folders or a copied folder tree fit the
    section. Every answer is false (or none) without a limits strategy. */
class DirectorySectionLimitsState
{
public:
    DirectorySectionLimitsState (mvc::ModelNode* const& activeDirectoryModel, const IFileTypeInfoProvider& infoProvider,
                                 std::unique_ptr<DirectorySectionLimitsStrategyBase> limitsStrategy);

    std::optional<int> getMaxItems() const { return provider->getItemLimit(); }
    bool canFolderHold (const std::shared_ptr<mvc::ModelNode>& folder, int count) const;
    bool canAddItemsToFolderKey (const juce::String& folderKey, int count) const;
    /** Whether the folder of the key and the target count their items in the same collection
        (a move between them adds nothing to what the limit counts); false when either is unknown. */
    bool sharesItemPool (const juce::String& folderKey, const std::shared_ptr<mvc::ModelNode>& target) const;
    std::optional<int> getRemainingCapacity (const std::shared_ptr<mvc::ModelNode>& folder) const;
    bool canAddFolders (const std::shared_ptr<mvc::ModelNode>& parentFolder, int count) const;
    bool canAddFolderTree (const std::shared_ptr<mvc::ModelNode>& folder) const;

    const DirectorySectionLimitsStrategyBase* getStrategy() const noexcept { return strategy.get(); }

private:
    std::shared_ptr<mvc::CollectionModelNode> findFolder (const juce::String& folderKey) const;

    mvc::ModelNode* const* activeDirectory;
    const IFileTypeInfoProvider* provider;
    std::unique_ptr<DirectorySectionLimitsStrategyBase> strategy;
};
} // namespace velmo::malvor::common
