// Both capture versions in the program over the simulated unit: the first version asking the
// unit for each step, its capture run, naming, duplicate refusal, save and sanity errors; the
// second version's start checks, step texts, bars and figures, the unit's states and the
// recording progress timer; the next name proposed after a save.
#include "CaptureFlowsFixture.h"

#include "app/directory/FolderNames.h"
#include "app/state/DirectoryStateController.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Sliders.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

namespace
{
using namespace malvor::test;
namespace pb = malvor_protobuf_v2;

// Adds the two inputs that come from outside the wizard: a name typed by the user and a capture
// already in the library. The ASSERT checks inside these void helpers end just the helper when
// they fail; the calling test carries on.
struct CaptureFlows : CaptureFlowsProgram
{
    /** Types the name into the wizard's name editor, as the user does. */
    void typeName (velmo::mvc::ViewController& wizard, const juce::String& name)
    {
        auto editor = std::dynamic_pointer_cast<velmo::malvor::common::layout::MalvorNameTextEditor> (wizard.getComponent ("nameCaptureEditor"));
        ASSERT_NE (editor, nullptr);
        // The text goes in without a change notification, so the name check runs from the action
        // fired next and not from the editor's own callback.
        editor->setText (name, juce::dontSendNotification);
        fire (wizard, "checkCaptureName", "nameCaptureEditor");
        stepTo (clock.now - start + 30.0);
    }

    /** A capture of that name in the user's captures folder. */
    void addLibraryCapture (const juce::String& name)
    {
        auto* directory = velmo::malvor::common::getMainStateController()->getDirectoryStateController();
        auto folder = directory->getLocalVCsRootFolder();
        if (folder == nullptr)
        {
            // With no local captures folder yet, one is made from its model document, given the
            // key "local_vc_root" and hung under the directory's "subfolders". The key is set
            // before the folder joins the list, so the list never holds it without one.
            folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (velmo::mvc::ModelFactory::getInstance()->createModel ("folderModel.xml"));
            ASSERT_NE (folder, nullptr);
            folder->set ("folderKey", "local_vc_root");
            directory->getVCsModel()->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (folder, nullptr);
        }
        auto item = velmo::mvc::ModelFactory::getInstance()->createModel ("captureModel.xml");
        ASSERT_NE (item, nullptr);
        item->set ("name", name);
        folder->addListItem (item, nullptr);
    }
};

//==============================================================================
TEST_F (CaptureFlows, TheFirstVersionAsksTheUnitForEachStepAndNeverForOneBelowZero)
{
    // The unit stays silent: only the requests count here, and no answer moves the step.
    ASSERT_TRUE (openVersion (0, false));
    auto wizard = first();
    ASSERT_NE (wizard, nullptr);

    struct Case
    {
        // The "uiState" the wizard is at before the action; "sent" is the state it must ask the
        // unit for.
        int step;
        const char* action;
        int sent;
    };
    // The request is not simply the step plus or minus one. "nextSection" at 9 asks for 6 and at 3
    // asks for 3. "prevSection" at 4 asks for 2, but at 1 it asks for 0, where the same distance
    // would give 1 - 2 = -1.
    const Case cases[] { { 9, "nextSection", 6 }, { 3, "nextSection", 3 },  { 4, "prevSection", 2 },     { 1, "prevSection", 0 },
                         { 2, "skipDiagram", 5 }, { 6, "startCapture", 7 }, { 13, "restartCapture", 1 }, { 3, "firstSection", 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.action) + " at " + juce::String (c.step));
        reportStep (c.step);
        // statesOf drops messages that carry no state, so comparing with a one-element list
        // demands exactly one state request: none, or a second one, fails. The same button is
        // passed as the sender whatever the action is.
        EXPECT_EQ (statesOf (sentBy ([&] { fire (*wizard, c.action, "nextABCompareButton"); })), std::vector<int> { c.sent });
        EXPECT_EQ (capture()->get ("uiState"), juce::var (c.step)) << "the wizard waits for the unit";
    }
    reportStep (2);
    EXPECT_EQ (statesOf (sentBy ([&] { wizard->selectSection (3); })), std::vector<int> { 3 });
}

