/*
 * Drives one layer's strip of controls from five consecutive parameters, whose start depends on
 * the container the panel sits in. Connecting to the model settles the layer index first; the
 * observers, sliders, switch and mask then work out their parameter numbers from it through
 * firstParameter(). After that, two observers keep the mask and the choice of pitch slider in step
 * with the model.
 */
#include "app/ui/panels/SymphonicReverbLayerPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/panels/EffectPanelControls.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    using SliderRow = EffectPanelControls::SliderRow;
    // The first number is an offset from firstParameter(), not a parameter number: pan is 9 + 2 =
    // 11 for layer A and 14 + 2 = 16 for layer B. Offset 0 is the switch, which
    // createActiveSwitch() handles. SEMITONES and INTERVAL both get a slider here, and
    // updatePitchControls() decides which one is seen.
    constexpr SliderRow sliderRows[] { { 1, "levelSliderContainer", "LEVEL", false },
                                       { 2, "panSliderContainer", "PAN", true },
                                       { 3, "semitonesSliderContainer", "SEMITONES", true },
                                       { 4, "intervalSliderContainer", "INTERVAL", true } };
} // namespace

SymphonicReverbLayerPanelViewController::SymphonicReverbLayerPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
}

SymphonicReverbLayerPanelViewController::SymphonicReverbLayerPanelViewController (
    velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

SymphonicReverbLayerPanelViewController::~SymphonicReverbLayerPanelViewController() = default;

juce::String SymphonicReverbLayerPanelViewController::layerTitle (int layer) { return juce::String ("LAYER ") + (layer == 0 ? "A" : "B"); }

void SymphonicReverbLayerPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();
    registerSubPanelParameterActions (false);
}

void SymphonicReverbLayerPanelViewController::connectToModel()
{
    // Must come before the observers below, since firstParameter() depends on it.
    // "layerContainer1" gives 1 and so 5 * 1 + 9 = 14; a name without a trailing number gives
    // layer A. The lower bound keeps a negative number from turning into a huge index in
    // firstParameter()'s unsigned cast.
    layerIndex = std::max (0, container.getTrailingIntValue());
    BasePanelViewController::connectToModel();
    bindToSelectedBlockParameters();

    // Passes over a parameter the block lacks or an empty slot, so a shorter block connects
    // without that observer.
    const auto observe = [this] (unsigned long index, std::function<void()> changed)
    {
        if (index < parameterValues.size() && parameterValues[index] != nullptr)
            observeModelNode (parameterValues[index].get(), Observation ("value", Observation::didChangeLate, std::move (changed)), 0);
    };
    observe (firstParameter(), [this] { updateDisabledMask(); });
    // The scale is one parameter for both layers, not an offset into this one, so a change of
    // scale swaps the pitch slider in both layer panels.
    observe (scaleParameter, [this] { updatePitchControls(); });
}

void SymphonicReverbLayerPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    createSliderControls();
    createActiveSwitch();
    // The observers report changes only, so the mask and the pitch sliders get their first state
    // here.
    updateDisabledMask();
    updatePitchControls();
}

void SymphonicReverbLayerPanelViewController::createSliderControls()
{
    for (const auto& row : sliderRows)
        EffectPanelControls::addSlider (*this, firstParameter() + row.offset, row.container, row.label, row.centredFill);
}

void SymphonicReverbLayerPanelViewController::createActiveSwitch()
{
    EffectPanelControls::addSwitch (*this, firstParameter(), "activeSwitchContainer", layerTitle (layerIndex));
}

void SymphonicReverbLayerPanelViewController::updateDisabledMask()
{
    const auto index = firstParameter();
    // A missing parameter leaves the value void, which counts as off and shows the mask.
    const auto value = index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getValue() : juce::var();
    if (auto* mask = headerComponent ("disabledMask"))
        mask->setVisible (value.isVoid() || ! (bool) value);
}

void SymphonicReverbLayerPanelViewController::updatePitchControls()
{
    const auto value = scaleParameter < parameterValues.size() && parameterValues[scaleParameter] != nullptr
                           ? parameterValues[scaleParameter]->getValue()
                           : juce::var();
    // Scale 0 or a missing parameter means no scale and shows the semitones; any other number, say
    // 3, shows the interval. Both sliders follow this one flag, so they are never shown or hidden
    // together.
    const bool scale = ! value.isVoid() && (int) value != 0;
    if (auto* semitones = headerComponent ("semitonesSliderContainer"))
        semitones->setVisible (! scale);
    if (auto* interval = headerComponent ("intervalSliderContainer"))
        interval->setVisible (scale);
}
} // namespace velmo::malvor::common
