#pragma once

#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
/** Shows an on/off setting: the switch set to it and its caption reading "Enabled" in white
    (palette 14) or "Disabled" in grey (palette 12). A caption without a style keeps its
    colour; a missing switch or caption is skipped. */
void setEnabledSwitchState (velmo::layout::Switch* toggle, velmo::layout::TextLabel* caption, bool enabled);

/** Sets the named colour of the label's style, repainting when asked; a label without a
    style (or none) is left as it is. */
void setLabelStyleColour (velmo::layout::TextLabel* label, const juce::Identifier& colourName, juce::Colour colour, bool repaint);
} // namespace velmo::malvor::common
