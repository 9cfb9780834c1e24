/*
 * Connects the brightness page's controls to the unit. Slider and button actions are told apart by
 * the tag of their source and become general settings messages; a dimmed LED level first passes
 * through a limit that keeps it below the LED brightness. The three dimmed LED modes live in the
 * device settings model, and a change to one of them re-evaluates whether the dimmed level's
 * slider and label are enabled. Without device settings nothing is observed and those two controls
 * are disabled.
 */
#include "app/ui/settings/DeviceSettingsBrightnessViewController.h"

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "velmo_layout/DrawableButton.h"

namespace velmo::malvor::common
{
namespace
{
using Step = GeneralSettingsMessageSender::BrightnessStep;

// The order matters: a mode button's tag is an index into this array, the switch that picks the
// message follows the same order, and the reset leaves index 2 on.
const juce::StringArray modeProperties { "enablePresetDimmedLeds", "enableSceneDimmedLeds", "enableStompDimmedLeds" };
} // namespace

void DeviceSettingsBrightnessViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("updateBrightness", [this] (const ActionArguments& arguments) {
        // The control's value may be fractional while a step is whole, so 6.6 is sent as 7.
        const auto level = juce::roundToInt (static_cast<double> (arguments.value));
        switch (getSourceTag (arguments))
        {
            case 0:
                sendGeneralSettings ("the screen brightness", [level] (const GeneralSettingsMessageSender& sender) {
                    return sender.updateScreenBrightness (Step { level });
                });
                return;
            case 1:
                sendGeneralSettings ("the LED brightness", [level] (const GeneralSettingsMessageSender& sender) {
                    return sender.updateLedBrightness (Step { level });
                });
                return;
            default: sendDimmedLedLevel (level); return;
        }
    });

    // The mode's button has turned over with its property (its control) when the press ends.
    registerAction ("updateEnableDimmedLeds", [] (const ActionArguments& arguments) {
        const auto* button = dynamic_cast<const velmo::layout::DrawableButton*> (arguments.source);
        const auto tag = getSourceTag (arguments);
        // Rejecting tags outside 0 to 2 here is what lets the switch below treat its default case
        // as the stomp mode.
        if (button == nullptr || tag < 0 || tag >= modeProperties.size())
            return;
        const bool on = button->getToggleState();
        sendGeneralSettings ("the dimmed LED mode", [tag, on] (const GeneralSettingsMessageSender& sender) {
            switch (tag)
            {
                case 0: return sender.updateDimmedLedEnablePresetModeData (on);
                case 1: return sender.updateDimmedLedEnableSceneModeData (on);
                default: return sender.updateDimmedLedEnableStompModeData (on);
            }
        });
    });

    // The unit's own percents, sent as they are; the levels follow the unit's answer.
    registerAction ("resetToDefault", [this] (const ActionArguments&) {
        sendGeneralSettings ("the brightness defaults", [] (const GeneralSettingsMessageSender& sender) { return sender.restoreBrightnessDefaults(); });
        // The mode properties are written to the model here, next to the message to the unit, so
        // the page's mode state does not depend on that message's result.
        resetDimmedLedModes();
    });
}

void DeviceSettingsBrightnessViewController::connectToModel()
{
    if (const auto settings = currentDeviceSettings())
        registerPropertyObserver (ModelObservation::ofProperties (*settings, modeProperties, [this] { updateDimmedLedControls(); }));
}

void DeviceSettingsBrightnessViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateDimmedLedControls();
}

void DeviceSettingsBrightnessViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateDescription();
}

void DeviceSettingsBrightnessViewController::updateDimmedLedControls()
{
    const auto settings = currentDeviceSettings();
    bool enabled = false;
    // One mode that is on is enough to enable the controls; they are disabled when all three are
    // off.
    for (const auto& property : modeProperties)
        enabled = enabled || readSetting (settings, property);
    for (const auto* name : { "dimmedLedSlider", "dimmedLedValueLabel" })
        if (auto component = findInView (name))
            component->setEnabled (enabled);
}

void DeviceSettingsBrightnessViewController::updateDescription()
{
    replaceDeviceNameIn (labelIn (*this, "descLabel").get());
}

// Turns the preset and scene modes off and the stomp mode on; does nothing without device
// settings.
void DeviceSettingsBrightnessViewController::resetDimmedLedModes()
{
    if (const auto settings = currentDeviceSettings())
        for (int i = 0; i < modeProperties.size(); ++i)
            settings->set<bool> (modeProperties[i], i == 2);
}

// Sends the dimmed level, lowered to one step under the LED brightness when it reaches or passes
// it. With the LEDs at 5, a 3 is sent unchanged, while a 5 or an 8 becomes 4. Missing settings
// count as an LED brightness of 0, so the level becomes 0.
void DeviceSettingsBrightnessViewController::sendDimmedLedLevel (int level)
{
    const auto settings = currentDeviceSettings();
    const auto led = settings != nullptr ? static_cast<int> (settings->get ("ledBrightness")) : 0;
    if (level >= led)
    {
        // With the LEDs at 0 there is no level below them: the dimmed LEDs go to 0 too.
        level = juce::jmax (0, led - 1);
        // The slider still stands where the user left it, so it is moved to the lowered level,
        // without notifying its listeners of a second change.
        if (auto slider = findInView<juce::Slider> ("dimmedLedSlider"))
            slider->setValue (level, juce::dontSendNotification);
        if (auto label = labelIn (*this, "dimmedLedValueLabel"))
            label->setText (juce::String (level), juce::dontSendNotification);
    }
    sendGeneralSettings ("the dimmed LED brightness", [level] (const GeneralSettingsMessageSender& sender) {
        return sender.updateDimmedLedBrightness (Step { level });
    });
}
} // namespace velmo::malvor::common
