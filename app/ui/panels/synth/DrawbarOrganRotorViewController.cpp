/*
 * Sets up the organ's rotor section: three sliders and a speed row passed to the base class, and
 * an on/off switch made here. The section's mask depends on the rotor's value and on the three
 * drawbar group switches, while the switch itself depends on the groups alone, so a rotor that is
 * off can still be turned on. Rotor changes reach the masks through parameterChanged.
 */
#include "app/ui/panels/synth/DrawbarOrganRotorViewController.h"

#include "app/ui/panels/parameters/MonosynthSwitchViewController.h"
#include "app/ui/panels/synth/DrawbarOrganGroups.h"

namespace velmo::malvor::common
{
namespace
{
    std::vector<DrawbarOrganSectionViewController::SliderRow> rotorSliders()
    {
        return { { 12, "slowRateSliderContainer", "SLOW RATE" }, { 13, "fastRateSliderContainer", "FAST RATE" }, { 14, "accelSliderContainer", "ACCELERATION" } };
    }

    DrawbarOrganSectionViewController::SelectionRow speedRow()
    {
        // Slow comes first and fast second in both lists, which pair each button with its
        // underline.
        return { 11, "speed", { "speedSlowButton", "speedFastButton" }, { "speedSlowTextHighlight", "speedFastTextHighlight" } };
    }
} // namespace

DrawbarOrganRotorViewController::DrawbarOrganRotorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : DrawbarOrganSectionViewController (manager, parent, identifier, viewFile, rotorSliders(), speedRow())
{
}

DrawbarOrganRotorViewController::DrawbarOrganRotorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : DrawbarOrganSectionViewController (manager, parent, identifier, viewFile, std::move (definition), rotorSliders(), speedRow())
{
}

DrawbarOrganRotorViewController::~DrawbarOrganRotorViewController() = default;

int DrawbarOrganRotorViewController::getPanelVariant() { return 1; }

void DrawbarOrganRotorViewController::viewDidAppear()
{
    // Makes the switch only if the block has the parameter and no child with this id exists, so
    // that appearing again does not add a second one.
    if (rotorParameter < parameterValues.size() && findChild (switchControllerId) == nullptr)
    {
        auto toggle = std::make_shared<MonosynthSwitchViewController> (modelType, rotorParameter, getManager(), this, juce::Identifier (switchControllerId),
                                                                       "drawbarOrganOnOffButtonView.xml", "ROTOR");
        // Reads the list each time it is asked, so the answer follows the group switches: with 25,
        // 26 and 27 all off, the switch is disabled.
        toggle->enabledPredicate = [this] { return ! areAllDrawbarGroupsOff (parameterValues); };
        toggle->setContainer ("monosynthSwitchContainerView");
        addAndShowChild (toggle, {});
    }
    if (rotorParameter < parameterValues.size())
        observeParameterValue (rotorParameter);
    DrawbarOrganSectionViewController::viewDidAppear();
    updateDisabledMasks();
}

void DrawbarOrganRotorViewController::parameterChanged (unsigned long index)
{
    // A rotor change only concerns the masks here; the other indexes are left to the base class.
    if (index == rotorParameter)
        updateDisabledMasks();
    else
        DrawbarOrganSectionViewController::parameterChanged (index);
}

void DrawbarOrganRotorViewController::updateDisabledMasks()
{
    const bool rotorOff = ! (bool) valueOf (rotorParameter);
    // Either condition is enough: a running rotor is still masked when no drawbar group is on.
    showComponent ("sectionDisabledMask", rotorOff || areAllDrawbarGroupsOff (parameterValues));
    // The switch evaluates its own mask, and is skipped while it has not been made yet.
    if (auto toggle = std::dynamic_pointer_cast<ParameterViewController> (findChild (switchControllerId)))
        toggle->updateDisabledMask();
}
} // namespace velmo::malvor::common
