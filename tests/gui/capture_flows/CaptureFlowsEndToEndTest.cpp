// The second version from the unit's opening to the saved capture and the next proposed
// name, with nothing stood in but the unit, the cloud and the sound card: the simulated unit
// runs the capture session, the local test server on 127.0.0.1 answers as the cloud's capture
// service (job, signals, uploads, job details), the fake audio interface plays and records,
// and the program's wizard and capture-2 state controller do the rest.
#include "CaptureFlowsFixture.h"

#include "app/state/Capture2StateController.h"
#include "app/state/MainStateController.h"
#include "velmo_layout/BaseSwitch.h"

#include <future>
#include <mutex>

namespace
{
using namespace malvor::test;

/** The cloud's capture service as the test server answers it: one job at a time, its two
    signals, the uploads, and the job's details as the test sets them. Any thread. */
class CaptureCloud
{
public:
    /** The calibration signal's length: one block of the recording is 37 per cent of it. */
    static constexpr int calibrationSamples = 5500;
    static constexpr int blockSize = 2048;

    explicit CaptureCloud (const juce::String& base) : base (base) {}

    ~CaptureCloud() { releaseTrainingSignal(); }

    LocalHttpServer::Answer answer (const LocalHttpServer::Request& request)
    {
        using Answer = LocalHttpServer::Answer;
        const auto path = request.path();
        const std::lock_guard lock (mutex);
        if (path.endsWith ("/jobs") && request.method == "POST")
        {
            ++jobs;
            return Answer::of (200, jobText().toStdString());
        }
        if (path.endsWith ("/jobs/" + jobId()))
            return Answer::of (200, details.toStdString());
        if (path.endsWith ("/stop"))
            return Answer::of (200);
        const auto file = [] (const juce::MemoryBlock& bytes) {
            return Answer::of (200, std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()), "audio/wav");
        };
        if (path.endsWith ("/signals/calibration.wav"))
            return file (calibration);
        if (path.endsWith ("/signals/training.wav"))
        {
            auto answered = file (training);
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

    /** What the job's details say from the next request on. */
    void setStatus (const juce::String& status, int progress = 0)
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

    void holdTrainingSignal()
    {
        const std::lock_guard lock (mutex);
        trainingHeld = true;
    }

    void releaseTrainingSignal()
    {
        const std::lock_guard lock (mutex);
        if (std::exchange (trainingHeld, false))
            release.set_value();
    }

    int jobsStarted() const
    {
        const std::lock_guard lock (mutex);
        return jobs;
    }

    juce::StringArray uploaded() const
    {
        const std::lock_guard lock (mutex);
        return uploads;
    }

private:
    juce::String jobId() const { return "job-" + juce::String (jobs); }

    juce::var uploadMeta (const juce::String& what) const
    {
        auto* meta = new juce::DynamicObject();
        meta->setProperty ("url", base + "/upload/" + what);
        auto* fields = new juce::DynamicObject();
        fields->setProperty ("key", "uploads/" + what);
        meta->setProperty ("fields", juce::var (fields));
        return juce::var (meta);
    }

    juce::String jobText() const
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

    const juce::String base;
    mutable std::mutex mutex;
    int jobs = 0;
    juce::String details { "{}" };
    juce::StringArray uploads;
    bool trainingHeld = false;
    std::promise<void> release;
    std::shared_future<void> trainingReleased = release.get_future().share();
    const juce::MemoryBlock calibration = audio::fileOf (audio::signal (calibrationSamples, 1));
    const juce::MemoryBlock training = audio::fileOf (audio::signal (3 * blockSize, 2));
};

struct CaptureFlowsEndToEnd : CaptureFlowsProgram
{
    using Recorder = velmo::malvor::audio::Recorder;

    void SetUp() override
    {
        CaptureFlowsProgram::SetUp();
        server.setScript ([this] (const LocalHttpServer::Request& request) { return cloud.answer (request); });
    }

    void TearDown() override
    {
        cloud.releaseTrainingSignal();
        if (stepsObserver != 0 && capture() != nullptr)
            capture()->removeObserver (stepsObserver);
        CaptureFlowsProgram::TearDown();
    }

    velmo::malvor::common::capture2::Capture2StateController& capture2State() const
    {
        return *velmo::malvor::common::getMainStateController()->getCapture2StateController();
    }

