#include "app/ui/settings/DeviceSettingsBackupsViewController.h"

#include "app/core/Paths.h"
#include "app/core/constants/NotificationNames.h"
#include "app/state/LocalBackupLoaderThread.h"

namespace velmo::malvor::common
{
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

    backupsByList.emplace (cloudList, std::vector<std::unique_ptr<BackupListEntry>> {});
    backupsByList.emplace (localList, std::vector<std::unique_ptr<BackupListEntry>> {});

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
    // Filling the lists from the unit's backups and the local folder comes with the page's view.
    ++backupsListReloads;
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

const std::vector<std::unique_ptr<BackupListEntry>>* DeviceSettingsBackupsViewController::getEntries (std::int64_t list) const
{
    const auto found = backupsByList.find (list);
    return found != backupsByList.end() ? &found->second : nullptr;
}
} // namespace velmo::malvor::common
