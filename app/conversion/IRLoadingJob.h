#pragma once

#include "app/audio/IRFileConverter.h"
#include "app/conversion/IRModelInfoSnapshot.h"
#include "velmo_core/jobs/ThreadPoolJobWithProgress.h"

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::malvor::cloud
{
class Products;
}

namespace velmo::malvor::common
{
/** One audio file of the IR loading window on its way to the unit or the cloud: the name
    made from the file name and checked against the destination, the audio checked and
    converted into the unit's form, then sent to the unit's folder or uploaded to the cloud
    account. It ends with one status (see Status), which the window shows beside the file.
    Runs on the window's queue thread; the cloud answers reach it through state of its own,
    so that a late answer finds nothing of the job. */
class IRLoadingJob final : public velmo::ThreadPoolJobWithProgress
{
public:
    enum Status : int
    {
        notFinished = -1,
        added = 0,
        addedFirstChannelOnly = 1,
        failedWithException = 3,
        missingFile = 4,
        badAudio = 5,
        nameTooShort = 6,
        folderFull = 7,
        nameTaken = 8,
        cloudRefused = 9,
        cloudNoAnswer = 10,
        cloudFailed = 11,
        cloudUnauthorized = 12
    };

    static constexpr int maxNameLength = 60;
    static constexpr int minNameLength = 4;
    static constexpr const char* allowedNameCharacters
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890 #%()~'-^_$!{}@&";

    struct Request
    {
        juce::String filePath;
        juce::String folderKey;
        bool uploadToCloud = false;
    };

    /** What the job reaches outside itself, gathered on the message thread. */
    struct Context
    {
        std::shared_ptr<IRModelInfoSnapshot> snapshot;
        /** Queues the converted file for the unit's folder (the sender deletes the file);
            answers whether the request was queued. Called on the message thread, where the
            unit is plugged and unplugged. */
        std::function<bool (const juce::String& folderKey, const juce::String& path, const juce::String& name)> sendToUnit;
        /** The cloud's product service, for uploads. */
        std::shared_ptr<cloud::Products> products;
        /** The upload document's creating device and account. */
        juce::String creator, creatorVersion, authorUsername, accessToken;
        /** How long an upload may stay unanswered, and the steps the job waits in. */
        int cloudWaitMs = 60000;
        int stepMs = 250;
        /** Waits that long (the queue thread's wait unless set: tests step their own clock). */
        std::function<void (int ms)> pause;
    };

    IRLoadingJob (const juce::String& jobName, Request request, Context context);
    ~IRLoadingJob() override;

    float getProgress() override { return progress.load(); }
    JobStatus runJobWithProgress() override;

    /** The IR's name from a file name without its extension: allowed characters only, runs of
        whitespace made one, trimmed, at most 60 characters. */
    static juce::String makeName (const juce::String& fileNameWithoutExtension);

    /** Where the converted file goes: the import folder, "temp_", random hex, the source's name. */
    static juce::File makeTemporaryFile (const juce::File& source);

public:
    struct Upload;

private:

    int run();
    int uploadToCloud (const juce::File& converted, const juce::String& name, bool multichannel);
    /** Runs the context's sendToUnit on the message thread and waits for its answer; false when
        the job is told to stop first (the send then never runs). */
    bool sendOnMessageThread (const juce::String& path, const juce::String& name);
    void wait (int ms);
    /** Marks the upload abandoned and removes the callbacks that are still its own. */
    void releaseUpload();

    const Request request;
    const Context context;
    std::atomic<float> progress { 0.0f };
    IRFileConverter converter;
    juce::File temporary;
    std::shared_ptr<Upload> upload;
    bool uploadStarted = false;

    JUCE_DECLARE_NON_COPYABLE (IRLoadingJob)
};
} // namespace velmo::malvor::common