TEST_F (CaptureFlows, TheFirstVersionsCaptureRunsOnTheUnitToANamedSave)
{
    ASSERT_TRUE (openVersion (0));
    auto wizard = first();
    ASSERT_NE (wizard, nullptr);
    // The result is dropped on purpose: toasts raised while opening are taken away here, so the
    // check after the start looks at those of the capture.
    takeToasts();

    // The start: the unit answers 7 and stays there.
    reportStep (6);
    sentBy ([&] { fire (*wizard, "startCapture", "startCaptureButton"); });
    ASSERT_TRUE (waitForStep (7));
    EXPECT_TRUE (takeToasts().contains ("CaptureWizard: Velmo Capture in progress, you can fill in the metadata while you wait!"));
    EXPECT_EQ (textOf (*wizard, "nextABCompareButton"), "CAPTURE IN PROGRESS...");
    // The button widens around a fixed centre for its longer text: 446 + 172 / 2 = 532 here, and
    // 472 + 120 / 2 = 532 once it reads "NEXT" again.
    EXPECT_EQ (boundsOf (*wizard, "nextABCompareButton").getX(), 446);
    EXPECT_EQ (boundsOf (*wizard, "nextABCompareButton").getWidth(), 172);
    EXPECT_FALSE (isEnabled (*wizard, "nextABCompareButton"));
    EXPECT_TRUE (isVisible (*wizard, "nextButtonOverlay"));
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "CALIBRATION");
    // The values run Calibration, Recording, Training, Ready. A phase shows 0 while it is off, 1
    // while it runs and 3 when it is done; the Ready bar shows 2 when the capture is ready but not
    // yet saved.
    EXPECT_EQ (bars (*wizard), (std::vector<int> { 1, 0, 0, 0 }));

    // The whole run, to the ready capture.
    sessions.runFirstCaptureOnStart (true);
    // A second start, sent from step 7. This time the unit goes on through the run by itself;
    // steps in between may pass unseen between two polls, so just the final 13 is waited for.
    sentBy ([&] { fire (*wizard, "startCapture", "startCaptureButton"); });
    ASSERT_TRUE (waitForStep (13));
    EXPECT_EQ (textOf (*wizard, "nextABCompareButton"), "NEXT");
    EXPECT_EQ (boundsOf (*wizard, "nextABCompareButton").getX(), 472);
    EXPECT_EQ (boundsOf (*wizard, "nextABCompareButton").getWidth(), 120);
    EXPECT_EQ (bars (*wizard), (std::vector<int> { 3, 3, 3, 2 }));
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "VELMO CAPTURE READY");

    typeName (*wizard, "Abc");
    EXPECT_FALSE (isEnabled (*wizard, "nextABCompareButton")) << "three characters are too few";
    EXPECT_TRUE (isVisible (*wizard, "nextButtonOverlay"));
    typeName (*wizard, "Abcd");
    EXPECT_TRUE (isEnabled (*wizard, "nextABCompareButton")) << "four are enough";
    EXPECT_FALSE (isVisible (*wizard, "nextButtonOverlay"));
    // The name is typed before the library gets its "Plexi", so the check made while typing cannot
    // have found the duplicate. The refusal has to come from "captureNamed".
    typeName (*wizard, "Plexi");

    // A name the library has is refused, case counting.
    addLibraryCapture ("Plexi");
    // A marker value: if the refused name were written to the model anyway, "before" would be gone
    // when it is read back below.
    capture()->set ("captureName", "before");
    fire (*wizard, "captureNamed", "nextABCompareButton");
    auto alert = wizard->getNameExistsAlert();
    ASSERT_NE (alert, nullptr);
    ASSERT_TRUE (alert->isViewLoaded());
    EXPECT_EQ (textOf (*alert, "titleLabel"), "Name already exists");
    EXPECT_EQ (textOf (*alert, "messageLabel"), "'Plexi' already exists. Please choose a different name.");
    EXPECT_EQ (capture()->get ("captureName"), juce::var ("before"));
    alert->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);

    // Differs from the library's "Plexi" in case alone, so acceptance here shows that the
    // comparison is case sensitive.
    typeName (*wizard, "plexi");
    fire (*wizard, "captureNamed", "nextABCompareButton");
    EXPECT_EQ (capture()->get ("captureName"), juce::var ("plexi"));
    EXPECT_TRUE (isVisible (*wizard, "captureCompareView"));
    EXPECT_TRUE (isVisible (*wizard, "saveCaptureButton"));
    EXPECT_FALSE (isVisible (*wizard, "nameCaptureContainer"));
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "A/B TEST");

    // Saving: the unit takes the name and reports it saved; the save view opens.
    const auto sent = sentBy ([&] { fire (*wizard, "saveCapture", "saveCaptureButton"); });
    // A fatal check, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front().save_info().name(), "plexi");
    // The save view opens on the unit's answer and not on the click, so the loop is run until it
    // shows; the further 30 ms let its contents settle before the labels are read.
    ASSERT_TRUE (InProcessProgram::until ([&] { return wizard->isSaveViewShown(); }));
    stepTo (clock.now - start + 30.0);
    auto saveView = wizard->getSaveViewChild();
    ASSERT_NE (saveView, nullptr);
    ASSERT_TRUE (saveView->isViewLoaded());
    EXPECT_EQ (textOf (*saveView, "captureNameLabel"), "plexi");
    EXPECT_EQ (textOf (*saveView, "captureTypeNameLabel"), "DEFAULT");
    // "plexi" has no number at its end, so it counts as the first of its name and the next capture
    // is number 2.
    EXPECT_EQ (wizard->getCaptureNumber(), 2);

    fire (*wizard, "createAnotherCapture", "nextABCompareButton");
    EXPECT_EQ (wizard->getSaveViewChild(), nullptr);
    EXPECT_FALSE (wizard->isSaveViewShown());
}