    /** Every step "uiState" takes from now on, in order. */
    void followSteps()
    {
        steps = { (int) capture()->get ("uiState") };
        stepsObserver = capture()->addObserver (velmo::mvc::ModelObserverSpec ("uiState", velmo::mvc::ModelObserverSpec::didChangeLate, [this] {
            steps.push_back ((int) capture()->get ("uiState"));
        }));
    }

    /** Steps the loop (30 ms at a time, the clock with it) until the condition holds. */
    bool waitFor (const std::function<bool()>& condition)
    {
        return InProcessProgram::until ([&] {
            stepTo (clock.now - start + 30.0);
            return condition();
        });
    }

    bool recording() const
    {
        auto* recorder = capture2State().getRecorder();
        return recorder != nullptr && recorder->getStatus() == Recorder::Status::Working;
    }

    /** One block through the interface: the recorder plays its signal and records what comes back. */
    void playBlock()
    {
        auto* device = fakeType->getOpenDevice();
        ASSERT_NE (device, nullptr);
        device->step ({ audio::signal (CaptureCloud::blockSize, 100 + blocks), audio::signal (CaptureCloud::blockSize, 200 + blocks) });
        ++blocks;
    }

    /** Plays blocks until the recorder has stopped working. */
    void playOut()
    {
        for (int i = 0; i < 16 && recording(); ++i)
            ASSERT_NO_FATAL_FAILURE (playBlock());
        ASSERT_FALSE (recording());
    }

    /** The cloud's job moves on: the next poll (every 2 s) reads it and the wizard follows. */
    bool cloudReports (const juce::String& status, int progress, int step)
    {
        cloud.setStatus (status, progress);
        return waitFor ([&] { return (int) capture()->get ("uiState") == step; });
    }

    /** Types the text into the wizard's name editor as the keyboard does, in place of what
        it holds, and lets the editor's change message arrive. */
    void type (velmo::mvc::ViewController& wizard, const juce::String& text)
    {
        auto editor = std::dynamic_pointer_cast<juce::TextEditor> (wizard.getComponent ("nameCaptureEditor"));
        ASSERT_NE (editor, nullptr);
        editor->selectAll();
        editor->insertTextAtCaret (text);
        stepTo (clock.now - start + 30.0);
    }

    void clickOn (velmo::mvc::ViewController& screen, const char* name)
    {
        auto component = screen.getComponent (name);
        ASSERT_NE (component, nullptr) << name;
        ASSERT_TRUE (component->isShowing()) << name;
        click (*component);
    }

    CaptureCloud cloud { server.baseUrl() };
    std::vector<int> steps;
    unsigned long stepsObserver = 0;
    int blocks = 0;
};

//==============================================================================
TEST_F (CaptureFlowsEndToEnd, ACaptureRecordsCalibratesTrainsIsComparedAndSavedAndTheNextIsNumbered)
{
    ASSERT_TRUE (bootToCapture());
    sessions.teach (*unit);
    useFakeAudio();
    followSteps();
    cloud.holdTrainingSignal();

    // The version's choice asks the unit to open its dialog; its state 1 opens the wizard at
    // the diagram's first section, and the wizard's loading starts the cloud job.
    auto choice = picker();
    ASSERT_NE (choice, nullptr);
    ASSERT_TRUE (fire (*choice, "selectCaptureVersion", "version2Button"));
    ASSERT_TRUE (waitFor ([&] { return second() != nullptr && second()->isViewAttached() && (int) capture()->get ("uiState") == 1; }));
    ASSERT_TRUE (stopSpinner());
    auto wizard = second();
    EXPECT_TRUE (isVisible (*wizard, "generalInfoView"));
    ASSERT_TRUE (waitFor ([&] { return cloud.jobsStarted() == 1; }));

    // Past the diagram to the levels, then to the details.
    auto diagram = wizard->findChild ("connectionDiagramViewController");
    ASSERT_NE (diagram, nullptr);
    ASSERT_NO_FATAL_FAILURE (clickOn (*diagram, "skipButton"));
    ASSERT_TRUE (waitFor ([&] { return (int) capture()->get ("uiState") == 6; }));
    ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "fillMetaDataButton"));
    ASSERT_TRUE (waitFor ([&] { return (int) capture()->get ("uiState") == 7; }));

