#pragma once

#include "support/LocalHttpServer.h"

#include <future>
#include <mutex>

namespace malvor::test
{
/** The cloud's capture service as a local test server answers it, for a program whose cloud
    addresses name that server: one job per start ("job-1", "job-2", ...) with its two signals
    and upload addresses, the uploads, and the job's details as the test sets them. The
    training signal can be held back to show its loading. Any thread. */
class SimulatedCaptureCloud
{
public:
    /** The calibration signal's length: one block of the recording is 37 per cent of it. */
    static constexpr int calibrationSamples = 5500;
    static constexpr int blockSize = 2048;
    static constexpr int trainingSamples = 3 * blockSize;

    /** The server's address, as "http://127.0.0.1:<port>". */
    explicit SimulatedCaptureCloud (const juce::String& baseUrl);
    ~SimulatedCaptureCloud();

    /** The server's script. */
    LocalHttpServer::Answer answer (const LocalHttpServer::Request& request);

    /** What the job's details say from the next request on; "pending_recording" names the
        training upload's address. */
    void setStatus (const juce::String& status, int progress = 0);

    /** The training signal is answered only once released (before the server stops). */
    void holdTrainingSignal();
    void releaseTrainingSignal();

    int jobsStarted() const;
    /** The uploads by what they were ("calibration", "training"), in order. */
    juce::StringArray uploaded() const;

private:
    juce::String jobId() const;
    juce::var uploadMeta (const juce::String& what) const;
    juce::String jobText() const;

    const juce::String base;
    mutable std::mutex mutex;
    int jobs = 0;
    juce::String details { "{}" };
    juce::StringArray uploads;
    bool trainingHeld = false;
    std::promise<void> release;
    std::shared_future<void> trainingReleased = release.get_future().share();
    const juce::MemoryBlock calibration, training;

    JUCE_DECLARE_NON_COPYABLE (SimulatedCaptureCloud)
};
} // namespace malvor::test