TEST_F (CaptureFlows, ASanityCheckErrorColoursTheProgressYellowAndRaisesTheUnitsAlert)
{
    ASSERT_TRUE (openVersion (0));
    auto wizard = first();
    ASSERT_NE (wizard, nullptr);
    sessions.runFirstCaptureOnStart (true);

    // The three errors run one after another on the same wizard, so every pass has to bring it
    // back to a state from which a capture can start again.
    for (int error : { 1, 2, 4 })
    {
        SCOPED_TRACE (error);
        sessions.failCaptureWith (error);
        reportStep (6);
        sentBy ([&] { fire (*wizard, "startCapture", "startCaptureButton"); });
        ASSERT_TRUE (waitForStep (16));
        EXPECT_EQ (textOf (*wizard, "progressLabel"), "SANITY CHECK ERROR");
        EXPECT_EQ (textColourOf (*wizard, "progressLabel"), juce::Colour (0xffffd236));
        EXPECT_EQ (bars (*wizard), (std::vector<int> { 3, 0, 0, 0 })) << "the recording bar off, the others kept";
        EXPECT_NE (wizard->findChild ("captureErrorMessageViewController"), nullptr);

        // The step is written directly, without the unit, to show that the yellow belongs to the
        // error step and does not stick to the label. Going on to 6 then closes the alert.
        reportStep (7);
        EXPECT_EQ (textColourOf (*wizard, "progressLabel"), juce::Colour (0xff45f862)) << "the next step is green again";
        reportStep (6);
        EXPECT_EQ (wizard->findChild ("captureErrorMessageViewController"), nullptr) << "back at the levels the alert closes";
        // Moving the step closes the alert but the message is a separate property; it is emptied
        // so the next error starts from no message.
        capture()->set ("errorMessage", juce::String());
    }
}

//==============================================================================
TEST_F (CaptureFlows, TheSecondVersionsStartButtonNamesTheFirstReasonItCannotStart)
{
    ASSERT_TRUE (openVersion (1));
    auto wizard = second();
    ASSERT_NE (wizard, nullptr);
    reportStep (7);

    // Name and instrument are made valid first, which leaves the missing input data as the one
    // reason the button can give.
    capture()->set ("captureName", "Plexi");
    capture()->set ("preferredInstrument", 1);
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"), "Loading input data...");
    EXPECT_EQ (textOf (*wizard, "startCaptureButton"), "");
    EXPECT_FALSE (isEnabled (*wizard, "startCaptureButton"));

    // Lifts the data reason and shortens the name in the same go. The instrument stays chosen, so
    // of the two causes the next tooltip names, the three-character name is the one at work.
    capture2()->set ("hasCalibrationData", true);
    capture2()->set ("hasTrainingData", true);
    capture()->set ("captureName", "Abc");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"), "Capture name is too short, or you have not selected an instrument type.");
    EXPECT_FALSE (isEnabled (*wizard, "startCaptureButton"));

    capture()->set ("captureName", "Abcd");
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"), "");
    EXPECT_EQ (textOf (*wizard, "startCaptureButton"), "START CAPTURE");
    EXPECT_TRUE (isEnabled (*wizard, "startCaptureButton"));

    // A second unit appears while data, name and instrument are all in order. Noticing it can take
    // longer than one 30 ms step, so the tooltip is polled for.
    program.plug (pathB);
    ASSERT_TRUE (InProcessProgram::until ([&] {
        stepTo (clock.now - start + 30.0);
        return tooltipOf (*wizard, "startCaptureButton").startsWith ("Too many");
    }));
    EXPECT_EQ (tooltipOf (*wizard, "startCaptureButton"),
               "Too many Pentar Malvor devices connected. Ensure only the device performing the capture is connected.");
    EXPECT_FALSE (isEnabled (*wizard, "startCaptureButton"));

    program.unplug (pathB);
    EXPECT_TRUE (InProcessProgram::until ([&] {
        stepTo (clock.now - start + 30.0);
        return isEnabled (*wizard, "startCaptureButton");
    })) << "one unit again";
}

