/*
 * Puts setting states, unit names and coloured text onto the controls of the settings pages. Both
 * switch functions pass their colours through setLabelStyleColour, which changes the label's style
 * object and not the label itself. The name functions read the main model's "version" node at the
 * moment of the call and observe nothing.
 */
#include "app/ui/settings/SettingsPageLabels.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/shell/MainViewController.h"
#include "velmo_layout/Style.h"

namespace velmo::malvor::common
{
void setEnabledSwitchState (velmo::layout::Switch* toggle, velmo::layout::TextLabel* caption, bool enabled)
{
    // The bool picks between two palette entries: 12 + 2 * 1 = 14 when enabled, 12 + 2 * 0 = 12
    // when disabled.
    const auto colour = layout::paletteColour (12 + 2 * (enabled ? 1 : 0));

    if (toggle != nullptr)
        toggle->setState (enabled);

    if (caption == nullptr)
        return;

    caption->setText (enabled ? "Enabled" : "Disabled", juce::dontSendNotification);
    setLabelStyleColour (caption, "normalTextColour", colour, true);
}

void setSwitchWithChoiceLabels (velmo::layout::Switch* toggle, velmo::layout::TextLabel* enabledCaption,
                                velmo::layout::TextLabel* disabledCaption, bool enabled, juce::Colour highlight, juce::Colour dimmed)
{
    if (toggle != nullptr)
        toggle->setState (enabled);
    setLabelStyleColour (enabledCaption, "normalTextColour", enabled ? highlight : dimmed, true);
    setLabelStyleColour (disabledCaption, "normalTextColour", enabled ? dimmed : highlight, true);
}

juce::String currentDeviceTypeName()
{
    return replaceDeviceName ("DEVICE_NAME", getCurrentMainModelNode ("version").get());
}

void replaceDeviceNameIn (velmo::layout::TextLabel* label)
{
    // The label's current text is the template, so the placeholder must still be in it when this
    // runs.
    if (label != nullptr)
        label->setText (replaceDeviceName (label->getText(), getCurrentMainModelNode ("version").get()), juce::dontSendNotification);
}

velmo::layout::MultiTextLabel::TextItem settingsTextRun (const juce::String& text, juce::Colour colour, bool bold)
{
    velmo::layout::MultiTextLabel::TextItem item;
    item.text = text;
    item.colour = colour;
    item.fontStyle = bold ? 3 : 1;
    return item;
}

void setLabelStyleColour (velmo::layout::TextLabel* label, const juce::Identifier& colourName, juce::Colour colour, bool repaint)
{
    // One test covers both a null label and a label without a style, so callers need not check
    // either.
    auto* style = label != nullptr ? label->getComponentStyle() : nullptr;
    if (style == nullptr)
        return;

    style->setColour (colourName.toString(), colour);
    if (repaint)
        label->repaint();
}
} // namespace velmo::malvor::common
