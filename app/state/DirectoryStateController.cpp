/*
 * Wires up the directory state of one unit and answers queries about its four sections. Key
 * look-ups go through lookUpFolder or lookUpItem, which start at activeDirectoryModel, and the
 * answer is then cast to the node kind the query promises. Queries for a whole section go through
 * sectionModel, which starts at directoryModel; the constructor points both members at the same
 * node. Queries change nothing and answer null or an empty list when nothing fits. The constructor
 * hands its members to one another, so their order in the class matters, and the destructor stops
 * the load turns before undoing the rest.
 */
#include "app/state/DirectoryStateController.h"

#include "app/core/ServiceEnvironment.h"
#include "app/directory/IRsInfoProvider.h"
#include "app/directory/PluginPresetsInfoProvider.h"
#include "app/directory/PresetsInfoProvider.h"
#include "app/directory/VCsInfoProvider.h"
#include "app/program/ModelService.h"
#include "app/state/DeviceFactoryContentLoader.h"
#include "app/state/DirectoryRegistry.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/FactoryContentStateController.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "velmo_layout/LayoutClock.h"

namespace velmo::malvor::common
{
namespace
{
    // Null when there is no main model, which is how the controller can be built without one. The
    // raw pointer keeps nothing alive, so the node must be held elsewhere for as long as the
    // controller uses it.
    mvc::ModelNode* subModelOf (mvc::ModelNode* main, const char* name)
    {
        return main != nullptr ? main->getSubModel (name).get() : nullptr;
    }

