/*
 * Runs a capture in which the wizard moves through its own steps and the unit's state is mapped
 * onto them. Navigation writes "uiState" directly, while start, save and the next capture go
 * through the Capture2 state controller. Changes of "usbState" come back through an observer to
 * handleUsbStateChange(), which picks a step, and updateUiState() sets the views for it. During
 * the recording steps a timer polls the progress and, at 100 percent, triggers one more full
 * update before it is discarded. A uiState of -1 means that the wizard has no step yet and takes
 * one from the unit.
 */
#include "app/ui/capture/VelmoCaptureVersion2ViewController.h"

#include "app/services/StateProvider.h"
#include "app/state/Capture2StateController.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/capture/CaptureErrorMessageViewController.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/layout/StatedProgressBar.h"
#include "app/usb/UsbController.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controllers/View.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
// A name of three characters such as "Amp" blocks the start; "Plex" is long enough.
constexpr int minimumNameLength = 4;
constexpr int failedStep = 16;
const char* const sanityCheckFailedText = "Sanity check error: the recorded signals did not pass the check. Please restart the capture.";

/** The progress text by step. */
const char* progressTextFor (int step)
{
    // Null for any step outside 8 to 15, which updateProgressBar() takes as leaving the label's
    // text unchanged.
    switch (step)
    {
        case 8: return "RECORDING SIGNALS";
        case 9: return "CALIBRATING";
        case 10: return "RECORDING SIGNALS";
        case 11: return "TRAINING";
        case 12: return "TRAINING";
        case 13: return "TRAINING COMPLETE";
        case 14: return "A/B TEST";
        case 15: return "CAPTURE COMPLETED";
        default: return nullptr;
    }
}

const char* recordingTextFor (int step)
{
    // Null also tells the caller that the recording view has to be hidden, so a new step here
    // makes that view appear.
    switch (step)
    {
        case 8: return "Recording Calibration Signals...";
        case 9: return "Calibrating...";
        case 10: return "Recording Signals...";
        default: return nullptr;
    }
}
} // namespace

//==============================================================================
VelmoCaptureVersion2ViewController::RecordingProgressTimer::RecordingProgressTimer (velmo::layout::LayoutClock& clock, std::function<void()> onTick)
    : callback (std::move (onTick))
{
    // The tick lambda holds this object's address, so the timer must stay where it was built; the
    // wizard keeps it behind a unique_ptr and moves only the pointer.
    driver = clock.createTickDriver ([this] { timerCallback(); });
}

VelmoCaptureVersion2ViewController::RecordingProgressTimer::~RecordingProgressTimer()
{
    // Stops the ticking before the members go, so that no tick reaches a half destroyed timer.
    stopTimer();
}

void VelmoCaptureVersion2ViewController::RecordingProgressTimer::startTimer (int periodMs)
{
    driver->startTicking (periodMs);
}

void VelmoCaptureVersion2ViewController::RecordingProgressTimer::stopTimer()
{
    if (driver != nullptr)
        driver->stopTicking();
}

bool VelmoCaptureVersion2ViewController::RecordingProgressTimer::isTimerRunning() const
{
    return driver != nullptr && driver->isTicking();
}

void VelmoCaptureVersion2ViewController::RecordingProgressTimer::timerCallback()
{
    if (! callback)
        return;
    // Tells discardRecordingTimer() that this timer is on the call stack. The flag is written
    // again after the callback returns, so the object must outlive the call.
    inCallback = true;
    callback();
    inCallback = false;
}

//==============================================================================
int VelmoCaptureVersion2ViewController::stepForUnitState (int usbState)
{
    // Indexed by the unit's state: 1 gives step 1, 2 gives 9, 3 gives 12, and both 4 and 5 give
    // 14. State 7 lies past the table and gives -1.
    static constexpr int steps[] { 0, 1, 9, 12, 14, 14, 0 };
    // A state the unit does not name leaves the wizard where it stands.
    return usbState >= 0 && usbState < (int) std::size (steps) ? steps[usbState] : -1;
}

