#pragma once

namespace velmo::malvor::common
{
class MainStateController;

/** One connected unit's state. Stands in until the USB link brings units. */
class DeviceStateController
{
public:
    virtual ~DeviceStateController() = default;

    /** The unit's main state controller, null while it has none. */
    virtual MainStateController* getMainStateController() const { return nullptr; }
};
} // namespace velmo::malvor::common
