#include "app/usb/StateHandler.h"

#include "app/usb/DeviceStateFactory.h"
#include "app/usb/DeviceStates.h"

namespace velmo::malvor::usb
{
StateHandler::StateHandler (DeviceContext& deviceContext)
    : context (&deviceContext), currentState (std::make_unique<DeviceUndefinedState> (deviceContext))
{
}

StateHandler::~StateHandler() = default;

void StateHandler::requestState (int stateId)
{
    const juce::ScopedLock sl (mutex);
    requestedStates.push_back (stateId);
}

bool StateHandler::applyRequestedStates()
{
    const juce::ScopedLock sl (mutex);
    if (requestedStates.empty())
        return false;

    // Entry actions may request further states; those wait for the next pass.
    const auto requests = std::move (requestedStates);
    requestedStates.clear();
    for (const auto id : requests)
    {
        if (id == currentStateId || ! currentState->acceptsTransitionTo (id))
            continue;
        auto next = DeviceStateFactory::getInstance().create (id, *context);
        if (next == nullptr)
            continue;
        currentState = std::move (next);
        currentStateId = id;
    }
    return true;
}

DeviceState& StateHandler::getCurrentState()
{
    const juce::ScopedLock sl (mutex);
    return *currentState;
}
} // namespace velmo::malvor::usb
