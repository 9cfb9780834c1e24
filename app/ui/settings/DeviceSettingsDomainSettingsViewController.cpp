/*
 * Supplies the two domain choices to its multiple-choice base: their texts, the property that
 * holds the choice and the message that changes it. The selection is drawn from that property,
 * both when it changes and when the panel appears, so it follows the model.
 */
#include "app/ui/settings/DeviceSettingsDomainSettingsViewController.h"

#include "app/ui/settings/SettingsPageLabels.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String domainProperty ("useAlternateCloudDomain");
} // namespace

void DeviceSettingsDomainSettingsViewController::registerActions()
{
    DeviceSettingsMultipleChoiceViewController::registerActions();
    registerOptionToggle ("the cloud domain", [] (const GeneralSettingsMessageSender& sender, int option) {
        return sender.updateCloudDomain (option);
    });
}

void DeviceSettingsDomainSettingsViewController::connectToModel()
{
    observeOption (domainProperty, [this] { updateSelectedOption(); });
}

void DeviceSettingsDomainSettingsViewController::viewDidLoad()
{
    DeviceSettingsMultipleChoiceViewController::viewDidLoad();
    setupOptionTexts();
    replaceDeviceNameIn (findInView<velmo::layout::TextLabel> ("descLabel").get());
}

void DeviceSettingsDomainSettingsViewController::viewDidAppear()
{
    DeviceSettingsMultipleChoiceViewController::viewDidAppear();
    updateSelectedOption();
}

void DeviceSettingsDomainSettingsViewController::setupOptionTexts()
{
    const auto colour = getColour ("N100");
    // The index is the option's value: updateSelectedOption() passes the number it reads straight
    // to selectOption(). Swapping the two texts would therefore describe the wrong domain.
    setOptionText (0, { "Default Domain: ", "Connects to the standard global Malvor Cloud server." }, colour);
    setOptionText (1,
                   { "Alternative Domain: ",
                     "Connects to an alternative server that may\nimprove connectivity in certain regions experiencing access issues." },
                   colour);
}

void DeviceSettingsDomainSettingsViewController::updateSelectedOption()
{
    selectOption (readOption (domainProperty));
}
} // namespace velmo::malvor::common
