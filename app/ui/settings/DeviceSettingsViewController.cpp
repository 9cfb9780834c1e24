#include "app/ui/settings/DeviceSettingsViewController.h"

#include "app/ui/settings/MissingWindowLayout.h"

namespace velmo::malvor::common
{
DeviceSettingsViewController::~DeviceSettingsViewController()
{
    // The map points into the tree: drop it before the tree goes.
    settingsTreeItems.clear();
    settingsTreeRoot.reset();
}

void DeviceSettingsViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    closeWindowWithoutLayout (*this, "device settings");
}
} // namespace velmo::malvor::common
