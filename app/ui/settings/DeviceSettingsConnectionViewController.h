#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The connection page: whether the computer, whose internet connection the unit uses, is
    online; the reset of the Wi-Fi networks stored in the unit; the unit's own automatic
    internet check, switched on or off; and the domain settings panel, shown over the page while
    the browser model's "domainSettingsOpen" holds. The unit's settings change only when the
    unit reports them. Holds nothing of its own. Message thread. */
class DeviceSettingsConnectionViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;

    /** The online box or the offline one, as the computer's connection is. */
    void updateConnectionStatus();
    /** The check's switch on while the check is enabled, the caption of its state in white. */
    void updateAutoConnectivityCheck();
    /** The unit's type name in the texts that name it. */
    void updateDeviceNameTexts();
    /** The domain settings panel shown exactly while it is open. */
    void updateDomainSettingsView();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsConnectionViewController)
};
} // namespace velmo::malvor::common
