/*
 * Queues copies of the recents and favourites records as they are reported, then turns each one
 * into edits of the matching reference folder. Storing and applying are separate steps: storeData
 * only fills the queue, and applyStoredData empties it in order of arrival. Within one record all
 * list edits share a single transaction. The favourite flags live on the referenced items, not on
 * the references, so they are set after that transaction has been performed.
 */
#include "app/directory/RecentsFavoritesItemOperations.h"

#include "app/state/DirectoryTraverser.h"
#include "app/state/ReferenceResolver.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <set>

namespace velmo::malvor::common
{
namespace
{
    const juce::String createName { "didReceiveRecentsFavoritesCreateDataNotification" };
    const juce::String updateName { "didReceiveRecentsFavoritesUpdateDataNotification" };
    const juce::String deleteName { "didReceiveRecentsFavoritesDeleteDataNotification" };

    enum Operation
    {
        create = 0,
        update = 1,
        remove = 2
    };

    const char* kindOf (const usb::RecentsFavoritesData& record) { return record.isFavorites ? "Favorites" : "Recent"; }
} // namespace

RecentsFavoritesItemOperations::RecentsFavoritesItemOperations (mvc::ModelNode* directory, const ReferenceResolver& resolver, const Providers& sectionProviders)
    : directoryModel (directory), referenceResolver (resolver), providers (sectionProviders)
{
}

RecentsFavoritesItemOperations::~RecentsFavoritesItemOperations() { pending.clear(); }

juce::StringArray RecentsFavoritesItemOperations::getNotificationNames() const
{
    return { createName, updateName, deleteName };
}

void RecentsFavoritesItemOperations::storeData (const juce::String& name, const juce::var& payload)
{
    // A payload of another type is ignored. The record is copied, so the queue does not depend on
    // the payload staying alive or unchanged.
    if (auto* record = dynamic_cast<usb::RecentsFavoritesData*> (payload.getObject()))
        pending.emplace_back (name, new usb::RecentsFavoritesData (*record));
}

void RecentsFavoritesItemOperations::applyStoredData()
{
    // The queue is emptied before the loop, so a record stored while these are applied goes into a
    // fresh queue and cannot invalidate the iteration.
    auto records = std::exchange (pending, {});
    // Update and delete are recognised by name; the remaining name means create.
    for (const auto& [name, record] : records)
        applyRecord (*record, name == updateName ? update : name == deleteName ? remove : create);
}

std::shared_ptr<mvc::ListModelNode> RecentsFavoritesItemOperations::findReferenceFolder (const usb::RecentsFavoritesData& record,
                                                                                        const IFileTypeInfoProvider& provider) const
{
    if (directoryModel == nullptr)
        return {};
    // The sectionProvider passed in decides both the list id and the section searched, so each
    // section has its own pair of folders.
    const auto key = record.isFavorites ? provider.getFavoritesListId() : provider.getRecentListId();
    return std::dynamic_pointer_cast<mvc::ListModelNode> (DirectoryTraverser::findFolder (key, directoryModel->getSubModel (provider.getSectionId())));
}

void RecentsFavoritesItemOperations::applyRecord (const usb::RecentsFavoritesData& record, int operation)
{
    // Types: 0 presets, 1 impulse responses, 2 captures; providers are in section order.
    const IFileTypeInfoProvider* sectionProvider = nullptr;
    // The record's type is not an index into the providers: type 1 uses providers[3], because
    // plug-in presets take index 1. An unknown type drops the whole record.
    switch (record.type)
    {
        case 0: sectionProvider = providers[0].get(); break;
        case 1: sectionProvider = providers[3].get(); break;
        case 2: sectionProvider = providers[2].get(); break;
        default: return;
    }
    if (sectionProvider == nullptr)
        return;
    auto folder = findReferenceFolder (record, *sectionProvider);
    if (folder == nullptr)
        return;

    mvc::ModelTransaction transaction;
    // The targets an update takes out of the favourites lose their flag, unless the record
    // names them again.
    std::vector<std::shared_ptr<mvc::ModelNode>> leaving;
    // The old targets are collected before the clear, while the folder still lists their
    // references. Recents carry no flag, so nothing is collected for them.
    if (operation == update)
    {
        if (record.isFavorites)
            for (const auto& entry : folder->getItems())
                leaving.push_back (referenceResolver.resolve (entry));
        folder->clearListItems (&transaction);
    }

    std::vector<std::shared_ptr<mvc::ModelNode>> kept;
    // Counts the entries added so far, so a skipped item leaves no gap. With items A, B, C and no
    // target for B, A goes in at 0 and C at 1.
    int position = 0;
    for (const auto& item : record.items)
    {
        // A plug-in preset is listed in the presets' folder, but its target has to be looked up in
        // the plug-in section, hence the second provider for the item alone.
        const auto* provider = record.type == 0 && item.isPlugin ? providers[1].get() : sectionProvider;
        if (provider == nullptr)
            continue;
        const ItemContext context { *folder, record, *provider, item, transaction };
        // The removed reference is kept because it still leads to the target whose flag must be
        // cleared below.
        if (operation == remove)
        {
            if (auto removed = removeReference (context))
                kept.push_back (removed);
            continue;
        }
        // Taking out an earlier entry with the same key first makes a repeated create move the
        // item to the front instead of listing it twice.
        if (operation == create)
            removeReference (context);
        if (auto added = addReference (context, position))
        {
            kept.push_back (added);
            ++position;
        }
    }
    transaction.perform();

    if (! record.isFavorites)
        return;
    // Targets are compared by node, since an update builds new references even for items that
    // stay. If the favourites were A and B and the update names B and C, then B and C are set to
    // true and only A is cleared.
    std::set<mvc::ModelNode*> named;
    for (const auto& reference : kept)
    {
        setFavoriteFlag (reference, operation != remove);
        if (auto target = referenceResolver.resolve (reference))
            named.insert (target.get());
    }
    // An old entry may have resolved to nothing, so null is skipped here.
    for (const auto& target : leaving)
        if (target != nullptr && named.count (target.get()) == 0 && target->hasProperty ("isFavorite"))
            target->set ("isFavorite", false);
}

// Removes the first entry whose key matches and returns it, or returns null when the folder has
// none. Only the product key is compared; the folder key serves the log.
std::shared_ptr<mvc::ModelNode> RecentsFavoritesItemOperations::removeReference (const ItemContext& context) const
{
    const auto& key = context.item.productKey;
    auto found = context.folder.findListItem ([&key] (const std::shared_ptr<mvc::ModelNode>& entry)
    {
        return entry != nullptr && entry->get ("key").toString() == key;
    });
    if (found == nullptr)
        return {};
    context.folder.removeListItem (found, &context.transaction);
    VELMO_LOG_INFO ("Deleted a reference to a file from " << kindOf (context.record) << " - key: " << key << ", name: " << context.item.name
                                                          << ", folder: " << context.item.folderKey);
    return found;
}

// Returns null without touching the folder when no reference can be made, and the caller then
// leaves its position unchanged.
std::shared_ptr<mvc::ModelNode> RecentsFavoritesItemOperations::addReference (const ItemContext& context, int position) const
{
    auto reference = createReference (directoryModel, referenceResolver, context.item.productKey, context.item.folderKey, context.provider,
                                       context.transaction);
    if (reference == nullptr)
        return {};
    context.folder.addListItem (position, reference, &context.transaction);
    VELMO_LOG_INFO ("Added a reference to a file to " << kindOf (context.record) << " - key: " << context.item.productKey
                                                      << ", name: " << context.item.name << ", folder: " << context.item.folderKey);
    return reference;
}

void RecentsFavoritesItemOperations::setFavoriteFlag (const std::shared_ptr<mvc::ModelNode>& reference, bool value) const
{
    auto target = referenceResolver.resolve (reference);
    // The flag is written only to a separate target that has the property, never to the reference
    // itself. It is set directly, outside any transaction.
    if (target != nullptr && target != reference && target->hasProperty ("isFavorite"))
        target->set ("isFavorite", value);
}

std::shared_ptr<mvc::ModelNode> RecentsFavoritesItemOperations::createReference (const mvc::ModelNode* directory, const ReferenceResolver& resolver,
                                                                                  const juce::String& productKey, const juce::String& folderKey,
                                                                                  const IFileTypeInfoProvider& provider, mvc::ModelTransaction& transaction)
{
    // The item found may itself be a reference; resolving it first makes the new entry point at
    // the underlying item rather than at another reference.
    auto target = resolver.resolve (DirectoryTraverser::findItemInFolder (directory, productKey, folderKey, provider.getSectionId()));
    if (target == nullptr)
    {
        VELMO_LOG_ERROR ("Skipped creating a directory reference - target not found - key: " << productKey << ", folder: " << folderKey);
        return {};
    }
    auto reference = mvc::ModelFactory::getInstance()->createModel ("directoryItemReferenceModel.xml");
    if (reference == nullptr)
        return {};
    reference->set ("key", productKey, &transaction);
    auto holder = mvc::PropertyTypeModel::makeValue (target);
    reference->set ("referencedModel", holder, &transaction);
    return reference;
}
} // namespace velmo::malvor::common