    // Room per section list, not a limit: a list that gets more records than this simply grows.
    constexpr size_t pendingReserve = 5000;
} // namespace

// Delegates to the pointer constructor, so both ways of building run the same set-up; here the
// device and the sender are never null.
DirectoryStateController::DirectoryStateController (usb::IPluggedDevice& device, UsbController& usb)
    : DirectoryStateController (&device, &usb, services::mainModel())
{
}

// Members are initialised in the order the class declares them, not the order written here. The
// info providers and the limits state must stay declared before the states that receive them, and
// the model pointers before all of these. Inside this list mainModel means the parameter; the
// member of that name is set only after the states have been built.
DirectoryStateController::DirectoryStateController (usb::IPluggedDevice* device, usb::DataSender* dataSender, mvc::ModelNode* mainModel)
    : pluggedDevice (device),
      directoryModel (subModelOf (mainModel, "directory")),
      directoryBrowserModel (subModelOf (mainModel, "directoryBrowser")),
      directoryClipboardsModel (subModelOf (mainModel, "directoryClipboards")),
      activeDirectoryModel (directoryModel),
      factoryContentState (std::make_shared<FactoryContentStateController>()),
      infoProviders { std::make_unique<PresetsInfoProvider> (*this), std::make_unique<PluginPresetsInfoProvider>(),
                      std::make_unique<VCsInfoProvider> (*this), std::make_unique<IRsInfoProvider> (*this) },
      limitsState (directoryModel, activeDirectoryModel, infoProviders),
      cloudTransferState (directoryModel, activeDirectoryModel, infoProviders, limitsState, dataSender, velmo::layout::LayoutClock::getInterfaceClock()),
      clipboardsState (directoryClipboardsModel, infoProviders, cloudTransferState, limitsState, dataSender),
      browserState (activeDirectoryModel, &referenceResolver, directoryBrowserModel),
      currentPresetState (activeDirectoryModel, directoryModel),
      itemStateController (mainModel, directoryModel, directoryBrowserModel, activeDirectoryModel, infoProviders, dataSender),
      folderStateController (mainModel, directoryModel, activeDirectoryModel, infoProviders, dataSender),
      downloadsState (activeDirectoryModel, mainModel, infoProviders, dataSender),
      mainModel (mainModel)
{
    // One list for each of the four sections, given its room up front so that a burst of held-back
    // records does not keep reallocating.
    for (auto& pending : pendingFileData)
        pending.reserve (pendingReserve);
    // The traverser's cache is not a member of this controller, so it is emptied here, before this
    // controller's observers and queries start using the traverser.
    DirectoryTraverser::clearCache();
    // Must be set before the turn timer can start: timerCallback calls onTurn without checking it,
    // and an empty std::function throws. Passing false runs only the steps that begin within one
    // turn's time. Capturing this is sound because the controller is never copied or moved.
    loadTurns.onTurn = [this] { runLoadSteps (false); };

    // Observing starts only now, when the members, the pending lists and the turn handler are all
    // ready for an arriving notification.
    observeSectionNotifications();
    observeRecentsFavoritesNotifications();
    observeCaptureDataNotifications();
    observeLazyLoadNotification();
    observeDefaultUserFolderNotifications();
    observeClipboardSourceNotifications();
    observeCurrentPresetNotification();
    observeCurrentPresetDirtyNotification();
    registerShortcuts();
}

DirectoryStateController::~DirectoryStateController()
{
    // Comes first so that no further load step runs while the controller is being taken down.
    // Steps still queued are not run here.
    loadTurns.stopTimer();
    removeSearchIndexes();
    // The shortcut service may be absent, in which case there is nothing to unregister.
    if (auto* shortcuts = services::shortcuts())
        shortcuts->unregisterShortcuts (*this);
}

bool DirectoryStateController::isFactoryContentOutdated() const
{
    // Stays empty if the model service, the version model or the property is missing; the
    // comparison below is still made with that empty text rather than skipped.
    juce::String unitHash;
    if (auto* models = ModelService::getCurrent())
        if (auto* version = models->getVersionModel(); version != nullptr && version->hasProperty ("kiposGitHash"))
            unitHash = version->get ("kiposGitHash").toString();
    return ! DeviceFactoryContentLoader::versionsMatch (unitHash, serviceEnvironment::getEmbeddedResourceText ("factory_content_version.txt"));
}

//==============================================================================
std::shared_ptr<mvc::ModelNode> DirectoryStateController::sectionModel (const char* section) const
{
    // Starts at directoryModel, whereas the look-ups by key below start at activeDirectoryModel.
    // Code that repoints the active model would change what those find, but not what this returns.
    return directoryModel != nullptr ? directoryModel->getSubModel (section) : nullptr;
}

std::shared_ptr<mvc::CollectionModelNode> DirectoryStateController::lookUpFolder (const juce::String& section, const juce::String& key) const
{
    if (activeDirectoryModel == nullptr)
        return {};
    return DirectoryTraverser::findFolder (key, activeDirectoryModel->getSubModel (section));
}

// Takes the folder key before the item key, while the traverser wants the item key first. Both are
// strings, so the compiler would not notice a swap.
std::shared_ptr<mvc::ModelNode> DirectoryStateController::lookUpItem (const char* section, const juce::String& folderKey, const juce::String& itemKey) const
{
    return DirectoryTraverser::findItemInFolder (activeDirectoryModel, itemKey, folderKey, section);
}

namespace
{
    // Gathers the folders of a section whose node is of the given kind; others are passed over but
    // do not end the walk.
    template <typename Kind>
    std::vector<std::shared_ptr<Kind>> foldersOfKind (const std::shared_ptr<mvc::ModelNode>& section)
    {
        std::vector<std::shared_ptr<Kind>> folders;
        DirectoryTraverser::traverseFolders (section, [&] (std::shared_ptr<mvc::CollectionModelNode> folder)
        {
            if (auto typed = std::dynamic_pointer_cast<Kind> (folder))
                folders.push_back (typed);
            // Reporting no match for each folder, even one just collected, keeps the traversal
            // going to the end instead of stopping at the first hit.
            return DirectoryTraverser::NoMatch;
        });
        return folders;
    }
} // namespace

//==============================================================================
IPresetsQueries::Setlist DirectoryStateController::getPresetsFolder (const juce::String& folderKey) const
{
    // Setlists are array nodes, so a key that leads to a folder of another kind gives null, just
    // like an unknown key.
    return folderOfKind<mvc::ArrayModelNode> ("presets", folderKey);
}

IPresetsQueries::List DirectoryStateController::getPresetsModel() const
{
    return std::dynamic_pointer_cast<mvc::ListModelNode> (sectionModel ("presets"));
}

IPresetsQueries::List DirectoryStateController::getRecentPresetsFolder() const { return folderOfKind<mvc::ListModelNode> ("presets", "recentPresets"); }
IPresetsQueries::List DirectoryStateController::getFavoritePresetsFolder() const { return folderOfKind<mvc::ListModelNode> ("presets", "presetsFavorites"); }
IPresetsQueries::List DirectoryStateController::getCloudPresetsFolder() const { return folderOfKind<mvc::ListModelNode> ("presets", "cloudPresets"); }
// A different folder from the "cloudPresets" one above: this is found by downloadedPresetsKey.
IPresetsQueries::List DirectoryStateController::getCloudPresetsRootFolder() const
{
    return folderOfKind<mvc::ListModelNode> ("presets", downloadedPresetsKey);
}
IPresetsQueries::Setlist DirectoryStateController::getFactoryPresetsRootFolder() const
{
    return folderOfKind<mvc::ArrayModelNode> ("presets", factoryPresetsKey);
}
IPresetsQueries::Setlist DirectoryStateController::getUserPresetsRootFolder() const
{
    return folderOfKind<mvc::ArrayModelNode> ("presets", userPresetsKey);
}

std::vector<std::shared_ptr<mvc::CollectionModelNode>> DirectoryStateController::getAllPresetsCollections() const
{
    return DirectoryTraverser::collectFolders (sectionModel ("presets"));
}

// The user's root comes first if it exists, then the custom setlists in traversal order. Nothing
// filters duplicates, so the root's own "folderClass" must not be "custom" or it would be listed
// twice.
std::vector<IPresetsQueries::Setlist> DirectoryStateController::getAllPresetsFolders() const
{
    std::vector<Setlist> folders;
    if (auto user = getUserPresetsRootFolder())
        folders.push_back (user);
    const auto custom = getPresetsCustomSetlists();
    folders.insert (folders.end(), custom.begin(), custom.end());
    return folders;
}

juce::StringArray DirectoryStateController::getAllPresetsFolderKeys() const
{
    juce::StringArray keys;
    // A folder without a key still adds an empty string, so that key i belongs to folder i of
    // getAllPresetsFolders. With three folders, the second keyless, the answer has three entries
    // and the middle one is empty.
    for (const auto& folder : getAllPresetsFolders())
        keys.add (folder->hasProperty ("folderKey") ? folder->get ("folderKey").toString() : juce::String());
    return keys;
}

IPresetsQueries::List DirectoryStateController::getPresetsSubfoldersNode() const
{
    auto presets = sectionModel ("presets");
    return presets != nullptr ? presets->getSubModel<mvc::ListModelNode> ("subfolders") : nullptr;
}

std::vector<IPresetsQueries::Setlist> DirectoryStateController::getPresetsCustomSetlists() const
{
    std::vector<Setlist> setlists;
    // A setlist with no "folderClass" at all is left out, as is one with any other class.
    for (const auto& setlist : foldersOfKind<mvc::ArrayModelNode> (sectionModel ("presets")))
        if (setlist->hasProperty ("folderClass") && setlist->get ("folderClass").toString() == "custom")
            setlists.push_back (setlist);
    return setlists;
}

//==============================================================================
IPluginPresetsQueries::List DirectoryStateController::getPluginPresetsFolder (const juce::String& folderKey) const
{
    return folderOfKind<mvc::ListModelNode> ("pluginPresets", folderKey);
}

IPluginPresetsQueries::List DirectoryStateController::getPluginPresetsModel() const
{
    return std::dynamic_pointer_cast<mvc::ListModelNode> (sectionModel ("pluginPresets"));
}

// Walks the "subfolders" lists level by level, unlike the depth-first walk used for the other
// sections. If the section holds A and B, and A holds C, the first round adds A and B, the second
// adds C, and the third finds nothing and ends the loop. The section itself is not in the answer.
std::vector<IPluginPresetsQueries::List> DirectoryStateController::getAllPluginPresetsFolders() const
{
    std::vector<IPluginPresetsQueries::List> answer;
    auto section = sectionModel ("pluginPresets");
    std::vector<std::shared_ptr<mvc::ModelNode>> parents;
    if (section != nullptr)
        parents.push_back (section);
    while (! parents.empty())
    {
        std::vector<std::shared_ptr<mvc::ModelNode>> level;
        for (const auto& parent : parents)
            if (auto subfolders = parent->getSubModel<mvc::ListModelNode> ("subfolders"))
                for (const auto& item : subfolders->getItems())
                    if (auto folder = std::dynamic_pointer_cast<mvc::ListModelNode> (item))
                    {
                        answer.push_back (folder);
                        level.push_back (folder);
                    }
        // The folders found in this round become the parents of the next; an empty level ends the
        // loop.
        parents = std::move (level);
    }
    return answer;
}

std::vector<IPluginPresetsQueries::List> DirectoryStateController::listPluginPresetsFolders() const { return getAllPluginPresetsFolders(); }

//==============================================================================
IVCsQueries::List DirectoryStateController::getVCsFolder (const juce::String& folderKey) const
{
    return folderOfKind<mvc::ListModelNode> ("vcs", folderKey);
}

std::vector<IVCsQueries::List> DirectoryStateController::getAllVCsFolders() const { return foldersOfKind<mvc::ListModelNode> (sectionModel ("vcs")); }
IVCsQueries::List DirectoryStateController::getVCsModel() const { return std::dynamic_pointer_cast<mvc::ListModelNode> (sectionModel ("vcs")); }
IVCsQueries::List DirectoryStateController::getLocalVCsRootFolder() const { return getVCsFolder ("local_vc_root"); }
IVCsQueries::List DirectoryStateController::getVCsFolder1f() const { return getVCsFolder ("1_f"); }
IVCsQueries::List DirectoryStateController::getVCsFolder2f() const { return getVCsFolder ("2_f"); }
// The key is read from the registry on every call, so the answer follows a change of the default
// folder; callers should not keep the node in its place.
IVCsQueries::List DirectoryStateController::getDefaultUserVCsFolder() const { return getVCsFolder (DirectoryRegistry::get().defaultUserVCsKey); }
IVCsQueries::List DirectoryStateController::getCloudVCsRootFolder() const { return getVCsFolder (downloadedVCsKey); }
IVCsQueries::List DirectoryStateController::getCloudVCsFolder() const { return getVCsFolder ("cloudVCs"); }
IVCsQueries::List DirectoryStateController::getRecentVCsFolder() const { return getVCsFolder ("recentVCs"); }
IVCsQueries::List DirectoryStateController::getFavoriteVCsFolder() const { return getVCsFolder ("vcsFavorites"); }

// A capture is itself expected to be a list node, so an item of another kind gives null even when
// both keys match.
IVCsQueries::List DirectoryStateController::findVC (const juce::String& itemKey, const juce::String& folderKey) const
{
    return std::dynamic_pointer_cast<mvc::ListModelNode> (lookUpItem ("vcs", folderKey, itemKey));
}

IVCsQueries::List DirectoryStateController::findLocalVC (const juce::String& itemKey) const { return findVC (itemKey, "local_vc_root"); }

// The local root wins when both folders hold the same item key; the downloaded folder is searched
// only after the local one gives nothing.
IVCsQueries::List DirectoryStateController::findLocalOrDownloadedVC (const juce::String& itemKey) const
{
    if (auto local = findLocalVC (itemKey))
        return local;
    return findVC (itemKey, downloadedVCsKey);
}

//==============================================================================
IIRsQueries::List DirectoryStateController::getIRsFolder (const juce::String& folderKey) const
{
    return folderOfKind<mvc::ListModelNode> ("irs", folderKey);
}

std::vector<IIRsQueries::List> DirectoryStateController::getAllIRsFolders() const { return foldersOfKind<mvc::ListModelNode> (sectionModel ("irs")); }
IIRsQueries::List DirectoryStateController::getIRsModel() const { return std::dynamic_pointer_cast<mvc::ListModelNode> (sectionModel ("irs")); }
IIRsQueries::List DirectoryStateController::getLocalIRsRootFolder() const { return getIRsFolder ("local_ir_root"); }
IIRsQueries::List DirectoryStateController::getImpulseResponsesFolder() const { return getIRsFolder ("/opt/brantel/impulse_responses"); }
// Reads the current key from the registry each time, as the captures' counterpart does.
IIRsQueries::List DirectoryStateController::getDefaultUserIRsFolder() const { return getIRsFolder (DirectoryRegistry::get().defaultUserIRsKey); }
IIRsQueries::List DirectoryStateController::getCloudIRsFolder() const { return getIRsFolder ("cloudIRs"); }
IIRsQueries::List DirectoryStateController::getRecentIRsFolder() const { return getIRsFolder ("recentIRs"); }
IIRsQueries::List DirectoryStateController::getFavoriteIRsFolder() const { return getIRsFolder ("irsFavorites"); }

// Unlike findVC this makes no cast, so the item comes back whatever its node kind.
std::shared_ptr<mvc::ModelNode> DirectoryStateController::findIR (const juce::String& itemKey, const juce::String& folderKey) const
{
    return lookUpItem ("irs", folderKey, itemKey);
}

std::shared_ptr<mvc::ModelNode> DirectoryStateController::findLocalIR (const juce::String& itemKey) const { return findIR (itemKey, "local_ir_root"); }

//==============================================================================
std::shared_ptr<mvc::ListModelNode> DirectoryStateController::lookUpReferenceList (const IFileTypeInfoProvider& provider, const juce::String& listId) const
{
    // The section's own list takes precedence; the shared one below is tried only if the id is not
    // found here or names a folder that is not a list. For the other file types a miss here is
    // final and gives null.
    if (auto own = std::dynamic_pointer_cast<mvc::ListModelNode> (lookUpFolder (provider.getSectionId(), listId)))
        return own;
    // Plug-in presets share the presets' recents and favourites, which the presets keep.
    return provider.getFileType() == 0 ? std::dynamic_pointer_cast<mvc::ListModelNode> (lookUpFolder ("presets", listId)) : nullptr;
}

std::shared_ptr<mvc::ListModelNode> DirectoryStateController::getFavoritesFolder (const IFileTypeInfoProvider& provider) const
{
    return lookUpReferenceList (provider, provider.getFavoritesListId());
}

std::shared_ptr<mvc::ListModelNode> DirectoryStateController::getRecentsFolder (const IFileTypeInfoProvider& provider) const
{
    return lookUpReferenceList (provider, provider.getRecentListId());
}

// Uses the same resolver whose address the browser state was given, so both follow references
// alike.
std::shared_ptr<mvc::ModelNode> DirectoryStateController::resolveReference (const std::shared_ptr<mvc::ModelNode>& item) const
{
    return referenceResolver.resolve (item);
}
} // namespace velmo::malvor::common
