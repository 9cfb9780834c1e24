#pragma once
// A version 2 capture with every party but the wizard, which the test plays: a connected
// simulated unit that runs capture sessions, the local test server as the cloud (capture
// job, signal files, upload addresses), a fake audio device the test steps, and a layout
// clock the test moves for the 2 s job polling.

#include "app/cloud_account/CloudAccountFixture.h"
#include "support/FixtureDocumentFolder.h"
#include "support/audio/FakeAudioDeviceType.h"
#include "support/audio/TestAudio.h"
#include "support/simulated_unit/SimulatedCaptureSessions.h"

#include "app/audio/AudioService.h"
#include "app/core/Paths.h"
#include "app/state/Capture2StateController.h"
#include "app/usb/UsbController.h"
#include "velmo_layout/LayoutClock.h"

#include <algorithm>
#include <future>
#include <limits>
#include <mutex>

namespace malvor::test
{
/** The layout clock of the job polling: its ticks fire when the test moves the time past them. */
class PollingClock final : public velmo::layout::LayoutClock
{
public:
    double getMillisecondCounterHiRes() const override { return now; }

    std::unique_ptr<velmo::layout::TickDriver> createTickDriver (std::function<void()> onTick) override
    {
        return std::make_unique<Driver> (*this, std::move (onTick));
    }

    /** Fires every tick that falls due on the way, in time order. */
    void advance (int ms)
    {
        const double target = now + ms;
        for (;;)
        {
            auto due = std::min_element (drivers.begin(), drivers.end(), [] (auto* a, auto* b) { return a->next() < b->next(); });
            if (due == drivers.end() || (*due)->next() > target)
                break;
            now = (*due)->next();
            (*due)->due += (*due)->interval;
            auto callback = (*due)->onTick; // the tick may destroy its driver
            callback();
        }
        now = target;
    }

private:
    struct Driver final : velmo::layout::TickDriver
    {
        Driver (PollingClock& c, std::function<void()> callback) : clock (c), onTick (std::move (callback)) { clock.drivers.push_back (this); }
        ~Driver() override { clock.drivers.erase (std::find (clock.drivers.begin(), clock.drivers.end(), this)); }
        void startTicking (int intervalMs) override
        {
            interval = intervalMs;
            due = clock.now + intervalMs;
            ticking = true;
        }
        void stopTicking() override { ticking = false; }
        bool isTicking() const override { return ticking; }
        double next() const { return ticking ? due : std::numeric_limits<double>::max(); }

        PollingClock& clock;
        std::function<void()> onTick;
        double interval = 1.0, due = 0.0;
        bool ticking = false;
    };

    double now = 0.0;
    std::vector<Driver*> drivers;
};

class Capture2Fixture : public CloudAccountFixture
{
protected:
    using Controller = velmo::malvor::common::capture2::Capture2StateController;
    using Recorder = velmo::malvor::audio::Recorder;
    static constexpr int blockSize = 2048;
    static inline const juce::String setupDocument { "capture2_fake_audio_setup.xml" };

    void SetUp() override
    {
        // Each test starts without the signals an earlier one left in the cache.
        velmo::malvor::Paths::getApplicationDataPath().getChildFile ("Capture").deleteRecursively();
        observed.addArray ({ "audioRecorderErrorOccurredNotification", "cloudErrorOccurredNotification", "showSpinnerNotification",
                             "receivedTrainingUploadMetaDataNotification", "calibrationCloudStatusChangedNotification",
                             "trainingCloudStatusChangedNotification" });
        teachMore = [this] (SimulatedUnit& simulated)
        {
            sessions.teach (simulated);
            // Before anything asks the device manager for its types: the platform's are never made.
            if (fakeType == nullptr)
                fakeType = &FakeAudioDeviceType::install (audioService().getDeviceManager());
        };
        CloudAccountFixture::SetUp();
        ASSERT_NE (fakeType, nullptr);
        ASSERT_EQ (audioService().getDeviceManager().getAvailableDeviceTypes().size(), 1);
        fakeType->setDeviceNames ({ "Built-in Input", "Pentar Malvor" }, { "Built-in Output", "Pentar Malvor" });
        documents.add (setupDocument, audio::deviceSetup (FakeAudioDeviceType::defaultName, "Pentar Malvor.*"));
        velmo::layout::LayoutClock::setInterfaceClock (&clock);

        capture2 = main->getCapture2StateController();
        ASSERT_NE (capture2, nullptr);
        ASSERT_NE (captureModel(), nullptr);
        server.setScript ([this] (const LocalHttpServer::Request& request) { return answer (request); });
    }

    void TearDown() override
    {
        release (trainingSignal);
        release (stopAnswer);
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
        audioService().getFormatManager().clearFormats();
        audioService().getFormatManager().registerBasicFormats();
        CloudAccountFixture::TearDown();
    }

