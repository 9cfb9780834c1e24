#include "app/ui/settings/DeviceSettingsViewController.h"

namespace velmo::malvor::common
{
DeviceSettingsViewController::~DeviceSettingsViewController()
{
    // The map points into the tree: drop it before the tree goes.
    settingsTreeItems.clear();
    settingsTreeRoot.reset();
}
} // namespace velmo::malvor::common