TEST_F (CaptureFlows, TheSecondVersionShowsEachStepsTextBarsAndFigures)
{
    ASSERT_TRUE (openVersion (1));
    auto wizard = second();
    ASSERT_NE (wizard, nullptr);
    // A fixed progress replaces the recorder's own, so the recording steps can be shown without
    // anything being recorded.
    wizard->setRecordingProgressSource ([] { return 0.5f; });

    struct Case
    {
        int step;
        const char* text;
        std::vector<int> bars;
        const char* shown;
    };
    // Neither text nor view alone tells the steps apart. Steps 8 and 10 share "RECORDING SIGNALS"
    // and differ in their bars, 1,0,0,0 against 3,1,0,0. Step 11 already reads "TRAINING", yet its
    // training bar stays 0 because the capture is still queued; it turns to 1 at step 12.
    const Case cases[] { { 8, "RECORDING SIGNALS", { 1, 0, 0, 0 }, "recordingView" }, { 9, "CALIBRATING", { 1, 0, 0, 0 }, "recordingView" },
                         { 10, "RECORDING SIGNALS", { 3, 1, 0, 0 }, "recordingView" }, { 11, "TRAINING", { 3, 3, 0, 0 }, "queueView" },
                         { 12, "TRAINING", { 3, 3, 1, 0 }, "capturingView" },          { 13, "TRAINING COMPLETE", { 3, 3, 3, 2 }, "capturingView" },
                         { 14, "A/B TEST", { 3, 3, 3, 2 }, "captureCompareView" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.step);
        reportStep (c.step);
        EXPECT_EQ (textOf (*wizard, "progressLabel"), c.text);
        EXPECT_EQ (bars (*wizard), c.bars);
        EXPECT_TRUE (isVisible (*wizard, c.shown));
        EXPECT_TRUE (isVisible (*wizard, "progressBarContainer"));
    }

    capture2()->set ("progress", 42);
    stepTo (clock.now - start + 30.0);
    auto training = std::dynamic_pointer_cast<juce::Slider> (wizard->getComponent ("capturingDeviceInfo"));
    ASSERT_NE (training, nullptr);
    // The slider shows a tenth of the percentage, 42 / 10 = 4.2, while the label shows the 42
    // itself.
    EXPECT_DOUBLE_EQ (training->getValue(), 4.2);
    EXPECT_EQ (textOf (*wizard, "capturingProgressLabel"), "42%");

    // The unit's comparison: the capture selected.
    capture2()->set ("usbState", 5);
    stepTo (clock.now - start + 30.0);
    // The table above ended at step 14, so this checks that the unit's state 5 keeps the wizard in
    // the comparison.
    EXPECT_EQ (capture()->get ("uiState"), juce::var (14));
    auto compare = std::dynamic_pointer_cast<velmo::layout::Switch> (wizard->getComponent ("compareSwitch"));
    ASSERT_NE (compare, nullptr);
    EXPECT_TRUE (compare->getState());
    EXPECT_EQ (textColourOf (*wizard, "PMLabel"), juce::Colour (0xffffffff));
    EXPECT_EQ (textColourOf (*wizard, "referenceLabel"), juce::Colour (0xff959595));

    // A failed check: no bar or text claims the capture done, the alert says what failed.
    reportStep (16);
    EXPECT_FALSE (isVisible (*wizard, "progressBarContainer"));
    EXPECT_FALSE (isVisible (*wizard, "progressLabel"));
    EXPECT_TRUE (capture()->get ("errorMessage").toString().startsWith ("Sanity check error"));
    EXPECT_NE (wizard->findChild ("captureErrorMessageViewController"), nullptr);
    capture()->set ("errorMessage", juce::String());
    // Back to the comparison with the message emptied, because the failed step hides the very bars
    // and text the save is checked on.
    reportStep (14);

    // Saved: the last bar done and the completed text.
    capture()->set ("captureSavedFromPM", true);
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (textOf (*wizard, "progressLabel"), "CAPTURE COMPLETED");
    // The saved flag alone takes the last bar from 2 to 3; no new step is reported.
    EXPECT_EQ (bars (*wizard), (std::vector<int> { 3, 3, 3, 3 }));
    EXPECT_TRUE (wizard->isSaveViewShown());
}

