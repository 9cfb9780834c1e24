#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
class IFirmwareUpdaterStateController;

/** The device updates page: the unit's firmware version beside the program's, a notice while the
    computer is offline, and one button that checks for a firmware update (or announces or
    installs one) as the unit's updater stands; it is usable only while the updater is idle. The
    update itself is the updater window's. The maker's news page is a link. Holds nothing of its
    own. Message thread. */
class DeviceSettingsUpdatesViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;

    /** The check button while the computer is online, the offline notice otherwise. */
    void updateInternetState();
    /** The unit's firmware version and the program's name and version. */
    void updateVersionLabels();
    /** Online: the button's text as the updater stands, usable exactly while it is idle. */
    void updateCheckButton();
    /** The unit's type name in the texts that name it. */
    void updateDeviceNameTexts();

private:
    static IFirmwareUpdaterStateController* updater();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsUpdatesViewController)
};
} // namespace velmo::malvor::common
