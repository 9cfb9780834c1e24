// The directory tasks: one user action on the unit's library each.
#include "app/state/AddSetlistTask.h"
#include "app/state/DuplicateFolderTask.h"
#include "app/state/DuplicateSetlistTask.h"
#include "app/state/EditIRTask.h"
#include "app/state/EditPresetTask.h"
#include "app/state/LoadPresetTask.h"
#include "app/state/UpdateModelsFavoriteStateTask.h"
#include "app/state/UploadPresetTask.h"

#include "app/core/constants/NotificationNames.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/senders/CloudProductMessageSender.h"
#include "app/usb/senders/FileMessageSender.h"
#include "app/usb/senders/RecentsFavoritesMessageSender.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
    usb::DataSender* senderOf (MainStateController& main) { return main.getUsbController(); }

    std::shared_ptr<mvc::ModelNode> directoryOf (MainStateController& main)
    {
        auto* model = main.getMainModel();
        return model != nullptr ? model->getSubModel ("directory") : nullptr;
    }

    juce::String textOf (const std::shared_ptr<mvc::ModelNode>& item, const char* property)
    {
        return item != nullptr && item->hasProperty (property) ? item->get (property).toString() : juce::String();
    }

    bool flagOf (const std::shared_ptr<mvc::ModelNode>& item, const char* property)
    {
        return item != nullptr && item->hasProperty (property) && item->get<bool> (property);
    }

    /** Empty setlist slots declare "isSaved" false; items without the property count as saved. */
    bool isUnsaved (const std::shared_ptr<mvc::ModelNode>& item) { return item != nullptr && item->hasProperty ("isSaved") && ! item->get<bool> ("isSaved"); }

    void showLoadingSpinner()
    {
        GlobalSpinnerOptions::Ptr options (new GlobalSpinnerOptions());
        options->withDelayMs (1000);
        services::post (notifications::showSpinnerNotification, juce::var (options.get()));
    }

    std::vector<IPresetsQueries::Setlist> presetFolders (MainStateController& main)
    {
        auto* directory = main.getDirectoryStateController();
        return directory != nullptr ? directory->getAllPresetsFolders() : std::vector<IPresetsQueries::Setlist> {};
    }
} // namespace

//==============================================================================
void AddSetlistTask::execute()
{
    if (name.isEmpty() || name.contains ("/") || name.contains ("\\") || name.contains (".."))
    {
        VELMO_LOG_ERROR ("AddSetlistTask: refused a setlist name that is no plain folder name: " << name);
        return;
    }
    auto* directory = main.getDirectoryStateController();
    auto root = directoryOf (main);
    if (directory == nullptr || root == nullptr || directory->getPresetsInfoProvider() == nullptr)
        return;
    const auto folders = directory->getAllPresetsFolders();
    if (! directory->getLimitsState().getSection (*directory->getPresetsInfoProvider()).canAddFolders (root->getSubModel ("presets"), 1))
        return;

    auto unique = name;
    for (int counter = 2;;)
    {
        const bool taken = std::any_of (folders.begin(), folders.end(), [&] (const auto& folder) { return folder != nullptr && folder->getName() == unique; });
        if (! taken)
            break;
        unique = name + juce::String (counter++);
    }
    FileMessageSender (senderOf (main)).addUserFolder (0, DirectoryTraverser::userPresetsPrefix + unique, {}, unique, false);
}

void DuplicateSetlistTask::execute()
{
    const auto folders = presetFolders (main);
    if (! juce::isPositiveAndBelow (index, (int) folders.size()))
        return;
    const auto& folder = folders[(size_t) index];
    const auto key = folder != nullptr && folder->hasProperty ("folderKey") ? folder->get ("folderKey").toString() : juce::String();
    FileMessageSender (senderOf (main)).duplicateUserFolder (0, key);
}

void DuplicateFolderTask::execute() { FileMessageSender (senderOf (main)).duplicateUserFolder (fileType, folderKey); }

void EditPresetTask::execute()
{
    usb::FileData record;
    if (name.has_value())
        record.name = *name;
    if (instrument.has_value() && item != nullptr)
        record.instrument = mvc::indexOfEnumValue (item->getPropertyDefinition ("instrument"), *instrument);
    FileMessageSender (senderOf (main)).updateUserFile (0, textOf (item, "folderKey"), textOf (item, "key"), record);
}

void EditIRTask::execute()
{
    usb::FileData record;
    record.name = name;
    FileMessageSender (senderOf (main)).updateUserFile (1, textOf (item, "folderKey"), textOf (item, "key"), record);
}

//==============================================================================
void LoadPresetTask::execute()
{
    if (item == nullptr || flagOf (item, "isCloud"))
        return;
    if (flagOf (item, "isDownloads"))
        loadDownloadedPreset();
    else
        loadStoredPreset();
}

