/*
 * Declares one class for each phase of a unit's connection, all used through the DeviceState
 * interface. The owner builds a state, passes it the messages received while it is current, and
 * asks acceptsTransitionTo before building the successor. That order matters, because construction
 * already sends messages or changes the session. The context is kept as a plain pointer and must
 * outlive the state.
 */
#pragma once

#include "app/usb/DeviceState.h"

namespace velmo::malvor::usb
{
// The ten states of a unit's connection. Each constructor performs the state's entry
// actions; each state accepts the successors of its row of the transition table.

class DeviceUndefinedState final : public DeviceStateWithContext
{
public:
    // Empties the session id, so every handshake starts without one.
    explicit DeviceUndefinedState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceUndefinedState)
};

// Sends a fresh session id and waits for the unit to echo it.
class DeviceSessionValidatingState final : public DeviceStateWithContext
{
public:
    explicit DeviceSessionValidatingState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceSessionValidatingState)
};

// Exchanges versions with the unit and stores its facts; this is where an unsuitable unit is
// refused.
class DeviceVersionValidatingState final : public DeviceStateWithContext
{
public:
    explicit DeviceVersionValidatingState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceVersionValidatingState)
};

class DeviceInvalidState final : public DeviceStateWithContext
{
public:
    explicit DeviceInvalidState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceInvalidState)
};

// Serves both as the end of a successful handshake and as the place a closed connection returns
// to.
class DeviceDisconnectedState final : public DeviceStateWithContext
{
public:
    explicit DeviceDisconnectedState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceDisconnectedState)
};

// Fetches the model catalogue, which must be stored before Initializing is requested.
class DeviceBuildingState final : public DeviceStateWithContext
{
public:
    explicit DeviceBuildingState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceBuildingState)
};

// Fetches the module statistics, then requests Booting.
class DeviceInitializingState final : public DeviceStateWithContext
{
public:
    explicit DeviceInitializingState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceInitializingState)
};

// Sends the whole batch of start-up requests at once and treats the reply to the last one as the
// end of the boot.
class DeviceBootingState final : public DeviceStateWithContext
{
public:
    explicit DeviceBootingState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceBootingState)
};

class DeviceConnectedState final : public DeviceStateWithContext
{
public:
    explicit DeviceConnectedState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceConnectedState)
};

// Can be left for Undefined only, so recovery repeats the whole handshake.
class DeviceFailedState final : public DeviceStateWithContext
{
public:
    explicit DeviceFailedState (DeviceContext& context);
    bool acceptsTransitionTo (int nextStateId) const override;
    void handleMessage (const DeviceMessage& message) override;

private:
    JUCE_LEAK_DETECTOR (DeviceFailedState)
};
} // namespace velmo::malvor::usb
