#pragma once

#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
/** Shows an on/off setting: the switch set to it and its caption reading "Enabled" in white
    (palette 14) or "Disabled" in grey (palette 12). A caption without a style keeps its
    colour; a missing switch or caption is skipped. */
void setEnabledSwitchState (velmo::layout::Switch* toggle, velmo::layout::TextLabel* caption, bool enabled);

/** Shows an on/off setting with a caption for each state beside a vertical switch: the switch
    set to it, the caption of the state it is in drawn in the highlight colour and the other
    in the dimmed one. A missing switch or caption is skipped. */
void setSwitchWithChoiceLabels (velmo::layout::Switch* toggle, velmo::layout::TextLabel* enabledCaption,
                                velmo::layout::TextLabel* disabledCaption, bool enabled, juce::Colour highlight, juce::Colour dimmed);

/** The unit's type name ("Pentar Malvor", "Pentar Malvor mini") in place of "DEVICE_NAME" in
    the label's text; an empty name without a unit. A missing label is skipped. */
void replaceDeviceNameIn (velmo::layout::TextLabel* label);

/** The current unit's type name, empty without a unit. */
juce::String currentDeviceTypeName();

/** A run of a multi-text label: the text in the colour, regular (style 1) or bold (3). */
velmo::layout::MultiTextLabel::TextItem settingsTextRun (const juce::String& text, juce::Colour colour, bool bold = false);

/** Sets the named colour of the label's style, repainting when asked; a label without a
    style (or none) is left as it is. */
void setLabelStyleColour (velmo::layout::TextLabel* label, const juce::Identifier& colourName, juce::Colour colour, bool repaint);
} // namespace velmo::malvor::common
