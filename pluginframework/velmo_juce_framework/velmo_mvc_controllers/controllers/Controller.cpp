/*
 * Drains the queue of deferred calls, running them in order or cancelling them.
 */
#include "velmo_mvc_controllers/controllers/Controller.h"

namespace velmo::mvc
{
Controller::Controller (Manager& managerToUse)
    : manager (managerToUse), aliveToken (std::make_shared<bool> (true))
{
}

Controller::~Controller()
{
    cancelPendingUpdate();
    asyncCalls.clear();
}

void Controller::handleAsyncUpdate()
{
    runAsyncCallsNow();
}

void Controller::runAsyncCallsNow()
{
    // A call may delete this controller. The local weak pointer shows that, and the loop ends
    // before it touches the destroyed queue.
    const std::weak_ptr<bool> alive (aliveToken);

    while (! asyncCalls.empty())
    {
        auto call = std::move (asyncCalls.front());
        asyncCalls.pop_front();

        if (call)
            call (false);

        if (alive.expired())
            return;
    }
}

void Controller::cancelAsyncCalls()
{
    // Moving the queue out first keeps calls added during cancellation queued.
    auto calls = std::move (asyncCalls);
    asyncCalls.clear();

    for (auto& call : calls)
        if (call)
            call (true);
}
} // namespace velmo::mvc
