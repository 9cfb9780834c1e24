/*
 * Shows the selected block's parameters 19 to 25 as controls: five sliders built from a table, a
 * combo box for 19 and a text button switch for 25. Actions and model bindings are set up in their
 * own overrides, and the controls are created when the panel appears. Each of these overrides runs
 * the base step first and then adds its own part.
 */
#include "app/ui/panels/SymphonicReverbGlobalSettingsPanelViewController.h"

#include "app/ui/panels/EffectPanelControls.h"

namespace velmo::malvor::common
{
namespace
{
    // Ties a parameter index to the id of the view container that receives its slider.
    struct SliderRow
    {
        unsigned long index;
        const char* container;
    };
    // The rows are not in index order (20, 22, 24, 21, 23). Each one carries its own index, so
    // rows can be moved without binding a slider to another parameter; the order sets just the
    // order of creation.
    constexpr SliderRow sliderRows[] { { 20, "lowMultContainer" },
                                       { 22, "highPassContainer" },
                                       { 24, "modDepthContainer" },
                                       { 21, "highMultContainer" },
                                       { 23, "lowPassContainer" } };
    constexpr unsigned long sidechainParameter = 19;
    constexpr unsigned long trailsParameter = 25;
} // namespace

SymphonicReverbGlobalSettingsPanelViewController::SymphonicReverbGlobalSettingsPanelViewController (velmo::mvc::Manager& manager,
                                                                                                    velmo::mvc::ViewController* parent,
                                                                                                    const juce::Identifier& identifier,
                                                                                                    const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
}

SymphonicReverbGlobalSettingsPanelViewController::SymphonicReverbGlobalSettingsPanelViewController (
    velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

SymphonicReverbGlobalSettingsPanelViewController::~SymphonicReverbGlobalSettingsPanelViewController() = default;

void SymphonicReverbGlobalSettingsPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();
    registerSubPanelParameterActions (true);
}

void SymphonicReverbGlobalSettingsPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    bindToSelectedBlockParameters();
}

void SymphonicReverbGlobalSettingsPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    createSliderControls();
    createSidechainControl();
    createTrailsSwitch();
}

void SymphonicReverbGlobalSettingsPanelViewController::createSliderControls()
{
    // Adding a slider for another parameter takes one more row, provided the view has a container
    // of that id.
    for (const auto& row : sliderRows)
        EffectPanelControls::addSlider (*this, row.index, row.container, {}, false);
}

void SymphonicReverbGlobalSettingsPanelViewController::createSidechainControl()
{
    // The combo box is given an explicit child identifier, which the slider and switch calls don't
    // pass; code that looks the child up by that name depends on it.
    EffectPanelControls::addComboBox (*this, sidechainParameter, "sidechainContainer", {}, juce::Identifier ("sidechainViewController"));
}

void SymphonicReverbGlobalSettingsPanelViewController::createTrailsSwitch()
{
    // The caption comes from this call, so changing the text means changing it here.
    EffectPanelControls::addTextButtonSwitch (*this, trailsParameter, "trailsContainer", "TRAILS");
}
} // namespace velmo::malvor::common