TEST_F (CaptureFlows, TheRecordingFigureTicksEveryHalfSecondAndItsTimerGoesOnlyAfterItsLastTick)
{
    ASSERT_TRUE (openVersion (1));
    auto wizard = second();
    ASSERT_NE (wizard, nullptr);
    // The source below captures this by reference, so assigning a new value changes what the next
    // tick reads.
    float progress = 0.37f;
    wizard->setRecordingProgressSource ([&progress] { return progress; });

    reportStep (8);
    ASSERT_NE (wizard->getRecordingProgressTimer(), nullptr);
    EXPECT_EQ (textOf (*wizard, "recordingLabel"), "Recording Calibration Signals...");
    // stepTo counts milliseconds from the start, so adding 500 to the time already passed moves on
    // by one tick of the figure.
    stepTo (clock.now - start + 500.0);
    EXPECT_EQ (textOf (*wizard, "recordingProgressLabel"), "37%");

    progress = 0.995f;
    stepTo (clock.now - start + 500.0);
    // 99.5 is cut down, not rounded up: the display must not reach 100% before the recording is
    // complete.
    EXPECT_EQ (textOf (*wizard, "recordingProgressLabel"), "99%");
    EXPECT_NE (wizard->getRecordingProgressTimer(), nullptr) << "99 per cent keeps the timer";

    // The last tick refreshes the step, which lets the timer go from within its own tick: it is
    // held until the tick has returned. The queue check after it reads the progress again while
    // the recording waits for its upload.
    capture2()->set ("status", "pending_recording");
    capture2()->set ("usbState", 3);
    capture2()->set ("receivedAudioUploadUrl", true);
    stepTo (clock.now - start + 30.0);
    // The new status, unit state and upload address refresh the wizard, but they must not drop the
    // timer; that is left to the last tick.
    ASSERT_NE (wizard->getRecordingProgressTimer(), nullptr);
    bool heldDuringItsTick = false;
    // The source doubles as a probe, since the wizard calls it in the middle of the tick. A call
    // with the timer still in place records nothing. A later call, after the timer was let go,
    // must find the retired one stopped but still inside its callback; destroying it there would
    // pull the object from under its running code.
    wizard->setRecordingProgressSource ([&] {
        if (wizard->getRecordingProgressTimer() == nullptr)
            if (auto* retired = wizard->getRetiredRecordingProgressTimer())
                heldDuringItsTick = retired->isRunningCallback() && ! retired->isTimerRunning();
        return 1.0f;
    });
    stepTo (clock.now - start + 500.0);
    EXPECT_TRUE (heldDuringItsTick);
    EXPECT_EQ (wizard->getRecordingProgressTimer(), nullptr);
    EXPECT_EQ (textOf (*wizard, "recordingProgressLabel"), "");
    // The retired timer is released through the message queue, so the queue has to be worked off
    // before it can be gone.
    drainMessageQueue();
    EXPECT_EQ (wizard->getRetiredRecordingProgressTimer(), nullptr) << "released once its tick has returned";

    // Below the recording steps the timer goes at once.
    reportStep (10);
    // Step 10 records again and needs a new timer. Leaving for 7 happens outside any tick, so this
    // one is dropped directly and none is left in the retired place.
    ASSERT_NE (wizard->getRecordingProgressTimer(), nullptr);
    reportStep (7);
    EXPECT_EQ (wizard->getRecordingProgressTimer(), nullptr);
    EXPECT_EQ (wizard->getRetiredRecordingProgressTimer(), nullptr);
}

