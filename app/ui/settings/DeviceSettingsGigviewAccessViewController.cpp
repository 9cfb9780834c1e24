/*
 * Carries one on/off setting between the unit and a switch, and lays out a text with its pictures.
 * A press sends a request and writes nothing to the model here, so the switch is redrawn when the
 * observer from connectToModel sees the setting change. Both that observer and viewDidAppear go
 * through updateAccessSwitch, which keeps the switch and its two labels in step.
 */
#include "app/ui/settings/DeviceSettingsGigviewAccessViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String settingProperty ("gigviewStompAccessEnabled");
} // namespace

void DeviceSettingsGigviewAccessViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("toggleGigviewAccess", [this] (const ActionArguments&) {
        sendToggledSwitch (switchIn (*this, "toggleGigviewAccessSwitch").get(), "the gig view footswitch access setting",
                           [] (const GeneralSettingsMessageSender& sender, bool requested) {
                               return sender.updateGigviewStompAccessEnabled (requested);
                           });
    });
}

void DeviceSettingsGigviewAccessViewController::connectToModel()
{
    if (deviceSettingsModel != nullptr)
        registerPropertyObserver (
            ModelObservation::ofProperties (*deviceSettingsModel, { settingProperty }, [this] { updateAccessSwitch(); }));
}

void DeviceSettingsGigviewAccessViewController::updateAccessSwitch()
{
    setSwitchWithChoiceLabels (switchIn (*this, "toggleGigviewAccessSwitch").get(), labelIn (*this, "accessEnabledLabel").get(),
                               labelIn (*this, "accessDisabledLabel").get(),
                               readSetting (deviceSettingsModel, settingProperty), getColour ("N100"), getColour ("N80"));
}

void DeviceSettingsGigviewAccessViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateAccessSwitch();

    // Without a settings node this gives an empty string, which splits into no places, so the loop
    // below does not run.
    const auto text = [this] (const char* property) {
        return deviceSettingsModel != nullptr ? deviceSettingsModel->get (property).toString() : juce::String();
    };
    if (auto description = labelIn (*this, "descLabel"))
        description->setText (text ("gigviewFootswitchAccessText"), juce::dontSendNotification);

    // The footswitch pictures sit in the gaps the text leaves for them; a unit whose text has
    // none gives no places, and the pictures stay hidden.
    const auto places = juce::StringArray::fromTokens (text ("gigviewFootswitchAccessIconBounds"), ";", "");
    // An entry's position is its picture's number, and empty entries keep their position: "A;;B"
    // places icon0 at A, skips icon1, and leaves B unused because it lies past numFootswitchIcons.
    for (int i = 0; i < places.size() && i < numFootswitchIcons; ++i)
    {
        const auto name = "icon" + juce::String (i);
        if (places[i].trim().isEmpty() || getView() == nullptr)
            continue;
        // The bounds are set before the picture is shown, so it does not appear at its earlier
        // place first.
        getView()->setNodeBounds (name, places[i]);
        setComponentVisible (name, true);
    }
}
} // namespace velmo::malvor::common
