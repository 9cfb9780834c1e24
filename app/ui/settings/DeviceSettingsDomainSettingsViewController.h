#pragma once

#include "app/ui/settings/DeviceSettingsMultipleChoiceViewController.h"

namespace velmo::malvor::common
{
/** The domain settings choice of the connection page: the cloud's main or alternate domain. Message thread. */
class DeviceSettingsDomainSettingsViewController final : public DeviceSettingsMultipleChoiceViewController
{
public:
    using DeviceSettingsMultipleChoiceViewController::DeviceSettingsMultipleChoiceViewController;

    int getNumberOfOptions() override { return 2; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsDomainSettingsViewController)
};
} // namespace velmo::malvor::common
