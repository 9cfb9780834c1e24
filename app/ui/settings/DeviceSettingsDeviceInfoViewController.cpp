/*
 * Fills the device information page when its view loads, from a fixed table that pairs a row's
 * component key with a property of the version model. The load step walks the table, writes each
 * value, hides the rows of parts reported as undefined and lays the container out at the end. No
 * observer is registered here, so a later change in the model doesn't redraw the rows.
 */
#include "app/ui/settings/DeviceSettingsDeviceInfoViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "velmo_layout/IFlexContainer.h"

namespace velmo::malvor::common
{
const std::vector<DeviceSettingsDeviceInfoViewController::Row>& DeviceSettingsDeviceInfoViewController::getRows()
{
    // The key is the stem of the row's component names: "uBoot" leads to "uBootValue" and
    // "uBootContainer", so renaming one means renaming the view's components too.
    static const std::vector<Row> rows { { "serialNumber", "deviceSerialNumber" },
                                         { "deviceName", "deviceCustomName" },
                                         { "macAddress", "macAddress" },
                                         { "brisko", "kiposGitHash" },
                                         { "uBoot", "ubootVersion" },
                                         { "linuxKernel", "linuxKernelVersion" },
                                         { "zazidazFW", "appFwVersion" },
                                         { "zazidazFWBootloader", "bootloaderFwVersion" },
                                         { "kipcoderFW", "kipcoderFwApp" },
                                         { "kipcoderFWBootloader", "kipcoderFwBootloader" },
                                         { "kipWireless", "kipwirelessFwVersion" } };
    return rows;
}

void DeviceSettingsDeviceInfoViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();

    const auto version = getCurrentMainModelNode ("version");
    for (const auto& row : getRows())
    {
        // Without a version model the text is empty, not "undefined", so the row stays with a
        // blank value.
        const auto text = version != nullptr ? version->get (row.property).toString() : juce::String();
        if (auto value = labelIn (*this, juce::String (row.key) + "Value"))
            value->setText (text, juce::dontSendNotification);
        if (text == "undefined" && juce::String (row.property) != "deviceSerialNumber")
            setComponentVisible (juce::String (row.key) + "Container", false);
    }

    if (auto* rows = dynamic_cast<velmo::layout::IFlexContainer*> (findInView ("deviceInfoContainer").get()))
        rows->updateLayout();
}
} // namespace velmo::malvor::common
