#include "app/ui/settings/DeviceSettingsBackupsViewController.h"

#include "app/core/Paths.h"
#include "app/core/constants/NotificationNames.h"
#include "app/state/LocalBackupLoaderThread.h"
#include "app/ui/directory/NativeFileChooser.h"
#include "app/ui/settings/AccountPages.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/usb/DeviceVersion.h"
#include "app/usb/UsbController.h"
#include "app/usb/receivers/LocalBackupFormat.h"
#include "app/usb/senders/CloudBackupMessageSender.h"
#include "app/usb/senders/LocalBackupMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/JsonReader.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String noCloudBackup ("ds-no-backup"), noTimestamp ("ds-no-timestamp"), noKey ("ds-no-key");

DeviceSettingsBackupsViewController::FileChooserFactory& fileChooserFactory()
{
    static DeviceSettingsBackupsViewController::FileChooserFactory factory;
    return factory;
}

DeviceSettingsBackupsViewController::Revealer& revealer()
{
    static DeviceSettingsBackupsViewController::Revealer reveal;
    return reveal;
}

juce::File localBackupFolder()
{
    auto* paths = Paths::getInstanceWithoutCreating();
    return paths != nullptr ? paths->getLocalBackupPath() : juce::File();
}

juce::var readJson (const juce::File& file)
{
    juce::var document;
    if (! file.existsAsFile() || ! velmo::JsonReader::parse (file.loadFileAsString(), document).wasOk())
        return {};
    return document;
}
} // namespace

void DeviceSettingsBackupsViewController::setFileChooserFactory (FileChooserFactory factory) { fileChooserFactory() = std::move (factory); }

void DeviceSettingsBackupsViewController::setRevealer (Revealer reveal) { revealer() = std::move (reveal); }

DeviceSettingsBackupsViewController::DeviceSettingsBackupsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    setUp();
}

DeviceSettingsBackupsViewController::DeviceSettingsBackupsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setUp();
}

// The watcher goes before the lists and the page's bases, so no event reaches a page that
// is being taken apart.
DeviceSettingsBackupsViewController::~DeviceSettingsBackupsViewController() = default;

void DeviceSettingsBackupsViewController::setUp()
{
    localBackupFolderWatcher = std::make_unique<velmo::FileSystemWatcher> (
        [] (const juce::File&) {},
        [this] (const juce::File& file, velmo::FileSystemWatcher::FileSystemEvent event) { localBackupFolderChanged (file, event); });

    backupsByList.emplace (cloudList, Backups {});
    backupsByList.emplace (localList, Backups {});

    // A folder that does not exist yet is not watched.
    if (auto* paths = Paths::getInstanceWithoutCreating())
        localBackupFolderWatcher->addFolder (paths->getLocalBackupPath());
}

void DeviceSettingsBackupsViewController::localBackupFolderChanged (const juce::File& file, velmo::FileSystemWatcher::FileSystemEvent event)
{
    if (file.isHidden())
        return;

    const juce::String* name = nullptr;
    if (event == velmo::FileSystemWatcher::FileSystemEvent::movedAway)
        name = &notifications::localBackupRenamedOldNotification;
    else if (event == velmo::FileSystemWatcher::FileSystemEvent::removed)
        name = &notifications::localBackupDeletedNotification;

    if (name != nullptr)
    {
        velmo::mvc::Notification notification;
        notification.setName (*name);
        sendNotification (notification);
    }

    loadAndUpdateBackupsListCall.trigger (*this);
}

void DeviceSettingsBackupsViewController::loadAndUpdateBackupsList()
{
    ++backupsListReloads;
    updateCloudBackups();
    loadLocalBackups();
    refreshBackupsList();
}

