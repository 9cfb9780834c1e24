#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <array>
#include <optional>

namespace velmo::mvc
{
class ListModelNode;
}

namespace velmo::malvor::common
{
/** The capture wizard's input and output panel: the two input levels (knob and typed dB),
    input type, impedance, phantom power, the input and output ground lifts and the two
    input meters. Every change goes to the unit as one capture parameter; the widgets follow
    the capture model, which the unit's reports keep. The unit's device layout list
    "velmoCaptureDialog" hides, moves and un-greys its containers. Message thread. */
class VelmoCaptureIOPanelViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "velmoCaptureIOPanelViewController";

    /** One input meter: the node holding the meter property and the bar meter showing it. */
    struct MeterBinding
    {
        std::shared_ptr<velmo::mvc::ModelNode> model;
        juce::String propertyName;
        juce::String componentName;
        juce::String spare;
    };

    VelmoCaptureIOPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile);
    VelmoCaptureIOPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                       const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~VelmoCaptureIOPanelViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    void showParametersPage (int page);
    void updateLevelValueEditor (const juce::String& levelProperty);
    void updateSwitch (const juce::String& property);
    void updateOverlays();
    /** Index 0 or 1; any other throws std::out_of_range. */
    void updateMeter (int index);
    void setupMeterRanges();
    void applyDeviceLayout();
    void setupLevelKnobDefaults();

    const juce::NormalisableRange<float>& getLevelRange() const noexcept { return levelRange; }
    /** The level in dB of a typed text, snapped to the range's 0.01 steps and clamped, as the
        unit's 0..1; none for a text that is no number or a range of no length. */
    static std::optional<float> levelForText (const juce::String& text, const juce::NormalisableRange<float>& range);
    /** A meter's 0..1 value as "-40.0\ndB" .. "0.0\ndB". */
    static juce::String meterText (float value);

private:
    void connectToPortsModel();
    void rebuildLevelRange();
    std::shared_ptr<velmo::mvc::ListModelNode> deviceLayout() const;

    std::shared_ptr<velmo::mvc::ModelNode> model;
    juce::NormalisableRange<float> levelRange;
    std::array<MeterBinding, 2> meters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureIOPanelViewController)
};
} // namespace velmo::malvor::common
