#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The contact support page. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsAboutUsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsAboutUsViewController)
};
} // namespace velmo::malvor::common
