/*
 * Links four switches, four settings and one message through a single table of names. A press
 * writes its own setting and then sends all four as the model holds them, so the other three go
 * out unchanged. In the other direction, a change to any of the settings redraws all four switches
 * from the model.
 */
#include "app/ui/settings/DeviceSettingsMasterVolumeKnobAssignmentViewController.h"

#include "app/ui/settings/SettingsSwitches.h"
#include "app/ui/settings/SettingsUnitLink.h"

namespace velmo::malvor::common
{
namespace
{
struct Output
{
    const char* action;
    const char* toggle;
    const char* property;
};

// The order is part of the message: sendAssignment picks these entries by index 0 to 3 and passes
// them on by position. Moving a row here without changing the indices there would send one
// output's state as another's.
const Output outputs[] { { "setMasterVolumeAssignOut12", "assignOut12Switch", "masterVolumeKnobAssignOut12" },
                         { "setMasterVolumeAssignOut34", "assignOut34Switch", "masterVolumeKnobAssignOut34" },
                         { "setMasterVolumeAssignSend12", "assignSend12Switch", "masterVolumeKnobAssignSend12" },
                         { "setMasterVolumeAssignHeadphones", "assignHeadphonesSwitch", "masterVolumeKnobAssignHeadphones" } };
} // namespace

void DeviceSettingsMasterVolumeKnobAssignmentViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // A drawable switch has taken its new state when its press runs the action.
    for (const auto& output : outputs)
        registerAction (output.action, [this, property = juce::String (output.property)] (const ActionArguments& arguments) {
            // Written before sending, because sendAssignment reads the model and would otherwise
            // send this output's old state.
            if (deviceSettingsModel != nullptr)
                deviceSettingsModel->set<bool> (property, static_cast<bool> (arguments.value));
            sendAssignment();
        });
}

void DeviceSettingsMasterVolumeKnobAssignmentViewController::connectToModel()
{
    if (deviceSettingsModel == nullptr)
        return;
    for (const auto& output : outputs)
        registerPropertyObserver (ModelObservation::ofProperties (*deviceSettingsModel, { output.property }, [this] { updateAssignmentSwitches(); }));
}

void DeviceSettingsMasterVolumeKnobAssignmentViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateAssignmentSwitches();
}

void DeviceSettingsMasterVolumeKnobAssignmentViewController::updateAssignmentSwitches()
{
    // Switches absent from the view are skipped. The states are set without notification, so a
    // refresh does not run the actions and send the assignment again.
    for (const auto& output : outputs)
        if (auto toggle = findInView<juce::Button> (output.toggle))
            toggle->setToggleState (readSetting (deviceSettingsModel, output.property), juce::dontSendNotification);
}

void DeviceSettingsMasterVolumeKnobAssignmentViewController::sendAssignment()
{
    const auto on = [this] (int index) { return readSetting (deviceSettingsModel, outputs[index].property); };
    // The four states are read while the lambda is being made and are held by value, so the
    // message is one snapshot of the model.
    sendGeneralSettings ("the master volume assignment", [out12 = on (0), out34 = on (1), send12 = on (2), headphones = on (3)] (
                                                             const GeneralSettingsMessageSender& sender) {
        return sender.updateMasterVolumeKnobAssignment (out12, out34, send12, headphones);
    });
}
} // namespace velmo::malvor::common
