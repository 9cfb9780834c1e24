#pragma once

#include "app/conversion/IRLoadingJob.h"
#include "app/conversion/IRModelInfoSnapshot.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_core/jobs/BackgroundJobQueue.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/List.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The modal window "Loading Impulse Responses": it takes the audio files the IR section
    hands over with "irFileListReadyToWorkNotification", runs one IRLoadingJob per file (in
    natural file-name order) on a queue of one worker, and shows a row per file with its
    outcome, the progress over all files and the slots used and free. "CANCEL" stops what
    remains and becomes "CLOSE". The rows' statuses and the snapshot are shared with the
    queue's threads under locks; whatever the threads report reaches the window on the
    message thread, and nothing once it has gone. */
class DirectoryIRLoadingWindowViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                                     public velmo::layout::NavigationList::DataSource,
                                                     public velmo::layout::NavigationList::StateSource,
                                                     public velmo::BackgroundJobQueue::Listener
{
public:
    static constexpr const char* defaultChildType = "directoryIRLoadingWindowViewController";
    static constexpr const char* definitionName = "directoryIRLoadingWindowViewController.xml";
    static constexpr const char* windowName = "directoryIRLoadingWindowView";
    static constexpr const char* termsOfServicePath = "/pages/terms-of-service/";
    static constexpr int cloudIRLimit = 2048;

    struct IRLoadingEntry
    {
        int jobId = -1;
        juce::String fileName;
        int status = IRLoadingJob::notFinished;
    };

    /** The jobs' cloud wait and steps; tests put a clock of their own in. */
    struct JobTiming
    {
        int cloudWaitMs = 60000;
        int stepMs = 250;
        std::function<void (int ms)> pause;
    };

    DirectoryIRLoadingWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                            const juce::Identifier& identifier, const juce::String& viewFile);
    DirectoryIRLoadingWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                            const juce::Identifier& identifier, const juce::String& viewFile,
                                            std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectoryIRLoadingWindowViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void viewDidUnload() override;

    /** Queues the batch: the paths (a list, or one text joined with ";") and the folder key. */
    void startBatch (const juce::var& payload);

    // The list of files.
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;

    // The queue, on its control thread.
    void backgroundJobComplete (int jobId, int result) override;
    void allJobsComplete() override;

    velmo::layout::NavigationList* getFilesList() const;
    bool isCloudIRsFolderSelected() const;
    /** The destination: the cloud IR list in the cloud folder, else the local IR root. */
    std::shared_ptr<velmo::mvc::ModelNode> getDestinationFolder() const;
    /** "N used / M available" for the folder; unchanged while the IR section has no limit.
        Made again whenever the batch's destination gains or loses an item. */
    void updateFreeSlotReport (const std::shared_ptr<velmo::mvc::ModelNode>& folder);
    /** The tooltip of a row's message. */
    static juce::String getStatusMessage (int status);
    /** The terms page on the configured web host; invalid when the host is no https address. */
    static juce::URL getTermsOfServiceUrl();

    std::vector<IRLoadingEntry> getEntries() const;
    const std::shared_ptr<IRModelInfoSnapshot>& getSnapshot() const noexcept { return snapshot; }
    velmo::BackgroundJobQueue& getJobQueue() noexcept { return jobQueue; }

    static void setJobTimingForTesting (std::optional<JobTiming> timing);

    /** A click beside the window: the close button nudges (a 500 ms damped attention
        animation) and ends where it was; nothing starts while a nudge still runs. */
    void updateCloseButtonAnimation();

    /** What an IR loading job reaches outside itself, for either window's jobs: the snapshot,
        the send to the unit and, for the cloud, the account and the device. Message thread. */
    static IRLoadingJob::Context makeJobContext (std::shared_ptr<IRModelInfoSnapshot> snapshot, bool toCloud);

private:
    /** The folder whose items the slot report follows (none: null). */
    void followFolder (const std::shared_ptr<velmo::mvc::ModelNode>& folder);
    void setActionButtonText (const juce::String& text);
    void setProgressMeter (float value);

    velmo::BackgroundJobQueue jobQueue { 1 };
    mutable std::mutex entriesLock;
    std::vector<IRLoadingEntry> entries;
    std::map<int, int> earlyResults;
    std::shared_ptr<IRModelInfoSnapshot> snapshot = std::make_shared<IRModelInfoSnapshot>();
    std::shared_ptr<velmo::mvc::ModelNode> reportedFolder;
    std::shared_ptr<velmo::layout::WidgetAttentionAnimation> attentionAnimation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryIRLoadingWindowViewController)
};
} // namespace velmo::malvor::common