void DeviceSettingsBackupsViewController::connectToModel()
{
    if (auto* state = getMainStateController(); state != nullptr && state->getMainModel() != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*state->getMainModel(), { "internetAvailable" }, [this] { refreshBackupsList(); }));
    if (const auto cloud = account::cloudModel())
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "loggedIn" }, [this] { refreshBackupsList(); }));
    if (backupsModel == nullptr)
        return;
    // One reply of the unit changes many slots: the cloud list is rebuilt once for all of them.
    for (const auto& element : backupsModel->getItems())
        if (element != nullptr)
            registerPropertyObserver (ModelObservation::ofProperties (*element, { "name", "timestamp", "downloadTime", "key" },
                                                                      [this] { cloudBackupsChangedCall.trigger (*this); }));
    registerPropertyObserver (ModelObservation::ofProperties (*backupsModel, { "localBackupsNeedsRefresh" }, [this] { localBackupsNeedRefresh(); }));
}

void DeviceSettingsBackupsViewController::cloudBackupsChanged()
{
    ++cloudListRebuilds;
    updateCloudBackups();
    refreshBackupsList();
}

void DeviceSettingsBackupsViewController::localBackupsNeedRefresh()
{
    if (backupsModel == nullptr || ! static_cast<bool> (backupsModel->get ("localBackupsNeedsRefresh")))
        return;
    loadLocalBackups();
    refreshBackupsList();
    backupsModel->set ("localBackupsNeedsRefresh", false, nullptr);
}

void DeviceSettingsBackupsViewController::updateCloudBackups()
{
    auto& cloud = backupsByList[cloudList];
    cloud.clear();
    if (backupsModel == nullptr)
        return;

    for (const auto& element : backupsModel->getItems())
    {
        if (element == nullptr)
            continue;
        const auto name = element->get ("name").toString();
        if (name == noCloudBackup)
            continue;
        auto backup = std::make_unique<Backup>();
        backup->name = name;
        const auto timestamp = element->get ("timestamp").toString();
        if (timestamp != noTimestamp)
            backup->created = LocalBackupLoaderThread::readTime (timestamp);
        const auto key = element->get ("key").toString();
        if (key != noKey)
            backup->key = key;
        const auto downloadTime = element->get ("downloadTime").toString();
        if (downloadTime.isNotEmpty())
            backup->downloadTime = LocalBackupLoaderThread::readTime (downloadTime);
        cloud.push_back (std::move (backup));
    }
}

void DeviceSettingsBackupsViewController::loadLocalBackups()
{
    localBackupLoader.reset();
    auto deliver = account::whilePageLives (*this, [] (DeviceSettingsBackupsViewController& page, const std::shared_ptr<Backups>& loaded) {
        page.localBackupsLoaded (std::move (*loaded));
    });
    localBackupLoader = std::make_unique<LocalBackupLoaderThread> (getMainStateController(), [deliver] (Backups loaded) {
        // The list moves to the message loop in one piece; a page gone by then drops it.
        auto shared = std::make_shared<Backups> (std::move (loaded));
        juce::MessageManager::callAsync ([deliver, shared] { deliver (shared); });
    });
    localBackupLoader->startThread();
}

void DeviceSettingsBackupsViewController::localBackupsLoaded (Backups loaded)
{
    localBackupsLoading = false;
    backupsByList[localList] = std::move (loaded);
    refreshBackupsList();
    localBackupLoader.reset();
}

void DeviceSettingsBackupsViewController::refreshBackupsList()
{
    // The rows come with the page's view.
    ++rowRebuilds;
}

bool DeviceSettingsBackupsViewController::canImportLocalBackup (const juce::File& file) const
{
    if (! file.existsAsFile())
    {
        VELMO_LOG_ERROR ("Backups: the chosen backup file " << file.getFileName() << " does not exist");
        return false;
    }
    const auto path = file.getFullPathName();
    for (const auto& listed : backupsByList.at (localList))
        if (listed != nullptr && listed->file == path)
            return false;
    return true;
}

juce::String DeviceSettingsBackupsViewController::importedBaseName (const juce::String& name)
{
    // Leading and trailing dots would hide the file or trouble other systems.
    const auto kept = name.retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_.,()")
                          .trimCharactersAtStart (". ")
                          .trimCharactersAtEnd (". ");
    return kept.isEmpty() ? juce::String ("Imported backup") : kept;
}

