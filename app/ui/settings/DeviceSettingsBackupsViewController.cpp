/*
 * Lists cloud and local backups in one browser and creates, imports, renames, updates, installs
 * and deletes them. Cloud entries are copied from the slots of the backups model, local ones
 * arrive from a loader thread; both land in one map keyed by list, which the browser reads through
 * this page at each rebuild. Folder events and model observers start the reloads. Since a reload
 * replaces the entries, rows and dialogs keep a backup's key or file path and look it up again
 * when used. Local backup requests put their details into a model before the message is sent.
 */
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"

#include "app/core/Paths.h"
#include "app/core/constants/NotificationNames.h"
#include "app/state/LocalBackupLoaderThread.h"
#include "velmo_core/gui/NativeFileChooser.h"
#include "app/ui/layout/BackupBrowser.h"
#include "app/ui/layout/BackupListCell.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/settings/AccountPages.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/usb/DeviceVersion.h"
#include "app/usb/UsbController.h"
#include "app/usb/receivers/LocalBackupFormat.h"
#include "app/usb/senders/CloudBackupMessageSender.h"
#include "app/usb/senders/LocalBackupMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/JsonReader.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
// Marker texts in the cloud slots of the model. updateCloudBackups compares them exactly: the
// first drops the whole slot, the other two leave the field of the entry at its default.
const juce::String noCloudBackup ("ds-no-backup"), noTimestamp ("ds-no-timestamp"), noKey ("ds-no-key");

// The function-local static is made at the first call and shared by the pages of this class. It
// stays an empty function until setFileChooserFactory fills it, and empty means the native
// chooser.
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

// Gives an invalid File when the Paths instance does not exist, without creating it. Callers
// compare with juce::File() before they build a child path from the result.
juce::File localBackupFolder()
{
    auto* paths = Paths::getInstanceWithoutCreating();
    return paths != nullptr ? paths->getLocalBackupPath() : juce::File();
}

// A missing file and text that does not parse both come back as a void var, so callers need just
// one test, getDynamicObject() against null, to cover them.
juce::var readJson (const juce::File& file)
{
    juce::var document;
    if (! file.existsAsFile() || ! velmo::JsonReader::parse (file.loadFileAsString(), document).wasOk())
        return {};
    return document;
}
} // namespace

// Setting an empty function brings back the default behaviour; the same holds for the revealer
// below.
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
DeviceSettingsBackupsViewController::~DeviceSettingsBackupsViewController()
{
    // The view goes after the page's members: its lists no longer ask the page for anything.
    if (auto* browser = getBackupBrowser())
    {
        auto& lists = browser->getList();
        // Each inner list was given its own pointer to the page in createList, so clearing the
        // outer list alone would leave those pointers behind.
        for (size_t i = 0; i < lists.getNumLists(); ++i)
            if (auto* list = lists.getList (i))
            {
                list->setDataSource (nullptr);
                list->setStateSource (nullptr);
            }
        lists.setDataSource (nullptr);
        lists.setStateSource (nullptr);
    }
}

void DeviceSettingsBackupsViewController::setUp()
{
    // The first callback is deliberately idle; the second one, which also tells the kind of event,
    // does the work. It captures the bare page pointer, so the watcher must not outlive the page.
    localBackupFolderWatcher = std::make_unique<velmo::FileSystemWatcher> (
        [] (const juce::File&) {},
        [this] (const juce::File& file, velmo::FileSystemWatcher::FileSystemEvent event) { localBackupFolderChanged (file, event); });

    // Both keys exist from here on, even with no backups. canImportLocalBackup relies on it: its
    // at (localList) would throw for a missing key.
    backupsByList.emplace (cloudList, Backups {});
    backupsByList.emplace (localList, Backups {});

    // The folder is made now, so that a backup another program puts there is seen from the start.
    if (auto* paths = Paths::getInstanceWithoutCreating())
    {
        const auto folder = paths->getLocalBackupPath();
        if (! folder.createDirectory())
            VELMO_LOG_WARN ("Backups: the local backup folder could not be made and is not watched");
        localBackupFolderWatcher->addFolder (folder);
    }
}

// A file that vanished or was renamed is announced at once, so that a dialog open on a backup can
// close. The other kinds of event skip the notification and lead straight to the reload, which is
// triggered through a call object instead of being run here.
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
    // The observers on the main and cloud models do not depend on the backups model, so they are
    // registered before the test below that may end the method. A change of sign-in or connection
    // only rebuilds the rows, because it alters which rows are shown and not the entries.
    if (auto* state = getMainStateController(); state != nullptr && state->getMainModel() != nullptr)
    {
        registerPropertyObserver (ModelObservation::ofProperties (*state->getMainModel(), { "applicationSuspended" }, [this] { applicationSuspendedChanged(); }));
        registerPropertyObserver (ModelObservation::ofProperties (*state->getMainModel(), { "internetAvailable" }, [this] { refreshBackupsList(); }));
    }
    if (const auto cloud = account::cloudModel())
        registerPropertyObserver (ModelObservation::ofProperties (*cloud, { "loggedIn" }, [this] { refreshBackupsList(); }));
    if (backupsModel == nullptr)
        return;
    // One reply of the unit changes many slots: the cloud list is rebuilt once for all of them.
    for (const auto& element : backupsModel->getItems())
        if (element != nullptr)
            registerPropertyObserver (ModelObservation::ofProperties (*element, { "name", "timestamp", "downloadTime", "key" },
                                                                      [this] { cloudBackupsChangedCall.trigger (*this); }));
    registerPropertyObserver (ModelObservation::ofProperties (*backupsModel, { "gridNotVisible" }, [this] { gridNotVisibleChanged(); }));
    registerPropertyObserver (ModelObservation::ofProperties (*backupsModel, { "localBackupsNeedsRefresh" }, [this] { localBackupsNeedRefresh(); }));
}

void DeviceSettingsBackupsViewController::cloudBackupsChanged()
{
    ++cloudListRebuilds;
    updateCloudBackups();
    refreshBackupsList();
}

