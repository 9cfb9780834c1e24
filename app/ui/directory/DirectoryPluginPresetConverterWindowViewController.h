#pragma once

#include "app/conversion/IRModelInfoSnapshotWrapper.h"
#include "app/conversion/PendingIRUploads.h"
#include "app/conversion/PluginLimitsModelInfoSnapshot.h"
#include "app/conversion/PluginPresetConverterJob.h"
#include "app/conversion/PresetOutcomeWarningLatchPair.h"
#include "app/directory/ModelParameterMap.h"
#include "velmo_core/gui/IFileChooser.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_core/jobs/BackgroundJobQueue.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/List.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
namespace layout
{
class DirectoryLoadingFilesCell;
}

/** The modal window "Loading User Presets": the desktop plug-in preset files the plug-in
    presets section hands over with "presetFileListReadyToWorkNotification" convert one after
    another (natural file-name order) on a queue of one worker, each into a plug-in preset of
    the destination folder. A row per file shows its outcome and the impulse-response warnings
    of its converted preset; a missing IR can be replaced by a file of the user's ("Replace IR"):
    the file is uploaded and the row converts again into the same unit preset. When all
    conversions are done, the IR files the jobs found the unit lacks are uploaded on a second
    queue. "CANCEL" stops what remains and becomes "CLOSE". Whatever the queues report reaches
    the window on the message thread, where the rows live, and nothing once it has gone. */
class DirectoryPluginPresetConverterWindowViewController final : public MalvorDialogViewController,
                                                                 public velmo::layout::NavigationList::DataSource,
                                                                 public velmo::layout::NavigationList::StateSource,
                                                                 public velmo::BackgroundJobQueue::Listener
{
public:
    static constexpr const char* defaultChildType = "directoryPluginPresetConverterWindowViewController";
    static constexpr const char* definitionName = "directoryPluginPresetConverterWindowViewController.xml";
    static constexpr const char* windowName = "directoryPluginPresetConverterWindowView";

    using Job = PluginPresetConverterJob;

    /** One row: the job it shows, its name, the job's result (-1 while it runs) and comment. */
    struct JobEntry
    {
        int jobId = -1;
        juce::String name;
        int result = -1;
        juce::String comment;
    };

    /** One source file's converted preset on the unit and the IR files chosen for it so far. */
    struct ConvertedPresetRecord
    {
        juce::String sourcePath;
        juce::String unitPresetKey;
        std::optional<juce::String> leftReplacementFile;
        std::optional<juce::String> rightReplacementFile;
    };

    /** What one line of a row shows: its label, icon and tooltip, or a warning sub-row with its
        dot and, for a missing IR, the "Replace IR" button. */
    struct JobUINotification
    {
        enum Channel : int
        {
            none = -1,
            left = 0,
            right = 1
        };

        juce::String key;
        int justification = juce::Justification::left;
        int x = 0, y = 0, width = 0, height = 0;
        juce::Colour colour { 0x00000000 };
        juce::String text;
        juce::String icon;
        juce::String tooltip;
        juce::String tooltipDetail;
        juce::String subText;
        juce::String subIcon;
        bool needsIRReplacement = false;
        juce::String presetPath;
        velmo::IndexPath indexPath { -1, -1 };
        Channel channel = none;
    };

    /** One warning of a row's pair as the row shows it; known: the unit's library holds its IR. */
    struct WarningReference
    {
        juce::String presetPath;
        PresetOutcomeWarning warning;
        bool known = false;
    };

    /** Listens to the IR upload queue: a finished upload rebuilds the list. */
    class TempIRJobListner final : public velmo::BackgroundJobQueue::Listener
    {
    public:
        explicit TempIRJobListner (DirectoryPluginPresetConverterWindowViewController& owner) : window (owner) {}
        void backgroundJobComplete (int jobId, int result) override;
        void backgroundJobHasComment (int, const juce::String&) override {}
        void allJobsComplete() override {}

    private:
        DirectoryPluginPresetConverterWindowViewController& window;
    };

    DirectoryPluginPresetConverterWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile);
    DirectoryPluginPresetConverterWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectoryPluginPresetConverterWindowViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

    // The list of files.
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return jobEntries.size(); }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;

    // The conversion queue, on its control thread: each report is posted to the message thread.
    void backgroundJobComplete (int jobId, int result) override;
    void backgroundJobHasComment (int jobId, const juce::String& comment) override;
    void allJobsComplete() override;

    /** The section's hand-over: a list of the files' full paths and the destination's folder
        key. Anything else is logged and ignored. */
    void loadFileList (const juce::var& payload);

    /** "Replace IR" of a row's sub-row: asks for the IR file of that channel. */
    void setupIRReplaceButtonCallback (const juce::String& presetPath, JobUINotification::Channel channel, const velmo::IndexPath& indexPath);
    /** The user chose the file(s) for the channel of the row's preset: uploads it and converts
        the row again into the same unit preset. */
    void replaceMissingIR (const juce::String& presetPath, JobUINotification::Channel channel, int row, const juce::StringArray& files);
    /** The row's source path and the key of the unit preset its conversion made. */
    std::pair<juce::String, juce::String> findConvertedPreset (int row);
    Job::IRReplacement makeIRReplacement (const juce::String& unitPresetKey, JobUINotification::Channel channel, const juce::StringArray& files, int row);
    /** Once all conversions are done: uploads the IR files the jobs queued. */
    void startPendingIRUploads();

    velmo::layout::NavigationList* getPresetLoadingList() const;
    const std::vector<JobEntry>& getJobEntries() const noexcept { return jobEntries; }
    const std::vector<ConvertedPresetRecord>& getConvertedPresets() const noexcept { return convertedPresets; }
    const std::shared_ptr<PluginLimitsModelInfoSnapshot>& getSlotCounts() const noexcept { return slotCounts; }
    const std::shared_ptr<PendingIRUploads>& getPendingIRUploads() const noexcept { return pendingIRUploads; }
    const std::shared_ptr<IRModelInfoSnapshotWrapper>& getIRSnapshot() const noexcept { return irSnapshot; }
    /** The catalogue map the last file list's jobs were given. */
    const std::shared_ptr<const ModelParameterMap>& getCatalogueIndex() const noexcept { return catalogueIndex; }
    velmo::BackgroundJobQueue& getConversionQueue() noexcept { return conversionQueue; }
    velmo::BackgroundJobQueue& getIRUploadQueue() noexcept { return irUploadQueue; }
    /** Whether the upload queue's listener was added (at the first upload of pending IRs). */
    bool isListeningToUploads() const noexcept { return listeningToUploads; }

    /** The conversion jobs' pause after each outcome (the job's own wait unless set). */
    static void setJobPauseForTesting (std::function<void (int ms)> pause);

    /** A click beside the window: the close button draws the eye; nothing starts while it runs. */
    void updateCloseButtonAnimation();

    // The row texts.
    static juce::String getChannelName (int channel);
    static juce::String getWarningTitle (const PresetOutcomeWarning& warning, bool known);
    static juce::String getWarningDescription (const PresetOutcomeWarning& warning, bool known);
    static juce::String getWarningLine (const PresetOutcomeWarning& warning, bool known);
    /** The base name of a path: its last component up to its first ".". */
    static juce::String baseNameOf (const juce::String& path);

