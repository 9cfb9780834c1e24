#pragma once

#include "app/usb/DeviceContext.h"

namespace velmo::malvor::usb
{
/** The ids of the device states; also what the application sees as a unit's state. */
namespace DeviceStateId
{
enum : int
{
    Undefined = 0,
    SessionValidating = 1,
    VersionValidating = 2,
    Invalid = 3,
    Disconnected = 4,
    Building = 5,
    Initializing = 6,
    Booting = 7,
    Connected = 8,
    Failed = 9
};
}

/** One state of a unit's connection. Building a state runs its entry actions, so a
    state is only built once its transition has been accepted. */
class DeviceState
{
public:
    explicit DeviceState (int stateId) noexcept : id (stateId) {}
    virtual ~DeviceState() = default;

    /** Whether this state lets the machine move on to the state of that id. */
    virtual bool acceptsTransitionTo (int nextStateId) const = 0;
    /** Handles a message received while this state is current. */
    virtual void handleMessage (const DeviceMessage& message) = 0;

    const int id;

    JUCE_DECLARE_NON_COPYABLE (DeviceState)
};

class DeviceStateWithContext : public DeviceState
{
public:
    DeviceStateWithContext (int stateId, DeviceContext& deviceContext) noexcept
        : DeviceState (stateId), context (&deviceContext)
    {
    }

protected:
    DeviceContext* context;
};
} // namespace velmo::malvor::usb