// Resetting the flag at the end changes the very property this method observes. If that calls it
// again, the flag reads false and the first test returns, so the reload is not repeated.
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
    // The list is emptied before the model is tested, so a page without a backups model shows no
    // cloud backups instead of old ones.
    auto& cloud = backupsByList[cloudList];
    cloud.clear();
    if (backupsModel == nullptr)
        return;

    for (const auto& element : backupsModel->getItems())
    {
        if (element == nullptr)
            continue;
        // Slots marked empty make no row: with the names "A", "ds-no-backup" and "B" the list gets
        // two entries, in the order of the model.
        const auto name = element->get ("name").toString();
        if (name == noCloudBackup)
            continue;
        auto backup = std::make_unique<Backup>();
        backup->name = name;
        const auto timestamp = element->get ("timestamp").toString();
        if (timestamp != noTimestamp)
            backup->created = LocalBackupLoaderThread::readTime (timestamp);
        // An entry whose key is the marker keeps an empty key. It is still listed, but findBackup
        // refuses an empty identity, so the dialogs and requests for that row do nothing.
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
    // The earlier loader is destroyed before the next one is made, so the page holds one at a
    // time. The entries already in the map stay there until localBackupsLoaded replaces them,
    // which keeps the old rows on screen meanwhile.
    localBackupLoader.reset();
    auto deliver = account::whilePageLives (*this, [] (DeviceSettingsBackupsViewController& page, const std::shared_ptr<Backups>& loaded) {
        page.localBackupsLoaded (std::move (*loaded));
    });
    localBackupLoader = std::make_unique<LocalBackupLoaderThread> (getMainStateController(), [deliver] (Backups loaded) {
        // The list moves to the message loop in one piece; a page gone by then drops it.
        auto shared = std::make_shared<Backups> (std::move (loaded));
        // callAsync takes a std::function, which has to be copyable, while a vector of unique
        // pointers is not; the shared pointer around the list makes the lambda copyable. The
        // lambda given to whilePageLives then moves the list out.
        juce::MessageManager::callAsync ([deliver, shared] { deliver (shared); });
    });
    localBackupLoader->startThread();
}

// Runs on the message loop, never on the loader's own thread, which is why the loader can be
// destroyed at the end. The loading flag is cleared before the rebuild because the local header
// reads it to show or hide its spinner.
void DeviceSettingsBackupsViewController::localBackupsLoaded (Backups loaded)
{
    localBackupsLoading = false;
    backupsByList[localList] = std::move (loaded);
    refreshBackupsList();
    localBackupLoader.reset();
}

void DeviceSettingsBackupsViewController::refreshBackupsList()
{
    ++rowRebuilds;
    auto* browser = getBackupBrowser();
    if (browser == nullptr)
        return;
    // The rebuild makes new cells from the layout that both lists share, so what decorateLocalRows
    // adds is lost each time and has to be applied again afterwards.
    browser->getList().rebuild();
    browser->resized();
    decorateLocalRows();
}

bool DeviceSettingsBackupsViewController::canImportLocalBackup (const juce::File& file) const
{
    if (! file.existsAsFile())
    {
        VELMO_LOG_ERROR ("Backups: the chosen backup file " << file.getFileName() << " does not exist");
        return false;
    }
    const auto path = file.getFullPathName();
    // A file that is already listed is turned down. The chooser opens in the backup folder itself,
    // and without this test picking a file there would put a second, numbered copy next to it.
    for (const auto& listed : backupsByList.at (localList))
        if (listed != nullptr && listed->file == path)
            return false;
    return true;
}

// Makes a file name out of a backup's display name. Slashes, colons and other characters outside
// the set are dropped, so the result cannot name another folder: "../My:Set." first becomes
// "..MySet." and, once trimmed, "MySet". A name with nothing left becomes "Imported backup".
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
    // The document must be an object with a "payload" and the text "backup" as its "type";
    // anything else is refused before a file is written. The digest is not part of this test, it
    // is checked when the backup is installed.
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
    // Counts up from 2 until both the backup file and its metadata file are free: if "Set.json"
    // and "Set 2.json" exist, the copy becomes "Set 3.json". A metadata file left without its
    // backup also blocks a name, so an import does not take over another backup's metadata.
    for (int number = 2; target.exists() || metadataFileFor (target).exists(); ++number)
        target = folder.getChildFile (base + " " + juce::String (number) + ".json");

    // The parent test makes sure that the target lies directly in the backup folder, whatever the
    // name turned into; the copy is not tried otherwise.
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
    // The metadata file has to sit exactly one folder below the backup folder, hence the two
    // parent steps. A base name that leads elsewhere writes nothing, and the subfolder is made
    // when it is missing.
    const auto metadata = metadataFileFor (folder.getChildFile (baseName + ".json"));
    if (metadata.getParentDirectory().getParentDirectory() != folder || ! metadata.getParentDirectory().createDirectory())
        return;
    // The var built for writing takes over the raw object by reference count. The file starts with
    // an empty download time, as nothing has been installed yet.
    auto* object = new juce::DynamicObject();
    object->setProperty ("downloadTime", juce::String());
    usb::backup::writeJsonFile (metadata, juce::var (object));
}

void DeviceSettingsBackupsViewController::showLocalBackupsFileChooser()
{
    importFileChooser.reset();
    // The first pair of brackets fetches the stored factory and the second runs it. A factory may
    // return null, in which case no chooser opens.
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
        // An empty selection leaves the list as it is. Otherwise each file is imported on its own,
        // so one that is refused does not stop the next, and the folder is read again once after
        // the last.
        if (files.isEmpty())
            return;
        for (const auto& file : files)
            page.importLocalBackup (file);
        page.loadLocalBackups();
        page.refreshBackupsList();
    }));
}

// The pointer belongs to backupsByList and dies when that list is cleared or replaced, so callers
// use it before they start anything that reloads and never store it. An unknown list, an empty
// identity and a backup that has gone all give null; with equal identities the first entry wins.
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

// Cloud backups are told apart by their key and local ones by their file path. Names are not used,
// because two backups may share one.
juce::String DeviceSettingsBackupsViewController::identityOf (std::int64_t list, const Backup& backup)
{
    return list == cloudList ? backup.key : backup.file;
}