void DeviceSettingsBackupsViewController::importLocalBackup (const juce::File& file)
{
    if (! canImportLocalBackup (file))
        return;

    const auto document = readJson (file);
    if (document.getDynamicObject() == nullptr || ! document.hasProperty ("payload") || ! document.getProperty ("type", {}).isString()
        || document.getProperty ("type", {}).toString() != "backup")
    {
        VELMO_LOG_ERROR ("Backups: " << file.getFileName() << " is not a backup and is not imported");
        return;
    }

    const auto folder = localBackupFolder();
    if (folder == juce::File() || ! folder.createDirectory())
    {
        VELMO_LOG_ERROR ("Backups: no local backup folder to import " << file.getFileName() << " into");
        return;
    }

    // The file's own "name" picks the target, which never replaces another file.
    const auto base = importedBaseName (document.getProperty ("name", {}).toString());
    auto target = folder.getChildFile (base + ".json");
    for (int number = 2; target.exists() || metadataFileFor (target).exists(); ++number)
        target = folder.getChildFile (base + " " + juce::String (number) + ".json");

    if (target.getParentDirectory() != folder || ! file.copyFileTo (target))
    {
        VELMO_LOG_ERROR ("Backups: " << file.getFileName() << " could not be copied into the local backup folder");
        return;
    }
    createLocalBackupMetadata (target.getFileNameWithoutExtension());
}

juce::File DeviceSettingsBackupsViewController::metadataFileFor (const juce::File& backupFile) { return usb::backup::metadataFileFor (backupFile); }

void DeviceSettingsBackupsViewController::createLocalBackupMetadata (const juce::String& baseName)
{
    const auto folder = localBackupFolder();
    if (baseName.isEmpty() || folder == juce::File())
        return;
    const auto metadata = metadataFileFor (folder.getChildFile (baseName + ".json"));
    if (metadata.getParentDirectory().getParentDirectory() != folder || ! metadata.getParentDirectory().createDirectory())
        return;
    auto* object = new juce::DynamicObject();
    object->setProperty ("downloadTime", juce::String());
    usb::backup::writeJsonFile (metadata, juce::var (object));
}

void DeviceSettingsBackupsViewController::showLocalBackupsFileChooser()
{
    importFileChooser.reset();
    importFileChooser = fileChooserFactory() ? fileChooserFactory()() : std::make_unique<NativeFileChooser>();
    if (importFileChooser == nullptr)
        return;
    IFileChooser::Request request;
    request.title = "Select backup(s) to import";
    request.startFolder = localBackupFolder();
    request.patterns = "*.json";
    request.multiple = true;
    importFileChooser->launchAsync (request, account::whilePageLives (*this, [] (DeviceSettingsBackupsViewController& page,
                                                                                 const juce::Array<juce::File>& files) {
        if (files.isEmpty())
            return;
        for (const auto& file : files)
            page.importLocalBackup (file);
        page.loadLocalBackups();
        page.refreshBackupsList();
    }));
}

const Backup* DeviceSettingsBackupsViewController::findBackup (std::int64_t list, const juce::String& identity) const
{
    const auto found = backupsByList.find (list);
    if (identity.isEmpty() || found == backupsByList.end())
        return nullptr;
    for (const auto& backup : found->second)
        if (backup != nullptr && identityOf (list, *backup) == identity)
            return backup.get();
    return nullptr;
}

juce::String DeviceSettingsBackupsViewController::identityOf (std::int64_t list, const Backup& backup)
{
    return list == cloudList ? backup.key : backup.file;
}

bool DeviceSettingsBackupsViewController::renameLocalBackup (const juce::String& file, const juce::String& newName)
{
    const auto* backup = findBackup (localList, file);
    if (backup == nullptr || newName.trim().isEmpty())
        return false;
    const juce::File backupFile (backup->file);
    auto document = readJson (backupFile);
    if (document.getDynamicObject() == nullptr)
    {
        VELMO_LOG_ERROR ("Backups: " << backupFile.getFileName() << " does not read as a backup and keeps its name");
        return false;
    }
    document.getDynamicObject()->setProperty ("name", newName);
    const bool written = usb::backup::writeJsonFile (backupFile, document);
    loadLocalBackups();
    refreshBackupsList();
    return written;
}

