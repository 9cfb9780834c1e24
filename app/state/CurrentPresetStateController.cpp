/*
 * Tells which preset the unit has loaded by reading a small record from the directory's
 * "currentPreset" sub-model and then looking the preset up among the active directory's folders.
 * The record is read afresh for each question, so no answer outlives a change of the model. The
 * two setters write that same sub-model and post the notifications that go with the change.
 * Without the sub-model the setters do nothing and the readers fall back to defaults.
 */
#include "app/state/CurrentPresetStateController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/program/ModelService.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "app/usb/records/DataRecords.h"

namespace velmo::malvor::common
{
// The first argument is kept as a reference to the caller's pointer variable, so that variable
// must outlive this object. The second is a plain pointer that stays with the directory given
// here.
CurrentPresetStateController::CurrentPresetStateController (mvc::ModelNode* const& activeDirectoryModel, mvc::ModelNode* directoryModel)
    : activeDirectory (activeDirectoryModel), directory (directoryModel)
{
}

std::shared_ptr<mvc::ModelNode> CurrentPresetStateController::currentPresetModel() const
{
    return directory != nullptr ? directory->getSubModel ("currentPreset") : nullptr;
}

CurrentPresetStateController::Location CurrentPresetStateController::readLocation() const
{
    Location location;
    auto model = currentPresetModel();
    if (model == nullptr)
        return location;
    location.folderKey = model->get ("folderKey").toString();
    location.index = model->get<int> ("index");
    location.downloadedKey = model->get ("downloadedKey").toString();
    location.keyInPluginFolder = model->get ("keyInPluginFolder").toString();
    // A plug-in key wins over a downloaded key, and a setlist slot is meant only when both are
    // empty. With index 3, an empty downloadedKey and keyInPluginFolder "a/b", the kind is
    // pluginFolder and the index plays no part.
    location.kind = location.keyInPluginFolder.isNotEmpty() ? LocationKind::pluginFolder
                    : location.downloadedKey.isNotEmpty()   ? LocationKind::downloads
                                                            : LocationKind::folder;
    return location;
}

std::shared_ptr<mvc::ModelNode> CurrentPresetStateController::getCurrentPresetModel() const
{
    if (activeDirectory == nullptr)
        return {};
    const auto location = readLocation();
    switch (location.kind)
    {
        case LocationKind::folder:
        {
            auto setlist = std::dynamic_pointer_cast<mvc::ArrayModelNode> (
                DirectoryTraverser::findFolder (location.folderKey, activeDirectory->getSubModel ("presets")));
            // The stored index is not checked before this point. With 8 slots, 0 to 7 pass, while
            // 8 or the default -1 gives null.
            if (setlist == nullptr || location.index < 0 || location.index >= setlist->getNumItems())
                return {};
            return setlist->getItemUnchecked (location.index);
        }
        case LocationKind::downloads:
        {
            auto downloads = std::dynamic_pointer_cast<mvc::ListModelNode> (
                DirectoryTraverser::findFolder ("cloud-0-1", activeDirectory->getSubModel ("presets")));
            return downloads != nullptr ? downloads->findListItemByProperty ("cloudProductId", location.downloadedKey) : nullptr;
        }
        case LocationKind::pluginFolder:
        {
            const auto& key = location.keyInPluginFolder;
            // The folder is everything before the last slash, but the item is matched by its whole
            // key: "a/b/c" is sought in folder "a/b" as "a/b/c". A key without a slash serves as
            // its own folder key.
            const auto folderKey = key.containsChar ('/') ? key.upToLastOccurrenceOf ("/", false, false) : key;
            auto folder = std::dynamic_pointer_cast<mvc::ListModelNode> (
                DirectoryTraverser::findFolder (folderKey, activeDirectory->getSubModel ("pluginPresets")));
            return folder != nullptr ? folder->findListItemByProperty ("key", key) : nullptr;
        }
    }
    return {};
}

std::shared_ptr<mvc::ArrayModelNode> CurrentPresetStateController::getCurrentPresetFolder() const
{
    if (activeDirectory == nullptr)
        return {};
    // The folder key is used whatever the kind, so this can name a setlist while a downloaded or
    // plug-in preset is the loaded one.
    return std::dynamic_pointer_cast<mvc::ArrayModelNode> (
        DirectoryTraverser::findFolder (readLocation().folderKey, activeDirectory->getSubModel ("presets")));
}

bool CurrentPresetStateController::isCurrentPresetDirty() const
{
    auto model = currentPresetModel();
    return model != nullptr && model->get<bool> ("dirty");
}

bool CurrentPresetStateController::isCurrentPresetPluginPreset() const { return readLocation().kind == LocationKind::pluginFolder; }

bool CurrentPresetStateController::isCurrentPresetInCloudFolder() const { return readLocation().kind == LocationKind::downloads; }

bool CurrentPresetStateController::isCurrentPresetFactory() const
{
    auto preset = getCurrentPresetModel();
    return preset != nullptr && preset->get<bool> ("isFactory");
}

void CurrentPresetStateController::setCurrentPreset (const usb::CurrentPresetData& data)
{
    auto model = currentPresetModel();
    if (model == nullptr)
        return;
    // Posted while the model still holds the old location.
    services::post (notifications::currentPresetWillChangeNotification);
    ModelContext context (model);
    // The kind is derived from two of these values, so they change together: a new downloadedKey
    // beside an old keyInPluginFolder would read as a plug-in preset.
    context.beginTransaction();
    context.set ("folderKey", data.folderKey);
    context.set ("index", (int) data.position);
    context.set ("downloadedKey", data.keyInDownloads);
    context.set ("keyInPluginFolder", data.keyInPluginFolder);
    context.commitTransaction();
    services::post (notifications::currentPresetDidChangeNotification);
}

void CurrentPresetStateController::setCurrentPresetDirty (bool dirty)
{
    auto model = currentPresetModel();
    if (model == nullptr)
        return;
    model->set ("dirty", dirty);
    // Posted even when the flag already had this value.
    services::post (notifications::currentPresetDirtyChangedNotification);
}
} // namespace velmo::malvor::common
