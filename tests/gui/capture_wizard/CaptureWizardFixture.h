#pragma once
// The capture wizard in the program over a booted simulated unit, inside the capture
// screen, with its own diagram and I/O panel from the shipped documents. The versions' flows
// are not here: a plain version stands in, with a six-row type table, that records what the
// wizard asks of it and shows the volume controls by the step.

#include "gui/capture_screen/CaptureScreenFixture.h"
#include "support/TestSupport.h"

#include "app/ui/capture/VelmoCaptureConnectionDiagramViewController.h"
#include "app/ui/capture/VelmoCaptureIOPanelViewController.h"
#include "app/ui/capture/VelmoCaptureWizardViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <ProductionAutomation.pb.h>

namespace malvor::test
{
class TestCaptureWizard final : public velmo::malvor::common::VelmoCaptureWizardViewController
{
public:
    using VelmoCaptureWizardViewController::VelmoCaptureWizardViewController;

    void selectSection (int section) override { sections.push_back (section); }
    void goToFirstSection() override {}
    void goToNextSection() override {}
    void goToPreviousSection() override {}
    void skipDiagram() override {}
    void updateUiState() override
    {
        if (followsSteps)
            updateVolumeControlsVisibility();
    }
    void startCapture() override {}
    bool isMetaDataEditorVisible() override { return false; }
    void saveCapture() override {}
    void createAnotherCapture() override {}
    const std::vector<velmo::malvor::common::CaptureTypeInfo>& getCaptureTypes() const override
    {
        static const std::vector<velmo::malvor::common::CaptureTypeInfo> types {
            { 0, "Default", "DEFAULT", 345, "captureTypeDefault" }, { 1, "Amp", "AMP", 53, "captureTypeAmp" },
            { 2, "Combo", "COMBO", -239, "captureTypeCombo" },       { 3, "AmpCab", "AMP + CAB", -531, "captureTypeAmpCab" },
            { 4, "Cab", "CAB", -823, "captureTypeCab" },             { 5, "Pedal", "PEDAL", -1115, "captureTypePedal" }
        };
        return types;
    }
    bool canAlternateCompare() override { return alternationAllowed; }
    void checkCaptureName (std::shared_ptr<velmo::malvor::common::layout::MalvorNameTextEditor>) override {}
    void updateProgressBar() override {}
    void restartCapture() override { ++restarts; }

    std::vector<int> sections;
    bool alternationAllowed = true;
    bool followsSteps = false;
    int restarts = 0;
};
constexpr char testCaptureWizardType[] = "testCaptureWizardViewController";

struct CaptureWizardProgram : CaptureScreenProgram
{
    CaptureWizardProgram()
    {
        // The shipped definition of the first version, over the stand-in version.
        const auto shipped = sourceRoot()
                                 .getChildFile ("Product/Resources/mvc/controllers/velmoCaptureVersion1ViewController.xml")
                                 .loadFileAsString();
        documents.add ("testCaptureWizardViewController.xml", shipped.replace ("velmoCaptureVersion1ViewController", testCaptureWizardType));
    }

    /** Boots the unit, opens the capture screen with the first version and the stand-in
        wizard in it, shown and laid out. With a script, the unit is taught more right after
        it is plugged in, when asked. */
    bool openWizard (std::optional<UnitConnection> script = std::nullopt, const std::function<void (SimulatedUnit&)>& teachMore = {})
    {
        if (script.has_value())
        {
            startProgram();
            stepTo (4600);
            savedDeployment = velmo::malvor::cloud::DeploymentSettings::current();
            unit = program.plug (pathA, *script);
            if (teachMore)
                teachMore (*unit);
            if (stepUntil ([&] { return sections() != nullptr && sections()->isViewLoaded(); }, 30000) < 0.0)
                return false;
            if (auto view = program.getRoot()->findChild ("toastViewController"))
                program.getRoot()->removeChild (view);
            if (! open())
                return false;
        }
        else if (! bootToCapture())
            return false;

        capture()->set ("selectedCaptureVersion", 0);
        stepTo (clock.now - start + 30.0);
        if (auto real = host()->findChild ("version1Controller"))
            host()->removeChild (real);
        host()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                      .withDefinition ("testCaptureWizardViewController.xml")
                                      .withName ("version1Controller"));
        const auto shown = stepUntil ([&] { return wizard() != nullptr && wizard()->isViewAttached() && diagram() != nullptr && ioPanel() != nullptr; },
                                      clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return shown >= 0.0;
    }

