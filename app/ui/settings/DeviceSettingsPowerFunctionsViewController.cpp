/*
 * Sends power commands and the button's sensitivity to the unit, and enables the command buttons
 * by the sensitivity found in the settings model. The actions write nothing to that model: each
 * passes sendGeneralSettings() a lambda that picks the sender's method. The buttons are set once
 * on loading and again through the observer when the property changes.
 */
#include "app/ui/settings/DeviceSettingsPowerFunctionsViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String sensitivityProperty ("powerButtonSensitivity");

void sendSensitivity (int sensitivity)
{
    sendGeneralSettings ("the power button sensitivity",
                         [sensitivity] (const GeneralSettingsMessageSender& sender) { return sender.updatePowerButtonSensitivity (sensitivity); });
}
} // namespace

void DeviceSettingsPowerFunctionsViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // At once and without asking: the page's text warns of what they do.
    const struct
    {
        const char* action;
        pb::PowerOptions::Enum option;
        const char* what;
    } functions[] { { "shutdown", pb::PowerOptions::SHUTDOWN, "the shutdown" },
                    { "reboot", pb::PowerOptions::REBOOT, "the reboot" },
                    { "standby", pb::PowerOptions::STANDBY, "the standby" } };
    // The option and its name are copied into each action, because the table is local and gone by
    // the time a button is pressed.
    for (const auto& function : functions)
        registerAction (function.action, [option = function.option, what = juce::String (function.what)] (const ActionArguments&) {
            sendGeneralSettings (what, [option] (const GeneralSettingsMessageSender& sender) { return sender.sendPowerOptionMessage (option); });
        });

    // A button's tag is its sensitivity; one without a tag has none to send.
    registerAction ("setSens", [] (const ActionArguments& arguments) {
        // Zero is a real sensitivity, the button switched off, so only negative tags are dropped.
        if (const auto tag = getSourceTag (arguments); tag >= 0)
            sendSensitivity (tag);
    });
    // Rounded to the nearest step: 1.6 sends 2, where a plain cast would send 1.
    registerAction ("setSensFromSlider", [] (const ActionArguments& arguments) { sendSensitivity (juce::roundToInt (static_cast<double> (arguments.value))); });
}

void DeviceSettingsPowerFunctionsViewController::connectToModel()
{
    if (const auto settings = currentDeviceSettings())
        registerPropertyObserver (ModelObservation::ofProperties (*settings, { sensitivityProperty }, [this] { updatePowerButtons(); }));
}

void DeviceSettingsPowerFunctionsViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto description = findInView<velmo::layout::MultiTextLabel> ("powerDescLabel1"))
        description->setTextItems ({ settingsTextRun ("Performing any of the power functions below will interrupt your connection\n"
                                                      "to the device and may affect any ongoing operations in Pentar Malvor Control.\n"
                                                      "Please ensure any unsaved changes are saved before proceeding.",
                                                      layout::paletteColour (12)) });
    // Covers the value already in the model, without waiting for a change.
    updatePowerButtons();
    updateSensitivityDescription();
}

void DeviceSettingsPowerFunctionsViewController::updatePowerButtons()
{
    const auto settings = currentDeviceSettings();
    const auto sensitivity = settings != nullptr ? settings->get (sensitivityProperty) : juce::var();
    // A missing node or property counts as unavailable, just like 0; 1 to 3 enable the buttons.
    const bool available = ! sensitivity.isVoid() && static_cast<int> (sensitivity) > 0;
    for (const auto* name : { "shutdownButton", "rebootButton", "standbyButton" })
        if (auto button = findInView (name))
            button->setEnabled (available);
}

void DeviceSettingsPowerFunctionsViewController::updateSensitivityDescription()
{
    // The object labelIn() returns lives until the full expression ends, so the raw pointer is
    // good for this call only.
    replaceDeviceNameIn (labelIn (*this, "sensitivityDescLabel").get());
}
} // namespace velmo::malvor::common
