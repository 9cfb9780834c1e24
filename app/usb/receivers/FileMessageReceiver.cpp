#include "app/usb/receivers/FileMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;
namespace n = notifications;

const FileMessageReceiver::Library& FileMessageReceiver::presets()
{
    static const Library library { n::didReceivePresetsUpdateDataNotification, n::didReceivePresetsDeleteDataNotification,
                                   n::didReceivePresetsFolderCreateDataNotification, n::didReceivePresetsFolderUpdateDataNotification,
                                   n::didReceivePresetsFolderDeleteDataNotification, std::nullopt, true };
    return library;
}

const FileMessageReceiver::Library& FileMessageReceiver::pluginPresets()
{
    static const Library library { n::didReceivePluginPresetsUpdateDataNotification, n::didReceivePluginPresetsDeleteDataNotification,
                                   n::didReceivePluginPresetsFolderCreateDataNotification, n::didReceivePluginPresetsFolderUpdateDataNotification,
                                   n::didReceivePluginPresetsFolderDeleteDataNotification, std::nullopt, true };
    return library;
}

const FileMessageReceiver::Library& FileMessageReceiver::impulseResponses()
{
    static const Library library { n::didReceiveIRsUpdateDataNotification, n::didReceiveIRsDeleteDataNotification,
                                   n::didReceiveIRsFolderCreateDataNotification, n::didReceiveIRsFolderUpdateDataNotification,
                                   n::didReceiveIRsFolderDeleteDataNotification, n::didReceiveIRsDefaultUserFolderNotification, false };
    return library;
}

const FileMessageReceiver::Library& FileMessageReceiver::captures()
{
    static const Library library { n::didReceiveVCsUpdateDataNotification, n::didReceiveVCsDeleteDataNotification,
                                   n::didReceiveVCsFolderCreateDataNotification, n::didReceiveVCsFolderUpdateDataNotification,
                                   n::didReceiveVCsFolderDeleteDataNotification, n::didReceiveVCsDefaultUserFolderNotification, false };
    return library;
}

namespace
{
void postFolder (const juce::String& name, const pb::FolderInfo& folder, std::optional<juce::String> oldKey = {})
{
    FileFolderData::Ptr record (new FileFolderData (folder, std::move (oldKey)));
    library::post (name, juce::var (record.get()));
}
} // namespace

int FileMessageReceiver::handleParsedMessage (const pb::FileMessage& message)
{
    auto main = library::mainModelOr (givenMain);
    if (directory == nullptr && main != nullptr)
        directory = main->getSubModel ("directory");

    const auto& folder = message.folder();
    const int type = message.type();

    if (folder.is_user_default() && (type == 1 || type == 2))
        library::post (*(type == 1 ? impulseResponses() : captures()).defaultUserFolder, library::text (folder.key()));

    if (message.has_user_content_estimate())
    {
        if (directory != nullptr)
            directory->set ("userContentSizeEstimate", message.user_content_estimate(), nullptr);
        return handled;
    }

    const bool isFolderMessage = folder.files_size() == 0;
    const Library* library = nullptr;
    switch (type)
    {
        case 1: library = &impulseResponses(); break;
        case 2: library = &captures(); break;
        case 0:
            library = folder.is_plugin() || (isFolderMessage && juce::String (library::text (folder.key())).startsWith ("/opt/brantel/Plugins"))
                          ? &pluginPresets() : &presets();
            break;
        default: return handled;
    }

    const auto action = message.action();
    // A folder the unit names no key for is no folder: made, it would be a nameless setlist.
    const auto& named = action == MessageAction::UPDATE && message.has_to_folder() ? message.to_folder() : folder;
    if (isFolderMessage && (named.key().empty() || folder.key().empty()))
    {
        VELMO_LOG_WARN ("FILE MESSAGE: a folder report without a folder key is ignored (type " << type << ")");
    }
    else if (isFolderMessage)
    {
        if (action == MessageAction::CREATE || (action == MessageAction::UPDATE && ! message.has_to_folder()))
            postFolder (library->folderCreated, folder);
        else if (action == MessageAction::UPDATE)
            postFolder (library->folderChanged, message.to_folder(),
                        library->folderChangeCarriesOldKey ? std::optional<juce::String> (library::text (folder.key())) : std::nullopt);
        else if (action == MessageAction::DELETE)
            postFolder (library->folderDeleted, folder);
    }
    else if (action == MessageAction::DELETE)
    {
        postFolder (library->filesDeleted, folder);
    }
    else
    {
        postFolder (library->filesChanged, folder);
        if (message.to_folder().files_size() > 0)
            postFolder (library->filesChanged, message.to_folder());
    }

    const bool bulkRunning = main != nullptr && static_cast<bool> (main->get ("isBulkOpRunning"));
    if (! bulkRunning)
        library::post (n::checkFileLimitsNotification);
    return handled;
}
} // namespace velmo::malvor::usb
