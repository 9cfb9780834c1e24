/*
 * Sets up an organ section with five sliders and ties the treble slider to the rotor switch. The
 * slider list reaches the base class through both constructors. connectToModel observes the
 * rotor's value, and its changes come back through parameterChanged to updateDisabledMasks, which
 * shows or hides the treble's mask. The binding set in viewDidAppear states the same condition for
 * the layout.
 */
#include "app/ui/panels/synth/DrawbarOrganCabinetViewController.h"

#include "app/ui/panels/parameters/TwoToneSliderViewController.h"

namespace velmo::malvor::common
{
namespace
{
    // Positions in parameterValues. 17 must match the treble's row in cabinetSliders, and 10 must
    // match the index written out in the binding string in viewDidAppear.
    constexpr unsigned long trebleParameter = 17, rotorParameter = 10;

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

void DrawbarOrganCabinetViewController::connectToModel()
{
    DrawbarOrganSectionViewController::connectToModel();
    // A block whose list has ten entries or fewer gets no rotor observer.
    if (rotorParameter < parameterValues.size())
        observeParameterValue (rotorParameter);
}

void DrawbarOrganCabinetViewController::parameterChanged (unsigned long index)
{
    // The rotor has no slider among this section's rows, so its change only refreshes the masks;
    // other indexes go on to the base class.
    if (index == rotorParameter)
        updateDisabledMasks();
    else
        DrawbarOrganSectionViewController::parameterChanged (index);
}

void DrawbarOrganCabinetViewController::updateDisabledMasks()
{
    // The base class handles the section first, then the treble is decided: a rotor value of 0
    // shows its mask, 1 hides it.
    DrawbarOrganSectionViewController::updateDisabledMasks();
    // The binding reads the block's parameters only where the view is bound to the block; the
    // mask is kept in step here too.
    if (auto treble = sliderFor (trebleParameter))
        treble->setDisabledMaskVisible (! (bool) valueOf (rotorParameter));
}
} // namespace velmo::malvor::common
