/*
 * Carries the unit's folder reports into the directory model and sends folder deletions the other
 * way. Work on the model goes through the strategies of the provider passed in, and a strategy the
 * provider does not supply leaves its step out. New folders are built under directoryModel, while
 * look-ups search activeDirectoryModel, because a report may name a folder by path instead of by
 * its own key. Notifications are posted after the model work, so listeners find the model already
 * changed. A deletion request leaves the model alone; the folder goes when a record reaches
 * removeFolder.
 */
#include "app/state/DirectoryFolderStateController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/directory/DirectorySectionModelBuilder.h"
#include "app/directory/IDirectorySectionModelCreationStrategy.h"
#include "app/directory/IDirectorySectionModelDeletionStrategy.h"
#include "app/directory/IDirectorySectionModelModificationStrategy.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <regex>

namespace velmo::malvor::common
{
namespace
{
    // The pattern may match anywhere in the key and needs at least one character in the middle:
    // "local_presets_root" matches, "local__root" does not. The regex is static so that it is
    // compiled once and not for each folder.
    bool isLibraryKey (const juce::String& key)
    {
        static const std::regex libraryRoot ("local_.+_root");
        return std::regex_search (key.toStdString(), libraryRoot);
    }

    /** The record under the found folder's own key. */
    usb::FileFolderData underKnownKey (const usb::FileFolderData& data, const std::shared_ptr<mvc::CollectionModelNode>& folder)
    {
        // The change is made on a copy, so the caller's record keeps the reported key. With no
        // folder found, the copy goes back unchanged.
        auto known = data;
        if (folder != nullptr)
            known.key = folder->get ("folderKey").toString();
        return known;
    }
} // namespace

DirectoryFolderStateController::DirectoryFolderStateController (mvc::ModelNode* main, mvc::ModelNode* directory, mvc::ModelNode* const& activeDirectory,
                                                                const Providers& sectionProviders, usb::DataSender* sender)
    : mainModel (main), directoryModel (directory), activeDirectoryModel (activeDirectory), providers (sectionProviders), dataSender (sender)
{
}

DirectoryItem::FolderInfo DirectoryFolderStateController::makeFolderInfo (const usb::FileFolderData& data, const IFileTypeInfoProvider& provider)
{
    DirectoryItem::FolderInfo info;
    info.key = data.key;
    info.name = data.name;
    info.parentKey = data.parentKey;
    // The tests run in order of precedence: a factory record whose key is "local_x_root" is still
    // a factory folder, and the key's pattern counts only when neither flag is set.
    info.folderType = data.isFactory        ? DirectoryItem::localFactoryFolder
                      : data.isDownloads    ? DirectoryItem::downloadsFolder
                      : isLibraryKey (data.key) ? DirectoryItem::libraryFolder
                                                : DirectoryItem::localUserFolder;
    bool embedded = false;
    if (const auto creation = provider.createModelCreationStrategy())
        embedded = creation->getEmbeddedFolders().count (data.key) > 0;
    // Factory folders count as embedded even when the section's table lacks their key. Other
    // folders are custom unless the table lists them.
    info.folderClass = info.folderType != DirectoryItem::localFactoryFolder && ! embedded ? DirectoryItem::customClass : DirectoryItem::embeddedClass;
    return info;
}

std::shared_ptr<mvc::ModelNode> DirectoryFolderStateController::sectionList (const IFileTypeInfoProvider& provider) const
{
    return directoryModel != nullptr ? directoryModel->getSubModel (provider.getSectionId()) : nullptr;
}

void DirectoryFolderStateController::createOrUpdateFolder (const usb::FileFolderData& data, const IFileTypeInfoProvider& provider)
{
    const auto creation = provider.createModelCreationStrategy();
    if (creation == nullptr)
        return;
    DirectorySectionModelBuilder (*creation).createOrUpdateFolder (makeFolderInfo (data, provider), sectionList (provider));
}

void DirectoryFolderStateController::createDefaultFolders (const IFileTypeInfoProvider& provider)
{
    const auto creation = provider.createModelCreationStrategy();
    if (creation == nullptr)
        return;
    const DirectorySectionModelBuilder builder (*creation);
    const auto section = sectionList (provider);
    for (const auto& info : creation->getDefaultFolders())
        builder.createOrUpdateFolder (info, section);
}

std::shared_ptr<mvc::CollectionModelNode> DirectoryFolderStateController::findReportedFolder (const IFileTypeInfoProvider& provider,
                                                                                             const juce::String& key) const
{
    // activeDirectoryModel is a reference to the owner's pointer, so each call reads its present
    // value, which may be null.
    const auto section = activeDirectoryModel != nullptr ? activeDirectoryModel->getSubModel (provider.getSectionId()) : nullptr;
    return DirectorySectionModelBuilder::findBuiltFolder (provider, key, section);
}

void DirectoryFolderStateController::updateFolder (const IFileTypeInfoProvider& provider, const usb::FileFolderData& data)
{
    // A folder kept under its key is reported by the unit's path for it ("1_q/Amps"), which
    // the folder builder made into levels: the rename is for the last level.
    const auto& reported = data.oldKey.has_value() ? data : underKnownKey (data, findReportedFolder (provider, data.key));
    // The conditional above mixes an existing record with a returned one, so it yields a copy in
    // both cases. The const reference keeps that copy alive until the function ends.
    if (const auto modification = provider.createModelModificationStrategy())
        modification->modifyFolder (reported, activeDirectoryModel, mainModel);
    // With no old key, or with the same key as before, there is no key change for others to
    // follow, so nothing is posted.
    if (! data.oldKey.has_value() || *data.oldKey == data.key)
        return;
    // The clipboards' source folders follow the rename once the clipboards exist.
    services::post (notifications::folderRenamedNotification, juce::StringArray { *data.oldKey, data.key });
}

void DirectoryFolderStateController::removeFolder (const IFileTypeInfoProvider& provider, const usb::FileFolderData& data)
{
    if (data.isFactory)
        return;
    auto folder = findReportedFolder (provider, data.key);
    // A report for a folder that cannot be found ends here, without a notification.
    if (folder == nullptr)
        return;
    // From here on the folder goes by the key the program knows it by.
    const auto known = underKnownKey (data, folder);

    if (auto list = std::dynamic_pointer_cast<mvc::ListModelNode> (folder); list != nullptr && list->get ("folderType").toString() == "library")
    {
        // The loop runs backwards so that a removal does not shift items still to be visited:
        // taking out item 3 moves item 4 to place 3, which is already done.
        for (int i = list->getNumItems(); --i >= 0;)
            if (auto item = list->getListItem (i); item != nullptr && ! static_cast<bool> (item->get ("isFactory")))
                list->removeListItem (i, nullptr);
        // The root itself stays, so its key is not forgotten and no deletion is announced.
        return;
    }

    if (const auto deletion = provider.createModelDeletionStrategy(); deletion != nullptr && deletion->canRemoveFolder (folder))
    {
        // Selections are reset while the folder still hangs in the tree, before it is taken from
        // its parent.
        deletion->resetSelectionsOfFolder (known, folder, mainModel);
        // The parent is found from the folder itself, so the removal works at any depth of
        // nesting.
        if (auto parent = DirectoryTraverser::getParentFolder (folder))
            if (auto subfolders = parent->getSubModel<mvc::ListModelNode> ("subfolders"))
            {
                mvc::ModelTransaction transaction;
                subfolders->removeListItem (folder, &transaction);
                transaction.perform();
            }
    }
    // This uses the folder's own key, so a folder reported as a path is forgotten and announced
    // under the key it had in the model.
    DirectoryTraverser::forgetFolder (known.key);
    services::post (notifications::folderDeletedNotification, juce::StringArray { provider.getSectionName(), known.key });
}

void DirectoryFolderStateController::requestFolderDeletion (int fileType, const juce::String& folderKey, bool flag)
{
    if (folderKey.isNotEmpty())
        FileMessageSender (dataSender).removeUserFolder (fileType, folderKey, flag);
}
} // namespace velmo::malvor::common
