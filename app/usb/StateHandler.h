#pragma once

#include "app/usb/DeviceState.h"

#include <atomic>
#include <deque>
#include <memory>

namespace velmo::malvor::usb
{
/** Holds a unit's current state and the ids requested of it. Any thread may request
    a state; only the device thread applies requests and hands messages to the state. */
class StateHandler
{
public:
    /** Starts in Undefined, with the session id emptied. */
    explicit StateHandler (DeviceContext& context);
    ~StateHandler();

    void requestState (int stateId);

    /** Applies the requested ids, oldest first, each judged by the state current at
        that moment before the next state is built: a refused id, a repeat of the
        current id and an id outside 0 to 9 are dropped without any entry action.
        True when anything was requested. */
    bool applyRequestedStates();

    /** The state that handles messages; only the device thread keeps it past the call. */
    DeviceState& getCurrentState();
    int getCurrentStateId() const noexcept { return currentStateId; }

private:
    DeviceContext* context;
    juce::CriticalSection mutex;
    std::unique_ptr<DeviceState> currentState;
    std::atomic<int> currentStateId { 0 };
    std::deque<int> requestedStates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateHandler)
};
} // namespace velmo::malvor::usb
