#pragma once

#include "app/directory/IFileTypeInfoProvider.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::malvor::common
{
/** How many folders and items one section holds on the unit and what counts towards them:
    at most 30 countable ("localUser") folders, nested less than 4 deep, and the provider's
    item limit. Each section's class overrides what differs. */
class DirectorySectionLimitsStrategyBase
{
public:
    DirectorySectionLimitsStrategyBase (mvc::ModelNode& directoryModel, const IFileTypeInfoProvider& infoProvider);
    virtual ~DirectorySectionLimitsStrategyBase();

    virtual juce::String getDefaultUserFolderKey() const { return {}; }
    /** The node below which folders are counted. */
    virtual std::shared_ptr<mvc::ModelNode> getSectionRoot (const std::shared_ptr<mvc::ModelNode>& folder) const;
    /** The collection whose items the item limit counts for a paste or download into the folder. */
    virtual std::shared_ptr<mvc::CollectionModelNode> getFolderItems (const std::shared_ptr<mvc::ModelNode>& folder) const { return {}; }
    virtual bool isCountableFolder (const std::shared_ptr<mvc::ModelNode>& folder) const;
    virtual bool isCountableItem (const std::shared_ptr<mvc::ModelNode>&) const { return true; }
    virtual bool countsNestedItems (const std::shared_ptr<mvc::CollectionModelNode>&) const { return false; }
    virtual bool hasItemLimit() const { return provider.getItemLimit().has_value(); }
    /** Free item places in the collection. */
    virtual int getRemainingCapacity (const std::shared_ptr<mvc::CollectionModelNode>& collection) const;
    /** Whether the collection has at least that many free item places: getRemainingCapacity
        compared, or an answer that stops counting once enough places are found. */
    virtual bool hasCapacityFor (const std::shared_ptr<mvc::CollectionModelNode>& collection, int count) const;
    virtual int getMaxFolders() const { return 30; }
    virtual int getMaxFolderDepth() const { return 4; }
    virtual int countCountableFolders (const std::shared_ptr<mvc::ModelNode>& root) const;

    int countItemsIn (const std::shared_ptr<mvc::CollectionModelNode>& collection) const;
    /** How many folder levels lie between the folder and the top of its section. */
    int getFolderDepth (const std::shared_ptr<mvc::ModelNode>& folder) const;
    /** Whether a copy of the folder and every folder below it still fits the folder limit. */
    bool canAddFolderTree (const std::shared_ptr<mvc::ModelNode>& folder) const;
    bool isDefaultUserFolder (const mvc::ModelNode& folder) const;

protected:
    mvc::ModelNode& directory;
    const IFileTypeInfoProvider& provider;
    std::shared_ptr<mvc::ModelNode> sectionModel;

private:
    int countOwnTree (const std::shared_ptr<mvc::ModelNode>& folder) const;
};
} // namespace velmo::malvor::common
