/*
 * Runs two parallel sets of four row switches through one set of private methods, with a Group
 * telling them which names and which message to use. A press writes the model first and then calls
 * send, which reads all four rows back from the model. Model changes return through the observers
 * to updateRowSwitch, which sets the switch and then the group's indicator. That indicator is more
 * than a picture: the action for the whole group reads its visibility to decide whether to bypass
 * or to clear.
 */
#include "app/ui/settings/DeviceSettingsGlobalBypassViewController.h"

#include "app/ui/settings/SettingsSwitches.h"

namespace velmo::malvor::common
{
/** One of the page's two groups: its names and the message that sends its rows. */
struct DeviceSettingsGlobalBypassViewController::Group
{
    const char* kind;            // "Cab" or "Ir", in the names of the rows' settings and switches
    const char* indicator;
    const char* rowAction;
    const char* allAction;
    const char* what;
    // The sender's method for this group; its four arguments are rows 1 to 4 in that order.
    bool (GeneralSettingsMessageSender::*update) (bool, bool, bool, bool) const;

    // Rows count from 1, so row 2 of the cabinets gives "row2CabBypassed", and rowSwitch gives
    // "row2CabSwitch".
    juce::String property (int row) const { return "row" + juce::String (row) + kind + "Bypassed"; }
    juce::String rowSwitch (int row) const { return "row" + juce::String (row) + kind + "Switch"; }
};

// The action handlers keep references to these two groups, which works because they are static and
// outlive every page.
const DeviceSettingsGlobalBypassViewController::Group DeviceSettingsGlobalBypassViewController::cabinets {
    "Cab", "cabBypassIndicator", "setCabBypass", "setAllCabsBypass", "the cabinets' global bypass", &GeneralSettingsMessageSender::updateGlobalBypassCab
};
const DeviceSettingsGlobalBypassViewController::Group DeviceSettingsGlobalBypassViewController::impulseResponses {
    "Ir", "irBypassIndicator", "setIrBypass", "setAllIrsBypass", "the IR loaders' global bypass", &GeneralSettingsMessageSender::updateGlobalBypassIr
};

void DeviceSettingsGlobalBypassViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerGroupActions (cabinets);
    registerGroupActions (impulseResponses);
}

void DeviceSettingsGlobalBypassViewController::registerGroupActions (const Group& group)
{
    // A row switch has taken its new state when its press runs the action; its tag is its row.
    registerAction (group.rowAction, [this, &group] (const ActionArguments& arguments) {
        // The write must come before send, which takes the rows from the model and not from the
        // switch. A tag of 3 in the cabinet group writes "row3CabBypassed".
        if (deviceSettingsModel != nullptr)
            deviceSettingsModel->set<bool> (group.property (getSourceTag (arguments)), static_cast<bool> (arguments.value));
        send (group);
    });
    // The group's own switch: bypass every row when none is, else clear them all.
    registerAction (group.allAction, [this, &group] (const ActionArguments&) {
        const auto indicator = findInView (group.indicator);
        // A missing indicator counts as hidden, so the press then bypasses. With rows 1 and 3 on,
        // the indicator is visible, bypass is false and all four rows are cleared. The decision is
        // taken once before the loop, because changing rows can change the indicator through the
        // observers.
        const bool bypass = ! (indicator != nullptr && indicator->isVisible());
        if (deviceSettingsModel != nullptr)
            for (int row = 1; row <= numRows; ++row)
                deviceSettingsModel->set<bool> (group.property (row), bypass);
        // Sent once after the loop, so the message carries the final state of all four rows
        // instead of a half-changed group.
        send (group);
    });
}

void DeviceSettingsGlobalBypassViewController::connectToModel()
{
    if (deviceSettingsModel == nullptr)
        return;
    for (int row = 1; row <= numRows; ++row)
    {
        // Each setting has its own observer, so a change redraws one switch and its group's
        // indicator. The row is captured by value because the loop variable is gone when the
        // observer runs.
        registerPropertyObserver (ModelObservation::ofProperties (*deviceSettingsModel, { cabinets.property (row) }, [this, row] { updateCabRowSwitch (row); }));
        registerPropertyObserver (
            ModelObservation::ofProperties (*deviceSettingsModel, { impulseResponses.property (row) }, [this, row] { updateIrRowSwitch (row); }));
    }
}

void DeviceSettingsGlobalBypassViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateCabBypassIndicator();
    updateIrBypassIndicator();
    for (int row = 1; row <= numRows; ++row)
    {
        updateCabRowSwitch (row);
        updateIrRowSwitch (row);
    }
}

void DeviceSettingsGlobalBypassViewController::updateCabBypassIndicator() { updateIndicator (cabinets); }
void DeviceSettingsGlobalBypassViewController::updateIrBypassIndicator() { updateIndicator (impulseResponses); }
void DeviceSettingsGlobalBypassViewController::updateCabRowSwitch (int row) { updateRowSwitch (cabinets, row); }
void DeviceSettingsGlobalBypassViewController::updateIrRowSwitch (int row) { updateRowSwitch (impulseResponses, row); }
void DeviceSettingsGlobalBypassViewController::sendCabBypass() { send (cabinets); }
void DeviceSettingsGlobalBypassViewController::sendIrBypass() { send (impulseResponses); }

void DeviceSettingsGlobalBypassViewController::updateIndicator (const Group& group)
{
    // The switches are read, not the model: the indicator shows what the page shows.
    bool anyOn = false;
    // Stops at the first switch that is on; a switch missing from the view counts as off.
    for (int row = 1; row <= numRows && ! anyOn; ++row)
        if (auto toggle = findInView<juce::Button> (group.rowSwitch (row)))
            anyOn = toggle->getToggleState();
    setComponentVisible (group.indicator, anyOn);
}

void DeviceSettingsGlobalBypassViewController::updateRowSwitch (const Group& group, int row)
{
    // The order matters: the indicator is worked out from the switches, so this one must hold its
    // new state first. Setting it without notification keeps a model update from acting like a
    // press and sending the rows back to the unit.
    if (auto toggle = findInView<juce::Button> (group.rowSwitch (row)))
        toggle->setToggleState (readSetting (deviceSettingsModel, group.property (row)), juce::dontSendNotification);
    updateIndicator (group);
}

void DeviceSettingsGlobalBypassViewController::send (const Group& group)
{
    // Rows count from 1 and the array from 0, so row 4 lands in rows[3]. The call below spells out
    // four elements, so it has to change together with numRows.
    bool rows[numRows] {};
    for (int row = 1; row <= numRows; ++row)
        rows[row - 1] = readSetting (deviceSettingsModel, group.property (row));
    sendGeneralSettings (group.what, [&] (const GeneralSettingsMessageSender& sender) {
        return (sender.*group.update) (rows[0], rows[1], rows[2], rows[3]);
    });
}
} // namespace velmo::malvor::common