// Renaming changes the "name" inside the document, while the file keeps its own name. The path
// therefore stays valid as the backup's identity, and the metadata file, whose place follows from
// that path, still belongs to it.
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
    // The folder is read in the background, so the refresh below still draws the old name; the new
    // one appears when localBackupsLoaded delivers the list. This happens after a failed write
    // too, so the rows follow what is on disk.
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
    // juce::File has to be given an absolute path, so an empty or relative one is left alone
    // instead of being resolved against some other folder.
    if (backup->file.isNotEmpty() && juce::File::isAbsolutePath (backup->file))
        juce::File (backup->file).deleteFile();
    // No refresh follows here: localBackupsLoaded rebuilds the rows when the new listing arrives,
    // and the deleted backup stays visible until then.
    loadLocalBackups();
}

void DeviceSettingsBackupsViewController::revealLocalBackup (const juce::String& file) const
{
    const auto* backup = findBackup (localList, file);
    if (backup == nullptr || ! juce::File::isAbsolutePath (backup->file))
        return;
    const juce::File backupFile (backup->file);
    // When the file has vanished since the last listing, its folder is shown instead.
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
    // The request takes only the unit and no name, so the name has to be in the model before the
    // request is sent.
    backupsModel->set ("localBackupName", name, nullptr);
    return LocalBackupMessageSender::requestBackup (usb);
}

bool DeviceSettingsBackupsViewController::updateLocalBackup (const juce::String& file)
{
    const auto* backup = findBackup (localList, file);
    auto* usb = backup != nullptr ? settingsUnitFor ("the backup update") : nullptr;
    if (usb == nullptr || backupsModel == nullptr)
        return false;
    // The request sent at the end is the same as for a new backup; what marks it as an update are
    // these three properties. They are set in one transaction and performed before the request
    // goes out.
    velmo::mvc::ModelTransaction transaction;
    backupsModel->set ("localBackupUpdateRequested", true, &transaction);
    backupsModel->set ("localBackupUpdateName", backup->name, &transaction);
    backupsModel->set ("localBackupUpdateFile", backup->file, &transaction);
    transaction.perform();
    return LocalBackupMessageSender::requestBackup (usb);
}

bool DeviceSettingsBackupsViewController::createCloudBackup (const juce::String& name)
{
    // A blank name skips the search for a unit and leaves the pointer null, which makes the return
    // value false: "  " trims to nothing, so nothing is sent. The cloud methods below work the
    // same way with a key that is not listed.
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
    // The progress is set to 0 only after the request was accepted. A refused request returns here
    // and leaves the last progress value untouched.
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

// The suffix is cut from both versions before they are compared, so two builds that differ only in
// their suffix do not count as different versions.
bool DeviceSettingsBackupsViewController::isBackupTooNew (const juce::String& creatorVersion, const juce::String& unitVersion)
{
    return usb::isVersionNewer (usb::stripVersionSuffix (creatorVersion), usb::stripVersionSuffix (unitVersion));
}

bool DeviceSettingsBackupsViewController::passesDigestCheck (const juce::File& file)
{
    const auto document = readJson (file);
    // The order matters: a file that is missing or does not parse fails the first test, so the
    // other two always get a real object.
    return document.getDynamicObject() != nullptr && LocalBackupLoaderThread::isBackupDocument (document)
           && usb::backup::passesIntegrityCheck (document);
}

juce::String DeviceSettingsBackupsViewController::formatBackupTime (juce::Time time) { return time.formatted ("%B %d, %Y, %H:%M"); }

// Checks in a fixed order and returns at the first refusal: not listed, damaged, no unit, made by
// newer firmware. A damaged file is therefore reported even with no unit connected. Nothing is
// written to disk or to the model until all of these have passed.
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

    // A backup put into the folder by hand may have no metadata file; one is made now, so that it
    // exists by the time the request goes out.
    if (backup->metadataFile.isEmpty() || ! juce::File (backup->metadataFile).existsAsFile())
        createLocalBackupMetadata (backupFile.getFileNameWithoutExtension());
    // The sender gets only the unit, so the file to install has to be in the model before the
    // call.
    model->set ("localBackupToInstall", backup->file, nullptr);
    LocalBackupMessageSender::install (usb);
    model->set ("backupInstallationProgress", 0, nullptr);
    return InstallOutcome::requested;
}

// Subscribing and unsubscribing both take their names from here. If the two lists differed, some
// subscriptions would stay behind after a dialog has closed.
juce::StringArray DeviceSettingsBackupsViewController::fileNotificationNames()
{
    return { notifications::localBackupDeletedNotification, notifications::localBackupRenamedOldNotification,
             notifications::cloudBackupDeletedNotification };
}

void DeviceSettingsBackupsViewController::subscribeToFileNotifications (velmo::mvc::ViewController* through)
{
    if (through == nullptr)
        return;

    // The page is the observer's owner, while the dialog passed in is only the way to the
    // notification manager. The callback holds the dialog weakly, so that the subscription does
    // not keep a closed window alive.
    velmo::mvc::NotificationObserver observer (this);
    std::weak_ptr<velmo::mvc::ViewController> dialog = through->weak_from_this();
    observer.forNotifications (fileNotificationNames()).setCallback ([this, dialog] (const velmo::mvc::NotificationManager&, const juce::var&) {
        ++fileNotificationsReceived;
        // The backup of the window shown went away (or may have): the window goes with it.
        auto shown = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (dialog.lock());
        if (shown == nullptr)
            return;
        // This is put off to a queued call, so that the observer is not removed from the manager
        // in the middle of its own callback.
        requestUnsubscribeFromFileNotifications();
        shown->closeSelf (AllowClosing::TopLevelOnly);
        // Only the create and rename windows are kept in modalDialog. The comparison leaves the
        // member alone when the closing window is a confirmation or when another window has taken
        // its place.
        if (modalDialog == shown)
            modalDialog.reset();
    });
    through->addNotificationObserver (observer);
}

