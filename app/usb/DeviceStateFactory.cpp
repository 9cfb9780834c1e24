/*
 * Turns a numeric state id into the matching state object, owned by the caller. The factory has no
 * data of its own, so one shared instance serves all units. Each state keeps a pointer to the
 * context it is given, which must therefore outlive it.
 */
#include "app/usb/DeviceStateFactory.h"

#include "app/usb/DeviceStates.h"

namespace velmo::malvor::usb
{
DeviceStateFactory& DeviceStateFactory::getInstance()
{
    static DeviceStateFactory factory;
    return factory;
}

// Calling this just to inspect a state is not free of effects, since most constructors send
// messages or change the session.
std::unique_ptr<DeviceState> DeviceStateFactory::create (int stateId, DeviceContext& context) const
{
    switch (stateId)
    {
        case DeviceStateId::Undefined: return std::make_unique<DeviceUndefinedState> (context);
        case DeviceStateId::SessionValidating: return std::make_unique<DeviceSessionValidatingState> (context);
        case DeviceStateId::VersionValidating: return std::make_unique<DeviceVersionValidatingState> (context);
        case DeviceStateId::Invalid: return std::make_unique<DeviceInvalidState> (context);
        case DeviceStateId::Disconnected: return std::make_unique<DeviceDisconnectedState> (context);
        case DeviceStateId::Building: return std::make_unique<DeviceBuildingState> (context);
        case DeviceStateId::Initializing: return std::make_unique<DeviceInitializingState> (context);
        case DeviceStateId::Booting: return std::make_unique<DeviceBootingState> (context);
        case DeviceStateId::Connected: return std::make_unique<DeviceConnectedState> (context);
        case DeviceStateId::Failed: return std::make_unique<DeviceFailedState> (context);
        // The caller must test for null before using the result.
        default: return nullptr;
    }
}
} // namespace velmo::malvor::usb
