#pragma once

#include "app/ui/capture/VelmoCaptureWizardViewController.h"

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
namespace capture2
{
    class Capture2StateController;
}

/** The capture wizard of the second version: the computer records the calibration and
    training signals, the cloud calibrates and trains, the unit downloads the capture for the
    A/B test and saves it. Follows the unit's capture state ("usbState" of "capture2Model")
    and the capture-2 state controller, which moves the steps 7 to 13; this controller moves
    the diagram steps, validates the start and shows the recording, queue and training views
    with their figures and the phase bars. Message thread. */
class VelmoCaptureVersion2ViewController final : public VelmoCaptureWizardViewController
{
public:
    /** Ticks the recording progress on the interface clock while a recording is shown. */
    class RecordingProgressTimer
    {
    public:
        RecordingProgressTimer (velmo::layout::LayoutClock& clock, std::function<void()> callback);
        virtual ~RecordingProgressTimer();

        void startTimer (int periodMs);
        void stopTimer();
        bool isTimerRunning() const;
        /** Runs the callback (when set). */
        virtual void timerCallback();
        bool isRunningCallback() const noexcept { return inCallback; }

    private:
        std::function<void()> callback;
        std::unique_ptr<velmo::layout::TickDriver> driver;
        bool inCallback = false;
    };

    static constexpr int recordingProgressPeriodMs = 500;
    /** The wizard step by the unit's capture state, for a wizard opened on a capture under way. */
    static int stepForUnitState (int usbState);

    VelmoCaptureVersion2ViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile);
    VelmoCaptureVersion2ViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~VelmoCaptureVersion2ViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    void selectSection (int section) override;
    void goToFirstSection() override;
    void goToNextSection() override;
    void goToPreviousSection() override;
    void skipDiagram() override;
    void updateUiState() override;
    void startCapture() override;
    bool isMetaDataEditorVisible() override;
    void saveCapture() override;
    void createAnotherCapture() override;
    const std::vector<CaptureTypeInfo>& getCaptureTypes() const override;
    juce::String getCaptureTypeIconSuffix() const override;
    bool canAlternateCompare() override;
    void checkCaptureName (std::shared_ptr<layout::MalvorNameTextEditor> editor) override;
    void updateProgressBar() override;
    void restartCapture() override;

    void updateStartCaptureButton();
    void handleUsbStateChange();
    void updateCalibrationAndRecordingStateViews();
    void updateQueueView();
    void updateCaptureTypeImages();
    void updateCapturingStatusLabels();
    void updateTrainingProgress();

    /** Where the recording progress (0 to 1) is read: the capture-2 state controller's
        recorder unless set. */
    void setRecordingProgressSource (std::function<float()> source) { progressSource = std::move (source); }

    RecordingProgressTimer* getRecordingProgressTimer() const noexcept { return recordingTimer.get(); }
    /** A timer let go from within its own callback, released once the callback has returned. */
    RecordingProgressTimer* getRetiredRecordingProgressTimer() const noexcept { return retiredTimer.get(); }

private:
    void initialiseVersion();
    int capture2Int (const char* property) const;
    bool capture2Bool (const char* property) const;
    juce::String capture2Text (const char* property) const;
    int uiState() const;
    float recordingProgress() const;
    void progressTick();
    /** Stops the timer; from within its callback it is kept until the callback has returned. */
    void discardRecordingTimer();
    void setText (const juce::String& name, const juce::String& text) const;

    std::unique_ptr<RecordingProgressTimer> recordingTimer;
    std::unique_ptr<RecordingProgressTimer> retiredTimer;
    std::shared_ptr<velmo::mvc::ModelNode> capture2Model;
    capture2::Capture2StateController* capture2State = nullptr;
    std::function<float()> progressSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureVersion2ViewController)
};
} // namespace velmo::malvor::common