    // The start button names the first reason it cannot start, in order.
    program.plug (pathB);
    ASSERT_TRUE (waitFor ([&] { return tooltipOf (*wizard, "startCaptureButton").startsWith ("Too many"); }));
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"),
               "Too many Pentar Malvor devices connected. Ensure only the device performing the capture is connected.");
    program.unplug (pathB);
    ASSERT_TRUE (waitFor ([&] { return tooltipOf (*wizard, "startCaptureButton") == "Loading input data..."; }));
    EXPECT_EQ (textOf (*wizard, "startCaptureButton"), "");
    EXPECT_TRUE (isVisible (*wizard, "startCaptureSpinner"));
    cloud.releaseTrainingSignal();
    ASSERT_TRUE (waitFor ([&] { return tooltipOf (*wizard, "startCaptureButton") != "Loading input data..."; }));
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"), "Capture name is too short, or you have not selected an instrument type.");
    EXPECT_FALSE (isEnabled (*wizard, "startCaptureButton"));

    ASSERT_NO_FATAL_FAILURE (type (*wizard, "Plexi"));
    EXPECT_EQ (capture()->get ("captureName"), juce::var ("Plexi"));
    ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "preferredGuitarButton"));
    ASSERT_TRUE (waitFor ([&] { return isEnabled (*wizard, "startCaptureButton"); }))
        << tooltipOf (*wizard, "startCaptureButton") << " / " << capture()->get ("captureName").toString() << " / "
        << capture()->get ("preferredInstrument").toString();
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"), "");
    EXPECT_EQ (textOf (*wizard, "startCaptureButton"), "START CAPTURE");
    EXPECT_EQ (capture()->get ("preferredInstrument"), juce::var (1));

    // The start: the unit takes the details and state 2, and its echo starts the calibration recording.
    ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "startCaptureButton"));
    ASSERT_TRUE (waitFor ([&] { return recording(); }));
    EXPECT_EQ (capture()->get ("uiState"), juce::var (8));
    EXPECT_EQ (sessions.second().savedName, "Plexi");
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "RECORDING SIGNALS");
    EXPECT_EQ (textOf (*wizard, "recordingLabel"), "Recording Calibration Signals...");
    EXPECT_EQ (bars (*wizard), (std::vector<int> { 1, 0, 0, 0 }));
    ASSERT_NE (wizard->getRecordingProgressTimer(), nullptr);

    ASSERT_NO_FATAL_FAILURE (playBlock());
    stepTo (clock.now - start + velmo::malvor::common::VelmoCaptureVersion2ViewController::recordingProgressPeriodMs);
    EXPECT_EQ (textOf (*wizard, "recordingProgressLabel"), "37%");
    ASSERT_NO_FATAL_FAILURE (playOut());
    ASSERT_TRUE (waitFor ([&] { return cloud.uploaded().contains ("calibration") && wizard->getRecordingProgressTimer() == nullptr; }));
    EXPECT_EQ (textOf (*wizard, "recordingProgressLabel"), "") << "the figure goes with its timer";

    // Calibration in the cloud, then the training recording it asks for.
    ASSERT_TRUE (cloudReports ("pending", 0, 9));
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "CALIBRATING");
    EXPECT_EQ (textOf (*wizard, "recordingLabel"), "Calibrating...");
    ASSERT_TRUE (cloudReports ("pending_recording", 0, 10));
    ASSERT_TRUE (waitFor ([&] { return recording(); }));
    EXPECT_EQ (textOf (*wizard, "recordingLabel"), "Recording Signals...");
    EXPECT_EQ (bars (*wizard), (std::vector<int> { 3, 1, 0, 0 }));
    ASSERT_NO_FATAL_FAILURE (playOut());
    ASSERT_TRUE (waitFor ([&] { return cloud.uploaded().contains ("training") && capture2State().getUsbState() == 3; }));
    EXPECT_EQ (sessions.second().jobId, "job-1") << "the unit fetches the trained capture by the job";

    // Training: queued, running with its figure, done.
    ASSERT_TRUE (cloudReports ("pending", 0, 11));
    EXPECT_TRUE (isVisible (*wizard, "queueView"));
    EXPECT_EQ (textOf (*wizard, "queueLabel"), "In the queue");
    EXPECT_EQ (textOf (*wizard, "queueSubLabel"), "2 captures ahead of yours");
    ASSERT_TRUE (cloudReports ("running", 42, 12));
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "TRAINING");
    EXPECT_TRUE (isVisible (*wizard, "capturingView"));
    auto figure = std::dynamic_pointer_cast<juce::Slider> (wizard->getComponent ("capturingDeviceInfo"));
    ASSERT_NE (figure, nullptr);
    EXPECT_DOUBLE_EQ (figure->getValue(), 4.2);
    EXPECT_EQ (textOf (*wizard, "capturingProgressLabel"), "42%");
    ASSERT_TRUE (cloudReports ("success", 100, 13));
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "TRAINING COMPLETE");
    ASSERT_TRUE (waitFor ([&] { return isVisible (*wizard, "waitingForDeviceDownloadCaptureLabel"); }));
    EXPECT_FALSE (isVisible (*wizard, "capturingProgressLabel"));
    EXPECT_EQ (capture2State().getStatusPoller(), nullptr) << "the finished job is no longer polled";

    // The unit has the capture: the A/B test, the reference first, then the capture.
    sessions.reportCaptureDownloaded (*unit);
    ASSERT_TRUE (waitFor ([&] { return (int) capture()->get ("uiState") == 14; }));
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "A/B TEST");
    EXPECT_EQ (bars (*wizard), (std::vector<int> { 3, 3, 3, 2 }));
    EXPECT_TRUE (isVisible (*wizard, "captureCompareView"));
    EXPECT_TRUE (isVisible (*wizard, "captureType0Image")) << "the default type was kept";
    auto compare = std::dynamic_pointer_cast<velmo::layout::Switch> (wizard->getComponent ("compareSwitch"));
    ASSERT_NE (compare, nullptr);
    EXPECT_FALSE (compare->getState());
    ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "compareSwitch"));
    ASSERT_TRUE (waitFor ([&] { return capture2State().getUsbState() == 5; }));
    EXPECT_TRUE (compare->getState());
    EXPECT_EQ (textColourOf (*wizard, "PMLabel"), juce::Colour (0xffffffff));
    EXPECT_EQ (textColourOf (*wizard, "referenceLabel"), juce::Colour (0xff959595));

    // Saved on the unit: the save view, the completed text and the Ready bar done.
    ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "saveCaptureButton"));
    ASSERT_TRUE (waitFor ([&] { return wizard->isSaveViewShown() && wizard->getSaveViewChild() != nullptr && wizard->getSaveViewChild()->isViewLoaded(); }));
    EXPECT_EQ (sessions.second().saves, 1);
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "CAPTURE COMPLETED");
    EXPECT_EQ (bars (*wizard), (std::vector<int> { 3, 3, 3, 3 }));
    auto saveView = wizard->getSaveViewChild();
    EXPECT_EQ (textOf (*saveView, "captureNameLabel"), "Plexi");
    EXPECT_EQ (textOf (*saveView, "captureTypeNameLabel"), "DEFAULT");
    EXPECT_EQ (wizard->getCaptureNumber(), 2);
    EXPECT_EQ (steps, (std::vector<int> { -1, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14 }));

    // Another capture: the unit starts from scratch, a new job loads its signals from the
    // cache, and the details propose the next name.
    ASSERT_NO_FATAL_FAILURE (clickOn (*saveView, "createAnotherButton"));
    ASSERT_TRUE (waitFor ([&] { return (int) capture()->get ("uiState") == 6 && cloud.jobsStarted() == 2; }));
    EXPECT_EQ (wizard->getSaveViewChild(), nullptr);
    EXPECT_EQ (sessions.second().restarts, 1);
    auto* root = dynamic_cast<velmo::malvor::common::ApplicationViewController*> (program.getRoot().get());
    ASSERT_NE (root, nullptr);
    ASSERT_TRUE (waitFor ([&] { return ! root->hasSpinnerView(); })) << "the restart's spinner hides itself";
    ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "fillMetaDataButton"));
    ASSERT_TRUE (waitFor ([&] { return (int) capture()->get ("uiState") == 7; }));
    EXPECT_EQ (capture()->get ("captureName"), juce::var ("Plexi 2"));
    auto editor = std::dynamic_pointer_cast<juce::TextEditor> (wizard->getComponent ("nameCaptureEditor"));
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "Plexi 2");
    EXPECT_TRUE (waitFor ([&] { return isEnabled (*wizard, "startCaptureButton"); })) << "both signals again, from the cache";
}
} // namespace
