#include "app/ui/settings/DeviceSettingsMyAccountEditProfileViewController.h"

namespace velmo::malvor::common
{
DeviceSettingsMyAccountEditProfileViewController::~DeviceSettingsMyAccountEditProfileViewController() = default;
} // namespace velmo::malvor::common
