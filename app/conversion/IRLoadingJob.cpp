/*
 * Turns one audio file into an impulse response for the unit: it derives a name, checks it,
 * converts the audio into a temporary file and either sends that to the unit or uploads it to the
 * cloud. The job runs on a pool thread, but the unit and the product service are used from the
 * message thread. An upload's outcome therefore travels through a shared Upload, which the job
 * polls while the service's callbacks fill it in. Every path ends in one status number, set as the
 * job's result code.
 */
#include "app/conversion/IRLoadingJob.h"

#include "app/cloud/Products.h"
#include "app/core/MessageThreadCall.h"
#include "app/core/RepeatedWhitespace.h"
#include "app/usb/senders/FileMessageSender.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace velmo::malvor::common
{
/** One upload's outcome, shared by the job and the callbacks it installs on the product
    service; the callbacks keep it alive, so an answer after the job has gone lands here. */
struct IRLoadingJob::Upload
{
    std::shared_ptr<IRModelInfoSnapshot> snapshot;
    juce::String name;
    bool multichannel = false;
    std::atomic<bool> done { false };
    std::atomic<bool> abandoned { false };
    std::atomic<int> result { notFinished };

    // The first outcome wins, whether it is an answer or the job's own time-out; the exchange
    // makes that hold even when both arrive together.
    void finish (int status)
    {
        if (done.exchange (true))
            return;
        result = status;
    }
};

namespace
{
/** The job's success callback; its type lets the job find and remove only its own. */
struct UploadSucceeded
{
    std::shared_ptr<IRLoadingJob::Upload> upload;
    void operator()() const;
};

// One type serves all three failure callbacks; they differ only in the status they report.
struct UploadFailed
{
    std::shared_ptr<IRLoadingJob::Upload> upload;
    int status;
    void operator()(const std::vector<cloud::rest::Error>&) const;
};

// The service has a single slot for each callback, which another job may have overwritten since.
// Comparing the stored type and the upload it holds keeps this job from clearing a callback that
// is not its own.
template <typename Callback, typename Member>
bool isOwnedBy (const Member& member, const std::shared_ptr<IRLoadingJob::Upload>& upload)
{
    const auto* callback = member.template target<Callback>();
    return callback != nullptr && callback->upload == upload;
}

void UploadSucceeded::operator()() const
{
    // A success that comes after the time-out must not add the name, as the job has already
    // reported no answer.
    if (upload->done.load())
        return;
    if (upload->snapshot != nullptr)
        upload->snapshot->addName (upload->name);
    upload->finish (upload->multichannel ? IRLoadingJob::addedFirstChannelOnly : IRLoadingJob::added);
}

void UploadFailed::operator()(const std::vector<cloud::rest::Error>&) const { upload->finish (status); }

/** On the message thread: the four upload callbacks go back to empty where they are still ours. */
void removeCallbacks (const std::shared_ptr<cloud::Products>& products, const std::shared_ptr<IRLoadingJob::Upload>& upload)
{
    if (products == nullptr)
        return;
    if (isOwnedBy<UploadSucceeded> (products->onUploadProductSuccess, upload))
        products->onUploadProductSuccess = nullptr;
    if (isOwnedBy<UploadFailed> (products->onUploadProductUnauthorized, upload))
        products->onUploadProductUnauthorized = nullptr;
    if (isOwnedBy<UploadFailed> (products->onUploadProductError, upload))
        products->onUploadProductError = nullptr;
    if (isOwnedBy<UploadFailed> (products->onUploadProductConflict, upload))
        products->onUploadProductConflict = nullptr;
}
} // namespace

IRLoadingJob::IRLoadingJob (const juce::String& jobName, Request requestToUse, Context contextToUse)
    : ThreadPoolJobWithProgress (jobName), request (std::move (requestToUse)), context (std::move (contextToUse))
{
}

IRLoadingJob::~IRLoadingJob()
{
    releaseUpload();
    if (temporary != juce::File())
        temporary.deleteFile();
}

// Does nothing when no upload is held, so the destructor can call it again after the normal path
// has. Setting the abandoned flag first stops a start that is still queued on the message thread.
void IRLoadingJob::releaseUpload()
{
    if (upload == nullptr)
        return;
    upload->abandoned = true;
    // With no message manager there is no thread on which the callbacks may be touched, so they
    // are left alone. The posted removal holds its own references and does not need the job.
    if (auto* messages = juce::MessageManager::getInstanceWithoutCreating())
    {
        if (messages->isThisTheMessageThread())
            removeCallbacks (context.products, upload);
        else
            juce::MessageManager::callAsync ([products = context.products, held = upload] { removeCallbacks (products, held); });
    }
    upload.reset();
}

juce::String IRLoadingJob::makeName (const juce::String& fileNameWithoutExtension)
{
    // Characters are dropped first because that can leave double or outer spaces: if "&" is not
    // allowed, "Amp & Cab" becomes "Amp  Cab" with two spaces before the whitespace is tidied. The
    // length is cut last, so it applies to the cleaned name.
    const auto kept = fileNameWithoutExtension.retainCharacters (allowedNameCharacters);
    return removeRepeatedWhitespace (kept).trim().substring (0, maxNameLength);
}

juce::File IRLoadingJob::makeTemporaryFile (const juce::File& source)
{
    const auto folder = FileMessageSender::getImportTemporaryFolder();
    folder.createDirectory();
    // The random part keeps two jobs importing files of the same name apart. Only a path is
    // returned; the conversion creates the file.
    const auto hex = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    auto file = folder.getChildFile ("temp_" + hex + source.getFileName());
    file.deleteFile();
    return file;
}

// A pause function in the context replaces the sleep entirely. Without one, a job asked to exit
// returns at once.
void IRLoadingJob::wait (int ms)
{
    if (context.pause)
        context.pause (ms);
    else if (! shouldExit())
        juce::Thread::sleep (ms);
}

// No exception leaves the job: it becomes a status. The temporary file is removed on all paths,
// and progress reaches 1 even after a failure, so only the result code tells the two apart.
juce::ThreadPoolJob::JobStatus IRLoadingJob::runJobWithProgress()
{
    int status = failedWithException;
    try
    {
        status = run();
    }
    catch (...)
    {
        status = failedWithException;
    }

    if (temporary != juce::File())
        temporary.deleteFile();
    setResultCode (status);
    // The cloud path has waited in its loop already.
    if (! uploadStarted)
        wait (context.stepMs);
    progress = 1.0f;
    return jobHasFinished;
}

int IRLoadingJob::run()
{
    const juce::File source (request.filePath);
    const auto name = makeName (source.getFileNameWithoutExtension());
    if (name.length() < minNameLength)
        return nameTooShort;

    // A name the snapshot refuses ends the job before any audio is read; the snapshot's own
    // non-zero code becomes the result.
    if (context.snapshot != nullptr)
        if (const auto refused = context.snapshot->check (name); refused != 0)
            return refused;

    temporary = makeTemporaryFile (source);

    if (! source.existsAsFile())
        return missingFile;
    // The validator answers with a message, and an empty one means the file is usable.
    if (converter.validateFile (source).isNotEmpty())
        return badAudio;
    const bool multichannel = converter.isMultichannel (source);
    if (! converter.convertToDeviceFormat (source, temporary))
        return badAudio;

    if (request.uploadToCloud)
        return uploadToCloud (temporary, name, multichannel);

    if (! sendOnMessageThread (temporary.getFullPathName(), name))
        return failedWithException;
    // Added only after the send has succeeded, so that a failed import does not block its name for
    // later ones.
    if (context.snapshot != nullptr)
        context.snapshot->addName (name);
    return multichannel ? addedFirstChannelOnly : added;
}

bool IRLoadingJob::sendOnMessageThread (const juce::String& path, const juce::String& name)
{
    // The call gets copies of all it needs instead of reaching into the job from another thread.
    if (! context.sendToUnit)
        return false;
    return callOnMessageThreadAndWait (*this, [sendToUnit = context.sendToUnit, folderKey = request.folderKey, path, name]
                                       { return sendToUnit (folderKey, path, name); });
}

int IRLoadingJob::uploadToCloud (const juce::File& converted, const juce::String& name, bool multichannel)
{
    if (context.products == nullptr)
        return cloudFailed;

    // The var owns the reference-counted document and is copied into the posted call, which keeps
    // the document alive until the upload has started.
    auto* document = new juce::DynamicObject();
    const juce::var holder (document);
    cloud::Products::buildImpulseResponseDocument (*document, converted, name, context.creator, context.creatorVersion,
                                                   context.authorUsername, context.accessToken);
    // Has to follow the building of the document, which takes this file as its input.
    converted.deleteFile();

    uploadStarted = true;
    upload = std::make_shared<Upload>();
    upload->snapshot = context.snapshot;
    upload->name = name;
    upload->multichannel = multichannel;

    // The product service is the message thread's: its callbacks are set and the upload
    // started there.
    juce::MessageManager::callAsync ([products = context.products, held = upload, holder]
    {
        // The job may have given up or timed out before the message thread got here; then nothing
        // is installed or sent.
        if (held->abandoned.load() || held->done.load())
            return;
        products->onUploadProductSuccess = UploadSucceeded { held };
        products->onUploadProductUnauthorized = UploadFailed { held, cloudUnauthorized };
        products->onUploadProductError = UploadFailed { held, cloudFailed };
        products->onUploadProductConflict = UploadFailed { held, cloudRefused };
        products->uploadProduct (holder);
    });

    // Counts the steps asked for, not measured time. With a step of 100 and a limit of 1000, the
    // eleventh step brings 1100 and ends the wait. If an answer slips in just before that, finish
    // keeps the answer.
    int waited = 0;
    while (! upload->done.load() && ! shouldExit())
    {
        wait (context.stepMs);
        waited += context.stepMs;
        if (waited > context.cloudWaitMs)
            upload->finish (cloudNoAnswer);
    }
    // Leaving the loop because the job must exit, with no outcome yet, gives notFinished.
    const auto status = upload->done.load() ? upload->result.load() : (int) notFinished;
    releaseUpload();
    return status;
}
} // namespace velmo::malvor::common
