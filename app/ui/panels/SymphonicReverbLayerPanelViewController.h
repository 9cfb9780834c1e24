#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** One pitch-shifted layer of the symphonic reverb, under the reverb panel's pad: its switch
    (LAYER A or LAYER B), level, pan and pitch, as semitones without a scale or as an interval
    of the scale with one; the sliders are masked while the layer is off. The layer is the
    trailing number of the container it sits in ("layerContainer1" is layer B), its parameters
    5 per layer from 9. Message thread. */
class SymphonicReverbLayerPanelViewController final : public BasePanelViewController
{
public:
    static constexpr unsigned long scaleParameter = 6;
    static constexpr unsigned long firstLayerParameter = 9;
    static constexpr unsigned long parametersPerLayer = 5;

    SymphonicReverbLayerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                             const juce::String& viewFile);
    SymphonicReverbLayerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                             const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SymphonicReverbLayerPanelViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;

    int getLayerIndex() const noexcept { return layerIndex; }
    /** The layer's first parameter, its switch: 9 for layer A, 14 for layer B. */
    unsigned long firstParameter() const { return parametersPerLayer * (unsigned long) layerIndex + firstLayerParameter; }
    /** "LAYER A" for layer 0, "LAYER B" for any other. */
    static juce::String layerTitle (int layer);

    void createSliderControls();
    void createActiveSwitch();
    void updateDisabledMask();
    void updatePitchControls();

private:
    int layerIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SymphonicReverbLayerPanelViewController)
};
} // namespace velmo::malvor::common
