// The two ways a section applies a folder rename.
#include "app/directory/LibraryBasedModelModificationStrategy.h"
#include "app/directory/SetlistBasedModelModificationStrategy.h"

#include "app/state/DirectoryBrowserState.h"
#include "app/state/DirectoryTraverser.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    std::shared_ptr<mvc::ModelNode> directoryOf (mvc::ModelNode* main) { return main != nullptr ? main->getSubModel ("directory") : nullptr; }
} // namespace

void LibraryBasedModelModificationStrategy::modifyFolder (const usb::FileFolderData& record, mvc::ModelNode*, mvc::ModelNode* mainModel) const
{
    auto directory = directoryOf (mainModel);
    // The key does not change in a library rename, so the record's current key still finds the
    // folder. An unknown folder ends the call without a change.
    auto folder = directory != nullptr ? DirectoryTraverser::findFolder (record.key, directory->getSubModel (sectionId)) : nullptr;
    if (folder == nullptr)
        return;
    folder->setName (record.name);
    folder->set ("folderName", record.name);
}

void SetlistBasedModelModificationStrategy::modifyFolder (const usb::FileFolderData& record, mvc::ModelNode*, mvc::ModelNode* mainModel) const
{
    // A setlist's key changes with its name, so the folder can be found only by its old key; a
    // record without one is ignored.
    if (! record.oldKey.has_value())
        return;
    const auto& oldKey = *record.oldKey;
    auto directory = directoryOf (mainModel);
    auto folder = directory != nullptr ? DirectoryTraverser::findFolder (oldKey, directory->getSubModel (sectionId)) : nullptr;
    if (folder == nullptr)
        return;

    // Comes after the lookup, which needs the old key, and before the folder is given its new one.
    DirectoryTraverser::forgetFolder (oldKey);
    folder->setName (record.name);
    folder->set ("folderName", record.name);

    // The names above are set directly; the keys, selections and items below are collected here
    // and performed together at the end.
    mvc::ModelTransaction transaction;
    folder->set ("folderKey", record.key, &transaction);
    if (auto current = directory->getSubModel ("currentPreset"); current != nullptr && current->get ("folderKey").toString() == oldKey)
        current->set ("folderKey", record.key, &transaction);

    // Both paths are computed from the keys alone, so the old one can still be had after the
    // folder was renamed.
    const auto oldPath = DirectoryTraverser::getTreePathForFolderKey (oldKey);
    const auto newPath = DirectoryTraverser::getTreePathForFolderKey (record.key);
    if (oldPath.isNotEmpty() && oldPath != newPath)
    {
        mvc::ModelNode* const active = directory.get();
        DirectoryBrowserState browser (active, nullptr, mainModel->getSubModel ("directoryBrowser").get());
        // Each section's selection is checked, since the old path may be held by more than one;
        // the paste target is not among them and follows separately.
        for (int section = 0; section < (int) DirectoryBrowserState::getSectionNames().size(); ++section)
            browser.replaceSelectedItem (DirectoryBrowserState::getSelectedItemPropertyName (section), oldPath, newPath, &transaction);
        browser.replaceSelectedItem ("selectedPasteItem", oldPath, newPath, &transaction);
    }

    for (const auto& item : folder->getItems())
    {
        if (item == nullptr)
            continue;
        item->set ("folder", record.name, &transaction);
        item->set ("folderKey", record.key, &transaction);
        // A saved preset's key contains its folder's: with the folder key "a/Live" and the name
        // "Clean" it becomes "a/Live/Clean.pb". An empty slot has no file, so its key is left
        // alone.
        if (item->get<bool> ("isSaved"))
            item->set ("key", record.key + "/" + item->get ("name").toString() + ".pb", &transaction);
    }
    transaction.perform();
}
} // namespace velmo::malvor::common