    static velmo::malvor::AudioService& audioService() { return *velmo::malvor::ServiceProvider::getInstance()->getAudioService(); }

    std::shared_ptr<velmo::mvc::ModelNode> velmoCapture() const { return model ("velmoCapture"); }
    int uiState() const { return (int) velmoCapture()->get ("uiState"); }

    //==============================================================================
    // The cloud.

    /** The job a start gets, with its signal addresses (the query changes with every job,
        as signed addresses do) and the calibration upload address. */
    std::string jobJson() const
    {
        const std::lock_guard lock (mutex);
        auto* job = new juce::DynamicObject();
        job->setProperty ("jobId", jobId);
        job->setProperty ("calibrationAudioUrl", calibrationUrl + "?sig=" + juce::String (starts));
        job->setProperty ("calibrationSizeBytes", (int) calibrationFile.getSize());
        job->setProperty ("inputAudioUrl", trainingUrl + "?sig=" + juce::String (starts));
        job->setProperty ("inputSizeBytes", (int) trainingFile.getSize());
        auto* meta = new juce::DynamicObject();
        meta->setProperty ("url", calibrationUploadUrl);
        auto* fields = new juce::DynamicObject();
        fields->setProperty ("key", "uploads/cal-7");
        fields->setProperty ("policy", "p-1");
        meta->setProperty ("fields", juce::var (fields));
        job->setProperty ("audioUploadMeta", juce::var (meta));
        return juce::JSON::toString (juce::var (job), true).toStdString();
    }

    /** What the next job-details request gets. */
    void answerDetails (const juce::String& status, const juce::String& extra = {})
    {
        const std::lock_guard lock (mutex);
        details = "{\"status\":\"" + status + "\",\"progress\":40,\"productId\":\"prod-1\",\"statusTitle\":\"t\",\"statusReason\":\"r\"" + extra + "}";
    }

    juce::String trainingMeta() const
    {
        return ",\"audioUploadMeta\":{\"url\":\"" + server.baseUrl() + "/upload/training\",\"fields\":{\"key\":\"uploads/train-7\"}}";
    }

    LocalHttpServer::Answer answer (const LocalHttpServer::Request& request)
    {
        const auto path = request.path();
        if (path.endsWith ("/jobs") && request.method == "POST")
        {
            {
                const std::lock_guard lock (mutex);
                ++starts;
            }
            return Answer::of (200, jobJson());
        }
        if (path.endsWith ("/stop"))
        {
            const std::lock_guard lock (mutex);
            auto stopped = Answer::of (200, "{}");
            stopped.hold = heldWhileClosed (stopAnswer);
            return stopped;
        }
        {
            const std::lock_guard lock (mutex);
            if (path.endsWith (detailsPathLocked()))
                return Answer::of (200, details.toStdString());
        }
        const auto file = [] (const juce::MemoryBlock& bytes)
        { return Answer::of (200, std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()), "audio/wav"); };
        if (path.contains ("calibration.wav"))
        {
            const std::lock_guard lock (mutex);
            return file (calibrationFile);
        }
        if (path.contains ("training.wav"))
        {
            const std::lock_guard lock (mutex);
            auto answered = trainingStatus == 200 ? file (trainingFile) : Answer::of (trainingStatus);
            answered.hold = heldWhileClosed (trainingSignal);
            return answered;
        }
        if (path.startsWith ("/upload/"))
            return Answer::of (204, "");
        return Answer::of (404);
    }

    /** An answer the test holds back (the server answers the rest meanwhile) until it
        releases it. */
    struct HeldAnswer
    {
        bool held = false;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
    };

    std::shared_future<void> heldWhileClosed (const HeldAnswer& answer) const { return answer.held ? answer.released : std::shared_future<void>(); }

    void hold (HeldAnswer& answer)
    {
        const std::lock_guard lock (mutex);
        answer.held = true;
    }

    void release (HeldAnswer& answer)
    {
        const std::lock_guard lock (mutex);
        if (std::exchange (answer.held, false))
            answer.release.set_value();
    }

    /** Every request has been answered and handled, but the held ones. */
    bool quiet()
    {
        int held = 0;
        {
            const std::lock_guard lock (mutex);
            held = (trainingSignal.held ? 1 : 0) + (stopAnswer.held ? 1 : 0);
        }
        return settle (held);
    }

    /** With the mutex held. */
    juce::String detailsPathLocked() const { return "/jobs/" + jobId; }

    /** The details requests of the current job. */
    size_t detailsAsked() const
    {
        juce::String path;
        {
            const std::lock_guard lock (mutex);
            path = detailsPathLocked();
        }
        size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path().endsWith (path) ? 1 : 0;
        return count;
    }

