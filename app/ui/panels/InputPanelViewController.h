#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of a chain's input port: the input gate's two knobs, its gain-reduction meter in
    dB and its on/off switch with pedal and scene-mode controls, with a warning while the unit
    has no capacity left for gate control. A chain without an input shows the rear panel
    instead, to pick one. Message thread. */
class InputPanelViewController : public BasePanelViewController
{
public:
    static constexpr const char* title = "Input gate control";

    InputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile);
    InputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~InputPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;

    /** " Path " and the chain's number from 1 (1 without an index). */
    juce::String getPathText() const;
    void rebuildPanelContent();
    void updateGateControls();
    void updateGateMeter();
    void updateBypassSceneModeIcon();
    /** Whether the gain-reduction value is being observed (the chain has an input). */
    bool observesGainReduction() const noexcept { return gainReductionNode != nullptr; }

private:
    void setupController();
    void connectToPortModels();
    void disconnectPortModels();
    bool hasInput() const;
    bool isGateControlDisabled() const;
    void createKnobView (unsigned long index);
    void showCpuWarning();

    std::shared_ptr<velmo::mvc::ModelNode> gateNode;
    std::shared_ptr<velmo::mvc::ModelNode> gainReductionNode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputPanelViewController)
};

/** Gets or creates the rear panel as the port panel's child and shows it. */
void showPortsPanel (velmo::mvc::ViewController& panel);
} // namespace velmo::malvor::common
