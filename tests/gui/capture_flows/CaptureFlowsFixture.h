#pragma once
// Both capture versions' wizards in the program, from their shipped definitions, over a booted
// simulated unit that runs the unit's side of the capture.

#include "gui/capture_wizard/CaptureWizardFixture.h"

#include "support/audio/FakeAudioDeviceType.h"
#include "support/audio/TestAudio.h"
#include "support/simulated_unit/SimulatedCaptureSessions.h"

#include "app/audio/AudioService.h"
#include "app/services/ServiceProvider.h"

#include "app/ui/capture/VelmoCaptureVersion1ViewController.h"
#include "app/ui/capture/VelmoCaptureVersion2ViewController.h"
#include "app/ui/layout/StatedProgressBar.h"
#include "velmo_layout/Style.h"

namespace malvor::test
{
struct CaptureFlowsProgram : CaptureWizardProgram
{
    CaptureFlowsProgram()
    {
        const auto folder = sourceRoot().getChildFile ("Product/Resources/mvc/controllers");
        for (const juce::String version : { "1", "2" })
        {
            const auto name = "velmoCaptureVersion" + version + "ViewController.xml";
            documents.add (name, folder.getChildFile (name).loadFileAsString());
        }
    }

    /** Boots, teaches the unit its capture side (unless it is to stay silent) and opens the
        wizard of the version (0 or 1). */
    bool openVersion (int version, bool unitAnswers = true)
    {
        if (! bootToCapture())
            return false;
        if (unitAnswers)
            sessions.teach (*unit);
        useFakeAudio();
        capture()->set ("selectedCaptureVersion", version);
        const auto shown = stepUntil ([&] { return wizardOf (version) != nullptr && wizardOf (version)->isViewAttached(); }, clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return shown >= 0.0;
    }

    /** The second version's recorder plays and records through a fake audio interface. */
    void useFakeAudio()
    {
        auto& audio = *velmo::malvor::ServiceProvider::getInstance()->getAudioService();
        if (fakeType == nullptr)
            fakeType = &FakeAudioDeviceType::install (audio.getDeviceManager());
        fakeType->setDeviceNames ({ "Built-in Input", "Pentar Malvor" }, { "Built-in Output", "Pentar Malvor" });
        documents.add ("capture2_fake_audio_setup.xml", audio::deviceSetup (FakeAudioDeviceType::defaultName, "Pentar Malvor.*"));
        main().set (velmo::malvor::AudioService::getRecorderConfigProperty(), juce::String ("capture2_fake_audio_setup.xml"));
    }

    std::shared_ptr<velmo::malvor::common::VelmoCaptureWizardViewController> wizardOf (int version) const
    {
        auto screen = host();
        return screen != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::VelmoCaptureWizardViewController> (
                                       screen->findChild (version == 0 ? "version1Controller" : "version2Controller"))
                                 : nullptr;
    }
    std::shared_ptr<velmo::malvor::common::VelmoCaptureVersion1ViewController> first() const
    {
        return std::dynamic_pointer_cast<velmo::malvor::common::VelmoCaptureVersion1ViewController> (wizardOf (0));
    }
    std::shared_ptr<velmo::malvor::common::VelmoCaptureVersion2ViewController> second() const
    {
        return std::dynamic_pointer_cast<velmo::malvor::common::VelmoCaptureVersion2ViewController> (wizardOf (1));
    }

    /** The states among the first version's messages, oldest first. */
    static std::vector<int> statesOf (const std::vector<malvor_protobuf_v2::VelmoCaptureMessage>& messages)
    {
        std::vector<int> states;
        for (const auto& message : messages)
            if (message.has_state())
                states.push_back (message.state());
        return states;
    }

    /** Writes "uiState" as the unit's report (or the capture-2 state controller) does, then settles. */
    void reportStep (int step)
    {
        capture()->set ("uiState", step);
        stepTo (clock.now - start + 30.0);
    }

    /** Steps the loop until the unit's answers have brought "uiState" to the step. */
    bool waitForStep (int step)
    {
        return InProcessProgram::until ([&] {
            stepTo (clock.now - start + 30.0);
            return (int) capture()->get ("uiState") == step;
        });
    }

    static int barState (velmo::mvc::ViewController& screen, const char* name)
    {
        auto bar = std::dynamic_pointer_cast<velmo::malvor::common::layout::StatedProgressBar> (screen.getComponent (name));
        return bar != nullptr ? bar->getState() : -1;
    }
    /** The four phase bars, Calibration to Ready. */
    static std::vector<int> bars (velmo::mvc::ViewController& screen)
    {
        return { barState (screen, "captureProgressBarCalibration"), barState (screen, "captureProgressBarRecording"),
                 barState (screen, "captureProgressBarTraining"), barState (screen, "captureProgressBarReady") };
    }
    static juce::String tooltipOf (velmo::mvc::ViewController& screen, const char* name)
    {
        auto* client = dynamic_cast<juce::SettableTooltipClient*> (screen.getComponent (name).get());
        return client != nullptr ? client->getTooltip() : juce::String ("(no tooltip)");
    }
    static bool isEnabled (velmo::mvc::ViewController& screen, const char* name)
    {
        auto component = screen.getComponent (name);
        return component != nullptr && component->isEnabled();
    }

    SimulatedCaptureSessions sessions;
    FakeAudioDeviceType* fakeType = nullptr;
};
} // namespace malvor::test