void DeviceSettingsBackupsViewController::unsubscribeFromFileNotifications (velmo::mvc::ViewController* through)
{
    if (through == nullptr)
        return;

    // This is a fresh observer, not the one that was added: the removal has just the owner and the
    // names to go by, so both must equal those used in subscribeToFileNotifications.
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

//==============================================================================
namespace
{
using Dialog = velmo::mvc::ViewController;
using KeySpec = velmo::mvc::GenericDialogViewController::KeyPressSpec;
constexpr int headerWidth = 548, headerHeight = 50, rowHeight = 56, warningHeight = 75;

void closeDialog (Dialog& dialog, Dialog::AllowClosing allow = Dialog::AllowClosing::TopLevelOnly) { dialog.closeSelf (allow); }

// Gives null when the view is not loaded, has no tree or has no such part. Callers test the
// result, so the same code works with layouts that lack some of the parts.
template <typename T>
std::shared_ptr<T> dialogPart (Dialog& dialog, const char* name)
{
    return dialog.isViewLoaded() && dialog.getView()->getTree() != nullptr ? dialog.getView()->getTree()->getComponent<T> (name) : nullptr;
}

template <typename T>
std::shared_ptr<T> cellPart (layout::BackupListCell& cell, const char* name)
{
    return cell.getLayoutTree() != nullptr ? cell.getLayoutTree()->getComponent<T> (name) : nullptr;
}

void setLabel (Dialog& dialog, const char* name, const juce::String& text)
{
    if (auto label = dialogPart<velmo::layout::TextLabel> (dialog, name))
        label->setText (text, juce::dontSendNotification);
}

void hide (Dialog& dialog, const char* name)
{
    if (auto component = dialog.isViewLoaded() ? dialog.getComponent (name) : nullptr)
        component->setVisible (false);
}

// Keeps the component weakly until the next loop turn. A missing component gives an empty pointer,
// so the queued call does nothing, as it also does when the window has closed or been hidden in
// the meantime.
void focusLater (Dialog& dialog, const char* name)
{
    auto component = dialog.isViewLoaded() ? dialog.getComponent (name) : nullptr;
    std::weak_ptr<juce::Component> weak = component;
    juce::MessageManager::callAsync ([weak] {
        if (auto shown = weak.lock(); shown != nullptr && shown->isShowing())
            shown->grabKeyboardFocus();
    });
}

velmo::mvc::ModelNode* mainModelNode()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> versionModel()
{
    auto* model = mainModelNode();
    return model != nullptr ? model->getSubModel ("version") : nullptr;
}

// The temporary shared pointer lives until the end of the full expression, so the raw pointer
// taken from it stays valid during the call. It is null without a unit.
juce::String withDeviceName (const juce::String& text) { return replaceDeviceName (text, versionModel().get()); }

/** Whether the name editor's text is a name a backup can take. */
bool isAcceptableName (Dialog& dialog)
{
    auto editor = dialogPart<layout::MalvorNameTextEditor> (dialog, "nameEditor");
    return editor != nullptr && editor->isNameLongEnough() && editor->getCleanText().isNotEmpty();
}

/** "renameButton" follows the name: enabled exactly while the name is acceptable. */
void followName (Dialog& dialog)
{
    auto editor = dialogPart<layout::MalvorNameTextEditor> (dialog, "nameEditor");
    if (editor == nullptr)
        return;
    // The editor belongs to the dialog and keeps this callback, so a strong pointer here would be
    // a cycle that keeps the window alive for good.
    std::weak_ptr<velmo::mvc::ViewController> weak = dialog.weak_from_this();
    const auto check = [weak] {
        if (auto shown = weak.lock())
            if (auto button = dialogPart<velmo::layout::TextButton> (*shown, "renameButton"))
                button->setEnabled (isAcceptableName (*shown));
    };
    // The check also runs once straight away, because the button must be right before the first
    // key is typed: disabled for an empty editor, enabled when a rename starts with an acceptable
    // name.
    editor->onTextChange = check;
    check();
    focusLater (dialog, "nameEditor");
}
} // namespace

juce::String DeviceSettingsBackupsViewController::formatDialogTime (juce::Time time) { return time.formatted ("%B %d, %Y, %H:%M UTC"); }

// Null until the view is loaded and whenever it has no such component; callers rely on that to
// skip their work. The raw pointer is good only as long as the view holds the browser, so it is
// fetched anew for each use and not stored.
layout::BackupBrowser* DeviceSettingsBackupsViewController::getBackupBrowser() const
{
    if (! isViewLoaded() || getView()->getTree() == nullptr || ! getView()->getTree()->hasComponent ("backupBrowser"))
        return nullptr;
    return getView()->getTree()->getComponent<layout::BackupBrowser> ("backupBrowser").get();
}

// Decides the shape of the cloud list: when false, a single warning row replaces the backups and
// the header shows no count. A missing model or property counts as false.
bool DeviceSettingsBackupsViewController::isSignedInAndOnline() const
{
    const auto cloud = account::cloudModel();
    auto* main = mainModelNode();
    return cloud != nullptr && static_cast<bool> (cloud->get ("loggedIn")) && main != nullptr && main->hasProperty ("internetAvailable")
           && static_cast<bool> (main->get ("internetAvailable"));
}

void DeviceSettingsBackupsViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    // The spinner is for the first listing only: with local backups already held, their rows stay
    // up during the reload and the flag remains unset. It has to be set before the rebuild below,
    // since that is when the header reads it.
    if (backupsByList[localList].empty())
        localBackupsLoading = true;
    updateCloudBackups();
    loadLocalBackups();
    if (auto* browser = getBackupBrowser())
    {
        auto& list = browser->getList();
        // The sources come before the rebuild, which asks them for the lists and cells. The cloud
        // entries were filled just above, so they are in the first drawing, while the local ones
        // follow when the loader is done.
        list.setDataSource (this);
        list.setStateSource (this);
        list.rebuild();
        list.setVerticalScrollBarShown (true);
        list.setScrollBarColour (juce::Colour (0xff525252));
    }
}

void DeviceSettingsBackupsViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    refreshBackupsList();
}

std::unique_ptr<velmo::layout::CollapsableList> DeviceSettingsBackupsViewController::createList (velmo::layout::MultiList&, long, size_t index)
{
    auto* factory = getManager().getLayoutFactory();
    if (factory == nullptr)
        return nullptr;
    // The position in the browser becomes the list's index, and the cell methods cast that index
    // back to cloudList or localList. Keys and positions must therefore stay the same numbers.
    auto list = std::make_unique<velmo::layout::CollapsableList> (factory->getAnimationManager(), index);
    list->setDataSource (this);
    list->setStateSource (this);
    list->rebuild();
    return list;
}

