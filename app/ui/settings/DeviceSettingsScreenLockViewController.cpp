/*
 * Drives a page with one lock switch and two pictures of the unit, of which one is visible at a
 * time. A press sends a request to the unit; the switch and the pictures are redrawn from the
 * model when the lock property changes. The texts, picture places and drawings depend on the unit
 * type and are filled in each time the page appears.
 */
#include "app/ui/settings/DeviceSettingsScreenLockViewController.h"

#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Style.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"

namespace velmo::malvor::common
{
namespace
{
const juce::String lockProperty ("isScreenLocked");

// Reads a setting as text, giving an empty string when there is no settings node, so callers need
// no null check of their own.
juce::String settingText (const std::shared_ptr<velmo::mvc::ModelNode>& settings, const char* property)
{
    return settings != nullptr ? settings->get (property).toString() : juce::String();
}
} // namespace

void DeviceSettingsScreenLockViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("toggleLock", [this] (const ActionArguments& arguments) {
        // The switch that fired; anything else fires nothing here.
        const auto* shown = dynamic_cast<const velmo::layout::Switch*> (arguments.source);
        const auto wasLocked = sendToggledSwitch (shown, "the screen and volume lock", [] (const GeneralSettingsMessageSender& sender, bool locked) {
            return sender.updateScreenAndVolumeLock (locked);
        });
        // The result is the state before the press, and it may be empty; empty counts as not
        // locked. Only a press that asks to unlock brings the toast: locked before gives true and
        // the toast, unlocked before gives false and none. The toast follows the request and does
        // not wait for the model to change.
        if (wasLocked.value_or (false))
            showUnlockedToast();
    });
}

void DeviceSettingsScreenLockViewController::connectToModel()
{
    if (deviceSettingsModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*deviceSettingsModel, { lockProperty }, [this] { updateLockState(); }));
}

void DeviceSettingsScreenLockViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateLockState();
}

void DeviceSettingsScreenLockViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();

    if (auto title = labelIn (*this, "titleLabel"))
        title->setText ("LOCK " + currentDeviceTypeName().toUpperCase(), juce::dontSendNotification);
    if (auto caption = labelIn (*this, "lockLabel"))
        caption->setText (settingText (deviceSettingsModel, "lockDeviceScreenSwitchText"), juce::dontSendNotification);

    // The pictures of the unit locked and unlocked: their places and drawings are the unit type's.
    const auto version = getCurrentMainModelNode ("version");
    const auto deviceType = version != nullptr ? version->get ("deviceType").toString() : juce::String();
    // Each row ties a layout node to the setting that places it and to the ending of its drawing's
    // file name.
    const struct
    {
        const char* node;
        const char* boundsProperty;
        const char* drawing;
    } diagrams[] { { "deviceDiagramUnlocked", "lockDeviceScreenUnlockedImageBounds", "_diagramUnlocked.svg" },
                   { "deviceDiagramLocked", "lockDeviceScreenLockedImageBounds", "_diagramLocked.svg" } };
    for (const auto& diagram : diagrams)
    {
        const auto bounds = settingText (deviceSettingsModel, diagram.boundsProperty);
        // Without bounds from the unit type, the node stays where the layout put it.
        if (bounds.isNotEmpty() && getView() != nullptr)
            getView()->setNodeBounds (diagram.node, bounds);
        auto image = findInView<velmo::layout::DrawableImage> (diagram.node);
        auto* style = image != nullptr ? image->getComponentStyle() : nullptr;
        // The place is set above even when the drawing can't be: a missing image, style or unit
        // type skips just the drawing and goes on to the next picture.
        if (style == nullptr || deviceType.isEmpty())
            continue;
        // A unit type "Abc" gives "Abc_diagramUnlocked.svg". The style takes the new name before
        // the image is told to load.
        style->setProperty ("backgroundImage", deviceType + diagram.drawing);
        image->loadDrawable();
    }
}

void DeviceSettingsScreenLockViewController::updateLockState()
{
    const bool locked = readSetting (deviceSettingsModel, lockProperty);
    setEnabledSwitchState (switchIn (*this, "lockSwitch").get(), labelIn (*this, "lockEnabledLabel").get(), locked);
    // The two pictures take opposite values of the same flag, so they are never both shown or both
    // hidden by this call.
    setComponentVisible ("deviceDiagramUnlocked", ! locked);
    setComponentVisible ("deviceDiagramLocked", locked);
}

void DeviceSettingsScreenLockViewController::showUnlockedToast()
{
    velmo::mvc::ToastMessageBuilder toast;
    toast.withTitle ("Grid").withMessage (juce::String ("DEVICE_NAME unlocked. Adjust the volume up/down to re-engage remote control.")
                                              .replace ("DEVICE_NAME", currentDeviceTypeName()));
    velmo::mvc::Notification notification;
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast)));
    sendNotification (notification);
}
} // namespace velmo::malvor::common