void DeviceSettingsBackupsViewController::deleteLocalBackup (const juce::String& file)
{
    const auto* backup = findBackup (localList, file);
    if (backup == nullptr)
        return;
    // Failures are left to the next listing to show.
    if (backup->metadataFile.isNotEmpty() && juce::File::isAbsolutePath (backup->metadataFile))
        juce::File (backup->metadataFile).deleteFile();
    if (backup->file.isNotEmpty() && juce::File::isAbsolutePath (backup->file))
        juce::File (backup->file).deleteFile();
    loadLocalBackups();
}

void DeviceSettingsBackupsViewController::revealLocalBackup (const juce::String& file) const
{
    const auto* backup = findBackup (localList, file);
    if (backup == nullptr || ! juce::File::isAbsolutePath (backup->file))
        return;
    const juce::File backupFile (backup->file);
    const auto shown = backupFile.existsAsFile() ? backupFile : backupFile.getParentDirectory();
    if (revealer())
        revealer() (shown);
    else
        shown.revealToUser();
}

bool DeviceSettingsBackupsViewController::requestLocalBackup (const juce::String& name)
{
    auto* usb = settingsUnitFor ("the backup request");
    if (usb == nullptr || backupsModel == nullptr)
        return false;
    backupsModel->set ("localBackupName", name, nullptr);
    return LocalBackupMessageSender::requestBackup (usb);
}

bool DeviceSettingsBackupsViewController::updateLocalBackup (const juce::String& file)
{
    const auto* backup = findBackup (localList, file);
    auto* usb = backup != nullptr ? settingsUnitFor ("the backup update") : nullptr;
    if (usb == nullptr || backupsModel == nullptr)
        return false;
    velmo::mvc::ModelTransaction transaction;
    backupsModel->set ("localBackupUpdateRequested", true, &transaction);
    backupsModel->set ("localBackupUpdateName", backup->name, &transaction);
    backupsModel->set ("localBackupUpdateFile", backup->file, &transaction);
    transaction.perform();
    return LocalBackupMessageSender::requestBackup (usb);
}

bool DeviceSettingsBackupsViewController::createCloudBackup (const juce::String& name)
{
    auto* usb = name.trim().isNotEmpty() ? settingsUnitFor ("the cloud backup request") : nullptr;
    return usb != nullptr && CloudBackupMessageSender (usb).createBackup (name);
}

bool DeviceSettingsBackupsViewController::renameCloudBackup (const juce::String& key, const juce::String& newName)
{
    auto* usb = findBackup (cloudList, key) != nullptr && newName.trim().isNotEmpty() ? settingsUnitFor ("the cloud backup's new name") : nullptr;
    return usb != nullptr && CloudBackupMessageSender (usb).renameBackup (key, newName);
}

bool DeviceSettingsBackupsViewController::updateCloudBackup (const juce::String& key)
{
    auto* usb = findBackup (cloudList, key) != nullptr ? settingsUnitFor ("the cloud backup update") : nullptr;
    return usb != nullptr && CloudBackupMessageSender (usb).updateBackup (key);
}

bool DeviceSettingsBackupsViewController::installCloudBackup (const juce::String& key)
{
    auto* usb = findBackup (cloudList, key) != nullptr ? settingsUnitFor ("the cloud backup installation") : nullptr;
    if (usb == nullptr || ! CloudBackupMessageSender (usb).installBackup (key))
        return false;
    if (auto* main = getMainStateController(); main != nullptr && main->getMainModel() != nullptr)
        main->getMainModel()->set ("backupInstallationProgress", 0, nullptr);
    return true;
}

bool DeviceSettingsBackupsViewController::deleteCloudBackup (const juce::String& key)
{
    auto* usb = findBackup (cloudList, key) != nullptr ? settingsUnitFor ("the cloud backup deletion") : nullptr;
    return usb != nullptr && CloudBackupMessageSender (usb).deleteBackup (key);
}