std::unique_ptr<velmo::layout::ListCell> DeviceSettingsBackupsViewController::getHeaderCell (velmo::layout::CollapsableList& list)
{
    auto* factory = getManager().getLayoutFactory();
    const auto index = (std::int64_t) list.getListIndex();
    if (factory == nullptr || (index != cloudList && index != localList))
        return nullptr;
    // Row -1 marks the header, so its path cannot match that of a real row, which counts from 0.
    auto cell = std::make_unique<layout::BackupListCell> (velmo::IndexPath { index, -1 }, headerWidth, headerHeight);
    cell->loadLayout ("deviceSettingsBackupHeaderCell.xml", *factory, getPath(), getInterpreter());
    cell->attachLayout();
    cell->applySkin();
    cell->updateLayout();
    if (auto text = cellPart<velmo::layout::MultiTextLabel> (*cell, "headerText"))
    {
        std::vector<velmo::layout::MultiTextLabel::TextItem> runs { settingsTextRun (getListHeaderText (index), getColour ("N100")) };
        // With three cloud backups the header reads "CLOUD BACKUPS  3/5". The count is left out
        // when the user is signed out or offline, because the list then shows a warning and no
        // backups.
        if (index == cloudList && isSignedInAndOnline())
            runs.push_back (settingsTextRun (juce::String::formatted ("  %d/5", (int) backupsByList[cloudList].size()), getColour ("N80")));
        text->setTextItems (runs);
    }
    if (auto spinner = cellPart<velmo::layout::ActivityIndicator> (*cell, "headerSpinner"))
        spinner->setVisible (index == localList && localBackupsLoading);
    return cell;
}

// Counts one row more than there are backups, for the row that creates a new one. Three local
// backups make four rows, and so do three cloud backups; with five cloud backups the extra row
// goes away, as the limit is reached. The cloud list has just the warning row while signed out or
// offline. getCell must agree with these numbers.
size_t DeviceSettingsBackupsViewController::getNumCells (velmo::layout::CollapsableList& list)
{
    const auto index = (std::int64_t) list.getListIndex();
    if (index == localList)
        return backupsByList[localList].size() + 1;
    if (index != cloudList)
        return 0;
    if (! isSignedInAndOnline())
        return 1;
    const auto count = backupsByList[cloudList].size();
    return count >= 5 ? count : count + 1;
}

std::unique_ptr<velmo::layout::ListCell> DeviceSettingsBackupsViewController::getCell (velmo::layout::CollapsableList& list, const velmo::IndexPath& path)
{
    auto* factory = getManager().getLayoutFactory();
    const auto index = (std::int64_t) list.getListIndex();
    if (factory == nullptr || (index != cloudList && index != localList))
        return nullptr;

    // Has to run before a part is looked up, because cellPart searches the layout tree that is
    // loaded here and gives null without one.
    const auto finish = [this, factory] (layout::BackupListCell& cell, const char* layoutFile) {
        cell.loadLayout (layoutFile, *factory, getPath(), getInterpreter());
        cell.attachLayout();
        cell.applySkin();
        cell.updateLayout();
    };

    if (index == cloudList && ! isSignedInAndOnline())
    {
        auto cell = std::make_unique<layout::BackupListCell> (velmo::IndexPath { index, path.second }, headerWidth, warningHeight);
        finish (*cell, "deviceSettingsBackupWarningItem.xml");
        // Online but signed out, the header asks the user to link the unit. Offline, the text of
        // the layout stays as it is.
        auto* main = mainModelNode();
        if (main != nullptr && main->hasProperty ("internetAvailable") && static_cast<bool> (main->get ("internetAvailable")))
            if (auto header = cellPart<velmo::layout::TextLabel> (*cell, "warningHeader"))
                header->setText (withDeviceName ("Link DEVICE_NAME with your Brantel account"), juce::dontSendNotification);
        return cell;
    }

    auto cell = std::make_unique<layout::BackupListCell> (velmo::IndexPath { index, path.second }, headerWidth, rowHeight);
    const auto& entries = backupsByList[index];
    // A row past the last entry is the create row: with three backups, rows 0 to 2 show them and
    // row 3 gets the create layout. The test also guards the index used below.
    if (path.second < 0 || path.second >= (juce::int64) entries.size())
    {
        finish (*cell, index == localList ? "deviceSettingsBackupNewLocalItemView.xml" : "deviceSettingsBackupNewCloudItemView.xml");
        return cell;
    }

    const auto& backup = *entries[(size_t) path.second];
    finish (*cell, "deviceSettingsBackupItemView.xml");
    if (auto title = cellPart<velmo::layout::TextLabel> (*cell, "titleLabel"))
        title->setText (backup.name, juce::dontSendNotification);
    if (auto date = cellPart<velmo::layout::TextLabel> (*cell, "dateLabel"))
        date->setText (formatBackupTime (backup.created), juce::dontSendNotification);
    // A time of 0 is the default of an entry without a download time, so such a row shows neither
    // icon nor installation date.
    if (backup.downloadTime.toMilliseconds() != 0)
    {
        if (auto icon = cellPart<velmo::layout::DrawableImage> (*cell, "lastLoadedIcon"))
            icon->setVisible (true);
        if (auto installed = cellPart<velmo::layout::TextLabel> (*cell, "installationDateLabel"))
        {
            installed->setText (formatBackupTime (backup.downloadTime), juce::dontSendNotification);
            installed->setVisible (true);
        }
    }

    // Each button holds on to its backup by file or key, never by its row.
    const auto identity = identityOf (index, backup);
    std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    // Wraps a call for a button so that it runs only while the page lives. The callbacks hold the
    // page weakly, and a click that comes too late does nothing.
    const auto onPage = [weak] (auto call) {
        return [weak, call] {
            if (auto page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weak.lock()))
                call (*page);
        };
    };
    if (auto reveal = cellPart<velmo::layout::DrawableButton> (*cell, "searchFolderButton"))
    {
        reveal->setTooltip ("Reveal in Finder");
        reveal->onClick = onPage ([identity] (DeviceSettingsBackupsViewController& page) { page.revealLocalBackup (identity); });
    }
    if (auto edit = cellPart<velmo::layout::DrawableButton> (*cell, "editButton"))
        edit->onClick = onPage ([index, identity] (DeviceSettingsBackupsViewController& page) { page.showRenameBackupModal (index, identity); });
    if (auto update = cellPart<velmo::layout::DrawableButton> (*cell, "updateButton"))
        update->onClick = onPage ([index, identity] (DeviceSettingsBackupsViewController& page) { page.showUpdateBackupModal (index, identity); });
    if (auto load = cellPart<velmo::layout::DrawableButton> (*cell, "loadButton"))
        load->onClick = onPage ([index, identity] (DeviceSettingsBackupsViewController& page) { page.showInstallBackupModal (index, identity); });
    if (auto remove = cellPart<velmo::layout::DrawableButton> (*cell, "deleteButton"))
        remove->onClick = onPage ([index, identity] (DeviceSettingsBackupsViewController& page) { page.showDeleteBackupModal (index, identity); });
    return cell;
}