    std::shared_ptr<TestCaptureWizard> wizard() const
    {
        auto screen = host();
        return screen != nullptr ? std::dynamic_pointer_cast<TestCaptureWizard> (screen->findChild ("version1Controller")) : nullptr;
    }
    std::shared_ptr<velmo::malvor::common::VelmoCaptureConnectionDiagramViewController> diagram() const
    {
        auto shown = wizard();
        return shown != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::VelmoCaptureConnectionDiagramViewController> (
                                      shown->findChild ("connectionDiagramViewController"))
                                : nullptr;
    }
    std::shared_ptr<velmo::malvor::common::VelmoCaptureIOPanelViewController> ioPanel() const
    {
        auto shown = wizard();
        return shown != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::VelmoCaptureIOPanelViewController> (
                                      shown->findChild ("captureIOPanelController"))
                                : nullptr;
    }

    /** The component's bounds in its parent. */
    static juce::Rectangle<int> boundsOf (velmo::mvc::ViewController& screen, const char* name)
    {
        auto component = screen.getComponent (name);
        return component != nullptr ? component->getBounds() : juce::Rectangle<int> (-1, -1, -1, -1);
    }

    /** Runs the action as the named component fires it. */
    static bool fire (velmo::mvc::ViewController& screen, const char* action, const char* component, juce::var value = {})
    {
        return screen.performAction (action, { screen.getComponent (component).get(), value });
    }

    /** The capture parameters the unit was sent from the frame at that index on, as {index, value}. */
    std::vector<std::pair<int, float>> sentPorts (size_t from = 0) const
    {
        std::vector<std::pair<int, float>> ports;
        const auto messages = framesOf<malvor_protobuf_v2::VelmoCaptureMessage> ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture);
        for (size_t i = from; i < messages.size(); ++i)
            for (const auto& parameter : messages[i].parameters())
                ports.emplace_back (parameter.index(), parameter.value());
        return ports;
    }
    size_t captureMessages() const
    {
        return unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture).size();
    }
    /** The capture messages the act sent, in order: a request that always goes follows it
        (output 2's ground lift off), and once that has arrived everything before it has too. */
    std::vector<malvor_protobuf_v2::VelmoCaptureMessage> sentBy (const std::function<void()>& act)
    {
        const auto from = captureMessages();
        act();
        if (auto* usb = velmo::malvor::common::getMainStateController()->getUsbController())
            usb->setCapturePortSwitch (11, false);
        const auto all = [&] { return framesOf<malvor_protobuf_v2::VelmoCaptureMessage> ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture); };
        EXPECT_TRUE (unit->waitUntil ([&] {
            const auto messages = all();
            return messages.size() > from && messages.back().parameters_size() == 1 && messages.back().parameters (0).index() == 11;
        }));
        auto messages = all();
        std::vector<malvor_protobuf_v2::VelmoCaptureMessage> sent (messages.begin() + (std::ptrdiff_t) juce::jmin (from, messages.size()), messages.end());
        if (! sent.empty())
            sent.pop_back();
        stepTo (clock.now - start + 30.0);
        return sent;
    }
    /** The capture parameters of those messages as {index, value}. */
    static std::vector<std::pair<int, float>> portsOf (const std::vector<malvor_protobuf_v2::VelmoCaptureMessage>& messages)
    {
        std::vector<std::pair<int, float>> ports;
        for (const auto& message : messages)
            for (const auto& parameter : message.parameters())
                ports.emplace_back (parameter.index(), parameter.value());
        return ports;
    }
    /** Waits for the program's sends to reach the unit, then steps the loop once. */
    void settle()
    {
        unit->waitUntilSent();
        stepTo (clock.now - start + 30.0);
    }
};
} // namespace malvor::test
