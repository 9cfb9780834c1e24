#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The global bypass page: the cabinets and the impulse-response loaders of each of the unit's
    four rows, bypassed or not ("row1CabBypassed" ... "row4IrBypassed"). A row switch turns over
    at once: the page writes the row and sends the group's four rows in one message; the group's
    picture bypasses all four rows when none is, and clears them when any is. An indicator on the
    picture shows that a row of its group is bypassed. Holds the unit's "deviceSettings" node,
    taken when it is made (none without a unit). Message thread. */
class DeviceSettingsGlobalBypassViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;

    /** The cabinet group's indicator shown exactly while one of its row switches is on. */
    void updateCabBypassIndicator();
    void updateIrBypassIndicator();
    /** The row's switch set from its setting without notification, then its group's indicator. */
    void updateCabRowSwitch (int row);
    void updateIrRowSwitch (int row);
    /** The group's four rows (false when missing) to the unit, in one message. */
    void sendCabBypass();
    void sendIrBypass();

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

    static constexpr int numRows = 4;

private:
    struct Group;
    static const Group cabinets, impulseResponses;

    void updateIndicator (const Group& group);
    void updateRowSwitch (const Group& group, int row);
    void send (const Group& group);
    void registerGroupActions (const Group& group);

    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsGlobalBypassViewController)
};
} // namespace velmo::malvor::common