VelmoCaptureVersion2ViewController::VelmoCaptureVersion2ViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : VelmoCaptureWizardViewController (manager, parent, identifier, viewFile)
{
    initialiseVersion();
}

VelmoCaptureVersion2ViewController::VelmoCaptureVersion2ViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : VelmoCaptureWizardViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    initialiseVersion();
}

VelmoCaptureVersion2ViewController::~VelmoCaptureVersion2ViewController()
{
    capture2Model = nullptr;
    // Both timers can call back into this wizard, so they are released here while its other
    // members still exist.
    recordingTimer.reset();
    retiredTimer.reset();
}

void VelmoCaptureVersion2ViewController::initialiseVersion()
{
    recordingTimer = nullptr;
    // Relies on captureModel, which the base constructor has set by now. Without the sub-model the
    // capture2 readers give 0, false or an empty text.
    capture2Model = captureModel != nullptr ? captureModel->getSubModel ("capture2Model") : nullptr;
    auto* main = getMainStateController();
    capture2State = main != nullptr ? main->getCapture2StateController() : nullptr;
}

//==============================================================================
int VelmoCaptureVersion2ViewController::capture2Int (const char* property) const
{
    const auto value = capture2Model != nullptr ? capture2Model->get (property) : juce::var();
    // A missing property reads as 0, so a missing "usbState" cannot be told from state 0.
    return value.isVoid() ? 0 : static_cast<int> (value);
}

