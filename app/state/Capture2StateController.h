#pragma once

#include "app/audio/Recorder.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/MalvorStateController.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>

namespace velmo::layout
{
class TickDriver;
}

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class UsbController;
class CloudStateController;

namespace capture2
{
    /** Runs a version 2 capture: the unit and the computer capture an amplifier or pedal,
        the computer plays the cloud's calibration and training signals through the audio
        interface and records what comes back, and the cloud trains the capture from the
        recordings. It ties together the unit (capture messages and the capture model's
        "usbState"), the cloud capture job (through the cloud state controller), the
        recorder that the audio service makes, and the wizard, which calls the public
        operations, posts the wizard notifications and follows "uiState" of the
        "velmoCapture" model and the sub-model "capture2Model".

        While a job runs in the cloud its details are asked for every 2 s; the two signals
        are kept in <application data>/Capture, each with the address it came from, so a
        later capture with the same files needs no download. One per connected unit, made
        by its main state controller. Message thread only; the recorder's status reaches it
        from any thread through a posted call. */
    class Capture2StateController : public MalvorStateController
    {
    public:
        /** Asks the cloud for the job's details on every tick (2000 ms), after asking the
            unit for its cloud login; the ticks come from the layout clock of the program
            (a juce::Timer), a test's own in tests. */
        class CaptureStatusPoller
        {
        public:
            static constexpr int periodMs = 2000;

            CaptureStatusPoller (UsbController& usbController, CloudStateController& cloudStateController);
            ~CaptureStatusPoller();

            void setReplyCallback (std::function<void (const juce::var&)> callback);
            void start();
            void stop();
            bool isPolling() const;
            void tick();

        private:
            UsbController& usb;
            CloudStateController& cloud;
            std::function<void (const juce::var&)> replyCallback;
            std::unique_ptr<velmo::layout::TickDriver> driver;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptureStatusPoller)
        };

        /** One of the two signal files of a job: its name, cache file, the capture model's
            flag and address properties, and its bytes once loaded. */
        struct CaptureAudioResourceData
        {
            int type = 0;
            juce::String name;
            juce::String fileName;
            juce::String loadedFlagProperty;
            juce::String addressProperty;
            juce::MemoryBlock data;
        };

        /** What the capture version picker may offer (getCapture2Availability). */
        enum Capture2Availability
        {
            NoDevice = 0,
            Loading = 1,
            MultipleDevices = 2,
            NoInternet = 3,
            NotLoggedIn = 4,
            LimitReached = 5,
            CloudError = 6,
            AudioDriverError = 7,
            CloudFolderFull = 8,
            MicrophonePermissionMissing = 9,
            Available = 10
        };

        Capture2StateController (UsbController& usbController, CloudStateController& cloudStateController);
        ~Capture2StateController() override;

        int getUsbState() const;
        bool isUsbStateBelowReady() const;
        bool isUsbStateAboveReady() const;
        void sendUnitState (int state);
        /** The capture's name, type and preferred instrument to the unit. */
        void sendCaptureInfo();
        void saveCapture();
        /** Ends the current run and asks the unit to start from scratch. */
        void restartCapture();
        /** The recorder's progress, 1 without a recorder. */
        float getRecordingProgress() const;
        std::optional<juce::String> getAudioDriverError() const { return audioDriverError; }
        int getCapture2Availability (int numConnectedUnits);
        /** Whether the audio service knows the unit's audio side and finds no problem there. */
        bool checkAudioDriver();

        /** The options a "showSpinnerNotification" carries, or null. */
        static GlobalSpinnerOptions* getSpinnerOptions (const juce::var& payload);

        /** The recorder of the run, or null. */
        audio::Recorder* getRecorder() const noexcept { return recorder.get(); }
        /** The poller while the job is polled, or null. */
        CaptureStatusPoller* getStatusPoller() const noexcept { return statusPoller.get(); }

        /** The text a calibration upload names the capture type by ("default" for a type
            without its own). */
        static juce::String getDeviceTypeText (int captureType);
        static juce::String getInstrumentText (int preferredInstrument);

    private:
        void observeNotifications();
        void observeModels();
        std::shared_ptr<mvc::ModelNode> captureModel() const;
        std::shared_ptr<mvc::ModelNode> capture2Model() const;

        bool isCloudJobInProgress() const;
        void setupNewCaptureFromBeginning();
        void setupAudioRecorderForCalibration();
        void setupAudioRecorderAfterCalibrationSuccess();
        void closeFromComputer();
        void handleUsbStateChange();
        /** The recorder's status, on the message thread, in the calibration or the training phase. */
        void onRecorderStatus (bool trainingPhase, audio::Recorder::Status status, audio::Recorder::Error error);
        audio::Recorder::StatusCallback statusCallbackFor (bool trainingPhase);
        void uploadCalibrationRecording();
        void uploadTrainingRecording();
        void reportRecorderError (audio::Recorder::Error error);
        void startTrainingRecording();
        void stopAndDestroyRecorder();
        void stopPolling();
        void resumeAfterReconnection();

        // Job-status polling.
        void startPolling();
        void handleJobDetails (const juce::var& details);
        void handleStatusChange();
        void handleCalibrationStatus (const juce::String& status);
        void handleTrainingStatus (const juce::String& status);

        // The signal files.
        void getCalibrationFile (juce::uint64 expectedSize);
        void getAndLoadInputFile (juce::uint64 expectedSize, CaptureAudioResourceData& record, std::function<void()> completion);
        void onInputFileLoaded (CaptureAudioResourceData& record);
        juce::File getCacheFolder() const;

        std::unique_ptr<audio::Recorder> recorder;
        juce::NamedValueSet calibrationUploadFields, trainingUploadFields;
        std::shared_ptr<CaptureStatusPoller> statusPoller;
        UsbController& usb;
        CloudStateController& cloud;
        const juce::String captureFolderName { "Capture" };
        const juce::String trainingFileName { "capture_training_audio.wav" };
        const juce::String calibrationFileName { "capture_calibration_audio.wav" };
        CaptureAudioResourceData calibration, training;
        unsigned long statusObserverId = 0, loggedInObserverId = 0;
        std::shared_ptr<mvc::ModelNode> observedCapture2Model, observedCloudModel;
        std::optional<juce::String> audioDriverError;
        /** Counts the recorders and their set-ups, so that a status posted for an earlier
            one is dropped. */
        int recorderGeneration = 0;
        /** The cloud asked for the training recording before the training file was here. */
        bool trainingRecordingWaitsForData = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Capture2StateController)
    };
} // namespace capture2
} // namespace velmo::malvor::common
