#pragma once

#include <exception>
#include <utility>

namespace velmo::mvc
{
/** Logs a callback that threw, with what it said. */
void logObserverFailure (const char* what) noexcept;

/** Runs one callback of a model observer. A callback that throws must neither cut a delivery
    short nor leave a transaction half done, so the error is logged and the caller goes on. */
template <typename Callback, typename... Args>
void callObserver (const Callback& callback, Args&&... args) noexcept
{
    try
    {
        callback (std::forward<Args> (args)...);
    }
    catch (const std::exception& e)
    {
        logObserverFailure (e.what());
    }
    catch (...)
    {
        logObserverFailure ("unknown exception");
    }
}
} // namespace velmo::mvc