TEST_F (CaptureFlows, OpenedOnATrainingUnitTheSecondVersionGoesToTrainingAndOnlyAnEarlyLeaveClosesTheUnitsDialog)
{
    struct Case
    {
        // The unit's state when the wizard opens, the step the wizard must then choose, and
        // whether leaving must send the unit state 6.
        int usbState;
        int step;
        bool closes;
    };
    for (const auto& c : { Case { 3, 12, false }, Case { 2, 9, true } })
    {
        SCOPED_TRACE (c.usbState);
        // Boots on the first row only. The second row uses the same running program, so the row
        // with 3 has to stay first.
        if (c.usbState == 3)
        {
            ASSERT_TRUE (bootToCapture());
            sessions.teach (*unit);
            useFakeAudio();
        }
        // Selecting no version removes the wizard. The unit's state is then written while none
        // exists, and the step is set to -1, so the step read after reopening was chosen by the
        // new wizard on opening.
        capture()->set ("selectedCaptureVersion", -1);
        ASSERT_GE (stepUntil ([&] { return second() == nullptr; }, clock.now - start + 3000.0), 0.0);
        capture()->set ("uiState", -1);
        capture2()->set ("usbState", c.usbState);
        capture()->set ("selectedCaptureVersion", 1);
        ASSERT_GE (stepUntil ([&] { return second() != nullptr && second()->isViewAttached(); }, clock.now - start + 3000.0), 0.0);
        stepTo (clock.now - start + 100.0);
        EXPECT_EQ (capture()->get ("uiState"), juce::var (c.step));

        const auto before = sessions.second().states.size();
        main().set ("velmoCaptureSelected", false);
        stepTo (clock.now - start + 100.0);
        unit->waitUntilSent();
        const auto states = sessions.second().states;
        // Both halves are needed: the count shows that something arrived after the leave, so a 6
        // left from earlier does not pass for a new one.
        const bool closed = states.size() > before && states.back() == 6;
        EXPECT_EQ (closed, c.closes);
        // Leaving has closed the capture screen, so it is opened again for the next row.
        ASSERT_TRUE (open());
    }
}

//==============================================================================
TEST_F (CaptureFlows, AfterASaveTheNameEditorProposesTheNextNumberedName)
{
    ASSERT_TRUE (openVersion (1));
    auto wizard = second();
    ASSERT_NE (wizard, nullptr);
    // 26 letters and 4 more make 30 characters, the longest name here that still gets a number.
    const juce::String thirty ("Abcdefghijklmnopqrstuvwxyzabcd");
    struct Case
    {
        juce::String saved, proposed;
        int number;
    };
    // A number at the end after a space is raised by one: "Plexi 9" gives "Plexi 10", and "Take
    // 007" keeps its zeros as "Take 008". A plain name gets " 2". With 30 characters that makes 32
    // and is proposed; with 31 it would make 33, so the name stays as it is. "X-1" also stays,
    // though the number is still 2.
    const Case cases[] { { "Plexi", "Plexi 2", 2 },           { "Plexi 2", "Plexi 3", 3 },     { "Plexi 9", "Plexi 10", 10 },
                         { "Plexi 1", "Plexi 2", 2 },         { "Take 007", "Take 008", 8 },   { thirty, thirty + " 2", 2 },
                         { thirty + "e", thirty + "e", 2 },  { "X-1", "X-1", 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.saved);
        // Lowering the flag first makes raising it a real change in every pass. The name is
        // written before the flag goes up, since the number is worked out from the saved name.
        capture()->set ("captureSavedFromPM", false);
        reportStep (6);
        capture()->set ("captureName", c.saved);
        capture()->set ("captureSavedFromPM", true);
        stepTo (clock.now - start + 30.0);
        EXPECT_EQ (wizard->getCaptureNumber(), c.number);
        // The number is known as soon as the save is reported, but the name is proposed on the
        // return to step 7.
        reportStep (7);
        EXPECT_EQ (capture()->get ("captureName"), juce::var (c.proposed));
        auto editor = std::dynamic_pointer_cast<juce::TextEditor> (wizard->getComponent ("nameCaptureEditor"));
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getText(), c.proposed);
        // The proposal is made once: a later refresh keeps what the user typed.
        editor->setText ("Typed", juce::dontSendNotification);
        // Repeats the same move from 6 to 7 that brought the proposal, so a second proposal would
        // show by replacing "Typed".
        reportStep (6);
        reportStep (7);
        EXPECT_EQ (editor->getText(), "Typed");
    }

    // The directory's setlist proposal: only the user presets root here.
    EXPECT_TRUE (velmo::malvor::common::getDefaultSetlistName().startsWith ("My Presets"));
}
} // namespace