bool VelmoCaptureVersion2ViewController::capture2Bool (const char* property) const
{
    const auto value = capture2Model != nullptr ? capture2Model->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

juce::String VelmoCaptureVersion2ViewController::capture2Text (const char* property) const
{
    return capture2Model != nullptr ? capture2Model->get (property).toString() : juce::String();
}

int VelmoCaptureVersion2ViewController::uiState() const
{
    return intOf ("uiState");
}

float VelmoCaptureVersion2ViewController::recordingProgress() const
{
    // A source that has been set takes precedence over the controller. With neither, the progress
    // is 1.0, so a timer started at step 8 ends on its first tick instead of running on.
    if (progressSource)
        return progressSource();
    return capture2State != nullptr ? capture2State->getRecordingProgress() : 1.0f;
}

void VelmoCaptureVersion2ViewController::setText (const juce::String& name, const juce::String& text) const
{
    // Labels are looked for first, then buttons; a name that matches neither is ignored.
    if (auto label = findInView<velmo::layout::TextLabel> (name))
        label->setText (text, juce::dontSendNotification);
    else if (auto button = findInView<juce::Button> (name))
        button->setButtonText (text);
}

//==============================================================================
void VelmoCaptureVersion2ViewController::registerActions()
{
    VelmoCaptureWizardViewController::registerActions();
    registerAction ("fillMetaData", [this] (const ActionArguments&) { setProperty ("uiState", 7); });
    registerAction ("abortProcessButtonPressed", [this] (const ActionArguments&) { postNotification ("restartCaptureNotification"); });
    registerAction ("restartCapture", [this] (const ActionArguments&) {
        setProperty ("alternateTime", 0);
        postNotification ("restartCaptureNotification");
    });
}

void VelmoCaptureVersion2ViewController::viewDidLoad()
{
    VelmoCaptureWizardViewController::viewDidLoad();
    postNotification ("wizardDidLoadNotification");
}

void VelmoCaptureVersion2ViewController::viewDidAppear()
{
    VelmoCaptureWizardViewController::viewDidAppear();
    if (auto* view = getView().get())
    {
        // The second version's strip has the three pedal types more.
        view->setNodeStyleName ("captureTypeArray", "captureTypeArrayV2");
        view->setNodeBounds ("captureTypeArray", "rx:345px, ry:160px, w:2245px, h:249px");
        view->setNodeBounds ("captureTypeSelector", "mx:50%, ry:54px, w:540px, h:76px");
    }
    updateSelectedCaptureTypeLabel();
    updateStartCaptureButton();
    updateCabsimIrBounds (false);
}

void VelmoCaptureVersion2ViewController::viewWillDisappear()
{
    // Stopped before the view goes, or the ticks would keep writing to its labels.
    discardRecordingTimer();
    postNotification ("wizardWillDisappearNotification");
}

void VelmoCaptureVersion2ViewController::viewDidDisappear()
{
    VelmoCaptureWizardViewController::viewDidDisappear();
    // The unit closes its capture dialog unless it is past the recording.
    if (capture2State != nullptr && capture2State->isUsbStateAboveReady())
        return;
    // Also reached when there is no capture state controller to ask.
    sendToUnit ([] (UsbController& usb) { usb.closeCaptureDialog(); });
}

void VelmoCaptureVersion2ViewController::connectToModel()
{
    VelmoCaptureWizardViewController::connectToModel();

    // Passes just the payload on. The callback is copied into the observer, so it stays valid
    // after this method returns.
    const auto onNotifications = [this] (const juce::StringArray& names, std::function<void (const juce::var&)> callback) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                     .forNotifications (names)
                                     .setCallback ([callback] (const velmo::mvc::NotificationManager&, const juce::var& payload) { callback (payload); }));
    };
    onNotifications ({ "checkCanStartCaptureNotification" }, [this] (const juce::var&) { updateStartCaptureButton(); });
    onNotifications ({ "microphonePermissionChangedNotification", "didChangeConnectedDevicesNotification" },
                     [this] (const juce::var&) { updateStartCaptureButton(); });
    onNotifications ({ "audioRecorderErrorOccurredNotification" },
                     [this] (const juce::var& message) { CaptureErrorMessageViewController::showExitCaptureAlert (*this, message.toString()); });
    onNotifications ({ "cloudErrorOccurredNotification" },
                     [this] (const juce::var& message) { CaptureErrorMessageViewController::showRestartCaptureAlert (*this, message.toString()); });
    onNotifications ({ "calibrationCloudStatusChangedNotification" }, [this] (const juce::var&) { updateCapturingStatusLabels(); });
    onNotifications ({ "trainingCloudStatusChangedNotification" }, [this] (const juce::var&) { updateCapturingStatusLabels(); });
    onNotifications ({ "captureLimitCausedFailureNotification" }, [this] (const juce::var&) {
        CaptureErrorMessageViewController::showCustomAlert (*this, "Daily Capture limit reached. You can create up to 40 Captures per day.", "Exit Capture",
                                                            [this] { postNotification ("controlInitiatedCaptureCloseNotification"); });
    });

    if (captureModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*captureModel, { "captureName" }, [this] {
            // checkCaptureName() writes "captureName" on edits, which leads here. Once the unit
            // has reached its ready state the start button no longer matters, so the check is
            // skipped.
            if (capture2State == nullptr || capture2State->isUsbStateBelowReady())
                updateStartCaptureButton();
        }));
    if (capture2Model != nullptr)
    {
        const auto observe = [this] (const juce::StringArray& properties, std::function<void()> callback) {
            registerPropertyObserver (ModelObservation::ofProperties (*capture2Model, properties, std::move (callback)));
        };
        observe ({ "hasCalibrationData", "hasTrainingData" }, [this] { updateStartCaptureButton(); });
        observe ({ "usbState" }, [this] { handleUsbStateChange(); });
        observe ({ "statusReason" }, [this] { updateQueueView(); });
        // Needs the full update, because this flag is one of the conditions for the queue view.
        observe ({ "receivedAudioUploadUrl" }, [this] { updateUiState(); });
        observe ({ "progress" }, [this] { updateTrainingProgress(); });
    }
}

void VelmoCaptureVersion2ViewController::disconnectFromModel()
{
    removeAllNotificationObservers();
}

