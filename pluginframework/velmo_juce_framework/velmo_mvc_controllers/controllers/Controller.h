#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <tuple>

namespace velmo::mvc
{
class Manager;

/** Base of the view controllers: defers method calls to the message loop, where each runs
    once however often it was triggered, and never after the controller has gone. */
class Controller : public juce::AsyncUpdater
{
public:
    /** A queued call; told whether it runs (false) or is cancelled (true). */
    using QueuedFunctionInvocation = std::function<void (const bool& cancelled)>;

    explicit Controller (Manager& managerToUse);
    ~Controller() override;

    void handleAsyncUpdate() override;
    /** Runs the queue from the caller's stack, as handleAsyncUpdate does. */
    void runAsyncCallsNow();

    Manager& getManager() const noexcept { return manager; }

    template <auto Method>
    class AsyncMethod;

protected:
    /** Runs every queued call as cancelled, then empties the queue. */
    void cancelAsyncCalls();

    Manager& manager;
    std::list<QueuedFunctionInvocation> asyncCalls;
    std::shared_ptr<bool> aliveToken;

private:
    template <auto Method>
    friend class AsyncMethod;

    JUCE_DECLARE_NON_COPYABLE (Controller)
};

namespace detail
{
template <typename T>
struct MethodTraits;

template <typename Class, typename... Arguments>
struct MethodTraits<void (Class::*) (Arguments...)>
{
    using Owner = Class;
};
} // namespace detail

/** One deferred method of a concrete controller. The pending mark is cleared before the
    method runs, so a trigger made while it runs queues one more run. */
template <auto Method>
class Controller::AsyncMethod
{
public:
    using Owner = typename detail::MethodTraits<decltype (Method)>::Owner;

    /** Queues one call unless one is pending. */
    void trigger (Owner& controller)
    {
        if (pending)
            return;
        pending = true;
        enqueue (controller, [this, &controller] (const bool& cancelled)
        {
            if (! pending)
                return;
            pending = false;
            if (! cancelled)
                (controller.*Method)();
        });
    }

    /** Queues a call even when one is pending. */
    void forceTrigger (Owner& controller)
    {
        pending = true;
        enqueue (controller, [this, &controller] (const bool& cancelled)
        {
            pending = false;
            if (! cancelled)
                (controller.*Method)();
        });
    }

    /** Queues a call with arguments unless one is pending for the key. */
    template <typename... Arguments>
    void triggerOnceFor (Owner& controller, const void* key, Arguments... arguments)
    {
        if (! keys.insert (key).second)
            return;
        enqueue (controller, [this, &controller, key, held = std::make_tuple (std::move (arguments)...)] (const bool& cancelled)
        {
            keys.erase (key);
            if (! cancelled)
                std::apply ([&controller] (const auto&... values) { (controller.*Method) (values...); }, held);
        });
    }

    bool isPending() const noexcept { return pending || ! keys.empty(); }

private:
    static void enqueue (Controller& controller, QueuedFunctionInvocation call)
    {
        controller.asyncCalls.push_back (std::move (call));
        controller.triggerAsyncUpdate();
    }

    bool pending = false;
    std::set<const void*> keys;
};
} // namespace velmo::mvc
