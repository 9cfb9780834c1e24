/*
 * Applies the unit's file records to the items of the directory model and turns the user's
 * deletions into messages. createOrUpdateItems chooses one of three paths by the kind of folder;
 * each path finds the folder, gathers its changes in the batch's transaction and performs that
 * once at its end. removeItems works with a transaction of its own and then announces the keys.
 * Deletion requests leave the model as it is and are sent folder by folder. The two post-load
 * operations objects are reached through a map by notification name, and applyPostLoadOperations
 * makes them apply what they stored.
 */
#include "app/state/DirectoryItemStateController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/directory/DirectorySectionModelBuilder.h"
#include "app/directory/IDirectoryItemHandlingStrategy.h"
#include "app/directory/IDirectorySectionModelCreationStrategy.h"
#include "app/directory/RemovalRequest.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "app/usb/senders/CloudProductMessageSender.h"
#include "app/usb/senders/FileMessageSender.h"

#include <map>
#include <set>

namespace velmo::malvor::common
{
namespace
{
    // Gives a share in a node known by raw pointer. A node that no shared pointer owns yields null
    // here, where shared_from_this would throw.
    std::shared_ptr<mvc::ModelNode> shared (mvc::ModelNode* node)
    {
        return node != nullptr ? node->weak_from_this().lock() : nullptr;
    }

    /** The folder kind and item storage kind of a folder key: its embedded entry, else the defaults. */
    std::pair<int, int> kindsOf (const juce::String& key, const IDirectorySectionModelCreationStrategy& creation, const IFileTypeInfoProvider& provider)
    {
        // A table entry supplies both kinds together; the section's defaults are used only for
        // keys the table lacks.
        const auto table = creation.getEmbeddedFolders();
        if (auto found = table.find (key); found != table.end())
            return { found->second.folderKind, found->second.storageKind };
        return { creation.getDefaultFolderKind(), provider.getDefaultStorageKind() };
    }

    /** A folder's items by key (the first of a key, as the folder's own look-up answers), for a
        record of many files: looking each file up in a folder of thousands walks it each time. */
    class ItemsByKey
    {
    public:
        ItemsByKey (const mvc::ListModelNode& list, size_t files) : folder (list)
        {
            // The limit counts the record's files, not the folder's items. With 15 files each
            // look-up asks the folder; with 16 the folder is walked once to build the map.
            if (files < 16)
                return;
            indexed = true;
            for (const auto& item : folder.getItems())
                if (item != nullptr && item->hasProperty ("key"))
                    byKey.try_emplace (item->get ("key").toString(), item);
        }

        std::shared_ptr<mvc::ModelNode> find (const juce::String& key) const
        {
            if (! indexed)
                return folder.findListItemByProperty ("key", key);
            // Once the map is built it is the sole source, so an item it does not hold counts as
            // missing.
            const auto found = byKey.find (key);
            return found != byKey.end() ? found->second : nullptr;
        }

        // The map is filled before the batch makes anything, so new items have to be entered here
        // for a later file with the same key to find them. Without the map, look-ups read the
        // folder itself.
        void added (const std::shared_ptr<mvc::ModelNode>& item)
        {
            if (indexed && item != nullptr && item->hasProperty ("key"))
                byKey.try_emplace (item->get ("key").toString(), item);
        }

