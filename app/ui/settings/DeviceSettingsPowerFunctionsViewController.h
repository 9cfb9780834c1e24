#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The power functions page: shut down, reboot and stand by the unit, sent at once, and the
    sensitivity of the unit's power button (0 off to 3 high; the small unit has no such
    setting, its section stays hidden). With the button off the three functions are
    unavailable. The sensitivity's buttons and slider follow "powerButtonSensitivity" through the
    definition's controls. Holds nothing of its own. Message thread. */
class DeviceSettingsPowerFunctionsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;

    /** The three power buttons usable exactly while the power button's sensitivity is above 0. */
    void updatePowerButtons();
    /** The unit's type name in the sensitivity's description. */
    void updateSensitivityDescription();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsPowerFunctionsViewController)
};
} // namespace velmo::malvor::common
