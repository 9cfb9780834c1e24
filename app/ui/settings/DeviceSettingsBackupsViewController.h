#pragma once

#include "app/state/LocalBackupLoaderThread.h"
#include "velmo_core/gui/IFileChooser.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_core/filesystem/FileSystemWatcher.h"
#include "velmo_layout/List.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::malvor::common
{
namespace layout
{
    class BackupBrowser;
    class BackupListCell;
} // namespace layout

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

    using Backups = std::vector<std::unique_ptr<Backup>>;
    using FileChooserFactory = std::function<std::unique_ptr<IFileChooser>()>;
    /** What reveals a file in the system's file browser. */
    using Revealer = std::function<void (const juce::File&)>;

    /** What an installation request came to. */
    enum class InstallOutcome
    {
        requested,
        /** The backup was made by a newer firmware than the unit's: "Download Failed". */
        tooNew,
        /** The file does not read as a backup whose payload matches its digest. */
        damaged,
        /** The backup is no longer listed. */
        gone,
        noUnit
    };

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

    /** Replaces the chooser the import opens (the native one when none is given). */
    static void setFileChooserFactory (FileChooserFactory factory);
    /** Replaces what reveals a backup file (the system's file browser when none is given). */
    static void setRevealer (Revealer revealer);

    /** Rebuilds the cloud list from the backups model, in element order, empty slots left out. */
    void updateCloudBackups();
    /** Lists the local backup folder again in the background; the list arrives on the
        message loop while the page lives. */
    void loadLocalBackups();
    /** Rebuilds the rows of both lists from the lists. */
    void refreshBackupsList();
    /** Reloads both lists. */
    void loadAndUpdateBackupsList();
    /** How many times a change of the unit's cloud backups rebuilt the cloud list. */
    int getNumCloudListRebuilds() const noexcept { return cloudListRebuilds; }

    /** Whether the file may be imported: it exists and is not listed already. */
    bool canImportLocalBackup (const juce::File& file) const;
    /** Copies one chosen backup file into the local backup folder under its cleaned "name",
        never over another file, with empty metadata; a refused file is logged and skipped. */
    void importLocalBackup (const juce::File& file);
    /** Opens the import chooser; the chosen files are imported in order, then listed. */
    void showLocalBackupsFileChooser();
    /** Writes the empty metadata of the backup file with that base name, replacing any. An
        empty base name writes nothing. */
    static void createLocalBackupMetadata (const juce::String& baseName);
    /** The file base name an imported backup of that display name takes: letters, digits,
        space and "-_.,()" kept, no dot or space at either end, "Imported backup" when nothing is
        left. */
    static juce::String importedBaseName (const juce::String& name);
    /** The metadata file of a backup file. */
    static juce::File metadataFileFor (const juce::File& backupFile);

    /** The listed backup of that list with that file (local) or key (cloud); null when gone. */
    const Backup* findBackup (std::int64_t list, const juce::String& identity) const;
    /** A backup's file (local) or key (cloud): what its dialogs hold on to. */
    static juce::String identityOf (std::int64_t list, const Backup& backup);

    /** Gives the listed local backup a new "name" inside its file; its file name stays. */
    bool renameLocalBackup (const juce::String& file, const juce::String& newName);
    /** Deletes the listed local backup's metadata and file, then lists the folder again. */
    void deleteLocalBackup (const juce::String& file);
    /** Shows the listed local backup's file in the file browser, or the folder once it is gone. */
    void revealLocalBackup (const juce::String& file) const;
    /** Asks the unit for a new local backup under that name; false without a unit. */
    bool requestLocalBackup (const juce::String& name);
    /** Asks the unit for the backup that replaces the listed local backup's file; false when
        it is no longer listed or no unit is connected. */
    bool updateLocalBackup (const juce::String& file);
    /** The unit's cloud backups, each named by its key: a request is sent only for a listed
        backup and a connected unit, and answers whether it was. */
    bool createCloudBackup (const juce::String& name);
    bool renameCloudBackup (const juce::String& key, const juce::String& newName);
    bool updateCloudBackup (const juce::String& key);
    /** Also sets the installation's progress back to 0. */
    bool installCloudBackup (const juce::String& key);
    bool deleteCloudBackup (const juce::String& key);

    /** Asks the unit to install the listed local backup, after the firmware and digest checks. */
    InstallOutcome installLocalBackup (const juce::String& file);

    /** Whether a backup of that creator version is too new for a unit of that version. */
    static bool isBackupTooNew (const juce::String& creatorVersion, const juce::String& unitVersion);
    /** Whether the file is a backup whose payload matches its digest. */
    static bool passesDigestCheck (const juce::File& file);
    /** A backup time as the rows show it, in local time: "January 10, 2024, 19:40". */
    static juce::String formatBackupTime (juce::Time time);
    int getNumRowRebuilds() const noexcept { return rowRebuilds; }
    /** Whether a reload waits on the message loop. */
    bool isBackupsListReloadPending() const noexcept { return loadAndUpdateBackupsListCall.isPending(); }
    int getNumBackupsListReloads() const noexcept { return backupsListReloads; }
    /** How many backup file notifications have reached the page's subscription. */
    int getNumFileNotificationsReceived() const noexcept { return fileNotificationsReceived; }

    /** The page's browser; null before its view is loaded. */
    layout::BackupBrowser* getBackupBrowser() const;
    /** The name window of a new backup, local or cloud. */
    void showCreateBackupModal (bool local);
    /** "Download Failed": the backup was made by a newer firmware than the unit's. */
    void showLocalBackupTooNewModal();
    /** A notice in the confirmation window: its title and text, one "OK" button. */
    void showBackupNotice (const juce::String& title, const juce::String& text);
    /** The row dialogs, each holding on to its backup by file (local) or key (cloud). */
    void showRenameBackupModal (std::int64_t list, const juce::String& identity);
    void showUpdateBackupModal (std::int64_t list, const juce::String& identity);
    void showInstallBackupModal (std::int64_t list, const juce::String& identity);
    void showDeleteBackupModal (std::int64_t list, const juce::String& identity);
    /** The create or rename window shown; the Grid View error shown. */
    const std::shared_ptr<velmo::mvc::GenericDialogViewController>& getModalDialog() const noexcept { return modalDialog; }
    const std::shared_ptr<velmo::mvc::GenericDialogViewController>& getErrorDialog() const noexcept { return errorDialog; }
    /** Whether the cloud list can show backups: signed in and online. */
    bool isSignedInAndOnline() const;
    /** "January 10, 2024, 19:40 UTC", as the dialogs print a backup's time. */
    static juce::String formatDialogTime (juce::Time time);

    size_t getNumLists (velmo::layout::MultiList&) override { return 2; }
    std::unique_ptr<velmo::layout::CollapsableList> createList (velmo::layout::MultiList& list, long width, size_t index) override;
    std::unique_ptr<velmo::layout::ListCell> getHeaderCell (velmo::layout::CollapsableList& list) override;
    size_t getNumCells (velmo::layout::CollapsableList& list) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::CollapsableList& list, const velmo::IndexPath& path) override;

    /** What the watcher reports for a file of the local backup folder. */
    void localBackupFolderChanged (const juce::File& file, velmo::FileSystemWatcher::FileSystemEvent event);

    /** The lists' keys, in order, and their header texts. */
    std::vector<std::int64_t> getListKeys() const;
    static juce::String getListHeaderText (std::int64_t list);
    const Backups* getEntries (std::int64_t list) const;

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }
    const std::shared_ptr<velmo::mvc::ArrayModelNode>& getBackupsModel() const noexcept { return backupsModel; }
    bool isLocalBackupsLoading() const noexcept { return localBackupsLoading; }

