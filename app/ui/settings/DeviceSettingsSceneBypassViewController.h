#pragma once

#include "app/ui/settings/DeviceSettingsMultipleChoiceViewController.h"

namespace velmo::malvor::common
{
/** The scene bypass state behaviour page: three ways a scene treats bypassed blocks. Message thread. */
class DeviceSettingsSceneBypassViewController final : public DeviceSettingsMultipleChoiceViewController
{
public:
    using DeviceSettingsMultipleChoiceViewController::DeviceSettingsMultipleChoiceViewController;

    int getNumberOfOptions() override { return 3; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsSceneBypassViewController)
};
} // namespace velmo::malvor::common