bool DeviceSettingsBackupsViewController::isBackupTooNew (const juce::String& creatorVersion, const juce::String& unitVersion)
{
    return usb::isVersionNewer (usb::stripVersionSuffix (creatorVersion), usb::stripVersionSuffix (unitVersion));
}

bool DeviceSettingsBackupsViewController::passesDigestCheck (const juce::File& file)
{
    const auto document = readJson (file);
    return document.getDynamicObject() != nullptr && LocalBackupLoaderThread::isBackupDocument (document)
           && usb::backup::passesIntegrityCheck (document);
}

juce::String DeviceSettingsBackupsViewController::formatBackupTime (juce::Time time) { return time.formatted ("%B %d, %Y, %H:%M"); }

DeviceSettingsBackupsViewController::InstallOutcome DeviceSettingsBackupsViewController::installLocalBackup (const juce::String& file)
{
    const auto* backup = findBackup (localList, file);
    if (backup == nullptr)
        return InstallOutcome::gone;

    const juce::File backupFile (backup->file);
    if (! passesDigestCheck (backupFile))
    {
        VELMO_LOG_ERROR ("Backups: " << backupFile.getFileName() << " does not match its digest and is not installed");
        return InstallOutcome::damaged;
    }

    auto* usb = settingsUnitFor ("the backup installation");
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    if (usb == nullptr || model == nullptr)
        return InstallOutcome::noUnit;

    const auto version = model->getSubModel ("version");
    const auto unitVersion = version != nullptr ? version->get ("kiposGitHash").toString() : juce::String();
    if (isBackupTooNew (backup->creatorVersion, unitVersion))
        return InstallOutcome::tooNew;

    if (backup->metadataFile.isEmpty() || ! juce::File (backup->metadataFile).existsAsFile())
        createLocalBackupMetadata (backupFile.getFileNameWithoutExtension());
    model->set ("localBackupToInstall", backup->file, nullptr);
    LocalBackupMessageSender::install (usb);
    model->set ("backupInstallationProgress", 0, nullptr);
    return InstallOutcome::requested;
}

juce::StringArray DeviceSettingsBackupsViewController::fileNotificationNames()
{
    return { notifications::localBackupDeletedNotification, notifications::localBackupRenamedOldNotification,
             notifications::cloudBackupDeletedNotification };
}

void DeviceSettingsBackupsViewController::subscribeToFileNotifications (velmo::mvc::ViewController* through)
{
    if (through == nullptr)
        return;

    velmo::mvc::NotificationObserver observer (this);
    observer.forNotifications (fileNotificationNames()).setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) {
        ++fileNotificationsReceived;
    });
    through->addNotificationObserver (observer);
}

void DeviceSettingsBackupsViewController::unsubscribeFromFileNotifications (velmo::mvc::ViewController* through)
{
    if (through == nullptr)
        return;

    velmo::mvc::NotificationObserver observer (this);
    observer.forNotifications (fileNotificationNames());
    through->removeNotificationObserver (observer);
}

// The page reaches the same manager as any dialog it opened, and outlives the queued call.
void DeviceSettingsBackupsViewController::requestUnsubscribeFromFileNotifications() { unsubscribeFromFileNotificationsCall.trigger (*this); }

void DeviceSettingsBackupsViewController::unsubscribeLater() { unsubscribeFromFileNotifications (this); }

std::vector<std::int64_t> DeviceSettingsBackupsViewController::getListKeys() const
{
    std::vector<std::int64_t> keys;
    for (const auto key : { cloudList, localList })
        if (backupsByList.count (key) != 0)
            keys.push_back (key);
    return keys;
}

juce::String DeviceSettingsBackupsViewController::getListHeaderText (std::int64_t list)
{
    if (list == cloudList)
        return juce::String ("CLOUD") + " BACKUPS";
    if (list == localList)
        return juce::String ("LOCAL") + " BACKUPS";
    return {};
}

const DeviceSettingsBackupsViewController::Backups* DeviceSettingsBackupsViewController::getEntries (std::int64_t list) const
{
    const auto found = backupsByList.find (list);
    return found != backupsByList.end() ? &found->second : nullptr;
}
} // namespace velmo::malvor::common