protected:
    void connectToModel() override;
    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

private:
    void setUp();
    void cloudBackupsChanged();
    void localBackupsNeedRefresh();
    void unsubscribeLater();
    void localBackupsLoaded (Backups loaded);
    static juce::StringArray fileNotificationNames();
    void applicationSuspendedChanged();
    void gridNotVisibleChanged();
    void setCreateRowIcon (std::int64_t list, const char* drawableName);
    void decorateLocalRows();
    std::shared_ptr<velmo::mvc::GenericDialogViewController> openDialog (const char* viewFile);
    using NameAction = std::function<void (DeviceSettingsBackupsViewController&, const juce::String&)>;
    /** The create and rename windows' buttons and keys: close, or the action with the cleaned name. */
    void bindNameWindow (velmo::mvc::GenericDialogViewController& dialog, NameAction confirm);
    /** The update and install question: its title and text, Cancel and the close button closing it. */
    std::shared_ptr<velmo::mvc::GenericDialogViewController> openConfirmation (const juce::String& title, const juce::String& text);
    /** Subscribed to the file notifications until the window's view unloads. */
    void subscribeWhileShown (velmo::mvc::GenericDialogViewController& dialog);
    void closeModalDialog();

    Controller::AsyncMethod<&DeviceSettingsBackupsViewController::unsubscribeLater> unsubscribeFromFileNotificationsCall;
    Controller::AsyncMethod<&DeviceSettingsBackupsViewController::loadAndUpdateBackupsList> loadAndUpdateBackupsListCall;
    Controller::AsyncMethod<&DeviceSettingsBackupsViewController::cloudBackupsChanged> cloudBackupsChangedCall;
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();
    std::shared_ptr<velmo::mvc::ArrayModelNode> backupsModel =
        deviceSettingsModel != nullptr ? deviceSettingsModel->getSubModel<velmo::mvc::ArrayModelNode> ("backupsModel") : nullptr;
    std::shared_ptr<velmo::mvc::GenericDialogViewController> errorDialog;
    std::unique_ptr<IFileChooser> importFileChooser;
    std::unique_ptr<velmo::FileSystemWatcher> localBackupFolderWatcher;
    std::unordered_map<std::int64_t, Backups> backupsByList;
    std::unique_ptr<LocalBackupLoaderThread> localBackupLoader;
    bool localBackupsLoading = false;
    std::shared_ptr<velmo::mvc::GenericDialogViewController> modalDialog;

    int backupsListReloads = 0;
    int fileNotificationsReceived = 0;
    int rowRebuilds = 0;
    int cloudListRebuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsBackupsViewController)
};
} // namespace velmo::malvor::common
