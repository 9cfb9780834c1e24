#pragma once

#include "app/ui/settings/DeviceSettingsMultipleChoiceViewController.h"

namespace velmo::malvor::common
{
/** The power on mode page: two ways the unit starts. Message thread. */
class DeviceSettingsPowerOnModeViewController final : public DeviceSettingsMultipleChoiceViewController
{
public:
    using DeviceSettingsMultipleChoiceViewController::DeviceSettingsMultipleChoiceViewController;

    int getNumberOfOptions() override { return 2; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsPowerOnModeViewController)
};
} // namespace velmo::malvor::common