// Turns the shared row layout into the local one by changing the icon and showing the folder
// button. It goes over the backups only, so the create row after them is left alone. Cells that
// have not been made or have no layout are skipped.
void DeviceSettingsBackupsViewController::decorateLocalRows()
{
    auto* browser = getBackupBrowser();
    auto* local = browser != nullptr ? browser->getList().getList ((size_t) localList) : nullptr;
    if (local == nullptr)
        return;
    const auto count = backupsByList[localList].size();
    for (size_t row = 0; row < count; ++row)
    {
        auto* cell = dynamic_cast<layout::BackupListCell*> (local->getCell ((juce::int64) row));
        if (cell == nullptr || cell->getLayoutTree() == nullptr)
            continue;
        if (auto icon = cellPart<velmo::layout::DrawableImage> (*cell, "listIcon"))
        {
            icon->setDrawable (velmo::layout::getDrawable ("backups_local.svg"));
            icon->setBounds (icon->getX(), icon->getY(), 14, 16);
        }
        if (auto reveal = cellPart<velmo::layout::DrawableButton> (*cell, "searchFolderButton"))
            reveal->setVisible (true);
    }
}

void DeviceSettingsBackupsViewController::setCreateRowIcon (std::int64_t list, const char* drawableName)
{
    auto* browser = getBackupBrowser();
    auto* shown = browser != nullptr ? browser->getList().getList ((size_t) list) : nullptr;
    // The create row follows the last backup, so its row number equals the number of entries: with
    // three backups it is row 3. A full cloud list has no such row, and a null cell ends the
    // method.
    auto* cell = shown != nullptr ? dynamic_cast<layout::BackupListCell*> (shown->getCell ((juce::int64) backupsByList[list].size())) : nullptr;
    if (cell == nullptr || cell->getLayoutTree() == nullptr)
        return;
    if (auto icon = cellPart<velmo::layout::DrawableImage> (*cell, list == cloudList ? "newCloudIconButton" : "newLocalIconButton"))
        icon->setDrawable (velmo::layout::getDrawable (drawableName));
}

void DeviceSettingsBackupsViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("hoverNewCloud", [this] (const ActionArguments&) { setCreateRowIcon (cloudList, "backups_cloud_upload_over.svg"); });
    registerAction ("unhoverNewCloud", [this] (const ActionArguments&) { setCreateRowIcon (cloudList, "backups_cloud_upload_off.svg"); });
    registerAction ("addCloudBackup", [this] (const ActionArguments&) {
        setCreateRowIcon (cloudList, "backups_cloud_upload_on.svg");
        showCreateBackupModal (false);
    });
    registerAction ("hoverNewLocal", [this] (const ActionArguments&) { setCreateRowIcon (localList, "backups_upload_over.svg"); });
    registerAction ("unhoverNewLocal", [this] (const ActionArguments&) { setCreateRowIcon (localList, "backups_upload_off.svg"); });
    registerAction ("addLocalBackup", [this] (const ActionArguments&) {
        setCreateRowIcon (localList, "backups_upload_on.svg");
        showCreateBackupModal (true);
    });
    registerAction ("importFromSystem", [this] (const ActionArguments&) { showLocalBackupsFileChooser(); });
}

std::shared_ptr<velmo::mvc::GenericDialogViewController> DeviceSettingsBackupsViewController::openDialog (const char* viewFile)
{
    // A window of that name left from another layout is replaced, not shown with the wrong parts.
    if (auto* root = getRoot())
        if (auto found = root->findChild (juce::Identifier ("modalView")); found != nullptr && found->getViewFile() != viewFile)
            found->closeSelfNow ({});
    // An open window with the same name and layout can be handed back here instead of a new one,
    // so callers must not count on a fresh window and have to set its texts and buttons
    // themselves. The window with the wrong layout was closed with closeSelfNow above because its
    // name has to be free before this call.
    return getOrCreateChild<velmo::mvc::GenericDialogViewController> (velmo::mvc::ModalWrapperControllerOptions()
                                                                          .attachedToRoot()
                                                                          .withName ("modalView")
                                                                          .withType ("genericDialogViewController")
                                                                          .withView (viewFile)
                                                                          .asModal());
}

void DeviceSettingsBackupsViewController::closeModalDialog()
{
    // The member is emptied by the move before the window closes, so code that runs during the
    // closing no longer finds the window in modalDialog.
    if (auto dialog = std::move (modalDialog))
        dialog->closeSelf (AllowClosing::TopLevelOnly);
}

void DeviceSettingsBackupsViewController::showCreateBackupModal (bool local)
{
    auto dialog = openDialog ("deviceSettingsBackupRenameWindow.xml");
    if (dialog == nullptr)
        return;
    modalDialog = dialog;
    // The rename layout also serves for creating: the title and the button text are changed when
    // the window appears. No file notifications are needed here, as there is no backup yet that
    // could vanish.
    dialog->setAppearCallback ([] (Dialog& shown) {
        setLabel (shown, "titleLabel", "Create new backup");
        if (auto button = dialogPart<velmo::layout::TextButton> (shown, "renameButton"))
            button->setButtonText ("Create");
        followName (shown);
    });
    bindNameWindow (*dialog, [local] (DeviceSettingsBackupsViewController& page, const juce::String& name) {
        if (local)
            page.requestLocalBackup (name);
        else
            page.createCloudBackup (name);
    });
}

