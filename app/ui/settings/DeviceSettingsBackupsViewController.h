#pragma once

#include "app/ui/settings/BackupListEntry.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_core/filesystem/FileSystemWatcher.h"
#include "velmo_layout/List.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::malvor::common
{
class LocalBackupLoaderThread;

/** The backups page: the unit's cloud backups (list 0) and the backups kept in the local
    backup folder (list 1), in two collapsable lists of one multi list. From the moment it is
    made it watches the local backup folder: a deleted file posts
    "localBackupDeletedNotification", the old name of a renamed one
    "localBackupRenamedOldNotification", and every change but a hidden file's queues one
    reload of the lists, however many changes arrive before it runs. Message thread. */
class DeviceSettingsBackupsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                                  public velmo::layout::MultiList::DataSource,
                                                  public velmo::layout::MultiList::StateSource,
                                                  public velmo::layout::CollapsableList::DataSource,
                                                  public velmo::layout::CollapsableList::StateSource
{
public:
    static constexpr std::int64_t cloudList = 0;
    static constexpr std::int64_t localList = 1;

    DeviceSettingsBackupsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                         const juce::String& viewFile);
    DeviceSettingsBackupsViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                         const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DeviceSettingsBackupsViewController() override;

    /** Subscribes the page to the three backup file notifications, through the manager of
        the controller given (a dialog the page opens, say). */
    void subscribeToFileNotifications (velmo::mvc::ViewController* through);
    /** Ends those three subscriptions of the page; its others stay. */
    void unsubscribeFromFileNotifications (velmo::mvc::ViewController* through);
    /** Ends them later, once, on the message loop. */
    void requestUnsubscribeFromFileNotifications();

    /** Reloads both lists. */
    void loadAndUpdateBackupsList();
    /** Whether a reload waits on the message loop. */
    bool isBackupsListReloadPending() const noexcept { return loadAndUpdateBackupsListCall.isPending(); }
    int getNumBackupsListReloads() const noexcept { return backupsListReloads; }
    /** How many backup file notifications have reached the page's subscription. */
    int getNumFileNotificationsReceived() const noexcept { return fileNotificationsReceived; }

    /** What the watcher reports for a file of the local backup folder. */
    void localBackupFolderChanged (const juce::File& file, velmo::FileSystemWatcher::FileSystemEvent event);

    /** The lists' keys, in order, and their header texts. */
    std::vector<std::int64_t> getListKeys() const;
    static juce::String getListHeaderText (std::int64_t list);
    const std::vector<std::unique_ptr<BackupListEntry>>* getEntries (std::int64_t list) const;

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }
    const std::shared_ptr<velmo::mvc::ArrayModelNode>& getBackupsModel() const noexcept { return backupsModel; }
    bool isLocalBackupsLoading() const noexcept { return localBackupsLoading; }

private:
    void setUp();
    void unsubscribeLater();
    static juce::StringArray fileNotificationNames();

    Controller::AsyncMethod<&DeviceSettingsBackupsViewController::unsubscribeLater> unsubscribeFromFileNotificationsCall;
    Controller::AsyncMethod<&DeviceSettingsBackupsViewController::loadAndUpdateBackupsList> loadAndUpdateBackupsListCall;
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();
    std::shared_ptr<velmo::mvc::ArrayModelNode> backupsModel =
        deviceSettingsModel != nullptr ? deviceSettingsModel->getSubModel<velmo::mvc::ArrayModelNode> ("backupsModel") : nullptr;
    std::shared_ptr<velmo::mvc::GenericDialogViewController> confirmationDialog;
    std::unique_ptr<juce::FileChooser> importFileChooser;
    std::unique_ptr<velmo::FileSystemWatcher> localBackupFolderWatcher;
    std::unordered_map<std::int64_t, std::vector<std::unique_ptr<BackupListEntry>>> backupsByList;
    std::unique_ptr<LocalBackupLoaderThread> localBackupLoader;
    bool localBackupsLoading = false;
    std::shared_ptr<velmo::mvc::GenericDialogViewController> renameWindow;

    int backupsListReloads = 0;
    int fileNotificationsReceived = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsBackupsViewController)
};
} // namespace velmo::malvor::common
