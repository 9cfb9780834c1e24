#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <vector>

namespace velmo::malvor::common
{
/** The device information page: the unit's serial number, name and MAC address and the
    versions of its firmware parts, one row each, read from the version model when the page
    loads. A part the unit reports as "undefined" has no row, and the rows below close up; the
    serial number is shown whatever it reads. Holds nothing of its own. Message thread. */
class DeviceSettingsDeviceInfoViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void viewDidLoad() override;

    /** The rows' keys, in the page's order, with the version property each shows. */
    struct Row
    {
        const char* key;
        const char* property;
    };
    static const std::vector<Row>& getRows();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsDeviceInfoViewController)
};
} // namespace velmo::malvor::common
