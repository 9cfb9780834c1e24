/*
 * Gives the multiple-choice base the texts, the message and the property of a two-option page. A
 * toggled option is sent to the unit, while the selected one is read from "powerOnMode", when the
 * observer reports a change and each time the page appears.
 */
#include "app/ui/settings/DeviceSettingsPowerOnModeViewController.h"

#include "app/ui/layout/ApplicationColours.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String modeProperty ("powerOnMode");
} // namespace

void DeviceSettingsPowerOnModeViewController::registerActions()
{
    DeviceSettingsMultipleChoiceViewController::registerActions();
    // The option's number is sent as the mode without conversion, so the options must keep the
    // order of the mode's values.
    registerOptionToggle ("the power on mode", [] (const GeneralSettingsMessageSender& sender, int option) {
        return sender.updatePowerOnMode (option);
    });
}

void DeviceSettingsPowerOnModeViewController::connectToModel()
{
    observeOption (modeProperty, [this] { updateSelectedOption(); });
}

void DeviceSettingsPowerOnModeViewController::viewDidLoad()
{
    DeviceSettingsMultipleChoiceViewController::viewDidLoad();
    setupOptionTexts();
}

void DeviceSettingsPowerOnModeViewController::viewDidAppear()
{
    DeviceSettingsMultipleChoiceViewController::viewDidAppear();
    updateSelectedOption();
}

void DeviceSettingsPowerOnModeViewController::setupOptionTexts()
{
    const auto colour = layout::paletteColour (14);
    // Option 0 is manual and 1 automatic; moving a text to another index would make it describe
    // the wrong mode.
    setOptionText (0, { "Manual Mode: ", "Pentar Malvor mini will remain off until the power button is manually pressed." }, colour);
    setOptionText (1,
                   { "Automatic Mode: ",
                     "Pentar Malvor mini will power on immediately upon connection to a compatible power source (default)." },
                   colour);
}

void DeviceSettingsPowerOnModeViewController::updateSelectedOption()
{
    selectOption (readOption (modeProperty));
}
} // namespace velmo::malvor::common
