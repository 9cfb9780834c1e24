#pragma once

#include "app/ui/settings/DeviceSettingsMultipleChoiceViewController.h"

namespace velmo::malvor::common
{
/** The connection page's domain settings panel: the unit reaches the cloud through its default
    or its alternative domain ("useAlternateCloudDomain", the unit's CloudDomain). Its "Back"
    button closes the panel through the connection page. Message thread. */
class DeviceSettingsDomainSettingsViewController final : public DeviceSettingsMultipleChoiceViewController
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
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsDomainSettingsViewController)
};
} // namespace velmo::malvor::common