void DeviceSettingsBackupsViewController::showRenameBackupModal (std::int64_t list, const juce::String& identity)
{
    const auto* backup = findBackup (list, identity);
    if (backup == nullptr)
        return;
    auto dialog = openDialog ("deviceSettingsBackupRenameWindow.xml");
    if (dialog == nullptr)
        return;
    modalDialog = dialog;
    subscribeWhileShown (*dialog);
    // The old name is put in without a change message and before the window appears, so that the
    // first check in followName already judges it and enables the button.
    if (auto editor = dialogPart<layout::MalvorNameTextEditor> (*dialog, "nameEditor"))
        editor->setText (backup->name, juce::dontSendNotification);
    dialog->setAppearCallback ([] (Dialog& shown) { followName (shown); });
    // Only the list and the identity are captured. The entry itself may be replaced by a reload
    // while the user types, and the rename looks it up again.
    bindNameWindow (*dialog, [list, identity] (DeviceSettingsBackupsViewController& page, const juce::String& name) {
        if (list == localList)
            page.renameLocalBackup (identity, name);
        else
            page.renameCloudBackup (identity, name);
    });
}

void DeviceSettingsBackupsViewController::bindNameWindow (velmo::mvc::GenericDialogViewController& dialog, NameAction confirm)
{
    std::weak_ptr<velmo::mvc::ViewController> weakPage = weak_from_this();
    // The page forgets the window only if it is still the one kept in modalDialog; a window opened
    // since then stays registered. The window closes even when the page has gone.
    const auto close = [weakPage] (Dialog& shown) {
        closeDialog (shown);
        if (auto page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weakPage.lock()); page != nullptr && page->modalDialog.get() == &shown)
            page->modalDialog.reset();
    };
    // Nothing happens while the name is not one a backup can take: the button is disabled then.
    const auto confirmed = [weakPage, confirm, close] (Dialog& shown) {
        auto page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weakPage.lock());
        auto button = dialogPart<velmo::layout::TextButton> (shown, "renameButton");
        // The Return key comes here without passing through the button, so the button's state and
        // the name are tested again and not taken for granted.
        if (page == nullptr || button == nullptr || ! button->isEnabled() || ! isAcceptableName (shown))
            return;
        // isAcceptableName has just found the editor, so the pointer is not null. The name must be
        // read before the window closes, because the editor goes with it.
        confirm (*page, dialogPart<layout::MalvorNameTextEditor> (shown, "nameEditor")->getCleanText());
        close (shown);
    };
    for (const char* name : { "closeButton", "cancelButton" })
        dialog.setButtonAction (name, close);
    dialog.addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, -1 }, close);
    dialog.setButtonAction ("renameButton", confirmed);
    dialog.addKeyPressAction (KeySpec { juce::KeyPress::returnKey, 0 }, confirmed);
}

void DeviceSettingsBackupsViewController::subscribeWhileShown (velmo::mvc::GenericDialogViewController& dialog)
{
    subscribeToFileNotifications (&dialog);
    std::weak_ptr<velmo::mvc::ViewController> weakPage = weak_from_this();
    // The observer is removed through the same window when its view unloads, however it was
    // closed. Otherwise the page would go on receiving notifications for a window that is no
    // longer there.
    dialog.setUnloadCallback ([weakPage] (Dialog& shown) {
        if (auto page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weakPage.lock()))
            page->unsubscribeFromFileNotifications (&shown);
    });
}

// Opens the window and binds the two buttons that only close it; the caller has to bind
// "confirmButton" itself. Returns null when no window could be opened. The texts are set in the
// appear callback, which therefore keeps its own copies of them.
std::shared_ptr<velmo::mvc::GenericDialogViewController> DeviceSettingsBackupsViewController::openConfirmation (const juce::String& title,
                                                                                                         const juce::String& text)
{
    auto dialog = openDialog ("deviceSettingsBackupConfirmationWindow.xml");
    if (dialog == nullptr)
        return nullptr;
    subscribeWhileShown (*dialog);
    dialog->setAppearCallback ([title, text] (Dialog& shown) {
        setLabel (shown, "titleLabel", title);
        setLabel (shown, "infoLabel", text);
        focusLater (shown, "confirmButton");
    });
    for (const char* name : { "closeButton", "cancelButton" })
        dialog->setButtonAction (name, [] (Dialog& shown) { closeDialog (shown); });
    return dialog;
}

void DeviceSettingsBackupsViewController::showUpdateBackupModal (std::int64_t list, const juce::String& identity)
{
    const auto* backup = findBackup (list, identity);
    if (backup == nullptr)
        return;
    auto dialog = openConfirmation ("Update backup", withDeviceName ("This will replace the " + juce::String (list == cloudList ? "Cloud" : "Local")
                                                                     + " backup made on " + formatDialogTime (backup->created)
                                                                     + " with the current files on your DEVICE_NAME."));
    if (dialog == nullptr)
        return;
    std::weak_ptr<velmo::mvc::ViewController> weakPage = weak_from_this();
    // The backup is looked up again at the click. If it disappeared while the window was open, the
    // update returns false and the window just closes.
    dialog->setButtonAction ("confirmButton", [weakPage, list, identity] (Dialog& shown) {
        if (auto page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weakPage.lock()))
        {
            if (list == localList)
                page->updateLocalBackup (identity);
            else
                page->updateCloudBackup (identity);
        }
        closeDialog (shown);
    });
}

