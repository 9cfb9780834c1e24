/*
 * Runs a capture from the computer's side: it records a calibration signal, uploads it, follows
 * the cloud job by polling, then records and uploads the training signal. Notifications from the
 * unit and the wizard start the steps. Poll replies are written to capture2Model, and the observer
 * on its "status" property decides what happens next, so control passes through the model and not
 * from reply to action directly. Progress lives in "uiState", which decides whether a status
 * belongs to calibration or training. Weak pointers and a recorder generation number discard
 * callbacks that arrive after their recorder, poller or controller has gone.
 */
#include "app/state/Capture2StateController.h"

#include "app/audio/AudioService.h"
#include "app/cloud/Capture.h"
#include "app/core/ApplicationEnums.h"
#include "app/core/MicrophoneSettings.h"
#include "app/core/Paths.h"
#include "app/state/CloudStateController.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/CloudLoginMessageSender.h"
#include "app/usb/senders/VelmoCapture2MessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutClock.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common::capture2
{
namespace
{
    using Status = audio::Recorder::Status;
    using RecorderError = audio::Recorder::Error;

    const juce::String audioSetupFailedText { "Audio device setup failed. Please check that you have the required drivers installed." };

    // Gives a void value for a null node or a missing property. The three typed readers below
    // build on this, so their callers can pass the result of a model lookup without checking it
    // first.
    juce::var read (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
    }

    // The fallback applies to a void value and not to a stored 0. Callers that pass -1 can
    // therefore tell "not known yet" from "zero".
    int readInt (const mvc::ModelNode* node, const juce::String& property, int otherwise = 0)
    {
        const auto value = read (node, property);
        return value.isVoid() ? otherwise : static_cast<int> (value);
    }

    // Accepts booleans and integers and takes everything else as false: 1 gives true, but the text
    // "1" gives false.
    bool readBool (const mvc::ModelNode* node, const juce::String& property)
    {
        const auto value = read (node, property);
        return value.isBool() ? static_cast<bool> (value) : (value.isInt() || value.isInt64()) && static_cast<int> (value) != 0;
    }

    juce::String readText (const mvc::ModelNode* node, const juce::String& property)
    {
        const auto value = read (node, property);
        return value.isVoid() ? juce::String() : value.toString();
    }

    // Does nothing for a null node or for a property the model does not have. A caller that passes
    // a transaction must call perform() on it afterwards.
    void write (mvc::ModelNode* node, const juce::String& property, const juce::var& value, mvc::ModelTransaction* transaction = nullptr)
    {
        if (node != nullptr && node->hasProperty (property))
            node->set (property, value, transaction);
    }

    juce::String textOf (const juce::var& object, const char* name)
    {
        const auto value = object.getProperty (name, {});
        return value.isVoid() ? juce::String() : value.toString();
    }

    /** Delivered later on the message thread, as the cloud status notifications are. */
    void postAsync (const juce::String& name)
    {
        // Asks for the service without creating it, so a post made while there is none is dropped
        // instead of bringing a new service to life.
        if (auto* notifications = NotificationService::getInstanceWithoutCreating())
            notifications->sendNotification (mvc::Notification().setName (name).setAsync (true));
    }

    /** Where a signal file came from: the address without its query or fragment, which
        change with every signed address. */
    juce::String sourceOf (const juce::String& address)
    {
        // For example "files/a.wav?sig=1#x" becomes "files/a.wav". Text without either mark comes
        // back whole.
        return address.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    }

    juce::File sourceFileOf (const juce::File& cached)
    {
        // The note lies beside the cached file, with the suffix added after the existing
        // extension: "a.wav" has its note in "a.wav.source".
        return cached.getSiblingFile (cached.getFileName() + ".source");
    }

    /** The form fields a job gives for an upload: the properties of its object; none for
        anything else (a job that names no fields must not send the previous job's). */
    juce::NamedValueSet fieldsOf (const juce::var& payload)
    {
        if (auto* object = payload.getDynamicObject())
            return object->getProperties();
        return {};
    }

    AudioService* audioService() { return AudioService::getCurrent(); }
} // namespace

//==============================================================================
Capture2StateController::CaptureStatusPoller::CaptureStatusPoller (UsbController& usbController, CloudStateController& cloudStateController)
    : usb (usbController), cloud (cloudStateController)
{
}

Capture2StateController::CaptureStatusPoller::~CaptureStatusPoller()
{
    // The tick lambda holds a bare this, so ticking has to end before the object goes.
    stop();
}

void Capture2StateController::CaptureStatusPoller::setReplyCallback (std::function<void (const juce::var&)> callback)
{
    replyCallback = std::move (callback);
}

void Capture2StateController::CaptureStatusPoller::start()
{
    // The driver is made on the first start and reused by later ones, so stopping and starting
    // again does not add a second tick.
    if (driver == nullptr)
        driver = layout::LayoutClock::getInterfaceClock().createTickDriver ([this] { tick(); });
    driver->startTicking (periodMs);
}

void Capture2StateController::CaptureStatusPoller::stop()
{
    if (driver != nullptr)
        driver->stopTicking();
}

bool Capture2StateController::CaptureStatusPoller::isPolling() const
{
    return driver != nullptr && driver->isTicking();
}

void Capture2StateController::CaptureStatusPoller::tick()
{
    // Without a callback nothing is sent, so setReplyCallback has to come before start() if the
    // first tick is to count.
    if (! replyCallback)
        return;
    CloudLoginMessageSender (&usb).readLoginState();
    cloud.getCaptureJobDetails (replyCallback);
}

//==============================================================================
Capture2StateController::Capture2StateController (UsbController& usbController, CloudStateController& cloudStateController)
    : usb (usbController), cloud (cloudStateController)
{
    // The type number, 0 or 1, is what getAndLoadInputFile later uses to find the right record
    // again. The two property names belong to capture2Model: the flag says the signal is loaded,
    // the address says where to fetch it. Both records are filled before the observers are set up,
    // because the handlers read them.
    calibration = { 0, "Calibration", calibrationFileName, "hasCalibrationData", "calibrationAudioUrl", {} };
    training = { 1, "Training", trainingFileName, "hasTrainingData", "inputAudioUrl", {} };
    observeNotifications();
    observeModels();
}

Capture2StateController::~Capture2StateController()
{
    // The observers call back into this object through a bare this, so they are removed first. An
    // id of 0 means none was registered.
    if (observedCapture2Model != nullptr && statusObserverId != 0)
        observedCapture2Model->removeObserver (statusObserverId);
    if (observedCloudModel != nullptr && loggedInObserverId != 0)
        observedCloudModel->removeObserver (loggedInObserverId);
    stopAndDestroyRecorder();
    statusPoller.reset();
}

std::shared_ptr<mvc::ModelNode> Capture2StateController::captureModel() const
{
    // Looked up afresh on each call, because the main model may come from the controller or from
    // the services. The result is null when neither has one, and the helpers above accept that.
    auto* main = usb.getMainModel();
    if (main == nullptr)
        main = services::mainModel();
    return main != nullptr ? main->getSubModel ("velmoCapture") : nullptr;
}

std::shared_ptr<mvc::ModelNode> Capture2StateController::capture2Model() const
{
    const auto capture = captureModel();
    return capture != nullptr ? capture->getSubModel ("capture2Model") : nullptr;
}

void Capture2StateController::observeNotifications()
{
    // Wraps a member function without arguments as a notification handler and drops the payload.
    // Handlers that need the payload are registered one by one further down.
    const auto on = [this] (const char* name, void (Capture2StateController::*operation)())
    { observeNotification (name, [this, operation] (const juce::var&) { (this->*operation)(); }); };

    on ("receivedUsbStateChangeNotification", &Capture2StateController::handleUsbStateChange);
    on ("receivedStartFromScratchMessageNotification", &Capture2StateController::setupNewCaptureFromBeginning);
    on ("restartCaptureNotification", &Capture2StateController::restartCapture);
    on ("controlInitiatedCaptureCloseNotification", &Capture2StateController::closeFromComputer);
    on ("destroyAudioRecorderNotification", &Capture2StateController::stopAndDestroyRecorder);

    // Sizes below -1 are raised to -1, which turns into the largest 64-bit number when cast. No
    // cached file has that size, so an unknown size leads to a download: -5 becomes -1 and then
    // 18446744073709551615.
    observeNotification ("receivedCalibrationUploadSizeNotification",
                         [this] (const juce::var& size) { getCalibrationFile ((juce::uint64) std::max<juce::int64> (-1, (juce::int64) size)); });
    observeNotification ("receivedTrainingUploadSizeNotification", [this] (const juce::var& size)
                         { getAndLoadInputFile ((juce::uint64) std::max<juce::int64> (-1, (juce::int64) size), training, {}); });
    // The fields are kept until the recording is uploaded, so this notification has to arrive
    // before the calibration recording is done.
    observeNotification ("receivedCalibrationUploadMetaDataNotification", [this] (const juce::var& payload) { calibrationUploadFields = fieldsOf (payload); });
    observeNotification ("receivedTrainingUploadMetaDataNotification", [this] (const juce::var& payload) { trainingUploadFields = fieldsOf (payload); });
    observeNotification ("wizardDidLoadNotification", [this] (const juce::var&)
    {
        const auto model = capture2Model();
        write (model.get(), "ignoreHttpResponses", false);
        // After a disconnection the running job is to be continued by resumeAfterReconnection.
        // Setting up a new capture here would abort that job and clear its id.
        if (! readBool (model.get(), "controlWasDisconnected"))
            setupNewCaptureFromBeginning();
    });
    observeNotification ("wizardWillDisappearNotification", [this] (const juce::var&)
    {
        // Set before the recorder goes, so that a download finishing after the wizard has closed
        // leaves the model and the cache alone.
        write (capture2Model().get(), "ignoreHttpResponses", true);
        stopPolling();
        stopAndDestroyRecorder();
    });
    observeNotification ("captureLimitCausedFailureNotification", [this] (const juce::var&)
    {
        stopPolling();
        stopAndDestroyRecorder();
    });
}

void Capture2StateController::observeModels()
{
    const auto owner = static_cast<unsigned long> (getObjectId());
    // The observed nodes are kept as members so that the destructor removes its observers from
    // these same nodes, even if a later lookup would give others.
    observedCapture2Model = capture2Model();
    if (observedCapture2Model != nullptr)
        statusObserverId = observedCapture2Model->addObserver (
            mvc::ModelObserverSpec ("status", mvc::ModelObserverSpec::didChangeLate, [this] { handleStatusChange(); }), owner);

    auto* main = usb.getMainModel();
    if (main == nullptr)
        main = services::mainModel();
    observedCloudModel = main != nullptr ? main->getSubModel ("cloud") : nullptr;
    if (observedCloudModel != nullptr)
        loggedInObserverId = observedCloudModel->addObserver (
            mvc::ModelObserverSpec ("loggedIn", mvc::ModelObserverSpec::didChangeLate, [this] { resumeAfterReconnection(); }), owner);
}

//==============================================================================
int Capture2StateController::getUsbState() const
{
    return readInt (capture2Model().get(), "usbState");
}

bool Capture2StateController::isUsbStateBelowReady() const
{
    // True for 0 and 1. The cast turns a negative state into a very large number, so -1 does not
    // count as below ready.
    return static_cast<unsigned int> (getUsbState()) < 2u;
}

bool Capture2StateController::isUsbStateAboveReady() const
{
    // Starts at 3, so state 2 is neither below nor above. Through the cast a negative state lands
    // on this side.
    return static_cast<unsigned int> (getUsbState()) >= 3u;
}

void Capture2StateController::sendUnitState (int state)
{
    VelmoCapture2MessageSender (&usb).updateState (state);
}

void Capture2StateController::sendCaptureInfo()
{
    const auto model = captureModel();
    VelmoCapture2MessageSender (&usb).updateInfo (readText (model.get(), "captureName"), readInt (model.get(), "captureType"),
                                                  readInt (model.get(), "preferredInstrument"));
}

void Capture2StateController::saveCapture()
{
    using Options = usb::MessageSender::SendOptions<malvor_protobuf_v2::VelmoCapture2Message>;
    VelmoCapture2MessageSender (&usb).send (Options { usb::MessageAction::CREATE, {}, true, 0 });
}

float Capture2StateController::getRecordingProgress() const
{
    // Without a recorder the progress reads as complete, so a display is not left waiting at zero.
    return recorder != nullptr ? static_cast<float> (recorder->getProgress()) : 1.0f;
}

GlobalSpinnerOptions* Capture2StateController::getSpinnerOptions (const juce::var& payload)
{
    // Null when the payload holds no object or one of another type. The pointer carries no
    // ownership and depends on the payload, or another holder, keeping the object alive.
    return dynamic_cast<GlobalSpinnerOptions*> (payload.getObject());
}

juce::String Capture2StateController::getDeviceTypeText (int captureType)
{
    switch (captureType)
    {
        case 1: return "amp_head";
        case 2: return "amp_combo";
        case 3: return "amp_and_cab";
        case 4: return "cab";
        case 6: return "fuzz";
        case 7: return "compressor";
        case 8: return "overdrive";
        default: break;
    }
    // 0, and the types without a text of their own: the cloud takes an unknown type as the default one.
    return "default";
}

juce::String Capture2StateController::getInstrumentText (int preferredInstrument)
{
    static const char* const texts[] = { "instrument_not_set", "guitar", "bass", "synth", "vocal", "other" };
    // An index outside the table gives empty text, while 0 gives "instrument_not_set". With six
    // entries, 5 is "other" and 6 is already outside.
    return preferredInstrument >= 0 && preferredInstrument < (int) std::size (texts) ? juce::String (texts[preferredInstrument]) : juce::String();
}

//==============================================================================
int Capture2StateController::getCapture2Availability (int numConnectedUnits)
{
    // The tests run in a fixed order and the first one that fails names the reason, so a missing
    // connection is reported before a missing login. Moving a test changes which message the user
    // sees.
    if (numConnectedUnits <= 0)
        return NoDevice;
    if (numConnectedUnits > 1)
        return MultipleDevices;

    auto* main = usb.getMainModel();
    if (main == nullptr)
        main = services::mainModel();
    if (! readBool (main, "internetAvailable"))
        return NoInternet;
    const auto cloudModel = main != nullptr ? main->getSubModel ("cloud") : nullptr;
    if (! readBool (cloudModel.get(), "loggedIn"))
        return NotLoggedIn;

    // A product count that has not arrived reads as -1, which reports Loading and not an empty
    // cloud folder.
    const int numProducts = readInt (cloudModel.get(), "numCloudCaptureProducts", -1);
    const int canUse = readInt (capture2Model().get(), "captureJobCanUse", static_cast<int> (mvc::CaptureJobCanUse::Uninitialized.value));
    if (numProducts == -1 || canUse == static_cast<int> (mvc::CaptureJobCanUse::Loading.value))
        return Loading;
    if (canUse == static_cast<int> (mvc::CaptureJobCanUse::No.value))
        return LimitReached;
    if (canUse == static_cast<int> (mvc::CaptureJobCanUse::BadResponse.value))
        return CloudError;
    // This call also sets or clears audioDriverError, so the text belonging to AudioDriverError is
    // ready when the result is returned.
    if (! checkAudioDriver())
        return AudioDriverError;
    // A count of 2047 still passes and 2048 is refused.
    if (numProducts > 2047)
        return CloudFolderFull;
    if (MicrophoneSettings::isPermissionMissing())
        return MicrophonePermissionMissing;
    return Available;
}

bool Capture2StateController::checkAudioDriver()
{
    auto* audio = audioService();
    const auto* device = audio != nullptr ? audio->findDevice (usb.getDevicePath()) : nullptr;
    // A missing audio service and a device not found under the unit's path end here alike, with
    // the general text. A device that is found but reports a problem supplies its own text below.
    if (device == nullptr)
    {
        audioDriverError = audioSetupFailedText;
        return false;
    }
    const auto problem = device->getSetupProblem();
    if (problem.isNotEmpty())
    {
        audioDriverError = problem;
        return false;
    }
    // Clears the text of an earlier failure, so that it does not outlive the problem.
    audioDriverError.reset();
    return true;
}

//==============================================================================
bool Capture2StateController::isCloudJobInProgress() const
{
    const int uiState = readInt (captureModel().get(), "uiState", -1);
    const auto model = capture2Model();
    // uiState has to be between 9 and 12, with a job id present and the status not yet "success".
    // For example 11 with an id and "running" gives true, and so does "error" for as long as
    // uiState stays in that range.
    return uiState >= 9 && uiState <= 12 && readText (model.get(), "jobId").isNotEmpty() && readText (model.get(), "status") != "success";
}

void Capture2StateController::setupNewCaptureFromBeginning()
{
    // Has to come before the fields are cleared, since the test reads jobId and status, and before
    // stopPolling, since it also needs the poller.
    if (isCloudJobInProgress() && statusPoller != nullptr)
        cloud.abortCapture();
    // Ended before the reset below, so that a late reply about the old job cannot fill the cleared
    // fields again.
    stopPolling();

    if (const auto model = capture2Model())
    {
        // Clearing "status" can itself trigger handleStatusChange. Empty text matches none of its
        // branches, so no recording starts and just the status notification goes out.
        mvc::ModelTransaction transaction;
        for (const char* text : { "jobId", "status", "statusReason", "productId", "targetAudioUploadUrl", "calibrationAudioUrl", "inputAudioUrl" })
            write (model.get(), text, juce::String(), &transaction);
        write (model.get(), "progress", 0, &transaction);
        for (const char* flag : { "receivedAudioUploadUrl", "hasTrainingData", "hasCalibrationData" })
            write (model.get(), flag, false, &transaction);
        transaction.perform();
    }
    write (captureModel().get(), "errorMessage", juce::String());
    write (capture2Model().get(), "ignoreHttpResponses", false);
    trainingRecordingWaitsForData = false;

    // The recorder comes before the job request because a downloaded signal is dropped when there
    // is no recorder to take it.
    setupAudioRecorderForCalibration();

    auto* main = usb.getMainModel();
    if (main == nullptr)
        main = services::mainModel();
    const auto cloudModel = main != nullptr ? main->getSubModel ("cloud") : nullptr;
    if (readBool (cloudModel.get(), "loggedIn"))
    {
        cloud.startCaptureJob();
        return;
    }
    // When not logged in, the job is still requested, but in a later pass of the message loop. The
    // weak pointer covers a controller that has gone by then.
    std::weak_ptr<Object> weak = weak_from_this();
    juce::MessageManager::callAsync ([weak]
    {
        if (const auto self = weak.lock())
            static_cast<Capture2StateController*> (self.get())->cloud.startCaptureJob();
    });
}

audio::Recorder::StatusCallback Capture2StateController::statusCallbackFor (bool trainingPhase)
{
    std::weak_ptr<Object> weak = weak_from_this();
    // The number is fixed when the callback is made. If it is 3 and the recorder is destroyed, the
    // counter moves to 4 and a status still in the queue is ignored.
    const int generation = recorderGeneration;
    return [weak, generation, trainingPhase] (Status status, RecorderError error)
    {
        // Any thread: only the message thread touches the controller.
        juce::MessageManager::callAsync ([weak, generation, trainingPhase, status, error]
        {
            const auto self = weak.lock();
            auto* controller = static_cast<Capture2StateController*> (self.get());
            if (controller != nullptr && controller->recorderGeneration == generation)
                controller->onRecorderStatus (trainingPhase, status, error);
        });
    };
}

void Capture2StateController::setupAudioRecorderForCalibration()
{
    stopAndDestroyRecorder();
    auto* audio = audioService();
    if (audio == nullptr)
    {
        VELMO_LOG_ERROR ("capture recorder not made: there is no audio service");
        return;
    }
    recorder = audio->createRecorder();
    // Raised before statusCallbackFor is called, which reads the current value. In the opposite
    // order the new recorder's own reports would be thrown away.
    ++recorderGeneration;
    recorder->initialise (statusCallbackFor (false));
}

void Capture2StateController::setupAudioRecorderAfterCalibrationSuccess()
{
    // Keeps the recorder used for calibration if it still exists and makes a new one otherwise.
    if (recorder == nullptr)
        if (auto* audio = audioService())
            recorder = audio->createRecorder();
    if (recorder == nullptr)
        return;
    // A late calibration report must not be taken for a training one, so the number goes up even
    // when the recorder stays the same.
    ++recorderGeneration;
    recorder->initialise (statusCallbackFor (true));
}

void Capture2StateController::stopAndDestroyRecorder()
{
    if (recorder == nullptr)
        return;
    // The recorder is stopped only when it says it can be, then released. Raising the generation
    // afterwards voids the statuses it has already queued.
    if (recorder->canStop())
        recorder->stop();
    recorder.reset();
    ++recorderGeneration;
}

void Capture2StateController::stopPolling()
{
    // Stopping ends the ticks, and dropping the poller also voids replies under way, because their
    // callback checks a weak pointer to it. Other methods read a null statusPoller as "no job is
    // being followed".
    if (statusPoller != nullptr)
        statusPoller->stop();
    statusPoller.reset();
}

void Capture2StateController::restartCapture()
{
    const GlobalSpinnerOptions::Ptr options (new GlobalSpinnerOptions());
    options->withDelayMs (2500);
    // The var takes its own reference to the options, so they live on if the notification outlasts
    // this method.
    services::post ("showSpinnerNotification", juce::var (options.get()));
    if (isCloudJobInProgress() && statusPoller != nullptr)
        cloud.abortCapture();
    stopPolling();
    stopAndDestroyRecorder();
    // This only asks the unit. The reset itself runs in setupNewCaptureFromBeginning when the
    // unit's start-from-scratch message is received.
    VelmoCapture2MessageSender (&usb).startFromScratch();
}

void Capture2StateController::closeFromComputer()
{
    write (capture2Model().get(), "ignoreHttpResponses", true);
    // The test needs the poller, so the abort has to come before stopPolling.
    if (isCloudJobInProgress() && statusPoller != nullptr)
        cloud.abortCapture();
    stopPolling();
    usb.closeCaptureDialog();
}

void Capture2StateController::handleUsbStateChange()
{
    const auto capture = captureModel();
    const int usbState = getUsbState();
    const int uiState = readInt (capture.get(), "uiState");
    // In these two states the wizard page is reset to -1. A later state 2 then finds -1 and is
    // answered with "not ready", and no recording starts.
    if (usbState == 0 || usbState == 6)
    {
        write (capture.get(), "uiState", -1);
        return;
    }
    if (usbState != 2)
        return;
    if (uiState == -1 || recorder == nullptr)
    {
        sendUnitState (1); // the computer is not ready to record
        return;
    }
    // Recording starts from 7 alone. Once uiState is 8, a repeated state 2 does nothing, so the
    // recorder is not started twice.
    if (uiState == 7)
    {
        write (capture.get(), "uiState", 8);
        recorder->start();
    }
}

void Capture2StateController::resumeAfterReconnection()
{
    const auto model = capture2Model();
    // Runs when "loggedIn" changes, but goes on only after a disconnection and with the login
    // back. An ordinary login thus starts no polling.
    if (! readBool (model.get(), "controlWasDisconnected"))
        return;
    if (! readBool (observedCloudModel.get(), "loggedIn"))
        return;
    startPolling();
    // Cleared once polling runs again. While it is set, loading the wizard skips the setup of a
    // new capture.
    write (model.get(), "controlWasDisconnected", false);
}

//==============================================================================
void Capture2StateController::onRecorderStatus (bool trainingPhase, Status status, RecorderError error)
{
    if (recorder == nullptr)
        return;
    // A recording that finished with an error code counts as failed, so its data is not uploaded.
    if (status == Status::Error || (status == Status::Done && error != RecorderError::NoError))
    {
        reportRecorderError (error);
        // The dialog closes when the device could not be set up. After other errors it stays open,
        // with uiState 6 written by reportRecorderError.
        if (status == Status::Error && error == RecorderError::AudioDeviceSetupFailed)
            usb.closeCaptureDialog();
        return;
    }
    if (status == Status::Working)
    {
        // Calibration shows 8 at once. Training moves to 10 only while the unit is in state 2, and
        // from 10 on handleStatusChange treats cloud statuses as training ones.
        if (! trainingPhase)
            write (captureModel().get(), "uiState", 8);
        else if (getUsbState() == 2)
            write (captureModel().get(), "uiState", 10);
        return;
    }
    if (status != Status::Done)
        return;
    if (! trainingPhase)
    {
        uploadCalibrationRecording();
        return;
    }
    // Ends the polling left from calibration. uploadTrainingRecording starts a new poller for the
    // training phase, and the unit then gets state 3 and the job id.
    stopPolling();
    uploadTrainingRecording();
    sendUnitState (3);
    VelmoCapture2MessageSender (&usb).sendJobId (readText (capture2Model().get(), "jobId"));
}

void Capture2StateController::uploadCalibrationRecording()
{
    const auto capture = captureModel();
    // Names are compared without regard to case, so the three values set last replace fields of
    // the same name that came with the job.
    juce::StringPairArray fields (true);
    for (const auto& field : calibrationUploadFields)
        fields.set (field.name.toString(), field.value.toString());
    // A line break in a form field would end it and start text of the user's own making.
    const auto name = readText (capture.get(), "captureName").removeCharacters ("\r\n");
    fields.set ("x-amz-meta-name", name);
    fields.set ("x-amz-meta-device-type", getDeviceTypeText (readInt (capture.get(), "captureType")));
    fields.set ("x-amz-meta-preferred-instrument", getInstrumentText (readInt (capture.get(), "preferredInstrument")));
    // Needs a recorder, which onRecorderStatus has checked before calling. Polling begins after
    // the upload is handed over, since the job's answer arrives through it.
    cloud.startCaptureCalibration (recorder->getRecordedData(), fields);
    startPolling();
}

void Capture2StateController::uploadTrainingRecording()
{
    // These fields come from the "pending_recording" reply, which handleJobDetails passes on as a
    // notification before training starts.
    juce::StringPairArray fields (true);
    for (const auto& field : trainingUploadFields)
        fields.set (field.name.toString(), field.value.toString());
    cloud.startCaptureTraining (recorder->getRecordedData(), fields);
    startPolling();
}

void Capture2StateController::reportRecorderError (RecorderError error)
{
    // Sets the page to 6 and tells the unit with state 1 that the computer is not ready.
    write (captureModel().get(), "uiState", 6);
    sendUnitState (1);

    juce::String message = error == RecorderError::AudioDeviceSetupFailed
                               ? audioSetupFailedText
                               : "An error occurred while recording signals. Error code: (" + juce::String (static_cast<int> (error)) + ")";
    // The recorder's own text is added when there is one. With code 3 and no text the message ends
    // in "Error code: (3)".
    if (recorder != nullptr)
        if (const auto details = recorder->takeErrorText(); details.has_value() && details->isNotEmpty())
            message << "\n\nError Details: " << *details;
    services::post ("audioRecorderErrorOccurredNotification", message);
}

void Capture2StateController::startTrainingRecording()
{
    // Reached both when the job asks for the recording and when the training signal finishes
    // loading, so either may come first. If the signal is missing, the flag below makes
    // onInputFileLoaded call this method again.
    if (! readBool (capture2Model().get(), training.loadedFlagProperty))
    {
        // Recorded as soon as the training signal is here.
        VELMO_LOG_INFO ("training recording waits for the training signal");
        trainingRecordingWaitsForData = true;
        return;
    }
    trainingRecordingWaitsForData = false;
    setupAudioRecorderAfterCalibrationSuccess();
    if (recorder == nullptr)
        return;
    // The signal has to be handed over before start(), since the recorder may still hold the
    // calibration signal.
    recorder->setTrainingData (training.data);
    recorder->start();
}

//==============================================================================
void Capture2StateController::startPolling()
{
    auto poller = std::make_shared<CaptureStatusPoller> (usb, cloud);
    statusPoller = poller; // the previous poller goes, and its ticks with it
    std::weak_ptr<Object> weakSelf = weak_from_this();
    std::weak_ptr<CaptureStatusPoller> weakPoller = poller;
    // Both pointers are weak. The poller stores this callback, so a strong pointer to the poller
    // would make it own itself and keep it from being destroyed.
    poller->setReplyCallback ([weakSelf, weakPoller] (const juce::var& details)
    {
        if (weakPoller.expired())
            return;
        if (const auto self = weakSelf.lock())
            static_cast<Capture2StateController*> (self.get())->handleJobDetails (details);
    });
    poller->start();
}

void Capture2StateController::handleJobDetails (const juce::var& details)
{
    const auto model = capture2Model();
    if (model == nullptr)
        return;
    const auto productId = textOf (details, "productId");
    const auto progressValue = details.getProperty ("progress", {});
    // A reply without progress counts as 0.
    const int progress = progressValue.isVoid() ? 0 : static_cast<int> (progressValue);
    const auto status = textOf (details, "status");
    const auto statusTitle = textOf (details, "statusTitle");
    const auto statusReason = textOf (details, "statusReason");
    const auto error = textOf (details, "error");

    // Done once per job: the flag stops later polls from replacing the upload address. It comes
    // before the status is written, because that change can start the training recording, which
    // needs the address and the fields.
    if (status == "pending_recording" && ! readBool (model.get(), "receivedAudioUploadUrl"))
    {
        const auto meta = details.getProperty ("audioUploadMeta", {});
        write (model.get(), "targetAudioUploadUrl", textOf (meta, "url"));
        write (model.get(), "receivedAudioUploadUrl", true);
        services::post ("receivedTrainingUploadMetaDataNotification", meta.getProperty ("fields", {}));
    }

    mvc::ModelTransaction transaction;
    // Written together with the status, so that handleStatusChange finds the error text of the
    // same reply and not that of an earlier one.
    write (model.get(), "cloudErrorMessage", error, &transaction);
    write (model.get(), "productId", productId, &transaction);
    write (model.get(), "progress", progress, &transaction);
    write (model.get(), "status", status, &transaction);
    write (model.get(), "statusReason", statusReason, &transaction);
    write (model.get(), "statusTitle", statusTitle, &transaction);
    transaction.perform();
}

void Capture2StateController::handleStatusChange()
{
    // With usbState 3 and uiState 11, "running" goes to training and moves the page to 12. With
    // uiState 9 the same status goes to calibration and leaves the page as it is.
    const auto status = readText (capture2Model().get(), "status");
    const int usbState = getUsbState();
    const int uiState = readInt (captureModel().get(), "uiState", -1);
    // The training job runs from the training recording (10) through the queue (11) to
    // the training itself (12), whose end it must still hear of.
    if ((usbState == 2 || usbState == 3) && uiState >= 10 && uiState <= 12)
        handleTrainingStatus (status);
    else
        handleCalibrationStatus (status);
}

void Capture2StateController::handleCalibrationStatus (const juce::String& status)
{
    const auto capture = captureModel();
    if (status == "stopped" || status == "error")
        stopPolling();
    if (status == "pending")
    {
        // Without a poller no job is being followed, for instance after a restart, and the page
        // must not move to 9.
        if (statusPoller != nullptr)
            write (capture.get(), "uiState", 9);
    }
    else if (status != "running" && status != "success" && status != "stopped")
    {
        if (status == "error")
        {
            // Back to 7, from which the next unit state 2 starts the recorder again, so the user
            // can repeat the calibration.
            write (capture.get(), "uiState", 7);
            services::post ("cloudErrorOccurredNotification", readText (capture2Model().get(), "cloudErrorMessage"));
        }
        else if (status == "pending_recording")
        {
            // The cloud has accepted the calibration and now wants the training recording, which
            // starts here or waits for its signal.
            startTrainingRecording();
        }
    }
    // Sent for each status that arrives here, including those that change no page.
    postAsync ("calibrationCloudStatusChangedNotification");
}

void Capture2StateController::handleTrainingStatus (const juce::String& status)
{
    const auto capture = captureModel();
    if (status == "pending")
        write (capture.get(), "uiState", 11);
    else if (status == "running")
        write (capture.get(), "uiState", 12);
    else if (status == "success")
    {
        // Once the page is 13, isCloudJobInProgress is false, so closing or restarting does not
        // abort the finished job.
        write (capture.get(), "uiState", 13);
        stopPolling();
    }
    else if (status == "error")
    {
        stopPolling();
        write (capture.get(), "uiState", 7);
        services::post ("cloudErrorOccurredNotification", readText (capture2Model().get(), "cloudErrorMessage"));
    }
    postAsync ("trainingCloudStatusChangedNotification");
}

//==============================================================================
juce::File Capture2StateController::getCacheFolder() const
{
    return Paths::getApplicationDataPath().getChildFile (captureFolderName);
}

void Capture2StateController::getCalibrationFile (juce::uint64 expectedSize)
{
    // Capturing this is enough here: getAndLoadInputFile calls the completion either directly or
    // after it has locked the controller. The recorder may be gone by then and is checked.
    getAndLoadInputFile (expectedSize, calibration, [this]
    {
        if (recorder != nullptr)
            recorder->setTrainingData (calibration.data);
    });
}

void Capture2StateController::getAndLoadInputFile (juce::uint64 expectedSize, CaptureAudioResourceData& record, std::function<void()> completion)
{
    const auto folder = getCacheFolder();
    if (! folder.isDirectory())
        folder.createDirectory();
    const auto file = folder.getChildFile (record.fileName);
    const auto address = readText (capture2Model().get(), record.addressProperty);

    // A file of the announced size is only the right one when it came from the same place.
    if (file.existsAsFile() && (juce::uint64) file.getSize() == expectedSize && sourceFileOf (file).loadFileAsString() == sourceOf (address))
    {
        VELMO_LOG_DEBUG ("saved " << record.name << "size == current fileSize, size is: " << (juce::int64) expectedSize);
        juce::MemoryBlock data;
        // If the cached file cannot be read, control falls through to the download below.
        if (file.loadFileAsData (data))
        {
            record.data = std::move (data);
            // The flag is raised after the data is in place, because startTrainingRecording takes
            // it as leave to use the data.
            write (capture2Model().get(), record.loadedFlagProperty, true);
            if (completion)
                completion();
            onInputFileLoaded (record);
            return;
        }
    }

    std::weak_ptr<Object> weak = weak_from_this();
    // The callbacks keep the kind and not a reference to the record, since the record lives inside
    // the controller. They find it again once the controller is locked.
    const bool isCalibration = record.type == calibration.type;
    const auto controllerOf = [] (const std::shared_ptr<Object>& self) { return static_cast<Capture2StateController*> (self.get()); };
    const auto failed = [weak, isCalibration, controllerOf] (const cloud::rest::Response&)
    {
        if (const auto self = weak.lock())
        {
            auto* controller = controllerOf (self);
            const auto& failedRecord = isCalibration ? controller->calibration : controller->training;
            // Both signals share page 16, and the message names the one that failed, such as
            // "Error fetching Training data".
            write (controller->captureModel().get(), "uiState", 16);
            write (controller->captureModel().get(), "errorMessage", "Error fetching " + failedRecord.name + " data");
            VELMO_LOG_DEBUG ("failed to get " << failedRecord.name << " data.");
        }
    };
    const auto fetched = [weak, isCalibration, controllerOf, completion, file, source = sourceOf (address)] (const cloud::rest::Response& response)
    {
        const auto self = weak.lock();
        if (self == nullptr)
            return;
        auto* controller = controllerOf (self);
        // A reply is dropped once the wizard has closed or the recorder has gone, and then nothing
        // is cached either.
        if (readBool (controller->capture2Model().get(), "ignoreHttpResponses") || controller->recorder == nullptr)
            return;
        auto& loaded = isCalibration ? controller->calibration : controller->training;
        loaded.data = response.data;
        write (controller->capture2Model().get(), loaded.loadedFlagProperty, true);
        // The source note is written only after the file itself, so a failed write does not give
        // an old file a new origin.
        const bool kept = file.replaceWithData (response.data.getData(), response.data.getSize()) && sourceFileOf (file).replaceWithText (source);
        if (! kept)
        {
            // Without its note the file fails the comparison next time and is fetched again. The
            // signal in memory is used all the same.
            sourceFileOf (file).deleteFile();
            VELMO_LOG_WARN ("fetched file successfully, but failed to write a local copy.");
        }
        VELMO_LOG_DEBUG ("successfully got " << loaded.name << " data, of size: " << (juce::int64) response.data.getSize());
        if (completion)
            completion();
        controller->onInputFileLoaded (loaded);
    };

    const auto capture = cloud.getCaptureService();
    if (capture == nullptr)
    {
        // A missing service takes the same path as a failed request, so the user sees the same
        // page and message.
        failed ({});
        return;
    }
    if (isCalibration)
    {
        // The handlers are set before the request is sent. Calibration and training have their own
        // pairs, so both downloads can run at once, while a second request of the same kind
        // replaces the handlers of the first.
        capture->onGetCaptureCalibrationFileSuccess = fetched;
        capture->onGetCaptureCalibrationFileFailure = failed;
        capture->getCaptureCalibrationFile (address);
    }
    else
    {
        capture->onGetCaptureInputFileSuccess = fetched;
        capture->onGetCaptureInputFileFailure = failed;
        capture->getCaptureInputFile (address);
    }
}

void Capture2StateController::onInputFileLoaded (CaptureAudioResourceData& record)
{
    // Compares addresses, so this has to be given the member itself and not a copy. Calibration
    // data starts nothing here, and training data does so only if a recording was put off for lack
    // of it.
    if (&record == &training && trainingRecordingWaitsForData)
        startTrainingRecording();
}
} // namespace velmo::malvor::common::capture2