    private:
        // Only a reference is kept, so the folder must outlive this object; the callers hold it by
        // shared pointer in the same scope.
        const mvc::ListModelNode& folder;
        bool indexed = false;
        std::map<juce::String, std::shared_ptr<mvc::ModelNode>> byKey;
    };
} // namespace

// Both operations objects are handed referenceResolver, which the class declares ahead of them.
// That order has to stay, so that the resolver is built before them and destroyed after them.
DirectoryItemStateController::DirectoryItemStateController (mvc::ModelNode* mainModel, mvc::ModelNode* directory, mvc::ModelNode* browser,
                                                            mvc::ModelNode* const& activeDirectory, const Providers& providers,
                                                            usb::DataSender* sender)
    : directoryModel (shared (directory)),
      directoryBrowserModel (shared (browser)),
      activeDirectoryModel (activeDirectory),
      dataSender (sender),
      recentsFavoritesOperations (directory, referenceResolver, providers),
      capturesOperations (mainModel, directory, referenceResolver)
{
    operationsByNotification.max_load_factor (1.0f);
    // The map holds plain pointers to members of this object. If two objects named the same
    // notification, the later one in this list would get it. The casts give the list one element
    // type.
    for (auto* operations : { static_cast<IDirectoryItemPostLoadOperations*> (&recentsFavoritesOperations),
                              static_cast<IDirectoryItemPostLoadOperations*> (&capturesOperations) })
        for (const auto& name : operations->getNotificationNames())
            operationsByNotification[name] = operations;
}

DirectoryItemStateController::~DirectoryItemStateController() = default;

std::shared_ptr<mvc::CollectionModelNode> DirectoryItemStateController::findFolder (const IFileTypeInfoProvider& provider, const juce::String& key) const
{
    if (activeDirectoryModel == nullptr)
        return {};
    return DirectorySectionModelBuilder::findBuiltFolder (provider, key, activeDirectoryModel->getSubModel (provider.getSectionId()));
}

void DirectoryItemStateController::createOrUpdateItems (const usb::FileFolderData* data, const IFileTypeInfoProvider& provider)
{
    if (data == nullptr || data->files.empty())
        return;
    const auto handling = provider.createItemHandlingStrategy();
    if (handling == nullptr)
        return;
    // The batch keeps the address of this pair and a reference to the transaction, both local to
    // this call, so nothing may hold on to the batch after it returns.
    const std::pair<juce::String, const IFileTypeInfoProvider*> section { handling->getLibraryFolderKey (*data), &provider };
    mvc::ModelTransaction transaction;
    const BatchOperationsData batch { *data, &section, transaction };

    const auto creation = provider.createModelCreationStrategy();
    if (creation == nullptr)
        return;
    // The setlist test comes first, so a setlist folder takes that path even if its storage kind
    // is references.
    const auto [folderKind, storageKind] = kindsOf (data->key, *creation, provider);
    if (folderKind == EmbeddedFolder::setlist)
        createOrUpdateSetlistItems (batch);
    else if (storageKind == EmbeddedFolder::references)
        createOrUpdateReferences (batch);
    else
        createOrUpdateUniqueItems (batch);
}

// Fills existing slots and does not add any. Files without an index or with one out of range are
// skipped: with 8 slots, indexes 0 to 7 are taken and 8 is passed over.
void DirectoryItemStateController::createOrUpdateSetlistItems (const BatchOperationsData& batch)
{
    const auto& provider = *batch.sectionContext->second;
    auto setlist = std::dynamic_pointer_cast<mvc::ArrayModelNode> (findFolder (provider, batch.data.key));
    const auto handling = provider.createItemHandlingStrategy();
    if (setlist == nullptr || handling == nullptr)
        return;
    const int slots = setlist->getNumItems();
    for (const auto& file : batch.data.files)
    {
        if (! file.index.has_value() || *file.index < 0 || *file.index >= slots)
            continue;
        // The range test above is what keeps this unchecked access within the setlist.
        if (auto slot = setlist->getItemUnchecked (*file.index))
            handling->updateItemModel (*slot, { batch.data, file, batch.transaction });
    }
    batch.transaction.perform();
}

void DirectoryItemStateController::createOrUpdateUniqueItems (const BatchOperationsData& batch)
{
    const auto& provider = *batch.sectionContext->second;
    auto folder = std::dynamic_pointer_cast<mvc::ListModelNode> (findFolder (provider, batch.data.key));
    const auto handling = provider.createItemHandlingStrategy();
    if (folder == nullptr || handling == nullptr)
        return;
    ItemsByKey existingItems (*folder, batch.data.files.size());
    for (const auto& file : batch.data.files)
    {
        // A renamed item is still in the folder under its old key. For old key "a" and new key "b"
        // the look-up uses "a", and the strategy gets the record with "b" to update the item
        // found. An empty old key counts as none.
        const auto& lookup = file.oldKey.has_value() && file.oldKey->isNotEmpty() ? *file.oldKey : file.key;
        const DirectoryItem::FileContext context { batch.data, file, batch.transaction };
        if (auto existing = existingItems.find (lookup))
            handling->updateItemModel (*existing, context);
        else if (auto made = handling->createItemModel (context))
        {
            // A file for which the strategy makes no item is left out, and the batch goes on with
            // the next one.
            folder->addListItem (made, &batch.transaction);
            existingItems.added (made);
        }
    }
    batch.transaction.perform();
}

void DirectoryItemStateController::createOrUpdateReferences (const BatchOperationsData& batch)
{
    const auto& [libraryKey, provider] = *batch.sectionContext;
    auto folder = std::dynamic_pointer_cast<mvc::ListModelNode> (findFolder (*provider, batch.data.key));
    if (folder == nullptr)
        return;
    ItemsByKey existingReferences (*folder, batch.data.files.size());
    for (const auto& file : batch.data.files)
    {
        const auto& lookup = file.oldKey.has_value() && file.oldKey->isNotEmpty() ? *file.oldKey : file.key;
        // A reference already in the folder is left as it is, so a repeated record does not add it
        // twice.
        if (existingReferences.find (lookup) != nullptr)
            continue;
        // The look-up may use the old key, but the reference is made for the present one. When
        // none can be made, the file is skipped.
        if (auto reference = RecentsFavoritesItemOperations::createReference (activeDirectoryModel, referenceResolver, file.key, libraryKey,
                                                                              *provider, batch.transaction))
        {
            folder->addListItem (reference, &batch.transaction);
            existingReferences.added (reference);
        }
    }
    batch.transaction.perform();
}

void DirectoryItemStateController::removeItems (const usb::FileFolderData* data, const IFileTypeInfoProvider& provider)
{
    if (data == nullptr)
        return;
    IDirectoryItemHandlingStrategy::Keys keys;
    for (const auto& file : data->files)
        if (file.key.isNotEmpty())
            keys.insert (file.key);
    // This runs ahead of the returns below, so the traverser drops the keys even if the folder
    // turns out not to be found.
    for (const auto& key : keys)
        DirectoryTraverser::forgetItem (key);

    const auto creation = provider.createModelCreationStrategy();
    const auto handling = provider.createItemHandlingStrategy();
    if (creation == nullptr || handling == nullptr)
        return;

    // A record naming no folder of the library changes nothing, and nothing is announced.
    auto folder = findFolder (provider, data->key);
    if (folder == nullptr)
        return;
    mvc::ModelTransaction transaction;
    // Setlist files are placed by slot index, so a setlist takes the clearing call, while list
    // folders have their items removed.
    if (kindsOf (data->key, *creation, provider).first == EmbeddedFolder::setlist)
    {
        if (auto setlist = std::dynamic_pointer_cast<mvc::ArrayModelNode> (folder))
            handling->clearItemsWithKeys (*setlist, keys, transaction);
    }
    else if (auto list = std::dynamic_pointer_cast<mvc::ListModelNode> (folder))
    {
        handling->removeItemsWithKeys (*list, keys, transaction);
    }
    transaction.perform();

    // The announcement carries all non-empty keys of the record, whether or not the folder held an
    // item for them. It is posted after the transaction, when the model has already changed.
    juce::Array<juce::var> deleted;
    for (const auto& key : keys)
        deleted.add (key);
    services::post (notifications::itemDeletedNotification, deleted);
}

void DirectoryItemStateController::requestItemsDeletion (const IFileTypeInfoProvider& provider, const ItemPairs& pairs, bool fromLibrary)
{
    // A vector keeps the folders in the order they first appear, which a map keyed by pointer
    // would not. The pairs (A, 1), (B, 2), (A, 3) become A with 1 and 3, then B with 2, so two
    // requests are made.
    std::vector<std::pair<std::shared_ptr<mvc::ModelNode>, std::vector<std::shared_ptr<mvc::ModelNode>>>> groups;
    for (const auto& [folder, item] : pairs)
    {
        if (folder == nullptr || item == nullptr)
            continue;
        // The folder is captured under a new name because lambdas could not capture structured
        // bindings before C++20.
        auto group = std::find_if (groups.begin(), groups.end(), [&f = folder] (const auto& entry) { return entry.first == f; });
        if (group == groups.end())
            group = groups.insert (groups.end(), { folder, {} });
        group->second.push_back (item);
    }

    for (const auto& [folder, items] : groups)
    {
        const auto request = createRemovalRequest (provider, folder, items, fromLibrary);
        // createRemovalRequest decides which message fits the folder and its items; a kind not
        // listed here sends nothing.
        switch (request.kind)
        {
            case RemovalRequest::removeUserFiles:
                FileMessageSender (dataSender).removeUserFile (request.fileType, request.folderKey, request.keys);
                break;
            case RemovalRequest::removeDownloadsFiles:
                FileMessageSender (dataSender).removeDownloadsFiles (request.fileType, request.folderKey, request.keys);
                break;
            case RemovalRequest::deleteCloudProducts:
            {
                // For cloud products the request's keys serve as the product ids, and no folder
                // key is sent.
                std::vector<juce::String> ids (request.keys.begin(), request.keys.end());
                CloudProductMessageSender (dataSender).deleteProducts (ids, request.fileType);
                break;
            }
            default: break;
        }
    }
}

// Gives null for a name neither object registered. The object stays owned by this controller, so
// callers must not delete it or keep it longer.
IDirectoryItemPostLoadOperations* DirectoryItemStateController::getPostLoadOperations (const juce::String& name) const
{
    const auto found = operationsByNotification.find (name);
    return found != operationsByNotification.end() ? found->second : nullptr;
}

void DirectoryItemStateController::applyPostLoadOperations()
{
    // An object stands in the map once for each of its notification names, so the set lets it
    // through the first time only: three names still mean one call. The map has no fixed order, so
    // neither object may rely on the other having gone first.
    std::set<IDirectoryItemPostLoadOperations*> applied;
    for (const auto& [name, operations] : operationsByNotification)
        if (applied.insert (operations).second)
            operations->applyStoredData();
}
} // namespace velmo::malvor::common
