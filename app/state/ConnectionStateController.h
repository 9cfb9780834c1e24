#pragma once

#include "app/state/IConnectionStateController.h"

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** Follows the units plugged in: it switches unit detection on. Until the USB link exists no
    unit ever becomes current. */
class ConnectionStateController : public IConnectionStateController
{
public:
    ConnectionStateController();

    std::weak_ptr<DeviceStateController> getCurrentDeviceStateController() const override { return current; }

private:
    std::weak_ptr<DeviceStateController> current;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectionStateController)
};
} // namespace velmo::malvor::common
