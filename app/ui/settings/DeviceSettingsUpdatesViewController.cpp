/*
 * Shows the firmware and program versions and offers a firmware check that follows the computer's
 * connection and the updater's state. Two observers keep it current: one on the connection, one on
 * a counter that changes with the updater. The state itself is asked of the updater at each
 * redraw, not read from the counter. A press marks the action as the user's and hands over to the
 * updater.
 */
#include "app/ui/settings/DeviceSettingsUpdatesViewController.h"

#include "app/core/MakerContactSettings.h"
#include "app/core/ServiceEnvironment.h"
#include "app/state/FirmwareUpdaterStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/settings/SettingsLinks.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "velmo_layout/TextButton.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String onlineProperty ("internetAvailable");
const juce::String changeCounterProperty ("updaterStateChangeMessageReceived");

// Both nodes are looked up again at each use and none is held; either may be null.
std::shared_ptr<velmo::mvc::ModelNode> mainNode() { return getCurrentMainModelNode ("main"); }
std::shared_ptr<velmo::mvc::ModelNode> updaterModel() { return getCurrentMainModelNode ("updaterModel"); }
} // namespace

// Null when there is no main state controller, or when that has no updater to give; callers check
// before use.
IFirmwareUpdaterStateController* DeviceSettingsUpdatesViewController::updater()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getFirmwareUpdaterStateController() : nullptr;
}

void DeviceSettingsUpdatesViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // While a check, a download or an installation runs, a press changes nothing.
    registerAction ("checkForUpdates", [] (const ActionArguments&) {
        auto* firmware = updater();
        if (firmware == nullptr || ! (firmware->isStateIdle() || firmware->isNewVersionAvailable() || firmware->isDownloaded()))
            return;
        // The mark is set before the check starts, so whatever the check sets off already finds
        // it. A missing model only loses the mark, not the check.
        if (const auto model = updaterModel())
            model->set<bool> ("firmwareUpdateActionTriggeredByUser", true);
        firmware->checkForUpdate();
    });
    registerAction ("openNewsURL", [] (const ActionArguments&) { openMakerAddress ("the news page", MakerContactSettings::current().newsAddress); });
}

void DeviceSettingsUpdatesViewController::connectToModel()
{
    if (const auto main = mainNode())
        registerPropertyObserver (ModelObservation::ofProperties (*main, { onlineProperty }, [this] {
            updateInternetState();
            // updateCheckButton() does nothing while offline, so updater changes made in that time
            // are not on the button. This call catches up when the connection returns.
            updateCheckButton();
        }));
    if (const auto model = updaterModel())
        registerPropertyObserver (ModelObservation::ofProperties (*model, { changeCounterProperty }, [this] { updateCheckButton(); }));
}

void DeviceSettingsUpdatesViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto link = findInView<juce::Button> ("newsLink"))
        link->setButtonText (shownAddress (MakerContactSettings::current().newsAddress));
    updateInternetState();
    updateVersionLabels();
    updateCheckButton();
    updateDeviceNameTexts();
}

void DeviceSettingsUpdatesViewController::updateInternetState()
{
    const bool online = readSetting (mainNode(), onlineProperty);
    // The button and the notice take opposite values, so one of them takes the other's place.
    setComponentVisible ("checkButton", online);
    setComponentVisible ("connectionStatusOffView", ! online);
}

void DeviceSettingsUpdatesViewController::updateVersionLabels()
{
    const auto version = getCurrentMainModelNode ("version");
    // With no version node the label reads just "Brisko ", without a version.
    if (auto firmware = labelIn (*this, "pmVersionLabel"))
        firmware->setText ("Brisko " + (version != nullptr ? version->get ("kiposGitHash").toString() : juce::String()), juce::dontSendNotification);

    const auto identity = serviceEnvironment::getApplicationIdentity();
    // Line breaks are stripped so that the label stays on one line; product "Abc" and version
    // "1.2" give "Abc 1.2".
    if (auto program = labelIn (*this, "controlVersionLabel"))
        program->setText ((identity.product + " " + identity.version).removeCharacters ("\r\n"), juce::dontSendNotification);
}

void DeviceSettingsUpdatesViewController::updateCheckButton()
{
    auto button = findInView<juce::Button> ("checkButton");
    // Offline the button is hidden by updateInternetState(), so its text and state are left as
    // they were.
    if (button == nullptr || ! readSetting (mainNode(), onlineProperty))
        return;
    auto* firmware = updater();
    juce::String text ("Check for updates");
    // The default text covers every other state, including having no updater. An available version
    // is tested first and so wins over a downloaded one.
    if (firmware != nullptr && firmware->isNewVersionAvailable())
        text = "Brisko Update Available";
    else if (firmware != nullptr && firmware->isDownloaded())
        text = "Install Brisko Update";
    button->setButtonText (text);
    button->setEnabled (firmware != nullptr && firmware->isStateIdle());
}

void DeviceSettingsUpdatesViewController::updateDeviceNameTexts()
{
    for (const auto* name : { "pmVersionTitle", "infoOff" })
        replaceDeviceNameIn (labelIn (*this, name).get());
}
} // namespace velmo::malvor::common
