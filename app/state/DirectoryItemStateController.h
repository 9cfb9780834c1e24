#pragma once

#include "app/directory/DirectoryItem.h"
#include "app/directory/RecentsFavoritesItemOperations.h"
#include "app/directory/VCsItemOperations.h"
#include "app/state/ReferenceResolver.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <unordered_map>

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::malvor::common
{
/** Turns the file records the unit reports (one folder with its files each) into the item
    models of the "directory" model, and the user's deletions into requests to the unit. Keeps
    the records that change items which must exist first (recents and favourites, capture
    defaults and pins) in its two post-load operations objects. Message thread only. */
class DirectoryItemStateController
{
public:
    using Providers = RecentsFavoritesItemOperations::Providers;
    using ItemPairs = std::vector<std::pair<std::shared_ptr<mvc::ModelNode>, std::shared_ptr<mvc::ModelNode>>>;

    DirectoryItemStateController (mvc::ModelNode* mainModel, mvc::ModelNode* directoryModel, mvc::ModelNode* directoryBrowserModel,
                                  mvc::ModelNode* const& activeDirectoryModel, const Providers& providers, usb::DataSender* dataSender);
    ~DirectoryItemStateController();

    /** One batch: the record, its section (library folder key and provider) and the
        transaction all of its changes go into. */
    struct BatchOperationsData
    {
        const usb::FileFolderData& data;
        const std::pair<juce::String, const IFileTypeInfoProvider*>* sectionContext;
        mvc::ModelTransaction& transaction;
    };

    void createOrUpdateItems (const usb::FileFolderData* data, const IFileTypeInfoProvider& provider);
    void createOrUpdateSetlistItems (const BatchOperationsData& batch);
    void createOrUpdateReferences (const BatchOperationsData& batch);
    void createOrUpdateUniqueItems (const BatchOperationsData& batch);
    /** Applies an item delete record; posts "itemDeletedNotification" with the keys when the
        record's folder is there. */
    void removeItems (const usb::FileFolderData* data, const IFileTypeInfoProvider& provider);
    /** Asks the unit to delete the items (pairs of folder and item), one request per folder. */
    void requestItemsDeletion (const IFileTypeInfoProvider& provider, const ItemPairs& pairs, bool fromLibrary);

    IDirectoryItemPostLoadOperations* getPostLoadOperations (const juce::String& notificationName) const;
    /** Each operations object applies what it kept, once. */
    void applyPostLoadOperations();

private:
    std::shared_ptr<mvc::CollectionModelNode> findFolder (const IFileTypeInfoProvider& provider, const juce::String& key) const;

    std::shared_ptr<mvc::ModelNode> directoryModel;
    std::shared_ptr<mvc::ModelNode> directoryBrowserModel;
    mvc::ModelNode* const& activeDirectoryModel;
    usb::DataSender* dataSender;
    ReferenceResolver referenceResolver;
    RecentsFavoritesItemOperations recentsFavoritesOperations;
    VCsItemOperations capturesOperations;
    std::unordered_map<juce::String, IDirectoryItemPostLoadOperations*> operationsByNotification;

    JUCE_DECLARE_NON_COPYABLE (DirectoryItemStateController)
};
} // namespace velmo::malvor::common