void LoadPresetTask::loadDownloadedPreset()
{
    if (auto* model = main.getMainModel())
        model->set ("downloadedPresetName", textOf (item, "name"), nullptr);
    showLoadingSpinner();
    SetlistPositionMessageSender (senderOf (main)).updateDownloadsSetlist (textOf (item, "cloudProductId"));
}

void LoadPresetTask::loadStoredPreset()
{
    if (flagOf (item, "isPlugin"))
    {
        showLoadingSpinner();
        SetlistPositionMessageSender (senderOf (main)).updatePluginsSetlist (textOf (item, "key"));
        return;
    }
    const int index = item->hasProperty ("index") ? item->get<int> ("index") : 0;
    if (index < 0)
        return;
    showLoadingSpinner();
    SetlistPositionMessageSender (senderOf (main)).updateSetlist (textOf (item, "folderKey"), (std::uint32_t) index);
}

//==============================================================================
void UploadPresetTask::execute()
{
    prepareCloudTransferState();
    for (const auto& [folderKey, keys] : groupKeysByFolder())
        CloudProductMessageSender (senderOf (main)).uploadProducts (std::vector<juce::String> (keys.begin(), keys.end()), folderKey, 0);
}

void UploadPresetTask::prepareCloudTransferState()
{
    auto directory = directoryOf (main);
    auto state = directory != nullptr ? directory->getSubModel ("cloudTransferState") : nullptr;
    if (state == nullptr)
        return;
    state->set ("isUploading", true, nullptr);
    state->set ("transferredFileType", 0, nullptr);
    if (auto transferred = state->getSubModel<mvc::ListModelNode> ("cloudItemsTransferred"))
        transferred->clearListItems (nullptr);
}

std::map<juce::String, juce::StringArray> UploadPresetTask::groupKeysByFolder()
{
    auto directory = directoryOf (main);
    auto state = directory != nullptr ? directory->getSubModel ("cloudTransferState") : nullptr;
    auto transferred = state != nullptr ? state->getSubModel<mvc::ListModelNode> ("cloudItemsTransferred") : nullptr;

    std::map<juce::String, juce::StringArray> keysByFolder;
    for (const auto& item : items)
    {
        if (item == nullptr || isUnsaved (item))
            continue;
        keysByFolder[textOf (item, "folderKey")].add (textOf (item, "key"));
        if (transferred == nullptr)
            continue;
        if (auto reference = mvc::ModelFactory::getInstance()->createModel ("cloudTransferStateFileReferenceModel.xml"))
        {
            reference->set ("model", mvc::PropertyTypeModel::makeValue (item), nullptr);
            transferred->addListItem (reference, nullptr);
        }
    }
    return keysByFolder;
}

//==============================================================================
void UpdateModelsFavoriteStateTask::execute()
{
    updateModelsAndSend();
    if (changedCount == 1 && firstChangedName.isNotEmpty())
        showSingleModelToast();
    else if (changedCount >= 2)
        showBulkToast();
}

void UpdateModelsFavoriteStateTask::updateModelsAndSend()
{
    usb::RecentsFavoritesData record;
    record.isFavorites = true;
    record.type = fileType;
    for (const auto& item : items)
    {
        if (item == nullptr || isUnsaved (item) || flagOf (item, "isFavorite") == newState)
            continue;
        usb::RecentsFavoritesData::Item entry;
        entry.name = textOf (item, "name");
        entry.folderKey = textOf (item, "folderKey");
        entry.folderName = textOf (item, "folder");
        entry.productKey = textOf (item, "key");
        entry.isFactory = flagOf (item, "isFactory");
        entry.isPlugin = fileType == 0 && flagOf (item, "isPlugin");
        record.items.push_back (entry);
        if (item->hasProperty ("isFavorite"))
            item->set ("isFavorite", newState, nullptr);
        if (firstChangedName.isEmpty())
            firstChangedName = entry.name;
        ++changedCount;
    }

    const RecentsFavoritesMessageSender sender (senderOf (main));
    auto options = sender.getFavoritesMessageBuilder (record);
    options.action = newState ? usb::MessageAction::CREATE : usb::MessageAction::DELETE;
    sender.send (options);
}

void UpdateModelsFavoriteStateTask::showSingleModelToast() const
{
    services::postToast ("Directory", firstChangedName + (newState ? " added to" : " removed from") + " favorites.");
}

void UpdateModelsFavoriteStateTask::showBulkToast() const
{
    static const char* const typeNames[] { "Preset", "Impulse Response", "Velmo Capture" };
    const juce::String typeName = juce::isPositiveAndBelow (fileType, 3) ? typeNames[fileType] : "Item";
    const auto text = juce::String (juce::jmin (changedCount, 64)) + " " + typeName + "s" + (newState ? " added to" : " removed from") + " favorites.";
    if (auto* model = main.getMainModel())
        model->set ("postBulkOpToastMessage", text, nullptr);
}
} // namespace velmo::malvor::common
