#include "app/ui/settings/SettingsPageLabels.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/Style.h"

namespace velmo::malvor::common
{
void setEnabledSwitchState (velmo::layout::Switch* toggle, velmo::layout::TextLabel* caption, bool enabled)
{
    const auto colour = layout::paletteColour (12 + 2 * (enabled ? 1 : 0));

    if (toggle != nullptr)
        toggle->setState (enabled);

    if (caption == nullptr)
        return;

    caption->setText (enabled ? "Enabled" : "Disabled", juce::dontSendNotification);
    setLabelStyleColour (caption, "normalTextColour", colour, true);
}

void setLabelStyleColour (velmo::layout::TextLabel* label, const juce::Identifier& colourName, juce::Colour colour, bool repaint)
{
    auto* style = label != nullptr ? label->getComponentStyle() : nullptr;
    if (style == nullptr)
        return;

    style->setColour (colourName.toString(), colour);
    if (repaint)
        label->repaint();
}
} // namespace velmo::malvor::common