//==============================================================================
void VelmoCaptureVersion2ViewController::selectSection (int section)
{
    // Sections count from 0 and steps from 1: section 2 is step 3.
    setProperty ("uiState", section + 1);
}

void VelmoCaptureVersion2ViewController::goToFirstSection()
{
    setProperty ("uiState", 1);
}

void VelmoCaptureVersion2ViewController::goToNextSection()
{
    const auto value = captureModel != nullptr ? captureModel->get ("uiState") : juce::var();
    // An unset step starts at 1. Otherwise the step rises by one up to 6, so 5 gives 6 and 6 stays
    // at 6.
    setProperty ("uiState", value.isVoid() ? 1 : juce::jmin ((int) value + 1, 6));
}

void VelmoCaptureVersion2ViewController::goToPreviousSection()
{
    const auto value = captureModel != nullptr ? captureModel->get ("uiState") : juce::var();
    // There is no lower limit: from 0 this gives -1, the value at which the wizard takes its step
    // from the unit.
    setProperty ("uiState", value.isVoid() ? -1 : (int) value - 1);
}

void VelmoCaptureVersion2ViewController::skipDiagram()
{
    setProperty ("uiState", 6);
}

void VelmoCaptureVersion2ViewController::startCapture()
{
    updateCaptureQueueViews();
    if (capture2State == nullptr)
        return;
    // The capture's details go out before the state that starts the recording, so the unit has
    // them when it begins.
    capture2State->sendCaptureInfo();
    capture2State->sendUnitState (2);
}

bool VelmoCaptureVersion2ViewController::isMetaDataEditorVisible()
{
    // Only step 7, so the editor goes away again once the recording starts at 8.
    return uiState() == 7;
}

void VelmoCaptureVersion2ViewController::saveCapture()
{
    if (capture2State != nullptr)
        capture2State->saveCapture();
}

void VelmoCaptureVersion2ViewController::createAnotherCapture()
{
    if (capture2State != nullptr)
        capture2State->restartCapture();
}

const std::vector<CaptureTypeInfo>& VelmoCaptureVersion2ViewController::getCaptureTypes() const
{
    // The order of the rows is not the order of the type numbers: 8 stands before 6 and 7, and
    // there is no 5. Find a row by its type, not by its position.
    static const std::vector<CaptureTypeInfo> types { { 0, "Default", "DEFAULT", 345, "captureTypeDefaultV2" },
                                                      { 1, "Amp", "AMP", 45, "captureTypeAmpV2" },
                                                      { 2, "Combo", "COMBO", -310, "captureTypeComboV2" },
                                                      { 3, "AmpCab", "AMP+CAB", -655, "captureTypeAmpCabV2" },
                                                      { 4, "Cab", "CAB", -965, "captureTypeCabV2" },
                                                      { 8, "Overdrive", "OVERDRIVE", -1265, "captureTypeOverdriveV2" },
                                                      { 6, "Fuzz", "FUZZ", -1492, "captureTypeFuzzV2" },
                                                      { 7, "Compressor", "COMPRESSOR", -1725, "captureTypeCompressorV2" } };
    return types;
}

juce::String VelmoCaptureVersion2ViewController::getCaptureTypeIconSuffix() const
{
    return "V2";
}

bool VelmoCaptureVersion2ViewController::canAlternateCompare()
{
    return uiState() == 14;
}

void VelmoCaptureVersion2ViewController::checkCaptureName (std::shared_ptr<layout::MalvorNameTextEditor> editor)
{
    // Without an editor the stored name stays as it is.
    if (editor != nullptr)
        setProperty ("captureName", editor->getCleanText());
    updateNameThisCaptureLabel();
}

void VelmoCaptureVersion2ViewController::restartCapture()
{
    postNotification ("restartCaptureNotification");
}