    std::vector<LocalHttpServer::Request> requestsTo (const juce::String& pathPart) const
    {
        std::vector<LocalHttpServer::Request> found;
        for (const auto& request : server.requests())
            if (request.path().contains (pathPart))
                found.push_back (request);
        return found;
    }

    /** The value of a multipart form field, or none. */
    static std::optional<juce::String> formField (const LocalHttpServer::Request& request, const juce::String& name)
    {
        const auto body = request.body.toString();
        const auto head = "name=\"" + name + "\"\r\n\r\n";
        const int at = body.indexOf (head);
        if (at < 0)
            return std::nullopt;
        return body.substring (at + head.length()).upToFirstOccurrenceOf ("\r\n--", false, false);
    }

    //==============================================================================
    // The wizard's part.

    /** The unit opens its capture dialog (version 2), and the wizard has loaded: the job has
        started and both signals are loaded. */
    void openWizard (bool waitForTraining = true)
    {
        velmoCapture()->set ("captureName", juce::String ("Plexi\r\n--boundary"));
        velmoCapture()->set ("captureType", 3);
        velmoCapture()->set ("preferredInstrument", 1);
        mainModel().set (velmo::malvor::AudioService::getRecorderConfigProperty(), setupDocument);
        main->getUsbController()->openCaptureDialog (2);
        ASSERT_TRUE (until ([&] { return (int) velmoCapture()->get ("selectedCaptureVersion") == 1; }));
        post ("wizardDidLoadNotification");
        ASSERT_NE (capture2->getRecorder(), nullptr);
        ASSERT_TRUE (until ([&] {
            return (bool) captureModel()->get ("hasCalibrationData") && (! waitForTraining || (bool) captureModel()->get ("hasTrainingData"));
        }));
    }

    void post (const juce::String& name, const juce::var& payload = {})
    {
        manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
    }

    /** The wizard's start: details to the unit, then state 2; the unit's echo starts the
        calibration recording. */
    void startCapture()
    {
        velmoCapture()->set ("uiState", 7);
        capture2->sendCaptureInfo();
        capture2->sendUnitState (2);
    }

    FakeAudioDevice* device() const { return fakeType->getOpenDevice(); }

    /** Steps the device until the recorder stops working; the blocks stepped. */
    int playOut()
    {
        int blocks = 0;
        while (capture2->getRecorder() != nullptr && capture2->getRecorder()->getStatus() == Recorder::Status::Working && blocks < 64)
        {
            device()->step ({ audio::signal (blockSize, 100 + blocks), audio::signal (blockSize, 200 + blocks) });
            ++blocks;
        }
        return blocks;
    }

    bool recorderWorks()
    {
        return until ([&] { return capture2->getRecorder() != nullptr && capture2->getRecorder()->getStatus() == Recorder::Status::Working; });
    }

    /** Opens the wizard, records the calibration signal and waits for its upload and the
        polling that follows. */
    void recordCalibration (bool waitForTraining = true)
    {
        openWizard (waitForTraining);
        startCapture();
        ASSERT_TRUE (recorderWorks());
        ASSERT_GT (playOut(), 0);
        ASSERT_TRUE (until ([&] { return ! requestsTo ("/upload/calibration").empty() && capture2->getStatusPoller() != nullptr; }));
        ASSERT_TRUE (quiet());
    }

    /** One poll: the clock moves one period; the unit is asked for its login and the job's
        details come back. */
    void tick()
    {
        const auto logins = mark (Type::CloudLogin);
        const auto asked = detailsAsked();
        clock.advance (Controller::CaptureStatusPoller::periodMs);
        ASSERT_TRUE (until ([&] { return detailsAsked() == asked + 1; }));
        ASSERT_TRUE (quiet());
        const auto reads = received<malvor_protobuf_v2::CloudLoginMessage> (Type::CloudLogin, logins);
        ASSERT_EQ (reads.size(), 1u) << "each tick asks the unit for its login first";
        EXPECT_EQ (reads[0].action(), velmo::malvor::usb::MessageAction::READ);
    }

    SimulatedCaptureSessions sessions;
    FakeAudioDeviceType* fakeType = nullptr;
    FixtureDocumentFolder documents;
    PollingClock clock;
    Controller* capture2 = nullptr;

    mutable std::mutex mutex;
    HeldAnswer trainingSignal, stopAnswer;
    juce::String jobId { "job-7" };
    int trainingStatus = 200;
    int starts = 0;
    juce::String details { "{}" };
    juce::String calibrationUrl = server.baseUrl() + "/signals/calibration.wav";
    juce::String trainingUrl = server.baseUrl() + "/signals/training.wav";
    juce::String calibrationUploadUrl = server.baseUrl() + "/upload/calibration";
    juce::MemoryBlock calibrationFile = audio::fileOf (audio::signal (5000, 1));
    juce::MemoryBlock trainingFile = audio::fileOf (audio::signal (3 * blockSize, 2));
};
} // namespace malvor::test