void DeviceSettingsBackupsViewController::showInstallBackupModal (std::int64_t list, const juce::String& identity)
{
    const auto* backup = findBackup (list, identity);
    if (backup == nullptr)
        return;
    auto dialog = openConfirmation ("Backup ready to install", withDeviceName ("This will replace the current DEVICE_NAME files with files backed up on ")
                                                                   + formatDialogTime (backup->created));
    if (dialog == nullptr)
        return;
    std::weak_ptr<velmo::mvc::ViewController> weakPage = weak_from_this();
    dialog->setButtonAction ("confirmButton", [weakPage, list, identity] (Dialog& shown) {
        auto page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weakPage.lock());
        // The starting value also stands for a cloud backup, whose installation reports no outcome
        // here. A cloud request therefore never leads to one of the refusal windows below.
        auto outcome = InstallOutcome::gone;
        if (page != nullptr && list == localList)
            outcome = page->installLocalBackup (identity);
        else if (page != nullptr)
            page->installCloudBackup (identity);
        closeDialog (shown, AllowClosing::AnyLevel);
        // Only a damaged or too new backup is explained to the user; a missing unit or backup just
        // closes the window. The notice uses the same window name and layout as this one, so
        // opening it right now could hand back the window that is closing.
        if (outcome != InstallOutcome::tooNew && outcome != InstallOutcome::damaged)
            return;
        // The refusal opens once this window has gone.
        juce::MessageManager::callAsync ([weakPage, outcome] {
            auto shownPage = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weakPage.lock());
            if (shownPage == nullptr)
                return;
            if (outcome == InstallOutcome::tooNew)
                shownPage->showLocalBackupTooNewModal();
            else
                shownPage->showBackupNotice ("Download Failed", "This backup file is damaged and cannot be restored.");
        });
    });
}

void DeviceSettingsBackupsViewController::showLocalBackupTooNewModal()
{
    showBackupNotice ("Download Failed", "This backup was created using a newer firmware version. Please update your device to the latest "
                                         "Brisko version before attempting to restore this backup.");
}

// Makes a plain notice from the confirmation layout: the cancel button and the question are
// hidden, and both remaining buttons just close it. It subscribes to no file notifications, so it
// stays up when backups change.
void DeviceSettingsBackupsViewController::showBackupNotice (const juce::String& title, const juce::String& text)
{
    auto dialog = openDialog ("deviceSettingsBackupConfirmationWindow.xml");
    if (dialog == nullptr)
        return;
    dialog->setAppearCallback ([title, text] (Dialog& shown) {
        setLabel (shown, "titleLabel", title);
        setLabel (shown, "infoLabel", text);
        if (auto button = dialogPart<velmo::layout::TextButton> (shown, "confirmButton"))
            button->setButtonText ("OK");
        hide (shown, "cancelButton");
        hide (shown, "areYouSureLabel");
    });
    for (const char* name : { "closeButton", "confirmButton" })
        dialog->setButtonAction (name, [] (Dialog& shown) { closeDialog (shown); });
}

void DeviceSettingsBackupsViewController::showDeleteBackupModal (std::int64_t list, const juce::String& identity)
{
    const auto* backup = findBackup (list, identity);
    if (backup == nullptr)
        return;
    auto dialog = openDialog ("directoryDeleteWindow.xml");
    if (dialog == nullptr)
        return;
    subscribeWhileShown (*dialog);
    const auto name = "'" + backup->name + "'";
    // The quoted name is a copy, because the entry may have been replaced by a reload by the time
    // the window appears.
    dialog->setAppearCallback ([name] (Dialog& shown) {
        setLabel (shown, "titleLabel1", "Are you sure you want to delete Backup");
        setLabel (shown, "titleLabel2", name);
        focusLater (shown, "deleteButton");
    });
    std::weak_ptr<velmo::mvc::ViewController> weakPage = weak_from_this();
    dialog->setButtonAction ("cancelButton", [] (Dialog& shown) { closeDialog (shown); });
    dialog->setButtonAction ("deleteButton", [weakPage, list, identity] (Dialog& shown) {
        // One press only: a second one before the window closes finds the button disabled.
        auto button = dialogPart<velmo::layout::TextButton> (shown, "deleteButton");
        if (button == nullptr || ! button->isEnabled())
            return;
        // The button is disabled before the deletion starts, so a second press returns at the test
        // above and sends no second request.
        button->setEnabled (false);
        if (auto page = std::dynamic_pointer_cast<DeviceSettingsBackupsViewController> (weakPage.lock()))
        {
            if (list == localList)
                page->deleteLocalBackup (identity);
            else
                page->deleteCloudBackup (identity);
        }
        closeDialog (shown);
    });
}

// Acts only when the application becomes suspended; the change back does nothing. It closes the
// create or rename window kept in modalDialog.
void DeviceSettingsBackupsViewController::applicationSuspendedChanged()
{
    auto* main = getMainStateController();
    if (main != nullptr && main->isApplicationSuspended())
        closeModalDialog();
}

void DeviceSettingsBackupsViewController::gridNotVisibleChanged()
{
    // The flag works in both directions. When true, the error window opens and the method returns;
    // when false or missing, the cloud backups are requested again and an error window still open
    // is closed.
    if (backupsModel != nullptr && backupsModel->hasProperty ("gridNotVisible") && static_cast<bool> (backupsModel->get ("gridNotVisible")))
    {
        auto dialog = openDialog ("deviceSettingsBackupConfirmationWindow.xml");
        if (dialog == nullptr)
            return;
        errorDialog = dialog;
        const auto text = withDeviceName ("Your DEVICE_NAME must be in Grid View to complete this operation. Please return to Grid View and try again.");
        dialog->setAppearCallback ([text] (Dialog& shown) {
            setLabel (shown, "titleLabel", "Error");
            hide (shown, "areYouSureLabel");
            hide (shown, "cancelButton");
            setLabel (shown, "infoLabel", text);
            if (auto button = dialogPart<velmo::layout::TextButton> (shown, "confirmButton"))
                button->setButtonText ("Ok");
        });
        std::weak_ptr<velmo::mvc::ArrayModelNode> weakModel = backupsModel;
        // The buttons do not close the window themselves. They set the flag to false, the observer
        // from connectToModel calls this method again, and the part after the return then asks for
        // the backups and closes the window. The model is held weakly, so the window does not keep
        // it alive.
        for (const char* name : { "closeButton", "confirmButton" })
            dialog->setButtonAction (name, [weakModel] (Dialog&) {
                if (auto model = weakModel.lock())
                    model->set ("gridNotVisible", false, nullptr);
            });
        return;
    }

    if (auto* usb = settingsUnitFor ("the cloud backups request"))
        CloudBackupMessageSender (usb).readBackups();
    // Moving the pointer out empties errorDialog first, so a later change of the flag finds
    // nothing left to close. Without an error window this step does nothing.
    if (auto dialog = std::move (errorDialog))
        dialog->closeSelf (AllowClosing::TopLevelOnly);
}
} // namespace velmo::malvor::common