//==============================================================================
void VelmoCaptureVersion2ViewController::handleUsbStateChange()
{
    const auto s = capture2Int ("usbState");
    const auto u = uiState();
    // The wizard has no step yet but the unit is already busy, so it joins at the matching step;
    // with state 3 it opens at 12. An unknown state leaves it at -1.
    if (s != 0 && u == -1)
    {
        if (const auto step = stepForUnitState (s); step >= 0)
            setProperty ("uiState", step);
        return;
    }
    if (s == 1)
    {
        if (saveViewChild != nullptr)
        {
            saveViewChild->closeSelf (AllowClosing::AnyLevel);
            saveViewChild = nullptr;
        }
        // The unit is back at its start. A wizard past step 0 returns to 6, ready to start again
        // without repeating the earlier sections, while one at 0 begins at 1.
        setProperty ("uiState", u != 0 ? 6 : 1);
        return;
    }
    // States 4 and 5 are the two sides of the comparison at step 14, and the switch follows which
    // one is active. States 2 and 3 move nothing here once the wizard has a step.
    if (s == 4 || s == 5)
    {
        setProperty ("uiState", 14);
        if (auto compare = findInView<velmo::layout::Switch> ("compareSwitch"))
            compare->setState (s == 5);
        setLabelColours ("PMLabel", "referenceLabel", s == 5);
    }
}

void VelmoCaptureVersion2ViewController::updateUiState()
{
    // Comes before the early return below, so the progress is redrawn even while no step is known.
    updateProgressBar();
    if (capture2State != nullptr && capture2State->getUsbState() != 0 && uiState() == -1)
    {
        // The views below need a real step, so with -1 the unit's state is consulted first and
        // nothing else is drawn in this pass.
        handleUsbStateChange();
        return;
    }

    const auto u = uiState();
    // Written only when no message is there yet, so an earlier and more specific one is kept.
    if (u == failedStep && textOf ("errorMessage").isEmpty())
        setProperty ("errorMessage", sanityCheckFailedText); // the wizard's alert shows it
    setComponentVisible ("fillMetaDataButton", u == 6);
    setComponentVisible ("backButton", u == 7);
    setComponentVisible ("diagramButton", u == 6);

    updateCalibrationAndRecordingStateViews();
    updateQueueView();

    setComponentVisible ("capturingView", u == 12 || u == 13);
    setComponentVisible ("captureCompareView", u == 14);
    setComponentVisible ("ioPanel", u != 14);
    for (const auto* name : { "saveCaptureButton", "saveCaptureTooltip", "restartCaptureV2Button" })
        setComponentVisible (name, u == 14);
    setComponentVisible ("generalInfoView", u < 7);
    setComponentVisible ("startCaptureButton", u == 6 || u == 7);
    setComponentVisible ("captureMayBeLoudWarning", u == 7);

    if (u == 14)
        updateAlternateViews();
    updateCaptureTypeImages();
    updateVolumeControlsVisibility();
    updateMetaDataEditorVisibility();
    // Placed after updateMetaDataEditorVisibility() so that hiding this section has the last word
    // during steps 8 to 13.
    if (u >= 8 && u <= 13)
        setComponentVisible ("section5View", false);
    velmo::mvc::ViewController::dismissAllMenus();
    if (u == 6 || u == 14)
        updateCabsimIrBounds (false);
}

