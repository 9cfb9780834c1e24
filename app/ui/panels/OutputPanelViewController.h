#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** The panel of a chain's output port: the lane output's level controls with MUTE and SOLO, one
    or two level meters fed by the unit's meter values, and the louder level in dB; mono or
    stereo by the output the chain goes to. A chain without an output shows the rear panel
    instead, to pick one. Message thread. */
class OutputPanelViewController : public BasePanelViewController
{
public:
    static constexpr const char* title = "Lane output control";
    /** What a level meter shows for silence, and for an output the unit sends no level of. */
    static constexpr float silentLevel = -40.0f;

    /** Where one meter's level comes from. */
    struct MeterSource
    {
        std::shared_ptr<velmo::mvc::ModelNode> model;
        juce::String property;
        juce::String meterId;
    };

    OutputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile);
    OutputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                               const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~OutputPanelViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidAppear() override;

    static bool isMonoOutput (int output);
    /** The outputs that carry no level (the next path's inputs): meter and buttons masked. */
    static bool isUnmeteredOutput (int output);

    juce::String getPathText() const;
    void updatePanelType();
    void updateMeters();
    const MeterSource& getMeterSource (int index) const { return sources[index == 0 ? 0 : 1]; }

private:
    void setupModels();
    void connectToPortModels();
    void disconnectPortModels();
    int getOutput() const;
    void setupMeter (MeterSource& source, const juce::String& meterId);

    std::shared_ptr<velmo::mvc::ModelNode> usbSettingsModel;
    std::shared_ptr<velmo::mvc::ModelNode> meterModel;
    MeterSource sources[2];
    juce::String meterValueLabelId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputPanelViewController)
};
} // namespace velmo::malvor::common