private:
    void setDestinationFolder (const juce::String& folderKey);
    void computeSlotCounts();
    void refreshIRSnapshot (IRModelInfoSnapshotWrapper& snapshot) const;
    void addConversionJob (const juce::String& name, const juce::String& sourcePath, const juce::String& folderKey,
                           std::optional<Job::IRReplacement> replacement, std::optional<size_t> rowIndex);
    void resetJobs();
    void startIRLoadingJobs (const juce::StringArray& files);
    /** On the message thread: stores what a job reported and shows it. */
    void storeJobReport (int jobId, std::optional<int> result, std::optional<juce::String> comment);
    void updateOnJobResults (std::optional<size_t> row);
    void updateFileCountLabel (const juce::StringArray& paths);
    void updateFreeSlotReport();
    void updateProgressMeter();
    void setActionButtonText (const juce::String& text);
    void rebuildList();

    // Rows.
    void setupLabel (layout::DirectoryLoadingFilesCell& cell, const JobUINotification& line);
    void setupMessage (layout::DirectoryLoadingFilesCell& cell, const JobUINotification& line);
    void setupErrorCell (layout::DirectoryLoadingFilesCell& cell, int result, const juce::String& comment);
    void setupOutcomeRow (layout::DirectoryLoadingFilesCell& cell, const velmo::IndexPath& path);
    void setupOutcomeCell (layout::DirectoryLoadingFilesCell& cell, const std::vector<WarningReference>& references, const velmo::IndexPath& path);
    static JobUINotification messageLine();
    JobUINotification makeJobUINotification (const WarningReference& reference, const velmo::IndexPath& path) const;
    void setupSubCellIcon (layout::DirectoryLoadingFilesCell& cell, const JobUINotification& line, int index);
    void setupSubCellButton (layout::DirectoryLoadingFilesCell& cell, const JobUINotification& line, int index);
    void setupSubCellMessage (layout::DirectoryLoadingFilesCell& cell, const JobUINotification& line, int index);
    bool isIRKnownToUnit (const PresetOutcomeWarning& warning) const;
    static const WarningReference& findMostSevereWarning (const std::vector<WarningReference>& references);
    static juce::String makeChannelsText (const std::vector<WarningReference>& references);
    static juce::String makeTooltipText (const std::vector<WarningReference>& references);

    std::shared_ptr<velmo::layout::WidgetAttentionAnimation> attentionAnimation;
    velmo::BackgroundJobQueue conversionQueue { 1 };
    std::vector<JobEntry> jobEntries;
    std::vector<std::shared_ptr<PresetOutcomeWarningLatchPair>> warningPairs;
    std::vector<ConvertedPresetRecord> convertedPresets;
    std::shared_ptr<velmo::mvc::ModelNode> destinationFolderNode;
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> folderItemsAtStart;
    std::shared_ptr<PluginLimitsModelInfoSnapshot> slotCounts = std::make_shared<PluginLimitsModelInfoSnapshot>();
    /** The unit's catalogue map, taken once per file list and shared read-only by its jobs. */
    std::shared_ptr<const ModelParameterMap> catalogueIndex;
    /** The plug-in's mapping documents, read once per file list (by plug-in id). */
    std::optional<std::pair<int, std::vector<juce::ValueTree>>> mappingDocuments;
    TempIRJobListner tempIRJobListener { *this };
    bool listeningToUploads = false;
    velmo::BackgroundJobQueue irUploadQueue { 1 };
    std::shared_ptr<IRModelInfoSnapshotWrapper> irSnapshot = std::make_shared<IRModelInfoSnapshotWrapper>();
    std::unique_ptr<IFileChooser> irFileChooser;
    std::shared_ptr<PendingIRUploads> pendingIRUploads = std::make_shared<PendingIRUploads>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryPluginPresetConverterWindowViewController)
};
} // namespace velmo::malvor::common