void VelmoCaptureVersion2ViewController::updateProgressBar()
{
    const auto u = uiState();
    // A failed capture (16) is no completed one: its bars and text hide, the alert says why.
    const auto shown = u >= 8 && u != failedStep;
    setComponentVisible ("progressLabel", shown);
    setComponentVisible ("progressBarContainer", shown);
    // The bars keep their last states; they are hidden anyway and are set again at the next step.
    if (u == failedStep)
        return;

    const auto saved = boolOf ("captureSavedFromPM");
    const auto bar = [this] (const char* name, int state) {
        if (auto shown = findInView<layout::StatedProgressBar> (name))
            shown->setState (state);
    };
    // A stage goes from 0 through 1 to 3. Step 10 gives 3, 1, 0, 0 and step 12 gives 3, 3, 1, 0,
    // while step 11 leaves training at 0 because the capture is still queued.
    bar ("captureProgressBarCalibration", u == 8 || u == 9 ? 1 : 3);
    bar ("captureProgressBarRecording", u < 10 ? 0 : u == 10 ? 1 : 3);
    bar ("captureProgressBarTraining", u <= 11 ? 0 : u == 12 ? 1 : 3);
    // At steps 13 and 14 the last bar is at 2 until the capture has been saved, then at 3.
    bar ("captureProgressBarReady", u <= 12 ? 0 : u <= 14 ? (saved ? 3 : 2) : 3);

    // A saved capture stays at step 14, so it borrows the text of step 15 instead of showing "A/B
    // TEST".
    const auto* text = (saveViewShown || (u == 14 && saved)) ? progressTextFor (15) : progressTextFor (u);
    if (text != nullptr)
        setText ("progressLabel", text);
}

void VelmoCaptureVersion2ViewController::updateCalibrationAndRecordingStateViews()
{
    const auto u = uiState();
    const auto* text = recordingTextFor (u);
    setComponentVisible ("recordingView", text != nullptr);
    if (text != nullptr)
        setText ("recordingLabel", text);

    const auto p = recordingProgress();
    // Starts one timer at most. Step 9 starts none but keeps a running one. The return skips the
    // test below, so a progress already at 1.0 is dealt with by the first tick and not here.
    if ((u == 8 || u == 10) && recordingTimer == nullptr)
    {
        recordingTimer = std::make_unique<RecordingProgressTimer> (getShellClock(), [this] { progressTick(); });
        recordingTimer->startTimer (recordingProgressPeriodMs);
        return;
    }
    // Ends the polling when the wizard goes back before 8 or the progress is complete. At step 12
    // with a progress of 0.8 the timer keeps running.
    if (recordingTimer != nullptr && (u < 8 || p * 100.0f == 100.0f))
    {
        discardRecordingTimer();
        setText ("recordingProgressLabel", {});
    }
}

void VelmoCaptureVersion2ViewController::progressTick()
{
    // Rounded down, so 0.999 shows as 99% and 100% appears only when the recording is complete.
    const auto n = (int) std::floor (recordingProgress() * 100.0f);
    setText ("recordingProgressLabel", juce::String::formatted ("%d%%", n));
    if (n == 100)
    {
        // Updates the views while the progress is complete, which can now bring up the queue view.
        // This call usually discards the timer itself, and the line after it then finds none; it
        // matters when the update returned early.
        updateUiState();
        discardRecordingTimer();
    }
}

void VelmoCaptureVersion2ViewController::discardRecordingTimer()
{
    // Makes a second call harmless, which progressTick() depends on.
    if (recordingTimer == nullptr)
        return;
    recordingTimer->stopTimer();
    // Outside a callback the timer can be destroyed on the spot.
    if (! recordingTimer->isRunningCallback())
    {
        recordingTimer.reset();
        return;
    }
    // Released once its callback has returned, never from within it.
    retiredTimer = std::move (recordingTimer);
    // The move has already emptied recordingTimer, so a new timer can start before this runs. The
    // flag is tested again because retiredTimer may hold a later timer by then.
    safeCallAsync ([this] {
        if (retiredTimer != nullptr && ! retiredTimer->isRunningCallback())
            retiredTimer.reset();
    });
}

void VelmoCaptureVersion2ViewController::updateQueueView()
{
    const auto u = uiState();
    // Recording and upload are done but training has not begun: all four conditions must hold, and
    // the progress must be exactly 1.0, so 0.99 still shows no queue. Step 11 shows it regardless.
    const auto waiting = capture2Text ("status") == "pending_recording" && capture2Int ("usbState") == 3 && capture2Bool ("receivedAudioUploadUrl")
                         && recordingProgress() == 1.0f;
    const auto shown = waiting || u == 11;
    setComponentVisible ("queueView", shown);
    // The texts are filled only while the view shows; they are read afresh each time it appears.
    if (! shown)
        return;
    setText ("queueLabel", capture2Text ("statusTitle"));
    setText ("queueSubLabel", capture2Text ("statusReason"));
}

