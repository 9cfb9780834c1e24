/*
 * Builds one control for one parameter of a panel and hangs it in a named container of the panel's
 * view. The public functions work out an identifier, ask needsControl whether to go on, construct
 * the controller and hand it to place, which adds, shows and labels it. Nothing is stored here:
 * the panel's own children are the record of what exists, so the same calls can be repeated each
 * time the view appears.
 */
#include "app/ui/panels/EffectPanelControls.h"

#include "app/ui/panels/parameters/ComboBoxViewController.h"
#include "app/ui/panels/parameters/MonosynthSwitchViewController.h"
#include "app/ui/panels/parameters/TextButtonSwitchViewController.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
namespace
{
    const std::array<juce::String, 3> sliderStyles { "delayHorizontalSlider", "twoToneHorizontalSliderWhite", "twoToneHorizontalSliderExp" };
}

// Container "mix" gives "mixViewController". Two controls with the same container and no
// identifier of their own would share this name, and the second would not be made.
juce::Identifier EffectPanelControls::controlId (const juce::String& container) { return juce::Identifier (container + "ViewController"); }

bool EffectPanelControls::needsControl (BasePanelViewController& panel, unsigned long index, const juce::Identifier& identifier)
{
    // Looked up before the range check, so a control that already exists ends the call without a
    // log line.
    if (panel.findChild (identifier) != nullptr)
        return false;
    if (index >= panel.getParameterValues().size())
    {
        VELMO_LOG_WARN (panel.getIdentifier().toString() + ": the block has no parameter " + juce::String ((juce::int64) index) + " for "
                        + identifier.toString() + "; no control");
        return false;
    }
    return true;
}

// Sets the container before the child is added and the label after it. An empty label skips the
// last step, and the text the control already has stays.
void EffectPanelControls::place (BasePanelViewController& panel, const std::shared_ptr<ParameterViewController>& control,
                                 const juce::String& container, const juce::String& label)
{
    control->setContainer (container);
    panel.addAndShowChild (control, {});
    if (label.isNotEmpty())
        control->setLabelText (ParameterViewController::nameLabelId, label, false);
}

// Returns null both when the control already exists and when the parameter is missing, so a null
// result is no sign of failure. It does not go through add because the slider's constructor also
// takes the styles and the fill flag.
std::shared_ptr<ParameterViewController> EffectPanelControls::addSlider (BasePanelViewController& panel, unsigned long index,
                                                                         const juce::String& container, const juce::String& label, bool centredFill)
{
    const auto id = controlId (container);
    if (! needsControl (panel, index, id))
        return nullptr;
    auto slider = std::make_shared<TwoToneSliderViewController> (panel.getModelType(), index, panel.getManager(), &panel, id, sliderViewFile,
                                                                 sliderStyles, centredFill, false);
    place (panel, slider, container, label);
    return slider;
}

// Control must be constructible from model type, index, manager, parent, identifier and view file,
// in that order. The template's body lives in this source file, so its instantiations belong here
// too.
template <typename Control>
std::shared_ptr<ParameterViewController> EffectPanelControls::add (BasePanelViewController& panel, unsigned long index, const juce::Identifier& id,
                                                                   const char* viewFile, const juce::String& container, const juce::String& label)
{
    if (! needsControl (panel, index, id))
        return nullptr;
    auto control = std::make_shared<Control> (panel.getModelType(), index, panel.getManager(), &panel, id, viewFile);
    place (panel, control, container, label);
    return control;
}

std::shared_ptr<ParameterViewController> EffectPanelControls::addComboBox (BasePanelViewController& panel, unsigned long index,
                                                                           const juce::String& container, const juce::String& label,
                                                                           const juce::Identifier& identifier)
{
    // A default-constructed Identifier is not valid, so callers that leave the argument out get
    // the name derived from the container.
    return add<ComboBoxViewController> (panel, index, identifier.isValid() ? identifier : controlId (container), comboBoxViewFile, container,
                                        label);
}

std::shared_ptr<ParameterViewController> EffectPanelControls::addTextButtonSwitch (BasePanelViewController& panel, unsigned long index,
                                                                                   const juce::String& container, const juce::String& label)
{
    return add<TextButtonSwitchViewController> (panel, index, controlId (container), textButtonSwitchViewFile, container, label);
}

std::shared_ptr<ParameterViewController> EffectPanelControls::addSwitch (BasePanelViewController& panel, unsigned long index,
                                                                         const juce::String& container, const juce::String& text)
{
    const auto id = controlId (container);
    if (! needsControl (panel, index, id))
        return nullptr;
    auto toggle = std::make_shared<MonosynthSwitchViewController> (panel.getModelType(), index, panel.getManager(), &panel, id, switchViewFile, text);
    // The text already went in through the constructor, so place gets an empty label and leaves it
    // alone.
    place (panel, toggle, container, {});
    return toggle;
}
} // namespace velmo::malvor::common
