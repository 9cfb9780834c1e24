/*
 * Finds or makes the chain of folder models that a record describes, and finds such a folder again
 * later. createOrUpdateFolder fills a context from the strategy; buildLevel handles the first path
 * entry, then calls itself for the rest with the folder just found or made as the parent.
 * findBuiltFolder repeats the strategy's key step for the last level, so both ways must derive the
 * same key.
 */
#include "app/directory/DirectorySectionModelBuilder.h"

#include "app/core/constants/NotificationNames.h"
#include "app/directory/IDirectorySectionModelCreationStrategy.h"
#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
void DirectorySectionModelBuilder::createOrUpdateFolder (const DirectoryItem::FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList) const
{
    LevelContext context { record.key, record.name, record.folderClass, record.folderType, record.parentKey, {}, {} };
    context.path = strategy.getPathComponents (record);
    context.parentFolderKey = strategy.getParentFolderKey (record, sectionList);
    buildLevel (context, strategy.getParentFolder (record, sectionList));
}

void DirectorySectionModelBuilder::buildLevel (const LevelContext& context, const std::shared_ptr<mvc::ModelNode>& parent) const
{
    // An empty path or a missing parent builds nothing; levels made by earlier calls stay in
    // place.
    if (context.path.isEmpty() || parent == nullptr)
        return;
    auto list = parent->getSubModel<mvc::ListModelNode> ("subfolders");
    if (list == nullptr)
        return;
    const auto key = strategy.getFolderKey (context);
    const auto name = strategy.getFolderName (context);

    auto folder = list->findListItemByProperty ("folderKey", key);
    if (folder == nullptr)
    {
        // The last level of the path gets the section's own definition for its key; the levels
        // above it are plain folders.
        const auto definition = context.path.size() == 1 ? strategy.getFolderModelFileName (key) : juce::String ("folderModel.xml");
        folder = mvc::ModelFactory::getInstance()->createModel (definition);
        if (folder == nullptr)
            return;
        folder->setName (name);

        const auto type = strategy.getFolderTypeName (context);
        mvc::ModelTransaction transaction;
        folder->set ("folderName", name, &transaction);
        folder->set ("folderKey", key, &transaction);
        folder->set ("folderType", type, &transaction);
        folder->set ("folderClass", strategy.getFolderClassName (context), &transaction);
        folder->set ("parentKey", context.parentFolderKey, &transaction);
        if (folder->hasProperty ("open"))
            folder->set ("open", type == "library", &transaction);
        // Items that the definition brings along get the new folder's name and key in the same
        // transaction.
        assignFolderToElements (folder, key, name, transaction);
        // Performed before the folder joins the list, so that addFolder receives it with its name,
        // key and type already set.
        transaction.perform();

        strategy.addFolder (*list, folder);
        services::post (notifications::folderCreatedNotification, strategy.getSectionName());
    }

    // Down into the level just found or made: by itself, not by a second look-up of its name,
    // which a renamed folder or a same-named sibling would answer wrongly.
    if (context.path.size() >= 2)
    {
        // With the path { "A", "B" } the next call gets { "B" }, and the key of "A" becomes its
        // parentFolderKey.
        auto below = context;
        below.path.remove (0);
        below.parentFolderKey = key;
        buildLevel (below, folder);
    }
}

void DirectorySectionModelBuilder::assignFolderToElements (const std::shared_ptr<mvc::ModelNode>& folder, const juce::String& folderKey,
                                                           const juce::String& folderName, mvc::ModelTransaction& transaction)
{
    DirectoryTraverser::traverseItems (std::dynamic_pointer_cast<mvc::CollectionModelNode> (folder), [&] (std::shared_ptr<mvc::ModelNode> item)
    {
        if (item != nullptr)
        {
            item->set ("folder", folderName, &transaction);
            item->set ("folderKey", folderKey, &transaction);
        }
        return DirectoryTraverser::NoMatch;
    });
}

std::shared_ptr<mvc::CollectionModelNode> DirectorySectionModelBuilder::findBuiltFolder (const IFileTypeInfoProvider& provider, const juce::String& recordKey,
                                                                                        const std::shared_ptr<mvc::ModelNode>& section)
{
    if (auto found = DirectoryTraverser::findFolder (recordKey, section))
        return found;
    if (! recordKey.containsChar ('/'))
        return {};
    const auto creation = provider.createModelCreationStrategy();
    if (creation == nullptr)
        return {};
    DirectoryItem::FolderInfo record;
    record.key = recordKey;
    const auto path = creation->getPathComponents (record);
    if (path.size() < 2)
        return {};
    // Only key, path and parentFolderKey are filled in: for "1_q/Amps" the parent is "1_q". A
    // strategy whose getFolderKey also used the name, class or type would see defaults here and
    // could arrive at a different key than while building.
    LevelContext last;
    last.key = recordKey;
    last.path = juce::StringArray (path[path.size() - 1]);
    last.parentFolderKey = recordKey.upToLastOccurrenceOf ("/", false, false);
    const auto leafKey = creation->getFolderKey (last);
    // An equal key was already searched for at the top, so a second search would find nothing
    // more.
    return leafKey != recordKey ? DirectoryTraverser::findFolder (leafKey, section) : nullptr;
}
} // namespace velmo::malvor::common
