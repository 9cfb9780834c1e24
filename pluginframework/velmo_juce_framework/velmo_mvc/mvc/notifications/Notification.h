#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
/** One posted notification: a name, a payload and whether delivery waits for the
    message thread. An empty name makes it a no-op. */
class Notification
{
public:
    Notification() = default;

    Notification& setName (const juce::String& newName)
    {
        name = newName;
        return *this;
    }

    Notification& setData (const juce::var& newData)
    {
        data = newData;
        return *this;
    }

    Notification& setAsync (bool shouldBeAsync = true)
    {
        async = shouldBeAsync;
        return *this;
    }

    const juce::String& getName() const noexcept { return name; }
    const juce::var& getData() const noexcept { return data; }
    bool isAsync() const noexcept { return async; }

private:
    juce::String name;
    juce::var data;
    bool async = false;
};
} // namespace velmo::mvc
