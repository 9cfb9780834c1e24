#pragma once

#include "app/usb/DeviceState.h"

#include <memory>

namespace velmo::malvor::usb
{
/** Builds device states by id. Building a state performs its entry actions. */
class DeviceStateFactory
{
public:
    static DeviceStateFactory& getInstance();

    /** The state of the id with its entry actions done; null for an id outside 0 to 9. */
    std::unique_ptr<DeviceState> create (int stateId, DeviceContext& context) const;

private:
    DeviceStateFactory() = default;
    JUCE_DECLARE_NON_COPYABLE (DeviceStateFactory)
};
} // namespace velmo::malvor::usb
