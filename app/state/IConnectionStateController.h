#pragma once

#include "app/state/IDeviceStateController.h"

#include <memory>

namespace velmo::malvor::common
{
/** Follows the detected units; one of them may be current. The accessors may be called
    from any thread. */
class IConnectionStateController
{
public:
    virtual ~IConnectionStateController() = default;

    /** False while a connected current unit is suspended or runs a bulk operation. */
    virtual bool canChangeDevice() const = 0;
    /** True selects the network-interface internet check, false the remote-host one. */
    virtual void setUseNetworkInterfaceCheck (bool useNetworkInterfaces) = 0;
    /** True during the settling delay after the first unit appeared. */
    virtual bool getConnectionState() const = 0;
    virtual size_t getNumDevices() const = 0;
    /** True while detection sees a unit on the bus that is not listed yet (still validating). */
    virtual bool hasUnlistedDevices() const { return false; }
    /** Empty when the index is out of range. */
    virtual std::shared_ptr<IDeviceStateController> getDevice (size_t index) const = 0;
    /** Empty when no unit is current. */
    virtual std::shared_ptr<IDeviceStateController> getCurrentDevice() const = 0;
    virtual void selectDevice (size_t index) = 0;
    virtual juce::String getLastConnectedDeviceName() const = 0;
};
} // namespace velmo::malvor::common
