#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
class ParameterViewController;

/** The parameter controls the effect panels lay out themselves (the symphonic reverb and its
    sub-panels): each is made for one parameter of the panel, placed in a container of the
    panel's view, added and shown, and its "name" label set to the given text. A control already
    there (the view shown again) is kept; a parameter the block lacks gets no control and a WARN
    line. Message thread. */
struct EffectPanelControls
{
    /** A control of a panel's table: its parameter, its container and its label. */
    struct Row
    {
        unsigned long index;
        const char* container;
        const char* label;
    };

    /** The two-tone sliders' layout and their styles for the normal, scene-mode and pedal states. */
    static constexpr const char* sliderViewFile = "twoToneSliderSeparateExpView.xml";
    static constexpr const char* comboBoxViewFile = "comboboxView.xml";
    static constexpr const char* textButtonSwitchViewFile = "textButtonSwitchView.xml";
    static constexpr const char* switchViewFile = "effectOnOffButtonView.xml";

    /** A slider of a sub-panel's table: its parameter's offset from the sub-panel's first, its
        container, its label and whether it fills from the middle. */
    struct SliderRow
    {
        unsigned long offset;
        const char* container;
        const char* label;
        bool centredFill;
    };

    /** The identifier a control gets by default: its container followed by "ViewController". */
    static juce::Identifier controlId (const juce::String& container);

    /** A two-tone slider; centredFill fills from the middle (pans and pitches). An empty label keeps the parameter's name. */
    static std::shared_ptr<ParameterViewController> addSlider (BasePanelViewController& panel, unsigned long index, const juce::String& container,
                                                               const juce::String& label, bool centredFill);
    static std::shared_ptr<ParameterViewController> addComboBox (BasePanelViewController& panel, unsigned long index, const juce::String& container,
                                                                 const juce::String& label, const juce::Identifier& identifier = {});
    static std::shared_ptr<ParameterViewController> addTextButtonSwitch (BasePanelViewController& panel, unsigned long index,
                                                                         const juce::String& container, const juce::String& label);
    /** An on/off switch reading the text (the layers' "LAYER A"). */
    static std::shared_ptr<ParameterViewController> addSwitch (BasePanelViewController& panel, unsigned long index, const juce::String& container,
                                                               const juce::String& text);

private:
    template <typename Control>
    static std::shared_ptr<ParameterViewController> add (BasePanelViewController& panel, unsigned long index, const juce::Identifier& id,
                                                         const char* viewFile, const juce::String& container, const juce::String& label);
    /** Whether a control of that identifier is to be made for the parameter now. */
    static bool needsControl (BasePanelViewController& panel, unsigned long index, const juce::Identifier& identifier);
    static void place (BasePanelViewController& panel, const std::shared_ptr<ParameterViewController>& control, const juce::String& container,
                       const juce::String& label);
};
} // namespace velmo::malvor::common
