// The second version from the unit's opening to the saved capture and the next proposed
// name: recording, the cloud's calibration and training, the A/B test and the save, over the
// simulated unit, the local test server as the cloud and the fake audio interface.
#include "CaptureFlowsEndToEndFixture.h"

#include "app/ui/shell/ApplicationViewController.h"
#include "velmo_layout/BaseSwitch.h"

namespace
{
using namespace malvor::test;

//==============================================================================
TEST_F (CaptureFlowsEndToEnd, ACaptureRecordsCalibratesTrainsIsComparedAndSavedAndTheNextIsNumbered)
{
    cloud.holdTrainingSignal();
    ASSERT_NO_FATAL_FAILURE (openSecondVersion());
    auto wizard = second();
    EXPECT_TRUE (isVisible (*wizard, "generalInfoView"));
    ASSERT_NO_FATAL_FAILURE (toDetails());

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

    ASSERT_NO_FATAL_FAILURE (describeCapture ("Plexi"));
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"), "");
    EXPECT_EQ (textOf (*wizard, "startCaptureButton"), "START CAPTURE");
    EXPECT_EQ (capture()->get ("preferredInstrument"), juce::var (1));

    // The start: the unit takes the details and state 2, and its echo starts the calibration recording.
    ASSERT_NO_FATAL_FAILURE (startRecording());
    EXPECT_EQ (step(), 8);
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
    ASSERT_TRUE (waitFor ([&] { return step() == 14; }));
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
    ASSERT_TRUE (waitFor ([&] { return step() == 6 && cloud.jobsStarted() == 2; }));
    EXPECT_EQ (wizard->getSaveViewChild(), nullptr);
    EXPECT_EQ (sessions.second().restarts, 1);
    auto* root = dynamic_cast<velmo::malvor::common::ApplicationViewController*> (program.getRoot().get());
    ASSERT_NE (root, nullptr);
    ASSERT_TRUE (waitFor ([&] { return ! root->hasSpinnerView(); })) << "the restart's spinner hides itself";
    ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "fillMetaDataButton"));
    ASSERT_TRUE (waitFor ([&] { return step() == 7; }));
    EXPECT_EQ (capture()->get ("captureName"), juce::var ("Plexi 2"));
    auto editor = std::dynamic_pointer_cast<juce::TextEditor> (wizard->getComponent ("nameCaptureEditor"));
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "Plexi 2");
    EXPECT_TRUE (waitFor ([&] { return isEnabled (*wizard, "startCaptureButton"); })) << "both signals again, from the cache";
}
} // namespace
