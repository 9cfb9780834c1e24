// The directory state controller's reacting half: the directory shortcuts, and the
// observers through which the unit's folders, files, recents and favourites, capture data,
// default folders and current preset reach the "directory" model, with the lazy load that
// applies what the unit reported while it booted.

#include "app/state/DirectoryStateController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/StateServices.h"
#include "app/usb/IPluggedDevice.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcut.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace velmo::malvor::common
{
namespace names = notifications;

namespace
{
    usb::FileFolderData* recordOf (const juce::var& payload) { return dynamic_cast<usb::FileFolderData*> (payload.getObject()); }

    bool isFolderChange (DirectoryStateController::PendingKind kind)
    {
        return kind == DirectoryStateController::PendingKind::folderUpdate || kind == DirectoryStateController::PendingKind::folderDelete;
    }

    bool bringsFolder (DirectoryStateController::PendingKind kind)
    {
        return kind == DirectoryStateController::PendingKind::folderCreate || kind == DirectoryStateController::PendingKind::itemUpdate;
    }
} // namespace

//==============================================================================
const DirectoryStateController::DefaultUserFolderContext& DirectoryStateController::capturesDefaultFolder()
{
    static const DefaultUserFolderContext context { "defaultUserVCFolder", "vcs", &DirectoryRegistry::defaultUserVCsKey,
                                                    DirectoryTraverser::treeRoot + "VELMO CAPTURES/LIBRARY/" };
    return context;
}

const DirectoryStateController::DefaultUserFolderContext& DirectoryStateController::impulseResponsesDefaultFolder()
{
    static const DefaultUserFolderContext context { "defaultUserIRFolder", "irs", &DirectoryRegistry::defaultUserIRsKey,
                                                    DirectoryTraverser::treeRoot + "IMPULSE RESPONSES/LIBRARY/" };
    return context;
}

bool DirectoryStateController::isHoldingBack() const
{
    return pluggedDevice != nullptr && pluggedDevice->getFirstBootPending() != 0;
}

bool DirectoryStateController::isDirectorySectionShown() const
{
    if (mainModel == nullptr || ! mainModel->hasProperty ("selectedSection"))
        return true;
    return static_cast<int> (mainModel->get ("selectedSection")) == 0;
}

//==============================================================================
void DirectoryStateController::registerShortcuts()
{
    const juce::ModifierKeys none, shift (juce::ModifierKeys::shiftModifier), command (juce::ModifierKeys::commandModifier);
    const auto posting = [] (const juce::String& name, juce::var payload = {})
    {
        return [name, payload]
        {
            services::post (name, payload);
            return true;
        };
    };
    const auto make = [] (const char* identifier, const char* displayName, int key, const juce::ModifierKeys& modifiers, std::function<bool()> action)
    {
        return mvc::KeyboardShortcut (identifier)
            .setDisplayName (displayName)
            .setKeyCode (key)
            .setModifiers (modifiers)
            .setGroups ({ "directory", "blockingModal" })
            .setAction (action);
    };

    const std::vector<mvc::KeyboardShortcut> list {
        make ("directoryCopy", "Directory Copy", 'c', command, posting (names::copyShortcutKeysPressedNotification)),
        make ("directoryCut", "Directory Cut", 'x', command, posting (names::cutShortcutKeysPressedNotification)),
        make ("directoryPaste", "Directory Paste", 'v', command, posting (names::pasteShortcutKeysPressedNotification)),
        make ("directoryDelete", "Directory Delete", juce::KeyPress::backspaceKey, none, posting (names::backspaceKeyPressedNotification)),
        make ("directoryLoad", "Directory Load/Download", juce::KeyPress::returnKey, none, posting (names::returnKeyPressedNotification, 0)),
        make ("directoryLoadAndClose", "Directory Load/Download, then to Grid", juce::KeyPress::returnKey, shift,
              posting (names::returnKeyPressedNotification, 1)),
        make ("search", "Search", 'f', command,
              [this]
              {
                  if (! isDirectorySectionShown())
                      return false;
                  browserState.setSelectedSidebarSection (0, nullptr);
                  return true;
              }),
    };
    if (auto* shortcuts = services::shortcuts())
        shortcuts->registerShortcuts (*this, list);
}

//==============================================================================
void DirectoryStateController::observeSectionNotifications()
{
    for (size_t i = 0; i < infoProviders.size(); ++i)
    {
        const ObservedSection section { *infoProviders[i], pendingFileData[i] };
        observeFolderCreateNotification (section);
        observeFolderUpdateNotification (section);
        observeFolderDeleteNotification (section);
        observeItemUpdateNotification (section);
        observeItemDeleteNotification (section);
    }
}

// While the unit boots, every file and folder record waits in its section's list, in
// arrival order: a deletion applied at once would be undone by the creates applied later.
void DirectoryStateController::observeFileRecord (const ObservedSection& section, const juce::String& name, PendingKind kind)
{
    observeNotification (name.toRawUTF8(), [this, section, kind] (const juce::var& payload)
    {
        auto* record = recordOf (payload);
        if (record != nullptr && isHoldingBack())
            section.pending.push_back ({ kind, new usb::FileFolderData (*record) });
        else if (record != nullptr || kind == PendingKind::itemDelete)
        {
            finishLoad();
            applyFileRecord (kind, section.provider, record);
        }
    });
}

void DirectoryStateController::applyFileRecord (PendingKind kind, const IFileTypeInfoProvider& provider, const usb::FileFolderData* record)
{
    switch (kind)
    {
        case PendingKind::folderCreate: folderStateController.createOrUpdateFolder (*record, provider); break;
        case PendingKind::folderUpdate: folderStateController.updateFolder (provider, *record); break;
        case PendingKind::folderDelete: folderStateController.removeFolder (provider, *record); break;
        case PendingKind::itemUpdate:
            folderStateController.createOrUpdateFolder (*record, provider);
            itemStateController.createOrUpdateItems (record, provider);
            break;
        case PendingKind::itemDelete: itemStateController.removeItems (record, provider); break;
    }
}

void DirectoryStateController::observeFolderCreateNotification (const ObservedSection& section)
{
    observeFileRecord (section, section.provider.getFolderCreateNotificationId(), PendingKind::folderCreate);
}

void DirectoryStateController::observeFolderUpdateNotification (const ObservedSection& section)
{
    observeFileRecord (section, section.provider.getFolderUpdateNotificationId(), PendingKind::folderUpdate);
}

void DirectoryStateController::observeFolderDeleteNotification (const ObservedSection& section)
{
    observeFileRecord (section, section.provider.getFolderDeleteNotificationId(), PendingKind::folderDelete);
}

void DirectoryStateController::observeItemUpdateNotification (const ObservedSection& section)
{
    observeFileRecord (section, section.provider.getItemUpdateNotificationId(), PendingKind::itemUpdate);
}

void DirectoryStateController::observeItemDeleteNotification (const ObservedSection& section)
{
    observeFileRecord (section, section.provider.getItemDeleteNotificationId(), PendingKind::itemDelete);
}

void DirectoryStateController::observePostLoadNotification (const juce::String& name)
{
    observeNotification (name.toRawUTF8(), [this, name] (const juce::var& payload)
    {
        if (auto* operations = itemStateController.getPostLoadOperations (name))
            operations->storeData (name, payload);
        if (! isHoldingBack())
        {
            finishLoad();
            itemStateController.applyPostLoadOperations();
        }
    });
}

void DirectoryStateController::observeRecentsFavoritesNotifications()
{
    for (const auto& name : { names::didReceiveRecentsFavoritesCreateDataNotification, names::didReceiveRecentsFavoritesUpdateDataNotification,
                              names::didReceiveRecentsFavoritesDeleteDataNotification })
        observePostLoadNotification (name);
}

void DirectoryStateController::observeCaptureDataNotifications()
{
    for (const auto& name : { names::didReceiveCaptureDefaultParametersDataNotification, names::didReceivePinnedCapturesDataNotification })
        observePostLoadNotification (name);
}

void DirectoryStateController::observeLazyLoadNotification()
{
    observeNotification (names::didRequestFileDataLazyLoadingNotification.toRawUTF8(), [this] (const juce::var&) { applyPendingFileData(); });
}

void DirectoryStateController::observeClipboardSourceNotifications()
{
    // A renamed source folder keeps its clipboards usable; a deleted one (or one below a
    // deleted folder) empties them; deleted items leave every clipboard.
    observeNotification (names::folderRenamedNotification.toRawUTF8(), [this] (const juce::var& payload)
    {
        if (payload.size() < 2)
            return;
        for (const auto& provider : infoProviders)
            for (int role : { DirectoryClipboardsState::retained, DirectoryClipboardsState::consumed })
                clipboardsState.getClipboard (*provider, role).replaceSourceFolderKey (payload[0].toString(), payload[1].toString());
    });
    observeNotification (names::folderDeletedNotification.toRawUTF8(), [this] (const juce::var& payload)
    {
        if (payload.size() < 2 || activeDirectoryModel == nullptr)
            return;
        for (const auto& provider : infoProviders)
        {
            if (provider->getSectionName() != payload[0].toString())
                continue;
            const auto section = activeDirectoryModel->getSubModel (provider->getSectionId());
            for (int role : { DirectoryClipboardsState::retained, DirectoryClipboardsState::consumed })
            {
                auto& clipboard = clipboardsState.getClipboard (*provider, role);
                const auto source = clipboard.getSourceFolderKey();
                if (source.isNotEmpty() && (source == payload[1].toString() || DirectoryTraverser::findFolder (source, section) == nullptr))
                    clipboard.clear();
            }
        }
    });
    observeNotification (names::itemDeletedNotification.toRawUTF8(), [this] (const juce::var& payload)
    {
        std::set<juce::String> keys;
        if (const auto* array = payload.getArray())
            for (const auto& key : *array)
                keys.insert (key.toString());
        if (keys.empty())
            return;
        mvc::ModelTransaction transaction;
        for (const auto& provider : infoProviders)
            for (int role : { DirectoryClipboardsState::retained, DirectoryClipboardsState::consumed })
                clipboardsState.getClipboard (*provider, role).removeItemsWithKeys (keys, &transaction);
        transaction.perform();
    });
}

void DirectoryStateController::observeDefaultUserFolderNotifications()
{
    observeNotification (names::didReceiveVCsDefaultUserFolderNotification.toRawUTF8(),
                         [this] (const juce::var& payload) { setDefaultUserFolder (payload.toString(), capturesDefaultFolder()); });
    observeNotification (names::didReceiveIRsDefaultUserFolderNotification.toRawUTF8(),
                         [this] (const juce::var& payload) { setDefaultUserFolder (payload.toString(), impulseResponsesDefaultFolder()); });
}

void DirectoryStateController::observeCurrentPresetNotification()
{
    observeNotification (names::didUpdateSetlistPositionNotification.toRawUTF8(), [this] (const juce::var& payload)
    {
        if (auto* record = dynamic_cast<usb::CurrentPresetData*> (payload.getObject()))
            currentPresetState.setCurrentPreset (*record);
    });
}

void DirectoryStateController::observeCurrentPresetDirtyNotification()
{
    observeNotification (names::didReportPresetDirtyNotification.toRawUTF8(),
                         [this] (const juce::var& payload) { currentPresetState.setCurrentPresetDirty (static_cast<bool> (payload)); });
}

//==============================================================================
void DirectoryStateController::queueLoadStep (size_t weight, std::function<void()> step)
{
    loadSteps.push_back ({ std::max<size_t> (1, weight), std::move (step) });
}

void DirectoryStateController::runLoadSteps (bool all)
{
    const auto end = std::chrono::steady_clock::now() + loadTurnTime;
    while (! loadSteps.empty() && (all || std::chrono::steady_clock::now() < end))
    {
        auto step = std::move (loadSteps.front());
        loadSteps.pop_front();
        step.run();
    }
    if (loadSteps.empty())
        loadTurns.stopTimer();
    else if (! loadTurns.isTimerRunning())
        loadTurns.startTimer (1);
}

void DirectoryStateController::finishLoad()
{
    if (isLoading())
        runLoadSteps (true);
}

void DirectoryStateController::queuePendingSection (const IFileTypeInfoProvider& provider, std::vector<PendingRecord> records)
{
    // A record's files go in steps of at most a turn's weight: a library record may hold
    // thousands of them.
    const auto queueItems = [this, &provider] (const PendingRecord& r)
    {
        if (r.kind == PendingKind::itemDelete)
        {
            queueLoadStep (r.data->files.size(), [this, &provider, data = r.data] { itemStateController.removeItems (data.get(), provider); });
            return;
        }
        const auto& files = r.data->files;
        if (files.size() <= loadTurnWeight)
        {
            queueLoadStep (files.size(), [this, &provider, data = r.data] { itemStateController.createOrUpdateItems (data.get(), provider); });
            return;
        }
        for (size_t from = 0; from < files.size(); from += loadTurnWeight)
        {
            usb::FileFolderData::Ptr part (new usb::FileFolderData (*r.data));
            const auto to = std::min (files.size(), from + loadTurnWeight);
            part->files.assign (files.begin() + (std::ptrdiff_t) from, files.begin() + (std::ptrdiff_t) to);
            queueLoadStep (part->files.size(), [this, &provider, part] { itemStateController.createOrUpdateItems (part.get(), provider); });
        }
    };

    // Between two folder changes, the folders of every record first, then their items.
    auto from = records.begin();
    while (from != records.end())
    {
        const auto to = std::find_if (from, records.end(), [] (const PendingRecord& r) { return isFolderChange (r.kind); });
        for (auto r = from; r != to; ++r)
            if (bringsFolder (r->kind))
                queueLoadStep (16, [this, &provider, data = r->data] { folderStateController.createOrUpdateFolder (*data, provider); });
        // The library's own items before the folders whose references point at them,
        // whatever order the unit listed the folders in.
        const auto isLibrary = [&provider] (const PendingRecord& r)
        {
            return provider.hasLocalRootFolder() && r.data->key == provider.getLocalRootFolderKey();
        };
        for (const bool libraryPass : { true, false })
            for (auto r = from; r != to; ++r)
                if (isLibrary (*r) == libraryPass && (r->kind == PendingKind::itemUpdate || r->kind == PendingKind::itemDelete))
                    queueItems (*r);
        if (to == records.end())
            break;
        queueLoadStep (16, [this, &provider, kind = to->kind, data = to->data] { applyFileRecord (kind, provider, data.get()); });
        from = to + 1;
    }
}

void DirectoryStateController::applyPendingFileData()
{
    finishLoad();
    DirectoryTraverser::clearCache();
    auto& registry = DirectoryRegistry::get();

    // Presets.
    queuePendingSection (*infoProviders[0], std::exchange (pendingFileData[0], {}));

    // Plug-in presets: the plug-ins' own folders become the section's table.
    {
        auto records = std::exchange (pendingFileData[1], {});
        DirectoryRegistry::EmbeddedFolders table;
        for (const auto& r : records)
            if (bringsFolder (r.kind) && ! r.data->key.contains ("/User/") && table.count (r.data->key) == 0)
                table[r.data->key] = EmbeddedFolder { r.data->name, EmbeddedFolder::uniqueItems, EmbeddedFolder::list };
        registry.embeddedFolders[infoProviders[1]->getSectionId()] = std::move (table);
        queuePendingSection (*infoProviders[1], std::move (records));
    }

    // Captures: the factory folders the unit reports join the table.
    {
        auto records = std::exchange (pendingFileData[2], {});
        auto table = registry.embeddedFolders[infoProviders[2]->getSectionId()];
        for (const auto& r : records)
            if (bringsFolder (r.kind) && r.data->isFactory && table.count (r.data->key) == 0)
                table[r.data->key] = EmbeddedFolder { r.data->name, EmbeddedFolder::references, EmbeddedFolder::list };
        registry.embeddedFolders[infoProviders[2]->getSectionId()] = std::move (table);
        queuePendingSection (*infoProviders[2], std::move (records));
    }

    // Impulse responses.
    queuePendingSection (*infoProviders[3], std::exchange (pendingFileData[3], {}));

    queueLoadStep (16, [this]
    {
        for (auto& provider : infoProviders)
            folderStateController.createDefaultFolders (*provider);
        itemStateController.applyPostLoadOperations();
        installSearchIndexes();
    });
    size_t weight = 0;
    for (const auto& step : loadSteps)
        weight += step.weight;
    runLoadSteps (weight <= loadTurnWeight);
}

void DirectoryStateController::installSearchIndexes()
{
    if (searchIndexesInstalled)
        return;
    const auto install = [this] (const std::shared_ptr<mvc::ListModelNode>& folder, const juce::String& property)
    {
        if (folder == nullptr)
            return;
        folder->addSearchMap (property, false);
        installedSearchIndexes.emplace_back (folder, property);
    };
    install (getCloudVCsRootFolder(), "cloudProductId");
    for (const auto& key : { juce::String ("local_vc_root"), juce::String ("1_f"), juce::String ("2_f"), DirectoryRegistry::get().defaultUserVCsKey })
        install (getVCsFolder (key), "key");
    for (const auto& key : { juce::String ("local_ir_root"), juce::String ("/opt/brantel/impulse_responses"), DirectoryRegistry::get().defaultUserIRsKey })
        install (getIRsFolder (key), "key");
    searchIndexesInstalled = true;
}

void DirectoryStateController::removeSearchIndexes()
{
    if (! searchIndexesInstalled)
        return;
    for (const auto& [weakFolder, property] : installedSearchIndexes)
        if (auto folder = weakFolder.lock())
            folder->removeSearchMap (property, false);
    installedSearchIndexes.clear();
    searchIndexesInstalled = false;
}

void DirectoryStateController::moveEmbeddedFolderEntry (DirectoryRegistry::EmbeddedFolders& table, const juce::String& oldKey, const juce::String& newKey)
{
    const auto found = table.find (oldKey);
    if (found == table.end())
        return;
    auto entry = found->second;
    table.erase (found);
    table.emplace (newKey, entry); // an entry already under the new key stays
}

void DirectoryStateController::setDefaultUserFolder (const juce::String& newKey, const DefaultUserFolderContext& context)
{
    if (directoryModel != nullptr)
        directoryModel->set (context.property, newKey);

    auto& registry = DirectoryRegistry::get();
    auto& currentKey = registry.*(context.currentKey);
    const auto oldTreePath = context.treePathPrefix + currentKey;
    if (newKey != currentKey)
    {
        moveEmbeddedFolderEntry (registry.embeddedFolders[context.sectionId], currentKey, newKey);
        currentKey = newKey;
    }
    DirectoryTraverser::replaceTreeEntry (oldTreePath, context.treePathPrefix + newKey, newKey);
}
} // namespace velmo::malvor::common
