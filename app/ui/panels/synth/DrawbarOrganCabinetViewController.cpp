#include "app/ui/panels/synth/DrawbarOrganCabinetViewController.h"

#include "app/ui/panels/parameters/TwoToneSliderViewController.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr unsigned long trebleParameter = 17;

    std::vector<DrawbarOrganSectionViewController::SliderRow> cabinetSliders()
    {
        return { { 15, "cabBalanceSliderContainer", {} }, { 16, "driveSliderContainer", {} }, { 17, "trebleSliderContainer", {} },
                 { 18, "hornWidthSliderContainer", {} }, { 19, "sustainSliderContainer", {} } };
    }
} // namespace

DrawbarOrganCabinetViewController::DrawbarOrganCabinetViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : DrawbarOrganSectionViewController (manager, parent, identifier, viewFile, cabinetSliders(), {})
{
}

DrawbarOrganCabinetViewController::DrawbarOrganCabinetViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : DrawbarOrganSectionViewController (manager, parent, identifier, viewFile, std::move (definition), cabinetSliders(), {})
{
}

DrawbarOrganCabinetViewController::~DrawbarOrganCabinetViewController() = default;

void DrawbarOrganCabinetViewController::viewDidAppear()
{
    DrawbarOrganSectionViewController::viewDidAppear();
    // The treble works on the rotor's horn: dimmed while the rotor is off.
    if (auto treble = sliderFor (trebleParameter))
        treble->setDisabledOverlayBinding ("{ !${parameters[10][0]:value} }");
    updateDisabledMasks();
}
} // namespace velmo::malvor::common
