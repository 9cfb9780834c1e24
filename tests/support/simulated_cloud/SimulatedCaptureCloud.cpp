/*
 * Answers the capture service's HTTP requests by matching the end or the start of the path, with
 * one mutex guarding the job counter, the details and the uploads. A POST to the jobs path starts
 * a job, whose text names the signal and upload addresses that later requests come back to. The
 * details are whatever setStatus last wrote, whichever job is running. The two signals are built
 * once in the constructor and do not change, so their sizes in the job text match the bytes
 * served.
 */
#include "support/simulated_cloud/SimulatedCaptureCloud.h"

#include "support/audio/TestAudio.h"

namespace malvor::test
{
SimulatedCaptureCloud::SimulatedCaptureCloud (const juce::String& baseUrl)
    : base (baseUrl), calibration (audio::fileOf (audio::signal (calibrationSamples, 1))), training (audio::fileOf (audio::signal (trainingSamples, 2)))
{
}

SimulatedCaptureCloud::~SimulatedCaptureCloud()
{
    // A training answer still held is let go with a value, not with the exception of a broken
    // promise.
    releaseTrainingSignal();
}

LocalHttpServer::Answer SimulatedCaptureCloud::answer (const LocalHttpServer::Request& request)
{
    using Answer = LocalHttpServer::Answer;
    const auto path = request.path();
    const std::lock_guard lock (mutex);
    if (path.endsWith ("/jobs") && request.method == "POST")
    {
        // Counted before the text is made, since jobId reads the counter: the first POST answers
        // "job-1".
        ++jobs;
        return Answer::of (200, jobText().toStdString());
    }
    // Only the newest job is found; once "job-2" has started, asking for "job-1" ends in the 404
    // below.
    if (path.endsWith ("/jobs/" + jobId()))
        return Answer::of (200, details.toStdString());
    if (path.endsWith ("/stop"))
        return Answer::of (200);
    const auto file = [] (const juce::MemoryBlock& bytes)
    { return Answer::of (200, std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()), "audio/wav"); };
    if (path.endsWith ("/signals/calibration.wav"))
        return file (calibration);
    if (path.endsWith ("/signals/training.wav"))
    {
        auto answered = file (training);
        // The answer carries the future instead of waiting on it here, where the mutex is held and
        // releaseTrainingSignal could not get in.
        if (trainingHeld)
            answered.hold = trainingReleased;
        return answered;
    }
    if (path.startsWith ("/upload/"))
    {
        uploads.add (path.fromLastOccurrenceOf ("/", false, false));
        return Answer::of (204, "");
    }
    return Answer::of (404);
}

void SimulatedCaptureCloud::setStatus (const juce::String& status, int progress)
{
    const std::lock_guard lock (mutex);
    auto* object = new juce::DynamicObject();
    object->setProperty ("status", status);
    object->setProperty ("progress", progress);
    object->setProperty ("productId", "prod-21");
    object->setProperty ("statusTitle", "In the queue");
    object->setProperty ("statusReason", "2 captures ahead of yours");
    if (status == "pending_recording")
        object->setProperty ("audioUploadMeta", uploadMeta ("training"));
    details = juce::JSON::toString (juce::var (object), true);
}

void SimulatedCaptureCloud::holdTrainingSignal()
{
    const std::lock_guard lock (mutex);
    trainingHeld = true;
}

void SimulatedCaptureCloud::releaseTrainingSignal()
{
    const std::lock_guard lock (mutex);
    // The exchange makes a release without a hold do nothing, so the destructor's call after a
    // test's own does not set the promise twice, which would throw.
    if (std::exchange (trainingHeld, false))
        release.set_value();
}

int SimulatedCaptureCloud::jobsStarted() const
{
    const std::lock_guard lock (mutex);
    return jobs;
}

juce::StringArray SimulatedCaptureCloud::uploaded() const
{
    const std::lock_guard lock (mutex);
    return uploads;
}

// Reads the counter without locking; the caller holds the mutex.
juce::String SimulatedCaptureCloud::jobId() const
{
    return "job-" + juce::String (jobs);
}

juce::var SimulatedCaptureCloud::uploadMeta (const juce::String& what) const
{
    auto* meta = new juce::DynamicObject();
    meta->setProperty ("url", base + "/upload/" + what);
    auto* fields = new juce::DynamicObject();
    fields->setProperty ("key", "uploads/" + what);
    meta->setProperty ("fields", juce::var (fields));
    return juce::var (meta);
}

juce::String SimulatedCaptureCloud::jobText() const
{
    auto* job = new juce::DynamicObject();
    job->setProperty ("jobId", jobId());
    job->setProperty ("calibrationAudioUrl", base + "/signals/calibration.wav?sig=" + juce::String (jobs));
    job->setProperty ("calibrationSizeBytes", (int) calibration.getSize());
    job->setProperty ("inputAudioUrl", base + "/signals/training.wav?sig=" + juce::String (jobs));
    job->setProperty ("inputSizeBytes", (int) training.getSize());
    job->setProperty ("audioUploadMeta", uploadMeta ("calibration"));
    return juce::JSON::toString (juce::var (job), true);
}
} // namespace malvor::test