void VelmoCaptureVersion2ViewController::updateCapturingStatusLabels()
{
    // Two groups of labels take turns: any status but "success" shows the training progress, and
    // "success" shows the wait for the device to download the capture.
    const auto success = capture2Text ("status") == "success";
    setComponentVisible ("capturingLabel", ! success);
    setComponentVisible ("capturingProgressLabel", ! success);
    setComponentVisible ("waitingForDeviceDownloadCaptureLabel", success);
    setComponentVisible ("waitingForDeviceDownloadCaptureSubLabel", success);
}

void VelmoCaptureVersion2ViewController::updateTrainingProgress()
{
    const auto n = capture2Int ("progress");
    // The slider takes a tenth of the percentage: a progress of 45 sets it to 4.5 while the label
    // reads "45%".
    if (auto slider = findInView<juce::Slider> ("capturingDeviceInfo"))
        slider->setValue (n / 10.0, juce::dontSendNotification);
    setText ("capturingProgressLabel", juce::String (n) + "%");
}

void VelmoCaptureVersion2ViewController::updateCaptureTypeImages()
{
    const auto u = uiState();
    const auto type = intOf ("captureType");
    // Visits every type so that images left from another choice are hidden; away from step 14 all
    // of them are.
    for (const auto& row : getCaptureTypes())
        setComponentVisible (juce::String::formatted ("captureType%dImage", row.type), u == 14 && row.type == type);
}

void VelmoCaptureVersion2ViewController::updateStartCaptureButton()
{
    std::size_t count = 0;
    // Asks without creating the provider. When it is missing or not started the count stays 0,
    // which does not block the start.
    if (auto* provider = StateProvider::getInstanceWithoutCreating(); provider != nullptr && provider->isStarted())
        count = provider->getConnectionStateController().getNumDevices();
    const auto loaded = capture2Bool ("hasCalibrationData") && capture2Bool ("hasTrainingData");

    // The text is blank while the input data loads, because the spinner shows in its place.
    setText ("startCaptureButton", loaded ? "START CAPTURE" : "");
    setComponentVisible ("startCaptureSpinner", ! loaded);

    const auto name = textOf ("captureName");
    // The field is rewritten only when the trimmed texts differ. Otherwise a space just typed
    // after "Plexi" would be removed as soon as the stored name came back.
    if (auto editor = findInView<layout::MalvorNameTextEditor> ("nameCaptureEditor"); editor != nullptr && editor->getText().trim() != name.trim())
        editor->setText (name, juce::dontSendNotification);
    // An instrument value of 0 counts as none chosen and blocks the start just like a short name.
    const auto invalid = name.length() < minimumNameLength || intOf ("preferredInstrument") == 0;
    // The microphone permission is asked for on macOS only; elsewhere it is never blocked.
    const auto micBlocked = false;

    // Only the first reason that applies is shown, in the order devices, data, name. The text
    // stays empty in exactly those cases in which the button is enabled below.
    juce::String tooltip;
    if (count >= 2)
        tooltip = "Too many Pentar Malvor devices connected. Ensure only the device performing the capture is connected.";
    else if (! loaded)
        tooltip = "Loading input data...";
    else if (invalid)
        tooltip = "Capture name is too short, or you have not selected an instrument type.";
    if (auto button = findInView<juce::Button> ("startCaptureButton"))
    {
        button->setTooltip (tooltip);
        button->setEnabled (loaded && ! invalid && count < 2 && ! micBlocked);
    }
    setComponentVisible ("nameThisCaptureLabel", name.isEmpty());
}
} // namespace velmo::malvor::common
