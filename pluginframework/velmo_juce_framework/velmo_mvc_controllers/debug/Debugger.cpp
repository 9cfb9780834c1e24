#include "velmo_mvc_controllers/debug/Debugger.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::mvc
{
Debugger::Debugger()
{
    callbacks.max_load_factor (1.0f);
}

bool Debugger::registerCallback (const juce::Identifier& name, std::function<void()> callback)
{
    if (callbacks.find (name) != callbacks.end())
    {
        VELMO_LOG_ERROR ("registerCallback(" + name.toString() + ", ...) callback already registered");
        return false;
    }
    callbacks.emplace (name, std::move (callback));
    return true;
}

bool Debugger::invokeCallback (const juce::Identifier& name)
{
    const auto found = callbacks.find (name);
    if (found == callbacks.end() || ! found->second)
    {
        VELMO_LOG_ERROR ("Debug Callback '" + name.toString() + "' is not available");
        return false;
    }
    // A copy: the callback may reload the interface that holds this debugger's caller.
    auto callback = found->second;
    callback();
    return true;
}
} // namespace velmo::mvc
