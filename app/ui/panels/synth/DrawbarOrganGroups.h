#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** The organ's three drawbar group switches (SUB, FOUNDATION, BRILLIANCE) in the panel's list. */
inline constexpr unsigned long drawbarGroupParameters[] { 25, 26, 27 };

/** Gives the component of that id in the controller's view the skin's style of that widget
    type and name; nothing without the component or the style. */
void applyNamedStyle (velmo::mvc::ViewController& owner, juce::Component* component, const juce::String& type, const juce::String& name);

/** The suffix of a drawbar look: "White" in scene mode, else "Green" with a pedal, else none. */
juce::String drawbarLookSuffix (const program::Parameter* parameter);

/** The style of a selection row's underline: the pedal's, else the scene mode's, else the plain one. */
juce::String highlightStyleFor (const program::Parameter* parameter);

/** True while none of the three group switches is on; a switch the block lacks counts as off. */
bool areAllDrawbarGroupsOff (const BasePanelViewController::ParameterValues& values);
} // namespace velmo::malvor::common
