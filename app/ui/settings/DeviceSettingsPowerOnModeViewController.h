#pragma once

#include "app/ui/settings/DeviceSettingsMultipleChoiceViewController.h"

namespace velmo::malvor::common
{
/** The power on mode page of the small unit: it starts when its power button is pressed or as
    soon as it has power ("powerOnMode", the unit's UdraPowerOnMode). Message thread. */
class DeviceSettingsPowerOnModeViewController final : public DeviceSettingsMultipleChoiceViewController
{
public:
    using DeviceSettingsMultipleChoiceViewController::DeviceSettingsMultipleChoiceViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    int getNumberOfOptions() override { return 2; }

    /** Fills the options' texts. */
    void setupOptionTexts();
    /** Chooses the option the unit reports. */
    void updateSelectedOption();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsPowerOnModeViewController)
};
} // namespace velmo::malvor::common
