#pragma once
// The second version with nothing stood in but the unit, the cloud and the sound card: the
// simulated unit runs the capture session, the local test server on 127.0.0.1 answers as the
// cloud's capture service, the fake audio interface plays and records, and the program's
// wizard and capture-2 state controller do the rest. The test acts as the user does: clicks
// through the window and types into the name editor.
#include "CaptureFlowsFixture.h"

#include "support/simulated_cloud/SimulatedCaptureCloud.h"

#include "app/state/Capture2StateController.h"
#include "app/state/MainStateController.h"

namespace malvor::test
{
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

    int step() const { return (int) capture()->get ("uiState"); }

    /** Steps the loop (30 ms at a time, the clock with it) until the condition holds. */
    bool waitFor (const std::function<bool()>& condition)
    {
        return InProcessProgram::until ([&] {
            stepTo (clock.now - start + 30.0);
            return condition();
        });
    }

    /** Boots and chooses the second version, which asks the unit to open its dialog: its
        state 1 opens the wizard at the diagram's first section, and the wizard's loading
        starts the cloud job. Every step "uiState" takes from then on is kept in `steps`. */
    void openSecondVersion()
    {
        ASSERT_TRUE (bootToCapture());
        sessions.teach (*unit);
        useFakeAudio();
        steps = { step() };
        stepsObserver = capture()->addObserver (
            velmo::mvc::ModelObserverSpec ("uiState", velmo::mvc::ModelObserverSpec::didChangeLate, [this] { steps.push_back (step()); }));

        auto choice = picker();
        ASSERT_NE (choice, nullptr);
        ASSERT_TRUE (fire (*choice, "selectCaptureVersion", "version2Button"));
        ASSERT_TRUE (waitFor ([&] { return second() != nullptr && second()->isViewAttached() && step() == 1; }));
        ASSERT_TRUE (stopSpinner());
        ASSERT_TRUE (waitFor ([&] { return cloud.jobsStarted() == 1; }));
    }

    /** Past the diagram to the levels (6), then to the details (7). */
    void toDetails()
    {
        auto wizard = second();
        auto diagram = wizard->findChild ("connectionDiagramViewController");
        ASSERT_NE (diagram, nullptr);
        ASSERT_NO_FATAL_FAILURE (clickOn (*diagram, "skipButton"));
        ASSERT_TRUE (waitFor ([&] { return step() == 6; }));
        ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "fillMetaDataButton"));
        ASSERT_TRUE (waitFor ([&] { return step() == 7; }));
    }

    /** The name typed and the guitar chosen: the start button is enabled once the signals are here. */
    void describeCapture (const juce::String& name)
    {
        auto wizard = second();
        ASSERT_NO_FATAL_FAILURE (type (*wizard, name));
        EXPECT_EQ (capture()->get ("captureName"), juce::var (name));
        ASSERT_NO_FATAL_FAILURE (clickOn (*wizard, "preferredGuitarButton"));
        ASSERT_TRUE (waitFor ([&] { return isEnabled (*wizard, "startCaptureButton"); })) << tooltipOf (*wizard, "startCaptureButton");
    }

    /** The start: the unit takes the details and state 2, and its echo starts the calibration recording. */
    void startRecording()
    {
        ASSERT_NO_FATAL_FAILURE (clickOn (*second(), "startCaptureButton"));
        ASSERT_TRUE (waitFor ([&] { return recording(); }));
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
        constexpr auto size = SimulatedCaptureCloud::blockSize;
        device->step ({ audio::signal (size, 100 + blocks), audio::signal (size, 200 + blocks) });
        ++blocks;
    }

    /** Plays blocks until the recorder has stopped working. */
    void playOut()
    {
        for (int i = 0; i < 16 && recording(); ++i)
            ASSERT_NO_FATAL_FAILURE (playBlock());
        ASSERT_FALSE (recording());
    }

    /** The cloud's job moves on: the next poll (every 2 s) reads it and the wizard follows to the step. */
    bool cloudReports (const juce::String& status, int progress, int expectedStep)
    {
        cloud.setStatus (status, progress);
        return waitFor ([&] { return step() == expectedStep; });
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

    /** A click on the shown component through the window. */
    void clickOn (velmo::mvc::ViewController& screen, const char* name)
    {
        auto component = screen.getComponent (name);
        ASSERT_NE (component, nullptr) << name;
        ASSERT_TRUE (component->isShowing()) << name;
        click (*component);
    }

    SimulatedCaptureCloud cloud { server.baseUrl() };
    std::vector<int> steps;
    unsigned long stepsObserver = 0;
    int blocks = 0;
};
} // namespace malvor::test
