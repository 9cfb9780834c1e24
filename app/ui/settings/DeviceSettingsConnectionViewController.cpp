/*
 * Drives the connection page from two sides: user actions, which either send a command to the unit
 * or flip a flag in the browser model, and model changes, which redraw one part of the page. An
 * action for the unit leaves the page as it is; the check's switch moves once the device settings
 * node changes and its observer runs. The domain panel's open state stays local: the action writes
 * it to the browser node and the observer shows or hides the view. Loading the view runs each
 * update once, so the page starts from the state the models already hold.
 */
#include "app/ui/settings/DeviceSettingsConnectionViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
namespace
{
// The property is negative: true means that the check is off, so updateAutoConnectivityCheck()
// inverts it before it drives the switch.
const juce::String checkProperty ("disableInternetConnectionCheck");
const juce::String domainOpenProperty ("domainSettingsOpen");
const juce::String onlineProperty ("internetAvailable");

// Looked up on each call rather than kept, so the node belongs to the model current at that
// moment. It can be null, and code that dereferences it tests for that first.
std::shared_ptr<velmo::mvc::ModelNode> settingsBrowser() { return getCurrentMainModelNode ("deviceSettingsBrowser"); }
std::shared_ptr<velmo::mvc::ModelNode> mainNode() { return getCurrentMainModelNode ("main"); }
} // namespace

void DeviceSettingsConnectionViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("resetWifi", [] (const ActionArguments&) {
        sendGeneralSettings ("the Wi-Fi networks reset", [] (const GeneralSettingsMessageSender& sender) { return sender.resetWifiNetworks(); });
    });
    // The new setting comes from the model, which holds what the unit last reported.
    registerAction ("toggleAautoConnectivityCheck", [] (const ActionArguments&) {
        // Read when the button is pressed and captured by value: a stored true sends false, a
        // stored false sends true.
        const bool disabled = readSetting (currentDeviceSettings(), checkProperty);
        sendGeneralSettings ("the internet connection check setting",
                             [disabled] (const GeneralSettingsMessageSender& sender) { return sender.updateInternetConnectionCheck (! disabled); });
    });
    registerAction ("toggleDomainSettings", [] (const ActionArguments&) {
        if (const auto browser = settingsBrowser())
            browser->set (domainOpenProperty, ! readSetting (browser, domainOpenProperty));
    });
}

void DeviceSettingsConnectionViewController::connectToModel()
{
    // Each observer is registered only if its node exists now; a part whose node is missing isn't
    // redrawn by model changes.
    if (const auto main = mainNode())
        registerPropertyObserver (ModelObservation::ofProperties (*main, { onlineProperty }, [this] { updateConnectionStatus(); }));
    if (const auto browser = settingsBrowser())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { domainOpenProperty }, [this] { updateDomainSettingsView(); }));
    if (const auto settings = currentDeviceSettings())
        registerPropertyObserver (ModelObservation::ofProperties (*settings, { checkProperty }, [this] { updateAutoConnectivityCheck(); }));
}

void DeviceSettingsConnectionViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateConnectionStatus();
    updateAutoConnectivityCheck();
    updateDeviceNameTexts();
    updateDomainSettingsView();
}

void DeviceSettingsConnectionViewController::updateConnectionStatus()
{
    const bool online = readSetting (mainNode(), onlineProperty);
    setComponentVisible ("connectionStatusOffView", ! online);
    setComponentVisible ("connectionStatusOnView", online);
}

void DeviceSettingsConnectionViewController::updateAutoConnectivityCheck()
{
    const bool checking = ! readSetting (currentDeviceSettings(), checkProperty);
    setSwitchWithChoiceLabels (switchIn (*this, "autoConnectivityCheckSwitch").get(), labelIn (*this, "autoConnectivityCheckEnabledLabel").get(),
                               labelIn (*this, "autoConnectivityCheckDisabledLabel").get(), checking, layout::paletteColour (14),
                               layout::paletteColour (10));
}

void DeviceSettingsConnectionViewController::updateDeviceNameTexts()
{
    for (const auto* name : { "infoOff", "infoOn", "resetLabel", "autoConnectivityCheckInfoLabel" })
        replaceDeviceNameIn (labelIn (*this, name).get());
}

void DeviceSettingsConnectionViewController::updateDomainSettingsView()
{
    setComponentVisible ("domainSettingsView", readSetting (settingsBrowser(), domainOpenProperty));
}
} // namespace velmo::malvor::common
