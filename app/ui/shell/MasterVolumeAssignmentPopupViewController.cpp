/*
 * Keeps the popup's four toggles in step with the device settings, sends the user's choice to the
 * unit and closes the popup after a delay. A change of an observed property leads to
 * updateAssignmentButtons(), which only reads the model and redraws. The "sendAssignment" action
 * reads the same properties and passes them to the USB sender, so the model must already hold the
 * new value when it runs. One tick driver serves both closing delays and is stopped when the view
 * unloads.
 */
#include "app/ui/shell/MasterVolumeAssignmentPopupViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
// On means exactly 1, which a stored true also converts to. A null node, an unset property or any
// other number reads as off.
bool isOn (const velmo::mvc::ModelNode* node, const juce::String& property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<int> (value) == 1;
}
} // namespace

MasterVolumeAssignmentPopupViewController::~MasterVolumeAssignmentPopupViewController()
{
    // The tick callback captures this, so the driver is destroyed before the rest of the object.
    closeTimer.reset();
}

// Null when the main state, its model or the node is absent; callers then observe nothing and
// treat the toggles as off.
std::shared_ptr<velmo::mvc::ModelNode> MasterVolumeAssignmentPopupViewController::deviceSettings() const
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    return model != nullptr ? model->getSubModel ("deviceSettings") : nullptr;
}

void MasterVolumeAssignmentPopupViewController::registerActions()
{
    registerAction ("startCloseTimer", [this] (const ActionArguments&) {
        // The running countdown is dropped first, so the full 1000 ms count from this call and not
        // from the popup's appearance.
        stopCloseTimer();
        startCloseTimer (closeAfterMouseLeftMs);
    });
    registerAction ("stopCloseTimer", [this] (const ActionArguments&) { stopCloseTimer(); });
    // Run by the toggles' controls after they wrote a change the user made.
    registerAction ("sendAssignment", [this] (const ActionArguments&) { sendAssignment(); });
}

void MasterVolumeAssignmentPopupViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Updates that came before the view was loaded returned early, so the toggles are brought up
    // to date here.
    updateAssignmentButtons();
    startCloseTimer (closeAfterAppearingMs);
}

void MasterVolumeAssignmentPopupViewController::viewDidUnload()
{
    stopCloseTimer();
}

void MasterVolumeAssignmentPopupViewController::connectToModel()
{
    // A change from either side refreshes the toggles; only the user's goes to the unit (the
    // controls' "sendAssignment"), so a change the unit reports is never sent back to it.
    if (auto node = deviceSettings())
        registerPropertyObserver (ModelObservation::ofProperties (*node, assignmentProperties, [this] { updateAssignmentButtons(); }));
}

void MasterVolumeAssignmentPopupViewController::startCloseTimer (int delayMs)
{
    // Created on first use and kept; later calls only restart it with their own delay.
    if (closeTimer == nullptr)
        closeTimer = getShellClock().createTickDriver ([this] { closeTimerFired(); });
    closeTimer->startTicking (delayMs);
}

void MasterVolumeAssignmentPopupViewController::stopCloseTimer()
{
    if (closeTimer != nullptr)
        closeTimer->stopTicking();
}

void MasterVolumeAssignmentPopupViewController::closeTimerFired()
{
    // Stopping first makes the timer act once, and leaves no member to touch after closeSelf().
    stopCloseTimer();
    closeSelf (AllowClosing::AnyLevel);
}

void MasterVolumeAssignmentPopupViewController::updateAssignmentButtons()
{
    auto* tree = isViewLoaded() && getView() != nullptr ? getView()->getTree() : nullptr;
    if (tree == nullptr)
        return;
    const auto on = layout::paletteColour (0);
    const auto off = layout::paletteColour (9);
    const auto settings = deviceSettings();
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;

    for (const auto& property : assignmentProperties)
    {
        const bool value = isOn (settings.get(), property);
        // Component names derive from the property: "masterVolumeKnobAssignOut12" drives
        // "masterVolumeKnobAssignOut12Button" and "masterVolumeKnobAssignOut12Label". The state is
        // set without notification so that a refresh is not taken for a click.
        if (auto button = tree->getComponent<juce::Button> (property + "Button"))
            button->setToggleState (value, juce::dontSendNotification);

        auto* label = dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent (property + "Label").get());
        if (label == nullptr)
            continue;
        // The headphones label is a picture, so its whole style is swapped; the others only change
        // their text colour. Without a skin or the named style the picture stays as it was.
        if (property == "masterVolumeKnobAssignHeadphones")
        {
            if (auto style = skin != nullptr ? skin->getStyle ("drawableImage", value ? "headphonesIconN0" : "headphonesIconN70") : nullptr)
                label->setStyle (*style);
        }
        else if (auto* style = label->getComponentStyle())
        {
            style->setColour ("normalTextColour", value ? on : off);
            if (auto* component = dynamic_cast<juce::Component*> (label))
                component->repaint();
        }
    }
}

void MasterVolumeAssignmentPopupViewController::sendAssignment()
{
    const auto settings = deviceSettings();
    // The index follows the order of assignmentProperties, and so does the argument order below;
    // reordering that list would send the wrong outputs. An unset property is sent as off.
    const auto flag = [&] (int index) {
        const auto value = settings != nullptr ? settings->get (assignmentProperties[index]) : juce::var();
        return ! value.isVoid() && static_cast<bool> (value);
    };
    auto* main = getMainStateController();
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        GeneralSettingsMessageSender (usb).updateMasterVolumeKnobAssignment (flag (0), flag (1), flag (2), flag (3));
}
} // namespace velmo::malvor::common
