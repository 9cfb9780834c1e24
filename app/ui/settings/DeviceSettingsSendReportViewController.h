#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The send report page: the unit's logs sent to support. What it shows comes with its page; it holds nothing of its own. Message thread. */
class DeviceSettingsSendReportViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsSendReportViewController)
};
} // namespace velmo::malvor::common
