#pragma once

#include <memory>

namespace velmo::malvor::common
{
class DeviceStateController;

/** Follows the connected units; one of them is current. */
class IConnectionStateController
{
public:
    virtual ~IConnectionStateController() = default;

    /** The current unit's device state controller; empty when no unit is current. */
    virtual std::weak_ptr<DeviceStateController> getCurrentDeviceStateController() const = 0;
};
} // namespace velmo::malvor::common
