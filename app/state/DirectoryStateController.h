#pragma once

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/CurrentPresetStateController.h"
#include "app/state/DirectoryBrowserState.h"
#include "app/state/DirectoryClipboardsState.h"
#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectoryDownloadsState.h"
#include "app/state/DirectoryFolderStateController.h"
#include "app/state/DirectoryItemStateController.h"
#include "app/state/DirectoryLimitsState.h"
#include "app/state/DirectoryRegistry.h"
#include "app/state/IIRsQueries.h"
#include "app/state/IPluginPresetsQueries.h"
#include "app/state/IPresetsQueries.h"
#include "app/state/IVCsQueries.h"
#include "app/state/MalvorStateController.h"
#include "app/state/ReferenceResolver.h"
#include "app/usb/records/DataRecords.h"

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::malvor
{
namespace usb
{
    class DataSender;
    class IPluggedDevice;
} // namespace usb
} // namespace velmo::malvor

namespace velmo::malvor::common
{
class FactoryContentStateController;
class UsbController;

/** The unit's library as the application mirrors it: the "directory" model of "main" with
    its four sections (presets, plug-in presets, captures, impulse responses). Answers the
    library queries of the four sections, and owns the section info providers, the limits
    state, the browser selection state, the current preset state and the cloud download
    and downloads-queue states. One per connected unit, owned by its main
    state controller; never moves (its members hand out addresses of its own members).
    Message thread only. */
class DirectoryStateController : public MalvorStateController,
                                 public IPresetsQueries,
                                 public IPluginPresetsQueries,
                                 public IVCsQueries,
                                 public IIRsQueries
{
public:
    /** Works on the application's main model. */
    DirectoryStateController (usb::IPluggedDevice&, UsbController&);
    /** Works on the given main model (any of the pointers may be null). */
    DirectoryStateController (usb::IPluggedDevice* pluggedDevice, usb::DataSender* dataSender, mvc::ModelNode* mainModel);
    ~DirectoryStateController() override;

    /** Whether the embedded factory content is of another firmware than the unit's: the
        version model's "kiposGitHash" against "factory_content_version.txt", each cut at its
        first "-", compared naturally ignoring case. */
    bool isFactoryContentOutdated() const;

    /** The library's current-preset and presets queries. */
    ICurrentPresetState* getCurrentPresetState() noexcept { return &currentPresetState; }
    IPresetsQueries* getPresetsQueries() noexcept { return this; }
    IVCsQueries* getVCsQueries() noexcept { return this; }

    //==============================================================================
    IFileTypeInfoProvider* getPresetsInfoProvider() const noexcept { return infoProviders[0].get(); }
    IFileTypeInfoProvider* getPluginPresetsInfoProvider() const noexcept { return infoProviders[1].get(); }
    IFileTypeInfoProvider* getVCsInfoProvider() const noexcept { return infoProviders[2].get(); }
    IFileTypeInfoProvider* getIRsInfoProvider() const noexcept { return infoProviders[3].get(); }

    DirectoryLimitsState& getLimitsState() noexcept { return limitsState; }
    DirectoryCloudTransferState& getCloudTransferState() noexcept { return cloudTransferState; }
    DirectoryClipboardsState& getClipboardsState() noexcept { return clipboardsState; }
    DirectoryItemStateController& getItemStateController() noexcept { return itemStateController; }
    DirectoryFolderStateController& getFolderStateController() noexcept { return folderStateController; }
    DirectoryBrowserState& getBrowserState() noexcept { return browserState; }
    DirectoryDownloadsState& getDownloadsState() noexcept { return downloadsState; }
    const ReferenceResolver& getReferenceResolver() const noexcept { return referenceResolver; }
    CurrentPresetStateController& getCurrentPresetStateController() noexcept { return currentPresetState; }
    /** The member through which folder and item look-ups go (the pointer, not the node). */
    mvc::ModelNode* const& getActiveDirectoryModel() const noexcept { return activeDirectoryModel; }
    std::shared_ptr<FactoryContentStateController> getFactoryContentStateController() const noexcept { return factoryContentState; }

    //==============================================================================
    Setlist getPresetsFolder (const juce::String& folderKey) const override;
    IPresetsQueries::List getPresetsModel() const override;
    IPresetsQueries::List getRecentPresetsFolder() const override;
    IPresetsQueries::List getFavoritePresetsFolder() const override;
    IPresetsQueries::List getCloudPresetsFolder() const override;
    IPresetsQueries::List getCloudPresetsRootFolder() const override;
    Setlist getFactoryPresetsRootFolder() const override;
    Setlist getUserPresetsRootFolder() const override;
    std::vector<std::shared_ptr<mvc::CollectionModelNode>> getAllPresetsCollections() const override;
    std::vector<Setlist> getAllPresetsFolders() const override;
    juce::StringArray getAllPresetsFolderKeys() const override;
    IPresetsQueries::List getPresetsSubfoldersNode() const override;

    IPluginPresetsQueries::List getPluginPresetsFolder (const juce::String& folderKey) const override;
    IPluginPresetsQueries::List getPluginPresetsModel() const override;
    std::vector<IPluginPresetsQueries::List> getAllPluginPresetsFolders() const override;
    std::vector<IPluginPresetsQueries::List> listPluginPresetsFolders() const override;

    IVCsQueries::List getVCsFolder (const juce::String& folderKey) const override;
    std::vector<IVCsQueries::List> getAllVCsFolders() const override;
    IVCsQueries::List getVCsModel() const override;
    IVCsQueries::List getLocalVCsRootFolder() const override;
    IVCsQueries::List getVCsFolder1f() const override;
    IVCsQueries::List getVCsFolder2f() const override;
    IVCsQueries::List getDefaultUserVCsFolder() const override;
    IVCsQueries::List getCloudVCsRootFolder() const override;
    IVCsQueries::List getCloudVCsFolder() const override;
    IVCsQueries::List getRecentVCsFolder() const override;
    IVCsQueries::List getFavoriteVCsFolder() const override;
    IVCsQueries::List findVC (const juce::String& itemKey, const juce::String& folderKey) const override;
    IVCsQueries::List findLocalVC (const juce::String& itemKey) const override;
    IVCsQueries::List findLocalOrDownloadedVC (const juce::String& itemKey) const override;

    IIRsQueries::List getIRsFolder (const juce::String& folderKey) const override;
    std::vector<IIRsQueries::List> getAllIRsFolders() const override;
    IIRsQueries::List getIRsModel() const override;
    IIRsQueries::List getLocalIRsRootFolder() const override;
    IIRsQueries::List getImpulseResponsesFolder() const override;
    IIRsQueries::List getDefaultUserIRsFolder() const override;
    IIRsQueries::List getCloudIRsFolder() const override;
    IIRsQueries::List getRecentIRsFolder() const override;
    IIRsQueries::List getFavoriteIRsFolder() const override;
    std::shared_ptr<mvc::ModelNode> findIR (const juce::String& itemKey, const juce::String& folderKey) const override;
    std::shared_ptr<mvc::ModelNode> findLocalIR (const juce::String& itemKey) const override;

    //==============================================================================
    /** Every setlist of the presets section whose "folderClass" is "custom", depth first. */
    std::vector<Setlist> getPresetsCustomSetlists() const;
    std::shared_ptr<mvc::ListModelNode> getFavoritesFolder (const IFileTypeInfoProvider& provider) const;
    std::shared_ptr<mvc::ListModelNode> getRecentsFolder (const IFileTypeInfoProvider& provider) const;
    std::shared_ptr<mvc::ModelNode> resolveReference (const std::shared_ptr<mvc::ModelNode>& item) const;

    /** The folder keys the library code names itself. */
    static inline const juce::String factoryPresetsKey { "/opt/brantel/Factory Library" };
    static inline const juce::String userPresetsKey { "/media/p4/Presets/My Presets" };
    static inline const juce::String downloadedPresetsKey { "cloud-0-1" };
    static inline const juce::String downloadedVCsKey { "cloud-2-1" };

    //==============================================================================
    /** What a record held back during the unit's boot stands for. */
    enum class PendingKind
    {
        folderCreate,
        folderUpdate,
        folderDelete,
        itemUpdate,
        itemDelete
    };

    struct PendingRecord
    {
        PendingKind kind;
        usb::FileFolderData::Ptr data;
    };

    /** A section's provider with its list of held-back records. */
    struct ObservedSection
    {
        const IFileTypeInfoProvider& provider;
        std::vector<PendingRecord>& pending;
    };

    /** Where a section keeps its user's default folder. */
    struct DefaultUserFolderContext
    {
        const char* property;
        const char* sectionId;
        juce::String DirectoryRegistry::*currentKey;
        juce::String treePathPrefix;
    };

    static const DefaultUserFolderContext& capturesDefaultFolder();
    static const DefaultUserFolderContext& impulseResponsesDefaultFolder();

    /** Applies the held-back records (each section in arrival order, the folders and items of
        the records between two folder changes or deletions as one step, folders first), then
        the built-in folders, the post-load records and the search indexes. A library of at
        most `loadTurnWeight` (a folder weighs 16, a file 1) is applied at once; a bigger one
        in turns of the message loop of about `loadTurnTime` each, the first at once, so that
        the message thread never stops for a frame and the library shows what has been
        applied; a record or post-load record arriving before the last turn first finishes
        the load. */
    void applyPendingFileData();
    /** Runs what is left of the load at once. */
    void finishLoad();
    /** Whether part of the load still waits for a turn of the message loop. */
    bool isLoading() const noexcept { return ! loadSteps.empty(); }
    static constexpr size_t loadTurnWeight = 256;
    static constexpr std::chrono::milliseconds loadTurnTime { 6 };
    void installSearchIndexes();
    void removeSearchIndexes();
    void setDefaultUserFolder (const juce::String& newKey, const DefaultUserFolderContext& context);
    static void moveEmbeddedFolderEntry (DirectoryRegistry::EmbeddedFolders& table, const juce::String& oldKey, const juce::String& newKey);
    /** Whether the "main" model's "selectedSection" is the directory (or absent). */
    bool isDirectorySectionShown() const;
    /** Whether the unit is still booting: records are held back until the lazy load. */
    bool isHoldingBack() const;

private:
    void registerShortcuts();
    void observeSectionNotifications();
    void observeFolderCreateNotification (const ObservedSection& section);
    void observeFolderUpdateNotification (const ObservedSection& section);
    void observeFolderDeleteNotification (const ObservedSection& section);
    void observeItemUpdateNotification (const ObservedSection& section);
    void observeItemDeleteNotification (const ObservedSection& section);
    void observeRecentsFavoritesNotifications();
    void observeCaptureDataNotifications();
    void observeLazyLoadNotification();
    void observeDefaultUserFolderNotifications();
    void observeClipboardSourceNotifications();
    void observeCurrentPresetNotification();
    void observeCurrentPresetDirtyNotification();
    void observePostLoadNotification (const juce::String& name);
    void observeFileRecord (const ObservedSection& section, const juce::String& name, PendingKind kind);
    /** Applies one folder or file record at once (an item deletion also without a record). */
    void applyFileRecord (PendingKind kind, const IFileTypeInfoProvider& provider, const usb::FileFolderData* record);
    /** Queues the load steps of a section's held-back records. */
    void queuePendingSection (const IFileTypeInfoProvider& provider, std::vector<PendingRecord> records);
    void queueLoadStep (size_t weight, std::function<void()> step);
    /** Runs every load step, or those that begin within one turn's time; a turn is asked for
        the rest. */
    void runLoadSteps (bool all);

    std::shared_ptr<mvc::CollectionModelNode> lookUpFolder (const juce::String& section, const juce::String& key) const;
    /** A section's recents or favourites list, or the one it shares. */
    std::shared_ptr<mvc::ListModelNode> lookUpReferenceList (const IFileTypeInfoProvider& provider, const juce::String& listId) const;
    template <typename Kind>
    std::shared_ptr<Kind> folderOfKind (const char* section, const juce::String& key) const
    {
        return std::dynamic_pointer_cast<Kind> (lookUpFolder (section, key));
    }
    std::shared_ptr<mvc::ModelNode> lookUpItem (const char* section, const juce::String& folderKey, const juce::String& itemKey) const;
    std::shared_ptr<mvc::ModelNode> sectionModel (const char* section) const;

    usb::IPluggedDevice* pluggedDevice;
    mvc::ModelNode* directoryModel = nullptr;
    mvc::ModelNode* directoryBrowserModel = nullptr;
    mvc::ModelNode* directoryClipboardsModel = nullptr;
    bool searchIndexesInstalled = false;
    mvc::ModelNode* activeDirectoryModel = nullptr;
    std::shared_ptr<FactoryContentStateController> factoryContentState;
    DirectoryLimitsState::Providers infoProviders;
    std::array<std::vector<PendingRecord>, 4> pendingFileData;
    DirectoryLimitsState limitsState;
    DirectoryCloudTransferState cloudTransferState;
    DirectoryClipboardsState clipboardsState;
    ReferenceResolver referenceResolver;
    DirectoryBrowserState browserState;
    CurrentPresetStateController currentPresetState;
    DirectoryItemStateController itemStateController;
    DirectoryFolderStateController folderStateController;
    DirectoryDownloadsState downloadsState;
    mvc::ModelNode* mainModel = nullptr;
    /** The folders the search indexes went on, with their property, so that they come off
        those very folders whatever the default keys are by then. */
    std::vector<std::pair<std::weak_ptr<mvc::ListModelNode>, juce::String>> installedSearchIndexes;

    struct LoadStep
    {
        size_t weight;
        std::function<void()> run;
    };
    std::deque<LoadStep> loadSteps;
    /** The turns of the message loop the rest of a load runs in (gone before the steps): a
        timer's, since messages posted from a message's callback run in the same turn. */
    struct LoadTurns : juce::Timer
    {
        std::function<void()> onTurn;
        void timerCallback() override { onTurn(); }
    };
    LoadTurns loadTurns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryStateController)
};
} // namespace velmo::malvor::common
